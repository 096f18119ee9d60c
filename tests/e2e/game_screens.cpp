// Game.exe's menus read from the screen, and the steps that drive them.
#include "tests/e2e/game_screens.h"

namespace e2e {

namespace {

// The game's bitmaps in the run's copy: the accessory sheet, and the palette whose top
// left pixel is the colour the game leaves out of keyed copies.
constexpr char kAccessorySheet[] = "bmp\\Accessory.bmp";
constexpr char kPaletteFile[] = "bmp\\plt\\Palette.bmp";
// The word sheet of the play screen's banners, and the play screen's status bar (drawn at
// the top of the screen, 20 pixels high, its items from some pixels in).
constexpr char kWordSheet[] = "bmp\\Word.bmp";
constexpr char kStatusBar[] = "bmp\\StatusWindow.bmp";
constexpr int kStatusBarEnd = 4, kStatusBarHeight = 20;
// The time-limit counter: three cells of 32 pixels from (272, 24), its digits the row of
// the word sheet at y 160.
constexpr int kTimeX = 272, kTimeY = 24, kTimeCell = 32, kTimeCells = 3, kTimeDigitsY = 160;

// The world map's marker: its place on the screen and, for each way it faces, the first of
// its two pictures in the accessory sheet (the second is 32 pixels to the right).
constexpr int kMarkerX = 288, kMarkerY = 224;
constexpr POINT kMarkerPictures[] = {{0, 64}, {64, 64}, {64, 96}, {0, 96}};

// A frame that read a key before its release shows its move a few frames' time later at
// the latest, also when the game runs frames back to back to catch up after a stall (a
// held key then repeats sooner than its repeat delay suggests): the row the cursor reached
// counts once it has stayed there this long.
constexpr DWORD kSettleMs = 300;

// How far a cursor's row is moved at most before MoveCursor gives up: every row twice,
// so that a few presses the game took twice are taken back.
int MoveLimit(const GameMenu& menu) { return 2 * menu.rows + 4; }

}  // namespace

const Sprite& GameScreens::BitmapPart(const std::string& file, int x, int y, int width,
                                      int height) {
  if (!keyRead_) {
    Picture corner;
    if (ReadBitmap(run_.Path(kPaletteFile), 0, 0, 1, 1, &corner)) key_ = corner.Pixel(0, 0);
    keyRead_ = true;
  }
  const std::string id = file + ":" + std::to_string(x) + "," + std::to_string(y) + "," +
                         std::to_string(width) + "," + std::to_string(height);
  auto found = sprites_.find(id);
  if (found == sprites_.end()) {
    Sprite sprite;
    sprite.key = key_;
    if (!ReadBitmap(run_.Path(file), x, y, width, height, &sprite.picture)) {
      sprite.picture = Picture();
    }
    found = sprites_.emplace(id, std::move(sprite)).first;
  }
  return found->second;
}

bool GameScreens::Shows(const Picture& picture, int sheetX, int sheetY, int size, int left,
                        int top) {
  return ShowsSprite(picture, BitmapPart(kAccessorySheet, sheetX, sheetY, size, size), left, top);
}

bool GameScreens::ShowsWord(const Picture& picture, const GameWord& word) {
  return ShowsSprite(picture,
                     BitmapPart(kWordSheet, word.sheetX, word.sheetY, word.width, word.height),
                     word.x, word.y);
}

bool GameScreens::ShowsStatusBar(const Picture& picture) {
  return ShowsSprite(picture, BitmapPart(kStatusBar, 0, 0, kStatusBarEnd, kStatusBarHeight), 0, 0);
}

bool GameScreens::ShowsMarker(const Picture& picture, MarkerFacing facing) {
  for (int way = 0; way < 4; ++way) {
    if (facing != MarkerFacing::kAny && static_cast<int>(facing) != way) continue;
    for (int step = 0; step < 2; ++step) {
      const POINT at = kMarkerPictures[way];
      if (Shows(picture, at.x + 32 * step, at.y, 32, kMarkerX, kMarkerY)) return true;
    }
  }
  return false;
}

int GameScreens::TimeLeft(const Picture& picture) {
  // Numbers of fewer digits are centred in the three cells.
  for (int digits = kTimeCells; digits >= 1; --digits) {
    const int left = kTimeX + (kTimeCells - digits) * kTimeCell / 2;
    int value = 0;
    for (int i = 0; i < digits && value >= 0; ++i) {
      int found = -1;
      for (int d = 0; d < 10 && found < 0; ++d) {
        const Sprite& digit =
            BitmapPart(kWordSheet, d * kTimeCell, kTimeDigitsY, kTimeCell, kTimeCell);
        if (ShowsSprite(picture, digit, left + i * kTimeCell, kTimeY)) found = d;
      }
      value = found < 0 ? -1 : value * 10 + found;
    }
    if (value >= 0) return value;
  }
  return -1;
}

int GameScreens::CursorRow(const Picture& picture, const GameMenu& menu) {
  const Sprite& cursor =
      BitmapPart(kAccessorySheet, menu.sheetX, menu.sheetY, menu.size, menu.size);
  for (int row = 0; row < menu.rows; ++row) {
    if (ShowsSprite(picture, cursor, menu.x, menu.y + row * menu.rowHeight)) return row;
  }
  return -1;
}

int GameScreens::CursorRowNow(const GameMenu& menu) {
  Picture picture;
  if (!CaptureClient(run_.Window(), &picture)) return -1;
  return CursorRow(picture, menu);
}

testing::AssertionResult GameScreens::WaitForScreen(
    const std::string& what, const std::function<bool(const Picture&)>& shows, DWORD timeoutMs) {
  return run_.WaitFor(what, [&] {
    Picture picture;
    return CaptureClient(run_.Window(), &picture) && shows(picture);
  }, timeoutMs);
}

testing::AssertionResult GameScreens::WaitForMenu(const GameMenu& menu, int* row,
                                                  DWORD timeoutMs) {
  int seen = -1;
  testing::AssertionResult shown = run_.WaitFor(std::string(menu.name) + " with its cursor", [&] {
    seen = CursorRowNow(menu);
    return seen >= 0;
  }, timeoutMs);
  if (shown && row) *row = seen;
  return shown;
}

testing::AssertionResult GameScreens::PressUntilScreen(
    WORD key, const std::string& what, const std::function<bool(const Picture&)>& shows,
    DWORD timeoutMs) {
  return run_.PressUntil(key, [&] {
    Picture picture;
    return CaptureClient(run_.Window(), &picture) && shows(picture);
  }, what, timeoutMs);
}

testing::AssertionResult GameScreens::MoveCursor(const GameMenu& menu, int row) {
  int at = -1;
  for (int step = 0; step <= MoveLimit(menu); ++step) {
    testing::AssertionResult shown = WaitForMenu(menu, &at);
    if (!shown) return shown;
    if (at == row && Stays(menu, row)) return testing::AssertionSuccess();
    if (at == row) continue;
    const int from = at;
    const WORD key = from < row ? VK_DOWN : VK_UP;
    testing::AssertionResult moved = run_.PressStep(key, [&] {
      at = CursorRowNow(menu);
      return at >= 0 && at != from;
    }, std::string(menu.name) + "'s cursor to leave row " + std::to_string(from));
    if (!moved) return moved;
  }
  return testing::AssertionFailure() << menu.name << "'s cursor did not settle on row " << row
                                     << " (last seen on row " << at << ")";
}

bool GameScreens::Stays(const GameMenu& menu, int row) {
  const DWORD start = ::GetTickCount();
  while (::GetTickCount() - start < kSettleMs) {
    const int at = CursorRowNow(menu);
    if (at >= 0 && at != row) return false;
    ::Sleep(10);
  }
  return true;
}

testing::AssertionResult GameScreens::Choose(const GameMenu& menu, int row,
                                             const std::function<bool()>& done,
                                             const std::string& what) {
  testing::AssertionResult moved = MoveCursor(menu, row);
  if (!moved) return moved;
  return run_.PressUntil('Z', done, what);
}

testing::AssertionResult GameScreens::Choose(const GameMenu& menu, int row) {
  // Two looks in a row without the cursor on the row: a picture read while the game was
  // still copying its frame to the window is not taken for the next screen.
  int missing = 0;
  return Choose(menu, row, [&] {
    missing = CursorRowNow(menu) == row ? 0 : missing + 1;
    return missing >= 2;
  }, std::string(menu.name) + " to take row " + std::to_string(row));
}

}  // namespace e2e
