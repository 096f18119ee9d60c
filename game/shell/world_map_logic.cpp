/*
 * Decides the world map's behaviour from the map records and the play state, without drawing
 * anything. ActivePage picks the first event page whose conditions hold, using FlagSet and
 * CompareByOp to check indexes and compare values. StepMarker moves the marker one cell and undoes
 * the move on walls or impassable chips. MapFrameAction and EntryChoiceAction turn a frame's
 * buttons into the scene's next action. ArriveOnWorld and SetUpWorldStage update the play state
 * around entering a world's stage.
 */
#include "game/shell/world_map_logic.h"

#include <algorithm>
#include <cstdio>

#include "game/play/conditions.h"
#include "game/play/shell_services.h"
#include "game/records/save_data.h"
#include "project/system_data.h"
#include "project/world_map.h"

namespace {

// These are the direction bits of the input. StepMarker tests them in this order, so left wins
// over right, up and down.
enum { kDirLeft = 1, kDirRight = 2, kDirUp = 4, kDirDown = 8 };
enum { kButton1 = 1, kButton2 = 2 };

// Element i of a play-state list, or false when i lies outside it.
bool FlagSet(const cVector<int32_t>& flags, int i) {
  return i >= 0 && static_cast<size_t>(i) < flags.size() && flags[static_cast<size_t>(i)] != 0;
}

// All three conditions must hold. A required world of 0 or less and a variable number of 0 each
// mean that condition is not checked.
bool PageApplies(const cEdEventPage& page, const cSaveData& state) {
  if (page.m_nNeedWorld > 0 && !FlagSet(state.m_vnWorldClear, page.m_nNeedWorld)) return false;
  if (page.m_nVar != 0) {
    const int var = page.m_nVar;
    // A variable number outside the common variable list fails the page rather than being read.
    if (var < 0 || static_cast<size_t>(var) >= state.m_vnCommonVar.size()) return false;
    if (!CompareByOp(state.m_vnCommonVar[static_cast<size_t>(var)], page.m_nVarValue,
                     page.m_nCompare)) {
      return false;
    }
  }
  // The score test comes last. With a needed score of 500, a total of 499 rejects the page.
  return state.m_nTotalScore >= page.m_nNeedScore;
}

}  // namespace

MapView ViewOf(const MapCursor& cursor) {
  // The view's corner is 9 columns left of and 7 rows above the marker's cell. Cursor (3, 2) gives
  // view (-6, -5); negative corners are allowed, and drawing leaves those cells empty.
  return MapView{cursor.x - kMarkerColumn, cursor.y - kMarkerRow};
}

const cEdEventPage* ActivePage(const cEdEvent* event, const cSaveData& state) {
  if (!event) return nullptr;
  // Page order decides: the first page whose conditions hold wins, even if a later one would also
  // apply.
  for (const cEdEventPage& page : event->m_vPage) {
    if (PageApplies(page, state)) return &page;
  }
  return nullptr;
}

bool WorldCleared(const cEdEventPage& page, const cSaveData& state) {
  return FlagSet(state.m_vnWorldClear, page.m_nWorld);
}

bool WorldOpen(const cEdEventPage& page, const cSaveData& state) {
  return WorldCleared(page, state) || page.m_bPassUncleared != 0;
}

bool IsWorldPage(const cEdEventPage* page) {
  return page && page->m_nType == cEdEventPage::kWorld;
}

const cEdMapChip* ChipAt(const cEdWorldMap& map, int x, int y) {
  // An empty map has no chips. Otherwise coordinates are clamped, so (-1, 5) reads cell (0, 5).
  if (map.m_nWidth <= 0 || map.m_nHeight <= 0) return nullptr;
  const int cell = map.CellIndex(std::clamp(x, 0, map.m_nWidth - 1),
                                 std::clamp(y, 0, map.m_nHeight - 1));
  if (cell < 0) return nullptr;
  const int chip = map.m_vGrid[static_cast<size_t>(cell)];
  if (chip < 0 || static_cast<size_t>(chip) >= map.m_vChip.size()) return nullptr;
  return &map.m_vChip[static_cast<size_t>(chip)];
}

MapStep StepMarker(cEdWorldMap& map, cSaveData& state, int directions, MapCursor& cursor,
                   MapCursor& previous, int32_t& facing) {
  MapStep step;
  if (!(directions & (kDirLeft | kDirRight | kDirUp | kDirDown))) return step;
  step.moved = true;
  // The return position and the previous cursor are recorded before the move, even when the step
  // is later refused.
  state.m_nReturnX = cursor.x;
  state.m_nReturnY = cursor.y;
  previous = cursor;
  if (directions & kDirLeft) {
    facing = kFacingLeft;
    // At an edge the cursor stays put, but the step still counts as moved and the facing still
    // turns.
    cursor.x = std::max(cursor.x - 1, 0);
  } else if (directions & kDirRight) {
    facing = kFacingRight;
    cursor.x = std::min(cursor.x + 1, map.m_nWidth - 1);
  } else if (directions & kDirUp) {
    facing = kFacingUp;
    cursor.y = std::max(cursor.y - 1, 0);
  } else {
    facing = kFacingDown;
    cursor.y = std::min(cursor.y + 1, map.m_nHeight - 1);
  }
  const cEdEventPage* page = ActivePage(map.FindEvent(cursor.x, cursor.y), state);
  const cEdMapChip* chip = ChipAt(map, cursor.x, cursor.y);
  // An active page decides alone. A page that is not a wall lets the marker onto an impassable
  // chip, and a wall blocks even on a passable one.
  const bool blocked = page ? page->m_nType == cEdEventPage::kWall
                            : chip != nullptr && chip->m_bImpassable != 0;
  if (blocked) {
    // The facing has already turned, but it reaches the play state only for an accepted step.
    cursor = previous;
    return step;
  }
  step.accepted = true;
  state.m_nMapFacing = facing;
  return step;
}

MapAction MapFrameAction(const cEdEventPage* page, const cSaveData& state, int buttons) {
  if (IsWorldPage(page)) {
    // A world that is not open asks for entry on every frame the marker stands on it, whatever the
    // buttons.
    if (!WorldOpen(*page, state)) return MapAction::kAskEntry;
    if (buttons & kButton1) {
      // A cleared world whose page does not allow replay ignores button 1, and with it button 2,
      // for that frame.
      if (WorldCleared(*page, state) && !page->m_bPlayCleared) return MapAction::kIgnore;
      return MapAction::kAskEntry;
    }
  }
  return (buttons & kButton2) ? MapAction::kWorldMenu : MapAction::kStay;
}

EntryAction EntryChoiceAction(int buttons, int row, bool stageLoaded) {
  if (buttons & kButton1) {
    // Button 1 is tested before button 2. Row 1, or row 0 without a loaded stage, declines.
    return row == 0 && stageLoaded ? EntryAction::kStart : EntryAction::kDecline;
  }
  return (buttons & kButton2) ? EntryAction::kDecline : EntryAction::kNone;
}

void DeclineEntry(const cEdEventPage& page, const cSaveData& state, MapCursor& cursor,
                  const MapCursor& previous) {
  if (!WorldOpen(page, state)) cursor = previous;
}

ArrivalAction ArriveOnWorld(const cEdEventPage& page, cSaveData& state, int previousScene,
                            MapCursor& cursor) {
  // The miss flag is consumed here, so only the first arrival after a miss returns the marker.
  if (state.m_bReturnAfterMiss) {
    state.m_bReturnAfterMiss = 0;
    if (!WorldCleared(page, state)) {
      cursor.x = state.m_nReturnX;
      cursor.y = state.m_nReturnY;
    }
    return ArrivalAction::kNone;
  }
  // Coming back from the world menu onto a closed world does not force entry into its stage.
  if (previousScene != kSceneWorldMenu && !WorldOpen(page, state)) {
    return ArrivalAction::kEnterStage;
  }
  return ArrivalAction::kNone;
}

void SetUpWorldStage(cSaveData& state, const cEdSystem& system, const cEdEventPage& page,
                     const std::string& loadedPath) {
  state.SetStagePath(loadedPath.c_str());
  state.m_nWorld = page.m_nWorld;
  state.m_nArea = 1;
  if (system.m_bStoryShareLives) {
    // With shared lives the entry count is the current lives plus one (3 lives give 4). Infinite
    // story lives give kInfiniteLives instead.
    state.m_nLivesOnEntry = system.m_vnInfinite[kGenreStory] ? kInfiniteLives : state.m_nLives + 1;
  } else {
    state.m_nLivesOnEntry = system.m_vnLives[kGenreStory];
  }
  // This stores the page's address, so the page has to stay in place while the play state points
  // to it.
  state.m_pCurrentPage = &page;
}

int LivesDigits(int lives) {
  if (lives == kInfiniteLives) return 1;
  char text[16];
  // snprintf returns the number of characters written, counting a minus sign: -5 gives 2 and 120
  // gives 3.
  return std::snprintf(text, sizeof(text), "%d", lives);
}

// Each digit is 16 pixels wide: 12 lives give 2 digits and a left edge of 573.
int LivesBoxX(int lives) { return 605 - 16 * LivesDigits(lives); }
