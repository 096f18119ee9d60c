#pragma once
// The play scene's canvas on the drawing layer (Windows build): the scene's surfaces of
// the surface table, the layers, the player, the status window, the screen colour and
// effects, the word images, menus and fades. The game's start-up installs it with
// SetSceneCanvas. The two ranking drawings belong to the game shell's record drawing,
// which sits above the play engine: the shell's canvas (cShellSceneCanvas) derives from
// this one to draw them; here they draw nothing.

#include "game/play/scene_canvas.h"

class cDrawLayerSceneCanvas : public cSceneCanvas {
 public:
  DDSURFACEDATA* Target() override;
  void SetVirtualBackBuffer(int on) override;
  bool LoadSceneSurfaces(const cVector<cEdBackground>& layers, int all) override;
  void ReleaseSceneSurfaces() override;
  std::vector<cLayerPicture> LayerPictures() override;
  void Backgrounds(const std::vector<cLayerDraw>& plan) override;
  void Blocks(cBlockMap& map, const std::vector<cBlockDraw>& plan) override;
  void BeginBatch() override;
  void EndBatch() override;
  void Player(cPlayerChara& player, int hold) override;
  void Status(const cStatusLayout& layout) override;
  void TimeLimit(int hasTimeLimit, int32_t timeLeft, int32_t warningTime, int tick) override;
  void ScreenColour(cScreenColour& state, int hold) override;
  int ScreenEffect(const cScreenEffectParams& params, cEffectState& instance,
                   cScreenEffectWork& work, const cScreenEffectView& view, int hold,
                   const std::function<void()>& redrawBackgrounds) override;
  void Word(const cWordImage& image) override;
  void StageNumber(int32_t number) override;
  void WordInterlaced(const cWordImage& image, int progress) override;
  void Text(int x, int y, const std::string& text) override;
  void Menu(int x, int y, int first, int count, int cursorPx, int cursorPy) override;
  void StageResults(int, int, const cVector<int32_t>&) override {}
  void RankingTable(int, int, int, int) override {}
  bool Fade(int in) override;
  void FillEmpty() override;
};
