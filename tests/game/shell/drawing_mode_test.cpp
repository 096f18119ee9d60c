// The drawing-mode dialog shown for real and pressed like a player would, with the
// Boot.dat it writes; and a single stage loaded for play through the real stage loader.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "base/control.h"
#include "game/play/play_stage.h"
#include "game/records/save_data.h"
#include "game/shell/boot_data.h"
#include "game/shell/drawing_mode_dialog.h"
#include "game/shell/drawing_mode_rc.h"
#include "game/shell/play_start.h"
#include "game/shell/system_ini.h"
#include "project/stage.h"
#include "tests/game/records/records_test.h"
#include "tests/game/shell/scripted_dialog.h"
#include "tests/support/le_bytes.h"

namespace {

using ScriptedDrawingMode = Scripted<cDrawingModeDialog>;

bool Checked(HWND dialog, int id) { return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

// A press of a button, radio button or check box, as a click does it.
void Press(HWND dialog, int id) { ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

const std::string kTitle = "\x83\x51\x81\x5B\x83\x80";  // a Shift-JIS game title

class DrawingModeTest : public ShellRecordsTest {
 protected:
  void SetUp() override {
    ShellRecordsTest::SetUp();
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "KORVANE_DRAWING_MODE_OWNER";
    ::RegisterClassA(&wc);
    // The main window is still hidden when the dialog is asked.
    owner_ = ::CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 100, 60, 646, 505, nullptr,
                               nullptr, wc.hInstance, nullptr);
    ASSERT_NE(owner_, nullptr);
  }
  void TearDown() override {
    ::DestroyWindow(owner_);
    ShellRecordsTest::TearDown();
  }

  // Runs the dialog over a record as the start-up does, with the script.
  int Run(cBootData& boot, bool english, std::function<void(HWND)> script) {
    ScriptedDrawingMode dialog(owner_, POINT{100, 60}, &boot, kTitle, english, kBootPath);
    dialog.script = std::move(script);
    return dialog.Run();
  }

  HWND owner_ = nullptr;
};

TEST_F(DrawingModeTest, DirectDrawTickedAndStartedIsKept) {
  cSystemIni settings;
  settings.m_nDirect3D = 2;
  int shown = 0;
  auto ask = [&](cBootData& boot) {
    ++shown;
    return Run(boot, false, [](HWND wnd) {
      // A first start: Direct3D chosen, the box clear, the game's title.
      EXPECT_TRUE(Checked(wnd, IDC_DM_DIRECT3D));
      EXPECT_FALSE(Checked(wnd, IDC_DM_DIRECTDRAW));
      EXPECT_FALSE(Checked(wnd, IDC_DM_NO_DIALOG));
      char title[64] = {};
      ::GetWindowTextA(wnd, title, sizeof title);
      EXPECT_EQ(title, kTitle);
      // Centred on the game area, with the pointer over the start button.
      RECT rect;
      ::GetWindowRect(wnd, &rect);
      EXPECT_EQ(rect.left, 100 + 320 - 187);
      EXPECT_EQ(rect.top, 60 + 240 - 136);
      EXPECT_NEAR(rect.right - rect.left, 374, 10);
      EXPECT_NEAR(rect.bottom - rect.top, 272, 10);
      POINT pointer;
      ::GetCursorPos(&pointer);
      EXPECT_EQ(pointer.x, rect.left + 181);
      EXPECT_EQ(pointer.y, rect.top + 198);
      POINT inside = pointer;
      ::ScreenToClient(wnd, &inside);
      EXPECT_EQ(::ChildWindowFromPoint(wnd, inside), ::GetDlgItem(wnd, IDC_DM_START));

      Press(wnd, IDC_DM_DIRECTDRAW);
      Press(wnd, IDC_DM_NO_DIALOG);
      EXPECT_FALSE(Checked(wnd, IDC_DM_DIRECT3D));
      Press(wnd, IDC_DM_START);
    });
  };
  ASSERT_TRUE(ChooseDrawingPath(settings, kBootPath, ask));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(settings.m_nDirect3D, 0);
  EXPECT_EQ(ReadFileBytes(kBootPath), Le32(690) + Le32(2) + Le32(0) + Le32(1) + Le32(0));

  // The next start asks nothing and keeps DirectDraw.
  settings.m_nDirect3D = 2;
  ASSERT_TRUE(ChooseDrawingPath(settings, kBootPath, ask));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(settings.m_nDirect3D, 0);
}

TEST_F(DrawingModeTest, CancelAndCloseEndTheStartWithoutWriting) {
  const struct {
    const char* name;
    std::function<void(HWND)> end;
  } cases[] = {
      {"cancel button", [](HWND wnd) { Press(wnd, IDC_DM_CANCEL); }},
      {"close box", [](HWND wnd) { ::SendMessageA(wnd, WM_CLOSE, 0, 0); }},
      {"escape", [](HWND wnd) { ::SendMessageA(wnd, WM_COMMAND, IDCANCEL, 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cSystemIni settings;
    settings.m_nDirect3D = 2;
    bool ok = ChooseDrawingPath(settings, kBootPath, [&](cBootData& boot) {
      return Run(boot, false, [&c](HWND wnd) {
        Press(wnd, IDC_DM_DIRECTDRAW);
        c.end(wnd);
      });
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(settings.m_nDirect3D, 2);
    EXPECT_FALSE(FileExists(kBootPath));
  }
}

TEST_F(DrawingModeTest, TextsInBothLanguages) {
  for (bool english : {false, true}) {
    SCOPED_TRACE(english);
    cBootData boot;
    boot.m_nMode = 0;
    boot.m_bNoDialog = 1;  // a record is shown as it stands
    Run(boot, english, [english](HWND wnd) {
      EXPECT_TRUE(Checked(wnd, IDC_DM_DIRECTDRAW));
      EXPECT_TRUE(Checked(wnd, IDC_DM_NO_DIALOG));
      EXPECT_EQ(ItemText(wnd, IDC_DM_DIRECT3D), "Direct3D");
      EXPECT_EQ(ItemText(wnd, IDC_DM_DIRECTDRAW), "DirectDraw");
      if (english) {
        EXPECT_EQ(ItemText(wnd, IDC_DM_GROUP), "Drawing mode");
        EXPECT_EQ(ItemText(wnd, IDC_DM_START), "Start");
        EXPECT_EQ(ItemText(wnd, IDC_DM_CANCEL), "Cancel");
        EXPECT_EQ(ItemText(wnd, IDC_DM_NOTE), "Configure the detail settings at \"System.ini\".");
        EXPECT_EQ(ItemText(wnd, IDC_DM_NO_DIALOG), "Do not ask this dialog again");
      } else {
        EXPECT_EQ(ItemText(wnd, IDC_DM_GROUP), "描画モード");
        EXPECT_EQ(ItemText(wnd, IDC_DM_START), "ゲーム開始");
        EXPECT_EQ(ItemText(wnd, IDC_DM_CANCEL), "ゲーム中止");
        EXPECT_EQ(ItemText(wnd, IDC_DM_NOTE),
                  "詳細な設定は環境設定ファイル「System.ini」で行って下さい。");
        EXPECT_EQ(ItemText(wnd, IDC_DM_NO_DIALOG), "次回からこのダイアログを表示しない");
      }
      Press(wnd, IDC_DM_CANCEL);
    });
  }
}

// A stage file of the editor with a player at (2, 2) on a floor; its width tells the
// generations apart.
void WriteStage(const std::string& path, int width) {
  cEdStage stage;
  stage.SetSize(width, 15, 0, 0);
  cEdChara player;
  player.m_nGraphicNo = 1;
  player.m_nControl = cEdChara::kControlPlayer;
  stage.m_vChara[stage.CellIndex(2, 2)] = player;
  for (int x = 0; x < width; ++x) stage.m_vBlock[stage.CellIndex(x, 14)].m_nGraphicNo = 1;
  SetDataVersion(kDataVersion, 1);
  ASSERT_EQ(stage.Save(path.c_str()), 1);
}

class StageForPlayTest : public ShellRecordsTest {};

TEST_F(StageForPlayTest, NewestGenerationAndItsKey) {
  std::filesystem::create_directories("data/stgx");
  WriteStage("data\\stgx\\W1-1.stgx_690", 20);
  WriteStage("data\\stgx\\W1-1.stgx_691", 24);
  SystemData().m_vnLives[kGenreFree] = 4;
  SystemData().m_vnInfinite[kGenreFree] = 0;
  cSaveData& state = PlayState();

  ASSERT_EQ(LoadStageForPlayWith("data\\stgx\\W1-1.stgx_690", 1, false, LoadIntoPlayStage), 1);
  EXPECT_EQ(PlayStage().m_strPath, "data\\stgx\\W1-1.stgx_691");
  EXPECT_EQ(PlayStage().m_nWidth, 24);
  EXPECT_EQ(StartStateStage().m_nWidth, 24);
  EXPECT_EQ(state.m_nWorld, 1);
  EXPECT_EQ(state.m_nArea, 1);
  EXPECT_EQ(state.m_nLivesOnEntry, 4);
  EXPECT_EQ(state.m_nLives, 3);
  EXPECT_EQ(state.m_strStageKey, "data\\stgx\\W1.");
  EXPECT_EQ(state.m_bAreas, 1);

  // Unnumbered, from an absolute path: that very file, its key relative to the folder.
  char absolute[MAX_PATH];
  ::GetFullPathNameA("data\\stgx\\W1-1.stgx_690", MAX_PATH, absolute, nullptr);
  ASSERT_EQ(LoadStageForPlayWith(absolute, 0, true, LoadIntoPlayStage), 1);
  EXPECT_EQ(PlayStage().m_nWidth, 20);
  EXPECT_EQ(state.m_nLives, kInfiniteLives);
  EXPECT_EQ(state.m_strStageKey, ".\\data\\stgx\\W1.");

  // No such stage: 0, the play state reset.
  EXPECT_EQ(LoadStageForPlayWith("data\\stgx\\W9-1.stgx_690", 1, false, LoadIntoPlayStage), 0);
  EXPECT_EQ(state.m_nWorld, 0);
  EXPECT_EQ(state.m_strStageKey, "");
}

}  // namespace
