#pragma once
// Pictures of a frame for a person to look at: the back buffer read through the lock
// record as 24-bit colour, saved with the shared PNG writer.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/png_writer.h"

// The frame as 24-bit colour (red, green, blue), rows from the top, read from BackBuffer;
// empty when it cannot be locked.
std::vector<uint8_t> ReadFrame(int w, int h);
