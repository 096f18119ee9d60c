#include "tests/game/play/fakes/contract_fakes.h"

#include <cstring>

#include "game/play/chara.h"
#include "game/play/input_state.h"
#include "game/play/player_chara.h"
#include "game/play/key_config.h"
#include "game/play/seams.h"

namespace {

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

cNoSceneManager g_noManager;
cSceneManager* g_manager = nullptr;

}  // namespace

PlayFakeLog& FakeLog() { return g_log; }
void ResetFakeLog() { g_log = PlayFakeLog(); }

// ---- Flow library ----

int cCommandState::RunFrame() {
  Note("RunFrame");
  return 1;
}

void cCommandState::Reset() {
  m_nCallsLeft = m_nDuration;
  m_bDone = m_nFacingRequest = m_nSubStep = m_bInitialised = 0;
}

void cCommandState::CalcDuration(const cEdCommand&, int16_t) { Note("CalcDuration"); }

void cFlowInstance::Start(cChara&) {
  Note("Start");
  m_bRunning = 1;
  m_bStarted = 1;
}

int cFlowInstance::Step(cChara& chara) {
  Note("Step");
  chara.m_nHp -= g_log.stepHpLoss;
  if (g_log.onStep) g_log.onStep(chara);
  return g_log.stepAnswer;
}

void cFlowInstance::Finish(cChara&) {
  Note("Finish");
  m_bRunning = 0;
}

void cFlowInstance::Stop(cChara&) {
  Note("Stop");
  m_bStopped = 1;
}

void cChara::StartFlowsByTrigger(int trigger) {
  g_log.triggers.push_back({m_nKey, trigger});
  if (g_log.onTrigger) g_log.onTrigger(*this, trigger);
}
void cChara::ClearFlowMarks() { Note("ClearFlowMarks"); }
void cChara::ApplyFlowStepAnims() { Note("ApplyFlowStepAnims"); }

int RunItemCommand(cPlayerChara&, const cEdCommand& command) {
  g_log.itemCommands.push_back(command.m_nType);
  return g_log.itemCommandAnswer;
}

void cItemObject::InitFromPalette(int id, const cEdItem& item, int held) {
  m_nItemId = id;
  m_Item = item;
  m_bHeld = held;
  m_nLifetime = 2147483647;  // no limit, as every set-up gives
}
void cItemObject::PlaceAtCell(int, int) {}
void cItemObject::Draw(DDSURFACEDATA*) {}
int cShotObject::Move() { return 0; }
void cShotObject::FallStep() {}
void cShotObject::Accelerate() {}
int cShotObject::HitsBlock() { return 0; }
void cShotObject::Draw(DDSURFACEDATA*) {}

int CheckPresenceList(const cInputState&, const cEdKeyCond&, bool facingLeft) {
  Note("CheckPresenceList");
  g_log.presenceFacingLeft = facingLeft ? 1 : 0;
  return g_log.presenceAnswer;
}

void ItemCmdChangeFlow(cPlayerChara&, const cEdCommand&, int) { Note("ItemCmdChangeFlow"); }

int EvalValueCondition(const cEdCondition&, cChara&) { return g_log.conditionAnswer; }
int EvalStatus2Condition(cChara&, const cEdCondition&) { return g_log.conditionAnswer; }
int EvalStatus3Condition(cChara&, const cEdCondition&) { return g_log.conditionAnswer; }
int EvalDistanceCondition(cChara&, const cEdCondition&) { return g_log.conditionAnswer; }

int cModalItem::DrawMessage(DDSURFACEDATA*) {
  Note("DrawMessage");
  return m_nDisplayMode == 2 && --m_nFramesLeft < 0 ? 1 : 0;
}

void ClearPictureState(cPictureState&) { Note("ClearPictureState"); }
void InsertPicture(std::vector<cPictureEntry>& list, int position, const cPictureEntry& entry) {
  Note("InsertPicture");
  if (position <= 0) {
    list.insert(list.begin(), entry);
  } else if (static_cast<size_t>(position) >= list.size()) {
    list.push_back(entry);
  } else {
    list.insert(list.begin() + position, entry);
  }
}

int DrawPicture(cPictureEntry& picture, DDSURFACEDATA*, DDSURFACEDATA*, int hold) {
  if (picture.m_nDisplayMode == 2 && (picture.m_bCountWhilePaused || !hold)) {
    if (--picture.m_nFramesLeft < 0) return 1;
  }
  return 0;
}

void cEffectState::Init(int entry, int mode, int loop) {
  Note("EffectInit");
  m_nEntry = static_cast<int16_t>(entry);
  m_nMode = mode;
  m_bLoop = loop;
  m_nCounter = 0;
}
void cEffectState::InitScreen(int entry, int mode, int loop) { Init(entry, mode, loop); }
void cEffectState::Restart() { m_nCounter = 0; }
void cEffectState::RestartScreen() { m_nCounter = 0; }
int cEffectState::Step() { return ++m_nCounter > 1 ? 1 : 0; }
int cEffectState::StepTo(double, double, double) { return ++m_nCounter > 1 ? 1 : 0; }

void InitCharaEffectInstance(cEffectState& instance, int entry, int flag) {
  instance.m_nEntry = static_cast<int16_t>(entry);
  instance.m_bReversed = flag;
}
void InitScrEffectInstance(cEffectState& instance, int entry, int flag) {
  instance.m_nEntry = static_cast<int16_t>(entry);
  instance.m_bReversed = flag;
}

cEffectObject MakeEffect(int entry, const cRect& a, const cRect&, double) {
  Note("MakeEffect");
  cEffectObject effect;
  effect.m_nEntry = static_cast<int16_t>(entry);
  effect.m_dX = a.left;
  effect.m_dY = a.top;
  effect.m_nWidth = g_log.effectFrames;  // frames left, counted down by DrawEffect
  return effect;
}

int DrawEffect(cEffectObject& effect, DDSURFACEDATA*, int) {
  return --effect.m_nWidth < 0 ? 1 : 0;
}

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
char g_szLastName[16] = {};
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
void SuspendWorkers(int suspend) { Note(suspend ? "SuspendWorkers" : "ResumeWorkers"); }

FakeSceneManager::FakeSceneManager() : previous_(SetSceneManager(this)) {}
FakeSceneManager::~FakeSceneManager() { SetSceneManager(previous_); }

void FakeSceneManager::ReadInput(cVector<cInputState>& states) {
  if (g_KeyConfig.useFlag) {
    states[0].PollConfigured(1, 60);
  } else {
    states[0].Poll(0, 3, 60);
  }
  if (onRead) onRead(states);
}
