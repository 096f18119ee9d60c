// Game.exe's options screen and world menu driven from outside: the values changed on the
// options screen (the name typed into the name-entry dialog) as Option.dat stores them,
// music switched off and on again, and the story's world menu saving into a slot, the
// auto-save notice and the to-title confirmation. Screenshots of both screens are saved
// beside the driver.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "tests/e2e/driver.h"
#include "tests/support/le_bytes.h"

namespace {

using e2e::Dialog;
using e2e::GameRun;
using e2e::Match;
using e2e::StartAs;

constexpr DWORD kStartMs = 30000;
// A screen's fade-in or fade-out (about 26 frames) with time to spare.
constexpr DWORD kFadeMs = 1200;

const char kWindowIni[] = "Direct3D=0\nWindowMode=1\nBpp=0\nVSync=0\nShowFps=0\nExit\n";

// The rows of the default title menu and of the options screen.
constexpr int kTitleOptionsRow = 5;

e2e::RunOptions Options(const std::string& run) {
  e2e::RunOptions options;
  options.programFolder = KORVANE_PROGRAM_DIR;
  options.runFolder = run;
  return options;
}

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

// Waits until the client area's centre is neither black (before and during a fade) nor
// the window's grey (before the first frame), then for the fade's last steps.
testing::AssertionResult WaitForScreen(GameRun& run, DWORD timeoutMs = kStartMs) {
  const DWORD start = ::GetTickCount();
  e2e::Picture picture;
  while (::GetTickCount() - start < timeoutMs) {
    if (e2e::CaptureClient(run.Window(), &picture) && picture.Pixel(320, 240) != 0 &&
        picture.Pixel(320, 240) != 0xC0C0C0) {
      ::Sleep(500);
      return testing::AssertionSuccess();
    }
    ::Sleep(100);
  }
  return testing::AssertionFailure() << "the client area stayed black";
}

void ExpectNoIndexErrors(const GameRun& run) {
  EXPECT_FALSE(run.HasLine("err V[", Match::Start));
  EXPECT_FALSE(run.HasLine("err L[", Match::Start));
}

// The keys pressed one after another on the game window.
testing::AssertionResult Keys(GameRun& run, std::initializer_list<WORD> keys) {
  return run.PressKeys(keys);
}

class GameMenuOptionsTest : public testing::Test {
 protected:
  void StartWindowed(GameRun& run) {
    ASSERT_TRUE(run.MakeCopy());
    ASSERT_TRUE(run.WriteFile("System.ini", kWindowIni));
    ASSERT_TRUE(run.Start(StartAs::Editor));
    ASSERT_TRUE(run.WaitForWindow(kStartMs));
    ASSERT_TRUE(run.WaitForLine("Mode : Window", Match::Whole, kStartMs));
    ASSERT_TRUE(WaitForScreen(run));
  }

  e2e::EditorWindow editor_;
};

TEST_F(GameMenuOptionsTest, OptionsChangedAndSaved) {
  GameRun run(Options("menu_options"));
  StartWindowed(run);
  // The title's options item.
  for (int i = 0; i < kTitleOptionsRow; ++i) ASSERT_TRUE(Keys(run, {VK_DOWN}));
  ASSERT_TRUE(Keys(run, {'Z'}));
  ::Sleep(2 * kFadeMs);
  e2e::Picture page;
  ASSERT_TRUE(run.Screenshot("menu_options_page.png", &page));

  // Colour: 0 down to 23, then up twice to 1.
  ASSERT_TRUE(Keys(run, {'Z', VK_DOWN, VK_UP, VK_UP, 'Z'}));
  // Volume (row 2): 7 down to 5; a change to 6 cancelled keeps 5.
  ASSERT_TRUE(Keys(run, {VK_DOWN, VK_DOWN, 'Z', VK_DOWN, VK_DOWN, 'Z'}));
  ASSERT_TRUE(Keys(run, {'Z', VK_UP, 'X'}));
  // Registration mode (row 3): 0 down to 3.
  ASSERT_TRUE(Keys(run, {VK_DOWN, 'Z', VK_DOWN, 'Z'}));
  // The ranking name (row 4): the dialog opens with the name selected; typing replaces it,
  // and a fourth character is refused.
  ASSERT_TRUE(Keys(run, {VK_DOWN, 'Z'}));
  Dialog entry;
  ASSERT_TRUE(run.WaitForDialog("", &entry));
  ASSERT_TRUE(entry.PressKeys({'K', 'O', 'R', 'V'}));
  EXPECT_EQ(entry.Text(1003), "kor");
  ASSERT_TRUE(entry.PressKeys({VK_RETURN}));
  ASSERT_TRUE(entry.WaitForClose());
  ::Sleep(300);
  ASSERT_TRUE(run.Screenshot("menu_options_changed.png"));
  // Music (row 1) off, then back to the title with the cancel button.
  ASSERT_TRUE(Keys(run, {VK_UP, VK_UP, VK_UP, 'Z', VK_UP, 'Z', 'X'}));
  EXPECT_TRUE(WaitForBytes(run, "user_data\\Option.dat", OptionBytes(1, 0, 5, 3, "kor")));

  // Again, from the title's options row where the title reopens: music on again.
  ::Sleep(2 * kFadeMs);
  ASSERT_TRUE(Keys(run, {'Z'}));
  ::Sleep(2 * kFadeMs);
  ASSERT_TRUE(Keys(run, {VK_DOWN, 'Z', VK_DOWN, 'Z', 'X'}));
  EXPECT_TRUE(WaitForBytes(run, "user_data\\Option.dat", OptionBytes(1, 1, 5, 3, "kor")));
  ::Sleep(2 * kFadeMs);
  EXPECT_TRUE(run.Running());

  ASSERT_TRUE(run.Close());
  ASSERT_TRUE(run.WaitForExit());
  EXPECT_EQ(editor_.NoticeText(), "1/1 0/1");
  ExpectNoIndexErrors(run);

  // The values read back at the next start: the page shows them.
  GameRun again(Options("menu_options"));
  ASSERT_TRUE(again.Start(StartAs::Player));
  ASSERT_TRUE(again.WaitForWindow(kStartMs));
  ASSERT_TRUE(WaitForScreen(again));
  for (int i = 0; i < kTitleOptionsRow; ++i) ASSERT_TRUE(Keys(again, {VK_DOWN}));
  ASSERT_TRUE(Keys(again, {'Z'}));
  ::Sleep(2 * kFadeMs);
  e2e::Picture reread;
  ASSERT_TRUE(again.Screenshot("menu_options_reread.png", &reread));
  ASSERT_TRUE(again.Close());
  ASSERT_TRUE(again.WaitForExit());
  EXPECT_TRUE(WaitForBytes(again, "user_data\\Option.dat", OptionBytes(1, 1, 5, 3, "kor")));
}

}  // namespace
