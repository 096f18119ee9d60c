#pragma once
// The game's scene manager and frame driver: the live screen of each kind, the screen
// switch at the start of a frame, and one frame's steps in their order (pace, count,
// restore lost surfaces, read the input, switch the screen, run the screen, the
// frame-rate line, present). The steps that touch the display are the contract's
// virtual operations; the game's drawing gives them (cGameSceneManager), a test its own.
#include <cstdint>
#include <string>

#include "game/play/shell_services.h"
#include "game/shell/frame_math.h"

// Makes the screen of one kind; null when that screen cannot be made.
using SceneFactory = cScene* (*)();

class cShellSceneManager : public cSceneManager {
 public:
  cShellSceneManager() = default;
  ~cShellSceneManager() override { DeleteScenes(); }
  cShellSceneManager(const cShellSceneManager&) = delete;
  cShellSceneManager& operator=(const cShellSceneManager&) = delete;

  // Asks for the screen of a kind: it becomes current at the start of the next frame,
  // and the kind current until now becomes the previous kind.
  void SetScene(int kind) override;
  // The switch of the frame: every screen of another kind than the current one is
  // deleted; the current kind's screen is made when it does not exist (a kind outside
  // 0 to 5, or one without a factory, has none). A failed allocation shows the
  // out-of-memory box and leaves no screen.
  void ApplyScene();
  // Deletes the six screens.
  void DeleteScenes();

  // One frame. 0 when the lost surfaces could not be restored (the game then closes).
  // Without a current screen the frame still paces, reads and presents.
  int RunFrame();

  cScene* Current() const { return Scene(m_nScene); }
  cScene* Scene(int kind) const;
  void SetFactory(int kind, SceneFactory factory);

  int32_t m_nScene = kSceneTitle;
  int32_t m_nNextScene = kSceneTitle;  // where the current screen's Leave goes
  int32_t m_nPrevScene = kSceneTitle;  // the kind of the screen that left last
  int32_t m_nChallengeCursor = 0;
  int32_t m_nChallengeScroll = 0;
  int32_t m_nFrameRate = 60;
  int32_t m_nFadeStep = 10;
  uint32_t m_nFrameCounter = 0;
  int32_t m_nShowFps = 0;  // System.ini "ShowFps"

 protected:
  // The frames counted in the last full second (counting this call) and the frame's work
  // time in milliseconds since its start.
  virtual int CountFps();
  virtual void StartWorkTimer();
  virtual uint32_t WorkTime();
  // Draws the frame-rate line onto the back buffer: showFps 2 with font 0 at (549, 469),
  // any other value with font 1 in its frame at (495, 463).
  virtual void DrawFpsText(const std::string& /*text*/, int /*showFps*/) {}

 private:
  cScene* m_apScene[kSceneKinds] = {};
  SceneFactory m_aFactory[kSceneKinds] = {};
  cFrameTimeMean m_FpsMean;
};

// The game's scene manager (the one SceneManager() returns in the game).
cShellSceneManager& ShellSceneManager();

class cInputState;
// The buttons a front-end screen reports once per press: 1 and 2 on the title, the world
// menu and the options; 1 to 4 on the world map and the challenge list, whose buttons 3
// and 4 show the ranking and change its list.
uint16_t ScreenButtonMask(int kind);
// Player 1's input at the start of a front-end screen's frame: the menu keys' repeat,
// then the screen's buttons latched.
void ReadScreenInput(cInputState& input, int kind);
