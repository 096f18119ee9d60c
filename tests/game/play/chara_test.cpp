// The live character: its flows, frames and graphics, status and damage, landing, death,
// and the computer and player characters with the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/play/chara.h"
#include "game/play/com_chara.h"
#include "game/play/play_field.h"
#include "game/play/play_globals.h"
#include "game/play/play_stage.h"
#include "game/play/player_chara.h"
#include "game/play/quiet_canvas.h"
#include "project/database.h"
#include "project/system_data.h"
#include "tests/game/play/fakes/contract_fakes.h"
#include "tests/game/play/test_field.h"
#include "tests/support/test_support.h"

namespace {

// Narrows each argument to its record field's width: type and parallel to 8 bits, time and anime
// to 16. Callers keep values within those widths. Anime and parallel default to 0, so most flows
// here pass only a kind and a time.
cEdCommand MakeCommand(int type, int time, int anime = 0, int parallel = 0) {
  cEdCommand command;
  command.m_nType = static_cast<int8_t>(type);
  command.m_nTime = static_cast<int16_t>(time);
  command.m_nAnime = static_cast<int16_t>(anime);
  command.m_bParallel = static_cast<int8_t>(parallel);
  return command;
}

// The command vector is taken by value and each command is copied into the flow in the given
// order, so one command object can be reused across several flows, as the insertion and removal
// cases below do.
cEdFlow MakeFlow(int id, int trigger, std::vector<cEdCommand> commands) {
  cEdFlow flow;
  flow.m_nFlowId = static_cast<int8_t>(id);
  flow.m_nTrigger = static_cast<int8_t>(trigger);
  for (cEdCommand& command : commands) flow.m_vCommand.push_back(command);
  return flow;
}

// Clears the default flows so each case sees only the flows it adds. Giant 1 is the scale that
// gives the 16 x 24 walker and the 32-pixel block in the box cases. Faction 1 is the list that
// RemovalForgetsEveryLink reads back. Control 1 keeps the type on the computer side; SetUpPlayer
// sets it to 0.
cEdChara MakeType(int hp = 10) {
  cEdChara type;
  type.m_vFlow.clear();
  type.m_nHp = hp;
  type.m_nSp = 10;
  type.m_nGiant = 1;
  type.m_nControl = 1;
  type.m_nFaction = 1;
  type.m_nGraphicNo = 1;
  return type;
}

// Keeps only the trigger kind of each logged firing, in firing order, so a case can compare the
// whole sequence at once, for example {9, 13, 15} after a landing.
std::vector<int> Triggers() {
  std::vector<int> kinds;
  for (const auto& t : FakeLog().triggers) kinds.push_back(t.trigger);
  return kinds;
}

// A 40 x 20 stage at ten sub-steps (T = 10, G = 0.005, V = 5), with an animation set of
// the four basic animations and two animations: 1 of 2 + 3 tenths (30 frames), 2 of one.
class CharaTest : public ::testing::Test {
 protected:
  // Installs this fixture's database and keeps the one it replaced for TearDown. Each basic
  // animation is one frame whose cell equals its index and whose time is one tenth.
  // AnimationSetAndFrameChoice reads that frame back as 6 frames, and animation 1's five tenths as
  // 30 frames.
  void SetUp() override {
    previous_ = SetDatabase(&db_);
    cEdAnimeSet set;
    set.m_vAnime.clear();
    for (int a = 0; a < 4; ++a) {
      cEdAnime anime;
      anime.m_vFrame.clear();
      cEdAnimeFrame frame;
      frame.m_nCell = a;
      frame.m_nTime = 1;
      anime.m_vFrame.push_back(frame);
      set.m_vAnime.push_back(anime);
    }
    // These shifts are the row offsets GraphicRow adds for flying, blocking and invincibility.
    // With a graphic offset of 3 they give 3 + 1 + 2 + 4 in GraphicRowAndTint.
    set.m_nFlyShift = 1;
    set.m_nBlockShift = 2;
    set.m_nInvincibleShift = 4;
    // Exactly one animation set exists, index 0, so any other set number, such as 7, lies outside
    // the database.
    db_.m_vAnimeSet.assign(1, set);
    db_.m_vAnime.clear();
    // Animation 0 is left empty. Animation 1 has frames of 2 and 3 tenths. Animation 2 has a
    // single one-tenth frame and is the one the jump command in
    // JumpAndCircleCommandsAreSetUpByKind names.
    db_.m_vAnime.resize(3);
    for (cEdAnime& anime : db_.m_vAnime) anime.m_vFrame.clear();
    for (int t : {2, 3}) {
      cEdAnimeFrame frame;
      frame.m_nTime = t;
      db_.m_vAnime[1].m_vFrame.push_back(frame);
    }
    cEdAnimeFrame one;
    one.m_nTime = 1;
    db_.m_vAnime[2].m_vFrame.push_back(one);

    // Globals are reset before the field is built so no character or log entry from an earlier
    // case is left over. The gravity setting is what gives the 0.005 per sub-step that the gravity
    // cases expect.
    ResetPlayGlobals();
    ResetFakeLog();
    SetUpTestField();
    PlayField().settings.dGravitySetting = 0.5;
    cGameStage& stage = PlayStage();
    stage.ResetBoxSizes();
    // Immunities in tenths. At ten sub-steps each, SetInvincible gives an enemy 3 x 10 = 30
    // sub-steps and a player 4 x 10 = 40. Per-attacker immunity is 5 x 10 = 50 for an enemy and 6
    // x 10 = 60 for a player.
    stage.m_nEnemyImmune = 3;
    stage.m_nEnemySameImmune = 5;
    stage.m_nPlayerImmune = 4;
    stage.m_nPlayerSameImmune = 6;
  }
  // Resets the globals while the fixture's database is still installed, then puts back the
  // database that was there before SetUp.
  void TearDown() override {
    ResetPlayGlobals();
    SetDatabase(previous_);
  }

  // Adds the character to the global list, which also makes it one of the characters the removal
  // and nearest-character lookups search. Its key is the list size after the insertion. The
  // position is written again and StepX and StepY are run so the boxes and far edges, such as
  // m_dFarY in the landing case, match x and y before the case starts.
  cComChara& AddChara(const cEdChara& type, double x = 640, double y = 640) {
    cComChara& chara = PlayGlobals().charas.emplace_back();
    chara.Setup(static_cast<int32_t>(PlayGlobals().charas.size()), type, nullptr, x, y, 0);
    chara.m_dX = x;
    chara.m_dY = y;
    chara.StepX();
    chara.StepY();
    return chara;
  }

  cEdDatabase db_;
  cEdDatabase* previous_ = nullptr;
};

// ---------------------------------------------------------------------------------------
// Flows

TEST_F(CharaTest, AddFlowsSetsFramesSpeedsAndSerials) {
  // The wait command grows by one tenth per clone. The move's speed grows by 5 per clone, and its
  // maximum speed does not.
  cEdChara type = MakeType();
  cEdCommand wait = MakeCommand(kCmdWait, 3);
  wait.m_nTimePerClone = 1;
  cEdCommand move = MakeCommand(kCmdGroundMove, 1);
  NewMove(move);
  move.GetMove()->m_nSpeed = 10;
  move.GetMove()->m_nSpeedPerClone = 5;
  move.GetMove()->m_bInertia = 1;
  move.GetMove()->m_nMaxSpeed = 30;
  move.GetMove()->m_nDirection = 4;
  type.m_vFlow.push_back(MakeFlow(1, 0, {wait, move}));
  type.m_vFlow.push_back(MakeFlow(2, 0, {wait}));

  // Clone 0 must give the base values and clone 2 the grown ones. For clone 2 the wait lasts (1 x
  // 2 + 3) x 60 = 300 sub-steps and the speed is (5 x 2 + 10) x 0.1 / 10 = 0.2 per sub-step.
  for (int16_t clone : {0, 2}) {
    cComChara chara;
    chara.Setup(1, type, nullptr, 0, 0, clone);
    ASSERT_EQ(chara.m_vFlow.size(), 2u);
    const cCommandState& w = chara.m_vFlow[0].m_vState[0];
    const cCommandState& m = chara.m_vFlow[0].m_vState[1];
    // (time per clone x clone + time) x s x 6; clone 0 takes the base values.
    EXPECT_EQ(w.m_nDuration, (clone + 3) * 60) << clone;
    EXPECT_DOUBLE_EQ(m.m_dSpeed, (5.0 * clone + 10) * 0.1 / 10) << clone;
    // The maximum speed of 30 is scaled the same way as the speed, 30 x 0.1 / 10 = 0.3, and stays
    // the same for every clone.
    EXPECT_DOUBLE_EQ(m.m_dMaxSpeed, 0.3);
    EXPECT_EQ(m.m_nDir, 4);
    // Each flow gets a run id in setup order, and the next serial is left one past the last one
    // given out.
    EXPECT_EQ(chara.m_vFlow[0].m_nRunId, 0);
    EXPECT_EQ(chara.m_vFlow[1].m_nRunId, 1);
    EXPECT_EQ(chara.m_nNextSerial, 2);
    // Command states point into the character's own copy of the type, not into the local type
    // passed to Setup, so that local can go out of scope.
    EXPECT_EQ(m.m_pCommand, &chara.m_Type.m_vFlow[0].m_vCommand[1]);
  }
}

// A position of -1, or one past the end such as 9, appends the added flows; 0 puts them first; 1
// puts them after the first flow.
TEST_F(CharaTest, InsertedFlowsShiftTheOthersAndAreRebound) {
  struct Case {
    int position;
    std::vector<int> ids;  // flow ids in order afterwards
  } cases[] = {{-1, {1, 2, 7, 8}}, {0, {7, 8, 1, 2}}, {1, {1, 7, 8, 2}}, {9, {1, 2, 7, 8}}};
  for (const Case& c : cases) {
    cEdChara type = MakeType();
    cEdCommand keyed = MakeCommand(kCmdWait, 1);
    type.m_vFlow.push_back(MakeFlow(1, 0, {keyed}));
    type.m_vFlow.push_back(MakeFlow(2, 0, {keyed, keyed}));
    cComChara chara;
    chara.Setup(1, type, nullptr, 0, 0, 0);
    cVector<cEdFlow> added;
    added.push_back(MakeFlow(7, 0, {keyed}));
    added.push_back(MakeFlow(8, 0, {keyed}));
    added[1].m_bHoldRepeat = 1;
    added[0].m_vKeyCond.resize(2);
    // Inserting into the flow vector can move every record, so each instance's flow, command and
    // key-condition pointers must be re-pointed and its index renumbered. The loop checks all four
    // flows, not only the added ones. AddFlows returns the number of flows added, here 2.
    EXPECT_EQ(chara.AddFlows(added, 0, 1, c.position), 2);
    ASSERT_EQ(chara.m_vFlow.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      const cFlowInstance& instance = chara.m_vFlow[i];
      const cEdFlow& flow = chara.m_Type.m_vFlow[i];
      EXPECT_EQ(flow.m_nFlowId, c.ids[static_cast<size_t>(i)]) << c.position;
      EXPECT_EQ(instance.m_nIndex, i);
      EXPECT_EQ(instance.m_pFlow, &flow);
      ASSERT_EQ(instance.m_vState.size(), flow.m_vCommand.size());
      for (int j = 0; j < static_cast<int>(flow.m_vCommand.size()); ++j) {
        EXPECT_EQ(instance.m_vState[j].m_pCommand, &flow.m_vCommand[j]);
      }
      ASSERT_EQ(instance.m_vKeyCond.size(), flow.m_vKeyCond.size());
      for (int j = 0; j < static_cast<int>(flow.m_vKeyCond.size()); ++j) {
        EXPECT_EQ(instance.m_vKeyCond[j], &flow.m_vKeyCond[j]);
      }
      // Added flows wait for the key to be let go, unless they repeat on hold.
      EXPECT_EQ(instance.m_bMatchedBefore, flow.m_nFlowId == 7 ? 1 : 0);
    }
  }
}

// Traced: the first command with animation 1 starts at sub-step 0. Command 4 starts after 1 x 60 +
// 10 x 60 = 660 sub-steps, because the parallel command adds none. Its entry starts at 660 - 300 =
// 360, where 300 is the animation's length in sub-steps.
TEST_F(CharaTest, CommandAnimationsEndWhenTheirCommandStarts) {
  cEdChara type = MakeType();
  // Animation 1 lasts 30 frames (300 sub-steps). The first command with it starts at 0;
  // a command after 60 + 600 sub-steps (the parallel one does not count) starts late
  // enough; a jump's animation is not timed.
  type.m_vFlow.push_back(MakeFlow(1, 0,
                                  {MakeCommand(kCmdWait, 1, 1), MakeCommand(kCmdWait, 5, 0, 1),
                                   MakeCommand(kCmdWait, 10), MakeCommand(kCmdWait, 2, 1)}));
  cComChara chara;
  chara.Setup(1, type, nullptr, 0, 0, 0);
  const auto& schedule = chara.m_vFlow[0].m_vAnimSchedule;
  ASSERT_EQ(schedule.size(), 2u);
  EXPECT_EQ(schedule[0], (cAnimScheduleEntry{0, 1, 30, 0, 6, 1}));
  EXPECT_EQ(schedule[1], (cAnimScheduleEntry{660 - 300, 1, 0, 30, 12, 1}));
}

TEST_F(CharaTest, JumpAndCircleCommandsAreSetUpByKind) {
  cEdChara type = MakeType();
  // Jump parameter 2 counts 16-pixel units, so 4 means 64 pixels. The command's time and duration
  // are then rewritten from that height by JumpFrames.
  cEdCommand jump = MakeCommand(kCmdJump, 0, 2);
  jump.m_vParam.assign(5, 0);
  jump.m_vParam[2] = 4;  // 64 pixels
  cEdCommand circle = MakeCommand(kCmdCircleMove, 1);
  NewMove(circle);
  circle.GetMove()->m_nAngle = 30;
  circle.GetMove()->m_nDistance = 90;
  // A radius of 25 is cut to 20, so the amplitude below is 20 x 16 x 10 = 3200.
  circle.GetMove()->m_nRadius = 25;  // beyond 20
  circle.GetMove()->m_bFlipX = 1;
  circle.GetMove()->m_bFlipY = 0;
  circle.GetMove()->m_nDirection = 0;
  type.m_vFlow.push_back(MakeFlow(1, 0, {jump, circle}));
  // A type that faces right mirrors the circle. With flip x on, both angles move half a turn
  // further and the rotation direction becomes 1.
  type.m_bFaceRight = 1;  // mirrored
  cComChara chara;
  chara.Setup(1, type, nullptr, 0, 0, 0);
  const cCommandState& j = chara.m_vFlow[0].m_vState[0];
  EXPECT_DOUBLE_EQ(j.m_dSpeed, JumpSpeedFor(64, 1));
  EXPECT_EQ(chara.m_Type.m_vFlow[0].m_vCommand[0].m_nTime, JumpFrames(4, 1));
  EXPECT_EQ(j.m_nDuration, JumpFrames(4, 1) * 60);
  EXPECT_EQ(chara.m_vFlow[0].m_vAnimSchedule.at(0).bTimed, 0);
  // Mirrored with flip x: half a turn further and the rotation reversed.
  const cCommandState& c = chara.m_vFlow[0].m_vState[1];
  EXPECT_EQ(c.m_nStartAngle, (180 + 30) * 10);
  EXPECT_EQ(c.m_nEndAngle, (180 + 90) * 10);
  EXPECT_EQ(c.m_nDir, 1);
  EXPECT_EQ(c.m_nAmplitude, 20 * 16 * 10);
  // Distance 90 over one tenth (6 frames, 60 sub-steps) gives 600 / 60 / 10 = 1 per sub-step.
  EXPECT_DOUBLE_EQ(c.m_dSpeed, 600.0 / 60 / 10);
}

// A circle move of no frames, or of no speed, keeps the other value instead of dividing by
// zero.
TEST_F(CharaTest, CircleMoveWithoutFramesOrSpeed) {
  // Timing mode 0 and timing mode 1 are both run. With no time and no speed, the command state
  // keeps a speed and a duration of 0 in either mode.
  for (int timing : {0, 1}) {
    cEdChara type = MakeType();
    cEdCommand circle = MakeCommand(kCmdCircleMove, 0);
    NewMove(circle);
    circle.GetMove()->m_nTimingMode = static_cast<int8_t>(timing);
    circle.GetMove()->m_nSpeed = 0;
    circle.GetMove()->m_nDistance = 90;
    type.m_vFlow.push_back(MakeFlow(1, 0, {circle}));
    cComChara chara;
    chara.Setup(1, type, nullptr, 0, 0, 0);
    const cCommandState& state = chara.m_vFlow[0].m_vState[0];
    EXPECT_EQ(state.m_dSpeed, 0) << timing;
    EXPECT_EQ(state.m_nDuration, 0) << timing;
  }
}

// Flows 0 and 2 share id 1. Serials run 0, 1, 2 in flow order, so the flow animation with serial 2
// belongs to the third flow.
TEST_F(CharaTest, RemovingFlowsAndCopies) {
  cEdChara type = MakeType();
  cEdCommand wait = MakeCommand(kCmdWait, 1);
  type.m_vFlow.push_back(MakeFlow(1, 0, {wait}));
  type.m_vFlow.push_back(MakeFlow(2, 0, {wait}));
  type.m_vFlow.push_back(MakeFlow(1, 0, {wait}));
  cComChara chara;
  chara.Setup(1, type, nullptr, 0, 0, 0);
  chara.m_lFlowAnim.push_back(cFlowAnim{});
  chara.m_lFlowAnim.back().nSerial = 2;

  // A copy points into its own type.
  cComChara copy;
  // The copy must re-point its instances at its own type's flows and commands; pointers left aimed
  // at the source's records would break once the source is changed below.
  cComChara::MakeFromTemplate(copy, chara);
  EXPECT_EQ(copy.m_vFlow[1].m_pFlow, &copy.m_Type.m_vFlow[1]);
  EXPECT_EQ(copy.m_vFlow[1].m_vState[0].m_pCommand, &copy.m_Type.m_vFlow[1].m_vCommand[0]);

  // RemoveFlows(1) removes both flows with id 1, returns 0, re-points the surviving flow, and
  // drops the animation that flow 3 owned. An id that no flow has returns -1.
  EXPECT_EQ(chara.RemoveFlows(1), 0);
  ASSERT_EQ(chara.m_vFlow.size(), 1u);
  EXPECT_EQ(chara.m_Type.m_vFlow[0].m_nFlowId, 2);
  EXPECT_EQ(chara.m_vFlow[0].m_pFlow, &chara.m_Type.m_vFlow[0]);
  EXPECT_EQ(chara.m_lFlowAnim.size(), 0u);  // flow 3's animation went with it
  EXPECT_EQ(chara.RemoveFlows(5), -1);
  // On the copy, removing id 0 clears every flow, every type flow and every flow animation.
  EXPECT_EQ(copy.RemoveFlows(0), 0);
  EXPECT_TRUE(copy.m_vFlow.empty());
  EXPECT_TRUE(copy.m_Type.m_vFlow.empty());
  EXPECT_TRUE(copy.m_lFlowAnim.empty());
}

// ---------------------------------------------------------------------------------------
// Frames and graphics

TEST_F(CharaTest, AnimationSetAndFrameChoice) {
  // The four basic animations come from set 0. Each frame's time of one tenth becomes 6 frames,
  // and each animation ends with an ANIME_LOOP entry.
  cComChara chara;
  chara.Setup(1, MakeType(), nullptr, 0, 0, 0);
  ASSERT_EQ(chara.m_Animator.m_vAnime.size(), 4u);
  EXPECT_EQ(chara.m_Animator.m_vAnime[2][0].nImage, 2);
  EXPECT_EQ(chara.m_Animator.m_vAnime[2][0].nTime, 6);
  EXPECT_EQ(chara.m_Animator.m_vAnime[2][1].nImage, ANIME_LOOP);

  // Two priority animations: the one with fewer frames left shows until one runs out.
  auto add = [&](int image, int framesLeft) {
    cFlowAnim anim;
    anim.animator.m_vAnime.push_back({ANIMEFRAME{image, 100, 0}, ANIMEFRAME{ANIME_STAY, 0, 0}});
    anim.bPriority = 1;
    anim.nFramesLeft = framesLeft;
    chara.m_lFlowAnim.push_back(anim);
  };
  // Traced: the counts start at 5 and 2. The first call leaves 4 and 1 and shows 41, the one with
  // fewer frames left. The second leaves 3 and 0; 41 has run out and is still shown. A held call
  // counts nothing. Pausing 41 brings 40 back.
  add(40, 5);
  add(41, 2);
  EXPECT_EQ(chara.ChooseFrame(0), 41);  // 4 and 1 left
  EXPECT_EQ(chara.ChooseFrame(0), 41);  // 3 and 0: ran out, shown
  EXPECT_EQ(chara.ChooseFrame(1), 41);  // hold: nothing counts
  chara.m_lFlowAnim.back().bPaused = 1;
  EXPECT_EQ(chara.ChooseFrame(0), 40);
  chara.m_lFlowAnim.clear();
  // With no flow animations the character's own animator supplies the image.
  EXPECT_EQ(chara.ChooseFrame(0), chara.m_Animator.GetImage());
}

// An animation set outside the database is reported once, when it is chosen: the game
// closes through the checked vector, and the frames drawn before it ends use entry 0.
TEST_F(CharaTest, UnknownAnimationSetReportedOnce) {
  // Set 7 lies outside the one-set database, yet Setup still fills four animations from entry 0.
  // Three GraphicRow calls add set 0's fly shift, 1 + 1, and raise only one close request.
  CloseProbe close;
  cEdChara type = MakeType();
  type.m_nAnimSet = 7;
  type.m_nGraphicOffset = 1;
  cComChara chara;
  chara.Setup(1, type, nullptr, 0, 0, 0);
  EXPECT_EQ(chara.m_Animator.m_vAnime.size(), 4u);
  cGraphicChoice choice;
  chara.m_Type.m_nFly = 1;
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(chara.GraphicRow(choice), 1 + 1);
  EXPECT_EQ(close.TakeCloseRequests(), 1);
}

TEST_F(CharaTest, GraphicRowAndTint) {
  cEdChara type = MakeType();
  type.m_nGraphicOffset = 3;
  type.m_nInvincibleEffect = 2;
  cComChara chara;
  chara.Setup(1, type, nullptr, 0, 0, 0);
  cGraphicChoice choice;
  EXPECT_EQ(chara.GraphicRow(choice), 3);
  // The fly and block flags are read from the character's copy of the type, so changing it here
  // changes the row without another Setup.
  chara.m_Type.m_nFly = 1;
  chara.m_Type.m_bBlock = 1;
  EXPECT_EQ(chara.GraphicRow(choice), 3 + 1 + 2);
  // The invincible row and the tint need the invincibility timer, the Direct3D flag and the
  // system's invincible-effect switch. The tint entry is the one at the type's invincible effect,
  // 2.
  chara.m_Invincible.nTimer = 1;
  PlayGlobals().bDirect3D = 1;
  PlayGlobals().tint[2] = cTintEntry{0xFF00FF00u, 7};
  SystemData().m_bInvincibleEffect = 1;
  EXPECT_EQ(chara.GraphicRow(choice), 3 + 1 + 2 + 4);
  EXPECT_EQ(choice.bTint, 1);
  EXPECT_EQ(choice.dwTintColor, 0xFF00FF00u);
  EXPECT_EQ(choice.nTintOp, 7);
  // An effect number with no tint entry turns the tint off, although the invincible row is still
  // chosen.
  chara.m_Type.m_nInvincibleEffect = 12;  // no such colour
  chara.GraphicRow(choice);
  EXPECT_EQ(choice.bTint, 0);
  // SystemData is shared by every case, so the switch is turned off again before the next one.
  SystemData().m_bInvincibleEffect = 0;

  // With character sheet 1 set to 640 x 480, the chosen cell lands at x 64 in row 0, mirrored.
  PlayGlobals().sheets.chara[1] = cSheetSize{640, 480};
  const cGraphicChoice second = ChooseGraphic(1, 1, 15, 2, 1, 0);
  EXPECT_EQ(second.cell.nSheet, 1);
  EXPECT_EQ(second.cell.y, 0);
  EXPECT_EQ(second.cell.x, 64);
  EXPECT_EQ(second.cell.bMirrored, 1);
}

// ---------------------------------------------------------------------------------------
// Status, damage and impacts

TEST_F(CharaTest, HpSpAndInvincibleKind) {
  // Losing 4 of 10 leaves 6 and starts the gauge display for 120 frames.
  cComChara& chara = AddChara(MakeType(10));
  EXPECT_EQ(chara.ChangeHp(-4, 0, 1), 0);
  EXPECT_EQ(chara.m_nHp, 6);
  EXPECT_EQ(chara.m_HpGauge.nTimer, 120);
  // Healing 9 from 6 is capped at the maximum, so only 4 is shown. The gauge change scales it by
  // 50 over the maximum hp: 4 x 50 / 10 = 20.
  EXPECT_EQ(chara.ChangeHp(9, 0, 1), 0);  // only the missing 4 show
  EXPECT_DOUBLE_EQ(chara.m_HpGauge.dChange, 4 * 50.0 / 10);
  // An invincible type ignores unforced damage. Forced damage (second argument 1) applies in full,
  // and the call returns 1 once hp reaches 0.
  chara.m_Type.m_nInvincible = 1;
  EXPECT_EQ(chara.ChangeHp(-10, 0, 1), 0);
  EXPECT_EQ(chara.m_nHp, 10);
  EXPECT_EQ(chara.ChangeHp(-10, 1, 1), 1);  // forced
  EXPECT_EQ(chara.m_nHp, 0);
  EXPECT_EQ(chara.ChangeSp(-10, 1), 0);
  EXPECT_EQ(chara.m_nSp, 0);
  EXPECT_EQ(chara.m_SpGauge.nTimer, 120);
  // A type with no skill points answers 1 for any change in skill points.
  chara.m_Type.m_nSp = 0;  // a type without skill points
  EXPECT_EQ(chara.ChangeSp(3, 1), 1);
}

TEST_F(CharaTest, InvincibilityCountsSubSteps) {
  // Traced with the fixture's immunities: the enemy's own timer is 30 sub-steps. The immunity
  // against attacker 7 is 50, so it outlasts the timer by 20 sub-steps and then its entry is
  // removed.
  cComChara& enemy = AddChara(MakeType());
  enemy.SetInvincible();
  EXPECT_EQ(enemy.m_Invincible.nTimer, 30);
  enemy.AddAttackerInvincibility(7);
  for (int i = 0; i < 30; ++i) enemy.CountDownInvincibility();
  EXPECT_FALSE(enemy.IsInvincible());
  EXPECT_TRUE(enemy.IsInvincibleTo(7));
  EXPECT_FALSE(enemy.IsInvincibleTo(8));
  for (int i = 0; i < 20; ++i) enemy.CountDownInvincibility();
  EXPECT_FALSE(enemy.IsInvincibleTo(7));
  EXPECT_TRUE(enemy.m_Invincible.vAttacker.empty());
  // Clearing m_nComputer makes P1 use the player immunities, 40 and 60 sub-steps.
  P1().m_nComputer = 0;
  P1().AddAttackerInvincibility(3);
  EXPECT_EQ(P1().m_Invincible.nTimer, 40);
  EXPECT_EQ(P1().m_Invincible.vAttacker.at(0).nLeft, 60);
}

// Each case resets the globals and rebuilds the field, because AddChara adds to the global lists
// and the log must hold only this case's triggers. Traced for the first case: power 4 less defence
// 1 takes 3 from 10, leaving 7; trigger 1 fires for the body hit and trigger 2 for the impact.
TEST_F(CharaTest, ContactDamageImpactsAndTriggers) {
  struct Case {
    int power, impact, defence, effect;
    int hpAfter;
    std::vector<int> triggers;
    size_t effects;
  } cases[] = {
      {4, 5, 1, 0, 7, {1, 2}, 0},
      {0, 5, 0, 3, 10, {2}, 1},   // no power: the impact and trigger 2 only
      {4, 0, 9, 0, 10, {1}, 0},   // defence takes it all, trigger 1 still fires
      {-3, 0, 0, 0, 10, {1}, 0},  // a negative power heals, cut to the maximum
  };
  for (const Case& c : cases) {
    ResetPlayGlobals();
    ResetFakeLog();
    ASSERT_TRUE(PlayField().SetUp(40, 20));
    cEdChara attackerType = MakeType();
    attackerType.m_nBodyPower = c.power;
    attackerType.m_nBodyImpact = static_cast<int8_t>(c.impact);
    attackerType.m_nBodyEffect = static_cast<int16_t>(c.effect);
    cEdChara targetType = MakeType(10);
    targetType.m_nDefense = c.defence;
    cComChara& attacker = AddChara(attackerType);
    cComChara& target = AddChara(targetType);
    attacker.m_dVx = 1;
    EXPECT_EQ(target.TakeContactDamage(attacker), 0);
    EXPECT_EQ(target.m_nHp, c.hpAfter) << c.power;
    EXPECT_EQ(Triggers(), c.triggers) << c.power;
    EXPECT_EQ(PlayGlobals().effects.size(), c.effects);
    // Knock-back is set whenever the attacker's body has an impact, whether or not any damage was
    // done.
    EXPECT_EQ(target.m_bKnockBack, c.impact != 0 ? 1 : 0);
  }
}

// A resistance of 10 takes all of an impact of 5: there is no knock speed, but the knock-back flag
// is still set and the walking speed is left alone.
TEST_F(CharaTest, ImpactResistanceAndKnockBack) {
  cEdChara type = MakeType();
  type.m_nImpactResist = 10;
  cComChara& chara = AddChara(type);
  chara.m_dMoveVx = -2;
  chara.ApplyImpact(5, 1, 0);  // taken all by the resistance
  EXPECT_EQ(chara.m_dKnockX, 0);
  EXPECT_EQ(chara.m_bKnockBack, 1);
  EXPECT_EQ(chara.m_dMoveVx, -2);

  chara.m_Type.m_nImpactResist = 0;
  // Impacts above 20 act as 20, so the knock speed must equal CalcImpactVelocity for 20. Walking
  // speed against the knock is zeroed.
  chara.ApplyImpact(30, 1, 0);  // acts as 20
  double vx = 0, vy = 0;
  CalcImpactVelocity(vx, vy, 20, 1, 0);
  EXPECT_DOUBLE_EQ(chara.m_dKnockX, vx);
  EXPECT_EQ(chara.m_dMoveVx, 0);  // opposed to the knock-back
  // Decay towards 0 by 1 / T per sub-step, never past it.
  const double before = chara.m_dKnockX;
  chara.DecayKnockbackX();
  EXPECT_DOUBLE_EQ(chara.m_dKnockX, before - 0.1);
  // A knock speed smaller than one step of 0.1 goes to exactly 0 and is never carried past it.
  chara.m_dKnockX = 0.05;
  chara.DecayKnockbackX();
  EXPECT_EQ(chara.m_dKnockX, 0);
}

// ---------------------------------------------------------------------------------------
// Gravity, landing and riding

TEST_F(CharaTest, LandingAndHeadBumpsSnapToTheCellAndFireInOrder) {
  // Traced: landing moves y up by (far y mod 32) + 1, so the far edge ends on the last pixel of
  // its 32-pixel cell (31). It clears vertical speed and the four air flags, marks contact below,
  // and fires triggers 9, 13 and 15 in that order.
  cComChara& chara = AddChara(MakeType(), 640, 650.5);
  chara.m_bJumping = chara.m_bAirborne = chara.m_nAirborne = chara.m_bHeadBump = 1;
  chara.m_dVy = 3;
  const double farY = chara.m_dFarY;
  chara.Land();
  EXPECT_DOUBLE_EQ(chara.m_dY, 650.5 - (static_cast<int>(farY) % 32 + 1));
  EXPECT_EQ(static_cast<int>(chara.m_dFarY) % 32, 31);
  EXPECT_EQ(chara.m_dVy, 0);
  EXPECT_EQ(chara.m_abContact[cChara::kContactDown], 1);
  EXPECT_EQ(chara.m_bJumping + chara.m_bAirborne + chara.m_nAirborne + chara.m_bHeadBump, 0);
  EXPECT_EQ(Triggers(), (std::vector<int>{9, 13, 15}));

  ResetFakeLog();
  // A head bump moves y down to the start of the next cell: 650 mod 32 = 10, so 32 - 10 = 22,
  // giving 672.5. It fires triggers 9, 13 and 14.
  chara.m_dY = 650.5;
  chara.HeadBump();
  EXPECT_DOUBLE_EQ(chara.m_dY, 672.5);  // down by 32 - (650 mod 32)
  EXPECT_EQ(chara.m_bHeadBump, 1);
  EXPECT_EQ(Triggers(), (std::vector<int>{9, 13, 14}));
}

TEST_F(CharaTest, GravityRidingAndStanding) {
  cComChara& chara = AddChara(MakeType());
  chara.ApplyGravity();
  EXPECT_DOUBLE_EQ(chara.m_dVy, 0.005);
  EXPECT_EQ(chara.IsStanding(), 0);
  // While riding, gravity adds nothing and the character counts as standing. StopRiding(1) clears
  // the ride and the vertical speed and marks the ride as released.
  chara.m_nRiding = 4;
  chara.ApplyGravity();
  EXPECT_DOUBLE_EQ(chara.m_dVy, 0.005);
  EXPECT_EQ(chara.IsStanding(), 1);
  chara.StopRiding(1);
  EXPECT_EQ(chara.m_nRiding, 0);
  EXPECT_EQ(chara.m_dVy, 0);
  EXPECT_EQ(chara.m_bRideReleased, 1);
  // A solid block under the feet.
  cFieldCell& cell = PlayField().blocks.At(20, 21);
  cell.block.m_nBlockType = 1;
  chara.m_pFootBlock = &cell;
  EXPECT_EQ(chara.IsStanding(), 1);
  // A falling knock-back on the ground is dropped; in the air it drives vy.
  chara.m_dKnockY = 1;
  chara.ApplyKnockbackY();
  EXPECT_EQ(chara.m_dKnockY, 0);
  chara.m_pFootBlock = nullptr;
  chara.m_dKnockY = 1;
  chara.m_dVy = 0.5;
  chara.ApplyKnockbackY();
  EXPECT_DOUBLE_EQ(chara.m_dVy, 1.5);
  EXPECT_DOUBLE_EQ(chara.m_dPrevKnockY, 1);
}

// Gravity pauses while the character flies, rises or is knocked upward; a
// downward knock-back leaves it on.
TEST_F(CharaTest, GravityPausesWhileKnockedUpward) {
  // Every case starts rising at -1 so that an added 0.005 is plainly seen. Only a negative
  // knock-back pauses gravity; a positive one does not.
  struct Case {
    const char* name;
    int flying, rising;
    double knockY;
    bool falls;
  } cases[] = {
      {"free", 0, 0, 0, true},
      {"knocked upward", 0, 0, -0.5, false},
      {"knocked downward", 0, 0, 0.5, true},
      {"rising", 0, 1, 0, false},
      {"flying", 1, 0, 0, false},
  };
  for (const Case& c : cases) {
    cComChara& chara = AddChara(MakeType());
    chara.m_bFlying = c.flying;
    chara.m_bRising = c.rising;
    chara.m_dKnockY = c.knockY;
    chara.m_dVy = -1;
    chara.ApplyGravity();
    EXPECT_DOUBLE_EQ(chara.m_dVy, c.falls ? -1 + 0.005 : -1) << c.name;
  }
}

// ---------------------------------------------------------------------------------------
// Death

TEST_F(CharaTest, DeathScoresDropsTheItemAndCutsTheLinks) {
  // The drop item is passed to Setup by pointer and its single command, kind 9, must run when the
  // character dies.
  cEdChara type = MakeType();
  type.m_nScore = 700;
  type.m_nDeathCharaEffect = 3;
  cItemObject drop;  // carried, never marked present by the activity pass
  drop.m_nItemId = 1;
  drop.m_Item.m_nGraphicNo = 2;
  drop.m_Item.m_bShowOverHead = 0;
  drop.m_Item.m_vCommand.push_back(MakeCommand(9, 0));
  cComChara& victim = PlayGlobals().charas.emplace_back();
  victim.Setup(1, type, &drop, 640, 640, 0);
  cComChara& follower = AddChara(MakeType());
  follower.m_pTarget = &victim;
  victim.m_vTargetedBy.push_back(&follower);
  // Traced: 999500 + 700 = 1000200, which is capped to 999999.
  PlayGlobals().nScore = 999500;

  // After the death the follower no longer targets the victim, the victim targets nothing, and
  // P1's list of pursuers holds only the follower. The victim is marked dying with death effect 3,
  // and trigger 3 fires.
  EXPECT_EQ(victim.Die(), 0);
  EXPECT_EQ(PlayGlobals().nScore, 999999);
  EXPECT_EQ(FakeLog().itemCommands, std::vector<int>{9});
  EXPECT_EQ(follower.m_pTarget, nullptr);
  EXPECT_EQ(victim.m_pTarget, nullptr);
  EXPECT_TRUE(P1().m_vTargetedBy.size() == 1u && P1().m_vTargetedBy[0] == &follower);
  EXPECT_EQ(victim.m_bDying, 1);
  EXPECT_EQ(victim.m_nCharaEffect, 3);
  EXPECT_EQ(Triggers(), std::vector<int>{3});
}

TEST_F(CharaTest, DeathAfterTheStageWasClearedKeepsLinks) {
  cEdChara type = MakeType();
  type.m_nDeathCharaEffect = 3;
  cComChara& victim = AddChara(type);
  cComChara& follower = AddChara(MakeType());
  follower.m_pTarget = &victim;
  victim.m_vTargetedBy.push_back(&follower);
  // A death flow that clears the stage.
  victim.m_Type.m_vFlow.push_back(MakeFlow(1, 3, {MakeCommand(kCmdStageClear, 0)}));
  victim.AddFlows(victim.m_Type.m_vFlow, 0, 0, -1);
  victim.m_vFlow[0].m_bRunning = 1;
  FakeLog().onStep = [](cChara&) { PlayGlobals().nCommandResult = 1; };
  // When the death flow clears the stage, Die returns 1 and leaves everything as it was: links,
  // target, dying flag and effect.
  EXPECT_EQ(victim.Die(), 1);
  EXPECT_EQ(follower.m_pTarget, &victim);
  EXPECT_EQ(victim.m_pTarget, &P1());
  EXPECT_EQ(victim.m_bDying, 0);
  EXPECT_EQ(victim.m_nCharaEffect, 0);
}

TEST_F(CharaTest, RemovalForgetsEveryLink) {
  cComChara& a = AddChara(MakeType());
  cComChara& b = AddChara(MakeType());
  // FileChara puts both characters into their faction list, which is where the removal is then
  // checked.
  FileChara(a);
  FileChara(b);
  b.m_pTarget = &a;
  a.m_vTargetedBy.push_back(&b);
  cShotObject shot;
  shot.m_nFaction = 2;
  shot.m_pOwner = &a;
  cShotObject& added = AddShot(shot);
  EXPECT_EQ(PlayGlobals().factionShots[2].at(0), &added);
  // Erasing a's node cuts every link to it: b's target, the shot's owner, the faction list and
  // P1's pursuers. The live-character lookup by key still finds b and P1.
  EraseCharaNode(PlayGlobals().charas.begin());
  EXPECT_EQ(b.m_pTarget, nullptr);
  EXPECT_EQ(added.m_pOwner, nullptr);
  EXPECT_EQ(PlayGlobals().factionCharas[1], std::vector<cChara*>{&b});
  EXPECT_EQ(P1().m_vTargetedBy, std::vector<cChara*>{&b});
  EXPECT_EQ(FindLiveChara(b.m_nKey), &b);
  EXPECT_EQ(FindLiveChara(P1().m_nKey), &P1());
  // Erasing the shot node also takes the shot out of its faction's list.
  EraseShotNode(PlayGlobals().shots.begin());
  EXPECT_TRUE(PlayGlobals().factionShots[2].empty());
}

// ---------------------------------------------------------------------------------------
// Computer characters

TEST_F(CharaTest, ComputerMovesReportLeavingTheField) {
  // The knock speed stands in for the push along x. Result 4 means an edge was crossed and the
  // position was clamped to 0 or to a far x of 1919. Vertical results 7, 8 and 5 tell apart
  // walking below the stage, flying to the field bottom, and flying below the stage.
  struct Case {
    int flying;
    double x, y, vx, vy;
    int xResult, yResult;
  } cases[] = {
      {0, 2, 640, -5, 0, 4, 0},     // pushed past the left field edge: placed at 0
      {0, 1900, 640, 5, 0, 4, 0},   // and the right one
      {0, 640, 950, 0, 1, 0, 7},    // walking below the stage
      {1, 640, 1270, 0, 5, 0, 8},   // flying to the field bottom
      {1, 640, 960, 0, 1, 0, 5},    // flying below the stage: reported, not removed
      {0, 640, 640, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    cEdChara type = MakeType();
    // A fly value of 2 makes the type a flyer; 0 makes it walk.
    type.m_nFly = static_cast<int8_t>(c.flying ? 2 : 0);
    cComChara& chara = AddChara(type, c.x, c.y);
    chara.m_dKnockX = c.vx;
    chara.m_dVy = c.vy;
    EXPECT_EQ(chara.MoveX(), c.xResult) << c.x;
    if (c.xResult == 4) {
      EXPECT_TRUE(chara.m_dX == 0 || chara.m_dFarX == 1919) << chara.m_dX;
    }
    EXPECT_EQ(chara.MoveY(), c.yResult) << c.y;
  }
}

TEST_F(CharaTest, ComputerBoxesFollowTheScale) {
  cEdChara block = MakeType();
  block.m_bBlock = 1;
  // Scale 3 makes a block 3 x 32 = 96 pixels wide. Both its body box and its shot box fill that
  // square from (640, 640), and the bottom edge is inclusive: 640 + 95.
  block.m_nGiant = 3;
  cComChara& b = AddChara(block, 640, 640);
  EXPECT_EQ(b.m_nWidth, 96);
  for (const cCharaBox* box : {&b.m_BodyBox, &b.m_ShotBox}) {
    EXPECT_EQ(box->box.x, 0);
    EXPECT_EQ(box->box.y, 0);
    EXPECT_EQ(box->box.w, 96);
    EXPECT_EQ(box->box.h, 96);
    EXPECT_EQ(box->rect.left, 640);
    EXPECT_EQ(box->rect.bottom, 640 + 95);
  }
  // A walker: the stage's enemy boxes (12 x 24 bottom-aligned, 30 x 30 against shots) in
  // a 16 x 24 hit rectangle, twice as large at scale 2.
  cEdChara walker = MakeType();
  walker.m_nGiant = 2;
  // At scale 2 the stage's 12-wide body box becomes 24 and the 30-wide shot box becomes 60. The
  // base y of 32 - 8 - 24 = 0 aligns the box with the bottom. An x of 640.5 is taken as 640 for
  // the rectangle, whose right edge is inclusive, left + 23.
  cComChara& w = AddChara(walker, 640.5, 640);
  EXPECT_EQ(w.m_BodyBox.base.w, 12);
  EXPECT_EQ(w.m_BodyBox.base.y, 32 - 8 - 24);
  EXPECT_EQ(w.m_BodyBox.box.w, 24);
  EXPECT_EQ(w.m_ShotBox.box.w, 60);
  EXPECT_EQ(w.m_BodyBox.rect.left, 640 + w.m_BodyBox.box.x);
  EXPECT_EQ(w.m_BodyBox.rect.right, w.m_BodyBox.rect.left + 23);
}

TEST_F(CharaTest, ComputerFlowRuns) {
  cEdChara type = MakeType(10);
  type.m_vFlow.push_back(MakeFlow(1, 0, {MakeCommand(kCmdWait, 1)}));
  type.m_vFlow.push_back(MakeFlow(2, 3, {MakeCommand(kCmdWait, 1)}));
  cComChara& chara = AddChara(type);
  // Both flows are marked running. A step answer of 0 keeps a flow going, so each RunFlows pass
  // counts its steps.
  for (cFlowInstance& instance : chara.m_vFlow) instance.m_bRunning = 1;
  FakeLog().stepAnswer = 0;
  auto steps = [] {
    int n = 0;
    for (const std::string& call : FakeLog().calls) n += call == "Step";
    return n;
  };
  // Dying: only the death flow runs.
  EXPECT_EQ(chara.RunFlows(1), 0);
  EXPECT_EQ(steps(), 1);
  // A flow that brings hp to 0 ends the loop at once.
  FakeLog().calls.clear();
  // Losing all 10 hp during a step ends the pass after that one step and returns 1. The remove
  // mark ends the pass the same way and also clears the current-character pointer.
  FakeLog().stepHpLoss = 10;
  EXPECT_EQ(chara.RunFlows(0), 1);
  EXPECT_EQ(steps(), 1);
  // The remove mark too.
  FakeLog().calls.clear();
  FakeLog().stepHpLoss = 0;
  chara.m_nHp = 10;
  FakeLog().onStep = [](cChara& c) { c.m_bRemove = 1; };
  EXPECT_EQ(chara.RunFlows(0), 1);
  EXPECT_EQ(steps(), 1);
  EXPECT_EQ(PlayGlobals().pCurrent, nullptr);
  // An idle walker shows animation 0; a flow without commands is finished.
  EXPECT_EQ(chara.m_Animator.m_nAnime, 0);
  // Clearing the first flow's commands ends it: the next pass marks it as not running.
  chara.m_Type.m_vFlow[0].m_vCommand.clear();
  FakeLog().onStep = nullptr;
  chara.m_bRemove = 0;
  chara.RunFlows(0);
  EXPECT_EQ(chara.m_vFlow[0].m_bRunning, 0);
}

TEST_F(CharaTest, ComputerJumpsOnlyFromTheGround) {
  cComChara& chara = AddChara(MakeType());
  cCommandState state;
  state.m_dSpeed = -2;
  // Any one of the four flags, set to 3, refuses the jump with result 3 and leaves vy at 0. Each
  // flag is cleared again before the next one is tried.
  for (int32_t cChara::*flag : {&cChara::m_bAirborne, &cChara::m_bHeadBump,
                                 &cChara::m_bKnockBack, &cChara::m_nAirborne}) {
    chara.*flag = 3;
    EXPECT_EQ(chara.Jump(state), 3);
    EXPECT_EQ(chara.m_dVy, 0);
    chara.*flag = 0;
  }
  // Jumping from a ride succeeds with result 1. It takes the state's speed as vy, sets the
  // jump-cut flag at once, and ends the ride.
  chara.m_nRiding = 2;
  EXPECT_EQ(chara.Jump(state), 1);
  EXPECT_EQ(chara.m_dVy, -2);
  EXPECT_EQ(chara.m_bJumpCut, 1);
  EXPECT_EQ(chara.m_nRiding, 0);
}

TEST_F(CharaTest, DropItemIconBlinks) {
  cComChara& bare = AddChara(MakeType());
  bare.m_bOnScreen = 1;
  // A character with no drop item never shows the icon.
  EXPECT_EQ(bare.StepDropItemIcon(), 0);
  cComChara& carrier = AddChara(MakeType());
  carrier.m_bOnScreen = 1;
  carrier.m_DropItem.m_nItemId = 2;
  int shown = 0;
  // Over two 96-frame cycles the icon is shown 66 times, 33 in each cycle.
  for (int frame = 0; frame < 96 * 2; ++frame) shown += carrier.StepDropItemIcon();
  EXPECT_EQ(shown, 33 * 2);
}

// ---------------------------------------------------------------------------------------
// The player and the camera

class PlayerTest : public CharaTest {
 protected:
  // Control 0 makes the type the player's. Jump parameter 0 keeps the jump going while the key is
  // held, and parameter 2 gives a height of 64 pixels. One key condition ties the flow to a key.
  // P1 is set up again on every call, so loops can reuse it from a clean state.
  cPlayerChara& SetUpPlayer(int flying = 0) {
    cEdChara type = MakeType();
    type.m_nControl = 0;
    type.m_nFly = static_cast<int8_t>(flying);
    cEdCommand jump = MakeCommand(kCmdJump, 0);
    jump.m_vParam.assign(5, 0);
    jump.m_vParam[0] = 1;  // held through the key sequence
    jump.m_vParam[2] = 4;
    type.m_vFlow.push_back(MakeFlow(1, 0, {jump}));
    type.m_vFlow[0].m_vKeyCond.resize(1);
    cPlayerChara& p1 = P1();
    p1.Setup(1, type, 0, 0);
    p1.m_dX = 640;
    p1.m_dY = 640;
    p1.StepX();
    p1.StepY();
    return p1;
  }
  cCommandState& JumpState() { return P1().m_vFlow[0].m_vState[0]; }
  // One sub-step of the jump command with the key held or not.
  void JumpStep(int held) {
    FakeLog().presenceAnswer = held;
    P1().m_bJumped = 0;
    P1().Jump(JumpState());
  }
};

TEST_F(PlayerTest, CameraKeepsTheViewInsideTheScrollRange) {
  cPlayerChara& p1 = SetUpPlayer();
  cScrollAxis& x = PlayField().axis[0];
  // Traced on the x axis: at x 320 the view starts at 320. Near the far end it stops at 1600 - 640
  // = 960. At 900 it centres the player, 900 - (320 - width / 2).
  p1.m_dX = 320;
  p1.StepX();
  EXPECT_EQ(x.m_dPos, 320);
  p1.m_dX = 1600 - p1.m_nWidth;
  p1.StepX();
  EXPECT_EQ(x.m_dPos, 1600 - 640);
  p1.m_dX = 900;
  p1.StepX();
  EXPECT_EQ(x.m_dPos, 900 - (320 - p1.m_nWidth / 2));
  // Once the axis scrolls by itself, moving the player no longer moves the view.
  x.SetAutoSpeed(1, 10, 10);
  p1.m_dX = 400;
  p1.StepX();
  EXPECT_EQ(x.m_dPos, 900 - (320 - p1.m_nWidth / 2));
}

TEST_F(PlayerTest, FlyingKeepsToTheScrollRangeWalkingToTheStage) {
  // A flyer is held inside the scroll range, so x 400 becomes 480 and StepX returns 0. A walker at
  // 400 is left there and StepX returns 1. At x 100 a walker is held at the stage edge, 320.
  PlayField().axis[0].SetLimits(5, 30, 1, 1);  // scroll range 480..1312
  for (int flying : {0, 1}) {
    cPlayerChara& p1 = SetUpPlayer(flying);
    p1.m_dX = 400;
    const int code = p1.StepX();
    EXPECT_EQ(p1.m_dX, flying ? 480 : 400) << flying;
    EXPECT_EQ(code, flying ? 0 : 1);
    p1.m_dX = 100;
    p1.StepX();
    EXPECT_EQ(p1.m_dX, flying ? 480 : 320);
  }
  // Walking below the stage falls out.
  cPlayerChara& p1 = SetUpPlayer();
  // A walker one pixel above the bottom, y 959, falling at 1, leaves the stage with result 7.
  p1.m_dY = 959;
  p1.m_dVy = 1;
  EXPECT_EQ(p1.MoveY(), 7);
}

TEST_F(PlayerTest, ShortPressCutsTheRiseOnce) {
  cPlayerChara& p1 = SetUpPlayer();
  const double speed = JumpState().m_dSpeed;
  ASSERT_LT(speed, 0);
  // The first held step sets vy to the jump speed. Letting go on the third step cuts it to 0.3 of
  // that speed, once; a later release leaves it as it is.
  JumpStep(1);
  EXPECT_DOUBLE_EQ(p1.m_dVy, speed);
  EXPECT_EQ(p1.m_bJumping, 1);
  JumpStep(1);
  JumpStep(0);  // released early
  EXPECT_DOUBLE_EQ(p1.m_dVy, speed * 0.3);
  EXPECT_EQ(p1.m_bJumpCut, 1);
  JumpStep(0);
  EXPECT_DOUBLE_EQ(p1.m_dVy, speed * 0.3);
}

// A jump driven by a key jumps again on the next press once the player has landed and
// let go of the key, and not while the key stays held.
TEST_F(PlayerTest, KeyedJumpJumpsAgainAfterLandingAndLettingGo) {
  cPlayerChara& p1 = SetUpPlayer();
  const double speed = JumpState().m_dSpeed;
  cFieldCell floor;
  floor.block.m_nGraphicNo = 1;
  floor.block.m_nBlockType = 1;
  // The lambda lands P1 on a solid floor cell that lives outside the field.
  auto land = [&]() {
    p1.m_dVy = 0;
    p1.m_pFootBlock = &floor;
    p1.Land();
  };
  JumpStep(1);
  ASSERT_DOUBLE_EQ(p1.m_dVy, speed);
  land();
  // Holding the key after landing does not start a new jump. Letting go, landing and pressing
  // again does, and marks the command as started.
  for (int i = 0; i < 3; ++i) JumpStep(1);  // still held on the ground
  EXPECT_EQ(p1.m_dVy, 0);
  JumpStep(0);
  land();
  JumpStep(1);
  EXPECT_DOUBLE_EQ(p1.m_dVy, speed);
  EXPECT_EQ(JumpState().m_bStarted, 1);
}

TEST_F(PlayerTest, HeldJumpKeysAreReadWithThePlayersFacing) {
  for (int right : {1, 0}) {
    cPlayerChara& p1 = SetUpPlayer();
    p1.m_bFacingRight = right;
    JumpStep(1);
    // The player's facing reaches the key reading as its facing-left flag: 0 when facing right and
    // 1 when facing left.
    EXPECT_EQ(FakeLog().presenceFacingLeft, right ? 0 : 1) << right;
  }
}

TEST_F(PlayerTest, LongPressIsCappedAndBlockedJumpsDoNothing) {
  cPlayerChara& p1 = SetUpPlayer();
  // Holding for the whole duration caps the rise: the jump-cut flag is set and further holding is
  // refused, so a later release changes nothing.
  const int32_t frames = JumpState().m_nDuration;
  for (int i = 0; i < frames; ++i) JumpStep(1);
  EXPECT_EQ(p1.m_bJumpCut, 1);
  EXPECT_EQ(p1.m_bHoldAllowed, 0);
  const double vy = p1.m_dVy;
  JumpStep(0);
  EXPECT_DOUBLE_EQ(p1.m_dVy, vy);  // no cut after the cap

  for (int blocker = 0; blocker < 2; ++blocker) {
    cPlayerChara& p = SetUpPlayer();
    (blocker == 0 ? p.m_bNoJump : p.m_bKnockBack) = 1;
    JumpStep(1);
    EXPECT_EQ(p.m_dVy, 0);
    EXPECT_EQ(p.m_bJumping, 0);
  }
}

TEST_F(PlayerTest, RidingJumpWaitsForTheLastSubStep) {
  cPlayerChara& p1 = SetUpPlayer();
  const double speed = JumpState().m_dSpeed;
  // While riding, the jump waits: at sub-step 4 nothing happens and the ride goes on. At sub-step
  // 10 the jump starts, slightly faster than the plain jump speed, and the ride ends.
  p1.m_nRiding = 3;
  PlayGlobals().nSubStep = 4;
  JumpStep(1);
  EXPECT_EQ(p1.m_dVy, 0);
  EXPECT_EQ(p1.m_nRiding, 3);
  EXPECT_EQ(JumpState().m_bStarted, 0);
  PlayGlobals().nSubStep = 10;
  JumpStep(1);
  EXPECT_DOUBLE_EQ(p1.m_dVy, speed * 1.0199999809265137);
  EXPECT_EQ(p1.m_nRiding, 0);
  EXPECT_EQ(JumpState().m_bStarted, 1);
}

TEST_F(PlayerTest, TypeTwoJumpHeightFollowsTheMoveSpeed) {
  cPlayerChara& p1 = SetUpPlayer();
  cEdCommand& jump = p1.m_Type.m_vFlow[0].m_vCommand[0];
  // Type-2 parameters choose the height from the walking speed. Standing still gives 2 x 16
  // pixels, and a walking speed of -0.2 gives 6 x 16.
  jump.m_vParam = cVector<int32_t>({2, 20, 6, 5, 2});  // fast 2 px/sub-step: 6; slow: 2
  p1.m_dMoveVx = 0;
  JumpStep(1);
  EXPECT_DOUBLE_EQ(JumpState().m_dSpeed, JumpSpeedFor(2 * 16, 0));
  p1.m_dMoveVx = -0.2;
  // The jumped flag is cleared directly so that the second jump is worked out again from the new
  // walking speed.
  p1.m_bJumped = 0;
  p1.Jump(JumpState());
  EXPECT_DOUBLE_EQ(JumpState().m_dSpeed, JumpSpeedFor(6 * 16, 0));
}

TEST_F(PlayerTest, QueuedItemCommandRunsOnceAfterTheFlows) {
  cPlayerChara& p1 = SetUpPlayer();
  p1.m_vFlow[0].m_bRunning = 1;
  FakeLog().stepAnswer = 0;
  // The queued item command must run once, between the first pass's step and the second pass's
  // step, and must not be run again.
  p1.m_vQueuedItemCommands.push_back(MakeCommand(1, 0));
  p1.RunFlows(0);
  p1.RunFlows(0);
  std::vector<std::string> calls;
  for (const std::string& call : FakeLog().calls) {
    if (call == "Step" || call == "ItemCmdChangeFlow") calls.push_back(call);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"Step", "ItemCmdChangeFlow", "Step"}));
}

TEST_F(PlayerTest, ModeChangesAndTheBoxList) {
  cPlayerChara& p1 = SetUpPlayer();
  EXPECT_EQ(p1.m_nWidth, 16);
  EXPECT_EQ(p1.m_nHeight, 24);
  // Mode 1 sets a grace count of 2 and a height of 16. Going back to mode 0 zeroes vx and the
  // vertical walking speed.
  p1.SetMode(1, 0);
  EXPECT_EQ(p1.m_nModeGrace, 2);
  EXPECT_EQ(p1.m_nHeight, 16);
  p1.m_dVx = p1.m_dMoveVy = 1;
  p1.SetMode(0, 0);
  EXPECT_EQ(p1.m_dVx, 0);
  EXPECT_EQ(p1.m_dMoveVy, 0);
  // Largest box first: hit 16 x 24 = body 16 x 24, item 16 x 16, shot 12 x 8.
  EXPECT_EQ(p1.m_aBoxDisplay[0].nKind, 0);
  EXPECT_EQ(p1.m_aBoxDisplay[1].nKind, 1);
  EXPECT_EQ(p1.m_aBoxDisplay[2].nKind, 2);
  EXPECT_EQ(p1.m_aBoxDisplay[3].nKind, 3);
  EXPECT_EQ(p1.m_aBoxDisplay[3].nColor, 216);  // the stage's shot-box colour 2
}

// ---------------------------------------------------------------------------------------
// Conditions of the play scene's owners

cEdCondition CharaVarEquals(int index, int value) {
  // Builds an equality condition (compare 0) of kind 3 on the variable at index, against value.
  cEdCondition condition;
  condition.m_nKind = 3;
  condition.m_nIndex = static_cast<int16_t>(index);
  condition.m_nValue = value;
  condition.m_nCompare = 0;
  return condition;
}

TEST_F(CharaTest, OwnerConditionsReadTheirSubjects) {
  cEdChara sticky = MakeType();
  sticky.m_vCondition.push_back(CharaVarEquals(1, 5));
  // A latched type stays present once its condition has held, even after it turns false. An
  // unlatched copy is marked absent and loses its run mark while the condition is false.
  sticky.m_bLatch = 1;
  cEdChara plain = sticky;
  plain.m_bLatch = 0;
  cComChara& s = AddChara(sticky);
  cComChara& p = AddChara(plain);
  s.m_vVar[1] = p.m_vVar[1] = 5;
  cVector<uint8_t> marks;
  MarkActiveObjects(marks);
  EXPECT_EQ(s.m_bPresent + p.m_bPresent, 2);
  s.m_vVar[1] = p.m_vVar[1] = 0;
  MarkActiveObjects(marks);
  EXPECT_EQ(s.m_bPresent, 1);  // held once, holds for good
  EXPECT_EQ(p.m_bPresent, 0);  // gone while false
  EXPECT_EQ(p.m_bRunMark, 0);

  // Items and blocks read P1's variables; a flow the character it belongs to.
  cItemObject& item = PlayGlobals().items.emplace_back();
  item.m_Item.m_vCondition.push_back(CharaVarEquals(2, 9));
  cFieldCell& cell = PlayField().blocks.At(20, 20);
  cell.block.m_vCondition.push_back(CharaVarEquals(2, 9));
  cell.block.m_nBlockType = 1;
  // Item and block conditions read P1's variables, not those of the character the item or block
  // belongs to. They hold only after P1's variable 2 is set to 9, and the block's hit type follows
  // them.
  p.m_vVar[2] = 9;
  EXPECT_EQ(CheckItemCond(item), 0);
  EXPECT_EQ(CheckBlockCond(cell), 0);
  EXPECT_EQ(GetBlockHitType(cell, 0, PlayField().blockSubject), 0);
  P1().m_vVar[2] = 9;
  EXPECT_EQ(CheckItemCond(item), 1);
  EXPECT_EQ(CheckBlockCond(cell), 1);
  EXPECT_EQ(GetBlockHitType(cell, 0, PlayField().blockSubject), 1);
  cFlowInstance flow;
  cEdFlow definition = MakeFlow(1, 0, {});
  definition.m_vCondition.push_back(CharaVarEquals(2, 9));
  // A flow condition reads the character passed with it: p, whose variable 2 is 9, passes, and s
  // does not.
  flow.m_pFlow = &definition;
  EXPECT_EQ(CheckFlowCond(flow, p), 1);
  EXPECT_EQ(CheckFlowCond(flow, s), 0);
}

// ---------------------------------------------------------------------------------------
// The movement commands' geometry from the character's centre

TEST_F(CharaTest, AimingAndHomingFromTheCentre) {
  cComChara& chara = AddChara(MakeType(), 640, 640);  // 16 x 24: centre (648, 652)
  cEdCommand command = MakeCommand(kCmdChargeMove, 1);
  NewMove(command);
  command.GetMove()->m_bUntilTarget = 1;
  cCommandState state;
  state.m_pCommand = &command;
  state.m_dSpeed = 2;
  state.m_nCallsLeft = 9;
  // Aiming at (748, 652), straight right of the centre, gives vx equal to the speed, 2, and vy 0.
  EXPECT_EQ(chara.AimAt(state, &chara, 748, 652, 0, 1), 0);
  EXPECT_DOUBLE_EQ(state.m_dVx, 2);
  EXPECT_EQ(state.m_dVy, 0);
  // Within one step: placed on the target and the command ends.
  EXPECT_EQ(chara.AimAt(state, &chara, 649, 653, 0, 1), 1);
  EXPECT_DOUBLE_EQ(chara.CentreX(), 649);
  EXPECT_DOUBLE_EQ(chara.CentreY(), 653);
  EXPECT_EQ(state.m_nCallsLeft, 0);
  EXPECT_EQ(state.m_dVx, 0);

  state.m_nCallsLeft = 9;
  // Homing on x alone sets vx to -2 toward 600. Homing on y within one step snaps y to 654 and
  // leaves x at 649.
  EXPECT_EQ(chara.HomeTowardX(state, &chara, 600, 0, 1), 0);
  EXPECT_DOUBLE_EQ(state.m_dVx, -2);
  EXPECT_EQ(chara.HomeTowardY(state, &chara, 654, 0, 1), 1);
  EXPECT_DOUBLE_EQ(chara.CentreY(), 654);
  EXPECT_DOUBLE_EQ(chara.CentreX(), 649);

  // The move target: the centre plus the offsets on the axes the record selects.
  state.m_nTargetX = 32;
  state.m_nTargetY = -16;
  double x = 0, y = 0;
  chara.GetMoveTarget(x, y, state);
  EXPECT_DOUBLE_EQ(x, 649 + 32);
  EXPECT_DOUBLE_EQ(y, 654 - 16);
  command.GetMove()->m_bTargetXOn = 0;
  chara.GetMoveTarget(x, y, state);
  EXPECT_DOUBLE_EQ(x, 649);
  EXPECT_DOUBLE_EQ(y, 654 - 16);
}

TEST_F(CharaTest, ShotsAndNearestCharacters) {
  cShotObject shot;
  shot.m_nFaction = 3;
  // AddShot adds the shot both to the shot list and to its faction's list, here faction 3.
  cShotObject& added = AddShot(shot);
  EXPECT_EQ(PlayGlobals().shots.size(), 1u);
  EXPECT_EQ(PlayGlobals().factionShots[3], std::vector<cShotObject*>{&added});
  EXPECT_EQ(ShotSheetIndex(4, 1, 1), 22);
  EXPECT_EQ(ShotSheetIndex(4, 1, 0), 4);
  EXPECT_EQ(ShotSheetIndex(4, 0, 1), 4);

  // Only characters that are present and on screen with an updated screen rectangle are
  // considered. b at x 700 is nearer than a at 900 until b is dying, and then a is chosen.
  cComChara& a = AddChara(MakeType(), 900, 640);
  cComChara& b = AddChara(MakeType(), 700, 640);
  for (cComChara* c : {&a, &b}) {
    c->m_bPresent = c->m_bOnScreen = 1;
    c->UpdateScreenRect();
  }
  cComChara& me = AddChara(MakeType(), 640, 640);
  me.UpdateScreenRect();
  EXPECT_EQ(me.FindNearestChara(PlayGlobals().charas), &b);
  b.m_bDying = 1;
  EXPECT_EQ(me.FindNearestChara(PlayGlobals().charas), &a);
}

// ---------------------------------------------------------------------------------------
// Drawing: what reaches the canvas and how the displays are timed

// Records the plain copies and the half-transparent ones (effect kind 14).
class RecordingCanvas : public cQuietCanvas {
 public:
  // Keeps the source surface and the destination rectangle of each copy, in call order, so a case
  // can tell which surface was used and where it was drawn.
  struct Blit {
    DDSURFACEDATA* src;
    int x, y, w, h;
  };
  // Plain copies, stretched copies and half-transparent copies all go into the same list.
  void BltFast(DDSURFACEDATA*, int x, int y, int w, int h, DDSURFACEDATA* src, int, int,
               int) override {
    blits.push_back({src, x, y, w, h});
  }
  void StretchBlt(DDSURFACEDATA*, int x, int y, int w, int h, DDSURFACEDATA* src, int, int, int,
                  int, int) override {
    blits.push_back({src, x, y, w, h});
  }
  void AlphaBltHalf(DDSURFACEDATA*, int x, int y, int w, int h, DDSURFACEDATA* src, int, int,
                    int) override {
    blits.push_back({src, x, y, w, h});
  }
  std::vector<Blit> blits;
};

class DrawTest : public CharaTest {
 protected:
  // Every table entry points to its own int, so each of the 71 surfaces has a distinct address to
  // compare. Entry 44 is set as the mark surface.
  void SetUp() override {
    CharaTest::SetUp();
    PlayGlobals().pCanvas = &canvas_;
    PlayGlobals().surfaceTable.assign(71, nullptr);
    for (int i = 0; i < 71; ++i) {
      PlayGlobals().surfaceTable[static_cast<size_t>(i)] =
          reinterpret_cast<DDSURFACEDATA*>(&fakeSurfaces_[i]);
    }
    CharaDrawSurfaces().pMark = Surface(44);
    effect_.m_nKind = 14;  // "半透明": ends when its state does
  }
  // The draw surfaces are shared by all cases, so they are reset before the base fixture tears
  // down.
  void TearDown() override {
    CharaDrawSurfaces() = cCharaDrawSurfaces();
    CharaTest::TearDown();
  }
  DDSURFACEDATA* Surface(int entry) { return PlayGlobals().surfaceTable[static_cast<size_t>(entry)]; }
  // Starts effect 5, then points it at this fixture's half-transparent record so that the effect
  // ends when its state does.
  void StartTestEffect(cChara& chara) {
    chara.StartEffect(5, 0, 0);
    chara.m_Effect.m_pRecord = &effect_;
  }

  RecordingCanvas canvas_;
  int fakeSurfaces_[71] = {};
  cEdCharaEffect effect_;
};

TEST_F(DrawTest, HiddenTransparentFixedAndMarked) {
  // Traced: sheet 1 is read from table entry 22. A character facing left is drawn with a plain
  // copy at x 640 - the graphic box's x offset - 320.
  cComChara& chara = AddChara(MakeType(), 640.5, 640);
  chara.Draw(nullptr, 0);
  ASSERT_EQ(canvas_.blits.size(), 1u);
  // Character sheet 1 (system memory: entry 22), facing left: the plain copy.
  EXPECT_EQ(canvas_.blits[0].src, Surface(22));
  EXPECT_EQ(canvas_.blits[0].x, 640 - chara.m_anGraphicBox[0] - 320);

  // Hidden or transparent: nothing drawn, the effect still steps and ends.
  for (int transparent : {0, 1}) {
    canvas_.blits.clear();
    chara.m_bHidden = transparent ? 0 : 1;
    chara.m_Type.m_bTransparent = static_cast<uint8_t>(transparent);
    StartTestEffect(chara);
    // The two draws step the effect to its end, so the effect number returns to 0 even though
    // nothing is drawn.
    chara.Draw(nullptr, 0);
    chara.Draw(nullptr, 0);
    EXPECT_TRUE(canvas_.blits.empty());
    EXPECT_EQ(chara.m_nCharaEffect, 0);
  }
  chara.m_bHidden = 0;
  chara.m_Type.m_bTransparent = 0;

  // A screen-fixed axis and the mark over the graphic.
  canvas_.blits.clear();
  // With x fixed to the screen the graphic is drawn at 100. The mark is then drawn from entry 44
  // at the same x, 32 pixels wide.
  chara.m_bFixedX = 1;
  chara.m_nFixedX = 100;
  chara.m_Type.m_nMarkMode = 1;
  chara.m_Type.m_nMarkCell = 16;
  chara.Draw(nullptr, 0);
  ASSERT_EQ(canvas_.blits.size(), 2u);
  EXPECT_EQ(canvas_.blits[0].x, 100);
  EXPECT_EQ(canvas_.blits[1].src, Surface(44));
  EXPECT_EQ(canvas_.blits[1].x, 100);
  EXPECT_EQ(canvas_.blits[1].w, 32);
}

TEST_F(DrawTest, DyingDisplays) {
  // A computer character without a death effect is gone at once; with one, when it ends.
  cComChara& chara = AddChara(MakeType());
  // A computer character with no effect answers 1 at once. With one it answers 0, then 0 again for
  // a held frame that does not step, then 1 when the effect ends.
  EXPECT_EQ(chara.DrawDying(nullptr, 0), 1);
  StartTestEffect(chara);
  EXPECT_EQ(chara.DrawDying(nullptr, 0), 0);
  EXPECT_EQ(chara.DrawDying(nullptr, 1), 0);  // held: no step
  EXPECT_EQ(chara.DrawDying(nullptr, 0), 1);

  // The player: its effect, then the frame rate + 1 frames more.
  cPlayerChara& p1 = P1();
  // As the player, the effect lasts 2 frames. Then 61 counted frames follow, the frame rate plus
  // 1, and the held frame at 10 adds one more call: 62.
  p1.m_nComputer = 0;
  StartTestEffect(p1);
  PlayGlobals().nFrameRate = 60;
  int frames = 0;
  while (p1.m_nCharaEffect != 0) {
    EXPECT_EQ(p1.DrawDying(nullptr, 0), 0);
    ++frames;
  }
  EXPECT_EQ(frames, 2);
  int after = 0;
  for (int result = 0; result == 0; ++after) {
    result = p1.DrawDying(nullptr, after == 10 ? 1 : 0);  // one held frame counts nothing
  }
  EXPECT_EQ(after, 61 + 1);
}

TEST_F(DrawTest, EffectsStepWithoutADisplay) {
  // With no canvas, Draw leaves the effect at 5. StepEffectOnly then steps it, ends it and returns
  // 1.
  PlayGlobals().pCanvas = nullptr;
  cComChara& chara = AddChara(MakeType());
  StartTestEffect(chara);
  chara.Draw(nullptr, 0);
  EXPECT_EQ(chara.m_nCharaEffect, 5);
  EXPECT_EQ(chara.StepEffectOnly(0), 1);
  EXPECT_EQ(chara.m_nCharaEffect, 0);
  EXPECT_TRUE(canvas_.blits.empty());
}

TEST_F(DrawTest, DropItemIconAndSightMask) {
  cComChara& chara = AddChara(MakeType());
  chara.m_bOnScreen = 1;
  chara.m_DropItem.m_nItemId = 1;
  chara.m_DropItem.m_Item.m_nGraphicKind = 2;
  chara.UpdateScreenRect();
  // Over 96 frames the icon is drawn 33 times from entry 42, each 16 pixels wide.
  for (int frame = 0; frame < 96; ++frame) chara.DrawDropItemIcon(nullptr);
  EXPECT_EQ(canvas_.blits.size(), 33u);
  EXPECT_EQ(canvas_.blits[0].src, Surface(42));  // the small item sheet
  EXPECT_EQ(canvas_.blits[0].w, 16);

  // The mask is centred on the player and clamped to its own size.
  cPlayerChara& p1 = P1();
  // Traced: the mask source is the screen centre (640, 480), less half the 32-pixel box, less the
  // screen position, giving 320 and 240.
  p1.m_anGraphicBox[2] = p1.m_anGraphicBox[3] = 32;
  p1.m_anScreenRect[cGameObject::kLeft] = 304;
  p1.m_anScreenRect[cGameObject::kTop] = 224;
  int32_t sx = 0, sy = 0;
  p1.SightMaskSource(1280, 960, sx, sy);
  EXPECT_EQ(sx, 640 - 16 - 304);
  EXPECT_EQ(sy, 480 - 16 - 224);
  // Sight kind 2 with radius 64, facing right, moves x by 16 - 64.
  p1.m_Type.m_nSight = 2;
  p1.m_dSightRadius = 64;
  p1.m_bFacingRight = 1;
  p1.SightMaskSource(1280, 960, sx, sy);
  EXPECT_EQ(sx, 640 - 16 - 304 + (16 - 64));
  // A screen left of -2000 would push the source past the mask, so it is clamped to 640.
  p1.m_anScreenRect[cGameObject::kLeft] = -2000;
  p1.SightMaskSource(1280, 960, sx, sy);
  EXPECT_EQ(sx, 640);
}

}  // namespace
