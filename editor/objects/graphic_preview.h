#pragma once
// The small pictures of the database window's previews: a graphic kind's cell at a
// frame, drawn as a character of that graphic facing left with no state set, and cut
// to its picture, so that any frame number shows only what the picture holds.

#include "editor/controls/dib_dc.h"

void DrawPreviewGraphic(cDibDC& surface, int x, int y, int kind, int cell, int frame);

// Fills the surface with the colour swatch of a character effect (kind_relabel.h,
// CharaEffectSwatch); false (nothing drawn) for a kind without one.
bool DrawSwatch(cDibDC& surface, int kind, int value);
