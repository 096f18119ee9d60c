#pragma once
// The base of the command pages: one page per command type, opened by the command
// dialog's launcher over the dialog's edit context (the row's command, edited in place,
// and whether the list has just inserted it).
//
// How a command page is written (one mechanism for every type):
// - its binding table (Table): rows over the command's fields, over parameter i
//   (ParamAt), or over a field of its movement or shot record (MoveField, ShotField),
//   with the row kinds of editor/controls/dialog_bindings.h (EditRowAt, CheckRowAt,
//   ComboRowAt, ...); the shared fragments (command_fragments.h) give the rows of the
//   time group and of the animation, sound and off-screen group;
// - its new-row table (CommandNewRow), given to the base's constructor: the new
//   command's time, whether it needs a movement or a shot record, and {accessor, value}
//   rows written after the blank command of its type;
// - its UpdateView, run after every value change of a bound control, for enable states
//   and derived displays; Redraw for a preview that follows the controls; OwnCommand for
//   buttons of its own, and CanConfirm for a page that refuses OK with a message;
// - its line function, in the table of command_lines.cpp (CommandTextProcs).
//
// Constructing the page sizes the command's parameter list to its type's count
// (CommandTypeOf: the flow table for list flag 0, the item table for 1): growing appends
// zeros, shrinking drops the last values. This stays when the page is cancelled. A new
// row then takes the page's new-row table. A page whose table reaches a movement or shot
// record gives an existing command that holds none a default one, so that its fields can
// be shown.
//
// OK (1000) writes every bound control back, disabled ones too, and ends with 1; Cancel
// (1001), Escape and the close box end with 0 and write nothing. A page with a pause
// setting names its parameter (m_nPauseParam): OK then lets the command run in parallel
// exactly when the stored pause is 0 (display_rules.h).

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor/controls/dialog_bindings.h"
#include "editor/controls/input_dialogs.h"
#include "project/command.h"

using CommandTable = std::vector<BindingRow<cEdCommand>>;

// Appends the rows of a fragment to a page's table.
inline void AppendRows(CommandTable& table, const CommandTable& more) {
  table.insert(table.end(), more.begin(), more.end());
}

// Accessors of the command's fields for the binding rows.
inline auto ParamAt(int index) {
  return [index](cEdCommand& command) -> int32_t& { return command.m_vParam[index]; };
}
template <class T>
auto MoveField(T cEdMove::*field) {
  return [field](cEdCommand& command) -> T& { return command.GetMove()->*field; };
}
template <class T>
auto ShotField(T cEdShot::*field) {
  return [field](cEdCommand& command) -> T& { return command.GetShot()->*field; };
}

// One value a new command gets: the accessor's field is set to it.
struct CommandNewValue {
  std::function<void(cEdCommand&)> apply;
};
template <class Access, class V>
CommandNewValue NewValue(Access access, V value) {
  return {[access, value](cEdCommand& command) {
    auto& field = access(command);
    field = static_cast<std::remove_reference_t<decltype(field)>>(value);
  }};
}

// What a new command of the page's type starts with: BlankCommand of its type with that
// time, then a movement and a shot record where needed, then the values in order.
struct CommandNewRow {
  int tenths = 0;
  bool needsMove = false;
  bool needsShot = false;
  std::vector<CommandNewValue> values;
};

// The new-row table of a type without a time group: time 0, that parallel flag, then the
// values.
CommandNewRow NoTimeNewRow(int parallel, std::vector<CommandNewValue> values);

// Sizes the parameter list to the type's count (the page base's first step).
void SizeCommandParams(cEdCommand& command);
// The new command the row becomes: the blank command of its list flag and type, then the
// new-row table.
void SetNewCommand(cEdCommand& command, const CommandNewRow& newRow);

// What the check of every template needs of a command page: its template and name, the
// ids its table binds or its code touches, and those every page has (the canvas, OK and
// Cancel).
BindingTableInfo CommandPageTemplate(uint16_t templateId, const char* name,
                                     std::vector<uint16_t> ids);

// The arguments the command dialog's launcher gives every page (each page knows its own
// template): owner (the command dialog), its edit context, manager, the list to centre
// over and the placement flag.
struct CommandPageArgs {
  cDialog* owner = nullptr;
  const ItemEditContext* context = nullptr;
  cWndManager* manager = nullptr;
  cControl* list = nullptr;
  int centreOnList = 0;
};

class cCommandPage : public cItemDialog {
 public:
  // The launcher's construction of every page: template, owner (the command dialog),
  // its edit context, manager, the list to centre over, the placement flag; and the
  // page's new-row table.
  cCommandPage(WORD templateId, cDialog* owner, const ItemEditContext* context,
               cWndManager* manager, cControl* list, int centreOnList,
               const CommandNewRow& newRow);

  LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  int OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Once the page is initialised, Redraw follows every message the page handles, every
  // scroll message (a track bar moving) and every owner-draw request (a preview's canvas
  // painted), so that a preview shows what the controls hold while they change.
  LRESULT MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override;

  cEdCommand& Command() const { return *static_cast<cEdCommand*>(m_Context.record); }
  // A new row, or a command read without the record its page edits (the page made a
  // default one), starts with the page's values: its controls show them inside their
  // ranges. A stored command's values are held as they are.
  bool HoldsGivenValues() const override {
    return cItemDialog::HoldsGivenValues() && !m_bMadeRecord;
  }

 protected:
  // The page's bound controls.
  virtual CommandTable Table() = 0;
  // Attaches the controls the table does not bind.
  virtual void AttachOwn() {}
  // The page's first updates, after the controls show the command.
  virtual void InitView() { UpdateView(); }
  virtual void UpdateView() {}
  // Draws the page's preview from the values its controls show (none in the base).
  virtual void Redraw() {}
  // A command the page takes itself, before OK and Cancel; true when taken.
  virtual bool OwnCommand(WORD, WORD) { return false; }
  // Whether OK may store and end (a page that refuses says why itself).
  virtual bool CanConfirm() { return true; }

  // ---- the shared fragments (command_fragments.cpp), appended to a page's table ----

  // The time group: time 1113 (spin 1114, minTime to 9999), its clone factor 1115 (spin
  // 1116, -500 to 500) and the parallel check 1117.
  CommandTable TimeGroup(int16_t minTime = 1);
  // Which controls of the animation, sound and off-screen group a page shows.
  enum : int { kGroupAnime = 1, kGroupSound = 2, kGroupOffscreen = 4 };
  // The animation combo 1263 ("なし", then the animation database, two digits), the
  // sound combo 1131 (the same over the sound database; choosing an entry plays it) and
  // the off-screen check 1435 ("使用者が画面外なら再生しない").
  CommandTable AnimSoundGroup(int parts);

  // A bound control of the page by id (null when the table binds none).
  template <class Control>
  Control* BoundAt(unsigned id) const {
    return static_cast<Control*>(m_Bound.Find(id));
  }

  // Whether the check box of that id is ticked.
  bool Ticked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED; }
  // Enables or disables bound controls by id (a number edit with its up-down control),
  // as a page's enable rule gives them.
  void EnableBound(const std::vector<std::pair<uint16_t, bool>>& enables);

  cBoundControls m_Bound;
  // The name rows of the animation and sound combos (command_fragments.h).
  std::vector<std::string> m_vAnimeNames;
  std::vector<std::string> m_vSoundNames;
  // The page binds the shared sound combo: choosing an entry plays it.
  bool m_bSoundPreview = false;
  // The parameter whose pause setting decides the parallel flag on OK; -1 for none.
  int m_nPauseParam = -1;
  // The command lacked the movement or shot record its page edits: the page made one.
  bool m_bMadeRecord = false;
};
