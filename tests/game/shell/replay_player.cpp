#include "tests/game/shell/replay_player.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/paths.h"
#include "base/timing.h"
#include "game/flow/effects.h"
#include "game/play/game_scene.h"
#include "game/play/input_state.h"
#include "game/play/key_config.h"
#include "game/play/play_stage.h"
#include "game/play/shell_services.h"
#include "game/records/ranking.h"
#include "game/records/replay.h"
#include "game/records/save_data.h"
#include "game/shell/play_start.h"
#include "project/data_paths.h"
#include "project/palette.h"
#include "project/system_data.h"
#include "project/world_map.h"

namespace fs = std::filesystem;

namespace {

// The folders the game makes at start (user_data\ and its parts).
const char* const kUserFolders[] = {"user_data", "user_data/story", "user_data/challenge",
                                    "user_data/free", "user_data/rplx"};

// The fixed clock a script run seeds its attempt from.
uint32_t g_nRunSeed = 1;
uint32_t RunSeedClock() { return g_nRunSeed; }

// The stage loader's work without its thread: the newest generation of the name, the
// broken-file check, the read, a placed player; the start-state stage as loaded.
int LoadStageHeadless(const char* path, int numbered, std::string* error) {
  cGameStage& stage = PlayStage();
  stage.m_bNumbered = numbered;
  std::string file = path ? path : "";
  if (numbered && !FindNumberedFileStr(file, file, g_szStageTag)) {
    *error = "no stage file of the name " + file;
    return 0;
  }
  if (IsBrokenPlayFile(file.c_str())) {
    *error = "the stage file " + file + " is broken";
    return 0;
  }
  if (!stage.Load(file.c_str())) {
    *error = "the stage file " + file + " does not read";
    return 0;
  }
  stage.m_strPath = file;
  if (!stage.HasPlayer()) {
    *error = "the stage " + file + " has no player";
    return 0;
  }
  StartStateStage().CopyStartState(stage);
  return 1;
}

bool RankingOn(int genre) {
  const cVector<cEdMenu>& menus = SystemData().m_vRanking;
  return genre >= 0 && static_cast<size_t>(genre) < menus.size() && menus[genre].m_bOn != 0;
}

// The play mode and genre of a run, with the ranking as the title turns it on for the
// genre; when the run ends, the settings it changed are put back.
class RunSettings {
 public:
  RunSettings(int mode, int genre) : replayKeys_(SystemData().m_bReplayKeys) {
    g_nPlayMode = mode;
    g_nPlayGenre = genre;
    g_bDirectStage = 0;
    g_bRankingOn = RankingOn(genre);
  }
  ~RunSettings() {
    SystemData().m_bReplayKeys = replayKeys_;
    SetTimeSource(nullptr);
    g_nPlayMode = kModeFree;
    g_nPlayGenre = kGenreFree;
    g_bDirectStage = 0;
    g_bRankingOn = 0;
  }
  RunSettings(const RunSettings&) = delete;
  RunSettings& operator=(const RunSettings&) = delete;

 private:
  int32_t replayKeys_;
};

// Frames of a replay's recording.
int RecordedFrames(const cReplay& replay) {
  int64_t frames = 0;
  for (size_t i = 0; i < replay.m_vDirCount.size(); ++i) frames += replay.m_vDirCount[i];
  return frames > INT32_MAX ? INT32_MAX : static_cast<int>(frames);
}

// Runs the entered scene: the entry, fade and banner frames without keys, then the frames
// of play with input(frame) until the clear, a miss, or until `more` says no frame is
// left. Fills the run's trace, its frame count, its end and its results. The observer,
// when given, sees each frame of play after it ran.
template <class Input, class More>
void RunScene(StageHarness& h, PlayRun& run, Input input, More more,
              const std::function<void(int)>& observer = nullptr) {
  cGameScene& scene = h.scene();
  // A nested loop that waits for a key (a message, effect or picture shown until a press)
  // is answered at once: button 1 up on its first read and down on the next, whatever
  // the frame's keys. Its frames are not play frames: they are neither recorded nor in
  // the trace.
  int loopReads = -1;  // -1 outside a nested loop
  h.loops.beforeRun = [&loopReads](NestedLoop) { loopReads = 0; };
  h.manager.onRead = [&loopReads](cVector<cInputState>& states) {
    if (loopReads < 0) return;
    if (++loopReads % 2 == 0) {
      states[0].m_nButton |= 1;
    } else {
      states[0].m_nButton &= static_cast<uint16_t>(~1u);
    }
  };
  struct HookGuard {
    StageHarness& h;
    ~HookGuard() {
      h.loops.beforeRun = nullptr;
      h.manager.onRead = nullptr;
    }
  } guard{h};
  const size_t loopsBefore = h.loops.runs.size();
  auto countLoops = [&]() {
    run.nestedLoops = static_cast<int>(h.loops.runs.size() - loopsBefore);
  };
  auto step = [&h, &loopReads](FrameInput in) {
    loopReads = -1;
    h.Step(in);
  };
  scene.m_nState = kStateEnter;
  // The entry and the banner take a few dozen frames; a scene that never reaches play
  // has failed to start.
  constexpr int kMaxLeadIn = 60 * 60;
  int leadIn = 0;
  while (scene.m_nState != kStatePlay) {
    if (scene.m_bEnterFailed || ++leadIn > kMaxLeadIn) {
      run.end = RunEnd::kFailed;
      run.error = "the play scene did not start";
      return;
    }
    step(FrameInput());
  }
  while (true) {
    if (!more(run.frames)) {
      run.end = RunEnd::kOutOfInput;
      countLoops();
      return;
    }
    step(input(run.frames));
    if (observer) observer(run.frames);
    ++run.frames;
    // The frame that handles a miss leaves play in the mode's own way (a replay restarts
    // the stage at once, a story run stops at the after-miss choice or at game over, a
    // retry sets the stage up again): its state is not play's, and the trace ends before
    // it, with the last frame of the death display.
    const bool missed = scene.m_nState != kStatePlay && scene.m_nState != kStateClearWait;
    if (!missed) run.trace.push_back(h.Digest());
    if (scene.m_nState == kStatePlay) continue;
    countLoops();
    if (scene.m_nState == kStateClearWait) {
      const cSaveData& state = PlayState();
      run.end = RunEnd::kCleared;
      run.results.score = state.m_nStageScore;
      run.results.timeLeft = state.m_nTimeLeft;
      run.results.clearTime = state.m_nClearTime;
    } else {
      run.end = RunEnd::kMissed;
    }
    return;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The game folder and the project data

GameFolder::GameFolder(const std::string& programFolder, const std::string& folder, bool keep)
    : keep_(keep) {
  std::error_code ec;
  previous_ = fs::current_path(ec).string();
  const fs::path program(programFolder);
  fs::path source = program / "data";
  if (!fs::is_directory(source, ec)) source = program / "default";
  if (!fs::is_directory(source, ec)) {
    error_ = "no data or default folder in " + programFolder;
    return;
  }
  const fs::path target = fs::absolute(folder, ec);
  path_ = target.string();
  fs::remove_all(target, ec);
  fs::create_directories(target, ec);
  fs::copy(source, target / "data", fs::copy_options::recursive, ec);
  if (ec) {
    error_ = "cannot copy " + source.string() + " to " + path_ + ": " + ec.message();
    return;
  }
  for (const char* sub : kUserFolders) fs::create_directories(target / sub, ec);
  fs::current_path(target, ec);
  if (ec) error_ = "cannot enter " + path_;
}

GameFolder::~GameFolder() {
  std::error_code ec;
  if (!previous_.empty()) fs::current_path(previous_, ec);
  if (!keep_ && !path_.empty()) fs::remove_all(path_, ec);
}

std::string LoadProjectData() {
  SetDataVersion(kDataVersion, 1);
  if (!StartRuntimeTables()) return "the databases do not read";
  if (!SystemData().Load(g_szSystemPath)) return std::string(g_szSystemPath) + " does not read";
  if (!WorldMap().Load(g_szWorldMapPath)) return std::string(g_szWorldMapPath) + " does not read";
  if (!CommonPalette().Load(g_szCommonPalettePath)) {
    return std::string(g_szCommonPalettePath) + " does not read";
  }
  if (!ReadKeyConfig(g_szKeyConfigPath, &g_KeyConfig)) SetDefaultKeyConfig(&g_KeyConfig);
  for (cInputState& input : InputStates()) {
    input.SetRepeat(18, 6);
    input.InitButtonMasks();
  }
  return "";
}

// ---------------------------------------------------------------------------------------
// Runs

PlayRun PlayScript(const char* stagePath, const std::vector<ScriptEvent>& script,
                   const ScriptRunOptions& options) {
  PlayRun run;
  StageHarness h;
  // A new story entering its first stage from the world map.
  RunSettings settings(kModeNewGame, kGenreStory);
  ResetProgress();
  if (!LoadStageHeadless(stagePath, 1, &run.error)) return run;
  cSaveData& state = PlayState();
  state.m_nWorld = 1;
  state.m_nArea = 1;
  state.SetStagePath(PlayStage().m_strPath.c_str());
  // The recorder runs as in a game that allows saving replays; the attempt's seed is the
  // run's.
  SystemData().m_bReplayKeys = 1;
  g_nRunSeed = options.seed;
  SetTimeSource(RunSeedClock);

  const int frames = options.maxFrames;
  const std::vector<FrameInput> words = ScriptInput(script, frames);
  RunScene(
      h, run, [&words](int frame) { return words[static_cast<size_t>(frame)]; },
      [frames](int frame) { return frame < frames; }, options.observer);
  if (run.end == RunEnd::kFailed) return run;
  // A miss followed by a retry set the stage up again, which moved the attempt to the
  // recorder of the previous attempt.
  const int attempt = run.end == RunEnd::kMissed && h.scene().m_nState == kStateBanner ? 1 : 0;
  if (!options.replayPath.empty() &&
      !Recorder(attempt).Save(options.replayPath.c_str(), PlayStage(), StartStateStage(),
                              ReplayStartState(attempt))) {
    run.end = RunEnd::kFailed;
    run.error = "cannot save the replay " + options.replayPath;
  }
  return run;
}

PlayRun PlayReplay(const char* replayPath, int maxFrames) {
  PlayRun run;
  StageHarness h;
  // The title's replay item: the replay genre, then the file into the current recorder,
  // the play stage, its start copy and the play state; restarts read the file again.
  RunSettings settings(kModeReplay, kGenreReplay);
  cReplay& recorder = Recorder(0);
  if (!recorder.Load(replayPath, PlayStage(), StartStateStage(), PlayState())) {
    run.error = std::string("the replay ") + replayPath + " does not read";
    return run;
  }
  PlayStage().m_strPath = replayPath;
  if (!PlayStage().HasPlayer()) {
    run.error = std::string("the replay ") + replayPath + " has no player";
    return run;
  }
  const int recorded = RecordedFrames(recorder);
  const int limit = maxFrames < recorded ? maxFrames : recorded;
  RunScene(
      h, run, [](int) { return FrameInput(); }, [limit](int frame) { return frame < limit; });
  return run;
}

std::string CheckGameReplay(const char* replayPath, const char* rankingPath) {
  cRanking ranking;
  if (!ranking.cEdData::Load(rankingPath)) {
    return std::string("the ranking file ") + rankingPath + " does not read";
  }
  const PlayRun run = PlayReplay(replayPath);
  if (run.end != RunEnd::kCleared) {
    return run.error.empty() ? std::string("the replay does not clear its stage") : run.error;
  }
  struct Item {
    const char* name;
    int list;
    int32_t value;
  };
  const Item items[] = {{"score", 0, run.results.score},
                        {"time left", 1, run.results.timeLeft},
                        {"clear time", 2, run.results.clearTime}};
  std::string differences;
  int listsWithEntries = 0;
  for (const Item& item : items) {
    const cRankingList& list = ranking.m_vList[item.list];
    bool any = false;
    bool found = false;
    std::string held;
    for (size_t i = 0; i < list.m_vEntry.size(); ++i) {
      const cRankingEntry& entry = list.m_vEntry[i];
      if (!entry.m_bUsed) continue;
      any = true;
      found = found || entry.m_nValue == item.value;
      held += (held.empty() ? "" : ",") + std::to_string(entry.m_nValue);
    }
    // A list the game did not register (turned off for the genre) holds no entry.
    if (!any) continue;
    ++listsWithEntries;
    if (!found) {
      differences += std::string(differences.empty() ? "" : "; ") + item.name + " " +
                     std::to_string(item.value) + " is not in the ranking (" + held + ")";
    }
  }
  if (listsWithEntries == 0) return "the ranking holds no entry of score, time left or clear time";
  return differences;
}
