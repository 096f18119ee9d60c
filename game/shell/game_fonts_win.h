#pragma once
// The game's three fonts as the start-up makes them from the drawing layer's descriptions:
// the project's face, the drawing path's glyph-cache setting of System.ini where a
// description leaves it open, and the project's two text settings: the letters a-z shown
// as the symbol pictures of bmp\Symbol.bmp, and the text font's glyphs centred in their
// cells (even spacing).
#include "game/draw/font.h"

class cEdSystem;
class cSystemIni;

// Fills the descriptions the fonts are made from (and the digit sheets sized by). Without
// the symbol-images setting no description names a symbol sheet, so the letters a-z are
// drawn as letters in every font.
void PrepareGameFonts(FONTDATA* descs, const cEdSystem& system, const cSystemIni& settings);

// Prepares the descriptions and makes the kFontCount fonts from them, font 1 centring its
// glyphs when the project asks for even spacing (set before the glyph sheets are drawn, so
// that they hold the glyphs where the font draws them). False when a font failed.
bool CreateGameFonts(Font* fonts, FONTDATA* descs, const cEdSystem& system,
                     const cSystemIni& settings);
