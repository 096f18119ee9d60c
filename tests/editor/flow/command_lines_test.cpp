// The lines of the command lists with their shared pieces and estimates, hostile stored
// values included, and the command dialog's records.
#include <gtest/gtest.h>

#include <string>

#include "editor/flow/command_dialog_table.h"
#include "editor/flow/command_lines.h"
#include "editor/flow/flow_change_lines.h"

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
