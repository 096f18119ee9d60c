// A modeless property sheet of three pages under Xvfb: page selection, the pages' parent,
// the idle pass, and the end of the sheet when the author cancels it.
#include <gtest/gtest.h>

#include <windows.h>
#include <prsht.h>

#include <vector>

#include "base/report.h"
#include "editor/controls/prop_sheet.h"
#include "editor/controls/window_extras.h"
#include "editor/shell/system_settings_rc.h"
#include "tests/editor/controls/controls_test_rc.h"
#include "tests/support/test_support.h"

namespace {

struct CountingPage : cPropPage {
  int idle = 0;
  void OnIdle() override { ++idle; }
};

struct ThreePageSheet : cPropSheet {
  std::vector<CountingPage*> pages;
  int* deleted;
  ThreePageSheet(cDialog* parent, cWndManager* manager, int* deletedFlag,
                 int pageTemplate = IDD_PAGE)
      : cPropSheet(parent, manager), deleted(deletedFlag) {
    for (int i = 0; i < 3; ++i) {
      pages.push_back(new CountingPage);
      AddPage(pages.back(), pageTemplate);
    }
  }
  ~ThreePageSheet() override {
    for (CountingPage* page : pages) delete page;
    *deleted = 1;
  }
};

// A parent window for the sheet: a modeless dialog of the test's own template.
struct Parent : cModelessDialog {
  Parent() { Create(IDD_LISTS, nullptr, nullptr); }
};

TEST(PropSheet, ThreePagesSelectIdleAndEndThroughTheFilter) {
  ResetReportState();
  cWndManager manager;
  Parent parent;
  ASSERT_EQ(parent.CreateModeless(0, 1), 1);
  int deleted = 0;
  ThreePageSheet* sheet = new ThreePageSheet(&parent, &manager, &deleted);
  ThreePageSheet* slot = sheet;
  ASSERT_EQ(sheet->Create("シート"), 1);
  manager.RegisterSheet(slot, &slot);

  sheet->SetPage(2);
  EXPECT_EQ(sheet->GetPage(), 2);
  for (CountingPage* page : sheet->pages) {
    EXPECT_EQ(page->m_lpParentClass, &parent);
    EXPECT_EQ(page->m_lpSheet, sheet);
  }
  EXPECT_NE(sheet->pages[2]->m_hWnd, nullptr);
  EXPECT_EQ(reinterpret_cast<HWND>(::SendMessageA(sheet->m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0)),
            sheet->pages[2]->m_hWnd);
  sheet->IdleActivePage();
  sheet->IdleActivePage();
  EXPECT_EQ(sheet->pages[0]->idle, 0);
  EXPECT_EQ(sheet->pages[1]->idle, 0);
  EXPECT_EQ(sheet->pages[2]->idle, 2);
  // No context-help button on the sheet.
  EXPECT_EQ(::GetWindowLongPtrA(sheet->m_hWnd, GWL_EXSTYLE) & WS_EX_CONTEXTHELP, 0);

  HWND window = sheet->m_hWnd;
  ::SendMessageA(window, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  EXPECT_EQ(deleted, 0);
  // The filter ends the closed sheet and leaves the message it saw to its window (an
  // author's click or a posted command is not lost).
  MSG msg = {parent.m_hWnd, WM_NULL, 0, 0, 0, {0, 0}};
  EXPECT_EQ(manager.FilterMessage(&msg), 0);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(slot, nullptr);
  EXPECT_FALSE(::IsWindow(window));
  EXPECT_TRUE(manager.Sheets().empty());
  EXPECT_EQ(manager.EndClosedSheets(), 0);

  // Without any message: the loop's call after the message that closed it.
  int secondDeleted = 0;
  ThreePageSheet* second = new ThreePageSheet(&parent, &manager, &secondDeleted);
  ThreePageSheet* secondSlot = second;
  ASSERT_EQ(second->Create("シート"), 1);
  manager.RegisterSheet(secondSlot, &secondSlot);
  ::SendMessageA(second->m_hWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
  EXPECT_EQ(manager.EndClosedSheets(), 1);
  EXPECT_EQ(secondDeleted, 1);
  EXPECT_EQ(secondSlot, nullptr);
  parent.Release();
}

// The sheet opens over its parent's client area and then grows to its pages' size: with
// the parent near the bottom right of the screen and pages as large as the system
// settings' (linked in with the editor's templates), the sheet grown so is pulled back
// into the work area with its OK and Cancel.
TEST(PropSheet, OpensInsideTheWorkAreaWhereverItsParentLies) {
  RECT work;
  ASSERT_TRUE(::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  cWndManager manager;
  Parent parent;
  ASSERT_EQ(parent.CreateModeless(0, 1), 1);
  ::SetWindowPos(parent.m_hWnd, nullptr, work.right - 60, work.bottom - 40, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  int deleted = 0;
  ThreePageSheet* sheet = new ThreePageSheet(&parent, &manager, &deleted, IDD_SYSTEM_PAGE1);
  ThreePageSheet* slot = sheet;
  ASSERT_EQ(sheet->Create("シート"), 1);
  manager.RegisterSheet(slot, &slot);
  for (HWND wnd : {sheet->m_hWnd, ::GetDlgItem(sheet->m_hWnd, IDOK),
                   ::GetDlgItem(sheet->m_hWnd, IDCANCEL)}) {
    ASSERT_NE(wnd, nullptr);
    RECT rect;
    ::GetWindowRect(wnd, &rect);
    EXPECT_GE(rect.left, work.left);
    EXPECT_GE(rect.top, work.top);
    EXPECT_LE(rect.right, work.right);
    EXPECT_LE(rect.bottom, work.bottom);
  }
  ::SendMessageA(sheet->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  EXPECT_EQ(manager.EndClosedSheets(), 1);
  EXPECT_EQ(deleted, 1);
  parent.Release();
}

}  // namespace
