// The settings windows' decisions and texts without their windows: the enable rules of
// every page as tables over the values shown, the background rows, the memory report and
// the undo-depth note, the hidden widths, the size change and the depth change with 64-bit
// memory figures, and the hit-box labels.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "editor/shell/options_rc.h"
#include "editor/shell/options_sheet.h"
#include "editor/shell/stage_settings_logic.h"
#include "editor/shell/stage_settings_rc.h"
#include "editor/shell/system_settings_logic.h"
#include "editor/shell/system_settings_rc.h"
#include "editor/shell/undo_store.h"
#include "project/stage.h"

namespace {

// Values shown by id; an id not given shows 0.
ShownValue Showing(std::map<int, int> values) {
  // The lambda holds its own copy of the map, so it stays valid after Showing returns. An absent
  // id reads 0, so an empty map means every box is unchecked and every combo is on its first item.
  return [values](int id) {
    auto found = values.find(id);
    return found == values.end() ? 0 : found->second;
  };
}

// The state a rule gave one control; fails when the rules leave it out or give it twice.
ControlState StateOf(const ControlStates& states, int id) {
  // A default ControlState is returned when no rule names the id, so the caller's comparisons
  // still run after the count check has failed.
  ControlState found;
  int times = 0;
  // Every state is scanned rather than stopping at the first match, so a control given twice is
  // counted; with two matches the last one is returned.
  for (const ControlState& state : states) {
    if (state.id == id) {
      found = state;
      ++times;
    }
  }
  EXPECT_EQ(times, 1) << "control " << id;
  return found;
}

// One row per expectation. what labels the failure, shown feeds Showing, changed is the id
// reported as just changed (0 for none), and id is the control whose enabled and clear flags are
// compared.
struct RuleCase {
  const char* what;
  std::map<int, int> shown;
  int changed;
  int id;
  bool enabled;
  bool clear;
};

// Each page's rules are wrapped to this one signature; pages whose rules ignore the changed id
// take it and drop it.
void ExpectRules(const std::vector<RuleCase>& cases,
                 const std::function<ControlStates(const ShownValue&, int)>& rules) {
  for (const RuleCase& c : cases) {
    // Every case builds its own ShownValue and calls the rules afresh, so no case sees another's
    // values.
    const ControlState state = StateOf(rules(Showing(c.shown), c.changed), c.id);
    EXPECT_EQ(state.enabled, c.enabled) << c.what;
    EXPECT_EQ(state.clear, c.clear) << c.what;
  }
}

TEST(SettingsRules, ProjectOptionsAndStagePages) {
  ExpectRules({{"search on", {{IDC_FIND_GAME, 1}}, 0, IDC_GAME_PATH, false, false},
               {"search off", {}, 0, IDC_GAME_PATH, true, false}},
              [](const ShownValue& shown, int) { return PrjGeneralRules(shown); });
  // With only 1265 shown as 1, 11214 and 1429 are enabled while 11220 is not. With nothing shown,
  // 1432 is disabled.
  ExpectRules(
      {{"left limit on", {{1265, 1}}, 0, 11214, true, false},
       {"left hidden width on", {{1265, 1}}, 0, 1429, true, false},
       {"bottom limit off", {{1265, 1}}, 0, 11220, false, false},
       {"bottom hidden width off", {}, 0, 1432, false, false},
       {"time limit on", {{IDC_TIME_LIMIT_FLAG, 1}}, 0, IDC_WARNING_TIME, true, false},
       {"time limit off", {}, 0, IDC_TIME_LIMIT, false, false},
       {"ranking while waiting", {}, 0, 1320, true, false},
       {"ranking without the wait", {{IDC_SKIP_DECIDE, 1}}, 0, 1316, false, false}},
      [](const ShownValue& shown, int) { return StageBasicRules(shown); });
  // Box 1434 + k governs control 11223 + k, checked here for k = 16 and k = 11.
  ExpectRules({{"enemy shots' left side off", {}, 0, 11223 + 16, false, false},
               {"enemy shots' left side on", {{1434 + 16, 1}}, 0, 11223 + 16, true, false},
               {"items' bottom side on", {{1434 + 11, 1}}, 0, 11223 + 11, true, false}},
              [](const ShownValue& shown, int) { return StageAdvancedRules(shown); });
  // Each case uses another kind's combo: value 0 disables the colour, while 1 and 2 both enable
  // it.
  ExpectRules({{"表示しない", {{IDC_CHARA_BOX_SHOW, 0}}, 0, IDC_CHARA_BOX_COLOR, false, false},
               {"表示する", {{IDC_BLOCK_BOX_SHOW, 1}}, 0, IDC_BLOCK_BOX_COLOR, true, false},
               {"枠のみ表示", {{IDC_SHOT_BOX_SHOW, 2}}, 0, IDC_SHOT_BOX_COLOR, true, false}},
              [](const ShownValue& shown, int) { return StageAdvanced2Rules(shown); });
  // Checking IDC_BG_USE_COLOR enables the colour number and disables the picture and the speed.
  // With it unchecked, the number is off and the picture side, browse and auto-scroll included, is
  // on.
  ExpectRules({{"colour: number on", {{IDC_BG_USE_COLOR, 1}}, 0, IDC_BG_COLOR, true, false},
               {"colour: picture off", {{IDC_BG_USE_COLOR, 1}}, 0, IDC_BG_IMAGE, false, false},
               {"colour: speed off", {{IDC_BG_USE_COLOR, 1}}, 0, IDC_BG_SPEED_Y, false, false},
               {"picture: number off", {}, 0, IDC_BG_COLOR, false, false},
               {"picture: browse on", {}, 0, IDC_BG_BROWSE, true, false},
               {"picture: auto-scroll on", {}, 0, IDC_BG_AUTO_X, true, false}},
              [](const ShownValue& shown, int) { return BackgroundRules(shown); });
}

TEST(SettingsRules, SystemPages) {
  ExpectRules({{"1UP on", {{IDC_1UP_AT_CLEAR, 1}}, 0, IDC_SCORE_PER_1UP, true, false},
               {"1UP off", {}, 0, IDC_SCORE_PER_1UP, false, false},
               {"effect off", {}, 0, IDC_INVINCIBLE_SPEED, false, false}},
              [](const ShownValue& shown, int) { return SystemPage1Rules(shown); });
  // Only these rules read changed. clear comes out true just when the changed id is
  // IDC_STORY_SHARE_LIVES itself; a change to 1345, or no change, leaves the dependent box's check
  // alone.
  ExpectRules(
      {{"free ∞", {{1344, 1}}, 0, 1337, false, false},
       {"story lives", {{1344, 1}}, 0, 1321, true, false},
       {"shared lives", {{IDC_STORY_SHARE_LIVES, 1}}, 0, IDC_STORY_MAP_AFTER_DEATH, true, false},
       {"shared lives turned off", {}, IDC_STORY_SHARE_LIVES, IDC_STORY_LIVES_ON_MAP, false, true},
       {"shared lives off before", {}, 0, IDC_STORY_MAP_AFTER_DEATH, false, false},
       {"another change", {}, 1345, IDC_STORY_LIVES_ON_MAP, false, false},
       {"challenge ranking on", {{1335, 1}}, 0, 1353, true, false},
       {"free ranking off", {{1335, 1}}, 0, 1339, false, false}},
      [](const ShownValue& shown, int changed) { return SystemPage2Rules(shown, changed); });
  // With 1408 on, IDC_STOCK_RESET + 22 is enabled but IDC_STOCK_RESET is not, so the reset
  // controls do not all follow 1408. The transparent colour is enabled for format 1 and disabled
  // for format 0.
  ExpectRules({{"stock target on", {{1408, 1}}, 0, IDC_STOCK_RESET + 22, true, false},
               {"stock target off", {{1408, 1}}, 0, IDC_STOCK_RESET, false, false},
               {"8-bit colour", {{IDC_BITMAP_FORMAT, 0}}, 0, IDC_TRANSPARENT_G, false, false},
               {"24-bit colour", {{IDC_BITMAP_FORMAT, 1}}, 0, IDC_TRANSPARENT_B, true, false}},
              [](const ShownValue& shown, int) { return SystemPage3Rules(shown); });
  // 1361 gates 1362, 1363 and 1003. 1003 is enabled only when 1361 is on and 1362 off, and with
  // 1361 off everything stays disabled even when 1362 is shown as 1.
  ExpectRules(
      {{"score shown: symbol", {{1361, 1}}, 0, 1362, true, false},
       {"score shown without symbol: label", {{1361, 1}}, 0, 1003, true, false},
       {"score shown with symbol: label", {{1361, 1}, {1362, 1}}, 0, 1003, false, false},
       {"score shown: digits", {{1361, 1}, {1362, 1}}, 0, 1363, true, false},
       {"score hidden: symbol", {{1362, 1}}, 0, 1362, false, false},
       {"score hidden: label", {}, 0, 1003, false, false},
       {"score hidden: digits", {}, 0, 1363, false, false},
       {"menu item on", {{1383, 1}}, 0, 1016, true, false},
       {"menu item off", {}, 0, 1023, false, false},
       {"ranking entry on", {{IDC_OPTION_RANKING, 1}}, 0, IDC_RANKING_KIND + 3, true, false},
       {"ranking entry off", {}, 0, IDC_RANKING_KIND, false, false}},
      [](const ShownValue& shown, int) { return SystemPage4Rules(shown); });
}

TEST(StageSettingsTexts, BackgroundRows) {
  cEdBackground picture;
  picture.m_bShow = 1;
  picture.m_bFillColor = 0;
  picture.m_strImage = "bmp\\back\\山.bmp";
  cEdBackground colour;
  colour.m_bShow = 0;
  colour.m_bFillColor = 1;
  colour.m_nColor = 120;
  colour.m_strImage = "kept.bmp";
  std::string text;
  // The index argument, 0 here and 3 below, does not appear in the text; the row text starts with
  // the shown mark.
  BackgroundRowText(text, 0, picture);
  EXPECT_EQ(text, "○ bmp\\back\\山.bmp");
  // The same string is passed again, and the result shows it is replaced rather than appended to.
  BackgroundRowText(text, 3, colour);
  // A hidden layer shows ‐ instead of ○, and a colour layer shows its number, not the image path
  // it still holds.
  EXPECT_EQ(text, "‐ 色番号120");
}

TEST(StageSettingsTexts, MemoryReportAndDepthNote) {
  const uint64_t level20x15 = cUndoStore::EstimateSize(20, 15);  // 32 × 15 cells
  struct Case {
    const char* what;
    int typedWidth, typedHeight, stageWidth, stageHeight;
    uint64_t free;
    int depth;
    const char* report;
    const char* note;
  };
  // Each report line is a right-aligned figure in KB. The first is two levels of the typed size;
  // the second is free memory plus one level of the current stage, e.g. 1 GB free on 20 × 15 gives
  // 1048576 + 1074 = 1049650 KB. The last case's 2^35 KB is shown as 4294967295, the largest
  // 32-bit value.
  const Case cases[] = {
      {"plenty: no note", 20, 15, 20, 15, uint64_t{1} << 30, 3,
       "     2149 KB\r\n  1049650 KB\r\n", ""},
      {"room for one level", 20, 15, 20, 15, 2 * level20x15, 3, "     2149 KB\r\n     3224 KB\r\n",
       "※元に戻せる回数 3 → 1"},
      {"needed past the limit shows 0", 512, 512, 20, 15, 0, 3,
       "  1174016 KB\r\n     1074 KB\r\n", "※元に戻せる回数 3 → 0"},
      // A 512 × 512 stage with 6 GB free: the limit in bytes passes 32 bits.
      {"bytes past 32 bits", 512, 512, 512, 512, uint64_t{6} << 30, 9,
       "  1174016 KB\r\n  6878464 KB\r\n", ""},
      {"kilobytes past 32 bits", 20, 15, 20, 15, uint64_t{1} << 45, 3,
       "     2149 KB\r\n4294967295 KB\r\n", ""},
  };
  // possibleDepth comes out as (second line − first line) / one typed level. For example, two
  // levels free on 20 × 15 give (3 − 2) / 1 = 1, so depth 3 gets the note 3 → 1. The negative
  // result of 512 × 512 with nothing free shows as 0.
  for (const Case& c : cases) {
    const MemoryReport report = ComputeMemoryReport(c.typedWidth, c.typedHeight, c.stageWidth,
                                                    c.stageHeight, c.free);
    EXPECT_EQ(MemoryReportText(report), c.report) << c.what;
    // The note is empty whenever the depth fits, as in the plenty and 32-bit cases; otherwise it
    // reads the old depth → the possible depth.
    EXPECT_EQ(DepthNoteText(c.depth, report.possibleDepth), c.note) << c.what;
  }
  // The expected 9 is reached only when the 6 GB free figure is kept whole; cut to 32 bits, it
  // would be 2 GB.
  const MemoryReport big = ComputeMemoryReport(512, 512, 512, 512, uint64_t{6} << 30);
  EXPECT_EQ(big.possibleDepth, 9);  // (6 GB + 601 MB − 1202 MB) / 601 MB
  EXPECT_EQ(DepthNoteText(10, big.possibleDepth), "※元に戻せる回数 10 → 9");
}

TEST(StageSettingsTexts, HiddenWidths) {
  const HiddenWidths hidden = ComputeHiddenWidths(40, 30, 30, 30, 4, 20);
  EXPECT_EQ(hidden.left, 20);  // a left value of 30 on 40 shows as 20
  EXPECT_EQ(hidden.right, 9);
  EXPECT_EQ(hidden.top, 4);
  EXPECT_EQ(hidden.bottom, 9);
  // HiddenWidthText wraps the number as 隠れる幅 N(bl).
  EXPECT_EQ(HiddenWidthText(hidden.right), "隠れる幅 9(bl)");
  // These values reach past the 40 × 30 stage, and the right and bottom widths stop at 0.
  const HiddenWidths clamped = ComputeHiddenWidths(40, 30, 0, 511, 497, 511);
  EXPECT_EQ(clamped.right, 0);
  EXPECT_EQ(clamped.top, 15);
  EXPECT_EQ(clamped.bottom, 0);
}

TEST(StageSettingsDecisions, SizeChange) {
  const uint64_t plenty = uint64_t{1} << 40;
  struct Case {
    const char* what;
    int stageWidth, stageHeight, width, height;
    uint64_t free;
    SizeChange change;
    int newWidth, newHeight;
  };
  const Case cases[] = {
      {"5 × 3 becomes 20 × 15", 40, 30, 5, 3, plenty, SizeChange::kResize, 20, 15},
      {"the clamped size is the stage's", 20, 15, 5, 3, 0, SizeChange::kUnchanged, 20, 15},
      {"unchanged", 40, 30, 40, 30, 0, SizeChange::kUnchanged, 40, 30},
      {"shrinking needs no memory", 40, 30, 30, 20, 0, SizeChange::kResize, 30, 20},
      {"growing wider needs memory", 40, 30, 41, 30, 0, SizeChange::kNoMemory, 41, 30},
      {"growing taller needs memory", 40, 30, 20, 31, 0, SizeChange::kNoMemory, 20, 31},
      {"growing with memory", 40, 30, 512, 512, plenty, SizeChange::kResize, 512, 512},
  };
  // Sizes are raised to at least 20 × 15 before comparing, so 5 × 3 on a 20 × 15 stage is
  // unchanged and needs no memory. Shrinking passes with nothing free, while growing in either
  // direction with nothing free is refused, with the plan still carrying the asked size.
  for (const Case& c : cases) {
    const SizePlan plan = PlanSizeChange(c.stageWidth, c.stageHeight, c.width, c.height, c.free);
    EXPECT_EQ(plan.change, c.change) << c.what;
    EXPECT_EQ(plan.width, c.newWidth) << c.what;
    EXPECT_EQ(plan.height, c.newHeight) << c.what;
  }
  // Two levels of 512 × 512 need 2 × 601 MB, which the 64-bit figure holds.
  const SizePlan big = PlanSizeChange(40, 30, 512, 512, (uint64_t{1} << 32) + 1000);
  // needed is two levels of the new size. With the free figure cut to 32 bits, only 1000 bytes
  // would remain and the resize would be refused.
  EXPECT_EQ(big.change, SizeChange::kResize);
  EXPECT_EQ(big.needed, 2 * cUndoStore::EstimateSize(512, 512));
}

TEST(StageSettingsDecisions, UndoDepthChange) {
  const uint64_t level = cUndoStore::EstimateSize(40, 30);
  const uint64_t big = cUndoStore::EstimateSize(256, 512);
  const uint64_t past32 = (uint64_t{1} << 32) + 1000;
  struct Case {
    const char* what;
    int d0, d1;
    uint64_t level, free;
    DepthChange change;
  };
  // The two 3 → 9 rows put the threshold at exactly 12 levels, one byte short being refused.
  // Lowering remakes even with nothing free, and an equal depth keeps the store.
  const Case cases[] = {
      {"same depth", 3, 3, level, 0, DepthChange::kKeep},
      {"raising with too little memory", 3, 9, level, 12 * level - 1, DepthChange::kRefused},
      {"raising with just enough", 3, 9, level, 12 * level, DepthChange::kRemake},
      {"lowering always", 9, 1, level, 0, DepthChange::kRemake},
      {"256 × 512, 3 → 4 with 2^32 + 1000 bytes", 3, 4, big, past32, DepthChange::kRemake},
      {"the same cut to 32 bits", 3, 4, big, static_cast<uint32_t>(past32),
       DepthChange::kRefused},
  };
  // The last two rows differ only in the free figure: 2^32 + 1000 cut to 32 bits is 1000, so only
  // the full 64-bit value allows 3 → 4 on 256 × 512.
  for (const Case& c : cases) {
    EXPECT_EQ(DecideDepthChange(c.d0, c.d1, c.level, c.free), c.change) << c.what;
  }
}

TEST(StageSettingsTexts, HitBoxLabelsShowTheirDefaultOnce) {
  // The last argument picks the position mark: 1 gives 下, 0 gives 中, and −1 leaves the mark out.
  const std::string once = HitBoxLabel("歩行時：対ブロック", 16, 24, 1);
  EXPECT_EQ(once, "歩行時：対ブロック (16,24,下)");
  // A label that already ends in its default comes back unchanged, so a label set up again does
  // not grow.
  EXPECT_EQ(HitBoxLabel(once, 16, 24, 1), once);
  EXPECT_EQ(HitBoxLabel("飛行時：対キャラ", 16, 16, 0), "飛行時：対キャラ (16,16,中)");
  EXPECT_EQ(HitBoxLabel("対ショット", 12, 8, -1), "対ショット (12,8)");
  // A template text of any length stays whole.
  const std::string longLabel(3000, 'x');
  EXPECT_EQ(HitBoxLabel(longLabel, 30, 30, -1), longLabel + " (30,30)");
}

}  // namespace
