#pragma once
// Recording stand-ins of the flow library and of the game shell, linked by the play
// engine's test programs in their place: each operation records that it was called (and
// with what), and does the least a test needs.
#include <functional>
#include <string>
#include <vector>

#include "game/play/flow_services.h"
#include "game/play/shell_services.h"

struct PlayFakeLog {
  std::vector<std::string> calls;  // the operations called, in order
  struct ModalWait {
    int kind, waitForKey, frames, flag;
  };
  std::vector<ModalWait> modalWaits;
  int presenceAnswer = 0;   // what CheckPresenceList answers
  int presenceFacingLeft = -1;  // the facing it was last asked with (-1 not asked)
  int conditionAnswer = 0;  // what the four condition kinds answer
  int loadStageAnswer = 1;  // what LoadStageForPlay answers
  int effectFrames = 0;     // frames an effect made by MakeEffect draws before it ends
  struct Trigger {
    int key, trigger;
  };
  std::vector<Trigger> triggers;  // StartFlowsByTrigger: the character's key and the kind
  std::vector<int> itemCommands;  // RunItemCommand: the command types run
  int itemCommandAnswer = 0;      // what RunItemCommand answers
  int stepAnswer = 1;             // what cFlowInstance::Step answers
  int stepHpLoss = 0;             // hit points a flow step takes from its character
  std::function<void(cChara&)> onStep;  // what a flow step does besides
  // What starting the flows of a trigger does besides (the stage harness's scripted
  // flows act here).
  std::function<void(cChara&, int)> onTrigger;
};
// The log of the stand-ins; Reset empties it.
PlayFakeLog& FakeLog();
void ResetFakeLog();
// Appends an operation's name to the log's calls.
void NoteFakeCall(const char* name);

// A frame driver that counts its calls and reads the input through the polls.
class FakeSceneManager : public cSceneManager {
 public:
  FakeSceneManager();
  ~FakeSceneManager() override;
  FakeSceneManager(const FakeSceneManager&) = delete;
  FakeSceneManager& operator=(const FakeSceneManager&) = delete;

  void SetScene(int kind) override { scenes.push_back(kind); }
  void WaitFrame() override { ++frames; }
  void Present() override { ++presents; }
  bool RestoreLostSurfaces() override { return restoreAnswer; }
  void ReadInput(cVector<cInputState>& states) override;

  std::vector<int> scenes;
  int frames = 0;
  int presents = 0;
  bool restoreAnswer = true;

 private:
  cSceneManager* previous_;
};
