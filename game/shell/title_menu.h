#pragma once
// The title screen's menu as the System record sets it up: which items it shows, the row
// it reopens on, and the place and size of its box.
#include <cstddef>
#include <vector>

#include "base/checked.h"

class cEdMenuItem;
class cEdSystem;
class cSaveData;
class cSlotHeader;

// The kinds (positions in the list, below `kinds`) of a menu list's shown items, top to
// bottom; kind 0 alone when none is shown. The title, world menu and options lists.
std::vector<int> ShownMenuKinds(const cVector<cEdMenuItem>& items, size_t kinds);

// The title items' kinds (their positions in the System record's title list: 0 new
// story, 1 continue, 2 challenge, 3 free play, 4 replay, 5 options, 6 exit) of the shown
// items, top to bottom; kind 0 alone when none is shown.
std::vector<int> TitleItemKinds(const cEdSystem& system);

// The row the menu opens on: the row of the item whose kind is the play mode (the item
// chosen last); without one the play mode itself as a row, and row 0 when that is not a
// row of the menu.
int TitleCursorRow(const std::vector<int>& kinds, int playMode);

// The menu box: at (192, 240) with 32-pixel rows, 32 x the longest label's characters
// + 34 wide; with the picture menu (bmp\GameMode.bmp, pictureWidth wide) at
// 288 - pictureWidth / 2 and pictureWidth + 32 wide. 32 x rows + 2 high.
struct TitleMenuBox {
  int x = 0, y = 0, width = 0, height = 0;
};
TitleMenuBox TitleMenuGeometry(const cEdSystem& system, const std::vector<int>& kinds,
                               int pictureWidth);

// "つづきから" on save slot n of the list. An unused slot is refused with system sound 3.
// A used slot is read into the play state (the story's lives rule) with system sound 1;
// one whose file cannot be read whole (damaged, or gone since the list was made) is
// refused with the box "path の読み込みに失敗しました！" and sound 3, the play state
// staying as it was. True when the slot was loaded.
bool ContinueFromSlot(int n, cSaveData& state, cVector<cSlotHeader>& headers);
