// Game.exe's options screen and world menu driven from outside: the values changed on the
// options screen (the name typed into the name-entry dialog) as Option.dat stores them,
// music switched off and on again, and the story's world menu saving into a slot, the
// auto-save notice and the to-title confirmation. Screenshots of both screens are saved
// beside the driver.
#include <gtest/gtest.h>

#include <windows.h>

#include <initializer_list>
#include <string>

#include "tests/e2e/driver.h"
#include "tests/e2e/game_scenario.h"
#include "tests/e2e/game_screens.h"
#include "tests/support/le_bytes.h"

namespace {

using e2e::Dialog;
using e2e::GameProgram;
using e2e::GameRun;
using e2e::kStartMs;
using e2e::Match;
using e2e::StartAs;
using e2e::WindowIni;

// The rows of the default title menu and of the options screen.
constexpr int kTitleNewStoryRow = 0;
constexpr int kTitleContinueRow = 1;
constexpr int kTitleOptionsRow = 5;
constexpr int kColourRow = 0, kMusicRow = 1, kVolumeRow = 2, kRegistrationRow = 3, kNameRow = 4;
// The world menu's rows, and the rows of its two-row choices ("yes" over "no").
constexpr int kSaveRow = 0, kAutoSaveRow = 1, kToTitleRow = 3;
constexpr int kYes = 0, kNo = 1;
// The options screen's values: from x 208 on the row of their item.
constexpr int kValueX = 208;
// The story's save slot 1.
constexpr char kSlot1[] = "user_data\\story\\Story01.dat";

// Option.dat as the game writes it: the version, the block of four values and the name.
std::string OptionBytes(int colour, int bgm, int volume, int mode, const std::string& name) {
  return Le32(690) + Le32(4) + Le32(colour) + Le32(bgm) + Le32(volume) + Le32(mode) + Le32(1) +
         Le32(static_cast<uint32_t>(name.size() + 1)) + name + '\0';
}

// Waits until a file of the run holds exactly these bytes.
testing::AssertionResult WaitForBytes(GameRun& run, const std::string& path,
                                      const std::string& bytes) {
  return run.WaitFor(path + " holding the expected bytes",
                     [&] { return run.ReadFile(path).value_or("") == bytes; });
}

// Whether any pixel of a band of rows differs (a value's digit can change between the
// sample points).
bool BandDiffers(const e2e::Picture& a, const e2e::Picture& b, int x0, int y0, int height) {
  if (a.width != b.width || a.height != b.height) return true;
  for (int y = y0; y < y0 + height; ++y) {
    for (int x = x0; x < a.width; ++x) {
      if (!e2e::ColourNear(a.Pixel(x, y), b.Pixel(x, y), 8)) return true;
    }
  }
  return false;
}
bool AnyPixelDiffers(const e2e::Picture& a, const e2e::Picture& b) {
  return BandDiffers(a, b, 0, 0, a.height);
}

// One option changed on the options screen: its item chosen, each key pressed once (a
// step: a value changes again while its key is held) until the value on its row shows a
// change, and the change ended with `end` (Z keeps it, X restores the value from before).
testing::AssertionResult ChangeOption(GameRun& run, e2e::GameScreens& screens, int row,
                                      std::initializer_list<WORD> keys, WORD end) {
  testing::AssertionResult chosen =
      screens.Choose(e2e::kOptionItems, row,
                     [&] { return screens.CursorRowNow(e2e::kOptionValue) == row; },
                     "the option's value to take the keys");
  if (!chosen) return chosen;
  const int top = e2e::kOptionValue.y + row * e2e::kOptionValue.rowHeight;
  for (WORD key : keys) {
    e2e::Picture before;
    if (!run.Screenshot("", &before)) return testing::AssertionFailure() << "no screenshot";
    testing::AssertionResult changed = run.PressStep(key, [&] {
      e2e::Picture now;
      return e2e::CaptureClient(run.Window(), &now) && BandDiffers(before, now, kValueX, top, 16);
    }, "the option's value to change");
    if (!changed) return changed;
  }
  return run.PressUntil(end, [&] { return screens.CursorRowNow(e2e::kOptionItems) == row; },
                        "the options' items to take the keys again");
}

// Presses a key until the menu shows its cursor (the screen or level it leads to).
testing::AssertionResult PressUntilMenu(GameRun& run, e2e::GameScreens& screens, WORD key,
                                        const e2e::GameMenu& menu) {
  return run.PressUntil(key, [&] { return screens.CursorRowNow(menu) >= 0; },
                        std::string(menu.name) + " after key " + std::to_string(key));
}

// Waits for the menu and saves its settled picture.
testing::AssertionResult Settled(GameRun& run, e2e::GameScreens& screens,
                                 const e2e::GameMenu& menu, e2e::Picture* picture,
                                 const std::string& path = "") {
  testing::AssertionResult shown = screens.WaitForMenu(menu);
  if (!shown) return shown;
  return run.Screenshot(path, picture);
}

void ExpectNoIndexErrors(const GameRun& run) {
  EXPECT_FALSE(run.HasLine("err V[", Match::Start));
  EXPECT_FALSE(run.HasLine("err L[", Match::Start));
}

class GameMenuOptionsTest : public testing::Test {
 protected:
  // Starts the game windowed on a drawing path as the editor does and waits for the
  // title menu, whose picture goes to title_.
  void StartWindowed(GameRun& run, e2e::GameScreens& screens, int direct3d = 0) {
    ASSERT_TRUE(run.MakeCopy());
    ASSERT_TRUE(run.WriteFile("System.ini", WindowIni(direct3d)));
    ASSERT_TRUE(run.Start(StartAs::Editor));
    ASSERT_TRUE(run.WaitForWindow(kStartMs));
    ASSERT_TRUE(run.WaitForLine("Mode : Window", Match::Whole, kStartMs));
    ASSERT_TRUE(Settled(run, screens, e2e::kTitleMenu, &title_));
  }

  e2e::EditorWindow editor_;
  e2e::Picture title_;
};

TEST_F(GameMenuOptionsTest, OptionsChangedAndSaved) {
  GameRun run(GameProgram("menu_options"));
  e2e::GameScreens screens(run);
  StartWindowed(run, screens);
  // The title's options item.
  ASSERT_TRUE(screens.Choose(e2e::kTitleMenu, kTitleOptionsRow));
  e2e::Picture page;
  ASSERT_TRUE(Settled(run, screens, e2e::kOptionItems, &page, "menu_options_page.png"));

  // Colour: 0 down to 23, then up twice to 1.
  ASSERT_TRUE(ChangeOption(run, screens, kColourRow, {VK_DOWN, VK_UP, VK_UP}, 'Z'));
  // Volume: 7 down to 5; a change to 6 cancelled keeps 5.
  ASSERT_TRUE(ChangeOption(run, screens, kVolumeRow, {VK_DOWN, VK_DOWN}, 'Z'));
  ASSERT_TRUE(ChangeOption(run, screens, kVolumeRow, {VK_UP}, 'X'));
  // Registration mode: 0 down to 3.
  ASSERT_TRUE(ChangeOption(run, screens, kRegistrationRow, {VK_DOWN}, 'Z'));
  // The ranking name: the dialog opens with the name selected; typing replaces it, and a
  // fourth character is refused (Option.dat below holds three).
  ASSERT_TRUE(screens.Choose(e2e::kOptionItems, kNameRow, [&] { return run.DialogOpening(); },
                             "the name-entry dialog"));
  Dialog entry;
  ASSERT_TRUE(run.WaitForDialog("", &entry));
  ASSERT_TRUE(entry.PressKeys({'K', 'O', 'R', 'V'}));
  ASSERT_TRUE(run.WaitFor("the name \"kor\" in the name field",
                          [&] { return entry.Text(1003) == "kor"; }));
  ASSERT_TRUE(entry.PressKeys({VK_RETURN}));
  ASSERT_TRUE(entry.WaitForClose());
  e2e::Picture changed;
  ASSERT_TRUE(Settled(run, screens, e2e::kOptionItems, &changed, "menu_options_changed.png"));
  // Music off, then back to the title with the cancel button.
  ASSERT_TRUE(ChangeOption(run, screens, kMusicRow, {VK_UP}, 'Z'));
  ASSERT_TRUE(PressUntilMenu(run, screens, 'X', e2e::kTitleMenu));
  int row = -1;
  ASSERT_TRUE(screens.WaitForMenu(e2e::kTitleMenu, &row));
  EXPECT_EQ(row, kTitleOptionsRow) << "the title reopens on the options row";
  EXPECT_TRUE(WaitForBytes(run, "user_data\\Option.dat", OptionBytes(1, 0, 5, 3, "kor")));

  // Again, from the title's options row: music on again.
  ASSERT_TRUE(screens.Choose(e2e::kTitleMenu, kTitleOptionsRow));
  ASSERT_TRUE(ChangeOption(run, screens, kMusicRow, {VK_DOWN}, 'Z'));
  ASSERT_TRUE(PressUntilMenu(run, screens, 'X', e2e::kTitleMenu));
  EXPECT_TRUE(WaitForBytes(run, "user_data\\Option.dat", OptionBytes(1, 1, 5, 3, "kor")));
  EXPECT_TRUE(run.Running());

  ASSERT_TRUE(run.Close());
  ASSERT_TRUE(run.WaitForExit());
  EXPECT_EQ(editor_.NoticeText(), "1/1 0/1");
  ExpectNoIndexErrors(run);

  // The values read back at the next start: the same page but for the values.
  GameRun again(GameProgram("menu_options"));
  e2e::GameScreens againScreens(again);
  ASSERT_TRUE(again.Start(StartAs::Player));
  ASSERT_TRUE(again.WaitForWindow(kStartMs));
  ASSERT_TRUE(againScreens.Choose(e2e::kTitleMenu, kTitleOptionsRow));
  e2e::Picture reread;
  ASSERT_TRUE(Settled(again, againScreens, e2e::kOptionItems, &reread, "menu_options_reread.png"));
  EXPECT_LT(e2e::PictureDifference(page, reread), 0.1);
  EXPECT_TRUE(AnyPixelDiffers(page, reread));
  ASSERT_TRUE(again.Close());
  ASSERT_TRUE(again.WaitForExit());
  EXPECT_TRUE(WaitForBytes(again, "user_data\\Option.dat", OptionBytes(1, 1, 5, 3, "kor")));
}

TEST_F(GameMenuOptionsTest, TheWorldMenuSavesIntoASlot) {
  GameRun run(GameProgram("menu_world"));
  e2e::GameScreens screens(run);
  StartWindowed(run, screens);
  // A new story, then the world menu from the map.
  ASSERT_TRUE(screens.Choose(e2e::kTitleMenu, kTitleNewStoryRow));
  ASSERT_TRUE(screens.WaitForScreen("the world map's marker",
                                    [&](const e2e::Picture& p) { return screens.ShowsMarker(p); }));
  ASSERT_TRUE(PressUntilMenu(run, screens, 'X', e2e::kWorldMenu));
  e2e::Picture menu;
  ASSERT_TRUE(Settled(run, screens, e2e::kWorldMenu, &menu, "menu_world_directdraw.png"));

  // Auto-save with nothing saved yet: the notice alone, without the menu box; either
  // button closes it and nothing is written.
  ASSERT_TRUE(screens.MoveCursor(e2e::kWorldMenu, kAutoSaveRow));
  ASSERT_TRUE(run.Screenshot("", &menu));
  ASSERT_TRUE(screens.Choose(e2e::kWorldMenu, kAutoSaveRow));
  e2e::Picture notice;
  ASSERT_TRUE(run.Screenshot("menu_world_notice.png", &notice));
  const uint32_t background = notice.Pixel(4, 4);
  EXPECT_EQ(notice.Pixel(270, 196), background);  // inside the menu box's frame
  EXPECT_EQ(menu.Pixel(4, 4), background);
  EXPECT_NE(menu.Pixel(270, 196), background);
  ASSERT_TRUE(PressUntilMenu(run, screens, 'Z', e2e::kWorldMenu));
  e2e::Picture back;
  ASSERT_TRUE(run.Screenshot("", &back));
  EXPECT_LT(e2e::PictureDifference(menu, back), 0.002);
  EXPECT_FALSE(run.FileExists(kSlot1));

  // Save: the slot list opens on slot 1; its confirmation opens on "no".
  ASSERT_TRUE(screens.Choose(e2e::kWorldMenu, kSaveRow,
                             [&] { return screens.CursorRowNow(e2e::kSlotList) >= 0; },
                             "the slot list"));
  int row = -1;
  e2e::Picture slots;
  ASSERT_TRUE(Settled(run, screens, e2e::kSlotList, &slots, "menu_world_slots.png"));
  ASSERT_TRUE(screens.WaitForMenu(e2e::kSlotList, &row));
  EXPECT_EQ(row, 0);
  ASSERT_TRUE(screens.Choose(e2e::kSlotList, 0,
                             [&] { return screens.CursorRowNow(e2e::kSaveConfirmation) >= 0; },
                             "the save confirmation"));
  ASSERT_TRUE(screens.WaitForMenu(e2e::kSaveConfirmation, &row));
  EXPECT_EQ(row, kNo);
  ASSERT_TRUE(screens.MoveCursor(e2e::kSaveConfirmation, kYes));
  ASSERT_TRUE(run.Screenshot("menu_world_confirm.png"));
  ASSERT_TRUE(screens.Choose(e2e::kSaveConfirmation, kYes,
                             [&] { return run.ReadFile(kSlot1).value_or("").size() >= 112; },
                             "the save of slot 1"));
  const std::string saved = *run.ReadFile(kSlot1);
  EXPECT_EQ(At32(saved, 0), 690u);
  EXPECT_GE(At32(saved, 4), 26u);
  EXPECT_EQ(At32(saved, 8 + 4 * 24), 0u);  // the last slot: slot 1
  EXPECT_EQ(At32(saved, 8 + 4 * 25), 0u);  // auto-save still off

  // Back to the menu; "to the title" opens on "no": an immediate decide stays.
  ASSERT_TRUE(screens.WaitForMenu(e2e::kSlotList));
  ASSERT_TRUE(PressUntilMenu(run, screens, 'X', e2e::kWorldMenu));
  ASSERT_TRUE(screens.Choose(e2e::kWorldMenu, kToTitleRow,
                             [&] { return screens.CursorRowNow(e2e::kToTitleChoice) >= 0; },
                             "the to-title confirmation"));
  ASSERT_TRUE(screens.WaitForMenu(e2e::kToTitleChoice, &row));
  EXPECT_EQ(row, kNo);
  ASSERT_TRUE(run.Screenshot("menu_world_to_title.png"));
  ASSERT_TRUE(PressUntilMenu(run, screens, 'Z', e2e::kWorldMenu));
  ASSERT_TRUE(screens.Choose(e2e::kWorldMenu, kToTitleRow,
                             [&] { return screens.CursorRowNow(e2e::kToTitleChoice) >= 0; },
                             "the to-title confirmation"));
  ASSERT_TRUE(screens.Choose(e2e::kToTitleChoice, kYes,
                             [&] { return screens.CursorRowNow(e2e::kTitleMenu) >= 0; },
                             "the title"));
  e2e::Picture title;
  ASSERT_TRUE(Settled(run, screens, e2e::kTitleMenu, &title));
  EXPECT_LT(e2e::PictureDifference(title_, title), 0.02);

  // "つづきから" lists slot 1 as used: its row shows the save time, which the unused
  // row below it does not.
  ASSERT_TRUE(screens.Choose(e2e::kTitleMenu, kTitleContinueRow,
                             [&] { return screens.CursorRowNow(e2e::kSlotList) >= 0; },
                             "the slot list"));
  e2e::Picture list;
  ASSERT_TRUE(Settled(run, screens, e2e::kSlotList, &list, "menu_world_continue.png"));
  int differing = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 200; x < 460; ++x) {
      if (!e2e::ColourNear(list.Pixel(x, 162 + y), list.Pixel(x, 178 + y), 8)) ++differing;
    }
  }
  EXPECT_GT(differing, 100);
  ASSERT_TRUE(PressUntilMenu(run, screens, 'X', e2e::kTitleMenu));

  ASSERT_TRUE(run.Close());
  ASSERT_TRUE(run.WaitForExit());
  ExpectNoIndexErrors(run);
}

TEST_F(GameMenuOptionsTest, BothScreensOnDirect3D) {
  GameRun run(GameProgram("menu_direct3d"));
  e2e::GameScreens screens(run);
  StartWindowed(run, screens, 1);
  ASSERT_TRUE(screens.Choose(e2e::kTitleMenu, kTitleOptionsRow));
  ASSERT_TRUE(Settled(run, screens, e2e::kOptionItems, nullptr, "menu_options_direct3d.png"));
  ASSERT_TRUE(PressUntilMenu(run, screens, 'X', e2e::kTitleMenu));
  ASSERT_TRUE(screens.Choose(e2e::kTitleMenu, kTitleNewStoryRow));
  ASSERT_TRUE(screens.WaitForScreen("the world map's marker",
                                    [&](const e2e::Picture& p) { return screens.ShowsMarker(p); }));
  ASSERT_TRUE(PressUntilMenu(run, screens, 'X', e2e::kWorldMenu));
  ASSERT_TRUE(Settled(run, screens, e2e::kWorldMenu, nullptr, "menu_world_direct3d.png"));
  EXPECT_TRUE(run.Dialogs().empty());
  EXPECT_TRUE(run.HasLine("Device ", Match::Start)) << "not on Direct3D";
  ASSERT_TRUE(run.Close());
  ASSERT_TRUE(run.WaitForExit());
  ExpectNoIndexErrors(run);
}

}  // namespace
