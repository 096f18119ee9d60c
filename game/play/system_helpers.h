#pragma once
// Small helpers through which the game's screens and the play scene read the system
// settings (SystemData(), project/system_data.h): the ranking items of a play mode, the
// placing and drawing of a block of words as a menu, and the low-status test of the
// gauges. Texts are measured in characters of 16 × 16 pixels (a Shift-JIS double-byte
// pair is one character).
//
// The System record's string writer of the game build is WriteStringBuffered
// (project/system_data.h), which both programs share.

#include <string>

struct DDSURFACEDATA;

// The number of item switches that are on in the ranking setting of play mode `mode`;
// 0 when that setting is off.
int CountMenuItems(int mode);
// The left edge that centres the words first .. first + count - 1 of the word list on x:
// x - ((n + c) × 16) / 2, n the longest word in characters, c 1 with a cursor column.
int CalcTextBlockX(int x, int first, int count, int cursor);
// The text DrawMenuTexts draws for those words: one line per word ending in "\n", each
// starting with one space when a cursor column is drawn. *width gets (n + c) × 16.
std::string BuildMenuText(int first, int count, int cursor, int* width);
// Draws those words as one text of count lines in a box at (x, y) on the target, width
// (n + c) × 16 and height count × 16, with the game's text font, as it stands (a "%" in
// a word is a character). Nothing for count 0.
void DrawMenuTexts(DDSURFACEDATA* target, int x, int y, int first, int count, int cursor);
// 1 when the value counts as low for status item `item` (2 HP, 3 SP): with threshold unit
// 0 when value ≤ threshold; with unit 1 (percent) when threshold ≥ value × 100 ÷ maximum
// in floating point (a maximum of 0 gives 0 for a value of 0 or more, 1 for a negative
// one).
int IsStatusLow(int item, int value, int maximum);
