#pragma once
// The enable rules of the message, effect-run and picture-show pages, as functions of the
// values their controls show (display_rules.h gives the parts they share).

#include "editor/flow/display_rules.h"

// What the message page's controls show that its rule reads.
struct MessageShown {
  bool erase = false;       // 1237 "メッセージの消去"
  bool showVars = false;    // 1235, the variable codes
  bool autoUpdate = false;  // 1236 "自動で更新"
  int position = 0;         // 1232
  int timeMode = 0;         // 1233
  bool idOn = false;        // 1457 "メッセージID"
};
// Erasing disables everything but the ID, the variable tools and the erase box (the
// pause check keeps its state); otherwise the text, the placement and the time mode are
// enabled, the automatic update follows the variable display, the interval both, the
// coordinates the last two positions, and the display time rule the rest. The ID edit
// follows its check in both cases.
PageView MessageView(const MessageShown& shown);

// The effect page: an effect (not 0, "エフェクトの消去") enables the placement, the
// offsets, the scale and the pause, and the coordinates for the last two positions;
// erasing disables them all.
PageView EffectRunView(int effect, int position);

// What the picture page's controls show that its rule reads.
struct PictureShown {
  int picture = 1;   // 1234; 0 "ピクチャーの消去"
  int position = 0;  // 1232
  int timeMode = 0;  // 1233
  bool idOn = false;  // 1460 "ピクチャーID"
};
// A picture enables the placement, the offsets, the front check, the scale and the time
// mode, the coordinates for the last two positions and the display time rule; erasing
// disables all of them. The ID edit follows its check in both cases.
PageView PictureShowView(const PictureShown& shown);
