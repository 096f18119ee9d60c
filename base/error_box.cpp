/*
 * Every box goes through one chooser, in this order: a replacement set by SetMessageBoxHandler,
 * then the drawing layer's box, then the platform box. Both links are atomics, so they may be
 * swapped from any thread while boxes are shown. The formatted variants first build their text
 * within kBoxBuffer bytes.
 */
#include "base/error_box.h"

#include <atomic>
#include <cstdarg>
#include <string>

#include "base/platform.h"
#include "base/report.h"
#include "base/string_format.h"

const char* const kErrorCaption = "エラー";

namespace {

constexpr size_t kBoxBuffer = 1024;

std::atomic<MessageBoxHandler> g_handler{nullptr};
std::atomic<DisplayMessageBox> g_displayBox{nullptr};

}  // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  return g_handler.exchange(handler);
}

void SetDisplayMessageBox(DisplayMessageBox box) { g_displayBox = box; }

int ShowMessage(const char* text, const char* caption, unsigned type) {
  if (MessageBoxHandler handler = g_handler.load()) return handler(text, caption, type);
  if (DisplayMessageBox box = g_displayBox.load()) {
    int result = 0;
    // A false return means the drawing layer left this box to the system, so the call falls
    // through to the platform box.
    if (box(text, caption, type, &result)) return result;
  }
  return PlatformMessageBox(text, caption, type);
}

int ShowError(const char* text) { return ShowMessage(text, kErrorCaption, MB_OK); }

int ShowErrorF(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatLimited(kBoxBuffer, format, args);
  va_end(args);
  return ShowError(text.c_str());
}

int ShowDebugErrorF(const char* format, ...) {
  // The check comes before va_start, so nothing is formatted while the error log is off.
  if (!IsErrorLogEnabled()) return 0;
  va_list args;
  va_start(args, format);
  std::string text = FormatLimited(kBoxBuffer, format, args);
  va_end(args);
  return ShowError(text.c_str());
}

void OutOfMemory() {
  ShowError("メモリが不足しています！");
  PlatformPostClose(hMainWnd);
}
