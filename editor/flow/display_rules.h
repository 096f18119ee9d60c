#pragma once
// What the pages that show something on the screen share (the message, effect and
// picture pages): where it is placed, how long it is shown, and the pause setting that
// decides on OK whether the command runs in parallel. The rules are functions of the
// values the controls show, so that they can be checked without a window.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "project/command.h"

// The placement combo (1232): the two last positions place by coordinates, which the
// X and Y edits (1206, 1210) give. The message page offers nine positions (coordinates
// for 7 and 8), the effect and picture pages five (coordinates for 3 and 4).
enum class Placement { kMessage, kEffect };
bool PlacementTakesCoordinates(Placement placement, int position);

// The display time modes of the message and picture pages (1233).
enum : int {
  kShowUntilKey = 0,    // "進行キーが押されるまで表示"
  kShowUntilStage = 1,  // "ステージ終了まで表示"
  kShowForTime = 2,     // "時間で指定"
};

// What a page shows of a rule: the enable state of each control it governs, and what it
// does to the pause check.
enum class PauseCheck { kKeep, kTick, kClear };
struct PageView {
  std::vector<std::pair<uint16_t, bool>> enables;
  PauseCheck pause = PauseCheck::kKeep;
  // The enable state the view gives the control; -1 when it does not govern it.
  int EnabledOf(uint16_t id) const;
};

// The display time rule over the follow-the-screen check, the time edit and the pause
// check: until the key, the follow check and the time are disabled and the pause is
// ticked and disabled; until the stage ends, the follow check is enabled and the pause
// cleared and disabled; for a time, all three are enabled with the pause as it is. A mode
// outside the three (a stored value from a file) enables all three as for a time.
struct DisplayTimeIds {
  uint16_t follow, time, pause;
};
void AddDisplayTimeRule(PageView& view, const DisplayTimeIds& ids, int mode);

// "Pause → parallel on OK": a command whose pause parameter is 0 runs in parallel, any
// other value pauses. A command without that parameter is left as it is.
void ParallelFromPause(cEdCommand& command, int pauseParam);

// The line prefix of a display time: "?" until the key, "P-∞" until the stage ends, else
// the time in tenths as AppendTimeText writes it ("%d", "P-%d" in parallel).
void AppendDisplayTimeText(std::string& line, const cEdCommand& command, int mode, int tenths);

// Parameter index of a command, 0 for one the command does not hold (a short list from a
// file).
int32_t ParamOf(const cEdCommand& command, int index);
