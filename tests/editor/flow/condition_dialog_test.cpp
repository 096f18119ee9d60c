// The condition dialog and its seven pages on real windows (under Xvfb), opened by a
// condition list the way the data pages open them: new rows that stay only after a
// confirmed page, existing rows that open their page at once, stored kinds that name no
// page, the distance button by list and layer, what OK writes, the pages' lists, ranges,
// enables and renames, the lines after OK, and a picture of every dialog.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "editor/flow/condition_pages.h"
#include "editor/flow/condition_rc.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/project_load.h"
#include "project/data_paths.h"
#include "project/stage.h"
#include "tests/editor/flow/condition_window_support.h"

namespace flow_test {
namespace {

HWND FindCaption(const char* caption) {
  return ::FindWindowExA(nullptr, nullptr, MAKEINTATOM(32770), caption);
}

cEdCondition Condition(int kind, void (*set)(cEdCondition&) = nullptr) {
  cEdCondition c;
  c.m_nKind = static_cast<int8_t>(kind);
  if (set) set(c);
  return c;
}

class ConditionDialog : public ConditionWindows {
 protected:
  void SetUp() override {
    ConditionWindows::SetUp();
    cVector<cEdValInfo>& common = CommonVariableNames();
    common.assign(256, cEdValInfo());
    for (int i = 1; i < 256; ++i) common[i].m_strName = "c" + std::to_string(i);
    cVector<cEdValInfo>& stage = CurrentStage().m_vValInfo;
    stage.assign(255, cEdValInfo());
    for (int i = 1; i < 255; ++i) stage[i].m_strName = "s" + std::to_string(i);
    TestDataWindow() = OpenDataWindow();
    TestDataWindow().kind = kBlockDataWindow;
    StageEditState().m_nEditLayer = kLayerBlock;
  }
};

TEST_F(ConditionDialog, NewRowsStayOnlyAfterTheirPageIsConfirmed) {
  StageEditState().m_nEditLayer = kLayerChara;
  cVector<cEdCondition> conditions;
  Host(conditions, [this](HostPage& host) {
    // Closing the chooser without a choice takes the row out again.
    RunSteps({{"条件", [this](HWND chooser) {
                 EXPECT_EQ(Text(chooser, IDC_KIND_COMMON_VAR), "コモン変数条件");
                 EXPECT_EQ(Text(chooser, IDC_KIND_DISTANCE), "距離条件");
                 SaveScreenshot(chooser, "170_condition");
                 Close(chooser);
               }}});
    EXPECT_EQ(host.Insert(0), 0);
    EXPECT_TRUE(StepsDone());
    EXPECT_TRUE(host.Lines().empty());

    // So does a page cancelled after its kind was written.
    RunSteps({{"条件", [](HWND chooser) { Press(chooser, IDC_KIND_DISTANCE); }},
              {"距離条件", [](HWND page) { Press(page, IDC_COND_CANCEL); }}});
    EXPECT_EQ(host.Insert(0), 0);
    EXPECT_TRUE(StepsDone());
    EXPECT_TRUE(host.Lines().empty());

    // A confirmed page keeps it: a new distance starts at 10 and stays within 0 to 40.
    RunSteps({{"条件", [](HWND chooser) { Press(chooser, IDC_KIND_DISTANCE); }},
              {"距離条件", [this](HWND page) {
                 EXPECT_EQ(Text(page, IDC_DISTANCE_VALUE), "10");
                 EXPECT_EQ(ComboRows(page, IDC_DISTANCE_ACTOR),
                           (std::vector<std::string>{"主人公", "ターゲット"}));
                 SaveScreenshot(page, "219_distance");
                 Type(page, IDC_DISTANCE_VALUE, "-5");
                 EXPECT_EQ(Text(page, IDC_DISTANCE_VALUE), "0");
                 Type(page, IDC_DISTANCE_VALUE, "50");
                 EXPECT_EQ(Text(page, IDC_DISTANCE_VALUE), "40");
                 Choose(page, IDC_DISTANCE_DIRECTION, 6);
                 Choose(page, IDC_DISTANCE_COMPARE, 1);
                 Press(page, IDC_COND_OK);
               }}});
    EXPECT_EQ(host.Insert(0), 1);
    EXPECT_TRUE(StepsDone());
    EXPECT_EQ(host.Lines(), (std::vector<std::string>{"距離条件 ： 主人公 が 円 40 外"}));
  });
  ASSERT_EQ(conditions.size(), 1u);
  EXPECT_EQ(conditions[0].m_nKind, 7);
  EXPECT_EQ(conditions[0].m_nValue, 40);
}

TEST_F(ConditionDialog, ExistingRowsOpenTheirPageAndUnknownKindsTheChooser) {
  cVector<cEdCondition> conditions = {
      Condition(1, [](cEdCondition& c) { c.m_nIndex = 2, c.m_nValue = 5; }),
      Condition(9, [](cEdCondition& c) { c.m_nIndex = 2; }),
      Condition(-1),
      Condition(7, [](cEdCondition& c) { c.m_nValue = 3; }),
  };
  const cVector<cEdCondition> stored = conditions;
  Host(conditions, [](HostPage& host) {
    // The page opens from the chooser's initialisation; Cancel leaves the row.
    host.List().SelectOnly(0, 1);
    RunSteps({{"コモン変数条件", [](HWND page) {
                 ASSERT_NE(FindCaption("条件"), nullptr);
                 EXPECT_EQ(SelectionText(page, IDC_COMMON_VAR), "002 c2");
                 Type(page, IDC_VAR_VALUE, "77");
                 Press(page, IDC_COND_CANCEL);
               }}});
    EXPECT_EQ(host.Edit(0), 0);
    EXPECT_TRUE(StepsDone());

    // Kinds 9 and -1 name no page: the chooser stays open with its buttons, and closing it
    // leaves the row as it was.
    for (int row : {1, 2}) {
      host.List().SelectOnly(row, 1);
      RunSteps({{"条件", [](HWND chooser) {
                   EXPECT_TRUE(Enabled(chooser, IDC_KIND_COMMON_VAR));
                   EXPECT_EQ(FindCaption("コモン変数条件"), nullptr);
                   Close(chooser);
                 }}});
      EXPECT_EQ(host.Edit(0), 0) << row;
      EXPECT_TRUE(StepsDone()) << row;
    }

    // An existing distance condition opens in a list that offers no distances.
    host.List().SelectOnly(3, 1);
    RunSteps({{"距離条件", [](HWND page) {
                 EXPECT_EQ(Text(page, IDC_DISTANCE_VALUE), "3");
                 Press(page, IDC_COND_CANCEL);
               }}});
    EXPECT_EQ(host.Edit(0), 0);
    EXPECT_TRUE(StepsDone());
    EXPECT_EQ(host.Lines(), (std::vector<std::string>{"コモン変数条件 ： 「002 c2」 が 5 である",
                                                      "", "", "距離条件 ： 主人公 が 横 3 以内"}));
  });
  EXPECT_TRUE(conditions == stored);
}

TEST_F(ConditionDialog, TheDistanceButtonFollowsTheListAndTheLayer) {
  struct Case {
    int allowDistance;
    int layer;
    bool enabled;
  };
  const Case cases[] = {
      {0, kLayerBlock, false}, {0, kLayerItem, false}, {0, kLayerChara, true},
      {1, kLayerBlock, true},  {1, kLayerItem, true},
  };
  cVector<cEdCondition> conditions;
  Host(conditions, [&](HostPage& host) {
    for (const Case& c : cases) {
      StageEditState().m_nEditLayer = c.layer;
      RunSteps({{"条件", [&c](HWND chooser) {
                   EXPECT_EQ(Enabled(chooser, IDC_KIND_DISTANCE), c.enabled)
                       << c.allowDistance << "/" << c.layer;
                   EXPECT_TRUE(Enabled(chooser, IDC_KIND_STATUS3));
                   Close(chooser);
                 }}});
      EXPECT_EQ(host.Insert(c.allowDistance), 0);
      EXPECT_TRUE(StepsDone());
    }
  });
  EXPECT_TRUE(conditions.empty());
}

// Field accessors for the check of what OK writes.
struct FieldAt {
  const char* name;
  int64_t (*get)(const cEdCondition&);
};
#define KV_FIELD(f) {#f, [](const cEdCondition& c) { return static_cast<int64_t>(c.f); }}
const FieldAt kFields[] = {
    KV_FIELD(m_nLeftType),     KV_FIELD(m_nLeftVarKind), KV_FIELD(m_nActor),
    KV_FIELD(m_nItem),         KV_FIELD(m_nIndex),       KV_FIELD(m_nRightType),
    KV_FIELD(m_nValue),        KV_FIELD(m_nRandMin),     KV_FIELD(m_nRandMax),
    KV_FIELD(m_nRightActor),   KV_FIELD(m_nRightItem),   KV_FIELD(m_nRightVarKind),
    KV_FIELD(m_nRightIndex),   KV_FIELD(m_nCompare),     KV_FIELD(m_bPercent),
    KV_FIELD(m_nDirection),
};
#undef KV_FIELD

// Values no control can show: a number edit keeps what lies outside its range until the
// author types into it, a combo box what it cannot show until the author chooses an item.
cEdCondition Unshowable(int kind) {
  cEdCondition c;
  c.m_nKind = static_cast<int8_t>(kind);
  c.m_nLeftType = c.m_nLeftVarKind = c.m_nActor = c.m_nRightType = c.m_nRightActor = 5;
  c.m_nRightVarKind = 5;
  c.m_nItem = c.m_nRightItem = 20;
  c.m_nIndex = c.m_nRightIndex = 300;
  c.m_nValue = c.m_nRandMax = 1234567;
  c.m_nRandMin = -1234567;
  c.m_nCompare = c.m_nDirection = 9;
  c.m_bPercent = 2;
  return c;
}

// The author's choice of the first item of every combo box of a page, and a 1 typed into
// every edit.
BOOL CALLBACK ChooseFirstItemAndTypeOne(HWND control, LPARAM page) {
  char kind[32] = {};
  ::GetClassNameA(control, kind, sizeof kind);
  if (std::string(kind) == "ComboBox") {
    Choose(reinterpret_cast<HWND>(page), ::GetDlgCtrlID(control), 0);
  } else if (std::string(kind) == "Edit") {
    Type(reinterpret_cast<HWND>(page), ::GetDlgCtrlID(control), "1");
  }
  return TRUE;
}

TEST_F(ConditionDialog, OkWritesTheFieldsOfItsKindAndNoOthers) {
  // Every field a page binds, written once the author has chosen an item of every combo
  // box and typed into every number edit; and of them the one its check box writes when
  // OK is pressed with nothing chosen or typed (the number edits keep what they hold).
  const std::vector<std::vector<std::string>> written = {
      {},
      {"m_nIndex", "m_nValue", "m_nCompare"},
      {"m_nIndex", "m_nValue", "m_nCompare"},
      {"m_nIndex", "m_nValue", "m_nCompare"},
      {"m_nLeftType", "m_nLeftVarKind", "m_nActor", "m_nItem", "m_nIndex", "m_nRightType",
       "m_nValue", "m_nRandMin", "m_nRandMax", "m_nRightActor", "m_nRightItem",
       "m_nRightVarKind", "m_nRightIndex", "m_nCompare", "m_bPercent"},
      {"m_nActor", "m_nItem", "m_nIndex", "m_nCompare"},
      {"m_nActor", "m_nItem", "m_nCompare"},
      {"m_nActor", "m_nDirection", "m_nValue", "m_nCompare"},
  };
  const std::vector<std::vector<std::string>> writtenUnchosen = {
      {}, {}, {}, {}, {"m_bPercent"}, {}, {}, {},
  };
  const char* const captions[] = {"",         "コモン変数条件",  "ステージ変数条件",
                                  "キャラ変数条件", "ステータス条件", "ステータス条件2",
                                  "ステータス条件3", "距離条件"};
  for (bool chosen : {false, true}) {
    SCOPED_TRACE(chosen ? "every combo chosen" : "nothing chosen");
    cVector<cEdCondition> conditions;
    for (int kind = 1; kind <= 7; ++kind) conditions.push_back(Unshowable(kind));
    Host(conditions, [&](HostPage& host) {
      for (int kind = 1; kind <= 7; ++kind) {
        host.List().SelectOnly(kind - 1, 1);
        RunSteps({{captions[kind], [chosen](HWND page) {
                     if (chosen) {
                       ::EnumChildWindows(page, &ChooseFirstItemAndTypeOne,
                                          reinterpret_cast<LPARAM>(page));
                     }
                     Press(page, IDC_COND_OK);
                   }}});
        EXPECT_EQ(host.Edit(0), 1) << kind;
        EXPECT_TRUE(StepsDone()) << kind;
      }
    });
    for (int kind = 1; kind <= 7; ++kind) {
      const cEdCondition before = Unshowable(kind);
      const cEdCondition& after = conditions[kind - 1];
      EXPECT_EQ(after.m_nKind, kind);
      const std::vector<std::string>& mine =
          (chosen ? written : writtenUnchosen)[static_cast<size_t>(kind)];
      for (const FieldAt& field : kFields) {
        const bool bound = std::find(mine.begin(), mine.end(), field.name) != mine.end();
        EXPECT_EQ(field.get(after) != field.get(before), bound) << kind << " " << field.name;
      }
    }
  }
}

TEST_F(ConditionDialog, WithoutADataWindowTheKindIsTakenAndNoPageOpens) {
  TestDataWindow() = OpenDataWindow();
  cVector<cEdCondition> conditions;
  Host(conditions, [](HostPage& host) {
    RunSteps({{"条件", [](HWND chooser) { Press(chooser, IDC_KIND_STATUS); }}});
    EXPECT_EQ(host.Insert(0), 1);
    EXPECT_TRUE(StepsDone());
    EXPECT_EQ(FindCaption("ステータス条件"), nullptr);
  });
  ASSERT_EQ(conditions.size(), 1u);
  EXPECT_EQ(conditions[0].m_nKind, cEdCondition::kStatus);
  EXPECT_EQ(conditions[0].m_nIndex, 0);  // no page: no new values either
}

TEST_F(ConditionDialog, VariablePagesShowNumbersFromOneAndRenameTheirVariables) {
  cVector<cEdCondition> conditions = {Condition(1, [](cEdCondition& c) { c.m_nIndex = 1; })};
  Host(conditions, [this](HostPage& host) {
    // A new common variable condition selects variable 1; numbers run to 255.
    RunSteps({{"条件", [](HWND chooser) { Press(chooser, IDC_KIND_COMMON_VAR); }},
              {"コモン変数条件", [this](HWND page) {
                 EXPECT_EQ(SelectionText(page, IDC_COMMON_VAR), "001 c1");
                 const std::vector<std::string> rows = ComboRows(page, IDC_COMMON_VAR);
                 EXPECT_EQ(rows.size(), 255u);
                 EXPECT_EQ(rows.back(), "255 c255");
                 SaveScreenshot(page, "196_common_variable");
                 Choose(page, IDC_COMMON_VAR, 254);
                 Type(page, IDC_VAR_VALUE, "-1234567");
                 Choose(page, IDC_VAR_COMPARE, 2);
                 Press(page, IDC_COND_OK);
               }}});
    EXPECT_EQ(host.Insert(0), 1);
    EXPECT_TRUE(StepsDone());

    // The stage's variables run to 254; a rename there writes no file.
    RunSteps({{"条件", [](HWND chooser) { Press(chooser, IDC_KIND_STAGE_VAR); }},
              {"ステージ変数条件", [this](HWND page) {
                 const std::vector<std::string> rows = ComboRows(page, IDC_STAGE_VAR);
                 EXPECT_EQ(rows.size(), 254u);
                 EXPECT_EQ(rows.back(), "254 s254");
                 SaveScreenshot(page, "197_stage_variable");
                 Choose(page, IDC_STAGE_VAR, 1);
                 Press(page, IDC_VAR_RENAME);
               }},
              {"変数名の入力", [](HWND prompt) {
                 EXPECT_EQ(Text(prompt, 1003), "s2");
                 Type(prompt, 1003, "すてーじ");
                 Press(prompt, 1000);
               }},
              {"ステージ変数条件", [](HWND page) {
                 EXPECT_EQ(SelectionText(page, IDC_STAGE_VAR), "002 すてーじ");
                 Press(page, IDC_COND_OK);
               }}});
    EXPECT_EQ(host.Insert(0), 1);
    EXPECT_TRUE(StepsDone());
    EXPECT_FALSE(FileExists(g_szValInfoPath));

    // Character variables store 1 to 8.
    RunSteps({{"条件", [](HWND chooser) { Press(chooser, IDC_KIND_CHARA_VAR); }},
              {"キャラ変数条件", [this](HWND page) {
                 EXPECT_EQ(SelectionText(page, IDC_CHARA_VAR), "1 キャラ変数-1");
                 EXPECT_EQ(ComboRows(page, IDC_CHARA_VAR).size(), 8u);
                 SaveScreenshot(page, "218_chara_variable");
                 Choose(page, IDC_CHARA_VAR, 7);
                 Press(page, IDC_COND_OK);
               }}});
    EXPECT_EQ(host.Insert(0), 1);
    EXPECT_TRUE(StepsDone());

    // Renaming a common variable and then cancelling keeps the name, and the file holds
    // it already; the condition is left as it was.
    host.List().SelectOnly(3, 1);
    RunSteps({{"コモン変数条件", [](HWND page) { Press(page, IDC_VAR_RENAME); }},
              {"変数名の入力", [](HWND prompt) {
                 Type(prompt, 1003, "新しい名前");
                 Press(prompt, 1000);
               }},
              {"コモン変数条件", [](HWND page) {
                 EXPECT_EQ(SelectionText(page, IDC_COMMON_VAR), "001 新しい名前");
                 Press(page, IDC_COND_CANCEL);
               }}});
    EXPECT_EQ(host.Edit(0), 0);
    EXPECT_TRUE(StepsDone());
    // A cancelled page leaves the rows as they were; the next refill shows the new name.
    EXPECT_EQ(host.Lines().back(), "コモン変数条件 ： 「001 c1」 が 0 である");
    host.List().Refill();
    EXPECT_EQ(host.Lines(),
              (std::vector<std::string>{
                  "コモン変数条件 ： 「255 c255」 が -999999 以上",
                  "ステージ変数条件 ： 「002 すてーじ」 が 0 である",
                  "キャラ変数条件 ： キャラ変数 「8 キャラ変数-8」が 0 である",
                  "コモン変数条件 ： 「001 新しい名前」 が 0 である",
              }));
  });
  EXPECT_EQ(CommonVariableNames()[1].m_strName, "新しい名前");
  EXPECT_EQ(CurrentStage().m_vValInfo[2].m_strName, "すてーじ");
  cVector<cEdValInfo> saved;
  ASSERT_EQ(LoadValInfo(saved, g_szValInfoPath), 1);
  ASSERT_EQ(saved.size(), 256u);
  EXPECT_EQ(saved[1].m_strName, "新しい名前");
  ASSERT_EQ(conditions.size(), 4u);
  EXPECT_EQ(conditions[0].m_nIndex, 255);
  EXPECT_EQ(conditions[0].m_nValue, -999999);
  EXPECT_EQ(conditions[2].m_nIndex, 8);
  EXPECT_EQ(conditions[3].m_nIndex, 1);
  EXPECT_TRUE(RecordedBoxes().empty());
}

TEST_F(ConditionDialog, AFailedSaveOfTheCommonNamesIsReported) {
  // A folder where the file should be: no file can replace it (a read-only file would do
  // on Windows, but the test runs as a user whom Wine lets replace one).
  ASSERT_TRUE(::CreateDirectoryA(g_szValInfoPath, nullptr));
  cVector<cEdCondition> conditions = {Condition(1, [](cEdCondition& c) { c.m_nIndex = 3; })};
  Host(conditions, [](HostPage& host) {
    host.List().SelectOnly(0, 1);
    RunSteps({{"コモン変数条件", [](HWND page) { Press(page, IDC_VAR_RENAME); }},
              {"変数名の入力", [](HWND prompt) {
                 Type(prompt, 1003, "x");
                 Press(prompt, 1000);
               }},
              {"コモン変数条件", [](HWND page) { Press(page, IDC_COND_OK); }}});
    EXPECT_EQ(host.Edit(0), 1);
    EXPECT_TRUE(StepsDone());
  });
  const std::vector<RecordedBox> boxes = RecordedBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "変数名 data\\GValInfo.dat の保存に失敗しました！");
  EXPECT_EQ(CommonVariableNames()[3].m_strName, "x");

  // With no variable beyond element 0 the rename button asks nothing.
  CommonVariableNames().resize(1);
  Host(conditions, [](HostPage& host) {
    host.List().SelectOnly(0, 1);
    RunSteps({{"コモン変数条件", [](HWND page) {
                 EXPECT_EQ(Selection(page, IDC_COMMON_VAR), -1);
                 Press(page, IDC_VAR_RENAME);
                 EXPECT_EQ(FindCaption("変数名の入力"), nullptr);
                 Press(page, IDC_COND_CANCEL);
               }}});
    EXPECT_EQ(host.Edit(0), 0);
    EXPECT_TRUE(StepsDone());
  });
}

TEST_F(ConditionDialog, TheStatusPageFollowsItsOperands) {
  cVector<cEdCondition> conditions = {Condition(4, [](cEdCondition& c) {
    c.m_nLeftType = 1, c.m_nLeftVarKind = 0, c.m_nIndex = 1, c.m_nRightType = 1,
    c.m_nRandMin = 5, c.m_nRandMax = 10, c.m_nCompare = 3;
  })};
  Host(conditions, [this](HostPage& host) {
    // A stored condition reopens as stored: the left common variable, the right range.
    host.List().SelectOnly(0, 1);
    RunSteps({{"ステータス条件", [this](HWND page) {
                 for (int id : {IDC_LEFT_VAR_KIND, IDC_LEFT_VAR, IDC_LEFT_RENAME, IDC_RAND_MIN,
                                IDC_RAND_MAX}) {
                   EXPECT_TRUE(Enabled(page, id)) << id;
                 }
                 for (int id : {IDC_LEFT_ACTOR, IDC_LEFT_ITEM, IDC_CONSTANT, IDC_RIGHT_ACTOR,
                                IDC_RIGHT_ITEM, IDC_RIGHT_VAR_KIND, IDC_RIGHT_VAR,
                                IDC_RIGHT_RENAME}) {
                   EXPECT_FALSE(Enabled(page, id)) << id;
                 }
                 EXPECT_EQ(SelectionText(page, IDC_LEFT_VAR), "001 c1");
                 EXPECT_EQ(SelectionText(page, IDC_LEFT_VAR_KIND), "コモン変数");
                 EXPECT_EQ(Text(page, IDC_RAND_MIN), "5");
                 EXPECT_EQ(Text(page, IDC_RAND_MAX), "10");
                 EXPECT_EQ(SelectionText(page, IDC_STATUS_COMPARE), "以下");
                 Press(page, IDC_COND_CANCEL);
               }}});
    EXPECT_EQ(host.Edit(0), 0);
    EXPECT_TRUE(StepsDone());

    // A new one: "キャラ変数" of the hero against a constant; "Z座標" limits the constant
    // to -8 … 8; "HP" allows "％で指定", "最大HP" clears it; the system has five items.
    RunSteps({{"条件", [](HWND chooser) { Press(chooser, IDC_KIND_STATUS); }},
              {"ステータス条件", [this](HWND page) {
                 EXPECT_EQ(SelectionText(page, IDC_LEFT_ITEM), "キャラ変数");
                 EXPECT_TRUE(Enabled(page, IDC_LEFT_VAR));
                 EXPECT_FALSE(Enabled(page, IDC_LEFT_RENAME));
                 EXPECT_EQ(SelectionText(page, IDC_LEFT_VAR), "1 キャラ変数-1");
                 EXPECT_EQ(ComboRows(page, IDC_LEFT_ACTOR),
                           (std::vector<std::string>{"主人公", "ターゲット", "システム"}));
                 // Wider than the list it is centred over at the screen's left edge, the
                 // page is kept inside the desktop.
                 RECT place;
                 ::GetWindowRect(page, &place);
                 EXPECT_GE(place.left, 0);
                 EXPECT_GE(place.top, 0);
                 SaveScreenshot(page, "269_status");
                 Choose(page, IDC_LEFT_ITEM, 6);  // "Z座標"
                 EXPECT_FALSE(Enabled(page, IDC_LEFT_VAR));
                 Type(page, IDC_CONSTANT, "100");
                 EXPECT_EQ(Text(page, IDC_CONSTANT), "8");
                 Type(page, IDC_CONSTANT, "-100");
                 EXPECT_EQ(Text(page, IDC_CONSTANT), "-8");
                 Choose(page, IDC_LEFT_ITEM, 1);  // "HP"
                 EXPECT_TRUE(Enabled(page, IDC_PERCENT));
                 Click(page, IDC_PERCENT, 1);
                 Choose(page, IDC_LEFT_ITEM, 3);  // "最大HP"
                 EXPECT_FALSE(Enabled(page, IDC_PERCENT));
                 EXPECT_EQ(Checked(page, IDC_PERCENT), 0);
                 Choose(page, IDC_LEFT_ITEM, 1);
                 Click(page, IDC_PERCENT, 1);
                 // The right side: another actor's status, then a stage variable.
                 Choose(page, IDC_RIGHT_TYPE, 2);
                 EXPECT_TRUE(Enabled(page, IDC_RIGHT_ITEM));
                 EXPECT_FALSE(Enabled(page, IDC_CONSTANT));
                 Choose(page, IDC_RIGHT_ACTOR, 2);
                 EXPECT_EQ(ComboRows(page, IDC_RIGHT_ITEM),
                           (std::vector<std::string>{"時間", "横スクロール速度",
                                                     "縦スクロール速度", "スコア",
                                                     "残り人数"}));
                 Choose(page, IDC_RIGHT_TYPE, 3);
                 Choose(page, IDC_RIGHT_VAR_KIND, 1);
                 EXPECT_TRUE(Enabled(page, IDC_RIGHT_RENAME));
                 EXPECT_EQ(ComboRows(page, IDC_RIGHT_VAR).size(), 254u);
                 Choose(page, IDC_RIGHT_VAR, 11);
                 Choose(page, IDC_STATUS_COMPARE, 4);
                 Press(page, IDC_COND_OK);
               }}});
    EXPECT_EQ(host.Insert(0), 1);
    EXPECT_TRUE(StepsDone());

    // The system's items on the left.
    RunSteps({{"条件", [](HWND chooser) { Press(chooser, IDC_KIND_STATUS); }},
              {"ステータス条件", [](HWND page) {
                 Choose(page, IDC_LEFT_ACTOR, 2);
                 EXPECT_EQ(ComboRows(page, IDC_LEFT_ITEM).front(), "時間");
                 EXPECT_EQ(ComboRows(page, IDC_LEFT_ITEM).size(), 5u);
                 Choose(page, IDC_LEFT_ITEM, 3);
                 Type(page, IDC_CONSTANT, "1000");
                 Press(page, IDC_COND_OK);
               }}});
    EXPECT_EQ(host.Insert(0), 1);
    EXPECT_TRUE(StepsDone());
    EXPECT_EQ(host.Lines(),
              (std::vector<std::string>{
                  "ステータス条件 ： 主人公 の HP が 「012 s12」% より上",
                  "ステータス条件 ： スコア が 1000 である",
                  "ステータス条件 ： 「001 c1」が 5～10 以下",
              }));
  });
  ASSERT_EQ(conditions.size(), 3u);
  EXPECT_EQ(conditions[0].m_nItem, 1);
  EXPECT_EQ(conditions[0].m_nValue, -8);
  EXPECT_EQ(conditions[0].m_bPercent, 1);
  EXPECT_EQ(conditions[0].m_nRightVarKind, 1);
  EXPECT_EQ(conditions[0].m_nRightIndex, 12);
}

TEST_F(ConditionDialog, StatePagesOfferTheStatesOfTheirActors) {
  cVector<cEdCondition> conditions = {
      Condition(5, [](cEdCondition& c) { c.m_nActor = 2, c.m_nItem = 1, c.m_nIndex = 1; })};
  Host(conditions, [this](HostPage& host) {
    // Stored: the system's vertical scroll, automatic.
    host.List().SelectOnly(0, 1);
    RunSteps({{"ステータス条件2", [](HWND page) {
                 EXPECT_EQ(SelectionText(page, IDC_STATE_ACTOR), "システム");
                 EXPECT_EQ(SelectionText(page, IDC_STATE_ITEM), "縦スクロール");
                 EXPECT_EQ(SelectionText(page, IDC_STATE_VALUE), "オートスクロール");
                 Press(page, IDC_COND_CANCEL);
               }}});
    EXPECT_EQ(host.Edit(0), 0);
    EXPECT_TRUE(StepsDone());

    // New: "透明", "OFF"; "巨大化" runs "しない" to "×100"; the system offers the scroll
    // modes and back again the character states.
    RunSteps({{"条件", [](HWND chooser) { Press(chooser, IDC_KIND_STATUS2); }},
              {"ステータス条件2", [this](HWND page) {
                 EXPECT_EQ(SelectionText(page, IDC_STATE_ITEM), "透明");
                 EXPECT_EQ(SelectionText(page, IDC_STATE_VALUE), "OFF");
                 SaveScreenshot(page, "274_status2");
                 Choose(page, IDC_STATE_ACTOR, 2);
                 EXPECT_EQ(ComboRows(page, IDC_STATE_ITEM),
                           (std::vector<std::string>{"横スクロール", "縦スクロール"}));
                 Choose(page, IDC_STATE_ACTOR, 1);
                 EXPECT_EQ(ComboRows(page, IDC_STATE_ITEM).size(), 6u);
                 Choose(page, IDC_STATE_ITEM, 4);  // "巨大化"
                 const std::vector<std::string> values = ComboRows(page, IDC_STATE_VALUE);
                 ASSERT_EQ(values.size(), 10u);
                 EXPECT_EQ(values.front(), "しない");
                 EXPECT_EQ(values.back(), "×100");
                 Choose(page, IDC_STATE_VALUE, 2);  // "×9"
                 Press(page, IDC_COND_OK);
               }}});
    EXPECT_EQ(host.Insert(0), 1);
    EXPECT_TRUE(StepsDone());

    // Status 3 names no system.
    RunSteps({{"条件", [](HWND chooser) { Press(chooser, IDC_KIND_STATUS3); }},
              {"ステータス条件3", [this](HWND page) {
                 EXPECT_EQ(ComboRows(page, IDC_STATE_ACTOR),
                           (std::vector<std::string>{"主人公", "ターゲット"}));
                 SaveScreenshot(page, "275_status3");
                 Choose(page, IDC_STATE_ITEM, 3);
                 Choose(page, IDC_STATE_COMPARE, 1);
                 Press(page, IDC_COND_OK);
               }}});
    EXPECT_EQ(host.Insert(0), 1);
    EXPECT_TRUE(StepsDone());
    EXPECT_EQ(host.Lines(),
              (std::vector<std::string>{
                  "ステータス条件2 ： ターゲット の 巨大化 が ×9 である",
                  "ステータス条件3 ： 主人公 が 画面内にいる でないなら",
                  "ステータス条件2 ： 縦スクロール が オートスクロール である",
              }));
  });
  ASSERT_EQ(conditions.size(), 3u);
  EXPECT_EQ(conditions[0].m_nItem, 5);
  EXPECT_EQ(conditions[0].m_nIndex, 3);
}

TEST_F(ConditionDialog, TheCharacterWindowNamesTheActorSelf) {
  TestDataWindow().kind = kCharaDataWindow;
  cVector<cEdCondition> conditions = {Condition(5, [](cEdCondition& c) { c.m_nItem = 1; }),
                                      Condition(6), Condition(7)};
  Host(conditions, [](HostPage& host) {
    const std::vector<std::string> self = {"自分", "ターゲット", "システム"};
    const char* const pages[] = {"ステータス条件2", "ステータス条件3", "距離条件"};
    const std::vector<std::string> actors[] = {
        self, {"自分", "ターゲット"}, {"主人公", "ターゲット"}};
    for (int row = 0; row < 3; ++row) {
      host.List().SelectOnly(row, 1);
      RunSteps({{pages[row], [&actors, row](HWND page) {
                   const int id = row == 2 ? IDC_DISTANCE_ACTOR : IDC_STATE_ACTOR;
                   EXPECT_EQ(ComboRows(page, id), actors[row]) << row;
                   Press(page, IDC_COND_CANCEL);
                 }}});
      EXPECT_EQ(host.Edit(0), 0);
      EXPECT_TRUE(StepsDone());
    }
    EXPECT_EQ(host.Lines(), (std::vector<std::string>{
                                "ステータス条件2 ： 自分 の 透明 が OFF である",
                                "ステータス条件3 ： 自分 が 左向き なら",
                                "距離条件 ： 主人公 が 横 0 以内",
                            }));
  });
}

}  // namespace
}  // namespace flow_test
