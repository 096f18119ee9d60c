// Game.exe played through as a player plays it: from the title's new story over the world
// map into the first stage "W1-1", played with the keys of the default stage's script to
// the clear, the clearing attempt saved as a replay, a name registered in the ranking and
// the story saved into slot 1; then the files the game wrote. The same stage played as the
// editor plays it (the stage on the command line), and the committed replay of the stage
// loaded through the title's "リプレイ" item.
//
// The play-through leaves its run folders (playthrough_directdraw, playthrough_direct3d)
// beside the driver; the replay player's test plays the saved replay headless against the
// ranking the same play wrote.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/records/ranking.h"
#include "game/records/save_data.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/game_scenario.h"
#include "tests/e2e/game_screens.h"
#include "tests/game/shell/default_stage_script.h"

namespace {

using e2e::Dialog;
using e2e::GameProgram;
using e2e::GameRun;
using e2e::kStartMs;
using e2e::Match;
using e2e::Picture;
using e2e::StartAs;
using e2e::WindowIni;

// The title menu's rows of "はじめから" and "リプレイ".
constexpr int kTitleNewStoryRow = 0;
constexpr int kTitleReplayRow = 4;
// The stage-entry choice's and the save confirmation's "yes".
constexpr int kYes = 0;
// The frames of play the script may take beyond its own length before the run counts as
// failed, and the longest the script plays however slowly the game's frames come.
constexpr int kScriptSlackFrames = 60 * 20;
constexpr DWORD kPlayLimitMs = 10 * 60 * 1000;

// The name-entry dialog's edit box and OK button.
constexpr int kNameEntryEdit = 1003;
constexpr int kNameEntryOk = 1000;

constexpr char kStage[] = "data\\stgx\\W1-1.stgx_690";
constexpr char kReplay[] = "user_data\\rplx\\W1_00.rplx_690";
constexpr char kRanking[] = "user_data\\story\\W1.rkg";
constexpr char kSlot1[] = "user_data\\story\\Story01.dat";

// ---------------------------------------------------------------------------------------
// Screens

// Waits until play runs with its fade-in over (its status bar in its own colours) and
// takes that picture.
testing::AssertionResult WaitForPlay(GameRun& run, e2e::GameScreens& screens, Picture* picture,
                                     const std::string& path = "") {
  testing::AssertionResult shown = screens.WaitForScreen(
      "play with its status bar", [&](const Picture& p) { return screens.ShowsStatusBar(p); });
  if (!shown) return shown;
  return run.Screenshot(path, picture);
}

// ---------------------------------------------------------------------------------------
// The stage's key script sent to the real game

// Sends the script's keys to the foreground window (the game's) at the frames of play
// they belong to. The game's frames are counted from the stage's time-limit counter,
// which steps once every 60 frames of play: the script's frame runs at the rate of frames
// that the last steps showed, slower while a step is overdue (at most 60 frames since the
// last one), and catches up at a step when it fell behind, so that a slow machine gets
// the script at the pace of its frames. Without a counter on the screen the script runs
// at 60 frames a second.
class ScriptPlayer {
 public:
  ScriptPlayer(GameRun& run, e2e::GameScreens& screens) : run_(run), screens_(screens) {}
  ~ScriptPlayer() { ReleaseAll(); }

  // Plays the script from now on until `stop` returns true for the picture on screen
  // (looked at about every 20 ms), with every key of the script released at the end; with
  // probe set, F3 is held throughout. Fails when the script and its slack ran out first or
  // the game ended.
  template <class Stop>
  testing::AssertionResult Play(const std::vector<ScriptEvent>& script, bool probe,
                                Stop stop) {
    const DWORD start = ::GetTickCount();
    DWORD last = start;
    size_t next = 0;
    if (probe) {
      if (!e2e::SendKey(VK_F3, true)) return testing::AssertionFailure() << "F3 was refused";
      probing_ = true;
    }
    // The script's frame now, the frames of play per millisecond, the counter as last
    // read, and the time and the script frame of its last step.
    double frame = 0;
    double rate = 60.0 / 1000;
    int counter = -1;
    bool stepped = false;
    DWORD steppedAt = start;
    double stepFrame = 0;
    while (frame < kDefaultStageScriptFrames + kScriptSlackFrames) {
      Picture picture;
      if (!e2e::CaptureClient(run_.Window(), &picture)) picture = Picture();
      if (stop(picture)) {
        ReleaseAll();
        return testing::AssertionSuccess();
      }
      if (!run_.Running()) return testing::AssertionFailure() << "the game ended during play";
      if (::GetTickCount() - start > kPlayLimitMs) break;
      const DWORD now = ::GetTickCount();
      const int shown = screens_.TimeLeft(picture);
      if (shown >= 0 && counter >= 0 && shown != counter) {
        // Steps of the counter (down; one when it was set again): 60 frames of play each.
        const int steps = shown < counter ? counter - shown : 1;
        if (stepped) {
          rate = 60.0 * steps / std::max<DWORD>(now - steppedAt, 1);
          stepFrame += 60.0 * steps;
          frame = std::max(frame, stepFrame);
        } else {
          stepFrame = frame;
        }
        stepped = true;
        steppedAt = now;
      }
      if (shown >= 0) counter = shown;
      const double pace =
          counter < 0 ? rate : std::min(rate, 60.0 / std::max<DWORD>(now - steppedAt, 1));
      frame += (now - last) * pace;
      last = now;
      while (next < script.size() && script[next].frame <= frame) {
        const ScriptEvent& event = script[next++];
        if (!e2e::SendKey(static_cast<WORD>(kScriptKeyVk[event.key]), event.down)) {
          ReleaseAll();
          return testing::AssertionFailure() << "the system refused a key of the script";
        }
        down_[event.key] = event.down;
      }
      ::Sleep(20);
    }
    ReleaseAll();
    return testing::AssertionFailure() << "not done within " << static_cast<int>(frame)
                                       << " frames of the script ("
                                       << (::GetTickCount() - start) << " ms)";
  }

  // Plays the script with F3 held: F3 does nothing during play and opens the name entry
  // in the clear wait (the game reads it by its state, however slowly its frames come),
  // so the game's first dialog marks the clear.
  testing::AssertionResult PlayUntilDialog(const std::vector<ScriptEvent>& script,
                                           Dialog* dialog) {
    return Play(script, true, [&](const Picture&) {
      const std::vector<Dialog> dialogs = run_.Dialogs();
      if (dialogs.empty()) return false;
      *dialog = dialogs.front();
      return true;
    });
  }

 private:
  void ReleaseAll() {
    for (int key = 0; key < kScriptKeys; ++key) {
      if (down_[key]) e2e::SendKey(static_cast<WORD>(kScriptKeyVk[key]), false);
      down_[key] = false;
    }
    if (probing_) e2e::SendKey(VK_F3, false);
    probing_ = false;
  }

  GameRun& run_;
  e2e::GameScreens& screens_;
  bool down_[kScriptKeys] = {};
  bool probing_ = false;
};

// ---------------------------------------------------------------------------------------
// Dialogs

// The lines of the report that begin with "err".
std::vector<std::string> ErrorLines(const GameRun& run) {
  std::vector<std::string> errors;
  for (const std::string& line : run.ReportLines()) {
    if (line.rfind("err", 0) == 0) errors.push_back(line);
  }
  return errors;
}

// The start, the display and the orderly shutdown are reported, and no error.
void ExpectCleanReport(const GameRun& run) {
  EXPECT_TRUE(run.HasLine("App : ver 690"));
  EXPECT_TRUE(run.HasLine("Mode : Window"));
  EXPECT_TRUE(run.HasLine("Font10 : ", Match::Start));
  EXPECT_TRUE(run.HasLine("Font16 : ", Match::Start));
  EXPECT_EQ(ErrorLines(run), std::vector<std::string>());
}

// The used entry of a ranking list named `name`, or null.
const cRankingEntry* EntryNamed(const cRankingList& list, const std::string& name) {
  for (const cRankingEntry& entry : list.m_vEntry) {
    if (entry.m_bUsed && entry.m_strName == name) return &entry;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------
// The play-through

class PlaythroughTest : public testing::TestWithParam<int> {
 protected:
  e2e::EditorWindow editor_;
};

TEST_P(PlaythroughTest, ANewStoryClearsTheFirstStageAndSavesEverything) {
  const bool direct3d = GetParam() == 1;
  const std::string name = direct3d ? "playthrough_direct3d" : "playthrough_directdraw";
  GameRun run(GameProgram(name));
  ASSERT_TRUE(run.MakeCopy());
  ASSERT_TRUE(run.WriteFile("System.ini", WindowIni(GetParam())));
  ASSERT_TRUE(run.Start(StartAs::Player));
  ASSERT_TRUE(run.WaitForWindow(kStartMs));
  ASSERT_TRUE(run.WaitForLine("Mode : Window", Match::Whole, kStartMs));

  e2e::GameScreens screens(run);
  ASSERT_TRUE(screens.WaitForMenu(e2e::kTitleMenu));
  ASSERT_TRUE(run.Screenshot(name + "_title.png"));
  // "はじめから": the world map.
  ASSERT_TRUE(screens.Choose(e2e::kTitleMenu, kTitleNewStoryRow));
  ASSERT_TRUE(screens.WaitForScreen("the world map's marker",
                                    [&](const Picture& p) { return screens.ShowsMarker(p); }));
  ASSERT_TRUE(run.Screenshot(name + "_worldmap.png"));
  // Along the road (→ held) to the first world, which is not open: its entry choice asks.
  ASSERT_TRUE(run.PressUntil(
      VK_RIGHT, [&] { return screens.CursorRowNow(e2e::kStageEntryChoice) >= 0; },
      "the first world's entry choice"));
  // "yes": the stage's banners, then play. The script's frame 0 is taken once its first
  // picture is up, before the banners end (→ held during them moves nothing).
  ASSERT_TRUE(screens.Choose(e2e::kStageEntryChoice, kYes));
  ASSERT_TRUE(WaitForPlay(run, screens, nullptr, name + "_stage.png"));

  ScriptPlayer player(run, screens);
  Dialog entry;
  const testing::AssertionResult cleared =
      player.PlayUntilDialog(ExpandScript(kDefaultStageScript), &entry);
  if (!cleared) run.Screenshot(name + "_failed.png");
  ASSERT_TRUE(cleared);
  ASSERT_TRUE(run.Screenshot(name + "_clear.png"));

  // F3 in the clear wait: the name entry, then the ranking table, left with Z.
  // The name is typed as a player types it (shift held for capitals) over the whole text,
  // selected first: a key of the script sent while the box came up may have typed into it.
  ASSERT_TRUE(e2e::MakeForeground(entry.Window()));
  ::SendMessageA(::GetDlgItem(entry.Window(), kNameEntryEdit), EM_SETSEL, 0, -1);
  ASSERT_TRUE(e2e::SendKey(VK_SHIFT, true));
  for (WORD letter : {'A', 'B', 'C'}) EXPECT_TRUE(e2e::PressKey(letter));
  ASSERT_TRUE(e2e::SendKey(VK_SHIFT, false));
  ASSERT_TRUE(run.WaitFor("the name \"ABC\" in the name field",
                          [&] { return entry.Text(kNameEntryEdit) == "ABC"; }));
  ASSERT_TRUE(entry.Press(kNameEntryOk));
  ASSERT_TRUE(run.WaitFor("the name entry's window to go",
                          [&] { return !::IsWindow(entry.Window()); }));
  ASSERT_TRUE(run.WaitForFile(kRanking));
  // Z leaves the ranking table for the clear wait, where F1 (held meanwhile; the table
  // takes no F1) saves the attempt that cleared under the proposed name.
  ASSERT_TRUE(e2e::SendKey(VK_F1, true));
  const testing::AssertionResult left =
      run.PressUntil('Z', [&] { return run.DialogOpening(); }, "the replay save dialog");
  ASSERT_TRUE(e2e::SendKey(VK_F1, false));
  ASSERT_TRUE(left);
  Dialog save;
  ASSERT_TRUE(run.WaitForDialog("リプレイファイルの保存", &save, e2e::kFileDialogMs));
  ASSERT_TRUE(save.Press(IDOK));
  ASSERT_TRUE(save.WaitForClose());
  ASSERT_TRUE(run.WaitForFile(kReplay, 64));
  // Z leaves the clear wait for the world map; its menu saves into slot 1 (the slot list
  // opens on slot 1, its confirmation on "no").
  ASSERT_TRUE(run.PressUntil('Z', [&] {
    Picture p;
    return e2e::CaptureClient(run.Window(), &p) && screens.ShowsMarker(p);
  }, "the world map"));
  ASSERT_TRUE(run.PressUntil('X', [&] { return screens.CursorRowNow(e2e::kWorldMenu) >= 0; },
                             "the world menu"));
  ASSERT_TRUE(screens.Choose(e2e::kWorldMenu, 0,
                             [&] { return screens.CursorRowNow(e2e::kSlotList) >= 0; },
                             "the slot list"));
  ASSERT_TRUE(screens.Choose(e2e::kSlotList, 0,
                             [&] { return screens.CursorRowNow(e2e::kSaveConfirmation) >= 0; },
                             "the save confirmation"));
  ASSERT_TRUE(screens.Choose(e2e::kSaveConfirmation, kYes,
                             [&] { return run.ReadFile(kSlot1).value_or("").size() >= 112; },
                             "the save of slot 1"));
  EXPECT_TRUE(run.Dialogs().empty());
  ASSERT_TRUE(run.PressKeys({VK_ESCAPE}));
  ASSERT_TRUE(run.WaitForExit(kStartMs));
  EXPECT_EQ(editor_.NoticeText(), "");
  ExpectCleanReport(run);

  // The ranking: "ABC" first in the score, time-left and clear-time lists.
  cRanking ranking;
  ASSERT_EQ(ranking.cEdData::Load(run.Path(kRanking).c_str()), 1);
  ASSERT_GE(ranking.m_vList.size(), 3u);
  const cRankingEntry* score = EntryNamed(ranking.m_vList[0], "ABC");
  const cRankingEntry* timeLeft = EntryNamed(ranking.m_vList[1], "ABC");
  const cRankingEntry* clearTime = EntryNamed(ranking.m_vList[2], "ABC");
  ASSERT_NE(score, nullptr);
  ASSERT_NE(timeLeft, nullptr);
  ASSERT_NE(clearTime, nullptr);
  EXPECT_GT(score->m_nValue, 0);
  EXPECT_GT(timeLeft->m_nValue, 0);
  EXPECT_GT(clearTime->m_nValue, 0);

  // Slot 1: the first world cleared, the stage's best score under its key, the total.
  cSaveData saved;
  ASSERT_EQ(saved.LoadFile(run.Path(kSlot1).c_str()), 1);
  ASSERT_GT(saved.m_vnWorldClear.size(), 1u);
  EXPECT_EQ(saved.m_vnWorldClear[1], 1);
  const cSaveEntry* best = nullptr;
  for (const cSaveEntry& entry : saved.m_vBest) {
    const std::string& key = entry.m_strName;
    if (key.size() >= 3 && key.compare(key.size() - 3, 3, "W1.") == 0) best = &entry;
  }
  ASSERT_NE(best, nullptr) << "no best score of W1 in the slot";
  EXPECT_EQ(best->m_nValue, score->m_nValue);
  EXPECT_EQ(saved.m_nTotalScore, score->m_nValue);
  EXPECT_EQ(saved.m_nLastSlot, 0);
}

INSTANTIATE_TEST_SUITE_P(DrawingPaths, PlaythroughTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(info.param ? "Direct3D" : "DirectDraw");
                         });

// ---------------------------------------------------------------------------------------
// The stage as the editor plays it, and the committed replay

// Watches the pictures of a stage for its start coming back after play has left it: a
// picture that differs from `start` at a fifth of the sample points or more (the view
// scrolled away), then one that differs at less than `nearShare` (the view back at the start;
// the characters move).
class StartWatcher {
 public:
  StartWatcher(GameRun& run, const Picture& start, double nearShare)
      : run_(run), start_(start), nearShare_(nearShare) {}

  // Takes a picture; true once the start has come back.
  bool Look() { return e2e::CaptureClient(run_.Window(), &seen_) && Sees(seen_); }
  // The picture taken last.
  const Picture& Seen() const { return seen_; }
  // Looks at a picture; true once the start has come back.
  bool Sees(const Picture& picture) {
    if (e2e::PictureIsBlack(picture)) return false;
    const double difference = e2e::PictureDifference(start_, picture);
    if (difference >= 0.2) away_ = true;
    if (away_ && difference < closest_) closest_ = difference;
    return away_ && difference < nearShare_;
  }
  std::string Describe() const {
    return away_ ? "play never came back to the start (closest " + std::to_string(closest_) + ")"
                 : std::string("play never left the start");
  }

 private:
  GameRun& run_;
  Picture start_;
  double nearShare_;
  Picture seen_;
  bool away_ = false;
  double closest_ = 1.0;
};

class StagePlayTest : public testing::Test {
 protected:
  e2e::EditorWindow editor_;
};

TEST_F(StagePlayTest, TheEditorsTestPlayClearsAndStartsAgain) {
  GameRun run(GameProgram("playthrough_editor"));
  ASSERT_TRUE(run.MakeCopy());
  ASSERT_TRUE(run.WriteFile("System.ini", WindowIni(0)));
  ASSERT_TRUE(run.Start(StartAs::Editor, kStage));
  ASSERT_TRUE(run.WaitForWindow(kStartMs));
  ASSERT_TRUE(run.WaitForLine("Mode : Window", Match::Whole, kStartMs));
  EXPECT_EQ(editor_.NoticeText(), "1/1");
  // No banners: play comes up at once and stands still until a key.
  e2e::GameScreens screens(run);
  Picture start;
  ASSERT_TRUE(WaitForPlay(run, screens, &start, "playthrough_editor_start.png"));

  // The script to the clear; the script's next Z leaves the clear wait and the stage
  // starts again.
  ScriptPlayer player(run, screens);
  StartWatcher watcher(run, start, 0.08);
  const testing::AssertionResult again = player.Play(
      ExpandScript(kDefaultStageScript), false, [&](const Picture& p) { return watcher.Sees(p); });
  if (!again) run.Screenshot("playthrough_editor_failed.png");
  EXPECT_TRUE(again) << watcher.Describe();
  EXPECT_TRUE(run.Dialogs().empty());

  ASSERT_TRUE(run.PressKeys({VK_ESCAPE}));
  ASSERT_TRUE(run.WaitForExit(kStartMs));
  ASSERT_TRUE(editor_.WaitForNotices(2));
  EXPECT_EQ(editor_.NoticeText(), "1/1 0/1");
  ExpectCleanReport(run);
}

TEST_F(StagePlayTest, TheCommittedReplayPlaysAndLoops) {
  const std::string committed = std::string(KORVANE_REPLAYS_DIR) + "/W1-1.rplx_690";
  if (::GetFileAttributesA(committed.c_str()) == INVALID_FILE_ATTRIBUTES) {
    GTEST_SKIP() << "no committed replay of W1-1 in " << KORVANE_REPLAYS_DIR;
  }
  GameRun run(GameProgram("playthrough_replay"));
  ASSERT_TRUE(run.MakeCopy());
  ASSERT_TRUE(run.WriteFile("System.ini", WindowIni(0)));
  ASSERT_TRUE(run.Start(StartAs::Player));
  ASSERT_TRUE(run.WaitForWindow(kStartMs));
  ASSERT_TRUE(run.WaitForLine("Mode : Window", Match::Whole, kStartMs));
  ASSERT_TRUE(::CreateDirectoryA(run.Path("replays").c_str(), nullptr) ||
              ::GetLastError() == ERROR_ALREADY_EXISTS);
  ASSERT_TRUE(::CopyFileA(committed.c_str(), run.Path("replays\\W1-1.rplx_690").c_str(), FALSE));

  e2e::GameScreens screens(run);
  ASSERT_TRUE(screens.Choose(e2e::kTitleMenu, kTitleReplayRow,
                             [&] { return run.DialogOpening(); }, "the replay dialog"));
  ASSERT_TRUE(
      run.FillFileDialog("リプレイファイルの読み込み", run.Path("replays\\W1-1.rplx_690")));

  // The replay banner over the stage's first picture, then play, then the start again.
  // The clear wait waits for the decide key of whoever watches: Z once it shows its word.
  Picture banner;
  ASSERT_TRUE(screens.WaitForScreen("the replay banner", [&](const Picture& p) {
    return screens.ShowsWord(p, e2e::kWordReplay);
  }));
  ASSERT_TRUE(run.Screenshot("playthrough_replay_banner.png", &banner));
  StartWatcher watcher(run, banner, 0.2);
  bool again = false;
  ASSERT_TRUE(run.WaitFor("the replay's clear", [&] {
    again = watcher.Look();
    return again || screens.ShowsWord(watcher.Seen(), e2e::kWordClear);
  }, kPlayLimitMs)) << watcher.Describe();
  if (!again) {
    ASSERT_TRUE(run.Screenshot("playthrough_replay_clear.png"));
    // Two looks in a row without the word: a picture read while the game was still copying
    // its frame to the window does not count.
    int missing = 0;
    ASSERT_TRUE(screens.PressUntilScreen('Z', "the clear wait left", [&](const Picture& p) {
      missing = screens.ShowsWord(p, e2e::kWordClear) ? 0 : missing + 1;
      return missing >= 2;
    }));
    ASSERT_TRUE(run.WaitFor("the replay's start again", [&] { return watcher.Look(); }))
        << watcher.Describe();
  }
  EXPECT_TRUE(run.Dialogs().empty());
  ASSERT_TRUE(run.PressKeys({VK_ESCAPE}));
  ASSERT_TRUE(run.WaitForExit(kStartMs));
  ExpectCleanReport(run);
}

}  // namespace
