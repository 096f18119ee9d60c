#pragma once
// Small pictures shared by the item, symbol, mark and accessory sheets: shapes designed on
// a 32-pixel square and drawn at any size, shaded and outlined.

#include "tools/generator/bmp_writer.h"

enum class Icon {
  kCoin, kRedGem, kBlueGem, kGreenGem, kHeart, kExtraLife, kRedPotion, kBluePotion, kKey,
  kStar, kApple, kCherries, kClock, kShield, kBoots, kBomb, kChest, kCrown, kMushroom,
  kScroll, kArrowUp, kArrowDown, kArrowLeft, kArrowRight, kRing, kCross, kTriangle, kSquare,
  kNote, kDrop, kSun, kMoon, kFlower, kSkull, kSmile, kBolt, kNoEntry, kSpring, kLock,
  kFastArrows, kSlowArrows, kGift, kTrophy, kFlag,
};

// Draws the icon into the size × size square at (x, y). Frame 1 is the second picture of
// an animated item (a turn, a pulse or a glint).
void DrawIcon(IndexedImage& image, int x, int y, int size, Icon icon, int frame = 0);
