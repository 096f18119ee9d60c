#pragma once
// The one page base of the block, character and item data windows. A page edits a copy
// of the record (the page copy) through controls bound to its fields by a binding table;
// a table of inheritance check boxes binds the record's inheritance flags and names the
// controls each one governs; a table of change handlers {control kind, id, handler}
// runs the page's own steps when a control changes. The first page of a window also keeps
// the navigation copy: a copy of the whole palette list the entry belongs to, through
// which ← and → step, and which the window writes back whole.
//
// What every page does:
// - the inheritance source: ticking a check copies its group from the source entry at
//   once (the record's source set again through project/inherit_source.h), and its group
//   is disabled while it stays ticked;
// - the enable state of every control it governs is a function of the values it shows
//   (data_page_rules.h), applied after every command;
// - PSN_KILLACTIVE stores the controls into the page copy and hands it to the other pages
//   (Distribute); PSN_SETACTIVE shows the page copy again; the first page's PSN_APPLY
//   writes the record back by the edit source and keeps the window's page in the editor
//   configuration, as its PSN_RESET does;
// - ← and → store the page copy into the navigation copy and step to the entry before or
//   after it (within 1 … count − 1, wrapping; not at all below two entries);
// - every command sends PSM_CHANGED, which enables the sheet's apply button.
// Programmatic refreshes run under the command guard, so they are no commands of the
// author.

#include <windows.h>
#include <prsht.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/checked.h"
#include "base/control.h"
#include "editor/controls/binding.h"
#include "editor/controls/combo.h"
#include "editor/controls/dialog_bindings.h"
#include "editor/controls/prop_sheet.h"
#include "editor/objects/data_page_rc.h"
#include "editor/objects/data_page_records.h"
#include "editor/objects/data_page_rules.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/project_load.h"
#include "project/stage.h"

template <class Record>
class cDataSheet;

// A check box over one inheritance flag. The flag is found through the record's flag
// vector at every read and write, since setting a source replaces the vector whole.
class cInheritCheck : public cCopyableControl {
 public:
  cInheritCheck() { m_nKind = kControlCheck; }
  void Attach(cDialog* dialog, uint16_t id, cVector<uint8_t>* flags, int flag) {
    cControl::Attach(dialog, id);
    m_lpFlags = flags;
    m_nFlag = flag;
  }
  void DataToControl() override {
    if (m_hWnd && HasFlag()) {
      ::SendMessageA(m_hWnd, BM_SETCHECK, (*m_lpFlags)[m_nFlag] ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }
  void ControlToData() override {
    if (m_hWnd && HasFlag()) {
      (*m_lpFlags)[m_nFlag] = ::SendMessageA(m_hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    }
  }

 private:
  bool HasFlag() const { return m_lpFlags && InRange(m_nFlag, m_lpFlags->size()); }

  cVector<uint8_t>* m_lpFlags = nullptr;
  int m_nFlag = 0;
};

// Gives a dialog's controls the enable state of the rules: a bound control through its
// own operation (a number edit with its spin), another through its window.
void ApplyEnableRules(cDialog* dialog, const cBoundControls& bound, const cEnableRules& rules);

// The part of a data page that does not depend on its record class.
class cDataPageBase : public cPropPage {
 public:
  // What the page runs when a control changes: the control's kind (kControlButton,
  // kControlEdit, kControlCheck, kControlSelection), its id and the step.
  struct ChangeHandler {
    int kind;
    uint16_t id;
    std::function<void()> run;
  };

  cDataPageBase(WORD templateId, int pageIndex);

  LRESULT MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  int OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The editor's idle pass of the current page: the pictures.
  void OnIdle() override { Redraw(); }

  // The pictures drawn again from the values the controls show (after every handled
  // message once the page is initialised).
  virtual void Redraw() {}
  // The enable state the page gives its controls now.
  virtual cEnableRules Rules() const = 0;
  // Every control id the page's code binds or touches, for the check of its template.
  virtual std::vector<uint16_t> ControlIds() const = 0;

  // The enable rules applied to the controls.
  void UpdateEnables();
  // Every change handler that does not belong to a button, in registration order (under
  // the command guard: what they show is no command of the author).
  void RunHandlers();
  // The edit source (the editing state's m_nDataEditKind).
  static int EditKind();
  static bool EditsPaletteEntry();

  int m_nPageIndex = 0;

 protected:
  // ---- hooks of the record-class layer and the pages ----
  // Attaches every control of the page to the page copy (again after a new record).
  virtual void BindControls() = 0;
  // The controls show the page copy.
  virtual void ShowRecord() = 0;
  // The controls store into the page copy.
  virtual void StoreRecord() = 0;
  // The page copy after a tick of check id or a change of the inheritance source: the
  // controls stored, the source set again (which copies the flagged groups), shown.
  virtual void ApplyInheritChanges() = 0;
  virtual void OnKillActive() = 0;
  virtual void OnApply() {}
  virtual void OnReset() {}
  virtual void OnDestroyPage() {}
  // The page's own commands before the shared steps; true ends the command at once (no
  // list view restored, no PSM_CHANGED).
  virtual bool PageCommand(WPARAM wParam) {
    (void)wParam;
    return false;
  }
  // After the shared steps: the commands of the page's lists (cut, copy, paste, delete).
  virtual void ListCommand(WPARAM wParam) { (void)wParam; }
  // A right click finished over the page: a list under the point opens its popup menu.
  virtual void OpenPopupAt(POINT screen) { (void)screen; }
  // The page's own steps of OnInit once its controls are attached, before they show the
  // page copy (the lists' commands).
  virtual void InitBegin() {}
  // PSN_SETACTIVE: shown again from the page copy.
  virtual void ReloadEdit();

  // ---- shared steps ----
  // Refreshes under the command guard: a refresh's notifications are no commands.
  void Quietly(const std::function<void()>& step);
  void SendChanged();
  // "No.%d" with the edited palette index (palette entries only).
  void ShowEntryNo();
  // The arrows and the number are shown for palette entries only.
  void ShowEntryControls();
  void AddHandler(int kind, uint16_t id, std::function<void()> run);
  void AddButton(uint16_t id);
  // The bound button with that id (the control a picker opens over), or null.
  cControl* Button(uint16_t id);
  // The position a combo box shows (-1 for none) and a check box's state, from the window.
  int ShownPos(uint16_t id) const;
  int ShownCheck(uint16_t id) const;
  void SetShownCheck(uint16_t id, int state);
  // Whether the command is a change of one of the inheritance checks.
  virtual const InheritTable& Inherit() const = 0;
  bool IsInheritClick(WPARAM wParam) const;

  // ---- typed access to bound controls ----
  template <class Control>
  Control* Bound(uint16_t id) const {
    return static_cast<Control*>(m_Bound.Find(id));
  }
  // A number edit's range set; the edit shows its value again inside it.
  template <class T>
  void SetEditRange(uint16_t id, T min, T max) {
    if (auto* edit = Bound<cEditVal<T>>(id)) Quietly([edit, min, max] { edit->SetRange(min, max); });
  }
  template <class T>
  void SetEditValue(uint16_t id, T value) {
    if (auto* edit = Bound<cEditVal<T>>(id)) Quietly([edit, value] { edit->SetValue(value); });
  }
  template <class T>
  T ShownValue(uint16_t id) const {
    auto* edit = Bound<cEditVal<T>>(id);
    return edit ? edit->TextToValue() : T{};
  }
  // The shown inheritance checks, one per row of the page's table.
  std::vector<int> ShownTicks() const;

  // ---- the graphic and the mark (block page, character page 2, item page 1) ----
  // The entries of the character-exclusive bitmap database (entry 0 too).
  static int ExclusiveCount();
  // The graphic kind's ranges on the number edit 1036 and on the frame (offset: the
  // character's offset) edit 1038.
  void SetKindRanges(int kind, bool offset);
  // "一覧" 1446 by the kind shown, "一覧" 1445 from the mark sheet: the chosen cell shown.
  void PickGraphic();
  void PickMark();
  // The handlers of the graphic kind 1254 (the ranges), the number 1036, the frame or
  // offset 1038, the pickers 1446 and 1445, the mark mode 1260 and the mark cell 11040,
  // in that order.
  void AddGraphicHandlers(bool offset);

  std::vector<ChangeHandler> m_Handlers;
  std::vector<cgButton> m_Buttons;
  cBoundControls m_Bound;
  cgCanvas m_Picture;   // 1060
  cgCanvas m_Picture2;  // 1070 (pages that have it)
  bool m_bHasPicture2 = false;
};

// A data page over its record class.
template <class Record>
class cDataPage : public cDataPageBase {
 public:
  using Traits = DataRecordTraits<Record>;

  // record: the edited record (the editing state's pointer of the class); null binds
  // nothing. navigation: the first page's navigation copy (null for a placed object and
  // the defaults, and for the first page itself, which sets its own).
  cDataPage(WORD templateId, int pageIndex, cDataSheet<Record>* sheet, const Record* record,
            cVector<Record>* navigation)
      : cDataPageBase(templateId, pageIndex), m_lpNavigation(navigation), m_lpDataSheet(sheet) {
    if (record) BindRecord(*record);
  }

  // The page copy becomes a copy of the record; a window bound before binds again.
  void BindRecord(const Record& record) {
    m_Record = record;
    KeepFlagCount();
    if (m_hWnd) BindControls();
  }
  // Another page's copy, handed over when that page was left.
  void TakeRecord(const Record& record) { m_Record = record; }

  // The navigation copy the arrows step through (the first page's); null for a placed
  // object and the defaults.
  cVector<Record>* Navigation() const { return m_lpNavigation; }
  const Record& PageCopy() const { return m_Record; }

  std::vector<uint16_t> ControlIds() const override {
    std::vector<uint16_t> ids = TableIds(m_Table);
    for (const cgButton& button : m_Buttons) ids.push_back(button.Id());
    for (uint16_t id : {IDC_PAGE_CANVAS, IDC_ENTRY_NO, IDC_PICTURE}) ids.push_back(id);
    if (m_bHasPicture2) ids.push_back(IDC_PICTURE2);
    return ids;
  }

 protected:
  // ---- binding ----
  // A check box bound to one inheritance flag of the page copy.
  static BindingRow<Record> InheritCheckRow(uint16_t id, int flag) {
    auto bind = [id, flag](cDialog* dialog, Record& record) -> std::unique_ptr<cControl> {
      auto check = std::make_unique<cInheritCheck>();
      check->Attach(dialog, id, &record.m_bbInherit, flag);
      return check;
    };
    return {id, 0, bind};
  }
  // A combo of the entries 1 … count − 1 of a palette (rows), bound to an entry number:
  // the source of the inheritance (1269), a block's item (12640). While it names no entry
  // (no palette chosen, so no rows, or a stored entry the palette lacks) the combo holds
  // the stored number, so that a record nobody changed is written back as it was.
  static BindingRow<Record> EntryComboRow(uint16_t id, int16_t Record::*field,
                                          const std::vector<std::string>* rows) {
    return ComboRow<Record, int16_t>(id, field, nullptr, 1, rows);
  }
  // The inheritance checks of the page's table, as rows of its binding table.
  void AddInheritRows() {
    for (const InheritRow& row : Inherit()) m_Table.push_back(InheritCheckRow(row.check, row.flag));
  }
  void AddRows(const std::vector<BindingRow<Record>>& rows) {
    m_Table.insert(m_Table.end(), rows.begin(), rows.end());
  }

  void BindControls() override {
    m_Controls.clear();
    m_Bound.Clear();
    m_Bound.Bind(this, m_Table, m_Record);
    BindOwn();
    for (cgButton& button : m_Buttons) AttachControl(this, button);
    m_Picture.InitBinding(IDC_PICTURE, 32, 32);
    AttachControl(this, m_Picture);
    if (m_bHasPicture2) {
      m_Picture2.InitBinding(IDC_PICTURE2, 32, 32);
      AttachControl(this, m_Picture2);
    }
  }
  // The page's controls beyond its binding table (lists).
  virtual void BindOwn() {}

  void ShowRecord() override {
    Quietly([this] {
      PrepareShow();
      Refresh();
      AfterShow();
    });
  }
  void StoreRecord() override { ControlsToData(); }
  // The ranges and combo rows that depend on the record (the graphic kind's ranges, the
  // names of the palette it inherits from) set before the controls show it, so that a
  // value is never cut by a range or rows of the values shown before.
  virtual void PrepareShow() {}
  virtual void AfterShow() {}

  void ApplyInheritChanges() override {
    StoreRecord();
    Traits::SetInheritSource(m_Record, m_Record.m_nInheritPalette, m_Record.m_nInheritIndex,
                             m_Record.m_bbInherit);
    KeepFlagCount();
    ShowRecord();
  }

  void OnKillActive() override {
    StoreRecord();
    if (m_lpDataSheet) m_lpDataSheet->Distribute(m_Record, m_nPageIndex);
  }

  // ← and → (step -1 or +1): the page copy into the navigation copy, the editing state's
  // index and pointer to the entry stepped to, the page bound to it and shown. Nothing
  // below two entries.
  void NavigateEntry(int step) {
    if (!m_lpNavigation) return;
    const int count = static_cast<int>(m_lpNavigation->size());
    if (!CanStepEntries(count)) return;
    StoreRecord();
    StoreIntoNavigation();
    cStageEditState& state = StageEditState();
    state.m_nEditPaletteIndex = StepEntry(state.m_nEditPaletteIndex, step, count);
    Record* entry = &(*m_lpNavigation)[state.m_nEditPaletteIndex];
    Traits::Edited(state) = entry;
    BindRecord(*entry);
    ShowRecord();
    ShowEntryNo();
    Redraw();
  }
  // ← and → (registered first, as every page's handlers begin): the entry stepped to,
  // then the page's own step and its handlers.
  void AddStepHandlers() {
    this->AddHandler(kControlButton, IDC_PREV_ENTRY, [this] { StepEntries(-1); });
    this->AddHandler(kControlButton, IDC_NEXT_ENTRY, [this] { StepEntries(+1); });
  }
  void StepEntries(int step) {
    NavigateEntry(step);
    EntryStepped();
    RunHandlers();
  }
  // The page's own step after the arrows reached another entry, before its handlers run.
  virtual void EntryStepped() {}
  void StoreIntoNavigation() {
    const int index = StageEditState().m_nEditPaletteIndex;
    if (m_lpNavigation && InRange(index, m_lpNavigation->size())) {
      (*m_lpNavigation)[index] = m_Record;
    }
  }
  int EntryCount() const { return m_lpNavigation ? static_cast<int>(m_lpNavigation->size()) : 0; }

  // Every inheritance flag has its check box's byte, whatever the record was read with.
  void KeepFlagCount() {
    if (m_Record.m_bbInherit.size() < static_cast<size_t>(Traits::kInheritFlags)) {
      m_Record.m_bbInherit.resize(Traits::kInheritFlags, 0);
    }
  }

  Record m_Record;
  cVector<Record>* m_lpNavigation = nullptr;
  cDataSheet<Record>* m_lpDataSheet = nullptr;
  std::vector<BindingRow<Record>> m_Table;
};
