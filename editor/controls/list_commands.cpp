/*
 * Maps a list's mode and type to its command ids, accelerator table and popup menu, and holds the
 * key, resource and menu-text tables the header declares. Each of the four query functions looks
 * its pair up with FindSet and returns 0 when nothing matches.
 */
#include "editor/controls/list_commands.h"

namespace {

// VK_DELETE, VK_F5, VK_SPACE
constexpr uint16_t kKeyDelete = 0x2E;
constexpr uint16_t kKeyF5 = 0x74;
constexpr uint16_t kKeySpace = 0x20;

// There is one row per type and mode. accel and popup are in operation order, and hold 0 where the
// mode lacks that operation.
struct CommandSet {
  int type;
  int mode;
  int accelTable;
  int menu;
  ListCommandIds accel;
  ListCommandIds popup;
};

const CommandSet kSets[] = {
    {1, 0, 105, 112, {{40009, 40001, 40007, 40002, 0, 40008, 0}},
     {{40038, 40039, 40040, 0, 0, 40041, 0}}},
    {1, 1, 108, 115, {{40009, 40001, 40007, 0, 40033, 0, 40032}},
     {{40038, 40039, 40040, 0, 40042, 0, 40043}}},
    {2, 0, 106, 113, {{40019, 40012, 40017, 40013, 0, 40018, 0}},
     {{40103, 40104, 40105, 0, 0, 40113, 0}}},
    {2, 1, 110, 116, {{40019, 40012, 40017, 0, 40034, 0, 40035}},
     {{40103, 40104, 40105, 0, 40106, 0, 40107}}},
    {3, 0, 107, 114, {{40029, 40022, 40027, 40023, 0, 40028, 0}},
     {{40108, 40109, 40110, 0, 0, 40114, 0}}},
    {3, 1, 109, 117, {{40029, 40022, 40027, 0, 40036, 0, 40037}},
     {{40108, 40109, 40110, 0, 40111, 0, 40112}}},
    {4, 0, 111, 176, {{40098, 40091, 40096, 40092, 0, 40097, 0}},
     {{40115, 40116, 40117, 0, 0, 40118, 0}}},
    {4, 1, 112, 177, {{40098, 40091, 40096, 0, 40101, 0, 40102}},
     {{40115, 40116, 40117, 0, 40119, 0, 40120}}},
};

// Takes mode before type, the reverse of the field order. For example, FindSet(1, 2) matches {2,
// 1, ...}, which gives table 110 and menu 116.
const CommandSet* FindSet(int mode, int type) {
  for (const CommandSet& set : kSets) {
    if (set.mode == mode && set.type == type) return &set;
  }
  return nullptr;
}

}  // namespace

// Takes type 1's ids from both modes at once: append and clear from mode 0, insert and delete from
// mode 1.
const ListCommandIds kListDefaultAccelIds = {{40009, 40001, 40007, 40002, 40033, 40008, 40032}};
const ListCommandIds kListDefaultMenuIds = {{40038, 40039, 40040, 0, 40042, 40041, 40043}};

int ListAccelIds(int mode, int type, ListCommandIds& out) {
  const CommandSet* set = FindSet(mode, type);
  if (!set) return 0;
  out = set->accel;
  return 1;
}

int ListMenuIds(int mode, int type, ListCommandIds& out) {
  const CommandSet* set = FindSet(mode, type);
  if (!set) return 0;
  out = set->popup;
  return 1;
}

int ListAccelTableId(int mode, int type) {
  const CommandSet* set = FindSet(mode, type);
  return set ? set->accelTable : 0;
}

int ListMenuId(int mode, int type) {
  const CommandSet* set = FindSet(mode, type);
  return set ? set->menu : 0;
}

// Append and insert share Ctrl+I, and clear and delete share Delete. Every kSets row offers only
// one operation of each pair, so the keys never clash.
const ListKey kListKeys[kListCommandCount] = {
    {'X', 1}, {'C', 1}, {'V', 1}, {'I', 1}, {'I', 1}, {kKeyDelete, 0}, {kKeyDelete, 0},
};

// Mode-0 tables bind positions 3 and 4 (Ctrl+I, Delete) to append and clear, and mode-1 tables
// bind them to insert and delete. Only table 105 fills the last three keys; the other tables leave
// them 0.
const ListKey kListAccelKeys[kListAccelTableKeys] = {
    {'X', 1}, {'C', 1}, {'V', 1}, {'I', 1}, {kKeyDelete, 0}, {'N', 1},     {'O', 1},
    {'S', 1}, {'T', 1}, {'Y', 1}, {'Z', 1}, {'G', 1},        {'D', 1},     {kKeyF5, 0},
    {kKeySpace, 0},
};

// Table 105 serves the main editor window as well as the lists of type 1 in mode 0.
const ListAccelTable kListAccelTables[kListAccelTableCount] = {
    {105, {40009, 40001, 40007, 40002, 40008, 40003, 40004, 40005, 40006, 40010, 40011, 40133,
           40162, 40165, 40163}},
    {106, {40019, 40012, 40017, 40013, 40018, 40014, 40015, 40016, 40154, 40020, 40021, 40153}},
    {107, {40029, 40022, 40027, 40023, 40028, 40024, 40025, 40026, 40156, 40030, 40031, 40155}},
    {108, {40009, 40001, 40007, 40033, 40032, 40003, 40004, 40005, 40006, 40010, 40011, 40133}},
    {109, {40029, 40022, 40027, 40036, 40037, 40024, 40025, 40026, 0, 40030, 40031, 0}},
    {110, {40019, 40012, 40017, 40034, 40035, 40014, 40015, 40016, 0, 40020, 40021, 0}},
    {111, {40098, 40091, 40096, 40092, 40097, 40093, 40094, 40095, 40157, 40099, 40100, 40158}},
    {112, {40098, 40091, 40096, 40101, 40102, 40093, 40094, 40095, 0, 40099, 40100, 0}},
};

// Menu 112 shares its number with accelerator table 112, which belongs to type 4 in mode 1.
const ListPopupMenu kListPopupMenus[kListPopupMenuCount] = {
    {112, 0, 1}, {113, 0, 2}, {114, 0, 3}, {176, 0, 4},
    {115, 1, 1}, {116, 1, 2}, {117, 1, 3}, {177, 1, 4},
};

// Indexed like ListCommandIds. The empty append text matches the 0 that append gets in every popup
// row.
const char* const kListMenuTexts[kListCommandCount] = {
    "切り取り", "コピー", "貼り付け", "", "新規挿入", "データのクリア", "削除",
};
