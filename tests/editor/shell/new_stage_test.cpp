// The new stage dialog's OK sequence over the editor's stage, common palette, editing
// state and configuration in a project folder of the test's own: the question only with a
// stage open, a template's newest generation, the common palette copied with or without
// inheritance, and a palette file or template that cannot be read leaving the open stage,
// its path and its undo store as they were (a pen stroke afterwards still works).
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "base/error_box.h"
#include "editor/controls/file_helpers.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/map_edit.h"
#include "editor/shell/new_stage_dlg.h"
#include "editor/shell/project_load.h"
#include "project/data_paths.h"
#include "project/palette.h"
#include "project/prj_option.h"
#include "project/stage.h"
#include "tests/editor/shell/shell_test.h"

namespace fs = std::filesystem;

namespace {

constexpr char kOpenPath[] = "data\\stgx\\Open.stgx_690";

uint64_t PlentyOfMemory() { return uint64_t{1} << 40; }

class NewStageTest : public ::testing::Test {
 protected:
  NewStageTest() : dir_("new_stage"), inFolder_(dir_.Path()) {}

  void SetUp() override {
    for (const char* folder : {"data/stgx", "data/pltx", "e_data"}) fs::create_directories(folder);
    ClearRecordedBoxes();
    previousMemory_ = SetFreeMemorySource(&PlentyOfMemory);
    // No template: the default stage.
    EditConfig().SetDefault();
    EditConfig().m_strTemplateStage.clear();
    CommonPalette().m_vBlock.assign(2, cEdBlock());
    CommonPalette().m_vBlock[1].m_strName = "c1";
    CommonPalette().m_vBlock[1].m_nGraphicNo = 7;
    CommonPalette().m_vChara.assign(2, cEdChara());
    CommonPalette().m_vItem.assign(2, cEdItem());
    cStageEditState& state = StageEditState();
    state.Reset();
    state.SetListener(&listener_);
    // The open stage: named "Open", under its path, with an undo store of three levels.
    cEdStage& stage = CurrentStage();
    stage.SetDefault();
    stage.m_strName = "Open";
    stage.m_nUndoLevels = 3;
    state.m_bStageOpen = 1;
    state.m_strStagePath = kOpenPath;
    state.RemakeUndo(stage);
  }
  void TearDown() override {
    StageEditState().SetListener(nullptr);
    StageEditState().Reset();
    StageEditState().m_UndoStore.Clear();
    CurrentStage().SetDefault();
    CommonPalette().SetDefault();
    EditConfig().SetDefault();
    PrjOption().SetDefault();
    SetFreeMemorySource(previousMemory_);
    ClearRecordedBoxes();
  }

  // The open stage as the test made it, untouched.
  static void ExpectOpenStageKept() {
    const cStageEditState& state = StageEditState();
    EXPECT_EQ(CurrentStage().m_strName, "Open");
    EXPECT_EQ(state.m_strStagePath, kOpenPath);
    EXPECT_EQ(state.m_bStageOpen, 1);
    EXPECT_EQ(state.m_UndoStore.m_Undo.Levels(), 3);
  }

  TempDir dir_;
  CurrentFolder inFolder_;
  RecordingListener listener_;
  FreeMemorySource previousMemory_ = nullptr;
};

TEST_F(NewStageTest, QuestionOnlyWithAStageOpen) {
  SetRecordedBoxAnswer(IDNO);
  EXPECT_FALSE(ConfirmNewStage(nullptr));
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].caption, "新規作成の確認");
  EXPECT_EQ(RecordedBoxes()[0].text, "現在のステージは破棄されます。\n新規作成しますか？\n");
  ClearRecordedBoxes();
  StageEditState().m_bStageOpen = 0;
  EXPECT_TRUE(ConfirmNewStage(nullptr));
  EXPECT_TRUE(RecordedBoxes().empty());
  SetRecordedBoxAnswer(IDOK);
}

// A template's newest generation becomes the stage, open and without a path, the undo
// store emptied and the choice saved.
TEST_F(NewStageTest, TheTemplatesNewestGeneration) {
  cEdStage older;
  older.SetDefault();
  older.m_strName = "Older";
  ASSERT_EQ(older.Save("data\\stgx\\Tmpl.stgx_500"), 1);
  cEdStage newest;
  newest.SetDefault();
  newest.m_strName = "Tmpl";
  newest.SetSize(40, 20, 0, 0);
  ASSERT_EQ(newest.Save("data\\stgx\\Tmpl.stgx_690"), 1);
  EditConfig().m_strTemplateStage = "data\\stgx\\Tmpl.stgx";
  ASSERT_EQ(MakeNewStage(nullptr), 1);
  const cEdStage& stage = CurrentStage();
  EXPECT_EQ(stage.m_strName, "Tmpl");
  EXPECT_EQ(stage.m_nWidth, 40);
  EXPECT_EQ(StageEditState().m_bStageOpen, 1);
  EXPECT_EQ(StageEditState().m_strStagePath, "");
  EXPECT_EQ(StageEditState().m_UndoStore.m_Undo.Levels(), 0);
  cEdEditConfig saved;
  ASSERT_EQ(saved.Load(g_szEditConfigPath), 1);
  EXPECT_EQ(saved.m_strTemplateStage, "data\\stgx\\Tmpl.stgx");
  EXPECT_EQ(listener_.progress, std::vector<std::string>{"ステージを作成しています..."});
  EXPECT_EQ(listener_.progressEnds, 1);
  EXPECT_TRUE(RecordedBoxes().empty());
}

// The common palette of two entries copied: entry 0 empty, entry 1 inheriting from common
// entry 1 by the project's default for stage palette entries, or a plain copy.
TEST_F(NewStageTest, CommonPaletteCopied) {
  for (int source : {kPaletteCommon, kPaletteNone}) {
    SCOPED_TRACE(source);
    for (int kind = 0; kind < kPaletteKinds; ++kind) PrjOption().m_anStageSource[kind] = source;
    EditConfig().m_nPaletteChoice = kCommonPaletteCopy;
    ASSERT_EQ(MakeNewStage(nullptr), 1);
    const cEdStage& stage = CurrentStage();
    ASSERT_EQ(stage.m_vPaletteBlock.size(), 2u);
    EXPECT_EQ(stage.m_vPaletteChara.size(), 2u);
    EXPECT_EQ(stage.m_vPaletteItem.size(), 2u);
    EXPECT_EQ(stage.m_vPaletteBlock[0].m_nGraphicNo, 0);
    EXPECT_EQ(stage.m_vPaletteBlock[1].m_strName, "c1");
    EXPECT_EQ(stage.m_vPaletteBlock[1].m_nGraphicNo, 7);
    EXPECT_EQ(stage.m_vPaletteBlock[1].m_nInheritPalette, source);
    if (source) {
      EXPECT_EQ(stage.m_vPaletteBlock[1].m_nInheritIndex, 1);
    }
  }
}

TEST_F(NewStageTest, WhatCannotBeReadChangesNothing) {
  ASSERT_TRUE(WriteFileBytes("data\\pltx\\bad.pltx", std::string("not a palette")));
  struct Case {
    const char* name;
    int mode;
    const char* paletteFile;
    const char* templateStage;
    const char* box;
  };
  const Case cases[] = {
      {"a missing palette file", kPaletteFromFile, "data\\pltx\\none.pltx", "",
       "ステージパレットファイル data\\pltx\\none.pltx が見つかりません！"},
      {"an unreadable palette file", kPaletteFromFile, "data\\pltx\\bad.pltx", "",
       "data\\pltx\\bad.pltx の読み込みに失敗しました！"},
      {"a missing template", kKeepTemplatePalette, "", "data\\stgx\\None.stgx",
       "ステージファイル data\\stgx\\None.stgx が見つかりません！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRecordedBoxes();
    cEdEditConfig& config = EditConfig();
    config.m_nPaletteChoice = c.mode;
    config.m_strPaletteFile = c.paletteFile;
    config.m_strTemplateStage = c.templateStage;
    EXPECT_EQ(MakeNewStage(nullptr), 0);
    ASSERT_EQ(RecordedBoxes().size(), 1u);
    EXPECT_EQ(RecordedBoxes()[0].text.rfind(c.box, 0), 0u) << RecordedBoxes()[0].text;
    EXPECT_EQ(static_cast<int>(listener_.progress.size()), listener_.progressEnds);
    ExpectOpenStageKept();
  }
  // The editing goes on: a pen stroke is recorded for undo.
  cStageEditState& state = StageEditState();
  state.m_vPatternBlock.assign(1, BlockOf(5));
  PushUndoForEdit(CurrentStage(), state, false);
  StampPattern(CurrentStage(), state, 2, 2, false);
  EXPECT_EQ(CurrentStage().m_vBlock[CurrentStage().CellIndex(2, 2)].m_nGraphicNo, 5);
  EXPECT_EQ(state.m_UndoStore.m_nUndoCount, 1);
  EXPECT_FALSE(fs::exists(g_szEditConfigPath));
}

}  // namespace
