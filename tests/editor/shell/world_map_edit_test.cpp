// The world map's edits apart from the window: the placement tool in both modes with the
// event palette's three options, the popup commands on a cell with the clipboard that
// crosses to the template list, the popup step's cursor level, the drag tracking, and the
// two drawing rules of the event icons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/shell/world_map_edit.h"
#include "editor/shell/world_map_paint.h"
#include "editor/shell/world_map_state.h"
#include "tests/editor/shell/world_map_test.h"

namespace {

class WorldMapEditTest : public WorldMapFixture {
 protected:
  // A left press at a cell with the button held, as the window hands it on.
  void PressAt(int x, int y) {
    state_.SetCursorCell(x, y, 0, 0);
    PlaceWithTool(map_, state_, config_, WM_LBUTTONDOWN, true);
  }
  std::string NameAt(int x, int y) {
    const cEdEvent* event = map_.FindEvent(x, y);
    return event ? event->m_strName : "<none>";
  }
  int EventsAt(int x, int y) const {
    int n = 0;
    for (const cEdEvent& event : map_.m_vEvent) n += event.m_nX == x && event.m_nY == y;
    return n;
  }
};

TEST_F(WorldMapEditTest, APickLargerThanTheRestOfTheMapStopsAtItsEdges) {
  state_.m_nPickWidth = 3;
  state_.m_nPickHeight = 3;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) state_.Pick(i, j) = 1 + i * 3 + j;
  }
  state_.Pick(0, 0) = 12;  // not a chip of the map's ten: left out
  PressAt(18, 13);
  EXPECT_EQ(Chip(18, 13), 0);
  EXPECT_EQ(Chip(19, 13), 2);
  EXPECT_EQ(Chip(18, 14), 4);
  EXPECT_EQ(Chip(19, 14), 5);
  EXPECT_EQ(Chip(17, 13), 0);
  EXPECT_EQ(state_.UndoLevels(), 1);
  EXPECT_EQ(listener_.paletteRefreshes, 1);
  // A move without the button places nothing.
  state_.Pick(0, 0) = 9;
  state_.SetCursorCell(0, 0, 0, 0);
  PlaceWithTool(map_, state_, config_, WM_MOUSEMOVE, false);
  EXPECT_EQ(Chip(0, 0), 0);
}

TEST_F(WorldMapEditTest, EventModePlacesWithTheThreeOptions) {
  struct Case {
    const char* name;
    bool templatePicked;
    bool editPlaced;
    bool editBefore;
    bool numbers;
    bool occupied;  // event "old" with world 2 at the cell
    bool answerOk;
    const char* expectedName;  // of the event at the cell afterwards
    int expectedWorld;         // its page 0's world number
    int snapshots;             // the tool's own (the dialog takes its own on OK)
    int dialogs;
    int dialogIsNew;
  };
  const Case cases[] = {
      {"no template picked", false, false, false, false, false, true, "<none>", 0, 1, 0, 0},
      {"a copy of the pick", true, false, false, false, false, true, "pick", 7, 1, 0, 0},
      {"over a placed event", true, false, false, false, true, true, "pick", 7, 1, 0, 0},
      {"numbered", true, false, false, true, false, true, "pick", 2, 1, 0, 0},
      {"numbered over the event it replaces", true, false, false, true, true, true, "pick", 2,
       1, 0, 0},
      {"edit placed: opens the event", true, true, false, false, true, true, "edited", 2, 0, 1,
       0},
      {"edit placed on an empty cell", true, true, false, false, false, true, "pick", 7, 1, 0, 0},
      {"edit before placing, OK", true, false, true, false, false, true, "edited", 7, 0, 1, 1},
      {"edit before placing, Cancel", true, false, true, false, true, false, "old", 2, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map_.m_vEvent.clear();
    state_.ClearHistory();
    listener_ = RecordingWorldListener();
    listener_.answerOk = c.answerOk;
    map_.PutEvent(WorldEvent("one", 1), 0, 0);  // another world: 1 is taken
    if (c.occupied) map_.PutEvent(WorldEvent("old", 2), 5, 6);
    state_.SetMode(kWorldModeEvents);
    cEdEvent pick = WorldEvent("pick", 7);
    state_.PickTemplate(c.templatePicked ? &pick : nullptr, c.templatePicked ? 0 : -1);
    config_.m_bEditPlacedEvents = c.editPlaced;
    config_.m_bEditBeforePlacing = c.editBefore;
    config_.m_bNumberWorlds = c.numbers;
    PressAt(5, 6);
    EXPECT_EQ(NameAt(5, 6), c.expectedName);
    if (const cEdEvent* event = map_.FindEvent(5, 6)) {
      EXPECT_EQ(event->m_vPage[0].m_nWorld, c.expectedWorld);
    }
    EXPECT_LE(EventsAt(5, 6), 1);
    EXPECT_EQ(state_.UndoLevels(), c.snapshots);
    ASSERT_EQ(static_cast<int>(listener_.dialogs.size()), c.dialogs);
    if (c.dialogs) {
      EXPECT_EQ(listener_.dialogs[0].isNew, c.dialogIsNew);
    }
    state_.SetMode(kWorldModeChips);
  }
}

TEST_F(WorldMapEditTest, PopupCommandsOnACell) {
  map_.PutEvent(WorldEvent("a", 1), 2, 2);
  map_.PutEvent(WorldEvent("b", 2), 4, 4);

  // Cut: onto the map's clipboard and the template list's, off the map.
  RunCellCommand(map_, state_, config_, kWorldCmdCut, 2, 2);
  EXPECT_EQ(NameAt(2, 2), "<none>");
  EXPECT_EQ(state_.m_bEventClip, 1);
  EXPECT_EQ(state_.m_EventClip.m_strName, "a");
  ASSERT_EQ(listener_.templateClips.size(), 1u);
  EXPECT_EQ(listener_.templateClips[0].m_strName, "a");
  EXPECT_EQ(state_.UndoLevels(), 1);
  EXPECT_EQ(StageEditState().m_bWorldMapModified, 1);

  // Paste onto an occupied cell replaces the event there.
  RunCellCommand(map_, state_, config_, kWorldCmdPaste, 4, 4);
  EXPECT_EQ(NameAt(4, 4), "a");
  EXPECT_EQ(EventsAt(4, 4), 1);
  EXPECT_EQ(state_.UndoLevels(), 2);

  // Automatic numbers: the pasted copy skips the numbers of the others, not of the event
  // it replaces.
  config_.m_bNumberWorlds = 1;
  map_.PutEvent(WorldEvent("c", 1), 6, 6);
  RunCellCommand(map_, state_, config_, kWorldCmdPaste, 6, 6);
  EXPECT_EQ(map_.FindEvent(6, 6)->m_vPage[0].m_nWorld, 2);
  RunCellCommand(map_, state_, config_, kWorldCmdPaste, 8, 8);
  EXPECT_EQ(map_.FindEvent(8, 8)->m_vPage[0].m_nWorld, 3);
  config_.m_bNumberWorlds = 0;

  // Copy leaves the map alone and takes no snapshot.
  const int levels = state_.UndoLevels();
  RunCellCommand(map_, state_, config_, kWorldCmdCopy, 4, 4);
  EXPECT_EQ(NameAt(4, 4), "a");
  EXPECT_EQ(listener_.templateClips.size(), 2u);
  EXPECT_EQ(state_.UndoLevels(), levels);

  // Delete, and commands on an empty cell that find nothing to act on.
  RunCellCommand(map_, state_, config_, kWorldCmdDelete, 4, 4);
  EXPECT_EQ(NameAt(4, 4), "<none>");
  const size_t placed = map_.m_vEvent.size();
  for (int command : {kWorldCmdDelete, kWorldCmdEdit, kWorldCmdCopy}) {
    RunCellCommand(map_, state_, config_, command, 10, 10);
  }
  EXPECT_EQ(map_.m_vEvent.size(), placed);
  EXPECT_TRUE(listener_.dialogs.empty());

  // Edit opens the placed event itself.
  RunCellCommand(map_, state_, config_, kWorldCmdEdit, 6, 6);
  ASSERT_EQ(listener_.dialogs.size(), 1u);
  EXPECT_EQ(listener_.dialogs[0].isNew, 0);
  EXPECT_EQ(NameAt(6, 6), "edited");
}

TEST_F(WorldMapEditTest, NewEventsGoOnTheCellOnlyAfterOk) {
  config_.m_bNumberWorlds = 1;
  map_.PutEvent(WorldEvent("one", 1), 0, 0);
  listener_.answerOk = false;
  RunCellCommand(map_, state_, config_, kWorldCmdNew, 3, 3);
  EXPECT_EQ(NameAt(3, 3), "<none>");
  EXPECT_EQ(StageEditState().m_bWorldMapModified, 1);  // marked after Cancel too
  listener_.answerOk = true;
  RunCellCommand(map_, state_, config_, kWorldCmdNew, 3, 3);
  ASSERT_EQ(listener_.dialogs.size(), 2u);
  EXPECT_EQ(listener_.dialogs[1].isNew, 1);
  EXPECT_EQ(listener_.dialogs[1].x, 3);
  EXPECT_EQ(NameAt(3, 3), "edited");
  EXPECT_EQ(map_.FindEvent(3, 3)->m_vPage[0].m_nWorld, 2);
}

TEST_F(WorldMapEditTest, ClearsTakeTheirSnapshotFirst) {
  SetChip(1, 1, 4);
  map_.PutEvent(WorldEvent("a", 1), 1, 1);
  ClearAllChips(map_, state_);
  EXPECT_EQ(Chip(1, 1), 0);
  ClearAllEvents(map_, state_);
  EXPECT_TRUE(map_.m_vEvent.empty());
  state_.Undo(map_.m_vGrid, map_.m_vEvent);
  EXPECT_EQ(map_.m_vEvent.size(), 1u);
  state_.Undo(map_.m_vGrid, map_.m_vEvent);
  EXPECT_EQ(Chip(1, 1), 4);
}

// The command chosen in the popup acts on the cell that was clicked, whatever the cursor
// did meanwhile, and the cursor stack ends as it began.
TEST_F(WorldMapEditTest, ThePopupStepActsOnTheClickedCell) {
  for (int answer : {static_cast<int>(kWorldCmdDelete), 0}) {
    SCOPED_TRACE(answer);
    const int levels = state_.m_Cursor.Levels();
    state_.SetCursorCell(4, 5, 128, 160);
    std::vector<int> ran;
    const int command = RunCellPopup(
        state_,
        [&] {
          EXPECT_EQ(state_.m_Cursor.Levels(), levels + 1);
          EXPECT_EQ(state_.CursorX(), 4);
          state_.SetCursorCell(9, 9, 0, 0);  // the pointer moved while the menu was open
          return answer;
        },
        [&](int id, int x, int y) { ran = {id, x, y}; });
    EXPECT_EQ(command, answer);
    EXPECT_EQ(state_.m_Cursor.Levels(), levels);
    if (answer) {
      EXPECT_EQ(ran, (std::vector<int>{kWorldCmdDelete, 4, 5}));
    } else {
      EXPECT_TRUE(ran.empty());
    }
  }
}

TEST_F(WorldMapEditTest, TheMouseHandlerFollowsThePointerAndMarksPresses) {
  WorldMapView view;
  view.scrollX = 2;
  view.scrollY = 1;
  view.width = 320;
  view.height = 160;
  OnWorldMapMouse(map_, state_, config_, view, WM_MOUSEMOVE, 70, 40, false);
  EXPECT_EQ(state_.CursorX(), 4);
  EXPECT_EQ(state_.CursorY(), 2);
  EXPECT_EQ(StageEditState().m_bWorldMapModified, 0);
  // A point past the view is brought into it first.
  OnWorldMapMouse(map_, state_, config_, view, WM_MOUSEMOVE, 5000, -20, false);
  EXPECT_EQ(state_.CursorX(), 2 + 9);
  EXPECT_EQ(state_.CursorY(), 1);
  state_.PickChip(6);
  OnWorldMapMouse(map_, state_, config_, view, WM_LBUTTONDOWN, 0, 0, true);
  EXPECT_EQ(Chip(2, 1), 6);
  EXPECT_EQ(StageEditState().m_bWorldMapModified, 1);
  // In chip mode the right button selects.
  OnWorldMapMouse(map_, state_, config_, view, WM_RBUTTONDOWN, 0, 0, false);
  OnWorldMapMouse(map_, state_, config_, view, WM_RBUTTONUP, 40, 40, false);
  EXPECT_EQ(state_.m_nPickWidth, 2);
  EXPECT_EQ(state_.m_nPickHeight, 2);
  EXPECT_EQ(state_.Pick(0, 0), 6);
}

TEST_F(WorldMapEditTest, ADragOutsideTheViewEndsAtAFreshPressOrAtTheRelease) {
  WorldMapView view;
  view.width = 320;
  view.height = 320;
  SetChip(9, 3, 5);
  auto startDrag = [&] {
    state_.SetCursorCell(9, 3, 0, 0);
    state_.Select(WM_RBUTTONDOWN, map_);
  };
  startDrag();
  DragButtons held;
  held.rightHeld = true;
  EXPECT_FALSE(TrackWorldMapDrag(map_, state_, view, 100, 100, held));  // inside
  EXPECT_TRUE(TrackWorldMapDrag(map_, state_, view, 400, 100, held));
  EXPECT_EQ(state_.CursorX(), 9);
  DragButtons press;
  press.rightPressed = true;
  press.rightHeld = true;
  EXPECT_FALSE(TrackWorldMapDrag(map_, state_, view, 400, 100, press));
  EXPECT_EQ(state_.m_bDragging, 0);
  EXPECT_EQ(state_.m_bSelecting, 0);
  EXPECT_EQ(state_.m_nPickWidth, 1);  // nothing lifted

  startDrag();
  DragButtons release;
  release.rightReleased = true;
  EXPECT_FALSE(TrackWorldMapDrag(map_, state_, view, 400, -50, release));
  EXPECT_EQ(state_.m_nPickWidth, 1);
  EXPECT_EQ(state_.m_nPickHeight, 4);  // rows 0 to 3 of column 9
  EXPECT_EQ(state_.Pick(3, 0), 5);
  EXPECT_EQ(state_.m_bDragging, 0);
}

TEST(WorldMapPaintRules, NumberOffsetsAndIconColumns) {
  struct Case {
    int number, offset;
  };
  for (const Case& c : {Case{1, 4}, Case{9, 4}, Case{10, 0}, Case{99, 0}, Case{100, -8},
                        Case{999, -8}}) {
    EXPECT_EQ(WorldNumberOffset(c.number), c.offset) << c.number;
  }
  EXPECT_EQ(EventIconColumn(0), 32);
  EXPECT_EQ(EventIconColumn(1), 0);
  EXPECT_EQ(EventIconColumn(999), 0);
}

}  // namespace
