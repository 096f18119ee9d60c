// The end-to-end driver against the stand-in game (standin/standin.cpp): notices, keys,
// boxes, files, screenshots and the timeout that ends the driver's own program only.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "base/platform.h"
#include "tests/e2e/driver.h"
#include "tests/support/file_bytes.h"
#include "tests/support/le_bytes.h"

namespace {

using e2e::DataFolder;
using e2e::GameRun;
using e2e::Match;
using e2e::StartAs;

constexpr char kProgramFolder[] = "program";
constexpr char kProgram[] = "StandIn.exe";

class StandInTest : public testing::Test {
 protected:
  // A program folder as the build makes one: the program and default\, plus what a run
  // in the folder itself leaves behind (user_data\ and the report), which no copy takes.
  static void SetUpTestSuite() {
    PlatformDeleteFolder(kProgramFolder);
    ::CreateDirectoryA(kProgramFolder, nullptr);
    ::CreateDirectoryA("program\\default", nullptr);
    ::CreateDirectoryA("program\\user_data", nullptr);
    ASSERT_TRUE(::CopyFileA(KORVANE_STANDIN_EXE, "program\\StandIn.exe", FALSE));
    ASSERT_TRUE(WriteFileBytes("program\\default\\System.dat", std::string("default data")));
    ASSERT_TRUE(WriteFileBytes("program\\user_data\\Boot.dat", std::string("old")));
    ASSERT_TRUE(WriteFileBytes("program\\Report_Game.txt", std::string("old report\r\n")));
  }

  static e2e::RunOptions Options(const std::string& run,
                                 DataFolder data = DataFolder::FromDefault) {
    e2e::RunOptions options;
    options.programFolder = kProgramFolder;
    options.runFolder = run;
    options.program = kProgram;
    options.data = data;
    return options;
  }

  // Makes the copy, starts the stand-in and waits until its window shows.
  static void StartIn(GameRun& run, StartAs as, const std::string& stage = "") {
    ASSERT_TRUE(run.MakeCopy());
    ASSERT_TRUE(run.Start(as, stage));
    ASSERT_TRUE(run.WaitForWindow());
    ASSERT_TRUE(run.WaitForLine("Mode : Window"));
  }

  e2e::EditorWindow editor_;
};

TEST_F(StandInTest, EveryCopyIsFreshWithItsDataFolderAsAsked) {
  struct Case {
    DataFolder data;
    const char* expectedData;  // data\System.dat, or null for no data\ folder
  } const cases[] = {
      {DataFolder::FromDefault, "default data"},
      {DataFolder::Missing, nullptr},
  };
  for (const Case& c : cases) {
    GameRun run(Options("copy"));
    GameRun again(Options("copy", c.data));
    ASSERT_TRUE(run.MakeCopy());
    ASSERT_TRUE(run.WriteFile("user_data\\ソフト\\Left.dat", "x"));
    ASSERT_TRUE(again.MakeCopy());
    EXPECT_FALSE(again.FileExists("user_data")) << "what an earlier run wrote is gone";
    EXPECT_FALSE(again.FileExists("Report_Game.txt"));
    EXPECT_TRUE(again.FileExists(kProgram));
    if (c.expectedData) {
      EXPECT_EQ(again.ReadFile("data\\System.dat").value_or("<missing>"), c.expectedData);
    } else {
      EXPECT_FALSE(again.FileExists("data"));
    }
  }
}

TEST_F(StandInTest, NoticesArriveInOrderOnlyWhenStartedAsTheEditor) {
  struct Case {
    StartAs as;
    const char* stage;
    const char* notices;
  } const cases[] = {
      {StartAs::Editor, "", "1/1 0/1"},
      // The whole command line is the stage path: spaces and a double-byte character
      // whose second byte is '\' arrive as they stand.
      {StartAs::Player, "data\\stgx\\ソード 1.stgx_690", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notices);
    editor_.Clear();
    GameRun run(Options("notices"));
    StartIn(run, c.as, c.stage);
    if (c.as == StartAs::Editor) {
      // The start notice comes before the program is up; the end notice not yet.
      ASSERT_TRUE(editor_.WaitForNotices(1));
      EXPECT_EQ(editor_.NoticeText(), "1/1");
    }
    EXPECT_EQ(run.HasLine(std::string("Stage : ") + c.stage), *c.stage != '\0');
    ASSERT_TRUE(run.PressKeys({VK_ESCAPE}));
    DWORD code = 1;
    ASSERT_TRUE(run.WaitForExit(e2e::kWaitMs, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(editor_.NoticeText(), c.notices);
    for (const e2e::Notice& notice : editor_.Notices()) {
      EXPECT_EQ(notice.sender, run.Window());
      EXPECT_EQ(notice.size, 4u);
    }
    EXPECT_TRUE(run.HasLine("End"));
  }
}

TEST_F(StandInTest, KeysBoxesAndFilesOfOneRun) {
  GameRun run(Options("keys"));
  StartIn(run, StartAs::Player);

  // Keys arrive one by one, in order, each read in a frame of the program (held until
  // the program has written its line).
  const struct {
    WORD key;
    const char* line;
  } presses[] = {{VK_LEFT, "Key : Left"}, {'Z', "Key : Z"}, {'X', "Key : X"},
                 {VK_RIGHT, "Key : Right"}};
  for (const auto& press : presses) {
    ASSERT_TRUE(run.PressUntil(press.key, [&] { return run.HasLine(press.line); }, press.line));
  }
  std::vector<std::string> keys;
  for (const std::string& line : run.ReportLines()) {
    if (e2e::LineMatches(line, "Key : ", Match::Start)) keys.push_back(line.substr(6));
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"Left", "Z", "X", "Right"}));

  // The question box is found by the program's process id, read and answered: with a
  // button, or with Return on its default button (Yes).
  struct Answer {
    int button;  // 0: the Return key
    const char* line;
  } const answers[] = {{IDNO, "Box : No"}, {0, "Box : Yes"}};
  for (const Answer& answer : answers) {
    ASSERT_TRUE(run.PressUntil('M', [&] { return run.DialogOpening(); }, "the question box"));
    e2e::Dialog box;
    ASSERT_TRUE(run.WaitForDialog("確認", &box));
    EXPECT_EQ(box.Text(), "続けますか？") << box.Describe();
    if (answer.button) {
      ASSERT_TRUE(box.Press(answer.button));
    } else {
      ASSERT_TRUE(box.PressKeys({VK_RETURN}));
    }
    ASSERT_TRUE(box.WaitForClose());
    ASSERT_TRUE(run.WaitForLine(answer.line));
  }
  EXPECT_TRUE(run.NoDialogWithin(100));

  // A file the program writes under user_data\, read back from the copy.
  for (const char* line : {"Saved : 1", "Saved : 2"}) {
    ASSERT_TRUE(run.PressUntil('S', [&] { return run.HasLine(line); }, line));
  }
  EXPECT_EQ(run.ReadFile("user_data\\Save.dat").value_or("<missing>"), Le32(690) + Le32(2));

  // The program stayed the active application all along: the driver took the
  // activation at no point.
  EXPECT_FALSE(run.HasLine("Active : 0"));

  ASSERT_TRUE(run.Close());
  ASSERT_TRUE(run.WaitForExit());
}

TEST_F(StandInTest, ScreenshotShowsTheClientArea) {
  GameRun run(Options("screenshot"));
  StartIn(run, StartAs::Player);
  e2e::Picture picture;
  ASSERT_TRUE(run.Screenshot("standin_client.png", &picture));
  EXPECT_EQ(picture.width, 640);
  EXPECT_EQ(picture.height, 480);
  // The square's corners and the background around it, exactly as painted.
  struct Probe {
    int x, y;
    uint32_t colour;
  } const probes[] = {{16, 16, 0xF0C828}, {79, 79, 0xF0C828}, {15, 16, 0x2060A0},
                      {80, 80, 0x2060A0}, {0, 0, 0x2060A0},   {639, 479, 0x2060A0}};
  for (const Probe& p : probes) {
    EXPECT_TRUE(e2e::ColourNear(picture.Pixel(p.x, p.y), p.colour, 0))
        << p.x << "," << p.y << ": " << std::hex << picture.Pixel(p.x, p.y);
  }
  EXPECT_EQ(FileBytes("standin_client.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
  ASSERT_TRUE(run.Close());
  ASSERT_TRUE(run.WaitForExit());
}

TEST_F(StandInTest, TimeoutEndsOnlyTheProgramItWaitedOn) {
  // Two copies of the same program: the one that times out is ended by its handle, the
  // other runs on.
  GameRun waited(Options("timeout_a"));
  GameRun other(Options("timeout_b"));
  StartIn(waited, StartAs::Player);
  StartIn(other, StartAs::Player);

  testing::AssertionResult result = waited.WaitForLine("Key : Z", Match::Whole, 300);
  ASSERT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("the report line \"Key : Z\""), std::string::npos)
      << result.message();
  EXPECT_NE(std::string(result.message()).find("ended by its handle"), std::string::npos)
      << result.message();
  DWORD code = 0;
  ASSERT_TRUE(waited.WaitForExit(1000, &code));
  EXPECT_EQ(code, e2e::kEndedByDriver);

  EXPECT_TRUE(other.Running());
  ASSERT_TRUE(other.Close());
  ASSERT_TRUE(other.WaitForExit(e2e::kWaitMs, &code));
  EXPECT_EQ(code, 0u);

  // A wait on a program that has ended fails at once and says so.
  result = waited.WaitForWindow(5000);
  EXPECT_NE(std::string(result.message()).find("ended with exit code"), std::string::npos)
      << result.message();
}

}  // namespace
