// The data windows opened from the editor started in process, through the openers the
// program's start-up installs: the project options' buttons "ブロック", character and
// item open the window of the project's default record, which OK writes without marking
// the stage or the common palette modified; the options come back enabled. A palette
// window's entry opens the window of its kind on that entry, whose OK writes it into its
// palette; its close enables the editor's windows again and picks the entry.
#include <gtest/gtest.h>

#include <windows.h>
#include <prsht.h>

#include <string>

#include "editor/objects/data_page_opener.h"
#include "editor/objects/data_page_rc.h"
#include "editor/objects/data_sheet.h"
#include "editor/shell/options_rc.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/main_editor.h"
#include "editor/shell/options_sheet.h"
#include "editor/shell/palette_wnd.h"
#include "editor/shell/project_load.h"
#include "project/palette.h"
#include "project/prj_option.h"
#include "project/stage.h"
#include "tests/editor/objects/objects_window_support.h"
#include "tests/editor/shell/editor_fixture.h"

namespace {

using editor_fixture::EditorFixture;
using editor_fixture::Pump;

class DataSheetEditorTest : public EditorFixture {
 protected:
  void SetUp() override {
    TestMusic();
    EditorFixture::SetUp();
  }
};

TEST_F(DataSheetEditorTest, ProjectOptionsOpenTheDefaultRecords) {
  InstallDataSheetOpeners(EditorOpeners());
  Command(40062);
  cPrjOptionSheet* options = Editor()->m_lpPrjOptionSheet;
  ASSERT_NE(options, nullptr);
  auto* general = static_cast<cPrjGeneralPage*>(options->m_Pages[0]);
  ASSERT_NE(general->m_hWnd, nullptr);
  const struct {
    int button;
    const char* title;
    std::string* name;
  } windows[] = {
      {IDC_DEFAULT_BLOCK, "ブロックデータ", &PrjOption().m_DefBlock.m_strName},
      {IDC_DEFAULT_CHARA, "キャラデータ", &PrjOption().m_DefChara.m_strName},
      {IDC_DEFAULT_ITEM, "アイテムデータ", &PrjOption().m_DefItem.m_strName},
  };
  int kind = 0;
  for (const auto& w : windows) {
    SCOPED_TRACE(w.title);
    ::Command(general->m_hWnd, w.button);
    Pump();
    cPropSheet* sheet = general->m_apDataSheet[kind];
    ASSERT_NE(sheet, nullptr);
    char title[64] = "";
    ::GetWindowTextA(sheet->m_hWnd, title, sizeof title);
    EXPECT_STREQ(title, w.title);
    EXPECT_FALSE(::IsWindowEnabled(options->m_hWnd));
    HWND page = sheet->m_Pages[0]->m_hWnd;
    // The defaults inherit from nothing: the source is fixed, the arrows hidden.
    EXPECT_FALSE(IsItemEnabled(page, IDC_INHERIT_PALETTE));
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(page, IDC_NEXT_ENTRY)));
    const std::string name = "default" + std::to_string(kind);
    SetItemText(page, IDC_NAME, name.c_str());
    ::SendMessageA(sheet->m_hWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
    Pump();
    EXPECT_EQ(general->m_apDataSheet[kind], nullptr);
    EXPECT_EQ(*w.name, name);
    EXPECT_TRUE(::IsWindowEnabled(options->m_hWnd));
    ++kind;
  }
  EXPECT_EQ(StageEditState().m_bStageModified, 0);
  EXPECT_EQ(StageEditState().m_bCommonPaletteModified, 0);
  ::SendMessageA(options->m_hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
  Pump();
  EXPECT_TRUE(RecordedBoxes().empty());
}

TEST_F(DataSheetEditorTest, PaletteEntriesOpenTheWindowOfTheirKind) {
  InstallDataSheetOpeners(EditorOpeners());
  cEdStage& stage = CurrentStage();
  cEdCommonPalette& common = CommonPalette();
  // Every stage palette gets a second entry.
  if (stage.m_vPaletteBlock.size() < 2) stage.m_vPaletteBlock.resize(2);
  if (stage.m_vPaletteChara.size() < 2) stage.m_vPaletteChara.resize(2);
  if (stage.m_vPaletteItem.size() < 2) stage.m_vPaletteItem.resize(2);
  const char* const titles[] = {"ブロックデータ", "キャラデータ", "アイテムデータ"};
  for (int kind = 0; kind < 3; ++kind) {
    for (bool onStage : {false, true}) {
      SCOPED_TRACE(std::string(titles[kind]) + (onStage ? " of the stage" : " of the common"));
      cStageEditState& state = StageEditState();
      state.m_bStageModified = 0;
      state.m_bCommonPaletteModified = 0;
      auto* palette =
          static_cast<cPaletteWnd*>(Editor()->m_apPalette[PaletteWindowOf(kind, onStage)]);
      ASSERT_NE(palette, nullptr);
      ASSERT_TRUE(palette->EditEntry(1));
      Pump();
      cPropSheet* sheet = palette->m_apSheet[kind];
      ASSERT_NE(sheet, nullptr);
      char title[64] = "";
      ::GetWindowTextA(sheet->m_hWnd, title, sizeof title);
      EXPECT_STREQ(title, titles[kind]);
      EXPECT_FALSE(::IsWindowEnabled(palette->m_hWnd));
      const std::string name = "entry" + std::to_string(kind) + (onStage ? "s" : "c");
      SetItemText(sheet->m_Pages[0]->m_hWnd, IDC_NAME, name.c_str());
      ::SendMessageA(sheet->m_hWnd, PSM_PRESSBUTTON, PSBTN_OK, 0);
      Pump();
      EXPECT_EQ(palette->m_apSheet[kind], nullptr);
      const std::string written =
          kind == 0   ? (onStage ? stage.m_vPaletteBlock : common.m_vBlock)[1].m_strName
          : kind == 1 ? (onStage ? stage.m_vPaletteChara : common.m_vChara)[1].m_strName
                      : (onStage ? stage.m_vPaletteItem : common.m_vItem)[1].m_strName;
      EXPECT_EQ(written, name);
      EXPECT_EQ(state.m_bStageModified, onStage ? 1 : 0);
      EXPECT_EQ(state.m_bCommonPaletteModified, onStage ? 0 : 1);
      EXPECT_TRUE(::IsWindowEnabled(palette->m_hWnd));
      EXPECT_EQ(state.m_nPickSource, onStage ? kPickStage : kPickCommon);
      EXPECT_EQ(state.m_nPickIndex, 1);
    }
  }
  EXPECT_TRUE(RecordedBoxes().empty());
}

}  // namespace
