// The message, effect-run and picture-show pages on real dialogs over a small database of
// the test's own: the new commands, the enable rules as the author changes the controls,
// the parallel flag that the pause decides on OK, the lines of what OK stored, and a
// common variable renamed on the message page (kept after Cancel and in its file, a failed
// save shown).
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/flow/command_lines.h"
#include "editor/flow/command_rc.h"
#include "editor/flow/show_pages.h"
#include "editor/flow/show_pages_rc.h"
#include "editor/shell/project_load.h"
#include "project/data_paths.h"
#include "project/database.h"
#include "project/val_info.h"
#include "tests/editor/flow/condition_window_support.h"
#include "tests/support/test_support.h"

namespace {

using namespace flow_test;

// A fixture for the page tests. Entry 1 of the effect, character-effect and picture lists is named
// and timed, so the combos and lines have something to show.
class ShowPages : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears the recorded message boxes, so the rename test can count exactly the boxes its failed
    // save shows.
    ClearRecordedBoxes();
    database_.m_vEffect[1].m_strName = "爆発";
    database_.m_vEffect[1].m_vFrame.resize(3);
    // Three frames of 10 give effect 1 a total of 30, which is the "30" and "P-30" in the effect
    // lines below.
    for (cEdEffectFrame& frame : database_.m_vEffect[1].m_vFrame) frame.m_nTime = 10;
    database_.m_vCharaEffect[1].m_strName = "点滅";
    // Execution time 30. Running there and back doubles it to the 60 in the character-effect line.
    database_.m_vCharaEffect[1].m_anParam[0] = 30;
    database_.m_vPicture[1].m_strName = "タイトル";
    previous_ = SetDatabase(&database_);
  }
  void TearDown() override { SetDatabase(previous_); }

  // Runs the page over the command as the launcher does; the steps act on its window and
  // on the dialogs it opens.
  template <class Page>
  int Run(cEdCommand& command, int newRow, std::vector<Step> steps) {
    // The result is the dialog's return value, which the tests read as 1 after OK and 0 after
    // Cancel.
    return RunCommandPage<Page>(command, newRow, std::move(steps));
  }

  cEdDatabase database_;
  cEdDatabase* previous_ = nullptr;
};

// newRow 1 opens the page with a new command's defaults. The later runs pass 0 to reopen what OK
// stored.
TEST_F(ShowPages, NewMessageAndItsDisplayTimes) {
  cEdCommand command = BlankCommand(0, kCmdMessage, 0);
  int result = Run<cMessagePage>(command, 1, {{"メッセージ", [](HWND page) {
    EXPECT_EQ(Text(page, IDC_MSG_TEXT), "");
    EXPECT_EQ(SelectionText(page, IDC_SHOW_POS), "画面中央に表示");
    EXPECT_EQ(SelectionText(page, IDC_SHOW_DURATION), "進行キーが押されるまで表示");
    EXPECT_EQ(Checked(page, IDC_SHOW_PAUSE), BST_CHECKED);
    EXPECT_FALSE(Enabled(page, IDC_SHOW_PAUSE));
    EXPECT_FALSE(Enabled(page, IDC_SHOW_TIME));
    EXPECT_EQ(Text(page, IDC_SHOW_TIME), "30");
    EXPECT_EQ(Checked(page, IDC_MSG_KEEP_INSIDE), BST_CHECKED);
    EXPECT_EQ(Checked(page, IDC_MSG_FRAME), BST_CHECKED);
    EXPECT_EQ(Text(page, IDC_MSG_INTERVAL), "1");
    // The coordinates only for the last two positions.
    EXPECT_FALSE(Enabled(page, IDC_SHOW_X));
    // Row 8 is one of the last two positions, so X and the Y spin become enabled. Row 3 turns them
    // off again.
    Choose(page, IDC_SHOW_POS, 8);
    EXPECT_TRUE(Enabled(page, IDC_SHOW_X));
    EXPECT_TRUE(Enabled(page, IDC_SHOW_Y_SPIN));
    Choose(page, IDC_SHOW_POS, 3);
    EXPECT_FALSE(Enabled(page, IDC_SHOW_Y));
    // The update interval needs both the variable display and the automatic update.
    EXPECT_FALSE(Enabled(page, IDC_MSG_AUTO_UPDATE));
    Click(page, IDC_MSG_SHOW_VARS, BST_CHECKED);
    EXPECT_TRUE(Enabled(page, IDC_MSG_AUTO_UPDATE));
    EXPECT_FALSE(Enabled(page, IDC_MSG_INTERVAL));
    Click(page, IDC_MSG_AUTO_UPDATE, BST_CHECKED);
    EXPECT_TRUE(Enabled(page, IDC_MSG_INTERVAL));
    // Until the stage ends: the pause is cleared and stays disabled.
    Choose(page, IDC_SHOW_DURATION, 1);
    EXPECT_EQ(Checked(page, IDC_SHOW_PAUSE), BST_UNCHECKED);
    EXPECT_FALSE(Enabled(page, IDC_SHOW_PAUSE));
    EXPECT_TRUE(Enabled(page, IDC_SHOW_FOLLOW));
    Type(page, IDC_MSG_TEXT, "ようこそ");
    Press(page, IDC_CMD_OK);
  }}});
  EXPECT_EQ(result, 1);
  // A stored message has 17 parameters. Index 8 reads 0, which matches the cleared pause, and the
  // flag set from it makes the line "P-∞".
  ASSERT_EQ(command.m_vParam.size(), 17u);
  EXPECT_EQ(command.m_vParam[8], 0);
  EXPECT_EQ(command.m_bParallel, 1);
  EXPECT_EQ(command.m_strText, "ようこそ");
  EXPECT_EQ(CommandLineText(command), "P-∞ ◆ メッセージ ◆ ようこそ");

  // For a time: the pause decides the flag and the prefix.
  struct Case {
    int pause;
    const char* line;
  } cases[] = {{BST_UNCHECKED, "P-30 ◆ メッセージ ◆ ようこそ"}, {BST_CHECKED, "30 ◆ メッセージ ◆ ようこそ"}};
  for (const Case& c : cases) {
    // c is captured by reference. This is safe only because the step runs inside Run, while the
    // loop variable still exists.
    result = Run<cMessagePage>(command, 0, {{"メッセージ", [&c](HWND page) {
      EXPECT_EQ(Text(page, IDC_MSG_TEXT), "ようこそ");
      Choose(page, IDC_SHOW_DURATION, 2);
      EXPECT_TRUE(Enabled(page, IDC_SHOW_TIME));
      EXPECT_TRUE(Enabled(page, IDC_SHOW_PAUSE));
      Click(page, IDC_SHOW_PAUSE, c.pause);
      Press(page, IDC_CMD_OK);
    }}});
    EXPECT_EQ(result, 1);
    EXPECT_EQ(CommandLineText(command), c.line);
  }
}

TEST_F(ShowPages, MessageEraseAndTheTextLimits) {
  cEdCommand command = BlankCommand(0, kCmdMessage, 0);
  // 45 characters, so a break at 39 leaves 6 characters on the second line.
  const std::string longLine(45, 'a');
  const int result = Run<cMessagePage>(command, 1, {{"メッセージ", [&](HWND page) {
    // Erasing leaves the ID, the variable tools and the erase box.
    Click(page, IDC_MSG_ERASE, BST_CHECKED);
    for (int id : {IDC_MSG_TEXT, IDC_MSG_SHOW_VARS, IDC_MSG_FRAME, IDC_SHOW_POS,
                   IDC_SHOW_OFFSET_X, IDC_MSG_KEEP_INSIDE, IDC_SHOW_DURATION, IDC_SHOW_PAUSE}) {
      EXPECT_FALSE(Enabled(page, id)) << id;
    }
    for (int id : {IDC_MSG_ERASE, IDC_MSG_ID_ON, IDC_MSG_COMMON, IDC_MSG_COMMON_RENAME,
                   IDC_MSG_STAGE, IDC_MSG_STAGE_RENAME}) {
      EXPECT_TRUE(Enabled(page, id)) << id;
    }
    EXPECT_FALSE(Enabled(page, IDC_MSG_ID));
    Click(page, IDC_MSG_ID_ON, BST_CHECKED);
    EXPECT_TRUE(Enabled(page, IDC_MSG_ID));
    Type(page, IDC_MSG_ID, "1200");  // clamped to 999
    // A line longer than 39 characters is broken as it is typed (a multi-line edit
    // reports typing, not a text set whole).
    ::SendDlgItemMessageA(page, IDC_MSG_TEXT, EM_REPLACESEL, TRUE,
                          reinterpret_cast<LPARAM>(longLine.c_str()));
    Press(page, IDC_CMD_OK);
  }}});
  EXPECT_EQ(result, 1);
  // The typed 1200 was stored as 999.
  EXPECT_EQ(command.m_vParam[13], 999);
  // The break is inserted as "\r\n" after the 39th character of the line.
  EXPECT_EQ(command.m_strText, longLine.substr(0, 39) + "\r\n" + longLine.substr(39));
  EXPECT_EQ(CommandLineText(command), "P-0 ◆ メッセージ ◆ メッセージの消去");
}

TEST_F(ShowPages, CommonRenameOnTheMessagePageIsSavedAtOnce) {
  // A temporary folder becomes the working folder, and a "data" folder is made in it. The relative
  // g_szValInfoPath, whose name the failure box shows, then writes inside it.
  TempDir folder("message_rename");
  CurrentFolder inside(folder.Path());
  std::filesystem::create_directory("data");
  cVector<cEdValInfo>& names = CommonVariableNames();
  // The global names are copied so they can be restored at the end. Six entries are needed because
  // combo row 4 ("005") maps to entry 5.
  const cVector<cEdValInfo> saved = names;
  names.resize(6);
  // The second time the file cannot be written: a folder stands in its place.
  for (int unwritable = 0; unwritable <= 1; ++unwritable) {
    if (unwritable) {
      // The file written by the first pass is removed first, so that a folder can take its name.
      std::filesystem::remove(g_szValInfoPath);
      std::filesystem::create_directory(g_szValInfoPath);
    }
    const std::string name = unwritable ? "kept" : "score";
    cEdCommand command = BlankCommand(0, kCmdMessage, 0);
    const int result = Run<cMessagePage>(command, 1, {
        {"メッセージ", [&](HWND page) {
           Choose(page, IDC_MSG_COMMON, 4);  // C5
           // Press returns only after the prompt's step has typed the name and pressed OK.
           Press(page, IDC_MSG_COMMON_RENAME);  // the prompt's step answers
           EXPECT_EQ(SelectionText(page, IDC_MSG_COMMON), "005 " + name);
           Press(page, IDC_CMD_CANCEL);
         }},
        {"変数名の入力", [&](HWND prompt) {
           Type(prompt, 1003, name.c_str());
           Press(prompt, IDC_CMD_OK);
         }},
    });
    // Cancel discards the command, but the rename was already made in the global names and, on the
    // first pass, in the file.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(names[5].m_strName, name);  // kept after Cancel
    // No box appears after the save that succeeds, and one appears after the save that fails.
    EXPECT_EQ(RecordedBoxes().size(), static_cast<size_t>(unwritable));
    if (!unwritable) {
      cVector<cEdValInfo> stored;
      // The file is read back to show that the new name reached disk before Cancel was pressed.
      ASSERT_EQ(LoadValInfo(stored, g_szValInfoPath), 1);
      ASSERT_GE(stored.size(), 6u);
      EXPECT_EQ(stored[5].m_strName, "score");
    }
  }
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].text, "変数名 data\\GValInfo.dat の保存に失敗しました！");
  // Puts the shared variable names back, so later tests see the list as it was.
  names = saved;
}

// A new effect run starts on effect 1 at the screen centre, with the pause unchecked. On OK that
// makes it parallel, with the "P-30" line.
TEST_F(ShowPages, EffectRunsAndTheirPause) {
  cEdCommand effect = BlankCommand(0, kCmdEffect, 0);
  int result = Run<cEffectRunPage>(effect, 1, {{"エフェクトの実行", [](HWND page) {
    EXPECT_EQ(ComboRows(page, IDC_EFFECT),
              (std::vector<std::string>{"エフェクトの消去", "001 爆発"}));
    EXPECT_EQ(SelectionText(page, IDC_EFFECT), "001 爆発");
    EXPECT_EQ(SelectionText(page, IDC_SHOW_POS), "画面中央に表示");
    EXPECT_EQ(Text(page, IDC_SHOW_SCALE), "100");
    EXPECT_EQ(Checked(page, IDC_SHOW_PAUSE), BST_UNCHECKED);
    EXPECT_FALSE(Enabled(page, IDC_SHOW_X));
    Choose(page, IDC_SHOW_POS, 4);  // "ステージ座標で指定"
    EXPECT_TRUE(Enabled(page, IDC_SHOW_X));
    EXPECT_TRUE(Enabled(page, IDC_SHOW_Y));
    Choose(page, IDC_SHOW_POS, 1);  // "キャラの中心に表示"
    EXPECT_FALSE(Enabled(page, IDC_SHOW_X));
    Press(page, IDC_CMD_OK);
  }}});
  EXPECT_EQ(result, 1);
  EXPECT_EQ(effect.m_bParallel, 1);
  EXPECT_EQ(CommandLineText(effect), "P-30 ◆ エフェクトの実行 ◆ 爆発");

  // Reopens the stored command. Ticking the pause clears the parallel flag, and the prefix goes
  // with it.
  result = Run<cEffectRunPage>(effect, 0, {{"エフェクトの実行", [](HWND page) {
    Click(page, IDC_SHOW_PAUSE, BST_CHECKED);
    Press(page, IDC_CMD_OK);
  }}});
  EXPECT_EQ(effect.m_bParallel, 0);
  EXPECT_EQ(CommandLineText(effect), "30 ◆ エフェクトの実行 ◆ 爆発");

  result = Run<cEffectRunPage>(effect, 0, {{"エフェクトの実行", [](HWND page) {
    // Row 0 is the erase row, and it disables every placement control and the pause. The line
    // still reads "P-0".
    Choose(page, IDC_EFFECT, 0);
    for (int id : {IDC_SHOW_POS, IDC_SHOW_X, IDC_SHOW_Y, IDC_SHOW_OFFSET_X, IDC_SHOW_OFFSET_Y,
                   IDC_SHOW_SCALE, IDC_SHOW_PAUSE}) {
      EXPECT_FALSE(Enabled(page, id)) << id;
    }
    Press(page, IDC_CMD_OK);
  }}});
  EXPECT_EQ(CommandLineText(effect), "P-0 ◆ エフェクトの実行 ◆ エフェクトの消去");

  // A character effect there and back with loop: always parallel.
  cEdCommand chara = BlankCommand(0, kCmdCharaEffect, 0);
  // Row 2 of the run type is "there and back". With the loop ticked, the line shows both names and
  // twice the time of 30.
  result = Run<cCharaEffectRunPage>(chara, 1, {{"キャラエフェクトの実行", [](HWND page) {
    EXPECT_EQ(SelectionText(page, IDC_CHARA_EFFECT), "001 点滅");
    EXPECT_EQ(ComboRows(page, IDC_CHARA_EFFECT)[0], "なし");
    EXPECT_EQ(SelectionText(page, IDC_EFFECT_RUN_TYPE), "通常実行");
    Choose(page, IDC_EFFECT_RUN_TYPE, 2);
    Click(page, IDC_EFFECT_LOOP, BST_CHECKED);
    Press(page, IDC_CMD_OK);
  }}});
  EXPECT_EQ(result, 1);
  EXPECT_EQ(chara.m_bParallel, 1);
  EXPECT_EQ(CommandLineText(chara), "P-60 ◆ キャラエフェクトの実行 ◆ 点滅 往復実行 ループ実行");

  cEdCommand screen = BlankCommand(0, kCmdScrEffect, 0);
  result = Run<cScrEffectRunPage>(screen, 1, {{"画面エフェクトの実行", [](HWND page) {
    EXPECT_EQ(ComboRows(page, IDC_SCR_EFFECT).size(), 2u);
    Choose(page, IDC_SCR_EFFECT, 0);
    Press(page, IDC_CMD_OK);
  }}});
  // Row 0 is "なし", and the line shows it with "P-0".
  EXPECT_EQ(CommandLineText(screen), "P-0 ◆ 画面エフェクトの実行 ◆ なし");
}

// A new picture shows until the key, with the pause ticked and locked. Stored, that gives 14
// parameters, index 10 at 1, no parallel flag and the "?" prefix.
TEST_F(ShowPages, PictureDisplayTimesAndErase) {
  cEdCommand command = BlankCommand(0, kCmdPicture, 0);
  int result = Run<cPictureShowPage>(command, 1, {{"ピクチャーの表示", [](HWND page) {
    EXPECT_EQ(SelectionText(page, IDC_PICTURE_NUMBER), "001 タイトル");
    EXPECT_EQ(ComboRows(page, IDC_PICTURE_NUMBER)[0], "ピクチャーの消去(ID非設定なら全消去)");
    EXPECT_EQ(SelectionText(page, IDC_SHOW_POS), "画面中央に表示");
    EXPECT_EQ(Checked(page, IDC_PICTURE_FRONT), BST_CHECKED);
    EXPECT_EQ(Text(page, IDC_SHOW_SCALE), "100");
    EXPECT_EQ(SelectionText(page, IDC_SHOW_DURATION), "進行キーが押されるまで表示");
    EXPECT_EQ(Text(page, IDC_SHOW_TIME), "10");
    EXPECT_EQ(Checked(page, IDC_SHOW_PAUSE), BST_CHECKED);
    EXPECT_FALSE(Enabled(page, IDC_SHOW_PAUSE));
    EXPECT_FALSE(Enabled(page, IDC_PICTURE_ID));
    Press(page, IDC_CMD_OK);
  }}});
  EXPECT_EQ(result, 1);
  ASSERT_EQ(command.m_vParam.size(), 14u);
  EXPECT_EQ(command.m_vParam[10], 1);
  EXPECT_EQ(command.m_bParallel, 0);
  EXPECT_EQ(CommandLineText(command), "? ◆ ピクチャーの表示 ◆ タイトル");

  // The timed mode enables the time and the pause. 25 with the pause cleared gives "P-25".
  result = Run<cPictureShowPage>(command, 0, {{"ピクチャーの表示", [](HWND page) {
    Choose(page, IDC_SHOW_DURATION, 2);
    EXPECT_TRUE(Enabled(page, IDC_SHOW_TIME));
    EXPECT_TRUE(Enabled(page, IDC_SHOW_PAUSE));
    Type(page, IDC_SHOW_TIME, "25");
    Click(page, IDC_SHOW_PAUSE, BST_UNCHECKED);
    Press(page, IDC_CMD_OK);
  }}});
  EXPECT_EQ(CommandLineText(command), "P-25 ◆ ピクチャーの表示 ◆ タイトル");

  // "Until the stage ends" clears the pause, so OK sets the parallel flag and the time reads "∞".
  result = Run<cPictureShowPage>(command, 0, {{"ピクチャーの表示", [](HWND page) {
    Choose(page, IDC_SHOW_DURATION, 1);
    EXPECT_EQ(Checked(page, IDC_SHOW_PAUSE), BST_UNCHECKED);
    Press(page, IDC_CMD_OK);
  }}});
  EXPECT_EQ(command.m_bParallel, 1);
  EXPECT_EQ(CommandLineText(command), "P-∞ ◆ ピクチャーの表示 ◆ タイトル");

  // Row 0 is the picture erase row, and it disables every placement and time control.
  result = Run<cPictureShowPage>(command, 0, {{"ピクチャーの表示", [](HWND page) {
    Choose(page, IDC_PICTURE_NUMBER, 0);
    for (int id : {IDC_SHOW_POS, IDC_SHOW_X, IDC_SHOW_Y, IDC_SHOW_OFFSET_X, IDC_SHOW_OFFSET_Y,
                   IDC_PICTURE_FRONT, IDC_SHOW_FOLLOW, IDC_SHOW_SCALE, IDC_SHOW_DURATION,
                   IDC_SHOW_TIME, IDC_SHOW_PAUSE}) {
      EXPECT_FALSE(Enabled(page, id)) << id;
    }
    // The ID follows its check at once, also for an erase.
    EXPECT_FALSE(Enabled(page, IDC_PICTURE_ID));
    Click(page, IDC_PICTURE_ID_ON, BST_CHECKED);
    EXPECT_TRUE(Enabled(page, IDC_PICTURE_ID));
    Press(page, IDC_CMD_OK);
  }}});
  // Index 12 reads 1 after the ID check was ticked on the erase.
  EXPECT_EQ(command.m_vParam[12], 1);
  EXPECT_EQ(CommandLineText(command), "P-0 ◆ ピクチャーの表示 ◆ ピクチャーの消去");
}

}  // namespace
