// Game.exe's world map: a new story from the title reaches it on both drawing paths, and
// on a small map of our own the marker walks a road to a world that is not open, where
// the stage-entry choice declined steps the marker back and accepted starts the world's
// stage.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>

#include "project/ed_data.h"
#include "project/world_map.h"
#include "tests/e2e/driver.h"

namespace {

using e2e::GameRun;
using e2e::Match;
using e2e::Picture;
using e2e::StartAs;

constexpr DWORD kStartMs = 30000;
// A fade takes ten frames; this leaves room for a slow frame or two.
constexpr DWORD kFadeMs = 800;

std::string WindowIni(int direct3d) {
  return "Direct3D=" + std::to_string(direct3d) +
         "\nWindowMode=1\nBpp=0\nVSync=0\nShowFps=0\nExit\n";
}

e2e::RunOptions Options(const std::string& run) {
  e2e::RunOptions options;
  options.programFolder = KORVANE_PROGRAM_DIR;
  options.runFolder = run;
  return options;
}

// The marker's cell, which changes picture every 40 frames.
bool InMarker(int x, int y) { return x >= 288 && x < 320 && y >= 224 && y < 256; }

// The share of the sample points (every fourth pixel each way, the marker's cell left
// out) at which two pictures differ by more than a small tolerance; 1 for pictures of
// different sizes.
double Difference(const Picture& a, const Picture& b) {
  if (a.width != b.width || a.height != b.height || a.width == 0) return 1.0;
  int samples = 0;
  int different = 0;
  for (int y = 0; y < a.height; y += 4) {
    for (int x = 0; x < a.width; x += 4) {
      if (InMarker(x, y)) continue;
      ++samples;
      if (!e2e::ColourNear(a.Pixel(x, y), b.Pixel(x, y), 8)) ++different;
    }
  }
  return samples ? static_cast<double>(different) / samples : 0.0;
}

bool Black(const Picture& picture) {
  for (int y = 0; y < picture.height; y += 4) {
    for (int x = 0; x < picture.width; x += 4) {
      if (!e2e::ColourNear(picture.Pixel(x, y), 0, 8)) return false;
    }
  }
  return true;
}

// Waits until the client area shows something that is not black and differs from `from`
// at a share of `share` of the sample points or more; then lets the fade end and takes
// the settled picture.
testing::AssertionResult WaitForNewPicture(GameRun& run, const Picture& from, Picture* out,
                                           double share = 0.01, DWORD timeoutMs = kStartMs) {
  const DWORD start = ::GetTickCount();
  Picture seen;
  while (::GetTickCount() - start < timeoutMs) {
    // Neither black (a fade) nor the window's grey (before the first frame).
    if (e2e::CaptureClient(run.Window(), &seen) && !Black(seen) &&
        seen.Pixel(320, 240) != 0xC0C0C0 && Difference(from, seen) >= share) {
      ::Sleep(kFadeMs);
      return run.Screenshot("", out);
    }
    ::Sleep(50);
  }
  return testing::AssertionFailure() << "the client area did not change (last difference "
                                     << Difference(from, seen) << ")";
}

// Rewrites the copy's world map: a 20 × 15 sea (chip 0, which cannot be walked) with a
// road (chip 7) from the start cell (9, 7) two cells to the right, where a world stands
// that is not passable before it is cleared. Its page starts data\stgx\Walk-1, a copy of
// the default stage, and its name holds a "%s", which must show as it stands.
testing::AssertionResult WriteWalkMap(GameRun& run) {
  SetDataVersion(kDataVersion, 0);
  const std::string path = run.Path("data\\WorldMap.dat");
  cEdWorldMap map;
  map.m_nStartX = 9;
  map.m_nStartY = 7;
  map.ClearGrid();
  for (int x = 9; x <= 11; ++x) map.m_vGrid[static_cast<size_t>(map.CellIndex(x, 7))] = 7;
  cEdEvent world;
  cEdEventPage& page = world.m_vPage[0];
  page.m_nType = cEdEventPage::kWorld;
  page.m_nWorld = 1;
  page.m_strWorldName = "100%sワールド";
  page.m_strStartStage = "data\\stgx\\Walk-1.stgx";
  map.PutEvent(world, 11, 7);
  if (!map.Save(path.c_str())) return testing::AssertionFailure() << "cannot write " << path;

  // The stage: the first stage file of this release in the copy's data.
  WIN32_FIND_DATAA found;
  HANDLE search = ::FindFirstFileA(run.Path("data\\stgx\\*.stgx_690").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return testing::AssertionFailure() << "no stage file";
  ::FindClose(search);
  const auto stage = run.ReadFile(std::string("data\\stgx\\") + found.cFileName);
  if (!stage) return testing::AssertionFailure() << "cannot read " << found.cFileName;
  return run.WriteFile("data\\stgx\\Walk-1.stgx_690", *stage);
}

class WorldMapTest : public testing::Test {
 protected:
  // Starts the game windowed on a drawing path, with the copy prepared by `prepare`.
  template <class Prepare>
  void Start(GameRun& run, int direct3d, Prepare prepare) {
    ASSERT_TRUE(run.MakeCopy());
    ASSERT_TRUE(run.WriteFile("System.ini", WindowIni(direct3d)));
    ASSERT_TRUE(prepare(run));
    ASSERT_TRUE(run.Start(StartAs::Editor));
    ASSERT_TRUE(run.WaitForWindow(kStartMs));
    ASSERT_TRUE(run.WaitForLine("Mode : Window", Match::Whole, kStartMs));
  }
  void CloseAndCheck(GameRun& run) {
    EXPECT_TRUE(run.Dialogs().empty());
    ASSERT_TRUE(run.Close());
    ASSERT_TRUE(run.WaitForExit());
    EXPECT_FALSE(run.HasLine("err V[", Match::Start));
    EXPECT_FALSE(run.HasLine("err L[", Match::Start));
  }

  e2e::EditorWindow editor_;
};

TEST_F(WorldMapTest, ANewStoryReachesTheWorldMap) {
  const auto asShipped = [](GameRun&) { return testing::AssertionSuccess(); };
  {
    GameRun run(Options("worldmap_directdraw"));
    Start(run, 0, asShipped);
    Picture title;
    ASSERT_TRUE(WaitForNewPicture(run, Picture(), &title));
    // "はじめから", the first item.
    ASSERT_TRUE(run.PressKeys({'Z'}));
    Picture map;
    ASSERT_TRUE(WaitForNewPicture(run, title, &map, 0.2));
    ASSERT_TRUE(run.Screenshot("worldmap_directdraw.png"));
    EXPECT_TRUE(run.NoDialogWithin(500));
    CloseAndCheck(run);
  }
  {
    // Direct3D presents through OpenGL, which the screen read does not see here: the
    // screen must come up and run without a box; its picture is saved for a look.
    GameRun run(Options("worldmap_direct3d"));
    Start(run, 1, asShipped);
    ::Sleep(2000);
    ASSERT_TRUE(run.PressKeys({'Z'}));
    ::Sleep(2000);
    EXPECT_TRUE(run.NoDialogWithin(1000));
    EXPECT_TRUE(run.Running());
    ASSERT_TRUE(run.Screenshot("worldmap_direct3d.png"));
    CloseAndCheck(run);
  }
}

TEST_F(WorldMapTest, TheMarkerWalksToAWorldAndEntersItsStage) {
  GameRun run(Options("worldmap_walk"));
  Start(run, 0, WriteWalkMap);
  Picture title;
  ASSERT_TRUE(WaitForNewPicture(run, Picture(), &title));
  ASSERT_TRUE(run.PressKeys({'Z'}));
  Picture start;
  ASSERT_TRUE(WaitForNewPicture(run, title, &start, 0.2));

  // One cell along the road: the view scrolls with the marker.
  ASSERT_TRUE(run.PressKeys({VK_RIGHT}));
  Picture road;
  ASSERT_TRUE(WaitForNewPicture(run, start, &road));
  // Onto the world, which is not open: the choice asks at once.
  ASSERT_TRUE(run.PressKeys({VK_RIGHT}));
  Picture asking;
  ASSERT_TRUE(WaitForNewPicture(run, road, &asking));
  ASSERT_TRUE(run.Screenshot("worldmap_choice.png"));
  EXPECT_TRUE(run.Dialogs().empty());

  // The cursor starts on "no": declining puts the marker back on the road.
  ASSERT_TRUE(run.PressKeys({'Z'}));
  Picture back;
  ASSERT_TRUE(WaitForNewPicture(run, asking, &back));
  EXPECT_LT(Difference(road, back), 0.005);

  // Asked again, "yes" starts the world's stage.
  ASSERT_TRUE(run.PressKeys({VK_RIGHT}));
  Picture again;
  ASSERT_TRUE(WaitForNewPicture(run, back, &again));
  EXPECT_LT(Difference(asking, again), 0.005);
  ASSERT_TRUE(run.PressKeys({VK_UP, 'Z'}));
  Picture stage;
  ASSERT_TRUE(WaitForNewPicture(run, again, &stage, 0.2));
  ASSERT_TRUE(run.Screenshot("worldmap_stage.png"));
  EXPECT_GT(Difference(road, stage), 0.2);
  EXPECT_TRUE(run.NoDialogWithin(500));
  EXPECT_TRUE(run.Running());
  CloseAndCheck(run);
}

}  // namespace
