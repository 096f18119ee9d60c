#pragma once
// The world map screen's rules over the records, apart from its pixels: which page of an
// event is active, when a world is cleared or open, whether a step of the marker is
// taken, the view that keeps the marker in place, what a frame's buttons do on the map
// and in the stage-entry choice, the arrival on the map after a stage, and the play
// state of a stage entered from the map.
//
// Numbers read from the map (chip numbers, world numbers, required worlds, variables,
// comparison codes) are checked where they are used: a chip number outside the chip list
// is no chip (it neither blocks nor draws), a world number outside the play state's world
// flags is not cleared, a required world or variable outside its list and an unknown
// comparison code make the page's condition false.
#include <cstdint>
#include <string>

class cEdEvent;
class cEdEventPage;
class cEdMapChip;
class cEdSystem;
class cEdWorldMap;
class cSaveData;

// The view: 20 × 15 cells of 32 pixels; the marker always stands at (288, 224), which is
// cell (9, 7) of the view.
constexpr int kMapCellSize = 32;
constexpr int kMapViewColumns = 20;
constexpr int kMapViewRows = 15;
constexpr int kMarkerX = 288;
constexpr int kMarkerY = 224;
constexpr int kMarkerColumn = 9;
constexpr int kMarkerRow = 7;

// The marker's facing, as the play state stores it.
enum MapFacing { kFacingDown, kFacingUp, kFacingLeft, kFacingRight };

// The marker's cell and pixel position.
struct MapCursor {
  int32_t x = 0;
  int32_t y = 0;
  int32_t px = kMarkerX;
  int32_t py = kMarkerY;
  bool operator==(const MapCursor& other) const {
    return x == other.x && y == other.y && px == other.px && py == other.py;
  }
  bool operator!=(const MapCursor& other) const { return !(*this == other); }
};

// The map cell shown at the view's top-left corner.
struct MapView {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const MapView& other) const { return x == other.x && y == other.y; }
  bool operator!=(const MapView& other) const { return !(*this == other); }
};
MapView ViewOf(const MapCursor& cursor);

// The first page of the event whose conditions hold for the play state: its appearance
// world cleared (when above 0), its variable compared with the page's value (when the
// variable is not 0; the comparison codes of conditions, CompareByOp) and
// the total score at least the page's. Null for no event or no such page.
const cEdEventPage* ActivePage(const cEdEvent* event, const cSaveData& state);

// A world is cleared when the play state's clear flag of its number is set; open when it
// is cleared or passable without clearing.
bool WorldCleared(const cEdEventPage& page, const cSaveData& state);
bool WorldOpen(const cEdEventPage& page, const cSaveData& state);
bool IsWorldPage(const cEdEventPage* page);

// The chip of a cell (the cell clamped onto the map), or null for a chip number outside
// the chip list.
const cEdMapChip* ChipAt(const cEdWorldMap& map, int x, int y);

// One frame's step of the marker on the direction bits (1 left, 2 right, 4 up, 8 down;
// only the first of left, right, up, down that is set acts).
struct MapStep {
  bool moved = false;     // a direction was reported
  bool accepted = false;  // the marker stands on the new cell (false when refused)
};
// With any direction the cursor becomes the previous cursor and the play state's return
// position; the facing turns and the cell moves by one, clamped at the map's edges. The
// step is refused, and the previous cursor put back, when the new cell has no active page
// and its chip blocks, or its active page is a wall. A taken step stores the facing in
// the play state.
MapStep StepMarker(cEdWorldMap& map, cSaveData& state, int directions, MapCursor& cursor,
                   MapCursor& previous, int32_t& facing);

// What the map state does with a frame on the cell's page.
enum class MapAction {
  kStay,       // draw the screen (ranking buttons act on a world)
  kAskEntry,   // the stage-entry choice
  kIgnore,     // nothing at all this frame
  kWorldMenu,  // button 2: the world menu
};
// On a world: one that is not open asks at once; button 1 asks too, except on a cleared
// world that is not playable again, where the frame is ignored. Then button 2 (on any
// cell) opens the world menu.
MapAction MapFrameAction(const cEdEventPage* page, const cSaveData& state, int buttons);

// The stage-entry choice: button 1 on row 0 with the stage loaded starts it; button 1
// otherwise, or button 2, declines.
enum class EntryAction { kNone, kStart, kDecline };
EntryAction EntryChoiceAction(int buttons, int row, bool stageLoaded);
// Declining: on a world that is not open the marker steps back to the previous cursor.
void DeclineEntry(const cEdEventPage& page, const cSaveData& state, MapCursor& cursor,
                  const MapCursor& previous);

// When the fade-in onto the map ends on a world.
enum class ArrivalAction {
  kNone,        // the map state
  kEnterStage,  // straight into the world's stage
};
// After a miss (the return flag, which is cleared) the marker goes back to the return
// position unless the world was cleared meanwhile; otherwise, unless the world menu was
// the screen before, a world that is not open is entered at once.
ArrivalAction ArriveOnWorld(const cEdEventPage& page, cSaveData& state, int previousScene,
                            MapCursor& cursor);

// The play state of a stage entered from the map, once the page's start stage was loaded
// from loadedPath: stage key, world number, area 1, lives on entry (carried over from the
// play state's lives when the System record shares lives, 999999 with infinite lives,
// else the story's initial lives) and the current page.
void SetUpWorldStage(cSaveData& state, const cEdSystem& system, const cEdEventPage& page,
                     const std::string& loadedPath);

// The lives box: the number of digits shown (1 for the infinite 999999, which shows
// "∞") and the box's left edge 605 − 16 × digits.
int LivesDigits(int lives);
int LivesBoxX(int lives);
