#include "game/play/seams.h"

#include <atomic>

#include "base/platform.h"
#include "base/report.h"
#include "game/play/modal_wait.h"
#include "game/play/surface_maker.h"

namespace {

// With no real service installed, sounds and music are dropped and name entry reports failure, so
// a waiting caller gives up.
class cQuietRequests : public cHostRequests {
 public:
  void RequestSound(int) override {}
  void RequestMusic(int, int) override {}
  bool RequestNameEntry() override { return false; }
};

class cNoDevices : public cInputDevices {
 public:
  bool KeyDown(int) override { return false; }
  bool ReadJoystick(int, JoystickReading*) override { return false; }
};

// The loop kind is ignored, and the body runs to its end on the calling thread before Run returns.
class cInlineRunner : public cNestedLoopRunner {
 public:
  void Run(NestedLoop, const std::function<void()>& body) override { body(); }
};

class cQuietPort : public cModalLoopHost {
 public:
  // The exchange clears the flag as it reads it, so each PostQuit delivers exactly one kQuit.
  Message TakeMessage() override { return m_bQuitPosted.exchange(false) ? kQuit : kNone; }
  void PostQuit() override { m_bQuitPosted = true; }
  void Nap() override {}
  bool AppActive() override { return true; }
  bool QuitFlag() override { return false; }
  void DrawScene() override {}

 private:
  std::atomic<bool> m_bQuitPosted{false};
};

// These objects have static storage, so the references the getters return for them stay valid for
// the whole run.
cQuietPort g_quietPort;
cQuietRequests g_quietRequests;
cNoDevices g_noDevices;
cInlineRunner g_inlineRunner;

std::atomic<cHostRequests*> g_requests{nullptr};
std::atomic<cInputDevices*> g_devices{nullptr};
std::atomic<cNestedLoopRunner*> g_runner{nullptr};
std::atomic<PaletteReset> g_paletteReset{nullptr};
std::atomic<StageLoad> g_stageLoad{nullptr};
std::atomic<cModalLoopHost*> g_port{nullptr};
std::atomic<cSurfaceMaker*> g_surfaceMaker{nullptr};

}  // namespace

cHostRequests* SetHostRequests(cHostRequests* requests) { return g_requests.exchange(requests); }
cInputDevices* SetInputDevices(cInputDevices* devices) { return g_devices.exchange(devices); }
cNestedLoopRunner* SetNestedLoopRunner(cNestedLoopRunner* runner) {
  return g_runner.exchange(runner);
}

cHostRequests& HostRequests() {
  cHostRequests* requests = g_requests.load();
  return requests ? *requests : g_quietRequests;
}

cInputDevices& InputDevices() {
  cInputDevices* devices = g_devices.load();
  return devices ? *devices : g_noDevices;
}

cNestedLoopRunner& NestedLoopRunner() {
  cNestedLoopRunner* runner = g_runner.load();
  return runner ? *runner : g_inlineRunner;
}

PaletteReset SetPaletteReset(PaletteReset reset) { return g_paletteReset.exchange(reset); }

void ResetStagePalette() {
  if (PaletteReset reset = g_paletteReset.load()) reset();
}

void RequestGameClose() { PlatformPostClose(hMainWnd.load()); }

StageLoad SetStageLoad(StageLoad load) { return g_stageLoad.exchange(load); }

int LoadStageFile(const char* path, int numbered, cGameStage* copyTo) {
  StageLoad load = g_stageLoad.load();
  // With no loader installed the result is 0, the same as a failed load.
  return load ? load(path, numbered, copyTo) : 0;
}

cModalLoopHost* SetLoopThreadPort(cModalLoopHost* port) { return g_port.exchange(port); }

cModalLoopHost& LoopThreadPort() {
  cModalLoopHost* port = g_port.load();
  return port ? *port : g_quietPort;
}

cSurfaceMaker* SetSurfaceMaker(cSurfaceMaker* maker) { return g_surfaceMaker.exchange(maker); }
cSurfaceMaker* SurfaceMaker() { return g_surfaceMaker.load(); }
