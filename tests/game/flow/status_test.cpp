// Status operations in three widths, the command "ステータスの操作", the condition
// "ステータス条件" and the distance condition.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/flow/status.h"
#include "project/condition.h"
#include "tests/game/flow/expr_world.h"

namespace {

// Each world in these tests is built with this seed, and the random cases expect that world to
// hand out this same first draw.
constexpr uint32_t kSeed = 777;
int FirstDraw() {
  cRandom random;
  random.Seed(kSeed);
  return random.Next();
}

// Width is the stored value's size in bytes (1, 2 or 4, picking int8_t, int16_t or int32_t below);
// low and high are the bounds the result is clamped to; the operand is 64-bit so that operands
// past int32 can be tried.
struct OpCase {
  int width;
  int32_t start;
  int op;
  int64_t operand;
  int32_t low, high;
  int32_t expected;
};

TEST(StatusTest, ApplyStatusOpInEveryWidth) {
  // Expected values show the result is clamped to the bounds, not wrapped to the width. For
  // example, 600000 × 2 = 1200000 becomes 999999, and 10 − 25 = −15 stops at the low bound 0.
  // Division and modulo by 0 leave the value as it was, both truncate toward zero (−7 / 2 is −3,
  // −10 % 3 is −1), and an unknown operation code changes nothing.
  const OpCase cases[] = {
      {4, 3, kOpSet, 5, -999999, 999999, 5},
      {4, 10, kOpAdd, 5, -999999, 999999, 15},
      {4, 10, kOpSub, 25, 0, 999999, 0},
      {4, 600000, kOpMul, 2, -999999, 999999, 999999},
      {4, 65536, kOpMul, 65536, -999999, 999999, 999999},  // wraps to 0 in 32 bits
      {4, -65536, kOpMul, 65536, -999999, 999999, -999999},
      {4, 7, kOpDiv, 2, -999999, 999999, 3},
      {4, -7, kOpDiv, 2, -999999, 999999, -3},
      {4, 7, kOpDiv, 0, -999999, 999999, 7},
      {4, -7, kOpMod, 2, -999999, 999999, -1},
      {4, 7, kOpMod, 0, -999999, 999999, 7},
      {4, 95, kOpPercent, 50, -999999, 999999, 48},    // 47.5 rounds away from zero
      {4, -95, kOpPercent, 50, -999999, 999999, -48},
      {4, 101, kOpPercent, 10, -999999, 999999, 10},   // 10.1
      {4, 999999, kOpPercent, 999999, -999999, 999999, 999999},
      {4, INT32_MAX, kOpAdd, INT32_MAX, -999999, 999999, 999999},
      {4, INT32_MIN, kOpDiv, -1, INT32_MIN, INT32_MAX, INT32_MAX},
      {4, 5, kOpMul, INT64_MAX, -999999, 999999, 999999},
      {4, 5, 7, 3, -999999, 999999, 5},                 // no such operation
      {2, 100, kOpAdd, 50, 0, 119, 119},
      {2, 200, kOpMul, 200, 0, 200, 200},               // 40000 is past int16 too
      {2, 119, kOpDiv, 0, 0, 119, 119},
      {2, 30, kOpPercent, 50, 0, 200, 15},
      {1, 3, kOpSet, 12, 0, 7, 7},                      // "Z座標" 12 stores 7
      {1, 4, kOpMul, 4, 0, 7, 7},
      {1, 16, kOpMul, 16, 0, 99, 99},                   // 256 wraps to 0 in a byte
      {1, -20, kOpSub, 5, -20, 20, -20},
      {1, -10, kOpMod, 3, -20, 20, -1},
      {1, 5, kOpDiv, 0, 0, 20, 5},
  };
  // One loop covers all three widths, so each of the three ApplyStatusOp overloads meets the same
  // kinds of edge case.
  for (const OpCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "width " << c.width << " " << c.start << " op " << c.op
                                    << " " << c.operand);
    int64_t result;
    // Each start value fits its width, so the narrowing cast here never changes it; only the
    // result can overflow the type.
    if (c.width == 1) {
      int8_t v = static_cast<int8_t>(c.start);
      ApplyStatusOp(v, c.op, c.operand, c.low, c.high);
      result = v;
    } else if (c.width == 2) {
      int16_t v = static_cast<int16_t>(c.start);
      ApplyStatusOp(v, c.op, c.operand, c.low, c.high);
      result = v;
    } else {
      int32_t v = c.start;
      ApplyStatusOp(v, c.op, c.operand, c.low, c.high);
      result = v;
    }
    // Widening to int64_t lets one comparison serve all three widths without a sign or size
    // mismatch.
    EXPECT_EQ(result, c.expected);
  }
}

TEST(StatusTest, CompareInWidthTruncatesTheOperand) {
  // Both sides are cut to the given width before compare code 0, which acts as equality here. 257
  // keeps its low byte 1, 255 read as a signed byte is −1, 65537 is 1 in two bytes but stays 65537
  // in four, and 1 << 32 is 0 in four bytes.
  EXPECT_EQ(CompareInWidth(1, 257, 1, 0), 1);   // 257 is 1 in a byte
  EXPECT_EQ(CompareInWidth(-1, 255, 1, 0), 1);  // read signed
  EXPECT_EQ(CompareInWidth(1, 65537, 2, 0), 1);
  EXPECT_EQ(CompareInWidth(1, 65537, 4, 0), 0);
  EXPECT_EQ(CompareInWidth(0, 1LL << 32, 4, 0), 1);
}

// A kind-22 parameter list from the values that differ from 0.
cVector<int32_t> Params(std::map<int, int32_t> set) {
  // All 18 slots, 0 to 17, start at 0, so the keys of the map must lie in that range; slot 17 is
  // the last one the cases use.
  cVector<int32_t> params(18, 0);
  for (const auto& [index, value] : set) params[index] = value;
  return params;
}

// The setup, if present, runs on a fresh world before the command. Each named value in after is
// read back with Peek, and events must match the world's log exactly, in order.
struct CommandCase {
  const char* name;
  std::map<int, int32_t> params;
  std::function<void(ExprWorld&)> setup;
  std::vector<std::pair<std::string, int32_t>> after;
  std::vector<std::string> events;
};

TEST(StatusTest, StatusCommand) {
  const int draw = FirstDraw();
  // Parameter 15 picks the base of a percentage: 1 for the maximum, 2 for the current value. So hp
  // 10 plus 50 % of a maximum of 100 gives 60, and the default hp of 50 less 20 % of itself gives
  // 40, logged as −10. For the random operand, bounds 10 and 3 arrive in the wrong order and still
  // cover 3..10, eight values, hence 3 + draw % 8. An operand read from a missing target is 0, not
  // the constant 9 in parameter 7.
  const CommandCase cases[] = {
      {"hp plus 50 % of the maximum", {{4, kStatHp}, {5, kOpAdd}, {7, 50}, {15, 1}, {16, 1}},
       [](ExprWorld& w) { w.my.hp = 10; }, {{"my.hp", 60}}, {"hp change 50 gauge"}},
      {"hp 20 % of the current", {{4, kStatHp}, {5, kOpSub}, {7, 20}, {15, 2}}, nullptr,
       {{"my.hp", 40}}, {"hp change -10"}},
      {"invincible target set to 0, parameter 17 clear",
       {{3, kActorTarget}, {4, kStatHp}, {5, kOpSet}},
       [](ExprWorld& w) { w.tg.invincible = true; }, {{"tg.hp", 0}},
       {"hp change -40", "death recheck"}},
      {"invincible target, parameter 17 set",
       {{3, kActorTarget}, {4, kStatHp}, {5, kOpSet}, {17, 1}},
       [](ExprWorld& w) { w.tg.invincible = true; }, {{"tg.hp", 40}}, {}},
      {"no target", {{3, kActorTarget}, {4, kStatHp}, {5, kOpSet}},
       [](ExprWorld& w) { w.hasTarget = false; }, {}, {}},
      {"character variable times 2 saturates",
       {{2, 3}, {4, kStatCharaVar}, {5, kOpMul}, {7, 2}},
       [](ExprWorld& w) { w.my.v[3] = 600000; }, {{"my.v4", 999999}}, {}},
      {"character variable 8 is outside", {{2, 8}, {4, kStatCharaVar}, {5, kOpSet}, {7, 2}},
       nullptr, {{"my.v1", 0}}, {"bad index 2 8"}},
      {"Z set to 12", {{4, kStatZ}, {5, kOpSet}, {7, 12}}, nullptr, {{"my.z", 7}}, {}},
      {"impact percentage of the current", {{4, kStatImpact}, {5, kOpAdd}, {7, 50}, {14, 1}},
       [](ExprWorld& w) { w.my.imp = -15; }, {{"my.imp", -20}}, {}},
      {"maximum hp 0 takes hp with it", {{4, kStatMaxHp}, {5, kOpSet}, {7, 0}}, nullptr,
       {{"my.mhp", 0}, {"my.hp", 0}}, {}},
      {"target's maximum hp 0 asks for the death test",
       {{3, kActorTarget}, {4, kStatMaxHp}, {5, kOpSet}}, nullptr, {{"tg.hp", 0}},
       {"death recheck"}},
      {"maximum sp halved in percent", {{4, kStatMaxSp}, {5, kOpSet}, {7, 30}, {14, 1}},
       nullptr, {{"my.msp", 15}, {"my.sp", 15}}, {}},
      {"infinite lives untouched", {{3, kActorSystem}, {4, kSysLives}, {5, kOpAdd}, {7, 1}},
       [](ExprWorld& w) { w.life = kInfiniteLives; }, {{"sys.life", kInfiniteLives}}, {}},
      {"lives", {{3, kActorSystem}, {4, kSysLives}, {5, kOpAdd}, {7, 200}}, nullptr,
       {{"sys.life", 99}}, {}},
      {"scroll speed", {{3, kActorSystem}, {4, kSysScrollX}, {5, kOpSet}, {7, -999}}, nullptr,
       {{"sys.scrlx", -480}}, {}},
      {"random between the larger and the smaller", {{4, kStatPower}, {6, 1}, {8, 10}, {9, 3}},
       nullptr, {{"my.power", 3 + draw % 8}}, {}},
      {"stage variable plus 10 percent of itself",
       {{0, 1}, {1, 1}, {2, 5}, {5, kOpAdd}, {7, 10}, {14, 1}},
       [](ExprWorld& w) { w.stage[5] = 200; }, {{"S5", 220}}, {}},
      {"common variable 300 is outside", {{0, 1}, {2, 300}, {7, 4}}, nullptr, {{"C0", 0}},
       {"bad index C 300"}},
      {"operand from the target's z", {{4, kStatMark}, {6, 2}, {12, kActorTarget}, {13, kStatZ}},
       nullptr, {{"my.mark", 3}}, {}},
      {"operand from a missing target",
       {{4, kStatMark}, {6, 2}, {7, 9}, {12, kActorTarget}, {13, kStatZ}},
       [](ExprWorld& w) { w.hasTarget = false; }, {{"my.mark", 0}}, {}},
      {"operand from a variable", {{4, kStatStop}, {6, 3}, {10, 0}, {11, 4}},
       [](ExprWorld& w) { w.common[4] = 150; }, {{"my.stop", 150}}, {"stopping 0"}},
      {"operand from the target's stopping",
       {{4, kStatPower}, {6, 2}, {12, kActorTarget}, {13, kStatStop}},
       [](ExprWorld& w) { w.tg.stop = 120; }, {{"my.power", 120}}, {"stopping 1"}},
  };
  // A new world per case, seeded alike, keeps the random draw and all state independent of the
  // order of the cases.
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExprWorld world(kSeed);
    if (c.setup) c.setup(world);
    RunStatusCommand(Params(c.params), world);
    for (const auto& [name, value] : c.after) EXPECT_EQ(world.Peek(name), value) << name;
    // Comparing the whole event list means an unexpected side effect fails the case, as does a
    // missing one, such as the death recheck.
    EXPECT_EQ(world.events, c.events);
  }
}

// A kind-4 condition: the left side (a status value of an actor, or variable `index` of
// kind leftVarKind when leftType is 1) against the right side (constant `value`, random
// between `value` and `randHigh`, or variable rightIndex), by comparison code.
struct ConditionCase {
  const char* name;
  int leftType, leftVarKind, index, actor, item;
  int rightType;
  int32_t value, randHigh;
  // With percent set, the left value is taken as a share of its maximum. hp 49 of 100 is below 50
  // % under compare code 2, and 50 reaches it.
  int rightIndex, compare, percent;
  std::function<void(ExprWorld&)> setup;
  int expected;
};

TEST(StatusTest, ValueCondition) {
  const int draw = FirstDraw();
  // Infinite lives make a lives condition false even against 0 under compare code 2.
  auto lives = [](ExprWorld& w) { w.life = kInfiniteLives; };
  // Compare codes as these cases use them: 0 is equality (z 257 is 1 in its byte and matches,
  // hence the expected 1), 2 passes hp 50 of 100 at 50 % but not hp 49, and 4 holds for stage
  // variable 9 against common variable 8. The random right side reuses the reversed bounds 10 and
  // 3, and common variable 1 is set to the value the first draw gives.
  const ConditionCase cases[] = {
      {"hp 49 of 100 at 50 %", 0, 0, 0, kActorSelf, kStatHp, 0, 50, 0, 0, 2, 1,
       [](ExprWorld& w) { w.my.hp = 49; }, 0},
      {"hp 50 of 100 at 50 %", 0, 0, 0, kActorSelf, kStatHp, 0, 50, 0, 0, 2, 1,
       [](ExprWorld& w) { w.my.hp = 50; }, 1},
      {"defence in percent compares with 0", 0, 0, 0, kActorSelf, kStatDefence, 0, 50, 0, 0, 0,
       1, nullptr, 1},
      {"z compared in its byte", 0, 0, 0, kActorSelf, kStatZ, 0, 257, 0, 0, 0, 0, nullptr, 1},
      {"infinite lives are false", 0, 0, 0, kActorSystem, kSysLives, 0, 0, 0, 0, 2, 0, lives, 0},
      {"time reads 0 without a time limit", 0, 0, 0, kActorSystem, kSysTime, 0, 0, 0, 0, 0, 0,
       [](ExprWorld& w) { w.timeLimit = false; }, 1},
      {"sight of a computer character is false", 0, 0, 0, kActorSelf, kStatSight, 0, 0, 0, 0, 2,
       0, nullptr, 0},
      {"sight of the player", 0, 0, 0, kActorSelf, kStatSight, 0, 0, 0, 0, 2, 0,
       [](ExprWorld& w) { w.playerObject = kExprMy; }, 1},
      {"random with its bounds the wrong way round", 1, 0, 1, 0, 0, 1, 10, 3, 0, 0, 0,
       [draw](ExprWorld& w) { w.common[1] = 3 + draw % 8; }, 1},
      {"stage variable above a common variable", 1, 1, 2, 0, 0, 3, 0, 0, 7, 4, 0,
       [](ExprWorld& w) {
         w.stage[2] = 9;
         w.common[7] = 8;
       },
       1},
      {"a missing target is false", 0, 0, 0, kActorTarget, kStatHp, 0, 0, 0, 0, 2, 0,
       [](ExprWorld& w) { w.hasTarget = false; }, 0},
  };
  for (const ConditionCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExprWorld world(kSeed);
    if (c.setup) c.setup(world);
    cEdCondition condition;
    condition.m_nKind = cEdCondition::kStatus;
    condition.m_nLeftType = static_cast<int8_t>(c.leftType);
    condition.m_nLeftVarKind = static_cast<int8_t>(c.leftVarKind);
    condition.m_nIndex = static_cast<int16_t>(c.index);
    condition.m_nActor = static_cast<int8_t>(c.actor);
    condition.m_nItem = static_cast<int8_t>(c.item);
    condition.m_nRightType = static_cast<int8_t>(c.rightType);
    condition.m_nValue = c.value;
    // The random lower bound and the constant come from the same field, so value serves as both,
    // depending on rightType.
    condition.m_nRandMin = c.value;
    condition.m_nRandMax = c.randHigh;
    condition.m_nRightIndex = static_cast<int16_t>(c.rightIndex);
    condition.m_nCompare = static_cast<int8_t>(c.compare);
    condition.m_bPercent = static_cast<uint8_t>(c.percent);
    EXPECT_EQ(EvalValueConditionOn(condition, world), c.expected);
  }
}

TEST(StatusTest, DistanceBands) {
  // The character: 32 × 32 at (100, 200); "2 half blocks" is 32 dots.
  const cDistanceBox self{{100, 32, 0}, {200, 32, 0}};
  // Each box built here is 32 × 32 with its left or top edge at the given coordinates; 2 half
  // blocks is the 32-dot band the cases test against.
  auto at = [](double x, double y) { return cDistanceBox{{x, 32, 2}, {y, 32, 2}}; };
  // With the front edge at 100 + 32 = 132, a box at 152 sits 20 dots ahead, inside the 32-dot
  // band. The box behind spans 48..80, 20 dots clear of the back edge at 100.
  const cDistanceBox ahead = at(132 + 20, 200);   // 20 dots past the front edge
  const cDistanceBox behind = at(100 - 20 - 32, 200);
  struct Case {
    int type, compare;
    bool facingRight;
    cDistanceBox other;
    int expected;
  } cases[] = {
      {1, 0, true, ahead, 1},    // "前"
      {1, 0, true, behind, 0},
      {1, 0, false, behind, 1},  // facing left, the front is on the left
      {2, 0, true, behind, 1},   // "後"
      {2, 1, true, behind, 0},   // "外"
      {0, 0, true, behind, 1},   // "横"
      {0, 0, true, at(100 + 32 + 40, 200), 0},
      {3, 0, true, at(100, 200 - 40), 1},  // "縦"
      {4, 0, true, at(100, 200 + 60), 1},  // "前Y" facing right looks down
      {5, 0, true, at(100, 200 + 60), 0},
      {6, 0, true, at(120, 220), 1},       // "円": centres 28 dots apart
      {6, 0, true, at(130, 230), 0},       // 42 dots apart
      {7, 1, true, ahead, 0},
  };
  // For type 6 the centres are (116, 216) and (136, 236), 20 and 20 apart, about 28.3 dots, inside
  // 32. Shifting the box by 10 more each way gives 30 and 30, about 42.4 dots, outside.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " compare " << c.compare);
    EXPECT_EQ(EvalDistance(c.type, c.compare, 2, self, c.facingRight, c.other), c.expected);
  }
  // A distance of 0 leaves the character's own extent.
  EXPECT_EQ(EvalDistance(0, 0, 0, self, true, cDistanceBox{{132, 32, 0}, {200, 32, 0}}), 1);
  // A box at 132 touches the front edge and counts at distance 0, while a box one dot further out
  // at 133 does not.
  EXPECT_EQ(EvalDistance(0, 0, 0, self, true, cDistanceBox{{133, 32, 0}, {200, 32, 0}}), 0);
}

}  // namespace
