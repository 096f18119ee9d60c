// Runs of one cell drawn side by side. On DirectDraw every copy costs far more than its
// pixels, so a run is one keyed copy from a strip that holds the cell repeated: the strip
// is made from the source the first time the cell is drawn in a run and kept until the
// source's pixels may have changed (any write to it, its release, a restore).

#include <windows.h>
#include <d3d9.h>
#include <ddraw.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/draw/draw_internal.h"

namespace {

// Strips kept at most; the least recently used goes first.
constexpr size_t kMaxStrips = 256;

struct CellStrip {
  const DDSURFACEDATA* source = nullptr;
  IDirectDrawSurface7* sourceSurface = nullptr;
  int sx = 0, sy = 0, w = 0, h = 0;
  int cells = 0;
  uint64_t lastUse = 0;
  DDSURFACEDATA strip;
};

std::vector<std::unique_ptr<CellStrip>> g_strips;
uint64_t g_clock = 0;

void Release(CellStrip& s) { DDReleaseSurface(&s.strip); }

bool IsLost(IDirectDrawSurface7* surface) { return surface->IsLost() == DDERR_SURFACELOST; }

// Fills a new strip with `cells` unkeyed copies of the cell and gives it the source's
// colour key; false (nothing kept) when any step fails.
bool MakeStrip(CellStrip& s, DDSURFACEDATA* src) {
  IDirectDrawSurface7* from = src->lpDD->lpSurface;
  DDCOLORKEY key = {};
  if (FAILED(from->GetColorKey(DDCKEY_SRCBLT, &key))) return false;
  if (!DDCreateSurface(&s.strip, s.w * s.cells, s.h, 0, src->nMemoryType, 0, 0, 0)) return false;
  IDirectDrawSurface7* to = s.strip.lpDD->lpSurface;
  bool made = SUCCEEDED(to->SetColorKey(DDCKEY_SRCBLT, &key));
  NoteDrawnSurface(to);
  RECT cell = {s.sx, s.sy, s.sx + s.w, s.sy + s.h};
  for (int i = 0; made && i < s.cells; ++i)
    made = SUCCEEDED(to->BltFast(static_cast<DWORD>(i * s.w), 0, from, &cell, DDBLTFAST_WAIT));
  if (!made) Release(s);
  return made;
}

// The strip of at least `count` copies of the cell, found or made; null when none can be.
DDSURFACEDATA* StripFor(DDSURFACEDATA* src, int sx, int sy, int w, int h, int count) {
  IDirectDrawSurface7* sourceSurface = src->lpDD->lpSurface;
  for (auto it = g_strips.begin(); it != g_strips.end(); ++it) {
    CellStrip& s = **it;
    if (s.source != src || s.sx != sx || s.sy != sy || s.w != w || s.h != h) continue;
    if (s.sourceSurface == sourceSurface && s.cells >= count && s.strip.lpDD &&
        s.strip.lpDD->lpSurface && !IsLost(s.strip.lpDD->lpSurface)) {
      s.lastUse = ++g_clock;
      return &s.strip;
    }
    count = std::max(count, s.cells);
    Release(s);
    g_strips.erase(it);
    break;
  }
  if (g_strips.size() >= kMaxStrips) {
    auto oldest = std::min_element(
        g_strips.begin(), g_strips.end(),
        [](const std::unique_ptr<CellStrip>& a, const std::unique_ptr<CellStrip>& b) {
          return a->lastUse < b->lastUse;
        });
    Release(**oldest);
    g_strips.erase(oldest);
  }
  auto s = std::make_unique<CellStrip>();
  s->source = src;
  s->sourceSurface = sourceSurface;
  s->sx = sx, s->sy = sy, s->w = w, s->h = h;
  s->cells = count;
  s->lastUse = ++g_clock;
  if (!MakeStrip(*s, src)) return nullptr;
  g_strips.push_back(std::move(s));
  return &g_strips.back()->strip;
}

}  // namespace

void DDBltCellRun(DDSURFACEDATA* dst, int x, int y, int w, int h, int count,
                  DDSURFACEDATA* src, int sx, int sy) {
  if (count <= 0) return;
  // A strip stands for the cells only where every cell is copied whole from the source.
  const bool strip = !lpDTCon && count > 1 && w > 0 && h > 0 && HasPixels(dst) &&
                     HasPixels(src) && sx >= 0 && sy >= 0 && sx + w <= src->nWidth &&
                     sy + h <= src->nHeight && !IsLost(src->lpDD->lpSurface);
  if (DDSURFACEDATA* cells = strip ? StripFor(src, sx, sy, w, h, count) : nullptr) {
    DDBltFast(dst, x, y, w * count, h, cells, 0, 0, 1);
    return;
  }
  for (int i = 0; i < count; ++i) DDBltFast(dst, x + i * w, y, w, h, src, sx, sy, 1);
}

void DropCellStrips(const DDSURFACEDATA* source) {
  for (auto it = g_strips.begin(); it != g_strips.end();) {
    if ((*it)->source != source) {
      ++it;
      continue;
    }
    Release(**it);
    it = g_strips.erase(it);
  }
}

void DropAllCellStrips() {
  for (const std::unique_ptr<CellStrip>& s : g_strips) Release(*s);
  g_strips.clear();
}
