// The default media's synthesiser and writers: WAV files read back through the game's
// WAV reader, MIDI files read back through the MIDI reader, the tunes' notation and the
// synthesiser's envelopes, sweeps and loop seams.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "base/midi_file.h"
#include "game/draw/wave_reader.h"
#include "project/database.h"
#include "project/system_data.h"
#include "tools/generator/media.h"
#include "tools/generator/media_midi.h"
#include "tools/generator/media_songs.h"
#include "tools/generator/media_sounds.h"
#include "tools/generator/media_synth.h"
#include "tools/generator/media_wave.h"

namespace {

// ---------------------------------------------------------------------------------------
// WAV

TEST(MediaWave, FilesReadBackThroughTheGameReader) {
  // Each case gives the sample data's size in bytes, then the rate, bits per sample and channel
  // count. The 24-bit case's six bytes make two whole samples.
  const struct {
    size_t bytes;
    uint32_t rate;
    uint16_t bits, channels;
  } cases[] = {
      {5, 22050, 8, 1},   // odd data: a pad byte follows
      {8, 44100, 16, 2},
      {0, 22050, 8, 1},   // no samples at all
      {6, 8000, 24, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bytes << " bytes, " << c.bits << " bits");
    std::vector<uint8_t> samples(c.bytes);
    // Each byte is i*37+1, taken modulo 256, so neighbouring bytes differ and a data offset that
    // is out by one would fail the comparison below.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = uint8_t(i * 37 + 1);
    const std::vector<uint8_t> file = EncodeWave(samples, c.rate, c.bits, c.channels);
    // A 44-byte header, the data, and one pad byte only when the data is odd. For example, 5 bytes
    // give 44 + 5 + 1 = 50, and 8 bytes give 52.
    ASSERT_EQ(file.size(), 44 + c.bytes + (c.bytes & 1));
    // The RIFF size counts everything after its own field, the pad byte included.
    EXPECT_EQ(file[4] | file[5] << 8 | file[6] << 16 | uint32_t(file[7]) << 24, file.size() - 8);
    WAVECHUNKS chunks;
    // The file is parsed by the same chunk finder the game's reader uses, and its data offset is
    // where the samples must sit unchanged.
    ASSERT_TRUE(FindWaveChunks(file.data(), file.size(), &chunks));
    EXPECT_EQ(chunks.format.wFormatTag, WAVE_TAG_PCM);
    EXPECT_EQ(chunks.format.nSamplesPerSec, c.rate);
    EXPECT_EQ(chunks.format.wBitsPerSample, c.bits);
    EXPECT_EQ(chunks.format.nChannels, c.channels);
    ASSERT_EQ(chunks.dataSize, c.bytes);
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(), file.begin() + long(chunks.dataOffset)));
  }
}

// Each case is one the writer must refuse, and refusal shows as an empty byte vector rather than a
// file.
TEST(MediaWave, FormatsThatAreNotWholeSamplesWriteNothing) {
  const struct {
    size_t bytes;
    uint32_t rate;
    uint16_t bits, channels;
  } cases[] = {{4, 22050, 12, 1}, {4, 22050, 8, 0}, {4, 0, 8, 1}, {3, 22050, 16, 1}, {6, 22050, 16, 2}};
  for (const auto& c : cases) {
    EXPECT_TRUE(EncodeWave(std::vector<uint8_t>(c.bytes), c.rate, c.bits, c.channels).empty())
        << c.bytes << " bytes, " << c.bits << " bits, " << c.channels << " channels";
  }
}

TEST(MediaWave, PcmClipsAndCentres) {
  const Signal signal = {0.0f, 1.0f, -1.0f, 2.0f, -3.0f, 0.5f};
  // Full scale maps to 1 and 255, so the 8-bit range stays symmetric about 128. Values past ±1
  // clip to those ends, and 0.5 lands at 192.
  EXPECT_EQ(ToPcm8(signal), (std::vector<uint8_t>{128, 255, 1, 255, 1, 192}));
  const std::vector<uint8_t> wide = ToPcm16(signal);
  ASSERT_EQ(wide.size(), 12u);
  // Sample i is read as a little-endian pair of bytes and reinterpreted as signed.
  auto at = [&](size_t i) { return int16_t(uint16_t(wide[2 * i] | wide[2 * i + 1] << 8)); };
  EXPECT_EQ(at(0), 0);
  EXPECT_EQ(at(1), 32767);
  // -1 gives -32767, not -32768, keeping both signs the same size.
  EXPECT_EQ(at(2), -32767);
  EXPECT_EQ(at(3), 32767);
  EXPECT_EQ(at(4), -32767);
}

// ---------------------------------------------------------------------------------------
// Synthesiser

TEST(MediaSynth, EnvelopeRisesFallsToSustainAndReleasesToSilence) {
  // The fields are read from the cases below. The level is 1.0 at t = 0.01, so that is the attack.
  // It falls to the sustain of 0.4 by t = 0.5. Over the last 0.05 s it releases to zero.
  const Envelope envelope = {0.01, 0.1, 0.4, 0.05};
  const double length = 1.0;
  const struct {
    double t, level, tolerance;
  } cases[] = {
      {-0.01, 0.0, 0},     {0.0, 0.0, 1e-9},   {0.005, 0.5, 1e-9}, {0.01, 1.0, 1e-9},
      {0.5, 0.4, 0.001},   {0.975, 0.2, 0.001}, {1.0, 0.0, 0},     {2.0, 0.0, 0},
  };
  // Tracing the release: it runs from 0.95 to 1.0, so t = 0.975 is halfway and gives 0.4 / 2 =
  // 0.2. Halfway up the attack, t = 0.005, gives 0.5. Times before 0 or from the voice's length on
  // give silence.
  for (const auto& c : cases) {
    EXPECT_NEAR(EnvelopeLevel(envelope, c.t, length), c.level, c.tolerance) << c.t;
  }
  // Without a decay the voice holds its full level.
  EXPECT_DOUBLE_EQ(EnvelopeLevel({0.01, 0.0, 0.2, 0.0}, 0.5, length), 1.0);
}

// Rising edges of a square wave over a span of samples, as a frequency.
double MeasuredHz(const Signal& s, size_t from, size_t to) {
  int edges = 0;
  // Each period of a square wave crosses from non-positive to positive once. For example, 220 Hz
  // over a tenth of a second gives about 22 edges, and 22 × rate / (rate / 10) = 220.
  for (size_t i = from + 1; i < to; ++i) edges += s[i - 1] <= 0 && s[i] > 0;
  return edges * double(kSynthRate) / double(to - from);
}

// A square voice at full level from its first to its last sample.
Voice SquareVoice(double start, double length, double from, double to) {
  Voice voice;
  voice.wave = Waveform::kSquare;
  voice.start = start;
  voice.length = length;
  voice.from = from;
  voice.to = to;
  // An attack and release of 0.1 ms with a sustain of 1 keep the wave at full level almost
  // everywhere, so the edge counts are not thinned by quiet stretches.
  voice.envelope = {0.0001, 0, 1, 0.0001};
  return voice;
}

TEST(MediaSynth, SweepsMoveThePitchFromStartToEnd) {
  const Voice voice = SquareVoice(0, 1.0, 220, 880);
  Signal s;
  MixVoice(s, voice);
  // The signal grows to the voice's end: a start of 0 plus 1 s is kSynthRate samples.
  ASSERT_EQ(s.size(), size_t(kSynthRate));
  // The expected values assume a geometric sweep over two octaves. The middle of the first tenth,
  // 0.05 s, should be 220 · 4^0.05, about 236 Hz, and the middle of the last tenth should be 880 ·
  // 4^-0.05.
  EXPECT_NEAR(MeasuredHz(s, 0, kSynthRate / 10), 220 * std::pow(4.0, 0.05), 20);
  EXPECT_NEAR(MeasuredHz(s, kSynthRate * 9 / 10, kSynthRate), 880 * std::pow(4.0, -0.05), 30);
  // Key 69 is 440 Hz and each key is a semitone, so key 60 is 440 · 2^(-9/12), about 261.626 Hz.
  EXPECT_DOUBLE_EQ(KeyHz(69), 440.0);
  EXPECT_NEAR(KeyHz(60), 261.626, 0.001);
}

TEST(MediaSynth, VoicesAddAtTheirStartAndWrapAtALoopSeam) {
  Voice voice = SquareVoice(0.5, 0.2, 440, 440);
  voice.volume = 0.25;
  Signal plain;
  MixVoice(plain, voice);
  // The voice runs from 0.5 s to 0.7 s, so the signal is 0.7 s long and silent before 0.5 s.
  // Inside the voice, the square sits at ± its volume.
  ASSERT_EQ(plain.size(), SamplesOf(0.7));
  EXPECT_EQ(plain[SamplesOf(0.49)], 0.0f);
  EXPECT_NEAR(std::fabs(plain[SamplesOf(0.6)]), 0.25, 1e-6);

  // A loop of 0.6 s: the voice's last 0.1 s sound at the start instead of past the end.
  Signal loop;
  // The voice's part past the 0.6 s seam, from 0.6 to 0.7 s, folds back to 0–0.1 s, and the signal
  // stays exactly one loop long.
  MixVoiceWrapped(loop, voice, SamplesOf(0.6));
  ASSERT_EQ(loop.size(), SamplesOf(0.6));
  EXPECT_NEAR(std::fabs(loop[SamplesOf(0.05)]), 0.25, 1e-6);
  EXPECT_EQ(loop[SamplesOf(0.15)], 0.0f);
  EXPECT_NEAR(std::fabs(loop[SamplesOf(0.55)]), 0.25, 1e-6);

  // Noise is the same on every run.
  voice.wave = Waveform::kNoise;
  // A noise voice must give identical output on two mixes, and more than a quarter of its samples
  // must be positive, so it is neither silent nor one-sided.
  voice.from = voice.to = 22050;
  Signal a, b;
  MixVoice(a, voice);
  MixVoice(b, voice);
  EXPECT_EQ(a, b);
  EXPECT_GT(std::count_if(a.begin(), a.end(), [](float v) { return v > 0; }), long(SamplesOf(0.2)) / 4);
}

// ---------------------------------------------------------------------------------------
// Sound effects

TEST(MediaSounds, EveryEffectIsAShortMono8BitSoundThatStartsAndEndsQuietly) {
  // Duplicate paths are caught here, since two effects writing the same file would overwrite each
  // other.
  std::set<std::string> paths;
  for (const SoundEffect& effect : DefaultSoundEffects()) {
    SCOPED_TRACE(effect.path);
    EXPECT_TRUE(paths.insert(effect.path).second) << "one effect per file";
    const std::vector<uint8_t> file = SoundEffectWave(effect);
    WAVECHUNKS chunks;
    ASSERT_TRUE(FindWaveChunks(file.data(), file.size(), &chunks));
    EXPECT_EQ(chunks.format.nSamplesPerSec, 22050u);
    EXPECT_EQ(chunks.format.wBitsPerSample, 8);
    EXPECT_EQ(chunks.format.nChannels, 1);
    // With 8-bit mono audio, one byte is one sample, so the data size over 22050 is the length in
    // seconds.
    const double seconds = double(chunks.dataSize) / 22050;
    EXPECT_GE(seconds, 0.015);
    EXPECT_LE(seconds, 1.5);
    const uint8_t* pcm = file.data() + chunks.dataOffset;
    const auto [low, high] = std::minmax_element(pcm, pcm + chunks.dataSize);
    // A swing of 200 out of the 0–255 range.
    EXPECT_GE(*high - *low, 200) << "loud enough, and never clipped flat";
    // No click: the first and last samples sit near the middle line.
    EXPECT_NEAR(pcm[0], 128, 40);
    // The end is held closer to 128 than the start: within 8, against 40.
    EXPECT_NEAR(pcm[chunks.dataSize - 1], 128, 8);
  }
}

TEST(MediaSounds, EverySoundTheDataFilesNameIsMade) {
  cEdDatabase database;
  AddDefaultMedia(database);
  ASSERT_EQ(database.m_vSound.size(), size_t(kDefaultSoundCount));
  // Entry 0 carries no file. Every later entry must name an effect the generator makes, and must
  // have a name.
  EXPECT_EQ(database.m_vSound[0].m_strPath, "");
  for (int i = 1; i < kDefaultSoundCount; ++i) {
    EXPECT_NE(FindSoundEffect(database.m_vSound[i].m_strPath), nullptr) << i;
    EXPECT_FALSE(database.m_vSound[i].m_strName.empty()) << i;
  }
  cEdSystem system;
  SetDefaultSystemMedia(system);
  ASSERT_EQ(system.m_vstrSound.size(), size_t(kSystemSounds));
  for (const std::string& path : system.m_vstrSound) {
    EXPECT_NE(FindSoundEffect(path), nullptr) << path;
  }
  // System sounds 7 and 9 reuse the files of the database's damage and enemy-down entries.
  EXPECT_EQ(system.m_vstrSound[7], database.m_vSound[kSoundDamage].m_strPath);
  EXPECT_EQ(system.m_vstrSound[9], database.m_vSound[kSoundEnemyDown].m_strPath);

  // Every screen's music is an entry of Bgm.dat: the record keeps it when written.
  ASSERT_EQ(database.m_vBgm.size(), size_t(kDefaultBgmCount));
  for (int kind = 0; kind < kScreenMusic; ++kind) {
    // Each screen's index must be above 0 and below kDefaultBgmCount, so it names an existing
    // entry other than the first.
    EXPECT_GT(system.m_vnScreenBgm[kind], 0) << kind;
    EXPECT_LT(system.m_vnScreenBgm[kind], kDefaultBgmCount) << kind;
  }
  EXPECT_EQ(system.m_vnScreenBgm[0], kBgmTitle);
  EXPECT_EQ(system.m_vnScreenBgm[1], kBgmWorldMap);
  // Every screen's music is set to loop.
  EXPECT_EQ(system.m_vbScreenLoop, cVector<uint8_t>(kScreenMusic, 1));
}

// ---------------------------------------------------------------------------------------
// MIDI

struct MidiEvent {
  uint64_t time;
  // The absolute tick of the event, and its raw bytes.
  std::vector<uint8_t> bytes;  // status first
};

// The events of the reader's format-0 image (every event carries its status).
std::vector<MidiEvent> ImageEvents(const cMidiFile& midi) {
  const std::vector<uint8_t>& image = midi.Image();
  std::vector<MidiEvent> events;
  // Events start after the image header. Each one is a variable-length delta, added to the running
  // absolute time, and then a status byte.
  size_t p = kMidiImageHeader;
  uint64_t time = 0;
  while (p < image.size()) {
    uint32_t delta = 0;
    p += size_t(ReadVarLen(image.data() + p, image.size() - p, &delta));
    time += delta;
    const size_t start = p;
    const uint8_t status = image[p++];
    // A meta event is 0xFF, a type byte, a variable-length length, and that many data bytes.
    if (status == 0xFF) {
      ++p;
      uint32_t length = 0;
      p += size_t(ReadVarLen(image.data() + p, image.size() - p, &length)) + length;
    } else {
      // Status bytes 0xC0–0xDF, program change and channel pressure, carry one data byte, and
      // other channel messages carry two. Since every event carries its own status, no running
      // status is tracked.
      p += (status & 0xE0) == 0xC0 ? 1 : 2;
    }
    events.push_back({time, std::vector<uint8_t>(image.begin() + long(start), image.begin() + long(p))});
  }
  return events;
}

bool ReadBack(const Song& song, cMidiFile* midi) {
  // The result is whatever cMidiFile::Init says about the freshly encoded bytes.
  const std::vector<uint8_t> bytes = EncodeMidi(song);
  return midi->Init("song.mid", bytes.data(), bytes.size());
}

TEST(MediaMidi, SongReadsBackWithItsNotesTempoAndLoopEnd) {
  Song song;
  song.name = "t";
  song.ticksPerBeat = 96;
  song.beatsPerMinute = 150;
  song.lengthTicks = 384;
  // Each note's values are its tick, length, key and velocity. The last lead note runs from 300 to
  // 500, past the 384-tick end, with a velocity of 200. The second drum note starts at 400, after
  // the end.
  Part lead{"Lead", 0, 80, 100, 64, Timbre::kLead, {{0, 96, 60, 100}, {96, 96, 60, 90}, {300, 200, 72, 200}}};
  Part drums{"Drums", 9, 5, 90, 64, Timbre::kDrums, {{0, 24, 36, 110}, {400, 24, 38, 100}}};
  song.parts = {lead, drums};
  const std::vector<uint8_t> bytes = EncodeMidi(song);
  ASSERT_GE(bytes.size(), 14u);
  // In a standard MIDI header, bytes 8–9 hold the format and bytes 10–11 hold the track count,
  // both big-endian.
  EXPECT_EQ(bytes[9], 1) << "format 1";
  EXPECT_EQ(bytes[11], 3) << "a tempo track and one per part";
  cMidiFile midi;
  ASSERT_TRUE(midi.Init("song.mid", bytes.data(), bytes.size()));
  EXPECT_EQ(midi.TimeDivision(), 96);

  std::vector<std::pair<uint64_t, std::vector<uint8_t>>> notes;  // note and controller events
  bool tempo = false, drumProgram = false;
  uint64_t end = 0;
  for (const MidiEvent& e : ImageEvents(midi)) {
    const uint8_t s = e.bytes[0];
    if (s == 0xFF && e.bytes[1] == 0x51) {
      tempo = true;
      // The tempo is in microseconds per beat: 60,000,000 / 150 bpm = 400,000.
      EXPECT_EQ(e.bytes[3] << 16 | e.bytes[4] << 8 | e.bytes[5], 400000);
    }
    // The time of the end-of-track meta event, 0xFF 0x2F.
    if (s == 0xFF && e.bytes[1] == 0x2F) end = e.time;
    // 0xC9 is a program change on channel index 9, the drum channel.
    if (s == 0xC9) drumProgram = true;
    // Only 0x9n events are collected; note-offs appear as 0x9n with velocity 0.
    if ((s & 0xF0) == 0x90) notes.push_back({e.time, e.bytes});
  }
  EXPECT_TRUE(tempo);
  EXPECT_FALSE(drumProgram) << "no program change on the drum channel";
  EXPECT_EQ(end, 384u) << "the loop ends at the song's length";
  // The repeated key ends before it sounds again; the last note is cut at the end and its
  // velocity kept in range; the drum note past the end is left out.
  using V = std::vector<uint8_t>;
  // At tick 96, the first key-60 note ends before the second begins. The velocity of 200 arrives
  // clamped to 127, and that note ends at 384.
  const std::vector<std::pair<uint64_t, V>> expected = {
      {0, V{0x90, 60, 100}},  {0, V{0x99, 36, 110}}, {24, V{0x99, 36, 0}}, {96, V{0x90, 60, 0}},
      {96, V{0x90, 60, 90}},  {192, V{0x90, 60, 0}}, {300, V{0x90, 72, 127}},
      {384, V{0x90, 72, 0}},
  };
  EXPECT_EQ(notes, expected);
}

// ---------------------------------------------------------------------------------------
// Tunes

TuneSketch Sketch(const char* melody, const char* chords, const char* bass = "R.F.R.F.") {
  // Only the melody, chords and bass vary. The three drum lanes have 2, 2 and 9 marked steps.
  return {"t", 120, true, melody, chords, bass, "x.......x.......", "....x.......x...",
          "x.x.x.x.x.x.x.xo", Timbre::kLead, 80, 48};
}

const Part* FindPart(const Song& song, const std::string& name) {
  for (const Part& part : song.parts) {
    if (part.name == name) return &part;
  }
  return nullptr;
}

TEST(MediaSongs, NotationBecomesNotesChordsBassAndDrums) {
  Song song;
  std::string error;
  // With 24 ticks to a sixteenth, "c4/4" is key 60 lasting 96 ticks. "d+4" repeats that length at
  // 96 as key 63. "r/2" rests 48 ticks, so "b-3/1" is key 58 at 240 for 24 ticks. "e5" is key 76
  // at 264. The two chord bars give 2 × 384 ticks.
  ASSERT_TRUE(ComposeSong(Sketch("c4/4 d+4 r/2 b-3/1 e5", "C Am,G7"), &song, &error)) << error;
  EXPECT_EQ(song.lengthTicks, 2 * 384);
  const Part* lead = FindPart(song, "Lead");
  ASSERT_NE(lead, nullptr);
  // Lengths in sixteenths (24 ticks); a length left out repeats the last one.
  const std::vector<std::vector<int>> expected = {{0, 96, 60}, {96, 96, 63}, {240, 24, 58}, {264, 24, 76}};
  ASSERT_EQ(lead->notes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(lead->notes[i].tick, expected[i][0]) << i;
    EXPECT_EQ(lead->notes[i].length, expected[i][1]) << i;
    EXPECT_EQ(lead->notes[i].key, expected[i][2]) << i;
  }
  // The pad holds C E G, then A C E and G B D F for half a bar each.
  const Part* pad = FindPart(song, "Chords");
  ASSERT_NE(pad, nullptr);
  std::vector<int> keys;
  for (const Note& n : pad->notes) keys.push_back(n.key % 12);
  // C E G, A C E and G B D F give the pitch classes 0 4 7, 9 0 4 and 7 11 2 5. The second bar
  // starts at tick 384, and its second half starts at 576.
  EXPECT_EQ(keys, (std::vector<int>{0, 4, 7, 9, 0, 4, 7, 11, 2, 5}));
  EXPECT_EQ(pad->notes[3].tick, 384);
  EXPECT_EQ(pad->notes[6].tick, 576);
  // Bass: root for two eighths, then the fifth: C then G in the first bar, A then E.
  const Part* bass = FindPart(song, "Bass");
  ASSERT_NE(bass, nullptr);
  ASSERT_GE(bass->notes.size(), 6u);
  // In "R.F.R.F.", a root and its dot hold for two eighths (96 ticks), and F is 7 semitones above.
  // Notes 0–3 fill bar one, and note 6 takes G from the G7 half-bar.
  EXPECT_EQ(bass->notes[0].key % 12, 0);
  EXPECT_EQ(bass->notes[0].length, 96);
  EXPECT_EQ(bass->notes[1].key - bass->notes[0].key, 7);
  EXPECT_EQ(bass->notes[4].key % 12, 9);
  EXPECT_EQ(bass->notes[6].key % 12, 7) << "the second half of the bar has its own chord";
  // Drums: a crash to open, then two bars of the lanes.
  const Part* drums = FindPart(song, "Drums");
  ASSERT_NE(drums, nullptr);
  EXPECT_EQ(drums->channel, 9);
  // One opening crash, plus the 2 + 2 + 9 marked steps of the lanes in each of two bars.
  EXPECT_EQ(drums->notes.size(), 1u + 2 * (2 + 2 + 9));
  // The single 'o' step yields key 46 once per bar.
  EXPECT_EQ(std::count_if(drums->notes.begin(), drums->notes.end(), [](const Note& n) { return n.key == 46; }), 2);
}

TEST(MediaSongs, SketchesThatDoNotReadAreRefused) {
  const struct {
    TuneSketch sketch;
    const char* why;
  } cases[] = {
      {Sketch("h4/4", "C"), "note \"h4/4\""},
      {Sketch("c/4", "C"), "note \"c/4\""},
      {Sketch("c4/0", "C"), "note \"c4/0\""},
      {Sketch("c4/", "C"), "note \"c4/\""},
      {Sketch("c4/16 d4/1", "C"), "the melody is longer than the chords"},
      {Sketch("c4", "Cmaj9"), "chord \"Cmaj9\""},
      {Sketch("c4", "C,F,G"), "bar \"C,F,G\""},
      {Sketch("c4", ""), "no chords"},
      {Sketch("c4", "C", "R.F."), "bass pattern is not one bar long"},
      {Sketch("c4", "C", "R.X.R.F."), "bass pattern has 'X'"},
  };
  for (const auto& c : cases) {
    Song song;
    std::string error;
    EXPECT_FALSE(ComposeSong(c.sketch, &song, &error)) << c.why;
    // The error text must match exactly, not just the failure.
    EXPECT_EQ(error, c.why);
  }
}

TEST(MediaSongs, DefaultTunesComposeAndRenderToTheirLength) {
  // Tune i pairs with Bgm entry i + 1, leaving entry 0 out.
  ASSERT_EQ(DefaultTunes().size(), size_t(kDefaultBgmCount - 1));
  cEdDatabase database;
  AddDefaultMedia(database);
  for (size_t i = 0; i < DefaultTunes().size(); ++i) {
    const DefaultTune& tune = DefaultTunes()[i];
    SCOPED_TRACE(tune.file);
    // Bgm.dat names the tune's ogg file, in the same order.
    EXPECT_EQ(database.m_vBgm[i + 1].m_strPath, std::string("bgm\\") + tune.file + ".ogg");
    Song song;
    std::string error;
    ASSERT_TRUE(ComposeSong(tune.sketch, &song, &error)) << error;
    cMidiFile midi;
    EXPECT_TRUE(ReadBack(song, &midi));
    const Signal signal = RenderSong(song);
    // The song's length in samples: ticks × seconds per tick, converted by SamplesOf.
    const size_t length = SamplesOf(song.lengthTicks * song.SecondsPerTick());
    // A looping song must end exactly on its length. A non-looping one runs past it while its last
    // notes fade.
    if (song.loops) {
      EXPECT_EQ(signal.size(), length);
    } else {
      EXPECT_GT(signal.size(), length) << "a jingle rings out";
    }
    const double seconds = double(signal.size()) / kSynthRate;
    EXPECT_GE(seconds, 4.0);
    EXPECT_LE(seconds, 30.0) << "short loops keep the ogg files small";
    float peak = 0;
    for (float v : signal) peak = std::max(peak, std::fabs(v));
    // Every rendered tune has its peak at 0.85.
    EXPECT_NEAR(peak, 0.85f, 0.001f);
  }
}

}  // namespace
