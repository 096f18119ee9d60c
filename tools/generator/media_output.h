#pragma once
// Writing the generated sound and music files, reported on the generator's output.

#include <cstdint>
#include <string>
#include <vector>

// Writes the bytes (empty bytes count as a failure: the encoder refused its input);
// false, with a message, when the file cannot be written.
bool WriteMediaFile(const std::string& path, const std::vector<uint8_t>& bytes);
