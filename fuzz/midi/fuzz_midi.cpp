// Fuzz target of the MIDI file reader: any bytes are read or refused, and an accepted
// file converts into stream buffers until its end without reading outside the image.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/midi_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);  // exactly the input's size
  cMidiFile midi;
  if (!midi.Init("fuzz.mid", bytes.data(), bytes.size())) return 0;
  std::vector<uint8_t> buffer(kMidiBufferSize);
  // Every call moves on or ends the track; the bound only guards against a regression.
  for (size_t i = 0; i < bytes.size() + 2 && !midi.AtEnd(); ++i) {
    size_t before = midi.ReadPosition();
    midi.FillBuffer(buffer.data(), kMidiBufferSize);
    if (midi.ReadPosition() <= before && !midi.AtEnd()) __builtin_trap();
  }
  if (!midi.AtEnd()) __builtin_trap();
  return 0;
}
