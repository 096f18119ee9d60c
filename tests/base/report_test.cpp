/*
 * Tests the report and error-log writers against files in a temporary folder, with message boxes
 * captured by a recording handler so their text, caption and type can be checked instead of shown.
 * SetReportFile empties the report, and each later write appends a CR LF-terminated line. The
 * error log, when switched on, is replaced by the first write of a run and appended to afterwards.
 * WriteReportEx sends one line to both files. Further cases cover cutting long texts, concurrent
 * writers, the per-program log names and a full-screen display hook.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "base/error_box.h"
#include "base/platform.h"
#include "base/program_logs.h"
#include "base/report.h"
#include "base/string_format.h"
#include "tests/support/test_support.h"

namespace {

class ReportTest : public ::testing::Test {
 protected:
  // Both resets run before each test so that the report file, the error-log setting and the
  // recorded-box count of an earlier test do not carry over.
  void SetUp() override {
    ResetReportState();
    ClearRecordedBoxes();
  }
  // Resetting again here keeps the next test, or another fixture, from inheriting this test's
  // report settings.
  void TearDown() override { ResetReportState(); }

  TempDir dir_{"report"};
  // report_ and log_ can use dir_ because members are initialised in declaration order, and dir_
  // is declared first.
  std::string report_ = dir_.File("Report_Game.txt");
  std::string log_ = dir_.File("EC_Game.txt");
};

TEST_F(ReportTest, ReportLinesAreAppendedWithCrLf) {
  // Earlier content is written first to show that SetReportFile empties the file rather than
  // appending to it.
  WriteFileBytes(report_, "left by an earlier run\r\n");
  ASSERT_TRUE(SetReportFile(report_.c_str()));
  EXPECT_EQ(ReadFileBytes(report_), "");  // a new run starts with an empty report

  EXPECT_TRUE(WriteReport("App : ver %s", "690"));
  EXPECT_TRUE(WriteReport("%s", ""));  // an empty text still writes a line
  // Each embedded \n becomes CR LF and %% becomes one %, so this call writes "two\r\nlines
  // 5%\r\n".
  EXPECT_TRUE(WriteReport("two\nlines %d%%", 5));
  EXPECT_EQ(ReadFileBytes(report_), "App : ver 690\r\n\r\ntwo\r\nlines 5%\r\n");
}

TEST_F(ReportTest, WriteReportBeforeSetReportFileFails) {
  EXPECT_FALSE(WriteReport("nothing"));
  EXPECT_FALSE(WriteReportEx("nothing"));
  // A path in a folder that does not exist cannot be opened, so no report becomes set and the next
  // write still fails.
  EXPECT_FALSE(SetReportFile(dir_.File("no/such/folder/Report.txt").c_str()));
  EXPECT_FALSE(WriteReport("still nothing"));
}

TEST_F(ReportTest, ErrorLogOffWritesNothingButStillCloses) {
  CloseProbe probe;
  WriteFileBytes(log_, "old\r\n");
  // Passing 0 as the first argument turns the error log off.
  SetErrorLogFile(0, log_.c_str());
  ASSERT_TRUE(SetReportFile(report_.c_str()));

  WriteErrorLog("a");
  WriteErrorLogStr("b");
  WriteErrorLogF("%d", 3);
  EXPECT_TRUE(WriteReportEx("to the report only"));
  // While the log is off, the debug box is not shown and the call returns 0.
  EXPECT_EQ(ShowDebugErrorF("debug %d", 1), 0);
  // The close request still reaches the window even though nothing is logged; CloseProbe counts
  // it.
  WriteErrorLogClose(probe.Window(), "%s", "closing");

  EXPECT_EQ(ReadFileBytes(log_), "old\r\n");
  EXPECT_EQ(ReadFileBytes(report_), "to the report only\r\n");
  EXPECT_TRUE(RecordedBoxes().empty());
  EXPECT_EQ(probe.TakeCloseRequests(), 1);
}

TEST_F(ReportTest, MissingErrorLogWithLogOffIsNotCreated) {
  // With the log off, no write creates the file.
  SetErrorLogFile(0, log_.c_str());
  WriteErrorLog("a");
  EXPECT_FALSE(FileExists(log_));
}

TEST_F(ReportTest, ErrorLogOnReplacesEarlierRunThenAppendsVerbatim) {
  CloseProbe probe;
  WriteFileBytes(log_, "line of an earlier run\r\n");
  SetErrorLogFile(1, log_.c_str());
  ASSERT_TRUE(SetReportFile(report_.c_str()));

  WriteErrorLog("100% of %s %d");  // written as it stands, never used as a format
  // Format directives in a plain string are written as text, not interpreted.
  WriteErrorLogStr("%n%n%n");
  WriteErrorLogF("value %d", 42);
  EXPECT_TRUE(WriteReportEx("both %s", "files"));
  WriteErrorLogClose(probe.Window(), "closing %d", 7);

  // The earlier run's line is gone, each call adds exactly one CR LF line, and the WriteReportEx
  // text appears in both files.
  EXPECT_EQ(ReadFileBytes(log_),
            "100% of %s %d\r\n%n%n%n\r\nvalue 42\r\nboth files\r\nclosing 7\r\n");
  EXPECT_EQ(ReadFileBytes(report_), "both files\r\n");
  EXPECT_EQ(probe.TakeCloseRequests(), 1);
}

TEST_F(ReportTest, ErrorLogWhoseFirstOpenFailsStaysStarted) {
  // The first write of a run decides "start afresh"; once it has happened, later writes
  // only append, so a log that could not be created stays unwritten.
  SetErrorLogFile(1, dir_.File("missing/EC.txt").c_str());
  WriteErrorLog("lost");
  // Changing the path after the first write of the run does not restart the log, so this write
  // only appends, and to a file that does not exist.
  SetErrorLogFile(1, log_.c_str());
  WriteErrorLog("also lost");
  EXPECT_FALSE(FileExists(log_));
}

TEST_F(ReportTest, WriteReportExWithUnopenableReportSkipsErrorLog) {
  SetErrorLogFile(1, log_.c_str());
  WriteErrorLog("first");
  // WriteReportEx fails on the report before it reaches the error log, so the log keeps only
  // "first".
  EXPECT_FALSE(WriteReportEx("not written"));
  EXPECT_EQ(ReadFileBytes(log_), "first\r\n");
}

TEST_F(ReportTest, WriteReportBoxShowsFormattedTextVerbatim) {
  ASSERT_TRUE(SetReportFile(report_.c_str()));
  // The % signs and backslash in the argument are substituted once and never treated as a format
  // again.
  EXPECT_TRUE(WriteReportBox("%s を開けません", "bgm\\100%dB%s.ogg"));
  std::vector<RecordedBox> boxes = RecordedBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "bgm\\100%dB%s.ogg を開けません");
  EXPECT_EQ(boxes[0].caption, "エラー");
  EXPECT_EQ(boxes[0].type, static_cast<unsigned>(MB_OK));
  EXPECT_EQ(ReadFileBytes(report_), "bgm\\100%dB%s.ogg を開けません\r\n");
}

TEST_F(ReportTest, WriteReportBoxShowsTheBoxEvenWithoutReport) {
  // The box is shown even though the report write fails and the call returns false.
  EXPECT_FALSE(WriteReportBox("ウインドウが生成出来ません！"));
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].text, "ウインドウが生成出来ません！");
}

TEST_F(ReportTest, LongTextsAreCutToTheirBuffers) {
  ASSERT_TRUE(SetReportFile(report_.c_str()));
  std::string longText(3000, 'x');
  EXPECT_TRUE(WriteReportEx("%s", longText.c_str()));
  // 3000 bytes are cut to 1023 before the CR LF is added.
  EXPECT_EQ(ReadFileBytes(report_), std::string(1023, 'x') + "\r\n");

  ShowErrorF("%s", longText.c_str());
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].text.size(), 1023u);

  std::string target = "previous";
  StringFormat(target, "%s%s", longText.c_str(), longText.c_str());
  // 6000 formatted bytes are cut to 5119.
  EXPECT_EQ(target.size(), 5119u);
  // An empty result replaces the previous contents rather than leaving them.
  StringFormat(target, "%s", "");
  EXPECT_EQ(target, "");

  // WriteReport itself has no buffer: a long line reaches the file whole.
  ASSERT_TRUE(SetReportFile(report_.c_str()));
  EXPECT_TRUE(WriteReport("%s", longText.c_str()));
  EXPECT_EQ(ReadFileBytes(report_).size(), 3002u);
}

TEST_F(ReportTest, CutNeverSplitsADoubleByteCharacter) {
  // 1022 single bytes then a two-byte character: the character does not fit in 1023.
  std::string text(1022, 'a');
  text += "\x83\x5C";  // a Shift-JIS character whose trail byte is '\'
  ShowErrorF("%s", text.c_str());
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  // 1022 plus 2 bytes exceeds 1023, so the whole character is dropped instead of leaving its lead
  // byte alone.
  EXPECT_EQ(RecordedBoxes()[0].text, std::string(1022, 'a'));
}

TEST_F(ReportTest, ConcurrentWritersLoseAndMixNoLine) {
  ASSERT_TRUE(SetReportFile(report_.c_str()));
  SetErrorLogFile(1, log_.c_str());
  constexpr int kThreads = 6;
  constexpr int kLines = 150;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) {
        // Six threads each write 150 lines through WriteReportEx, so both files receive 900 lines.
        WriteReportEx("thread %d line %03d ..........................", t, i);
      }
    });
  }
  for (std::thread& w : writers) w.join();

  for (const std::string& path : {report_, log_}) {
    std::string bytes = ReadFileBytes(path);
    std::vector<int> next(kThreads, 0);
    size_t pos = 0;
    int lines = 0;
    while (pos < bytes.size()) {
      size_t end = bytes.find("\r\n", pos);
      ASSERT_NE(end, std::string::npos);
      int t = -1, i = -1;
      ASSERT_EQ(std::sscanf(bytes.substr(pos, end - pos).c_str(), "thread %d line %d", &t, &i),
                2)
          << path;
      // A line of any other length would show that bytes from another write were mixed into it.
      ASSERT_EQ(end - pos, 44u);
      ASSERT_TRUE(t >= 0 && t < kThreads);
      EXPECT_EQ(i, next[t]++);  // each thread's lines arrive whole and in order
      pos = end + 2;
      ++lines;
    }
    EXPECT_EQ(lines, kThreads * kLines) << path;
  }
}

TEST_F(ReportTest, OutOfMemoryShowsTheBoxAndClosesTheMainWindow) {
  CloseProbe probe;
  // OutOfMemory shows one error box and sends one close request.
  OutOfMemory();
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].text, "メモリが不足しています！");
  EXPECT_EQ(RecordedBoxes()[0].caption, "エラー");
  EXPECT_EQ(probe.TakeCloseRequests(), 1);
}

TEST_F(ReportTest, ShowDebugErrorFShowsWhileTheLogIsOn) {
  SetErrorLogFile(1, log_.c_str());
  // The recorder returns IDOK as the box's answer; with the log on, ShowDebugErrorF shows the box
  // and returns that answer.
  SetRecordedBoxAnswer(IDOK);
  EXPECT_EQ(ShowDebugErrorF("コントロールID 【%u】 が見つかりません！", 1234u), IDOK);
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].text, "コントロールID 【1234】 が見つかりません！");
}

TEST_F(ReportTest, EachProgramStartsItsLogsInTheCurrentFolder) {
  struct Case {
    const ProgramLogNames& names;
    const char* report;
    const char* errorLog;
  };
  const Case cases[] = {
      {kGameLogNames, "Report_Game.txt", "EC_Game.txt"},
      {kEditorLogNames, "Report_Editor.txt", "EC_Editor.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    bool started = false;
    {
      CurrentFolder inFolder(dir_.Path());
      // The folder change lasts only for this block, so the writes below run from the original
      // current folder.
      started = StartProgramLogs(c.names, "690");
    }
    ASSERT_TRUE(started);

    // The report keeps its absolute path when the current folder changes.
    EXPECT_TRUE(WriteReport("later"));
    EXPECT_EQ(ReadFileBytes(dir_.File(c.report)), "App : ver 690\r\nlater\r\n");
    // StartProgramLogs leaves the error log off.
    EXPECT_FALSE(IsErrorLogEnabled());
    WriteErrorLog("never written");
    EXPECT_FALSE(FileExists(dir_.File(c.errorLog)));
    // The error log is checked both in the temporary folder and in the current folder.
    EXPECT_FALSE(FileExists(c.errorLog));
  }
}

int g_displayCalls = 0;
// This display hook answers IDNO and returns true; the test checks that ShowMessage takes its
// answer.
bool FullScreenBox(const char*, const char*, unsigned, int* result) {
  ++g_displayCalls;
  *result = IDNO;
  return true;
}

TEST_F(ReportTest, FullScreenDisplayTakesTheBox) {
  // Removing the recorder returns it, so it can be restored after the test.
  MessageBoxHandler recorder = SetMessageBoxHandler(nullptr);
  SetDisplayMessageBox(&FullScreenBox);
  EXPECT_EQ(ShowMessage("二重起動", "確認", MB_YESNO), IDNO);
  SetDisplayMessageBox(nullptr);
  SetMessageBoxHandler(recorder);
  EXPECT_EQ(g_displayCalls, 1);
}

}  // namespace
