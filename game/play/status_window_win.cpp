// The drawing of the status window and the time display.

#include "game/play/status_window.h"

#include "base/timing.h"
#include "game/draw/draw.h"
#include "game/play/game_fonts.h"
#include "game/play/play_services.h"

void DrawStatusLayout(DDSURFACEDATA* target, const cStatusLayout& layout) {
  // Nothing is drawn, not even the bar, unless the layout was built with the window on and at
  // least one item shown.
  if (!layout.bDrawn) return;
  DDBltFast(target, 0, 0, 640, 20, &g_SurfaceData[kStatusBarSurface], 0, 0, 0);
  DDSURFACEDATA* sheet = &g_SurfaceData[kAccessorySurface];
  for (const cStatusPart& part : layout.parts) {
    switch (part.nKind) {
      case cStatusPart::kIcon:
        DDBltFast(target, part.x, part.y, 16, 16, sheet, part.sx, part.sy, 1);
        break;
      case cStatusPart::kGauge:
        // A gauge fill of width 0 or less, such as an empty gauge or one with a maximum of 0, is
        // skipped.
        if (part.w > 0) DDBltFast(target, part.x, part.y, part.w, 16, sheet, part.sx, part.sy, 1);
        break;
      default:
        // Text parts, which fall to the default case, index g_Fonts by the part's font.
        g_Fonts[part.nFont].Draw(target, part.x, part.y, part.text.c_str());
        break;
    }
  }
}

void DrawTimeLimit(DDSURFACEDATA* target, int hasTimeLimit, int32_t timeLeft,
                   int32_t warningTime, int tick) {
  if (!hasTimeLimit) return;
  // The time is cast to unsigned before it is drawn as 3 digits from row 160 of the word sheet.
  DDDrawNumber(target, 272, 24, 32, 32, &g_SurfaceData[kWordSurface], 0, 160, 1,
               static_cast<uint32_t>(timeLeft), 3, 1);
  // The result of EveryNthFrame(2, 60) is passed as the first-frame-of-second flag to
  // TimeWarningDue.
  if (TimeWarningDue(tick, timeLeft, warningTime, EveryNthFrame(2, 60))) PlaySystemSound(13);
}
