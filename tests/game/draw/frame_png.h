#pragma once
// Pictures of a frame for a person to look at: the back buffer read through the lock
// record as 24-bit colour, and a small PNG writer (stored deflate blocks).
#include <cstdint>
#include <string>
#include <vector>

// The frame as 24-bit colour (red, green, blue), rows from the top, read from BackBuffer;
// empty when it cannot be locked.
std::vector<uint8_t> ReadFrame(int w, int h);
// A PNG file of w × h pixels from such colours.
std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgb);
