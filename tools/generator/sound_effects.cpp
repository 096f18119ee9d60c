// The generator step that writes the default sound effects under wave\.

#include "tools/generator/generator.h"
#include "tools/generator/media_output.h"
#include "tools/generator/media_sounds.h"

namespace {

// After the bitmaps, before the data files that name the sounds.
constexpr int kSoundStepOrder = 55;

bool WriteSoundEffects(const GeneratorOutput& out) {
  bool ok = true;
  for (const SoundEffect& effect : DefaultSoundEffects()) {
    ok = WriteMediaFile(out.Path(effect.path), SoundEffectWave(effect)) && ok;
  }
  return ok;
}

}  // namespace

GENERATOR_STEP(kSoundStepOrder, "sounds: system and database sound effects", WriteSoundEffects);
