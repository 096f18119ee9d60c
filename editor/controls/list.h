#pragma once
// The list control (kind 8): a list box that shows and edits a vector of records (or shows
// a std::list of them) through the record model of list_model.h. Every operation works on the dialog's working copy;
// ControlToData hands it back to the bound vector. After an operation the list box is
// refilled from the model and the selection put back (RestoreView, which also turns
// redrawing on again: the dialog turns it off before it routes a command).
// Refused operations beep and change nothing.
//
// Commands: each list carries the ids of its seven operations twice, once for the
// accelerator tables and once for its popup menu (list_commands.h).

#include <windows.h>

#include <string>
#include <vector>

#include "base/checked.h"
#include "base/control.h"
#include "base/error_box.h"
#include "base/window.h"
#include "editor/controls/binding.h"
#include "editor/controls/input_dialogs.h"
#include "editor/controls/list_commands.h"
#include "editor/controls/list_model.h"
#include "editor/controls/window_extras.h"

template <class R>
struct ListBinding {
  uint16_t id = 0;
  cVector<R>* bound = nullptr;  // the caller's records
  cVector<R>* work = nullptr;   // the dialog's working copy
  R* edit = nullptr;            // the record the page's other controls edit; may be null
  typename cListModel<R>::TextFunc text;
  int source = 1;                          // 1 the vectors above, 0 the std::lists below
  cCheckedList<R>* boundList = nullptr;    // the caller's records
  cCheckedList<R>* workList = nullptr;     // the dialog's working copy
  ListSettings settings;
};

// The list window's own procedure: it notes the top row before the list box scrolls.
// One procedure serves every list; the list is found under the "CTRL_LIST_CLASS"
// property.
struct ListSubclass {
  static constexpr const char* kProperty = "CTRL_LIST_CLASS";
  WNDPROC m_lpPrevProc = nullptr;
  int* m_lpTop = nullptr;

  void Install(HWND wnd, int* top) {
    if (::GetPropA(wnd, kProperty)) return;
    m_lpTop = top;
    ::SetPropA(wnd, kProperty, this);
    m_lpPrevProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
  }
  static LRESULT CALLBACK Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<ListSubclass*>(::GetPropA(wnd, kProperty));
    if (!self) return ::DefWindowProcA(wnd, message, wParam, lParam);
    WNDPROC prev = self->m_lpPrevProc;
    if (message == WM_DESTROY) {
      ::SetWindowLongPtrA(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(prev));
      ::RemovePropA(wnd, kProperty);
    } else if (message == WM_VSCROLL && self->m_lpTop) {
      *self->m_lpTop = static_cast<int>(::SendMessageA(wnd, LB_GETTOPINDEX, 0, 0));
    }
    return ::CallWindowProcA(prev, wnd, message, wParam, lParam);
  }
};

// Beeps for a refused operation and passes its result on.
inline int ListResult(int done) {
  if (!done) ::MessageBeep(MB_OK);
  return done;
}

template <class R>
class cList : public cControl {
 public:
  cList() {
    m_nKind = kControlList;
    m_AccelIds = kListDefaultAccelIds;
    m_MenuIds = kListDefaultMenuIds;
  }
  cList(const cList&) = delete;
  cList& operator=(const cList&) = delete;
  ~cList() override {
    if (m_hMenu) ::DestroyMenu(m_hMenu);
  }

  void Attach(cDialog* dialog, const ListBinding<R>& binding) {
    cControl::Attach(dialog, binding.id);
    m_Model.m_TextFunc = binding.text;
    if (binding.source == 0) {
      m_lpBound = nullptr;
      m_lpBoundList = binding.boundList;
      m_Model.BindList(binding.settings, binding.workList, binding.boundList, binding.edit);
    } else {
      m_lpBound = binding.bound;
      m_lpBoundList = nullptr;
      m_Model.Bind(binding.settings, binding.work, binding.bound, binding.edit);
    }
    if (m_hWnd) {
      LONG_PTR style = ::GetWindowLongPtrA(m_hWnd, GWL_STYLE);
      ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, style & ~static_cast<LONG_PTR>(LBS_SORT));
      m_Subclass.Install(m_hWnd, &m_Model.m_nTop);
    }
    Refill();
    RestoreView();
  }

  // ---- the dialog's calls ----
  void DataToControl() override {
    m_Model.DataToControl();
    Refill();
  }
  void ControlToData() override {
    if (m_Model.IsListSource()) {
      m_Model.ControlToData(m_lpBoundList);
    } else {
      m_Model.ControlToData(m_lpBound);
    }
  }
  void OnChange() override { ReadSel(); }
  void Refresh() override { RestoreView(); }
  void Redraw() override { RestoreView(); }
  void OnKillFocus() override { ShowCurSel(); }
  // The dialog passes a key to every control: only the list with the focus answers, so
  // that two lists of one type do not both send the command.
  void OnKeyDown(WPARAM key, LPARAM, int ctrlDown) override {
    if (!m_hWnd || ::GetFocus() != m_hWnd) return;
    for (int i = 0; i < kListCommandCount; ++i) {
      uint16_t id = m_AccelIds.ids[i];
      if (!id || key != kListKeys[i].key) continue;
      if (kListKeys[i].ctrl && !ctrlDown) continue;
      ::SendMessageA(m_hDlgWnd, WM_COMMAND, id, 0);
    }
  }

  // ---- selection ----
  int GetCurSel() const { return m_Model.GetCurSel(); }
  int GetDataIndex() const { return m_Model.GetDataIndex(); }
  int GetSelCount() const { return m_Model.GetSelCount(); }
  int IsTrailingRow(int row) const { return m_Model.IsTrailingRow(row); }
  int GetCaretIndex() const {
    return m_hWnd ? static_cast<int>(::SendMessageA(m_hWnd, LB_GETCARETINDEX, 0, 0)) : -1;
  }
  void SetCurSel(int row, int load) {
    m_Model.SetCurSel(row, load);
    ApplySelection();
  }
  void SelectOnly(int row, int load) {
    m_Model.SelectOnly(row, load);
    ApplySelection();
  }
  void SelectNext(int load) {
    m_Model.SelectNext(load);
    ApplySelection();
  }
  void ShowCurSel() {
    if (m_hWnd && !m_Model.m_Settings.multiSel) Send(LB_SETCURSEL, m_Model.m_nCur);
  }

  // Selects the row under a screen point (before a popup menu): 1 when the point hits a
  // row, which also takes the focus.
  int SelectAtPoint(POINT screen) {
    if (!m_hWnd) return 0;
    RECT rect;
    ::GetWindowRect(m_hWnd, &rect);
    if (!::PtInRect(&rect, screen)) return 0;
    POINT client = screen;
    ::ScreenToClient(m_hWnd, &client);
    m_Model.m_nTop = static_cast<int>(Send(LB_GETTOPINDEX, 0));
    // The row height follows the list box's font.
    LRESULT hit = Send(LB_ITEMFROMPOINT, 0, MAKELPARAM(client.x, client.y));
    if (HIWORD(hit)) return 0;
    int row = LOWORD(hit);
    if (!m_Model.m_lpWork || row < 0 || row >= static_cast<int>(Send(LB_GETCOUNT, 0))) return 0;
    if (m_Model.m_Settings.multiSel) {
      m_Model.SyncFlags();
      if (!m_Model.m_Sel[row]) {
        for (int& flag : m_Model.m_Sel) flag = 0;
        m_Model.m_Sel[row] = 1;
      }
      m_Model.m_nAnchor = row;
    }
    m_Model.m_nCur = row;
    ApplySelection();
    ::SetFocus(m_hWnd);
    m_Model.LoadEdit();
    return 1;
  }

  // Takes the selection the author made in the list box: 1 when a record row is current.
  int ReadSel() {
    if (!m_hWnd) return 0;
    cListModel<R>& m = m_Model;
    m.m_nTop = static_cast<int>(Send(LB_GETTOPINDEX, 0));
    if (m.m_Settings.multiSel) {
      int n = static_cast<int>(Send(LB_GETCOUNT, 0));
      m.m_Sel.assign(n > 0 ? n : 0, 0);
      m.m_PrevSel.assign(n > 0 ? n : 0, 0);
      for (int i = 0; i < n; ++i) m.m_Sel[i] = Send(LB_GETSEL, i) > 0 ? 1 : 0;
      m.m_nCur = static_cast<int>(Send(LB_GETCARETINDEX, 0));
      m.m_nAnchor = static_cast<int>(Send(LB_GETANCHORINDEX, 0));
      bool curSelected = m.m_nCur >= 0 && m.m_nCur < n && m.m_Sel[m.m_nCur];
      if (m.m_lpEdit && !curSelected) {
        for (int i = 0; i < n; ++i) {
          if (m.m_Sel[i]) {
            m.m_nCur = m.m_nAnchor = i;
            break;
          }
        }
      }
    } else {
      m.m_nCur = static_cast<int>(Send(LB_GETCURSEL, 0));
    }
    int index = m.GetDataIndex();
    if (index < 0) {
      if (m.m_lpEdit) *m.m_lpEdit = m.m_Default;
      Refill();
      return 0;
    }
    if (m.m_lpEdit && m.m_lpWork) *m.m_lpEdit = (*m.m_lpWork)[index];
    Refill();
    return 1;
  }

  // ---- display ----
  // The rows of a vector source; the owner of a std::list source fills the rows itself.
  void Refill() {
    if (!m_hWnd) return;
    if (!m_Model.IsListSource()) {
      m_Model.BuildRows(m_Rows);
      // The rows go in without a repaint each: a list box that is shown would update its
      // scroll bar and repaint after every row.
      Send(WM_SETREDRAW, FALSE);
      Send(LB_RESETCONTENT, 0);
      for (const std::string& row : m_Rows) {
        ::SendMessageA(m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
      }
      ApplySelection();
      Send(WM_SETREDRAW, TRUE);
      ::InvalidateRect(m_hWnd, nullptr, TRUE);
      return;
    }
    ApplySelection();
  }
  void RestoreView() {
    if (!m_hWnd) return;
    m_Model.RestoreView(static_cast<int>(Send(LB_GETCOUNT, 0)));
    ApplySelection();
    Send(WM_SETREDRAW, TRUE);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
  }

  // ---- the edit record ----
  void LoadEdit() { m_Model.LoadEdit(); }
  int StoreEdit() {
    if (!m_Model.StoreEdit()) return 0;
    Refill();
    RestoreView();
    return 1;
  }

  // ---- operations ----
  int Cut() { return Done(m_Model.Cut()); }
  int Copy() { return ListResult(m_Model.Copy()); }
  int Paste() { return Done(m_Model.Paste()); }
  int Append() { return Done(m_Model.Append()); }
  int Insert() { return Done(m_Model.Insert()); }
  int ClearSel() { return Done(m_Model.ClearSel()); }
  int Delete(int row, int onlyThatRow) { return Done(m_Model.Delete(row, onlyThatRow)); }
  int SetCount(int n) { return Done(m_Model.SetCount(n)); }

  // ---- a list of texts ----
  // Adds a text, or each text of a vector, unless an equal one is listed; a list with a
  // maximum count takes none beyond it.
  void AddItem(const std::string& text) {
    if (m_Model.m_lpWork && HasRoom()) AddUniqueText(*m_Model.m_lpWork, text);
    AfterTextChange();
  }
  void AddItem(const std::vector<std::string>& texts) {
    if (m_Model.m_lpWork) {
      for (const std::string& text : texts) {
        if (!HasRoom()) break;
        AddUniqueText(*m_Model.m_lpWork, text);
      }
    }
    AfterTextChange();
  }
  // Keeps the texts before the first index only.
  void ResetRows() {
    if (m_Model.m_lpWork) {
      m_Model.m_lpWork->resize(static_cast<size_t>(m_Model.m_Settings.firstIndex));
    }
    AfterTextChange();
  }

  // ---- the row editor ----
  // Runs the page's row editor (a cItemDialog made from template, owner dialog, manager,
  // window kind 1, placement over the list, the list passed or not, and the edit context)
  // modally on the current record; mode 1 hides and mode 2 disables the manager's other
  // windows meanwhile. The rows are refilled after OK. 0 without a current record.
  template <class Dialog>
  int OpenItemDlg(Dialog*& slot, WORD templateId, cWndManager* manager, int mode, int passList,
                  int allowDistance = 0, cControl* otherList = nullptr) {
    return RunItemDlg(
        slot,
        [&](cControl* list, const ItemEditContext& context) -> Dialog* {
          return new Dialog(templateId, m_lpParentDlg, manager, 1, 1, list, context);
        },
        mode, passList, allowDistance, otherList);
  }
  template <class Dialog>
  int EditItem(Dialog*& slot, WORD templateId, cWndManager* manager, int mode, int passList,
               int allowDistance = 0) {
    m_Model.m_nLastOp = kListEditItem;
    return OpenItemDlg(slot, templateId, manager, mode, passList, allowDistance);
  }
  // Inserts a record and opens its editor; a cancelled editor takes the record out again
  // (result 0). A refused insert leaves everything as it was (result 1).
  template <class Dialog>
  int InsertByDlg(Dialog*& slot, WORD templateId, cWndManager* manager, int mode, int passList,
                  int allowDistance = 0) {
    return InsertThen([&] {
      return OpenItemDlg(slot, templateId, manager, mode, passList, allowDistance);
    });
  }

  // The same with a row editor that a factory makes (one of a later folder, reached
  // through the editor's openers). Without a factory nothing opens and nothing is
  // inserted (result 0); a factory that makes nothing gives 0 as a cancelled editor does.
  int OpenItemDlg(ItemDialogFactory factory, cItemDialog*& slot, WORD templateId,
                  cWndManager* manager, int mode, int passList, int allowDistance = 0,
                  cControl* otherList = nullptr) {
    if (!factory) return 0;
    return RunItemDlg(
        slot,
        [&](cControl* list, const ItemEditContext& context) {
          return factory(templateId, m_lpParentDlg, manager, 1, 1, list, context);
        },
        mode, passList, allowDistance, otherList);
  }
  int EditItem(ItemDialogFactory factory, cItemDialog*& slot, WORD templateId,
               cWndManager* manager, int mode, int passList, int allowDistance = 0) {
    if (!factory) return 0;
    m_Model.m_nLastOp = kListEditItem;
    return OpenItemDlg(factory, slot, templateId, manager, mode, passList, allowDistance);
  }
  int InsertByDlg(ItemDialogFactory factory, cItemDialog*& slot, WORD templateId,
                  cWndManager* manager, int mode, int passList, int allowDistance = 0) {
    if (!factory) return 0;
    return InsertThen([&] {
      return OpenItemDlg(factory, slot, templateId, manager, mode, passList, allowDistance);
    });
  }

  // ---- commands ----
  int SetCommands(int accelTable, int menu, int mode, int type) {
    int accel = SetAccel(accelTable, mode, type);
    int popup = SetPopupMenu(menu, mode, type);
    return accel && popup;
  }
  // Registers the table with the owning window for this list, then takes the ids of
  // (mode, type).
  int SetAccel(int table, int mode, int type) {
    RegisterAccel(table);
    if (!ListAccelIds(mode, type, m_AccelIds)) {
      ShowDebugErrorF("アクセラレータのIDが用意されていません！");
      return 0;
    }
    return 1;
  }
  int SetPopupMenu(int menu, int mode, int type) {
    LoadPopup(menu);
    if (!ListMenuIds(mode, type, m_MenuIds)) {
      ShowDebugErrorF("ポップアップメニューのIDが用意されていません！");
      return 0;
    }
    return 1;
  }
  void SetAccelIds(int table, const ListCommandIds& ids) {
    RegisterAccel(table);
    m_AccelIds = ids;
  }
  void SetMenuIds(int menu, const ListCommandIds& ids) {
    LoadPopup(menu);
    m_MenuIds = ids;
  }
  int OnAccelCommand(WPARAM wParam) { return RunCommand(m_AccelIds, wParam); }
  int OnMenuCommand(WPARAM wParam) { return RunCommand(m_MenuIds, wParam); }
  // Whether a command is one of the list's accelerator or popup-menu ids while the list
  // has the focus (the popup menu leaves it there): the command the list would run.
  bool IsOwnCommand(WPARAM wParam) const {
    const uint16_t id = LOWORD(wParam);
    if (!id || !m_hWnd || ::GetFocus() != m_hWnd) return false;
    for (int i = 0; i < kListCommandCount; ++i) {
      if (m_AccelIds.ids[i] == id || m_MenuIds.ids[i] == id) return true;
    }
    return false;
  }
  // Runs one of the list's accelerator or popup-menu commands.
  void RunOwnCommand(WPARAM wParam) {
    if (!OnAccelCommand(wParam)) OnMenuCommand(wParam);
  }

  cListModel<R> m_Model;
  cVector<R>* m_lpBound = nullptr;
  cCheckedList<R>* m_lpBoundList = nullptr;
  ListCommandIds m_AccelIds;
  ListCommandIds m_MenuIds;
  HACCEL m_hAccel = nullptr;  // the table registered for this list's window
  HMENU m_hMenu = nullptr;    // the loaded menu resource
  HMENU m_hPopup = nullptr;   // its first submenu
  std::vector<std::string> m_Rows;

 private:
  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam = 0) const {
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
  }

  // Makes the row editor with make(list, context), runs it on the current record and
  // deletes it.
  template <class Dialog, class Make>
  int RunItemDlg(Dialog*& slot, Make make, int mode, int passList, int allowDistance,
                 cControl* otherList) {
    int index = GetDataIndex();
    if (index < 0 || !m_Model.m_lpWork) return 0;  // a std::list source is not edited
    ItemEditContext context;
    context.record = &(*m_Model.m_lpWork)[index];
    context.newRow = m_Model.m_nLastOp == kListInsert;
    context.allowDistance = allowDistance;
    cControl* list = otherList ? otherList : (passList ? this : nullptr);
    SafeDelete(slot);
    slot = make(list, context);
    if (!slot) return 0;
    int flags = mode == 1 ? 2 : mode == 2 ? 4 : 0;
    int result = slot->DoModal(flags);
    SafeDelete(slot);
    if (result) {
      Refill();
      RestoreView();
    }
    return result;
  }

  // Inserts a record and runs open on it; a result of 0 takes the record out again.
  template <class Open>
  int InsertThen(Open open) {
    if (!Insert()) return 1;
    m_Model.m_nLastOp = kListInsert;
    if (!open()) {
      Delete(m_Model.m_nCur, 1);
      m_Model.m_nLastOp = kListInsert;
      return 0;
    }
    SelectNext(1);
    return 1;
  }

  bool HasRoom() const {
    const ListSettings& settings = m_Model.m_Settings;
    return settings.maxCount <= 0 || static_cast<int>(m_Model.m_lpWork->size()) <
                                         settings.firstIndex + settings.maxCount;
  }

  void AfterTextChange() {
    ReadSel();
    m_Model.SyncFlags();
    Refill();
    RestoreView();
  }

  int Done(int done) {
    if (done) {
      Refill();
      RestoreView();
    }
    return ListResult(done);
  }

  int RunCommand(const ListCommandIds& ids, WPARAM wParam) {
    WORD id = LOWORD(wParam);
    if (!m_hWnd || !id || ::GetFocus() != m_hWnd) return 0;
    for (int i = 0; i < kListCommandCount; ++i) {
      if (ids.ids[i] != id) continue;
      switch (i) {
        case 0: return Cut();
        case 1: return Copy();
        case 2: return Paste();
        case 3: return Append();
        case 4: return Insert();
        case 5: return ClearSel();
        default: return Delete(-1, 0);
      }
    }
    return 0;
  }

  void RegisterAccel(int table) {
    HINSTANCE instance = m_lpParentDlg ? m_lpParentDlg->m_hInstance : nullptr;
    m_hAccel = ::LoadAcceleratorsA(instance, MAKEINTRESOURCEA(table));
    if (m_lpParentDlg) m_lpParentDlg->AddAccel(m_hWnd, table);
  }
  void LoadPopup(int menu) {
    if (m_hMenu) ::DestroyMenu(m_hMenu);
    HINSTANCE instance = m_lpParentDlg ? m_lpParentDlg->m_hInstance : nullptr;
    m_hMenu = ::LoadMenuA(instance, MAKEINTRESOURCEA(menu));
    m_hPopup = m_hMenu ? ::GetSubMenu(m_hMenu, 0) : nullptr;
  }

  // The list box takes the model's selection.
  void ApplySelection() {
    if (!m_hWnd) return;
    const cListModel<R>& m = m_Model;
    if (m.m_Settings.multiSel) {
      Send(LB_SETTOPINDEX, m.m_nTop);
      int rows = static_cast<int>(Send(LB_GETCOUNT, 0));
      for (int i = 0; i < rows; ++i) {
        int on = i < static_cast<int>(m.m_Sel.size()) && m.m_Sel[i];
        Send(LB_SETSEL, on ? TRUE : FALSE, i);
      }
      Send(LB_SETCARETINDEX, m.m_nCur, FALSE);
      Send(LB_SETANCHORINDEX, m.m_nAnchor);
    } else {
      Send(LB_SETTOPINDEX, m.m_nTop);
      Send(LB_SETCURSEL, m.m_nCur);
    }
  }

  ListSubclass m_Subclass;
};

// The group of a list: the control and its binding.
template <class R>
struct cgList : cBoundGroup<cList<R>, ListBinding<R>> {
  using cBoundGroup<cList<R>, ListBinding<R>>::m_Ctrl;
  using cBoundGroup<cList<R>, ListBinding<R>>::m_Binding;
  void InitBinding(int id, cVector<R>* bound, cVector<R>* work, R* edit,
                   typename cListModel<R>::TextFunc text, int numbering, int minCount,
                   int maxCount, int allowNoSel, int firstIndex, int trailingRow, int multiSel) {
    m_Binding.id = static_cast<uint16_t>(id);
    m_Binding.bound = bound;
    m_Binding.work = work;
    m_Binding.edit = edit;
    m_Binding.text = std::move(text);
    m_Binding.settings.numbering = numbering;
    m_Binding.settings.minCount = minCount;
    m_Binding.settings.maxCount = maxCount;
    m_Binding.settings.allowNoSel = allowNoSel;
    m_Binding.settings.firstIndex = firstIndex;
    m_Binding.settings.trailingRow = trailingRow;
    m_Binding.settings.multiSel = multiSel;
    m_Binding.source = 1;
  }
  // The same over std::lists: shown, copied in and out, not edited.
  void InitListBinding(int id, cCheckedList<R>* bound, cCheckedList<R>* work, R* edit,
                       typename cListModel<R>::TextFunc text, int numbering, int minCount,
                       int maxCount, int allowNoSel, int firstIndex, int trailingRow,
                       int multiSel) {
    InitBinding(id, nullptr, nullptr, edit, std::move(text), numbering, minCount, maxCount,
                allowNoSel, firstIndex, trailingRow, multiSel);
    m_Binding.source = 0;
    m_Binding.boundList = bound;
    m_Binding.workList = work;
  }
};
