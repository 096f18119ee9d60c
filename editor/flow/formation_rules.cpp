/*
 * Describes the formation and shot move-type kinds for the relabel engine and gives the
 * formation's own control rules. Each kind's three parameters join the project's label tables with
 * the ranges here in a ParamTable, built once on first use; FormationParam and ShotMoveParam read
 * it by kind and 1-based parameter, and the relabel tables point the engine at those readers.
 */
#include "editor/flow/formation_rules.h"

#include "project/move_shot.h"

namespace {

constexpr int kFormations = 6;
constexpr int kShotMoves = 10;
// Returned for any kind or parameter outside a table, so callers always get a descriptor.
constexpr EffectParamInfo kNoParam = {"", 0, 0, 0};

// Minimum, maximum and default of each formation's three parameters (their labels are
// the project's FormationParamNames; a parameter without a label has 0, 0, 0).
struct ParamRange {
  int16_t minimum, maximum, value;
};
constexpr ParamRange kNone = {0, 0, 0};
// Rows are indexed by formation number and must keep the order of FormationParamNames.
const ParamRange kFormationRanges[kFormations][3] = {
    {{0, 40, 0}, kNone, kNone},               // 直進A
    {{0, 40, 0}, kNone, kNone},               // 直進B
    {{0, 180, 30}, kNone, kNone},             // 拡散
    {{0, 40, 0}, {1, 50, 1}, {0, 40, 0}},     // 落雷
    {kNone, kNone, kNone},                    // 爆発
    {{0, 40, 6}, kNone, kNone},               // 包囲
};

constexpr ParamRange kCourse = {0, 40, 0};
constexpr ParamRange kFaction = {0, 7, 0};
constexpr ParamRange kHomingStart = {0, 40, 0};
constexpr ParamRange kHomingEnd = {0, 999, 999};
// Rows follow the shot move-type numbers; the homing rows share a start of 0 to 40 and an end of 0
// to 999 defaulting to 999.
const ParamRange kShotMoveRanges[kShotMoves][3] = {
    {kNone, kNone, kNone},                         // 直進
    {kCourse, kNone, kNone},                       // 主人公を狙う
    {kCourse, kFaction, kNone},                    // 近いキャラを狙う
    {kCourse, kNone, kNone},                       // ターゲットを狙う
    {kHomingStart, kHomingEnd, kNone},             // 主人公へ誘導
    {kHomingStart, kHomingEnd, kFaction},          // 近いキャラへ誘導（誘導を無効化）
    {kHomingStart, kHomingEnd, kNone},             // ターゲットへ誘導
    {kHomingStart, kHomingEnd, kFaction},          // 近いキャラへ誘導（対象を変更）
    {{0, 100, 4}, {0, 100, 4}, {0, 359, 0}},       // ウェーブ
    {kCourse, kNone, kNone},                       // 落下
};

// The descriptors of a table: the project's labels with the ranges above.
template <int Kinds>
struct ParamTable {
  EffectParamInfo params[Kinds][3];
  // The labels and ranges must have the same shape, which the array reference types enforce at
  // compile time.
  ParamTable(const char* const (&labels)[Kinds][3], const ParamRange (&ranges)[Kinds][3]) {
    for (int k = 0; k < Kinds; ++k) {
      for (int p = 0; p < 3; ++p) {
        const ParamRange& range = ranges[k][p];
        params[k][p] = {labels[k][p], range.minimum, range.maximum, range.value};
      }
    }
  }
  const EffectParamInfo& At(int kind, int param) const {
    // Parameters count from 1, so param 1 reads index 0; a kind from a file beyond the table, or a
    // negative one, gets kNoParam.
    if (kind < 0 || kind >= Kinds || param < 1 || param > 3) return kNoParam;
    return params[kind][param - 1];
  }
};

// Both groups share the same settings and differ only in their descriptor reader.
KindRelabelTable RelabelOf(const EffectParamInfo& (*param)(int, int)) {
  KindRelabelTable table;
  table.params = 3;
  table.param = param;
  table.note = nullptr;
  // The engine starts as if kind 255 were shown, which no table holds.
  table.none = kRelabelNoneShown;
  table.rememberWithoutReset = false;
  return table;
}

}  // namespace

const EffectParamInfo& FormationParam(int formation, int param) {
  // A function-local static, so the table is built on the first call and reused; for example,
  // FormationParam(2, 1) gives range 0 to 180 with default 30.
  static const ParamTable<kFormations> table(FormationParamNames, kFormationRanges);
  return table.At(formation, param);
}

const EffectParamInfo& ShotMoveParam(int moveType, int param) {
  static const ParamTable<kShotMoves> table(ShotMoveParamNames, kShotMoveRanges);
  return table.At(moveType, param);
}

KindRelabelTable FormationRelabel() { return RelabelOf(&FormationParam); }
KindRelabelTable ShotMoveRelabel() { return RelabelOf(&ShotMoveParam); }

// Formations 3 and 5 are the rows with the target.
bool FormationTargetEnabled(int formation) { return formation == 3 || formation == 5; }

// Traced: formation 2 enables the aim check, keeps its value and enables the shift check;
// formation 4 clears the aim check and disables both.
FormationAngleChecks FormationAngleChecksOf(int formation) {
  FormationAngleChecks checks;
  if (formation >= 0 && formation <= 2) {
    checks.aimEnabled = true;
  } else if (formation == 3 || formation == 5) {
    checks.aimValue = 1;
  } else if (formation == 4) {
    checks.aimValue = 0;
  }
  checks.shiftEnabled = formation == 0 || formation == 2;
  return checks;
}
