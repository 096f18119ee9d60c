// Decoding of the ogg player library: a tone made with oggenc at test time decodes back
// to its samples, loop counts repeat it, and broken or unplayable files are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#endif
#endif

#include "base/vox_player.h"
#include "tests/support/le_bytes.h"
#include "tests/support/test_support.h"
#include "vox/ogg_source.h"

namespace {

const std::string kData = KORVANE_VOX_TESTDATA "/";
constexpr int kToneFrames = 11025;

std::vector<int16_t> ReadAll(cOggSource& source, int limit = 1 << 24) {
  std::vector<int16_t> out;
  std::vector<int16_t> piece(1000 * cOggSource::kOutputChannels);
  for (int got = 0; got < limit;) {
    int n = source.Read(piece.data(), std::min(1000, limit - got));
    got += n;
    if (n == 0) break;
    out.insert(out.end(), piece.begin(), piece.begin() + n * cOggSource::kOutputChannels);
  }
  return out;
}

std::vector<int16_t> ToneSamples() {
  std::string raw = ReadFileBytes(kData + "tone.raw");
  std::vector<int16_t> samples(raw.size() / 2);
  std::memcpy(samples.data(), raw.data(), samples.size() * 2);
  return samples;
}

TEST(OggSource, ToneDecodesToItsSourceSamples) {
  std::vector<int16_t> source = ToneSamples();
  ASSERT_EQ(source.size(), static_cast<size_t>(kToneFrames));
  cOggSource ogg;
  ASSERT_TRUE(ogg.Open((kData + "tone.ogg").c_str()));
  EXPECT_EQ(ogg.SampleRate(), 22050u);
  EXPECT_EQ(ogg.FileChannels(), 1);

  std::vector<int16_t> decoded = ReadAll(ogg);
  ASSERT_EQ(decoded.size(), source.size() * 2);  // every frame, in two channels
  EXPECT_TRUE(ogg.Ended());
  double error = 0, signal = 0;
  for (size_t i = 0; i < source.size(); ++i) {
    EXPECT_EQ(decoded[2 * i], decoded[2 * i + 1]) << i;  // mono plays on both sides
    double d = decoded[2 * i] - source[i];
    error += d * d;
    signal += static_cast<double>(source[i]) * source[i];
  }
  // A lossy codec: the decoded tone stays within 1% of the source's power.
  EXPECT_LT(error / signal, 0.01);
}

TEST(OggSource, LoopCountRepeatsTheWholeFile) {
  cOggSource ogg;
  ASSERT_TRUE(ogg.Open((kData + "tone.ogg").c_str()));
  std::vector<int16_t> once = ReadAll(ogg);
  ASSERT_EQ(once.size(), 2u * kToneFrames);

  for (int32_t loop : {0, 1, 2, -1}) {
    ogg.Rewind();
    ogg.SetLoop(loop);
    std::vector<int16_t> all = ReadAll(ogg);
    size_t passes = loop > 0 ? loop + 1 : 1;
    ASSERT_EQ(all.size(), passes * once.size()) << loop;
    for (size_t p = 0; p < passes; ++p) {
      EXPECT_TRUE(std::equal(once.begin(), once.end(), all.begin() + p * once.size()))
          << loop << " pass " << p;
    }
  }

  // Endless: still playing after many passes; a count lowered meanwhile ends the music
  // at the end of the pass that plays.
  ogg.Rewind();
  ogg.SetLoop(kVoxLoopForever);
  const int part = 10 * kToneFrames + kToneFrames / 2;
  EXPECT_EQ(ReadAll(ogg, part).size(), 2u * part);
  EXPECT_FALSE(ogg.Ended());
  ogg.SetLoop(0);
  EXPECT_EQ(ReadAll(ogg).size(), 2u * (kToneFrames - kToneFrames / 2));
  EXPECT_TRUE(ogg.Ended());
}

// Two files joined one after the other: the second stream's pages (another serial
// number, its own headers, another rate and channel count) never reach the decoder; the
// file plays the first stream to its end and loops back to its start.
TEST(OggSource, ChainedFilePlaysAndLoopsItsFirstStream) {
  cOggSource tone;
  ASSERT_TRUE(tone.Open((kData + "tone.ogg").c_str()));
  const std::vector<int16_t> once = ReadAll(tone);
  ASSERT_EQ(once.size(), 2u * kToneFrames);

  cOggSource chained;
  ASSERT_TRUE(chained.Open((kData + "chained.ogg").c_str()));
  EXPECT_EQ(chained.SampleRate(), 22050u);
  EXPECT_EQ(chained.FileChannels(), 1);
  EXPECT_EQ(ReadAll(chained), once);
  EXPECT_TRUE(chained.Ended());

  chained.Rewind();
  chained.SetLoop(2);
  std::vector<int16_t> thrice = once;
  thrice.insert(thrice.end(), once.begin(), once.end());
  thrice.insert(thrice.end(), once.begin(), once.end());
  EXPECT_EQ(ReadAll(chained), thrice);
}

// The comment header's lengths and count are checked against its packet: the decoder
// would allocate and fill whatever they claim (two gigabytes from a few bytes).
TEST(OggSource, CommentHeaderClaimingMoreThanItsPacketIsRefused) {
  const std::string tone = ReadFileBytes(kData + "tone.ogg");
  const size_t page = tone.find("OggS", 4);  // the page of the comment header
  ASSERT_NE(page, std::string::npos);
  const size_t packet = page + 27 + static_cast<uint8_t>(tone[page + 26]);
  ASSERT_EQ(tone.substr(packet, 7), "\x03vorbis");
  const uint32_t vendor = At32(tone, packet + 7);
  ASSERT_EQ(At32(tone, packet + 11 + vendor), 0u);  // no comments; the framing byte follows
  struct Case {
    const char* name;
    size_t field;  // offset in the packet
    uint32_t value;
    bool opens;
  } cases[] = {
      {"as made", 7, vendor, true},
      {"vendor length of two gigabytes", 7, 0x7FFFFFF0u, false},
      {"vendor length past the packet", 7, vendor + 6, false},
      {"comment count of half a billion", 11 + vendor, 0x20000000u, false},
      {"one comment, without room for its length", 11 + vendor, 1, false},
  };
  for (const Case& c : cases) {
    std::string bytes = tone;
    bytes.replace(packet + c.field, 4, Le32(c.value));
    cOggSource ogg;
    EXPECT_EQ(ogg.OpenMemory(std::vector<uint8_t>(bytes.begin(), bytes.end())), c.opens) << c.name;
  }
}

// The memory the process holds: its private bytes on Windows; on the host build, whether
// the leak checker finds anything unreachable (0 when it finds nothing).
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVANE_LEAK_CHECK 1
#endif
#endif
size_t MemoryHeld() {
#ifdef _WIN32
  PROCESS_MEMORY_COUNTERS_EX counters = {};
  ::GetProcessMemoryInfo(::GetCurrentProcess(),
                         reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
  return counters.PrivateUsage;
#elif defined(KORVANE_LEAK_CHECK)
  return static_cast<size_t>(__lsan_do_recoverable_leak_check());
#else
  return 0;
#endif
}

// A setup header whose first codebook is sparse and claims 16 million entries: the
// decoder makes its table of code lengths (one byte per entry), then refuses the first
// length (32 bits). Refused again and again, such a file costs nothing.
TEST(OggSource, RefusedCodebookLeavesNoMemoryBehind) {
  std::string bytes = ReadFileBytes(kData + "tone.ogg");
  const size_t setup = bytes.find("\x05vorbis");
  ASSERT_NE(setup, std::string::npos);
  ASSERT_EQ(bytes.substr(setup + 8, 3), "BCV");  // the first codebook's sync pattern
  bytes.replace(setup + 13, 3, "\xFF\xFF\xFF");  // entries
  // Not ordered, sparse; the first entry present with the length field 31 (32 bits).
  bytes[setup + 16] = static_cast<char>(0xFE);
  const std::vector<uint8_t> file(bytes.begin(), bytes.end());

  const size_t before = MemoryHeld();
  for (int i = 0; i < 8; ++i) {
    cOggSource ogg;
    EXPECT_FALSE(ogg.OpenMemory(file));
  }
  const size_t after = MemoryHeld();
#ifdef _WIN32
  // Each refusal used to keep its 16 MB table.
  EXPECT_LT(after, before + (16u << 20));
#else
  EXPECT_EQ(after, before);
#endif
}

TEST(OggSource, UnplayableFilesAreRefused) {
  TempDir dir("ogg_refused");
  WriteFileBytes(dir.File("empty.ogg"), "");
  WriteFileBytes(dir.File("text.ogg"), "not an ogg file at all");
  const std::string files[] = {dir.File("missing.ogg"), dir.File("empty.ogg"),
                               dir.File("text.ogg"), kData + "cut.ogg"};
  cOggSource ogg;
  for (const std::string& file : files) {
    EXPECT_FALSE(ogg.Open(file.c_str())) << file;
    EXPECT_FALSE(ogg.IsOpen());
    int16_t frame[2];
    EXPECT_EQ(ogg.Read(frame, 1), 0);
  }
}

// Ogg files from public decoder test sets, when the shared corpora folder is present:
// files the decoder plays open and decode to their length; the others are refused.
TEST(OggSource, CorpusFilesOpenOrAreRefused) {
  const std::string folder = KORVANE_CORPORA_DIR "/ogg/";
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no corpora folder " << folder;
  struct Case {
    const char* file;
    int frames;  // -1: refused
  } cases[] = {
      {"libnogg-empty-page.ogg", -1},
      {"libnogg-large-pages.ogg", -1},  // no sound comes out of it
      {"libnogg-long-short.ogg", -1},
      {"libnogg-noise-6ch.ogg", 8500},
      {"libnogg-split-packet.ogg", -1},
      {"libnogg-square-stereo.ogg", 20},
      {"libnogg-square.ogg", 40},
      {"libnogg-thingy.ogg", 6602752},
      {"libnogg-zero-length.ogg", -1},
      {"libnogg-6ch-moving-sine-floor0.ogg", -1},
      {"libnogg-square-interleaved.ogg", 40},  // the first of its two streams
      {"libnogg-sample-rate-max.ogg", -1},
      {"libnogg-square-with-junk.ogg", -1},
      {"libnogg-bad-continued-packet-flag.ogg", -1},
      {"libnogg-floor1-x-array-overflow.ogg", -1},
      {"libnogg-invalid-packet-type.ogg", -1},
      {"libnogg-split-packet-bad-page-header.ogg", -1},
      {"libnogg-truncated.ogg", 40},
  };
  for (const Case& c : cases) {
    cOggSource ogg;
    bool open = ogg.Open((folder + c.file).c_str());
    EXPECT_EQ(open, c.frames >= 0) << c.file;
    if (open) {
      EXPECT_EQ(ReadAll(ogg).size(), 2u * c.frames) << c.file;
    }
  }
}

}  // namespace
