#pragma once
// The editor's toolbar pictures: strips of 16 × 15 pictures side by side, which the editor
// loads from e_bmp\ into its toolbars (the first picture at x 0, the next at x 16...).

#include <string>
#include <vector>

#include "tools/generator/bmp_writer.h"

constexpr int kToolbarPictureWidth = 16;
constexpr int kToolbarPictureHeight = 15;

struct ToolbarStrip {
  const char* file;  // in the program folder
  int count;         // pictures, in button order
};

// The five strips: the main editor's palette and test-play buttons, the palette windows'
// pen and right-click buttons, the world map's palette buttons.
constexpr ToolbarStrip kToolbarStrips[] = {
    {"e_bmp\\ToolBar_Palette.bmp", 3},       // block, character and item palettes
    {"e_bmp\\ToolBar_TestPlay.bmp", 2},      // test play of the stage, of the whole game
    {"e_bmp\\ToolBar_Pen.bmp", 5},           // pen, line, rectangle, fill, parameters
    {"e_bmp\\ToolBar_PltEdit.bmp", 2},       // right click edits, right click opens the menu
    {"e_bmp\\ToolBar_WorldPalette.bmp", 2},  // map-chip and event palettes
};

// The colour the toolbar leaves transparent: a picture's index 0 is the button face of
// the classic look (192, 192, 192); the other entries are the program palette's.
const Palette& ToolbarPalette();

// The strip drawn: count × 16 by 15 pixels.
IndexedImage DrawToolbarStrip(const ToolbarStrip& strip);
