/*
 * Builds stages in code, runs them headless and compares per-frame digests. StageBuilder fills a
 * stage with blocks, characters and items. StageHarness resets the shared play state, creates a
 * scene, loads a stage through Start, and then on each Step turns two input words into held keys,
 * reads input, runs the scene's frame and appends a digest. FrameDigest and ObjectsHash capture
 * the state after each frame, and FirstDifference finds the first frame where two traces disagree.
 * ReplayScope turns replay keys on for its lifetime, and InputWalkScript drives characters from
 * input and the generator.
 */
#include "tests/game/play/harness/stage_harness.h"

#include <cstdio>
#include <cstring>

#include "game/play/input_state.h"
#include "game/play/random.h"
#include "game/records/replay.h"
#include "game/records/save_data.h"
#include "project/system_data.h"

namespace {

// The order matches direction bits 1, 2, 4 and 8, so bit i holds down the key at index i.
constexpr int kArrowKeys[4] = {0x25, 0x27, 0x26, 0x28};  // left, right, up, down
// Button bit i holds down key i, so bits 1 and 128 hold down Z and F.
constexpr char kButtonKeys[8] = {'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'};

}  // namespace

// ---------------------------------------------------------------------------------------
// Stages built in code

StageBuilder::StageBuilder(int width, int height, int hitLevel) {
  stage.m_nWidth = width;
  stage.m_nHeight = height;
  // Cells are 32 pixels square, so a width of 256 cells gives 8192 pixels.
  stage.m_nPixelWidth = width * 32;
  stage.m_nPixelHeight = height * 32;
  stage.m_nFps = 60;
  stage.m_dGravity = 0.5;
  stage.m_bTimeLimit = 0;
  stage.m_nShotPrecision = 0;
  stage.SetSpeed(hitLevel);
}

cEdBlock& StageBuilder::Block(int column, int row, int type) {
  cEdBlock block;
  block.m_nGraphicNo = 1;
  block.m_nBlockType = static_cast<int8_t>(type);
  block.m_nIgnoreGroup = -1;
  block.m_nCellX = static_cast<int16_t>(column);
  block.m_nCellY = static_cast<int16_t>(row);
  stage.m_vBlock.push_back(block);
  // The reference points into the block vector and becomes invalid on the next push.
  return stage.m_vBlock.back();
}

void StageBuilder::Floor(int row, int a, int b) {
  // Both ends are included, so Floor(62, 0, 255) lays 256 blocks.
  for (int column = a; column <= b; ++column) Block(column, row);
}

cEdChara& StageBuilder::Player(int column, int row) {
  // The player starts from the computer character's defaults and then overrides only control and
  // faction.
  cEdChara& chara = Chara(column, row);
  chara.m_nControl = 0;
  chara.m_nFaction = 0;
  return chara;
}

cEdChara& StageBuilder::Chara(int column, int row) {
  cEdChara chara;
  chara.m_nGraphicNo = 1;
  chara.m_nControl = 1;
  chara.m_nPlayerNo = 0;
  chara.m_nFaction = 1;
  chara.m_nHp = 10;
  chara.m_nGiant = 1;
  chara.m_nFly = 0;
  chara.m_nCarriedItem = -1;
  chara.m_nCellX = static_cast<int16_t>(column);
  chara.m_nCellY = static_cast<int16_t>(row);
  stage.m_vChara.push_back(chara);
  return stage.m_vChara.back();
}

cEdItem& StageBuilder::Item(int column, int row) {
  cEdItem item;
  item.m_nGraphicNo = 1;
  item.m_nCellX = static_cast<int16_t>(column);
  item.m_nCellY = static_cast<int16_t>(row);
  stage.m_vItem.push_back(item);
  return stage.m_vItem.back();
}

// ---------------------------------------------------------------------------------------
// Digests

bool FrameDigest::operator==(const FrameDigest& o) const { return Differences(o).empty(); }

std::string FrameDigest::Differences(const FrameDigest& o) const {
  std::string out;
  char text[96];
  auto real = [&](const char* name, double a, double b) {
    if (a == b) return;
    // %.17g prints enough digits to tell apart any two doubles that differ.
    std::snprintf(text, sizeof text, "%s=%.17g/%.17g ", name, a, b);
    out += text;
  };
  auto whole = [&](const char* name, int64_t a, int64_t b) {
    if (a == b) return;
    std::snprintf(text, sizeof text, "%s=%lld/%lld ", name, static_cast<long long>(a),
                  static_cast<long long>(b));
    out += text;
  };
  real("x", x, o.x);
  real("y", y, o.y);
  real("farX", farX, o.farX);
  real("farY", farY, o.farY);
  real("vx", vx, o.vx);
  real("vy", vy, o.vy);
  static const char* const kSides[4] = {"L", "R", "U", "D"};
  for (int i = 0; i < 4; ++i) whole(kSides[i], contact[i], o.contact[i]);
  whole("hp", hp, o.hp);
  whole("score", score, o.score);
  whole("timeLeft", timeLeft, o.timeLeft);
  whole("playTime", playTime, o.playTime);
  whole("charas", charas, o.charas);
  whole("items", items, o.items);
  whole("shots", shots, o.shots);
  whole("random", random, o.random);
  whole("state", state, o.state);
  if (objects != o.objects) {
    std::snprintf(text, sizeof text, "objects=%016llx/%016llx ",
                  static_cast<unsigned long long>(objects),
                  static_cast<unsigned long long>(o.objects));
    out += text;
  }
  return out;
}

namespace {

// 64-bit FNV-1a, fed value by value.
class cObjectsHasher {
 public:
  template <class T>
  void Add(T value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    // FNV-1a mixes in each byte with XOR and then multiplies by the prime, wrapping modulo 2^64.
    // Because the hash works on raw bytes, 0.0 and -0.0 hash differently even though they compare
    // equal.
    for (unsigned char byte : bytes) hash_ = (hash_ ^ byte) * 1099511628211ull;
  }
  uint64_t hash() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

uint64_t ObjectsHash() {
  const cPlayGlobals& g = PlayGlobals();
  cObjectsHasher h;
  // Objects are hashed in list order, so the same objects in a different order give a different
  // hash.
  for (const cComChara& c : g.charas) {
    h.Add(c.m_nKey);
    h.Add(c.m_dX);
    h.Add(c.m_dY);
    h.Add(c.m_dVx);
    h.Add(c.m_dVy);
    h.Add(c.m_nHp);
    h.Add(c.m_bDying);
    h.Add(c.m_bFacingRight);
    h.Add(c.m_bPresent);
    h.Add(c.m_bOnScreen);
    h.Add(c.m_bRunMark);
  }
  for (const cItemObject& item : g.items) {
    h.Add(item.m_dX);
    h.Add(item.m_dY);
    h.Add(item.m_bPresent);
    h.Add(item.m_bHeld);
  }
  for (const cShotObject& shot : g.shots) {
    h.Add(shot.m_dX);
    h.Add(shot.m_dY);
    h.Add(shot.m_dVx);
    h.Add(shot.m_dVy);
    h.Add(shot.m_nFaction);
  }
  return h.hash();
}

std::string FirstDifference(const std::vector<FrameDigest>& a, const std::vector<FrameDigest>& b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    // Frames are reported counting from 1, so a mismatch at index 0 reads "frame 1: ...".
    if (!(a[i] == b[i])) return "frame " + std::to_string(i + 1) + ": " + a[i].Differences(b[i]);
  }
  // When one trace is a prefix of the other, the first missing frame is named; with 5 and 3 equal
  // frames, this reads "frame 4: one trace ends".
  if (a.size() != b.size()) return "frame " + std::to_string(n + 1) + ": one trace ends";
  return "";
}

// ---------------------------------------------------------------------------------------
// The harness

StageHarness::StageHarness() {
  // Every piece of shared state is reset before the scene is created, so its constructor sees
  // fresh globals, log and recorders.
  ResetPlayGlobals();
  ResetFakeLog();
  PlayState().Reset();
  Recorder(0).Reset();
  Recorder(1).Reset();
  g_nPlayMode = kModeFree;
  g_nPlayGenre = kGenreFree;
  scene_ = std::make_unique<cGameScene>();
  // What the entry sizes before its set-up (Start runs the set-up itself).
  scene_->m_vRankingPos.assign(kRankingLists, 0);
  scene_->m_vRankingResult.assign(kRankingLists, 0);
}

StageHarness::~StageHarness() {
  // The script is removed from the shared log first so no script from this harness runs during
  // teardown or in a later harness. The globals are reset only after the scene is gone.
  FakeLog().onTrigger = nullptr;
  scene_.reset();
  ResetPlayGlobals();
}

bool StageHarness::Start(const cGameStage& stage) {
  PlayStage() = stage;
  // The start-state copy is made from the play stage before SetStage reads it.
  StartStateStage().CopyStartState(PlayStage());
  // The trace is cleared so its frames count from this start.
  trace.clear();
  if (!scene_->SetStage(0, 1)) return false;
  // The scene enters play only when SetStage succeeds, and returning false leaves the state
  // unchanged.
  scene_->m_nState = kStatePlay;
  return true;
}

bool StageHarness::StartFromFile(const char* path) {
  cGameStage stage;
  if (!stage.Load(path)) return false;
  // The path is recorded only after a successful load.
  stage.m_strPath = path;
  return Start(stage);
}

void StageHarness::Step(FrameInput input) {
  // Keys are rebuilt from extraKeys every frame, so keys held on the previous frame never carry
  // over.
  devices.keys = extraKeys;
  for (int i = 0; i < 4; ++i) {
    if (input.dir & (1 << i)) devices.keys.insert(kArrowKeys[i]);
  }
  for (int i = 0; i < 8; ++i) {
    if (input.buttons & (1 << i)) devices.keys.insert(kButtonKeys[i]);
  }
  // Input is read into the shared input states before the frame runs, so the frame and any scripts
  // see this frame's input.
  manager.ReadInput(InputStates());
  scene_->RunFrame();
  // The digest is taken after the frame, so trace entry i describes the state left by frame i + 1.
  trace.push_back(Digest());
}

void StageHarness::StepFrames(int n, FrameInput input) {
  for (int i = 0; i < n; ++i) Step(input);
}

FrameDigest StageHarness::Digest() const {
  FrameDigest d;
  const cPlayerChara& p1 = P1();
  const cPlayGlobals& g = PlayGlobals();
  d.x = p1.m_dX;
  d.y = p1.m_dY;
  d.farX = p1.m_dFarX;
  d.farY = p1.m_dFarY;
  d.vx = p1.m_dVx;
  d.vy = p1.m_dVy;
  for (int i = 0; i < 4; ++i) d.contact[i] = p1.m_abContact[i];
  d.hp = p1.m_nHp;
  d.score = g.nScore;
  d.timeLeft = scene_->m_nTimeLeft;
  d.playTime = scene_->m_nPlayTime;
  d.charas = static_cast<int32_t>(g.charas.size());
  d.items = static_cast<int32_t>(g.items.size());
  d.shots = static_cast<int32_t>(g.shots.size());
  d.random = PlayRandom().State();
  d.state = scene_->m_nState;
  d.objects = ObjectsHash();
  return d;
}

ReplayScope::ReplayScope(const char* replayPath)
    : path(replayPath), keys_(SystemData().m_bReplayKeys) {
  SystemData().m_bReplayKeys = 1;
}

ReplayScope::~ReplayScope() {
  SystemData().m_bReplayKeys = keys_;
  g_nPlayMode = kModeFree;
  // The replay file is removed on every exit path, including when a test fails.
  std::remove(path);
}

FlowScript InputWalkScript() {
  return [](cChara& chara, int trigger) {
    if (trigger != 0) return;
    if (chara.m_nComputer == 0) {
      const cInputState& input = InputStates()[0];
      double vx = 0;
      // Holding both left and right cancels to 0. With dTime 0.5, right alone gives a move
      // velocity of 4.
      if (input.m_nDir & 2) vx += 2.0 / PlayField().settings.dTime;
      if (input.m_nDir & 1) vx -= 2.0 / PlayField().settings.dTime;
      chara.m_dMoveVx = vx;
      // A jump only starts when vertical velocity is exactly 0, which counts as standing.
      if ((input.m_nButton & 1) && chara.m_dVy == 0) chara.m_dVy = -1;
      return;
    }
    // Each computer character takes one draw per trigger-0 call, so the number of draws depends on
    // how many characters get the trigger.
    const int draw = PlayRandom().Next();
    chara.m_dMoveVx = ((draw % 3) - 1) * 0.1;
  };
}
