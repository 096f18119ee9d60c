#pragma once
// The editor's pictures: 33 drawing surfaces (picture slots), each loaded by the project
// load from its load parameters, and the character-exclusive surfaces, two per entry of
// the character-exclusive bitmap database (entry n's picture in surface 2n, mirrored by
// cells in 2n + 1). The map view, the palette windows and the data sheets draw from them
// (object_graphic.h).
//
// Slots 0 and 23 take the stage's first background and the world map's background in
// place of their files and may stay empty; 28 to 32 have no file: the project load builds
// the pickers' sheets into them from the other slots.

#include <memory>
#include <vector>

#include "editor/controls/dib_dc.h"

enum PictureSlot : int {
  kSlotBack = 0,
  kSlotBlock = 1,
  kSlotChara = 2,  // character sheet n (0 to 7) in 2 + 2n, mirrored by cells in 3 + 2n
  kSlotItem = 18,
  kSlotItemMini = 19,
  kSlotShot = 20,
  kSlotShotMirror = 21,
  kSlotMark = 22,
  kSlotWorldBack = 23,
  kSlotWorldMapChip = 24,
  kSlotWorldEvent = 25,
  kSlotSymbol = 26,
  kSlotAccessory = 27,
  kSlotPickBlock = 28,  // the pickers' sheets: blocks, characters, items, shots, marks
  kSlotPickChara = 29,
  kSlotPickItem = 30,
  kSlotPickShot = 31,
  kSlotPickMark = 32,
  kPictureSlots = 33
};

// The number of character sheets.
constexpr int kCharaSheets = 8;

struct cPictureSlots {
  cPictureSlots() { ResetParams(); }
  cPictureSlots(const cPictureSlots&) = delete;
  cPictureSlots& operator=(const cPictureSlots&) = delete;

  // The load parameters back to the table's files ("bmp\Block.bmp" and so on).
  void ResetParams();
  // Every surface released (the slots and the character-exclusive ones).
  void Release();

  cDibDC m_aSurface[kPictureSlots];
  // What each slot loads; the project load overwrites a path with the file it loaded.
  DIBLOADPARAM m_aParam[kPictureSlots];
  std::vector<std::unique_ptr<cDibDC>> m_vCharaExc;
};

// The editor's pictures.
cPictureSlots& PictureSlots();
