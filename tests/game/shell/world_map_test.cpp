// The world map screen's rules over the records: the active page of an event, cleared
// and open worlds, the marker's steps, what a frame's buttons do on the map and in the
// stage-entry choice, the arrival after a stage, and the play state of an entered stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/shell_services.h"
#include "game/records/save_data.h"
#include "game/shell/world_map_logic.h"
#include "project/system_data.h"
#include "project/world_map.h"

namespace {

// Direction bits, combined with OR when several are held; the step cases show that left wins over
// up, right over down, and up over down.
enum { kLeft = 1, kRight = 2, kUp = 4, kDown = 8 };
// Button bits, also combined with OR; which one wins depends on the screen, as the map and
// entry-choice cases show.
enum { kB1 = 1, kB2 = 2, kB3 = 4 };

// Each case takes its own reset state, so the flags, variables and score one case sets never reach
// the next.
cSaveData FreshState() {
  cSaveData state;
  state.Reset();
  return state;
}

// A page of the given type for the given world number, left with no conditions, so on its own it
// applies.
cEdEventPage Page(int type, int world = 1) {
  cEdEventPage page;
  page.m_nType = type;
  page.m_nWorld = world;
  return page;
}

// Each row sets one condition on the event's only page and checks whether the page applies.
// Comparison codes 0 to 5 are equal, not equal, at least, at most, greater and less; any other
// code never applies. Only common variable 3 and world flag 5 vary.
TEST(WorldMapLogicTest, ActivePageFollowsTheConditions) {
  struct Case {
    const char* name;
    int needWorld, var, value, compare, needScore;
    int varNow, totalScore;
    bool worldFiveCleared;
    bool applies;
  } cases[] = {
      {"no condition", 0, 0, 0, 0, 0, 0, 0, false, true},
      {"required world cleared", 5, 0, 0, 0, 0, 0, 0, true, true},
      {"required world not cleared", 5, 0, 0, 0, 0, 0, 0, false, false},
      {"required world beyond the flags", 1000, 0, 0, 0, 0, 0, 0, true, false},
      {"equal holds", 0, 3, 7, 0, 0, 7, 0, false, true},
      {"equal fails", 0, 3, 7, 0, 0, 6, 0, false, false},
      {"not equal", 0, 3, 7, 1, 0, 6, 0, false, true},
      {"at least, equal", 0, 3, 7, 2, 0, 7, 0, false, true},
      {"at least, below", 0, 3, 7, 2, 0, 6, 0, false, false},
      {"at most, equal", 0, 3, 7, 3, 0, 7, 0, false, true},
      {"at most, above", 0, 3, 7, 3, 0, 8, 0, false, false},
      {"greater, equal", 0, 3, 7, 4, 0, 7, 0, false, false},
      {"greater", 0, 3, 7, 4, 0, 8, 0, false, true},
      {"less", 0, 3, 7, 5, 0, 6, 0, false, true},
      {"less, equal", 0, 3, 7, 5, 0, 7, 0, false, false},
      {"unknown comparison", 0, 3, 7, 6, 0, 7, 0, false, false},
      {"negative comparison", 0, 3, 7, -1, 0, 7, 0, false, false},
      {"variable beyond the list", 0, 256, 0, 0, 0, 0, 0, false, false},
      {"negative variable", 0, -1, 0, 0, 0, 0, 0, false, false},
      {"total score reached", 0, 0, 0, 0, 500, 0, 500, false, true},
      {"total score short", 0, 0, 0, 0, 500, 0, 499, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cSaveData state = FreshState();
    state.m_vnCommonVar[3] = c.varNow;
    state.m_nTotalScore = c.totalScore;
    state.m_vnWorldClear[5] = c.worldFiveCleared ? 1 : 0;
    // Flag 999 is set in every case, so the case needing world 1000 shows that a number past the
    // flag list fails even when the last flag is set.
    state.m_vnWorldClear[999] = 1;
    cEdEvent event;
    cEdEventPage& page = event.m_vPage[0];
    page.m_nNeedWorld = c.needWorld;
    page.m_nVar = c.var;
    page.m_nVarValue = c.value;
    page.m_nCompare = c.compare;
    page.m_nNeedScore = c.needScore;
    // ActivePage returns the page that applies, or nullptr when none does.
    EXPECT_EQ(ActivePage(&event, state) != nullptr, c.applies);
  }
}

// Pages are tried in list order and the first that applies wins. With score 0 and world 2 not
// cleared, only page 2 applies. Score 1 makes page 1 the first that applies. Clearing world 2 then
// makes page 0 the first.
TEST(WorldMapLogicTest, TheFirstApplyingPageInListOrderIsActive) {
  cSaveData state = FreshState();
  cEdEvent event;
  event.m_vPage.assign(3, cEdEventPage());
  event.m_vPage[0].m_nNeedWorld = 2;  // not cleared
  event.m_vPage[1].m_nNeedScore = 1;  // total score 0
  EXPECT_EQ(ActivePage(&event, state), &event.m_vPage[2]);
  state.m_nTotalScore = 1;
  EXPECT_EQ(ActivePage(&event, state), &event.m_vPage[1]);
  state.m_vnWorldClear[2] = 1;
  EXPECT_EQ(ActivePage(&event, state), &event.m_vPage[0]);
  // An event with no pages, and a null event, both give nullptr.
  event.m_vPage.clear();
  EXPECT_EQ(ActivePage(&event, state), nullptr);
  EXPECT_EQ(ActivePage(nullptr, state), nullptr);
}

// A world counts as cleared by its flag, and world 0 counts from the start. Open means cleared or
// passable, so a number outside the flags is never cleared but still opens when passable.
TEST(WorldMapLogicTest, ClearedAndOpenWorlds) {
  struct Case {
    const char* name;
    int world;
    bool flag, passable;
    bool cleared, open;
  } cases[] = {
      {"world 0 is cleared from the start", 0, false, false, true, true},
      {"cleared", 4, true, false, true, true},
      {"not cleared", 4, false, false, false, false},
      {"passable without clearing", 4, false, true, false, true},
      {"number beyond the flags", 1000, false, false, false, false},
      {"negative number", -3, false, false, false, false},
      {"number beyond the flags, passable", 1000, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cSaveData state = FreshState();
    if (c.flag) state.m_vnWorldClear[static_cast<size_t>(c.world)] = 1;
    cEdEventPage page = Page(cEdEventPage::kWorld, c.world);
    page.m_bPassUncleared = c.passable ? 1 : 0;
    EXPECT_EQ(WorldCleared(page, state), c.cleared);
    EXPECT_EQ(WorldOpen(page, state), c.open);
  }
}

// A 4 × 3 map: chip 0 passable, chip 1 blocking, and chip 9 outside the chip list.
//   x: 0 1 2 3
//   y0 0 0 1 0     (2,0) blocking chip, no event
//   y1 0 W R N     W wall page on a passable chip; R road page on a blocking chip;
//   y2 9 0 H 0     N: an event whose only page does not apply, on a blocking chip;
//                  H: an event whose only page does not apply, on a passable chip;
//                  (0,2) chip number outside the list
class WorldMapStepTest : public testing::Test {
 protected:
  void SetUp() override {
    map_.m_vChip.assign(2, cEdMapChip());
    map_.m_vChip[1].m_bImpassable = 1;
    // SetSize returns 1 on success. The grid is cleared before the Set calls, so every cell not
    // set holds chip 0, as drawn.
    ASSERT_EQ(map_.SetSize(4, 3), 1);
    map_.ClearGrid();
    Set(2, 0, 1);
    Set(2, 1, 0);
    // The later Set wins, leaving (2,1) on blocking chip 1 under the road page.
    Set(2, 1, 1);
    Set(3, 1, 1);
    Set(0, 2, 9);
    Place(1, 1, Page(cEdEventPage::kWall));
    Place(2, 1, Page(cEdEventPage::kRoad));
    cEdEventPage hidden = Page(cEdEventPage::kWorld);
    hidden.m_nNeedWorld = 7;
    Place(3, 1, hidden);
    Place(2, 2, hidden);
    // World 7 stays uncleared, so the hidden pages at (3,1) and (2,2) never apply unless a test
    // clears it.
    state_ = FreshState();
  }
  // CellIndex turns a cell into its index in the flat grid vector.
  void Set(int x, int y, int chip) {
    map_.m_vGrid[static_cast<size_t>(map_.CellIndex(x, y))] = chip;
  }
  void Place(int x, int y, const cEdEventPage& page) {
    cEdEvent event;
    event.m_vPage.assign(1, page);
    map_.PutEvent(event, x, y);
  }

  cEdWorldMap map_;
  cSaveData state_;
};

// Whether or not the step is taken, StepMarker reports a move and writes the facing. It also
// stores the start cell as both the previous cell and the return cell. A refused step leaves the
// cursor in place. At an edge the step is accepted but the cursor stays where it was. The cursor's
// pixel offsets return to kMarkerX and kMarkerY every time.
TEST_F(WorldMapStepTest, StepsAreTakenRefusedOrClamped) {
  struct Case {
    const char* name;
    int fromX, fromY, directions;
    bool accepted;
    int toX, toY, facing;
  } cases[] = {
      {"onto a passable chip", 0, 0, kRight, true, 1, 0, kFacingRight},
      {"onto a blocking chip without an event", 1, 0, kRight, false, 1, 0, kFacingRight},
      {"onto a wall page over a passable chip", 0, 1, kRight, false, 0, 1, kFacingRight},
      {"onto a road page over a blocking chip", 2, 0, kDown, true, 2, 1, kFacingDown},
      {"onto an event without an active page, blocking chip", 3, 2, kUp, false, 3, 2,
       kFacingUp},
      {"onto an event without an active page, passable chip", 1, 2, kRight, true, 2, 2,
       kFacingRight},
      {"onto a chip number outside the list", 1, 2, kLeft, true, 0, 2, kFacingLeft},
      {"left edge", 0, 0, kLeft, true, 0, 0, kFacingLeft},
      {"top edge", 1, 0, kUp, true, 1, 0, kFacingUp},
      {"right edge", 3, 0, kRight, true, 3, 0, kFacingRight},
      {"bottom edge", 1, 2, kDown, true, 1, 2, kFacingDown},
      {"left comes before up", 1, 2, kLeft | kUp, true, 0, 2, kFacingLeft},
      {"right comes before down", 0, 0, kRight | kDown, true, 1, 0, kFacingRight},
      {"up comes before down", 0, 2, kUp | kDown, true, 0, 1, kFacingUp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 99 is a value StepMarker never stores, so it shows whether a refused step wrote the facing.
    state_.m_nMapFacing = 99;
    MapCursor cursor;
    cursor.x = c.fromX;
    cursor.y = c.fromY;
    MapCursor previous;
    // Starts at -1 so the test can see that the facing was written on every step.
    int32_t facing = -1;
    const MapStep step = StepMarker(map_, state_, c.directions, cursor, previous, facing);
    EXPECT_TRUE(step.moved);
    EXPECT_EQ(step.accepted, c.accepted);
    EXPECT_EQ(cursor.x, c.toX);
    EXPECT_EQ(cursor.y, c.toY);
    EXPECT_EQ(cursor.px, kMarkerX);
    EXPECT_EQ(cursor.py, kMarkerY);
    EXPECT_EQ(facing, c.facing);
    EXPECT_EQ(previous.x, c.fromX);
    EXPECT_EQ(previous.y, c.fromY);
    EXPECT_EQ(state_.m_nReturnX, c.fromX);
    EXPECT_EQ(state_.m_nReturnY, c.fromY);
    // Only a taken step stores the facing.
    EXPECT_EQ(state_.m_nMapFacing, c.accepted ? c.facing : 99);
  }
}

// The event at (3,1) sits on a blocking chip, and its world page needs world 7. Until world 7 is
// cleared the step is refused; once the page applies it decides, and the marker moves onto the
// chip.
TEST_F(WorldMapStepTest, APageThatComesToApplyDecidesInsteadOfTheChip) {
  MapCursor cursor;
  cursor.x = 2;
  cursor.y = 1;
  MapCursor previous;
  int32_t facing = 0;
  EXPECT_FALSE(StepMarker(map_, state_, kRight, cursor, previous, facing).accepted);
  // Once world 7 is cleared the event's world page applies over its blocking chip.
  state_.m_vnWorldClear[7] = 1;
  EXPECT_TRUE(StepMarker(map_, state_, kRight, cursor, previous, facing).accepted);
  EXPECT_EQ(cursor.x, 3);
}

// With no direction bit nothing is written: the previous cell, the facing and the return cell keep
// their values.
TEST_F(WorldMapStepTest, NoDirectionIsNoStep) {
  MapCursor cursor;
  cursor.x = 1;
  MapCursor previous;
  previous.x = 3;
  int32_t facing = kFacingUp;
  state_.m_nReturnX = 5;
  const MapStep step = StepMarker(map_, state_, 0, cursor, previous, facing);
  EXPECT_FALSE(step.moved);
  EXPECT_FALSE(step.accepted);
  EXPECT_EQ(previous.x, 3);
  EXPECT_EQ(facing, kFacingUp);
  EXPECT_EQ(state_.m_nReturnX, 5);
}

// ChipAt clamps the cell to the map before reading the grid. For example, (9,9) becomes (2,1),
// which holds chip 3, and (-4,0) becomes (0,0). A chip index of -1, or one equal to the chip
// list's size, gives nullptr.
TEST(WorldMapLogicTest, ChipsOutsideTheMapOrTheListAreNoChips) {
  cEdWorldMap map;
  ASSERT_EQ(map.SetSize(3, 2), 1);
  map.ClearGrid();
  map.m_vGrid[static_cast<size_t>(map.CellIndex(2, 1))] = 3;
  map.m_vGrid[static_cast<size_t>(map.CellIndex(0, 1))] = -1;
  map.m_vGrid[static_cast<size_t>(map.CellIndex(1, 1))] = static_cast<int32_t>(map.m_vChip.size());
  EXPECT_EQ(ChipAt(map, 0, 0), &map.m_vChip[0]);
  // A cell beyond the edge takes the nearest cell of the map.
  EXPECT_EQ(ChipAt(map, 9, 9), &map.m_vChip[3]);
  EXPECT_EQ(ChipAt(map, -4, 0), &map.m_vChip[0]);
  EXPECT_EQ(ChipAt(map, 0, 1), nullptr);
  EXPECT_EQ(ChipAt(map, 1, 1), nullptr);
}

// A world that is not open asks for entry at once, whatever the buttons. On a passable world not
// yet cleared, only button 1 asks. On a cleared world, button 1 asks only when the world may be
// played again, and otherwise it is ignored, even with button 2 held. Button 2 alone opens the
// world menu on a cleared world or a road; button 3 does nothing.
TEST(WorldMapLogicTest, WhatAFrameDoesOnTheMap) {
  struct Case {
    const char* name;
    int type;
    bool cleared, passable, playCleared;
    int buttons;
    MapAction action;
  } cases[] = {
      {"a world that is not open asks at once", cEdEventPage::kWorld, false, false, false, 0,
       MapAction::kAskEntry},
      {"even with button 2", cEdEventPage::kWorld, false, false, false, kB2,
       MapAction::kAskEntry},
      {"a passable world is walked over", cEdEventPage::kWorld, false, true, false, 0,
       MapAction::kStay},
      {"button 1 on a passable world asks", cEdEventPage::kWorld, false, true, false, kB1,
       MapAction::kAskEntry},
      {"button 1 on a cleared world playable again asks", cEdEventPage::kWorld, true, false,
       true, kB1, MapAction::kAskEntry},
      {"button 1 on a cleared world not playable again is ignored", cEdEventPage::kWorld,
       true, false, false, kB1, MapAction::kIgnore},
      {"ignored even with button 2", cEdEventPage::kWorld, true, true, false, kB1 | kB2,
       MapAction::kIgnore},
      {"button 2 on a cleared world", cEdEventPage::kWorld, true, false, false, kB2,
       MapAction::kWorldMenu},
      {"button 2 on a road", cEdEventPage::kRoad, false, false, false, kB2,
       MapAction::kWorldMenu},
      {"button 1 on a road", cEdEventPage::kRoad, false, false, false, kB1, MapAction::kStay},
      {"button 3 on a cleared world", cEdEventPage::kWorld, true, false, false, kB3,
       MapAction::kStay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cSaveData state = FreshState();
    cEdEventPage page = Page(c.type, 3);
    state.m_vnWorldClear[3] = c.cleared ? 1 : 0;
    page.m_bPassUncleared = c.passable ? 1 : 0;
    page.m_bPlayCleared = c.playCleared ? 1 : 0;
    EXPECT_EQ(MapFrameAction(&page, state, c.buttons), c.action);
  }
  // With no page under the marker, button 2 still opens the world menu, and button 1 leaves the
  // marker where it is.
  cSaveData state = FreshState();
  EXPECT_EQ(MapFrameAction(nullptr, state, kB2), MapAction::kWorldMenu);
  EXPECT_EQ(MapFrameAction(nullptr, state, kB1), MapAction::kStay);
}

// EntryChoiceAction takes the buttons, the cursor row and whether the stage loaded. Button 1
// starts only on row 0 with a loaded stage; otherwise it declines. Button 2 declines. Button 3 and
// no buttons do nothing. With buttons 1 and 2 together, the stage starts.
TEST(WorldMapLogicTest, TheStageEntryChoice) {
  struct Case {
    int buttons, row;
    bool loaded;
    EntryAction action;
  } cases[] = {
      {0, 0, true, EntryAction::kNone},        {kB1, 0, true, EntryAction::kStart},
      {kB1, 1, true, EntryAction::kDecline},   {kB1, 0, false, EntryAction::kDecline},
      {kB2, 0, true, EntryAction::kDecline},   {kB3, 0, true, EntryAction::kNone},
      {kB1 | kB2, 0, true, EntryAction::kStart},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "buttons " << c.buttons << " row " << c.row
                                    << " loaded " << c.loaded);
    EXPECT_EQ(EntryChoiceAction(c.buttons, c.row, c.loaded), c.action);
  }

  // Declining steps the marker back off a world that is not open; on an open world it
  // stays.
  cSaveData state = FreshState();
  cEdEventPage page = Page(cEdEventPage::kWorld, 2);
  MapCursor previous;
  previous.x = 4;
  previous.y = 6;
  MapCursor cursor;
  cursor.x = 5;
  cursor.y = 6;
  // World 2 is neither cleared nor passable, so declining puts the cursor back on the previous
  // cell. Once the page is passable the world is open, and the cursor stays.
  DeclineEntry(page, state, cursor, previous);
  EXPECT_EQ(cursor, previous);
  page.m_bPassUncleared = 1;
  cursor.x = 5;
  DeclineEntry(page, state, cursor, previous);
  EXPECT_EQ(cursor.x, 5);
}

// ArriveOnWorld always clears the return-after-miss flag. With that flag set, the marker goes back
// to the return cell (2,8) only while the world is still uncleared. Without the flag, a world that
// is not open is entered when arriving from the title, but not from the world menu. An open world
// is never entered.
TEST(WorldMapLogicTest, ArrivingOnAWorld) {
  struct Case {
    const char* name;
    bool returnFlag, cleared, passable;
    int previousScene;
    ArrivalAction action;
    int cursorX;
  } cases[] = {
      {"after a miss on a world still to clear: back to the return cell", true, false, false,
       kScenePlay, ArrivalAction::kNone, 2},
      {"after a miss on a world cleared meanwhile: stays", true, true, false, kScenePlay,
       ArrivalAction::kNone, 5},
      {"a world that is not open is entered", false, false, false, kSceneTitle,
       ArrivalAction::kEnterStage, 5},
      {"not from the world menu", false, false, false, kSceneWorldMenu, ArrivalAction::kNone,
       5},
      {"an open world is not entered", false, false, true, kScenePlay, ArrivalAction::kNone,
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cSaveData state = FreshState();
    state.m_bReturnAfterMiss = c.returnFlag ? 1 : 0;
    state.m_nReturnX = 2;
    state.m_nReturnY = 8;
    state.m_vnWorldClear[4] = c.cleared ? 1 : 0;
    cEdEventPage page = Page(cEdEventPage::kWorld, 4);
    page.m_bPassUncleared = c.passable ? 1 : 0;
    MapCursor cursor;
    cursor.x = 5;
    cursor.y = 9;
    EXPECT_EQ(ArriveOnWorld(page, state, c.previousScene, cursor), c.action);
    EXPECT_EQ(cursor.x, c.cursorX);
    // The return cell moves both coordinates to (2,8); otherwise the cursor keeps (5,9).
    EXPECT_EQ(cursor.y, c.cursorX == 2 ? 8 : 9);
    EXPECT_EQ(state.m_bReturnAfterMiss, 0);
  }
}

// When lives are not shared, the stage begins with the story's initial lives, 5, even when lives
// are infinite. When they are shared, it begins with the lives left plus the one in play, for
// example 1 gives 2 and 0 gives 1. Infinite shared lives give kInfiniteLives. The free genre's 9
// is set only to show that it is never used.
TEST(WorldMapLogicTest, TheLivesOfAnEnteredStage) {
  struct Case {
    const char* name;
    bool share, infinite;
    int lives;
    int onEntry;
  } cases[] = {
      {"not shared: the story's initial lives", false, false, 1, 5},
      {"not shared, infinite: still the initial lives", false, true, 1, 5},
      {"shared: the lives left and the one in play", true, false, 1, 2},
      {"shared, none left", true, false, 0, 1},
      {"shared, infinite", true, true, 1, kInfiniteLives},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cEdSystem system;
    system.m_bStoryShareLives = c.share ? 1 : 0;
    system.m_vnInfinite[kGenreStory] = c.infinite ? 1 : 0;
    system.m_vnLives[kGenreStory] = 5;
    system.m_vnLives[kGenreFree] = 9;
    cSaveData state = FreshState();
    state.m_nLives = c.lives;
    state.m_nWorld = 0;
    cEdEventPage page = Page(cEdEventPage::kWorld, 12);
    SetUpWorldStage(state, system, page, "data\\stgx\\W3-1.stgx_690");
    EXPECT_EQ(state.m_nLivesOnEntry, c.onEntry);
    EXPECT_EQ(state.m_nWorld, 12);
    EXPECT_EQ(state.m_nArea, 1);
    // The key is the stage path with "-1.stgx_690" dropped and a dot kept:
    // "data\\stgx\\W3-1.stgx_690" gives "data\\stgx\\W3.". The area starts at 1.
    EXPECT_EQ(state.m_strStageKey, "data\\stgx\\W3.");
    EXPECT_EQ(state.m_bAreas, 1);
    // The state keeps a pointer to the page passed in, not a copy, so the page must outlive its
    // use.
    EXPECT_EQ(state.m_pCurrentPage, &page);
  }
}

// The box's x is 605 minus 16 per digit: one digit gives 589, two give 573, and six give 509.
// Infinite lives count as one digit, and -1 counts as two because of its minus sign.
TEST(WorldMapLogicTest, TheLivesBox) {
  struct Case {
    int lives, digits, x;
  } cases[] = {{kInfiniteLives, 1, 589}, {0, 1, 589}, {9, 1, 589}, {10, 2, 573},
               {-1, 2, 573}, {999998, 6, 509}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lives);
    EXPECT_EQ(LivesDigits(c.lives), c.digits);
    EXPECT_EQ(LivesBoxX(c.lives), c.x);
  }
}

}  // namespace
