#pragma once
// How the game reads characters, flows and commands. It reads the project files through
// the same record classes as the editor, with four differences, all about flows: the
// flows marked test play only are dropped while reading, unless the editor started the
// game for a test play or the project keeps them in every play; flow names are not kept;
// a flow left with no conditions, key conditions or commands is dropped whatever its name;
// clones are placed with cEdChara::CloneOffsetX and CloneOffsetY.

#include "project/flow.h"

// What the game shell knows at start-up that decides the reading.
struct cPlayReadOptions {
  bool bStartedByEditor = false;  // the editor started the game for a test play
  bool bKeepTestFlows = false;    // System.dat keeps test-play-only flows in every play
};

// The game's way of reading flows under these options.
cFlowReading GameFlowReading(const cPlayReadOptions& options);

// Makes every later read of characters, flows and commands (common palette, stages,
// replays) the game's, as GameFlowReading says. Called once at start-up, after System.dat
// is read and before the common palette.
void SetGameReading(const cPlayReadOptions& options);
