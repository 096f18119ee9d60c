// The MIDI file reader: refusals, the format-0 image, and the stream events written from
// it. Every file is handed over in a buffer of exactly its size, so that the sanitizers
// of the host build catch any read past its end.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/midi_file.h"
#include "base/report.h"
#include "tests/base/midi_test_files.h"
#include "tests/support/test_support.h"

using namespace midi_test;

namespace {

class MidiFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetReportState();
    ASSERT_TRUE(SetReportFile(report_.c_str()));
  }
  void TearDown() override { ResetReportState(); }

  bool Load(const std::string& file) {
    std::vector<uint8_t> bytes = ToVector(file);
    return midi_.Init("t.mid", bytes.empty() ? nullptr : bytes.data(), bytes.size());
  }
  std::string Report() { return ReadFileBytes(report_); }
  std::string ImageEvents() {
    const std::vector<uint8_t>& image = midi_.Image();
    return std::string(image.begin() + kMidiImageHeader, image.end());
  }

  // The stream events of one FillBuffer: delta, stream id and event word each.
  struct StreamEvent {
    uint32_t delta, id, word;
    std::string message;  // long messages: the bytes after the word, with padding
  };
  std::vector<StreamEvent> Fill(uint32_t* used = nullptr) {
    buffer_.assign(kMidiBufferSize, 0xCD);
    uint32_t n = midi_.FillBuffer(buffer_.data(), kMidiBufferSize);
    if (used) *used = n;
    std::vector<StreamEvent> events;
    for (uint32_t off = 0; off + 12 <= n;) {
      StreamEvent e;
      std::memcpy(&e.delta, &buffer_[off], 4);
      std::memcpy(&e.id, &buffer_[off + 4], 4);
      std::memcpy(&e.word, &buffer_[off + 8], 4);
      off += 12;
      if (((e.word >> 24) & ~0x40u) == kMidiEventTypeLong) {
        uint32_t length = ((e.word & 0xFFFFFF) + 3) & ~3u;
        e.message.assign(reinterpret_cast<char*>(&buffer_[off]), length);
        off += length;
      }
      events.push_back(e);
    }
    return events;
  }

  TempDir dir_{"midi_file"};
  std::string report_ = dir_.File("Report.txt");
  cMidiFile midi_;
  std::vector<uint8_t> buffer_;
};

TEST(MidiVarLen, WritesAndReadsSevenBitsPerByte) {
  struct Case {
    uint32_t value;
    std::string bytes;
  } cases[] = {
      {0, Bytes({0x00})},
      {0x7F, Bytes({0x7F})},
      {0x80, Bytes({0x81, 0x00})},
      {0x3FFF, Bytes({0xFF, 0x7F})},
      {0x4000, Bytes({0x81, 0x80, 0x00})},
      {0x0FFFFFFF, Bytes({0xFF, 0xFF, 0xFF, 0x7F})},
  };
  for (const Case& c : cases) {
    uint8_t out[4] = {};
    int n = WriteVarLen(c.value, out);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<size_t>(n)), c.bytes)
        << c.value;
    uint32_t back = 1;
    EXPECT_EQ(ReadVarLen(out, static_cast<size_t>(n), &back), n);
    EXPECT_EQ(back, c.value);
  }
  uint8_t out[4];
  EXPECT_EQ(WriteVarLen(0x10000000, out), 0);  // too large: not written

  uint32_t value = 1;
  const uint8_t fiveBytes[] = {0x81, 0x80, 0x80, 0x80, 0x00};
  EXPECT_EQ(ReadVarLen(fiveBytes, sizeof fiveBytes, &value), 0);
  EXPECT_EQ(value, 0u);
  const uint8_t cut[] = {0x81, 0x80};
  EXPECT_EQ(ReadVarLen(cut, sizeof cut, &value), 0);  // runs out of bytes
}

// Broken files are refused with one report line and leave no image.
TEST_F(MidiFileTest, BrokenFilesAreRefusedWithOneLine) {
  const std::string tune = Tune();
  const std::string track = Track(Ev(0, {0x90, 0x3C, 0x40}));
  struct Case {
    const char* what;
    std::string file;
    const char* line;
  } cases[] = {
      {"empty file", "", "標準MIDIでない(4)"},
      {"not a MIDI file", "RIFF\x10\0\0\0RMIDdata", "標準MIDIでない(4)"},
      {"cut inside the signature", "MTh", "標準MIDIでない(4)"},
      {"header length 7", Chunk("MThd", Bytes({0, 0, 0, 1, 0, 96, 0})) + track,
       "標準MIDIでない(6)"},
      {"cut inside the header", tune.substr(0, 10), "標準MIDIでない(6)"},
      {"format 2", Smf(2, 96, {track}), "対応フォーマットが2でない"},
      {"format 3", Smf(3, 96, {track}), "対応フォーマットが0または1でない"},
      {"first chunk is not a track", Header(0, 1, 96) + Chunk("Junk", "") + track,
       "標準MIDIでない(4)"},
      {"cut before the track chunk", tune.substr(0, 16), "標準MIDIでない(4)"},
      {"no tracks", Header(1, 0, 96) + track, "標準MIDIでない(トラック0)"},
      {"more tracks counted than present", Header(1, 2, 96) + track,
       "標準MIDIでない(トラック2)"},
      {"track chunk longer than the file", tune.substr(0, tune.size() - 1),
       "標準MIDIでない(トラック1)"},
      {"huge track length", Header(0, 1, 96) + "MTrk" + BE32(0x7FFFFFFF) + Bytes({0, 0xFF, 0x2F, 0}),
       "標準MIDIでない(トラック1)"},
      {"no end of track", Header(0, 1, 96) + Chunk("MTrk", Ev(0, {0x90, 0x3C, 0x40})),
       "標準MIDIでない(トラック1)"},
      {"end of track only past the chunk length",
       Header(0, 1, 96) + "MTrk" + BE32(4) + Ev(0, {0x90, 0x3C, 0x40}) + Ev(0, {0xFF, 0x2F, 0}),
       "標準MIDIでない(トラック1)"},
      {"SysEx longer than the chunk",
       Header(0, 1, 96) + Chunk("MTrk", Ev(0, {0xF0, 0x7F, 0x01})), "標準MIDIでない(トラック1)"},
      {"meta event longer than the chunk",
       Header(0, 1, 96) + Chunk("MTrk", Ev(0, {0xFF, 0x01, 0x81, 0x00, 0x41})),
       "標準MIDIでない(トラック1)"},
      {"running status without a status", Smf(0, 96, {Track(Ev(0, {0x3C, 0x40}))}),
       "標準MIDIでない(トラック1)"},
      {"running status after only a SysEx",
       Smf(0, 96, {Track(Ev(0, {0xF0, 0x01, 0xF7}) + Ev(0, {0x3C, 0x40}))}),
       "標準MIDIでない(トラック1)"},
      {"delta time of five bytes",
       Smf(0, 96, {Track(Bytes({0x81, 0x80, 0x80, 0x80, 0x00, 0x90, 0x3C, 0x40}))}),
       "標準MIDIでない(トラック1)"},
      {"note cut at the end of its chunk",
       Header(0, 1, 96) + Chunk("MTrk", Ev(0, {0x90, 0x3C})), "標準MIDIでない(トラック1)"},
      {"second track broken", Smf(1, 96, {track, Chunk("MTrk", Ev(0, {0xC0}))}),
       "標準MIDIでない(トラック2)"},
      {"second chunk is not a track", Smf(1, 96, {track, Chunk("Junk", Bytes({0, 0xFF, 0x2F, 0}))}),
       "標準MIDIでない(4)"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SetReportFile(report_.c_str()));
    EXPECT_FALSE(Load(c.file)) << c.what;
    EXPECT_FALSE(midi_.HasImage()) << c.what;
    EXPECT_EQ(Report(), std::string("Midi t.mid Init ") + c.line + "\r\n") << c.what;
  }
}

TEST_F(MidiFileTest, FormatZeroImageGivesEveryEventItsStatus) {
  ASSERT_TRUE(Load(Tune()));
  const std::vector<uint8_t>& image = midi_.Image();
  EXPECT_EQ(std::string(image.begin(), image.begin() + 18),
            Bytes({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k'}));
  const std::string events = Ev(0, {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}) + Ev(0, {0xC0, 0x05}) +
                             Ev(0, {0x90, 0x3C, 0x40}) + Ev(96, {0x90, 0x3C, 0x00}) +
                             Ev(0, {0x90, 0x3E, 0x40}) + Ev(96, {0x90, 0x3E, 0x00}) +
                             Ev(0, {0xFF, 0x2F, 0x00});
  EXPECT_EQ(ImageEvents(), events);
  EXPECT_EQ(std::string(image.begin() + 18, image.begin() + 22),
            BE32(static_cast<uint32_t>(events.size())));
  EXPECT_EQ(midi_.TimeDivision(), 96);
  EXPECT_EQ(Report(), "");
}

// Format 1: the tracks merge in time order, the lower track first at equal times; tempo
// changes stay where they were; the one end of track comes at the latest end time.
TEST_F(MidiFileTest, FormatOneTracksMergeInTrackOrderAtEqualTimes) {
  const std::string file =
      Smf(1, 480,
          {Track(Ev(0, {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}) +
                     Ev(96, {0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90}),
                 10),
           Track(Ev(0, {0x90, 0x3C, 0x40}) + Ev(96, {0x80, 0x3C, 0x00}), 0),
           Track(Ev(0, {0x91, 0x40, 0x40}) + Ev(96, {0x40, 0x00}), 104)});
  ASSERT_TRUE(Load(file));
  EXPECT_EQ(ImageEvents(), Ev(0, {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}) +
                               Ev(0, {0x90, 0x3C, 0x40}) + Ev(0, {0x91, 0x40, 0x40}) +
                               Ev(96, {0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90}) +
                               Ev(0, {0x80, 0x3C, 0x00}) + Ev(0, {0x91, 0x40, 0x00}) +
                               Ev(104, {0xFF, 0x2F, 0x00}));
  EXPECT_EQ(midi_.TimeDivision(), 480);
}

// Running status goes on across meta and system exclusive events; their counts survive
// whatever their size.
TEST_F(MidiFileTest, RunningStatusSurvivesMetaAndSysExEvents) {
  const std::string text(130, 'a');
  const std::string file = Smf(
      0, 96,
      {Track(Ev(0, {0x90, 0x3C, 0x40}) + Ev(0, {0xFF, 0x01}) + Vlq(130) + text +
             Ev(5, {0x3E, 0x40}) + SysEx(0, 200) + Ev(7, {0x40, 0x40}) +
             Ev(0, {0xF7, 0x01, 0x43}) + Ev(0, {0x43, 0x40}))});
  ASSERT_TRUE(Load(file));
  EXPECT_EQ(ImageEvents(), Ev(0, {0x90, 0x3C, 0x40}) + Ev(0, {0xFF, 0x01}) + Vlq(130) + text +
                               Ev(5, {0x90, 0x3E, 0x40}) + SysEx(0, 200) +
                               Ev(7, {0x90, 0x40, 0x40}) + Ev(0, {0xF7, 0x01, 0x43}) +
                               Ev(0, {0x90, 0x43, 0x40}) + Ev(0, {0xFF, 0x2F, 0x00}));
}

TEST_F(MidiFileTest, StreamEventsOfShortTempoAndEndEvents) {
  ASSERT_TRUE(Load(Tune()));
  uint32_t used = 0;
  std::vector<StreamEvent> events = Fill(&used);
  const uint32_t end = kMidiEndOfTrackEvent;
  ASSERT_EQ(events.size(), 7u);
  EXPECT_EQ(used, 7u * 12);
  const uint32_t expected[][2] = {
      {0, 0x01000000u | 0x07A120},  // tempo
      {0, 0x000005C0},              // program change: status and one data byte
      {0, 0x00403C90},              // note on
      {96, 0x00003C90}, {0, 0x00403E90}, {96, 0x00003E90},
      {0, end},  // end of track: no message for the synthesiser, with the callback bit
  };
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].delta, expected[i][0]) << i;
    EXPECT_EQ(events[i].id, 0u) << i;
    EXPECT_EQ(events[i].word, expected[i][1]) << i;
  }
  EXPECT_EQ(end, 0x42002FFFu);
  EXPECT_TRUE(midi_.AtEnd());
  EXPECT_EQ(midi_.FillBuffer(buffer_.data(), kMidiBufferSize), 0u);

  // Rewound, the same events come again from the first one.
  midi_.Rewind();
  std::vector<StreamEvent> again = Fill();
  ASSERT_EQ(again.size(), events.size());
  EXPECT_EQ(again[0].word, events[0].word);
}

TEST_F(MidiFileTest, SysExBecomesAPaddedLongMessage) {
  ASSERT_TRUE(Load(Smf(0, 96, {Track(Ev(3, {0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7}) +
                                     Ev(0, {0xF7, 0x02, 0x01, 0x02}))})));
  std::vector<StreamEvent> events = Fill();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].delta, 3u);
  EXPECT_EQ(events[0].word, 0x80000006u);  // status and 5 data bytes
  EXPECT_EQ(events[0].message, Bytes({0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7, 0, 0}));
  EXPECT_EQ(events[1].word, 0x80000003u);
  EXPECT_EQ(events[1].message, Bytes({0xF7, 0x01, 0x02, 0}));
  EXPECT_EQ(events[2].word, kMidiEndOfTrackEvent);
}

// A full buffer ends with the callback on its last event; the rest follows in the next.
TEST_F(MidiFileTest, FullBufferFlagsItsLastEventAndTheNextGoesOn) {
  std::string notes;
  for (int i = 0; i < 2001; ++i) notes += Ev(1, {0x90, 0x3C, i & 0x7F});
  ASSERT_TRUE(Load(Smf(0, 96, {Track(notes)})));
  uint32_t used = 0;
  std::vector<StreamEvent> first = Fill(&used);
  EXPECT_EQ(used, kMidiBufferSize);
  ASSERT_EQ(first.size(), 2000u);
  EXPECT_EQ(first[1998].word & kMidiEventCallback, 0u);
  EXPECT_EQ(first[1999].word, kMidiEventCallback | 0x004F3C90u);  // note 1999 = 0x4F
  EXPECT_FALSE(midi_.AtEnd());
  std::vector<StreamEvent> second = Fill(&used);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0].delta, 1u);
  EXPECT_EQ(second[0].word, 0x00503C90u);
  EXPECT_EQ(second[1].word, kMidiEndOfTrackEvent);
  EXPECT_TRUE(midi_.AtEnd());
}

TEST_F(MidiFileTest, SysExThatDoesNotFitStartsTheNextBuffer) {
  std::string notes;
  for (int i = 0; i < 1990; ++i) notes += Ev(0, {0x90, 0x3C, 0x40});
  ASSERT_TRUE(Load(Smf(0, 96, {Track(notes + SysEx(4, 200))})));
  uint32_t used = 0;
  std::vector<StreamEvent> first = Fill(&used);
  EXPECT_EQ(used, 1990u * 12);
  EXPECT_NE(first.back().word & kMidiEventCallback, 0u);
  std::vector<StreamEvent> second = Fill();
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0].delta, 4u);
  EXPECT_EQ(second[0].word, 0x80000000u | 201);
  EXPECT_EQ(second[0].message.size(), 204u);
  EXPECT_EQ(Report(), "");
}

// A SysEx bigger than a whole buffer can never be sent: it is left out with a report
// line (its time kept), and the stream goes on.
TEST_F(MidiFileTest, SysExBiggerThanABufferIsLeftOut) {
  ASSERT_TRUE(Load(Smf(0, 96, {Track(SysEx(10, kMidiBufferSize) + Ev(5, {0x90, 0x3C, 0x40}))})));
  std::vector<StreamEvent> events = Fill();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].delta, 15u);
  EXPECT_EQ(events[0].word, 0x00403C90u);
  EXPECT_EQ(events[1].word, kMidiEndOfTrackEvent);
  EXPECT_TRUE(midi_.AtEnd());
  EXPECT_EQ(Report(), "Midi t.mid Fill SysExが長すぎます(24000)\r\n");
}

// Meta events that are not sent keep their time: it moves to the next event, also when
// that one starts the next buffer.
TEST_F(MidiFileTest, SkippedMetaEventsKeepTheirTime) {
  std::string notes;
  for (int i = 0; i < 1998; ++i) notes += Ev(0, {0x90, 0x3C, 0x40});
  ASSERT_TRUE(Load(Smf(0, 96,
                       {Track(Ev(0, {0x90, 0x3C, 0x40}) + Ev(96, {0xFF, 0x01, 0x01, 'x'}) +
                              Ev(96, {0x80, 0x3C, 0x00}) + notes +
                              Ev(50, {0xFF, 0x06, 0x01, 'm'}) + Ev(10, {0x80, 0x3C, 0x00}))})));
  std::vector<StreamEvent> first = Fill();
  ASSERT_EQ(first.size(), 2000u);
  EXPECT_EQ(first[1].delta, 192u);
  EXPECT_EQ(first[1].word, 0x00003C80u);
  std::vector<StreamEvent> second = Fill();
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0].delta, 60u);
  EXPECT_EQ(second[0].word, 0x00003C80u);
  EXPECT_EQ(second[1].word, kMidiEndOfTrackEvent);
}

// Files from public MIDI test sets, when the shared corpora folder is present: each is
// read or refused as the table says, and every accepted file converts to its end.
TEST_F(MidiFileTest, CorpusFilesAreReadOrRefused) {
  const std::string folder = KORVANE_CORPORA_DIR "/midi/";
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no corpora folder " << folder;
  struct Case {
    const char* file;
    bool read;
  } cases[] = {
      {"jazz-test-2-tracks-type-1.mid", true},
      {"jazz-test-all-gm-percussion.mid", true},
      {"jazz-test-all-gs-sounds.mid", true},
      {"jazz-test-c-major-scale.mid", true},
      {"jazz-test-empty.mid", true},
      {"jazz-test-karaoke-kar.mid", true},
      {"jazz-test-multichannel-chords-1.mid", true},
      {"jazz-test-non-midi-track.mid", false},  // the first chunk must be a track
      {"jazz-test-note-on-velocity.mid", true},
      {"jazz-test-rpn-00-00-pitch-bend-range.mid", true},
      {"jazz-test-running-status-metaevent.mid", true},
      {"jazz-test-running-status-sysex.mid", true},
      {"jazz-test-smpte-offset.mid", true},
      {"jazz-test-sysex-7e-09-01-gm1-enable.mid", true},
      {"jazz-test-track-length.mid", true},
      {"jazz-test-vlq-4-byte.mid", true},
      {"jazz-test-2-tracks-type-2.mid", false},
      {"jazz-test-corrupt-file-extra-byte.mid", true},
      {"jazz-test-2-tracks-type-0.mid", true},
      {"jazz-test-corrupt-file-missing-byte.mid", false},
      {"jazz-test-empty-file.mid", false},
      {"jazz-test-illegal-message-all.mid", false},
      {"jazz-test-illegal-message-f4.mid", false},
      {"jazz-test-not-a-midi-file.mid", false},
      {"gen-mthd-len-10.mid", false},  // the header length must be 6
      {"gen-smpte-division.mid", true},
      {"gen-rmid-wrapper.mid", false},
      {"gen-no-end-of-track.mid", false},
      {"gen-format-3.mid", false},
      {"gen-mtrk-len-huge.mid", false},
      {"gen-ntrks-too-many.mid", false},
      {"gen-trunc-in-mthd.mid", false},
      {"gen-trunc-mid-track.mid", false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SetReportFile(report_.c_str()));
    std::vector<uint8_t> bytes = ToVector(ReadFileBytes(folder + c.file));
    // A file read or refused against the table is reported, and the next file is tried.
    bool read = midi_.Init(c.file, bytes.empty() ? nullptr : bytes.data(), bytes.size());
    EXPECT_EQ(read, c.read) << c.file;
    if (!read) {
      EXPECT_EQ(Report().rfind(std::string("Midi ") + c.file + " Init ", 0), 0u) << c.file;
      continue;
    }
    EXPECT_EQ(Report(), "") << c.file;
    int buffers = 0;
    std::vector<StreamEvent> events;
    while (!midi_.AtEnd() && buffers < 1000) {
      events = Fill();
      if (events.empty()) break;
      ++buffers;
    }
    EXPECT_TRUE(midi_.AtEnd()) << c.file;
    EXPECT_FALSE(events.empty()) << c.file;
    if (!events.empty()) {
      EXPECT_EQ(events.back().word, kMidiEndOfTrackEvent) << c.file;
    }
  }
}

}  // namespace
