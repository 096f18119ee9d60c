// Timing of the play scene's frames on the heavy stage (heavy_stage.h) with drawing, in a
// 640 x 480 window at 32 bits on the Direct3D and the DirectDraw path: each frame runs the
// play logic, draws through the drawing layer's canvas and presents. Prints the mean and
// worst milliseconds of a frame split into play logic and drawing (the scene's frame
// drawing and the present), with their share of the 16.7 ms of a frame at 60 frames a
// second. It then draws the copies of one recorded frame (same sources, same count)
// straight through ID3DXSprite on Direct3D and through BltFast on DirectDraw, with the same
// present, and prints our drawing time as a ratio of that bare loop. On DirectDraw it also
// times keyed and plain copies of the same pixels as many small copies and as a few wide
// ones, onto the back buffer and onto an off-screen surface: what one copy costs beyond its
// pixels. Run it in the program folder (it reads bmp\...). Not a test:
// scripts/run-benchmarks.sh runs it under Wine on a private X display.

#include <windows.h>
#include <d3d9.h>
#include <d3dx9.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include "base/report.h"  // hMainWnd
#include "base/timing.h"
#include "game/draw/draw.h"
#include "game/draw/draw_internal.h"
#include "game/draw/font.h"
#include "game/play/game_fonts.h"
#include "game/play/scene_canvas_win.h"
#include "tests/game/play/harness/heavy_stage.h"

namespace {

constexpr int kW = 640, kH = 480;
constexpr int kSettle = 60;  // frames that settle the characters on their floors
constexpr int kFrames = 600;
constexpr double kBudgetMs = 1000.0 / 60.0;

double Now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    ::QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  ::QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// The drawing layer's canvas, noting when the scene's frame drawing starts (it first asks
// for the background pictures) and ends (it last steps the screen colour), and how long
// each layer of it takes (the rest of the frame drawing is the characters, the effects
// and what play leaves to the drawing).
class TimedCanvas : public cDrawLayerSceneCanvas {
 public:
  enum Layer { kBackgrounds, kBlocks, kBatches, kPlayer, kStatus, kTime, kColour, kLayers };
  static constexpr const char* kLayerNames[kLayers] = {
      "backgrounds", "blocks", "batches (items, characters, shots)", "player", "status window",
      "time", "screen colour"};

  std::vector<cLayerPicture> LayerPictures() override {
    drawStart = Now();
    return cDrawLayerSceneCanvas::LayerPictures();
  }
  void Backgrounds(const std::vector<cLayerDraw>& plan) override {
    Timed(kBackgrounds, [&] { cDrawLayerSceneCanvas::Backgrounds(plan); });
  }
  void Blocks(cBlockMap& map, const std::vector<cBlockDraw>& plan) override {
    Timed(kBlocks, [&] { cDrawLayerSceneCanvas::Blocks(map, plan); });
  }
  void BeginBatch() override {
    batchStart = Now();
    cDrawLayerSceneCanvas::BeginBatch();
  }
  void EndBatch() override {
    cDrawLayerSceneCanvas::EndBatch();
    layerMs[kBatches] += Now() - batchStart;
  }
  void Player(cPlayerChara& player, int hold) override {
    Timed(kPlayer, [&] { cDrawLayerSceneCanvas::Player(player, hold); });
  }
  void Status(const cStatusLayout& layout) override {
    Timed(kStatus, [&] { cDrawLayerSceneCanvas::Status(layout); });
  }
  void TimeLimit(int hasTimeLimit, int32_t timeLeft, int32_t warningTime, int tick) override {
    Timed(kTime, [&] {
      cDrawLayerSceneCanvas::TimeLimit(hasTimeLimit, timeLeft, warningTime, tick);
    });
  }
  void ScreenColour(cScreenColour& state, int hold) override {
    Timed(kColour, [&] { cDrawLayerSceneCanvas::ScreenColour(state, hold); });
    drawEnd = Now();
  }

  double drawStart = 0, drawEnd = 0, batchStart = 0;
  double layerMs[kLayers] = {};

 private:
  template <class Draw>
  void Timed(Layer layer, Draw draw) {
    const double start = Now();
    draw();
    layerMs[layer] += Now() - start;
  }
};

// The font descriptions as the game makes them with the default project's System.ini: the
// fonts that leave their cache to the settings draw from glyph sheets (D3D_FontCache=1 and
// DD_FontCache=1 there).
std::vector<FONTDATA> GameFonts() {
  std::vector<FONTDATA> descs(g_FontDesc, g_FontDesc + kFontCount);
  for (FONTDATA& desc : descs) {
    if (desc.nFastMode == 2) desc.nFastMode = 1;
  }
  return descs;
}

HWND CreateFrameWindow() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = ::DefWindowProcA;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.lpszClassName = "KorvanePlayDrawTiming";
  ::RegisterClassA(&wc);
  RECT rc = {0, 0, kW, kH};
  ::AdjustWindowRectEx(&rc, WS_OVERLAPPEDWINDOW, FALSE, 0);
  HWND wnd = ::CreateWindowExA(0, wc.lpszClassName, "play draw timing", WS_OVERLAPPEDWINDOW,
                               100, 100, rc.right - rc.left, rc.bottom - rc.top, nullptr,
                               nullptr, wc.hInstance, nullptr);
  ::ShowWindow(wnd, SW_SHOW);
  return wnd;
}

void Pump() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
}

void Present(bool d3d) {
  if (d3d) {
    DDFlip(0, 0, nullptr);
  } else {
    DDPresent(0, 0);
  }
  Pump();
}

// The stand-ins' log of calls grows by thousands of entries a frame; the game keeps none.
void ClearStandInLog() {
  FakeLog().calls.clear();
  FakeLog().triggers.clear();
}

uint32_t FixedClock() { return 424242; }

struct Spread {
  double sum = 0, worst = 0;
  void Add(double ms) {
    sum += ms;
    worst = std::max(worst, ms);
  }
  double Mean() const { return sum / kFrames; }
};

void PrintSpread(const char* what, const Spread& s) {
  std::printf("  %-22s mean %7.3f ms (%5.1f%%)  worst %7.3f ms (%5.1f%%)\n", what, s.Mean(),
              100 * s.Mean() / kBudgetMs, s.worst, 100 * s.worst / kBudgetMs);
}

// The recorded quads drawn straight through ID3DXSprite, presented as the game presents;
// milliseconds per frame, or a negative value when the sprite cannot be made.
double TimeBareSprites(const std::vector<DDQuadRecord>& quads) {
  ID3DXSprite* sprite = nullptr;
  if (FAILED(::D3DXCreateSprite(lpDevice, &sprite))) return -1;
  auto frame = [&]() {
    if (DDBeginScene()) {
      sprite->Begin(D3DXSPRITE_ALPHABLEND);
      for (const DDQuadRecord& q : quads) {
        if (!q.src || !q.src->lpDT || !q.src->lpDT->lpTexture) continue;
        const RECT from = {q.sx, q.sy, q.sx + q.sw, q.sy + q.sh};
        D3DXMATRIX place;
        const D3DXVECTOR2 scale(static_cast<float>(q.w) / static_cast<float>(q.sw),
                                static_cast<float>(q.h) / static_cast<float>(q.sh));
        const D3DXVECTOR2 at(static_cast<float>(q.x), static_cast<float>(q.y));
        ::D3DXMatrixTransformation2D(&place, nullptr, 0.0f, &scale, nullptr, 0.0f, &at);
        sprite->SetTransform(&place);
        sprite->Draw(q.src->lpDT->lpTexture, &from, nullptr, nullptr, 0xFFFFFFFF);
      }
      sprite->End();
    }
    Present(true);
  };
  for (int i = 0; i < kSettle; ++i) frame();
  const double start = Now();
  for (int i = 0; i < kFrames; ++i) frame();
  const double ms = (Now() - start) / kFrames;
  sprite->Release();
  return ms;
}

// The recorded copies drawn straight through BltFast (Blt where they stretch) onto the back
// buffer, presented as the game presents; milliseconds per frame.
double TimeBareBltFast(const std::vector<DDQuadRecord>& copies) {
  IDirectDrawSurface7* back = BackBuffer.lpDD ? BackBuffer.lpDD->lpSurface : nullptr;
  if (!back) return -1;
  auto frame = [&]() {
    for (const DDQuadRecord& c : copies) {
      if (!c.src || !c.src->lpDD || !c.src->lpDD->lpSurface) continue;
      RECT from = {c.sx, c.sy, c.sx + c.sw, c.sy + c.sh};
      if (c.w == c.sw && c.h == c.sh) {
        back->BltFast(c.x, c.y, c.src->lpDD->lpSurface, &from,
                      (c.keyed ? DDBLTFAST_SRCCOLORKEY : 0) | DDBLTFAST_WAIT);
      } else {
        RECT to = {c.x, c.y, c.x + c.w, c.y + c.h};
        back->Blt(&to, c.src->lpDD->lpSurface, &from, DDBLT_WAIT | (c.keyed ? DDBLT_KEYSRC : 0),
                  nullptr);
      }
    }
    Present(false);
  };
  for (int i = 0; i < kSettle; ++i) frame();
  const double start = Now();
  for (int i = 0; i < kFrames; ++i) frame();
  return (Now() - start) / kFrames;
}

// What a DirectDraw copy costs beyond its pixels: the same 640 x 480 area copied from a
// 640 x 32 strip as 300 copies of 32 x 32 and as 15 copies of 640 x 32, keyed and plain,
// onto the back buffer and onto an off-screen surface (no present between the rounds).
void TimeCopySizes() {
  constexpr int kRounds = 200;
  DDSURFACEDATA strip, offscreen;
  if (!DDCreateSurface(&strip, 640, 32, 1, 0, 0, 0, 0) ||
      !DDCreateSurface(&offscreen, 640, 480, 0, 0, 0, 0, 0)) {
    std::printf("  copy sizes: the surfaces could not be made\n");
    DDReleaseSurface(&strip);
    return;
  }
  // Half of each cell opaque, half the key colour.
  DDFillRect(&strip, 0, 0, 640, 32, 0x00808080);
  for (int x = 0; x < 640; x += 32) DDFillRect(&strip, x, 16, 32, 16, g_dwTransparent);
  std::printf("  copies of a 640x480 area, ms per area (%d rounds):\n", kRounds);
  for (DDSURFACEDATA* dst : {&BackBuffer, &offscreen}) {
    IDirectDrawSurface7* to = dst->lpDD->lpSurface;
    IDirectDrawSurface7* from = strip.lpDD->lpSurface;
    for (int keyed : {1, 0}) {
      const DWORD flags = (keyed ? DDBLTFAST_SRCCOLORKEY : 0) | DDBLTFAST_WAIT;
      double ms[2];
      for (int wide : {0, 1}) {
        const double start = Now();
        for (int round = 0; round < kRounds; ++round) {
          for (int y = 0; y < 480; y += 32) {
            if (wide) {
              RECT all = {0, 0, 640, 32};
              to->BltFast(0, y, from, &all, flags);
            } else {
              for (int x = 0; x < 640; x += 32) {
                RECT cell = {x, 0, x + 32, 32};
                to->BltFast(x, y, from, &cell, flags);
              }
            }
          }
        }
        // A lock waits for the copies still pending on the surface.
        DDSURFACEDESC2 desc = {};
        desc.dwSize = sizeof(desc);
        if (SUCCEEDED(to->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr))) to->Unlock(nullptr);
        ms[wide] = (Now() - start) / kRounds;
      }
      std::printf("    %-11s %-6s 300 x 32x32 %7.3f ms (%.4f ms a copy); 15 x 640x32 %7.3f ms "
                  "(%.4f ms a copy)\n",
                  dst == &BackBuffer ? "back buffer" : "off-screen", keyed ? "keyed" : "plain",
                  ms[0], ms[0] / 300, ms[1], ms[1] / 15);
    }
  }
  DDReleaseSurface(&offscreen);
  DDReleaseSurface(&strip);
}

// One path: false when the display or the stage cannot start.
bool TimePath(HWND wnd, bool d3d) {
  const char* name = d3d ? "Direct3D" : "DirectDraw";
  if (!DDInit(d3d, wnd, kW, kH, 32, 0, 1, 1, 60, 0, g_SurfaceData, g_SurfaceFileData,
              kSurfaceTableSize, 0)) {
    std::printf("%s: the display could not start\n", name);
    DDUnInit();
    return false;
  }
  if (d3d) LinkSurfaceTables(g_SurfaceData);
  const std::vector<FONTDATA> fonts = GameFonts();
  if (!DDLoadPaletteFromFile(g_DDPalette, "bmp\\plt\\Palette.bmp") ||
      !DDSetTransmit("bmp\\plt\\Palette.bmp") || !CreateFonts(g_Fonts, fonts.data(), kFontCount)) {
    std::printf("%s: the palette or the fonts could not load\n", name);
    DDUnInit();
    return false;
  }
  bool ok = true;
  {
    StageHarness h;
    int tick = 0;
    TimedCanvas canvas;
    cSceneCanvas* previous = SetSceneCanvas(&canvas);
    if (!StartHeavyStage(h, &tick) || !canvas.LoadSceneSurfaces(PlayStage().m_vBackground, 1)) {
      std::printf("%s: the heavy stage did not set up\n", name);
      ok = false;
    } else {
      for (int i = 0; i < kSettle; ++i) {
        ++tick;
        h.Step();
        ClearStandInLog();
        Present(d3d);
      }
      Spread logic, drawing, whole, presentMs;
      std::fill(std::begin(canvas.layerMs), std::end(canvas.layerMs), 0.0);
      std::vector<DDQuadRecord> quads;
      for (int frame = 0; frame < kFrames; ++frame) {
        ++tick;
        const bool record = frame == kFrames - 1;
        if (record) DDRecordQuads(&quads);
        const double start = Now();
        h.Step();
        const double stepped = Now();
        Present(d3d);
        const double end = Now();
        if (record) DDRecordQuads(nullptr);
        ClearStandInLog();
        const double draw = canvas.drawEnd - canvas.drawStart + (end - stepped);
        logic.Add(stepped - start - (canvas.drawEnd - canvas.drawStart));
        drawing.Add(draw);
        presentMs.Add(end - stepped);
        whole.Add(end - start);
      }
      const cPlayGlobals& g = PlayGlobals();
      std::printf("%s, window 640x480x32, heavy stage (%d characters, %d shots, %d items), "
                  "%d frames:\n",
                  name, static_cast<int>(g.charas.size()), static_cast<int>(g.shots.size()),
                  static_cast<int>(g.items.size()), kFrames);
      PrintSpread("play logic", logic);
      PrintSpread("drawing and present", drawing);
      PrintSpread("whole frame", whole);
      std::printf("  where the drawing goes (mean ms):");
      double layers = 0;
      for (int i = 0; i < TimedCanvas::kLayers; ++i) {
        const double ms = canvas.layerMs[i] / kFrames;
        layers += ms;
        std::printf(" %s %.3f;", TimedCanvas::kLayerNames[i], ms);
      }
      std::printf(" the rest of the frame drawing %.3f\n",
                  drawing.Mean() - presentMs.Mean() - layers);
      PrintSpread("present", presentMs);
      if (d3d) {
        const double bare = TimeBareSprites(quads);
        if (bare > 0) {
          std::printf("  bare ID3DXSprite loop  %7.3f ms for the same %d quads; our drawing "
                      "%.2fx of it (goal 1.2x)\n",
                      bare, static_cast<int>(quads.size()), drawing.Mean() / bare);
        } else {
          std::printf("  bare ID3DXSprite loop: the sprite could not be made\n");
        }
      } else {
        const double bare = TimeBareBltFast(quads);
        if (bare > 0) {
          std::printf("  bare BltFast loop      %7.3f ms for the same %d copies; our drawing "
                      "%.2fx of it (goal 1.2x)\n",
                      bare, static_cast<int>(quads.size()), drawing.Mean() / bare);
        } else {
          std::printf("  bare BltFast loop: no back buffer\n");
        }
        TimeCopySizes();
      }
    }
    canvas.ReleaseSceneSurfaces();
    SetSceneCanvas(previous);
  }
  for (Font& font : g_Fonts) font.Release();
  DDUnInit();
  return ok;
}

}  // namespace

int main() {
  SetTimeSource(&FixedClock);
  HWND wnd = CreateFrameWindow();
  hMainWnd = wnd;
  Pump();
  int status = 0;
  for (bool d3d : {true, false}) {
    if (!TimePath(wnd, d3d)) status = 1;
  }
  ::DestroyWindow(wnd);
  return status;
}
