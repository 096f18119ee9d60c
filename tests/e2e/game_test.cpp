// Game.exe driven from outside: its start and end as the editor and as a player, the
// first start without data\, the drawing-mode dialog and Boot.dat, System.ini problems,
// a stage given on the command line, the double start, and the title menu's file dialog
// and exit. Every run ends with no broken-index line in its report.
#include <gtest/gtest.h>

#include <windows.h>

#include <initializer_list>
#include <string>

#include "tests/e2e/driver.h"
#include "tests/e2e/game_scenario.h"
#include "tests/e2e/game_screens.h"
#include "tests/support/le_bytes.h"

namespace {

using e2e::DataFolder;
using e2e::Dialog;
using e2e::GameProgram;
using e2e::GameRun;
using e2e::kStartMs;
using e2e::Match;
using e2e::StartAs;
using e2e::WindowIni;

std::string LeInts(std::initializer_list<uint32_t> values) {
  std::string bytes;
  for (uint32_t v : values) bytes += Le32(v);
  return bytes;
}

// No checked-index error was reported during the run.
void ExpectNoIndexErrors(const GameRun& run) {
  EXPECT_FALSE(run.HasLine("err V[", Match::Start));
  EXPECT_FALSE(run.HasLine("err L[", Match::Start));
}

class GameTest : public testing::Test {
 protected:
  // Makes the copy with the windowed System.ini, starts the game and waits for its
  // display.
  void StartWindowed(GameRun& run, StartAs as, const std::string& stage = "") {
    ASSERT_TRUE(run.MakeCopy());
    ASSERT_TRUE(run.WriteFile("System.ini", WindowIni()));
    ASSERT_TRUE(run.Start(as, stage));
    ASSERT_TRUE(run.WaitForWindow(kStartMs));
    ASSERT_TRUE(run.WaitForLine("Mode : Window", Match::Whole, kStartMs));
  }

  e2e::EditorWindow editor_;
};

TEST_F(GameTest, StartedAsTheEditorAndClosedWithEscape) {
  GameRun run(GameProgram("editor_escape"));
  StartWindowed(run, StartAs::Editor);
  EXPECT_EQ(editor_.NoticeText(), "1/1");
  ASSERT_TRUE(run.PressKeys({VK_ESCAPE}));
  DWORD code = 1;
  ASSERT_TRUE(run.WaitForExit(e2e::kWaitMs, &code));
  EXPECT_EQ(code, 0u);
  ASSERT_TRUE(editor_.WaitForNotices(2));
  EXPECT_EQ(editor_.NoticeText(), "1/1 0/1");
  EXPECT_EQ(editor_.Notices()[1].sender, editor_.Notices()[0].sender);
  EXPECT_TRUE(run.HasLine("App : ver 690"));
  EXPECT_TRUE(run.HasLine("Font10 : ", Match::Start));
  EXPECT_TRUE(run.HasLine("Font16 : ", Match::Start));
  ExpectNoIndexErrors(run);
}

TEST_F(GameTest, AFirstStartMakesDataFromDefaultAndAPlayerGetsNoNotice) {
  GameRun run(GameProgram("first_start", DataFolder::Missing));
  ASSERT_TRUE(run.MakeCopy());
  ASSERT_TRUE(run.WriteFile("System.ini", WindowIni()));
  ASSERT_TRUE(run.Start(StartAs::Player));
  // The game asks before it makes data\ from default\.
  Dialog question;
  ASSERT_TRUE(run.WaitForDialog("", &question, kStartMs));
  ASSERT_TRUE(question.Press(IDYES));
  ASSERT_TRUE(run.WaitForWindow(kStartMs));
  ASSERT_TRUE(run.WaitForLine("Mode : Window", Match::Whole, kStartMs));
  EXPECT_TRUE(run.FileExists("data\\System.dat"));
  EXPECT_TRUE(run.FileExists("user_data\\story"));
  ASSERT_TRUE(run.Close());
  ASSERT_TRUE(run.WaitForExit());
  EXPECT_EQ(editor_.NoticeText(), "");
  ExpectNoIndexErrors(run);
}

TEST_F(GameTest, TheDrawingModeDialogAndBootDat) {
  const std::string ini = "Direct3D=2\nWindowMode=1\nBpp=0\nVSync=0\nShowFps=0\nExit\n";
  {
    // Cancel ends the start.
    GameRun run(GameProgram("drawing_mode"));
    ASSERT_TRUE(run.MakeCopy());
    ASSERT_TRUE(run.WriteFile("System.ini", ini));
    ASSERT_TRUE(run.Start(StartAs::Editor));
    Dialog dialog;
    ASSERT_TRUE(run.WaitForDialog("", &dialog, kStartMs));
    EXPECT_TRUE(dialog.Checked(1002));
    EXPECT_FALSE(dialog.Checked(1004));
    ASSERT_TRUE(dialog.Press(1001));
    ASSERT_TRUE(run.WaitForExit());
    ASSERT_TRUE(editor_.WaitForNotices(2));
    EXPECT_EQ(editor_.NoticeText(), "1/1 0/0");
    EXPECT_FALSE(run.FileExists("user_data\\Boot.dat"));
  }
  editor_.Clear();
  {
    // DirectDraw, "do not show again" and start: Boot.dat, and the game runs on DirectDraw.
    GameRun run(GameProgram("drawing_mode"));
    ASSERT_TRUE(run.MakeCopy());
    ASSERT_TRUE(run.WriteFile("System.ini", ini));
    ASSERT_TRUE(run.Start(StartAs::Player));
    Dialog dialog;
    ASSERT_TRUE(run.WaitForDialog("", &dialog, kStartMs));
    ASSERT_TRUE(dialog.SetCheck(1003, true));
    ASSERT_TRUE(dialog.SetCheck(1004, true));
    ASSERT_TRUE(dialog.Press(1000));
    ASSERT_TRUE(run.WaitForWindow(kStartMs));
    ASSERT_TRUE(run.WaitForLine("Mode : Window", Match::Whole, kStartMs));
    EXPECT_EQ(run.ReadFile("user_data\\Boot.dat").value_or(""), LeInts({690, 2, 0, 1, 0}));
    ASSERT_TRUE(run.Close());
    ASSERT_TRUE(run.WaitForExit());
  }
  {
    // The next start asks no more.
    GameRun run(GameProgram("drawing_mode"));
    ASSERT_TRUE(run.Start(StartAs::Player));
    ASSERT_TRUE(run.WaitForWindow(kStartMs));
    ASSERT_TRUE(run.WaitForLine("Mode : Window", Match::Whole, kStartMs));
    EXPECT_TRUE(run.NoDialogWithin(500));
    ASSERT_TRUE(run.Close());
    ASSERT_TRUE(run.WaitForExit());
    ExpectNoIndexErrors(run);
  }
}

TEST_F(GameTest, SystemIniProblems) {
  {
    // Without "Exit" the file counts as unreadable: a box, then the defaults. The
    // "WindowMode=1" read before the end is dropped: the default full screen, which this
    // display cannot give, ends the start.
    GameRun run(GameProgram("ini_no_exit"));
    ASSERT_TRUE(run.MakeCopy());
    ASSERT_TRUE(run.WriteFile("System.ini", "Direct3D=0\nWindowMode=1\n"));
    ASSERT_TRUE(run.WriteFile("user_data\\Boot.dat", LeInts({690, 2, 0, 1, 0})));
    ASSERT_TRUE(run.Start(StartAs::Player));
    Dialog box;
    ASSERT_TRUE(run.WaitForDialog("", &box, kStartMs));
    EXPECT_EQ(box.Text(), "System.ini の読み込みに失敗しました！");
    ASSERT_TRUE(box.Press(IDOK));
    ASSERT_TRUE(run.WaitForExit(kStartMs));
    EXPECT_TRUE(run.HasLine("System.ini の読み込みに失敗しました！"));
    EXPECT_FALSE(run.HasLine("Mode : Window"));
  }
  {
    // A window at 16 bits on a 32-bit desktop is refused.
    GameRun run(GameProgram("ini_window_depth"));
    ASSERT_TRUE(run.MakeCopy());
    ASSERT_TRUE(run.WriteFile("System.ini",
                              "Direct3D=0\nWindowMode=1\nBpp=16\nVSync=0\nShowFps=0\nExit\n"));
    ASSERT_TRUE(run.Start(StartAs::Editor));
    Dialog box;
    ASSERT_TRUE(run.WaitForDialog("エラー", &box, kStartMs));
    EXPECT_EQ(box.Text(),
              "画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて"
              "下さい！");
    ASSERT_TRUE(box.Press(IDOK));
    ASSERT_TRUE(run.WaitForExit());
    ASSERT_TRUE(editor_.WaitForNotices(2));
    EXPECT_EQ(editor_.NoticeText(), "1/1 0/0");
    EXPECT_FALSE(run.HasLine("Mode : Window"));
  }
}

TEST_F(GameTest, AStageGivenOnTheCommandLine) {
  {
    // The newest generation is played: the 690 file here is broken and would be refused.
    GameRun run(GameProgram("launch_stage"));
    ASSERT_TRUE(run.MakeCopy());
    const auto stage = run.ReadFile("data\\stgx\\Default.stgx_690");
    ASSERT_TRUE(stage.has_value());
    ASSERT_TRUE(run.WriteFile("data\\stgx\\Pick.stgx_691", *stage));
    ASSERT_TRUE(run.WriteFile("data\\stgx\\Pick.stgx_690", "not a stage"));
    ASSERT_TRUE(run.WriteFile("System.ini", WindowIni()));
    ASSERT_TRUE(run.Start(StartAs::Player, "data\\stgx\\Pick.stgx_690"));
    ASSERT_TRUE(run.WaitForWindow(kStartMs));
    ASSERT_TRUE(run.WaitForLine("Mode : Window", Match::Whole, kStartMs));
    // The stage is loaded before the first frame: once play draws, no box came and none
    // comes.
    e2e::GameScreens screens(run);
    ASSERT_TRUE(screens.WaitForScreen("the stage's first frames", [&](const e2e::Picture& p) {
      return p.Pixel(320, 240) != 0xC0C0C0 && !e2e::PictureIsBlack(p) &&
             screens.CursorRow(p, e2e::kTitleMenu) < 0;
    }, kStartMs));
    EXPECT_TRUE(run.NoDialogWithin(500));
    EXPECT_TRUE(run.Running());
    EXPECT_FALSE(run.HasLine("の読み込みに失敗しました！", Match::Anywhere));
    ASSERT_TRUE(run.Close());
    ASSERT_TRUE(run.WaitForExit());
    ExpectNoIndexErrors(run);
  }
  {
    // A path that names no file: the report line, then the title.
    GameRun run(GameProgram("launch_missing"));
    StartWindowed(run, StartAs::Player, "data\\stgx\\Nothing.stgx_690");
    EXPECT_TRUE(run.WaitForLine("「data\\stgx\\Nothing.stgx_690」の読み込みに失敗しました！"));
    EXPECT_TRUE(e2e::GameScreens(run).WaitForMenu(e2e::kTitleMenu, nullptr, kStartMs));
    EXPECT_TRUE(run.NoDialogWithin(500));
    ASSERT_TRUE(run.Close());
    ASSERT_TRUE(run.WaitForExit());
  }
}

TEST_F(GameTest, ASecondCopy) {
  GameRun first(GameProgram("double_start"));
  StartWindowed(first, StartAs::Player);
  {
    // No: the second copy ends, the first runs on.
    GameRun second(GameProgram("double_start"));
    ASSERT_TRUE(second.Start(StartAs::Player));
    Dialog box;
    ASSERT_TRUE(second.WaitForDialog("二重起動", &box, kStartMs));
    ASSERT_TRUE(box.Press(IDNO));
    DWORD code = 1;
    ASSERT_TRUE(second.WaitForExit(e2e::kWaitMs, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(first.Running());
  }
  {
    // Yes: the first copy ends and this one starts.
    GameRun third(GameProgram("double_start"));
    ASSERT_TRUE(third.Start(StartAs::Player));
    Dialog box;
    ASSERT_TRUE(third.WaitForDialog("二重起動", &box, kStartMs));
    ASSERT_TRUE(box.Press(IDYES));
    ASSERT_TRUE(first.WaitForExit());
    ASSERT_TRUE(third.WaitForWindow(kStartMs));
    ASSERT_TRUE(third.Close());
    ASSERT_TRUE(third.WaitForExit());
  }
}

TEST_F(GameTest, TheTitleMenusFileDialogAndExit) {
  GameRun run(GameProgram("title_menu"));
  StartWindowed(run, StartAs::Editor);
  e2e::GameScreens screens(run);
  // "フリー" (the fourth item): the stage dialog; Cancel returns to the menu.
  ASSERT_TRUE(screens.Choose(e2e::kTitleMenu, 3, [&] { return run.DialogOpening(); },
                             "the stage dialog"));
  Dialog dialog;
  ASSERT_TRUE(run.WaitForDialog("ステージファイルの読み込み", &dialog, e2e::kFileDialogMs));
  ASSERT_TRUE(dialog.PressToClose(IDCANCEL));
  EXPECT_TRUE(run.Running());
  // "しゅうりょう", the last item, ends the game.
  ASSERT_TRUE(screens.Choose(e2e::kTitleMenu, 6, [&] { return !run.Running(); },
                             "the game's end"));
  ASSERT_TRUE(run.WaitForExit());
  ASSERT_TRUE(editor_.WaitForNotices(2));
  EXPECT_EQ(editor_.NoticeText(), "1/1 0/1");
  ExpectNoIndexErrors(run);
}

}  // namespace
