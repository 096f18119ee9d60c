/*
 * Holds the game and editor log names and starts a program's logs: the error log is named but left
 * off, and the report is created under its absolute path with a version line.
 */
#include "base/program_logs.h"

#include <cstdio>

#include "base/paths.h"
#include "base/platform.h"
#include "base/report.h"

const ProgramLogNames kGameLogNames = {"Report_Game.txt", "EC_Game.txt"};
const ProgramLogNames kEditorLogNames = {"Report_Editor.txt", "EC_Editor.txt"};

bool StartProgramLogs(const ProgramLogNames& names, const char* version) {
  SetErrorLogFile(0, names.errorLog);
  char path[MAX_PATH];
  std::snprintf(path, sizeof path, "%s", names.report);
  if (!MakeAbsolutePath(path)) return false;
  if (!SetReportFile(path)) return false;
  WriteReport("App : ver %s", version);
  return true;
}
