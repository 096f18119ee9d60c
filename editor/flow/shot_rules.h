#pragma once
// The shot command apart from its window: its list line, the enable rules of its page as
// a function of what the page shows, and the part of the shot sheet its preview copies.

#include <string>

#include "project/command.h"

// "ショット": the formation with the shot and clone counts, the direction with the angle
// offset when not 0, the speed, the power and the move type. A command without its shot
// record (a file may store none) shows its time and name only.
std::string ShotCommandText(const cEdCommand& command);

// What the shot page's enables depend on.
struct ShotShown {
  bool sameForce = true;      // 1148 "使用者と同じ"
  bool accelOn = false;       // 1177 "加速度"
  bool rangeOn = false;       // 1176 "飛距離(hbl)"
  bool lifeOn = false;        // 1393 "存在時間(1/10s)"
  bool vanishOnShot = false;  // 1146 "ショットに当たると消滅"
  int itemSource = 0;         // 1270: 0 "なし", 1 common, 2 stage
};
struct ShotEnables {
  bool force = false;      // 1261
  bool accel = false;      // 1126, 1129
  bool range = false;      // 1122, 11240, 1157
  bool life = false;       // 1394, 11241
  bool vanish = false;     // 1124
  bool itemEntry = false;  // 12640
};
ShotEnables ShotEnablesOf(const ShotShown& shown);

// The shot sheet holds 120 pictures of 16 × 16 in 4 columns 32 pixels apart, 30 to a
// column: picture n at (⌊n ÷ 30⌋ × 32, (n mod 30) × 16).
constexpr int kShotPicture = 16;
constexpr int kShotsPerColumn = 30;
constexpr int kShotColumnStep = 32;

// The part of picture n that lies inside a sheet of that size, and where it lands in the
// 16 × 16 preview; empty (w or h 0) for a picture outside the sheet, so that nothing
// beyond the sheet is ever read.
struct ShotCellPart {
  int x = 0, y = 0;          // in the sheet
  int w = 0, h = 0;
  int toX = 0, toY = 0;      // in the preview
  bool Empty() const { return w <= 0 || h <= 0; }
};
ShotCellPart ShotPreviewSource(int n, int sheetWidth, int sheetHeight);
