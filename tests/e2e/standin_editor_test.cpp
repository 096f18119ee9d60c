// The driver's editor mode against the stand-in editor (standin/standin_editor.cpp):
// windows found by caption, toolbar and list reads, mouse, keys and messages, the save
// dialog filled from outside, boxes answered until the end, the game the editor starts,
// report copies, and timeouts that end the editor and its game only.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "base/platform.h"
#include "tests/e2e/driver.h"
#include "tests/support/file_bytes.h"
#include "tests/support/le_bytes.h"

namespace {

using e2e::GameRun;
using e2e::Match;
using e2e::MouseButton;
using e2e::StartAs;

constexpr char kProgramFolder[] = "editor_program";
constexpr char kStage[] = "data\\stgx\\T.stgx_690";
constexpr int kCell = 32;
constexpr int kToolbar = 124;
constexpr int kList = 1241;
constexpr int kCombo = 1288;
constexpr int kMap = 1006;

class StandInEditorTest : public testing::Test {
 protected:
  // A program folder with the editor, the game it starts and the files the editor reads.
  static void SetUpTestSuite() {
    PlatformDeleteFolder(kProgramFolder);
    for (const char* folder : {"editor_program", "editor_program\\bmp", "editor_program\\default",
                               "editor_program\\default\\stgx"}) {
      ::CreateDirectoryA(folder, nullptr);
    }
    ASSERT_TRUE(::CopyFileA(KORVANE_STANDIN_EDITOR_EXE, "editor_program\\StandInEditor.exe", FALSE));
    ASSERT_TRUE(::CopyFileA(KORVANE_STANDIN_EXE, "editor_program\\StandIn.exe", FALSE));
    ASSERT_TRUE(WriteFileBytes("editor_program\\bmp\\Block.bmp", std::string("blocks")));
    ASSERT_TRUE(WriteFileBytes("editor_program\\default\\stgx\\T.stgx_690", std::string("stage")));
  }

  static e2e::RunOptions Options(const std::string& run) {
    e2e::RunOptions options;
    options.programFolder = kProgramFolder;
    options.runFolder = run;
    options.program = "StandInEditor.exe";
    options.report = "Report_Editor.txt";
    options.startedProgram = "StandIn.exe";
    return options;
  }

  // Starts the editor in a fresh copy and finds its main window and frame.
  static void StartIn(GameRun& run, HWND* main, HWND* frame = nullptr) {
    ASSERT_TRUE(run.MakeCopy());
    ASSERT_TRUE(run.Start(StartAs::Player));
    ASSERT_TRUE(run.WaitForTopWindow("Korvane  ", Match::Start, main, "#32770"));
    if (frame) {
      ASSERT_TRUE(run.WaitForTopWindow("Korvane", Match::Whole, frame, "Korvane_Editor"));
    }
  }

  // Closes the editor through its frame's question.
  static void CloseEditor(GameRun& run, HWND frame) {
    ASSERT_TRUE(e2e::Post(frame, WM_CLOSE));
    DWORD code = 1;
    ASSERT_TRUE(run.AnswerBoxesUntilExit({{"終了確認", IDYES}}, nullptr, &code));
    EXPECT_EQ(code, 0u);
  }

  // The report lines that begin with `start`, in order.
  static std::vector<std::string> LinesStarting(const GameRun& run, const std::string& start) {
    std::vector<std::string> lines;
    for (const std::string& line : run.ReportLines()) {
      if (e2e::LineMatches(line, start, Match::Start)) lines.push_back(line);
    }
    return lines;
  }
};

TEST_F(StandInEditorTest, WindowsToolbarAndListAreReadFromOutside) {
  GameRun run(Options("editor_read"));
  HWND main = nullptr, frame = nullptr;
  StartIn(run, &main, &frame);
  EXPECT_EQ(e2e::Dialog(main).Caption(), std::string("Korvane  ") + kStage);
  EXPECT_EQ(::GetWindow(main, GW_OWNER), frame);

  const struct {
    int command;
    bool exists, enabled, checked;
  } buttons[] = {
      {40079, true, true, false},  {40052, true, false, false}, {40048, true, true, true},
      {40049, true, true, false},  {40081, true, true, false},  {40999, false, false, false},
  };
  HWND toolbar = ::GetDlgItem(main, kToolbar);
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.command);
    e2e::ToolButton read = e2e::ReadToolButton(toolbar, b.command);
    EXPECT_EQ(read.exists, b.exists);
    EXPECT_EQ(read.enabled, b.enabled);
    EXPECT_EQ(read.checked, b.checked);
  }

  // The rows keep their double-byte text; a selection made from outside reaches the
  // dialog as a click does.
  const struct {
    int id;
    std::vector<std::string> rows;
    int selected;
  } lists[] = {{kList, {"001:草原ブロック", "002:ソード兵", "003:表示"}, 1},
               {kCombo, {"コモンパレットをコピー", "しない"}, 0}};
  for (const auto& l : lists) {
    SCOPED_TRACE(l.id);
    HWND list = ::GetDlgItem(main, l.id);
    EXPECT_EQ(e2e::ListRows(list), l.rows);
    EXPECT_EQ(e2e::ListSelection(list), l.selected);
    const int other = l.selected == 0 ? 1 : 0;
    ASSERT_TRUE(e2e::Dialog(main).Select(l.id, other));
    EXPECT_EQ(e2e::ListSelection(list), other);
    ASSERT_TRUE(run.WaitForLine("Command : " + std::to_string(l.id)));
    EXPECT_FALSE(e2e::Dialog(main).Select(l.id, static_cast<int>(l.rows.size())));
  }

  // The real editor is never driven while the driver holds the game's notice window.
  {
    e2e::EditorWindow notices;
    GameRun second(Options("editor_read"));
    testing::AssertionResult refused = second.Start(StartAs::Player);
    EXPECT_FALSE(refused);
    EXPECT_NE(std::string(refused.message()).find("EditorWindow"), std::string::npos);
  }
  CloseEditor(run, frame);
}

TEST_F(StandInEditorTest, MouseKeysAndMessagesReachTheEditor) {
  GameRun run(Options("editor_input"));
  HWND main = nullptr, frame = nullptr;
  StartIn(run, &main, &frame);
  HWND map = ::GetDlgItem(main, kMap);

  ASSERT_TRUE(e2e::Click(e2e::CellSpot(map, kCell, 2, 1)));
  ASSERT_TRUE(e2e::Drag(e2e::CellSpot(map, kCell, 1, 1), e2e::CellSpot(map, kCell, 4, 2),
                        MouseButton::Right));
  ASSERT_TRUE(e2e::Click(e2e::CellSpot(map, kCell, 3, 3), MouseButton::Right, 2));
  ASSERT_TRUE(run.WaitForLine("Mouse : R dbl 3,3"));
  EXPECT_EQ(LinesStarting(run, "Mouse : "),
            (std::vector<std::string>{"Mouse : L down 2,1", "Mouse : L up 2,1",
                                      "Mouse : R down 1,1", "Mouse : R up 4,2",
                                      "Mouse : R down 3,3", "Mouse : R up 3,3",
                                      "Mouse : R dbl 3,3", "Mouse : R up 3,3"}));

  // The accelerator by keys; the rest by messages, posted or sent. A message sent from
  // outside is answered before the messages posted earlier are taken from the queue, so
  // each line is waited for.
  ASSERT_TRUE(e2e::PressChord(main, {VK_CONTROL, 'Z'}));
  ASSERT_TRUE(run.WaitForLine("Command : 40011"));
  ASSERT_TRUE(e2e::Post(main, WM_SYSCOMMAND, SC_MINIMIZE));
  ASSERT_TRUE(e2e::Post(main, PSM_PRESSBUTTON, PSBTN_OK));
  ASSERT_TRUE(e2e::PostCommand(main, 40077));
  LRESULT answer = 1;
  ASSERT_TRUE(e2e::SendCopyData(frame, 0, "", &answer));
  EXPECT_EQ(answer, 0);
  ASSERT_TRUE(e2e::SendCopyData(frame, 1, Le32(7)));
  for (const char* line : {"SysCommand : 61472", "Message : 1137 3", "Command : 40077",
                           "CopyData : 0 0 -", "CopyData : 1 4 7"}) {
    EXPECT_TRUE(run.WaitForLine(line)) << line;
  }
  EXPECT_FALSE(e2e::Post(nullptr, WM_COMMAND, 40077));

  // A picture of one control of the editor: the map's cells and their grid.
  e2e::Picture picture;
  ASSERT_TRUE(e2e::Screenshot(map, "standin_editor_map.png", &picture));
  EXPECT_EQ(picture.width, 10 * kCell);
  EXPECT_EQ(picture.height, 7 * kCell);
  EXPECT_TRUE(e2e::ColourNear(picture.Pixel(0, 0), 0x28965A, 0)) << std::hex << picture.Pixel(0, 0);
  EXPECT_TRUE(e2e::ColourNear(picture.Pixel(kCell - 1, 5), 0x145028, 0));
  CloseEditor(run, frame);
}

TEST_F(StandInEditorTest, SaveDialogTakesTheNameTypedFromOutside) {
  GameRun run(Options("editor_save"));
  HWND main = nullptr, frame = nullptr;
  StartIn(run, &main, &frame);
  ASSERT_TRUE(e2e::PostCommand(main, 40005));
  ASSERT_TRUE(run.FillFileDialog("保存先のファイルの選択", "W9-1"));
  ASSERT_TRUE(run.WaitForFile("data\\stgx\\W9-1.stgx_690"));
  EXPECT_EQ(run.ReadFile("data\\stgx\\W9-1.stgx_690").value_or(""), "stage");
  ASSERT_TRUE(run.WaitForLine("W9-1.stgx_690", Match::Anywhere));
  CloseEditor(run, frame);
}

TEST_F(StandInEditorTest, BoxesAreAnsweredUntilTheEndAndEachRunsReportIsKept) {
  GameRun run(Options("editor_boxes"));
  ASSERT_TRUE(run.MakeCopy());
  ASSERT_TRUE(::DeleteFileA(run.Path("bmp\\Block.bmp").c_str()));
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    ASSERT_TRUE(run.Start(StartAs::Player));
    std::vector<e2e::AnsweredBox> answered;
    DWORD code = 1;
    ASSERT_TRUE(run.AnswerBoxesUntilExit({{"エラー", IDOK}, {"警告", IDOK}}, &answered, &code));
    EXPECT_EQ(code, 0u);
    ASSERT_EQ(answered.size(), 2u);
    EXPECT_EQ(answered[0].caption, "エラー");
    EXPECT_EQ(answered[0].text, "bmp\\Block.bmp が読み込めません！");
    EXPECT_EQ(answered[1].caption, "警告");
    const std::vector<std::string> copies = run.ReportCopies();
    ASSERT_EQ(copies.size(), static_cast<size_t>(start));
    EXPECT_EQ(copies.back().substr(copies.back().size() - 19),
              "Report_Editor." + std::to_string(start) + ".txt");
    EXPECT_EQ(e2e::SplitLines(FileBytes(copies.back())),
              (std::vector<std::string>{"App : ver 690", "End"}));
  }

  // A box of a caption the step does not answer stays; the timeout names it and ends the
  // editor.
  ASSERT_TRUE(run.Start(StartAs::Player));
  ASSERT_TRUE(run.WaitForDialog("エラー", nullptr));
  testing::AssertionResult stuck = run.AnswerBoxesUntilExit({{"警告", IDOK}}, nullptr, nullptr, 300);
  ASSERT_FALSE(stuck);
  EXPECT_NE(std::string(stuck.message()).find("\"エラー\": bmp\\Block.bmp"), std::string::npos)
      << stuck.message();
  EXPECT_FALSE(run.Running());
  EXPECT_EQ(run.ReportCopies().size(), 3u);
}

TEST_F(StandInEditorTest, TheGameTheEditorStartedIsARunOfItsOwnEndedWithTheEditor) {
  // A program of the driver's own beside the editor: no timeout ends it.
  e2e::RunOptions otherOptions = Options("editor_other");
  otherOptions.program = "StandIn.exe";
  otherOptions.report = "Report_Game.txt";
  otherOptions.startedProgram.clear();
  GameRun other(otherOptions);
  ASSERT_TRUE(other.MakeCopy());
  ASSERT_TRUE(other.Start(StartAs::Player));
  ASSERT_TRUE(other.WaitForWindow());

  GameRun editor(Options("editor_play"));
  HWND main = nullptr;
  StartIn(editor, &main);
  GameRun game(editor.StartedProgramOptions("Report_Game.txt"));

  // A test play that ends as the player ends it: the notices reach the editor.
  ASSERT_TRUE(e2e::PostCommand(main, 40006));
  ASSERT_TRUE(editor.WaitForStartedProgram(&game));
  ASSERT_TRUE(game.WaitForWindow());
  ASSERT_TRUE(game.WaitForLine(std::string("Stage : ") + kStage));
  ASSERT_TRUE(editor.WaitForLine("CopyData : 1 4 1"));
  ASSERT_TRUE(game.PressKeys({VK_ESCAPE}));
  DWORD code = 1;
  ASSERT_TRUE(game.WaitForExit(e2e::kWaitMs, &code));
  EXPECT_EQ(code, 0u);
  ASSERT_TRUE(editor.WaitForLine("CopyData : 0 4 1"));

  // A second play whose wait times out: the game and the editor that started it end.
  ASSERT_TRUE(e2e::PostCommand(main, 40006));
  ASSERT_TRUE(editor.WaitForStartedProgram(&game));
  ASSERT_TRUE(game.WaitForWindow());
  testing::AssertionResult late = game.WaitForLine("Key : Z", Match::Whole, 300);
  ASSERT_FALSE(late);
  const std::string message = late.message();
  EXPECT_NE(message.find("so was the program that started it"), std::string::npos) << message;
  const size_t picture = message.find("the screen: ");
  ASSERT_NE(picture, std::string::npos) << message;
  EXPECT_EQ(FileBytes(message.substr(picture + 12)).substr(0, 4), "\x89PNG");
  ASSERT_TRUE(game.WaitForExit(1000, &code));
  EXPECT_EQ(code, e2e::kEndedByDriver);
  ASSERT_TRUE(editor.WaitForExit(1000, &code));
  EXPECT_EQ(code, e2e::kEndedByDriver);

  // A wait of the editor that times out while its game runs ends both as well.
  ASSERT_TRUE(editor.Start(StartAs::Player));
  ASSERT_TRUE(editor.WaitForTopWindow("Korvane  ", Match::Start, &main, "#32770"));
  ASSERT_TRUE(e2e::PostCommand(main, 40006));
  ASSERT_TRUE(editor.WaitForStartedProgram(&game));
  ASSERT_TRUE(game.WaitForWindow());
  late = editor.WaitForLine("Command : 1", Match::Whole, 300);
  ASSERT_FALSE(late);
  EXPECT_NE(std::string(late.message()).find("with the StandIn.exe it started"), std::string::npos)
      << late.message();
  ASSERT_TRUE(game.WaitForExit(1000, &code));
  EXPECT_EQ(code, e2e::kEndedByDriver);
  EXPECT_TRUE(other.Running()) << "a program the editor did not start runs on";

  // One report copy per run of each program.
  EXPECT_EQ(editor.ReportCopies().size(), 2u);
  const std::vector<std::string> plays = game.ReportCopies();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_NE(FileBytes(plays[0]).find("Stage : data\\stgx\\T.stgx_690\r\n"), std::string::npos);
  EXPECT_NE(FileBytes(plays[0]).find("\r\nEnd\r\n"), std::string::npos);

  ASSERT_TRUE(other.Close());
  ASSERT_TRUE(other.WaitForExit());
}

}  // namespace
