/*
 * Applies status commands to common or stage variables, to system values and to a character's
 * values, and evaluates value and distance conditions, all through a cStatusHost that reads and
 * writes the game state. An operand comes from a constant, a random draw, another status value or
 * a variable, and may first be turned into a percentage. ApplyStatusOp then applies it with
 * saturated 64-bit arithmetic and clamps the result into the value's range. The range tables give
 * each value a storage width of 1, 2 or 4 bytes and its bounds. cValueReader does every read and
 * fails the command or condition when the target or the index is missing.
 */
#include "game/flow/status.h"

#include <cmath>
#include <cstdlib>

#include "game/play/conditions.h"
#include "project/condition.h"

namespace {

constexpr int32_t kLimit = 999999;
constexpr int kCharaVars = 8;

// Entries are {width in bytes, low, high}, indexed by status value; the width decides the
// truncation in ApplyInWidth and CompareInWidth.
const cStatusRange kStatusRanges[kStatValues] = {
    {4, -kLimit, kLimit},  // character variable
    {4, 0, kLimit},        // hp (to the maximum)
    {4, 0, kLimit},        // sp (to the maximum)
    {4, 0, kLimit},        // "最大HP"
    {4, 0, kLimit},        // "最大SP"
    {1, 0, 99},            // "キャラID"
    {1, 0, 7},             // "Z座標"
    {2, 0, 119},           // "マーク番号"
    {1, 0, 40},            // "視界範囲(hbl)"
    {4, -kLimit, kLimit},  // "体当たりの威力"
    {1, -20, 20},          // "体当たりの衝撃"
    {4, 0, kLimit},        // "防御力"
    {1, 0, 20},            // "衝撃耐性"
    {2, 0, 200},           // "止まりやすさ"
    {4, -kLimit, kLimit},  // "倒したら獲得するスコア"
};
const cStatusRange kSystemRanges[kSysValues] = {
    {4, 0, 999}, {4, -480, 480}, {4, -480, 480}, {4, 0, kLimit}, {4, 0, 99}};

// a × b, saturated at the 64-bit limits.
int64_t SatMul(int64_t a, int64_t b) {
  int64_t product;
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  // On overflow, the sign of the true product picks the limit: equal signs saturate to INT64_MAX
  // and mixed signs to INT64_MIN.
  return (a < 0) == (b < 0) ? INT64_MAX : INT64_MIN;
}

// The expression property that holds a status value (character variable `index`).
int ExprProp(int value, int index) { return value == kStatCharaVar ? index : value + 7; }

// The reading of a value for an operation or a condition. False when it cannot be read:
// the target is missing, an index is outside its list, or (for a condition) the sight of
// a character other than the player.
struct cValueReader {
  cStatusHost& host;
  // True for condition reads, which zero the time while no limit is on and refuse the sight of
  // non-players.
  bool condition;

  bool Variable(int kind, int index, int32_t& out) {
    // Kind 0 reads the common variables and any other kind the stage variables; an index outside
    // the scope is reported before the read fails.
    const int scope = kind == 0 ? kExprCommon : kExprStage;
    if (index < 0 || index >= host.VariableCount(scope)) {
      host.ReportBadIndex(scope, index);
      return false;
    }
    out = host.ReadVariable(scope, index);
    return true;
  }
  bool System(int value, int32_t& out) {
    if (value < 0 || value >= kSysValues) return false;
    out = host.ReadSysProp(value);
    // Infinite lives read as 0.
    if (value == kSysLives && out == kInfiniteLives) out = 0;
    if (condition && value == kSysTime && !host.TimeLimitOn()) out = 0;
    return true;
  }
  bool Status(int actor, int value, int index, int32_t& out) {
    if (actor == kActorSystem) return System(value, out);
    // Only the self and target actors name characters, and only when the host has that character.
    if ((actor != kActorSelf && actor != kActorTarget) || !host.HasChara(actor)) return false;
    if (value < 0 || value >= kStatValues) return false;
    if (value == kStatCharaVar && (index < 0 || index >= kCharaVars)) {
      host.ReportBadIndex(kCharaVarScope, index);
      return false;
    }
    if (condition && value == kStatSight && !host.IsPlayer(actor)) return false;
    // A character variable uses its index 0 to 7 as the property; any other value uses its number
    // plus 7.
    out = host.ReadCharaProp(actor, ExprProp(value, index));
    return true;
  }
};

// One operation in the width of a stored value.
int32_t ApplyInWidth(int width, int32_t value, int op, int64_t operand, int32_t low,
                     int32_t high) {
  // Truncates to the stored width, applies the operation within the range, and sign-extends the
  // result back.
  if (width == 1) {
    int8_t v = static_cast<int8_t>(value);
    ApplyStatusOp(v, op, operand, low, high);
    return v;
  }
  if (width == 2) {
    int16_t v = static_cast<int16_t>(value);
    ApplyStatusOp(v, op, operand, low, high);
    return v;
  }
  ApplyStatusOp(value, op, operand, low, high);
  return value;
}

// A draw between two bounds inclusive, whichever is larger.
int64_t DrawBetween(cExprHost& host, int64_t a, int64_t b) {
  const int64_t low = a < b ? a : b, high = a < b ? b : a;
  // Inclusive, whichever way round: bounds 5 and 2 give 2 + r % 4, from 2 to 5.
  return low + host.NextRandom() % (high - low + 1);
}

}  // namespace

const cStatusRange& StatusValueRange(int value) {
  // An out-of-range value falls back to entry 0 rather than reading past the table.
  return kStatusRanges[value >= 0 && value < kStatValues ? value : 0];
}

const cStatusRange& SystemValueRange(int value) {
  return kSystemRanges[value >= 0 && value < kSysValues ? value : 0];
}

// Rounds halves away from zero: 7 percent of 150 is 1050 / 100, which gives 11, and -1050 gives
// -11. The product saturates before the division.
int64_t PercentOf(int64_t operand, int64_t base) {
  const int64_t x = SatMul(operand, base);
  int64_t q = x / 100;
  const int64_t r = x % 100;
  if (r >= 50) ++q;
  if (r <= -50) --q;
  return q;
}

template <class T>
void ApplyStatusOp(T& value, int op, int64_t operand, int32_t low, int32_t high) {
  const int64_t v = value;
  int64_t result;
  switch (op) {
    case kOpSet: result = operand; break;
    case kOpAdd: result = v + operand; break;
    case kOpSub: result = v - operand; break;
    case kOpMul: result = SatMul(v, operand); break;
    case kOpDiv:
      // Division or remainder by zero, like an unknown operation, leaves the value unchanged.
      if (operand == 0) return;
      result = v / operand;
      break;
    case kOpMod:
      if (operand == 0) return;
      result = v % operand;
      break;
    case kOpPercent: result = PercentOf(v, operand); break;
    default: return;
  }
  // The 64-bit result is clamped into [low, high] before narrowing, so the cast cannot wrap.
  value = static_cast<T>(ClampInt(result, low, high));
}
template void ApplyStatusOp<int32_t>(int32_t&, int, int64_t, int32_t, int32_t);
template void ApplyStatusOp<int16_t>(int16_t&, int, int64_t, int32_t, int32_t);
template void ApplyStatusOp<int8_t>(int8_t&, int, int64_t, int32_t, int32_t);

int CompareInWidth(int32_t value, int64_t operand, int width, int compare) {
  // The operand is cut to the value's width and sign-extended: at width 1, 200 compares as -56.
  const uint64_t bits = static_cast<uint64_t>(operand);
  int32_t b = static_cast<int32_t>(bits);
  if (width == 1) b = static_cast<int8_t>(bits);
  if (width == 2) b = static_cast<int16_t>(bits);
  return CompareByOp(value, b, compare);
}

void RunStatusCommand(const cVector<int32_t>& params, cStatusHost& host) {
  cValueReader reader{host, false};
  const int op = params[5];

  int64_t operand = 0;
  // Source 0 is the constant in param 7; 1 is a draw between 8 and 9; 2 is the status of actor 12,
  // item 13, index 11; 3 is variable kind 10 at index 11. Any other source leaves 0.
  switch (params[6]) {
    case 0: operand = params[7]; break;
    case 1: operand = DrawBetween(host, params[8], params[9]); break;
    case 2: {
      int32_t value;
      if (!reader.Status(params[12], params[13], params[11], value)) return;
      // Reading a stopping value as the operand also has the host recompute that character's
      // stopping.
      if (params[12] != kActorSystem && params[13] == kStatStop) host.RecomputeStopping(params[12]);
      operand = value;
      break;
    }
    case 3: {
      int32_t value;
      if (!reader.Variable(params[10], params[11], value)) return;
      operand = value;
      break;
    }
  }
  const bool percent = params[14] != 0;

  // Destination 1 is the variable of kind 1 at index 2, clamped to ±999999; percent makes the
  // operand that percentage of the variable's current value.
  if (params[0] == 1) {
    const int scope = params[1] == 0 ? kExprCommon : kExprStage;
    int32_t value;
    if (!reader.Variable(params[1], params[2], value)) return;
    if (percent) operand = PercentOf(operand, value);
    ApplyStatusOp(value, op, operand, -kLimit, kLimit);
    host.StoreVariable(scope, params[2], value);
    return;
  }

  const int actor = params[3];
  const int item = params[4];
  if (actor == kActorSystem) {
    if (item < 0 || item >= kSysValues) return;
    int32_t value = host.ReadSysProp(item);
    // System values clamp to their own range; infinite lives are never changed.
    if (item == kSysLives && value == kInfiniteLives) return;  // infinite lives stay
    if (percent) operand = PercentOf(operand, value);
    const cStatusRange& range = SystemValueRange(item);
    ApplyStatusOp(value, op, operand, range.low, range.high);
    host.StoreSysProp(item, value);
    return;
  }

  if ((actor != kActorSelf && actor != kActorTarget) || !host.HasChara(actor)) return;
  if (item < 0 || item >= kStatValues) return;
  // Flag 17 spares invincible characters.
  if (params[17] != 0 && host.IsInvincible(actor)) return;
  const int index = item == kStatCharaVar ? params[2] : 0;
  int32_t current;
  if (!reader.Status(actor, item, index, current)) return;
  const int prop = ExprProp(item, index);
  switch (item) {
    case kStatHp:
    case kStatSp: {
      const int32_t maximum =
          host.ReadCharaProp(actor, item == kStatHp ? kExprMaxHp : kExprMaxSp);
      // HP and SP take their percent from param 15 (1 of the maximum, 2 of the current value)
      // instead of 14. They are clamped to 0..999999 here, not to the maximum, and reach ChangeHp
      // or ChangeSp as a difference, with flag 16.
      if (params[15] == 1) operand = PercentOf(operand, maximum);
      if (params[15] == 2) operand = PercentOf(operand, current);
      int32_t value = current;
      ApplyStatusOp(value, op, operand, 0, kLimit);
      if (item == kStatHp) {
        host.ChangeHp(actor, value - current, params[16] != 0);
      } else {
        host.ChangeSp(actor, value - current, params[16] != 0);
      }
      break;
    }
    case kStatMaxHp:
    case kStatMaxSp: {
      if (percent) operand = PercentOf(operand, current);
      int32_t value = current;
      ApplyStatusOp(value, op, operand, 0, kLimit);
      host.StoreCharaProp(actor, prop, value);
      const int valueProp = item == kStatMaxHp ? kExprHp : kExprSp;
      // Lowering a maximum below the current HP or SP pulls the current value down to it.
      if (host.ReadCharaProp(actor, valueProp) > value) host.StoreCharaProp(actor, valueProp, value);
      break;
    }
    default: {
      if (percent) operand = PercentOf(operand, current);
      // Other values clamp to their table range in their stored width, and a changed stopping
      // value is recomputed.
      const cStatusRange& range = StatusValueRange(item);
      host.StoreCharaProp(actor, prop,
                          ApplyInWidth(range.width, current, op, operand, range.low, range.high));
      if (item == kStatStop) host.RecomputeStopping(actor);
    }
  }
  // Changing HP or maximum HP on a character other than the running one, when HP ends at or below
  // zero, asks the host to recheck deaths.
  if ((item == kStatHp || item == kStatMaxHp) && !host.IsRunningChara(actor) &&
      host.ReadCharaProp(actor, kExprHp) <= 0) {
    host.RequestDeathRecheck();
  }
}

// Returns 1 or 0; it returns 0 whenever a value cannot be read.
int EvalValueConditionOn(const cEdCondition& c, cStatusHost& host) {
  cValueReader reader{host, true};
  int64_t operand = 0;
  switch (c.m_nRightType) {
    case 0: operand = c.m_nValue; break;
    case 1: operand = DrawBetween(host, c.m_nRandMin, c.m_nRandMax); break;
    case 2: {
      int32_t value;
      if (!reader.Status(c.m_nRightActor, c.m_nRightItem, c.m_nRightIndex, value)) return 0;
      operand = value;
      break;
    }
    case 3: {
      int32_t value;
      if (!reader.Variable(c.m_nRightVarKind, c.m_nRightIndex, value)) return 0;
      operand = value;
      break;
    }
  }

  if (c.m_nLeftType == 1) {
    int32_t value;
    if (!reader.Variable(c.m_nLeftVarKind, c.m_nIndex, value)) return 0;
    if (c.m_bPercent) operand = 0;
    return CompareInWidth(value, operand, 4, c.m_nCompare);
  }

  int32_t value;
  cStatusRange range;
  int64_t base = 0;
  if (c.m_nActor == kActorSystem) {
    // With infinite lives, a lives condition is always false.
    if (c.m_nItem == kSysLives && host.ReadSysProp(kSysLives) == kInfiniteLives) return 0;
    if (!reader.System(c.m_nItem, value)) return 0;
    range = SystemValueRange(c.m_nItem);
  } else {
    if (!reader.Status(c.m_nActor, c.m_nItem, c.m_nIndex, value)) return 0;
    range = StatusValueRange(c.m_nItem);
    // For HP and SP the maximum is both the percent base and the upper bound: 50 percent of a
    // maximum of 120 compares against 60.
    if (c.m_nItem == kStatHp || c.m_nItem == kStatSp) {
      const int maxProp = c.m_nItem == kStatHp ? kExprMaxHp : kExprMaxSp;
      base = host.ReadCharaProp(c.m_nActor, maxProp);
      range.high = base;
    }
  }
  if (c.m_bPercent) operand = ClampInt(PercentOf(operand, base), range.low, range.high);
  return CompareInWidth(value, operand, range.width, c.m_nCompare);
}

int EvalDistance(int type, int compare, int32_t halfBlocks, const cDistanceBox& self,
                 bool facingRight, const cDistanceBox& other) {
  // Half-block units of 16 pixels.
  const double d = static_cast<double>(halfBlocks) * 16;
  bool holds;
  // Type 6 compares the straight distance between box centres with the limit.
  if (type == 6) {
    const double dx = (other.x.first + other.x.size / 2) - (self.x.first + self.x.size / 2);
    const double dy = (other.y.first + other.y.size / 2) - (self.y.first + self.y.size / 2);
    holds = std::sqrt(dx * dx + dy * dy) <= d;
  } else if (type >= 0 && type <= 5) {
    // Types 0 to 2 test the x axis and 3 to 5 the y axis, and both use the horizontal facing to
    // pick a side.
    const bool vertical = type >= 3;
    const cAxisExtent& mine = vertical ? self.y : self.x;
    const cAxisExtent& theirs = vertical ? other.y : other.x;
    const double left = mine.first, right = mine.first + mine.size;
    const double middle = mine.first + mine.size / 2;
    const int kind = type % 3;  // 0 both sides, 1 in front, 2 behind
    // The band reaches d past each edge of the own box, and a front or back kind cuts it at the
    // own middle. A box at 100 of size 32 with 2 half-blocks gives 68..164; in front while facing
    // right gives 116..164.
    double low = left - d, high = right + d;
    if (kind != 0) {
      const bool ahead = (kind == 1) == facingRight;  // the band lies on the right
      if (ahead) {
        low = middle;
      } else {
        high = middle;
      }
    }
    // The other box, shrunk by its margin at both ends, holds when it overlaps the band.
    const double first = theirs.first + theirs.margin;
    const double last = theirs.first + theirs.size - theirs.margin;
    holds = first <= high && last >= low;
  } else {
    // Any other type is false, whatever the compare.
    return 0;
  }
  // Compare 1 negates the result; any other compare takes it as it is.
  return compare == 1 ? !holds : holds;
}
