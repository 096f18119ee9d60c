#pragma once
// Test play: the editor starts the game program, on the open stage (the game plays it at
// once) or without an argument (the whole game from its title), after checking and
// saving the stage. The game program is found by the project options: the path they
// give, or with automatic search the first program of the current folder whose string 1
// reads "GAME". The game tells the editor's frame when it has ended (main_frame.h), which
// clears the game-running flag; until then a second start is ignored for three seconds
// and refused with a box afterwards.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What a press of test play is checked against, in the order of the checks.
struct TestPlayFacts {
  bool programFound = false;
  bool gameRunning = false;
  uint32_t sinceStart = 0;  // milliseconds since the running game was started
  bool stageOpen = false;
  bool stagePathEmpty = false;
  bool hasPlayer = false;
};

// What the press leads to: a box (its text is TestPlayMessage), nothing at all, or the
// start of the game.
enum class TestPlayOutcome {
  kNoProgram,
  kIgnored,         // a game started less than three seconds ago still runs
  kAlreadyRunning,  // a game started earlier still runs
  kNoStagePath,     // the stage was never saved
  kNoPlayer,
  kSaveFailed,
  kLaunch,
};

// A running game is let be in silence for this long after its start.
constexpr uint32_t kGameStartQuietMs = 3000;

// The checks in order: the program, a game already running, and with a stage open (for
// both kinds of test play) its path, its player and its save (overwrite 1), which
// saveStage performs when every check before it passed.
TestPlayOutcome CheckTestPlay(const TestPlayFacts& facts, const std::function<bool()>& saveStage);
// The box of an outcome; null for kIgnored and kLaunch.
const char* TestPlayMessage(TestPlayOutcome outcome);

// The game program: with the project options' automatic search, FindGameByResource;
// otherwise their configured path, which must name an existing file. Empty and false
// when none was found.
bool FindGameProgram(std::string* path);
// The first program of the current folder (in the order the file system lists them)
// whose string 1 reads "GAME", as a bare file name. Each program is opened as an image
// of resources only, so that none of its code runs.
bool FindGameByResource(std::string* path);
// The bare names of the current folder's *.exe files, appended in the order the file
// system lists them; false when there is none.
bool ListExeFiles(std::vector<std::string>& names);
// String id of a module's string table (block id / 16 + 1, the user's default language),
// read within the block's size; empty when the block or the string is missing or empty.
std::wstring LoadStringResource(HMODULE module, UINT id);
