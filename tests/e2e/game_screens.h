// Game.exe's front-end screens as the driver reads them from the screen: where each menu
// draws its cursor (the rows, and the picture of the accessory sheet bmp\Accessory.bmp
// that marks the cursor's row, drawn with the program palette's colour key), and the steps
// that wait for a menu, move its cursor to a row and choose it. A step waits for what the
// screen shows before its key, and presses the key until the screen shows its effect, so
// that neither a slow frame nor a press landing before the screen takes keys throws the
// scenario off by a row.
//
//   e2e::GameScreens screens(run);
//   ASSERT_TRUE(screens.WaitForMenu(e2e::kTitleMenu));           // the fade-in is over
//   ASSERT_TRUE(screens.Choose(e2e::kTitleMenu, 3, [&] { return !run.Dialogs().empty(); },
//                              "the stage dialog"));
#ifndef KORVANE_TESTS_E2E_GAME_SCREENS_H_
#define KORVANE_TESTS_E2E_GAME_SCREENS_H_

#include <functional>
#include <map>
#include <string>

#include "tests/e2e/driver.h"

namespace e2e {

// A menu's cursor: `rows` rows of `rowHeight` pixels from (x, y), the cursor a square of
// `size` pixels taken from (sheetX, sheetY) of the accessory sheet.
struct GameMenu {
  const char* name;
  int x;
  int y;
  int rowHeight;
  int rows;
  int sheetX;
  int sheetY;
  int size;
};
// The title menu of the default project (seven items).
constexpr GameMenu kTitleMenu = {"the title menu", 192, 240, 32, 7, 0, 0, 32};
// The challenge list (ten rows a page).
constexpr GameMenu kChallengeList = {"the challenge list", 32, 160, 32, 10, 0, 0, 32};
// The options screen's items, and the value being changed (its cursor beside the values).
constexpr GameMenu kOptionItems = {"the option items", 48, 96, 16, 6, 64, 0, 16};
constexpr GameMenu kOptionValue = {"the option value", 192, 96, 16, 6, 64, 0, 16};
// The world menu's items and its slot list (ten rows a page). Its two-row choices ("yes"
// over "no") have their cursor column at the left of their words, which are centred on
// x 320: the save confirmation (words 12 and 13 of the default project, seven characters
// at most, and the column: 8 × 16 pixels wide) and "to the title" (words 17 and 18, the
// same width).
constexpr GameMenu kWorldMenu = {"the world menu", 264, 192, 16, 4, 64, 0, 16};
constexpr GameMenu kSlotList = {"the slot list", 152, 160, 16, 10, 64, 0, 16};
constexpr GameMenu kSaveConfirmation = {"the save confirmation", 256, 400, 16, 2, 64, 0, 16};
constexpr GameMenu kToTitleChoice = {"the to-title confirmation", 256, 224, 16, 2, 64, 0, 16};
// The world map's stage-entry choice, centred on x 304 (words 10 and 11, 8 × 16 pixels).
constexpr GameMenu kStageEntryChoice = {"the stage-entry choice", 240, 260, 16, 2, 64, 0, 16};

// A word of the word sheet (bmp\Word.bmp) at its place on the play screen: the banners.
struct GameWord {
  const char* name;
  int sheetX, sheetY, width, height;
  int x, y;
};
constexpr GameWord kWordReplay = {"REPLAY", 0, 32, 128, 32, 256, 224};
constexpr GameWord kWordClear = {"CLEAR!", 0, 64, 128, 32, 256, 192};

// The ways the world map's marker faces.
enum class MarkerFacing { kDown, kUp, kLeft, kRight, kAny };

class GameScreens {
 public:
  explicit GameScreens(GameRun& run) : run_(run) {}

  // A part of one of the game's bitmaps in the run's copy (bmp\...) as the game draws it;
  // an empty picture when the bitmap cannot be read (nothing then shows it).
  const Sprite& BitmapPart(const std::string& file, int x, int y, int width, int height);
  // Whether the picture shows a square of the accessory sheet with its top left corner at
  // (left, top).
  bool Shows(const Picture& picture, int sheetX, int sheetY, int size, int left, int top);
  // Whether the picture shows a word of the word sheet whole at its place.
  bool ShowsWord(const Picture& picture, const GameWord& word);
  // The time left that the play screen's time-limit counter shows (its digits of the word
  // sheet centred in three cells from (272, 24)), or -1 when it shows none.
  int TimeLeft(const Picture& picture);
  // Whether the picture shows the play screen's status bar (its left end, which no item
  // covers) in its own colours: play runs with its fade-in over.
  bool ShowsStatusBar(const Picture& picture);
  // Whether the picture shows the world map's marker at its place (288, 224) facing that
  // way (either picture of its walk), or any way.
  bool ShowsMarker(const Picture& picture, MarkerFacing facing = MarkerFacing::kAny);
  // The row of the menu on which the picture shows its cursor, or -1.
  int CursorRow(const Picture& picture, const GameMenu& menu);
  // The row of the menu on which the game window shows its cursor now, or -1.
  int CursorRowNow(const GameMenu& menu);

  // Waits until the game window shows a picture for which `shows` holds.
  testing::AssertionResult WaitForScreen(const std::string& what,
                                         const std::function<bool(const Picture&)>& shows,
                                         DWORD timeoutMs = kWaitMs);
  // Waits until the menu shows its cursor (its screen has faded in and takes keys); the
  // row goes to *row.
  testing::AssertionResult WaitForMenu(const GameMenu& menu, int* row = nullptr,
                                       DWORD timeoutMs = kWaitMs);
  // Presses a key until the game window shows a picture for which `shows` holds.
  testing::AssertionResult PressUntilScreen(WORD key, const std::string& what,
                                            const std::function<bool(const Picture&)>& shows,
                                            DWORD timeoutMs = kWaitMs);
  // Moves the menu's cursor to a row: up or down pressed a step at a time (GameRun::
  // PressStep) until the cursor shows on another row, until it stays on the row asked for
  // (a move the game made twice is taken back).
  testing::AssertionResult MoveCursor(const GameMenu& menu, int row);
  // MoveCursor, then Z (button 1) pressed until `done` holds (a dialog, a file, the next
  // screen), named by `what`.
  testing::AssertionResult Choose(const GameMenu& menu, int row, const std::function<bool()>& done,
                                  const std::string& what);
  // MoveCursor, then Z pressed until the cursor has left that row (the menu gave way to
  // the next screen or level).
  testing::AssertionResult Choose(const GameMenu& menu, int row);

 private:
  // Whether the cursor stays on the row for a few frames' time (a move the game made
  // twice shows by then).
  bool Stays(const GameMenu& menu, int row);

  GameRun& run_;
  bool keyRead_ = false;
  uint32_t key_ = 0;
  std::map<std::string, Sprite> sprites_;
};

}  // namespace e2e

#endif  // KORVANE_TESTS_E2E_GAME_SCREENS_H_
