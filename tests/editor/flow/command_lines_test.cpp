// The lines of the command lists with their shared pieces and estimates, hostile stored
// values included, and the command dialog's records.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "editor/flow/command_dialog_table.h"
#include "editor/flow/command_lines.h"
#include "editor/flow/flow_change_lines.h"
#include "editor/objects/condition_lines.h"
#include "editor/objects/flow_lines.h"
#include "project/block.h"
#include "project/chara.h"
#include "project/data_context.h"
#include "project/database.h"
#include "project/item.h"
#include "project/move_shot.h"
#include "tests/editor/flow/named_records.h"

namespace {

cEdCommand CommandOf(int item, int type, int time, int parallel) {
  cEdCommand command;
  command.m_bItemCommand = static_cast<int8_t>(item);
  command.m_nType = static_cast<int8_t>(type);
  command.m_nTime = static_cast<int16_t>(time);
  command.m_bParallel = static_cast<int8_t>(parallel);
  return command;
}

TEST(CommandLines, PiecesAndTheTableLookUp) {
  struct Case {
    const char* what;
    std::string got, want;
  } cases[] = {
      {"time prefix", TimeAndNameLine(CommandOf(0, 1, 10, 0)), "10 ◆ ウエイト ◆"},
      {"parallel time 0", TimeAndNameLine(CommandOf(0, 1, 0, 1)), "P-0 ◆ ウエイト ◆"},
      {"line of a type", CommandLineText(CommandOf(0, 1, 5, 1)), "P-5 ◆ ウエイト ◆"},
      // The flow change shows the time 0 whatever its time, and the item table's name.
      {"flow change", CommandLineText(CommandOf(1, 1, 2, 0)), "0 ◆ フローの変更 ◆"},
      {"parallel flow change", CommandLineText(CommandOf(1, 1, 30, 1)), "P-0 ◆ フローの変更 ◆"},
      {"item type 2 is flow type 17", CommandLineText(CommandOf(1, 2, 3, 0)),
       "0 ◆ ステージクリア ◆"},
      // Hostile rows: nothing to show, and nothing looked up outside a table.
      {"type 0", CommandLineText(CommandOf(0, 0, 1, 0)), ""},
      {"type -3", CommandLineText(CommandOf(0, -3, 1, 0)), ""},
      {"type 40", CommandLineText(CommandOf(0, 40, 1, 0)), ""},
      {"item type 25", CommandLineText(CommandOf(1, 25, 1, 0)), ""},
      {"item type -1", CommandLineText(CommandOf(1, -1, 1, 0)), ""},
      // An effect list's rows: the item table by the stored type, whatever the list flag.
      {"effect flow change", EffectLineText(CommandOf(1, 1, 2, 0)), "0 ◆ フローの変更 ◆"},
      {"effect type 22", EffectLineText(CommandOf(1, 22, 1, 0)), ""},
      {"effect type -5", EffectLineText(CommandOf(1, -5, 1, 0)), ""},
      {"effect type 30, flag 0", EffectLineText(CommandOf(0, 30, 1, 0)), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

  std::string line;
  AppendCommandName(line, CommandOf(1, 25, 0, 0));  // outside the item table: no name
  EXPECT_EQ(line, " ◆ ");
  line.clear();
  AppendTimeText(line, CommandOf(0, 1, 0, 0), 70000);  // a 16-bit value
  EXPECT_EQ(line, "4464");
  line.clear();
  AppendEstimateText(line, CommandOf(0, 2, 0, 1), "%0.1lf?", 8.0);
  AppendSeparator(line);
  EXPECT_EQ(line, "P-8.0? ◆");
  line.clear();
  AppendEstimateText(line, CommandOf(0, 10, 0, 0), "?");
  EXPECT_EQ(line, "?");

  // Every entry of both tables writes a line; entry 0 writes none.
  EXPECT_EQ(CommandTextProcs()[0], nullptr);
  EXPECT_EQ(ItemCommandTextProcs()[0], nullptr);
  for (int type = 1; type < kCommandTypes; ++type) EXPECT_NE(CommandTextProcs()[type], nullptr);
  for (int type = 1; type < kItemCommandTypes; ++type) {
    EXPECT_NE(ItemCommandTextProcs()[type], nullptr);
  }

  // A long line is whole (no formatting buffer limits it).
  AppendFormat(line, "%s", std::string(6000, 'x').c_str());
  EXPECT_EQ(line.size(), 6001u);
}

// A 32-bit extreme as a field of type T holds it: its own extreme, or -1.
template <class T>
T Extreme(int32_t extreme) {
  if (extreme == INT32_MIN) return std::numeric_limits<T>::min();
  if (extreme == INT32_MAX) return std::numeric_limits<T>::max();
  return static_cast<T>(extreme);
}

// A command of the type whose every stored number is the extreme: its parameters, time
// and the fields of its movement and shot records that the lines read.
cEdCommand ExtremeCommand(int item, int type, int32_t extreme) {
  cEdCommand command = CommandOf(item, type, 0, 0);
  command.m_nTime = Extreme<int16_t>(extreme);
  command.m_vParam.assign(18, extreme);  // the most any type has
  NewMove(command);
  cEdMove& move = *command.GetMove();
  move.m_nDirMode = Extreme<int8_t>(extreme);
  move.m_nDirection = Extreme<int8_t>(extreme);
  move.m_nAngle = Extreme<int16_t>(extreme);
  move.m_nTargetX = move.m_nTargetY = Extreme<int16_t>(extreme);
  move.m_nTargetMode = Extreme<int8_t>(extreme);
  move.m_nTimingMode = Extreme<int8_t>(extreme);
  move.m_nSpeed = move.m_nDistance = Extreme<int16_t>(extreme);
  move.m_nDistanceUnit = Extreme<int8_t>(extreme);
  NewShot(command);
  cEdShot& shot = *command.GetShot();
  shot.m_nCount = shot.m_nClones = shot.m_nFormation = Extreme<int8_t>(extreme);
  shot.m_nDirection = shot.m_nMoveType = shot.m_nBlockSummonMode = Extreme<int8_t>(extreme);
  shot.m_nAngleOffset = shot.m_nSpeed = Extreme<int16_t>(extreme);
  shot.m_nPower = extreme;
  shot.m_nSummonPalette = shot.m_nItemPalette = Extreme<int8_t>(extreme);
  shot.m_nSummonIndex = shot.m_nItemIndex = Extreme<int16_t>(extreme);
  command.m_strText = "x";
  return command;
}

// The same for a condition of the kind.
cEdCondition ExtremeCondition(int kind, int32_t extreme) {
  cEdCondition c;
  c.m_nKind = static_cast<int8_t>(kind);
  c.m_nLeftType = c.m_nLeftVarKind = c.m_nActor = c.m_nItem = Extreme<int8_t>(extreme);
  c.m_nRightType = c.m_nRightVarKind = c.m_nRightActor = Extreme<int8_t>(extreme);
  c.m_nRightItem = c.m_nCompare = c.m_nDirection = Extreme<int8_t>(extreme);
  c.m_nIndex = c.m_nRightIndex = Extreme<int16_t>(extreme);
  c.m_nValue = c.m_nRandMin = c.m_nRandMax = extreme;
  return c;
}

TEST(CommandLines, AnyStoredNumberGivesALine) {
  // Names to look up, so that every look-up has a list to stay inside.
  cEdDatabase database;
  database.m_vSound = NamedRecords<cEdSound>({"", "音"});
  database.m_vBgm = NamedRecords<cEdBgm>({"", "曲"});
  database.m_vEffect = NamedRecords<cEdEffect>({"", "火"});
  database.m_vAnime = NamedRecords<cEdAnime>({"", "振"});
  database.m_vAnimeSet = NamedRecords<cEdAnimeSet>({"立"});
  database.m_vSwordType = NamedRecords<cEdSwordType>({"剣"});
  database.m_vPicture = NamedRecords<cEdPicture>({"", "絵"});
  database.m_vCharaEffect = NamedRecords<cEdCharaEffect>({"", "光"});
  database.m_vScrEffect = NamedRecords<cEdScrEffect>({"", "揺"});
  cEdDatabase* previousDatabase = SetDatabase(&database);
  cVector<cEdBlock> blocks = NamedRecords<cEdBlock>({"", "岩"});
  cVector<cEdChara> charas = NamedRecords<cEdChara>({"", "敵"});
  cVector<cEdItem> items = NamedRecords<cEdItem>({"", "鍵"});
  cDataContext context;
  context.common = {&blocks, &charas, &items};
  context.stage = {&blocks, &charas, &items};
  cDataContext* previousContext = SetDataContext(&context);
  cVector<cEdValInfo> variables(3);
  const std::vector<std::string> actors = {"自分", "ターゲット", "システム"};
  const ConditionLineNames names{&actors, &variables, &variables};

  // Each row: a line function of the lists over stored numbers of 32 bits; the host build
  // runs it under the sanitizers, which stop at an overflow.
  struct Row {
    const char* what;
    std::function<void(int32_t)> lines;
  } rows[] = {
      {"every flow command type",
       [](int32_t e) {
         for (int type = 1; type < kCommandTypes; ++type) {
           EXPECT_FALSE(CommandLineText(ExtremeCommand(0, type, e)).empty()) << type;
         }
       }},
      {"every item effect type",
       [](int32_t e) {
         for (int type = 1; type < kItemCommandTypes; ++type) {
           EXPECT_FALSE(EffectLineText(ExtremeCommand(1, type, e)).empty()) << type;
         }
       }},
      {"every condition kind",
       [&names](int32_t e) {
         for (int kind = cEdCondition::kCommonVar; kind <= cEdCondition::kDistance; ++kind) {
           std::string line;
           FormatConditionLine(line, ExtremeCondition(kind, e), names);
           EXPECT_FALSE(line.empty()) << kind;
         }
       }},
      {"a status operation 2 of every state item to the number",
       [](int32_t e) {
         for (int actor : {0, 1, 2}) {
           for (int item = 0; item < 8; ++item) {
             cEdCommand command = CommandOf(0, kCmdStatus2, 0, 0);
             command.m_vParam = {actor, item, e};
             EXPECT_FALSE(CommandLineText(command).empty()) << actor << " " << item;
           }
         }
       }},
      {"a status operation on character variables of the number",
       [](int32_t e) {
         cEdCommand command = CommandOf(0, kCmdStatus, 0, 0);
         command.m_vParam.assign(18, 0);
         command.m_vParam[2] = command.m_vParam[11] = e;  // the variable numbers
         command.m_vParam[6] = 2;                          // the right side a status
         EXPECT_FALSE(CommandLineText(command).empty());
       }},
      {"a key condition",
       [](int32_t e) {
         cEdKeyCond key;
         key.m_nTimeMin = key.m_nTimeMax = Extreme<int16_t>(e);
         key.m_nKeyJudge = Extreme<int8_t>(e);
         key.m_vKey.assign(cEdKeyCond::kKeySlots, 1);
         EXPECT_FALSE(KeyCondLineText(key).empty());
       }},
  };
  for (int32_t extreme : {INT32_MIN, INT32_MAX, -1}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.what) + " at " + std::to_string(extreme));
      row.lines(extreme);
    }
  }
  SetDataContext(previousContext);
  SetDatabase(previousDatabase);
}

TEST(FlowChangeRules, OperationEnablesTheIdAndTheFlows) {
  struct Case {
    int operation;
    bool targetId, flows;
  } cases[] = {{kFlowChangeAdd, false, true},
               {kFlowChangeReplace, true, true},
               {kFlowChangeDelete, true, false},
               {-1, false, false},  // none shown
               {3, false, false}};
  for (const Case& c : cases) {
    const FlowChangeEnables enables = FlowChangeEnablesFor(c.operation);
    EXPECT_EQ(enables.targetId, c.targetId) << c.operation;
    EXPECT_EQ(enables.flows, c.flows) << c.operation;
  }
}

TEST(CommandLines, Estimates) {
  EXPECT_DOUBLE_EQ(EstimateMoveTime(0, 3, 0), 0.0);
  EXPECT_DOUBLE_EQ(EstimateMoveTime(10, 3, 0), 8.0);    // 48 dots at 1 a frame
  EXPECT_DOUBLE_EQ(EstimateMoveTime(10, 48, 1), 8.0);   // the same in dots
  EXPECT_DOUBLE_EQ(EstimateMoveTime(-20, 3, 0), -4.0);  // a negative speed stays negative
  EXPECT_DOUBLE_EQ(EstimateTurnTime(360, 0, 0), 0.0);
  EXPECT_DOUBLE_EQ(EstimateTurnTime(360, 0, 20), 30.0);
  EXPECT_DOUBLE_EQ(EstimateTurnTime(-450, -90, 20), -30.0);
}

TEST(CommandDialogTable, RecordsButtonsAndTemplates) {
  const auto& records = CommandPageRecords();
  EXPECT_EQ(records[0].button, 0);
  EXPECT_EQ(records[0].templateId, 0);
  EXPECT_FALSE(records[0].visible);
  struct Case {
    int index, button, templateId;
    bool visible;
  } cases[] = {
      {1, 1267, 207, true},   {4, 1270, 260, true},   {8, 1274, 273, true},
      {32, 1298, 238, true},  {33, 1300, 240, true},  {36, 1303, 252, true},
      {37, 1304, 0, false},   {45, 1312, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(records[c.index].button, c.button) << c.index;
    EXPECT_EQ(records[c.index].templateId, c.templateId) << c.index;
    EXPECT_EQ(records[c.index].visible, c.visible) << c.index;
  }
  for (const CommandPageRecord& record : records) EXPECT_NE(record.button, 1299);
}

}  // namespace
