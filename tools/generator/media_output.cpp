/*
 * Writes one generated media file and reports it, treating empty bytes or a failed write as a
 * generator failure.
 */
#include "tools/generator/media_output.h"

#include "tools/generator/generator.h"
#include "tools/generator/media_wave.h"

bool WriteMediaFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (bytes.empty() || !WriteFileBytes(path, bytes)) return GeneratorFailed("cannot write " + path);
  GeneratorWrote(path);
  return true;
}
