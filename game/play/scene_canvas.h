#pragma once
// The pixel side of the play scene. The scene's states and its frame drawing decide what
// happens and in which order (play_layers, status_window and screen_effects work out the
// values); every blit, fade and surface load goes through this canvas. The game installs
// the drawing layer's canvas (scene_canvas_win.cpp); until then, and in the headless
// tests, a quiet canvas draws nothing, reports fades done at once and steps the screen
// colour and the screen effects as the Direct3D path does.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/checked.h"
#include "game/play/play_layers.h"
#include "game/play/screen_effects.h"
#include "game/play/status_window.h"

class cBlockMap;
class cPlayerChara;
struct DDSURFACEDATA;

// Source rectangles of the word sheet ("bmp\Word.bmp", surface-table entry 51).
struct cWordImage {
  int32_t sx, sy, w, h;  // on the sheet
  int32_t x, y;          // on the screen
};
constexpr cWordImage kWordStage = {0, 0, 128, 32, 256, 224};
constexpr cWordImage kWordReplay = {0, 32, 128, 32, 256, 224};
constexpr cWordImage kWordClear = {0, 64, 128, 32, 256, 192};
constexpr cWordImage kWordGameOver = {0, 96, 144, 32, 248, 224};
constexpr cWordImage kWordReady = {160, 0, 80, 32, 280, 224};

class cSceneCanvas {
 public:
  virtual ~cSceneCanvas() = default;

  // The drawing target (the back buffer); null when nothing is drawn.
  virtual DDSURFACEDATA* Target() = 0;
  // Drawing goes to the virtual back buffer while a screen effect runs.
  virtual void SetVirtualBackBuffer(int on) = 0;

  // The surfaces of the scene: every table entry it uses on the first entry (all), or
  // only the eight background slots, named after the stage's picture layers. False when
  // a required one cannot be loaded (the load routine has reported the file).
  virtual bool LoadSceneSurfaces(const cVector<cEdBackground>& layers, int all) = 0;
  virtual void ReleaseSceneSurfaces() = 0;
  // The sizes of the pictures in the eight background slots.
  virtual std::vector<cLayerPicture> LayerPictures() = 0;

  virtual void Backgrounds(const std::vector<cLayerDraw>& plan) = 0;
  virtual void Blocks(cBlockMap& map, const std::vector<cBlockDraw>& plan) = 0;
  // Sprite batches around the items and the shots.
  virtual void BeginBatch() = 0;
  virtual void EndBatch() = 0;
  // Player 1 with its box display.
  virtual void Player(cPlayerChara& player, int hold) = 0;
  virtual void Status(const cStatusLayout& layout) = 0;
  virtual void TimeLimit(int hasTimeLimit, int32_t timeLeft, int32_t warningTime, int tick) = 0;
  // One frame of the screen colour and of the screen effect (1 when it finished).
  virtual void ScreenColour(cScreenColour& state, int hold) = 0;
  virtual int ScreenEffect(const cScreenEffectParams& params, cEffectState& instance,
                           cScreenEffectWork& work, const cScreenEffectView& view, int hold,
                           const std::function<void()>& redrawBackgrounds) = 0;

  // An image of the word sheet; the stage number after "STAGE X"; "CLEAR！" coming in by
  // lines (progress 100 down to 1).
  virtual void Word(const cWordImage& image) = 0;
  virtual void StageNumber(int32_t number) = 0;
  virtual void WordInterlaced(const cWordImage& image, int progress) = 0;
  // A line of text with the system font at (x, y).
  virtual void Text(int x, int y, const std::string& text) = 0;
  // System words first .. first + count - 1 as a menu at (x, y), and the cursor image at
  // the cursor's pixel position.
  virtual void Menu(int x, int y, int first, int count, int cursorPx, int cursorPy) = 0;
  // The clear's ranking panel at (x, y) and the ranking table of list `kind`.
  virtual void StageResults(int x, int y, const cVector<int32_t>& ranks) = 0;
  virtual void RankingTable(int x, int y, int kind, int cursor) = 0;

  // One step of the fade from black (in) or to black; true when done.
  virtual bool Fade(int in) = 0;
  // The whole target in palette colour 16.
  virtual void FillEmpty() = 0;
};

// The canvas in use; null goes back to the quiet one. Returns the one installed before.
cSceneCanvas& SceneCanvas();
cSceneCanvas* SetSceneCanvas(cSceneCanvas* canvas);

// The canvas that draws nothing (tests derive from it to record what they look at).
class cQuietSceneCanvas : public cSceneCanvas {
 public:
  DDSURFACEDATA* Target() override { return nullptr; }
  void SetVirtualBackBuffer(int) override {}
  bool LoadSceneSurfaces(const cVector<cEdBackground>&, int) override { return true; }
  void ReleaseSceneSurfaces() override {}
  std::vector<cLayerPicture> LayerPictures() override {
    return std::vector<cLayerPicture>(kBackgroundSlots);
  }
  void Backgrounds(const std::vector<cLayerDraw>&) override {}
  void Blocks(cBlockMap&, const std::vector<cBlockDraw>&) override {}
  void BeginBatch() override {}
  void EndBatch() override {}
  void Player(cPlayerChara& player, int hold) override;
  void Status(const cStatusLayout&) override {}
  void TimeLimit(int, int32_t, int32_t, int) override {}
  void ScreenColour(cScreenColour& state, int hold) override;
  int ScreenEffect(const cScreenEffectParams& params, cEffectState& instance,
                   cScreenEffectWork& work, const cScreenEffectView& view, int hold,
                   const std::function<void()>& redrawBackgrounds) override;
  void Word(const cWordImage&) override {}
  void StageNumber(int32_t) override {}
  void WordInterlaced(const cWordImage&, int) override {}
  void Text(int, int, const std::string&) override {}
  void Menu(int, int, int, int, int, int) override {}
  void StageResults(int, int, const cVector<int32_t>&) override {}
  void RankingTable(int, int, int, int) override {}
  bool Fade(int) override { return true; }
  void FillEmpty() override {}
};
