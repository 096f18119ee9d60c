/*
 * Records calls from the play engine's shell and flow operations into one shared log, and answers
 * with values a test sets in that log. SceneManager() hands out the manager installed last, or one
 * that does nothing when none is installed. FakeSceneManager installs itself when built and puts
 * back the manager it replaced when destroyed, so instances must end in reverse order of creation.
 */
#include "tests/game/play/fakes/contract_fakes.h"

#include <cstring>

#include "game/play/chara.h"
#include "game/play/input_state.h"
#include "game/play/player_chara.h"
#include "game/play/key_config.h"
#include "game/play/seams.h"

namespace {

// ResetFakeLog replaces the whole log, which clears the calls and puts every answer and hook back
// to its default.
PlayFakeLog g_log;

void Note(const char* name) { g_log.calls.emplace_back(name); }

class cNoSceneManager : public cSceneManager {
 public:
  void SetScene(int) override {}
  void WaitFrame() override {}
  void Present() override {}
  bool RestoreLostSurfaces() override { return true; }
  void ReadInput(cVector<cInputState>&) override {}
};

// Keeps SceneManager() from ever dereferencing a null pointer.
cNoSceneManager g_noManager;
cSceneManager* g_manager = nullptr;

}  // namespace

PlayFakeLog& FakeLog() { return g_log; }
void ResetFakeLog() { g_log = PlayFakeLog(); }
void NoteFakeCall(const char* name) { Note(name); }

// ---- Game shell ----

int32_t g_nPlayMode = 0;
int32_t g_nPlayGenre = 0;
int32_t g_bDirectStage = 0;
int32_t g_bFromEditor = 0;
int32_t g_bRankingOn = 0;
int32_t g_bCarryOverOn = 0;
int32_t g_abRankingList[5] = {};
int32_t g_nRankingMode = 0;
char g_szFixedRankingName[16] = {};
int32_t g_bAppActive = 1;
volatile int32_t g_bNameEntryDone = 0;

cSceneManager& SceneManager() { return g_manager ? *g_manager : g_noManager; }
cSceneManager* SetSceneManager(cSceneManager* manager) {
  cSceneManager* previous = g_manager;
  g_manager = manager;
  return previous;
}

// F1 or F2 held: a replay save ran.
int CheckReplaySaveKeys() {
  return (InputDevices().KeyDown(0x70) || InputDevices().KeyDown(0x71)) ? 1 : 0;
}
int LoadStageForPlay(const char*, int) {
  Note("LoadStageForPlay");
  return g_log.loadStageAnswer;
}
void ResetMenuCursor() { Note("ResetMenuCursor"); }
void CyclePalette() {}
// One function records two names, so a test can tell suspend and resume apart.
void SuspendWorkers(int suspend) { Note(suspend ? "SuspendWorkers" : "ResumeWorkers"); }

FakeSceneManager::FakeSceneManager() : previous_(SetSceneManager(this)) {}
FakeSceneManager::~FakeSceneManager() { SetSceneManager(previous_); }

// Only the first player's state is polled: through the key configuration when it is on, and from
// the raw keys otherwise. onRead may then change the states.
void FakeSceneManager::ReadInput(cVector<cInputState>& states) {
  if (g_KeyConfig.useFlag) {
    states[0].PollConfigured(1, 60);
  } else {
    states[0].Poll(0, 3, 60);
  }
  if (onRead) onRead(states);
}
