/*
 * Adds a cleared stage's values to the play totals, grants extra lives when the total score
 * crosses multiples of the score step, and finds the next stage of a chain by building its file
 * name and searching for its newest numbered file. AddStageResults keeps the old total before
 * adding so that ExtraLivesFor can count the multiples crossed. Each life then runs the display's
 * entry, wait loop and removal, in that order.
 */
#include "game/play/stage_results.h"

#include <algorithm>

#include "base/paths.h"
#include "game/play/flow_services.h"
#include "game/play/play_services.h"
#include "game/play/status_window.h"

namespace {

constexpr int32_t kMaxLives = 99;
constexpr int kOneUpSound = 15;
constexpr int kOneUpFrames = 30;

}  // namespace

int32_t ExtraLivesFor(int32_t oldTotal, int32_t newTotal, int32_t step) {
  if (step == 0) return 0;
  // Integer division counts the multiples of step that were crossed: with step 1000, old total
  // 1800 and new total 3200, this gives 3 - 1 = 2 lives.
  return newTotal / step - oldTotal / step;
}

int32_t AddStageResults(cPlayTotals& totals, const cClearValues& clear, int oneUpOn,
                        int32_t scoreStep, cExtraLifeDisplay& display) {
  const int32_t oldTotal = totals.nTotalScore;
  totals.nTotalScore += clear.nStageScore;
  if (clear.bTimeLimit) totals.nTimeLeftTotal += clear.nTimeLeft;
  totals.nClearTimeTotal += clear.nPlayTime;
  totals.nHpTotal += clear.nHp;
  totals.nSpTotal += clear.nSp;
  // The totals are added before this check, so a clear is still recorded with unlimited lives,
  // with 1UP off or with a step of 0.
  if (totals.nLives == kUnlimitedLives || !oneUpOn || scoreStep == 0) return 0;
  const int32_t extra = ExtraLivesFor(oldTotal, totals.nTotalScore, scoreStep);
  int32_t given = 0;
  for (int32_t i = 0; i < extra; ++i) {
    totals.nLives = std::min(totals.nLives + 1, kMaxLives);
    ++given;
    PlaySystemSound(kOneUpSound);
    display.AddEntry();
    SetModalWait(4, 0, kOneUpFrames, 0);
    display.RunWait();
    display.RemoveEntry();
    if (display.QuitFlag()) {
      RequestGameClose();
      break;
    }
    display.WaitWhileInactive();
  }
  return given;
}

bool FindChainStage(std::string& path, int chained, const std::string& chainBase, int number,
                    const char* tag) {
  path.clear();
  if (!chained || number == 0 || chainBase.empty()) return false;
  // The base loses its last character before "-<number>.<tag>" is appended: base "A." with number
  // 3 and tag "stgx" gives "A-3.stgx".
  const std::string name =
      chainBase.substr(0, chainBase.size() - 1) + "-" + std::to_string(number) + "." + tag;
  std::string found;
  if (!FindNumberedFileStr(found, name, tag)) return false;
  path = found;
  return true;
}

bool IsChainEnd(int chained, const std::string& chainBase, int number, const char* tag) {
  std::string path;
  return !FindChainStage(path, chained, chainBase, number, tag);
}
