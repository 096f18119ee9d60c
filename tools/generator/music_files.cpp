// The generator step that writes the default music under bgm\: each tune as a MIDI file,
// and as 16-bit PCM in a WAV file of the same name, which the build encodes to the ogg
// file Bgm.dat names and then removes.

#include "tools/generator/generator.h"
#include "tools/generator/media_output.h"
#include "tools/generator/media_songs.h"
#include "tools/generator/media_wave.h"

namespace {

constexpr int kMusicStepOrder = 55;

bool WriteMusic(const GeneratorOutput& out) {
  bool ok = true;
  for (const DefaultTune& tune : DefaultTunes()) {
    Song song;
    std::string error;
    if (!ComposeSong(tune.sketch, &song, &error)) {
      ok = GeneratorFailed(std::string("tune ") + tune.file + ": " + error);
      continue;
    }
    const std::string name = std::string("bgm\\") + tune.file;
    ok = WriteMediaFile(out.Path(name + ".mid"), EncodeMidi(song)) && ok;
    ok = WriteMediaFile(out.Path(name + ".wav"),
                   EncodeWave(ToPcm16(RenderSong(song)), kSynthRate, 16, 1)) && ok;
  }
  return ok;
}

}  // namespace

GENERATOR_STEP(kMusicStepOrder, "music: MIDI files and the PCM of the ogg files", WriteMusic);
