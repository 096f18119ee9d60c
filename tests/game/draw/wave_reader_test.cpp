/*
 * Tests the WAV reader. LoadWave reads a file into a WAVEDATA record (format fields and sample
 * bytes), FindWaveChunks checks a byte buffer on its own, and FreeWave empties the record. Valid
 * files are built with the wave_bytes helpers, written to a temporary file and checked field by
 * field. Every broken case must be refused both by FindWaveChunks and by LoadWave, and a refused
 * load must leave the record with no samples and a format tag of 0. A last test reads public
 * corpus files when their folder is present.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/draw/wave_reader.h"
#include "tests/game/draw/wave_bytes.h"
#include "tests/support/test_support.h"

namespace {

using namespace wave_bytes;

// Reads the bytes through a file, as the sound layer does.
bool LoadBytes(const TempDir& dir, const std::string& bytes, WAVEDATA* wave) {
  // Every call writes the same file name in the folder, so each case overwrites the one before.
  // The bytes go through a real file so that LoadWave's own file reading is exercised too.
  const std::string path = dir.File("sound.wav");
  WriteFileBytes(path, bytes);
  return LoadWave(path.c_str(), wave);
}

// The samples are turned into a string so that EXPECT_EQ compares them byte for byte with the
// expected text and prints both on a mismatch.
std::string SampleText(const WAVEDATA& wave) {
  return std::string(wave.samples.begin(), wave.samples.end());
}

// This is an 8-bit mono record at 22050 Hz, so Format gives a block align of (8+7)/8*1 = 1 and a
// byte rate of 22050*1 = 22050. kFive holds five bytes, an odd count, so Chunk pads it unless pad
// is false.
const std::string kFmt8 = Chunk("fmt ", Format(1, 1, 22050, 8));
const std::string kFive = "\x80\x81\x82\x83\x84";

TEST(WaveReader, ReadsPcmFiles) {
  // Each case pairs the file bytes with the format fields and the exact sample bytes the reader
  // must return; the name is shown through SCOPED_TRACE.
  struct Case {
    const char* name;
    std::string bytes;
    uint16_t channels;
    uint32_t rate;
    uint16_t bits;
    std::string samples;
  } cases[] = {
      {"8-bit mono", Pcm(1, 22050, 8, "\x10\x20\x30\x40"), 1, 22050, 8, "\x10\x20\x30\x40"},
      {"16-bit stereo", Pcm(2, 44100, 16, std::string("\x01\x00\x02\x00\x03\x00\x04\x00", 8)),
       2, 44100, 16, std::string("\x01\x00\x02\x00\x03\x00\x04\x00", 8)},
      {"odd data size, last in the file without its pad byte",
       Riff(kFmt8 + Chunk("data", kFive, -1, false)), 1, 22050, 8, kFive},
      {"odd data size followed by a chunk",
       Riff(kFmt8 + Chunk("data", kFive) + Chunk("LIST", "INFOabcd")), 1, 22050, 8, kFive},
      {"unknown chunks, odd-sized ones padded",
       Riff(Chunk("JUNK", "abc") + Chunk("bext", "") + kFmt8 + Chunk("fact", "xyz") +
            Chunk("data", "\x7F\x7F")),
       1, 22050, 8, "\x7F\x7F"},
      {"24-bit stereo", Pcm(2, 48000, 24, std::string(12, '\x01')), 2, 48000, 24,
       std::string(12, '\x01')},
      {"32-bit mono", Pcm(1, 8000, 32, "\x01\x02\x03\x04"), 1, 8000, 32, "\x01\x02\x03\x04"},
      {"an 18-byte format record", Riff(Chunk("fmt ", Format(1, 1, 8000, 8) + Le16(0)) +
                                        Chunk("data", "\x01\x02")),
       1, 8000, 8, "\x01\x02"},
      {"a 40-byte format chunk", Riff(Chunk("fmt ", Format(1, 2, 11025, 8) + std::string(24, 'x')) +
                                      Chunk("data", "\x01\x02")),
       2, 11025, 8, "\x01\x02"},
      {"the RIFF size claims more than the file", Riff(kFmt8 + Chunk("data", "\x05"), 16478),
       1, 22050, 8, "\x05"},
      {"the first data chunk counts", Riff(kFmt8 + Chunk("data", "\x01") + Chunk("data", "\x02")),
       1, 22050, 8, "\x01"},
      {"no samples", Riff(kFmt8 + Chunk("data", "")), 1, 22050, 8, ""},
      {"another RIFF form first",
       "RIFF" + Le32(8) + "AVI " + "abcd" + Pcm(1, 22050, 8, "\x09"), 1, 22050, 8, "\x09"},
  };
  TempDir dir("wave_valid");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WAVEDATA wave;
    // ASSERT stops the test at the first refused file, because the checks after it would read a
    // record that never loaded.
    ASSERT_TRUE(LoadBytes(dir, c.bytes, &wave));
    EXPECT_EQ(wave.format.wFormatTag, WAVE_TAG_PCM);
    EXPECT_EQ(wave.format.nChannels, c.channels);
    EXPECT_EQ(wave.format.nSamplesPerSec, c.rate);
    EXPECT_EQ(wave.format.wBitsPerSample, c.bits);
    // The expected block align is channels*bits/8. For 24-bit stereo that is 2*24/8 = 6, so the 12
    // sample bytes make two blocks.
    EXPECT_EQ(wave.format.nBlockAlign, c.channels * c.bits / 8);
    EXPECT_EQ(SampleText(wave), c.samples);
    FreeWave(&wave);
    // FreeWave must leave the samples empty after every case, not only the first.
    EXPECT_TRUE(wave.samples.empty());
  }
}

TEST(WaveReader, RefusesBrokenFiles) {
  // This data chunk is an 8-byte header and 4 sample bytes, placed after the format in most cases,
  // so each case breaks only the part it names.
  const std::string data = Chunk("data", "\x01\x02\x03\x04");
  // The file is 48 bytes: a 12-byte RIFF header, the format chunk at 12 to 36 (header 12 to 20,
  // record 20 to 36), the data header at 36 to 44 and the samples at 44 to 48. The cuts at 11, 18,
  // 30, 40 and 47 therefore each fall inside the part their case names.
  const std::string pcm = Pcm(1, 22050, 8, "\x01\x02\x03\x04");
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty file", ""},
      {"cut in the RIFF header", pcm.substr(0, 11)},
      {"RIFF header alone", pcm.substr(0, 12)},
      {"cut in the format chunk header", pcm.substr(0, 18)},
      {"cut in the format record", pcm.substr(0, 30)},
      {"cut in the data chunk header", pcm.substr(0, 40)},
      {"cut in the samples", pcm.substr(0, pcm.size() - 1)},
      {"not RIFF", "RIFX" + pcm.substr(4)},
      {"not WAVE", "RIFF" + Le32(static_cast<uint32_t>(pcm.size() - 8)) + "WAVX" + pcm.substr(12)},
      {"RIFF too small for its form", "RIFF" + Le32(2) + "WAVE" + kFmt8 + data},
      {"RIFF ends before the format", Riff(kFmt8 + data, 4)},
      {"no format chunk", Riff(data)},
      {"no data chunk", Riff(kFmt8)},
      {"data before the format", Riff(data + kFmt8)},
      {"format record too short", Riff(Chunk("fmt ", Format(1, 1, 22050, 8).substr(0, 14)) + data)},
      {"format chunk past the end", Riff(Chunk("fmt ", Format(1, 1, 22050, 8), 655360))},
      {"format chunk size 0xFFFFFFFF", Riff(Chunk("fmt ", Format(1, 1, 22050, 8), 0xFFFFFFFF) + data)},
      {"data chunk past the end by one", Riff(kFmt8 + Chunk("data", "\x01\x02\x03", 4, false))},
      {"data chunk claiming 2.9 GB", Riff(kFmt8 + Chunk("data", "\x01\x02", 0xAD000000u))},
      {"data chunk size 0xFFFFFFFF", Riff(kFmt8 + Chunk("data", "\x01\x02", 0xFFFFFFFFu))},
      {"chunk before the data past the end", Riff(kFmt8 + Chunk("LIST", "ab", 1000) + data)},
      {"odd chunk without its pad byte", Riff(kFmt8 + Chunk("JUNK", "abc", -1, false) + data)},
      {"floating-point samples", Riff(Chunk("fmt ", Format(3, 1, 22050, 32)) + data)},
      {"ADPCM", Riff(Chunk("fmt ", Format(2, 1, 22050, 4)) + data)},
      {"extensible format", Riff(Chunk("fmt ", Format(0xFFFE, 1, 22050, 8) + Le16(22) +
                                                   std::string(22, '\0')) + data)},
      {"zero channels", Riff(Chunk("fmt ", Format(1, 0, 22050, 8, 1)) + data)},
      {"zero rate", Riff(Chunk("fmt ", Format(1, 1, 0, 8)) + data)},
      {"zero block size", Riff(Chunk("fmt ", Format(1, 1, 22050, 8, 0)) + data)},
      {"zero sample size", Riff(Chunk("fmt ", Format(1, 1, 22050, 0, 1)) + data)},
      {"4-bit samples", Riff(Chunk("fmt ", Format(1, 1, 22050, 4)) + data)},
      {"12-bit samples", Riff(Chunk("fmt ", Format(1, 2, 22050, 12)) + data)},
      {"40-bit samples", Riff(Chunk("fmt ", Format(1, 1, 22050, 40)) + data)},
      {"3 channels of 24 bits in blocks of 4", Riff(Chunk("fmt ", Format(1, 3, 22050, 24, 4)) + data)},
      {"24 bits in 4-byte blocks", Riff(Chunk("fmt ", Format(1, 1, 48000, 24, 4)) + data)},
      {"8-bit stereo in blocks of 1", Riff(Chunk("fmt ", Format(1, 2, 22050, 8, 1)) + data)},
      {"byte rate one more than rate x block", Riff(Chunk("fmt ", Format(1, 1, 22050, 8, -1, 22051)) + data)},
      {"byte rate of a 32-bit overflow", Riff(Chunk("fmt ", Format(1, 1, 0x80000000u, 16)) + data)},
  };
  TempDir dir("wave_broken");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WAVECHUNKS chunks;
    EXPECT_FALSE(FindWaveChunks(reinterpret_cast<const uint8_t*>(c.bytes.data()),
                                c.bytes.size(), &chunks));
    WAVEDATA wave;
    // The samples are filled beforehand so that the check below shows a refusal also drops what
    // the record held.
    wave.samples.assign(3, 1);  // what the record held before is dropped too
    EXPECT_FALSE(LoadBytes(dir, c.bytes, &wave));
    EXPECT_TRUE(wave.samples.empty());
    // A refused load must also leave the format tag at 0.
    EXPECT_EQ(wave.format.wFormatTag, 0);
  }
}

// The reader must refuse a file that does not exist, a path naming a folder, a null path, and a
// null buffer of size 0 with no output record.
TEST(WaveReader, MissingFileIsRefused) {
  TempDir dir("wave_missing");
  WAVEDATA wave;
  EXPECT_FALSE(LoadWave(dir.File("none.wav").c_str(), &wave));
  EXPECT_FALSE(LoadWave(dir.Path().c_str(), &wave));  // a folder
  EXPECT_FALSE(LoadWave(nullptr, &wave));
  EXPECT_FALSE(FindWaveChunks(nullptr, 0, nullptr));
}

// WAV files from public test sets, when the shared corpora folder is present: the
// reader takes the plain PCM files and refuses the rest cleanly.
TEST(WaveReader, CorpusFilesAreReadOrRefused) {
  // The folder path is the KORVANE_CORPORA_DIR string joined with "/wav/" at compile time. The
  // test is skipped only when the folder is absent; once it is present, the ASSERT below requires
  // every listed file to exist.
  const std::string folder = KORVANE_CORPORA_DIR "/wav/";
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no corpora folder " << folder;
  struct Case {
    const char* file;
    // This is the expected size of wave.samples in bytes, or -1 when the file must be refused.
    int samples;  // -1: refused
  } cases[] = {
      {"hound-waveformatextensible-24bit-192kHz-mono.wav", -1},  // not tag 1
      {"hound-waveformatextensible-24bit-4byte-48kHz-stereo.wav", -1},
      {"hound-waveformatextensible-32bit-48kHz-stereo.wav", -1},
      {"hound-nonstandard-01.wav", 6},  // JUNK and bext first, 40-byte format
      {"hound-nonstandard-02.wav", -1},
      {"hound-pcmwaveformat-24bit-4byte-48kHz-stereo.wav", -1},  // blocks of 8 for 24 bits
      {"hound-waveformatex-8bit-11025Hz-mono.wav", 4},  // RIFF size past the end
      {"hound-fuzz-crash-24728523.wav", -1},
      {"hound-fuzz-crash-e879de4e.wav", -1},
      {"hound-fuzz-oom-48ae4cd0.wav", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(std::filesystem::exists(folder + c.file));
    WAVEDATA wave;
    bool loaded = LoadWave((folder + c.file).c_str(), &wave);
    // A refused file counts as -1, so a single comparison covers both the accepted and the refused
    // cases.
    EXPECT_EQ(loaded ? static_cast<int>(wave.samples.size()) : -1, c.samples);
  }
}

}  // namespace
