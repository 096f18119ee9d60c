// The ogg player library under Wine: the export and the player's table, playing on the
// null audio device with loop counts, silence without a device, and the music manager
// playing an ogg slot through the library.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "base/bgm.h"
#include "base/report.h"
#include "tests/support/test_support.h"
#include "vox/ogg_player.h"

namespace {

const std::string kData = KORVANE_VOX_TESTDATA "/";
const std::string kTone = kData + "tone.ogg";
constexpr uint64_t kToneFrames = 11025;

bool WaitUntil(bool (*condition)(cOggPlayer*), cOggPlayer* player) {
  for (int i = 0; i < 30000; ++i) {
    if (condition(player)) return true;
    ::Sleep(1);
  }
  return false;
}

struct PlayerDeleter {
  void operator()(VoxPlayer* p) const { p->Destroy(); }
};

// The library is copied beside the test program; the player is used through the raw
// table of ten operations, as the music manager's side of the interface sees it.
TEST(VoxLibrary, CreateVoxMakesPlayersWithTheTenOperationTable) {
  HMODULE library = ::LoadLibraryA("Vox.dll");
  ASSERT_NE(library, nullptr);
  auto create = reinterpret_cast<CreateVoxProc>(
      reinterpret_cast<void*>(::GetProcAddress(library, "CreateVox")));
  ASSERT_NE(create, nullptr);
  VoxPlayer* player = create();
  ASSERT_NE(player, nullptr);

  using Open = bool (*)(VoxPlayer*, const char*);
  using Plain = void (*)(VoxPlayer*);
  using Loop = void (*)(VoxPlayer*, int32_t);
  void** table = *reinterpret_cast<void***>(player);
  EXPECT_FALSE(reinterpret_cast<Open>(table[0])(player, (kData + "cut.ogg").c_str()));
  EXPECT_FALSE(reinterpret_cast<Open>(table[0])(player, (kData + "missing.ogg").c_str()));
  EXPECT_TRUE(reinterpret_cast<Open>(table[0])(player, kTone.c_str()));
  reinterpret_cast<Loop>(table[4])(player, kVoxLoopForever);
  reinterpret_cast<Plain>(table[1])(player);  // Play
  for (int i = 5; i <= 8; ++i) reinterpret_cast<Plain>(table[i])(player);  // never used
  reinterpret_cast<Plain>(table[2])(player);  // Stop
  reinterpret_cast<Plain>(table[3])(player);  // Reset
  reinterpret_cast<Plain>(table[9])(player);  // Destroy
  ::FreeLibrary(library);
}

TEST(VoxPlayer, PlaysOnTheNullDeviceAsOftenAsTheLoopCountSays) {
  std::unique_ptr<cOggPlayer, PlayerDeleter> player(cOggPlayer::Create());
  ASSERT_TRUE(player);
  player->Reset();
  ASSERT_TRUE(player->Open(kTone.c_str()));
  player->SetLoop(1);
  player->Play();
  ASSERT_TRUE(WaitUntil([](cOggPlayer* p) { return !p->IsPlaying(); }, player.get()));
  EXPECT_EQ(player->FramesPlayed(), 2 * kToneFrames);

  // Played to its end, it plays again from the start; Stop ends it at once.
  player->SetLoop(kVoxLoopForever);
  player->Play();
  ASSERT_TRUE(
      WaitUntil([](cOggPlayer* p) { return p->FramesPlayed() > 3 * kToneFrames; }, player.get()));
  EXPECT_TRUE(player->IsPlaying());
  player->Stop();
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(player->FramesPlayed(), 0u);

  // After Reset there is nothing to play.
  player->Reset();
  player->Play();
  EXPECT_FALSE(player->IsPlaying());
}

// Without an output device the player stays silent but usable.
TEST(VoxPlayer, NoOutputDeviceGoesSilent) {
  std::unique_ptr<cOggPlayer, PlayerDeleter> player(cOggPlayer::Create(999));
  ASSERT_TRUE(player);
  ASSERT_TRUE(player->Open(kTone.c_str()));
  player->Play();
  ASSERT_TRUE(WaitUntil([](cOggPlayer* p) { return !p->IsPlaying(); }, player.get()));
  EXPECT_EQ(player->FramesPlayed(), 0u);
  player->Stop();
  player->Reset();
  EXPECT_TRUE(player->Open(kTone.c_str()));
}

TEST(VoxPlayer, MusicManagerPlaysOggSlotsThroughTheLibrary) {
  ResetReportState();
  ClearRecordedBoxes();
  TempDir dir("vox_bgm");
  ASSERT_TRUE(SetReportFile(dir.File("Report.txt").c_str()));
  BgmOggPath ogg[1] = {};
  BgmMidiPath midi[1] = {};
  std::strcpy(ogg[0], kEditorBgmOggFile);
  std::strcpy(midi[0], kEditorBgmMidiFile);
  cBgm bgm;
  ASSERT_TRUE(bgm.Init(1, ogg, midi, 1));
  ASSERT_TRUE(bgm.SetFile(0, kTone.c_str()));
  EXPECT_TRUE(bgm.Play(0, 0, 1, 0, 1));
  EXPECT_EQ(bgm.ChannelState(0), kBgmOggPlaying);
  ASSERT_TRUE(bgm.SetFile(0, (kData + "cut.ogg").c_str()));
  EXPECT_FALSE(bgm.Play(0, 0, 1, 0, 1));
  EXPECT_EQ(bgm.CurrentSlot(), -1);
  bgm.Stop();
  bgm.Release();
  EXPECT_TRUE(RecordedBoxes().empty());
  ResetReportState();
}

}  // namespace
