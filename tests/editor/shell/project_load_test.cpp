// The project load over the default project: the pickers' sheets built from the slots, a
// missing sheet, the character-exclusive pictures, the default stage's copy and the stage
// of the last exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/shell/edit_state.h"
#include "editor/shell/picture_slots.h"
#include "editor/shell/project_load.h"
#include "project/stage.h"
#include "tests/editor/controls/bmp_bytes.h"
#include "tests/editor/shell/editor_fixture.h"

namespace {

namespace fs = std::filesystem;
using editor_fixture::MakeProject;

class ProjectLoadTest : public ::testing::Test {
 protected:
  ProjectLoadTest() : dir_("project_load"), inFolder_(dir_.Path()) {}
  void SetUp() override {
    MakeProject();
    ClearRecordedBoxes();
    StageEditState().Reset();
    CurrentStage().SetDefault();
  }
  void TearDown() override {
    PictureSlots().Release();
    ClearRecordedBoxes();
  }

  static uint8_t At(const cDibDC& surface, int x, int y) { return surface.Row(y)[x]; }

  TempDir dir_;
  CurrentFolder inFolder_;
};

// The shot picker: the 16 × 16 cell (32j, 16k) of the shot sheet at
// (32 (k div 15) + 64j + 8, 32 (k mod 15) + 8); the item picker: the column 64n of the item
// sheet at 32n.
TEST_F(ProjectLoadTest, PickerSheetsFromTheSlots) {
  ASSERT_EQ(LoadProject(), 1);
  EXPECT_TRUE(RecordedBoxes().empty());
  ::GdiFlush();
  const cDibDC* s = PictureSlots().m_aSurface;
  int differences = 0, drawn = 0;
  for (int j = 0; j < 4; ++j) {
    for (int k = 0; k < 30; ++k) {
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
          const uint8_t shot = At(s[kSlotShot], 32 * j + x, 16 * k + y);
          drawn += shot != 0;
          differences +=
              At(s[kSlotPickShot], 32 * (k / 15) + 64 * j + 8 + x, 32 * (k % 15) + 8 + y) != shot;
        }
      }
    }
  }
  EXPECT_GT(drawn, 0);
  EXPECT_EQ(differences, 0);
  differences = 0;
  for (int n = 0; n < 8; ++n) {
    for (int y = 0; y < 480; y += 3) {
      for (int x = 0; x < 32; ++x) {
        differences += At(s[kSlotPickItem], 32 * n + x, y) != At(s[kSlotItem], 64 * n + x, y);
      }
    }
  }
  EXPECT_EQ(differences, 0);
  EXPECT_EQ(StageEditState().m_bStageOpen, 0);
}

TEST_F(ProjectLoadTest, MissingSheetEndsTheLoad) {
  fs::remove("bmp/Block.bmp");
  EXPECT_EQ(LoadProject(), 0);
  const auto boxes = RecordedBoxes();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, "bmp\\Block.bmp が読み込めません！");
}

// Entry 1 has no file: its surfaces stay empty. Entry 2 is a large-cell entry whose
// multiplier 0 counts as 1: its mirrored copy is turned by cells of 32 pixels.
TEST_F(ProjectLoadTest, CharacterExclusivePictures) {
  ASSERT_EQ(LoadProject(), 1);
  bmp_bytes::BmpSpec spec;
  spec.width = 64;
  spec.height = 32;
  WriteFileBytes("exclusive.bmp",
                 bmp_bytes::Build(spec, bmp_bytes::Rows(64, 32, [](int x, int) { return 1 + x; })));
  cVector<cEdBmpCharaExc> entries(3);
  entries[2].m_strPath = "exclusive.bmp";
  entries[2].m_bHuge = 1;
  entries[2].m_nHugeSize = 0;
  std::vector<std::unique_ptr<cDibDC>> surfaces;
  ASSERT_EQ(LoadCharaExcBitmaps(surfaces, entries), 1);
  ASSERT_EQ(surfaces.size(), 6u);
  EXPECT_EQ(surfaces[2]->m_hDC, nullptr);
  EXPECT_EQ(surfaces[3]->m_hDC, nullptr);
  ::GdiFlush();
  EXPECT_EQ(At(*surfaces[4], 0, 0), 1);
  EXPECT_EQ(At(*surfaces[5], 0, 0), 32);
  EXPECT_EQ(At(*surfaces[5], 32, 0), 64);

  entries[2].m_strPath = "none.bmp";
  EXPECT_EQ(LoadCharaExcBitmaps(surfaces, entries), 0);
  EXPECT_EQ(RecordedBoxes().back().text, "none.bmp の読み込みに失敗！");
}

TEST_F(ProjectLoadTest, DefaultStageCopiedOnlyWhenNoneIsThere) {
  fs::remove_all("data/stgx");
  fs::create_directories("data/stgx");
  ASSERT_EQ(LoadProject(), 1);
  EXPECT_TRUE(fs::exists("data/stgx/Default.stgx_690"));

  fs::remove_all("data/stgx");
  fs::create_directories("data/stgx");
  fs::copy_file("default/stgx/Default.stgx_690", "data/stgx/Default.stgx_650");
  ASSERT_EQ(LoadProject(), 1);
  EXPECT_FALSE(fs::exists("data/stgx/Default.stgx_690"));
}

TEST_F(ProjectLoadTest, LastStageReopened) {
  ASSERT_EQ(LoadProject(), 1);
  cStageEditState& state = StageEditState();
  EXPECT_EQ(ReopenLastStage(editor_fixture::kStagePath), 1);
  EXPECT_EQ(state.m_bStageOpen, 1);
  EXPECT_EQ(state.m_strStagePath, editor_fixture::kStagePath);
  EXPECT_EQ(CurrentStage().m_strName, "T");

  // A stage that no longer loads leaves a default stage of 32 × 32 cells, not open.
  EXPECT_EQ(ReopenLastStage("data\\stgx\\Gone.stgx_690"), 0);
  EXPECT_EQ(state.m_bStageOpen, 0);
  EXPECT_TRUE(state.m_strStagePath.empty());
  EXPECT_EQ(CurrentStage().m_nWidth, 32);
  EXPECT_EQ(CurrentStage().m_nHeight, 32);
  EXPECT_EQ(state.m_UndoStore.m_Undo.Levels(), CurrentStage().m_nUndoLevels);
}

}  // namespace
