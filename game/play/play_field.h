#pragma once
// The play field every live object reads: the stage's speed settings, the two scroll
// axes and the block map. One global, reset by the play set-up and by each test.

#include <cstdint>

#include "game/play/block_map.h"
#include "game/play/conditions.h"
#include "game/play/scroll.h"

class cEdStageBase;

// The stage's speed values and the compatibility options live objects follow.
struct cPlaySettings {
  int32_t nSubSteps = 1;  // s
  double dTime = 1;       // T: s as a double
  double dTime2 = 1;      // T2: s squared
  double dGravity = 0;    // G: added to vy each sub-step
  double dMaxSpeed = 0;   // V: the limit of both velocities
  double dGravitySetting = 0;  // the stage's gravity setting, 0.1 to 1.0
  int32_t bNoDamageOffScreen = 0;
  int32_t bAutoScrollCompat = 0;  // automatic scroll added to aimed and homing velocities
  int32_t bGiantFlyCompat = 0;    // how a character keeps its feet on a rescale

  // The sub-step values the stage record keeps (its speed caches).
  void SetFromStage(const cEdStageBase& stage);
};

struct cPlayField {
  cPlaySettings settings;
  cScrollAxis axis[2];  // horizontal, vertical
  cBlockMap blocks;
  // What block conditions read: the variables and the player character P1.
  cConditionSubject blockSubject;

  const cScrollAxis& X() const { return axis[0]; }
  const cScrollAxis& Y() const { return axis[1]; }
  // The axes and the block map for a stage of width x height cells, with the settings
  // kept. False when the block map cannot be allocated.
  bool SetUp(int width, int height);
};

cPlayField& PlayField();
// The stage's speed settings, as every live object reads them.
inline const cPlaySettings& FieldSettings() { return PlayField().settings; }
// Everything back to its state at program start.
void ResetPlayField();
