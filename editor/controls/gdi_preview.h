#pragma once
// The animation previews of the editor's database pages run the game's own sequencer.

#include "base/checked.h"
#include "game/draw/animator.h"

// Makes the animator hold exactly one animation, the given frames (their control entry
// included), at frame 0 with its counter at 0.
void ResetAndFill(cAnimator& animator, const cVector<ANIMEFRAME>& frames);
