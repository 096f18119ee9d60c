// The sword and summon pages on real windows over fixture palettes and databases: the
// new commands' values, the sword time that follows the sword type and stays after
// Cancel, the enables of each summon page, the formation relabelling, the palette source
// and entry combos (a common palette entry's window offers the common palette only),
// and a stored command without its shot record. The palette combos of every command that
// has them (the shot and the item get too) keep a stored source or entry they cannot show.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/flow/chara_change_pages.h"
#include "editor/flow/chara_change_pages_rc.h"
#include "editor/flow/command_lines.h"
#include "editor/flow/command_rc.h"
#include "editor/flow/shot_page.h"
#include "editor/flow/shot_page_rc.h"
#include "editor/flow/summon_pages.h"
#include "editor/flow/summon_pages_rc.h"
#include "editor/flow/sword_page.h"
#include "editor/flow/sword_page_rc.h"
#include "editor/shell/edit_state.h"
#include "project/block.h"
#include "project/chara.h"
#include "project/data_context.h"
#include "project/database.h"
#include "project/item.h"
#include "project/move_shot.h"
#include "tests/editor/flow/named_records.h"
#include "tests/editor/flow/condition_window_support.h"

namespace {

using flow_test::Checked;
using flow_test::Choose;
using flow_test::Click;
using flow_test::ComboRows;
using flow_test::Enabled;
using flow_test::Press;
using flow_test::Selection;
using flow_test::SelectionText;
using flow_test::Text;
using flow_test::Type;

cEdSwordFrame Frame(int16_t tenths) {
  cEdSwordFrame frame;
  frame.m_nTime = tenths;
  return frame;
}

class SwordSummonPages : public ::testing::Test {
 protected:
  void SetUp() override {
    // Sword types: 5 + 7 tenths, no frames, and frames past 9999 in all.
    database_.m_vSwordType = NamedRecords<cEdSwordType>({"ロングソード", "空", "大剣"});
    for (cEdSwordType& type : database_.m_vSwordType) type.m_vFrame.clear();
    database_.m_vSwordType[0].m_vFrame.push_back(Frame(5));
    database_.m_vSwordType[0].m_vFrame.push_back(Frame(7));
    database_.m_vSwordType[2].m_vFrame.push_back(Frame(9000));
    database_.m_vSwordType[2].m_vFrame.push_back(Frame(2000));
    database_.m_vEffect = NamedRecords<cEdEffect>({"", "火花"});
    database_.m_vAnime = NamedRecords<cEdAnime>({"", "振る"});
    database_.m_vSound = NamedRecords<cEdSound>({"", "斬"});
    previousDatabase_ = SetDatabase(&database_);
    commonBlocks_ = NamedRecords<cEdBlock>({"", "レンガ", "氷"});
    stageBlocks_ = NamedRecords<cEdBlock>({"", "岩"});
    commonCharas_ = NamedRecords<cEdChara>({"", "スライム"});
    stageCharas_ = NamedRecords<cEdChara>({"", "コウモリ"});
    commonItems_ = NamedRecords<cEdItem>({"", "コイン", "鍵"});
    stageItems_ = NamedRecords<cEdItem>({"", "薬"});
    context_.common = {&commonBlocks_, &commonCharas_, &commonItems_};
    context_.stage = {&stageBlocks_, &stageCharas_, &stageItems_};
    previousContext_ = SetDataContext(&context_);
    editKind_ = StageEditState().m_nDataEditKind;
    StageEditState().m_nDataEditKind = kEditMapCell;
  }
  void TearDown() override {
    StageEditState().m_nDataEditKind = editKind_;
    SetDataContext(previousContext_);
    SetDatabase(previousDatabase_);
  }

  // Runs a page over the command as the command dialog's launcher does; the action runs
  // on its window. Returns the page's result.
  template <class Page>
  int Edit(cEdCommand& command, int newRow, const char* caption,
           std::function<void(HWND)> action) {
    return flow_test::RunCommandPage<Page>(command, newRow, {{caption, std::move(action)}});
  }

  cEdDatabase database_;
  cEdDatabase* previousDatabase_ = nullptr;
  cVector<cEdBlock> commonBlocks_, stageBlocks_;
  cVector<cEdChara> commonCharas_, stageCharas_;
  cVector<cEdItem> commonItems_, stageItems_;
  cDataContext context_;
  cDataContext* previousContext_ = nullptr;
  int32_t editKind_ = 0;
};

// ---- the sword ----------------------------------------------------------------------

TEST_F(SwordSummonPages, NewSwordShowsItsValuesAndTheTimeOfItsType) {
  cEdCommand command = BlankCommand(0, kCmdSword, 0);
  const int result = Edit<cSwordPage>(command, 1, "ソード", [](HWND dialog) {
    EXPECT_EQ(SelectionText(dialog, IDC_SWORD_TYPE), "00 ロングソード");
    EXPECT_EQ(Text(dialog, IDC_CMD_TIME), "12");
    EXPECT_FALSE(Enabled(dialog, IDC_CMD_TIME));
    EXPECT_EQ(Text(dialog, IDC_SWORD_POWER), "10");
    EXPECT_EQ(Text(dialog, IDC_SWORD_Z), "3");
    EXPECT_EQ(SelectionText(dialog, IDC_SWORD_EFFECT), "01 火花");
    EXPECT_EQ(SelectionText(dialog, IDC_CMD_ANIME), "01 振る");
    EXPECT_EQ(SelectionText(dialog, IDC_CMD_SOUND), "01 斬");
    EXPECT_EQ(SelectionText(dialog, IDC_SWORD_GIANT), "しない");
    // "使用者と同じ" is on: the force is off and keeps its value when it comes back.
    EXPECT_EQ(Checked(dialog, IDC_SWORD_SAME_FORCE), BST_CHECKED);
    EXPECT_FALSE(Enabled(dialog, IDC_SWORD_FORCE));
    Click(dialog, IDC_SWORD_SAME_FORCE, BST_UNCHECKED);
    EXPECT_TRUE(Enabled(dialog, IDC_SWORD_FORCE));
    Type(dialog, IDC_SWORD_FORCE, "5");
    Click(dialog, IDC_SWORD_SAME_FORCE, BST_CHECKED);
    EXPECT_FALSE(Enabled(dialog, IDC_SWORD_FORCE));
    EXPECT_EQ(Text(dialog, IDC_SWORD_FORCE), "5");
    Choose(dialog, IDC_SWORD_GIANT, 2);  // ×9
    ::CheckDlgButton(dialog, IDC_CMD_PARALLEL, BST_CHECKED);
    Press(dialog, IDC_CMD_OK);
  });
  EXPECT_EQ(result, 1);
  ASSERT_NE(command.GetShot(), nullptr);
  const cEdShot& shot = *command.GetShot();
  EXPECT_EQ(command.m_nTime, 12);
  EXPECT_EQ(shot.m_nPierceBlocks, 1);
  EXPECT_EQ(shot.m_nPierceCharas, 1);
  EXPECT_EQ(shot.m_nVanishOnShot, 0);
  EXPECT_EQ(shot.m_nFaction, 5);
  EXPECT_EQ(shot.m_nGiant, 3);
  EXPECT_TRUE(command.m_vParam.empty());
  EXPECT_EQ(CommandLineText(command), "P-12 ◆ ソード ◆ ロングソード 威10");
}

TEST_F(SwordSummonPages, SwordTypeSetsTheTimeAndCancelKeepsTheOld) {
  cEdCommand command = BlankCommand(0, kCmdSword, 30);
  NewShot(command);
  const cEdCommand before = command;
  int result = Edit<cSwordPage>(command, 0, "ソード", [](HWND dialog) {
    // The stored time gives way to the type's total at once.
    EXPECT_EQ(Text(dialog, IDC_CMD_TIME), "12");
    struct Case {
      int type;
      const char* time;
    } cases[] = {{1, "1"}, {2, "9999"}, {0, "12"}};  // no frames: 0 shows 1; capped
    for (const Case& c : cases) {
      Choose(dialog, IDC_SWORD_TYPE, c.type);
      EXPECT_EQ(Text(dialog, IDC_CMD_TIME), std::string(c.time)) << c.type;
    }
    Choose(dialog, IDC_SWORD_TYPE, 2);
    Press(dialog, IDC_CMD_CANCEL);
  });
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(command == before);
  result = Edit<cSwordPage>(command, 0, "ソード", [](HWND dialog) {
    Choose(dialog, IDC_SWORD_TYPE, 1);
    Press(dialog, IDC_CMD_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(command.m_nTime, 1);
  EXPECT_EQ(command.GetShot()->m_nMoveType, 1);
}

TEST_F(SwordSummonPages, SwordItemSourceChoosesThePaletteItems) {
  // In a placed character's window: the stage palette's items; the entry shown stays
  // inside the shorter list.
  cEdCommand command = BlankCommand(0, kCmdSword, 0);
  NewShot(command);
  command.GetShot()->m_nItemPalette = kPaletteCommon;
  command.GetShot()->m_nItemIndex = 2;
  int result = Edit<cSwordPage>(command, 0, "ソード", [](HWND dialog) {
    EXPECT_EQ(ComboRows(dialog, IDC_SWORD_ITEM_SOURCE),
              (std::vector<std::string>{"なし", "コモンパレット", "ステージパレット"}));
    EXPECT_EQ(SelectionText(dialog, IDC_SWORD_ITEM), "002 鍵");
    Choose(dialog, IDC_SWORD_ITEM_SOURCE, 2);
    EXPECT_TRUE(Enabled(dialog, IDC_SWORD_ITEM));
    EXPECT_EQ(ComboRows(dialog, IDC_SWORD_ITEM), std::vector<std::string>{"001 薬"});
    EXPECT_EQ(SelectionText(dialog, IDC_SWORD_ITEM), "001 薬");
    Press(dialog, IDC_CMD_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(command.GetShot()->m_nItemPalette, kPaletteStage);
  EXPECT_EQ(command.GetShot()->m_nItemIndex, 1);

  // In a common palette entry's window: no stage palette; "なし" keeps the stored item.
  StageEditState().m_nDataEditKind = kEditCommonPalette;
  command.GetShot()->m_nItemPalette = kPaletteCommon;
  command.GetShot()->m_nItemIndex = 2;
  result = Edit<cSwordPage>(command, 0, "ソード", [](HWND dialog) {
    EXPECT_EQ(ComboRows(dialog, IDC_SWORD_ITEM_SOURCE),
              (std::vector<std::string>{"なし", "コモンパレット"}));
    Choose(dialog, IDC_SWORD_ITEM_SOURCE, 0);
    EXPECT_FALSE(Enabled(dialog, IDC_SWORD_ITEM));
    EXPECT_EQ(SelectionText(dialog, IDC_SWORD_ITEM), "002 鍵");
    Press(dialog, IDC_CMD_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(command.GetShot()->m_nItemPalette, kPaletteNone);
  EXPECT_EQ(command.GetShot()->m_nItemIndex, 2);
}

// ---- the summons ----------------------------------------------------------------------

TEST_F(SwordSummonPages, BlockSummonEraseDisablesTheEntryAndTheChecks) {
  cEdCommand command = BlankCommand(0, kCmdSummonBlock, 0);
  const int result = Edit<cBlockSummonPage>(command, 1, "ブロック召喚", [](HWND dialog) {
    EXPECT_EQ(Text(dialog, IDC_CMD_TIME), "1");
    EXPECT_EQ(Text(dialog, IDC_SUMMON_COUNT), "1");
    EXPECT_EQ(SelectionText(dialog, IDC_SUMMON_ENTRY), "001 レンガ");
    EXPECT_EQ(Checked(dialog, IDC_SUMMON_FAIL_PLAYER), BST_UNCHECKED);
    EXPECT_EQ(Checked(dialog, IDC_SUMMON_FAIL_ENEMY), BST_CHECKED);
    EXPECT_EQ(Checked(dialog, IDC_SUMMON_FLIP_X), BST_CHECKED);
    const int controls[] = {IDC_SUMMON_SOURCE, IDC_SUMMON_ENTRY, IDC_SUMMON_FAIL_PLAYER,
                            IDC_SUMMON_FAIL_ENEMY};
    for (int kind : {1, 2, 0, 1}) {
      Choose(dialog, IDC_SUMMON_KIND, kind);
      for (int id : controls) EXPECT_EQ(Enabled(dialog, id), kind != 1) << kind << " " << id;
    }
    Press(dialog, IDC_CMD_OK);
  });
  EXPECT_EQ(result, 1);
  ASSERT_NE(command.GetShot(), nullptr);
  EXPECT_EQ(command.GetShot()->m_nSummonIndex, 1);  // kept while erasing
  EXPECT_EQ(command.GetShot()->m_nCount, 1);
  EXPECT_EQ(CommandLineText(command), "1 ◆ ブロック召喚 ◆ ブロックを消す");
}

TEST_F(SwordSummonPages, CharaAndItemSummonsStartWithTheirExistenceTime) {
  cEdCommand chara = BlankCommand(0, kCmdSummonChara, 0);
  int result = Edit<cCharaSummonPage>(chara, 1, "キャラ召喚", [](HWND dialog) {
    EXPECT_EQ(Checked(dialog, IDC_SUMMON_LIFE_ON), BST_CHECKED);
    EXPECT_EQ(Text(dialog, IDC_SUMMON_LIFE), "100");
    EXPECT_EQ(Checked(dialog, IDC_SUMMON_NO_SCORE), BST_CHECKED);
    Click(dialog, IDC_SUMMON_LIFE_ON, BST_UNCHECKED);
    EXPECT_FALSE(Enabled(dialog, IDC_SUMMON_LIFE));
    // The force number only for "番号で指定", up to 8.
    for (int mode : {0, 1, 2}) {
      Choose(dialog, IDC_SUMMON_FORCE_MODE, mode);
      EXPECT_EQ(Enabled(dialog, IDC_SUMMON_FORCE), mode == 2) << mode;
    }
    Type(dialog, IDC_SUMMON_FORCE, "9");
    EXPECT_EQ(Text(dialog, IDC_SUMMON_FORCE), "8");
    Press(dialog, IDC_CMD_OK);
  });
  EXPECT_EQ(result, 1);
  ASSERT_NE(chara.GetShot(), nullptr);
  EXPECT_EQ(chara.GetShot()->m_nFaction, 8);
  EXPECT_EQ(chara.GetShot()->m_nSummonFactionMode, 2);
  EXPECT_EQ(chara.GetShot()->m_bRangeOn, 0);
  EXPECT_EQ(chara.GetShot()->m_nRange, 100);  // a disabled edit is stored too
  EXPECT_EQ(CommandLineText(chara), "1 ◆ キャラ召喚 ◆ 「001 スライム」");

  cEdCommand item = BlankCommand(0, kCmdSummonItem, 0);
  result = Edit<cItemSummonPage>(item, 1, "アイテム召喚", [](HWND dialog) {
    EXPECT_EQ(Checked(dialog, IDC_SUMMON_LIFE_ON), BST_CHECKED);
    EXPECT_TRUE(Enabled(dialog, IDC_SUMMON_LIFE));
    EXPECT_EQ(Text(dialog, IDC_SUMMON_LIFE), "100");
    EXPECT_EQ(Checked(dialog, IDC_SUMMON_FLIP_X), BST_CHECKED);
    Press(dialog, IDC_CMD_CANCEL);
  });
  EXPECT_EQ(result, 0);
  // The new command's values stay after Cancel.
  ASSERT_NE(item.GetShot(), nullptr);
  EXPECT_EQ(item.GetShot()->m_bNoScore, 1);
  EXPECT_EQ(item.GetShot()->m_nRange, 100);
  EXPECT_EQ(item.m_nTime, 1);
}

TEST_F(SwordSummonPages, PaletteSourceRefillsTheEntriesAndKeepsTheIndex) {
  cEdCommand command = BlankCommand(0, kCmdSummonBlock, 0);
  NewShot(command);
  command.GetShot()->m_nSummonIndex = 2;
  int result = Edit<cBlockSummonPage>(command, 0, "ブロック召喚", [](HWND dialog) {
    EXPECT_EQ(ComboRows(dialog, IDC_SUMMON_SOURCE),
              (std::vector<std::string>{"コモンパレット", "ステージパレット"}));
    EXPECT_EQ(ComboRows(dialog, IDC_SUMMON_ENTRY),
              (std::vector<std::string>{"001 レンガ", "002 氷"}));
    EXPECT_EQ(SelectionText(dialog, IDC_SUMMON_ENTRY), "002 氷");
    Choose(dialog, IDC_SUMMON_SOURCE, 1);
    EXPECT_EQ(ComboRows(dialog, IDC_SUMMON_ENTRY), std::vector<std::string>{"001 岩"});
    Press(dialog, IDC_CMD_CANCEL);
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(command.GetShot()->m_nSummonPalette, 0);
  EXPECT_EQ(command.GetShot()->m_nSummonIndex, 2);
  // A common palette entry's window offers the common palette alone.
  StageEditState().m_nDataEditKind = kEditCommonPalette;
  cEdCommand chara = BlankCommand(0, kCmdSummonChara, 0);
  result = Edit<cCharaSummonPage>(chara, 1, "キャラ召喚", [](HWND dialog) {
    EXPECT_EQ(ComboRows(dialog, IDC_SUMMON_SOURCE), std::vector<std::string>{"コモンパレット"});
    EXPECT_EQ(SelectionText(dialog, IDC_SUMMON_ENTRY), "001 スライム");
    Press(dialog, IDC_CMD_CANCEL);
  });
  EXPECT_EQ(result, 0);
}

// The palette source and entry a command stores, whichever fields its type keeps them in.
struct PaletteChoice {
  int source;
  int entry;
  bool operator==(const PaletteChoice& other) const {
    return source == other.source && entry == other.entry;
  }
};

// A command type with palette combos: how its page runs, and where it keeps its choice.
struct PaletteCommand {
  const char* caption;
  int type;
  int sourceId, entryId;
  int stageSource;  // the source value that names the stage palette
  int (*run)(cEdCommand& command, const char* caption, std::function<void(HWND)> action);
  void (*store)(cEdCommand& command, PaletteChoice choice);
  PaletteChoice (*stored)(const cEdCommand& command);
};

// Runs the page of an existing command; the action runs on its window.
template <class Page>
int RunPage(cEdCommand& command, const char* caption, std::function<void(HWND)> action) {
  return flow_test::RunCommandPage<Page>(command, 0, {{caption, std::move(action)}});
}

void StoreItemGet(cEdCommand& command, PaletteChoice choice) {
  command.m_vParam = {choice.source, choice.entry};
}
PaletteChoice ItemGetChoice(const cEdCommand& command) {
  return {command.m_vParam[0], command.m_vParam[1]};
}
void StoreShotItem(cEdCommand& command, PaletteChoice choice) {
  if (!command.GetShot()) NewShot(command);
  command.GetShot()->m_nItemPalette = static_cast<int8_t>(choice.source);
  command.GetShot()->m_nItemIndex = static_cast<int16_t>(choice.entry);
}
PaletteChoice ShotItemChoice(const cEdCommand& command) {
  return {command.GetShot()->m_nItemPalette, command.GetShot()->m_nItemIndex};
}
void StoreSummon(cEdCommand& command, PaletteChoice choice) {
  if (!command.GetShot()) NewShot(command);
  command.GetShot()->m_nSummonPalette = static_cast<int8_t>(choice.source);
  command.GetShot()->m_nSummonIndex = static_cast<int16_t>(choice.entry);
}
PaletteChoice SummonChoice(const cEdCommand& command) {
  return {command.GetShot()->m_nSummonPalette, command.GetShot()->m_nSummonIndex};
}

TEST_F(SwordSummonPages, PaletteCombosKeepWhatTheyCannotShow) {
  const PaletteCommand commands[] = {
      {"アイテムの取得", kCmdGetItem, IDC_ITEM_GET_PALETTE, IDC_ITEM_GET_ENTRY, 1,
       &RunPage<cItemGetPage>, &StoreItemGet, &ItemGetChoice},
      {"ショット", kCmdShot, IDC_SHOT_ITEM_SOURCE, IDC_SHOT_ITEM, kPaletteStage,
       &RunPage<cShotPage>, &StoreShotItem, &ShotItemChoice},
      {"ソード", kCmdSword, IDC_SWORD_ITEM_SOURCE, IDC_SWORD_ITEM, kPaletteStage,
       &RunPage<cSwordPage>, &StoreShotItem, &ShotItemChoice},
      {"ブロック召喚", kCmdSummonBlock, IDC_SUMMON_SOURCE, IDC_SUMMON_ENTRY, 1,
       &RunPage<cBlockSummonPage>, &StoreSummon, &SummonChoice},
      {"キャラ召喚", kCmdSummonChara, IDC_SUMMON_SOURCE, IDC_SUMMON_ENTRY, 1,
       &RunPage<cCharaSummonPage>, &StoreSummon, &SummonChoice},
      {"アイテム召喚", kCmdSummonItem, IDC_SUMMON_SOURCE, IDC_SUMMON_ENTRY, 1,
       &RunPage<cItemSummonPage>, &StoreSummon, &SummonChoice},
  };
  for (const PaletteCommand& c : commands) {
    SCOPED_TRACE(c.caption);
    // A common palette entry's command that names the stage palette (pasted from a
    // placed character): the source combo cannot show it, shows nothing and keeps it;
    // the entry shows the stage palette's.
    StageEditState().m_nDataEditKind = kEditCommonPalette;
    cEdCommand command = BlankCommand(0, c.type, 5);
    c.store(command, {c.stageSource, 1});
    int result = c.run(command, c.caption, [&c](HWND page) {
      EXPECT_EQ(Selection(page, c.sourceId), -1);
      EXPECT_EQ(ComboRows(page, c.entryId).size(), 1u);  // the stage palette's one entry
      EXPECT_EQ(Selection(page, c.entryId), 0);
      Press(page, IDC_CMD_OK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(c.stored(command) == (PaletteChoice{c.stageSource, 1}));
    // An entry past the palette's list (the list got shorter) shows nothing and is kept
    // through OK, in a placed character's window too.
    for (int32_t editKind : {kEditCommonPalette, kEditMapCell}) {
      StageEditState().m_nDataEditKind = editKind;
      const int common = c.stageSource - 1;  // the source before the stage palette's
      c.store(command, {common, 9});
      result = c.run(command, c.caption, [&c](HWND page) {
        EXPECT_EQ(Selection(page, c.entryId), -1);
        Press(page, IDC_CMD_OK);
      });
      EXPECT_EQ(result, 1);
      EXPECT_TRUE(c.stored(command) == (PaletteChoice{common, 9})) << editKind;
    }
    // The author's choice is stored.
    result = c.run(command, c.caption, [&c](HWND page) {
      Choose(page, c.entryId, 0);
      Press(page, IDC_CMD_OK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(c.stored(command) == (PaletteChoice{c.stageSource - 1, 1}));
    // An entry held past one palette's list gives way when the author chooses another
    // palette: the entry comes into the new list and OK stores both.
    StageEditState().m_nDataEditKind = kEditMapCell;
    c.store(command, {c.stageSource - 1, 9});
    result = c.run(command, c.caption, [&c](HWND page) {
      Choose(page, c.sourceId, c.stageSource);
      EXPECT_EQ(Selection(page, c.entryId), 0);
      Press(page, IDC_CMD_OK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(c.stored(command) == (PaletteChoice{c.stageSource, 1}));
  }
}

TEST_F(SwordSummonPages, FormationRelabelsItsParametersAndTheTarget) {
  // A stored "落雷" keeps its parameters, clamped into its ranges.
  cEdCommand command = BlankCommand(0, kCmdSummonChara, 1);
  NewShot(command);
  cEdShot& shot = *command.GetShot();
  shot.m_nFormation = 3;
  shot.m_anFormationParam[0] = 7;
  shot.m_anFormationParam[1] = 80;
  shot.m_anFormationParam[2] = 41;
  const int result = Edit<cCharaSummonPage>(command, 0, "キャラ召喚", [](HWND dialog) {
    struct Param {
      const char* label;
      const char* value;
      bool enabled;
    };
    auto expect = [dialog](const char* what, std::initializer_list<Param> params, bool target) {
      const int edits[] = {IDC_SUMMON_PARAM1, IDC_SUMMON_PARAM2, IDC_SUMMON_PARAM3};
      const int labels[] = {IDC_SUMMON_LABEL1, IDC_SUMMON_LABEL2, IDC_SUMMON_LABEL3};
      int i = 0;
      for (const Param& p : params) {
        EXPECT_EQ(Text(dialog, labels[i]), p.label) << what << " " << i;
        EXPECT_EQ(Text(dialog, edits[i]), p.value) << what << " " << i;
        EXPECT_EQ(Enabled(dialog, edits[i]), p.enabled) << what << " " << i;
        ++i;
      }
      EXPECT_EQ(Enabled(dialog, IDC_SUMMON_TARGET), target) << what;
    };
    expect("stored", {{"間隔(hbl)", "7", true}, {"列の数", "50", true}, {"列の間隔(hbl)", "40", true}},
           true);
    Choose(dialog, IDC_SUMMON_FORMATION, 2);  // 拡散
    expect("spread", {{"角度", "30", true}, {"", "0", false}, {"", "0", false}}, false);
    Choose(dialog, IDC_SUMMON_FORMATION, 4);  // 爆発
    expect("explosion", {{"", "0", false}, {"", "0", false}, {"", "0", false}}, false);
    Choose(dialog, IDC_SUMMON_FORMATION, 3);  // 落雷 again: its defaults
    expect("thunder", {{"間隔(hbl)", "0", true}, {"列の数", "1", true}, {"列の間隔(hbl)", "0", true}},
           true);
    Type(dialog, IDC_SUMMON_PARAM2, "9");
    Choose(dialog, IDC_SUMMON_FORMATION, 3);  // the formation shown: nothing changes
    EXPECT_EQ(Text(dialog, IDC_SUMMON_PARAM2), "9");
    Press(dialog, IDC_CMD_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(shot.m_nFormation, 3);
  EXPECT_EQ(shot.m_anFormationParam[1], 9);
}

TEST_F(SwordSummonPages, StoredSummonWithoutItsShotRecordOpensWithTheDefault) {
  cEdCommand command = BlankCommand(0, kCmdSummonItem, 20);
  ASSERT_EQ(command.GetShot(), nullptr);
  const int result = Edit<cItemSummonPage>(command, 0, "アイテム召喚", [](HWND dialog) {
    EXPECT_EQ(Text(dialog, IDC_CMD_TIME), "20");
    EXPECT_EQ(Text(dialog, IDC_SUMMON_COUNT), "1");
    Press(dialog, IDC_CMD_OK);
  });
  EXPECT_EQ(result, 1);
  ASSERT_NE(command.GetShot(), nullptr);
  EXPECT_EQ(command.GetShot()->m_nCount, 1);
}

}  // namespace
