// The lines of the flow page's lists: flows, key conditions and commands with their
// shared pieces and estimates, hostile stored values included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/controls/list_model.h"
#include "editor/flow/command_dialog_table.h"
#include "editor/flow/command_lines.h"
#include "editor/flow/flow_lines.h"

namespace {

cEdFlow FlowOf(int commands, int group, int id) {
  cEdFlow flow;
  flow.m_vCommand.resize(static_cast<size_t>(commands));
  flow.m_nFlowGroup = static_cast<int8_t>(group);
  flow.m_nFlowId = static_cast<int8_t>(id);
  return flow;
}

cEdKeyCond KeyOf(std::vector<std::pair<int, int>> states, int judge, int endless, int from,
                 int to) {
  cEdKeyCond key;
  key.m_vKey.assign(cEdKeyCond::kKeySlots, 0);
  for (auto [slot, state] : states) key.m_vKey[slot] = static_cast<uint8_t>(state);
  key.m_nKeyJudge = static_cast<int8_t>(judge);
  key.m_bEndless = static_cast<uint8_t>(endless);
  key.m_nTimeMin = static_cast<int16_t>(from);
  key.m_nTimeMax = static_cast<int16_t>(to);
  return key;
}

cEdCommand CommandOf(int item, int type, int time, int parallel) {
  cEdCommand command;
  command.m_bItemCommand = static_cast<int8_t>(item);
  command.m_nType = static_cast<int8_t>(type);
  command.m_nTime = static_cast<int16_t>(time);
  command.m_bParallel = static_cast<int8_t>(parallel);
  return command;
}

TEST(FlowLines, FlowAndKeyConditionLines) {
  struct Case {
    std::string got, want;
  } cases[] = {
      {FlowLineText(FlowOf(7, 2, 3)), "×7 b C"},
      {FlowLineText(FlowOf(3, 0, 1)), "×3 - A"},
      {FlowLineText(FlowOf(0, 26, 26)), "×0 z Z"},
      // Names outside their tables show as nothing.
      {FlowLineText(FlowOf(1, -1, 27)), "×1  "},
      {FlowLineText(FlowOf(1, 100, -128)), "×1  "},
      {KeyCondLineText(KeyOf({{1, 1}, {15, 1}, {12, 2}}, 1, 1, 5, 9)), "1～∞ ： ← ･ A "},
      {KeyCondLineText(KeyOf({{2, 1}, {11, 1}}, 0, 0, 1, 10)), "1～10 ： → + Z "},
      {KeyCondLineText(KeyOf({{0, 1}, {9, 1}, {10, 1}, {18, 1}}, 2, 0, 3, 4)),
       "3～4 ： 方n / 方向 / アn / F "},
      // No pressed key: the time alone; released keys never show.
      {KeyCondLineText(KeyOf({{3, 2}}, 0, 0, 1, 999)), "1～999 ： "},
      // A judgement outside its table joins the keys with blanks only (the last two go).
      {KeyCondLineText(KeyOf({{11, 1}, {12, 1}}, 7, 1, 0, 0)), "1～∞ ： Z  X"},
      {KeyCondLineText(KeyOf({{4, 1}}, -1, 1, 0, 0)), "1～∞ ： ↓"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);

  // A key vector shorter or longer than the 19 slots shows the slots it has.
  cEdKeyCond shortKey = KeyOf({{1, 1}}, 0, 1, 0, 0);
  shortKey.m_vKey.resize(2);
  EXPECT_EQ(KeyCondLineText(shortKey), "1～∞ ： ← ");
  cEdKeyCond longKey = KeyOf({{18, 1}}, 0, 1, 0, 0);
  longKey.m_vKey.resize(25, 1);
  EXPECT_EQ(KeyCondLineText(longKey), "1～∞ ： F ");
}

TEST(FlowLines, JudgementSymbolsAreOneByteEach) {
  // The key line drops its last symbol and blank as two bytes.
  for (int judge = 0; judge < 3; ++judge) {
    EXPECT_EQ(std::string(KeyJudgeSymbols[judge]).size(), 1u) << judge;
  }
  EXPECT_STREQ(KeyJudgeSymbols[1], "\xA5");  // the half-width "･" of the code page
}

TEST(FlowLines, FlowRowsAreNumberedToTheWidestNumber) {
  cVector<cEdFlow> flows;
  for (int i = 0; i < 10; ++i) flows.push_back(FlowOf(i, 0, 0));
  cListModel<cEdFlow> model;
  ListSettings settings;
  settings.numbering = 1;
  settings.trailingRow = 1;
  settings.minCount = 1;
  settings.maxCount = 999;
  model.Bind(settings, &flows, nullptr, nullptr);
  model.m_TextFunc = [](std::string& text, int, const cEdFlow& flow) { text = FlowLineText(flow); };
  std::vector<std::string> rows;
  model.BuildRows(rows);
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows[0], "01 ×0 - -");
  EXPECT_EQ(rows[9], "10 ×9 - -");
}

TEST(CommandLines, PiecesAndTheTableLookUp) {
  struct Case {
    const char* what;
    std::string got, want;
  } cases[] = {
      {"time prefix", TimeAndNameLine(CommandOf(0, 1, 10, 0)), "10 ◆ ウエイト ◆"},
      {"parallel time 0", TimeAndNameLine(CommandOf(0, 1, 0, 1)), "P-0 ◆ ウエイト ◆"},
      {"line of a type", CommandLineText(CommandOf(0, 1, 5, 1)), "P-5 ◆ ウエイト ◆"},
      {"item list names", CommandLineText(CommandOf(1, 1, 2, 0)), "2 ◆ フローの変更 ◆"},
      {"item type 2 is flow type 17", CommandLineText(CommandOf(1, 2, 3, 0)),
       "3 ◆ ステージクリア ◆"},
      // Hostile rows: nothing to show, and nothing looked up outside a table.
      {"type 0", CommandLineText(CommandOf(0, 0, 1, 0)), ""},
      {"type -3", CommandLineText(CommandOf(0, -3, 1, 0)), ""},
      {"type 40", CommandLineText(CommandOf(0, 40, 1, 0)), ""},
      {"item type 25", CommandLineText(CommandOf(1, 25, 1, 0)), ""},
      {"item type -1", CommandLineText(CommandOf(1, -1, 1, 0)), ""},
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
