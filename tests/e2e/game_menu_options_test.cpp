// Game.exe's options screen and world menu driven from outside: the values changed on the
// options screen (the name typed into the name-entry dialog) as Option.dat stores them,
// music switched off and on again, and the story's world menu saving into a slot, the
// auto-save notice and the to-title confirmation. Screenshots of both screens are saved
// beside the driver.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "tests/e2e/driver.h"
#include "tests/e2e/game_scenario.h"
#include "tests/support/le_bytes.h"

namespace {

using e2e::Dialog;
using e2e::GameProgram;
using e2e::GameRun;
using e2e::Match;
using e2e::StartAs;
using e2e::WindowIni;

constexpr DWORD kStartMs = 30000;
// A screen's fade-in or fade-out (about 26 frames) with time to spare.
constexpr DWORD kFadeMs = 1200;
// A key whose effect has not shown after this long was not seen by the game (a press
// seen late and pressed again would act twice, so this is generous).
constexpr DWORD kKeySeenMs = 10000;

// The rows of the default title menu and of the options screen.
constexpr int kTitleOptionsRow = 5;

// Option.dat as the game writes it: the version, the block of four values and the name.
std::string OptionBytes(int colour, int bgm, int volume, int mode, const std::string& name) {
  return Le32(690) + Le32(4) + Le32(colour) + Le32(bgm) + Le32(volume) + Le32(mode) + Le32(1) +
         Le32(static_cast<uint32_t>(name.size() + 1)) + name + '\0';
}

// Waits until a file of the run holds exactly these bytes.
testing::AssertionResult WaitForBytes(const GameRun& run, const std::string& path,
                                      const std::string& bytes, DWORD timeoutMs = 10000) {
  const DWORD start = ::GetTickCount();
  std::string seen = "(none)";
  while (::GetTickCount() - start < timeoutMs) {
    if (auto now = run.ReadFile(path)) {
      if (*now == bytes) return testing::AssertionSuccess();
      seen = std::to_string(now->size()) + " other bytes";
    }
    ::Sleep(100);
  }
  return testing::AssertionFailure() << path << " never held the expected bytes: " << seen;
}

// Waits for a picture that differs from `from` at `share` of the sample points; then lets
// the fade end and takes the settled picture (saved to `path` unless empty).
testing::AssertionResult WaitForChange(GameRun& run, const e2e::Picture& from,
                                       e2e::Picture* out, double share = 0.01,
                                       const std::string& path = "",
                                       DWORD timeoutMs = kStartMs) {
  return run.WaitForChange(from, out, share, kFadeMs, timeoutMs, path);
}

// Whether any pixel differs (a value's digit can change between the sample points).
bool AnyPixelDiffers(const e2e::Picture& a, const e2e::Picture& b) {
  if (a.width != b.width || a.height != b.height) return true;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (!e2e::ColourNear(a.Pixel(x, y), b.Pixel(x, y), 8)) return true;
    }
  }
  return false;
}

// Presses one key and waits until the screen shows its effect (any pixel changed). A frame of a busy machine can outlast a key's hold, so a key whose effect has
// not shown within kKeySeenMs was not seen: it is pressed again, up to three times.
testing::AssertionResult Step(GameRun& run, WORD key) {
  e2e::Picture before;
  if (!run.Screenshot("", &before)) return testing::AssertionFailure() << "no screenshot";
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!run.PressKeys({key}, 150)) return testing::AssertionFailure() << "key refused";
    const DWORD start = ::GetTickCount();
    e2e::Picture now;
    while (::GetTickCount() - start < kKeySeenMs) {
      if (e2e::CaptureClient(run.Window(), &now) && AnyPixelDiffers(before, now)) {
        ::Sleep(150);
        return testing::AssertionSuccess();
      }
      ::Sleep(30);
    }
  }
  return testing::AssertionFailure() << "key " << key << " showed no effect";
}

// Step for each key in turn.
testing::AssertionResult Steps(GameRun& run, std::initializer_list<WORD> keys) {
  for (WORD key : keys) {
    testing::AssertionResult result = Step(run, key);
    if (!result) return result;
  }
  return testing::AssertionSuccess();
}

// Presses a key that changes the screen (a share of `share` of the sample points or
// more) and waits for the new screen to settle; pressed again when nothing changed.
testing::AssertionResult Transition(GameRun& run, WORD key, e2e::Picture* out,
                                    double share = 0.2, const std::string& path = "") {
  e2e::Picture before;
  if (!run.Screenshot("", &before)) return testing::AssertionFailure() << "no screenshot";
  testing::AssertionResult result = testing::AssertionFailure();
  for (int attempt = 0; attempt < 3 && !result; ++attempt) {
    if (!run.PressKeys({key}, 150)) return testing::AssertionFailure() << "key refused";
    result = WaitForChange(run, before, out, share, path, kKeySeenMs);
  }
  return result;
}

void ExpectNoIndexErrors(const GameRun& run) {
  EXPECT_FALSE(run.HasLine("err V[", Match::Start));
  EXPECT_FALSE(run.HasLine("err L[", Match::Start));
}

class GameMenuOptionsTest : public testing::Test {
 protected:
  void StartWindowed(GameRun& run) {
    ASSERT_TRUE(run.MakeCopy());
    ASSERT_TRUE(run.WriteFile("System.ini", WindowIni()));
    ASSERT_TRUE(run.Start(StartAs::Editor));
    ASSERT_TRUE(run.WaitForWindow(kStartMs));
    ASSERT_TRUE(run.WaitForLine("Mode : Window", Match::Whole, kStartMs));
    ASSERT_TRUE(WaitForChange(run, e2e::Picture(), &title_));
  }

  e2e::EditorWindow editor_;
  e2e::Picture title_;
};

TEST_F(GameMenuOptionsTest, OptionsChangedAndSaved) {
  GameRun run(GameProgram("menu_options"));
  StartWindowed(run);
  // The title's options item.
  for (int i = 0; i < kTitleOptionsRow; ++i) ASSERT_TRUE(Step(run, VK_DOWN));
  e2e::Picture page;
  ASSERT_TRUE(Transition(run, 'Z', &page, 0.2, "menu_options_page.png"));

  // Colour: 0 down to 23, then up twice to 1.
  ASSERT_TRUE(Steps(run, {'Z', VK_DOWN, VK_UP, VK_UP, 'Z'}));
  // Volume (row 2): 7 down to 5; a change to 6 cancelled keeps 5.
  ASSERT_TRUE(Steps(run, {VK_DOWN, VK_DOWN, 'Z', VK_DOWN, VK_DOWN, 'Z'}));
  ASSERT_TRUE(Steps(run, {'Z', VK_UP, 'X'}));
  // Registration mode (row 3): 0 down to 3.
  ASSERT_TRUE(Steps(run, {VK_DOWN, 'Z', VK_DOWN, 'Z'}));
  // The ranking name (row 4): the dialog opens with the name selected; typing replaces it,
  // and a fourth character is refused.
  ASSERT_TRUE(Step(run, VK_DOWN));
  ASSERT_TRUE(run.PressKeys({'Z'}, 150));
  Dialog entry;
  ASSERT_TRUE(run.WaitForDialog("", &entry));
  ASSERT_TRUE(entry.PressKeys({'K', 'O', 'R', 'V'}));
  EXPECT_EQ(entry.Text(1003), "kor");
  ASSERT_TRUE(entry.PressKeys({VK_RETURN}));
  ASSERT_TRUE(entry.WaitForClose());
  ::Sleep(500);
  ASSERT_TRUE(run.Screenshot("menu_options_changed.png"));
  // Music (row 1) off, then back to the title with the cancel button.
  ASSERT_TRUE(Steps(run, {VK_UP, VK_UP, VK_UP, 'Z', VK_UP, 'Z'}));
  e2e::Picture title;
  ASSERT_TRUE(Transition(run, 'X', &title));
  EXPECT_TRUE(WaitForBytes(run, "user_data\\Option.dat", OptionBytes(1, 0, 5, 3, "kor")));
  EXPECT_LT(e2e::PictureDifference(title_, title), 0.05);

  // Again, from the title's options row where the title reopens: music on again.
  ASSERT_TRUE(Transition(run, 'Z', &page));
  ASSERT_TRUE(Steps(run, {VK_DOWN, 'Z', VK_DOWN, 'Z'}));
  ASSERT_TRUE(Transition(run, 'X', &title));
  EXPECT_TRUE(WaitForBytes(run, "user_data\\Option.dat", OptionBytes(1, 1, 5, 3, "kor")));
  EXPECT_TRUE(run.Running());

  ASSERT_TRUE(run.Close());
  ASSERT_TRUE(run.WaitForExit());
  EXPECT_EQ(editor_.NoticeText(), "1/1 0/1");
  ExpectNoIndexErrors(run);

  // The values read back at the next start: the same page but for the values.
  GameRun again(GameProgram("menu_options"));
  ASSERT_TRUE(again.Start(StartAs::Player));
  ASSERT_TRUE(again.WaitForWindow(kStartMs));
  ASSERT_TRUE(WaitForChange(again, e2e::Picture(), &title));
  for (int i = 0; i < kTitleOptionsRow; ++i) ASSERT_TRUE(Step(again, VK_DOWN));
  e2e::Picture reread;
  ASSERT_TRUE(Transition(again, 'Z', &reread, 0.2, "menu_options_reread.png"));
  EXPECT_LT(e2e::PictureDifference(page, reread), 0.1);
  EXPECT_TRUE(AnyPixelDiffers(page, reread));
  ASSERT_TRUE(again.Close());
  ASSERT_TRUE(again.WaitForExit());
  EXPECT_TRUE(WaitForBytes(again, "user_data\\Option.dat", OptionBytes(1, 1, 5, 3, "kor")));
}

TEST_F(GameMenuOptionsTest, TheWorldMenuSavesIntoASlot) {
  GameRun run(GameProgram("menu_world"));
  StartWindowed(run);
  // A new story, then the world menu from the map.
  e2e::Picture map;
  ASSERT_TRUE(Transition(run, 'Z', &map));
  e2e::Picture menu;
  ASSERT_TRUE(Transition(run, 'X', &menu, 0.2, "menu_world_directdraw.png"));

  // Auto-save with nothing saved yet: the notice alone, without the menu box; either
  // button closes it and nothing is written.
  ASSERT_TRUE(Step(run, VK_DOWN));
  ASSERT_TRUE(run.Screenshot("", &menu));
  e2e::Picture notice;
  ASSERT_TRUE(Transition(run, 'Z', &notice, 0.002, "menu_world_notice.png"));
  const uint32_t background = notice.Pixel(4, 4);
  EXPECT_EQ(notice.Pixel(270, 196), background);  // inside the menu box's frame
  EXPECT_EQ(menu.Pixel(4, 4), background);
  EXPECT_NE(menu.Pixel(270, 196), background);
  e2e::Picture back;
  ASSERT_TRUE(Transition(run, 'Z', &back, 0.002));
  EXPECT_LT(e2e::PictureDifference(menu, back), 0.002);
  EXPECT_FALSE(run.FileExists("user_data\\story\\Story01.dat"));

  // Save (row 0): the slot list opens on slot 1; its confirmation opens on "no", so up
  // first, then decide.
  ASSERT_TRUE(Step(run, VK_UP));
  e2e::Picture slots;
  ASSERT_TRUE(Transition(run, 'Z', &slots, 0.02, "menu_world_slots.png"));
  ASSERT_TRUE(Steps(run, {'Z', VK_UP}));
  ASSERT_TRUE(run.Screenshot("menu_world_confirm.png"));
  ASSERT_TRUE(Step(run, 'Z'));
  ASSERT_TRUE(run.WaitForFile("user_data\\story\\Story01.dat", 112));
  const std::string saved = *run.ReadFile("user_data\\story\\Story01.dat");
  EXPECT_EQ(At32(saved, 0), 690u);
  EXPECT_GE(At32(saved, 4), 26u);
  EXPECT_EQ(At32(saved, 8 + 4 * 24), 0u);  // the last slot: slot 1
  EXPECT_EQ(At32(saved, 8 + 4 * 25), 0u);  // auto-save still off

  // Back to the menu; "to the title" (row 3) opens on "no": an immediate decide stays.
  ASSERT_TRUE(Transition(run, 'X', &back, 0.02));
  ASSERT_TRUE(Steps(run, {VK_DOWN, VK_DOWN, VK_DOWN}));
  e2e::Picture asking;
  ASSERT_TRUE(Transition(run, 'Z', &asking, 0.002, "menu_world_to_title.png"));
  e2e::Picture stayed;
  ASSERT_TRUE(Transition(run, 'Z', &stayed, 0.002));
  EXPECT_GT(e2e::PictureDifference(title_, stayed), 0.2);
  ASSERT_TRUE(Steps(run, {'Z', VK_UP}));
  e2e::Picture title;
  ASSERT_TRUE(Transition(run, 'Z', &title));
  EXPECT_LT(e2e::PictureDifference(title_, title), 0.02);

  // "つづきから" lists slot 1 as used: its row shows the save time, which the unused
  // row below it does not.
  ASSERT_TRUE(Step(run, VK_DOWN));
  e2e::Picture list;
  ASSERT_TRUE(Transition(run, 'Z', &list, 0.02, "menu_world_continue.png"));
  int differing = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 200; x < 460; ++x) {
      if (!e2e::ColourNear(list.Pixel(x, 162 + y), list.Pixel(x, 178 + y), 8)) ++differing;
    }
  }
  EXPECT_GT(differing, 100);
  ASSERT_TRUE(Transition(run, 'X', &title, 0.002));

  ASSERT_TRUE(run.Close());
  ASSERT_TRUE(run.WaitForExit());
  ExpectNoIndexErrors(run);
}

TEST_F(GameMenuOptionsTest, BothScreensOnDirect3D) {
  // Direct3D presents through OpenGL, which the screen read does not see under Wine and
  // Xvfb here: the screens must come up and run without a box; their pictures are saved.
  GameRun run(GameProgram("menu_direct3d"));
  ASSERT_TRUE(run.MakeCopy());
  ASSERT_TRUE(run.WriteFile("System.ini",
                            "Direct3D=1\nWindowMode=1\nBpp=0\nVSync=0\nShowFps=0\nExit\n"));
  ASSERT_TRUE(run.Start(StartAs::Editor));
  ASSERT_TRUE(run.WaitForWindow(kStartMs));
  ASSERT_TRUE(run.WaitForLine("Mode : Window", Match::Whole, kStartMs));
  ::Sleep(3000);
  for (int i = 0; i < kTitleOptionsRow; ++i) ASSERT_TRUE(run.PressKeys({VK_DOWN}, 150));
  ASSERT_TRUE(run.PressKeys({'Z'}, 150));
  ::Sleep(3000);
  ASSERT_TRUE(run.Screenshot("menu_options_direct3d.png"));
  ASSERT_TRUE(run.PressKeys({'X'}, 150));
  ::Sleep(3000);
  for (int i = 0; i < kTitleOptionsRow; ++i) ASSERT_TRUE(run.PressKeys({VK_UP}, 150));
  ASSERT_TRUE(run.PressKeys({'Z'}, 150));
  ::Sleep(3000);
  ASSERT_TRUE(run.PressKeys({'X'}, 150));
  ::Sleep(3000);
  ASSERT_TRUE(run.Screenshot("menu_world_direct3d.png"));
  EXPECT_TRUE(run.NoDialogWithin(500));
  EXPECT_TRUE(run.Running());
  ASSERT_TRUE(run.Close());
  ASSERT_TRUE(run.WaitForExit());
  ExpectNoIndexErrors(run);
}

}  // namespace
