#pragma once
// The services play reaches outside itself, each behind one small interface. The game
// installs the real ones at start-up (the requests to its main window, the keyboard and
// joystick, the worker threads of the nested frame loops); a test program installs its
// own and steps play on one thread with no window. Drawing is the one service chosen at
// link time instead: the game links the drawing library, a test program the null drawing
// library with the same functions.
//
// Error boxes, close requests, the clock and the error log go through the base library's
// own seams (SetMessageBoxHandler, PlatformPostClose(hMainWnd), SetTimeSource and
// TimeNow, SetErrorLogFile).
//
// Until something is installed, each service is a quiet stand-in: requests do nothing,
// no key is down and the joystick cannot be read, and a nested loop runs its body on the
// calling thread.

#include <cstdint>
#include <functional>

// Requests from the game thread to the main window.
class cHostRequests {
 public:
  virtual ~cHostRequests() = default;
  // WM_USER+5: plays entry n of the sound list (system sounds first, database sound n at
  // 16 + n).
  virtual void RequestSound(int n) = 0;
  // WM_USER+6: the music of a screen (kind 0 title, 1 world map, 2 challenge, 3 options)
  // or of the stage (kind 4 with the BGM index; index 0 stops the music).
  virtual void RequestMusic(int kind, int index) = 0;
  // WM_USER+1: runs the name-entry dialog on the ranking name; false when the request
  // could not be delivered (no main window), so the caller stops waiting for its answer.
  virtual bool RequestNameEntry() = 0;
};

// One joystick reading of the multimedia joystick interface.
struct JoystickReading {
  uint32_t x = 32767;
  uint32_t y = 32767;
  uint32_t buttons = 0;  // bit i: button i + 1
};

// The input devices: which keys are down and what a joystick reads.
class cInputDevices {
 public:
  virtual ~cInputDevices() = default;
  // Whether the key of a virtual-key code is down now (the high bit of
  // GetAsyncKeyState). The play scene reads SPACE, F1, F2 and F3 through it too.
  virtual bool KeyDown(int virtualKey) = 0;
  // Reads joystick id (X, Y and buttons); false when it cannot be read.
  virtual bool ReadJoystick(int id, JoystickReading* reading) = 0;
};

// The nested frame loops that run while the game thread waits: the pause loop of
// message, effect and picture waits, and the ranking loop.
enum class NestedLoop { Pause, Ranking };

class cNestedLoopRunner {
 public:
  virtual ~cNestedLoopRunner() = default;
  // Runs the loop's body (on the loop's own worker, thPause or thRanking, in the game)
  // and returns when it has ended.
  virtual void Run(NestedLoop loop, const std::function<void()>& body) = 0;
};

// Installs a service; null goes back to the quiet stand-in. Returns the one installed
// before, to restore it with.
cHostRequests* SetHostRequests(cHostRequests* requests);
cInputDevices* SetInputDevices(cInputDevices* devices);
cNestedLoopRunner* SetNestedLoopRunner(cNestedLoopRunner* runner);

// The services in use.
cHostRequests& HostRequests();
cInputDevices& InputDevices();
cNestedLoopRunner& NestedLoopRunner();

// The 8-bit display's palette at the start of a stage: the program palette copied into
// the palette work buffer and handed to the display. The game installs the drawing
// layer's routine; until then it does nothing. Returns the one installed before.
using PaletteReset = void (*)();
PaletteReset SetPaletteReset(PaletteReset reset);
void ResetStagePalette();

// The worker's side of a nested loop (its message queue, its naps, the application's
// active flag): only TakeMessage, PostQuit, Nap and AppActive of the port are used. The
// game installs the thread's own; until then no message comes but a quit the loop posted
// itself, naps return at once and the application counts as active, so a loop runs
// through on the calling thread. Returns the one installed before.
class cModalLoopHost;
cModalLoopHost* SetLoopThreadPort(cModalLoopHost* port);
cModalLoopHost& LoopThreadPort();

// Loads a stage file into the play stage for play (the next stage of a chain): the game
// installs LoadPlayStage (stage_loader.h); until then nothing loads and 0 is returned.
class cGameStage;
using StageLoad = int (*)(const char* path, int numbered, cGameStage* copyTo);
StageLoad SetStageLoad(StageLoad load);
int LoadStageFile(const char* path, int numbered, cGameStage* copyTo);

// Posts WM_CLOSE to the main window (hMainWnd): the game ends through its close sequence.
void RequestGameClose();
