// The palette windows in the editor started in process over the default project: a click
// picks the cell under it on the canvas below the toolbar (also in a list scrolled with the
// scroll bar, on all six windows: the frame, the status bar and the map's next placement
// follow), the popup for cell 0 shows the item states of the palettes' rule on the real
// menu, a window saved above the screen comes back at y = 8, and F5 in a palette reaches
// the main editor as its test play. And the bitmap conversion tool's drop handler fed the
// drop blocks the system builds.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/paths.h"
#include "editor/shell/bitmap_convert_dlg.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/layer_access.h"
#include "editor/shell/main_editor.h"
#include "editor/shell/palette_ops.h"
#include "editor/shell/palette_wnd.h"
#include "editor/shell/project_load.h"
#include "project/palette.h"
#include "project/stage.h"
#include "tests/editor/shell/editor_fixture.h"

namespace {

namespace fs = std::filesystem;
using editor_fixture::EditorFixture;
using editor_fixture::Pump;

class PaletteWindowTest : public EditorFixture {
 protected:
  static cPaletteWnd* Palette(int index) {
    return static_cast<cPaletteWnd*>(Editor()->m_apPalette[index]);
  }
};

TEST_F(PaletteWindowTest, ClickPopupPlaceAndKeys) {
  cPaletteWnd* common = Palette(kCommonBlockPalette);
  ASSERT_NE(common, nullptr);
  ASSERT_TRUE(::IsWindowVisible(common->m_hWnd));
  // The canvas sits below the toolbar: a click 5 pixels into its second cell picks entry 1.
  RECT canvas;
  ::GetWindowRect(::GetDlgItem(common->m_hWnd, IDC_PALETTE_CANVAS), &canvas);
  POINT at = {canvas.left + 32 + 5, canvas.top + 5};
  ::ScreenToClient(common->m_hWnd, &at);
  ::SendMessageA(common->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  cStageEditState& state = StageEditState();
  EXPECT_EQ(state.m_nPickSource, kPickCommon);
  EXPECT_EQ(state.m_nPickIndex, 1);
  char status[64] = "";
  ::SendMessageA(common->m_hStatusBar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(status));
  EXPECT_EQ(std::string(status).rfind("1 : ", 0), 0u) << status;

  // The popup for cell 0 with a clipboard entry that was cut.
  state.m_bClip = 1;
  state.m_bCut = 1;
  common->PreparePopup(0);
  for (const PopupItemState& item : PalettePopupStates(0, true, true)) {
    const UINT flags = ::GetMenuState(common->m_hPopupMenu, item.id, MF_BYCOMMAND);
    EXPECT_EQ((flags & MF_GRAYED) == 0, item.enabled) << item.id;
  }
  EXPECT_EQ(::GetMenuState(common->m_hPopupMenu, ID_ENTRY_NEW_AT_END, MF_BYCOMMAND) & MF_GRAYED,
            0u);
  state.ClearClipboard();

  // F5 in a palette is the main editor's test play: the project folder holds no game.
  ClearRecordedBoxes();
  ::SendMessageA(common->m_hWnd, WM_KEYDOWN, VK_F5, 0);
  Pump();
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].text, "ゲームプログラムが見つかりません！");
  ClearRecordedBoxes();
}

// The cells (row shown, column) of a palette's canvas whose frame, one pixel in from the
// cell's edges, is white all round.
std::vector<std::pair<int, int>> FramedCells(const cPaletteWnd& palette, int rows) {
  const cDibDC& back = palette.m_Canvas.m_Back;
  ::GdiFlush();
  auto white = [&back](int x, int y) {
    const uint8_t* pixel = back.Row(y) + 4 * x;
    return pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255;
  };
  std::vector<std::pair<int, int>> framed;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < 8; ++column) {
      const int x = column * 32, y = row * 32;
      bool all = true;
      for (int i = 2; i <= 30 && all; ++i) {
        all = white(x + i, y + 1) && white(x + i, y + 31) && white(x + 1, y + i) &&
              white(x + 31, y + i);
      }
      if (all) framed.emplace_back(row, column);
    }
  }
  return framed;
}

// A list longer than the window, scrolled with the scroll bar a row down and then to the
// last row: a click picks entry 8 × (top row + row) + column, on each of the six windows.
// The window frames that cell, its status bar names the entry and the map's next pen
// click places it.
TEST_F(PaletteWindowTest, AClickAfterScrollingPicksTheEntryUnderIt) {
  struct Case {
    const char* name;
    int window, stage, kind;
  };
  const Case cases[] = {
      {"common blocks", kCommonBlockPalette, 0, kLayerBlock},
      {"stage blocks", kStageBlockPalette, 1, kLayerBlock},
      {"common characters", kCommonCharaPalette, 0, kLayerChara},
      {"stage characters", kStageCharaPalette, 1, kLayerChara},
      {"common items", kCommonItemPalette, 0, kLayerItem},
      {"stage items", kStageItemPalette, 1, kLayerItem},
  };
  constexpr int kShown = 4;                    // rows the window shows
  constexpr int kRows = kShown + 3;            // rows of entries
  constexpr int kCount = 8 * (kRows - 1) + 3;  // the last row holds three
  cStageEditState& state = StageEditState();
  state.SetTool(kToolPen);
  cMainEditor* editor = Editor();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state.ChooseLayer(c.kind);
    cPaletteWnd* palette = Palette(c.window);
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(::IsWindowVisible(palette->m_hWnd));
    WithLayer(c.kind, [&](auto tag) {
      auto& list = PaletteList(CommonPalette(), CurrentStage(), c.stage, tag);
      ASSERT_GE(list.size(), 2u);
      const auto entry = list[1];
      list.resize(kCount, entry);
      for (int i = 1; i < kCount; ++i) list[i].m_strName = "entry " + std::to_string(i);
    });
    palette->UpdateScroll();
    // The window made kShown rows high, as the author drags its edge.
    RECT window;
    ::GetWindowRect(palette->m_hWnd, &window);
    ::SetWindowPos(palette->m_hWnd, nullptr, 0, 0, window.right - window.left,
                   window.bottom - window.top + kShown * 32 - palette->m_View.height,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EQ(palette->m_View.height / 32, kShown);
    HWND bar = palette->m_VScroll.m_hWnd;
    ASSERT_NE(bar, nullptr);

    // A click at a row shown and a column picks the entry; the map's pen places it.
    auto click = [&](int row, int column, int entry) {
      SCOPED_TRACE("entry " + std::to_string(entry));
      RECT canvas;
      ::GetWindowRect(::GetDlgItem(palette->m_hWnd, IDC_PALETTE_CANVAS), &canvas);
      POINT at = {canvas.left + column * 32 + 16, canvas.top + row * 32 + 16};
      ::ScreenToClient(palette->m_hWnd, &at);
      ::SendMessageA(palette->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
      ::SendMessageA(palette->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
      Pump();
      EXPECT_EQ(state.m_nPickSource, c.stage);
      EXPECT_EQ(state.m_nPickIndex, entry);
      EXPECT_EQ(FramedCells(*palette, kShown),
                (std::vector<std::pair<int, int>>{{row, column}}));
      char status[64] = "";
      ::SendMessageA(palette->m_hStatusBar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(status));
      EXPECT_EQ(std::string(status), std::to_string(entry) + " : entry " + std::to_string(entry));
      const LPARAM cell =
          MAKELPARAM(editor->m_View.x + 6 * 32 + 16, editor->m_View.y + 2 * 32 + 16);
      ::SendMessageA(editor->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, cell);
      ::SendMessageA(editor->m_hWnd, WM_LBUTTONUP, 0, cell);
      WithLayer(c.kind, [&](auto tag) {
        const cEdStage& stage = CurrentStage();
        EXPECT_EQ(StageLayer(stage, tag)[stage.CellIndex(6, 2)].m_strName,
                  "entry " + std::to_string(entry));
      });
    };
    ::SendMessageA(palette->m_hWnd, WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(bar));
    ASSERT_EQ(palette->m_nTopRow, 1);
    click(2, 5, 8 * (1 + 2) + 5);
    ::SendMessageA(palette->m_hWnd, WM_VSCROLL, SB_BOTTOM, reinterpret_cast<LPARAM>(bar));
    ASSERT_EQ(palette->m_nTopRow, kRows - kShown);
    click(kShown - 1, 2, kCount - 1);
  }
}

TEST_F(PaletteWindowTest, SavedAboveTheScreenComesBackAtEight) {
  // The window going saves its own placement; the new one finds the one set here.
  cPaletteWindow*& slot = Editor()->m_apPalette[kCommonBlockPalette];
  delete slot;
  slot = nullptr;
  SetPlacement(EditConfig().m_aWndPos[cEdEditConfig::kCommonBlockPalette], 700, -60, 290, 200);
  slot = new cPaletteWnd(Editor(), &EditorWindows(), 0, kLayerBlock);
  ASSERT_EQ(slot->CreateModeless(0, 1), 1);
  RECT rect;
  ::GetWindowRect(slot->m_hWnd, &rect);
  EXPECT_EQ(rect.left, 700);
  EXPECT_EQ(rect.top, 8);
}

// A drop block of paths, as the shell hands it over (the handler releases it).
HDROP DropBlock(const std::vector<std::string>& paths) {
  std::string names;
  for (const std::string& path : paths) names += path + '\0';
  names += '\0';
  HGLOBAL block = ::GlobalAlloc(GHND, sizeof(DROPFILES) + names.size());
  auto* drop = static_cast<DROPFILES*>(::GlobalLock(block));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = FALSE;
  std::copy(names.begin(), names.end(), reinterpret_cast<char*>(drop + 1));
  ::GlobalUnlock(block);
  return static_cast<HDROP>(block);
}

// A folder adds its *.bmp files but not those of its subfolders; a file is added only
// with the extension "bmp" as written; the list takes 1000 files at most.
TEST_F(PaletteWindowTest, FilesDroppedOnTheBitmapTool) {
  fs::create_directories("drop/sub");
  for (const char* file : {"drop/a.bmp", "drop/b.bmp", "drop/sub/c.bmp", "x.BMP", "y.bmp",
                           "z.bmp", "w.bmp"}) {
    ASSERT_TRUE(WriteFileBytes(file, std::string("BM")));
  }
  char folder[MAX_PATH] = "";
  ::GetCurrentDirectoryA(sizeof folder, folder);
  auto full = [&](const char* name) { return std::string(folder) + "\\" + name; };
  cBitmapConvertDlg tool(Editor(), &EditorWindows());
  ASSERT_EQ(tool.CreateModeless(0, 1), 1);
  tool.OnDropFiles(DropBlock({full("drop"), full("x.BMP"), full("y.bmp")}));
  std::vector<std::string> paths(tool.m_vPaths.begin(), tool.m_vPaths.end());
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{".\\drop\\a.bmp", ".\\drop\\b.bmp", ".\\y.bmp"}));

  std::vector<std::string> many;
  for (int i = static_cast<int>(tool.m_vPaths.size()); i < kMaxConvertFiles - 1; ++i) {
    many.push_back("file" + std::to_string(i) + ".bmp");
  }
  tool.m_Files.m_Ctrl.AddItem(many);
  ASSERT_EQ(tool.m_vPaths.size(), static_cast<size_t>(kMaxConvertFiles - 1));
  tool.OnDropFiles(DropBlock({full("z.bmp"), full("w.bmp")}));
  ASSERT_EQ(tool.m_vPaths.size(), static_cast<size_t>(kMaxConvertFiles));
  EXPECT_EQ(tool.m_vPaths.back(), ".\\z.bmp");
  EXPECT_EQ(::SendDlgItemMessageA(tool.m_hWnd, kIdConvertFiles, LB_GETCOUNT, 0, 0),
            kMaxConvertFiles + 1);  // and the trailing row
}

}  // namespace
