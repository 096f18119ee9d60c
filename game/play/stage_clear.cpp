// The stage clear: results, rankings and the choice of what follows.

#include <algorithm>
#include <chrono>
#include <thread>

#include "base/menu_cursor.h"
#include "game/play/game_scene.h"
#include "game/play/play_services.h"
#include "game/play/scene_loop.h"
#include "game/play/stage_results.h"
#include "game/records/ranking.h"
#include "game/records/replay.h"
#include "game/records/save_data.h"
#include "project/data_paths.h"
#include "project/system_data.h"
#include "project/world_map.h"

namespace {

constexpr int kStageClearSound = 14;
constexpr int kRegisterSound = 16;
constexpr int kOneUpEntryFrames = 30;

// World-map pages: what a cleared world does when no further stage follows.
enum { kClearNextPlaythrough = 1, kClearToTitle = 2 };

void NapOneMs() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

void StoreTotals(const cPlayTotals& totals) {
  cSaveData& state = PlayState();
  state.m_nLives = totals.nLives;
  state.m_nStageScore = totals.nTotalScore;
  state.m_nTimeLeft = totals.nTimeLeftTotal;
  state.m_nClearTime = totals.nClearTimeTotal;
  state.m_nHpLeft = totals.nHpTotal;
  state.m_nSpLeft = totals.nSpTotal;
}

// The extra life shown for P1 in the modal list while the scene's wait runs.
class cSceneExtraLife : public cExtraLifeDisplay {
 public:
  cSceneExtraLife(cGameScene& scene, const cPlayTotals& totals)
      : m_Scene(scene), m_Totals(totals) {}
  // The status window shows each life as it is given.
  void AddEntry() override {
    StoreTotals(m_Totals);
    cModalItem item;
    item.m_nKind = cModalItem::kMark;
    item.m_nChara = P1().m_nKey;
    item.m_nDisplayMode = 2;
    item.m_nFramesLeft = kOneUpEntryFrames;
    std::list<cModalItem>& modals = PlayGlobals().modals;
    m_Entry = modals.insert(modals.end(), item);
  }
  void RunWait() override { RunSceneModalLoop(m_Scene); }
  void RemoveEntry() override { PlayGlobals().modals.erase(m_Entry); }
  bool QuitFlag() override { return m_Scene.m_bQuit != 0; }
  void WaitWhileInactive() override {
    while (!g_bAppActive && !m_Scene.m_bQuit) NapOneMs();
  }

 private:
  cGameScene& m_Scene;
  const cPlayTotals& m_Totals;
  std::list<cModalItem>::iterator m_Entry;
};

// Empties both replay recorders: the next stage of a chain is a replay of its own.
void ResetRecorders() {
  Recorder(0).Reset();
  Recorder(1).Reset();
}

// The ranking settings of the play genre (none for a genre without them).
bool RankingItemOn(int list) {
  const cVector<cEdMenu>& menus = SystemData().m_vRanking;
  if (g_nPlayGenre < 0 || static_cast<size_t>(g_nPlayGenre) >= menus.size()) return false;
  return menus[g_nPlayGenre].m_vbItem[list] != 0 && g_abRankingList[list] != 0;
}

}  // namespace

void cGameScene::OnStageClear() {
  PlaySystemSound(kStageClearSound);
  AddStageResults();
  m_bRegistered = 0;
  m_bRanked = 0;
  m_vRankingPos.assign(kRankingLists, -1);
  m_vRankingResult.assign(kRankingLists, 0);
  // A clear in the middle of a chain is not ranked.
  if (!g_bDirectStage && !(g_bRankingOn && IsChainEnd(m_nNextStage))) return;
  const cSaveData& state = PlayState();
  const int32_t results[kRankingLists] = {state.m_nStageScore, state.m_nTimeLeft,
                                          state.m_nClearTime, state.m_nHpLeft,
                                          state.m_nSpLeft};
  std::copy(results, results + kRankingLists, m_vRankingResult.begin());
  if (g_bFromEditor) return;
  for (int i = 0; i < kRankingLists; ++i) {
    if (!RankingItemOn(i)) continue;
    m_vRankingPos[i] = Ranking().m_vList[i].FindRank(m_vRankingResult[i]);
    if (m_vRankingPos[i] != -1) m_bRanked = 1;
  }
}

// The play state keeps the chain's running score as its stage score; the scene's score
// is the score of the stage just played.
void cGameScene::AddStageResults() {
  cSaveData& state = PlayState();
  cPlayTotals totals;
  totals.nLives = state.m_nLives;
  totals.nTotalScore = state.m_nStageScore;
  totals.nTimeLeftTotal = state.m_nTimeLeft;
  totals.nClearTimeTotal = state.m_nClearTime;
  totals.nHpTotal = state.m_nHpLeft;
  totals.nSpTotal = state.m_nSpLeft;
  cClearValues clear;
  clear.nStageScore = PlayGlobals().nScore;
  clear.bTimeLimit = !m_bTimeLimitOff;
  clear.nTimeLeft = m_nTimeLeft;
  clear.nPlayTime = m_nPlayTime;
  clear.nHp = P1().m_nHp;
  clear.nSp = P1().m_nSp;
  cSceneExtraLife display(*this, totals);
  const cEdSystem& system = SystemData();
  ::AddStageResults(totals, clear, system.m_b1UpAtClear, system.m_nScorePer1Up, display);
  StoreTotals(totals);
}

bool cGameScene::FindChainStage(std::string& path, int number) {
  const cSaveData& state = PlayState();
  return ::FindChainStage(path, state.m_bAreas, state.m_strStageKey, number, g_szStageTag);
}

bool cGameScene::IsChainEnd(int number) {
  std::string path;
  return !FindChainStage(path, number);
}

int cGameScene::NextStage() {
  cSaveData& state = PlayState();
  if (g_bCarryOverOn) {
    cVector<cPlayerChara>& players = PlayGlobals().Player;
    for (size_t i = 0; i < players.size(); ++i) {
      const cPlayerChara& player = players[i];
      state.StoreCarryOver(static_cast<int>(i), player.m_Type, player.m_nHp, player.m_nSp,
                           player.m_Effect.m_nEntry, player.m_Effect.m_nMode,
                           player.m_Effect.m_bLoop, m_nTimeLeft, state.m_nLives,
                           state.m_nBgm);
    }
  }
  const int32_t stageNumber = state.m_nArea;
  // The next stage of the chain, loaded with the start-state stage as its copy.
  auto chainStep = [this, &state]() {
    if (!state.m_bAreas || m_nNextStage == 0) return false;
    state.m_nArea = m_nNextStage;
    std::string path;
    if (!FindChainStage(path, m_nNextStage)) return false;
    if (!LoadStageFile(path.c_str(), 1, &StartStateStage())) return false;
    ResetRecorders();
    return true;
  };
  switch (g_nPlayMode) {
    case kModeNewGame:
    case kModeContinue: {
      if (chainStep()) return kNextPlayAgain;
      if (state.m_nWorld >= 0 && static_cast<size_t>(state.m_nWorld) < state.m_vnWorldClear.size()) {
        state.m_vnWorldClear[state.m_nWorld] = 1;
      }
      state.RecordBest(state.m_strStageKey, state.m_nStageScore);
      state.m_nArea = stageNumber;
      const int action = state.m_pCurrentPage ? state.m_pCurrentPage->m_nGameClear : 0;
      if (action == kClearNextPlaythrough) {
        state.BeginNextPlaythrough();
        return kNextWorldMap;
      }
      if (action == kClearToTitle) {
        MenuCursor().Current().row = g_nPlayMode;
        return kNextTitle;
      }
      return kNextWorldMap;
    }
    case kModeChallenge:
      if (chainStep()) return kNextPlayAgain;
      if (state.m_nWorld >= 1 && static_cast<size_t>(state.m_nWorld) <= state.m_vChallenge.size()) {
        state.ClearChallenge(state.m_nWorld);
      }
      state.SaveChallenge();
      state.m_nArea = stageNumber;
      return kNextChallenge;
    case kModeFree:
      if (g_bDirectStage || !state.m_bAreas) return kNextPlayAgain;
      if (chainStep()) return kNextPlayAgain;
      state.m_nArea = stageNumber;
      return kNextTitle;
    case kModeReplay:
      state.RestoreOnMiss(1, g_nPlayGenre);
      return kNextPlayAgain;
    default:
      return kNextChallenge;
  }
}

void cGameScene::RegisterRanking() {
  if (!g_bRankingOn || !m_bRanked || m_bRegistered) return;
  if (g_nRankingMode == 1 || g_nRankingMode == 3) {
    m_strRankingName = g_szFixedRankingName;
  } else {
    // The box starts from the last name entered, kept with the play state (and so in its
    // save slots), and what is entered there becomes the last name.
    m_strRankingName = PlayState().m_strRankingName;
    g_bNameEntryDone = 0;
    // The entry is given up, with nothing registered, when the window cannot take the
    // request or the game is closing.
    if (!HostRequests().RequestNameEntry()) return;
    while (!g_bNameEntryDone) {
      if (m_bQuit) return;
      NapOneMs();
    }
    PlayState().m_strRankingName = m_strRankingName;
  }
  PlaySystemSound(kRegisterSound);
  cRanking& ranking = Ranking();
  for (int i = 0; i < kRankingLists; ++i) {
    if (m_vRankingPos[i] != -1) ranking.m_vList[i].Insert(m_strRankingName, m_vRankingResult[i]);
  }
  ranking.Save(g_nPlayGenre, PlayState().m_strStageKey);
  m_bRegistered = 1;
  NestedLoopRunner().Run(NestedLoop::Ranking, [this] {
    cSceneLoopHost host(*this);
    RankingLoop(*this, host);
  });
}
