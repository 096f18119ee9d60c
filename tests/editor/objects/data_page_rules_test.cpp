// The data pages' rules apart from their windows: the arrows' wrap and when they work,
// the inheritance sources each edit source offers, the block actions' X, the graphic
// kinds' ranges, the condition rows, and the enable state of every page as a function of
// what it shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/controls/combo_logic.h"
#include "editor/objects/data_page_rc.h"
#include "editor/objects/data_page_rules.h"
#include "editor/objects/flow_page_rc.h"
#include "editor/objects/flow_page_rules.h"
#include "project/block.h"
#include "project/chara.h"
#include "project/data_context.h"

namespace {

TEST(DataPageRules, ArrowsWrapWithinTheEntriesAfterTheFirst) {
  struct Case {
    int index, step, count, expected;
  };
  const Case cases[] = {
      {4, +1, 5, 1}, {1, -1, 5, 4}, {2, +1, 5, 3}, {3, -1, 5, 2},
      {1, +1, 2, 1}, {1, -1, 2, 1},  // one entry after entry 0: the arrows stay on it
      {0, +1, 5, 1},                 // a palette window may open entry 0
      {0, +1, 1, 0}, {0, -1, 1, 0},  // entry 0 alone: nowhere to go
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StepEntry(c.index, c.step, c.count), c.expected)
        << c.index << " " << c.step << " " << c.count;
  }
  EXPECT_FALSE(CanStepEntries(1));
  EXPECT_FALSE(CanStepEntries(0));
  EXPECT_TRUE(CanStepEntries(2));
  EXPECT_EQ(EntryNoText(5), "No.5");

  // A palette of entry 0 alone disables both arrows on every page.
  for (int count : {0, 1, 5}) {
    BlockShown block;
    block.entryCount = count;
    CharaStateShown state;
    state.entryCount = count;
    for (const cEnableRules& rules : {BlockPageRules(block), CharaStatePageRules(state)}) {
      EXPECT_EQ(rules.Get(IDC_PREV_ENTRY), count >= 2) << count;
      EXPECT_EQ(rules.Get(IDC_NEXT_ENTRY), count >= 2) << count;
    }
  }
}

TEST(DataPageRules, InheritanceSourcesByEditSource) {
  // 0 placed, 1 stage palette entry, 2 common palette entry, 3 project default.
  EXPECT_EQ(InheritPaletteItems(0), InheritSourceNames);
  EXPECT_EQ(InheritPaletteItems(1), InheritCommonOnlyNames);
  EXPECT_EQ(InheritPaletteItems(2), InheritNoneNames);
  EXPECT_EQ(InheritPaletteItems(3), InheritNoneNames);
  EXPECT_EQ(std::string(InheritCommonOnlyNames[1]), "コモンパレット");
  EXPECT_EQ(std::string(InheritNoneNames[0]), "継承しない");
  EXPECT_EQ(std::string(InheritNoneNames[1]), "");
  for (int kind = 0; kind < 4; ++kind) {
    EXPECT_EQ(InheritSourceEditable(kind), kind < 2) << kind;
    EXPECT_EQ(BlockItemPaletteItems(kind), kind < 2 ? ItemPaletteNames : ItemCommonOnlyNames);
  }

  // The entries of the chosen palette from entry 1 on, numbered in three digits.
  cVector<cEdBlock> blocks(3);
  blocks[1].m_strName = "hero";
  blocks[2].m_strName = "wall";
  cDataContext context;
  context.stage.pBlocks = &blocks;
  cDataContext* previous = SetDataContext(&context);
  std::vector<std::string> rows;
  PaletteEntryRows<cEdBlock>(rows, kPaletteStage);
  EXPECT_EQ(rows, (std::vector<std::string>{"001 hero", "002 wall"}));
  PaletteEntryRows<cEdBlock>(rows, kPaletteCommon);  // not connected: empty
  EXPECT_TRUE(rows.empty());
  PaletteEntryRows<cEdBlock>(rows, kPaletteNone);
  EXPECT_TRUE(rows.empty());
  SetDataContext(previous);
}

TEST(DataPageRules, BlockActionsSetTheirXRangeAndDefault) {
  struct Range {
    int action, min, max, def;
    bool hasX;
  };
  const Range ranges[] = {{0, 0, 0, 0, false},  {1, 1, 20, 7, true},   {2, 0, 0, 0, false},
                          {3, 0, 500, 200, true}, {4, 1, 200, 30, true}, {5, 1, 200, 30, true},
                          {6, 0, 0, 0, false},  {-1, 0, 0, 0, false}};
  for (const Range& r : ranges) {
    const BlockActionRange range = BlockActionRangeOf(r.action);
    EXPECT_EQ(range.min, r.min) << r.action;
    EXPECT_EQ(range.max, r.max) << r.action;
    EXPECT_EQ(range.def, r.def) << r.action;
    EXPECT_EQ(BlockActionHasX(r.action), r.hasX) << r.action;
  }
  struct Change {
    int last, action, x, expected;
  };
  const Change changes[] = {
      {1, 3, 7, 200},              // "ジャンプ" to "移動速度変更": the new default
      {kNoLastAction, 4, 55, 55},  // opening a stored 55 keeps it
      {kNoLastAction, 1, 55, 20},  // ... inside the action's range
      {3, 3, 120, 120},            // the same action again keeps X
      {5, 0, 30, 0},               // "なし" has no X
  };
  for (const Change& c : changes) {
    EXPECT_EQ(BlockActionX(c.last, c.action, c.x), c.expected) << c.last << " " << c.action;
  }
}

TEST(DataPageRules, GraphicKindsNarrowTheNumberAndTheFrameOrOffset) {
  // Blocks and items narrow the frame beside the number, characters their offset; five
  // character-exclusive bitmaps (entry 0 and four shown).
  const GraphicKindRule frame = PageGraphicKindRule(kGraphicChara, false, 5);
  EXPECT_EQ(frame.frameMin, 0);
  EXPECT_EQ(frame.frameMax, 39);
  const GraphicKindRule offset = PageGraphicKindRule(kGraphicChara, true, 5);
  EXPECT_EQ(offset.frameMin, -19);
  EXPECT_EQ(offset.frameMax, 19);
  const GraphicKindRule exclusive = PageGraphicKindRule(kGraphicExclusive, true, 5);
  EXPECT_EQ(exclusive.numberMax, 4);
  EXPECT_EQ(exclusive.frameMin, -239);
  EXPECT_FALSE(exclusive.pickerEnabled);
  EXPECT_FALSE(PageGraphicKindRule(kGraphicBlock, false, 5).frameEnabled);
  // A number of 150 becomes 119 on "キャラ".
  EXPECT_EQ(ClampToRange(150, offset.numberMin, offset.numberMax), 119);
  // "巨大化" shows its scales from "しない" on: position 2, "×9", stores 3.
  ComboMapping<int8_t> giant;
  giant.m_Offset = 1;
  EXPECT_EQ(std::string(ScaleNames[2]), "×9");
  EXPECT_EQ(giant.PosToData(2), 3);
  EXPECT_EQ(giant.DataToPos(3), 2);
}

TEST(DataPageRules, DistanceConditionsAreFoundInAList) {
  cVector<cEdCondition> list(3);
  list[0].m_nKind = cEdCondition::kCommonVar;
  list[2].m_nKind = cEdCondition::kStatus3;
  EXPECT_FALSE(HoldsDistanceCondition(list));
  list[1].m_nKind = cEdCondition::kDistance;
  EXPECT_TRUE(HoldsDistanceCondition(list));
  EXPECT_FALSE(HoldsDistanceCondition(cVector<cEdCondition>()));
}

// The controls a rule set enables, of the ids asked.
std::vector<uint16_t> Enabled(const cEnableRules& rules, const std::vector<uint16_t>& ids) {
  std::vector<uint16_t> on;
  for (uint16_t id : ids) {
    if (rules.Get(id)) on.push_back(id);
  }
  return on;
}

TEST(DataPageRules, BlockPageEnables) {
  const std::vector<uint16_t> watched = {IDC_INHERIT_PALETTE, IDC_INHERIT_DATA, 1024, 1026,
                                         IDC_GRAPHIC_KIND,    IDC_GRAPHIC_NO,   IDC_GRAPHIC_PICK,
                                         IDC_FRAME,           IDC_MARK_CELL,    IDC_MARK_PICK,
                                         IDC_BLOCK_ACTION_X,  IDC_BLOCK_ITEM_INDEX};
  struct Case {
    const char* name;
    int editKind, source, tick2, kind, mark, action, itemPalette;
    std::vector<uint16_t> enabled;
  };
  const Case cases[] = {
      {"placed, no source, kind 0", 0, 0, 0, 0, 0, 0, 0,
       {IDC_INHERIT_PALETTE, IDC_GRAPHIC_KIND, IDC_GRAPHIC_NO, IDC_GRAPHIC_PICK}},
      {"stage entry from the common palette, a character graphic with a mark", 1, 1, 0, 1, 1, 1,
       1,
       {IDC_INHERIT_PALETTE, IDC_INHERIT_DATA, 1024, 1026, IDC_GRAPHIC_KIND, IDC_GRAPHIC_NO,
        IDC_GRAPHIC_PICK, IDC_FRAME, IDC_MARK_CELL, IDC_MARK_PICK, IDC_BLOCK_ACTION_X,
        IDC_BLOCK_ITEM_INDEX}},
      {"the graphic inherited", 0, 2, 1, 1, 0, 2, 0,
       {IDC_INHERIT_PALETTE, IDC_INHERIT_DATA, 1024, 1026}},
      {"an exclusive bitmap: frame without picker", 0, 0, 0, 4, 0, 0, 2,
       {IDC_INHERIT_PALETTE, IDC_GRAPHIC_KIND, IDC_GRAPHIC_NO, IDC_FRAME, IDC_BLOCK_ITEM_INDEX}},
      {"a common entry", 2, 0, 0, 0, 0, 3, 0,
       {IDC_GRAPHIC_KIND, IDC_GRAPHIC_NO, IDC_GRAPHIC_PICK, IDC_BLOCK_ACTION_X}},
      {"the defaults", 3, 0, 0, 0, 0, 0, 0, {IDC_GRAPHIC_KIND, IDC_GRAPHIC_NO, IDC_GRAPHIC_PICK}},
  };
  for (const Case& c : cases) {
    BlockShown shown;
    shown.editKind = c.editKind;
    shown.inheritPalette = c.source;
    shown.ticked.assign(11, 0);
    shown.ticked[2] = c.tick2;
    shown.graphicKind = c.kind;
    shown.exclusiveCount = 5;
    shown.markMode = c.mark;
    shown.action = c.action;
    shown.itemPalette = c.itemPalette;
    EXPECT_EQ(Enabled(BlockPageRules(shown), watched), c.enabled) << c.name;
  }
}

TEST(DataPageRules, ItemAndCharacterPagesEnables) {
  // Item page 1: like the block page, its graphic group on check 1028.
  ItemBasicShown item;
  item.editKind = 1;
  item.inheritPalette = 1;
  item.ticked.assign(8, 0);
  item.ticked[4] = 1;
  item.graphicKind = 1;
  EXPECT_EQ(Enabled(ItemBasicPageRules(item), {1028, IDC_GRAPHIC_KIND, IDC_FRAME, IDC_ITEM_Z}),
            (std::vector<uint16_t>{1028, IDC_ITEM_Z}));

  // Character page 1: a placed character keeps its control; a player has no appearance
  // conditions and no clones; a ticked group stays disabled for a computer too.
  const std::vector<uint16_t> basic = {1025,        IDC_CHARA_CONTROL, IDC_CHARA_PLAYER_NO,
                                       IDC_CONDITIONS, IDC_JUDGE,       IDC_CHARA_CLONES};
  struct Basic {
    int editKind, control, tick4;
    std::vector<uint16_t> enabled;
  };
  const Basic basics[] = {
      {0, 1, 0, {IDC_CONDITIONS, IDC_JUDGE, IDC_CHARA_CLONES}},
      {3, 0, 0, {}},
      {1, 0, 0, {1025, IDC_CHARA_CONTROL, IDC_CHARA_PLAYER_NO}},
      {1, 1, 0, {1025, IDC_CHARA_CONTROL, IDC_CHARA_PLAYER_NO, IDC_CONDITIONS, IDC_JUDGE,
                 IDC_CHARA_CLONES}},
      {1, 1, 1, {1025, IDC_CHARA_CONTROL, IDC_CHARA_PLAYER_NO, IDC_CHARA_CLONES}},
  };
  for (const Basic& b : basics) {
    CharaBasicShown shown;
    shown.editKind = b.editKind;
    shown.inheritPalette = 1;
    shown.ticked.assign(9, 0);
    shown.ticked[4] = b.tick4;
    shown.control = b.control;
    EXPECT_EQ(Enabled(CharaBasicPageRules(shown), basic), b.enabled)
        << b.editKind << " " << b.control << " " << b.tick4;
  }

  // Character page 2: a player sees the field of view, a computer acts as a block.
  const std::vector<uint16_t> state = {1024, IDC_CHARA_BLOCK, IDC_CHARA_SIGHT,
                                       IDC_CHARA_SIGHT_RANGE, IDC_FRAME};
  struct State {
    int source, control, sight, kind;
    std::vector<uint16_t> enabled;
  };
  const State states[] = {
      {0, 0, 0, 0, {IDC_CHARA_SIGHT}},
      {0, 0, 2, 1, {IDC_CHARA_SIGHT, IDC_CHARA_SIGHT_RANGE, IDC_FRAME}},
      {1, 1, 2, 4, {1024, IDC_CHARA_BLOCK, IDC_FRAME}},
  };
  for (const State& s : states) {
    CharaStateShown shown;
    shown.recordSource = s.source;
    shown.ticked.assign(14, 0);
    shown.control = s.control;
    shown.sight = s.sight;
    shown.graphicKind = s.kind;
    shown.exclusiveCount = 5;
    EXPECT_EQ(Enabled(CharaStatePageRules(shown), state), s.enabled)
        << s.source << " " << s.control << " " << s.sight;
  }

  // Character page 3: "全範囲" leaves no group; a player has no action condition.
  const std::vector<uint16_t> ability = {IDC_CHARA_ACT_RANGE, IDC_CHARA_GROUP,
                                         IDC_CHARA_GROUP_NO,  IDC_CHARA_SCORE, IDC_CHARA_HP};
  struct Ability {
    int control, range, group, tick33, tick34;
    std::vector<uint16_t> enabled;
  };
  const Ability abilities[] = {
      {1, 0, 1, 0, 0, {IDC_CHARA_ACT_RANGE, IDC_CHARA_GROUP, IDC_CHARA_GROUP_NO, IDC_CHARA_SCORE,
                       IDC_CHARA_HP}},
      {1, 0, 0, 0, 0, {IDC_CHARA_ACT_RANGE, IDC_CHARA_GROUP, IDC_CHARA_SCORE, IDC_CHARA_HP}},
      {1, 3, 1, 0, 0, {IDC_CHARA_ACT_RANGE, IDC_CHARA_SCORE, IDC_CHARA_HP}},
      {1, 3, 1, 1, 0, {IDC_CHARA_GROUP, IDC_CHARA_GROUP_NO, IDC_CHARA_SCORE, IDC_CHARA_HP}},
      {1, 0, 1, 0, 1, {IDC_CHARA_ACT_RANGE, IDC_CHARA_SCORE, IDC_CHARA_HP}},
      {0, 0, 1, 0, 0, {IDC_CHARA_HP}},
  };
  for (const Ability& a : abilities) {
    CharaAbilityShown shown;
    shown.recordSource = 1;
    shown.ticked.assign(13, 0);
    shown.ticked[9] = a.tick33;
    shown.ticked[10] = a.tick34;
    shown.control = a.control;
    shown.actRange = a.range;
    shown.groupTicked = a.group;
    EXPECT_EQ(Enabled(CharaAbilityPageRules(shown), ability), a.enabled)
        << a.control << " " << a.range << " " << a.group << " " << a.tick33 << a.tick34;
  }
  EXPECT_TRUE(ActRangeClearsGroup(kActRangeAll, false, 1));
  EXPECT_FALSE(ActRangeClearsGroup(0, false, 1));
  EXPECT_FALSE(ActRangeClearsGroup(kActRangeAll, true, 1));   // the range is inherited
  EXPECT_FALSE(ActRangeClearsGroup(kActRangeAll, false, 0));  // a player has no range
}

// Character page 4 and the dialog of a flow change: "継承" only with a source, its 24
// controls off while ticked; the group only for "常時" unless inherited; the ID off while a
// flow change "変更" fixes it; the arrows with two entries or more.
TEST(DataPageRules, FlowPageEnables) {
  const std::vector<uint16_t> watched = {FlowInheritCtrls[0], IDC_FLOWS,     IDC_FLOW_ID,
                                         IDC_FLOW_GROUP,      IDC_FLOW_COMMANDS,
                                         IDC_PREV_ENTRY};
  struct Case {
    const char* what;
    int source, ticked, trigger, entries, idFixed;
    std::vector<uint16_t> enabled;
  } cases[] = {
      {"no source", 0, 0, 0, 5, 0, {IDC_FLOWS, IDC_FLOW_ID, IDC_FLOW_GROUP, IDC_FLOW_COMMANDS,
                                    IDC_PREV_ENTRY}},
      {"source", 1, 0, 0, 5, 0, {FlowInheritCtrls[0], IDC_FLOWS, IDC_FLOW_ID, IDC_FLOW_GROUP,
                                 IDC_FLOW_COMMANDS, IDC_PREV_ENTRY}},
      {"inherited", 1, 1, 0, 5, 0, {FlowInheritCtrls[0], IDC_PREV_ENTRY}},
      {"trigger 3", 0, 0, 3, 1, 0, {IDC_FLOWS, IDC_FLOW_ID, IDC_FLOW_COMMANDS}},
      {"inherited, trigger 3", 2, 1, 3, 1, 0, {FlowInheritCtrls[0]}},
      {"flow change 変更", 0, 0, 0, 0, 1, {IDC_FLOWS, IDC_FLOW_GROUP, IDC_FLOW_COMMANDS}},
      {"flow change, trigger 19", 0, 0, 19, 0, 1, {IDC_FLOWS, IDC_FLOW_COMMANDS}},
  };
  for (const Case& c : cases) {
    CharaFlowShown shown;
    shown.recordSource = c.source;
    shown.ticked = {c.ticked};
    shown.trigger = c.trigger;
    shown.entryCount = c.entries;
    shown.idFixed = c.idFixed;
    EXPECT_EQ(Enabled(CharaFlowPageRules(shown), watched), c.enabled) << c.what;
  }
  // Every one of the 24 controls follows "継承".
  CharaFlowShown inherited;
  inherited.recordSource = 1;
  inherited.ticked = {1};
  const cEnableRules rules = CharaFlowPageRules(inherited);
  for (int i = 1; FlowInheritCtrls[i]; ++i) {
    EXPECT_TRUE(rules.Has(FlowInheritCtrls[i])) << FlowInheritCtrls[i];
    EXPECT_FALSE(rules.Get(FlowInheritCtrls[i])) << FlowInheritCtrls[i];
  }
}

}  // namespace
