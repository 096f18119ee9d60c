/*
 * Holds the system report's pure computations: the Windows version table, the version comparison,
 * the DDI number parser, the disk and clock figures and the format-check marks. The clock
 * measurement takes its counters as function pointers, so it runs the same over the real ones or
 * over others.
 */
#include "base/system_info.h"

#include <climits>

std::string WindowsVersionName(const OsVersion& v, int* major, int* minor) {
  // An unknown platform id keeps these 5.1 defaults and an empty name.
  int outMajor = 5;
  int outMinor = 1;
  std::string name;
  int vMajor = static_cast<int>(v.major);
  int vMinor = static_cast<int>(v.minor);
  switch (v.platformId) {
    case 0:
      name = "Windows 3.1";
      outMajor = 1;
      outMinor = 0;
      break;
    case 1:
      if (v.minor == 0) name = "Windows 95";
      if (v.minor == 10) name = "Windows 98";
      if (v.minor == 90) name = "Windows Me";
      outMajor = 1;
      outMinor = vMinor;
      break;
    case 2:
      outMajor = vMajor;
      outMinor = vMinor;
      if (v.major == 3) name = "Windows NT 3.51";
      if (v.major == 4) name = "Windows NT 4.0";
      if (v.major == 5 && v.minor == 0) name = "Windows 2000";
      if (v.major == 5 && v.minor == 1) name = "Windows XP";
      if (v.major == 5 && v.minor == 2) name = "Windows XP Professional x64 Edition ?";
      if (v.major == 6 && v.minor == 0) name = "Windows Vista";
      if (v.major == 6 && v.minor == 1) name = "Windows 7";
      break;
    default:
      break;
  }
  if (major) *major = outMajor;
  if (minor) *minor = outMinor;
  return name;
}

std::string WindowsVersionText(const OsVersion& v) {
  return WindowsVersionName(v, nullptr, nullptr) + " " + v.servicePack + " PID " +
         std::to_string(static_cast<int>(v.platformId)) + " Build " +
         std::to_string(static_cast<int>(v.build));
}

bool VersionAtLeast(int major, int minor, int wantMajor, int wantMinor) {
  return major > wantMajor || (major == wantMajor && minor >= wantMinor);
}

int ParseDdiVersion(const char* text) {
  if (!text) return kUnknownDdiVersion;
  long long value = 0;
  for (const char* p = text; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    // Stops at the first value above INT_MAX, so a long run of digits cannot overflow the 64-bit
    // total.
    if (value > INT_MAX) return kUnknownDdiVersion;
  }
  return value == 0 ? kUnknownDdiVersion : static_cast<int>(value);
}

int32_t CapDiskFree(uint64_t bytes) {
  // 0x80000000 bytes or more come out as INT32_MAX.
  return bytes >= 0x80000000ull ? INT32_MAX : static_cast<int32_t>(bytes);
}

int ClockMhz(double hz) { return static_cast<int>(hz * 1e-6); }

const char* FormatCheckMark(int32_t result) {
  constexpr int32_t kNotAvailable = static_cast<int32_t>(0x8876086A);
  constexpr int32_t kInvalidCall = static_cast<int32_t>(0x8876086C);
  if (result >= 0) return "○ ";
  if (result == kNotAvailable) return "× ";
  if (result == kInvalidCall) return "？ ";
  return "－ ";
}

double MeasureCpuClockWith(const ClockSources& s) {
  int64_t t0 = s.performanceCounter();
  int64_t t1 = s.performanceCounter();
  uint64_t c0 = s.timeStamp();
  uint32_t start = s.tickCount();
  // The unsigned difference stays right when the tick counter wraps between the two reads.
  while (s.tickCount() - start < 1000) {
  }
  int64_t t2 = s.performanceCounter();
  uint64_t c1 = s.timeStamp();
  int64_t frequency = s.performanceFrequency();
  // With t0=100, t1=110 and t2=3,000,120 the interval is 3,000,010 less 10, or 3,000,000 counts;
  // at a frequency of 3,000,000 that is 1 s, so 2,400,000,000 time stamps give 2.4e9 Hz.
  int64_t interval = (t2 - t1) - (t1 - t0);
  if (interval <= 0 || frequency <= 0) return 0.0;
  return static_cast<double>(c1 - c0) /
         (static_cast<double>(interval) / static_cast<double>(frequency));
}
