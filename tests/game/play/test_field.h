#pragma once
// The play field most play tests stand on: a 40 x 20 stage (x stage proper 320..1600,
// field 0..1920; y stage 320..960, field 0..1280) at ten sub-steps: T = 10, G = 0.005,
// V = 5.
#include <gtest/gtest.h>

#include "game/play/play_field.h"

inline void SetUpTestField() {
  ASSERT_TRUE(PlayField().SetUp(40, 20));
  cPlaySettings& s = PlayField().settings;
  s.nSubSteps = 10;
  s.dTime = 10;
  s.dTime2 = 100;
  s.dGravity = 0.005;
  s.dMaxSpeed = 5;
}
