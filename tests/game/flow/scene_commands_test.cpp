// Stage clear, warp and target on a play scene with live characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/flow/scene_commands.h"
#include "game/play/com_chara.h"
#include "game/play/game_scene.h"
#include "game/play/play_field.h"
#include "game/play/play_globals.h"
#include "game/records/save_data.h"
#include "project/command.h"
#include "project/move_shot.h"
#include "project/world_map.h"
#include "tests/game/flow/command_charas.h"

namespace {

class SceneCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Globals are reset first and the command field is set up before the scene is made, so every
    // test starts from the same play state with P1 facing right; that facing is what a forced
    // start with direction 2 later copies.
    ResetPlayGlobals();
    SetUpCommandField();
    scene_ = std::make_unique<cGameScene>();
    P1().m_nKey = 1000;
    P1().m_bFacingRight = 1;
  }
  void TearDown() override {
    scene_.reset();
    ResetPlayGlobals();
  }

  // Adds a live character at (x, y) through AddCommandChara with only the faction changed (1 by
  // default), returning it so cases can compare addresses.
  cComChara& AddChara(double x, double y, int faction = 1) {
    cCommandCharaTraits traits;
    traits.faction = faction;
    return AddCommandChara(x, y, traits);
  }

  // Builds a command holding just the given parameters in order; the type is left as constructed,
  // so tests that dispatch set m_nType themselves.
  static cEdCommand Params(std::initializer_list<int32_t> values) {
    cEdCommand command;
    command.m_vParam.clear();
    for (int32_t v : values) command.m_vParam.push_back(v);
    return command;
  }

  std::unique_ptr<cGameScene> scene_;
  cCommandBodyArgs args_;
};

// ---------------------------------------------------------------------------------------
// Stage clear

TEST_F(SceneCommandTest, StageClearSetsNextStageMapPositionAndForcedStart) {
  cSaveData& play = PlayState();
  WorldMap().m_nWidth = 10;
  WorldMap().m_nHeight = 8;
  struct Case {
    const char* name;
    cEdCommand command;
    int32_t next, mapX, mapY, forced, fx, fy, dir;
  };
  play.m_nArea = 3;
  play.m_nMapX = play.m_nMapY = 1;
  // With area 3 and a 10 x 8 world map: kind 0 gives area + 1 = 4, kind 1 takes parameter 1 (7),
  // kind 2 gives 0. Parameter 2 set copies parameters 3 and 4 into the map position clamped to
  // 0..9 and 0..7 (99, 99 gives 9, 7; -3, -1 gives 0, 0). Parameter 5 set records a forced start
  // at parameters 6 and 7 facing by parameter 8, where 2 takes the player's facing at the clear
  // (right, so 1).
  const Case cases[] = {
      {"next stage on stage 3", Params({0, 0, 0, 0, 0, 0, 0, 0, 0}), 4, 1, 1, 0, 0, 0, 0},
      {"by number", Params({1, 7, 0, 0, 0, 0, 0, 0, 0}), 7, 1, 1, 0, 0, 0, 0},
      {"world clear, map position", Params({2, 0, 1, 4, 5, 0, 0, 0, 0}), 0, 4, 5, 0, 0, 0, 0},
      {"map position clamped high", Params({0, 0, 1, 99, 99, 0, 0, 0, 0}), 4, 9, 7, 0, 0, 0, 0},
      {"map position clamped low", Params({0, 0, 1, -3, -1, 0, 0, 0, 0}), 4, 0, 0, 0, 0, 0, 0},
      {"forced start facing left", Params({0, 0, 0, 0, 0, 1, 12, 3, 0}), 4, 0, 0, 1, 12, 3, 0},
      {"forced start facing right", Params({0, 0, 0, 0, 0, 1, 2, 5, 1}), 4, 0, 0, 1, 2, 5, 1},
      {"forced start facing as at the clear", Params({0, 0, 0, 0, 0, 1, 2, 5, 2}), 4, 0, 0, 1,
       2, 5, 1},
  };
  cComChara& chara = AddChara(640, 640);
  // Only the forced flag is reset per case, so the map position carries over in table order: the
  // cases after the low clamp expect 0, 0 because it left them there.
  for (const Case& c : cases) {
    play.m_bForcedStart = 0;
    // Every kind of stage clear reports 1 from the body.
    EXPECT_EQ(CmdStageClearBody(chara, c.command, args_), 1) << c.name;
    EXPECT_EQ(scene_->m_nNextStage, c.next) << c.name;
    EXPECT_EQ(play.m_nMapX, c.mapX) << c.name;
    EXPECT_EQ(play.m_nMapY, c.mapY) << c.name;
    EXPECT_EQ(play.m_bForcedStart, c.forced) << c.name;
    if (c.forced) {
      EXPECT_EQ(play.m_nForcedX, c.fx) << c.name;
      EXPECT_EQ(play.m_nForcedY, c.fy) << c.name;
      EXPECT_EQ(play.m_nForcedDir, c.dir) << c.name;
    }
  }
  // Without the flag an earlier forced start is cleared.
  play.m_bForcedStart = 1;
  CmdStageClearBody(chara, Params({0, 0, 0, 0, 0, 0, 0, 0, 0}), args_);
  EXPECT_EQ(play.m_bForcedStart, 0);
  // The handler stores the result where the frame reads it.
  cEdCommand command = Params({0, 0, 0, 0, 0, 0, 0, 0, 0});
  cCommandState state;
  state.m_pCommand = &command;
  PlayGlobals().nCommandResult = 0;
  // The handler reads the command through state.m_pCommand and leaves the body's 1 in
  // nCommandResult, which was zeroed first so the change is visible.
  CmdStageClear(chara, state);
  EXPECT_EQ(PlayGlobals().nCommandResult, 1);
}

// ---------------------------------------------------------------------------------------
// Warp

TEST_F(SceneCommandTest, WarpMovesAndIsUndoneInAWall) {
  cEdCommand command;
  NewMove(command);
  cEdMove& move = *command.GetMove();
  move.m_nDirMode = 0;      // own direction
  move.m_nDirection = 0;    // front
  move.m_nDistance = 4;     // 4 half blocks: 64 px
  cComChara& chara = AddChara(640, 640, 1);
  chara.m_bFacingRight = 1;
  // Own direction, front, facing right: x goes from 640 to 640 + 64 = 704, y unchanged.
  EXPECT_EQ(CmdWarpBody(chara, command, args_), 1);
  EXPECT_DOUBLE_EQ(chara.m_dX, 704);
  EXPECT_DOUBLE_EQ(chara.m_dY, 640);

  // A block where it would land: every coordinate is put back.
  cEdBlock& wall = PlayField().blocks.At((704 + 64) / 32, 640 / 32).block;
  // The block at column (704 + 64) / 32 = 24, row 640 / 32 = 20 is made solid, right where a
  // second 64 px warp lands; the body then returns 0 and the position, far x and left cell must
  // equal their values from before the attempt.
  wall.m_nGraphicNo = 1;
  wall.m_nBlockType = 1;
  wall.m_nIgnoreGroup = -1;
  const double farX = chara.m_dFarX;
  const int32_t column = chara.m_anCell[cGameObject::kLeft];
  EXPECT_EQ(CmdWarpBody(chara, command, args_), 0);
  EXPECT_DOUBLE_EQ(chara.m_dX, 704);
  EXPECT_DOUBLE_EQ(chara.m_dFarX, farX);
  EXPECT_EQ(chara.m_anCell[cGameObject::kLeft], column);

  // From the target, along the target's facing (left): 64 px left of its centre.
  cComChara& target = AddChara(1000, 500, 2);
  target.m_bFacingRight = 0;
  chara.m_pTarget = &target;
  // Direction mode 1 measures from the target instead: its facing is left, so the centre lands 64
  // px left of the target's centre at the same height.
  move.m_nDirMode = 1;
  EXPECT_EQ(CmdWarpBody(chara, command, args_), 1);
  EXPECT_DOUBLE_EQ(chara.CentreX(), target.CentreX() - 64);
  EXPECT_DOUBLE_EQ(chara.CentreY(), target.CentreY());
  chara.m_pTarget = nullptr;
  EXPECT_EQ(CmdWarpBody(chara, command, args_), 0);  // nothing without a target

  // Screen coordinates: placed at scroll + the point, and remembered for the drawing.
  move.m_nDirMode = 2;
  move.m_nTargetMode = 2;
  move.m_nTargetX = 3;
  move.m_nTargetXDots = 5;
  move.m_nTargetY = 2;
  move.m_bFlipX = move.m_bFlipY = 0;
  EXPECT_EQ(CmdWarpBody(chara, command, args_), 1);
  EXPECT_DOUBLE_EQ(chara.CentreX(), 320 + 3 * 32 + 5);
  EXPECT_DOUBLE_EQ(chara.CentreY(), 320 + 2 * 32);
  EXPECT_EQ(chara.m_abJustWarped[0], 1);
  EXPECT_EQ(chara.m_abJustWarped[1], 1);
}

// ---------------------------------------------------------------------------------------
// Target

TEST_F(SceneCommandTest, TargetChoicesAndFilters) {
  // Distances from self at 640: near3 at 20 px, near2 at 60, far2 at 260; near3 and far2 share
  // character id 7 for the id filter cases.
  cComChara& self = AddChara(640, 640, 1);
  cComChara& near2 = AddChara(700, 640, 2);
  cComChara& far2 = AddChara(900, 640, 2);
  cComChara& near3 = AddChara(660, 640, 3);
  near3.m_Type.m_nCharaId = 7;
  far2.m_Type.m_nCharaId = 7;

  struct Case {
    const char* name;
    cEdCommand command;
    const cChara* expected;
  };
  // Parameter 0 picks player, self, nearest (2) or first (3); parameter 1 is the faction,
  // parameter 2 set means every faction, parameter 3 the range, parameter 4 set excludes self,
  // parameters 8 and 9 the id filter. Including self, it wins at distance 0; with id 7 and faction
  // 2 only far2 qualifies; factions 5, 9 and -1 find nothing.
  const Case cases[] = {
      {"player", Params({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), &P1()},
      {"self", Params({1, 0, 0, 0, 0, 0, 0, 0, 0, 0}), &self},
      {"nearest of faction 2", Params({2, 2, 0, 0, 0, 0, 0, 0, 0, 0}), &near2},
      {"nearest of every faction, self excluded", Params({2, 0, 1, 0, 1, 0, 0, 0, 0, 0}), &near3},
      {"nearest of every faction, self included", Params({2, 0, 1, 0, 0, 0, 0, 0, 0, 0}), &self},
      {"nearest with the id filter", Params({2, 2, 0, 0, 0, 0, 0, 0, 1, 7}), &far2},
      {"first of faction 2", Params({3, 2, 0, 0, 0, 0, 0, 0, 0, 0}), &near2},
      {"first of every faction by id", Params({3, 0, 1, 1, 0, 0, 0, 0, 1, 7}), &far2},
      {"an empty faction", Params({2, 5, 0, 0, 0, 0, 0, 0, 0, 0}), nullptr},
      {"a faction outside 0..7", Params({2, 9, 0, 0, 0, 0, 0, 0, 0, 0}), nullptr},
      {"first of a negative faction", Params({3, -1, 0, 0, 0, 0, 0, 0, 0, 0}), nullptr},
  };
  for (const Case& c : cases) {
    // Each case starts targeting P1 with self listed in P1's targeted-by list, so a new choice
    // must drop self from that list and add it to the chosen one's.
    self.m_pTarget = &P1();
    P1().m_vTargetedBy.assign(1, &self);
    CmdSetTargetBody(self, c.command, args_);
    EXPECT_EQ(self.m_pTarget, c.expected) << c.name;
    if (c.expected != nullptr) {
      EXPECT_EQ(ContainsKey<cChara>(c.expected->m_vTargetedBy, &self), 1) << c.name;
    }
    if (c.expected != &P1()) {
      EXPECT_EQ(ContainsKey<cChara>(P1().m_vTargetedBy, &self), 0) << c.name;
    }
  }
  // Set twice, it is in the targeted-by list once.
  CmdSetTargetBody(self, Params({2, 2, 0, 0, 0, 0, 0, 0, 0, 0}), args_);
  CmdSetTargetBody(self, Params({2, 2, 0, 0, 0, 0, 0, 0, 0, 0}), args_);
  EXPECT_EQ(std::count(near2.m_vTargetedBy.begin(), near2.m_vTargetedBy.end(), &self), 1);
}

TEST_F(SceneCommandTest, TargetRangePrefersCharactersOnScreen) {
  cComChara& self = AddChara(640, 640, 1);
  // off is added before on; the on-screen flags come from the field's view, as the asserts check.
  // Range 0 prefers on-screen characters, range 1 takes the first in list order anywhere, range 2
  // accepts only on-screen ones, so with on's flag cleared nothing is chosen.
  cComChara& off = AddChara(1500, 640, 2);  // nearer in the list order, off screen
  cComChara& on = AddChara(900, 640, 2);
  ASSERT_EQ(off.m_bOnScreen, 0);
  ASSERT_EQ(on.m_bOnScreen, 1);
  CmdSetTargetBody(self, Params({3, 2, 0, 0, 0, 0, 0, 0, 0, 0}), args_);
  EXPECT_EQ(self.m_pTarget, &on) << "range 0: on screen first";
  CmdSetTargetBody(self, Params({3, 2, 0, 1, 0, 0, 0, 0, 0, 0}), args_);
  EXPECT_EQ(self.m_pTarget, &off) << "range 1: the first anywhere";
  on.m_bOnScreen = 0;
  CmdSetTargetBody(self, Params({3, 2, 0, 2, 0, 0, 0, 0, 0, 0}), args_);
  EXPECT_EQ(self.m_pTarget, nullptr) << "range 2: on screen only";
}

// The dispatch table reaches these handlers: a disable-move command stops the character,
// a stage clear leaves its result for the frame.
TEST_F(SceneCommandTest, DispatchReachesTheHandlers) {
  cComChara& chara = AddChara(640, 640);
  chara.m_dVx = 3;
  cEdCommand disable = Params({});
  disable.m_nType = kCmdStopMove;
  cCommandState state;
  state.m_pCommand = &disable;
  // Dispatch goes by m_nType: the stop-move command zeroes the horizontal speed set to 3 above.
  DispatchCommand(chara, state);
  EXPECT_EQ(chara.m_dVx, 0);
  cEdCommand clear = Params({0, 0, 0, 0, 0, 0, 0, 0, 0});
  clear.m_nType = kCmdStageClear;
  state.m_pCommand = &clear;
  PlayGlobals().nCommandResult = 0;
  DispatchCommand(chara, state);
  EXPECT_EQ(PlayGlobals().nCommandResult, 1);
  // The body table is indexed by command kind minus kFirstBodyKind.
  EXPECT_EQ(CommandBodies()[kCmdStageClear - kFirstBodyKind], &CmdStageClearBody);
  EXPECT_EQ(CommandBodies()[kCmdTarget - kFirstBodyKind], &CmdSetTargetBody);
}

}  // namespace
