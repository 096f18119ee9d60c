/*
 * Exercises the checked containers' bad-index path. Each out-of-range access writes one line to
 * the report file and, with the error log on, the same line to the error log. It then asks the
 * main window to close, and CloseProbe counts those requests. TakeLines reads both files, checks
 * that they agree and empties them, so each case sees only its own lines. SetUp and TearDown reset
 * the report state, so one test's report and log settings do not reach the next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/checked.h"
#include "base/platform.h"
#include "base/report.h"
#include "tests/support/test_support.h"

namespace {

// Its 564-byte size is what the report lines print as the element size, as in ( 0 , 564 ).
struct Big {
  char bytes[564];
};

class CheckedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetReportState();
    ASSERT_TRUE(SetReportFile(report_.c_str()));
    SetErrorLogFile(1, log_.c_str());
  }
  void TearDown() override { ResetReportState(); }

  // The lines written since the last call (report and error log carry the same ones).
  std::string TakeLines() {
    std::string report = ReadFileBytes(report_);
    std::string log = ReadFileBytes(log_);
    // A log that was never written reads back as "<missing>", which counts the same as no lines.
    EXPECT_EQ(report, log == "<missing>" ? std::string() : log);
    // Setting the report file again and blanking the log start both files over for the next case.
    SetReportFile(report_.c_str());
    WriteFileBytes(log_, "");
    return report;
  }

  TempDir dir_{"checked"};
  std::string report_ = dir_.File("Report.txt");
  std::string log_ = dir_.File("EC.txt");
  CloseProbe probe_;
};

TEST_F(CheckedTest, VectorIndexChecks) {
  cVector<int64_t> v{10, 20, 30};
  struct Case {
    int index;
    int64_t value;
    const char* line;
  };
  // Each line reads err V[index] ( count , element size ). An int64_t is 8 bytes, so index 5 on
  // three elements prints ( 3 , 8 ), and the bad access still hands back 10, the first element.
  const Case cases[] = {
      {0, 10, ""},
      {2, 30, ""},
      {3, 10, "err V[3] ( 3 , 8 )\r\n"},  // the count itself is out of range
      {5, 10, "err V[5] ( 3 , 8 )\r\n"},
      {-1, 10, "err V[-1] ( 3 , 8 )\r\n"},
      {-2147483647 - 1, 10, "err V[-2147483648] ( 3 , 8 )\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(v[c.index], c.value);
    EXPECT_EQ(TakeLines(), c.line);
    // Only a case that wrote a line posts a close request.
    EXPECT_EQ(probe_.TakeCloseRequests(), c.line[0] ? 1 : 0);
  }
  // A bad index on a non-empty vector hands back the first element itself.
  EXPECT_EQ(&v[7], &v[0]);
  EXPECT_EQ(probe_.TakeCloseRequests(), 1);
}

TEST_F(CheckedTest, EmptyVectorReturnsAZeroedElementEveryTime) {
  cVector<Big> empty;
  Big& first = empty[0];
  for (char b : first.bytes) ASSERT_EQ(b, 0);
  first.bytes[10] = 'x';  // a write through the stand-in reaches no later caller
  Big& again = empty[-1];
  EXPECT_EQ(again.bytes[10], 0);
  EXPECT_EQ(TakeLines(), "err V[0] ( 0 , 564 )\r\nerr V[-1] ( 0 , 564 )\r\n");
  EXPECT_EQ(probe_.TakeCloseRequests(), 2);

  const cVector<std::string> constEmpty;
  EXPECT_EQ(constEmpty[4], "");
  EXPECT_EQ(probe_.TakeCloseRequests(), 1);
}

TEST_F(CheckedTest, ListIndexWalksAndFallsBackToOneElementPerType) {
  cCheckedList<int> list{1, 2, 3};
  EXPECT_EQ(list[0], 1);
  EXPECT_EQ(list[2], 3);
  EXPECT_EQ(TakeLines(), "");

  int& fallback = list[3];
  EXPECT_EQ(fallback, 0);
  fallback = 99;  // persists: every bad access of an int list returns this element
  cCheckedList<int> other;
  EXPECT_EQ(&other[-1], &fallback);
  EXPECT_EQ(other[0], 99);
  EXPECT_EQ(TakeLines(),
            "err L[3] ( 3 , 4 )\r\nerr L[-1] ( 0 , 4 )\r\nerr L[0] ( 0 , 4 )\r\n");
  EXPECT_EQ(probe_.TakeCloseRequests(), 3);

  cCheckedList<Big> bigs;
  bigs[-1];
  EXPECT_EQ(TakeLines(), "err L[-1] ( 0 , 564 )\r\n");
}

TEST_F(CheckedTest, ErrorLogOffStillReportsAndCloses) {
  SetErrorLogFile(0, log_.c_str());
  WriteFileBytes(log_, "");
  // Two shorts: the count and the element size are both 2, hence ( 2 , 2 ).
  cVector<short> v(2);
  v[2] = 5;
  EXPECT_EQ(v[0], 5);  // the write went to the first element
  EXPECT_EQ(ReadFileBytes(report_), "err V[2] ( 2 , 2 )\r\n");
  EXPECT_EQ(ReadFileBytes(log_), "");
  EXPECT_EQ(probe_.TakeCloseRequests(), 1);
}

TEST_F(CheckedTest, EditorActionDestroysTheMainWindowAtOnce) {
  // The action is global and is put back straight after the single bad access, so later accesses
  // post a close again.
  SetBadIndexAction(BadIndexAction::DestroyMainWindow);
  cVector<int> v(1);
  v[1];
  SetBadIndexAction(BadIndexAction::PostClose);
  EXPECT_EQ(TakeLines(), "err V[1] ( 1 , 4 )\r\n");
  EXPECT_EQ(probe_.TakeCloseRequests(), 0);
#ifdef _WIN32
  EXPECT_FALSE(::IsWindow(probe_.Window()));
#else
  EXPECT_EQ(GetHostPlatformLog().destroyedWindows, 1);
#endif
}

TEST_F(CheckedTest, StandardOperationsStayAvailable) {
  cVector<int> v;
  v.push_back(1);
  v.resize(3, 7);
  int sum = 0;
  for (int x : v) sum += x;
  EXPECT_EQ(sum, 15);
  v.erase(v.begin());
  EXPECT_EQ(v.size(), 2u);
  cVector<int> copy = v;
  EXPECT_EQ(copy[1], 7);
  EXPECT_EQ(TakeLines(), "");
}

}  // namespace
