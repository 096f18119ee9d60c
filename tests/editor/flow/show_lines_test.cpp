// The lines of the message, effect-run and picture-show commands over a small database of
// the test's own, hostile stored values included; the effect's capped total; the enable
// rules of their pages; and the pause that decides the parallel flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/flow/command_lines.h"
#include "editor/flow/display_rules.h"
#include "editor/flow/show_lines.h"
#include "editor/flow/show_pages_rc.h"
#include "editor/flow/show_rules.h"
#include "project/database.h"

namespace {

// Entry 1 of each list: an effect of three frames of 10, a character effect and a screen
// effect of execution time 30, a picture; entry 2 of the effects: 99 frames of 999.
class ShowLines : public ::testing::Test {
 protected:
  // Each list is resized before its entries are filled, so index 0 stays a default entry and entry
  // 1 is the first named one. The global database is swapped for this one, and the previous
  // pointer is kept so that TearDown can put it back.
  void SetUp() override {
    database_.m_vEffect.resize(3);
    database_.m_vEffect[1].m_strName = "爆発";
    // AddFrame indexes m_vEffect directly, so the resize above has to come before these loops.
    for (int i = 0; i < 3; ++i) AddFrame(1, 10);
    database_.m_vEffect[2].m_strName = "長い";
    for (int i = 0; i < 99; ++i) AddFrame(2, 999);
    database_.m_vCharaEffect.resize(2);
    // Entry 0 gets its own execution time of 5. The "there and back" run type doubles it, which
    // gives the "P-10" case below, while a plain run of entry 0 gives "P-5".
    database_.m_vCharaEffect[0].m_anParam[0] = 5;
    database_.m_vCharaEffect[1].m_strName = "点滅";
    database_.m_vCharaEffect[1].m_anParam[0] = 30;
    database_.m_vScrEffect.resize(2);
    database_.m_vScrEffect[1].m_strName = "揺れ";
    // The low 16 bits hold 40, so the screen effect line shows "P-40" and not the full 32-bit
    // value.
    database_.m_vScrEffect[1].m_anParam[0] = 0x10000 + 40;  // read as 16 bits
    database_.m_vPicture.resize(2);
    database_.m_vPicture[1].m_strName = "タイトル";
    // SetDatabase returns the database that was installed before, and TearDown reinstalls it.
    // Without that, later tests would read this fixture's entries.
    previous_ = SetDatabase(&database_);
  }
  void TearDown() override { SetDatabase(previous_); }

  // Appends one frame of the given time to the effect at the given index. The index must already
  // exist in m_vEffect.
  void AddFrame(int effect, int time) {
    cEdEffectFrame frame;
    frame.m_nTime = time;
    database_.m_vEffect[effect].m_vFrame.push_back(frame);
  }

  cEdDatabase database_;
  cEdDatabase* previous_ = nullptr;
};

// A command of the type with its parameters set by {index, value} pairs.
cEdCommand Command(int type, int parallel, std::vector<std::pair<int, int>> params,
                   const std::string& text = "") {
  // A blank command of the type with time 0. For these types, the line's time comes from the
  // parameters set below, not from this argument.
  cEdCommand command = BlankCommand(0, type, 0);
  // The parallel flag is what puts the "P-" prefix in front of the time in the expected lines.
  command.m_bParallel = static_cast<int8_t>(parallel);
  command.m_strText = text;
  // Pairs are applied in order, so a later pair for the same index overwrites an earlier one.
  for (const auto& [index, value] : params) command.m_vParam[index] = value;
  return command;
}

TEST_F(ShowLines, LineOfEachCommand) {
  // A 10,000-byte text checks that the line carries the whole text with nothing cut.
  const std::string longText(10000, 'a');
  cEdCommand shortMessage = Command(kCmdMessage, 0, {}, "x");
  // The text "x" still follows the marker even though the display-time parameters are gone.
  shortMessage.m_vParam.resize(3);  // a short list reads 0: until the key
  cEdCommand shortEffect = Command(kCmdCharaEffect, 1, {});
  // With no parameters at all, the effect index reads 0. Entry 0's time of 5 then shows as "P-5"
  // with the name "なし".
  shortEffect.m_vParam.clear();  // entry 0
  // The "what" field names the case in each failure message, because one loop checks all of them.
  struct Case {
    const char* what;
    cEdCommand command;
    std::string line;
  } cases[] = {
      // "メッセージ": by the display time mode; erasing whatever the flag.
      {"until the key", Command(kCmdMessage, 0, {}, "こんにちは"), "? ◆ メッセージ ◆ こんにちは"},
      {"until the stage ends", Command(kCmdMessage, 1, {{6, 1}}, "a"), "P-∞ ◆ メッセージ ◆ a"},
      {"for a time, parallel", Command(kCmdMessage, 1, {{6, 2}, {7, 30}}, "a"),
       "P-30 ◆ メッセージ ◆ a"},
      {"for a time, pausing", Command(kCmdMessage, 0, {{6, 2}, {7, 30}}, "a"), "30 ◆ メッセージ ◆ a"},
      {"time as 16 bits", Command(kCmdMessage, 0, {{6, 2}, {7, 70000}}, "a"),
       "4464 ◆ メッセージ ◆ a"},
      {"line breaks kept", Command(kCmdMessage, 0, {}, "一\r\n二"), "? ◆ メッセージ ◆ 一\r\n二"},
      {"erase", Command(kCmdMessage, 0, {{15, 1}, {6, 2}, {7, 30}}, "a"),
       "P-0 ◆ メッセージ ◆ メッセージの消去"},
      {"mode outside the table shows the time", Command(kCmdMessage, 0, {{6, 9}, {7, 12}}, "a"),
       "12 ◆ メッセージ ◆ a"},
      {"short parameter list", shortMessage, "? ◆ メッセージ ◆ x"},
      {"10,000-byte text", Command(kCmdMessage, 0, {}, longText), "? ◆ メッセージ ◆ " + longText},
      // "エフェクトの実行": the frames' total, or the erase line.
      {"effect", Command(kCmdEffect, 1, {{0, 1}}), "P-30 ◆ エフェクトの実行 ◆ 爆発"},
      {"effect pausing", Command(kCmdEffect, 0, {{0, 1}}), "30 ◆ エフェクトの実行 ◆ 爆発"},
      {"effect total capped", Command(kCmdEffect, 0, {{0, 2}}), "9999 ◆ エフェクトの実行 ◆ 長い"},
      {"effect erase", Command(kCmdEffect, 0, {{0, 0}}),
       "P-0 ◆ エフェクトの実行 ◆ エフェクトの消去"},
      {"effect outside the list", Command(kCmdEffect, 1, {{0, 7}}), "P-0 ◆ エフェクトの実行 ◆ "},
      {"effect negative", Command(kCmdEffect, 1, {{0, -1}}), "P-0 ◆ エフェクトの実行 ◆ "},
      // "キャラエフェクトの実行" and "画面エフェクトの実行".
      {"there and back with loop", Command(kCmdCharaEffect, 0, {{0, 1}, {1, 2}, {2, 1}}),
       "60 ◆ キャラエフェクトの実行 ◆ 点滅 往復実行 ループ実行"},
      {"normal run, no run-type name", Command(kCmdCharaEffect, 1, {{0, 1}}),
       "P-30 ◆ キャラエフェクトの実行 ◆ 点滅"},
      {"reversed", Command(kCmdCharaEffect, 1, {{0, 1}, {1, 1}}),
       "P-30 ◆ キャラエフェクトの実行 ◆ 点滅 反転実行"},
      {"entry 0 takes entry 0's time", Command(kCmdCharaEffect, 1, {{0, 0}, {1, 2}}),
       "P-10 ◆ キャラエフェクトの実行 ◆ なし"},
      {"short list: entry 0", shortEffect, "P-5 ◆ キャラエフェクトの実行 ◆ なし"},
      {"run type outside the table", Command(kCmdCharaEffect, 1, {{0, 1}, {1, 7}}),
       "P-30 ◆ キャラエフェクトの実行 ◆ 点滅"},
      {"entry outside the list", Command(kCmdCharaEffect, 1, {{0, 9}, {2, 1}}),
       "P-0 ◆ キャラエフェクトの実行 ◆  ループ実行"},
      {"screen effect time as 16 bits", Command(kCmdScrEffect, 1, {{0, 1}}),
       "P-40 ◆ 画面エフェクトの実行 ◆ 揺れ"},
      // "ピクチャーの表示".
      {"picture until the key", Command(kCmdPicture, 0, {{0, 1}}), "? ◆ ピクチャーの表示 ◆ タイトル"},
      {"picture for 2.5 s", Command(kCmdPicture, 1, {{0, 1}, {8, 2}, {9, 25}}),
       "P-25 ◆ ピクチャーの表示 ◆ タイトル"},
      {"picture until the stage ends", Command(kCmdPicture, 0, {{0, 1}, {8, 1}}),
       "P-∞ ◆ ピクチャーの表示 ◆ タイトル"},
      {"picture erase", Command(kCmdPicture, 0, {{0, 0}, {8, 2}}),
       "P-0 ◆ ピクチャーの表示 ◆ ピクチャーの消去"},
      {"picture outside the list", Command(kCmdPicture, 1, {{0, 5}}), "? ◆ ピクチャーの表示 ◆ "},
  };
  // The loop checks every case even after one fails, since EXPECT_EQ does not stop the test.
  for (const Case& c : cases) EXPECT_EQ(CommandLineText(c.command), c.line) << c.what;

  // An item's effect list shares the lines of these types.
  cEdCommand item = Command(kCmdEffect, 1, {{0, 1}});
  // The command is marked as an item command, and its type is shifted down by kItemToFlowType. Its
  // line must still match the flow effect line for the same entry.
  item.m_bItemCommand = 1;
  item.m_nType = static_cast<int8_t>(kCmdEffect - kItemToFlowType);
  EXPECT_EQ(CommandLineText(item), "P-30 ◆ エフェクトの実行 ◆ 爆発");
}

// EffectTotal adds the frame times of one effect. Effect 1 gives 3 × 10 = 30. An index without
// frames, or outside the list, gives 0.
TEST_F(ShowLines, EffectTotalIsCappedAfterEachFrame) {
  EXPECT_EQ(EffectTotal(database_, 1), 30);
  // The raw sum of 98901 is held at 9999.
  EXPECT_EQ(EffectTotal(database_, 2), 9999);  // 99 × 999 = 98901
  EXPECT_EQ(EffectTotal(database_, 0), 0);     // no frames
  EXPECT_EQ(EffectTotal(database_, 3), 0);
  EXPECT_EQ(EffectTotal(database_, -1), 0);
  // Frame times past 16 bits do not wrap the sum.
  database_.m_vEffect[1].m_vFrame[0].m_nTime = 70000;
  // With the first frame at 70000, a sum cut to 16 bits would give 4464 + 10 + 10 = 4484. The cap
  // gives 9999 instead.
  EXPECT_EQ(EffectTotal(database_, 1), 9999);
}

// AddDisplayTimeRule enables the follow, time and pause controls given by ids (1, 2 and 3 here)
// from the display mode. It also sets what happens to the pause check.
TEST(ShowRules, DisplayTimeRuleAndParallelFromPause) {
  const DisplayTimeIds ids = {1, 2, 3};
  struct Case {
    int mode;
    bool follow, time, pause;
    PauseCheck tick;
  } cases[] = {
      {kShowUntilKey, false, false, false, PauseCheck::kTick},
      {kShowUntilStage, true, false, false, PauseCheck::kClear},
      {kShowForTime, true, true, true, PauseCheck::kKeep},
      {-1, true, true, true, PauseCheck::kKeep},  // no selection: nothing is locked
  };
  // Each case builds a fresh PageView, so the rules of one mode never carry over into the next.
  for (const Case& c : cases) {
    PageView view;
    AddDisplayTimeRule(view, ids, c.mode);
    EXPECT_EQ(view.EnabledOf(1), c.follow ? 1 : 0) << c.mode;
    EXPECT_EQ(view.EnabledOf(2), c.time ? 1 : 0) << c.mode;
    EXPECT_EQ(view.EnabledOf(3), c.pause ? 1 : 0) << c.mode;
    EXPECT_EQ(view.pause, c.tick) << c.mode;
  }

  // ParallelFromPause reads the pause parameter at the given index. A cleared pause (0) makes the
  // command parallel, and a set pause (1) makes it wait.
  cEdCommand command = BlankCommand(0, kCmdPicture, 0);
  command.m_vParam[10] = 0;
  ParallelFromPause(command, 10);
  EXPECT_EQ(command.m_bParallel, 1);
  command.m_vParam[10] = 1;
  ParallelFromPause(command, 10);
  EXPECT_EQ(command.m_bParallel, 0);
  // Index 40 is past the picture command's parameter list, so the flag keeps the 0 set just
  // before.
  ParallelFromPause(command, 40);  // no such parameter: left as it is
  EXPECT_EQ(command.m_bParallel, 0);
}

// MessageView turns the page's shown state into enables and a pause action. Each case checks only
// the controls it lists.
TEST(ShowRules, MessageEnables) {
  struct Case {
    const char* what;
    MessageShown shown;
    std::vector<std::pair<uint16_t, int>> expect;
    PauseCheck pause;
  } cases[] = {
      {"new message", {},
       {{IDC_MSG_TEXT, 1}, {IDC_MSG_AUTO_UPDATE, 0}, {IDC_MSG_INTERVAL, 0}, {IDC_SHOW_X, 0},
        {IDC_SHOW_Y, 0}, {IDC_SHOW_FOLLOW, 0}, {IDC_SHOW_TIME, 0}, {IDC_SHOW_PAUSE, 0},
        {IDC_MSG_ID, 0}, {IDC_MSG_COMMON, -1}, {IDC_MSG_ERASE, -1}},
       PauseCheck::kTick},
      {"variables shown", {false, true, false, 7, 1, true},
       {{IDC_MSG_AUTO_UPDATE, 1}, {IDC_MSG_INTERVAL, 0}, {IDC_SHOW_X, 1}, {IDC_SHOW_Y, 1},
        {IDC_SHOW_FOLLOW, 1}, {IDC_SHOW_TIME, 0}, {IDC_SHOW_PAUSE, 0}, {IDC_MSG_ID, 1}},
       PauseCheck::kClear},
      {"automatic update", {false, true, true, 8, 2, false},
       {{IDC_MSG_INTERVAL, 1}, {IDC_SHOW_X, 1}, {IDC_SHOW_TIME, 1}, {IDC_SHOW_PAUSE, 1}},
       PauseCheck::kKeep},
      {"update without the display", {false, false, true, 6, 2, false},
       {{IDC_MSG_AUTO_UPDATE, 0}, {IDC_MSG_INTERVAL, 0}, {IDC_SHOW_X, 0}},
       PauseCheck::kKeep},
      {"erase", {true, true, true, 7, 2, true},
       {{IDC_MSG_TEXT, 0}, {IDC_MSG_SHOW_VARS, 0}, {IDC_MSG_AUTO_UPDATE, 0},
        {IDC_MSG_INTERVAL, 0}, {IDC_MSG_FRAME, 0}, {IDC_SHOW_POS, 0}, {IDC_SHOW_X, 0},
        {IDC_SHOW_Y, 0}, {IDC_SHOW_OFFSET_X, 0}, {IDC_SHOW_OFFSET_Y, 0},
        {IDC_MSG_KEEP_INSIDE, 0}, {IDC_SHOW_FOLLOW, 0}, {IDC_SHOW_DURATION, 0},
        {IDC_SHOW_TIME, 0}, {IDC_SHOW_PAUSE, 0}, {IDC_MSG_ID, 1}, {IDC_MSG_ERASE, -1},
        {IDC_MSG_ID_ON, -1}, {IDC_MSG_COMMON_RENAME, -1}},
       PauseCheck::kKeep},
      {"erase without an ID", {true, false, false, 0, 0, false}, {{IDC_MSG_ID, 0}},
       PauseCheck::kKeep},
  };
  // MessageView builds its view from the case alone, so no page or database is needed here.
  for (const Case& c : cases) {
    const PageView view = MessageView(c.shown);
    for (const auto& [id, state] : c.expect) {
      EXPECT_EQ(view.EnabledOf(id), state) << c.what << ": control " << id;
    }
    EXPECT_EQ(view.pause, c.pause) << c.what;
  }
}

// EffectRunView takes the effect row and the position row. Effect 0 is the erase row, and it
// disables all the placement controls. Only the stage-coordinate position (4) enables X and Y.
TEST(ShowRules, EffectAndPictureEnables) {
  struct Case {
    const char* what;
    PageView view;
    std::vector<std::pair<uint16_t, int>> expect;
  } cases[] = {
      {"effect at the screen centre", EffectRunView(1, 0),
       {{IDC_SHOW_POS, 1}, {IDC_SHOW_X, 0}, {IDC_SHOW_Y, 0}, {IDC_SHOW_SCALE, 1},
        {IDC_SHOW_PAUSE, 1}}},
      {"effect at stage coordinates", EffectRunView(1, 4), {{IDC_SHOW_X, 1}, {IDC_SHOW_Y, 1}}},
      {"effect at the character", EffectRunView(2, 1), {{IDC_SHOW_X, 0}}},
      {"effect erase", EffectRunView(0, 3),
       {{IDC_SHOW_POS, 0}, {IDC_SHOW_X, 0}, {IDC_SHOW_Y, 0}, {IDC_SHOW_OFFSET_X, 0},
        {IDC_SHOW_OFFSET_Y, 0}, {IDC_SHOW_SCALE, 0}, {IDC_SHOW_PAUSE, 0}, {IDC_EFFECT, -1}}},
      {"new picture", PictureShowView({1, 0, 0, false}),
       {{IDC_SHOW_POS, 1}, {IDC_PICTURE_FRONT, 1}, {IDC_SHOW_DURATION, 1}, {IDC_SHOW_X, 0},
        {IDC_SHOW_FOLLOW, 0}, {IDC_SHOW_TIME, 0}, {IDC_SHOW_PAUSE, 0}, {IDC_PICTURE_ID, 0}}},
      {"picture for a time at screen coordinates", PictureShowView({1, 3, 2, true}),
       {{IDC_SHOW_X, 1}, {IDC_SHOW_FOLLOW, 1}, {IDC_SHOW_TIME, 1}, {IDC_SHOW_PAUSE, 1},
        {IDC_PICTURE_ID, 1}}},
      {"picture erase keeps the ID", PictureShowView({0, 3, 2, true}),
       {{IDC_SHOW_POS, 0}, {IDC_SHOW_X, 0}, {IDC_SHOW_Y, 0}, {IDC_SHOW_OFFSET_X, 0},
        {IDC_SHOW_OFFSET_Y, 0}, {IDC_PICTURE_FRONT, 0}, {IDC_SHOW_FOLLOW, 0},
        {IDC_SHOW_SCALE, 0}, {IDC_SHOW_DURATION, 0}, {IDC_SHOW_TIME, 0}, {IDC_SHOW_PAUSE, 0},
        {IDC_PICTURE_ID, 1}, {IDC_PICTURE_ID_ON, -1}}},
  };
  // Only the listed controls are checked for each case. Every other control of the view is not
  // tested here.
  for (const Case& c : cases) {
    for (const auto& [id, state] : c.expect) {
      EXPECT_EQ(c.view.EnabledOf(id), state) << c.what << ": control " << id;
    }
  }
  // Erasing a picture leaves the pause check as it is; showing one until the key ticks it.
  EXPECT_EQ(PictureShowView({0, 0, 0, false}).pause, PauseCheck::kKeep);
  // The new-picture defaults (until the key) tick the pause. That is why a new picture waits
  // rather than runs in parallel.
  EXPECT_EQ(PictureShowView({1, 0, 0, false}).pause, PauseCheck::kTick);
}

}  // namespace
