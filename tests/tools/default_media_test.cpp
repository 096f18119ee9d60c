// The default sounds and music in the program folder: every file the default data names
// (and every file the media entries name, whatever the data files hold yet) loads through
// the game's own readers; each ogg file decodes to its tune, sample for sample in length.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/file_bytes.h"
#include "base/midi_file.h"
#include "game/draw/wave_reader.h"
#include "project/data_paths.h"
#include "project/ed_data.h"
#include "project/database.h"
#include "project/record_list.h"
#include "project/system_data.h"
#include "tests/support/test_support.h"
#include "tools/generator/media.h"
#include "tools/generator/media_songs.h"
#include "vox/ogg_source.h"

namespace {

class DefaultMediaTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDataVersion(kDataVersion, 0); }
  CurrentFolder inProgram_{KORVANE_PROGRAM_FOLDER};
};

// The sound and music paths of the media entries and of the generated data files.
struct MediaPaths {
  std::set<std::string> sounds, music;
};

MediaPaths NamedMedia() {
  MediaPaths paths;
  cEdDatabase database;
  AddDefaultMedia(database);
  cEdSystem system;
  SetDefaultSystemMedia(system);
  cVector<cEdSound> sounds;
  cVector<cEdBgm> music;
  cEdSystem stored;
  EXPECT_EQ(LoadList(sounds, g_aszDatabaseDefaultPaths[kDbSound]), 1);
  EXPECT_EQ(LoadList(music, g_aszDatabaseDefaultPaths[kDbBgm]), 1);
  EXPECT_EQ(stored.Load(g_szSystemDefaultPath), 1);
  for (const auto* list : {&database.m_vSound, &sounds}) {
    for (const cEdSound& sound : *list) {
      if (!sound.m_strPath.empty()) paths.sounds.insert(sound.m_strPath);
    }
  }
  for (const auto* list : {&system.m_vstrSound, &stored.m_vstrSound}) {
    for (const std::string& path : *list) {
      if (!path.empty()) paths.sounds.insert(path);
    }
  }
  for (const auto* list : {&database.m_vBgm, &music}) {
    for (const cEdBgm& bgm : *list) {
      if (!bgm.m_strPath.empty()) paths.music.insert(bgm.m_strPath);
    }
  }
  return paths;
}

TEST_F(DefaultMediaTest, EveryNamedSoundLoadsAsTheGameLoadsIt) {
  const MediaPaths paths = NamedMedia();
  EXPECT_GE(paths.sounds.size(), size_t(kSystemSounds));
  for (const std::string& path : paths.sounds) {
    SCOPED_TRACE(path);
    WAVEDATA wave;
    ASSERT_TRUE(LoadWave(path.c_str(), &wave));
    EXPECT_EQ(wave.format.nSamplesPerSec, 22050u);
    EXPECT_EQ(wave.format.wBitsPerSample, 8);
    EXPECT_EQ(wave.format.nChannels, 1);
    EXPECT_FALSE(wave.samples.empty());
    FreeWave(&wave);
  }
}

// The music Bgm.dat names is ogg (the music manager plays it through Vox.dll, with no MIDI
// synthesiser needed); each tune's MIDI file lies beside it for the MIDI players.
TEST_F(DefaultMediaTest, EveryNamedTuneDecodesToItsTuneAndHasItsMidiFile) {
  const MediaPaths paths = NamedMedia();
  EXPECT_EQ(paths.music.size(), DefaultTunes().size());
  for (const DefaultTune& tune : DefaultTunes()) {
    const std::string name = std::string("bgm\\") + tune.file;
    SCOPED_TRACE(name);
    EXPECT_EQ(paths.music.count(name + ".ogg"), 1u);
    EXPECT_FALSE(std::filesystem::exists(std::string("bgm/") + tune.file + ".wav"))
        << "the PCM the encoder read is removed";

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(LoadFileBytes((name + ".mid").c_str(), &bytes));
    cMidiFile midi;
    EXPECT_TRUE(midi.Init(name.c_str(), bytes.data(), bytes.size()));

    cOggSource ogg;
    ASSERT_TRUE(ogg.Open((name + ".ogg").c_str()));
    EXPECT_EQ(ogg.SampleRate(), 22050u);
    EXPECT_EQ(ogg.FileChannels(), 1);
    std::vector<double> decoded;
    std::vector<int16_t> block(2 * 4096);
    for (int n; (n = ogg.Read(block.data(), 4096)) > 0;) {
      for (int i = 0; i < n; ++i) decoded.push_back(block[2 * size_t(i)] / 32767.0);
    }
    Song song;
    std::string error;
    ASSERT_TRUE(ComposeSong(tune.sketch, &song, &error)) << error;
    const Signal rendered = RenderSong(song);
    // A loop must join exactly: the decoded length is the rendered length to the sample.
    ASSERT_EQ(decoded.size(), rendered.size());
    double both = 0, mine = 0, theirs = 0;
    for (size_t i = 0; i < rendered.size(); ++i) {
      both += decoded[i] * rendered[i];
      mine += double(rendered[i]) * rendered[i];
      theirs += decoded[i] * decoded[i];
    }
    EXPECT_GT(both / std::sqrt(mine * theirs), 0.95) << "the ogg file holds its tune";
  }
}

}  // namespace
