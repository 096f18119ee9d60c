#include "game/play/stage_loader.h"

#include <windows.h>

#include <string>

#include "base/error_box.h"
#include "base/paths.h"
#include "base/platform.h"
#include "base/report.h"
#include "game/play/play_stage.h"
#include "game/play/seams.h"
#include "project/data_paths.h"
#include "project/stage_file.h"

namespace {

// A WM_QUIT taken off the queue by the load's message pump is the caller's: it is
// posted again so that the caller's loop ends as it would have.
void PostQuitAgain() {
  HWND main = hMainWnd.load();
  if (!main || ::GetWindowThreadProcessId(main, nullptr) == ::GetCurrentThreadId()) {
    ::PostQuitMessage(0);
  } else {
    ::PostThreadMessageA(::GetCurrentThreadId(), WM_QUIT, 0, 0);
  }
}

}  // namespace

int LoadPlayStage(const char* path, int numbered, cGameStage* copyTo) {
  cGameStage& stage = PlayStage();
  stage.m_bNumbered = numbered;
  std::string file = path ? path : "";
  if (numbered && !FindNumberedFileStr(file, file, g_szStageTag)) return 0;
  if (!PlatformIsRelativePath(file.c_str())) MakeRelativePathStr(file);
  stage.m_strPath = file;

  if (IsBrokenPlayFile(file.c_str())) {
    ShowErrorF("ステージファイル %s が破損しています！", file.c_str());
    RequestGameClose();
    return 0;
  }
  if (LoadOnLoaderThread(stage, file.c_str(), &stage.m_bLoaded, true) < 0) {
    PostQuitAgain();
    return 0;
  }
  if (!stage.m_bLoaded) {
    ShowErrorF("ステージファイル %s の読み込みに失敗しました！", file.c_str());
    return 0;
  }
  if (!stage.HasPlayer()) {
    ShowErrorF("主人公が配置されていないのでプレイできません！");
    RequestGameClose();
    return 0;
  }
  // The start-state stage keeps the placed lists too, so that every restore of the play
  // stage from it is a true reset.
  if (copyTo) copyTo->CopyStartState(stage);
  return 1;
}
