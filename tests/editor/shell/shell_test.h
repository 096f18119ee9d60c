#pragma once
// Shared by the editor shell's tests: a listener that records what the editing state
// reports to the windows, a fixture with a database set and palettes of its own, and
// small stages built in code.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/controls/file_helpers.h"
#include "editor/shell/edit_listener.h"
#include "editor/shell/edit_state.h"
#include "project/data_context.h"
#include "project/database.h"
#include "project/stage.h"
#include "tests/support/test_support.h"

class RecordingListener : public cStageEditListener {
 public:
  void OnLayerChanged(int layer) override { layers.push_back(layer); }
  void OnPaletteTool(int layer, int tool) override { tools.push_back(layer * 10 + tool); }
  void OnUndoChanged() override { ++undoUpdates; }
  void RedrawLayerPalettes() override { ++paletteRedraws; }
  void RepaintMap() override { ++mapRepaints; }
  void FocusMapWindow() override { ++focusRequests; }
  void OpenCellSheet(int layer) override { sheets.push_back(layer); }
  void SetStatusText(const char* text) override { status = text; }
  void AutoScroll(int, int, cMapView&) override { ++autoScrolls; }
  void ShowProgress(const char* text, const char*) override { progress.push_back(text); }
  void HideProgress() override { ++progressEnds; }
  void UpdateTitle() override { ++titleUpdates; }

  std::vector<int> layers;
  std::vector<int> tools;  // layer × 10 + tool
  std::vector<int> sheets;
  std::vector<std::string> progress;
  std::string status;
  int undoUpdates = 0;
  int paletteRedraws = 0;
  int mapRepaints = 0;
  int focusRequests = 0;
  int autoScrolls = 0;
  int progressEnds = 0;
  int titleUpdates = 0;
};

// A database set and the two palettes of the record checks of the test's own, plenty of
// free memory, and a stage of the size asked with the undo depth given.
class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    previousDatabase_ = SetDatabase(&db_);
    previousContext_ = SetDataContext(&context_);
    context_.common = {&commonBlocks_, &commonCharas_, &commonItems_};
    context_.stage = {&stage_.m_vPaletteBlock, &stage_.m_vPaletteChara, &stage_.m_vPaletteItem};
    commonBlocks_.resize(2);
    commonCharas_.resize(2);
    commonItems_.resize(2);
    previousMemory_ = SetFreeMemorySource(&PlentyOfMemory);
    ClearRecordedBoxes();
  }
  void TearDown() override {
    SetFreeMemorySource(previousMemory_);
    SetDatabase(previousDatabase_);
    SetDataContext(previousContext_);
    ClearRecordedBoxes();
  }

  static uint64_t PlentyOfMemory() { return uint64_t{1} << 40; }

  // The stage made width × height cells with an undo depth.
  void MakeStage(int width, int height, int depth = 3) {
    stage_.SetDefault();
    stage_.SetSize(width, height, 0, 0);
    stage_.m_nUndoLevels = depth;
  }

  cEdDatabase db_;
  cDataContext context_;
  cVector<cEdBlock> commonBlocks_;
  cVector<cEdChara> commonCharas_;
  cVector<cEdItem> commonItems_;
  cEdStage stage_;

 private:
  cEdDatabase* previousDatabase_ = nullptr;
  cDataContext* previousContext_ = nullptr;
  FreeMemorySource previousMemory_ = nullptr;
};

// Records of a graphic number, placed as the layers hold them.
inline cEdBlock BlockOf(int graphic) {
  cEdBlock block;
  block.m_nGraphicNo = static_cast<int16_t>(graphic);
  return block;
}
inline cEdChara CharaOf(int graphic) {
  cEdChara chara;
  chara.m_nGraphicNo = static_cast<int16_t>(graphic);
  return chara;
}
inline cEdItem ItemOf(int graphic) {
  cEdItem item;
  item.m_nGraphicNo = static_cast<int16_t>(graphic);
  return item;
}
