/*
 * Turns the shell's start-up options into the game's flow-reading settings and installs them for
 * every later read.
 */
#include "game/play/chara_reading.h"

cFlowReading GameFlowReading(const cPlayReadOptions& options) {
  cFlowReading reading;
  reading.bDropTestPlayOnly = !options.bStartedByEditor && !options.bKeepTestFlows;
  reading.bDropNames = true;
  return reading;
}

void SetGameReading(const cPlayReadOptions& options) {
  SetFlowReading(GameFlowReading(options));
}
