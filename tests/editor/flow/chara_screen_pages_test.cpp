// The graphic-change, anim-set change, anim run, screen-colour and background-change
// pages on real dialogs: their new commands, the enables and ranges that follow the
// controls, the previews drawn from what the controls show, and what OK and Cancel store.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>

#include "editor/flow/chara_change_pages.h"
#include "editor/flow/chara_change_pages_rc.h"
#include "editor/flow/command_lines.h"
#include "editor/flow/command_rc.h"
#include "editor/flow/screen_pages.h"
#include "editor/flow/screen_pages_rc.h"
#include "editor/objects/data_sheet.h"
#include "editor/objects/flow_page_rules.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/picture_slots.h"
#include "project/database.h"
#include "project/data_context.h"
#include "project/item.h"
#include "tests/editor/flow/condition_window_support.h"

namespace {

using flow_test::Checked;
using flow_test::Choose;
using flow_test::ComboRows;
using flow_test::Enabled;
using flow_test::Press;
using flow_test::SelectionText;
using flow_test::Text;
using flow_test::Type;

// Runs a page over the command as the command dialog's launcher does; the action runs on
// its window once it shows.
template <class Page>
int RunPage(cEdCommand& command, int newRow, const char* caption,
            std::function<void(HWND)> action) {
  ItemEditContext context;
  context.record = &command;
  context.newRow = newRow;
  CommandPageArgs args;
  args.context = &context;
  Page page(args);
  flow_test::RunSteps({{caption, std::move(action)}});
  const int result = page.DoModal(0);
  EXPECT_TRUE(flow_test::StepsDone()) << caption;
  return result;
}

// A modal page shows itself once its loop is idle: shown and painted here, so that what
// it draws can be read back from its window.
void ShowNow(HWND dialog) {
  ::ShowWindow(dialog, SW_SHOWNA);
  ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// The colour at the middle of a canvas, as its window shows it.
COLORREF CanvasColour(HWND dialog, int id) {
  HWND canvas = ::GetDlgItem(dialog, id);
  HDC dc = ::GetDC(canvas);
  const COLORREF colour = ::GetPixel(dc, 16, 16);
  ::ReleaseDC(canvas, dc);
  return colour;
}

// The author drags a track bar to a position: the bar moves and tells its dialog.
void Drag(HWND dialog, int id, int position) {
  HWND bar = ::GetDlgItem(dialog, id);
  ::SendMessageA(bar, TBM_SETPOS, TRUE, position);
  ::SendMessageA(dialog, WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, position),
                 reinterpret_cast<LPARAM>(bar));
}

class CharaScreenPages : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Database();
    cEdDatabase& db = Database();
    db.m_vAnimeSet.resize(2);
    db.m_vAnimeSet[0].m_strName = "標準";
    db.m_vAnimeSet[1].m_strName = "飛行型";
    db.m_vAnime.resize(3);
    db.m_vAnime[1].m_strName = "歩き";
    db.m_vAnime[2].m_strName = "跳ね";
    db.m_vBmpCharaExc.resize(3);
  }
  void TearDown() override { Database() = saved_; }

  cEdDatabase saved_;
};

// ---- 画面の色を変更 ----

TEST_F(CharaScreenPages, ScreenColorSwatchFollowsTheBarsAndOkStores) {
  cEdCommand command = BlankCommand(0, kCmdScreenColor, 30);
  const int result = RunPage<cScreenColorPage>(command, 1, "画面の色を変更", [](HWND dialog) {
    ShowNow(dialog);
    EXPECT_EQ(CanvasColour(dialog, IDC_COLOR_SWATCH), RGB(0, 0, 0));
    EXPECT_EQ(Text(dialog, IDC_COLOR_STRENGTH_EDIT), "0");
    EXPECT_EQ(Text(dialog, IDC_CMD_TIME), "0");
    EXPECT_EQ(Text(dialog, IDC_COLOR_FLASH_COUNT), "1");
    EXPECT_FALSE(Enabled(dialog, IDC_COLOR_FLASH_COUNT));
    // The swatch shows each bar's position as it moves, before OK; the strength is not
    // part of it.
    Drag(dialog, IDC_COLOR_RED, 255);
    EXPECT_EQ(Text(dialog, IDC_COLOR_RED_EDIT), "255");
    EXPECT_EQ(CanvasColour(dialog, IDC_COLOR_SWATCH), RGB(255, 0, 0));
    Drag(dialog, IDC_COLOR_GREEN, 128);
    Drag(dialog, IDC_COLOR_STRENGTH, 50);
    EXPECT_EQ(CanvasColour(dialog, IDC_COLOR_SWATCH), RGB(255, 128, 0));
    // Painted again (uncovered), the swatch keeps its colour.
    ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    EXPECT_EQ(CanvasColour(dialog, IDC_COLOR_SWATCH), RGB(255, 128, 0));
    flow_test::Click(dialog, IDC_COLOR_FLASH, BST_CHECKED);
    EXPECT_TRUE(Enabled(dialog, IDC_COLOR_FLASH_COUNT));
    Type(dialog, IDC_COLOR_FLASH_COUNT, "3");
    Type(dialog, IDC_CMD_TIME, "20");
    Press(dialog, IDC_CMD_OK);
  });
  EXPECT_EQ(result, 1);
  ASSERT_EQ(command.m_vParam.size(), 8u);
  EXPECT_EQ(command.m_nTime, 0);
  EXPECT_EQ(CommandLineText(command), "P-60 ◆ 画面の色を変更 ◆ R255 G128 B0 50% 瞬間表示 × 3");
}

TEST_F(CharaScreenPages, ScreenColorRestoreTakesTheColourAndFlashesAway) {
  cEdCommand command = BlankCommand(0, kCmdScreenColor, 0);
  const int result = RunPage<cScreenColorPage>(command, 1, "画面の色を変更", [](HWND dialog) {
    flow_test::Click(dialog, IDC_COLOR_FLASH, BST_CHECKED);
    flow_test::Click(dialog, IDC_COLOR_RESTORE, BST_CHECKED);
    EXPECT_EQ(Checked(dialog, IDC_COLOR_FLASH), BST_UNCHECKED);
    for (int id : {IDC_COLOR_RED, IDC_COLOR_RED_EDIT, IDC_COLOR_GREEN, IDC_COLOR_BLUE,
                   IDC_COLOR_STRENGTH, IDC_COLOR_STRENGTH_EDIT, IDC_COLOR_FLASH,
                   IDC_COLOR_FLASH_COUNT, IDC_COLOR_FLASH_COUNT_SPIN}) {
      EXPECT_FALSE(Enabled(dialog, id)) << id;
    }
    EXPECT_TRUE(Enabled(dialog, IDC_CMD_TIME));
    // Cleared again: the bars and the flash check come back, the count only with a flash.
    flow_test::Click(dialog, IDC_COLOR_RESTORE, BST_UNCHECKED);
    EXPECT_TRUE(Enabled(dialog, IDC_COLOR_BLUE));
    EXPECT_TRUE(Enabled(dialog, IDC_COLOR_FLASH));
    EXPECT_FALSE(Enabled(dialog, IDC_COLOR_FLASH_COUNT));
    flow_test::Click(dialog, IDC_COLOR_FLASH, BST_CHECKED);
    flow_test::Click(dialog, IDC_COLOR_RESTORE, BST_CHECKED);
    Type(dialog, IDC_CMD_TIME, "15");
    Press(dialog, IDC_CMD_OK);
  });
  EXPECT_EQ(result, 1);
  ASSERT_EQ(command.m_vParam.size(), 8u);
  EXPECT_EQ(command.m_vParam[6], 0);  // the flash went with the return
  EXPECT_EQ(command.m_vParam[7], 1);  // a new command's count is stored as 1
  EXPECT_EQ(CommandLineText(command), "P-15 ◆ 画面の色を変更 ◆ 元に戻す");
}

TEST_F(CharaScreenPages, ScreenColorCancelLeavesTheColour) {
  cEdCommand command = BlankCommand(0, kCmdScreenColor, 0);
  command.m_vParam.assign({10, 20, 30, 40, 0, 5, 1, 2});
  const cEdCommand before = command;
  const int result = RunPage<cScreenColorPage>(command, 0, "画面の色を変更", [](HWND dialog) {
    ShowNow(dialog);
    EXPECT_EQ(CanvasColour(dialog, IDC_COLOR_SWATCH), RGB(10, 20, 30));
    EXPECT_EQ(Text(dialog, IDC_COLOR_STRENGTH_EDIT), "40");
    EXPECT_TRUE(Enabled(dialog, IDC_COLOR_FLASH_COUNT));
    Drag(dialog, IDC_COLOR_BLUE, 200);
    EXPECT_EQ(CanvasColour(dialog, IDC_COLOR_SWATCH), RGB(10, 20, 200));
    Press(dialog, IDC_CMD_CANCEL);
  });
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(command == before);
}

// A stored command that returns the colour and flashes (an older file, or one written by
// hand) keeps both through an OK without a change; the author's tick still clears the flash.
TEST_F(CharaScreenPages, ScreenColorOkWithoutAChangeKeepsAStoredFlashBesideTheReturn) {
  cEdCommand command = BlankCommand(0, kCmdScreenColor, 0);
  command.m_vParam.assign({10, 20, 30, 40, 1, 5, 1, 3});
  const cEdCommand before = command;
  int result = RunPage<cScreenColorPage>(command, 0, "画面の色を変更", [](HWND dialog) {
    EXPECT_EQ(Checked(dialog, IDC_COLOR_FLASH), BST_CHECKED);
    EXPECT_FALSE(Enabled(dialog, IDC_COLOR_FLASH));
    Press(dialog, IDC_CMD_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(command == before);
  result = RunPage<cScreenColorPage>(command, 0, "画面の色を変更", [](HWND dialog) {
    flow_test::Click(dialog, IDC_COLOR_RESTORE, BST_UNCHECKED);
    flow_test::Click(dialog, IDC_COLOR_RESTORE, BST_CHECKED);
    EXPECT_EQ(Checked(dialog, IDC_COLOR_FLASH), BST_UNCHECKED);
    Press(dialog, IDC_CMD_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(command.m_vParam[6], 0);
}

// ---- 背景の変更 ----

TEST_F(CharaScreenPages, BackgroundNewCommandAndItsModes) {
  cEdCommand command = BlankCommand(0, kCmdBackground, 0);
  int result = RunPage<cBackgroundChangePage>(command, 1, "背景の変更", [](HWND dialog) {
    EXPECT_EQ(Text(dialog, IDC_BACK_LAYER), "1");
    EXPECT_EQ(ComboRows(dialog, IDC_BACK_MODE),
              (std::vector<std::string>{"表示", "非表示", "反転(表示⇔非表示)"}));
    EXPECT_EQ(SelectionText(dialog, IDC_BACK_MODE), "表示");
    Press(dialog, IDC_CMD_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(CommandLineText(command), "P-0 ◆ 背景の変更 ◆ 1番 を 表示");
  result = RunPage<cBackgroundChangePage>(command, 0, "背景の変更", [](HWND dialog) {
    Type(dialog, IDC_BACK_LAYER, "12");  // clamped to 8
    Choose(dialog, IDC_BACK_MODE, 2);
    Press(dialog, IDC_CMD_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(CommandLineText(command), "P-0 ◆ 背景の変更 ◆ 8番 を 反転(表示⇔非表示)");
}

// ---- 基本アニメセットの変更, アニメの実行 ----

TEST_F(CharaScreenPages, AnimPagesOfferTheirEntriesNumberedFrom001) {
  cEdCommand set = BlankCommand(0, kCmdAnimeSet, 0);
  int result = RunPage<cAnimSetChangePage>(set, 1, "基本アニメセットの変更", [](HWND dialog) {
    EXPECT_EQ(ComboRows(dialog, IDC_ANIME_SET_ENTRY),
              (std::vector<std::string>{"001 標準", "002 飛行型"}));
    EXPECT_EQ(SelectionText(dialog, IDC_ANIME_SET_ENTRY), "001 標準");
    Choose(dialog, IDC_ANIME_SET_ENTRY, 1);
    Press(dialog, IDC_CMD_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(set.m_vParam[0], 1);
  EXPECT_EQ(CommandLineText(set), "P-0 ◆ 基本アニメセットの変更 ◆ 飛行型");

  cEdCommand run = BlankCommand(0, kCmdAnime, 0);
  result = RunPage<cAnimRunPage>(run, 1, "アニメの実行", [](HWND dialog) {
    EXPECT_EQ(ComboRows(dialog, IDC_ANIME_RUN_ENTRY),
              (std::vector<std::string>{"001 歩き", "002 跳ね"}));  // entry 0 is not offered
    EXPECT_EQ(SelectionText(dialog, IDC_ANIME_RUN_ENTRY), "001 歩き");
    Press(dialog, IDC_CMD_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(run.m_vParam[0], 1);
  run.m_vParam[0] = 2;
  result = RunPage<cAnimRunPage>(run, 0, "アニメの実行", [](HWND dialog) {
    EXPECT_EQ(SelectionText(dialog, IDC_ANIME_RUN_ENTRY), "002 跳ね");
    Choose(dialog, IDC_ANIME_RUN_ENTRY, 0);
    Press(dialog, IDC_CMD_CANCEL);
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(run.m_vParam[0], 2);
}

// ---- アイテムの取得 ----

// Items of both palettes, entry 0 never offered.
class ItemGetPage : public CharaScreenPages {
 protected:
  void SetUp() override {
    CharaScreenPages::SetUp();
    savedKind_ = StageEditState().m_nDataEditKind;
    commonItems_.resize(4);
    commonItems_[1].m_strName = "コイン";
    commonItems_[3].m_strName = "薬草";
    stageItems_.resize(3);
    stageItems_[2].m_strName = "鍵";
    context_.common.pItems = &commonItems_;
    context_.stage.pItems = &stageItems_;
    previousContext_ = SetDataContext(&context_);
    StageEditState().m_nDataEditKind = kEditStagePalette;
  }
  void TearDown() override {
    SetDataContext(previousContext_);
    StageEditState().m_nDataEditKind = savedKind_;
    CharaScreenPages::TearDown();
  }

  cVector<cEdItem> commonItems_;
  cVector<cEdItem> stageItems_;
  cDataContext context_;
  cDataContext* previousContext_ = nullptr;
  int32_t savedKind_ = 0;
};

TEST_F(ItemGetPage, NewCommandAndThePaletteSwitch) {
  cEdCommand command = BlankCommand(0, kCmdGetItem, 0);
  const int result = RunPage<cItemGetPage>(command, 1, "アイテムの取得", [](HWND dialog) {
    EXPECT_EQ(ComboRows(dialog, IDC_ITEM_GET_PALETTE),
              (std::vector<std::string>{"コモンパレット", "ステージパレット"}));
    EXPECT_EQ(SelectionText(dialog, IDC_ITEM_GET_PALETTE), "コモンパレット");
    EXPECT_EQ(ComboRows(dialog, IDC_ITEM_GET_ENTRY),
              (std::vector<std::string>{"001 コイン", "002 ", "003 薬草"}));
    EXPECT_EQ(SelectionText(dialog, IDC_ITEM_GET_ENTRY), "001 コイン");
    // Opened with no character or item window: no note.
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog, IDC_ITEM_GET_NOTE)));
    // The stage's items; item 2 stays item 2, item 3 (past the stage's two) is brought
    // back to the first.
    Choose(dialog, IDC_ITEM_GET_ENTRY, 1);
    Choose(dialog, IDC_ITEM_GET_PALETTE, 1);
    EXPECT_EQ(ComboRows(dialog, IDC_ITEM_GET_ENTRY),
              (std::vector<std::string>{"001 ", "002 鍵"}));
    EXPECT_EQ(SelectionText(dialog, IDC_ITEM_GET_ENTRY), "002 鍵");
    Choose(dialog, IDC_ITEM_GET_PALETTE, 0);
    Choose(dialog, IDC_ITEM_GET_ENTRY, 2);
    Choose(dialog, IDC_ITEM_GET_PALETTE, 1);
    EXPECT_EQ(SelectionText(dialog, IDC_ITEM_GET_ENTRY), "001 ");
    Choose(dialog, IDC_ITEM_GET_ENTRY, 1);
    Press(dialog, IDC_CMD_OK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(CommandLineText(command), "P-0 ◆ アイテムの取得 ◆ 「002 鍵」");
}

TEST_F(ItemGetPage, CommonPaletteEntryOffersTheCommonPaletteOnly) {
  StageEditState().m_nDataEditKind = kEditCommonPalette;
  cEdCommand command = BlankCommand(0, kCmdGetItem, 0);
  command.m_vParam.assign({0, 3});
  const int result = RunPage<cItemGetPage>(command, 0, "アイテムの取得", [](HWND dialog) {
    EXPECT_EQ(ComboRows(dialog, IDC_ITEM_GET_PALETTE),
              (std::vector<std::string>{"コモンパレット"}));
    EXPECT_EQ(SelectionText(dialog, IDC_ITEM_GET_ENTRY), "003 薬草");
    Press(dialog, IDC_CMD_CANCEL);
  });
  EXPECT_EQ(result, 0);
}

TEST(ItemGetNote, ShownInCharacterFlowsAndCarriedFlowsOnly) {
  struct Case {
    bool chara, item, flowChange, shown;
  } cases[] = {
      {true, false, false, true},   // a character's flow
      {false, true, true, true},    // a flow an item's flow change carries
      {false, true, false, false},  // an item's effect list itself
      {false, false, true, false},
      {false, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ItemGetNoteShown(c.chara, c.item, c.flowChange), c.shown)
        << c.chara << c.item << c.flowChange;
  }
}

// ---- グラフィックの変更 ----

// A small character sheet: cells 0 and 1 of its first column, frames 0 and 1, in green.
class GraphicChangePage : public CharaScreenPages {
 protected:
  void SetUp() override {
    CharaScreenPages::SetUp();
    ASSERT_TRUE(Sheet().Create(64, 64, 32, false));
    Sheet().Clear(RGB(0, 255, 0));
  }
  void TearDown() override {
    Sheet().Destroy();
    CharaScreenPages::TearDown();
  }
  static cDibDC& Sheet() { return PictureSlots().m_aSurface[kSlotChara]; }
};

TEST_F(GraphicChangePage, NewCommandAndTheRangesOfEachKind) {
  cEdCommand command = BlankCommand(0, kCmdGraphic, 0);
  const int result = RunPage<cGraphicChangePage>(command, 1, "グラフィックの変更", [](HWND dialog) {
    ShowNow(dialog);
    EXPECT_EQ(SelectionText(dialog, IDC_GRAPHIC_CHANGE_KIND), "キャラ");
    EXPECT_EQ(Text(dialog, IDC_GRAPHIC_CHANGE_NO), "1");
    EXPECT_EQ(Text(dialog, IDC_GRAPHIC_CHANGE_OFFSET), "0");
    EXPECT_TRUE(Enabled(dialog, IDC_GRAPHIC_CHANGE_OFFSET));
    EXPECT_TRUE(Enabled(dialog, IDC_GRAPHIC_CHANGE_PICK));
    EXPECT_EQ(CanvasColour(dialog, IDC_GRAPHIC_CHANGE_PREVIEW), RGB(0, 255, 0));
    // The exclusive bitmaps: their entries 1 and 2, an offset up to 239, no picker.
    Choose(dialog, IDC_GRAPHIC_CHANGE_KIND, 4);
    EXPECT_FALSE(Enabled(dialog, IDC_GRAPHIC_CHANGE_PICK));
    Type(dialog, IDC_GRAPHIC_CHANGE_NO, "5");
    Type(dialog, IDC_GRAPHIC_CHANGE_OFFSET, "200");
    // Back to the character sheets: the offset is brought into -19 to 19.
    Choose(dialog, IDC_GRAPHIC_CHANGE_KIND, 1);
    EXPECT_EQ(Text(dialog, IDC_GRAPHIC_CHANGE_OFFSET), "19");
    // The block sheet: no offset, but its value stays and is stored.
    Choose(dialog, IDC_GRAPHIC_CHANGE_KIND, 0);
    EXPECT_FALSE(Enabled(dialog, IDC_GRAPHIC_CHANGE_OFFSET));
    EXPECT_TRUE(Enabled(dialog, IDC_GRAPHIC_CHANGE_PICK));
    EXPECT_EQ(Text(dialog, IDC_GRAPHIC_CHANGE_OFFSET), "19");
    Press(dialog, IDC_CMD_OK);
  });
  EXPECT_EQ(result, 1);
  ASSERT_EQ(command.m_vParam.size(), 3u);
  EXPECT_EQ(command.m_vParam[0], 0);
  EXPECT_EQ(command.m_vParam[2], 19);
  EXPECT_EQ(CommandLineText(command), "P-0 ◆ グラフィックの変更 ◆");

  // The exclusive kind stores a number within its entries.
  cEdCommand exclusive = BlankCommand(0, kCmdGraphic, 0);
  RunPage<cGraphicChangePage>(exclusive, 1, "グラフィックの変更", [](HWND dialog) {
    Choose(dialog, IDC_GRAPHIC_CHANGE_KIND, 4);
    Type(dialog, IDC_GRAPHIC_CHANGE_NO, "5");
    Press(dialog, IDC_CMD_OK);
  });
  EXPECT_EQ(exclusive.m_vParam[1], 2);
}

TEST_F(GraphicChangePage, PreviewShowsNothingOutsideThePicture) {
  struct Case {
    const char* what;
    const char* number;
    const char* offset;
    COLORREF shown;
  } cases[] = {
      {"cell 1, frame 0", "1", "0", RGB(0, 255, 0)},
      {"frame 1", "1", "1", RGB(0, 255, 0)},
      {"a cell past the sheet", "2", "0", RGB(0, 0, 0)},
      {"a frame left of the sheet", "1", "-1", RGB(0, 0, 0)},
      {"a frame past the sheet", "1", "19", RGB(0, 0, 0)},
  };
  cEdCommand command = BlankCommand(0, kCmdGraphic, 0);
  RunPage<cGraphicChangePage>(command, 1, "グラフィックの変更", [&cases](HWND dialog) {
    ShowNow(dialog);
    for (const Case& c : cases) {
      Type(dialog, IDC_GRAPHIC_CHANGE_NO, c.number);
      Type(dialog, IDC_GRAPHIC_CHANGE_OFFSET, c.offset);
      EXPECT_EQ(CanvasColour(dialog, IDC_GRAPHIC_CHANGE_PREVIEW), c.shown) << c.what;
    }
    Press(dialog, IDC_CMD_CANCEL);
  });
}

}  // namespace
