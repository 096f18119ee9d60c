// The main window's procedure, the requests the game thread sends it, the game thread's
// loop and the close sequence.
#include <windows.h>

#include <new>
#include <string>

#include "base/bgm.h"
#include "base/error_box.h"
#include "base/file_dialog.h"
#include "base/paths.h"
#include "base/report.h"
#include "game/draw/draw.h"
#include "game/play/game_scene.h"
#include "game/play/play_services.h"
#include "game/play/play_stage.h"
#include "game/play/services_win.h"
#include "game/records/replay.h"
#include "game/records/save_data.h"
#include "game/shell/game_shell_win.h"
#include "game/shell/music_request.h"
#include "game/shell/name_entry_dialog.h"
#include "game/shell/replay_dialog.h"
#include "game/shell/shell_dialog.h"
#include "game/shell/system_ini.h"
#include "project/database.h"
#include "project/stage_file.h"
#include "project/system_data.h"

uint8_t g_bInitialised = 0;
RECT g_rcClient = {};
volatile int32_t g_bFileRequestDone = 0;
volatile int32_t g_bFileRequestOk = 0;

namespace {

constexpr UINT kRequestNameEntry = WM_USER + 1;
constexpr UINT kRequestStageFile = WM_USER + 2;
constexpr UINT kRequestReplayFile = WM_USER + 3;
constexpr UINT kRequestReplaySave = WM_USER + 4;
constexpr UINT kRequestSound = WM_USER + 5;
constexpr UINT kRequestMusic = WM_USER + 6;
constexpr UINT kRequestDeviceReset = WM_USER + 100;

// The file requests' handshake: the done flag cleared, the request sent, the flag waited
// for; the result flag then holds the answer. A request that cannot be delivered (the
// window is gone) answers 0.
int SendFileRequest(UINT message, WPARAM wParam) {
  HWND main = hMainWnd.load();
  if (!main) return 0;
  g_bFileRequestDone = 0;
  g_bFileRequestOk = 0;
  ::SendMessageA(main, message, wParam, 0);
  while (!g_bFileRequestDone) {
    if (!::IsWindow(main)) return 0;
    ::Sleep(1);
  }
  return g_bFileRequestOk != 0;
}

class cWindowReplayRequests : public cReplayRequests {
 public:
  int LoadReplayFile() override { return SendFileRequest(kRequestReplayFile, 0); }
  void SaveReplay(int which) override {
    SendFileRequest(kRequestReplaySave, static_cast<WPARAM>(which));
  }
};

bool English() { return SystemIni().m_nEnglish != 0; }

}  // namespace

cThread& GameThread() {
  static cThread thread;
  return thread;
}

cGameWnd& GameWnd() {
  static cGameWnd window;
  return window;
}

int RequestStageFile() { return SendFileRequest(kRequestStageFile, 0); }

void InstallReplayRequests() {
  static cWindowReplayRequests requests;
  SetReplayRequests(&requests);
}

// The worker threads are not suspended around the name entry: whoever asks for it is
// blocked in its request, and every other worker is waiting for that one to end. A
// thread suspended at an arbitrary point could hold the heap lock or a thread object's
// lock, which the dialog and the resume then wait on for ever.
void SuspendWorkers(int) {}

LRESULT cGameWnd::MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE || message == WM_CREATE) m_hWnd = wnd;
  UpdateCursorPos(0, 0);
  return GameWndProc(wnd, message, wParam, lParam);
}

namespace {
void SendNotice(HWND self, ULONG_PTR kind, int32_t value) {
  HWND editor = ::FindWindowA("Korvane_Editor", "Korvane");
  if (!editor) return;
  COPYDATASTRUCT data = {};
  data.dwData = kind;
  data.cbData = sizeof value;
  data.lpData = &value;
  ::SendMessageA(editor, WM_COPYDATA, reinterpret_cast<WPARAM>(self),
                 reinterpret_cast<LPARAM>(&data));
}
}  // namespace

void cGameWnd::NotifyEditorStart() { SendNotice(m_hWnd, 1, 1); }
void cGameWnd::NotifyEditorEnd(int value) { SendNotice(m_hWnd, 0, value); }

LRESULT cGameWnd::GameWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      m_bCreated = 1;
      return 0;
    case WM_DESTROY: {
      WriteErrorLog("WM_DESTROY");
      m_hWnd = nullptr;
      hMainWnd = nullptr;
      if (g_bFromEditor) SendNotice(wnd, 0, 1);
      ::PostQuitMessage(0);
      return 0;
    }
    case WM_MOVE: {
      RECT client;
      ::GetClientRect(wnd, &client);
      POINT topLeft = {client.left, client.top};
      POINT bottomRight = {client.right, client.bottom};
      ::ClientToScreen(wnd, &topLeft);
      ::ClientToScreen(wnd, &bottomRight);
      g_rcClient = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
      if (g_bInitialised) DDUpdateWindowRect();
      return 0;
    }
    case WM_SIZE:
      UpdateStyle();
      return 0;
    case WM_PAINT: {
      if (lpDTCon) break;
      PAINTSTRUCT paint;
      ::BeginPaint(wnd, &paint);
      if (g_bInitialised && g_DDParam.bReady) DDPresent(0, 1);
      ::EndPaint(wnd, &paint);
      return 0;
    }
    case WM_CLOSE:
      CloseSequence();
      return 0;
    case WM_ACTIVATEAPP:
      g_bAppActive = static_cast<int32_t>(wParam);
      return 0;
    case WM_GETMINMAXINFO:
      GetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) ::PostMessageA(wnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_COMMAND:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      return 0;
    case WM_PALETTECHANGED:
      if (reinterpret_cast<HWND>(wParam) == wnd) return 0;
      // fall through
    case WM_QUERYNEWPALETTE:
      if (!lpDTCon && g_bInitialised && g_nColorDepth == 8) DDApplyPalette(g_DDPaletteWork);
      return 0;
    case kRequestNameEntry:
      NameEntryRequest();
      return 0;
    case kRequestStageFile:
      StageFileRequest();
      return 0;
    case kRequestReplayFile:
      ReplayFileRequest();
      return 0;
    case kRequestReplaySave:
      ReplaySaveRequest(wParam);
      return 0;
    case kRequestSound:
      SoundRequest(wParam);
      return 0;
    case kRequestMusic:
      MusicRequest(wParam, lParam);
      return 0;
    case kRequestOptions:
      AnswerOptionsRequest(wParam, lParam);
      return 0;
    case kRequestDeviceReset:
      if (!cThread::ProgramClosing()) {
        DDRestoreSurface();
        // The game thread draws next.
        DDCommitDrawing();
      }
      return 0;
    default:
      break;
  }
  return ::DefWindowProcA(wnd, message, wParam, lParam);
}

void cGameWnd::NameEntryRequest() {
  if (!cThread::ProgramClosing()) {
    DDSetDialogMode(1);
    // The play scene's name buffer, which its registration fills from the play state's
    // ranking name and takes back afterwards (the game thread waits meanwhile); without a
    // play scene the text entered goes nowhere.
    cGameScene* scene = CurrentGameScene();
    std::string unused;
    std::string* target = NameEntryTarget(g_nPlayMode, scene ? &scene->m_strRankingName : &unused);
    cNameEntryDlg* dialog =
        new (std::nothrow) cNameEntryDlg(m_hWnd, target, English(), g_bWindowMode != 0);
    if (!dialog) {
      OutOfMemory();
    } else {
      dialog->Run();
      delete dialog;
    }
    DDSetDialogMode(0);
  }
  g_bNameEntryDone = 1;
}

void cGameWnd::StageFileRequest() {
  int ok = 0;
  if (!cThread::ProgramClosing()) {
    DropQueuedKeys();
    char path[MAX_PATH] = {};
    static const char kFilter[] = "StageFile ( *.stgx_*;*.rplx_* )\0*.stgx_*;*.rplx_*\0";
    DDSetDialogMode(1);
    const bool chosen =
        OpenFileDialog(m_hWnd, path, sizeof path, "data\\stgx\\",
                       English() ? "Load stage file" : "ステージファイルの読み込み", kFilter,
                       "stgx_*;rplx_*", 0, nullptr);
    DDSetDialogMode(0);
    if (chosen) {
      // A stage that does not load closes the game, and the title is told so: it must
      // not go on to play a stage that is not there.
      if (LoadStageForPlay(path, 0)) {
        ok = 1;
      } else {
        ::PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
      }
    }
  }
  g_bFileRequestOk = ok;
  g_bFileRequestDone = 1;
}

void cGameWnd::ReplayFileRequest() {
  int ok = 0;
  if (!cThread::ProgramClosing()) {
    DropQueuedKeys();
    std::string path;
    ok = RunReplayLoadRequest(English(), &path);
    if (ok) {
      MakeRelativePathStr(path);
      PlayStage().m_strPath = path;
    }
  }
  g_bFileRequestOk = ok;
  g_bFileRequestDone = 1;
}

void cGameWnd::ReplaySaveRequest(WPARAM which) {
  int ok = 0;
  if (!cThread::ProgramClosing()) {
    DropQueuedKeys();
    ok = RunReplaySaveRequest(which == 0 ? 0 : 1, English());
  }
  g_bFileRequestOk = ok;
  g_bFileRequestDone = 1;
}

void cGameWnd::SoundRequest(WPARAM n) {
  if (cThread::ProgramClosing()) return;
  // A number outside the list is a broken invariant: the checked list reports it, asks
  // the game to close and plays entry 0 meanwhile.
  cVector<DSSOUNDDATA>& sounds = GameSounds();
  if (sounds.empty()) return;
  DS_Play(&sounds[static_cast<int>(n)], 0);
}

void cGameWnd::MusicRequest(WPARAM kind, LPARAM index) {
  if (cThread::ProgramClosing()) return;
  const int number = static_cast<int>(index);
  const MusicChoice choice = AnswerMusicRequest(static_cast<int>(kind), number, g_bStageBgmLoop,
                                                PlayState(), SystemData(), Database().m_vBgm);
  if (!choice.play && !choice.stop) return;
  cBgm& bgm = GameBgm();
  bgm.SetFile(choice.slot, choice.file.c_str());
  if (choice.stop) {
    bgm.Stop();
  } else {
    bgm.Play(0, choice.slot, choice.loop, 0, 1);
  }
}

void cGameWnd::CloseSequence() {
  if (PauseThread().IsRunning()) {
    WriteErrorLog("WM_CLOSE thPause.m_hThread");
    if (cGameScene* scene = CurrentGameScene()) scene->m_bQuit = 1;
    ::PostThreadMessageA(PauseThread().ThreadId(), WM_QUIT, 0, 0);
    return;
  }
  WriteErrorLog("WM_CLOSE 成功！");
  // From here on no worker starts and every request answers at once; the waits below
  // answer the requests of workers blocked in one, so that they can reach their ends.
  cThread::SetProgramClosing(true);
  GameBgm().Stop();
  EndStageLoad();
  PauseThread().Exit();
  RankingThread().Exit();
  WriteErrorLog("thPause.Exit()");
  GameThread().Exit();
  WriteErrorLog("thGame.Exit()");
  // A nested loop started by the game thread just before the flag was set.
  PauseThread().Exit();
  RankingThread().Exit();
  ::DestroyWindow(m_hWnd);
}

unsigned __stdcall GameLoop(void*) {
  MSG msg;
  for (;;) {
    if (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        WriteErrorLog("GameLoop WM_QUIT!");
        return 1;
      }
      continue;
    }
    if (!g_bAppActive) {
      ::Sleep(1);
      continue;
    }
    if (!ShellSceneManager().RunFrame()) {
      HWND main = hMainWnd.load();
      if (main) ::PostMessageA(main, WM_CLOSE, 0, 0);
      return 1;
    }
  }
}
