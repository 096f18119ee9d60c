#pragma once
// The parts of the system report that are plain arithmetic and tables: the Windows
// version names, the processor clock measurement over replaceable counters, the DDI
// version text, and the figures as the report prints them.

#include <cstdint>
#include <string>

struct OsVersion {
  uint32_t platformId = 0;
  uint32_t major = 0;
  uint32_t minor = 0;
  uint32_t build = 0;
  std::string servicePack;
};

// The version's name by the table (an empty name for a version not in it), with the
// numbers the programs compare: 5.1 by default, major 1 for the Windows 9x family.
std::string WindowsVersionName(const OsVersion& version, int* major, int* minor);
// The report's full text: "<name> <service pack> PID <platform id> Build <build>".
std::string WindowsVersionText(const OsVersion& version);
// True when major.minor is at least wantMajor.wantMinor.
bool VersionAtLeast(int major, int minor, int wantMajor, int wantMinor);

// The leading decimal digits of a DDI version text ("9 (or higher)" gives 9); 99999
// when the text does not begin with a digit or the number is 0.
int ParseDdiVersion(const char* text);
constexpr int kUnknownDdiVersion = 99999;

// Free disk bytes as the report takes them: at most 2147483647.
int32_t CapDiskFree(uint64_t bytes);
// A clock in Hz as whole megahertz, truncated toward zero.
int ClockMhz(double hz);
// The mark of one cell of the format table for the result of a format check:
// "○ " success, "× " not available, "？ " invalid call, "－ " any other failure.
const char* FormatCheckMark(int32_t result);

// The counters the processor clock is measured with.
struct ClockSources {
  int64_t (*performanceCounter)();
  int64_t (*performanceFrequency)();
  uint64_t (*timeStamp)();
  uint32_t (*tickCount)();
};
// The time-stamp counter's rate in Hz over a wait of at least 1000 ticks, with the
// counter call's own cost taken off the interval; 0 when the interval comes out empty.
double MeasureCpuClockWith(const ClockSources& sources);
