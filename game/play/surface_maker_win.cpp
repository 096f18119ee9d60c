// The play scene's surface maker over the drawing layer.

#include <list>

#include "game/draw/draw.h"
#include "game/play/services_win.h"
#include "game/play/surface_maker.h"

namespace {

// Owns every descriptor it hands out. A std::list keeps each element's address fixed while others
// are added or erased, so a pointer from Load or Create stays valid until Release or Forget
// removes that one entry.
class cDrawSurfaceMaker : public cSurfaceMaker {
 public:
  DDSURFACEDATA* Load(const cSurfaceFileRequest& request, bool& loaded) override {
    // The descriptor is appended before loading, so even a failed load returns a non-null pointer
    // that stays in m_Surfaces until it is passed to Release.
    DDSURFACEDATA* sd = &*m_Surfaces.emplace(m_Surfaces.end());
    const int kind = request.bSystemMemory ? DTMEMORYTYPE_SYSTEM : DTMEMORYTYPE_VIDEO_RT;
    // Sharing is requested only while lpDTCon is non-null; otherwise 0 goes to the loader whatever
    // the request says.
    const int shares = request.bShares && lpDTCon != nullptr;
    const int code = ::DDCreateSurfaceFromFile(sd, request.path.c_str(), 1, g_DDParam.nBpp,
                                               request.bSystemMemory, kind, shares, 0,
                                               request.nMirrorX, 0, 0);
    // The file loader reports success as 0, while the plain create below reports success as
    // nonzero.
    loaded = code == 0;
    return sd;
  }
  DDSURFACEDATA* Create(int width, int height) override {
    DDSURFACEDATA* sd = &*m_Surfaces.emplace(m_Surfaces.end());
    // Unlike Load, a failed create erases the fresh descriptor again and gives null, so nothing is
    // left to release.
    if (::DDCreateSurface(sd, width, height, 1, 1, DTMEMORYTYPE_SYSTEM, 0, 0)) return sd;
    Forget(sd);
    return nullptr;
  }
  void Release(DDSURFACEDATA* sd) override {
    if (!sd) return;
    ::DDReleaseSurface(sd);
    Forget(sd);
  }
  void Share(DDSURFACEDATA* sd, DDSURFACEDATA* shared) override { sd->lpShared = shared; }
  void FillPal(DDSURFACEDATA* sd, int x, int y, int width, int height, int colour) override {
    if (width < 0) {
      ::DDFillPal(sd, static_cast<uint32_t>(colour));
    } else {
      ::DDFillRectPal(sd, x, y, width, height, static_cast<uint32_t>(colour));
    }
  }
  void FillTransparent(DDSURFACEDATA* sd) override { ::DDFill(sd, g_dwTransparent); }
  void CircleCopy(DDSURFACEDATA* dst, int cx, int cy, int radius, DDSURFACEDATA* src) override {
    ::DDCircleBlt(dst, cx, cy, dst->nWidth / 2, dst->nHeight / 2, radius, 1, src, radius,
                  radius, 0);
  }
  void CopyKeyed(DDSURFACEDATA* dst, int x, int y, DDSURFACEDATA* src, int sx, int sy,
                 int width, int height) override {
    ::DDBltFast(dst, x, y, width, height, src, sx, sy, 1);
  }

 private:
  void Forget(DDSURFACEDATA* sd) {
    // Matches by address, so only this one entry is erased and any other descriptors with equal
    // contents are kept.
    m_Surfaces.remove_if([sd](const DDSURFACEDATA& entry) { return &entry == sd; });
  }

  // Descriptors stay where they are while they hold a surface.
  std::list<DDSURFACEDATA> m_Surfaces;
};

}  // namespace

// The function-local static lives until the program ends; calling this again installs the same
// object once more.
void InstallSurfaceMaker() {
  static cDrawSurfaceMaker maker;
  SetSurfaceMaker(&maker);
}
