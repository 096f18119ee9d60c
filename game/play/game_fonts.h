#pragma once
// The game's three fonts (small, text, large), created by the game's start-up from the
// font descriptions of the drawing layer. The menus and texts of play use the text font.
#include "game/draw/font.h"

extern Font g_Fonts[kFontCount];
constexpr int kTextFont = 1;
