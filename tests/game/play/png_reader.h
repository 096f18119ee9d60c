#pragma once
// Reading a stored PNG picture back as 24-bit colour, to compare a frame with it.
#include <cstdint>
#include <string>
#include <vector>

// The picture as red, green, blue rows from the top; false when the file cannot be read.
bool ReadPngRgb(const std::string& path, std::vector<uint8_t>* rgb, int* width, int* height);
// The pixels of two pictures of the same size (red, green, blue rows) in which some
// channel differs by more than the tolerance.
int CountDifferingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                         int channelTolerance);
