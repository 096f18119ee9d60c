// The buffers the Direct3D path draws its quads from, kept for the device's life: one
// dynamic vertex buffer written front to back without waiting for the draws that read its
// earlier part (D3DLOCK_NOOVERWRITE) and begun again as a fresh buffer when full
// (D3DLOCK_DISCARD), and one index buffer that lists every quad as two triangles.

#include <windows.h>
#include <d3d9.h>

#include <algorithm>
#include <cstring>

#include "base/report.h"
#include "game/draw/draw_internal.h"

namespace {

struct QuadBuffers {
  IDirect3DDevice9* device = nullptr;  // the device they were made on
  IDirect3DVertexBuffer9* vertices = nullptr;
  IDirect3DIndexBuffer9* indices = nullptr;
  int used = 0;  // quads written since the buffer was last begun again
} g_buffers;

// The buffers of the current device, made on first use; false when they cannot be made.
bool Ready() {
  if (g_buffers.vertices && g_buffers.indices && g_buffers.device == lpDevice) return true;
  ReleaseQuadBuffers();
  if (!lpDevice) return false;
  if (FAILED(lpDevice->CreateVertexBuffer(kQuadBufferQuads * kQuadBytes,
                                          D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, kVertexFvf,
                                          D3DPOOL_DEFAULT, &g_buffers.vertices, nullptr))) {
    WriteReport("CreateVertexBuffer Err");
    g_buffers.vertices = nullptr;
    return false;
  }
  if (FAILED(lpDevice->CreateIndexBuffer(kQuadBufferQuads * 6 * sizeof(uint16_t),
                                         D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED,
                                         &g_buffers.indices, nullptr))) {
    WriteReport("CreateIndexBuffer Err");
    g_buffers.indices = nullptr;
    ReleaseQuadBuffers();
    return false;
  }
  void* p = nullptr;
  if (FAILED(g_buffers.indices->Lock(0, 0, &p, 0))) {
    ReleaseQuadBuffers();
    return false;
  }
  // The two triangles of a quad in the order a strip of its four vertices draws them.
  uint16_t* index = static_cast<uint16_t*>(p);
  for (int q = 0; q < kQuadBufferQuads; ++q) {
    const uint16_t v = static_cast<uint16_t>(4 * q);
    const uint16_t quad[6] = {v, uint16_t(v + 1), uint16_t(v + 2),
                              uint16_t(v + 2), uint16_t(v + 1), uint16_t(v + 3)};
    std::memcpy(index + 6 * q, quad, sizeof(quad));
  }
  g_buffers.indices->Unlock();
  g_buffers.device = lpDevice;
  g_buffers.used = 0;
  return true;
}

// Up to kQuadBufferQuads quads.
bool DrawPart(const DTVERTEX* vertices, int n) {
  DWORD flags = D3DLOCK_NOOVERWRITE;
  if (g_buffers.used == 0 || g_buffers.used + n > kQuadBufferQuads) {
    g_buffers.used = 0;
    flags = D3DLOCK_DISCARD;
  }
  const UINT offset = static_cast<UINT>(g_buffers.used) * kQuadBytes;
  const UINT bytes = static_cast<UINT>(n) * kQuadBytes;
  void* p = nullptr;
  if (FAILED(g_buffers.vertices->Lock(offset, bytes, &p, flags))) return false;
  std::memcpy(p, vertices, bytes);
  g_buffers.vertices->Unlock();
  const int first = 4 * g_buffers.used;
  g_buffers.used += n;
  lpDevice->SetStreamSource(0, g_buffers.vertices, 0, sizeof(DTVERTEX));
  lpDevice->SetFVF(kVertexFvf);
  if (n == 1) {
    lpDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, static_cast<UINT>(first), 2);
  } else {
    lpDevice->SetIndices(g_buffers.indices);
    lpDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, first, 0, static_cast<UINT>(4 * n), 0,
                                   static_cast<UINT>(2 * n));
    lpDevice->SetIndices(nullptr);
  }
  lpDevice->SetStreamSource(0, nullptr, 0, 0);
  return true;
}

}  // namespace

bool DrawQuads(const DTVERTEX* vertices, int n) {
  if (n <= 0) return true;
  if (!Ready()) return false;
  for (int done = 0; done < n;) {
    const int part = std::min(n - done, kQuadBufferQuads);
    if (!DrawPart(vertices + 4 * done, part)) return false;
    done += part;
  }
  return true;
}

void ReleaseQuadBuffers() {
  if (g_buffers.vertices) g_buffers.vertices->Release();
  if (g_buffers.indices) g_buffers.indices->Release();
  g_buffers = QuadBuffers();
}
