#include "base/checked.h"

#include <string>

#include "base/platform.h"
#include "base/report.h"
#include "base/string_format.h"

void ReportBadIndex(CheckedKind kind, int index, size_t count, size_t elementSize) {
  std::string line;
  StringFormat(line,
               kind == CheckedKind::Vector ? "err V[%d] ( %d , %d )" : "err L[%d] ( %d , %d )",
               index, static_cast<int>(count), static_cast<int>(elementSize));
  WriteErrorLog(line.c_str());
  WriteReport("%s", line.c_str());
  PlatformPostClose(hMainWnd);
}
