#pragma once
// The play scene's canvas as the game runs it: the drawing layer's canvas with the two
// ranking drawings of the stage clear, which belong to the shell's record drawing (the
// clear wait's result box and the ranking table of the ranking display).

#include "game/play/scene_canvas_win.h"

class cShellSceneCanvas : public cDrawLayerSceneCanvas {
 public:
  // The result box of the clear: the play state's values of the kinds the stage ranks,
  // marked where the clear reached a place (ranks: the place per kind, -1 none).
  void StageResults(int x, int y, const cVector<int32_t>& ranks) override;
  // The stage's ranking list `kind` with the mark on place `cursor` (-1 none); nothing
  // for a kind outside the five lists.
  void RankingTable(int x, int y, int kind, int cursor) override;
};
