#pragma once
// The drawing of the screen colour and the screen effects (Windows build).

#include <functional>

#include "game/play/screen_effects.h"

// How the current display shows a screen colour: Direct3D, DirectDraw at 8 bits, or not.
ScreenColourPath CurrentScreenColourPath();

// One frame of the screen colour: the state is stepped and its level drawn. Direct3D with
// the virtual back buffer: work surface 67 filled with the colour and blended over the
// back buffer by the level; Direct3D: a colour wash of the whole back buffer. DirectDraw
// at 8 bits, unless held: the palette work buffer is the program palette blended toward
// the colour by the level (the program palette itself at the end of a flash), handed to
// the display palette.
void StepScreenColor(cScreenColour& state, int hold);

// One frame of the current screen effect: any open sprite batch is ended first (the
// effects draw straight to the back buffer), then the handler of the effect's kind runs.
// redrawBackgrounds draws the back and front background layers again (the blink effect
// hides the objects with it). Kind 0 and the end of an effect switch the virtual back
// buffer off; a kind without a handler ends at once. 1 when the effect has finished.
int StepScreenEffect(const cScreenEffectParams& params, cEffectState& instance,
                     cScreenEffectWork& work, const cScreenEffectView& view, int hold,
                     const std::function<void()>& redrawBackgrounds);
