// The MIDI stream player on a stand-in stream device: buffers queued and refilled from
// the worker thread, the end of the track with and without looping, pause and resume,
// the order of shutdown; and on the real multimedia system, which has no synthesiser
// here, a stream that cannot open.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/midi.h"
#include "base/report.h"
#include "tests/base/midi_fake_stream.h"
#include "tests/base/midi_test_files.h"
#include "tests/support/test_support.h"

using namespace midi_test;
using fake_midi::FakeStream;
using fake_midi::WaitUntil;

namespace {

// The event word of the stream event at a byte offset of a played buffer.
uint32_t WordAt(const std::string& events, size_t offset) {
  uint32_t word = 0;
  std::memcpy(&word, events.data() + offset + 8, 4);
  return word;
}

class MidiStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetReportState();
    ASSERT_TRUE(SetReportFile(report_.c_str()));
  }
  void TearDown() override { ResetReportState(); }

  // A file of n notes (12 stream bytes each): 2000 fill one buffer.
  std::string Notes(int n) {
    std::string notes;
    for (int i = 0; i < n; ++i) notes += Ev(1, {0x90, 0x3C, i & 0x7F});
    std::string path = dir_.File("notes.mid");
    WriteFileBytes(path, Smf(0, 120, {Track(notes)}));
    return path;
  }
  std::string Report() { return ReadFileBytes(report_); }

  TempDir dir_{"midi_stream"};
  std::string report_ = dir_.File("Report.txt");
};

TEST_F(MidiStreamTest, OpenQueuesTheFirstBufferAndRestartTheSecond) {
  FakeStream stream;
  cMidi midi(Notes(4500).c_str());
  ASSERT_TRUE(midi.IsOpen());
  EXPECT_EQ(stream.Calls(), (std::vector<std::string>{"Open", "Property", "Prepare", "Out"}));
  EXPECT_EQ(stream.TimeDivision(), 120u);
  EXPECT_EQ(midi.GetState(), cMidi::kStopped);

  midi.Restart(0);
  EXPECT_EQ(midi.GetState(), cMidi::kPlaying);
  EXPECT_EQ(stream.Count("Restart"), 1);
  EXPECT_EQ(stream.Queued(), 2);

  // The callback on the last event of a played buffer has the worker refill it.
  std::string first = stream.PlayNextBuffer();
  EXPECT_EQ(first.size(), kMidiBufferSize);
  EXPECT_NE(WordAt(first, kMidiBufferSize - 12) & kMidiEventCallback, 0u);
  ASSERT_TRUE(WaitUntil([&] { return stream.Count("Out") == 3; }));
  std::string second = stream.PlayNextBuffer();
  EXPECT_EQ(WordAt(second, 0), 0x00503C90u);  // note 2000 follows note 1999
  std::string third = stream.PlayNextBuffer();
  EXPECT_EQ(third.size(), 501u * 12);
  EXPECT_EQ(WordAt(third, 500 * 12), kMidiEndOfTrackEvent);
  EXPECT_EQ(Report(), "");
}

// At the end of the track the worker stops and rewinds; with loop set it starts again
// from the first event.
TEST_F(MidiStreamTest, EndOfTrackRestartsFromTheFirstEventWhenLooping) {
  for (int loop : {1, 0}) {
    FakeStream stream;
    cMidi midi(Notes(2001).c_str());
    midi.Restart(loop);
    stream.PlayNextBuffer();
    std::string last = stream.PlayNextBuffer();
    EXPECT_EQ(WordAt(last, 12), kMidiEndOfTrackEvent);
    ASSERT_TRUE(WaitUntil([&] { return stream.Count("Stop") == 1; })) << loop;
    if (loop) {
      ASSERT_TRUE(WaitUntil([&] { return stream.Count("Restart") == 2 && stream.Queued() == 2; }));
      EXPECT_EQ(midi.GetState(), cMidi::kPlaying);
      EXPECT_EQ(stream.Queued(), 2);
    } else {
      ASSERT_TRUE(WaitUntil([&] { return stream.Queued() == 1; }));
      EXPECT_EQ(midi.GetState(), cMidi::kStopped);
      EXPECT_EQ(stream.Count("Restart"), 1);
    }
    std::string again = stream.PlayNextBuffer();
    EXPECT_EQ(WordAt(again, 0), 0x00003C90u) << loop;  // note 0 again
  }
}

TEST_F(MidiStreamTest, PauseAndResumeKeepTheQueuedData) {
  FakeStream stream;
  cMidi midi(Notes(10).c_str());
  midi.Stop(1);  // not playing: nothing
  EXPECT_EQ(stream.Count("Pause"), 0);
  midi.Restart(0);
  midi.Stop(1);
  EXPECT_EQ(midi.GetState(), cMidi::kPaused);
  EXPECT_EQ(stream.Count("Pause"), 1);
  midi.Restart(0);
  EXPECT_EQ(midi.GetState(), cMidi::kPlaying);
  EXPECT_EQ(stream.Count("Restart"), 2);
  EXPECT_EQ(stream.Count("Out"), 1);  // the whole file fits in the first buffer
  midi.Stop(0);
  EXPECT_EQ(midi.GetState(), cMidi::kStopped);
  EXPECT_EQ(stream.Count("Out"), 2);  // the first buffer waits for the next start
}

// The worker ends before the stream is reset and closed and the buffers are freed.
TEST_F(MidiStreamTest, ShutdownEndsTheWorkerBeforeClosingTheStream) {
  FakeStream stream;
  {
    cMidi midi(Notes(2001).c_str());
    midi.Restart(1);
    stream.ClearCalls();
  }
  EXPECT_EQ(stream.Calls(),
            (std::vector<std::string>{"Reset", "Unprepare", "Unprepare", "Close"}));
  EXPECT_TRUE(stream.WorkerEndedBeforeClose());
}

// A stream that does not open is a failure: the player cannot play, and the set says so.
TEST_F(MidiStreamTest, FailedStreamOpenIsAFailure) {
  FakeStream stream;
  stream.SetOpenResult(MMSYSERR_NODRIVER);
  const std::string path = Notes(3);
  cMidiSet set;
  set.Resize(1);
  EXPECT_FALSE(set.Play(0, path.c_str(), 1));
  ASSERT_NE(set.Player(0), nullptr);
  EXPECT_TRUE(set.Player(0)->HasImage());
  EXPECT_FALSE(set.Player(0)->IsOpen());
  set.Player(0)->Restart(1);  // does nothing
  set.Stop(0);
  EXPECT_EQ(stream.Calls(), (std::vector<std::string>{"Open"}));
  EXPECT_EQ(Report().rfind("Midi " + path + " Open ", 0), 0u);
  EXPECT_EQ(Report().find("\r\n"), Report().size() - 2);  // one line
}

TEST_F(MidiStreamTest, SetPlaysOnlyReadableMidFiles) {
  FakeStream stream;
  const std::string notes = Notes(3);
  const std::string upper = dir_.File("upper.MID");
  WriteFileBytes(upper, ReadFileBytes(notes));
  const std::string broken = dir_.File("broken.mid");
  WriteFileBytes(broken, "MThd");
  const std::string missing = dir_.File("missing.mid");
  cMidiSet set;
  set.Resize(2);

  EXPECT_FALSE(set.Play(0, upper.c_str(), 0));  // the extension must be exactly "mid"
  EXPECT_EQ(set.Player(0), nullptr);
  EXPECT_FALSE(set.Play(0, missing.c_str(), 0));
  EXPECT_FALSE(set.Play(0, broken.c_str(), 0));
  EXPECT_FALSE(set.Play(2, notes.c_str(), 0));  // no such channel
  EXPECT_EQ(Report(), "Midi " + missing + " Create ファイルが開けません\r\n" + "Midi " +
                          broken + " Init 標準MIDIでない(6)\r\n");

  ASSERT_TRUE(set.Play(1, notes.c_str(), 1));
  EXPECT_EQ(set.Player(1)->GetState(), cMidi::kPlaying);
  // The next play pauses and deletes every player first.
  stream.ClearCalls();
  ASSERT_TRUE(set.Play(0, notes.c_str(), 0));
  EXPECT_EQ(set.Player(1), nullptr);
  std::vector<std::string> calls = stream.Calls();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "Pause");
  EXPECT_EQ(calls[1], "Reset");
  set.Stop(1);
  EXPECT_EQ(set.Player(0)->GetState(), cMidi::kPaused);
}

// The real multimedia system: this machine has no MIDI synthesiser, so the stream cannot
// open and the set reports that the file does not play.
TEST_F(MidiStreamTest, NoSynthesiserMeansTheFileDoesNotPlay) {
  if (::midiOutGetNumDevs() > 0) GTEST_SKIP() << "a MIDI output device exists here";
  const std::string path = Notes(3);
  cMidiSet set;
  set.Resize(1);
  EXPECT_FALSE(set.Play(0, path.c_str(), 1));
  EXPECT_FALSE(set.Player(0)->IsOpen());
  EXPECT_EQ(Report().rfind("Midi " + path + " Open ", 0), 0u) << Report();
}

}  // namespace
