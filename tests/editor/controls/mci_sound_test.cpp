// The MCI player over a recorder of the commands it sends, and once over the real MCI
// of the test machine (which has no sound device).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "editor/controls/mci_sound.h"
#include "editor/controls/sound_preview.h"
#include "project/database.h"
#include "tests/support/test_support.h"

namespace {

struct Command {
  MCIDEVICEID device;
  UINT message;
  DWORD_PTR flags;
  std::string text;  // open: "<type> <element>"
};

// Every call the recorder sees is appended here, and Summary empties it, so each Summary reports
// only the calls made since the one before.
std::vector<Command> g_commands;
// Each successful open takes the next id. SetUp resets this to 1, so in each test the first file
// that opens is device 1, the next is 2, and so on.
MCIDEVICEID g_nextDevice = 1;

// Opens anything whose name does not contain "missing", with a new device id.
MCIERROR WINAPI RecordCommand(MCIDEVICEID device, UINT message, DWORD_PTR flags,
                              DWORD_PTR parms) {
  Command command{device, message, flags, ""};
  if (message == MCI_OPEN) {
    auto* open = reinterpret_cast<MCI_OPEN_PARMSA*>(parms);
    command.text = std::string(open->lpstrDeviceType) + " " + open->lpstrElementName;
    g_commands.push_back(command);
    // A failed open is still recorded, but it does not write wDeviceID or use up an id.
    if (command.text.find("missing") != std::string::npos) return MCIERR_FILE_NOT_FOUND;
    open->wDeviceID = g_nextDevice++;
    return 0;
  }
  if (message == MCI_PLAY) {
    command.text = std::to_string(reinterpret_cast<MCI_PLAY_PARMS*>(parms)->dwFrom);
  }
  g_commands.push_back(command);
  return 0;
}

// Builds one line per recorded call: the name and device, then " notify" if MCI_NOTIFY was set,
// then the start position for a play sent with MCI_FROM, or the type and element for an open.
std::vector<std::string> Summary() {
  std::vector<std::string> lines;
  for (const Command& c : g_commands) {
    std::string name = c.message == MCI_OPEN    ? "open"
                       : c.message == MCI_CLOSE ? "close"
                       : c.message == MCI_PLAY  ? "play"
                       : c.message == MCI_STOP  ? "stop"
                       : c.message == MCI_SEEK  ? "seek"
                       : c.message == MCI_PAUSE ? "pause"
                                                : "other";
    // The device of an open is the id passed in, not the one the open hands out, which is why
    // opens below read "open 0".
    std::string line = name + " " + std::to_string(c.device);
    if (c.flags & MCI_NOTIFY) line += " notify";
    if (c.message == MCI_PLAY && (c.flags & MCI_FROM)) line += " from " + c.text;
    if (c.message == MCI_OPEN) line += " " + c.text;
    lines.push_back(line);
  }
  g_commands.clear();
  return lines;
}

using Lines = std::vector<std::string>;

class MciTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_commands.clear();
    g_nextDevice = 1;
    ClearRecordedBoxes();
    // Routes every command this player sends to the recorder instead of MCI.
    player_.m_send = RecordCommand;
  }
  cMciSound player_;
};

TEST_F(MciTest, OpensOneSlotPerNameAndKeepsFailedSlotsEmpty) {
  const char* const names[] = {"wave\\a.wav", "wave\\missing.wav", "wave\\b.wav", nullptr};
  ASSERT_TRUE(player_.OpenDevices("waveaudio", names));
  EXPECT_EQ(player_.m_nCount, 3);
  // The slot of the missing file still counts toward m_nCount but holds no device.
  EXPECT_EQ(player_.m_vDevices[1].parms.wDeviceID, 0u);
  EXPECT_EQ(Summary(), (Lines{"open 0 waveaudio wave\\a.wav", "open 0 waveaudio wave\\missing.wav",
                              "open 0 waveaudio wave\\b.wav"}));
  // Opening again closes the open devices first.
  const char* const one[] = {"wave\\c.wav", nullptr};
  ASSERT_TRUE(player_.OpenDevices("waveaudio", one));
  // Only devices 1 and 2 are closed; nothing is sent for the failed slot, since it holds no
  // device.
  EXPECT_EQ(Summary(), (Lines{"close 1", "close 2", "open 0 waveaudio wave\\c.wav"}));
}

TEST_F(MciTest, PlaysFilesOnTheDeviceOfTheirExtension) {
  const char* const names[] = {"a.wav", "b.wav", nullptr};
  player_.OpenDevices("waveaudio", names);
  Summary();

  EXPECT_EQ(MciPlayFile(nullptr, player_, 1, "wave\\x.WAV", 0), 1);
  // Slot 1 held device 2, which closes before the new file opens as device 3 and plays from 0.
  EXPECT_EQ(Summary(), (Lines{"close 2", "open 0 waveaudio wave\\x.WAV", "play 3 from 0"}));

  // Another letter case, or another kind of file: nothing is touched.
  EXPECT_EQ(MciPlayFile(nullptr, player_, 1, "wave\\x.Wav", 0), 0);
  EXPECT_EQ(MciPlayFile(nullptr, player_, 1, "bgm\\x.mp3", 0), 0);
  EXPECT_EQ(Summary(), Lines{});

  // MIDI: the playing slot stops, every device closes, the sequencer notifies the window.
  EXPECT_EQ(MciPlayFile(nullptr, player_, 0, "bgm\\song.MID", 5), 1);
  // Slot 1 (device 3) was playing, so it stops and seeks first; then devices 1 and 3 close. The
  // sequencer opens the name in lower case ("song.MID" becomes "song.mid") and plays from 5 with
  // notification.
  EXPECT_EQ(Summary(), (Lines{"stop 3", "seek 3", "close 1", "close 3",
                              "open 0 sequencer bgm\\song.mid", "play 4 notify from 5"}));

  MciStop(player_, true);
  MciStop(player_, false);  // nothing plays any more
  // The first call pauses device 4, and the second sends nothing.
  EXPECT_EQ(Summary(), (Lines{"pause 4"}));

  EXPECT_EQ(MciPlayFile(nullptr, player_, 1, "wave\\missing.wav", 0), 0);
  EXPECT_EQ(player_.m_vDevices[1].parms.wDeviceID, 0u);
  EXPECT_EQ(MciPlayFile(nullptr, player_, 7, "wave\\x.wav", 0), 0);  // no such slot
}

TEST_F(MciTest, EverythingSucceedsSilentlyAfterCloseAll) {
  const char* const names[] = {"a.wav", "missing.wav", nullptr};
  player_.OpenDevices("waveaudio", names);
  MciPlayFile(nullptr, player_, 0, "x.wav", 0);
  Summary();
  player_.CloseAll();
  // Slot 0 held device 2 after the play, and the missing slot holds no device, so one close is all
  // that is sent.
  EXPECT_EQ(Summary(), Lines{"close 2"});
  EXPECT_EQ(player_.m_bReady, 0);

  // With m_bReady at 0 after CloseAll, opening, changing, playing and stopping all report success
  // and send no command.
  EXPECT_TRUE(player_.OpenDevices("waveaudio", names));
  EXPECT_TRUE(MciChangeSound(player_, 0, "sequencer", "missing.mid"));
  EXPECT_EQ(MciPlayFile(nullptr, player_, 0, "missing.wav", 0), 1);
  MciPlay(player_, nullptr, 0, false, false, 0);
  MciStop(player_, false);
  EXPECT_EQ(Summary(), Lines{});
}

class SoundEntryTest : public MciTest {
 protected:
  void SetUp() override {
    MciTest::SetUp();
    previous_ = SetDatabase(&db_);
    db_.m_vSound.resize(3);
    db_.m_vSound[1].m_strPath = "wave\\missing.wav";
    db_.m_vSound[2].m_strPath = "wave\\hit.wav";
    // Points the shared editor player at the recorder and marks it ready; its one slot then opens
    // as device 1 before the record is cleared.
    EditorSound().m_send = RecordCommand;
    EditorSound().m_bReady = 1;
    const char* const names[] = {"wave\\free.wav", nullptr};
    EditorSound().OpenDevices("waveaudio", names);
    Summary();
  }
  void TearDown() override {
    EditorSound().CloseAll();
    // Puts back the real MCI sender, and the readiness that CloseAll cleared, so later tests find
    // the shared player as it was.
    EditorSound().m_send = ::mciSendCommandA;
    EditorSound().m_bReady = 1;
    SetDatabase(previous_);
  }
  cEdDatabase db_;
  cEdDatabase* previous_ = nullptr;
};

TEST_F(SoundEntryTest, PlaysTheChosenSoundOrSaysItCannot) {
  // Entry 0, and indices outside the three entries, return 0 without sending a command or showing
  // a box.
  for (int entry : {0, -1, 3}) EXPECT_EQ(PlaySoundEntry(nullptr, entry), 0) << entry;
  EXPECT_EQ(Summary(), Lines{});
  EXPECT_TRUE(RecordedBoxes().empty());

  EXPECT_EQ(PlaySoundEntry(nullptr, 2), 1);
  // The sound replaces device 1 in the only slot and plays from the start as device 2.
  EXPECT_EQ(Summary(), (Lines{"close 1", "open 0 waveaudio wave\\hit.wav", "play 2 from 0"}));
  EXPECT_TRUE(RecordedBoxes().empty());

  // A path that fails to open returns 0 and shows exactly one box.
  EXPECT_EQ(PlaySoundEntry(nullptr, 1), 0);
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].text, "読み込み失敗！");
}

// The real MCI of a machine without sound: the start goes on, previews fail with a box.
TEST(MciSystem, StartsWithoutADeviceAndReportsFailedPreviews) {
  ClearRecordedBoxes();
  cEdDatabase db;
  db.m_vSound.resize(2);
  db.m_vSound[1].m_strPath = "wave\\missing.wav";
  cEdDatabase* previous = SetDatabase(&db);
  const char* const names[] = {"wave\\free.wav", nullptr};
  EXPECT_TRUE(EditorSound().OpenDevices("waveaudio", names));
  // With no sound device, the real open fails, yet OpenDevices still returns true and leaves the
  // slot's id at 0.
  EXPECT_EQ(EditorSound().m_vDevices[0].parms.wDeviceID, 0u);
  EXPECT_EQ(PlaySoundEntry(nullptr, 1), 0);
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].text, "読み込み失敗！");
  EditorSound().CloseAll();
  EXPECT_EQ(PlaySoundEntry(nullptr, 1), 1);  // no sound set up: nothing to report
  // CloseAll cleared the shared player's readiness, and this test sets it back for the tests that
  // follow.
  EditorSound().m_bReady = 1;
  SetDatabase(previous);
}

}  // namespace
