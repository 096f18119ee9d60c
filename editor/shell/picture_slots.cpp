#include "editor/shell/picture_slots.h"

#include <cstdio>
#include <cstring>

namespace {

// One slot's load parameters: the file, its mask flag and the width of the cells it is
// mirrored by (0: not mirrored). Files load at their own depth; the empty sheets ("E")
// are 8-bit surfaces of 256 × 480.
DIBLOADPARAM Param(const char* path, int mask, int mirrorWidth) {
  DIBLOADPARAM param{};
  std::snprintf(param.path, sizeof param.path, "%s", path);
  param.bits = 8;
  param.mask = mask;
  param.cellWidth = mirrorWidth;
  param.cellHeight = 0;
  if (std::strcmp(path, "E") == 0) {
    param.width = 256;
    param.height = 480;
  }
  return param;
}

}  // namespace

void cPictureSlots::ResetParams() {
  m_aParam[kSlotBack] = Param("bmp\\Back.bmp", 0, 0);
  m_aParam[kSlotBlock] = Param("bmp\\Block.bmp", 0, 0);
  for (int n = 0; n < kCharaSheets; ++n) {
    char file[32];
    std::snprintf(file, sizeof file, "bmp\\Character%d.bmp", n + 1);
    m_aParam[kSlotChara + 2 * n] = Param(file, 1, 0);
    m_aParam[kSlotChara + 2 * n + 1] = Param(file, 1, 32);
  }
  m_aParam[kSlotItem] = Param("bmp\\Item.bmp", 1, 0);
  m_aParam[kSlotItemMini] = Param("bmp\\Item_Mini.bmp", 1, 0);
  m_aParam[kSlotShot] = Param("bmp\\Shot.bmp", 1, 0);
  m_aParam[kSlotShotMirror] = Param("bmp\\Shot.bmp", 1, 16);
  m_aParam[kSlotMark] = Param("bmp\\Mark.bmp", 1, 0);
  m_aParam[kSlotWorldBack] = Param("bmp\\WorldBack.bmp", 0, 0);
  m_aParam[kSlotWorldMapChip] = Param("bmp\\WorldMapChip.bmp", 1, 0);
  m_aParam[kSlotWorldEvent] = Param("bmp\\WorldEvent.bmp", 1, 0);
  m_aParam[kSlotSymbol] = Param("bmp\\Symbol.bmp", 1, 0);
  m_aParam[kSlotAccessory] = Param("bmp\\Accessory.bmp", 1, 0);
  for (int slot = kSlotPickBlock; slot <= kSlotPickMark; ++slot) m_aParam[slot] = Param("E", 1, 0);
}

void cPictureSlots::Release() {
  for (cDibDC& surface : m_aSurface) surface.Destroy();
  m_vCharaExc.clear();
}

cPictureSlots& PictureSlots() {
  static cPictureSlots slots;
  return slots;
}
