#pragma once
// The pattern every page of the database window follows. A page edits a working copy of
// its database list through an entry list (the first entry it shows is 0 or 1, rows "%s
// %s" with the entry's number zero-padded to the widest), the page's value controls are
// bound to an edit record (a copy of the selected entry), and every value change writes
// the edit record back into the selected entry. The entry list appends ("新規", Ctrl+I)
// and clears entries and cuts, copies and pastes them, and every entry keeps its number
// (stages, palettes and flows name database entries by number): a cut clears the entry
// it copied and a paste writes over the entries from the selected one. Only "新規",
// Ctrl+I and "データ数" change the count. Browse
// buttons fill path edits with paths relative to the program folder, and the
// "ファイル名と同じ" box makes the name follow the file. Only Apply (the sheet) stores the
// working copies into the database set.
//
// A page class is cDbPage over its record class, with its binding table and hooks for
// its own controls, commands, enable rules and preview.

#include <windows.h>
#include <prsht.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/checked.h"
#include "base/control.h"
#include "base/file_dialog.h"
#include "base/paths.h"
#include "editor/controls/binding.h"
#include "editor/controls/dialog_bindings.h"
#include "editor/controls/input_dialogs.h"
#include "editor/controls/list.h"
#include "editor/controls/prop_sheet.h"
#include "editor/controls/window_extras.h"
#include "editor/objects/database_rc.h"
#include "editor/objects/database_tabs.h"

class cDatabaseSheet;

// A browse button: the file dialog it opens and the path edit it fills.
struct DbBrowse {
  uint16_t button;
  const char* folder;
  const char* title;
  const char* filter;
  const char* extension;
  uint16_t pathEdit;
};

// What a page's command handler tells the shared steps that follow it.
enum class DbCommandFlow {
  kGoOn,  // the shared value-change step, the list views and PSM_CHANGED follow
  kEnd,   // the command ends at once
};

// The part of a database page that does not depend on its record class.
class cDbPageBase : public cPropPage {
 public:
  cDbPageBase(cDatabaseSheet* sheet, int file);

  // The page's part of Apply: a page shown at least once gives its working copy to the
  // database set.
  virtual void StoreToDatabase() = 0;
  // One step of the preview from the editor's idle pass (tick 1) or after a message
  // (tick 0): the animation pages advance their animation; the others redraw.
  virtual void DrawPreview(int tick) {
    (void)tick;
    Redraw();
  }
  // What the page draws after every message it handles.
  virtual void Redraw() {}
  void OnIdle() override { DrawPreview(1); }

  // The entry list's control and the first row selected (for the sheet and the tests).
  virtual cControl& EntryList() = 0;
  const DatabaseTab& Tab() const { return kDatabaseTabs[m_nFile]; }

  cDatabaseSheet* m_lpDatabase = nullptr;
  int m_nFile = 0;

 protected:
  // PSM_CHANGED to the sheet: its apply button is enabled.
  void SendChanged();
  HWND SheetWindow() const;
};

template <class Rec>
class cDbPage : public cDbPageBase {
 public:
  cDbPage(cDatabaseSheet* sheet, int file, cVector<Rec>& list)
      : cDbPageBase(sheet, file), m_rList(list) {
    EnsureEntries(m_rList, Tab().ensured);
    m_vWork = m_rList;
    m_List.InitBinding(Tab().listId, &m_rList, &m_vWork, &m_Edit,
                       [](std::string& text, int, const Rec& record) { text = record.m_strName; },
                       1, 1, Tab().maxCount, 0, Tab().firstShown, 1, 0);
    m_List.m_Binding.settings.fixedNumbers = 1;
    m_Table.push_back(TextRow<Rec>(kIdcName, &Rec::m_strName, 12, 1));
    AddButton(kIdcCount);
  }

  void StoreToDatabase() override {
    if (m_hWnd) m_List.m_Ctrl.ControlToData();
  }
  cControl& EntryList() override { return m_List.m_Ctrl; }
  cList<Rec>& List() { return m_List.m_Ctrl; }
  const cVector<Rec>& Work() const { return m_vWork; }
  const Rec& Edit() const { return m_Edit; }

  // Every control id the page's code touches, for the check of its template.
  virtual std::vector<uint16_t> ControlIds() const {
    std::vector<uint16_t> ids = TableIds(m_Table);
    ids.push_back(Tab().listId);
    for (uint16_t id : {kIdcNew, kIdcClear, kIdcOwnCanvas}) ids.push_back(id);
    for (const cgButton& button : m_Buttons) ids.push_back(button.Id());
    return ids;
  }

  LRESULT MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    LRESULT result = WindowProc(wnd, message, wParam, lParam);
    if (IsActive()) OpenPopupAt(m_Cursor.screen);
    if (message == WM_NOTIFY) {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->code == static_cast<UINT>(PSN_SETACTIVE)) ReloadEdit();
      if (header) OnNotify(*header);
    }
    if (message == WM_DESTROY) OnDestroy();
    if (result || message == WM_NOTIFY || message == WM_DESTROY) DrawPreview(0);
    return result;
  }

  LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    LRESULT result = OnInitBase(wParam, lParam);
    ::ShowWindow(::GetDlgItem(m_hWnd, kIdcOwnCanvas), SW_HIDE);
    AttachControl(this, m_List);
    m_Bound.Clear();
    m_Bound.Bind(this, m_Table, m_Edit);
    for (cgButton& button : m_Buttons) AttachControl(this, button);
    AttachOwn();
    m_List.m_Ctrl.SetCommands(ListAccelTableId(0, 1), ListMenuId(0, 1), 0, 1);
    ReloadEdit();
    m_List.m_Ctrl.SetCurSel(0, 1);
    EditLoaded();
    QuietRefresh(0);
    InitEnd();
    m_bInitialised = 1;
    return result;
  }

  int OnCommand(WPARAM wParam, LPARAM lParam) override {
    DispatchCommand(wParam, lParam);
    DbCommandFlow flow = SharedCommand(wParam);
    if (flow == DbCommandFlow::kGoOn) flow = PageCommand(wParam, lParam);
    if (flow == DbCommandFlow::kEnd) return 1;
    if (m_bInitialised) {
      UpdateEnables();
      if (IsControlCommand(wParam)) StoreValues();
      AfterCommand(wParam);
    }
    RedrawList();
    SendChanged();
    return 1;
  }

 protected:
  // ---- hooks of the page classes ----
  // Attaches the page's own controls (after the shared ones, before the list commands).
  virtual void AttachOwn() {}
  // The page's own commands, after the shared ones.
  virtual DbCommandFlow PageCommand(WPARAM, LPARAM) { return DbCommandFlow::kGoOn; }
  // After the entry list changed the edit record: a selection, append, clear, count or
  // list operation (command is the id that did it).
  virtual void EntriesChanged(int command) { (void)command; }
  // The enable rules, from the controls: by default the name-from-file rule.
  virtual void UpdateEnables() { ApplyNameFromFile(); }
  // The end of OnInit, before the page counts as initialised.
  virtual void InitEnd() { UpdateEnables(); }
  // After every command once initialised.
  virtual void AfterCommand(WPARAM) {}
  // The edit record was loaded from the working copy, or is about to be stored into it:
  // pages that bind controls to something beside the edit record copy it here.
  virtual void EditLoaded() {}
  virtual void EditStoring() {}
  // A right click on the page outside the entry list: a popup of another list.
  virtual bool OpenOwnPopupAt(POINT) { return false; }
  virtual void OnNotify(const NMHDR&) {}
  virtual void OnDestroy() {}

  // ---- shared steps ----
  // The edit record takes the selected entry again (the first shown one when none is
  // selected); the controls are not refreshed.
  void ReloadEdit() {
    int index = m_List.m_Ctrl.GetDataIndex();
    if (index < 0) index = Tab().firstShown;
    if (index >= 0 && index < static_cast<int>(m_vWork.size())) m_Edit = m_vWork[index];
    EditLoaded();
  }
  // Every control but the entry list shows the edit record.
  void RefreshValues() {
    EditLoaded();
    QuietRefresh(Tab().listId);
  }
  // Refreshes every control but the one with that id (0: all of them). The edits'
  // notifications of the new texts are no commands of the author: a value change would
  // store the half-refreshed controls into the entry.
  void QuietRefresh(int exceptId) {
    const int guard = m_bCommandGuard;
    m_bCommandGuard = 1;
    if (exceptId) {
      RefreshOthers(exceptId);
    } else {
      Refresh();
    }
    m_bCommandGuard = guard;
  }
  // Every bound control but a list stores its value into the edit record, which the
  // entry list writes back into the selected entry.
  void StoreValues() {
    for (int i = 0; i < static_cast<int>(m_Controls.size()); ++i) {
      if (m_Controls[i]->m_nKind != kControlList) m_Controls[i]->ControlToData();
    }
    EditStoring();
    m_List.m_Ctrl.StoreEdit();
  }
  void AddButton(uint16_t id) {
    cgButton button;
    button.InitBinding(id);
    m_Buttons.push_back(button);
  }
  void AddBrowse(const DbBrowse& browse) {
    m_Browse.push_back(browse);
    AddButton(browse.button);
  }
  // The "ファイル名と同じ" box and the path edit the name follows.
  void UseNameFromFile(int32_t Rec::*flag, uint16_t pathEdit) {
    m_Table.push_back(CheckRow<Rec, int32_t>(kIdcNameFromFile, flag));
    m_nNamePathId = pathEdit;
  }
  // While the box is ticked the name edit is disabled and shows the file's name.
  void ApplyNameFromFile() {
    if (!m_nNamePathId) return;
    auto* check = static_cast<cCheck<int32_t>*>(m_Bound.Find(kIdcNameFromFile));
    auto* name = static_cast<cTextEdit*>(m_Bound.Find(kIdcName));
    if (!check || !name) return;
    const bool on = check->GetCheck() != 0;
    name->Enable(on ? 0 : 1);
    if (!on) return;
    std::string path;
    GetDlgItemString(m_hWnd, m_nNamePathId, path, static_cast<int>(kPathBuffer));
    std::string shown;
    name->GetText(shown);
    if (NameFromFile(path, shown)) name->SetText(shown);
  }
  template <class Control>
  Control* Bound(uint16_t id) {
    return static_cast<Control*>(m_Bound.Find(id));
  }

  cVector<Rec>& m_rList;
  cVector<Rec> m_vWork;
  Rec m_Edit;
  cgList<Rec> m_List;
  std::vector<BindingRow<Rec>> m_Table;
  cBoundControls m_Bound;
  std::vector<cgButton> m_Buttons;
  std::vector<DbBrowse> m_Browse;
  uint16_t m_nNamePathId = 0;

 private:
  DbCommandFlow SharedCommand(WPARAM wParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    cList<Rec>& list = m_List.m_Ctrl;
    if (id == Tab().listId) {
      if (code == LBN_SELCHANGE) {
        list.ReadSel();
        RefreshValues();
        EntriesChanged(id);
      }
      return DbCommandFlow::kGoOn;
    }
    switch (id) {
      case kIdcNew:
        list.Append();
        RefreshValues();
        EntriesChanged(id);
        return DbCommandFlow::kGoOn;
      case kIdcClear:
        list.ClearSel();
        RefreshValues();
        EntriesChanged(id);
        return DbCommandFlow::kGoOn;
      case kIdcCount:
        if (code == BN_CLICKED) {
          int count = static_cast<int>(m_vWork.size()) - Tab().firstShown;
          const cControl* anchor = FindButton(kIdcCount);
          if (InputValue(this, m_lpWndManager, &count, 1, Tab().maxCount, "データ数", anchor, 1)) {
            list.SetCount(count);
            RefreshValues();
            EntriesChanged(id);
          }
        }
        return DbCommandFlow::kGoOn;
      default:
        break;
    }
    for (const DbBrowse& browse : m_Browse) {
      if (id != browse.button || code != BN_CLICKED) continue;
      return Browse(browse);
    }
    if (list.IsOwnCommand(wParam)) {
      list.RunOwnCommand(wParam);
      RefreshValues();
      EntriesChanged(id);
    }
    return DbCommandFlow::kGoOn;
  }

  DbCommandFlow Browse(const DbBrowse& browse) {
    char buffer[kPathBuffer] = "";
    if (!OpenFileDialog(m_hWnd, buffer, sizeof buffer, browse.folder, browse.title, browse.filter,
                        browse.extension, 0, nullptr)) {
      return DbCommandFlow::kGoOn;
    }
    std::string path = buffer;
    if (!MakeRelativePathStr(path)) return DbCommandFlow::kEnd;
    if (auto* edit = Bound<cTextEdit>(browse.pathEdit)) edit->SetText(path);
    return DbCommandFlow::kGoOn;
  }

  const cControl* FindButton(uint16_t id) const {
    for (const cgButton& button : m_Buttons) {
      if (button.Id() == id) return &button.m_Ctrl;
    }
    return nullptr;
  }

  // A right click on a row of the entry list selects it and opens the list's menu.
  void OpenPopupAt(POINT screen) {
    cList<Rec>& list = m_List.m_Ctrl;
    if (list.SelectAtPoint(screen)) {
      RefreshValues();
      EntriesChanged(Tab().listId);
      if (list.m_hPopup) TrackMenu(this, list.m_hPopup, screen);
      return;
    }
    OpenOwnPopupAt(screen);
  }
};
