#pragma once
// The program icons, drawn with the sheets' shapes at each icon size and written as
// Windows .ico files, which the build names in the programs' resource scripts: Game.exe's
// (resource 101 of game.rc), a small landscape with the hero and a star, and Editor.exe's
// (resource 103), a map sheet of blocks being drawn with a pencil.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/generator/bmp_writer.h"

// The icon sizes the file holds, smallest first.
constexpr int kProgramIconSizes[] = {16, 32, 48};

// The game icon drawn into a size × size picture; index 0 is transparent.
IndexedImage DrawGameIcon(int size);
// The editor icon, the same way.
IndexedImage DrawEditorIcon(int size);

// The bytes of an .ico file with one 32-bit image per picture (square, at most 256
// pixels): each a BITMAPINFOHEADER of twice the height, the colours bottom-up as blue,
// green, red, alpha (index 0 of the pictures fully transparent, the rest opaque), then
// the 1-bit mask, rows padded to 4 bytes. Empty when a picture is not square or too big.
std::vector<uint8_t> EncodeIco(const std::vector<IndexedImage>& images, const Palette& palette);

// Writes "Game.ico" and "Editor.ico" into a folder, each icon at every size of
// kProgramIconSizes; false, with a message, when a file cannot be written.
bool WriteProgramIcons(const std::string& folder);
