#pragma once
// Which MCI device plays a file, by its extension (letter case counts, as the editor has
// always done): "wav" and "WAV" play on "waveaudio"; "mid" and "MID" on "sequencer",
// with a notification when the piece ends.

struct MciDeviceChoice {
  const char* deviceType = nullptr;  // null: the file is not played
  bool notify = false;
  bool lowerExtension = false;       // the path's extension is rewritten to "mid"
};

MciDeviceChoice ChooseMciDevice(const char* path);

extern const char* const kMciWaveDevice;       // "waveaudio"
extern const char* const kMciSequencerDevice;  // "sequencer"
