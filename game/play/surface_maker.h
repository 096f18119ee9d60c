#pragma once
// How the play scene makes its per-stage surfaces (the character-exclusive sheets, the
// sword and effect bitmaps, the shot sheets, the sight mask) without reaching the drawing
// layer itself: the game installs the drawing layer's maker; without one (headless play)
// the scene makes no surfaces at all.

#include <cstdint>
#include <string>

struct DDSURFACEDATA;

// A bitmap file loaded keyed at the display's colour depth.
struct cSurfaceFileRequest {
  std::string path;
  int32_t bSystemMemory = 0;  // else video memory
  int32_t bShares = 0;        // shared on Direct3D (a system-memory copy of a texture)
  int32_t nMirrorX = 0;       // mirrored per cell of this width (0 plain)
};

class cSurfaceMaker {
 public:
  virtual ~cSurfaceMaker() = default;
  // A descriptor made from the file; never null. A file that cannot be loaded leaves it
  // blank and gives false in loaded.
  virtual DDSURFACEDATA* Load(const cSurfaceFileRequest& request, bool& loaded) = 0;
  // A keyed system-memory surface of that size; null when it cannot be made.
  virtual DDSURFACEDATA* Create(int width, int height) = 0;
  // Releases the surface and forgets its descriptor; null is ignored.
  virtual void Release(DDSURFACEDATA* sd) = 0;
  // The descriptor draws from the shared one (Direct3D).
  virtual void Share(DDSURFACEDATA* sd, DDSURFACEDATA* shared) = 0;
  // Fills a rectangle, or the whole surface when width is negative, with a palette colour.
  virtual void FillPal(DDSURFACEDATA* sd, int x, int y, int width, int height,
                       int colour) = 0;
  // Fills the whole surface with the transparent pixel value.
  virtual void FillTransparent(DDSURFACEDATA* sd) = 0;
  // Copies the circle of the radius around the source's centre to (cx, cy), unkeyed.
  virtual void CircleCopy(DDSURFACEDATA* dst, int cx, int cy, int radius,
                          DDSURFACEDATA* src) = 0;
  // Copies a rectangle with the colour key.
  virtual void CopyKeyed(DDSURFACEDATA* dst, int x, int y, DDSURFACEDATA* src, int sx, int sy,
                         int width, int height) = 0;
};

// Installs the maker; null: none. Returns the one installed before.
cSurfaceMaker* SetSurfaceMaker(cSurfaceMaker* maker);
// The maker in use, or null.
cSurfaceMaker* SurfaceMaker();
