#pragma once
// The system report: at start-up both programs describe the machine in the report file
// (operating system, processor, memory, free disk space); the game adds the display
// lines once its display is up. A few probes also serve the programs as queries: the
// Windows version test, the video-memory query and the display driver's DDI version.
// The display state and the DirectX objects come from the drawing layer through
// base/display_link.h.

#include <windows.h>

#include <cstdint>
#include <string>

#include "base/system_info.h"

struct CpuInfo {
  char brand[256] = {};   // from the extended leaves 0x80000002..4; empty without them
  char vendor[256] = {};  // leaf 0: EBX, EDX, ECX
  int32_t hasMmx = 0;
  int32_t hasSse = 0;
  int32_t hasSse2 = 0;
  int32_t has3DNow = 0;
  int32_t has3DNowExt = 0;
  double clock = 0.0;     // Hz, from MeasureCpuClock
};

// Appends "OS", "CPU", "Mem Total/Free", "Vir Total/Free" and "HD Free" to the report;
// false (nothing written) when the report cannot be opened. Takes about a second (the
// processor clock is measured over one second).
bool ReportSystemInfo();
// Appends "Mode" and "Bpp", then the DirectDraw figures or, on the Direct3D path, the
// DirectX lines (ReportDirectXInfo); false when the report cannot be opened.
bool ReportDisplayInfo(int full);
// The Direct3D part of the display lines, appended to text: what the DirectX diagnostics
// provider and the device report about every display adapter (with full: the
// capability record and the format table). False without Direct3D or when COM or the
// provider cannot be started; the text then holds what was gathered before.
bool ReportDirectXInfo(std::string& text, int full);

// The running Windows version: its full report text into text[size] (when text is not
// null) and the numbers the programs compare.
void GetWindowsVersionName(char* text, size_t size, int* major, int* minor);
bool IsWindowsVersionAtLeast(int major, int minor);

bool GetMemoryStatus(MEMORYSTATUSEX* status);
void GetCpuName(CpuInfo* info);
// The time-stamp counter's rate in Hz, measured over one second.
double MeasureCpuClock();
// Replaces the counters MeasureCpuClock uses (tests run it without the one-second wait);
// null restores the system's counters.
void SetCpuClockSources(const ClockSources* sources);
// Free bytes available to the caller on the drive of root (the current drive for null),
// at most 2147483647; 0 when the query is missing or fails.
int32_t GetDiskFree(const char* root);
// DirectDraw video memory in whole megabytes; 0 and 0 without a DirectDraw object.
void GetVideoMemory(int* total, int* free);
// The major DDI version of the first display device, or 99999 when it cannot be read.
int GetDDIVersion();
