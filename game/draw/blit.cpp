// Blits, the sprite and fill batches, fills and the DirectDraw lock; framed boxes and
// numbers on top of them.

#include <windows.h>
#include <d3d9.h>
#include <ddraw.h>

#include <algorithm>
#include <cstring>

#include "base/report.h"
#include "game/draw/draw_internal.h"

namespace {

// Key distance between registered textures in a sorting batch. The first texture registered adds
// 100000 to each of its records' sequence numbers, the second 200000. Records of texture A at
// sequence 0 and 2 and of texture B at sequence 1 get keys 100000, 100002 and 200001, so they draw
// A, A, B. The grouping holds while a batch records fewer than 100000 quads.
constexpr int kTextureKeyStep = 100000;

// One deferred quad, already clipped. It keeps the diffuse colour and stage ops that were current
// when it was recorded, so changing them before the batch ends does not alter it.
struct SpriteRecord {
  int64_t key;
  DDSURFACEDATA* dst;
  DDSURFACEDATA* src;
  int x, y, w, h, sx, sy, sw, sh;
  int flags;
  D3DCOLOR diffuse;
  int colorOp, alphaOp;
  int spare;
};

// One deferred fill, already clipped to its destination, with its ARGB colour.
struct FillRecord {
  DDSURFACEDATA* dst;
  int x, y, w, h;
  D3DCOLOR color;
};

// The sprite batch is open between DDBeginSpriteBatch and DDEndSpriteBatch. sequence numbers the
// records in order, and textures pairs each registered source with its key offset.
struct SpriteBatch {
  bool open = false;
  bool sort = false;
  std::vector<std::pair<DDSURFACEDATA*, int64_t>> textures;
  int64_t sequence = 0;
  std::vector<SpriteRecord> records;
} g_sprites;

// Where the drawn quads are recorded (DDRecordQuads), or null.
std::vector<DDQuadRecord>* g_pQuadSink = nullptr;

// The fill batch is open between DDBeginFillBatch and DDEndFillBatch, while DDFillRect appends to
// records instead of drawing.
struct FillBatch {
  bool open = false;
  std::vector<FillRecord> records;
} g_fills;

// The colour a keyed copy with flags 0 clears its destination to first, so that the key
// colour shows where the source is transparent: the key colour on BackBuffer (at 16 bits
// the packed 16-bit key expanded to an opaque colour), transparent black elsewhere.
D3DCOLOR PreClearColour(const DDSURFACEDATA* dst) {
  if (dst != &BackBuffer) return lpDTCon->dwTransTexel32;
  if (CurrentBpp() == 16) {
    const PIXELCHANNELS& ch = SurfaceChannels;
    uint32_t p = lpDTCon->wTransmit_16;
    return D3DCOLOR_ARGB(255, ExpandChannel(FieldOf(ch, p, 0), ch.dwMaskR),
                         ExpandChannel(FieldOf(ch, p, 1), ch.dwMaskG),
                         ExpandChannel(FieldOf(ch, p, 2), ch.dwMaskB));
  }
  return lpDTCon->dwKeyArgb;
}

// ---- Direct3D copy ----

void StretchD3D(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx,
                int sy, int sw, int sh, int flags) {
  // A null destination or source draws nothing.
  if (!dst || !src) return;
  // The mirror mapping is applied while src is still the view descriptor, before it is resolved to
  // the shared one.
  if (src->lpShared) MirrorSharedSource(src->nMirrorX, src->nMirrorY, sx, sy, sw, sh);
  ResolveSharedSurface(&dst);
  ResolveSharedSurface(&src);
  // While copying, every copy goes from VirBackBuffer to BackBuffer, whatever surfaces were
  // passed.
  if (lpDTCon->bCopying) {
    dst = &BackBuffer;
    src = &VirBackBuffer;
  } else {
    DDRedirectBackBuffer(&dst);
    DDRedirectBackBuffer(&src);
  }
  if (!HasPixels(dst) || !HasPixels(src)) return;
  DTDATA& sdt = *src->lpDT;
  // Quad path. The destination must be a render target and the source a texture that is not memory
  // kind 1; every other case falls through to the locked copy below.
  if (dst->lpDT->bRenderTarget && sdt.nMemKind != 1 && sdt.lpTexture) {
    BltRect r = {x, y, w, h, sx, sy, sw, sh};
    if (!ClipBlt(r, dst->nWidth, dst->nHeight, src->nWidth, src->nHeight, true)) return;
    // The sink gets the clipped rectangle and whether the copy is keyed. It records batched quads
    // too, because this runs before the batch check.
    if (g_pQuadSink)
      g_pQuadSink->push_back({src, r.x, r.y, r.w, r.h, r.sx, r.sy, r.sw, r.sh, flags == 1});
    // In an open batch the quad is only recorded. Its key is the running sequence, plus the offset
    // of its texture when the batch sorts and the texture was registered.
    if (g_sprites.open) {
      int64_t key = g_sprites.sequence;
      if (g_sprites.sort) {
        for (auto& t : g_sprites.textures)
          if (t.first == src) key += t.second;
      }
      g_sprites.records.push_back({key, dst, src, r.x, r.y, r.w, r.h, r.sx, r.sy, r.sw, r.sh,
                                   flags, lpDTCon->dwDiffuse, lpDTCon->nColorOp,
                                   lpDTCon->nAlphaOp, 0});
      ++g_sprites.sequence;
      return;
    }
    DTVERTEX v[4];
    MakeQuad(v, r.x, r.y, r.w, r.h, float(r.sx), float(r.sy), float(r.sw), float(r.sh),
             float(src->nTexWidth), float(src->nTexHeight), lpDTCon->dwDiffuse);
    if (!DDBeginScene() || !DDSetRenderTarget(dst)) return;
    // A keyed source copied with flags 0 first has its destination rectangle cleared to the
    // pre-clear colour, so its transparent texels leave the key colour behind.
    if (flags == 0 && sdt.bKeyed) {
      D3DRECT rc = {r.x, r.y, r.x + r.w, r.y + r.h};
      lpDevice->Clear(1, &rc, D3DCLEAR_TARGET, PreClearColour(dst), 1.0f, 0);
    }
    SetTextureStage(lpDTCon->nColorOp, lpDTCon->nAlphaOp);
    lpDevice->SetTexture(0, sdt.lpTexture);
    DrawQuads(v, 1);
    lpDevice->SetTexture(0, nullptr);
    RestoreRestTarget();
    return;
  }
  // Locked copy: a destination that is not a render target, or a source in system memory.
  DDSurfaceLock dstLock;
  if (!dstLock.Lock(dst)) return;
  // The source is the locked destination itself, or shares it. The pixels are copied to a snapshot
  // first, so an overlapping copy reads the original pixels rather than ones it has already
  // overwritten.
  if (dstLock.m_lpSD == src || (src->lpShared && src->lpShared == dstLock.m_lpSD)) {
    PixelView v = dstLock.View();
    std::vector<uint8_t> copy(v.bits, v.bits + static_cast<size_t>(v.pitch) * v.height *
                                                   (v.depth / 8));
    PixelView from = v;
    from.bits = copy.data();
    SoftwareCopy(v, x, y, w, h, from, sx, sy, sw, sh, flags == 1);
    return;
  }
  // Both surfaces stay locked for the copy.
  DDSurfaceLock srcLock;
  if (!srcLock.Lock(src)) return;
  SoftwareCopy(dstLock.View(), x, y, w, h, srcLock.View(), sx, sy, sw, sh, flags == 1);
}

// ---- DirectDraw copy ----

void StretchDD(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx,
               int sy, int sw, int sh, int flags, bool fast) {
  // DirectDraw path. Cell strips of the destination are dropped before it is drawn on, and
  // clipping uses the DirectDraw rules (false).
  if (!HasPixels(dst) || !HasPixels(src)) return;
  DropCellStrips(dst);
  BltRect r = {x, y, w, h, sx, sy, sw, sh};
  if (!ClipBlt(r, dst->nWidth, dst->nHeight, src->nWidth, src->nHeight, false)) return;
  RECT from = {r.sx, r.sy, r.sx + r.sw, r.sy + r.sh};
  if (g_pQuadSink)
    g_pQuadSink->push_back({src, r.x, r.y, r.w, r.h, r.sx, r.sy, r.sw, r.sh, flags == 1});
  NoteDrawnSurface(dst->lpDD->lpSurface);
  // BltFast copies without stretching. Blt maps the source rectangle onto the destination
  // rectangle. With flags 1, both use the source colour key.
  if (fast) {
    dst->lpDD->lpSurface->BltFast(r.x, r.y, src->lpDD->lpSurface, &from,
                                  (flags == 1 ? DDBLTFAST_SRCCOLORKEY : 0) | DDBLTFAST_WAIT);
  } else {
    RECT to = {r.x, r.y, r.x + r.w, r.y + r.h};
    dst->lpDD->lpSurface->Blt(&to, src->lpDD->lpSurface, &from,
                              DDBLT_WAIT | (flags == 1 ? DDBLT_KEYSRC : 0), nullptr);
  }
}

}  // namespace

// Builds four pretransformed vertices in triangle-strip order: top-left, bottom-left, top-right,
// bottom-right. Positions are shifted by half a pixel, and texture coordinates are the source
// rectangle divided by the texture size. For x 10, w 32, sx 16, sw 16 on a 64-wide texture: l 9.5,
// r 41.5, u0 0.25, u1 0.5.
void MakeQuad(DTVERTEX* v, int x, int y, int w, int h, float sx, float sy, float sw,
              float sh, float texWidth, float texHeight, D3DCOLOR diffuse) {
  const float l = x - 0.5f, t = y - 0.5f, r = x + w - 0.5f, b = y + h - 0.5f;
  const float u0 = sx / texWidth, v0 = sy / texHeight;
  const float u1 = (sx + sw) / texWidth, v1 = (sy + sh) / texHeight;
  v[0] = {l, t, 0.0f, 1.0f, diffuse, u0, v0};
  v[1] = {l, b, 0.0f, 1.0f, diffuse, u0, v1};
  v[2] = {r, t, 0.0f, 1.0f, diffuse, u1, v0};
  v[3] = {r, b, 0.0f, 1.0f, diffuse, u1, v1};
}

// Stage 0 combines the texture (argument 1) with the vertex colour (argument 2) by the given
// colour and alpha ops.
void SetTextureStage(int colorOp, int alphaOp) {
  lpDevice->SetTextureStageState(0, D3DTSS_COLOROP, colorOp);
  lpDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  lpDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, alphaOp);
  lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
}

// Stage 0 outputs the vertex colour and alpha alone, ignoring any bound texture.
void SetVertexColourStage() {
  lpDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  lpDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
  lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
}

// Copies bytes into the buffer. The result is false for a null buffer or a failed lock. bytes must
// not exceed the buffer's size.
bool FillVertexBuffer(IDirect3DVertexBuffer9* vb, const void* data, UINT bytes) {
  void* p = nullptr;
  if (!vb || FAILED(vb->Lock(0, bytes, &p, 0))) return false;
  std::memcpy(p, data, bytes);
  vb->Unlock();
  return true;
}

// Steps run in a fixed order: fill the buffer, begin the scene and set the target, set the stage,
// bind the texture, draw two triangles, unbind. setStage never runs when the buffer or target step
// fails. The result names the step that failed, or kDrawn.
QuadResult DrawQuadStrip(DDSURFACEDATA* dst, IDirect3DVertexBuffer9* vb, const DTVERTEX* v,
                         IDirect3DTexture9* texture, const std::function<void()>& setStage) {
  if (!FillVertexBuffer(vb, v, kQuadBytes)) return QuadResult::kNoBuffer;
  if (!DDBeginScene() || !DDSetRenderTarget(dst)) return QuadResult::kNoTarget;
  setStage();
  lpDevice->SetTexture(0, texture);
  lpDevice->SetStreamSource(0, vb, 0, sizeof(DTVERTEX));
  lpDevice->SetFVF(kVertexFvf);
  lpDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
  lpDevice->SetTexture(0, nullptr);
  return RestoreRestTarget() ? QuadResult::kDrawn : QuadResult::kTargetNotRestored;
}

// True only when the destination is a render target with a surface and the source has a texture
// outside system memory.
bool CanDrawQuad(const DDSURFACEDATA* dst, const DDSURFACEDATA* src) {
  return dst && src && dst->lpDT && dst->lpDT->bRenderTarget && dst->lpDT->lpSurface &&
         src->lpDT && src->lpDT->nMemKind != DTMEMORYTYPE_SYSTEM && src->lpDT->lpTexture;
}

// A write-only managed buffer. Without a device, the result is E_POINTER and the return is null;
// any failure also returns null.
IDirect3DVertexBuffer9* CreateQuadBuffer(UINT bytes, HRESULT* result) {
  IDirect3DVertexBuffer9* vb = nullptr;
  HRESULT hr = lpDevice ? lpDevice->CreateVertexBuffer(bytes, D3DUSAGE_WRITEONLY, kVertexFvf,
                                                       D3DPOOL_MANAGED, &vb, nullptr)
                        : E_POINTER;
  if (result) *result = hr;
  return SUCCEEDED(hr) ? vb : nullptr;
}

// The rectangle is clipped to the destination first, for example x -5, w 20 becomes 0 to 15. A
// rectangle with nothing left clears nothing.
void ClearTargetRect(DDSURFACEDATA* dst, int x, int y, int w, int h, D3DCOLOR color) {
  int l = std::max(x, 0), t = std::max(y, 0);
  int r = std::min(x + w, dst->nWidth), b = std::min(y + h, dst->nHeight);
  if (l >= r || t >= b) return;
  if (!DDBeginScene() || !DDSetRenderTarget(dst)) return;
  D3DRECT rc = {l, t, r, b};
  lpDevice->Clear(1, &rc, D3DCLEAR_TARGET, color, 1.0f, 0);
  RestoreRestTarget();
}

// At 8 bits the index is returned as given; only the palette lookup is masked to 0 to 255. At 16
// bits the entry is packed to the surface channels. Otherwise it is packed as 0x00RRGGBB.
uint32_t PaletteFillValue(uint32_t n) {
  const PalEntry& e = g_DDPalette[n & 0xFF];
  switch (CurrentBpp()) {
    case 8: return n;
    case 16: return PalToRgb16(SurfaceChannels, e);
    default: return (uint32_t(e.red) << 16) | (uint32_t(e.green) << 8) | e.blue;
  }
}

// ---- Copies ----

void DDBltFast(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx,
               int sy, int flags) {
  // An unscaled copy, so the source size equals the destination size.
  if (lpDTCon) StretchD3D(dst, x, y, w, h, src, sx, sy, w, h, flags);
  else StretchDD(dst, x, y, w, h, src, sx, sy, w, h, flags, true);
}

void DDStretchBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src,
                  int sx, int sy, int sw, int sh, int flags) {
  if (lpDTCon) StretchD3D(dst, x, y, w, h, src, sx, sy, sw, sh, flags);
  else StretchDD(dst, x, y, w, h, src, sx, sy, sw, sh, flags, false);
}

// Clips the in/out rectangle with the rules of the running display (Direct3D when lpDTCon is set).
// Returns whether anything is left; null surfaces return false with the values unchanged.
bool DDClipBlt(DDSURFACEDATA* dst, int* x, int* y, int* w, int* h, DDSURFACEDATA* src,
               int* sx, int* sy, int* sw, int* sh) {
  if (!dst || !src) return false;
  BltRect r = {*x, *y, *w, *h, *sx, *sy, *sw, *sh};
  bool left = ClipBlt(r, dst->nWidth, dst->nHeight, src->nWidth, src->nHeight, lpDTCon != nullptr);
  *x = r.x, *y = r.y, *w = r.w, *h = r.h, *sx = r.sx, *sy = r.sy, *sw = r.sw, *sh = r.sh;
  return left;
}

void DDMirrorSharedSource(DDSURFACEDATA* src, int* sx, int* sy, int* sw, int* sh) {
  if (!lpDTCon || !src || !src->lpShared) return;
  MirrorSharedSource(src->nMirrorX, src->nMirrorY, *sx, *sy, *sw, *sh);
}

// Without Direct3D, the diffuse colour and colour op are ignored.
void DDBltEx(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx,
             int sy, int flags, D3DCOLOR diffuse, int colorOp) {
  if (lpDTCon) DDStretchBltEx(dst, x, y, w, h, src, sx, sy, w, h, flags, diffuse, colorOp);
  else DDBltFast(dst, x, y, w, h, src, sx, sy, flags);
}

// Sets the state for one stretch and then resets it to white and MODULATE, not to the values it
// had before the call.
void DDStretchBltEx(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src,
                    int sx, int sy, int sw, int sh, int flags, D3DCOLOR diffuse,
                    int colorOp) {
  if (!lpDTCon) {
    DDStretchBlt(dst, x, y, w, h, src, sx, sy, sw, sh, flags);
    return;
  }
  DDSetDiffuse(diffuse);
  DDSetColorOp(colorOp);
  DDStretchBlt(dst, x, y, w, h, src, sx, sy, sw, sh, flags);
  DDResetDiffuse();
  DDResetColorOp();
}

// The state setters do nothing without Direct3D. Their defaults are white diffuse, MODULATE colour
// and SELECTARG1 alpha.
void DDSetDiffuse(D3DCOLOR color) {
  if (lpDTCon) lpDTCon->dwDiffuse = color;
}
void DDResetDiffuse() { DDSetDiffuse(0xFFFFFFFF); }
void DDSetColorOp(int op) {
  if (lpDTCon) lpDTCon->nColorOp = op;
}
void DDResetColorOp() { DDSetColorOp(D3DTOP_MODULATE); }
void DDSetAlphaOp(int op) {
  if (lpDTCon) lpDTCon->nAlphaOp = op;
}
void DDResetAlphaOp() { DDSetAlphaOp(D3DTOP_SELECTARG1); }

// ---- Sprite batch ----

void DDBeginSpriteBatch(int sort) {
  // Opening a batch discards the records of any batch still open, without drawing them.
  if (!lpDTCon) return;
  g_sprites.records.clear();
  g_sprites.textures.clear();
  g_sprites.sequence = 0;
  g_sprites.sort = sort != 0;
  g_sprites.open = true;
}

bool DDIsSpriteBatchOpen() { return lpDTCon && g_sprites.open; }

// The sink pointer is kept until replaced; null stops recording. The vector must outlive its use.
void DDRecordQuads(std::vector<DDQuadRecord>* sink) { g_pQuadSink = sink; }

// Registers a source in an open sorting batch only. A source already listed keeps its offset, and
// new ones get offsets in registration order.
void DDAddSpriteTexture(DDSURFACEDATA* src) {
  if (!lpDTCon || !g_sprites.open || !g_sprites.sort || !src) return;
  ResolveSharedSurface(&src);
  for (auto& t : g_sprites.textures)
    if (t.first == src) return;
  g_sprites.textures.push_back(
      {src, int64_t(kTextureKeyStep) * int64_t(g_sprites.textures.size() + 1)});
}

namespace {

// Draws recorded quads: sorted by their keys in a sorting batch, then in groups of one
// source, destination and state.
void DrawSpriteRecords(std::vector<SpriteRecord>& records, bool sort) {
  // The stable sort keeps recording order among equal keys, so quads of one texture draw in the
  // order they were made.
  if (records.empty() || !lpDevice) return;
  if (sort)
    std::stable_sort(records.begin(), records.end(),
                     [](const SpriteRecord& a, const SpriteRecord& b) { return a.key < b.key; });
  std::vector<DTVERTEX> vertices;
  std::vector<D3DRECT> clears;
  size_t i = 0;
  while (i < records.size()) {
    const SpriteRecord& first = records[i];
    size_t end = i + 1;
    // A group is a run of consecutive records with the same surfaces and state, capped at
    // kQuadBufferQuads quads per draw.
    while (end < records.size() && end - i < size_t(kQuadBufferQuads)) {
      const SpriteRecord& r = records[end];
      if (r.src != first.src || r.dst != first.dst || r.diffuse != first.diffuse ||
          r.flags != first.flags || r.colorOp != first.colorOp || r.alphaOp != first.alphaOp ||
          r.spare != first.spare)
        break;
      ++end;
    }
    const int n = static_cast<int>(end - i);
    vertices.resize(size_t(n) * 4);
    clears.clear();
    for (int j = 0; j < n; ++j) {
      const SpriteRecord& r = records[i + j];
      MakeQuad(&vertices[size_t(j) * 4], r.x, r.y, r.w, r.h, float(r.sx), float(r.sy),
               float(r.sw), float(r.sh), float(r.src->nTexWidth), float(r.src->nTexHeight),
               r.diffuse);
      clears.push_back({r.x, r.y, r.x + r.w, r.y + r.h});
    }
    DDSURFACEDATA* src = first.src;
    // A group whose surfaces have no pixels, or whose scene or target fails, is skipped; drawing
    // goes on with the next group.
    if (HasPixels(src) && HasPixels(first.dst) && DDBeginScene() &&
        DDSetRenderTarget(first.dst)) {
      // All rectangles of a keyed group with flags 0 are pre-cleared in one Clear call before its
      // quads are drawn.
      if (first.flags == 0 && src->lpDT->bKeyed)
        lpDevice->Clear(static_cast<DWORD>(clears.size()), clears.data(), D3DCLEAR_TARGET,
                        PreClearColour(first.dst), 1.0f, 0);
      SetTextureStage(first.colorOp, first.alphaOp);
      lpDevice->SetTexture(0, src->lpDT->lpTexture);
      DrawQuads(vertices.data(), n);
      lpDevice->SetTexture(0, nullptr);
      RestoreRestTarget();
    }
    i = end;
  }
}

}  // namespace

// The records are moved out and the batch closed before drawing, so the batch is empty afterwards.
// The sort flag is still read for this last draw.
void DDEndSpriteBatch() {
  if (!lpDTCon || !g_sprites.open) return;
  g_sprites.open = false;
  std::vector<SpriteRecord> records;
  records.swap(g_sprites.records);
  g_sprites.textures.clear();
  DrawSpriteRecords(records, g_sprites.sort);
}

// Draws what has been recorded while the batch stays open. Registered textures and the sequence
// are kept, so later records still sort after these keys.
void FlushSpriteBatch() {
  if (!lpDTCon || !g_sprites.open || g_sprites.records.empty()) return;
  std::vector<SpriteRecord> records;
  records.swap(g_sprites.records);
  DrawSpriteRecords(records, g_sprites.sort);
}

// ---- Fill batch ----

void DDBeginFillBatch() {
  // Opening discards the records of an unfinished fill batch.
  if (!lpDTCon) return;
  g_fills.records.clear();
  g_fills.open = true;
}

void DDEndFillBatch() {
  if (!lpDTCon || !g_fills.open) return;
  g_fills.open = false;
  std::vector<FillRecord> records;
  records.swap(g_fills.records);
  // Without a device the recorded fills are dropped.
  if (!lpDevice) return;
  std::vector<DTVERTEX> vertices;
  size_t i = 0;
  while (i < records.size()) {
    size_t end = i + 1;
    // Consecutive fills on one destination share a draw, up to kQuadBufferQuads quads.
    while (end < records.size() && end - i < size_t(kQuadBufferQuads) &&
           records[end].dst == records[i].dst)
      ++end;
    const int n = static_cast<int>(end - i);
    vertices.resize(size_t(n) * 4);
    for (int j = 0; j < n; ++j) {
      const FillRecord& r = records[i + j];
      // Fills carry their colour in the vertices; the texture coordinates are all zero.
      MakeQuad(&vertices[size_t(j) * 4], r.x, r.y, r.w, r.h, 0, 0, 0, 0, 1, 1, r.color);
    }
    DDSURFACEDATA* dst = records[i].dst;
    if (DDBeginScene() && DDSetRenderTarget(dst)) {
      lpDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
      lpDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
      lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
      lpDevice->SetTexture(0, WorkSD.lpDT && WorkSD.lpDT->bRenderTarget ? WorkSD.lpDT->lpTexture
                                                                      : nullptr);
      DrawQuads(vertices.data(), n);
      lpDevice->SetTexture(0, nullptr);
      RestoreRestTarget();
    }
    i = end;
  }
}

// ---- Fills ----

void DDFillRect(DDSURFACEDATA* dst, int x, int y, int w, int h, uint32_t color) {
  if (!dst) return;
  // DirectDraw fill. color is a raw pixel value, and the rectangle is clipped before the
  // colour-fill Blt.
  if (!lpDTCon) {
    if (!HasPixels(dst)) return;
    DropCellStrips(dst);
    int l = std::max(x, 0), t = std::max(y, 0);
    int r = std::min(x + w, dst->nWidth), b = std::min(y + h, dst->nHeight);
    if (l >= r || t >= b) return;
    RECT rc = {l, t, r, b};
    DDBLTFX fx = {};
    fx.dwSize = sizeof(fx);
    fx.dwFillColor = color;
    NoteDrawnSurface(dst->lpDD->lpSurface);
    dst->lpDD->lpSurface->Blt(&rc, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
    return;
  }
  ResolveSharedSurface(&dst);
  // While copying, fills go to BackBuffer.
  if (lpDTCon->bCopying) dst = &BackBuffer;
  else DDRedirectBackBuffer(&dst);
  if (!HasPixels(dst)) return;
  DTDATA& dt = *dst->lpDT;
  if (dt.bRenderTarget) {
    int l = std::max(x, 0), t = std::max(y, 0);
    int r = std::min(x + w, dst->nWidth), b = std::min(y + h, dst->nHeight);
    if (l >= r || t >= b) return;
    const int bpp = CurrentBpp();
    // The transparent colour of the destination: the key ARGB on BackBuffer, the transparent texel
    // elsewhere.
    D3DCOLOR transparent = dst == &BackBuffer ? lpDTCon->dwKeyArgb : lpDTCon->dwTransTexel32;
    // Filling a keyed 16- or 32-bit target with its transparent colour clears the pixels directly
    // instead of drawing a quad, even while a fill batch is open.
    if (dt.bKeyed && (bpp == 16 || bpp == 32) && color == transparent) {
      ClearTargetRect(dst, l, t, r - l, b - t, color);
      return;
    }
    if (g_fills.open) {
      g_fills.records.push_back({dst, l, t, r - l, b - t, color});
      return;
    }
    DTVERTEX v[4];
    MakeQuad(v, l, t, r - l, b - t, 0, 0, 0, 0, 1, 1, 0xFFFFFFFF);
    if (!DDBeginScene() || !DDSetRenderTarget(dst)) return;
    // The colour comes through the texture factor, with no texture bound.
    lpDevice->SetRenderState(D3DRS_TEXTUREFACTOR, color);
    lpDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    lpDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
    lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TFACTOR);
    lpDevice->SetTexture(0, nullptr);
    DrawQuads(v, 1);
    RestoreRestTarget();
    return;
  }
  // A destination that is not a render target is filled through a lock, with the ARGB colour
  // converted to its pixel format.
  DDSurfaceLock lock;
  if (!lock.Lock(dst)) return;
  PixelView v = lock.View();
  SoftwareFill(v, x, y, w, h, ArgbToPixel(v, color));
}

void DDFill(DDSURFACEDATA* dst, uint32_t color) {
  if (dst) DDFillRect(dst, 0, 0, dst->nWidth, dst->nHeight, color);
}

void DDFillRectPal(DDSURFACEDATA* dst, int x, int y, int w, int h, uint32_t palNum) {
  // An index above 255 is logged. Direct3D then fills with 0, while DirectDraw goes on with index
  // 0.
  if (palNum > 255) {
    WriteErrorLogF("PalNumToRGB(DWORD dwPalNum) Err dwPalNum = %u", palNum);
    palNum = 0;
    if (lpDTCon) {
      DDFillRect(dst, x, y, w, h, 0);
      return;
    }
  }
  if (lpDTCon) {
    // Under Direct3D, index 0 is the transparent texel colour and any other index is its palette
    // colour. For example, 5 fills with PalToArgb of entry 5.
    D3DCOLOR color = palNum == 0 ? lpDTCon->dwTransTexel32 : PalToArgb(g_DDPalette[palNum]);
    DDFillRect(dst, x, y, w, h, color);
    return;
  }
  DDFillRect(dst, x, y, w, h, PaletteFillValue(palNum));
}

void DDFillPal(DDSURFACEDATA* dst, uint32_t palNum) {
  if (dst) DDFillRectPal(dst, 0, 0, dst->nWidth, dst->nHeight, palNum);
}

bool DDLock(DDSURFACEDATA* sd, DDSURFACEDESC2* desc, void** bits, int bpp) {
  // Under Direct3D, locking is logged as unsupported. desc and bits are cleared, so bits comes
  // back null, and the return is still true.
  if (lpDTCon) {
    WriteErrorLog("D3DではDDLockは未対応");
    if (desc) *desc = DDSURFACEDESC2();
    if (bits) *bits = nullptr;
    return true;
  }
  if (!sd || !sd->lpDD || !sd->lpDD->lpSurface || !desc || !bits) return false;
  DropCellStrips(sd);
  *desc = DDSURFACEDESC2();
  desc->dwSize = sizeof(*desc);
  // The whole surface is locked. bits is set only for depths 8, 16, 24 and 32 and is otherwise
  // left as it was.
  if (FAILED(sd->lpDD->lpSurface->Lock(nullptr, desc, DDLOCK_WAIT, nullptr))) return false;
  if (bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32) *bits = desc->lpSurface;
  return true;
}

// ---- Framed boxes and numbers ----

void DDDrawFrame(DDSURFACEDATA* dst, int x, int y, int w, int h, int thickness,
                 uint32_t palNum) {
  // The four strips are top, bottom, left and right, drawn as one fill batch; the corners are
  // filled twice.
  DDBeginFillBatch();
  DDFillRectPal(dst, x, y, w, thickness, palNum);
  DDFillRectPal(dst, x, y + h - thickness, w, thickness, palNum);
  DDFillRectPal(dst, x, y, thickness, h, palNum);
  DDFillRectPal(dst, x + w - thickness, y, thickness, h, palNum);
  DDEndFillBatch();
}

// The source is copied unkeyed from its origin, and the frame lies outside the copy. For x 100, w
// 50, thickness 2, it spans x 98 with width 54.
void DDBltFramed(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src,
                 int thickness, uint32_t palNum) {
  DDBltFast(dst, x, y, w, h, src, 0, 0, 0);
  DDDrawFrame(dst, x - thickness, y - thickness, w + 2 * thickness, h + 2 * thickness,
              thickness, palNum);
}

// Digits are split right to left; ten slots hold every digit a uint32_t can have. Each digit's
// cell is taken at sheetX + digit × cellWidth, so 407 with cellWidth 8 reads x offsets 32, 0 and
// 56.
void DDDrawNumber(DDSURFACEDATA* dst, int x, int y, int cellWidth, int cellHeight,
                  DDSURFACEDATA* sheet, int sheetX, int sheetY, int flags, uint32_t number,
                  int count, int centre) {
  const int n = CountDigits(number);
  int digits[10];
  uint32_t rest = number;
  for (int i = n - 1; i >= 0; --i) {
    digits[i] = static_cast<int>(rest % 10);
    rest /= 10;
  }
  // The cells are laid out from the start x that NumberStartX returns, one cellWidth apart.
  int cx = NumberStartX(x, cellWidth, number, count, centre != 0);
  for (int i = 0; i < n; ++i) {
    DDBltFast(dst, cx, y, cellWidth, cellHeight, sheet, sheetX + digits[i] * cellWidth, sheetY,
              flags);
    cx += cellWidth;
  }
}
