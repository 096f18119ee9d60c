/*
 * Computes, without touching any window, how the data pages behave: entry stepping, the
 * inheritance-source combos' item lists, block action X ranges and each control's enable state.
 * Each page fills a Shown record from its controls, and its PageRules function builds a
 * cEnableRules list from it. Every such function starts with the inheritance table (checks
 * enabled, governed groups off while ticked), narrows the result with And for the page's own
 * conditions, and ends by setting the step arrows. And after Set keeps a disabled control
 * disabled, so later rules can only switch controls off unless they use Set.
 */
#include "editor/objects/data_page_rules.h"

#include <algorithm>
#include <cstdio>

#include "editor/controls/value_helpers.h"
#include "editor/objects/data_page_rc.h"
#include "editor/objects/flow_page_rc.h"
#include "editor/objects/flow_page_rules.h"
#include "project/block.h"
#include "project/chara.h"
#include "project/item.h"
#include "project/object_base.h"
#include "project/vocab.h"

namespace {

// The edit sources (the editing state's m_nDataEditKind).
enum { kPlaced = 0, kStageEntry = 1, kCommonEntry = 2, kProjectDefault = 3 };

// The condition controls every appearance list has: the list, its three buttons, the
// judgement and the latch.
const std::vector<uint16_t> kConditionControls = {IDC_CONDITIONS,       IDC_CONDITION_INSERT,
                                                  IDC_CONDITION_EDIT,   IDC_CONDITION_DELETE,
                                                  IDC_JUDGE,            IDC_LATCH};
// The graphic and mark groups are shared by the block, item page 1 and character page 2 tables, so
// one check governs the whole group.
const std::vector<uint16_t> kGraphicControls = {IDC_GRAPHIC_KIND, IDC_GRAPHIC_NO,
                                                IDC_GRAPHIC_PICK, IDC_FRAME};
const std::vector<uint16_t> kMarkControls = {IDC_MARK_MODE, IDC_MARK_CELL, IDC_MARK_PICK};

// A row beyond the ticked list counts as unticked: with three ticked values, row 5 reads 0 and its
// group stays enabled.
int Ticked(const std::vector<int>& ticked, size_t row) {
  return row < ticked.size() ? ticked[row] : 0;
}

// The flag of the row whose check is id, as ticked; 0 for a check not in the table.
int TickedCheck(const InheritTable& table, const std::vector<int>& ticked, uint16_t check) {
  // The first row whose check matches wins; the search is linear over the table.
  for (size_t row = 0; row < table.size(); ++row) {
    if (table[row].check == check) return Ticked(ticked, row);
  }
  return 0;
}

// Set rather than And, so the arrows depend only on the entry count, whatever earlier rules said.
void StepArrows(cEnableRules& rules, int entryCount) {
  const bool on = CanStepEntries(entryCount);
  rules.Set(IDC_PREV_ENTRY, on);
  rules.Set(IDC_NEXT_ENTRY, on);
}

// And, so a graphic group already off because its check is ticked stays off even when the kind
// would allow the frame or picker.
void KindRules(cEnableRules& rules, int kind, bool offset, int exclusiveCount) {
  const GraphicKindRule rule = PageGraphicKindRule(kind, offset, exclusiveCount);
  rules.And(IDC_FRAME, rule.frameEnabled);
  rules.And(IDC_GRAPHIC_PICK, rule.pickerEnabled);
}

// Mark mode 0 leaves the cell and its picker off.
void MarkRules(cEnableRules& rules, int markMode) {
  rules.And(IDC_MARK_CELL, markMode != 0);
  rules.And(IDC_MARK_PICK, markMode != 0);
}

// The inheritance source combos of the pages that show them (block, item, character 1).
void SourceRules(cEnableRules& rules, int editKind, int inheritPalette) {
  const bool editable = InheritSourceEditable(editKind);
  rules.Set(IDC_INHERIT_PALETTE, editable);
  // The data combo also needs a palette chosen: a palette of 0 leaves nothing to pick from.
  rules.Set(IDC_INHERIT_DATA, editable && inheritPalette != 0);
}

}  // namespace

// ---- stepping ----

bool CanStepEntries(int count) { return count >= 2; }

// Index 0 is never a target: with count 4, AddWrap gets the bounds 1 and 3; with count 1 or 0 the
// index comes back unchanged.
int StepEntry(int index, int step, int count) {
  if (!CanStepEntries(count)) return index;
  return AddWrap(index, step, 1, count - 1);
}

std::string EntryNoText(int index) {
  // 32 bytes hold "No." plus any int with its sign and the terminator.
  char text[32];
  std::snprintf(text, sizeof text, "No.%d", index);
  return text;
}

// ---- inheritance source ----

const char* const* InheritPaletteItems(int editKind) {
  // Edit kinds 2 and 3, and any unknown kind, offer only the none list.
  switch (editKind) {
    case kPlaced:
      return InheritSourceNames;
    case kStageEntry:
      return InheritCommonOnlyNames;
    default:
      return InheritNoneNames;
  }
}

bool InheritSourceEditable(int editKind) { return editKind == kPlaced || editKind == kStageEntry; }

const char* const* BlockItemPaletteItems(int editKind) {
  return InheritSourceEditable(editKind) ? ItemPaletteNames : ItemCommonOnlyNames;
}

// ---- block actions ----

BlockActionRange BlockActionRangeOf(int action) {
  // Indexed by action number, each row gives {min, max, default X}; a row of zeros means the
  // action takes no X.
  static const BlockActionRange kRanges[] = {
      {0, 0, 0},    // なし
      {1, 20, 7},   // ジャンプ X=高さ(hbl)
      {0, 0, 0},    // ジャンプ禁止
      {0, 500, 200},  // 移動速度変更 X=％
      {1, 200, 30},   // 左移動 X=移動速度
      {1, 200, 30},   // 右移動 X=移動速度
  };
  // An action outside the table yields an all-zero range, so it has no X and BlockActionX clamps
  // any X to 0.
  if (action < 0 || action >= static_cast<int>(std::size(kRanges))) return {};
  return kRanges[action];
}

bool BlockActionHasX(int action) {
  const BlockActionRange range = BlockActionRangeOf(action);
  // Action 3 has the range 0…500, so min alone being 0 does not rule out an X; action 2, with 0…0,
  // has none.
  return range.min != 0 || range.max != 0;
}

int BlockActionX(int lastAction, int action, int x) {
  const BlockActionRange range = BlockActionRangeOf(action);
  // Picking another action resets X to its default: from action 1 to action 4 gives 30. On opening
  // (kNoLastAction) or for the same action, the shown X is clamped instead: action 4 with X 250
  // gives 200, action 1 with X 0 gives 1.
  if (lastAction != kNoLastAction && lastAction != action) return range.def;
  return ClampToRange(x, range.min, range.max);
}

// ---- graphic kinds ----

GraphicKindRule PageGraphicKindRule(int kind, bool offset, int exclusiveCount) {
  return GraphicKindRules(kind, offset ? GraphicFrameUse::kOffset : GraphicFrameUse::kFrame,
                          exclusiveCount);
}

int ClampToRange(int value, int min, int max) {
  // Max is applied before min, so when min exceeds max the result is min: (5, 1, 0) gives 1.
  if (value > max) value = max;
  if (value < min) value = min;
  return value;
}

// ---- appearance conditions ----

bool HoldsDistanceCondition(const cVector<cEdCondition>& conditions) {
  // An empty condition list holds no distance condition.
  return std::any_of(conditions.begin(), conditions.end(),
                     [](const cEdCondition& c) { return c.m_nKind == cEdCondition::kDistance; });
}

// ---- enable states ----

void cEnableRules::Set(uint16_t id, bool on) {
  // Replacing in place keeps each id once and keeps the order in which ids were first set.
  for (auto& state : m_States) {
    if (state.first == id) {
      state.second = on;
      return;
    }
  }
  m_States.emplace_back(id, on);
}

void cEnableRules::And(uint16_t id, bool on) {
  // An id no rule has set reads as false, so And on it records it as disabled; And only narrows
  // after a Set.
  Set(id, Get(id) && on);
}

bool cEnableRules::Has(uint16_t id) const {
  return std::any_of(m_States.begin(), m_States.end(),
                     [id](const auto& state) { return state.first == id; });
}

bool cEnableRules::Get(uint16_t id) const {
  for (const auto& state : m_States) {
    if (state.first == id) return state.second;
  }
  return false;
}

void ApplyInheritRules(cEnableRules& rules, const InheritTable& table,
                       const std::vector<int>& ticked, bool checksEnabled) {
  // A check is enabled only while the page has an inheritance source, and each governed control is
  // enabled only while its row is unticked. Set is used throughout, so an id governed by two rows
  // takes the state of the later row.
  for (size_t row = 0; row < table.size(); ++row) {
    rules.Set(table[row].check, checksEnabled);
    for (uint16_t id : table[row].governed) rules.Set(id, !Ticked(ticked, row));
  }
}

// Check ids run 1024 upward, one per flag. The table is a function-local static built on first use
// and shared by every caller.
const InheritTable& BlockInheritTable() {
  static const InheritTable table = {
      {1024, cEdBlock::kInheritName, {IDC_NAME}},
      {1025, cEdBlock::kInheritConditions, kConditionControls},
      {1026, cEdBlock::kInheritGraphic, kGraphicControls},
      {1027, cEdBlock::kInheritFront, {IDC_BLOCK_FRONT}},
      {1028, cEdBlock::kInheritTransparent, {IDC_TRANSPARENT}},
      {1029, cEdBlock::kInheritMark, kMarkControls},
      {1030, cEdBlock::kInheritBlockType, {IDC_BLOCK_TYPE}},
      {1031, cEdBlock::kInheritIgnoreGroup, {IDC_BLOCK_IGNORE_GROUP}},
      {1032, cEdBlock::kInheritAction, {IDC_BLOCK_ACTION, IDC_BLOCK_ACTION_X}},
      {1033, cEdBlock::kInheritItem, {IDC_BLOCK_ITEM_PALETTE, IDC_BLOCK_ITEM_INDEX}},
      {1034, cEdBlock::kInheritNoSummon, {IDC_BLOCK_NO_SUMMON}},
  };
  return table;
}

const InheritTable& ItemBasicInheritTable() {
  // The item's flags are plain numbers: 0 to 7 on page 1, continued on page 2.
  static const InheritTable table = {
      {1024, 0, {IDC_NAME}},
      {1025, 1, kConditionControls},
      {1026, 2, {IDC_ITEM_OFFSET_X}},
      {1027, 3, {IDC_ITEM_OFFSET_Y}},
      {1028, 4, kGraphicControls},
      {1029, 5, {IDC_ITEM_Z}},
      {1030, 6, {IDC_TRANSPARENT}},
      {1031, 7, kMarkControls},
  };
  return table;
}

const InheritTable& ItemEffectInheritTable() {
  // Page 2 has its own template, so its check ids restart at 1024 while its flags continue from 8.
  static const InheritTable table = {
      {1024, 8, {IDC_ITEM_GIANT}},
      {1025, 9, {IDC_ITEM_TAKE_TYPE}},
      {1026, 10, {IDC_ITEM_OVER_HEAD}},
      {1027, 11, {IDC_ITEM_SOUND}},
      {1028, cEdItem::kInheritCommands,
       {IDC_ITEM_EFFECT_INSERT, IDC_ITEM_EFFECT_EDIT, IDC_ITEM_EFFECT_DELETE, IDC_ITEM_EFFECTS}},
  };
  return table;
}

const InheritTable& CharaBasicInheritTable() {
  // Character flags continue across the pages: 0–8 here, 9–22 on the state page, 23–35 on the
  // ability page.
  static const InheritTable table = {
      {1024, 0, {IDC_NAME}},
      {1025, 1, {IDC_CHARA_CONTROL, IDC_CHARA_PLAYER_NO}},
      {1026, 2, {IDC_CHARA_FACTION}},
      {1027, 3, {IDC_CHARA_ID}},
      {1028, 4, kConditionControls},
      {1029, 5, {IDC_CHARA_FACE_RIGHT}},
      {1030, 6, {IDC_CHARA_CLONES}},
      {1031, 7, {IDC_CHARA_OFFSET_X, IDC_CHARA_OFFSET_X_CLONE, IDC_CHARA_FLIP_X}},
      {1032, 8, {IDC_CHARA_OFFSET_Y, IDC_CHARA_OFFSET_Y_CLONE, IDC_CHARA_FLIP_Y}},
  };
  return table;
}

const InheritTable& CharaStateInheritTable() {
  // The last two checks fall outside the 1024 run and are named by their own ids.
  static const InheritTable table = {
      {1024, 9, kGraphicControls},
      {1025, 10, {IDC_CHARA_ANIM_SET}},
      {1026, 11, {IDC_CHARA_Z}},
      {1027, 12, {IDC_TRANSPARENT}},
      {1028, 13, {IDC_CHARA_START_EFFECT, IDC_CHARA_START_MODE, IDC_CHARA_START_LOOP}},
      {1029, 14, {IDC_CHARA_DEATH_EFFECT, IDC_CHARA_DEATH_MODE}},
      {1030, 15, kMarkControls},
      {1031, 16, {IDC_CHARA_FIX_DIRECTION}},
      {1032, 17, {IDC_CHARA_FLY}},
      {1033, 18, {IDC_CHARA_INVINCIBLE, IDC_CHARA_INVINCIBLE_EFFECT}},
      {1034, 19, {IDC_CHARA_BLOCK}},
      {1035, 20, {IDC_CHARA_GIANT}},
      {IDC_CHARA_INHERIT_SCROLL, 21, {IDC_CHARA_SCROLL_SYNC}},
      {IDC_CHARA_INHERIT_SIGHT, 22, {IDC_CHARA_SIGHT, IDC_CHARA_SIGHT_RANGE}},
  };
  return table;
}

const InheritTable& CharaAbilityInheritTable() {
  static const InheritTable table = {
      {1024, 23, {IDC_CHARA_HP}},
      {1025, 24, {IDC_CHARA_SP}},
      {1026, 25, {IDC_CHARA_BODY_RANGE}},
      {1027, 26, {IDC_CHARA_BODY_POWER}},
      {1028, 27, {IDC_CHARA_BODY_IMPACT}},
      {1029, 28, {IDC_CHARA_BODY_EFFECT}},
      {1030, 29, {IDC_CHARA_DEFENSE}},
      {1031, 30, {IDC_CHARA_IMPACT_RESIST}},
      {1032, 31, {IDC_CHARA_STOP_EASE}},
      {1033, 32, {IDC_CHARA_ACT_RANGE, IDC_CHARA_ACT_JUDGE}},
      {1034, 33, {IDC_CHARA_GROUP, IDC_CHARA_GROUP_NO}},
      {1035, 34, {IDC_CHARA_SCORE}},
      {IDC_CHARA_INHERIT_SCROLL, 35, {IDC_CHARA_TAKE_ITEM}},
  };
  return table;
}

const InheritTable& CharaFlowInheritTable() {
  static const InheritTable table = {
      {FlowInheritCtrls[0], cEdChara::kInheritFlows, std::vector<uint16_t>(FlowInheritCtrls + 1, FlowInheritCtrls + 25)},
  };
  return table;
}

cEnableRules BlockPageRules(const BlockShown& shown) {
  cEnableRules rules;
  SourceRules(rules, shown.editKind, shown.inheritPalette);
  // The checks come on only with an inheritance palette other than 0.
  ApplyInheritRules(rules, BlockInheritTable(), shown.ticked, shown.inheritPalette != 0);
  KindRules(rules, shown.graphicKind, false, shown.exclusiveCount);
  MarkRules(rules, shown.markMode);
  // An action without an X keeps its X edit off even while the action group is not inherited.
  rules.And(IDC_BLOCK_ACTION_X, BlockActionHasX(shown.action));
  // The item index needs an item palette other than 0.
  rules.And(IDC_BLOCK_ITEM_INDEX, shown.itemPalette != 0);
  StepArrows(rules, shown.entryCount);
  return rules;
}

cEnableRules ItemBasicPageRules(const ItemBasicShown& shown) {
  cEnableRules rules;
  SourceRules(rules, shown.editKind, shown.inheritPalette);
  ApplyInheritRules(rules, ItemBasicInheritTable(), shown.ticked, shown.inheritPalette != 0);
  KindRules(rules, shown.graphicKind, false, shown.exclusiveCount);
  MarkRules(rules, shown.markMode);
  StepArrows(rules, shown.entryCount);
  return rules;
}

cEnableRules ItemEffectPageRules(const ItemEffectShown& shown) {
  cEnableRules rules;
  // Pages 2 onward take the source from the record copy, since they show no source combos.
  ApplyInheritRules(rules, ItemEffectInheritTable(), shown.ticked, shown.recordSource != 0);
  StepArrows(rules, shown.entryCount);
  return rules;
}

cEnableRules CharaBasicPageRules(const CharaBasicShown& shown) {
  cEnableRules rules;
  SourceRules(rules, shown.editKind, shown.inheritPalette);
  ApplyInheritRules(rules, CharaBasicInheritTable(), shown.ticked, shown.inheritPalette != 0);
  // A placed character and the project's default keep their control and player number.
  if (shown.editKind == kPlaced || shown.editKind == kProjectDefault) {
    // 1025 is the check for the control and player-number row; Set overrides what the table gave.
    rules.Set(1025, false);
    rules.Set(IDC_CHARA_CONTROL, false);
    rules.Set(IDC_CHARA_PLAYER_NO, false);
  }
  // Appearance conditions and clones are a computer character's.
  const bool computer = shown.control == 1;
  for (uint16_t id : kConditionControls) rules.And(id, computer);
  rules.And(IDC_CHARA_CLONES, computer);
  StepArrows(rules, shown.entryCount);
  return rules;
}

cEnableRules CharaStatePageRules(const CharaStateShown& shown) {
  cEnableRules rules;
  ApplyInheritRules(rules, CharaStateInheritTable(), shown.ticked, shown.recordSource != 0);
  KindRules(rules, shown.graphicKind, true, shown.exclusiveCount);
  MarkRules(rules, shown.markMode);
  // Control 0 is the player: blocking is off for the player, and the sight controls are off for
  // everyone else.
  const bool player = shown.control == 0;
  // Acting as a block is a computer character's, the field of view a player's.
  rules.And(IDC_CHARA_BLOCK, !player);
  rules.And(IDC_CHARA_SIGHT, player);
  // The range also needs the sight box on.
  rules.And(IDC_CHARA_SIGHT_RANGE, player && shown.sight != 0);
  StepArrows(rules, shown.entryCount);
  return rules;
}

cEnableRules CharaAbilityPageRules(const CharaAbilityShown& shown) {
  cEnableRules rules;
  const InheritTable& table = CharaAbilityInheritTable();
  ApplyInheritRules(rules, table, shown.ticked, shown.recordSource != 0);
  // The action condition, the group, the score and the item taking are a computer
  // character's.
  const bool computer = shown.control != 0;
  // Here any control other than 0 counts as a computer character.
  for (uint16_t id : {IDC_CHARA_ACT_RANGE, IDC_CHARA_ACT_JUDGE, IDC_CHARA_GROUP,
                      IDC_CHARA_GROUP_NO, IDC_CHARA_SCORE, IDC_CHARA_TAKE_ITEM}) {
    rules.And(id, computer);
  }
  // "全範囲" leaves no group to choose, unless the range is inherited.
  const bool rangeInherited = TickedCheck(table, shown.ticked, 1033) != 0;
  // With its own range set to kActRangeAll (3), the group is off; an inherited range leaves the
  // group to the inheritance rules.
  if (!rangeInherited) rules.And(IDC_CHARA_GROUP, shown.actRange != kActRangeAll);
  // Group number reads the final group state, so it is off whenever the group is off for any
  // reason, and also while "グループあり" is unticked.
  rules.And(IDC_CHARA_GROUP_NO, rules.Get(IDC_CHARA_GROUP) && shown.groupTicked != 0);
  StepArrows(rules, shown.entryCount);
  return rules;
}

bool ActRangeClearsGroup(int actRange, bool rangeInherited, int control) {
  // True only for the all range, chosen on the page itself, for a character whose control is not
  // 0.
  return actRange == kActRangeAll && !rangeInherited && control != 0;
}

cEnableRules CharaFlowPageRules(const CharaFlowShown& shown) {
  cEnableRules rules;
  const InheritTable& table = CharaFlowInheritTable();
  ApplyInheritRules(rules, table, shown.ticked, shown.recordSource != 0);
  // The trigger narrows the group combo only while the flow check is unticked.
  if (!TickedCheck(table, shown.ticked, FlowInheritCtrls[0])) {
    rules.And(IDC_FLOW_GROUP, FlowGroupAllowed(shown.trigger));
  }
  // Set, not And: a fixed ID keeps the ID combo off whatever the inheritance rules gave it.
  if (shown.idFixed) rules.Set(IDC_FLOW_ID, false);
  StepArrows(rules, shown.entryCount);
  return rules;
}
