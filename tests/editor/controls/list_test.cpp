// The list control on a real dialog (under Xvfb), its command ids, and the accelerator
// tables and popup menus linked into the program.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/report.h"
#include "base/window.h"
#include "editor/controls/list.h"
#include "editor/controls/list_commands.h"
#include "editor/controls/window_extras.h"
#include "tests/editor/controls/controls_test_rc.h"
#include "tests/editor/controls/list_records.h"
#include "tests/editor/controls/scripted_dialog.h"
#include "tests/support/test_support.h"

namespace {

using Rec = ListRec;

// LB_GETTEXT writes into a 256-byte buffer, which is enough for this file's rows.
std::string RowText(HWND list, int row) {
  char text[256] = {};
  ::SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
  return text;
}

// Two lists of records with their own working copies and one edit record.
struct ListsDialog : ScriptedDialog<ListsDialog> {
  cVector<Rec> boundA = {{10}, {20}, {30}};
  cVector<Rec> boundB = {{1}, {2}, {3}, {4}};
  cVector<Rec> workA, workB;
  Rec edit;
  cgList<Rec> a, b;
  // The type-1 test changes type and mode after construction and then sees type-1 commands, so
  // these fields are read when the dialog runs, not in the constructor.
  int type = 2;
  int mode = 1;

  ListsDialog() {
    // Rows of list A show as "1 値10", with a number and a trailing row of dashes; list B is bound
    // without an edit record and is the multiple-selection list.
    auto text = [](std::string& out, int, const Rec& r) { out = "値" + std::to_string(r.v); };
    a.InitBinding(IDC_LIST_A, &boundA, &workA, &edit, text, 1, 0, 5, 0, 0, 1, 0);
    b.InitBinding(IDC_LIST_B, &boundB, &workB, nullptr, text, 0, 0, 9, 0, 0, 0, 1);
    Create(IDD_LISTS, nullptr, nullptr);
  }

  LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    LRESULT result = OnInitBase(wParam, lParam);
    AttachControl(this, a);
    AttachControl(this, b);
    // SetCommands returns 1 for a known type; type 5 returns 0 in the type-1 test.
    EXPECT_EQ(a.m_Ctrl.SetCommands(ListAccelTableId(mode, type), ListMenuId(mode, type), mode,
                                   type),
              1);
    EXPECT_EQ(b.m_Ctrl.SetCommands(ListAccelTableId(mode, type), ListMenuId(mode, type), mode,
                                   type),
              1);
    ::PostMessageA(m_hWnd, WM_APP, 0, 0);
    return result;
  }

  // Each command is dispatched first. An accelerator command goes to list a, and to list b only if
  // a did not take it, while menu commands go to both. Whether the list has the focus is checked
  // inside the list.
  int OnCommand(WPARAM wParam, LPARAM lParam) override {
    DispatchCommand(wParam, lParam);
    if (!a.m_Ctrl.OnAccelCommand(wParam)) b.m_Ctrl.OnAccelCommand(wParam);
    a.m_Ctrl.OnMenuCommand(wParam);
    b.m_Ctrl.OnMenuCommand(wParam);
    return 1;
  }

  HWND List(int id) { return ::GetDlgItem(m_hWnd, id); }
};

class ListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetReportState();
    ClearRecordedBoxes();
  }
  void TearDown() override { ResetReportState(); }
  // The ASSERT returns only from this helper, not from the calling test.
  void Run(ListsDialog& dialog, std::function<void(ListsDialog&)> script) {
    ASSERT_EQ(dialog.RunScript(std::move(script)), 1);
  }
};

// A list over a std::list: the owner fills the rows, which the list keeps.
struct ListSourceDialog : ScriptedDialog<ListSourceDialog> {
  cCheckedList<Rec> bound = {{10}, {20}, {30}};
  cCheckedList<Rec> work;
  Rec edit;
  cgList<Rec> a;

  ListSourceDialog() {
    // There is no text function; the owner adds the rows itself.
    a.InitListBinding(IDC_LIST_A, &bound, &work, &edit, nullptr, 1, 1, 5, 0, 0, 0, 0);
    Create(IDD_LISTS, nullptr, nullptr);
  }
  LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    LRESULT result = OnInitBase(wParam, lParam);
    HWND list = ::GetDlgItem(m_hWnd, IDC_LIST_A);
    // The rows are added before AttachControl, and the list keeps them.
    for (const char* row : {"一", "二", "三"}) {
      ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
    }
    AttachControl(this, a);
    ::PostMessageA(m_hWnd, WM_APP, 0, 0);
    return result;
  }
};

TEST_F(ListTest, AListSourceKeepsTheOwnersRowsAndIsCopiedBack) {
  ListSourceDialog dialog;
  ASSERT_EQ(dialog.RunScript([](ListSourceDialog& d) {
    HWND list = ::GetDlgItem(d.m_hWnd, IDC_LIST_A);
    // After Refresh the owner's three rows are still there.
    d.Refresh();
    ASSERT_EQ(::SendMessageA(list, LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(RowText(list, 1), "二");
    d.a.m_Ctrl.SetCurSel(1, 1);
    EXPECT_EQ(::SendMessageA(list, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(d.edit.v, 20);
    cItemDialog* editor = nullptr;
    // A list source opens no editor and returns 0; Delete returns 1 but removes nothing from the
    // working copy or the list box.
    EXPECT_EQ(d.a.m_Ctrl.EditItem(editor, IDD_PAGE, nullptr, 0, 1), 0);
    EXPECT_EQ(editor, nullptr);
    EXPECT_EQ(d.a.m_Ctrl.Delete(-1, 0), 1);
    EXPECT_EQ(d.work.size(), 3u);
    EXPECT_EQ(::SendMessageA(list, LB_GETCOUNT, 0, 0), 3);

    d.work.front().v = 11;
    // ControlsToData copies the changed working copy back into the bound std::list.
    d.ControlsToData();
    EXPECT_EQ(d.bound.front().v, 11);
  }), 1);
}

TEST_F(ListTest, RowsShowTheWorkingCopyWithNumbersAndTheTrailingRow) {
  ListsDialog dialog;
  Run(dialog, [](ListsDialog& d) {
    HWND list = d.List(IDC_LIST_A);
    // There are four rows: three records and the trailing row of 64 dashes. Row 0 is current from
    // the start, and the edit record holds its value.
    ASSERT_EQ(::SendMessageA(list, LB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(RowText(list, 0), "1 値10");
    EXPECT_EQ(RowText(list, 3), std::string(64, '-'));
    EXPECT_EQ(::SendMessageA(list, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(d.edit.v, 10);
    EXPECT_EQ(::GetPropA(list, "CTRL_LIST_CLASS") != nullptr, true);

    // The author picks row 2: the edit record follows; a change goes back through
    // StoreEdit and reaches the bound records only when the dialog applies.
    ::SendMessageA(list, LB_SETCURSEL, 2, 0);
    ::SendMessageA(d.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_LIST_A, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
    EXPECT_EQ(d.edit.v, 30);
    d.edit.v = 33;
    EXPECT_EQ(d.a.m_Ctrl.StoreEdit(), 1);
    EXPECT_EQ(RowText(list, 2), "3 値33");
    // The bound record still holds 30 until the dialog applies the working copy.
    EXPECT_EQ(d.boundA[2].v, 30);
    d.ControlsToData();
    EXPECT_EQ(d.boundA[2].v, 33);
  });
}

// A type-2 list in mode 1: Ctrl+I inserts and Delete deletes, through the key handling
// of a modal dialog, and only on the list that has the focus.
TEST_F(ListTest, KeysRunTheOperationsOfTheFocusedListOnly) {
  ListsDialog dialog;
  Run(dialog, [](ListsDialog& d) {
    // For type 2 in mode 1, ids[4] (insert) and ids[6] (delete) hold the commands that the keys
    // and menus send below.
    EXPECT_EQ(d.a.m_Ctrl.m_AccelIds.ids[4], 40034);
    EXPECT_EQ(d.a.m_Ctrl.m_AccelIds.ids[6], 40035);
    ::SetFocus(d.List(IDC_LIST_A));
    d.a.m_Ctrl.SetCurSel(1, 1);
    for (cControl* control : d.m_Controls) control->OnKeyDown('I', 0, 1);
    EXPECT_EQ(Values(d.workA), (std::vector<int>{10, 0, 20, 30}));
    EXPECT_EQ(Values(d.workB), (std::vector<int>{1, 2, 3, 4}));
    // Without Ctrl the letter does nothing.
    for (cControl* control : d.m_Controls) control->OnKeyDown('I', 0, 0);
    EXPECT_EQ(d.workA.size(), 4u);
    // Delete removes the new empty record, which shows that it was the current row after the
    // insert.
    for (cControl* control : d.m_Controls) control->OnKeyDown(VK_DELETE, 0, 0);
    EXPECT_EQ(Values(d.workA), (std::vector<int>{10, 20, 30}));

    // Another control has the focus: the command reaches no list.
    ::SetFocus(::GetDlgItem(d.m_hWnd, IDC_LIST_EDIT));
    ::SendMessageA(d.m_hWnd, WM_COMMAND, 40034, 0);
    EXPECT_EQ(d.workA.size(), 3u);
    EXPECT_EQ(d.workB.size(), 4u);

    // The second list (multiple selection) when it has the focus.
    ::SetFocus(d.List(IDC_LIST_B));
    // List B deletes its selected row 0 through the Delete accelerator command 40035.
    d.b.m_Ctrl.SelectOnly(0, 1);
    ::SendMessageA(d.m_hWnd, WM_COMMAND, 40035, 0);
    EXPECT_EQ(Values(d.workB), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(d.workA.size(), 3u);
    // The popup menu's delete of this type.
    ::SendMessageA(d.m_hWnd, WM_COMMAND, 40107, 0);
    // 40107 is the delete item of the type-2 popup; it removes the record now at row 0.
    EXPECT_EQ(Values(d.workB), (std::vector<int>{3, 4}));
  });
}

TEST_F(ListTest, TypeOneModeZeroAppendsAndClears) {
  ListsDialog dialog;
  dialog.type = 1;
  dialog.mode = 0;
  Run(dialog, [](ListsDialog& d) {
    ::SetFocus(d.List(IDC_LIST_A));
    d.a.m_Ctrl.SetCurSel(0, 1);
    for (cControl* control : d.m_Controls) control->OnKeyDown('I', 0, 1);
    EXPECT_EQ(Values(d.workA), (std::vector<int>{10, 20, 30, 0}));
    d.a.m_Ctrl.SetCurSel(1, 1);
    for (cControl* control : d.m_Controls) control->OnKeyDown(VK_DELETE, 0, 0);
    EXPECT_EQ(Values(d.workA), (std::vector<int>{10, 0, 30, 0}));
    // The mode-0 menu has no insert or delete.
    EXPECT_EQ(d.a.m_Ctrl.m_MenuIds.ids[4], 0);
    EXPECT_EQ(d.a.m_Ctrl.m_MenuIds.ids[6], 0);

    // An unknown type keeps the ids the list has.
    ListCommandIds before = d.a.m_Ctrl.m_AccelIds;
    // The unknown type 5 returns 0 and changes no accelerator id; ids[5] still holds 40041 from
    // the type-1 menu set up earlier.
    EXPECT_EQ(d.a.m_Ctrl.SetCommands(105, 112, 0, 5), 0);
    EXPECT_EQ(std::vector<uint16_t>(before.ids, before.ids + 7),
              std::vector<uint16_t>(d.a.m_Ctrl.m_AccelIds.ids, d.a.m_Ctrl.m_AccelIds.ids + 7));
    EXPECT_EQ(d.a.m_Ctrl.m_MenuIds.ids[5], 40041);
  });
}

// The row under a point follows the list box's own row height; below the last row no
// row is hit.
TEST_F(ListTest, SelectAtPointFindsTheRowAtTheRealRowHeight) {
  ListsDialog dialog;
  Run(dialog, [](ListsDialog& d) {
    HWND list = d.List(IDC_LIST_A);
    // The row height is read from the list box rather than taken from font metrics.
    int height = static_cast<int>(::SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(height, 0);
    RECT client;
    ::GetClientRect(list, &client);
    // This is the middle of row 2 in client coordinates, converted to screen coordinates because
    // SelectAtPoint is given a screen point.
    POINT p = {5, height * 2 + height / 2};
    ::ClientToScreen(list, &p);
    // A hit selects row 2, puts its record in the edit record and gives the list the focus.
    EXPECT_EQ(d.a.m_Ctrl.SelectAtPoint(p), 1);
    EXPECT_EQ(d.a.m_Ctrl.GetCurSel(), 2);
    EXPECT_EQ(d.edit.v, 30);
    EXPECT_EQ(::GetFocus(), list);
    POINT below = {5, height * 4 + height / 2};  // four rows: 3 records and the dashes
    // The point is checked to lie inside the client area, so the miss comes from being below the
    // last row, not outside the box.
    ASSERT_LT(below.y, client.bottom);
    ::ClientToScreen(list, &below);
    EXPECT_EQ(d.a.m_Ctrl.SelectAtPoint(below), 0);
    EXPECT_EQ(d.a.m_Ctrl.GetCurSel(), 2);
    POINT outside = {-5, 5};
    ::ClientToScreen(list, &outside);
    EXPECT_EQ(d.a.m_Ctrl.SelectAtPoint(outside), 0);
  });
}

// The editor loop's filter translates a list's keys for the list with the focus only.
TEST_F(ListTest, AcceleratorsReachTheFocusedListOnly) {
  ListsDialog dialog;
  Run(dialog, [](ListsDialog& d) {
    // The dialog is registered so that FilterMessage sees it as the active window whose lists take
    // key translation.
    cWndManager manager;
    manager.RegisterDialog(&d);
    ASSERT_EQ(::GetActiveWindow(), d.m_hWnd);
    BYTE keys[256];
    ::GetKeyboardState(keys);
    auto press = [&](HWND focus, WPARAM key, bool ctrl) {
      // Ctrl's state is set through the keyboard state, with 0x80 as the pressed bit, because key
      // translation reads it there. The lParam of 1 in the message is a repeat count of one.
      keys[VK_CONTROL] = ctrl ? 0x80 : 0;
      ::SetKeyboardState(keys);
      ::SetFocus(focus);
      MSG msg = {focus, WM_KEYDOWN, key, 1, 0, {0, 0}};
      return manager.FilterMessage(&msg);
    };
    d.a.m_Ctrl.SetCurSel(0, 1);
    EXPECT_EQ(press(d.List(IDC_LIST_A), 'I', true), 1);
    EXPECT_EQ(Values(d.workA), (std::vector<int>{0, 10, 20, 30}));
    EXPECT_EQ(d.workB.size(), 4u);

    // The edit has the focus: neither list takes Ctrl+I.
    press(::GetDlgItem(d.m_hWnd, IDC_LIST_EDIT), 'I', true);
    EXPECT_EQ(d.workA.size(), 4u);
    EXPECT_EQ(d.workB.size(), 4u);

    d.b.m_Ctrl.SelectOnly(0, 1);
    EXPECT_EQ(press(d.List(IDC_LIST_B), VK_DELETE, false), 1);
    EXPECT_EQ(Values(d.workB), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(d.workA.size(), 4u);
    // Ctrl is released and the dialog unregistered so that no state reaches later scripts.
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
    manager.UnregisterDialog(&d);
  });
}

TEST_F(ListTest, ToolbarButtonsComeFromTheStandardImagesOrAFile) {
  ListsDialog dialog;
  Run(dialog, [](ListsDialog& d) {
    HWND toolbar = ::CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, WS_CHILD | TBSTYLE_TOOLTIPS,
                                     0, 0, 0, 0, d.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(toolbar, nullptr);
    ::SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ToolButton buttons[3] = {};
    buttons[0].button = {STD_FILENEW, 40003, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0};
    buttons[0].tip = "新規";
    buttons[1].button = {0, 0, 0, BTNS_SEP, {}, 0, 0};
    buttons[2].button = {STD_FILESAVE, 40005, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0};
    buttons[2].tip = "保存";
    // A missing strip file adds no buttons and returns 0. From the standard images all three
    // entries, separator included, are added.
    EXPECT_EQ(AddToolButtonsFromFile(toolbar, d.m_hWnd, buttons, 3, "no_such_strip.bmp"), 0);
    EXPECT_EQ(::SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0), 0);
    EXPECT_EQ(AddToolButtons(toolbar, d.m_hWnd, buttons, 3), 3);
    EXPECT_EQ(::SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0), 3);
    // Index 2 is the save button, because the separator takes index 1.
    TBBUTTON second = {};
    ::SendMessageA(toolbar, TB_GETBUTTON, 2, reinterpret_cast<LPARAM>(&second));
    EXPECT_EQ(second.idCommand, 40005);
    ::DestroyWindow(toolbar);
  });
}

// A row editor that the test answers from a thread timer inside its modal loop.
struct RowEditor : cItemDialog {
  using cItemDialog::cItemDialog;
};
// These globals carry data between the test and the timer callback, which has no other way to
// reach them.
RowEditor* g_editor = nullptr;
WPARAM g_answer = 0;
ItemEditContext g_context;
bool g_centred = false;
bool g_inside = false;  // the editor's top-left corner inside the screen

// The timer kills itself at once, so each SetTimer answers the editor only once.
void CALLBACK AnswerEditor(HWND, UINT, UINT_PTR timer, DWORD) {
  ::KillTimer(nullptr, timer);
  if (!g_editor || !g_editor->m_hWnd) return;
  g_context = g_editor->m_Context;
  RECT list, own;
  ::GetWindowRect(g_editor->m_lpList->m_hWnd, &list);
  ::GetWindowRect(g_editor->m_hWnd, &own);
  // The sums of left and right edges are compared instead of halved centres, so a tolerance of 2
  // means the centres are at most 1 pixel apart.
  int dx = (list.left + list.right) - (own.left + own.right);
  g_centred = dx >= -2 && dx <= 2;
  g_inside = own.left >= 0 && own.top >= 0;
  ::SendMessageA(g_editor->m_hWnd, WM_COMMAND, g_answer, 0);
}

TEST_F(ListTest, InsertByDialogKeepsTheRecordOnlyAfterOk) {
  ListsDialog dialog;
  Run(dialog, [](ListsDialog& d) {
    // Centred over the list away from the screen's edges; at the top-left corner the
    // editor is pulled inside the screen.
    ::SetWindowPos(d.m_hWnd, nullptr, 300, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    d.a.m_Ctrl.SetCurSel(1, 1);
    g_answer = 1001;
    ::SetTimer(nullptr, 0, 50, &AnswerEditor);
    // Cancel returns 0 and takes the inserted row out again; g_editor is set while the editor is
    // open and null afterwards.
    EXPECT_EQ(d.a.m_Ctrl.InsertByDlg(g_editor, IDD_PAGE, nullptr, 0, 1), 0);
    EXPECT_EQ(Values(d.workA), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(g_context.newRow, 1);
    EXPECT_EQ(g_editor, nullptr);
    EXPECT_TRUE(g_centred);
    ::SetWindowPos(d.m_hWnd, nullptr, -200, -100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ::SetTimer(nullptr, 0, 50, &AnswerEditor);
    EXPECT_EQ(d.a.m_Ctrl.InsertByDlg(g_editor, IDD_PAGE, nullptr, 0, 1), 0);
    EXPECT_TRUE(g_inside);

    g_answer = 1000;
    ::SetTimer(nullptr, 0, 50, &AnswerEditor);
    EXPECT_EQ(d.a.m_Ctrl.InsertByDlg(g_editor, IDD_PAGE, nullptr, 0, 1), 1);
    EXPECT_EQ(Values(d.workA), (std::vector<int>{10, 0, 20, 30}));
    // After OK the new record sits at row 1, and row 2, the record after it, is current.
    EXPECT_EQ(d.a.m_Ctrl.GetCurSel(), 2);  // the row after the new one

    // Editing a row hands its record to the editor.
    g_answer = 1000;
    ::SetTimer(nullptr, 0, 50, &AnswerEditor);
    EXPECT_EQ(d.a.m_Ctrl.EditItem(g_editor, IDD_PAGE, nullptr, 0, 1), 1);
    // The editor is given a pointer into the working copy, not a copy of the record.
    EXPECT_EQ(g_context.record, &d.workA[2]);
    EXPECT_EQ(g_context.newRow, 0);
  });
}

// Row editors made by a factory (a later folder's, reached through the editor's openers).
cItemDialog* g_made = nullptr;
int g_factoryCalls = 0;
WORD g_madeTemplate = 0;
int g_madeKind = 0;
cDialog* g_madeParent = nullptr;

// The factory records what it is passed and makes a RowEditor, which AnswerMade then answers.
cItemDialog* MakeRowEditor(WORD templateId, cDialog* parent, cWndManager* manager, int kind,
                           int centreOnList, cControl* list, const ItemEditContext& context) {
  ++g_factoryCalls;
  g_madeTemplate = templateId;
  g_madeKind = kind;
  g_madeParent = parent;
  g_made = new RowEditor(templateId, parent, manager, kind, centreOnList, list, context);
  return g_made;
}
// This factory makes no editor, which the list treats like a cancelled one.
cItemDialog* MakeNothing(WORD, cDialog*, cWndManager*, int, int, cControl*,
                         const ItemEditContext&) {
  ++g_factoryCalls;
  return nullptr;
}

void CALLBACK AnswerMade(HWND, UINT, UINT_PTR timer, DWORD) {
  ::KillTimer(nullptr, timer);
  if (!g_made || !g_made->m_hWnd) return;
  g_context = g_made->m_Context;
  ::SendMessageA(g_made->m_hWnd, WM_COMMAND, g_answer, 0);
}

TEST_F(ListTest, FactoryEditorsInsertAndEditAsTheListsOwnDo) {
  ListsDialog dialog;
  Run(dialog, [](ListsDialog& d) {
    cItemDialog* slot = nullptr;
    d.a.m_Ctrl.SetCurSel(1, 1);
    // Without a factory nothing opens and nothing is inserted.
    EXPECT_EQ(d.a.m_Ctrl.InsertByDlg(nullptr, slot, IDD_PAGE, nullptr, 0, 1), 0);
    EXPECT_EQ(d.a.m_Ctrl.EditItem(nullptr, slot, IDD_PAGE, nullptr, 0, 1), 0);
    EXPECT_EQ(Values(d.workA), (std::vector<int>{10, 20, 30}));
    // A factory that makes nothing counts as a cancelled editor: the row goes again.
    g_factoryCalls = 0;
    EXPECT_EQ(d.a.m_Ctrl.InsertByDlg(&MakeNothing, slot, IDD_PAGE, nullptr, 0, 1), 0);
    EXPECT_EQ(g_factoryCalls, 1);
    EXPECT_EQ(Values(d.workA), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(slot, nullptr);

    // Cancel takes the inserted row out, OK keeps it; the factory gets the template, the
    // page, window kind 1 and the new row's context.
    g_answer = 1001;
    ::SetTimer(nullptr, 0, 50, &AnswerMade);
    EXPECT_EQ(d.a.m_Ctrl.InsertByDlg(&MakeRowEditor, slot, IDD_PAGE, nullptr, 0, 1), 0);
    EXPECT_EQ(Values(d.workA), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(g_madeTemplate, IDD_PAGE);
    EXPECT_EQ(g_madeKind, 1);
    EXPECT_EQ(g_madeParent, &d);
    EXPECT_EQ(g_context.newRow, 1);
    EXPECT_EQ(slot, nullptr);

    g_answer = 1000;
    ::SetTimer(nullptr, 0, 50, &AnswerMade);
    // The extra trailing 1 reaches the editor as allowDistance in its context.
    EXPECT_EQ(d.a.m_Ctrl.InsertByDlg(&MakeRowEditor, slot, IDD_PAGE, nullptr, 0, 1, 1), 1);
    EXPECT_EQ(Values(d.workA), (std::vector<int>{10, 0, 20, 30}));
    EXPECT_EQ(g_context.allowDistance, 1);
    EXPECT_EQ(d.a.m_Ctrl.GetCurSel(), 2);

    g_answer = 1000;
    ::SetTimer(nullptr, 0, 50, &AnswerMade);
    EXPECT_EQ(d.a.m_Ctrl.EditItem(&MakeRowEditor, slot, IDD_PAGE, nullptr, 0, 1), 1);
    EXPECT_EQ(g_context.record, &d.workA[2]);
    EXPECT_EQ(g_context.newRow, 0);
    EXPECT_EQ(slot, nullptr);
  });
}

// Each accelerator table linked into the program must list, in order, exactly the keys of
// kListAccelKeys that its command table sets, each with FVIRTKEY and with FCONTROL where the key
// needs Ctrl.
TEST(ListResources, AcceleratorTablesAndMenusMatchTheCommandTable) {
  HINSTANCE self = ::GetModuleHandleA(nullptr);
  for (const ListAccelTable& table : kListAccelTables) {
    HACCEL accel = ::LoadAcceleratorsA(self, MAKEINTRESOURCEA(table.id));
    ASSERT_NE(accel, nullptr) << table.id;
    std::vector<ACCEL> entries(64);
    int n = ::CopyAcceleratorTableA(accel, entries.data(), 64);
    entries.resize(static_cast<size_t>(n));
    std::vector<ACCEL> expected;
    for (int k = 0; k < kListAccelTableKeys; ++k) {
      if (!table.commands[k]) continue;
      BYTE flags = FVIRTKEY | (kListAccelKeys[k].ctrl ? FCONTROL : 0);
      expected.push_back({flags, kListAccelKeys[k].key, table.commands[k]});
    }
    ASSERT_EQ(entries.size(), expected.size()) << table.id;
    for (size_t i = 0; i < expected.size(); ++i) {
      // The high bit 0x80, which marks the last entry of an accelerator resource, is masked off
      // before comparing.
      EXPECT_EQ(entries[i].fVirt & ~0x80, expected[i].fVirt) << table.id << " " << i;
      EXPECT_EQ(entries[i].key, expected[i].key) << table.id << " " << i;
      EXPECT_EQ(entries[i].cmd, expected[i].cmd) << table.id << " " << i;
    }
  }

  // Each list type and mode finds its operations on Ctrl+X, C, V, I and Delete of its table.
  for (int type = 1; type <= 4; ++type) {
    for (int mode = 0; mode <= 1; ++mode) {
      ListCommandIds ids;
      ASSERT_EQ(ListAccelIds(mode, type, ids), 1);
      const ListAccelTable* table = nullptr;
      for (const ListAccelTable& t : kListAccelTables) {
        if (t.id == ListAccelTableId(mode, type)) table = &t;
      }
      ASSERT_NE(table, nullptr);
      const uint16_t rows[5] = {ids.ids[0], ids.ids[1], ids.ids[2],
                                static_cast<uint16_t>(ids.ids[3] | ids.ids[4]),
                                static_cast<uint16_t>(ids.ids[5] | ids.ids[6])};
      for (int k = 0; k < 5; ++k) EXPECT_EQ(table->commands[k], rows[k]) << type << mode;
    }
  }
  // An unknown type and type 0 both return 0 and leave the ids as they were, so ids[4] keeps the
  // default 40033.
  ListCommandIds unchanged = kListDefaultAccelIds;
  EXPECT_EQ(ListAccelIds(0, 5, unchanged), 0);
  EXPECT_EQ(ListMenuIds(1, 0, unchanged), 0);
  EXPECT_EQ(unchanged.ids[4], 40033);

  for (const ListPopupMenu& menu : kListPopupMenus) {
    EXPECT_EQ(ListMenuId(menu.mode, menu.type), menu.id);
    HMENU loaded = ::LoadMenuA(self, MAKEINTRESOURCEA(menu.id));
    ASSERT_NE(loaded, nullptr) << menu.id;
    char text[64] = {};
    ::GetMenuStringA(loaded, 0, text, sizeof text, MF_BYPOSITION);
    // The menu's top-level item carries this text; the operations are in its first popup.
    EXPECT_STREQ(text, "メニュー");
    HMENU popup = ::GetSubMenu(loaded, 0);
    ListCommandIds ids;
    ASSERT_EQ(ListMenuIds(menu.mode, menu.type, ids), 1);
    // cut, copy, paste, a separator, then clear, or insert, a separator and delete
    std::vector<std::pair<int, std::string>> expected = {
        {ids.ids[0], kListMenuTexts[0]}, {ids.ids[1], kListMenuTexts[1]},
        {ids.ids[2], kListMenuTexts[2]}, {0, ""}};
    // Mode 0 ends with clear. Mode 1 ends with insert, another separator and delete.
    if (menu.mode == 0) {
      expected.push_back({ids.ids[5], kListMenuTexts[5]});
    } else {
      expected.push_back({ids.ids[4], kListMenuTexts[4]});
      expected.push_back({0, ""});
      expected.push_back({ids.ids[6], kListMenuTexts[6]});
    }
    ASSERT_EQ(::GetMenuItemCount(popup), static_cast<int>(expected.size())) << menu.id;
    for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
      UINT id = ::GetMenuItemID(popup, i);
      char item[64] = {};
      ::GetMenuStringA(popup, static_cast<UINT>(i), item, sizeof item, MF_BYPOSITION);
      EXPECT_EQ(static_cast<int>(id), expected[i].first) << menu.id << " " << i;
      EXPECT_EQ(item, expected[i].second) << menu.id << " " << i;
    }
    ::DestroyMenu(loaded);
  }
  // The insert and delete items of the type-2 popup.
  HMENU menu116 = ::LoadMenuA(self, MAKEINTRESOURCEA(116));
  // The type-2 popup is looked up by command id to check the texts of its insert and delete items.
  char insert[64] = {};
  ::GetMenuStringA(::GetSubMenu(menu116, 0), 40106, insert, sizeof insert, MF_BYCOMMAND);
  EXPECT_STREQ(insert, "新規挿入");
  ::GetMenuStringA(::GetSubMenu(menu116, 0), 40107, insert, sizeof insert, MF_BYCOMMAND);
  EXPECT_STREQ(insert, "削除");
  ::DestroyMenu(menu116);
}

}  // namespace
