#include "game/play/services_win.h"

#include <windows.h>
#include <mmsystem.h>

#include <cstring>

#include "base/report.h"
#include "base/thread.h"
#include "game/draw/draw.h"
#include "game/play/modal_wait_win.h"
#include "game/play/seams.h"
#include "game/play/stage_loader.h"

namespace {

class cWindowRequests : public cHostRequests {
 public:
  void RequestSound(int n) override { Send(WM_USER + 5, static_cast<WPARAM>(n), 0); }
  void RequestMusic(int kind, int index) override {
    Send(WM_USER + 6, static_cast<WPARAM>(kind), static_cast<LPARAM>(index));
  }
  bool RequestNameEntry() override {
    HWND main = hMainWnd.load();
    if (!main || !::IsWindow(main)) return false;
    ::SendMessageA(main, WM_USER + 1, 0, 0);
    return ::IsWindow(main) != 0;
  }

 private:
  static void Send(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND main = hMainWnd.load();
    if (main) ::SendMessageA(main, message, wParam, lParam);
  }
};

class cWindowsDevices : public cInputDevices {
 public:
  bool KeyDown(int virtualKey) override { return (::GetAsyncKeyState(virtualKey) & 0x8000) != 0; }
  bool ReadJoystick(int id, JoystickReading* reading) override {
    JOYINFOEX info = {};
    info.dwSize = sizeof info;
    info.dwFlags = JOY_RETURNX | JOY_RETURNY | JOY_RETURNBUTTONS;
    if (::joyGetPosEx(static_cast<UINT>(id), &info) != JOYERR_NOERROR) return false;
    reading->x = info.dwXpos;
    reading->y = info.dwYpos;
    reading->buttons = info.dwButtons;
    return true;
  }
};

unsigned __stdcall RunLoopBody(void* argument) {
  (*static_cast<const std::function<void()>*>(argument))();
  return 0;
}

// The loop draws on a thread of its own while the caller waits: each side finishes its
// drawing before the other draws (the text of a message rendered just before a pause).
class cThreadRunner : public cNestedLoopRunner {
 public:
  void Run(NestedLoop loop, const std::function<void()>& body) override {
    cThread& thread = loop == NestedLoop::Pause ? PauseThread() : RankingThread();
    const std::function<void()> handedOver = [&body] {
      body();
      DDCommitDrawing();
    };
    DDCommitDrawing();
    if (!thread.Start(RunLoopBody, const_cast<std::function<void()>*>(&handedOver))) return;
    thread.Wait();
  }
};

// The nested loops' worker side: the calling thread's queue, Sleep and the application's
// active flag.
class cThreadPort : public cThreadLoopHost {
 public:
  bool QuitFlag() override { return false; }
  void DrawScene() override {}
};

// The program palette into the palette work buffer and onto the display palette.
void ApplyProgramPalette() {
  std::memcpy(g_DDPaletteWork, g_DDPalette, sizeof(g_DDPalette));
  DDApplyPalette(g_DDPaletteWork);
}

}  // namespace

cThread& PauseThread() {
  static cThread thread;
  return thread;
}

cThread& RankingThread() {
  static cThread thread;
  return thread;
}

void InstallGameServices() {
  static cWindowRequests requests;
  static cWindowsDevices devices;
  static cThreadRunner runner;
  static cThreadPort port;
  SetHostRequests(&requests);
  SetInputDevices(&devices);
  SetNestedLoopRunner(&runner);
  SetPaletteReset(&ApplyProgramPalette);
  SetStageLoad(&LoadPlayStage);
  SetLoopThreadPort(&port);
  InstallSurfaceMaker();
}
