// The surface lock record: pixel access to any descriptor on either path.

#include <windows.h>
#include <d3d9.h>
#include <ddraw.h>

#include "base/error_box.h"
#include "base/report.h"
#include "game/draw/draw_internal.h"

// True only for the global back buffer while not in window mode; View combines it with a 16-bit
// depth.
bool IsFullScreenBackBuffer(const DDSURFACEDATA* sd) {
  return sd == &BackBuffer && !g_DDParam.bWindowMode;
}

// Releases any lock still held, so a record going out of scope never leaves a surface locked.
DDSurfaceLock::~DDSurfaceLock() { DDUnlock(*this); }

bool DDSurfaceLock::Lock(DDSURFACEDATA* sd) {
  // Any earlier lock is released first, so one record holds at most one surface at a time.
  DDUnlock(*this);
  if (!sd) return false;
  nBpp = CurrentBpp();
  // Bytes per pixel from the current depth; for example, 16 bpp gives 2, while a depth below 8
  // gives 0 and the lock is refused.
  nBytes = nBpp / 8;
  if (nBytes <= 0) return false;
  if (lpDTCon) {
    FlushSpriteBatch();  // the pixels read or written come after the copies recorded so far
    ResolveSharedSurface(&sd);
    // Redirection is skipped while a copy is in progress; sd may change here, and m_lpSD records
    // the surface after redirection, so DDUnlock releases that same surface.
    if (!lpDTCon->bCopying) DDRedirectBackBuffer(&sd);
    DTDATA* dt = sd->lpDT;
    if (!dt) return false;
    D3DLOCKED_RECT locked = {};
    // A render target other than the back buffer is not locked directly: its pixels are copied
    // into the system surface, which is locked instead, and DDUnlock uploads that copy back.
    if (dt->bRenderTarget && sd != &BackBuffer) {
      if (!dt->lpSurface || !dt->lpSystemSurface) return false;
      if (FAILED(lpDevice->GetRenderTargetData(dt->lpSurface, dt->lpSystemSurface))) {
        WriteErrorLog(
            "FAILED( lpDevice->GetRenderTargetData(lpSD->lpDT->lpSurface,lpSD->lpDT->lpSystemSurface) )");
        return false;
      }
      if (FAILED(dt->lpSystemSurface->LockRect(&locked, nullptr, 0))) {
        WriteErrorLog("FAILED( lpSD->lpDT->lpSystemSurface->LockRect(&lock, NULL, 0) )");
        return false;
      }
    } else {
      if (!dt->lpSurface) return false;
      if (FAILED(dt->lpSurface->LockRect(&locked, nullptr, 0))) {
        ShowDebugErrorF("FAILED( lpSD->lpDT->lpSurface->LockRect(&(lock), NULL, 0) )");
        return false;
      }
    }
    m_lpSD = sd;
    bits = static_cast<uint8_t*>(locked.pBits);
    // The pitch is kept in pixels, not bytes; for example, 1280 bytes at 2 bytes per pixel gives
    // 640.
    pitch = locked.Pitch / nBytes;
    return true;
  }
  DDSURFACEDESC2 desc = {};
  void* p = nullptr;
  if (!DDLock(sd, &desc, &p, nBpp) || !p) return false;
  m_lpSD = sd;
  bits = static_cast<uint8_t*>(p);
  pitch = static_cast<int>(desc.lPitch) / nBytes;
  return true;
}

PixelView DDSurfaceLock::View() const {
  PixelView v;
  v.bits = bits;
  v.pitch = pitch;
  v.depth = nBpp;
  if (m_lpSD) {
    v.width = m_lpSD->nWidth;
    v.height = m_lpSD->nHeight;
    v.fullScreenBackBuffer = nBpp == 16 && IsFullScreenBackBuffer(m_lpSD);
  }
  // With no pixels, the width and height are zero, so a loop over the view visits nothing.
  if (!bits) v.width = v.height = 0;
  return v;
}

void DDUnlock(DDSurfaceLock& lock) {
  DDSURFACEDATA* sd = lock.m_lpSD;
  if (!sd) return;
  if (lpDTCon) {
    DTDATA* dt = sd->lpDT;
    if (sd == &BackBuffer) {
      if (dt && dt->lpSurface && FAILED(dt->lpSurface->UnlockRect()))
        WriteErrorLog("Back :: D3D_OK != m_lpSD->lpDT->lpSurface->UnlockRect();");
    } else if (dt && dt->bRenderTarget) {
      // The copy is uploaded only when its unlock succeeds, which carries the writes made through
      // the lock back to the render target.
      if (FAILED(dt->lpSystemSurface->UnlockRect())) {
        WriteErrorLog("D3D_OK != m_lpSD->lpDT->lpSystemSurface->UnlockRect();");
      } else if (FAILED(lpDevice->UpdateSurface(dt->lpSystemSurface, nullptr, dt->lpSurface,
                                                nullptr))) {
        ShowDebugErrorF(
            "FAILED( lpDevice->UpdateSurface(m_lpSD->lpDT->lpSystemSurface, NULL, "
            "m_lpSD->lpDT->lpSurface, NULL)");
      }
    } else if (dt && dt->lpSurface && FAILED(dt->lpSurface->UnlockRect())) {
      WriteErrorLog("D3D_OK != m_lpSD->lpDT->lpSurface->UnlockRect();");
    }
  } else if (sd->lpDD && sd->lpDD->lpSurface) {
    sd->lpDD->lpSurface->Unlock(nullptr);
  }
  // Cleared so that a second unlock, including the one from the destructor, returns at once.
  lock.m_lpSD = nullptr;
  lock.bits = nullptr;
}
