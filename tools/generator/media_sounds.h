#pragma once
// The default sound effects: each a few synthesised voices, written as 22050 Hz 8-bit
// mono WAV files under wave\.

#include <string>
#include <vector>

#include "tools/generator/media_synth.h"

struct SoundEffect {
  const char* path;  // in the program folder, with '\' separators
  std::vector<Voice> voices;
};

// Every sound of wave\: the system sounds and the sound database's sounds (a sound both
// lists use, such as the damage sound, is one file).
const std::vector<SoundEffect>& DefaultSoundEffects();
// The effect of a path, or null.
const SoundEffect* FindSoundEffect(const std::string& path);

// The effect's samples, peaking just below full scale.
Signal RenderSoundEffect(const SoundEffect& effect);
// The bytes of its WAV file (22050 Hz, 8-bit, mono).
std::vector<uint8_t> SoundEffectWave(const SoundEffect& effect);
