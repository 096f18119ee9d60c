/*
 * These are table tests of the editor's file helpers: cutting paths that contain Shift-JIS names,
 * matching extensions and choosing an MCI device, stepping a point toward a target, reading free
 * memory through a source that can be swapped, and refilling an animator with ResetAndFill. Most
 * tests run a case array in a loop and name the current case with SCOPED_TRACE. None of them needs
 * a window or a file.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "base/paths.h"
#include "editor/controls/file_helpers.h"
#include "editor/controls/gdi_preview.h"
#include "editor/controls/mci_device.h"

namespace {

// "表" in Shift-JIS: its second byte is a backslash.
#define HYO "\x95\x5C"

// The cuts must treat 0x95 as a lead byte. In the "data\\" HYO case the name is the whole
// character rather than the empty text after its second byte.
TEST(PathCuts, StepOverDoubleByteCharacters) {
  struct Case {
    const char* path;
    const char* name;    // StripPath
    const char* folder;  // CutToFolder
  } cases[] = {
      {"bmp\\" HYO "\\a.bmp", "a.bmp", "bmp\\" HYO "\\"},
      {"data\\" HYO, HYO, "data\\"},
      {HYO "a.bmp", HYO "a.bmp", ""},
      {"name.bmp", "name.bmp", ""},
      {"c:\\", "", "c:\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Separate copies are needed because both functions change their string in place.
    std::string name = c.path, folder = c.path;
    StripPath(name);
    CutToFolder(folder);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(folder, c.folder);
  }
}

// Only exact lower case or exact upper case selects a device: ".Wav" and ".Mid" get none.
// ExtensionIs matches only the lower-case "wav". Only the sequencer asks for notification.
TEST(PathCuts, ExtensionAndDeviceChoiceCountLetterCase) {
  struct Case {
    const char* path;
    bool isWav;          // ExtensionIs(path, "wav")
    const char* device;  // ChooseMciDevice
    bool notify;
  } cases[] = {
      {"wave\\a.wav", true, "waveaudio", false},
      {"wave\\a.WAV", false, "waveaudio", false},
      {"wave\\a.Wav", false, nullptr, false},
      {"bgm\\a.mp3", false, nullptr, false},
      {"bgm\\a.mid", false, "sequencer", true},
      {"bgm\\a.MID", false, "sequencer", true},
      {"bgm\\a.Mid", false, nullptr, false},
      {"a.wav.txt", false, nullptr, false},
      {"noextension", false, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ExtensionIs(c.path, "wav"), c.isWav);
    MciDeviceChoice choice = ChooseMciDevice(c.path);
    EXPECT_STREQ(choice.deviceType, c.device);
    EXPECT_EQ(choice.notify, c.notify);
  }
}

TEST(StepToward, ReachesTheTargetAtItsSpeed) {
  struct Case {
    int tx, ty;
    double speed;
    int calls;  // the call that arrives; 0: any, as long as it arrives
  } cases[] = {
      {5, 0, 10, 1},  // five sub-steps of 1
      {5, 0, 1, 6},   // 0.1 steps sum to 4.999... after five calls
      {0, -3, 10, 1},
      {-4, 3, 1, 0},  // x major, backwards
      {2, -7, 3, 0},  // y major
      {3, 3, 10, 1},  // diagonal
      {0, 0, 10, 1},  // already there: stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tx << "," << c.ty << " speed " << c.speed);
    double x = 0, y = 0;
    int call = 0;
    bool arrived = false;
    // The cap of 100 calls makes a step that never arrives fail the ASSERT instead of looping
    // forever.
    while (!arrived && call < 100) {
      arrived = StepToward(x, y, c.tx, c.ty, c.speed);
      ++call;
    }
    ASSERT_TRUE(arrived);
    if (c.calls) {
      EXPECT_EQ(call, c.calls);
    }
    // The cast truncates toward zero, so 4.999 would read as 4, and -4.3 would read as -4 when the
    // target is -4.
    EXPECT_EQ(static_cast<int>(x), c.tx);
    EXPECT_EQ(static_cast<int>(y), c.ty);
    // Never past the target by a whole step.
    EXPECT_LT(std::fabs(x - c.tx), 1.0);
    EXPECT_LT(std::fabs(y - c.ty), 1.0);
  }
}

// These are plain functions so that they can be passed as a FreeMemorySource.
uint64_t FiveGigabytes() { return 5ull << 30; }
uint64_t HundredMegabytes() { return 100ull << 20; }

// 5 GiB does not fit in 32 bits, so GetFreeMemory reports UINT_MAX while GetFreeMemoryBytes keeps
// the full figure; 100 MiB passes through unchanged.
TEST(FreeMemory, SaturatesTheThirtyTwoBitFigure) {
  FreeMemorySource previous = SetFreeMemorySource(FiveGigabytes);
  EXPECT_EQ(GetFreeMemoryBytes(), 5ull << 30);
  EXPECT_EQ(GetFreeMemory(), UINT_MAX);
  SetFreeMemorySource(HundredMegabytes);
  EXPECT_EQ(GetFreeMemory(), 100u << 20);
  // The previous source is put back so that later tests read the system figure.
  SetFreeMemorySource(previous);
}

TEST(ResetAndFill, LeavesOnlyTheGivenFramesFromTheStart) {
  static const ANIMEFRAME first[] = {{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {ANIME_STAY, 0, 0}};
  static const ANIMEFRAME second[] = {{4, 1, 0}, {ANIME_STAY, 0, 0}};
  static const ANIMEFRAME* const table[] = {first, second, nullptr};
  cAnimator animator;
  // Switching to table 1 and updating twice leaves the animation, frame and count indices away
  // from zero, so the checks below show that ResetAndFill resets all three.
  animator.Build(table);
  animator.SetAnime(1, true);
  animator.Update();
  animator.Update();

  cVector<ANIMEFRAME> frames = {{7, 12, 0}, {8, 6, 0}, {ANIME_LOOP, 0, 0}};
  ResetAndFill(animator, frames);
  ASSERT_EQ(animator.m_vAnime.size(), 1u);
  EXPECT_EQ(animator.m_nAnime, 0);
  EXPECT_EQ(animator.m_nFrame, 0);
  EXPECT_EQ(animator.m_nCount, 0);
  std::string shown;
  // Over 36 ticks the first 7 shows for 11 ticks and the second for 12, each 8 shows for 6, and
  // ANIME_LOOP returns to frame 0, so tick 36 shows 7 again.
  for (int tick = 0; tick < 36; ++tick) shown += std::to_string(animator.Update());
  EXPECT_EQ(shown, std::string(11, '7') + std::string(6, '8') + std::string(12, '7') +
                       std::string(6, '8') + "7");
}

}  // namespace
