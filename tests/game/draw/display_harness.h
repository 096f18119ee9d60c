#pragma once
// A display of the drawing layer for the test programs: a window, DDInit on one path,
// depth and mode, the program palette and transparent colour from the default
// Palette.bmp, small 8-bit fixture bitmaps, and pixel read-back through the lock record.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/draw/draw.h"

struct DisplayConfig {
  const char* name;
  int direct3d;
  int bpp;
  int windowed;
};

// The configurations the private X display can run: windows at the desktop's depth (32,
// or 16 after an emulated desktop mode change) and full screen in the display's one size.
extern const DisplayConfig kWindow32D3D;
extern const DisplayConfig kWindow32DD;
extern const DisplayConfig kWindow16DD;
extern const DisplayConfig kFull16D3D;
extern const DisplayConfig kFull32D3D;
extern const DisplayConfig kFull8DD;
extern const DisplayConfig kFull16DD;
extern const DisplayConfig kFull32DD;
// A configuration's name as a test name (spaces become underscores).
std::string ConfigTestName(const DisplayConfig& config);

// The desktop at the private display's size and the given depth (ChangeDisplaySettings
// flags: CDS_FULLSCREEN for a while, CDS_UPDATEREGISTRY as the mode a restore goes back to).
bool SetDesktopMode(int bpp, DWORD flags);
// The desktop at its own mode (1024x768, 32 bits a pixel), made the registry's mode too.
void SetDesktopToItsOwnMode();

// Copies the default bitmaps of the program folder (bmp\...) into the current folder once.
void CopyDefaultBitmaps();
// The program palette's colour table as written in Palette.bmp (blue, green, red, 0).
const std::vector<uint8_t>& ProgramColourTable();
// Writes an 8-bit bitmap with the program palette (pixels row by row from the top).
void WriteIndexedBmp(const std::string& path, int w, int h, const std::vector<uint8_t>& pixels);

class DisplayHarness {
 public:
  ~DisplayHarness();
  // The window, the display, the palette and the transparent colour; false with a
  // message in Failure() when something refused, followed by the last lines of the error
  // log and the report.
  bool Start(const DisplayConfig& config);
  void Stop();
  const std::string& Failure() const { return failure_; }
  // What a failed case's output shows of the display: the desktop's mode, whether the
  // window is in the foreground and the primary and back buffer are lost, and the last
  // lines of the error log and the report.
  std::string Describe() const;
  HWND Window() const { return wnd_; }
  const DisplayConfig& Config() const { return config_; }

 private:
  bool StartOnce(const DisplayConfig& config);

  HWND wnd_ = nullptr;
  bool desktopChanged_ = false;
  DisplayConfig config_ = {};
  std::string failure_;
};

// A pixel read through the lock record, decoded to compare across layouts: palette index
// at 8 bits, 0xRRGGBB at 32 bits, and the 5-bit fields of each channel at 16 bits (so a
// 6-bit green counts at 5-bit precision).
uint32_t Decode(const DDSurfaceLock& lock, int x, int y);
// The decoded pixels of a rectangle of a surface, row by row (empty when it cannot be
// locked).
std::vector<uint32_t> ReadBack(DDSURFACEDATA* sd, int w, int h, int x0 = 0, int y0 = 0);
// A surface shown on the back buffer and read back (the first w × h pixels) by another
// thread, as a nested frame loop's thread shows what this thread drew and handed over
// (DDCommitDrawing), and then by this thread: both pictures, and how many pixels differ
// (-1 when their sizes differ).
struct HandedOverPictures {
  std::vector<uint32_t> other, same;
  int differing = -1;
};
HandedOverPictures ShowOnAnotherThreadAndThisOne(DDSURFACEDATA* sd, int w, int h,
                                                 int transparent);
// The pixels of a rectangle that differ from a background value.
int CountDiffering(const std::vector<uint32_t>& pixels, int width, int x0, int y0, int w, int h,
                   uint32_t background);
// The raw pixel value.
uint32_t Raw(const DDSurfaceLock& lock, int x, int y);
// The decoded form of an opaque colour on a surface of the current display.
uint32_t DecodeRgb(uint8_t r, uint8_t g, uint8_t b);
// The decoded colour of a program palette entry.
uint32_t DecodePalette(int index);

// Appends the error log's lines since the start of the program (the log is on in tests).
std::string ErrorLogText();
