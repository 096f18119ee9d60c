#pragma once
// The live characters the command tests act on: a computer character type, one placed
// at a field position with its screen rectangle, present and filed in its faction, and
// the field of a 40 x 20 stage at one sub-step with the view at the stage's top-left.
#include <gtest/gtest.h>

#include "game/play/com_chara.h"
#include "game/play/play_field.h"
#include "game/play/play_globals.h"

struct cCommandCharaTraits {
  int faction = 1;
  int flying = 0;
  int fixedFacing = 0;
  int facingRight = 1;
  int control = 1;  // 1 a computer character
};

inline cEdChara CommandCharaType(const cCommandCharaTraits& traits) {
  cEdChara type;
  type.m_vFlow.clear();
  type.m_nHp = 10;
  type.m_nGiant = 1;
  type.m_nControl = static_cast<int8_t>(traits.control);
  type.m_nFaction = static_cast<int8_t>(traits.faction);
  type.m_nGraphicNo = 1;
  type.m_nFly = static_cast<int8_t>(traits.flying);
  type.m_bFixDirection = static_cast<int8_t>(traits.fixedFacing);
  type.m_bFaceRight = static_cast<int8_t>(traits.facingRight);
  return type;
}

// A computer character with its hit box's top-left at field (x, y).
inline cComChara& AddCommandChara(double x, double y, const cCommandCharaTraits& traits = {}) {
  cComChara& chara = PlayGlobals().charas.emplace_back();
  chara.Setup(static_cast<int32_t>(PlayGlobals().charas.size()), CommandCharaType(traits),
              nullptr, x, y, 0);
  chara.m_dX = x;
  chara.m_dY = y;
  chara.m_bFlying = traits.flying;
  chara.m_bFacingRight = traits.facingRight;
  chara.StepX();
  chara.StepY();
  chara.m_dVx = chara.m_dVy = 0;
  chara.UpdateScreenRect();
  chara.m_bPresent = 1;
  chara.m_bOnScreen = chara.IsInView();
  FileChara(chara);
  return chara;
}

// A 40 x 20 stage at one sub-step; the view at the stage's top-left (field 320, 320).
inline void SetUpCommandField() {
  ASSERT_TRUE(PlayField().SetUp(40, 20));
  cPlaySettings& s = PlayField().settings;
  s.nSubSteps = 1;
  s.dTime = s.dTime2 = 1;
  s.dMaxSpeed = 5;
  PlayField().axis[0].m_dPos = 320;
  PlayField().axis[1].m_dPos = 320;
}
