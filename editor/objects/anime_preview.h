#pragma once
// The animation previews of the database window: the animation set and animation pages
// play the animation being edited through the editor's one sequencer (the game's own
// cAnimator), and the animation pattern dialog shows one frame of it still.

#include <cstdint>

#include "game/draw/animator.h"
#include "project/anime_data.h"

// The editor's sequencer of the two animation previews.
cAnimator& PreviewAnimator();

// Gives the sequencer the animation as its only one: each frame shows its frame number
// for its display time × 6 ticks (a tenth of a second at 60 ticks a second), then the
// table goes back to its first frame.
void RebuildAnimation(cAnimator& animator, const cEdAnime& anime);

// Rows 2 and 3 of an animation set are its flying animations ("飛行", "飛行移動").
bool IsFlyingRow(int row);

// Where the animation pattern dialog was opened: from the animation set page, with the
// row of the set's animation list, the set's flying offset as shown and the set's sample
// (its animation 0's, which the preview draws with; the animation edited keeps its own),
// or from the animation page (no offset, the animation's own sample).
struct AnimePatternOrigin {
  bool fromSetPage = false;
  int row = 0;
  int flyOffset = 0;
  uint8_t sampleKind = 0;
  int16_t sampleNo = 0;
  int16_t sampleStart = 0;
};

// The offset the pattern dialog's preview adds: the set's flying offset for a flying
// animation of a set, nothing for an animation of the animation page.
int PatternFlyingShift(const AnimePatternOrigin& origin);
