#pragma once
// One axis of the play camera: the view position, its limits and the automatic scroll.
// The play scene keeps two, horizontal then vertical; the stage set-up fills them.

#include <cstdint>

class cScrollAxis {
 public:
  // Keeps the view inside [minimum, maximum]: below the minimum it goes to the minimum;
  // when its far edge reaches the maximum it goes to maximum - view size, but never
  // below the minimum (the minimum wins when the range is shorter than the view). The
  // at-limit flag records whether either happened.
  void Clamp();
  // Position += automatic speed, then Clamp. Once per sub-step.
  void Step();
  // On: automatic scrolling at value x 0.1 / T pixels per sub-step (T the sub-step count
  // as a double). Off: speed 0. Returns 0.
  int SetAutoSpeed(int on, int value, double timeScale);
  // Minimum: margin + low cells x 32 when the low limit is on, else the margin. Maximum:
  // max(minimum, margin + high cells x 32 + 32) when the high limit is on, else the
  // default maximum.
  void SetLimits(int lowCells, int highCells, int lowOn, int highOn);
  // The camera following the player: unless automatic scrolling is on, the view is
  // placed so that the player's hit rectangle (position, size) is centred on the screen,
  // then moved to the minimum when below it, else to maximum - view size when its far
  // edge reaches the maximum.
  void Follow(double position, int size);
  // The set-up of one axis for a stage of the given size in cells: index 0 horizontal
  // (view 640), 1 vertical (view 480); the 10-cell margin on both sides; the block map's
  // pitch and shift on the horizontal axis; no automatic scroll; limits at the stage.
  void SetUp(int index, int cells);

  double m_dPos = 0;        // left or top edge of the view, in field pixels
  int32_t m_bAtLimit = 0;   // the last Clamp hit a limit
  int32_t m_nIndex = 0;     // 0 horizontal, 1 vertical
  int32_t m_nView = 0;      // 640 or 480
  int32_t m_nMin = 0;       // smallest position
  int32_t m_nMax = 0;       // largest position + view size
  int32_t m_nMargin = 0;    // 320
  int32_t m_nDefaultMax = 0;  // (cells + 10) x 32, 0 when negative
  int32_t m_nMarginCells = 0;  // 10
  int32_t m_nExtent = 0;    // stage pixels + 640: the whole field
  int32_t m_nCells = 0;     // stage cells + 20
  int32_t m_nPitch = 0;     // block map row pitch (horizontal axis)
  int32_t m_nShift = 0;
  double m_dAutoSpeed = 0;  // pixels per sub-step
  int32_t m_bAuto = 0;

  // The stage proper: from the margin to the default maximum.
  int32_t StageStart() const { return m_nMargin; }
  int32_t StageEnd() const { return m_nDefaultMax; }
  // The automatic speed as the aiming operations count it: only while it is non-zero and
  // the view is not held at a limit.
  double RunningAutoSpeed() const { return (m_dAutoSpeed != 0 && !m_bAtLimit) ? m_dAutoSpeed : 0; }
};
