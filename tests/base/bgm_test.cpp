// The music manager over a recording stand-in "Vox.dll" (copied into the test's folder)
// and a stand-in MIDI stream device: slot kinds from extensions, which player plays a
// slot, what stops when, failures, and a missing library.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/bgm.h"
#include "base/report.h"
#include "tests/base/midi_fake_stream.h"
#include "tests/base/midi_test_files.h"
#include "tests/support/test_support.h"

using fake_midi::FakeStream;

namespace {

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t end; (end = text.find(';', start)) != std::string::npos; start = end + 1) {
    parts.push_back(text.substr(start, end - start));
  }
  return parts;
}

using Calls = std::vector<std::string>;

class BgmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetReportState();
    ClearRecordedBoxes();
    ASSERT_TRUE(SetReportFile(dir_.File("Report.txt").c_str()));
    SetErrorLogFile(1, dir_.File("EC.txt").c_str());
    // The test keeps its own hold on the stand-in, so that its record outlives a release.
    fake_ = ::LoadLibraryA("Vox.dll");
    ASSERT_NE(fake_, nullptr);
    calls_ = Proc<const char* (*)()>("FakeVoxCalls");
    clear_ = Proc<void (*)()>("FakeVoxClear");
    live_ = Proc<int (*)()>("FakeVoxLivePlayers");
    failCreate_ = Proc<void (*)(int)>("FakeVoxFailCreate");
    clear_();
    failCreate_(0);

    WriteFileBytes(mid_, midi_test::Tune());
    WriteFileBytes(ogg_, "ogg");
    for (int i = 0; i < kGameBgmSlots; ++i) {
      std::strcpy(oggTable_[i], dir_.File("missing.ogg").c_str());
      std::strcpy(midiTable_[i], mid_.c_str());
    }
  }
  void TearDown() override {
    bgm_.Release();
    ::FreeLibrary(fake_);
    ResetReportState();
  }

  template <class F>
  F Proc(const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(fake_, name)));
  }
  // The stand-in players' calls since the last time.
  Calls TakeCalls() {
    Calls calls = Split(calls_());
    clear_();
    return calls;
  }
  bool InitGame() {
    bool ok = bgm_.Init(1, oggTable_, midiTable_, kGameBgmSlots);
    clear_();
    stream_.ClearCalls();
    return ok;
  }

  TempDir dir_{"bgm"};
  std::string mid_ = dir_.File("tune.mid");
  std::string ogg_ = dir_.File("tune.ogg");
  HMODULE fake_ = nullptr;
  const char* (*calls_)() = nullptr;
  void (*clear_)() = nullptr;
  int (*live_)() = nullptr;
  void (*failCreate_)(int) = nullptr;
  FakeStream stream_;
  BgmOggPath oggTable_[kGameBgmSlots] = {};
  BgmMidiPath midiTable_[kGameBgmSlots] = {};
  cBgm bgm_;
};

TEST_F(BgmTest, SetFileTakesTheKindFromTheExtension) {
  ASSERT_TRUE(InitGame());
  const std::string longName = std::string(255, 'x') + ".ogg";  // 259 characters
  struct Case {
    std::string path;
    bool result;
    int kind;
    const char* ogg;   // null: the entry is not changed
    const char* midi;
  } cases[] = {
      {"bgm\\a.MID", true, kBgmMidi, nullptr, "bgm\\a.mid"},
      {"bgm\\b.Mid", true, kBgmMidi, nullptr, "bgm\\b.mid"},
      {"bgm\\c.mid", true, kBgmMidi, nullptr, "bgm\\c.mid"},
      {"bgm\\d.OGG", true, kBgmOgg, "bgm\\d.OGG", nullptr},
      {"bgm\\e.Ogg", true, kBgmOgg, "bgm\\e.Ogg", nullptr},
      {"bgm\\f.wav", false, kBgmUndecided, "bgm\\f.wav", "bgm\\f.wav"},
      {"bgm\\none", false, kBgmUndecided, "", ""},
      {longName, true, kBgmOgg, longName.c_str(), nullptr},
      {"y" + longName, false, kBgmUndecided, "", ""},  // too long for the tables
  };
  for (const Case& c : cases) {
    std::strcpy(oggTable_[2], "old.ogg");
    std::strcpy(midiTable_[2], "old.mid");
    EXPECT_EQ(bgm_.SetFile(2, c.path.c_str()), c.result) << c.path;
    EXPECT_EQ(bgm_.SlotKind(2), c.kind) << c.path;
    EXPECT_STREQ(oggTable_[2], c.ogg ? c.ogg : "old.ogg") << c.path;
    EXPECT_STREQ(midiTable_[2], c.midi ? c.midi : "old.mid") << c.path;
  }
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(BgmTest, OggSlotPlaysThroughTheLibraryInCallOrder) {
  ASSERT_TRUE(InitGame());
  ASSERT_TRUE(bgm_.SetFile(0, ogg_.c_str()));
  ASSERT_TRUE(bgm_.Play(0, 0, 1, 0, 1));
  EXPECT_EQ(TakeCalls(), (Calls{"Reset", "Open(" + ogg_ + ")", "SetLoop(2147483647)", "Play"}));
  EXPECT_EQ(bgm_.ChannelState(0), kBgmOggPlaying);
  EXPECT_EQ(bgm_.CurrentSlot(), 0);

  // The current slot again: nothing without force, a restart with it.
  EXPECT_TRUE(bgm_.Play(0, 0, 1, 0, 0));
  EXPECT_TRUE(TakeCalls().empty());
  ASSERT_TRUE(bgm_.Play(0, 0, 0, 0, 1));
  EXPECT_EQ(TakeCalls(),
            (Calls{"Stop", "Reset", "Open(" + ogg_ + ")", "SetLoop(0)", "Play"}));

  bgm_.Stop();
  EXPECT_EQ(TakeCalls(), (Calls{"Stop"}));
}

// Starting one kind stops the other on the channel.
TEST_F(BgmTest, OggAndMidiStopEachOther) {
  ASSERT_TRUE(InitGame());
  ASSERT_TRUE(bgm_.SetFile(0, ogg_.c_str()));
  ASSERT_TRUE(bgm_.SetFile(1, mid_.c_str()));

  ASSERT_TRUE(bgm_.Play(0, 1, 1, 0, 1));
  EXPECT_EQ(bgm_.ChannelState(0), kBgmMidiPlaying);
  ASSERT_NE(bgm_.MidiPlayers().Player(0), nullptr);
  EXPECT_EQ(bgm_.MidiPlayers().Player(0)->GetState(), cMidi::kPlaying);
  EXPECT_TRUE(TakeCalls().empty());  // no ogg player was playing

  ASSERT_TRUE(bgm_.Play(0, 0, 1, 0, 1));
  EXPECT_EQ(bgm_.ChannelState(0), kBgmOggPlaying);
  EXPECT_EQ(bgm_.MidiPlayers().Player(0)->GetState(), cMidi::kStopped);

  ASSERT_TRUE(bgm_.Play(0, 1, 1, 0, 1));
  EXPECT_EQ(bgm_.ChannelState(0), kBgmMidiPlaying);
  Calls calls = TakeCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), "Stop");
}

// A slot of undecided kind tries the ogg player first, then the MIDI player; the MIDI
// pause flag applies when the ogg player takes over.
TEST_F(BgmTest, UndecidedSlotTriesOggFirstThenMidi) {
  ASSERT_TRUE(InitGame());
  ASSERT_TRUE(bgm_.Play(0, 3, 1, 0, 1));  // the table's names: no ogg file, a MIDI file
  EXPECT_EQ(TakeCalls(), (Calls{"Reset", "Open(" + dir_.File("missing.ogg") + ")=0"}));
  EXPECT_EQ(bgm_.ChannelState(0), kBgmMidiPlaying);
  EXPECT_EQ(bgm_.CurrentSlot(), 3);

  std::strcpy(oggTable_[4], ogg_.c_str());
  ASSERT_TRUE(bgm_.Play(0, 4, 1, 1, 1));
  EXPECT_EQ(bgm_.ChannelState(0), kBgmOggPlaying);
  EXPECT_EQ(bgm_.MidiPlayers().Player(0)->GetState(), cMidi::kPaused);
  EXPECT_EQ(stream_.Count("Pause"), 1);
}

// Nothing plays: both players stop and the current slot is cleared, so that the next
// request for the same slot tries again.
TEST_F(BgmTest, UnplayableFileStopsBothAndClearsTheSlot) {
  ASSERT_TRUE(InitGame());
  ASSERT_TRUE(bgm_.SetFile(0, ogg_.c_str()));
  ASSERT_TRUE(bgm_.Play(0, 0, 1, 0, 1));
  ASSERT_TRUE(bgm_.SetFile(1, dir_.File("gone.ogg").c_str()));
  TakeCalls();

  EXPECT_FALSE(bgm_.Play(0, 1, 1, 0, 1));
  EXPECT_EQ(TakeCalls(), (Calls{"Stop", "Reset", "Open(" + dir_.File("gone.ogg") + ")=0"}));
  EXPECT_EQ(bgm_.ChannelState(0), kBgmSilent);
  EXPECT_EQ(bgm_.CurrentSlot(), -1);

  EXPECT_FALSE(bgm_.Play(0, 1, 1, 0, 0));  // tried again even without force
  EXPECT_EQ(TakeCalls().size(), 2u);

  // A MIDI slot whose stream cannot open fails the same way.
  stream_.SetOpenResult(MMSYSERR_NODRIVER);
  ASSERT_TRUE(bgm_.SetFile(2, mid_.c_str()));
  EXPECT_FALSE(bgm_.Play(0, 2, 1, 0, 1));
  EXPECT_EQ(bgm_.ChannelState(0), kBgmSilent);
  EXPECT_EQ(bgm_.CurrentSlot(), -1);
}

// A channel outside the manager's count is the caller's broken invariant: reported as a
// bad index, nothing plays.
TEST_F(BgmTest, ChannelOutsideTheCountPlaysNothing) {
  CloseProbe probe;
  ASSERT_TRUE(InitGame());
  ASSERT_TRUE(bgm_.SetFile(0, ogg_.c_str()));
  EXPECT_FALSE(bgm_.Play(1, 0, 1, 0, 1));
  EXPECT_FALSE(bgm_.SetFile(kGameBgmSlots, ogg_.c_str()));
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_EQ(probe.TakeCloseRequests(), 2);
  EXPECT_EQ(ReadFileBytes(dir_.File("Report.txt")),
            "err V[1] ( 1 , 4 )\r\nerr V[5] ( 5 , 4 )\r\n");
}

TEST_F(BgmTest, NewChannelsDestroyTheOldPlayers) {
  ASSERT_TRUE(bgm_.Init(2, oggTable_, midiTable_, kGameBgmSlots));
  EXPECT_EQ(live_(), 2);
  EXPECT_EQ(bgm_.SetChannels(3), 1);
  EXPECT_EQ(live_(), 3);
  EXPECT_EQ(TakeCalls(), (Calls{"Create", "Create", "Destroy", "Destroy", "Create", "Create",
                                "Create"}));
  EXPECT_EQ(bgm_.MidiPlayers().Channels(), 3);

  // A library that makes no player: out of memory.
  CloseProbe probe;
  failCreate_(1);
  EXPECT_EQ(bgm_.SetChannels(1), 1);
  EXPECT_EQ(live_(), 0);
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].text, "メモリが不足しています！");
  EXPECT_EQ(probe.TakeCloseRequests(), 1);
  ASSERT_TRUE(bgm_.SetFile(0, ogg_.c_str()));
  EXPECT_FALSE(bgm_.Play(0, 0, 0, 0, 1));

  bgm_.Release();
  EXPECT_FALSE(bgm_.IsInitialised());
  EXPECT_TRUE(bgm_.Play(0, 0, 0, 0, 1));  // released: nothing to do
}

TEST_F(BgmTest, ReleaseDestroysThePlayersAndFreesTheLibrary) {
  ::FreeLibrary(fake_);  // only the manager holds the library now
  ASSERT_TRUE(InitGame());
  ASSERT_NE(::GetModuleHandleA("Vox.dll"), nullptr);
  ASSERT_TRUE(bgm_.SetFile(0, ogg_.c_str()));
  ASSERT_TRUE(bgm_.Play(0, 0, 1, 0, 1));
  bgm_.Release();
  EXPECT_EQ(::GetModuleHandleA("Vox.dll"), nullptr);
  fake_ = ::LoadLibraryA("Vox.dll");  // for TearDown
}

// Without the library the manager plays MIDI only: one box, one error-log line; an ogg
// slot stays silent, a MIDI slot goes to the MIDI players.
TEST(BgmMissingLibrary, ManagerPlaysMidiOnly) {
  ResetReportState();
  ClearRecordedBoxes();
  TempDir dir("bgm_missing");
  ASSERT_EQ(::GetModuleHandleA("Vox.dll"), nullptr);
  CurrentFolder inFolder(dir.Path());  // a folder without Vox.dll
  SetErrorLogFile(1, "EC.txt");
  ASSERT_TRUE(SetReportFile("Report.txt"));
  {
    BgmOggPath ogg[2] = {};
    BgmMidiPath midi[2] = {};
    cBgm bgm;
    EXPECT_FALSE(bgm.Init(1, ogg, midi, 2));
    EXPECT_TRUE(bgm.IsInitialised());
    EXPECT_TRUE(bgm.SetFile(0, "x.ogg"));
    EXPECT_STREQ(ogg[0], "x.ogg");
    EXPECT_FALSE(bgm.Play(0, 0, 1, 0, 1));
    EXPECT_EQ(bgm.ChannelState(0), kBgmSilent);
    EXPECT_TRUE(bgm.SetFile(1, "y.mid"));
    EXPECT_STREQ(midi[1], "y.mid");
    EXPECT_EQ(bgm.SlotKind(1), kBgmMidi);
    // A MIDI slot is tried on the MIDI players (no synthesiser here: it stays silent, and
    // the MIDI output's own box follows the library's).
    bgm.Play(0, 1, 1, 0, 1);
    EXPECT_NE(bgm.ChannelState(0), kBgmOggPlaying);
    bgm.Stop();
  }
  ASSERT_GE(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].text, "oggの初期化に失敗！");
  for (const auto& box : RecordedBoxes()) {
    EXPECT_EQ(box.text.find("メモリ"), std::string::npos) << box.text;  // not out of memory
  }
  EXPECT_EQ(ReadFileBytes("EC.txt").rfind("m_Vox.Init失敗！\r\n", 0), 0u);
  ResetReportState();
}

}  // namespace
