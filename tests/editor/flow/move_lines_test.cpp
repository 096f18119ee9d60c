// The lines of the wait, movement, direction-change, jump and run-code commands, hostile
// stored values included, and the distance-to-speed rule of the linear movement pages.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/flow/command_lines.h"
#include "editor/flow/move_lines.h"
#include "project/move_shot.h"

namespace {

// A command of the type as a new row has it, with a movement record, changed by `set`.
cEdCommand Command(int type, int tenths, const std::function<void(cEdCommand&, cEdMove&)>& set) {
  // The time argument becomes the row's time; NewMove adds the default movement record before
  // `set` changes the command or the record, so cases without a callback show the defaults, such
  // as speed 10.
  cEdCommand command = BlankCommand(0, type, tenths);
  NewMove(command);
  if (set) set(command, *command.GetMove());
  return command;
}

TEST(MoveLines, LineOfEachCommand) {
  using C = cEdCommand;
  using M = cEdMove;
  // Built without NewMove, these rows have no movement record, and their lines end after the
  // command's name.
  cEdCommand noMove = BlankCommand(0, kCmdLineMove, 7);
  cEdCommand noCircle = BlankCommand(0, kCmdCircleMove, 8);
  cEdCommand shortTurn = BlankCommand(0, kCmdTurn, 1);
  // Turn and jump rows read their own parameters rather than the record: an empty list, or one of
  // only three values, gives a line without details.
  shortTurn.m_vParam.clear();
  cEdCommand shortJump = BlankCommand(0, kCmdJump, 1);
  shortJump.m_vParam.resize(3);
  shortJump.m_bParallel = 1;
  struct Case {
    const char* what;
    cEdCommand command;
    std::string line;
  } cases[] = {
      {"wait", Command(kCmdWait, 10, nullptr), "10 ◆ ウエイト ◆"},
      {"parallel wait", Command(kCmdWait, 5, [](C& c, M&) { c.m_bParallel = 1; }),
       "P-5 ◆ ウエイト ◆"},
      {"movement disable", Command(kCmdStopMove, 30, nullptr), "30 ◆ 移動の無効化 ◆"},
      // Linear moves.
      {"direction, time and speed",
       Command(kCmdLineMove, 30, [](C&, M& m) { m.m_nDirection = 3, m.m_nSpeed = 20; }),
       "30 ◆ 直線移動 ◆ 右 時30 速20"},
      {"angle after the direction, time and distance",
       Command(kCmdLineMove, 30,
               [](C&, M& m) { m.m_nAngle = 45, m.m_nTimingMode = 1, m.m_nDistance = 8; }),
       "30 ◆ 直線移動 ◆ 前45 時30 距8"},
      {"target, speed and distance",
       Command(kCmdLineMove, 1,
               [](C&, M& m) {
                 // Timing 2 shows the time as an estimate marked ?: distance 10 at 16 dots each
                 // over speed 20 is 8, and 8 divided by 0.6 gives 13.3; the homing 0.8 (10 dots
                 // over 20 is 0.5) and the circle 30.0 (360 over 20 is 18) follow the same way.
                 m.m_nDirMode = 1, m.m_nTargetX = 5, m.m_nTargetY = -2, m.m_nTimingMode = 2;
                 m.m_nSpeed = 20, m.m_nDistance = 10;
               }),
       "13.3? ◆ 直線移動 ◆ 目標(5,-2) 速20 距10"},
      {"target X only, parallel",
       Command(kCmdLineMove, 1,
               [](C& c, M& m) {
                 // With its Y flag off, the target shows - in place of Y; the X value stays.
                 c.m_bParallel = 1, m.m_nDirMode = 1, m.m_nTargetX = 5, m.m_bTargetYOn = 0;
                 m.m_nTimingMode = 2, m.m_nSpeed = 20, m.m_nDistance = 10;
               }),
       "P-13.3? ◆ 直線移動 ◆ 目標(5,-) 速20 距10"},
      {"neither target",
       Command(kCmdLineMove, 2,
               [](C&, M& m) { m.m_nDirMode = 1, m.m_bTargetXOn = 0, m.m_bTargetYOn = 0; }),
       "2 ◆ 直線移動 ◆ 目標(-,-) 時2 速10"},
      {"homing in dots",
       Command(kCmdHomingMove, 1,
               [](C&, M& m) {
                 // Distance unit 1 counts in dots: the distance gets the dot suffix and is not
                 // multiplied by 16 in the estimate.
                 m.m_nTimingMode = 2, m.m_nSpeed = 20, m.m_nDistance = 10, m.m_nDistanceUnit = 1;
               }),
       "0.8? ◆ 誘導移動 ◆ 速20 距10dot"},
      {"ground turn",
       Command(kCmdGroundMove, 50, [](C&, M& m) { m.m_nDirection = 3, m.m_nSpeed = 15; }),
       "50 ◆ 地上折り返し移動 ◆ 時50 速15"},
      {"charge, time and distance in dots",
       Command(kCmdChargeMove, 4,
               [](C&, M& m) { m.m_nTimingMode = 1, m.m_nDistance = 3, m.m_nDistanceUnit = 1; }),
       "4 ◆ 突撃移動 ◆ 時4 距3dot"},
      {"avoid move shows its target whatever is on",
       Command(kCmdAvoidMove, 6,
               [](C&, M& m) {
                 // Unlike the linear move, whose flags when off give (-,-), the avoid move prints
                 // both target values regardless of its flags.
                 m.m_nDirMode = 1, m.m_bTargetXOn = 0, m.m_bTargetYOn = 0;
                 m.m_nTargetX = 3, m.m_nTargetY = 4;
               }),
       "6 ◆ 画面外回避移動 ◆ 目標(3,4) 時6 速10"},
      // Circle moves: the start angle in the angle, the end angle in the distance.
      {"new circle",
       Command(kCmdCircleMove, 1,
               [](C&, M& m) { m.m_nTimingMode = 1, m.m_nSpeed = 20, m.m_nDistance = 360; }),
       "30.0? ◆ 円移動 ◆ 速20 角0～360"},
      {"circle by time",
       Command(kCmdCircleMove, 40, [](C&, M& m) { m.m_nAngle = -90, m.m_nDistance = 90; }),
       "40 ◆ 円移動 ◆ 時40 角-90～90"},
      {"circle at speed 0",
       Command(kCmdCircleMove, 1,
               [](C& c, M& m) {
                 // Speed 0 still gives a line, with an estimate of 0.0.
                 c.m_bParallel = 1, m.m_nTimingMode = 1, m.m_nSpeed = 0, m.m_nDistance = 360;
               }),
       "P-0.0? ◆ 円移動 ◆ 速0 角0～360"},
      {"circle backwards",
       Command(kCmdCircleMove, 1,
               [](C&, M& m) {
                 // The end angle -450 lies 360 below the start of -90, so the sweep and the
                 // estimate are negative: -360 over 20 is -18, shown as -30.0.
                 m.m_nTimingMode = 1, m.m_nSpeed = 20, m.m_nAngle = -90, m.m_nDistance = -450;
               }),
       "-30.0? ◆ 円移動 ◆ 速20 角-90～-450"},
      // Direction change and jump, by their parameters.
      {"new direction change",
       Command(kCmdTurn, 1, [](C& c, M&) { c.m_vParam[0] = 5; }),
       "1 ◆ 向き変更 ◆ 最後にブロックが当たった方の逆を向く"},
      {"parallel turn right",
       Command(kCmdTurn, 3, [](C& c, M&) { c.m_bParallel = 1, c.m_vParam[0] = 1; }),
       "P-3 ◆ 向き変更 ◆ 右を向く"},
      {"new jump",
       Command(kCmdJump, 1,
               [](C& c, M&) { c.m_bParallel = 1, c.m_vParam[2] = 7, c.m_vParam[4] = 4; }),
       "P-? ◆ ジャンプ ◆ 高さ7"},
      {"jump by the key", Command(kCmdJump, 1, [](C& c, M&) {
         // A jump shows ? for its time; kinds 0 and 1 show the height from parameter 2 alone.
         c.m_vParam[0] = 1, c.m_vParam[2] = 7, c.m_vParam[4] = 4; }),
       "? ◆ ジャンプ ◆ 高さ7"},
      {"jump by speed",
       Command(kCmdJump, 1,
               [](C& c, M&) {
                 // Kind 2 shows a range from parameter 4 to parameter 2, here 4～7.
                 c.m_bParallel = 1, c.m_vParam[0] = 2, c.m_vParam[2] = 7, c.m_vParam[4] = 4;
               }),
       "P-? ◆ ジャンプ ◆ 高さ4～7"},
      {"run code",
       Command(kCmdCode, 0, [](C& c, M&) { c.m_bParallel = 1, c.m_strText = "C5 = rand(0,5)"; }),
       "P-0 ◆ コードの実行 ◆ C5 = rand(0,5)"},
      // Hostile rows: no movement record, names outside their tables, short parameter lists.
      {"straight move without its record", noMove, "7 ◆ 直線移動 ◆"},
      {"circle without its record", noCircle, "8 ◆ 円移動 ◆"},
      {"direction 13", Command(kCmdLineMove, 3, [](C&, M& m) { m.m_nDirection = 13; }),
       "3 ◆ 直線移動 ◆  時3 速10"},
      {"direction -1", Command(kCmdAvoidMove, 3, [](C&, M& m) { m.m_nDirection = -1; }),
       "3 ◆ 画面外回避移動 ◆  時3 速10"},
      {"direction setting 5", Command(kCmdLineMove, 3, [](C&, M& m) { m.m_nDirMode = 5; }),
       "3 ◆ 直線移動 ◆ 時3 速10"},
      {"timing setting 9", Command(kCmdLineMove, 3, [](C&, M& m) { m.m_nTimingMode = 9; }),
       "3 ◆ 直線移動 ◆ 前"},
      {"turn 6", Command(kCmdTurn, 1, [](C& c, M&) { c.m_vParam[0] = 6; }), "1 ◆ 向き変更 ◆ "},
      {"turn -1", Command(kCmdTurn, 1, [](C& c, M&) { c.m_vParam[0] = -1; }),
       "1 ◆ 向き変更 ◆ "},
      {"turn without parameters", shortTurn, "1 ◆ 向き変更 ◆"},
      {"jump kind 3", Command(kCmdJump, 1, [](C& c, M&) { c.m_vParam[0] = 3; }),
       "? ◆ ジャンプ ◆"},
      {"jump with three parameters", shortJump, "P-? ◆ ジャンプ ◆"},
  };
  for (const Case& c : cases) EXPECT_EQ(CommandLineText(c.command), c.line) << c.what;

  // A code of 10,000 bytes is in its line whole.
  cEdCommand code = BlankCommand(0, kCmdCode, 0);
  code.m_strText = std::string(10000, '1');
  EXPECT_EQ(CommandLineText(code), "0 ◆ コードの実行 ◆ " + code.m_strText);
}

TEST(MoveLines, DistanceToSpeedRule) {
  // At timing 2, the ratio of distance to speed must be at least 0.1 in size, of either sign: with
  // unit 0 each distance counts 16 dots, so 16 over 160 passes and 16 over 161 fails; with unit 1,
  // 1 over 10 passes and 1 over 11 fails.
  struct Case {
    int timing, distance, speed, unit;
    bool accepted;
  } cases[] = {
      {2, 1, 160, 0, true},    // 16 dots over 160: 0.10
      {2, 1, -160, 0, true},   // -0.10
      {2, 1, 161, 0, false},
      {2, 1, 11, 1, false},    // 1 dot over 11: 0.09
      {2, 1, 10, 1, true},
      {2, 64, 0, 0, false},    // speed 0: ratio 0
      {0, 1, 200, 1, true},    // the other timing settings are never refused
      {1, 1, 0, 1, true},
  };
  for (const Case& c : cases) {
    // The distance and speed are narrowed to 16 bits, as the rule takes them.
    EXPECT_EQ(MoveRatioAccepted(c.timing, static_cast<int16_t>(c.distance),
                                static_cast<int16_t>(c.speed), c.unit),
              c.accepted)
        << c.timing << " " << c.distance << " " << c.speed << " " << c.unit;
  }
  // MoveRatio takes distance, speed and unit: 1 × 16 over 160 is 0.1, speed 0 yields 0, and 10
  // over 4 in dots is 2.5.
  EXPECT_DOUBLE_EQ(MoveRatio(1, 160, 0), 0.1);
  EXPECT_DOUBLE_EQ(MoveRatio(64, 0, 0), 0.0);
  EXPECT_DOUBLE_EQ(MoveRatio(10, 4, 1), 2.5);
}

}  // namespace
