// The editor's large windows on the run's 1024 × 768 display, in the editor started in
// process over the default project: the system and stage settings, the block, character
// and item data windows of a common and a stage palette entry, the database window and
// the world map's event dialog open inside the work area, on every page, with OK and
// Cancel on the screen, and every graphic preview of the data windows shows its picture
// and keeps it when the system paints it again; the character group window opens clear
// of the main editor. A picture of the whole screen with each page (window_fit\ in the
// run folder).
#include <gtest/gtest.h>

#include <windows.h>
#include <prsht.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/controls/dib_dc.h"
#include "editor/objects/chara_group_dlg.h"
#include "editor/objects/data_page_opener.h"
#include "editor/objects/data_page_rc.h"
#include "editor/objects/database_opener.h"
#include "editor/shell/edit_mode_window.h"
#include "editor/shell/editor_app.h"
#include "editor/shell/main_editor.h"
#include "editor/shell/main_editor_rc.h"
#include "editor/shell/palette_window.h"
#include "editor/shell/palette_wnd.h"
#include "editor/shell/stage_settings_sheet.h"
#include "editor/shell/system_settings_sheet.h"
#include "editor/shell/world_map_rc.h"
#include "editor/shell/world_map_state.h"
#include "tests/e2e/driver.h"
#include "tests/editor/objects/objects_window_support.h"
#include "tests/editor/shell/editor_fixture.h"

namespace {

using editor_fixture::EditorFixture;
using editor_fixture::Pump;
using editor_fixture::PumpUntil;

std::string Describe(const RECT& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ") - (" +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

RECT WorkAreaOf(HWND window) {
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  ::GetMonitorInfoA(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcWork;
}

class WindowFitTest : public EditorFixture {
 protected:
  void SetUp() override {
    TestMusic();
    EditorOpeners().newGroupWindow = NewCharaGroupWindow;
    EditorFixture::SetUp();
    if (HasFatalFailure()) return;
    InstallDataSheetOpeners(EditorOpeners());
    InstallDatabaseOpeners(EditorOpeners());
  }

  // The window lies in its monitor's work area, and so do its OK and Cancel, which show;
  // then a picture of the screen.
  void ExpectFits(HWND window, const std::string& picture, int ok = IDOK, int cancel = IDCANCEL) {
    SCOPED_TRACE(picture);
    ASSERT_NE(window, nullptr);
    // A modal dialog shows itself only once its loop is idle.
    if (!::IsWindowVisible(window)) ::ShowWindow(window, SW_SHOWNA);
    Pump();
    ::UpdateWindow(window);
    const RECT work = WorkAreaOf(window);
    RECT rect;
    ::GetWindowRect(window, &rect);
    EXPECT_TRUE(Inside(rect, work)) << Describe(rect) << " outside " << Describe(work);
    for (int id : {ok, cancel}) {
      HWND button = ::GetDlgItem(window, id);
      ASSERT_NE(button, nullptr) << id;
      EXPECT_TRUE(::IsWindowVisible(button)) << id;
      ::GetWindowRect(button, &rect);
      EXPECT_TRUE(Inside(rect, work)) << id << " at " << Describe(rect);
    }
    const std::filesystem::path folder = inFolder_.Previous() / "window_fit";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(e2e::Screenshot(::GetDesktopWindow(), (folder / (picture + ".png")).string()));
  }
  // What a canvas's window shows, pixel by pixel.
  static std::vector<uint32_t> Shown(HWND canvas) {
    RECT client = {};
    ::GetClientRect(canvas, &client);
    cDibDC copy;
    if (!copy.Create(client.right, client.bottom, 32, false)) return {};
    HDC dc = ::GetDC(canvas);
    ::BitBlt(copy.m_hDC, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    ::ReleaseDC(canvas, dc);
    ::GdiFlush();
    const uint32_t* first = reinterpret_cast<const uint32_t*>(copy.m_pBits);
    return std::vector<uint32_t>(first, first + client.right * client.bottom);
  }
  // Each graphic preview of the sheet's current page (the canvases 1060 and 1070) shows a
  // picture, not one plain colour, and shows it still once the system paints the canvas
  // again, as it does when the page is first shown or uncovered.
  void ExpectPreviewsShown(HWND sheet, const std::string& picture) {
    SCOPED_TRACE(picture);
    HWND page = reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    ASSERT_NE(page, nullptr);
    for (int id : {IDC_PICTURE, IDC_PICTURE2}) {
      HWND canvas = ::GetDlgItem(page, id);
      char className[16] = {};
      if (canvas) ::GetClassNameA(canvas, className, sizeof className);
      if (!canvas || !::IsWindowVisible(canvas) || ::lstrcmpiA(className, "Static") != 0) {
        continue;
      }
      const std::vector<uint32_t> shown = Shown(canvas);
      ASSERT_FALSE(shown.empty()) << id;
      EXPECT_NE(std::count(shown.begin(), shown.end(), shown.front()),
                static_cast<std::ptrdiff_t>(shown.size()))
          << id << ": one plain colour";
      ::RedrawWindow(canvas, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
      EXPECT_TRUE(Shown(canvas) == shown) << id << ": lost its picture when painted again";
    }
  }
  // Every page of the sheet in turn (with the data windows' previews).
  void ExpectPagesFit(cPropSheet* sheet, const std::string& name, bool previews = false) {
    ASSERT_NE(sheet, nullptr);
    for (int page = 0; page < static_cast<int>(sheet->m_Pages.size()); ++page) {
      sheet->SetPage(page);
      const std::string picture = name + "_" + std::to_string(page + 1);
      ExpectFits(sheet->m_hWnd, picture);
      if (previews) ExpectPreviewsShown(sheet->m_hWnd, picture);
    }
  }
  // Cancel on the sheet; the window manager ends it and clears its slot.
  template <class Sheet>
  static void Cancel(Sheet*& slot) {
    ::SendMessageA(slot->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    EditorWindows().EndClosedSheets();
    Pump();
    EXPECT_EQ(slot, nullptr);
  }
};

TEST_F(WindowFitTest, LargeWindowsOpenInsideTheWorkArea) {
  cMainEditor* editor = Editor();
  {
    SCOPED_TRACE("character group window");
    Command(ID_LAYER_CHARA);
    ASSERT_NE(editor->m_lpGroupWnd, nullptr);
    // Owned by the main editor, the window comes above it whenever it is shown again (as
    // after any data window): it must lie clear of the caption and menu bar, the scroll
    // bars and the status bar, and on this screen of the whole main editor.
    RECT group, main, overlap;
    ::GetWindowRect(editor->m_lpGroupWnd->m_hWnd, &group);
    ::GetWindowRect(editor->m_hWnd, &main);
    EXPECT_TRUE(Inside(group, WorkAreaOf(editor->m_hWnd))) << Describe(group);
    EXPECT_FALSE(::IntersectRect(&overlap, &group, &main))
        << Describe(group) << " over the main editor " << Describe(main);
  }

  Command(ID_SYSTEM);
  ExpectPagesFit(editor->m_lpSystemSheet, "system_settings");
  Cancel(editor->m_lpSystemSheet);
  Command(ID_STAGE_SETTINGS);
  ExpectPagesFit(editor->m_lpStageSettingSheet, "stage_settings");
  Cancel(editor->m_lpStageSettingSheet);

  const char* const kinds[] = {"block", "chara", "item"};
  for (int kind = 0; kind < 3; ++kind) {
    Command(ID_LAYER_BLOCK + kind);
    for (bool onStage : {false, true}) {
      auto* palette =
          static_cast<cPaletteWnd*>(editor->m_apPalette[PaletteWindowOf(kind, onStage)]);
      ASSERT_NE(palette, nullptr);
      ASSERT_TRUE(palette->EditEntry(1));
      Pump();
      ExpectPagesFit(palette->m_apSheet[kind],
                     std::string(kinds[kind]) + (onStage ? "_stage" : "_common"), true);
      Cancel(palette->m_apSheet[kind]);
    }
  }

  Command(ID_DATABASE);
  ExpectPagesFit(editor->m_lpDatabaseSheet, "database");
  Cancel(editor->m_lpDatabaseSheet);

  Command(ID_WORLD_MAP);
  cEditModeWindow* world = editor->m_lpWorldMapWnd;
  ASSERT_NE(world, nullptr);
  ASSERT_TRUE(PumpUntil([world] { return world->m_bInitialised != 0; }));
  bool shown = false;
  WhenShown("イベント", [this, &shown](HWND dialog) {
    shown = true;
    ExpectFits(dialog, "world_event", IDC_WORLD_OK, IDC_WORLD_CANCEL);
    ::PostMessageA(dialog, WM_COMMAND, IDC_WORLD_CANCEL, 0);
  });
  WorldMapEditState().SetCursorCell(14, 7, 0, 0);
  ::SendMessageA(world->m_hWnd, WM_COMMAND, ID_WORLD_EDIT_EVENT, 0);
  Pump();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(RecordedBoxes().empty());
}

}  // namespace
