/*
 * Runs the editor process from start to finish. RunEditor sets a 1 ms timer resolution, starts the
 * logs, keeps one running copy through a named mutex and registers the frame's window class;
 * InitEditor then builds the data, folders, sound, configuration, project and windows, in that
 * order. RunEditorLoop pumps messages and, when the queue is empty and the app is active, calls
 * EditorIdle, which paces itself and gives idle time to managed windows and palettes. UnInitEditor
 * runs after the loop ends and saves the last stage only when InitEditor reached its end and set
 * m_bStarted.
 */
#include "editor/shell/editor_app.h"

#include <windows.h>
#include <commctrl.h>
#include <mmsystem.h>

#include <cstring>

#include "base/bgm.h"
#include "base/checked.h"
#include "base/error_box.h"
#include "base/instance_mutex.h"
#include "base/program_logs.h"
#include "base/report.h"
#include "base/system_report.h"
#include "base/timing.h"
#include "editor/controls/mci_sound.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/main_editor.h"
#include "editor/shell/main_editor_rc.h"
#include "editor/shell/main_frame.h"
#include "editor/shell/project_load.h"
#include "editor/shell/window_openers.h"
#include "project/data_paths.h"
#include "project/default_data.h"
#include "project/ed_data.h"
#include "project/stage.h"

namespace {

// Paths are relative to the current folder, and each parent comes before its children (user_data
// before user_data\\story) because CreateDirectoryA makes only the last element of a path. An
// existing folder makes the call fail, the result is ignored, and a later start leaves the folder
// as it is.
const char* const kFolders[] = {
    "e_data",       "e_bmp",           "user_data",           "user_data\\story",
    "user_data\\challenge", "user_data\\free", "user_data\\rplx", "data",
    "data\\database", "data\\stgx",    "data\\stgx\\old_ver", "data\\work",
    "data\\pltx",   "bmp",             "bmp\\back",           "bmp\\chara_sp",
    "bmp\\effect",  "bmp\\picture",    "bmp\\sword",          "bmp\\convert",
    "bmp\\plt",     "bmp\\hbt",        "wave",                "bgm"};

// The music manager's one slot.
BgmOggPath g_OggPaths[1];
// Filled with strcpy in InitEditor just before EditorBgm().Init receives both arrays with a count
// of 1.
BgmMidiPath g_MidiPaths[1];

}  // namespace

// Function-local statics: each object is built on its first call, so the order of first use
// decides construction order, and each lives until the program exits.
cBgm& EditorBgm() {
  static cBgm bgm;
  return bgm;
}

cEditorApp& EditorApp() {
  static cEditorApp app;
  return app;
}

cWndManager& EditorWindows() {
  static cWndManager manager;
  return manager;
}

// Every window of this class runs cTopWindow::StaticWndProc, and CS_OWNDC gives each window a
// device context of its own that is kept between paints. The function returns false when
// RegisterClassA returns 0.
bool RegisterEditorClass(HINSTANCE instance) {
  WNDCLASSA windowClass = {};
  windowClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = &cTopWindow::StaticWndProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = ::LoadIconA(instance, MAKEINTRESOURCEA(IDI_EDITOR));
  windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH));
  windowClass.lpszClassName = kEditorClass;
  return ::RegisterClassA(&windowClass) != 0;
}

// The current folder is recorded first. The project must load before the last stage is reopened,
// the stage must be reopened before the frame and main editor read it, and InitCommonControls must
// run before the main editor makes its status bar and toolbar.
bool InitEditor() {
  cEditorApp& app = EditorApp();
  SetDataVersion(kDataVersion, 0);
  char folder[MAX_PATH] = "";
  ::GetCurrentDirectoryA(sizeof folder, folder);
  app.m_strAppFolder = folder;
  // If the default data cannot be made, the function returns before any folder, sound or window
  // exists.
  if (!CreateDefaultData(nullptr)) return false;
  for (const char* name : kFolders) ::CreateDirectoryA(name, nullptr);

  std::strcpy(g_OggPaths[0], "bgm\\Free.ogg");
  std::strcpy(g_MidiPaths[0], "bgm\\Free.mid");
  EditorBgm().Init(1, g_OggPaths, g_MidiPaths, 1);
  const char* const sounds[] = {"wave\\free.wav", nullptr};
  // The sound list ends with a null entry, and a failure to open the waveaudio device ends
  // start-up.
  if (!EditorSound().OpenDevices("waveaudio", sounds)) return false;

  cEdEditConfig& config = EditConfig();
  // A failed load is only logged, and start-up goes on with whatever the configuration already
  // holds.
  if (!config.Load(g_szEditConfigPath)) WriteErrorLog("EditConfig.Load 失敗");
  // A failed project load also clears the last stage and saves the configuration, so the next
  // start does not try to reopen that stage.
  if (!LoadProject()) {
    ShowError(
        "プロジェクトのロードに失敗しました！フォルダやファイルの位置や名称が変更された可能性が"
        "あります！");
    config.m_strLastStage.clear();
    config.Save(g_szEditConfigPath);
    return false;
  }
  ReopenLastStage(config.m_strLastStage.c_str());
  ::InitCommonControls();

  cMainFrame& frame = MainFrame();
  // A frame that cannot be created is reported as out of memory.
  if (!frame.CreateFrame(::GetModuleHandleA(nullptr))) {
    OutOfMemory();
    return false;
  }
  frame.CreateMainEditor();
  // If CreateMainEditor leaves m_lpMainEditor null, the palettes and focus are skipped, but
  // start-up still counts as completed.
  if (cMainEditor* editor = app.m_lpMainEditor) {
    editor->CreatePaletteWindows();
    ::SetFocus(editor->m_hWnd);
  }
  app.m_bStarted = 1;
  return true;
}

// PeekMessageA is used instead of GetMessage, so an empty queue can run the idle pass. The loop
// returns WM_QUIT's wParam, the exit code given to PostQuitMessage.
int RunEditorLoop() {
  MSG msg = {};
  for (;;) {
    if (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) break;
      // When FilterMessage returns true, the window manager has taken the message, and it is not
      // translated or dispatched again.
      if (!EditorWindows().FilterMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
      }
      // A sheet closed by this message ends now: no other message need come.
      EditorWindows().EndClosedSheets();
    } else if (!EditorApp().m_bActive) {
      ::WaitMessage();
    } else {
      // An inactive app blocks in WaitMessage until input arrives.
      EditorIdle();
    }
  }
  return static_cast<int>(msg.wParam);
}

// Pacing example: while the preview animates, the pass sleeps 1 ms at a time until IsFrameDue(60)
// reports the next frame, about 16.7 ms after the last one. timeBeginPeriod(1) in RunEditor keeps
// those sleeps close to 1 ms.
int EditorIdle() {
  cEditorApp& app = EditorApp();
  cMainEditor* editor = app.m_lpMainEditor;
  // Without a main editor the pass does nothing.
  if (!editor) return 1;
  cPropSheet* database = editor->m_lpDatabaseSheet;
  const auto animated = EditorOpeners().showsAnimatedPreview;
  if (database && animated && animated(database)) {
    while (!IsFrameDue(60)) ::Sleep(1);
  } else {
    ::WaitMessage();
  }
  RECT desktop = {};
  ::GetClientRect(::GetDesktopWindow(), &desktop);
  if (app.m_bActive && desktop.right - desktop.left == 640 && desktop.bottom - desktop.top == 480) {
    app.m_bActive = 0;
    return 1;
  }
  if (app.m_bFocusRepair) {
    app.m_bFocusRepair = 0;
    // Edit mode 1 gives the focus to the world map window, and any other mode gives it to the main
    // editor. A world map window with no window handle leaves the focus where it is.
    cEditModeWindow* window = app.m_nEditMode == 1 ? editor->m_lpWorldMapWnd : editor;
    if (window && window->m_hWnd) ::SetFocus(window->m_hWnd);
  }
  app.m_nFps = GetFps(1);
  ++app.m_nIdlePasses;
  // A window's idle operation may end windows: the list is walked on a copy.
  const std::vector<cDialog*> dialogs = EditorWindows().Dialogs();
  for (cDialog* dialog : dialogs) dialog->Reserved();
  // Read again because the dialogs' idle operations may destroy the main editor, and its OnDestroy
  // clears this pointer.
  editor = app.m_lpMainEditor;
  if (!editor) return 1;
  // Each palette window's sheet of its current kind gets idle time; in this order the stage
  // palettes come before the common ones.
  static const int kSheetOrder[] = {kStageBlockPalette,  kStageCharaPalette, kStageItemPalette,
                                    kCommonBlockPalette, kCommonCharaPalette, kCommonItemPalette};
  for (int index : kSheetOrder) {
    cPaletteWindow* palette = editor->m_apPalette[index];
    if (palette && palette->m_apSheet[palette->m_nKind]) {
      palette->m_apSheet[palette->m_nKind]->IdleActivePage();
    }
  }
  if (editor->m_lpDatabaseSheet) editor->m_lpDatabaseSheet->IdleActivePage();
  // Paint order goes layer by layer (blocks, characters, items), with the stage palette before the
  // common one in each layer.
  static const int kPaintOrder[] = {kStageBlockPalette,  kCommonBlockPalette, kStageCharaPalette,
                                    kCommonCharaPalette, kStageItemPalette,   kCommonItemPalette};
  // A hidden palette window is drawn when it is shown again (on its layer's next pass).
  for (int index : kPaintOrder) {
    cPaletteWindow* palette = editor->m_apPalette[index];
    if (palette && palette->m_hWnd && ::IsWindowVisible(palette->m_hWnd)) palette->OnPaint();
  }
  return 1;
}

void UnInitEditor() {
  cEditorApp& app = EditorApp();
  ::timeEndPeriod(1);
  // Only a completed start-up stores the open stage as the last stage. The common variable names
  // are saved in either case.
  if (app.m_bStarted) {
    EditConfig().m_strLastStage = StageEditState().m_strStagePath;
    EditConfig().Save(g_szEditConfigPath);
  }
  SaveValInfo(CommonVariableNames(), g_szValInfoPath);
  EditorSound().CloseAll();
  EditorBgm().Release();
  UnhookKeyboard();
  // The main editor's window went with the frame; its object goes now.
  MainFrame().DeleteMainEditor();
}

// Each early return gives 0 and skips UnInitEditor. The single-copy check comes after the logs
// start, so a second copy still writes its report before it stops.
int RunEditor(HINSTANCE instance) {
  ::timeBeginPeriod(1);
  TimerStart();
  SetScrollBarIds(IDC_MAP_HSCROLL, IDC_MAP_VSCROLL);
  SetBadIndexAction(BadIndexAction::DestroyMainWindow);
  if (!StartProgramLogs(kEditorLogNames, "690")) return 0;
  ReportSystemInfo();
  cInstanceMutex mutex("エディター");
  if (mutex.AnotherCopyRuns()) {
    ShowMessage("既に起動しています", "二重起動", MB_OK);
    return 0;
  }
  if (!RegisterEditorClass(instance) || !InitEditor()) return 0;
  const int code = RunEditorLoop();
  UnInitEditor();
  // Released only after UnInitEditor has saved, so a new copy cannot start while this one is still
  // writing.
  mutex.Release();
  return code;
}
