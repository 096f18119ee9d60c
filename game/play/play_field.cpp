/*
 * Fills the field's settings from a stage record and sizes its axes and block map. The field is a
 * function-local static, which a reset replaces with a freshly built value.
 */
#include "game/play/play_field.h"

#include "project/stage.h"

void cPlaySettings::SetFromStage(const cEdStageBase& stage) {
  nSubSteps = stage.m_nSubSteps;
  dTime = stage.m_adSpeed[0];
  dTime2 = stage.m_adSpeed[1];
  dGravity = stage.m_adSpeed[3];
  dMaxSpeed = stage.m_adSpeed[4];
  dGravitySetting = stage.m_dGravity;
  bNoDamageOffScreen = stage.m_bNoDamageOffScreen;
}

bool cPlayField::SetUp(int width, int height) {
  axis[0].SetUp(0, width);
  axis[1].SetUp(1, height);
  return blocks.Resize(width, height);
}

cPlayField& PlayField() {
  static cPlayField field;
  return field;
}

void ResetPlayField() { PlayField() = cPlayField(); }
