// Picture surfaces on the drawing layer.

#include <windows.h>

#include <cstdio>

#include "base/system_report.h"
#include "game/draw/draw.h"
#include "game/flow/pictures.h"

bool LoadPictureSurface(const std::string& path, int systemMemory, cLoadedPicture* picture) {
  // The deleter releases the drawing layer's surface before it frees the record.
  std::shared_ptr<DDSURFACEDATA> surface(new DDSURFACEDATA, [](DDSURFACEDATA* sd) {
    DDReleaseSurface(sd);
    delete sd;
  });
  const int memType = systemMemory ? 1 : 0;
  const int kind = systemMemory ? DTMEMORYTYPE_SYSTEM : DTMEMORYTYPE_VIDEO_RT;
  // A nonzero result is a failure; on that return the shared pointer disposes of the half-made
  // surface.
  if (DDCreateSurfaceFromFile(surface.get(), path.c_str(), 1, g_DDParam.nBpp, memType, kind, 0,
                              0, 0, 0, 0) != 0) {
    return false;
  }
  auto file = std::make_shared<SURFACEFILEDATA>();
  *file = SURFACEFILEDATA{};
  // snprintf cuts an overlong path to the name buffer and always ends it with a zero.
  std::snprintf(file->szFileName, sizeof file->szFileName, "%s", path.c_str());
  file->bKeyed = 1;
  file->nMemoryType = memType;
  file->nTexKind = kind;
  file->nWidth = surface->nWidth;
  file->nHeight = surface->nHeight;
  picture->nWidth = surface->nWidth;
  picture->nHeight = surface->nHeight;
  picture->surface = std::move(surface);
  picture->file = std::move(file);
  return true;
}

int PictureNeedsSystemMemory() {
  // The int values from GetVideoMemory are widened to 64 bits, so free * 100 in
  // PictureInSystemMemory cannot overflow.
  int total = 0, free = 0;
  GetVideoMemory(&total, &free);
  return PictureInSystemMemory(total, free);
}

void StopVirtualBackBuffer() {
  if (lpDTCon && lpDTCon->bVirtual) DDSetVirBackBuffer(0);
}
