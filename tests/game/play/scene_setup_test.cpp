// The play scene's stage set-up, and the placing and summoning of characters, items and
// blocks, over the stage harness.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/platform.h"
#include "base/timing.h"
#include "game/play/random.h"
#include "game/play/seams.h"
#include "game/records/replay.h"
#include "game/records/save_data.h"
#include "project/move_shot.h"
#include "project/system_data.h"
#include "tests/game/play/harness/stage_harness.h"

void MarkContactSubStepsForTest(cVector<int32_t>& marks, int s, int p);

namespace {

uint32_t FixedClock() { return 424242; }

// A 20 x 15 stage with the player in the air at (5, 5).
StageBuilder SmallStage(int width = 20, int height = 15) {
  StageBuilder b(width, height);
  b.Player(5, 5);
  return b;
}

std::vector<int> Marked(const cVector<int32_t>& marks) {
  std::vector<int> out;
  for (int i = 0; i < static_cast<int>(marks.size()); ++i) {
    if (marks[i]) out.push_back(i);
  }
  return out;
}

TEST(SetStage, PitchMapAndPlacedBlockCell) {
  struct Case {
    int width, height, pitch, shift;
  } cases[] = {{20, 15, 64, 6}, {12, 15, 32, 5}, {45, 15, 128, 7}};
  for (const Case& c : cases) {
    StageHarness h;
    StageBuilder b = SmallStage(c.width, c.height);
    b.Block(3, 4);
    ASSERT_TRUE(h.Start(b.stage)) << c.width;
    const cBlockMap& map = PlayField().blocks;
    EXPECT_EQ(map.m_nPitch, c.pitch) << c.width;
    EXPECT_EQ(static_cast<int>(map.m_vCell.size()), (c.height + 20) * c.pitch) << c.width;
    const int index = (3 + 10) + ((4 + 10) << c.shift);
    EXPECT_EQ(map.m_vCell[index].block.m_nGraphicNo, 1) << c.width;
    EXPECT_EQ(map.m_vCell[index - 1].block.m_nGraphicNo, 0) << c.width;
  }
}

TEST(SetStage, ContactSubStepTable) {
  struct Case {
    int s, p;
    std::vector<int> marked;
  } cases[] = {
      {10, 3, {0, 3, 6}},
      {10, 4, {0, 2, 5, 7}},
      {10, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {1, 5, {0}},
      {10, 5, {0, 2, 4, 6, 8}},
      // Not reachable from valid stages (precision at most 5, s at most 10): the
      // accumulated step reaches 59.99... before 60, so eight entries are marked.
      {60, 7, {0, 8, 17, 25, 34, 42, 51, 59}},
  };
  for (const Case& c : cases) {
    cVector<int32_t> marks;
    MarkContactSubStepsForTest(marks, c.s, c.p);
    EXPECT_EQ(static_cast<int>(marks.size()), c.s);
    EXPECT_EQ(Marked(marks), c.marked) << c.s << "," << c.p;
  }
  // The stage's precision reaches the scene through SetStage.
  StageHarness h;
  StageBuilder b = SmallStage();
  b.stage.m_nShotPrecision = 3;
  ASSERT_TRUE(h.Start(b.stage));
  EXPECT_EQ(Marked(h.scene().m_vContactSubSteps), (std::vector<int>{0, 3, 6}));
}

TEST(SetStage, SeedByReplayMode) {
  const TimeSource before = nullptr;
  SetTimeSource(FixedClock);
  cEdSystem& system = SystemData();
  const int32_t keys = system.m_bReplayKeys;

  {  // Recording: the clock's seed, in the scene and the recorder; the previous
     // attempt's recorder takes the one before.
    StageHarness h;
    system.m_bReplayKeys = 1;
    Recorder(0).Record(1, 0);
    Recorder(0).m_nSeed = 7;
    ASSERT_TRUE(h.Start(SmallStage().stage));
    EXPECT_EQ(h.scene().m_nSeed, 424242);
    EXPECT_EQ(Recorder(0).m_nSeed, 424242);
    EXPECT_TRUE(Recorder(0).IsEmpty());
    EXPECT_EQ(Recorder(1).m_nSeed, 7);
    EXPECT_FALSE(Recorder(1).IsEmpty());
    cRandom expected;
    expected.Seed(424242);
    EXPECT_EQ(PlayRandom().State(), expected.State());
  }
  {  // Playback: the recorder's seed, from the start of the recording.
    StageHarness h;
    g_nPlayMode = kModeReplay;
    Recorder(0).Record(2, 0);
    Recorder(0).m_nSeed = 99;
    uint16_t d = 0, bt = 0;
    Recorder(0).Play(&d, &bt);
    ASSERT_TRUE(h.Start(SmallStage().stage));
    EXPECT_EQ(h.scene().m_nSeed, 99);
    EXPECT_EQ(Recorder(0).m_nDirPos + Recorder(0).m_nDirRun, 0);
    g_nPlayMode = kModeFree;
  }
  {  // Saving off: the seed stays what it was, attempt after attempt.
    StageHarness h;
    system.m_bReplayKeys = 0;
    h.scene().m_nSeed = 1234;
    ASSERT_TRUE(h.Start(SmallStage().stage));
    const uint32_t first = PlayRandom().State();
    ASSERT_TRUE(h.scene().SetStage(1, 0));
    EXPECT_EQ(h.scene().m_nSeed, 1234);
    EXPECT_EQ(PlayRandom().State(), first);
  }
  system.m_bReplayKeys = keys;
  SetTimeSource(before);
}

TEST(SetStage, BeforeStageFlowsKillOrRemove) {
  StageHarness h;
  StageBuilder b = SmallStage();
  b.Chara(8, 5).m_nHp = 10;  // loses its hit points in its flows
  b.Chara(9, 5);             // asks for its removal
  b.Chara(10, 5);            // stays
  h.SetScript([](cChara& chara, int trigger) {
    if (trigger != 18 || chara.m_nComputer == 0) return;
    if (chara.m_nKey == 1) chara.m_nHp = 0;
    if (chara.m_nKey == 2) chara.m_bRemove = 1;
  });
  ASSERT_TRUE(h.Start(b.stage));
  ASSERT_EQ(PlayGlobals().charas.size(), 1u);
  EXPECT_EQ(PlayGlobals().charas.front().m_nKey, 3);
  std::vector<std::pair<int, int>> triggers;
  for (const auto& t : FakeLog().triggers) triggers.emplace_back(t.key, t.trigger);
  // Every character ran its "before the stage" flows; only the one without hit points
  // died (its death flows ran).
  const std::vector<std::pair<int, int>> expected = {{0, 18}, {1, 18}, {1, 3}, {2, 18}, {3, 18}};
  EXPECT_EQ(triggers, expected);
  // The remaining character is filed in its faction, the removed ones are not.
  EXPECT_EQ(PlayGlobals().factionCharas[1].size(), 1u);
}

TEST(SetStage, CameraStartsCentredAndClamped) {
  struct Case {
    int width, height, column, row;
    double x, y;  // -1: the player's centre on the screen's centre
  } cases[] = {
      {20, 15, 5, 5, 320, 320},   // the whole stage fits the screen
      {20, 15, 19, 14, 320, 320},
      {60, 40, 30, 20, -1, -1},   // centred on the player
      {60, 40, 0, 0, 320, 320},   // at the top-left corner, held at the stage
  };
  for (const Case& c : cases) {
    StageHarness h;
    StageBuilder b(c.width, c.height);
    b.Player(c.column, c.row);
    ASSERT_TRUE(h.Start(b.stage));
    const cPlayerChara& p1 = P1();
    const double x = c.x >= 0 ? c.x : p1.m_dX + p1.m_nWidth / 2 - 320;
    const double y = c.y >= 0 ? c.y : p1.m_dY + p1.m_nHeight / 2 - 240;
    EXPECT_EQ(PlayField().axis[0].m_dPos, x) << c.width << " " << c.column;
    EXPECT_EQ(PlayField().axis[1].m_dPos, y) << c.height << " " << c.row;
    if (c.x < 0) {
      EXPECT_GT(x, 320);
    }
  }
}

TEST(SetStage, MusicKeptOrRequested) {
  struct Case {
    int keep, fresh, sameBgm;
    bool requested;
  } cases[] = {
      {1, 0, 1, false},  // a retry with the music unchanged
      {0, 0, 1, false},  // a retry never restarts unchanged music
      {0, 0, 0, true},   // a retry on a stage whose music changed
      {1, 1, 1, false},  // a new entry keeps unchanged music when asked
      {0, 1, 1, true},   // otherwise a new entry restarts it
  };
  for (const Case& c : cases) {
    StageHarness h;
    StageBuilder b = SmallStage();
    b.stage.m_nBgm = 3;
    b.stage.m_bKeepBgm = c.keep;
    ASSERT_TRUE(h.Start(b.stage));
    SceneManager().m_nLastBgm = 9;
    h.host.music.clear();
    if (!c.sameBgm) h.scene().m_nPlayingBgm = 5;
    ASSERT_TRUE(h.scene().SetStage(1, c.fresh));
    const bool requested = !h.host.music.empty();
    EXPECT_EQ(requested, c.requested) << c.keep << c.fresh << c.sameBgm;
    if (requested) {
      EXPECT_EQ(h.host.music.back(), std::make_pair(4, 3));
    }
    EXPECT_EQ(SceneManager().m_nLastBgm, 0);
  }
}

TEST(SetStage, RetryRestoresEveryPlacedObject) {
  StageHarness h;
  StageBuilder b = SmallStage();
  b.Floor(14, 0, 19);
  b.Chara(10, 13);
  b.Chara(12, 13);
  b.Item(3, 13);
  ASSERT_TRUE(h.Start(b.stage));
  ASSERT_EQ(PlayGlobals().charas.size(), 2u);
  // Play changes everything: characters gone, the item taken, a block erased.
  PlayGlobals().charas.clear();
  PlayGlobals().items.clear();
  PlayStage().m_vChara.clear();
  PlayStage().m_vBlock.clear();
  PlayStage().m_vBackground[0].m_dOffsetX = 12.5;  // an auto-scrolling layer moved
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_TRUE(h.scene().SetStage(1, 0)) << pass;
    EXPECT_EQ(PlayGlobals().charas.size(), 2u);
    EXPECT_EQ(PlayGlobals().items.size(), 1u);
    EXPECT_EQ(PlayField().blocks.At(10, 24).block.m_nGraphicNo, 1);
    EXPECT_EQ(P1().m_nKey, 0);
    EXPECT_EQ(h.scene().m_nCharaIdCounter, 3);
    EXPECT_EQ(PlayStage().m_vBackground[0].m_dOffsetX, 0);
  }
}

TEST(SetStage, RetryResetsScreenStateModalsEffectsAndStageSurfaces) {
  StageHarness h;
  ASSERT_TRUE(h.Start(SmallStage().stage));
  cGameScene& scene = h.scene();
  cPlayGlobals& g = PlayGlobals();
  // Mid-stage: a screen effect and a colour change running, a message and an effect
  // shown, a picture with its surface, a message-window surface, the sword sheets loaded.
  scene.m_ScreenEffect.m_nEntry = 3;
  scene.m_ScreenEffect.m_dValue = 4.5;
  scene.m_ScreenEffectWork.bStarted = 1;
  scene.m_ScreenEffectWork.nMoveX = 7;
  cScreenColourCommand colour;
  colour.nRed = 200;
  colour.nStrength = 100;
  colour.nTime = 1;
  StartScreenColor(scene.m_ScreenColour, colour, ScreenColourPath::kDirect3D);
  for (int frame = 0; frame < 2; ++frame) {
    StepScreenColorState(scene.m_ScreenColour, 0, ScreenColourPath::kDirect3D);
  }
  ASSERT_NE(scene.m_ScreenColour.nLevel, 255);
  g.modals.emplace_back();
  g.effects.emplace_back();
  scene.m_vPictures.emplace_back();
  int released = 0;
  auto release = [&released](DDSURFACEDATA*) { ++released; };
  scene.m_lPictureSurfaces.emplace_back(static_cast<DDSURFACEDATA*>(nullptr), release);
  scene.m_lPictureFiles.emplace_back();
  scene.m_lMessageSurfaces.emplace_back(static_cast<DDSURFACEDATA*>(nullptr), release);
  scene.m_lMessageFiles.emplace_back();
  scene.m_vSwordSurfaces.resize(2);

  ASSERT_TRUE(scene.SetStage(1, 0));
  EXPECT_TRUE(g.modals.empty());
  EXPECT_TRUE(g.effects.empty());
  EXPECT_EQ(scene.m_ScreenEffect.m_nEntry, 0);
  EXPECT_EQ(scene.m_ScreenEffect.m_dValue, 0);
  EXPECT_EQ(scene.m_ScreenEffectWork.bStarted, 0);
  EXPECT_EQ(scene.m_ScreenEffectWork.nMoveX, 0);
  const cScreenColour& c = scene.m_ScreenColour;
  EXPECT_EQ(c.bActive, 0);
  EXPECT_EQ(c.nRed, 0);
  EXPECT_EQ(c.nStrength, 0);
  EXPECT_EQ(c.bApplied, 0);
  EXPECT_EQ(c.nLevel, 255);  // the picture unchanged
  EXPECT_EQ(c.nPrevLevel, 255);
  EXPECT_TRUE(scene.m_vPictures.empty());
  EXPECT_TRUE(scene.m_lPictureSurfaces.empty());
  EXPECT_TRUE(scene.m_lPictureFiles.empty());
  EXPECT_TRUE(scene.m_lMessageSurfaces.empty());
  EXPECT_TRUE(scene.m_lMessageFiles.empty());
  EXPECT_EQ(released, 2);
  // The bitmaps loaded on the first entry stay for the next attempt.
  EXPECT_EQ(scene.m_vSwordSurfaces.size(), 2u);
}

int g_paletteResets = 0;
void CountPaletteReset() { ++g_paletteResets; }

TEST(SetStage, ProgramPaletteHandedOverOnlyAtEightBits) {
  const PaletteReset before = SetPaletteReset(&CountPaletteReset);
  for (int bits : {8, 16, 32}) {
    StageHarness h;
    ASSERT_TRUE(h.Start(SmallStage().stage));
    PlayGlobals().nScreenBits = bits;
    g_paletteResets = 0;
    ASSERT_TRUE(h.scene().SetStage(1, 0));
    EXPECT_EQ(g_paletteResets, bits == 8 ? 1 : 0) << bits;
  }
  // With nothing installed the set-up goes on without a palette.
  SetPaletteReset(nullptr);
  {
    StageHarness h;
    ASSERT_TRUE(h.Start(SmallStage().stage));
    PlayGlobals().nScreenBits = 8;
    g_paletteResets = 0;
    EXPECT_TRUE(h.scene().SetStage(1, 0));
    EXPECT_EQ(g_paletteResets, 0);
  }
  SetPaletteReset(before);
}

TEST(SetStage, RefusesStageWithoutPlayerAndUnreadableReplay) {
#ifndef _WIN32
  const int closes = GetHostPlatformLog().closePosts;
#endif
  {
    StageHarness h;
    StageBuilder b(20, 15);
    b.Chara(3, 3);
    EXPECT_FALSE(h.Start(b.stage));
    EXPECT_TRUE(PlayGlobals().charas.empty());
  }
  {  // A replay restart whose file no longer reads stops before building anything.
    StageHarness h;
    ASSERT_TRUE(h.Start(SmallStage().stage));
    g_nPlayMode = kModeReplay;
    PlayStage().m_strPath = "no_such_replay.rplx_690";
    EXPECT_FALSE(h.scene().SetStage(1, 1));
    EXPECT_EQ(PlayStage().m_nWidth, 20);
    g_nPlayMode = kModeFree;
  }
#ifndef _WIN32
  EXPECT_EQ(GetHostPlatformLog().closePosts, closes + 2);
#endif
}

// A set-up erases every shot by its one removal: no target keeps a shot in its pursuing
// list, also when the set-up stops early (a stage without a player).
TEST(SetStage, ShotsLeaveTheirTargetsPursuingLists) {
  StageHarness h;
  ASSERT_TRUE(h.Start(SmallStage().stage));
  cShotObject& shot = AddShot(cShotObject());
  shot.m_pTarget = &P1();
  P1().m_vPursuingShots.push_back(&shot);
  StageBuilder noPlayer(20, 15);
  noPlayer.Chara(3, 3);
  EXPECT_FALSE(h.Start(noPlayer.stage));
  EXPECT_TRUE(PlayGlobals().shots.empty());
  EXPECT_TRUE(P1().m_vPursuingShots.empty());
}

// ---------------------------------------------------------------------------------------
// Placing and summoning

// A summon command: nothing switched on.
cEdShot Command() {
  cEdShot command;
  command.m_bRangeOn = 0;
  command.m_bNoScore = 0;
  command.m_bFailIfPlayer = command.m_bFailIfEnemy = 0;
  command.m_nBlockSummonMode = 0;
  return command;
}

cEdChara Walker() {
  StageBuilder b(1, 1);
  return b.Chara(0, 0);
}

TEST(Placing, ClonesOutsideTheFieldTakeNoId) {
  StageHarness h;
  ASSERT_TRUE(h.Start(SmallStage().stage));
  cEdChara record = Walker();
  record.m_nCloneCount = 2;
  record.m_nOffsetXPerClone = 200;  // field extent 1280; the right edge cell at 928
  std::list<cComChara> list;
  int32_t ids = 5;
  h.scene().PlaceStageChara(list, 19, 5, ids, record, nullptr);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(ids, 7);
  EXPECT_EQ(list.front().m_nKey, 5);
  EXPECT_EQ(list.back().m_nKey, 6);
  EXPECT_EQ(list.back().m_dX - list.front().m_dX, 200);
}

TEST(Summoning, CharactersAndItems) {
  StageHarness h;
  StageBuilder b = SmallStage();
  b.Block(8, 8);
  ASSERT_TRUE(h.Start(b.stage));
  cGameScene& scene = h.scene();
  cPlayGlobals& g = PlayGlobals();
  int32_t ids = 10;
  cEdShot command = Command();

  // Into a wall: dropped, no id.
  scene.SpawnChara(g.charas, 8 * 32, 8 * 32, 2, 1, 0, command, Walker(), ids);
  EXPECT_TRUE(g.charas.empty());
  EXPECT_EQ(ids, 10);

  // Into the open, living 10 tenths of a second at level 10: 600 sub-steps; the
  // command's faction and facing, filed in the faction.
  command.m_bRangeOn = 1;
  command.m_nRange = 10;
  command.m_bNoScore = 1;
  cEdChara scored = Walker();
  scored.m_nScore = 50;
  scene.SpawnChara(g.charas, 3 * 32, 3 * 32, 2, 1, 0, command, scored, ids);
  ASSERT_EQ(g.charas.size(), 1u);
  const cComChara& made = g.charas.front();
  EXPECT_EQ(ids, 11);
  EXPECT_EQ(made.m_nLifetime, 600);
  EXPECT_EQ(made.m_nFaction, 2);
  EXPECT_EQ(made.m_bFacingRight, 1);
  EXPECT_EQ(made.m_Type.m_nScore, 0);
  EXPECT_EQ(g.factionCharas[2].size(), 1u);
  // Stage pixels: the box stands at the stage cell (3, 3), its home at that cell's centre.
  EXPECT_EQ(made.m_dX, 3 * 32 + 320 + made.m_anGraphicBox[0]);
  EXPECT_EQ(made.m_dSpawnX, 3 * 32 + 320 + 16);

  // Items the same way.
  int32_t itemIds = 0;
  cEdItem item;
  item.m_nGraphicNo = 1;
  scene.SpawnItem(g.items, 64, 64, 0, command, item, itemIds);
  ASSERT_EQ(g.items.size(), 1u);
  EXPECT_EQ(itemIds, 1);
  EXPECT_EQ(g.items.front().m_nLifetime, 600);
  EXPECT_EQ(g.items.front().m_dX, 64 + 320);
  scene.SpawnItem(g.items, -2000, 64, 0, command, item, itemIds);
  EXPECT_EQ(g.items.size(), 1u);
  EXPECT_EQ(itemIds, 1);
}

TEST(Summoning, BlockTable) {
  enum Setup { kEmpty, kSolid, kLockedHeld, kLockedNotHeld };
  struct Case {
    const char* name;
    Setup setup;
    int mode;
    int compat;
    int times;
    int expectGraphic;  // graphic of the cell after the summons
  } cases[] = {
      {"erase on an empty cell", kEmpty, 1, 0, 1, 0},
      {"erase a block", kSolid, 1, 0, 1, 0},
      {"summon on an empty cell", kEmpty, 0, 0, 1, 7},
      {"toggle twice: only the first acts", kEmpty, 2, 0, 2, 7},
      {"toggle a block away once", kSolid, 2, 0, 2, 0},
      {"locked block whose conditions hold", kLockedHeld, 0, 0, 1, 1},
      {"locked block whose conditions fail", kLockedNotHeld, 0, 0, 1, 7},
      {"locked, older behaviour: always kept", kLockedNotHeld, 0, 1, 1, 1},
      {"unknown mode", kEmpty, 3, 0, 1, 0},
  };
  cEdSystem& system = SystemData();
  const int32_t compat = system.m_bCompatBlockSummons;
  for (const Case& c : cases) {
    StageHarness h;
    StageBuilder b = SmallStage();
    if (c.setup != kEmpty) {
      cEdBlock& block = b.Block(12, 3);
      if (c.setup == kLockedHeld || c.setup == kLockedNotHeld) block.m_bNoSummon = 1;
      if (c.setup == kLockedNotHeld) {
        cEdCondition never;
        never.m_nKind = cEdCondition::kStageVar;
        never.m_nIndex = 0;
        never.m_nValue = 1;  // stage variable 0 = 1: false at the start
        never.m_nCompare = 0;
        block.m_vCondition.push_back(never);
      }
    }
    ASSERT_TRUE(h.Start(b.stage));
    system.m_bCompatBlockSummons = c.compat;
    cEdShot command = Command();
    command.m_nBlockSummonMode = static_cast<int8_t>(c.mode);
    cEdBlock summoned;
    summoned.m_nGraphicNo = 7;
    for (int i = 0; i < c.times; ++i) h.scene().SpawnBlock(12 * 32, 3 * 32, 0, command, summoned);
    EXPECT_EQ(PlayField().blocks.At(22, 13).block.m_nGraphicNo, c.expectGraphic) << c.name;
  }
  system.m_bCompatBlockSummons = compat;
}

TEST(Summoning, BlockCellRoundsToNearest) {
  struct Case {
    double x;
    int column;
  } cases[] = {{15.4, 0}, {15.5, 1}, {47.4, 1}, {47.5, 2}};
  for (const Case& c : cases) {
    StageHarness h;
    ASSERT_TRUE(h.Start(SmallStage().stage));
    cEdBlock summoned;
    summoned.m_nGraphicNo = 7;
    h.scene().SpawnBlock(c.x, 0, 0, Command(), summoned);
    EXPECT_EQ(PlayField().blocks.At(10 + c.column, 10).block.m_nGraphicNo, 7) << c.x;
  }
}

TEST(Summoning, BlockOnThePlayerWithAndWithoutAbort) {
  for (int abort = 0; abort < 2; ++abort) {
    StageHarness h;
    ASSERT_TRUE(h.Start(SmallStage().stage));  // the player at stage cell (5, 5)
    cEdShot command = Command();
    command.m_bFailIfPlayer = static_cast<uint8_t>(abort);
    cEdBlock summoned;
    summoned.m_nGraphicNo = 7;
    summoned.m_nBlockType = 1;
    summoned.m_nIgnoreGroup = -1;
    const int changed = h.scene().SpawnBlock(5 * 32, 5 * 32, 0, command, summoned);
    EXPECT_EQ(P1().m_nModeGrace, 2) << abort;
    EXPECT_EQ(changed, abort ? 0 : 1);
    EXPECT_EQ(PlayField().blocks.At(15, 15).block.m_nGraphicNo, abort ? 0 : 7);
  }
}

}  // namespace
