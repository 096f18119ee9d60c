#pragma once
// Status operations and status conditions: the arithmetic of the command "ステータスの
// 操作" on the values of characters, of the system and on variables, the condition
// "ステータス条件" that compares them, and the distance condition "距離条件".
//
// The command and the condition reach the game through cStatusHost, the expression
// language's host with what the status operations need besides (invincibility, hp and
// sp changes through the character). Actors are 0 the running character, 1 its target
// (kExprMy and kExprTarget of the host), 2 the system.
//
// Arithmetic is done in 64 bits and the result clamped into the value's range, then
// stored in the value's width: a product that leaves the range saturates, whatever the
// operands.

#include <cstdint>

#include "base/checked.h"
#include "game/flow/expr.h"

class cEdCondition;

// Status values (kind 22 parameter 4, the condition's item).
enum : int {
  kStatCharaVar, kStatHp, kStatSp, kStatMaxHp, kStatMaxSp, kStatCharaId, kStatZ,
  kStatMark, kStatSight, kStatPower, kStatImpact, kStatDefence, kStatImpactGuard,
  kStatStop, kStatScore, kStatValues
};
// System values: the expression's system properties, in the same order.
enum : int { kSysTime, kSysScrollX, kSysScrollY, kSysScore, kSysLives, kSysValues };
// Operations (kind 22 parameter 5).
enum : int { kOpSet, kOpAdd, kOpSub, kOpMul, kOpDiv, kOpMod, kOpPercent };
// Actors.
enum : int { kActorSelf, kActorTarget, kActorSystem };
// The scope under which a bad character-variable index is reported.
constexpr int kCharaVarScope = 2;

struct cStatusRange {
  int32_t width;  // bytes of the stored field
  int32_t low, high;
};
// The width and the range when set of a status value; hp and sp end at their maximum,
// which the callers read. Values outside the table have the table's entry 0.
const cStatusRange& StatusValueRange(int value);
const cStatusRange& SystemValueRange(int value);

// operand × base ÷ 100, rounded half away from zero.
int64_t PercentOf(int64_t operand, int64_t base);

// One operation on a value of 4, 2 or 1 bytes: the result, computed in 64 bits, is
// clamped into low … high and stored in the value's width. Division and remainder by 0
// and an unknown operation leave the value as it is.
template <class T>
void ApplyStatusOp(T& value, int op, int64_t operand, int32_t low, int32_t high);
extern template void ApplyStatusOp<int32_t>(int32_t&, int, int64_t, int32_t, int32_t);
extern template void ApplyStatusOp<int16_t>(int16_t&, int, int64_t, int32_t, int32_t);
extern template void ApplyStatusOp<int8_t>(int8_t&, int, int64_t, int32_t, int32_t);

// A value compared with an operand by comparison code (CompareByOp), in the width of the
// value: the operand is truncated to 1, 2 or 4 bytes and read signed.
int CompareInWidth(int32_t value, int64_t operand, int width, int compare);

class cStatusHost : public cExprHost {
 public:
  // Recomputes a character's stopping factor from its "止まりやすさ" (after the command
  // stored it, and when the command reads it as its operand).
  virtual void RecomputeStopping(int actor) = 0;
  virtual bool IsInvincible(int actor) = 0;
  // Whether the actor is the player (the only character with a sight to read).
  virtual bool IsPlayer(int actor) = 0;
  // Changes hp or sp through the character (invincibility ignored), with its gauge.
  virtual void ChangeHp(int actor, int32_t change, bool gauge) = 0;
  virtual void ChangeSp(int actor, int32_t change, bool gauge) = 0;
  // Whether the stage's time limit is on (the time reads 0 in conditions while it is off).
  virtual bool TimeLimitOn() = 0;
};

// The body of "ステータスの操作" for the running character: the 18 parameters of the
// command (a shorter list reads 0 for the missing ones).
void RunStatusCommand(const cVector<int32_t>& params, cStatusHost& host);

// "ステータス条件" of the running character; 1 when it holds.
int EvalValueConditionOn(const cEdCondition& condition, cStatusHost& host);

// What the distance condition sees of an object on one axis: its first coordinate, its
// size, and (for the other object) the margin its extent is narrowed by at both ends.
struct cAxisExtent {
  double first = 0, size = 0, margin = 0;
};
struct cDistanceBox {
  cAxisExtent x, y;
};
// "距離条件" of type 0 "横" … 6 "円" over `halfBlocks` × 16 dots between the character
// (facing right or not) and the other object; compare 1 ("外") negates. An unknown type
// is false.
int EvalDistance(int type, int compare, int32_t halfBlocks, const cDistanceBox& self,
                 bool facingRight, const cDistanceBox& other);
