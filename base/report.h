#pragma once
// Report file, error log and the program's main window handle.
//
// The report file is created afresh by each run and single lines are appended to it;
// the error log is switched on or off as a whole when its name is set. Both files are
// opened, appended and closed on every call, and every "\n" reaches the disk as "\r\n".
// All writers may be called from any thread: one lock keeps their lines whole.

#include <atomic>

#include "base/format_attr.h"
#include "base/hwnd.h"

// The program's main window: the shell sets it once the window exists and clears it on
// WM_DESTROY. Every fatal path of the base library posts WM_CLOSE to it.
extern std::atomic<HWND> hMainWnd;

// Creates (or empties) the report file and makes it the report path.
// False, with the report path unchanged, when the file cannot be created.
bool SetReportFile(const char* path);
// Appends one formatted line to the report file (which must exist).
bool WriteReport(const char* format, ...) KV_PRINTF(1, 2);
// As WriteReport, formatted into 1024 bytes, then the same text to the error log.
bool WriteReportEx(const char* format, ...) KV_PRINTF(1, 2);
// As WriteReportEx, then shows the text in an error box.
bool WriteReportBox(const char* format, ...) KV_PRINTF(1, 2);
// Appends a text as it stands (its own "\n" end its lines; no line end is added).
// False, with nothing written, when the report cannot be opened.
bool WriteReportText(const char* text);

// Stores the error log's enable flag and path; touches no file.
void SetErrorLogFile(int enabled, const char* path);
bool IsErrorLogEnabled();
// Writes a text verbatim as one line of the error log (while it is on). The first write
// of a run empties the file left by an earlier run; later writes append.
void WriteErrorLog(const char* text);
void WriteErrorLogStr(const char* text);
void WriteErrorLogF(const char* format, ...) KV_PRINTF(1, 2);
// WriteErrorLogF, then posts WM_CLOSE to the window (also while the log is off).
void WriteErrorLogClose(HWND wnd, const char* format, ...) KV_PRINTF(2, 3);

// Module state back to program start (report path empty, log off, not started).
void ResetReportState();
