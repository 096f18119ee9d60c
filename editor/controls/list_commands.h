#pragma once
// The command ids of the list control's seven record operations (cut, copy, paste,
// append, insert, clear, delete; 0 for none), chosen by a list type (1 to 4) and a mode
// (0 offers append and clear, 1 insert and delete), and the editor's accelerator tables
// and popup menus that carry them. The four types use disjoint ids, so lists of
// different types can share one window and its accelerator tables.

#include <cstdint>

enum { kListCommandCount = 7 };

struct ListCommandIds {
  uint16_t ids[kListCommandCount];
};

// The ids a list starts with, before a type and mode are set.
extern const ListCommandIds kListDefaultAccelIds;
extern const ListCommandIds kListDefaultMenuIds;

// The accelerator and popup-menu ids of a (mode, type) pair; 0 for an unknown pair
// (the output is left as it was).
int ListAccelIds(int mode, int type, ListCommandIds& out);
int ListMenuIds(int mode, int type, ListCommandIds& out);
// The accelerator table and popup menu of a (mode, type) pair; 0 for an unknown pair.
int ListAccelTableId(int mode, int type);
int ListMenuId(int mode, int type);

// The key of each operation in the list's own key handling, and whether Ctrl is needed.
struct ListKey {
  uint16_t key;  // a virtual-key code
  int ctrl;
};
extern const ListKey kListKeys[kListCommandCount];

// ---- the resources (list_commands.rc), as tables the checks walk ----

enum { kListAccelTableKeys = 15 };

// Keys of the accelerator tables, in table order: Ctrl+X, C, V, I, Delete (the list
// operations), then Ctrl+N, O, S, T, Y, Z, G, D, F5 and Space (commands of the window
// that registers the table).
extern const ListKey kListAccelKeys[kListAccelTableKeys];

struct ListAccelTable {
  int id;
  uint16_t commands[kListAccelTableKeys];  // by kListAccelKeys; 0: no such key
};
enum { kListAccelTableCount = 8 };
extern const ListAccelTable kListAccelTables[kListAccelTableCount];

struct ListPopupMenu {
  int id;
  int mode;
  int type;
};
enum { kListPopupMenuCount = 8 };
extern const ListPopupMenu kListPopupMenus[kListPopupMenuCount];
// The menu texts of cut, copy, paste, clear and insert-or-delete; append has no item.
extern const char* const kListMenuTexts[kListCommandCount];
