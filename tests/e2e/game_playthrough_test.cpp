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

#include <string>
#include <utility>
#include <vector>

#include "game/records/ranking.h"
#include "game/records/save_data.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/game_scenario.h"
#include "tests/game/shell/default_stage_script.h"

namespace {

using e2e::Dialog;
using e2e::GameProgram;
using e2e::GameRun;
using e2e::Match;
using e2e::Picture;
using e2e::StartAs;
using e2e::WindowIni;

constexpr DWORD kStartMs = 30000;
// A menu key is held a quarter of a second (a busy machine's frame can outlast a short
// hold; buttons report once a press however long held) and followed by time for the
// screen to answer.
constexpr DWORD kHoldMs = 250;
constexpr DWORD kScreenMs = 1500;
// The default world map: the first world's event stands ten cells right of the start.
constexpr int kCellsToFirstWorld = 10;
// The title menu's row of "リプレイ".
constexpr int kTitleReplayRow = 4;
// How often the clear wait is probed with F3 while the script plays.
constexpr DWORD kProbeMs = 200;
// The time the script may take beyond its own length before the run counts as failed.
constexpr DWORD kScriptSlackMs = 20000;
// Two pictures taken this far apart that differ at less than this share of the sample
// points show a steady screen (a fade changes nearly every point between them).
constexpr DWORD kSteadyMs = 250;
constexpr double kSteadyShare = 0.1;
// While a replay plays in the game, Z is pressed every this many looks (about a second).
constexpr int kDecideEveryLooks = 20;

// The name-entry dialog's edit box and OK button.
constexpr int kNameEntryEdit = 1003;
constexpr int kNameEntryOk = 1000;

constexpr char kStage[] = "data\\stgx\\W1-1.stgx_690";
constexpr char kReplay[] = "user_data\\rplx\\W1_00.rplx_690";
constexpr char kRanking[] = "user_data\\story\\W1.rkg";
constexpr char kSlot1[] = "user_data\\story\\Story01.dat";

// ---------------------------------------------------------------------------------------
// Pictures (DirectDraw: what Direct3D presents does not reach the screen read here)

// Waits for a picture that differs from `from` at `share` of the sample points, then lets
// the fade end.
testing::AssertionResult WaitForChange(GameRun& run, const Picture& from, Picture* out,
                                       double share, DWORD timeoutMs = kStartMs) {
  return run.WaitForChange(from, out, share, kScreenMs, timeoutMs);
}

// Waits for a picture that differs from `from` at `share` of the sample points and is
// nearly the same a moment later (a fade between screens is over, or the screen
// left was still showing): the first steady picture of the next screen.
testing::AssertionResult WaitForSteadyChange(GameRun& run, const Picture& from, Picture* out,
                                             double share, DWORD timeoutMs = kStartMs) {
  const DWORD start = ::GetTickCount();
  Picture first;
  Picture second;
  while (::GetTickCount() - start < timeoutMs) {
    const DWORD left = timeoutMs - (::GetTickCount() - start);
    if (!run.WaitForChange(from, &first, share, 0, left)) break;
    ::Sleep(kSteadyMs);
    if (run.Screenshot("", &second) && !e2e::PictureIsBlack(second) &&
        e2e::PictureDifference(from, second) >= share &&
        e2e::PictureDifference(first, second) < kSteadyShare) {
      *out = std::move(second);
      return testing::AssertionSuccess();
    }
  }
  return testing::AssertionFailure() << "no steady new picture came";
}

// ---------------------------------------------------------------------------------------
// A run on one drawing path. On DirectDraw each step waits for the screen to show its
// effect; on Direct3D, whose frames cannot be read back here, it waits a fixed time.

class PathRun {
 public:
  PathRun(GameRun& run, bool direct3d) : run_(run), direct3d_(direct3d) {}

  bool Direct3D() const { return direct3d_; }

  // Waits for the first picture after the start (the title).
  testing::AssertionResult WaitForTitle() {
    if (direct3d_) {
      ::Sleep(3 * kScreenMs);
      return testing::AssertionSuccess();
    }
    return WaitForChange(run_, Picture(), &last_, 0.0);
  }

  // Presses a key that changes the screen by `share` of its sample points or more (a
  // screen change, a cursor move) and waits for the screen to answer; on DirectDraw a
  // key that showed nothing is pressed again, up to three times.
  testing::AssertionResult Key(WORD key, double share = 0.0005) {
    if (direct3d_) {
      testing::AssertionResult pressed = run_.PressKeys({key}, kHoldMs);
      ::Sleep(kScreenMs);
      return pressed;
    }
    testing::AssertionResult result = testing::AssertionFailure() << "key " << key;
    for (int attempt = 0; attempt < 3 && !result; ++attempt) {
      if (!run_.PressKeys({key}, kHoldMs)) return testing::AssertionFailure() << "key refused";
      result = WaitForChange(run_, last_, &last_, share, 5000);
    }
    return result;
  }

  // Takes the picture on screen now as the one the next key's answer is compared with
  // (after a dialog, the last picture taken is stale).
  testing::AssertionResult Look() {
    if (direct3d_) return testing::AssertionSuccess();
    return WaitForChange(run_, Picture(), &last_, 0.0);
  }

  // Saves the current picture (DirectDraw only).
  testing::AssertionResult Screenshot(const std::string& path) {
    if (direct3d_) return testing::AssertionSuccess();
    return run_.Screenshot(path, &last_);
  }

 private:
  GameRun& run_;
  bool direct3d_;
  Picture last_;
};

// ---------------------------------------------------------------------------------------
// The stage's key script sent to the real game

// Sends the script's keys to the foreground window (the game's) at the times of their
// frames.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(GameRun& run) : run_(run) {}
  ~ScriptPlayer() { ReleaseAll(); }

  // Plays the script from now on (frame 0 is now) until `stop` returns true (checked
  // between events, about every 20 ms), with every key of the script released at the
  // end; with probe set, F3 is pressed every kProbeMs between the events. Fails when the
  // script and its slack ran out first or the game ended.
  template <class Stop>
  testing::AssertionResult Play(const std::vector<ScriptEvent>& script, bool probe,
                                Stop stop) {
    const DWORD start = ::GetTickCount();
    const DWORD end = ScriptFrameMs(kDefaultStageScriptFrames) + kScriptSlackMs;
    size_t next = 0;
    DWORD lastProbe = 0;
    while (::GetTickCount() - start < end) {
      if (stop()) {
        ReleaseAll();
        return testing::AssertionSuccess();
      }
      if (!run_.Running()) return testing::AssertionFailure() << "the game ended during play";
      const DWORD now = ::GetTickCount() - start;
      while (next < script.size() &&
             static_cast<DWORD>(ScriptFrameMs(script[next].frame)) <= now) {
        const ScriptEvent& event = script[next++];
        if (!e2e::SendKey(static_cast<WORD>(kScriptKeyVk[event.key]), event.down)) {
          ReleaseAll();
          return testing::AssertionFailure() << "the system refused a key of the script";
        }
        down_[event.key] = event.down;
      }
      if (probe && now - lastProbe >= kProbeMs) {
        lastProbe = now;
        e2e::SendKey(VK_F3, true);
        ::Sleep(50);
        e2e::SendKey(VK_F3, false);
      }
      ::Sleep(20);
    }
    ReleaseAll();
    return testing::AssertionFailure() << "not done within " << end << " ms of play";
  }

  // Plays the script pressing F3 between its events: F3 does nothing during play and
  // opens the name entry in the clear wait, so the game's first dialog marks the clear.
  testing::AssertionResult PlayUntilDialog(const std::vector<ScriptEvent>& script,
                                           Dialog* dialog) {
    return Play(script, true, [&] {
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
  }

  GameRun& run_;
  bool down_[kScriptKeys] = {};
};

// ---------------------------------------------------------------------------------------
// Dialogs

// Presses a key until the program shows a dialog (three times at most, four seconds
// apart); the dialog goes to *dialog.
testing::AssertionResult WaitForDialogAfterKey(GameRun& run, WORD key, Dialog* dialog) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!run.PressKeys({key}, kHoldMs)) return testing::AssertionFailure() << "key refused";
    for (DWORD waited = 0; waited < 4000; waited += 100) {
      const std::vector<Dialog> dialogs = run.Dialogs();
      if (!dialogs.empty()) {
        *dialog = dialogs.front();
        return testing::AssertionSuccess();
      }
      ::Sleep(100);
    }
  }
  return testing::AssertionFailure() << "no dialog after three presses of key " << key;
}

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

  PathRun path(run, direct3d);
  ASSERT_TRUE(path.WaitForTitle());
  ASSERT_TRUE(path.Screenshot(name + "_title.png"));
  // "はじめから": the world map.
  ASSERT_TRUE(path.Key('Z', 0.2));
  ASSERT_TRUE(path.Screenshot(name + "_worldmap.png"));
  // Along the road to the first world; on its cell the entry choice asks, on "no".
  for (int cell = 0; cell < kCellsToFirstWorld; ++cell) ASSERT_TRUE(path.Key(VK_RIGHT));
  ASSERT_TRUE(path.Key(VK_UP));
  // "yes": the stage's banners, then play. The script's frame 0 is taken once its first
  // picture is up, before the banners end (→ held during them moves nothing).
  ASSERT_TRUE(path.Key('Z', 0.2));
  ASSERT_TRUE(path.Screenshot(name + "_stage.png"));

  ScriptPlayer player(run);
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
  EXPECT_EQ(entry.Text(kNameEntryEdit), "ABC");
  ASSERT_TRUE(entry.Press(kNameEntryOk));
  ASSERT_TRUE(entry.WaitForClose());
  ASSERT_TRUE(run.WaitForFile(kRanking));
  ::Sleep(kScreenMs);
  // Z leaves the ranking table (pressed again when a key sent just after the dialog closed
  // was missed).
  ASSERT_TRUE(path.Look());
  ASSERT_TRUE(path.Key('Z', 0.02));
  Dialog save;
  // F1: the attempt that cleared, saved under the proposed name (pressed again when a
  // busy machine's frame missed it).
  ASSERT_TRUE(WaitForDialogAfterKey(run, VK_F1, &save));
  EXPECT_EQ(save.Caption(), "リプレイファイルの保存");
  ASSERT_TRUE(save.Press(IDOK));
  ASSERT_TRUE(save.WaitForClose());
  ASSERT_TRUE(run.WaitForFile(kReplay, 64));
  // Z leaves the clear wait for the world map; its menu saves into slot 1 (the slot list
  // opens on slot 1, its confirmation on "no").
  ::Sleep(kScreenMs);
  ASSERT_TRUE(path.Look());
  ASSERT_TRUE(path.Key('Z', 0.02));
  ::Sleep(kScreenMs);
  ASSERT_TRUE(path.Key('X', 0.02));
  ASSERT_TRUE(path.Key('Z', 0.02));
  ASSERT_TRUE(path.Key('Z'));
  ASSERT_TRUE(path.Key(VK_UP));
  ASSERT_TRUE(run.PressKeys({'Z'}, kHoldMs));
  ASSERT_TRUE(run.WaitForFile(kSlot1, 112));
  EXPECT_TRUE(run.Dialogs().empty());
  ASSERT_TRUE(run.PressKeys({VK_ESCAPE}, kHoldMs));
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
  bool Look() {
    if (!e2e::CaptureClient(run_.Window(), &seen_) || e2e::PictureIsBlack(seen_)) return false;
    const double difference = e2e::PictureDifference(start_, seen_);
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
  Picture start;
  ASSERT_TRUE(WaitForChange(run, Picture(), &start, 0.0));
  ASSERT_TRUE(run.Screenshot("playthrough_editor_start.png", &start));

  // The script to the clear; the script's next Z leaves the clear wait and the stage
  // starts again.
  ScriptPlayer player(run);
  StartWatcher watcher(run, start, 0.08);
  const testing::AssertionResult again =
      player.Play(ExpandScript(kDefaultStageScript), false, [&] { return watcher.Look(); });
  if (!again) run.Screenshot("playthrough_editor_failed.png");
  EXPECT_TRUE(again) << watcher.Describe();
  EXPECT_TRUE(run.Dialogs().empty());

  ASSERT_TRUE(run.PressKeys({VK_ESCAPE}, kHoldMs));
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

  PathRun path(run, false);
  ASSERT_TRUE(path.WaitForTitle());
  for (int row = 0; row < kTitleReplayRow; ++row) ASSERT_TRUE(path.Key(VK_DOWN));
  Picture title;
  ASSERT_TRUE(run.Screenshot("", &title));
  ASSERT_TRUE(run.PressKeys({'Z'}, kHoldMs));
  ASSERT_TRUE(
      run.FillFileDialog("リプレイファイルの読み込み", run.Path("replays\\W1-1.rplx_690")));

  // The replay banner over the stage's first picture, then play, then the start again.
  // The clear wait waits for the decide key of whoever watches: Z is pressed now and then
  // throughout (during play the recording stands in for the keys, so it changes nothing).
  Picture banner;
  ASSERT_TRUE(WaitForSteadyChange(run, title, &banner, 0.2));
  ASSERT_TRUE(e2e::SavePng("playthrough_replay_banner.png", banner));
  StartWatcher watcher(run, banner, 0.2);
  const DWORD begin = ::GetTickCount();
  const DWORD limit = ScriptFrameMs(kDefaultStageScriptFrames) + kScriptSlackMs;
  bool again = false;
  for (int look = 1; !again && ::GetTickCount() - begin < limit; ++look) {
    again = watcher.Look();
    if (!again && look % kDecideEveryLooks == 0) {
      ASSERT_TRUE(run.PressKeys({'Z'}, kHoldMs));
    }
    ::Sleep(50);
  }
  if (!again) run.Screenshot("playthrough_replay_failed.png");
  EXPECT_TRUE(again) << watcher.Describe();
  EXPECT_TRUE(run.Dialogs().empty());
  ASSERT_TRUE(run.PressKeys({VK_ESCAPE}, kHoldMs));
  ASSERT_TRUE(run.WaitForExit(kStartMs));
  ExpectCleanReport(run);
}

}  // namespace
