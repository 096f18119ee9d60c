#pragma once
// The pictures of the picture command: the command's parameters as it reads them, the
// bounded path of a picture file, the choice of memory for its surface, and the loading
// of its surface (the drawing layer in the game; a test build without a display loads
// nothing).

#include <cstdint>
#include <memory>
#include <string>

#include "game/play/flow_services.h"

class cCharaCanvas;
struct DDSURFACEDATA;
struct SURFACEFILEDATA;

// The picture command's parameters.
struct cPictureState {
  int32_t nPicture = 0;    // 0: erase every picture, or the one with the ID
  int32_t nPosition = 0;   // as for effects (EffectPosition)
  int32_t nX = 0, nY = 0;  // blocks
  int32_t nShiftX = 0, nShiftY = 0;
  int32_t bInFront = 0;
  int32_t nScale = 100;    // percent
  int32_t nDisplayMode = 0;  // 0 until the advance key, 1 until the stage ends, 2 timed
  int32_t nTime = 0;       // tenths of a second
  int32_t bPause = 0;
  int32_t bFixed = 0;      // keeps its place on the screen
  int32_t bHasId = 0, nId = 0;
};
// Reads the command's parameters (0 to 13) into the state.
void ReadPictureState(cPictureState& state, const cEdCommand& command);

// "bmp\picture\" + the file name, when the whole path fits a MAX_PATH buffer (259 bytes
// and its end); false for a longer name, which then cannot be loaded.
bool PicturePath(const std::string& file, std::string* path);

// 1 when a new surface goes to system memory: less than 20 % of the video memory is
// free (computed in 64 bits; no video memory known counts as none free).
int PictureInSystemMemory(int64_t total, int64_t free);

// A loaded picture: its surface (released with the last holder), the surface's file
// record, and the bitmap's size.
struct cLoadedPicture {
  std::shared_ptr<DDSURFACEDATA> surface;
  std::shared_ptr<SURFACEFILEDATA> file;
  int32_t nWidth = 0, nHeight = 0;
};
// Loads the picture file into a new keyed surface, in system memory when asked; false
// when it cannot be read.
bool LoadPictureSurface(const std::string& path, int systemMemory, cLoadedPicture* picture);
// 1 when less than 20 % of the display's video memory is free.
int PictureNeedsSystemMemory();
// The screen effect has stopped: the Direct3D path's virtual back buffer, when in use,
// is switched off.
void StopVirtualBackBuffer();

// One frame of a picture through a canvas (none: nothing drawn, the count-down still
// runs) at a view position; 1 when the picture is finished. DrawPicture is this with the
// play globals' canvas and the play field's view.
int DrawPictureWith(cPictureEntry& picture, DDSURFACEDATA* target, DDSURFACEDATA* surface,
                    int hold, cCharaCanvas* canvas, double viewX, double viewY);
