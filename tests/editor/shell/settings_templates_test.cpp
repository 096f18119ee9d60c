// The settings windows' templates against their binding tables: every template whole with
// unique control ids, every id a table binds (and every button a window handles) present
// in its template, and no id bound twice in one window.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "editor/controls/template_check.h"
#include "editor/shell/options_rc.h"
#include "editor/shell/options_sheet.h"
#include "editor/shell/stage_settings_background.h"
#include "editor/shell/stage_settings_sheet.h"
#include "editor/shell/system_settings_logic.h"
#include "editor/shell/system_settings_sheet.h"
#include "project/edit_config.h"
#include "project/prj_option.h"
#include "project/stage.h"
#include "project/system_data.h"

namespace {

// One settings window: its template resource id, a name for failure messages, the ids its binding
// tables produce, and the ids it handles outside the tables.
struct WindowIds {
  uint16_t templateId;
  const char* name;
  std::vector<uint16_t> bound;   // what the tables bind, spins included
  std::vector<uint16_t> others;  // the controls the window handles itself
};

// The tables' ids are joined in argument order with duplicates kept, so DuplicateControlIds can
// still find an id two tables share.
template <class... Tables>
std::vector<uint16_t> Ids(const Tables&... tables) {
  std::vector<uint16_t> ids;
  for (const std::vector<uint16_t>& table : {TableIds(tables)...}) {
    ids.insert(ids.end(), table.begin(), table.end());
  }
  return ids;
}

// Range(1429, 4) gives 1429, 1430, 1431 and 1432; step sets the spacing between ids.
std::vector<uint16_t> Range(int first, int count, int step = 1) {
  std::vector<uint16_t> ids;
  for (int i = 0; i < count; ++i) ids.push_back(static_cast<uint16_t>(first + i * step));
  return ids;
}

// The tables are built over default records and an empty row list only so their ids can be read.
std::vector<WindowIds> SettingsWindows() {
  const cEdStage stage;
  const cEdPrjOption options;
  const cEdSystem system;
  const std::vector<std::string> rows;
  std::vector<uint16_t> hitLabels;
  for (const HitBoxRow& row : kHitBoxRows) hitLabels.push_back(row.label);
  std::vector<uint16_t> page3Buttons;
  // Each system sound contributes its browse and play buttons; the music rows add only their play
  // buttons.
  for (int k = 0; k < kSystemSounds; ++k) {
    page3Buttons.push_back(SoundRowOf(k).browse);
    page3Buttons.push_back(SoundRowOf(k).play);
  }
  for (const MusicRow& row : kMusicRows) page3Buttons.push_back(row.play);
  std::vector<uint16_t> basicOthers = {1222, 1219, 1220, 1221, 1217, 1427, 1428};
  for (uint16_t id : Range(1429, 4)) basicOthers.push_back(id);
  // Template 194 has no table, so only its two buttons are checked against it.
  return {
      {193, "全般", Ids(cPrjGeneralPage::Table()), {1430, 1431, 1432, 1371}},
      {146, "継承のデフォルト", Ids(cInheritDefaultPage::Table(options)), {}},
      {194, "エディットオプション", {}, {1000, 1001}},
      {195, "ステージオプション", Ids(cStageOptionDlg::Table()), {1000, 1001}},
      {144, "基本設定",
       Ids(cStageBasicPage::StageTable(stage, &rows), cStageBasicPage::ConfigTable(),
           cStageBasicPage::SizeTable()),
       basicOthers},
      {241, "高度な設定", Ids(cStageAdvancedPage::Table(stage)), {}},
      {242, "高度な設定2", Ids(cStageAdvancedPage2::Table()), hitLabels},
      {136, "背景", Ids(cBackgroundDlg::Table()), {1254, 1255, 1000, 1001}},
      {248, "1", Ids(cSystemPage1::Table()), {1076}},
      {277, "2", Ids(cSystemPage2::Table(system)), {}},
      {249, "3", Ids(cSystemPage3::Table(system, &rows)), page3Buttons},
      {250, "4", Ids(cSystemPage4::Table(system)), {}},
      {251, "5", Ids(cSystemPage5::Table(system)), {}},
      {272, "6", Ids(cSystemPage6::Table(system)), {}},
  };
}

TEST(SettingsTemplates, EveryWindowHoldsWhatItBindsAndBindsNothingTwice) {
  const std::vector<WindowIds> windows = SettingsWindows();
  for (const WindowIds& window : windows) {
    std::vector<uint16_t> used = window.bound;
    used.insert(used.end(), window.others.begin(), window.others.end());
    // Bound and handled ids are checked together, so a handled button missing from the template
    // fails just as a bound id would.
    EXPECT_EQ(TemplateProblems(window.templateId, used), std::vector<std::string>())
        << window.name;
    // Duplicates are sought among the bound ids only, widened to the uint32_t that
    // DuplicateControlIds takes.
    std::vector<uint32_t> bound(window.bound.begin(), window.bound.end());
    EXPECT_TRUE(DuplicateControlIds(bound).empty()) << window.name << ": an id bound twice";
  }
  // The default record holds every flag the page has a box for.
  EXPECT_EQ(TableIds(cInheritDefaultPage::Table(cEdPrjOption())).size(), 9u + 183u);
}

}  // namespace
