#pragma once
// The start-up's choice of the screen mode: window or full screen, colour depth and
// vertical sync from the System.ini settings, the desktop, the Windows version and the
// System record's default depths, and whether the display can run that way.
#include <cstdint>
#include <string>

class cEdSystem;
class cSystemIni;

// ShowWindow's commands used here (the Windows values).
constexpr int kShowMaximized = 3;  // SW_SHOWMAXIMIZED

struct ScreenMode {
  bool ok = false;
  int32_t windowMode = 0;  // 1 a window, 0 full screen
  int32_t depth = 0;       // 8, 16 or 32 when ok
  int32_t vsync = 0;       // the VSync setting after the decision (0 or 1 when ok)
  int32_t videoStretch = 0;  // DD_VideoStretch after the decision (0 at 8 bits)
  int showCommand = 0;     // how the main window is shown
  std::string error;       // the box text when not ok
};

// The two texts of a refused mode.
extern const char* const kWindowDepthMismatchText;
extern const char* const kBadScreenModeText;

// settings: Direct3D already 0 or 1. desktopDepth: the desktop's bits per pixel (read
// in window mode only). windows6: Windows 6.0 or later. showCommand: the program's own.
ScreenMode DecideScreenMode(const cSystemIni& settings, int desktopDepth, bool windows6,
                            const cEdSystem& system, int showCommand);

// Stores the decision in the settings: Bpp the chosen depth, VSync and DD_VideoStretch.
void ApplyScreenMode(const ScreenMode& mode, cSystemIni& settings);
