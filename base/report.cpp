/*
 * Keeps the report and error log paths in one locked state and appends lines to them. Writers
 * format their text before taking the lock where they can, then open the file, append and close
 * it. Appends open only existing files, so the report must first be created by SetReportFile; the
 * error log is created by its first write of a run.
 */
#include "base/report.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "base/error_box.h"
#include "base/platform.h"
#include "base/string_format.h"

std::atomic<HWND> hMainWnd{nullptr};

namespace {

constexpr size_t kPathChars = 260;
constexpr size_t kLineBuffer = 1024;

// Zeroed paths are empty texts, and Append refuses an empty path, so every report write fails
// until SetReportFile succeeds.
struct ReportState {
  char reportPath[kPathChars] = {};
  char errorLogPath[kPathChars] = {};
  int errorLogEnabled = 0;
  // Set before the file is opened, so a first write that cannot create the file is not retried;
  // later writes only append, and fail while no file exists.
  bool errorLogStarted = false;
};

// One lock for both files: lines from several threads are neither lost nor mixed.
std::mutex g_lock;
ReportState g_report;

void CopyPath(char (&target)[kPathChars], const char* path) {
  std::snprintf(target, kPathChars, "%s", path ? path : "");
}

// Writes text as text mode does: every "\n" becomes "\r\n".
void PutText(std::FILE* file, const char* text) {
  // A "\r\n" in the text is not recognised: "a\r\nb" is written as "a\r\r\nb".
  for (const char* p = text; *p; ++p) {
    if (*p == '\n') std::fputc('\r', file);
    std::fputc(*p, file);
  }
}

// Writes text and a line end.
void PutLine(std::FILE* file, const char* text) {
  PutText(file, text);
  std::fputs("\r\n", file);
}

// Appends text (and a line end when asked) to an existing file; false when it cannot
// be opened.
bool Append(const char* path, const char* text, bool lineEnd) {
  if (path[0] == '\0') return false;
  // "rb+" opens only an existing file and never creates one.
  std::FILE* file = std::fopen(path, "rb+");
  if (!file) return false;
  std::fseek(file, 0, SEEK_END);
  if (lineEnd) {
    PutLine(file, text);
  } else {
    PutText(file, text);
  }
  std::fclose(file);
  return true;
}

bool AppendLine(const char* path, const char* text) { return Append(path, text, true); }

bool WriteReportLocked(const char* text) { return AppendLine(g_report.reportPath, text); }

void WriteErrorLogLocked(const char* text) {
  if (!g_report.errorLogEnabled) return;
  if (!g_report.errorLogStarted) {
    g_report.errorLogStarted = true;
    std::FILE* file = std::fopen(g_report.errorLogPath, "wb");
    if (!file) return;
    PutLine(file, text);
    std::fclose(file);
    return;
  }
  AppendLine(g_report.errorLogPath, text);
}

}  // namespace

// The file is created before the lock is taken; the stored path changes only after creation
// succeeds.
bool SetReportFile(const char* path) {
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  std::fclose(file);
  std::lock_guard<std::mutex> hold(g_lock);
  CopyPath(g_report.reportPath, path);
  return true;
}

bool WriteReport(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatString(format, args);
  va_end(args);
  std::lock_guard<std::mutex> hold(g_lock);
  return WriteReportLocked(text.c_str());
}

bool WriteReportText(const char* text) {
  std::lock_guard<std::mutex> hold(g_lock);
  return Append(g_report.reportPath, text, false);
}

namespace {

bool WriteReportExV(std::string& text, const char* format, va_list args) {
  // With a 1024-byte limit the line holds at most 1023 bytes.
  text = FormatLimited(kLineBuffer, format, args);
  std::lock_guard<std::mutex> hold(g_lock);
  if (!WriteReportLocked(text.c_str())) return false;
  // The error log gets the line only when the report write succeeded.
  WriteErrorLogLocked(text.c_str());
  return true;
}

}  // namespace

bool WriteReportEx(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text;
  bool ok = WriteReportExV(text, format, args);
  va_end(args);
  return ok;
}

bool WriteReportBox(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text;
  bool ok = WriteReportExV(text, format, args);
  va_end(args);
  // The text is already formatted: it is shown as it stands, even when the report
  // could not be written, so that the user still learns of the failure.
  ShowError(text.c_str());
  return ok;
}

void SetErrorLogFile(int enabled, const char* path) {
  std::lock_guard<std::mutex> hold(g_lock);
  g_report.errorLogEnabled = enabled;
  CopyPath(g_report.errorLogPath, path);
}

bool IsErrorLogEnabled() {
  std::lock_guard<std::mutex> hold(g_lock);
  return g_report.errorLogEnabled != 0;
}

void WriteErrorLog(const char* text) {
  std::lock_guard<std::mutex> hold(g_lock);
  WriteErrorLogLocked(text ? text : "");
}

void WriteErrorLogStr(const char* text) { WriteErrorLog(text); }

void WriteErrorLogF(const char* format, ...) {
  // The flag is checked first only to skip formatting while the log is off; WriteErrorLog checks
  // it again under the lock.
  if (!IsErrorLogEnabled()) return;
  va_list args;
  va_start(args, format);
  std::string text = FormatString(format, args);
  va_end(args);
  WriteErrorLog(text.c_str());
}

void WriteErrorLogClose(HWND wnd, const char* format, ...) {
  if (IsErrorLogEnabled()) {
    va_list args;
    va_start(args, format);
    std::string text = FormatString(format, args);
    va_end(args);
    WriteErrorLog(text.c_str());
  }
  // The close is posted whether or not the log is on.
  PlatformPostClose(wnd);
}

void ResetReportState() {
  std::lock_guard<std::mutex> hold(g_lock);
  g_report = ReportState();
}
