#pragma once
// The operands of the status pages, apart from their windows: a left operand (a status
// item of an actor, or a variable) and a right operand (a constant, a random range, a
// status item of an actor, or a variable). The status condition page and the status
// operation page show the same operands with the same control ids; these functions say,
// from the values the controls show, which controls are enabled, which item list and
// which variable rows each combo offers, and which range and percent permission a left
// status item gives the number edits. No window code; the control ids are condition_rc.h's.

#include <cstdint>
#include <utility>
#include <vector>

#include "editor/flow/condition_rc.h"

// The operand kinds.
enum : int { kLeftStatus = 0, kLeftVariable = 1 };
enum : int { kRightConstant = 0, kRightRandom = 1, kRightStatus = 2, kRightVariable = 3 };

// The values the operand controls show.
struct StatusOperandsShown {
  int leftType = 0;
  int actor = 0;
  int item = 0;
  int leftVarKind = 0;
  int rightType = 0;
  int rightActor = 0;
  int rightItem = 0;
  int rightVarKind = 0;
};

// The rows a variable combo offers; kKeep leaves the ones it has.
enum class VarRows { kKeep, kCharaVars, kCommon, kStage };
// The items a status-item combo offers by its actor; kKeep leaves them.
enum class ItemList { kKeep, kChara, kSystem };

// A side's variable combo and rename button.
struct VarSideView {
  bool combo = false;
  bool rename = false;
  VarRows rows = VarRows::kKeep;
};
// The left variable: a character variable for the status item "キャラ変数" of a character
// actor (no rename), the common or stage rows for a variable operand.
VarSideView LeftVarView(const StatusOperandsShown& shown);
// The right variable: the same for a status operand of a character actor on "キャラ変数"
// and for a variable operand.
VarSideView RightVarView(const StatusOperandsShown& shown);
// The item list of an actor: the character items for 0 and 1, the system items for 2.
ItemList ItemListOf(int actor);
// The rows of a variable kind: 0 common, 1 stage, another keeps.
VarRows VarRowsOfKind(int varKind);

// What the status condition page shows for the values: the enable state of every operand
// control but the percent check (in the order set), the item lists and the variable rows.
struct StatusOperandsView {
  std::vector<std::pair<uint16_t, bool>> enables;
  ItemList leftItems = ItemList::kKeep;
  ItemList rightItems = ItemList::kKeep;
  VarRows leftRows = VarRows::kKeep;
  VarRows rightRows = VarRows::kKeep;

  // The last state set for a control; false for one not set.
  bool Enabled(uint16_t id) const;
  bool Has(uint16_t id) const;
};
StatusOperandsView StatusConditionView(const StatusOperandsShown& shown);

// The enables a right operand kind sets: the constant, the random range, the right
// actor and item, the right variable kind (false for an unknown kind, which sets none).
bool RightOperandEnables(int rightType, std::vector<std::pair<uint16_t, bool>>& enables);

// The range and percent permissions a left status item gives the constant and random
// edits: always those of CharaStatusItems (also for a system item of the same index); an
// index outside that table gives the widest range and no percent.
struct OperandRange {
  int32_t min = -999999;
  int32_t max = 999999;
  bool percent = false;    // a condition may compare in percent
  bool opPercent = false;  // an operation may change by a percentage
};
OperandRange OperandRangeOf(int item);

// ---- the status operation page ----

// The controls only the status operation page has.
enum : uint16_t {
  kOpCalcMode = 11180,   // the calculation mode of HP and SP
  kOpShowBar = 1398,     // "キャラの頭上にバーを表示"
  kOpInvincible = 1399,  // "対象キャラ（左辺）が無敵なら無効"
};

// What the status operation page shows after a value change: the condition page's
// enables and variable rows, the no-effect check enabled for a status of a character
// actor, and an item list refilled only for a side that shows a status item.
StatusOperandsView StatusOperationView(const StatusOperandsShown& shown);

// The enables the left status item gives the status operation page (when the left side
// is a status): HP and SP (items 1 and 2) of a character actor take the calculation mode
// and the bar but not "％で指定"; any other item takes "％で指定" where the item allows
// an operation by percentage, and neither the mode nor the bar. A left variable disables
// the mode and the bar and leaves the percent check.
std::vector<std::pair<uint16_t, bool>> StatusOperationItemEnables(const StatusOperandsShown& shown);
