#pragma once
// The headless stage harness of the play tests: a stage built in code with the project's
// records (or read from a file), set up by the play scene, fed two input words per frame
// through the fake device reader and stepped frame by frame; a digest of the play state
// after every frame, and a comparison of two traces that names the first frame that
// differs and what differs in it.
//
// Until the flow interpreter is linked, the flows of the stage are scripts: a function
// called whenever a character starts the flows of a trigger, which may read the input
// words and draw from the play generator, so that input, flows and random draws all
// reach the trace.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/play/game_scene.h"
#include "game/play/play_stage.h"
#include "tests/game/play/fakes/contract_fakes.h"
#include "tests/game/play/fakes/service_fakes.h"

// A stage of width x height cells built in code: hit-test level 10 unless given, 60
// frames a second, gravity 0.5, no time limit. Cells are stage cells.
class StageBuilder {
 public:
  StageBuilder(int width, int height, int hitLevel = 10);

  // A solid block (type 1), or one of the given type.
  cEdBlock& Block(int column, int row, int type = 1);
  // A row of solid blocks from column a to b.
  void Floor(int row, int a, int b);
  // The player (walking, 10 hp, faction 0) and a computer character (faction 1).
  cEdChara& Player(int column, int row);
  cEdChara& Chara(int column, int row);
  cEdItem& Item(int column, int row);

  cGameStage stage;
};

// The play state a frame leaves, as the traces compare it: P1 field by field, the counts
// of the object lists, and a hash of every other live object (ObjectsHash), so that a
// divergence of any character, item or shot shows in the frame it happens.
struct FrameDigest {
  double x = 0, y = 0, farX = 0, farY = 0;
  double vx = 0, vy = 0;
  int32_t contact[4] = {};
  int32_t hp = 0, score = 0, timeLeft = 0, playTime = 0;
  int32_t charas = 0, items = 0, shots = 0;
  uint32_t random = 0;
  int32_t state = 0;
  uint64_t objects = 0;
  bool operator==(const FrameDigest& other) const;
  // "x=... y=..." of the fields that differ from other.
  std::string Differences(const FrameDigest& other) const;
};

// A hash (64-bit FNV-1a over the exact bits) of the live objects in list order: of each
// computer character its key, position, velocity, hit points and state (dying, facing,
// present, on screen, acting), of each item its position and state (present, held), of
// each shot its position, velocity and faction.
uint64_t ObjectsHash();

// "" when both traces agree; else "frame N: <differences>" (frames counted from 1), or
// the frame at which one trace ends before the other.
std::string FirstDifference(const std::vector<FrameDigest>& a, const std::vector<FrameDigest>& b);

// Input of one frame: direction bits (1 left, 2 right, 4 up, 8 down) and button bits.
struct FrameInput {
  uint16_t dir = 0;
  uint16_t buttons = 0;
};

// The flows' script: the character, the trigger started.
using FlowScript = std::function<void(cChara&, int)>;

class StageHarness {
 public:
  // Fresh play globals, the fakes installed, a new play scene.
  StageHarness();
  ~StageHarness();
  StageHarness(const StageHarness&) = delete;
  StageHarness& operator=(const StageHarness&) = delete;

  // Loads the stage as the stage loader does (the play stage and its start-state copy),
  // then SetStage (restore 0, fresh 1) and the play state. False when SetStage refused.
  bool Start(const cGameStage& stage);
  // Reads a stage file into the play stage first.
  bool StartFromFile(const char* path);

  // One frame: the input words held on the fake devices, the frame driver's read, the
  // scene's frame, then the digest appended to the trace.
  void Step(FrameInput input = FrameInput());
  void StepFrames(int n, FrameInput input = FrameInput());
  // Extra keys held while stepping (virtual-key codes: SPACE, F1, F2).
  std::set<int> extraKeys;

  FrameDigest Digest() const;
  void SetScript(FlowScript script) { FakeLog().onTrigger = std::move(script); }

  cGameScene& scene() { return *scene_; }
  FakeHostRequests host;
  FakeInputDevices devices;
  FakeLoopRunner loops;
  FakeSceneManager manager;
  std::vector<FrameDigest> trace;

 private:
  std::unique_ptr<cGameScene> scene_;
};

// While it lives, replay saving is allowed (the system's replay keys on); when it goes, the
// setting is put back, the play mode is free play again and the replay file is removed.
class ReplayScope {
 public:
  explicit ReplayScope(const char* path);
  ~ReplayScope();
  ReplayScope(const ReplayScope&) = delete;
  ReplayScope& operator=(const ReplayScope&) = delete;

  const char* const path;

 private:
  int32_t keys_;
};

// A script for every character: on trigger 0 the player walks by the direction word
// (right +2, left -2 px per frame as move velocity) and jumps on button 1 when standing;
// computer characters walk a random step drawn from the generator.
FlowScript InputWalkScript();
