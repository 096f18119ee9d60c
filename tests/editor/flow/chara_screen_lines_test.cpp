// The lines of the item-get, graphic-change, anim-set change, anim run, screen-colour and
// background-change commands, from the pages' examples to hostile stored rows.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "editor/flow/chara_change_lines.h"
#include "editor/flow/command_lines.h"
#include "editor/flow/screen_lines.h"
#include "project/data_context.h"
#include "project/database.h"
#include "project/item.h"

namespace {

// Builds a stored command, and the casts narrow each value to its field's width. A nonzero
// parallel flag gives the line its "P-" prefix, and item sets m_bItemCommand for the item-effect
// list's rows.
cEdCommand Row(int item, int type, std::vector<int32_t> params, int parallel = 0,
               int time = 0) {
  cEdCommand command;
  command.m_bItemCommand = static_cast<int8_t>(item);
  command.m_nType = static_cast<int8_t>(type);
  command.m_bParallel = static_cast<int8_t>(parallel);
  command.m_nTime = static_cast<int16_t>(time);
  command.m_vParam.assign(params.begin(), params.end());
  return command;
}

// An anim of frames with these display times.
cEdAnime AnimeOf(const char* name, std::vector<int32_t> times) {
  cEdAnime anime;
  anime.m_strName = name;
  // Cleared so that the frames are exactly the given times; an empty list gives the entry a total
  // of 0.
  anime.m_vFrame.clear();
  for (int32_t time : times) {
    cEdAnimeFrame frame;
    frame.m_nTime = time;
    anime.m_vFrame.push_back(frame);
  }
  return anime;
}

class CharaScreenLines : public ::testing::Test {
 protected:
  void SetUp() override {
    // The whole global database is copied here and written back in TearDown, so the entries set
    // below stay out of other tests.
    savedDatabase_ = Database();
    // Palettes of 4 common and 3 stage items: item 3 of the common one is named, while item 3 of
    // the stage's lies past its end and so shows no name.
    commonItems_.resize(4);
    commonItems_[3].m_strName = "薬草";
    stageItems_.resize(3);
    stageItems_[2].m_strName = "鍵";
    context_.common.pItems = &commonItems_;
    context_.stage.pItems = &stageItems_;
    // The previous context is kept and put back in TearDown.
    previousContext_ = SetDataContext(&context_);
    cEdDatabase& db = Database();
    db.m_vAnimeSet.resize(2);
    db.m_vAnimeSet[0].m_strName = "標準";
    db.m_vAnimeSet[1].m_strName = "飛行型";
    db.m_vAnime.clear();
    // Frame totals: 30 for entry 1, and 12000 for entry 2 and 600000 for entry 3, both shown as
    // 9999. Entry 4 sums plainly to -5531, yet its expected total is INT16_MIN + 5.
    db.m_vAnime.push_back(AnimeOf("なし", {}));
    db.m_vAnime.push_back(AnimeOf("歩き", {10, 10, 10}));
    db.m_vAnime.push_back(AnimeOf("長い", {4000, 4000, 4000}));  // 12000
    db.m_vAnime.push_back(AnimeOf("折り返し", std::vector<int32_t>(20, 30000)));
    db.m_vAnime.push_back(AnimeOf("逆", {30000, 30000, -32768, -32768, 5}));
  }
  void TearDown() override {
    Database() = savedDatabase_;
    SetDataContext(previousContext_);
  }

  cEdDatabase savedDatabase_;
  cVector<cEdItem> commonItems_;
  cVector<cEdItem> stageItems_;
  cDataContext context_;
  cDataContext* previousContext_ = nullptr;
};

// Item numbers are padded to three characters counting the sign, so -4 reads "-04" and 1000 keeps
// its four digits; a palette other than 0 or 1 gives no name.
TEST_F(CharaScreenLines, LinesOfEveryType) {
  const int item = 1;  // the item-effect list numbers these types 15 lower
  // Screen-colour parameters read as red, green, blue, strength, return, time, flash and count.
  // The shown time is that time multiplied by the count when flashing, so 20 x 3 gives 60 and 999
  // x 99 = 98901 is capped at 9999. The command's time field, 0 in these rows, does not take part.
  struct Case {
    const char* what;
    cEdCommand command;
    std::string want;
  } cases[] = {
      // アイテムの取得: the name only for a number inside the chosen palette.
      {"item 3 of the common palette", Row(0, kCmdGetItem, {0, 3}),
       "0 ◆ アイテムの取得 ◆ 「003 薬草」"},
      {"a new item get", Row(0, kCmdGetItem, {0, 1}, 1), "P-0 ◆ アイテムの取得 ◆ 「001 」"},
      {"its time", Row(0, kCmdGetItem, {1, 2}, 0, 12), "12 ◆ アイテムの取得 ◆ 「002 鍵」"},
      {"number past the stage palette", Row(0, kCmdGetItem, {1, 3}),
       "0 ◆ アイテムの取得 ◆ 「003 」"},
      {"number past the common palette", Row(0, kCmdGetItem, {0, 1000}),
       "0 ◆ アイテムの取得 ◆ 「1000 」"},
      {"negative number", Row(0, kCmdGetItem, {0, -4}), "0 ◆ アイテムの取得 ◆ 「-04 」"},
      {"palette 2", Row(0, kCmdGetItem, {2, 3}), "0 ◆ アイテムの取得 ◆ 「003 」"},
      {"item list", Row(item, kCmdGetItem - kItemToFlowType, {0, 3}),
       "0 ◆ アイテムの取得 ◆ 「003 薬草」"},
      // グラフィックの変更: no details, and no time of its own.
      {"graphic change", Row(0, kCmdGraphic, {1, 1, 0}, 1, 30), "P-0 ◆ グラフィックの変更 ◆"},
      // 基本アニメセットの変更.
      {"anim set 0", Row(0, kCmdAnimeSet, {0}), "0 ◆ 基本アニメセットの変更 ◆ 標準"},
      {"anim set past the database", Row(0, kCmdAnimeSet, {2}, 1),
       "P-0 ◆ 基本アニメセットの変更 ◆ "},
      // アニメの実行: the frames' times added, capped at 9999.
      {"three frames of 10", Row(0, kCmdAnime, {1}, 1), "P-30 ◆ アニメの実行 ◆ 歩き"},
      {"frames of 12000 in all", Row(0, kCmdAnime, {2}), "9999 ◆ アニメの実行 ◆ 長い"},
      {"past 16 bits", Row(0, kCmdAnime, {3}), "9999 ◆ アニメの実行 ◆ 折り返し"},
      {"no frames", Row(0, kCmdAnime, {0}), "0 ◆ アニメの実行 ◆ なし"},
      {"anim past the database", Row(0, kCmdAnime, {5}), "0 ◆ アニメの実行 ◆ "},
      {"anim -1", Row(0, kCmdAnime, {-1}), "0 ◆ アニメの実行 ◆ "},
      {"item list anim", Row(item, kCmdAnime - kItemToFlowType, {1}),
       "30 ◆ アニメの実行 ◆ 歩き"},
      // 画面の色を変更.
      {"colour with 3 flashes", Row(0, kCmdScreenColor, {255, 128, 0, 50, 0, 20, 1, 3}),
       "60 ◆ 画面の色を変更 ◆ R255 G128 B0 50% 瞬間表示 × 3"},
      {"colour without flashes", Row(0, kCmdScreenColor, {1, 2, 3, 100, 0, 20, 0, 3}, 1),
       "P-20 ◆ 画面の色を変更 ◆ R1 G2 B3 100%"},
      {"back to normal", Row(0, kCmdScreenColor, {255, 0, 0, 50, 1, 15, 0, 1}),
       "15 ◆ 画面の色を変更 ◆ 元に戻す"},
      {"the longest flashes", Row(0, kCmdScreenColor, {0, 0, 0, 0, 0, 999, 1, 99}),
       "9999 ◆ 画面の色を変更 ◆ R0 G0 B0 0% 瞬間表示 × 99"},
      {"hostile time and count",
       Row(0, kCmdScreenColor, {0, 0, 0, 0, 0, INT32_MAX, 1, INT32_MAX}),
       "9999 ◆ 画面の色を変更 ◆ R0 G0 B0 0% 瞬間表示 × 2147483647"},
      {"item list colour", Row(item, kCmdScreenColor - kItemToFlowType, {0, 0, 0, 0, 1, 5}),
       "5 ◆ 画面の色を変更 ◆ 元に戻す"},
      // 背景の変更: the mode's name is a bounded look-up.
      {"a new background change", Row(0, kCmdBackground, {1, 0}, 1),
       "P-0 ◆ 背景の変更 ◆ 1番 を 表示"},
      {"toggle", Row(0, kCmdBackground, {8, 2}), "0 ◆ 背景の変更 ◆ 8番 を 反転(表示⇔非表示)"},
      {"mode 3", Row(0, kCmdBackground, {2, 3}), "0 ◆ 背景の変更 ◆ 2番 を "},
      {"mode -1", Row(0, kCmdBackground, {2, -1}), "0 ◆ 背景の変更 ◆ 2番 を "},
      {"item list background", Row(item, kCmdBackground - kItemToFlowType, {1, 1}),
       "0 ◆ 背景の変更 ◆ 1番 を 非表示"},
      // Parameter lists shorter than their types': the missing values read 0.
      {"item get without parameters", Row(0, kCmdGetItem, {}), "0 ◆ アイテムの取得 ◆ 「000 」"},
      {"colour without parameters", Row(0, kCmdScreenColor, {}),
       "0 ◆ 画面の色を変更 ◆ R0 G0 B0 0%"},
      {"background without parameters", Row(0, kCmdBackground, {}),
       "0 ◆ 背景の変更 ◆ 0番 を 表示"},
  };
  // Each line is compared whole, so the spacing, the prefix and the trailing blank after a missing
  // name all count; the description names a failing case.
  for (const Case& c : cases) EXPECT_EQ(CommandLineText(c.command), c.want) << c.what;
}

TEST_F(CharaScreenLines, AnimeTotalsStayWithin16Bits) {
  // Wide negative frame times are kept at the 16-bit low end rather than wrapping up.
  EXPECT_EQ(AnimeRunTotal(Database(), 4), INT16_MIN + 5);
  // Entry 3's 600000 is capped at 9999, the same cap the lines show.
  EXPECT_EQ(AnimeRunTotal(Database(), 3), 9999);
  // An entry past the anims set up reads a total of 0.
  EXPECT_EQ(AnimeRunTotal(Database(), 99), 0);
}

}  // namespace
