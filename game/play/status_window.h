#pragma once
// The status window of the play screen: a 640 x 20 bar at the top with up to five items
// (total score, stage score, hit-point gauge, SP gauge, lives), spread evenly; and the
// time-limit display. The layout is worked out here from values; status_window_win.cpp
// draws it with the bar picture ("bmp\StatusWindow.bmp"), the icons and gauges of
// "bmp\Accessory.bmp" and the game's fonts.

#include <cstdint>
#include <string>
#include <vector>

#include "project/system_data.h"

struct DDSURFACEDATA;

// Lives of this value are unlimited and shown as "-" (the play state's infinite lives).
constexpr int32_t kUnlimitedLives = 999999;
// Surface-table entries: the bar, the icons and gauges, the digits of the time.
constexpr int kStatusBarSurface = 46;
constexpr int kAccessorySurface = 49;
constexpr int kWordSurface = 51;

// The values the status window shows.
struct cStatusValues {
  int32_t nTotalScore = 0;
  int32_t nStageScore = 0;
  int32_t nHp = 0, nMaxHp = 0;  // player P1
  int32_t nSp = 0, nMaxSp = 0;
  int32_t nLives = 0;
};

// One piece of the status window.
struct cStatusPart {
  enum Kind {
    kIcon,   // 16 x 16 from (sx, sy) of the accessory sheet
    kText,   // text in font `font`
    kGauge,  // w x 16 from (sx, sy) of the accessory sheet (the frame, then the fill)
  };
  int32_t nKind = kText;
  int32_t x = 0, y = 0;
  int32_t sx = 0, sy = 0, w = 0;
  int32_t nFont = 1;
  std::string text;
};

struct cStatusLayout {
  int32_t bDrawn = 0;  // the bar and the items are drawn
  int32_t nGap = 0;
  std::vector<int32_t> widths;  // per shown item
  std::vector<cStatusPart> parts;
};

// The width an item takes: 16 with an icon, else its label's characters x 16; plus 50
// for the two gauges, plus its digits x 16 for the others.
int32_t StatusItemWidth(int index, const cEdStatusItem& item);
// The filled width of a gauge: value x 50 / maximum, 0 when the maximum is 0.
int32_t GaugeFillWidth(int32_t value, int32_t maximum);
// The layout of the five items (items[i] the system settings' status item i) for the
// values. Nothing is drawn when no item is shown or the stage's status window is off.
// Items sit from x = gap at y 3, each followed by the gap, gap = (638 - the sum of the
// widths) / (shown items + 1).
cStatusLayout LayoutStatusWindow(const cEdStatusItem* const items[kStatusItems],
                                 const cStatusValues& values, int stageShowsWindow);

// Whether the time display sounds its warning this frame: when ticking, with time left
// above 0 and at or below the warning time, on the first frame of a second.
bool TimeWarningDue(int tick, int32_t timeLeft, int32_t warningTime, int firstFrameOfSecond);

// Draws the layout on the target: the bar, then the parts (Windows build).
void DrawStatusLayout(DDSURFACEDATA* target, const cStatusLayout& layout);
// The time left, 3 digits centred at (272, 24) from the digit row of the word sheet, when
// the stage has a time limit; system sound 13 when TimeWarningDue (Windows build).
void DrawTimeLimit(DDSURFACEDATA* target, int hasTimeLimit, int32_t timeLeft,
                   int32_t warningTime, int tick);
