// Timing of one game frame on each drawing path: a full 640 × 480 background and 1,000
// keyed 32 × 32 sprites from the character sheet, drawn and presented in a 640 × 480
// window (through the sorted sprite batch on Direct3D, through blits on DirectDraw); then
// the text of a frame: a full status window's worth of labels and values and a results
// box with its hint, with the game's own setting (no glyph sheets) and with the glyph
// sheets. Prints milliseconds per frame and the share of the 16.7 ms budget of 60 frames
// per second. Run it in the program folder (it reads bmp\...). Not a test.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "base/report.h"  // hMainWnd
#include "game/draw/draw.h"
#include "game/draw/font.h"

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

void DrawFrame(const Sprite* sprites) {
  DDBltFast(&BackBuffer, 0, 0, 640, 480, &g_SurfaceData[kTitle], 0, 0, 0);
  DDBeginSpriteBatch(1);
  DDAddSpriteTexture(&g_SurfaceData[kCharacter]);
  for (int i = 0; i < kSprites; ++i)
    DDBltFast(&BackBuffer, sprites[i].x, sprites[i].y, 32, 32, &g_SurfaceData[kCharacter],
              sprites[i].cellX, sprites[i].cellY, 1);
  DDEndSpriteBatch();
}

// One frame's text: the status window (labels and values of the player and two others,
// the time, the score and the lives; the time changes every 60 frames) and the results box
// with five rows and its hint.
void DrawTextFrame(Font* fonts, int frame) {
  DDFillPal(&BackBuffer, 16);
  Font& small = fonts[0];
  Font& text = fonts[1];
  fonts[1].DrawWindow(&BackBuffer, 0, 0, 640, 48);
  const char* names[] = {"PLAYER", "ボス", "なかま"};
  for (int i = 0; i < 3; ++i) {
    const int x = 8 + 208 * i;
    small.Draw(&BackBuffer, x, 4, names[i]);
    small.Draw(&BackBuffer, x, 16, "HP");
    small.DrawF(&BackBuffer, x + 24, 16, "%6d/%6d", 120 - i * 10, 200);
    small.Draw(&BackBuffer, x, 28, "SP");
    small.DrawF(&BackBuffer, x + 24, 28, "%6d/%6d", 40 + i, 50);
  }
  text.DrawF(&BackBuffer, 440, 56, "TIME %3d", 300 - frame / 60);
  text.Draw(&BackBuffer, 440, 72, "SCORE 0012345");
  text.Draw(&BackBuffer, 440, 88, "LIFE 3");

  const char* labels[] = {"スコア", "残り時間", "クリアタイム", "残りＨＰ", "残りＳＰ"};
  const char* values[] = {"12345", "287", "00:13.52", "120", "40"};
  text.DrawWindow(&BackBuffer, 160, 160, 320, 5 * 32);
  for (int i = 0; i < 5; ++i) {
    text.Draw(&BackBuffer, 176, 160 + 32 * i, labels[i]);
    text.Draw(&BackBuffer, 384, 160 + 32 * i, values[i]);
  }
  text.Draw(&BackBuffer, 96, 400, "Ｆ３キーでランキングに登録します");
}

// Milliseconds per frame of `draw` on one path, after loading the table's entries, or a
// negative value when the display cannot start.
double TimePath(HWND wnd, bool d3d, const int* entries, int count,
                const std::function<bool()>& setUp, const std::function<void(int)>& draw,
                const std::function<void()>& tearDown) {
  if (!DDInit(d3d, wnd, 640, 480, 32, 0, 1, 1, 60, 0, g_SurfaceData, g_SurfaceFileData,
              kSurfaceTableSize, 0)) {
    DDUnInit();
    return -1;
  }
  if (d3d) LinkSurfaceTables(g_SurfaceData);
  if (!DDLoadPaletteFromFile(g_DDPalette, "bmp\\plt\\Palette.bmp") ||
      !DDSetTransmit("bmp\\plt\\Palette.bmp") || !DDLoadSurfaces(g_SurfaceData, entries, count) ||
      !setUp()) {
    tearDown();
    DDUnInit();
    return -1;
  }
  auto frame = [&](int i) {
    draw(i);
    if (d3d) DDFlip(0, 0, nullptr);
    else DDPresent(0, 0);
    Pump();
  };
  for (int i = 0; i < kWarmUp; ++i) frame(i);
  LARGE_INTEGER frequency, start, end;
  ::QueryPerformanceFrequency(&frequency);
  ::QueryPerformanceCounter(&start);
  for (int i = 0; i < kFrames; ++i) frame(i);
  ::QueryPerformanceCounter(&end);
  tearDown();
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
  const int spriteEntries[] = {kCharacter, kTitle};
  for (bool d3d : {true, false}) {
    double ms = TimePath(
        wnd, d3d, spriteEntries, 2, [] { return true; },
        [&](int) { DrawFrame(sprites); }, [] {});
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
  // The text of a frame, with the game's setting of the glyph sheets (none) and with them.
  const int textEntries[] = {1, 45, 50};
  static Font fonts[kFontCount];
  for (bool d3d : {true, false}) {
    for (int cache : {0, 2}) {
      FONTDATA descs[kFontCount];
      for (int i = 0; i < kFontCount; ++i) {
        descs[i] = g_FontDesc[i];
        if (descs[i].nFastMode == 2) descs[i].nFastMode = cache;
      }
      const double ms = TimePath(
          wnd, d3d, textEntries, 3, [&] { return CreateFonts(fonts, descs, kFontCount); },
          [&](int i) { DrawTextFrame(fonts, i); },
          [&] {
            for (Font& f : fonts) f.Release();
          });
      const std::string name = std::string(d3d ? "Direct3D" : "DirectDraw") +
                               (cache ? ", glyph sheets" : ", no glyph sheets");
      if (ms < 0) {
        std::printf("text on %-30s: the display could not start\n", name.c_str());
        status = 1;
        continue;
      }
      std::printf("text on %-30s: %.2f ms per frame, %.0f%% of the %.1f ms budget "
                  "(status window and results box, %d frames)\n",
                  name.c_str(), ms, ms * 100.0 / kBudgetMs, kBudgetMs, kFrames);
    }
  }
  ::DestroyWindow(wnd);
  return status;
}
