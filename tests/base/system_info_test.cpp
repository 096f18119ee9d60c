#include <gtest/gtest.h>

#include <string>

#include "base/system_info.h"

namespace {

TEST(SystemInfoTest, WindowsVersionTable) {
  struct Case {
    uint32_t platform, major, minor;
    const char* name;
    int outMajor, outMinor;
  };
  const Case cases[] = {
      {0, 3, 10, "Windows 3.1", 1, 0},
      {1, 4, 0, "Windows 95", 1, 0},
      {1, 4, 10, "Windows 98", 1, 10},
      {1, 4, 90, "Windows Me", 1, 90},
      {1, 4, 3, "", 1, 3},
      {2, 3, 51, "Windows NT 3.51", 3, 51},
      {2, 4, 0, "Windows NT 4.0", 4, 0},
      {2, 5, 0, "Windows 2000", 5, 0},
      {2, 5, 1, "Windows XP", 5, 1},
      {2, 5, 2, "Windows XP Professional x64 Edition ?", 5, 2},
      {2, 6, 0, "Windows Vista", 6, 0},
      {2, 6, 1, "Windows 7", 6, 1},
      {2, 6, 2, "", 6, 2},  // not in the table: no name, the numbers as they are
      {2, 10, 0, "", 10, 0},
      {3, 6, 1, "", 5, 1},  // another platform keeps the defaults
  };
  for (const Case& c : cases) {
    OsVersion v;
    v.platformId = c.platform;
    v.major = c.major;
    v.minor = c.minor;
    int major = -1, minor = -1;
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WindowsVersionName(v, &major, &minor), c.name);
    EXPECT_EQ(major, c.outMajor);
    EXPECT_EQ(minor, c.outMinor);
  }
  OsVersion xp{2, 5, 1, 2600, "Service Pack 3"};
  EXPECT_EQ(WindowsVersionText(xp), "Windows XP Service Pack 3 PID 2 Build 2600");
  OsVersion unknown{2, 6, 2, 9200, ""};
  EXPECT_EQ(WindowsVersionText(unknown), "  PID 2 Build 9200");

  // Windows 98 reports major 1, so it is not "at least 5.0".
  EXPECT_FALSE(VersionAtLeast(1, 10, 5, 0));
  EXPECT_TRUE(VersionAtLeast(1, 10, 1, 10));
  EXPECT_TRUE(VersionAtLeast(6, 2, 6, 0));
  EXPECT_FALSE(VersionAtLeast(5, 1, 5, 2));
  EXPECT_TRUE(VersionAtLeast(10, 0, 6, 0));
}

TEST(SystemInfoTest, DdiVersionAndFigures) {
  struct Case {
    const char* text;
    int version;
  };
  const Case cases[] = {
      {"9 (or higher)", 9}, {"12", 12},        {"8", 8},       {"Unknown", 99999},
      {"0", 99999},         {"", 99999},       {nullptr, 99999}, {"99999999999999", 99999},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseDdiVersion(c.text), c.version);

  EXPECT_EQ(CapDiskFree(1024), 1024);
  EXPECT_EQ(CapDiskFree(0x7FFFFFFFull), 2147483647);
  EXPECT_EQ(CapDiskFree(0x80000000ull), 2147483647);
  EXPECT_EQ(CapDiskFree(5ull << 40), 2147483647);  // shows as 2048 MB

  EXPECT_EQ(ClockMhz(2999999999.9), 2999);
  EXPECT_EQ(ClockMhz(0.0), 0);

  EXPECT_STREQ(FormatCheckMark(0), "○ ");
  EXPECT_STREQ(FormatCheckMark(static_cast<int32_t>(0x8876086A)), "× ");
  EXPECT_STREQ(FormatCheckMark(static_cast<int32_t>(0x8876086C)), "？ ");
  EXPECT_STREQ(FormatCheckMark(static_cast<int32_t>(0x80004005)), "－ ");
}

// Counters that advance a step per read: the tick count jumps a second after its first
// read, the performance counter runs at 10 MHz and the time-stamp counter at 3 GHz.
int64_t g_performance = 0;
uint64_t g_stamp = 0;
uint32_t g_ticks = 0;
int64_t Performance() {
  int64_t value = g_performance;
  g_performance += 10;  // each read costs 1 µs
  return value;
}
int64_t Frequency() { return 10000000; }
uint64_t Stamp() { return g_stamp; }
uint32_t Ticks() {
  uint32_t value = g_ticks;
  if (g_ticks == 0) {
    g_ticks = 1000;
    g_performance += 10000000;  // one second passes during the wait
    g_stamp += 3000000000ull;
  }
  return value;
}

TEST(SystemInfoTest, ClockMeasurementTakesOffTheCounterCost) {
  ClockSources sources = {Performance, Frequency, Stamp, Ticks};
  double hz = MeasureCpuClockWith(sources);
  // t0 = 0, t1 = 10, t2 = 10000020: the interval is t2 - t1 - (t1 - t0) = 10000000.
  EXPECT_DOUBLE_EQ(hz, 3e9);
  EXPECT_EQ(ClockMhz(hz), 3000);
}

}  // namespace
