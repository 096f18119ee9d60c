// Timing of one game frame on each drawing path: a full 640 × 480 background and 1,000
// keyed 32 × 32 sprites from the character sheet, drawn and presented in a 640 × 480
// window (through the sorted sprite batch on Direct3D, through blits on DirectDraw).
// Prints milliseconds per frame and the share of the 16.7 ms budget of 60 frames per
// second. Run it in the program folder (it reads bmp\...). Not a test.

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "base/report.h"  // hMainWnd
#include "game/draw/draw.h"

namespace {

constexpr int kSprites = 1000;
constexpr int kWarmUp = 20;
constexpr int kFrames = 300;
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr int kCharacter = 4, kTitle = 47;

HWND CreateFrameWindow() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = ::DefWindowProcA;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.lpszClassName = "KorvaneFrameTiming";
  ::RegisterClassA(&wc);
  RECT rc = {0, 0, 640, 480};
  ::AdjustWindowRectEx(&rc, WS_OVERLAPPEDWINDOW, FALSE, 0);
  HWND wnd = ::CreateWindowExA(0, wc.lpszClassName, "frame timing", WS_OVERLAPPEDWINDOW, 100, 100,
                               rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr,
                               wc.hInstance, nullptr);
  ::ShowWindow(wnd, SW_SHOW);
  return wnd;
}

void Pump() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
}

struct Sprite {
  int x, y, cellX, cellY;
};

void DrawFrame(const Sprite* sprites, bool d3d) {
  DDBltFast(&BackBuffer, 0, 0, 640, 480, &g_SurfaceData[kTitle], 0, 0, 0);
  DDBeginSpriteBatch(1);
  DDAddSpriteTexture(&g_SurfaceData[kCharacter]);
  for (int i = 0; i < kSprites; ++i)
    DDBltFast(&BackBuffer, sprites[i].x, sprites[i].y, 32, 32, &g_SurfaceData[kCharacter],
              sprites[i].cellX, sprites[i].cellY, 1);
  DDEndSpriteBatch();
  if (d3d) DDFlip(0, 0, nullptr);
  else DDPresent(0, 0);
}

// Milliseconds per frame on one path, or a negative value when the display cannot start.
double TimePath(HWND wnd, bool d3d, const Sprite* sprites) {
  if (!DDInit(d3d, wnd, 640, 480, 32, 0, 1, 1, 60, 0, g_SurfaceData, g_SurfaceFileData,
              kSurfaceTableSize, 0)) {
    DDUnInit();
    return -1;
  }
  if (d3d) LinkSurfaceTables(g_SurfaceData);
  const int entries[] = {kCharacter, kTitle};
  if (!DDLoadPaletteFromFile(g_DDPalette, "bmp\\plt\\Palette.bmp") ||
      !DDSetTransmit("bmp\\plt\\Palette.bmp") || !DDLoadSurfaces(g_SurfaceData, entries, 2)) {
    DDUnInit();
    return -1;
  }
  for (int i = 0; i < kWarmUp; ++i) {
    DrawFrame(sprites, d3d);
    Pump();
  }
  LARGE_INTEGER frequency, start, end;
  ::QueryPerformanceFrequency(&frequency);
  ::QueryPerformanceCounter(&start);
  for (int i = 0; i < kFrames; ++i) {
    DrawFrame(sprites, d3d);
    Pump();
  }
  ::QueryPerformanceCounter(&end);
  DDUnInit();
  return (end.QuadPart - start.QuadPart) * 1000.0 / frequency.QuadPart / kFrames;
}

}  // namespace

int main() {
  HWND wnd = CreateFrameWindow();
  hMainWnd = wnd;
  Pump();
  static Sprite sprites[kSprites];
  std::srand(7);
  for (Sprite& s : sprites) {
    s.x = std::rand() % (640 - 32);
    s.y = std::rand() % (480 - 32);
    s.cellX = (std::rand() % 20) * 32;  // frames, including those of the mirrored half
    s.cellY = (1 + std::rand() % 12) * 32;
  }
  int status = 0;
  for (bool d3d : {true, false}) {
    double ms = TimePath(wnd, d3d, sprites);
    const char* name = d3d ? "Direct3D (sprite batch)" : "DirectDraw (blits)";
    if (ms < 0) {
      std::printf("%-24s: the display could not start\n", name);
      status = 1;
      continue;
    }
    std::printf("%-24s: %.2f ms per frame, %.0f%% of the %.1f ms budget "
                "(1 background + %d sprites, %d frames)\n",
                name, ms, ms * 100.0 / kBudgetMs, kBudgetMs, kSprites, kFrames);
  }
  ::DestroyWindow(wnd);
  return status;
}
