/*
 * Keeps one live screen per kind, switches screens at the start of a frame and runs a frame's
 * steps in a fixed order. SetScene only records the wanted kind. ApplyScene, called inside
 * RunFrame, deletes the screens of the other kinds and makes the current one from its factory.
 */
#include "game/shell/scene_manager.h"

#include <new>

#include "base/error_box.h"
#include "base/timing.h"
#include "game/play/input_state.h"

void cShellSceneManager::SetScene(int kind) {
  m_nPrevScene = m_nScene;
  m_nScene = kind;
}

cScene* cShellSceneManager::Scene(int kind) const {
  return kind >= 0 && kind < kSceneKinds ? m_apScene[kind] : nullptr;
}

void cShellSceneManager::SetFactory(int kind, SceneFactory factory) {
  if (kind >= 0 && kind < kSceneKinds) m_aFactory[kind] = factory;
}

void cShellSceneManager::ApplyScene() {
  for (int kind = 0; kind < kSceneKinds; ++kind) {
    if (kind == m_nScene || !m_apScene[kind]) continue;
    // Cleared before the delete: a destructor that reaches the manager finds no screen.
    cScene* scene = m_apScene[kind];
    m_apScene[kind] = nullptr;
    delete scene;
  }
  // A current screen that already exists is kept, so a screen lasts across frames until another
  // kind is asked for.
  if (m_nScene < 0 || m_nScene >= kSceneKinds || m_apScene[m_nScene]) return;
  SceneFactory factory = m_aFactory[m_nScene];
  if (!factory) return;
  try {
    m_apScene[m_nScene] = factory();
  } catch (const std::bad_alloc&) {
    m_apScene[m_nScene] = nullptr;
    OutOfMemory();
  }
}

void cShellSceneManager::DeleteScenes() {
  for (cScene*& slot : m_apScene) {
    cScene* scene = slot;
    slot = nullptr;
    delete scene;
  }
}

uint16_t ScreenButtonMask(int kind) {
  // Mask 15 keeps buttons 1 to 4; mask 3 keeps only buttons 1 and 2.
  return kind == kSceneWorldMap || kind == kSceneChallenge ? 15 : 3;
}

void ReadScreenInput(cInputState& input, int kind) {
  input.UpdateKeyRepeat();
  input.LatchButtons(ScreenButtonMask(kind));
}

int cShellSceneManager::CountFps() { return GetFps(1); }
void cShellSceneManager::StartWorkTimer() { TimerStart(); }
uint32_t cShellSceneManager::WorkTime() {
  const int elapsed = TimerElapsed(1);
  // A zero or negative elapsed time is reported as 0.
  return elapsed > 0 ? static_cast<uint32_t>(elapsed) : 0;
}

int cShellSceneManager::RunFrame() {
  WaitFrame();
  ++m_nFrameCounter;
  StartWorkTimer();
  if (!RestoreLostSurfaces()) return 0;
  ReadInput(InputStates());
  // The switch comes after the input is read, so a newly made screen's first frame sees this
  // frame's input.
  ApplyScene();
  if (cScene* scene = Current()) scene->RunFrame();
  const int fps = CountFps();
  const uint32_t work = WorkTime();
  if (m_nShowFps != 0) {
    m_FpsMean.Add(work);
    DrawFpsText(FpsText(fps, m_FpsMean.Mean()), m_nShowFps);
  }
  Present();
  return 1;
}
