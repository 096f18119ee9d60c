// The data windows opened from the editor started in process, through the openers the
// program's start-up installs: the project options' buttons "ブロック", character and
// item open the window of the project's default record, which OK writes without marking
// the stage or the common palette modified; the options come back enabled.
#include <gtest/gtest.h>

#include <windows.h>
#include <prsht.h>

#include <string>

#include "editor/objects/data_page_opener.h"
#include "editor/objects/data_page_rc.h"
#include "editor/objects/data_sheet.h"
#include "editor/shell/options_rc.h"
#include "editor/shell/options_sheet.h"
#include "project/prj_option.h"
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

}  // namespace
