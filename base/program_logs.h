#pragma once
// The report file and error log that each program opens first thing at start-up.

struct ProgramLogNames {
  const char* report;
  const char* errorLog;
};
extern const ProgramLogNames kGameLogNames;    // "Report_Game.txt", "EC_Game.txt"
extern const ProgramLogNames kEditorLogNames;  // "Report_Editor.txt", "EC_Editor.txt"

// Names the error log (switched off; its path stays relative), creates the report
// afresh in the current folder under its absolute path, and writes "App : ver <version>".
// False when the report cannot be created: the program then ends at once.
bool StartProgramLogs(const ProgramLogNames& names, const char* version);
