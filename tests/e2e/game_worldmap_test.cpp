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
#include "tests/e2e/game_scenario.h"
#include "tests/e2e/game_screens.h"

namespace {

using e2e::GameProgram;
using e2e::GameRun;
using e2e::kStartMs;
using e2e::Match;
using e2e::Picture;
using e2e::StartAs;
using e2e::WindowIni;

// A picture counts as settled when this many captures in a row, this far apart, agree.
constexpr int kStillCaptures = 4;
constexpr DWORD kCaptureMs = 100;
// The stage-entry choice's rows.
constexpr int kYes = 0, kNo = 1;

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

// Waits until the client area shows something that is not black and differs from `from`
// at a share of `share` of the sample points or more, and then until it holds still (a
// fade changes every frame, and frames may come slowly on a busy machine).
testing::AssertionResult WaitForNewPicture(GameRun& run, const Picture& from, Picture* out,
                                           double share = 0.01, DWORD timeoutMs = kStartMs) {
  const DWORD start = ::GetTickCount();
  Picture seen;
  Picture last;
  int still = 0;
  bool changed = false;
  while (::GetTickCount() - start < timeoutMs) {
    if (e2e::CaptureClient(run.Window(), &seen)) {
      // Neither black (a fade) nor the window's grey (before the first frame).
      changed = changed || (!e2e::PictureIsBlack(seen) && seen.Pixel(320, 240) != 0xC0C0C0 &&
                            Difference(from, seen) >= share);
      still = changed && Difference(last, seen) == 0.0 ? still + 1 : 0;
      last = seen;
      if (still >= kStillCaptures) {
        *out = last;
        return testing::AssertionSuccess();
      }
    }
    ::Sleep(kCaptureMs);
  }
  return testing::AssertionFailure() << "the client area did not come to a new picture (last "
                                     << "difference " << Difference(from, seen) << ")";
}

// Presses a direction once (a step: the marker walks on while it is held) until the view
// has moved away from `from` (the marker walked a cell), then waits for the view to
// settle.
testing::AssertionResult Walk(GameRun& run, WORD key, const Picture& from, Picture* out) {
  testing::AssertionResult walked = run.PressStep(key, [&] {
    Picture now;
    return e2e::CaptureClient(run.Window(), &now) && Difference(from, now) >= 0.01;
  }, "the view to move");
  if (!walked) return walked;
  return WaitForNewPicture(run, from, out);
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

  // A new story from the title ("はじめから", the first item) on a drawing path, up to the
  // settled picture of the world map with its marker.
  template <class Prepare>
  void OpenNewStory(GameRun& run, e2e::GameScreens& screens, int direct3d, Prepare prepare,
                    Picture* map) {
    ASSERT_NO_FATAL_FAILURE(Start(run, direct3d, prepare));
    Picture title;
    ASSERT_TRUE(screens.WaitForMenu(e2e::kTitleMenu));
    ASSERT_TRUE(run.Screenshot("", &title));
    ASSERT_TRUE(screens.Choose(e2e::kTitleMenu, 0));
    ASSERT_TRUE(screens.WaitForScreen("the world map's marker",
                                      [&](const Picture& p) { return screens.ShowsMarker(p); }));
    ASSERT_TRUE(WaitForNewPicture(run, title, map, 0.2));
  }

  // Direct3D's shutdown under Wine may take longer than the usual wait on a busy machine.
  void CloseAndCheck(GameRun& run) {
    EXPECT_TRUE(run.Dialogs().empty());
    ASSERT_TRUE(run.Close());
    ASSERT_TRUE(run.WaitForExit(kStartMs));
    EXPECT_FALSE(run.HasLine("err V[", Match::Start));
    EXPECT_FALSE(run.HasLine("err L[", Match::Start));
  }

  e2e::EditorWindow editor_;
};

TEST_F(WorldMapTest, ANewStoryReachesTheWorldMap) {
  const auto asShipped = [](GameRun&) { return testing::AssertionSuccess(); };
  for (int direct3d : {0, 1}) {
    SCOPED_TRACE(direct3d ? "Direct3D" : "DirectDraw");
    const std::string name = direct3d ? "worldmap_direct3d" : "worldmap_directdraw";
    GameRun run(GameProgram(name));
    e2e::GameScreens screens(run);
    Picture map;
    ASSERT_NO_FATAL_FAILURE(OpenNewStory(run, screens, direct3d, asShipped, &map));
    ASSERT_TRUE(run.Screenshot(name + ".png"));
    EXPECT_TRUE(run.NoDialogWithin(500));
    CloseAndCheck(run);
  }
}

TEST_F(WorldMapTest, TheMarkerWalksToAWorldAndEntersItsStage) {
  GameRun run(GameProgram("worldmap_walk"));
  e2e::GameScreens screens(run);
  Picture start;
  ASSERT_NO_FATAL_FAILURE(OpenNewStory(run, screens, 0, WriteWalkMap, &start));

  // The sea above cannot be walked: the marker only turns (inside its own cell) and the
  // view stays.
  ASSERT_TRUE(run.PressStep(VK_UP, [&] {
    Picture now;
    return e2e::CaptureClient(run.Window(), &now) &&
           screens.ShowsMarker(now, e2e::MarkerFacing::kUp);
  }, "the marker facing up"));
  Picture refused;
  ASSERT_TRUE(run.Screenshot("", &refused));
  EXPECT_LT(Difference(start, refused), 0.005);

  // One cell along the road: the view scrolls with the marker.
  Picture road;
  ASSERT_TRUE(Walk(run, VK_RIGHT, start, &road));
  // Onto the world, which is not open: the choice asks at once, on "no".
  const auto asks = [&] { return screens.CursorRowNow(e2e::kStageEntryChoice) >= 0; };
  ASSERT_TRUE(run.PressUntil(VK_RIGHT, asks, "the stage-entry choice"));
  int row = -1;
  ASSERT_TRUE(screens.WaitForMenu(e2e::kStageEntryChoice, &row));
  EXPECT_EQ(row, kNo);
  Picture asking;
  ASSERT_TRUE(run.Screenshot("worldmap_choice.png", &asking));
  EXPECT_TRUE(run.Dialogs().empty());

  // Declining puts the marker back on the road.
  ASSERT_TRUE(screens.Choose(e2e::kStageEntryChoice, kNo));
  Picture back;
  ASSERT_TRUE(WaitForNewPicture(run, asking, &back));
  EXPECT_LT(Difference(road, back), 0.005);

  // Asked again, "yes" starts the world's stage.
  ASSERT_TRUE(run.PressUntil(VK_RIGHT, asks, "the stage-entry choice again"));
  Picture again;
  ASSERT_TRUE(screens.WaitForMenu(e2e::kStageEntryChoice));
  ASSERT_TRUE(run.Screenshot("", &again));
  EXPECT_LT(Difference(asking, again), 0.005);
  ASSERT_TRUE(screens.Choose(e2e::kStageEntryChoice, kYes));
  Picture stage;
  ASSERT_TRUE(WaitForNewPicture(run, again, &stage, 0.2));
  ASSERT_TRUE(run.Screenshot("worldmap_stage.png"));
  EXPECT_GT(Difference(road, stage), 0.2);
  EXPECT_TRUE(run.NoDialogWithin(500));
  EXPECT_TRUE(run.Running());
  CloseAndCheck(run);
}

}  // namespace
