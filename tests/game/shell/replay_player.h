#pragma once
// The headless replay player: plays a stage of a game folder frame by frame without a
// window, over the null drawing and the stage harness's stand-ins of the devices and the
// shell, from a key script or from a replay file. It loads the folder's project data as
// the game does at start (the databases with their runtime tables, System.dat, the
// common palette), takes the stage by its path with the newest generation of its name,
// enters the play scene as the game does (the entry, the fade and the start banner, then
// play), records a digest of the play state after every frame of play, and reports the
// frame of the clear with the results the ranking keeps.
//
// While a script plays, the game's own recorder records the attempt, so that the run can
// be saved as a replay file; a replay file plays back through the play scene's own
// playback, as the title's "リプレイ" item does.
//
// Paths are the game's: relative to the current folder, which is the game folder while
// a run goes on (GameFolder makes one).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/game/play/harness/stage_harness.h"
#include "tests/game/shell/default_stage_script.h"
#include "tests/game/shell/replay_trace.h"

// A folder the game can run in: its data folder made from a program folder's data
// folder (or its default folder when it has none, as the game's first start does), its
// user_data folder empty. While it lives
// it is the current folder; at the end the earlier folder is current again and the game
// folder is removed unless keep is set.
class GameFolder {
 public:
  GameFolder(const std::string& programFolder, const std::string& folder, bool keep = false);
  ~GameFolder();
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  // "" when the folder is ready; else what went wrong.
  const std::string& error() const { return error_; }
  // The folder's absolute path.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
  std::string error_;
  bool keep_;
};

// Loads the project data of the current folder as the game's start-up does: the ten
// databases and the runtime tables built from them, System.dat, the common palette and
// the key configuration. "" on success, else what could not be read.
std::string LoadProjectData();

// What ended a run.
enum class RunEnd {
  kCleared,    // the stage was cleared
  kMissed,     // play left the stage without a clear (a miss, the time ran out)
  kOutOfInput, // the script or the frame limit ran out first
  kFailed,     // the stage or the replay could not be read or set up
};

// The results a clear leaves in the play state, as the ranking registers them.
struct ClearResults {
  int32_t score = 0;
  int32_t timeLeft = 0;   // seconds of the time limit left
  int32_t clearTime = 0;  // hundredths of a second
};

struct PlayRun {
  RunEnd end = RunEnd::kFailed;
  // Frames of play run (the frame of the clear when cleared, of the miss's handling when
  // missed, counted from 1).
  int frames = 0;
  ClearResults results;
  // One digest per frame of play; after a miss, up to the frame before its handling.
  std::vector<FrameDigest> trace;
  // Nested loops run by play (game waits, and messages, effects and pictures that stop
  // play; the ones waiting for a key were answered by a press of button 1).
  int nestedLoops = 0;
  std::string error;               // why the run failed
};

// Story play of the game's first stage, as a new game enters it from the world map.
struct ScriptRunOptions {
  // The random seed of the attempt (the game takes the clock).
  uint32_t seed = 1;
  // Frames of play before the run gives up; the script holds nothing after its end.
  int maxFrames = kDefaultStageScriptFrames;
  // Where the recorded replay is saved ("" for nowhere).
  std::string replayPath;
  // Called after each frame of play with its number (from 0), to look at the play
  // objects; the trace does not change with it.
  std::function<void(int frame)> observer;
};

// Plays the stage at `stagePath` (the newest generation of the name) from the script.
// The project data must be loaded (LoadProjectData).
PlayRun PlayScript(const char* stagePath, const std::vector<ScriptEvent>& script,
                   const ScriptRunOptions& options = ScriptRunOptions());

// Plays a replay file back, as the title's replay item does, until the clear, a miss or
// the end of its recording (then kOutOfInput; the game would start it again), or after
// maxFrames frames of play (by default the whole recording).
PlayRun PlayReplay(const char* replayPath, int maxFrames = INT32_MAX);

// Checks a replay saved by the game against the ranking file the same play wrote (for
// example user_data\story\W1.rkg): plays it headless to its clear and looks for its
// score, time left and clear time among the ranking's used entries of the score, time
// left and clear time lists. "" when all three are there; else what differs.
std::string CheckGameReplay(const char* replayPath, const char* rankingPath);
