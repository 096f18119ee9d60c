#pragma once
// What a stage clear adds to the play state: the totals, the extra lives earned by the
// score with their sound and short display, and the search for the next stage of a stage
// chain ("<base>-<n>.stgx", newest generation).

#include <cstdint>
#include <string>

// The totals of the play state a clear adds to.
struct cPlayTotals {
  int32_t nLives = 0;  // 999999 infinite
  int32_t nTotalScore = 0;
  int32_t nTimeLeftTotal = 0;
  int32_t nClearTimeTotal = 0;  // 1/100 s
  int32_t nHpTotal = 0;
  int32_t nSpTotal = 0;
};

// The values of the stage just cleared.
struct cClearValues {
  int32_t nStageScore = 0;
  int32_t bTimeLimit = 0;  // the stage has a time limit
  int32_t nTimeLeft = 0;
  int32_t nPlayTime = 0;   // 1/100 s
  int32_t nHp = 0, nSp = 0;  // player P1
};

// The extra lives earned when the total score goes from oldTotal to newTotal with one
// life per `step` points: newTotal / step - oldTotal / step; 0 for a step of 0.
int32_t ExtraLivesFor(int32_t oldTotal, int32_t newTotal, int32_t step);

// The display of each extra life, which the play scene runs: an item shown for P1 in its
// modal list while a 30-frame wait runs the nested frame loop.
class cExtraLifeDisplay {
 public:
  virtual ~cExtraLifeDisplay() = default;
  // Appends the extra-life entry to the modal list.
  virtual void AddEntry() = 0;
  // Runs the nested frame loop of the wait (ModalLoop on the pause loop's worker).
  virtual void RunWait() = 0;
  // Removes the entry again.
  virtual void RemoveEntry() = 0;
  // The play scene's quit flag.
  virtual bool QuitFlag() = 0;
  // Waits, sleeping 1 ms, while the application is inactive.
  virtual void WaitWhileInactive() = 0;
};

// Adds the clear to the totals: the total score, and with a time limit the time left;
// the clear time, hit points and SP. Then, unless the lives are infinite, when 1UP at
// clear is on with a step other than 0, each extra life: lives + 1 (at most 99), system
// sound 15, the display (entry, a wait of kind 4 without key for 30 frames, the loop,
// the entry removed); the quit flag then asks the game to close and gives no more lives.
// Returns the extra lives given.
int32_t AddStageResults(cPlayTotals& totals, const cClearValues& clear, int oneUpOn,
                        int32_t scoreStep, cExtraLifeDisplay& display);

// The next stage of a chain: unless chained with a number other than 0, nothing. The
// chain base (the first stage's path up to its "-1", ending in ".") loses its last
// character, and "<base>-<number>.<tag>" is looked up for its newest generation. An
// empty base finds nothing. The path found, or an empty path and false.
bool FindChainStage(std::string& path, int chained, const std::string& chainBase, int number,
                    const char* tag);
// A chain ends at a stage number when no next stage is found for it.
bool IsChainEnd(int chained, const std::string& chainBase, int number, const char* tag);
