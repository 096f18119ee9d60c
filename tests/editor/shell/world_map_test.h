#pragma once
// Shared by the world map editor's tests: a listener that records what the world-map
// editing state asks of the windows (the event dialog answers as the test says), and a
// fixture with a map of its own, the editing state reset over it and plenty of free
// memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/controls/file_helpers.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/world_map_state.h"
#include "project/edit_config.h"
#include "project/world_map.h"
#include "tests/support/test_support.h"

class RecordingWorldListener : public cWorldMapListener {
 public:
  void OnModeChanged(int mode) override { modes.push_back(mode); }
  void OnUndoChanged() override { ++undoUpdates; }
  void RefreshPalette() override { ++paletteRefreshes; }
  // Records the event and, with OK, renames it as a dialog edit would.
  int EditEvent(cEdEvent& event, int isNew) override {
    dialogs.push_back({event.m_strName, event.m_nX, event.m_nY, isNew});
    if (!answerOk) return 0;
    event.m_strName = "edited";
    return 1;
  }
  void ToTemplateClipboard(const cEdEvent& event) override { templateClips.push_back(event); }

  struct Dialog {
    std::string name;
    int x, y, isNew;
  };
  std::vector<int> modes;
  std::vector<Dialog> dialogs;
  std::vector<cEdEvent> templateClips;
  int undoUpdates = 0;
  int paletteRefreshes = 0;
  bool answerOk = true;
};

// An event whose world pages carry a number.
inline cEdEvent WorldEvent(const std::string& name, int world) {
  cEdEvent event;
  event.m_strName = name;
  event.m_vPage[0].m_nType = cEdEventPage::kWorld;
  event.m_vPage[0].m_nWorld = world;
  return event;
}

class WorldMapFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    previousMemory_ = SetFreeMemorySource(&PlentyOfMemory);
    map_.SetDefault();
    state_.Reset(map_);
    state_.SetListener(&listener_);
    StageEditState().m_bWorldMapModified = 0;
    ClearRecordedBoxes();
  }
  void TearDown() override {
    state_.SetListener(nullptr);
    SetFreeMemorySource(previousMemory_);
    StageEditState().m_bWorldMapModified = 0;
    ClearRecordedBoxes();
  }

  static uint64_t PlentyOfMemory() { return uint64_t{1} << 40; }

  // The chip of cell (x, y).
  int Chip(int x, int y) const { return map_.m_vGrid[map_.CellIndex(x, y)]; }
  void SetChip(int x, int y, int chip) { map_.m_vGrid[map_.CellIndex(x, y)] = chip; }

  cEdWorldMap map_;
  cWorldMapEditState state_;
  RecordingWorldListener listener_;
  cEdEditConfig config_;

 private:
  FreeMemorySource previousMemory_ = nullptr;
};
