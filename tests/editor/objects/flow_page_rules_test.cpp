// The flow page's lines and rules apart from its window: the flow and key-condition
// lines (hostile stored values included), the numbering of the flow rows, the trigger
// note and group rule, and the flow-change hand-over.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "editor/controls/list_model.h"
#include "editor/objects/flow_lines.h"
#include "editor/objects/flow_page_rules.h"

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
#ifdef _WIN32
      // The half-width "･" is one byte in the code page of the Windows build's texts only
      // (the host build keeps them in UTF-8), so only there is it cut as one.
      {KeyCondLineText(KeyOf({{1, 1}, {15, 1}, {12, 2}}, 1, 1, 5, 9)), "1～∞ ： ← ･ A "},
#endif
      {KeyCondLineText(KeyOf({{2, 1}, {11, 1}}, 0, 0, 1, 10)), "1～10 ： → + Z "},
      {KeyCondLineText(KeyOf({{0, 1}, {9, 1}, {10, 1}, {18, 1}}, 2, 0, 3, 4)),
       "3～4 ： 方n / 方向 / アn / F "},
      // No pressed key: the time alone; released keys never show.
      {KeyCondLineText(KeyOf({{3, 2}}, 0, 0, 1, 999)), "1～999 ： "},
      // A judgement outside its table joins the keys with blanks only.
      {KeyCondLineText(KeyOf({{11, 1}, {12, 1}}, 7, 1, 0, 0)), "1～∞ ： Z  X "},
      {KeyCondLineText(KeyOf({{4, 1}}, -1, 1, 0, 0)), "1～∞ ： ↓ "},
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

// The key line drops its last symbol and blank as two bytes: each symbol is one byte in
// the code page of the Windows build's texts (the host build keeps them in UTF-8).
#ifdef _WIN32
TEST(FlowLines, JudgementSymbolsAreOneByteEach) {
  for (int judge = 0; judge < 3; ++judge) {
    EXPECT_EQ(std::string(KeyJudgeSymbols[judge]).size(), 1u) << judge;
  }
  EXPECT_STREQ(KeyJudgeSymbols[1], "\xA5");  // the half-width "･"
}
#endif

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

TEST(FlowPageRules, TriggerNoteAndGroup) {
  EXPECT_STREQ(FlowTimingNote(3), "※実行時間0の並列実行コマンド（P-0）のみ実行可");
  EXPECT_STREQ(FlowTimingNote(18), "※移動・アクション系以外の並列実行コマンド（P-）のみ実行可");
  for (int trigger : {0, 1, 17, 19, -1, 100}) EXPECT_STREQ(FlowTimingNote(trigger), " ") << trigger;
  EXPECT_TRUE(FlowGroupAllowed(0));
  for (int trigger : {1, 3, 19, -1}) EXPECT_FALSE(FlowGroupAllowed(trigger)) << trigger;
  // "継承" and the 24 controls it governs, each once.
  std::vector<uint16_t> ids(FlowInheritCtrls, FlowInheritCtrls + 25);
  EXPECT_EQ(ids.front(), 1024);
  EXPECT_EQ(FlowInheritCtrls[25], 0);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}

TEST(FlowPageRules, FlowChangeTakesTheTargetIdOnlyForReplace) {
  cVector<cEdFlow> flows;
  flows.push_back(FlowOf(1, 0, 2));
  flows.push_back(FlowOf(2, 0, 0));
  struct Case {
    int operation, target;
    int want0, want1;
  } cases[] = {{0, 5, 2, 0}, {2, 5, 2, 0}, {1, 5, 5, 5}, {1, 0, 0, 0},
               {1, 1, 1, 1}, {1, 26, 26, 26}};  // "A" and "Z", the ends of the list
  for (const Case& c : cases) {
    cVector<cEdFlow> edited = flows;
    cFlowChangeEdit edit;
    edit.lpFlowList = &edited;
    edit.nOperation = c.operation;
    edit.nTargetId = c.target;
    TakeFlowChangeTarget(edited, edit);
    EXPECT_EQ(edited[0].m_nFlowId, c.want0) << c.operation << " " << c.target;
    EXPECT_EQ(edited[1].m_nFlowId, c.want1) << c.operation << " " << c.target;
    EXPECT_EQ(edited[1].m_vCommand.size(), 2u);
  }
}

}  // namespace
