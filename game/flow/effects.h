#pragma once
// Timed effects of play: the prepared character- and screen-effect instances built once
// at start-up, the run state that steps an effect's value frame by frame (cEffectState,
// declared with the play engine's contract), and the animated effects of the play
// scene's effect list with their placement and drawing.
//
// The runtime tables live here for the whole game: the animation and effect frame tables
// and the four effect instance tables (character and screen effects, normal and
// reversed). StartRuntimeTables builds them once from the loaded databases.

#include <cstdint>

#include "base/checked.h"
#include "game/play/database_tables.h"
#include "game/play/flow_services.h"

class cCharaCanvas;
class cChara;
struct DDSURFACEDATA;

struct cRuntimeTables {
  cFrameTable anims;    // per Anime entry
  cFrameTable effects;  // per Effect entry
  cVector<cEffectState> charaEffects, charaEffectsReversed;
  cVector<cEffectState> scrEffects, scrEffectsReversed;
};
cRuntimeTables& RuntimeTables();
// The game's start-up of its databases (StartGameDatabase) into RuntimeTables(): 1 when
// the game may go on.
int StartRuntimeTables();
// Rebuilds the four instance tables from Database()'s effect lists and their reversed
// copies (the copies are made first).
void BuildEffectInstances();

// An animated effect placed by the effect command: the entry looked up (a bad entry
// number is reported and entry 0 used), stretched when the entry's cell width differs
// from the width, its frames loaded from the effect frame table.
cEffectObject MakeEffectObject(int entry, double x, double y, int width, int height,
                               int animateInPause);

// What an effect is drawn with: the canvas (none: nothing is drawn, the animation still
// advances), the entry's two surfaces (plain in video memory, then system memory), the
// view position and the drawing path.
struct cEffectDrawContext {
  cCharaCanvas* canvas = nullptr;
  DDSURFACEDATA* surfaces[2] = {};
  double viewX = 0, viewY = 0;
  int32_t direct3D = 0;
  int32_t videoStretch = 0;
};
// One frame of an effect over the context; 1 when it is finished (no frames, or its
// animation has ended).
int DrawEffectWith(cEffectObject& effect, DDSURFACEDATA* target, int paused,
                   const cEffectDrawContext& context);

