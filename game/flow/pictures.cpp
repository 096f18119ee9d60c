// The picture entries of the play scene: inserting and drawing them.

#include "game/flow/pictures.h"

#include <cstring>

#include "game/play/chara_draw.h"
#include "project/command.h"

namespace {

constexpr size_t kMaxPath = 260;  // MAX_PATH, with the terminating zero
const char kPictureFolder[] = "bmp\\picture\\";

// Reads with no bounds check, so ReadPictureState needs a command with at least 14 parameters.
int32_t Param(const cEdCommand& command, int index) { return command.m_vParam[index]; }

}  // namespace

void ClearPictureState(cPictureState& state) { state = cPictureState(); }

void ReadPictureState(cPictureState& state, const cEdCommand& command) {
  ClearPictureState(state);
  state.nPicture = Param(command, 0);
  state.nPosition = Param(command, 1);
  state.nX = Param(command, 2);
  state.nY = Param(command, 3);
  state.nShiftX = Param(command, 4);
  state.nShiftY = Param(command, 5);
  state.bInFront = Param(command, 6);
  state.nScale = Param(command, 7);
  state.nDisplayMode = Param(command, 8);
  state.nTime = Param(command, 9);
  state.bPause = Param(command, 10);
  state.bFixed = Param(command, 11);
  state.bHasId = Param(command, 12);
  state.nId = Param(command, 13);
}

bool PicturePath(const std::string& file, std::string* path) {
  // The sizeof counts the folder string's terminating zero, hence the -1. The folder is 12
  // characters, so a name of 247 characters gives 259 and passes, while 248 gives 260 and is
  // refused.
  const size_t length = sizeof kPictureFolder - 1 + file.size();
  if (length >= kMaxPath) return false;
  *path = kPictureFolder + file;
  return true;
}

int PictureInSystemMemory(int64_t total, int64_t free) {
  // A total of zero or less also keeps the division below from dividing by zero.
  if (total <= 0) return 1;
  // The percentage is truncated: 19 free of 100 gives 19 and system memory, while 20 of 100 gives
  // 20 and video memory.
  return free * 100 / total < 20 ? 1 : 0;
}

void InsertPicture(std::vector<cPictureEntry>& list, int position, const cPictureEntry& entry) {
  // A position at or below zero goes to the front and one at or past the end is appended, so the
  // index never leaves the list.
  if (position <= 0) {
    list.insert(list.begin(), entry);
  } else if (static_cast<size_t>(position) >= list.size()) {
    list.push_back(entry);
  } else {
    list.insert(list.begin() + position, entry);
  }
}

int DrawPictureWith(cPictureEntry& picture, DDSURFACEDATA* target, DDSURFACEDATA* surface,
                    int hold, cCharaCanvas* canvas, double viewX, double viewY) {
  // A timed picture counts down on each call unless held, or on every call when it counts while
  // paused. With 3 frames left it draws three more frames and reports finished on the fourth.
  if (picture.m_nDisplayMode == 2 && (picture.m_bCountWhilePaused || !hold)) {
    if (--picture.m_nFramesLeft < 0) return 1;
  }
  int32_t x = static_cast<int32_t>(picture.m_dX) - static_cast<int32_t>(viewX);
  int32_t y = static_cast<int32_t>(picture.m_dY) - static_cast<int32_t>(viewY);
  if (picture.m_bFixedToScreen) {
    // A picture fixed to the screen keeps the screen position of its first drawn call however the
    // view moves afterwards.
    if (!picture.m_bPositionStored) {
      picture.m_nStoredX = x;
      picture.m_nStoredY = y;
      picture.m_bPositionStored = 1;
    }
    x = picture.m_nStoredX;
    y = picture.m_nStoredY;
  }
  if (!canvas) return 0;
  // Stretched pictures scale the whole sheet to the entry's size; others copy that much of the
  // sheet from its top left.
  if (picture.m_bStretched) {
    canvas->StretchBlt(target, x, y, picture.m_nWidth, picture.m_nHeight, surface, 0, 0,
                       canvas->SheetWidth(surface), canvas->SheetHeight(surface), 1);
  } else {
    canvas->BltFast(target, x, y, picture.m_nWidth, picture.m_nHeight, surface, 0, 0, 1);
  }
  return 0;
}
