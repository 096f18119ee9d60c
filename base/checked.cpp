#include "base/checked.h"

#include <atomic>
#include <string>

#include "base/platform.h"
#include "base/report.h"
#include "base/string_format.h"

namespace {
std::atomic<BadIndexAction> g_action{BadIndexAction::PostClose};
}  // namespace

void SetBadIndexAction(BadIndexAction action) { g_action = action; }

void ReportBadIndex(CheckedKind kind, int index, size_t count, size_t elementSize) {
  std::string line;
  StringFormat(line,
               kind == CheckedKind::Vector ? "err V[%d] ( %d , %d )" : "err L[%d] ( %d , %d )",
               index, static_cast<int>(count), static_cast<int>(elementSize));
  WriteErrorLog(line.c_str());
  WriteReport("%s", line.c_str());
  HWND main = hMainWnd;
  // A window can only be destroyed by its own thread; from another one it is asked to close.
  if (g_action == BadIndexAction::DestroyMainWindow && PlatformDestroyWindow(main)) return;
  PlatformPostClose(main);
}
