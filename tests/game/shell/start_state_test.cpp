// Boot.dat and the choice of the drawing path, the frame driver's arithmetic (the swinging
// level, the frame-time mean, the palette variants, the colour animations), the list of
// sound effects, and the play state of a new story and of a single stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "game/draw/pixel.h"
#include "game/records/save_data.h"
#include "game/shell/boot_data.h"
#include "game/shell/frame_math.h"
#include "game/shell/play_start.h"
#include "game/shell/sound_list.h"
#include "game/shell/system_ini.h"
#include "project/effect_data.h"
#include "tests/game/records/records_test.h"
#include "tests/support/le_bytes.h"

namespace {

class StartStateTest : public ShellRecordsTest {};

// A fresh cBootData has mode 1 and the dialog on. LoadFile returns 0 and keeps those values both
// when the file is missing and when its body holds only two words.
TEST_F(StartStateTest, BootDataBytesAndDefaults) {
  cBootData boot;
  EXPECT_EQ(boot.m_nMode, 1);
  EXPECT_EQ(boot.m_bNoDialog, 0);
  // No file, and a cut or foreign file, leave the values of construction.
  EXPECT_EQ(boot.LoadFile(), 0);
  ASSERT_TRUE(WriteFileBytes(kBootPath, FileOf(Le32(2) + Le32(0))));
  EXPECT_EQ(boot.LoadFile(), 0);
  EXPECT_EQ(boot.m_nMode, 1);
  EXPECT_EQ(boot.m_bNoDialog, 0);

  boot.m_nMode = 0;
  boot.m_bNoDialog = 1;
  ASSERT_EQ(boot.SaveFile(), 1);
  // The written file is the word 690 followed by four words: 2, the mode, the no-dialog flag and
  // 0. The loading cases below pass the same four words to FileOf.
  EXPECT_EQ(ReadFileBytes(kBootPath), Le32(690) + Le32(2) + Le32(0) + Le32(1) + Le32(0));
  cBootData again;
  ASSERT_EQ(again.LoadFile(), 1);
  EXPECT_EQ(again.m_nMode, 0);
  EXPECT_EQ(again.m_bNoDialog, 1);

  // A write that fails says so in the report.
  EXPECT_EQ(boot.SaveFile("no_folder/Boot.dat"), 0);
  EXPECT_NE(Report().find("no_folder"), std::string::npos);
}

// A setting of 0 or 1 is kept without asking. Any other value reads Boot.dat, which skips the
// dialog when its third word is non-zero, even 7. Then mode 1 gives Direct3D and any other mode,
// such as 5, gives DirectDraw.
TEST_F(StartStateTest, DrawingPathFromTheSettingOrBootData) {
  const struct {
    const char* name;
    int direct3d;
    std::string file;  // "" for no file
    int answer;        // the dialog: -1 picks DirectDraw and starts, 0 cancels, 1 starts
    bool ok;
    int asked;
    int result;
  } cases[] = {
      {"set in System.ini", 0, "", 1, true, 0, 0},
      {"set to Direct3D", 1, "", 0, true, 0, 1},
      {"no Boot.dat: asked with Direct3D chosen", 2, "", 1, true, 1, 1},
      {"DirectDraw chosen", 3, "", -1, true, 1, 0},
      {"cancelled", 2, "", 0, false, 1, 2},
      {"not asked again, DirectDraw", 2, Le32(2) + Le32(0) + Le32(1) + Le32(0), 0, true, 0, 0},
      {"not asked again, Direct3D", 2, Le32(2) + Le32(1) + Le32(7) + Le32(0), 0, true, 0, 1},
      {"another mode is DirectDraw", 2, Le32(2) + Le32(5) + Le32(1) + Le32(0), 0, true, 0, 0},
      {"asked again", 2, Le32(2) + Le32(0) + Le32(0) + Le32(0), 1, true, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The file is removed first so that a file written by an earlier case is not read.
    std::remove(kBootPath);
    if (!c.file.empty()) {
      ASSERT_TRUE(WriteFileBytes(kBootPath, FileOf(c.file)));
    }
    cSystemIni settings;
    settings.m_nDirect3D = c.direct3d;
    int asked = 0;
    // The lambda stands in for the dialog: it sets mode 0 for the DirectDraw answer, and its
    // return says whether start-up goes on. After a start the path follows the mode, so the
    // asked-again case, whose file holds mode 0, still gets DirectDraw. A cancel returns false and
    // leaves the setting at 2.
    bool ok = ChooseDrawingPath(settings, kBootPath, [&](cBootData& boot) {
      ++asked;
      if (c.file.empty()) {
        EXPECT_EQ(boot.m_nMode, 1);
        EXPECT_EQ(boot.m_bNoDialog, 0);
      }
      if (c.answer < 0) boot.m_nMode = 0;
      return c.answer < 0 ? 1 : c.answer;
    });
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(settings.m_nDirect3D, c.result);
  }
}

// With steps of 100 inside 0 to 255 the value goes 100 and then 200. The next step, to 300, would
// pass 255, so the value stays and the direction turns. Going down, a step reaching 0 also stays
// at 100 and turns, and only that bottom turn returns 1.
TEST(FrameMathTest, PingPongSwingsBetweenTheBounds) {
  int32_t value = 0, direction = 0;
  std::vector<int> values, turns;
  for (int i = 0; i < 7; ++i) {
    turns.push_back(PingPong(value, direction, 100, 0, 255));
    values.push_back(value);
  }
  EXPECT_EQ(values, (std::vector<int>{100, 200, 200, 100, 100, 200, 200}));
  EXPECT_EQ(turns, (std::vector<int>{0, 0, 0, 0, 1, 0, 0}));

  // A negative speed stands still instead of running away; a step past the int range
  // turns.
  value = 50;
  direction = 0;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(PingPong(value, direction, -5, 0, 255), 0);
  EXPECT_EQ(value, 50);
  direction = 1;
  EXPECT_EQ(PingPong(value, direction, -5, 0, 255), 0);
  EXPECT_EQ(value, 50);
  // Adding 100 to INT32_MAX - 10 would overflow, so the value is held and the direction is set to
  // 1, as at a bound.
  value = INT32_MAX - 10;
  direction = 0;
  EXPECT_EQ(PingPong(value, direction, 100, 0, INT32_MAX), 0);
  EXPECT_EQ(value, INT32_MAX - 10);
  EXPECT_EQ(direction, 1);
}

TEST(FrameMathTest, FrameTimeMeanOfSixteenSamples) {
  cFrameTimeMean mean;
  for (uint32_t ms = 1; ms <= 15; ++ms) mean.Add(ms);
  // The mean is recomputed only when the sixteenth slot of the ring is written. The values 1 to 16
  // sum to 136, giving 8. Fifteen 20s then leave it at 8, and the next sample wraps the ring and
  // refreshes the mean.
  EXPECT_EQ(mean.Mean(), 0u);  // nothing until the ring was filled
  mean.Add(16);
  EXPECT_EQ(mean.Mean(), 136u >> 4);
  for (int i = 0; i < 15; ++i) mean.Add(20);
  EXPECT_EQ(mean.Mean(), 8u);
  mean.Add(UINT32_MAX);  // the sum does not wrap
  EXPECT_EQ(mean.Mean(), static_cast<uint32_t>((15 * 20ull + UINT32_MAX) >> 4));
  // FpsText pads each number to two places and does not cut a longer one.
  EXPECT_EQ(FpsText(60, 8), "FPS60( 8)");
  EXPECT_EQ(FpsText(5, 123), "FPS 5(123)");
}

// Only entries 16 to 207 change. Colours 1 to 11 rotate those 192 entries by 16 per step, so with
// colour 1, entry 16 shows loaded entry 32 and entry 207 wraps to 31. Colour 12 repeats the first
// group of sixteen over all of them, and colour 23 the last group.
TEST(FrameMathTest, PaletteVariants) {
  PalEntry loaded[256];
  for (int i = 0; i < 256; ++i) {
    loaded[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                 static_cast<uint8_t>(i / 2), 0};
  }
  // The loaded entry each variant shows at entry i of the groups (16 to 207).
  const struct {
    int colour;
    int (*from)(int i);
  } cases[] = {
      {0, [](int i) { return i; }},
      {1, [](int i) { return 16 + (i - 16 + 16) % 192; }},
      {11, [](int i) { return 16 + (i - 16 + 176) % 192; }},
      {12, [](int i) { return 16 + i % 16; }},
      {23, [](int i) { return 192 + i % 16; }},
      {24, [](int i) { return i; }},  // outside the variants: untouched
      {-1, [](int i) { return i; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colour);
    PalEntry palette[256];
    std::copy(loaded, loaded + 256, palette);
    ApplyPaletteVariant(palette, c.colour);
    for (int i = 0; i < 256; ++i) {
      const int from = (i >= 16 && i <= 207) ? c.from(i) : i;
      ASSERT_EQ(palette[i].red, loaded[from].red) << "entry " << i;
      ASSERT_EQ(palette[i].green, loaded[from].green) << "entry " << i;
    }
  }
  // The number in the file name is always written with two digits.
  EXPECT_EQ(BlendTablePath(7), "bmp\\hbt\\hbt07.dat");
  EXPECT_EQ(BlendTablePath(23), "bmp\\hbt\\hbt23.dat");
}

// Step changes the palette, and returns true, only on every sixth call. Each change rotates each
// group of four in 208 to 239 by one place, so entry 208 shows 209 after one change and 210 after
// two. Entries 206, 207, 240 and 241 stay as they are.
TEST(FrameMathTest, EightBitColourCycleEverySixthCall) {
  PalEntry loaded[256];
  for (int i = 0; i < 256; ++i) loaded[i] = {static_cast<uint8_t>(i), 0, 0, 0};
  PalEntry palette[256];
  std::copy(loaded, loaded + 256, palette);
  cColourCycle cycle;
  for (int call = 1; call <= 5; ++call) EXPECT_FALSE(cycle.Step(palette));
  EXPECT_EQ(palette[208].red, 208);
  EXPECT_TRUE(cycle.Step(palette));
  std::vector<int> groups;
  for (int i = 206; i <= 241; ++i) groups.push_back(palette[i].red);
  std::vector<int> want = {206, 207};
  for (int first = 208; first <= 236; first += 4) {
    want.insert(want.end(), {first + 1, first + 2, first + 3, first});
  }
  want.insert(want.end(), {240, 241});
  EXPECT_EQ(groups, want);
  for (int call = 1; call <= 5; ++call) EXPECT_FALSE(cycle.Step(palette));
  EXPECT_TRUE(cycle.Step(palette));
  EXPECT_EQ(palette[208].red, 210);
}

// The first Step fills the tints from level 0 before moving the levels, so it shows black. At
// level 100 each channel in use is 0x64, and the second channel of entries 7 and 8 is 0x19. Entry
// 2 subtracts while the others add.
TEST(FrameMathTest, InvincibleColoursFollowTheirLevels) {
  cInvincibleColours colours;
  TintColour tint[cInvincibleColours::kEntries];
  colours.Step(100, tint);  // built from level 0, then every level steps to 100
  EXPECT_EQ(tint[1].colour, 0xFF000000u);
  colours.Step(100, tint);
  const struct {
    int entry;
    uint32_t colour;
    int32_t op;
  } at100[] = {{1, 0xFF646464u, kTintAdd},      {2, 0xFF646464u, kTintSubtract},
               {3, 0xFF640000u, kTintAdd},      {4, 0xFF006400u, kTintAdd},
               {5, 0xFF000064u, kTintAdd},      {6, 0xFF646400u, kTintAdd},
               {7, 0xFF640019u, kTintAdd},      {8, 0xFF190064u, kTintAdd},
               {9, 0xFF640000u, kTintAdd}};
  for (const auto& c : at100) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(tint[c.entry].colour, c.colour);
    EXPECT_EQ(tint[c.entry].op, c.op);
  }
  // 200, turns at the top, 100, turns at the bottom: entry 9 goes on in green.
  for (int call = 0; call < 3; ++call) colours.Step(100, tint);
  // After the bottom turn, entry 9 has moved from red to its next kind, which the following Step
  // draws in green.
  EXPECT_EQ(colours.m_nKind9, 1);
  colours.Step(100, tint);
  EXPECT_EQ(tint[9].colour, 0xFF006400u);
  // A negative speed holds every level.
  colours.Step(-20, tint);
  colours.Step(-20, tint);
  EXPECT_EQ(tint[3].colour, 0xFFC80000u);  // still at 200
}

// The first kSystemSounds entries are the system sounds, and database entry k goes to 16 + k with
// entry 0 left out. So an empty database and one with one sound both give 17 entries, and four
// sounds give 20. Every entry gets one buffer and volume 0.
TEST(SoundListTest, SystemSoundsThenTheDatabase) {
  cEdSystem system;
  for (int i = 0; i < kSystemSounds; ++i) system.m_vstrSound[i] = "wave\\s" + std::to_string(i);
  system.m_vstrSound[5] = std::string(260, 'x');  // too long for an entry: silent
  auto database = [](int n) {
    cVector<cEdSound> sounds(n);
    for (int k = 0; k < n; ++k) sounds[k].m_strPath = "wave\\d" + std::to_string(k);
    return sounds;
  };
  const struct {
    int sounds;
    size_t entries;
  } cases[] = {{0, 17}, {1, 17}, {2, 18}, {4, 20}};  // an empty database still holds 17
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sounds);
    cVector<SOUNDFILEDATA> files = BuildSoundFiles(system, database(c.sounds));
    ASSERT_EQ(files.size(), c.entries);
    std::vector<std::string> names;
    for (const SOUNDFILEDATA& file : files) {
      names.push_back(file.szFileName);
      EXPECT_EQ(file.nBufferNum, 1);
      EXPECT_EQ(file.nVolume, 0);
    }
    EXPECT_EQ(names[0], "wave\\s0");
    EXPECT_EQ(names[5], "");
    EXPECT_EQ(names[16], "wave\\s16");
    for (int k = 1; k < c.sounds; ++k) EXPECT_EQ(names[16 + k], "wave\\d" + std::to_string(k));
  }
}

// ResetProgress puts the map position at the world map's start, clears the counters, sets the last
// slot to -1 and the name to aaa. Of the story genre's 5 lives one is taken at once, leaving 4.
// With infinite lives, both fields hold kInfiniteLives.
TEST_F(StartStateTest, NewStoryProgress) {
  WorldMap().m_nStartX = 3;
  WorldMap().m_nStartY = 4;
  for (int infinite : {0, 1}) {
    SCOPED_TRACE(infinite);
    SystemData().m_vnLives[kGenreStory] = 5;
    SystemData().m_vnInfinite[kGenreStory] = infinite;
    cSaveData& state = PlayState();
    state.m_nPlaythroughs = 7;
    state.m_nTotalScore = 100;
    state.m_nLastSlot = 5;
    state.m_strRankingName = "zz";
    ResetProgress();
    EXPECT_EQ(state.m_nMapX, 3);
    EXPECT_EQ(state.m_nMapY, 4);
    EXPECT_EQ(state.m_nPlaythroughs, 0);
    EXPECT_EQ(state.m_nTotalScore, 0);
    EXPECT_EQ(state.m_nLastSlot, -1);
    EXPECT_EQ(state.m_strRankingName, "aaa");
    EXPECT_EQ(state.m_nLivesOnEntry, infinite ? kInfiniteLives : 5);
    EXPECT_EQ(state.m_nLives, infinite ? kInfiniteLives : 4);
  }
}

// The loader is called once with the path and the numbered argument, after the total score is
// reset. With free-play lives of 3, entry keeps 3 and 2 remain, and a stage given at launch gets
// infinite lives. A failed load leaves lives, world, area, the areas flag and the stage key at
// zero or empty.
TEST_F(StartStateTest, SingleStageProgress) {
  const struct {
    const char* name;
    bool direct;
    int infinite;
    int loaded;
    int livesOnEntry, lives;
  } cases[] = {
      {"free play", false, 0, 1, 3, 2},
      {"free play, infinite lives", false, 1, 1, kInfiniteLives, kInfiniteLives},
      {"given at launch", true, 0, 1, kInfiniteLives, kInfiniteLives},
      {"the load failed", false, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SystemData().m_vnLives[kGenreFree] = 3;
    SystemData().m_vnInfinite[kGenreFree] = c.infinite;
    SystemData().m_vnLives[kGenreStory] = 9;  // the free-play settings are used
    SystemData().m_vnInfinite[kGenreStory] = 0;
    cSaveData& state = PlayState();
    state.m_nTotalScore = 55;
    state.m_nWorld = 4;
    std::vector<std::string> loads;
    int result = LoadStageForPlayWith("data\\stgx\\W2-1.stgx_690", 1, c.direct,
                                      [&](const char* path, int numbered) {
                                        loads.push_back(path + std::to_string(numbered));
                                        EXPECT_EQ(state.m_nTotalScore, 0);  // reset first
                                        return c.loaded;
                                      });
    EXPECT_EQ(result, c.loaded);
    EXPECT_EQ(loads, std::vector<std::string>{"data\\stgx\\W2-1.stgx_6901"});
    EXPECT_EQ(state.m_nLivesOnEntry, c.livesOnEntry);
    EXPECT_EQ(state.m_nLives, c.lives);
    EXPECT_EQ(state.m_nWorld, c.loaded);
    EXPECT_EQ(state.m_nArea, c.loaded);
    // A loaded stage sets world and area to 1. Here the stage key is the path cut before -1, with
    // a dot added.
    EXPECT_EQ(state.m_strStageKey, c.loaded ? "data\\stgx\\W2." : "");
    EXPECT_EQ(state.m_bAreas, c.loaded);
  }
}

}  // namespace
