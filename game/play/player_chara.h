#pragma once
// The character the player controls, the camera that follows it, and the arithmetic of
// its jump.

#include <cstdint>
#include <vector>

#include "game/play/chara.h"

class cInputState;

// The height of a jump of type 2, from the horizontal move speed s: with m = fast
// speed / (10 T) and n = slow speed / (10 T), the fast height when s >= m, the slow
// height when s <= n, in between linear from the slow height at 0 to the fast one at m.
double JumpHeightForSpeed(double speed, double fastSpeed, double fastHeight, double slowSpeed,
                          double slowHeight, double timeScale);

// One entry of the box display list: which box, how it is shown, its colour and size.
struct cBoxDisplay {
  int32_t nKind = 0;  // 0 hit rectangle, 1 body box, 2 item box, 3 shot box
  int32_t nMode = 0;  // 1 filled, 2 framed, else not shown
  int32_t nColor = 0;  // palette colour
  int32_t x = 0, y = 0;  // screen position, set when drawn
  int32_t w = 0, h = 0;
  int32_t nCycle = 0;  // colour cycle counter 0..31
};

class cPlayerChara : public cChara {
 public:
  cPlayerChara() = default;

  void ScaleHitBoxes(double scale) override;
  void UpdateHitBoxesX() override;
  void UpdateHitBoxesY() override;
  // Camera follow, then the clamp: mode 1 walking, mode 0 flying.
  int StepX() override;
  int StepY() override;
  int MoveX() override;
  int MoveY() override;
  int RunFlows(int dying) override;
  int Jump(cCommandState& state) override;
  void CopyFromTemplate(const cChara& other) override;

  void Setup(int32_t key, const cEdChara& type, double spawnX, double spawnY);
  // Walking or flying: the sizes, boxes and display list follow; with rescale at the
  // type's scale.
  void SetMode(int moveKind, int rescale);
  // Graphic offsets and hit size from the stage's player box against blocks.
  void SizesFor(int flying, int32_t& offsetX, int32_t& offsetY, int32_t& w, int32_t& h) const;
  void RebuildEntryList();
  int IsNotTouching(const cItemObject* item) const;
  void ForgetTouching(const cItemObject* item);
  void ShowItemMessage(int itemId, int a, int b);
  // The screen rectangle; on an axis under automatic scroll the integer parts of the
  // position and the view are taken apart.
  void UpdateScreenRectCamera();
  void SaveLastFacing() { m_bLastFacing = m_bFacingRight; }
  void SaveContactFlag() { m_nLandedBlockPrev = m_nLandedBlock; }
  // The box display list's screen positions and colours for this frame (the drawing
  // reads them); the colours cycle unless colour animation is off at 8 bits.
  void StepBoxDisplay(int cycleColours);
  // The character, then the box display list (Windows build: the boxes are filled and
  // framed by the drawing layer).
  void Draw(DDSURFACEDATA* target, int hold);
  // The part of the sight mask around the player, copied over the screen; the source
  // position is clamped to the mask.
  void DrawSightMask(DDSURFACEDATA* target);
  void SightMaskSource(int32_t maskW, int32_t maskH, int32_t& sx, int32_t& sy) const;
  // A jump that a press of its flow's key started waits for that key to be let go. Let go
  // anywhere (in the air too, or after the command's time ran out and its flow ended),
  // the next press jumps again; a key still held from before the landing does not. Run
  // after the flows of every sub-step.
  void ReleaseJumpKeys();

  cInputState* m_pInput = nullptr;
  int32_t m_nHoldCount = 0;
  int32_t m_bHoldAllowed = 1;
  int32_t m_bNoJump = 0;
  double m_dSpeedBlockAccel = 0;
  int32_t m_bJumped = 0;
  int32_t m_bDirInputOff = 0, m_bButtonInputOff = 0;
  int32_t m_bLastFacing = 0;
  std::vector<const cItemObject*> m_vTouching;
  int32_t m_nBlockAction = 0;
  double m_dBlockActionFactor = 1;
  int32_t m_nBlockActionLeft = 0;
  int32_t m_nItemRepeatDelay = 0;
  cCharaBox m_ItemBox;
  cBoxDisplay m_aBoxDisplay[4];
  std::vector<cEdCommand> m_vQueuedItemCommands;
  int32_t m_bRunningFlows = 0;  // its own flows are being run (item flow changes wait)
};
