// The stage file operations of the Windows programs: repair, loading on the loader thread,
// the backup of a rewritten file and older generations.
#include <windows.h>

#include <string>

#include "base/error_box.h"
#include "base/paths.h"
#include "base/platform.h"
#include "base/report.h"
#include "base/string_format.h"
#include "base/thread.h"
#include "project/data_paths.h"
#include "project/stage.h"
#include "project/stage_file.h"

namespace {

// A folder given as "name\" made when it is missing (what is in the way is left alone).
void MakeFolder(const char* folder) {
  std::string path = folder;
  while (!path.empty() && path.back() == '\\') path.pop_back();
  if (!PlatformIsDirectory(path.c_str())) ::CreateDirectoryA(path.c_str(), nullptr);
}

// The file-name part of a path below a folder given as "name\".
std::string InFolder(const char* folder, const char* path) {
  std::string name = path;
  StripPath(name);
  return folder + name;
}

struct LoadJob {
  cEdData* record;
  const char* path;
  int32_t* loaded;
};

unsigned __stdcall StageLoadBody(void* argument) {
  LoadJob* job = static_cast<LoadJob*>(argument);
  if (job->record->Load(job->path)) *job->loaded = 1;
  return 0;
}

// What a wait that does not dispatch takes off the queue: the author's keys and clicks,
// which are not for the stage being replaced, and the messages other threads send (the
// peek answers them). It wakes for nothing else.
constexpr DWORD kTakenKinds = QS_INPUT | QS_SENDMESSAGE;

// Paints a window of the thread and its children now, where they wait to be painted.
BOOL CALLBACK PaintPending(HWND wnd, LPARAM) {
  ::RedrawWindow(wnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  return TRUE;
}

enum class Taken { None, Message, Quit };

// One message of the loading thread's queue. Dispatching, every message is taken,
// translated and dispatched. Otherwise WM_QUIT and input are taken, and nothing is
// dispatched: paint, timers and posted messages stay queued for the program's loop after
// the load (a paint taken off without being validated would come back at once).
Taken TakeOneMessage(bool dispatch) {
  MSG msg;
  if (dispatch) {
    if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return Taken::None;
    if (msg.message == WM_QUIT) return Taken::Quit;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
    return Taken::Message;
  }
  if (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return Taken::Quit;
  if (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT | PM_QS_SENDMESSAGE)) {
    return Taken::Message;
  }
  return Taken::None;
}

}  // namespace

int RecoverBrokenStage(const char* path) {
  if (!path || !IsBrokenStageFile(path)) return 1;
  // The file itself: a path the editor made relative begins with ".\"; any other path
  // (one on another drive stays absolute) is taken as it is.
  std::string target = path;
  if (target.compare(0, 2, ".\\") == 0) target.erase(0, 2);
  std::string backup = InFolder(g_szWorkDir, path);
  // Without a backup there is nothing to repair from: the broken file stays.
  if (!PlatformPathExists(backup.c_str())) return 1;
  if (!::DeleteFileA(target.c_str())) ShowError("破損ファイルの削除に失敗しました！");
  if (::MoveFileExA(backup.c_str(), target.c_str(), MOVEFILE_COPY_ALLOWED)) {
    std::string text;
    StringFormat(text,
                 "破損ファイル %s を復旧しました！\n※ただし、前回の更新内容が保存されていない"
                 "可能性があります…",
                 path);
    ShowMessage(text.c_str(), "ファイルの復旧", MB_OK);
  }
  return 1;
}

cThread& StageLoadThread() {
  static cThread thread;
  return thread;
}

void EndStageLoad() { StageLoadThread().Wait(); }

int LoadOnLoaderThread(cEdData& record, const char* path, int32_t* loaded, bool dispatch) {
  *loaded = 0;
  cThread& thread = StageLoadThread();
  thread.Wait();  // one load at a time
  // A wait that paints nothing shows the windows as they were when it began: what waits
  // to be painted (the progress notice just opened, what a closed dialog uncovered) is
  // painted first, while the record is not yet being written.
  if (!dispatch) ::EnumThreadWindows(::GetCurrentThreadId(), &PaintPending, 0);
  LoadJob job{&record, path, loaded};
  if (!thread.Start(StageLoadBody, &job)) return 0;
  // The thread is asked between any two messages, so that no message that comes back at
  // once (a paint that no one validates) keeps the wait going after the load. The
  // program's close may end the loader (and close its handle) meanwhile: the thread
  // object is asked each time, never a handle kept.
  bool quit = false;
  while (thread.IsRunning()) {
    const Taken taken = TakeOneMessage(dispatch);
    if (taken == Taken::Quit) {
      WriteErrorLog("msg.message == WM_QUIT");
      quit = true;
      break;
    }
    if (taken == Taken::None) thread.WaitEndOrMessage(10, dispatch ? QS_ALLINPUT : kTakenKinds);
  }
  // The load runs to its end even when it is no longer wanted; what it sends to this
  // thread's windows meanwhile is answered.
  MSG msg;
  while (!thread.WaitEndOrMessage(10, QS_SENDMESSAGE)) {
    ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  thread.Wait();
  if (quit) return -1;
  return *loaded ? 1 : 0;
}

int LoadStage(const char* path, int numbered, cEdStage* copyTo) {
  cEdStage& stage = CurrentStage();
  stage.m_bNumbered = numbered;
  std::string file = path ? path : "";
  if (numbered && !FindNumberedFileStr(file, file, g_szStageTag)) return 0;
  stage.m_strPath = file;
  RecoverBrokenStage(file.c_str());
  if (LoadOnLoaderThread(stage, file.c_str(), &stage.m_bLoaded, false) < 0) return 0;
  if (!stage.m_bLoaded) {
    ShowErrorF("ステージファイル %s の読み込みに失敗しました！", file.c_str());
    return 0;
  }
  if (copyTo) copyTo->Assign(stage, true);
  return 1;
}

int SaveStageInPlace(cEdStage& stage, const char* path) {
  MakeFolder(g_szWorkDir);
  std::string backup = InFolder(g_szWorkDir, path);
  // A backup of that name left by an earlier save that did not complete stays; the file
  // is then rewritten in place (the write itself replaces it only once complete).
  const bool moved = ::MoveFileExA(path, backup.c_str(), MOVEFILE_COPY_ALLOWED) != 0;
  int saved = stage.Save(path);
  if (!saved) {
    // Nothing was written to the path: the file goes back where it was.
    if (moved) ::MoveFileExA(backup.c_str(), path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED);
    return 0;
  }
  if (PlatformPathExists(backup.c_str()) && !::DeleteFileA(backup.c_str())) {
    ShowDebugErrorF("バックアップファイルの削除に失敗しました！");
  }
  return 1;
}

int HandleOlderStageFile(const char* path, int choice) {
  switch (choice) {
    case 0: {
      MakeFolder(g_szOldVersionDir);
      std::string target = InFolder(g_szOldVersionDir, path);
      return ::MoveFileExA(path, target.c_str(), MOVEFILE_COPY_ALLOWED) ? 1 : 0;
    }
    case 2:
      return ::DeleteFileA(path) ? 1 : 0;
    default:
      return 1;
  }
}
