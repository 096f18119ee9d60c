// One started program of the end-to-end driver: its folder, its process, its windows and
// its report.
#include <algorithm>
#include <cstdio>
#include <utility>

#include "base/paths.h"
#include "base/platform.h"
#include "tests/e2e/driver.h"
#include "tests/support/file_bytes.h"

namespace e2e {

namespace {

// How often a wait looks again.
constexpr DWORD kPollMs = 10;
// How long a file dialog may keep a name and OK without an answer before the name is
// looked at again.
constexpr DWORD kRetypeMs = 3000;
// How often a program's start that failed inside Wine is tried, and the pause between.
constexpr int kStartAttempts = 3;
// With three attempts the loop pauses at most twice, after the first and the second failed start,
// so retrying adds at most 1000 ms before the third failure is reported.
constexpr DWORD kStartRetryMs = 500;

// On failure GetFullPathNameA returns 0, and when the buffer is too small it returns the size it
// needs (MAX_PATH or more); in both cases the path comes back as given instead of a truncated one.
std::string FullPath(const std::string& path) {
  char full[MAX_PATH];
  DWORD n = ::GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
  return n > 0 && n < MAX_PATH ? std::string(full, n) : path;
}

// The buffer starts empty, so a failed GetClassNameA yields "" rather than garbage; names longer
// than 63 characters are cut off.
std::string ClassOf(HWND wnd) {
  char name[64] = "";
  ::GetClassNameA(wnd, name, sizeof name);
  return name;
}

// An empty buffer means a window without a caption, or a failed call, gives ""; captions are cut
// at 255 characters.
std::string CaptionOf(HWND wnd) {
  char title[256] = "";
  ::GetWindowTextA(wnd, title, sizeof title);
  return title;
}

// The top-level windows of a process, the visible ones unless `hidden` is set.
std::vector<HWND> TopWindowsOf(DWORD processId, bool hidden = false) {
  // The lambda passed to EnumWindows must not capture in order to convert to a function pointer,
  // so the filter and the result travel to it together through the LPARAM.
  struct Query {
    DWORD processId;
    bool hidden;
    std::vector<HWND> found;
  } query{processId, hidden, {}};
  // GetWindowThreadProcessId leaves `owner` at 0 when it fails, so enumerating for id 0 (no
  // program started) could collect unrelated windows; the empty list is returned at once instead.
  if (!processId) return query.found;
  ::EnumWindows(
      [](HWND wnd, LPARAM param) -> BOOL {
        auto* q = reinterpret_cast<Query*>(param);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(wnd, &owner);
        // With `hidden` set, windows not yet shown are collected too, which lets DialogOpening see
        // a dialog while it is still being built.
        if (owner == q->processId && (q->hidden || ::IsWindowVisible(wnd))) {
          q->found.push_back(wnd);
        }
        // Returning TRUE keeps EnumWindows going, so every matching window is found, not just the
        // first.
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&query));
  return query.found;
}

// Of the visible ones, the dialogs (`dialogs` true) or the others.
std::vector<HWND> VisibleWindowsOf(DWORD processId, bool dialogs) {
  std::vector<HWND> found;
  for (HWND wnd : TopWindowsOf(processId)) {
    // "#32770" is the system dialog class, used by message boxes and template dialogs; a
    // non-dialog window of the game goes to the other list.
    if ((ClassOf(wnd) == "#32770") == dialogs) found.push_back(wnd);
  }
  return found;
}

// The captions of windows, quoted, for failure messages.
std::string Captions(const std::vector<HWND>& windows) {
  std::string text;
  for (HWND wnd : windows) {
    // Two windows give, for example, "\"Title\" (Class), \"Save\" (#32770)"; the first entry gets
    // no leading comma.
    text += (text.empty() ? "\"" : ", \"") + CaptionOf(wnd) + "\" (" + ClassOf(wnd) + ")";
  }
  return text.empty() ? "no window" : text;
}

// "<folder>\<stem>.<number><extension>" for a file name split at its last dot.
std::string NumberedName(const std::string& folder, const std::string& name, int number,
                         const std::string& extension = "") {
  // Examples: ("r", "report.txt", 2) gives "r\report.2.txt"; ("r", "failure", 1, ".png") gives
  // "r\failure.1.png"; a name without a dot and without `extension` gets no extension.
  const size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string ext =
      !extension.empty() ? extension : dot == std::string::npos ? "" : name.substr(dot);
  return folder + "\\" + stem + "." + std::to_string(number) + ext;
}

// The last lines of a list, for failure messages.
std::string Tail(const std::vector<std::string>& lines, size_t count = 6) {
  std::string text;
  size_t from = lines.size() > count ? lines.size() - count : 0;
  for (size_t i = from; i < lines.size(); ++i) text += (text.empty() ? "" : " | ") + lines[i];
  return text.empty() ? "(none)" : text;
}

}  // namespace

// Splits at '\n' and drops one trailing '\r', so a CRLF report reads the same as an LF one;
// "a\r\nb\n" gives {"a", "b"}, a final newline adds no empty line, empty lines in the middle are
// kept, and empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    // When no newline is left, `end` is the size and `at` passes it, which ends the loop.
    at = end + 1;
  }
  return lines;
}

// For Match::Start, a `text` longer than the line makes compare nonzero, so it fails; an empty
// `text` matches any line for Start and Anywhere, but only an empty line for Whole.
bool LineMatches(const std::string& line, const std::string& text, Match match) {
  switch (match) {
    case Match::Whole:
      return line == text;
    case Match::Start:
      return line.compare(0, text.size(), text) == 0;
    case Match::Anywhere:
      return line.find(text) != std::string::npos;
  }
  // Reached only for a value outside the three enumerators.
  return false;
}

// `folder_` reads `options_` after the move, so it relies on `options_` being initialized first,
// which C++ does in declaration order.
GameRun::GameRun(RunOptions options)
    : options_(std::move(options)), folder_(FullPath(options_.runFolder)) {}

// End runs while `process_` is still open, because it needs the handle to terminate the program
// and to keep its report.
GameRun::~GameRun() {
  End();
  if (process_) ::CloseHandle(process_);
}

// The numbered report copies and failure pictures go into this folder; MakeCopy removes it
// together with the run folder.
std::string GameRun::ReportsFolder() const { return folder_ + ".reports"; }

// ---- The folder ----

testing::AssertionResult GameRun::MakeCopy() {
  // The run folder is deleted and copied anew below, which is refused while the program started
  // from it is still running.
  if (Running()) return testing::AssertionFailure() << "the program still runs in " << folder_;
  const std::string source = FullPath(options_.programFolder);
  // Both folders go first, so a fresh run starts with no earlier report copies, and KeepReport and
  // TimedOut number their files from 1 again.
  for (const std::string& folder : {folder_, ReportsFolder()}) {
    if (PlatformIsDirectory(folder.c_str()) && !PlatformDeleteFolder(folder.c_str())) {
      return testing::AssertionFailure() << "could not remove the earlier copy " << folder;
    }
  }
  if (!PlatformCopyFolder(source.c_str(), folder_.c_str())) {
    return testing::AssertionFailure() << "could not copy " << source << " to " << folder_;
  }
  // What a run in the program folder itself may have left there goes.
  std::vector<std::string> leftOver = {"user_data"};
  if (options_.data != DataFolder::AsIs) leftOver.push_back("data");
  for (const std::string& folder : leftOver) {
    if (PlatformIsDirectory(Path(folder).c_str()) && !PlatformDeleteFolder(Path(folder).c_str())) {
      return testing::AssertionFailure() << "could not remove " << Path(folder);
    }
  }
  ::DeleteFileA(Path(options_.report).c_str());
  // With FromDefault, the copy's "default" folder becomes its "data" folder, after the old data
  // was removed above.
  if (options_.data == DataFolder::FromDefault &&
      !PlatformCopyFolder(Path("default").c_str(), Path("data").c_str())) {
    return testing::AssertionFailure() << "could not make " << Path("data") << " from "
                                       << Path("default");
  }
  return testing::AssertionSuccess();
}

std::string GameRun::Path(const std::string& relative) const {
  // An empty `relative` gives the run folder itself, with no trailing backslash.
  return relative.empty() ? folder_ : folder_ + "\\" + relative;
}

testing::AssertionResult GameRun::WriteFile(const std::string& relative,
                                            const std::string& bytes) {
  // Make the folders on the way, stepping over double-byte characters.
  for (size_t i = 0; i < relative.size(); ++i) {
    // A lead byte of a double-byte character skips its trail byte, which in such code pages can
    // have the value of '\\' and would otherwise be taken for a separator; each real separator
    // creates the folder up to it, and failures, including folders that already exist, are left
    // for the write below to show.
    if (IsDbcsChar(&relative[i])) {
      ++i;
    } else if (relative[i] == '\\') {
      ::CreateDirectoryA(Path(relative.substr(0, i)).c_str(), nullptr);
    }
  }
  // Only the write's result decides success, because the folder creation above is not checked.
  if (!WriteFileBytes(Path(relative), bytes)) {
    return testing::AssertionFailure() << "could not write " << Path(relative);
  }
  return testing::AssertionSuccess();
}

std::optional<std::string> GameRun::ReadFile(const std::string& relative) const {
  std::string bytes;
  // A file that cannot be read gives nullopt, while an empty file gives an empty string, so
  // callers can tell "no file" from "no bytes".
  if (!ReadWholeFile(Path(relative), &bytes)) return std::nullopt;
  return bytes;
}

bool GameRun::FileExists(const std::string& relative) const {
  return PlatformPathExists(Path(relative).c_str());
}

testing::AssertionResult GameRun::WaitForFile(const std::string& relative, size_t minSize,
                                              DWORD timeoutMs) {
  // `ended` is taken before the file is read, so a file written just before the program exited is
  // still found by the last look before failing.
  const DWORD start = ::GetTickCount();
  for (;;) {
    bool ended = !Running();
    std::optional<std::string> bytes = ReadFile(relative);
    if (bytes && bytes->size() >= minSize) return testing::AssertionSuccess();
    if (ended || ::GetTickCount() - start >= timeoutMs) {
      // The message says how far the file got, for example "it holds 40 bytes" when 64 were
      // required, or "no file".
      return TimedOut("the file " + relative + " (" + std::to_string(minSize) + " bytes or more)",
                      timeoutMs,
                      bytes ? "it holds " + std::to_string(bytes->size()) + " bytes" : "no file");
    }
    ::Sleep(kPollMs);
  }
}

// ---- The process ----

testing::AssertionResult GameRun::Start(StartAs as, const std::string& stagePath) {
  // Only one program per GameRun is allowed at a time, since `process_` and `window_` are replaced
  // below.
  if (Running()) return testing::AssertionFailure() << "the program already runs";
  // The check applies only to runs whose options name a program the run starts.
  if (!options_.startedProgram.empty() && EditorWindow::Exists()) {
    return testing::AssertionFailure()
           << "an e2e::EditorWindow exists: the programs that " << options_.program
           << " starts would send their notices to it";
  }
  // The earlier run's report is kept while its handle is still set and the program has ended;
  // afterwards the handle is closed and the state reset.
  KeepReport();
  if (process_) ::CloseHandle(process_);
  process_ = nullptr;
  processId_ = 0;
  window_ = nullptr;
  const std::string program = Path(options_.program);
  // The program path is quoted so that spaces in the run folder do not split it; `stagePath`
  // follows as the program's argument.
  std::string commandLine = "\"" + program + "\"";
  if (!stagePath.empty()) commandLine += " " + stagePath;
  // CreateProcessA takes the command line as a writable, NUL-terminated buffer, not a const
  // string.
  std::vector<char> buffer(commandLine.begin(), commandLine.end());
  buffer.push_back('\0');
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  // STARTF_USESHOWWINDOW makes wShowWindow apply to the program's first ShowWindow call: SW_SHOW
  // when started as the editor, SW_SHOWNORMAL otherwise.
  startup.wShowWindow = as == StartAs::Editor ? SW_SHOW : SW_SHOWNORMAL;
  PROCESS_INFORMATION info = {};
  // Under Wine on a loaded machine a start now and then fails with ERROR_INTERNAL_ERROR
  // before the program has run a line: such a start is tried again, a few times.
  for (int attempt = 1;; ++attempt) {
    // The run folder is the current directory, so relative paths the program opens resolve inside
    // the copy; no handles are inherited.
    if (::CreateProcessA(program.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr,
                         folder_.c_str(), &startup, &info)) {
      break;
    }
    const DWORD error = ::GetLastError();
    // Only ERROR_INTERNAL_ERROR is retried; any other error fails at once, and the third internal
    // error fails with its attempt number in the message.
    if (error != ERROR_INTERNAL_ERROR || attempt == kStartAttempts) {
      return testing::AssertionFailure() << "could not start " << program << " (error "
                                         << error << ", attempt " << attempt << ")";
    }
    ::Sleep(kStartRetryMs);
  }
  ::CloseHandle(info.hThread);
  // Only the process handle is kept; `reportKept_` is cleared so this run's report is copied once
  // it ends.
  process_ = info.hProcess;
  processId_ = info.dwProcessId;
  reportKept_ = false;
  return testing::AssertionSuccess();
}

bool GameRun::Running() const {
  // Polls with a zero timeout: false before any start and after the process object is signalled.
  return process_ && ::WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

testing::AssertionResult GameRun::WaitForExit(DWORD timeoutMs, DWORD* exitCode) {
  if (!process_) return testing::AssertionFailure() << "no program was started";
  // On a timeout TimedOut ends the program, so a failed wait leaves no process behind.
  if (::WaitForSingleObject(process_, timeoutMs) != WAIT_OBJECT_0) {
    return TimedOut("the program to end", timeoutMs);
  }
  DWORD code = 0;
  ::GetExitCodeProcess(process_, &code);
  if (exitCode) *exitCode = code;
  // Keeps the report of the run that just ended; `exitCode` is optional.
  KeepReport();
  return testing::AssertionSuccess();
}

void GameRun::End() {
  // A run without `startedBy_` is the first in its chain, so it ends the programs it started
  // before it ends itself.
  if (!startedBy_) EndStartedPrograms();
  // Terminates with kEndedByDriver and waits at most kWaitMs; the report is then kept only if the
  // process has really ended.
  if (Running()) {
    ::TerminateProcess(process_, kEndedByDriver);
    ::WaitForSingleObject(process_, kWaitMs);
  }
  KeepReport();
}

void GameRun::KeepReport() {
  // The report is copied at most once per run, and only after the program has ended; a missing
  // report still counts as kept.
  if (reportKept_ || !process_ || Running()) return;
  reportKept_ = true;
  std::optional<std::string> report = ReadFile(options_.report);
  if (!report) return;
  ::CreateDirectoryA(ReportsFolder().c_str(), nullptr);
  // Takes the first free number: with report.1 and report.2 present, the copy becomes report.3
  // with the report's extension.
  for (int run = 1;; ++run) {
    const std::string copy = NumberedName(ReportsFolder(), options_.report, run);
    if (!PlatformPathExists(copy.c_str())) {
      WriteFileBytes(copy, *report);
      return;
    }
  }
}

// Collects copies from 1 up to the first missing number, so a gap hides any later copies.
std::vector<std::string> GameRun::ReportCopies() const {
  std::vector<std::string> copies;
  for (int run = 1;; ++run) {
    const std::string copy = NumberedName(ReportsFolder(), options_.report, run);
    if (!PlatformPathExists(copy.c_str())) return copies;
    copies.push_back(copy);
  }
}

testing::AssertionResult GameRun::Close() {
  // Only posts WM_CLOSE to the window found by WaitForWindow and does not wait for the program to
  // end; it fails when there is no window yet or the post fails.
  if (!window_ || !::PostMessageA(window_, WM_CLOSE, 0, 0)) {
    return testing::AssertionFailure() << "no window of the program to close";
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult GameRun::TimedOut(const std::string& what, DWORD timeoutMs,
                                           const std::string& seen) {
  // Builds the one failure message used by every wait, and ends the program if it still runs.
  testing::AssertionResult failure = testing::AssertionFailure();
  failure << "waited for " << what;
  // The screen as the wait left it, before anything is ended.
  std::string picturePath;
  Picture screen;
  // The screen is captured before End, so the picture shows what the wait last saw.
  if (CaptureScreen(&screen)) {
    ::CreateDirectoryA(ReportsFolder().c_str(), nullptr);
    // Picks the first free failure.N.png in the reports folder; if saving fails, the path is
    // cleared and the message names no picture.
    for (int n = 1; picturePath.empty(); ++n) {
      const std::string path = NumberedName(ReportsFolder(), "failure", n, ".png");
      if (!PlatformPathExists(path.c_str())) picturePath = path;
    }
    if (!SavePng(picturePath, screen)) picturePath.clear();
  }
  if (Running()) {
    End();
    failure << " for " << timeoutMs << " ms in vain; the program (process " << processId_
            << ") was ended by its handle";
    if (!options_.startedProgram.empty()) {
      failure << " with the " << options_.startedProgram << " it started";
    }
    // A program started by another run also ends that starter, so neither is left running after
    // the failure.
    if (startedBy_) {
      startedBy_->End();
      failure << ", and so was the program that started it";
    }
  } else if (process_) {
    DWORD code = 0;
    ::GetExitCodeProcess(process_, &code);
    failure << ", but the program ended with exit code " << code;
  } else {
    failure << ", but no program was started";
  }
  if (!seen.empty()) failure << "; saw: " << seen;
  // The last six report lines go in, read after the program has ended.
  failure << "; last report lines: " << Tail(ReportLines());
  if (!picturePath.empty()) failure << "; the screen: " << picturePath;
  return failure;
}

// ---- Windows ----

testing::AssertionResult GameRun::WaitForWindow(DWORD timeoutMs) {
  // The first visible non-dialog top-level window becomes `window_`, which Close, Activate and
  // Screenshot use.
  const DWORD start = ::GetTickCount();
  for (;;) {
    // `ended` is taken before the look, so a window that is present right as the program exits is
    // still taken once.
    bool ended = !Running();
    std::vector<HWND> windows = VisibleWindowsOf(processId_, false);
    if (!windows.empty()) {
      window_ = windows.front();
      return testing::AssertionSuccess();
    }
    if (ended || ::GetTickCount() - start >= timeoutMs) {
      return TimedOut("the program's window", timeoutMs);
    }
    ::Sleep(kPollMs);
  }
}

testing::AssertionResult GameRun::Activate(DWORD timeoutMs) {
  if (!window_) return testing::AssertionFailure() << "no window of the program to activate";
  // The foreground is needed because keys are sent to the foreground window.
  testing::AssertionResult front = MakeForeground(window_, timeoutMs);
  if (!front) return TimedOut("the program's window to be the foreground window", timeoutMs,
                              front.message());
  return front;
}

// Activates once, then presses the keys in order, stopping at the first key that fails.
testing::AssertionResult GameRun::PressKeys(std::initializer_list<WORD> keys, DWORD holdMs) {
  testing::AssertionResult active = Activate();
  if (!active) return active;
  for (WORD key : keys) {
    testing::AssertionResult pressed = PressKey(key, holdMs);
    if (!pressed) return pressed;
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult GameRun::PressUntil(WORD key, const std::function<bool()>& done,
                                             const std::string& what, DWORD timeoutMs) {
  // When the effect is already there, no key is pressed at all.
  if (done()) return testing::AssertionSuccess();
  const DWORD start = ::GetTickCount();
  for (int press = 1;; ++press) {
    testing::AssertionResult active = Activate();
    if (!active) return active;
    // HoldKeyUntil looks at `done` once more before the key goes down: an effect that
    // showed late, while the key was up, is not pressed for again.
    const DWORD spent = ::GetTickCount() - start;
    // Each press is held for at most kPressRetryMs or the time left; for example, with a 5000 ms
    // timeout and 4800 ms spent, it is held at most 200 ms.
    const DWORD left = spent < timeoutMs ? timeoutMs - spent : 0;
    testing::AssertionResult held =
        HoldKeyUntil(key, done, left < kPressRetryMs ? left : kPressRetryMs);
    if (held) return held;
    if (done()) return testing::AssertionSuccess();
    if (!Running() || ::GetTickCount() - start >= timeoutMs) {
      return TimedOut(what + " after " + std::to_string(press) + " press(es) of key " +
                          std::to_string(key),
                      timeoutMs, held.message());
    }
    // Up for a moment, so that the next press is a new one for the program.
    ::Sleep(kKeyHoldMs);
  }
}

// Unlike PressUntil, each press is held only kStepHoldMs and then watched with the key up for up
// to kPressRetryMs, so one press is one step and a late effect is not pressed for again.
testing::AssertionResult GameRun::PressStep(WORD key, const std::function<bool()>& done,
                                            const std::string& what, DWORD timeoutMs) {
  if (done()) return testing::AssertionSuccess();
  const DWORD start = ::GetTickCount();
  for (int press = 1;; ++press) {
    testing::AssertionResult active = Activate();
    if (!active) return active;
    // Success as soon as `done` holds while the key is down.
    if (HoldKeyUntil(key, done, kStepHoldMs)) return testing::AssertionSuccess();
    // A frame that read the key while it was down shows its effect a moment later.
    const DWORD upAt = ::GetTickCount();
    while (::GetTickCount() - upAt < kPressRetryMs && ::GetTickCount() - start < timeoutMs &&
           Running()) {
      if (done()) return testing::AssertionSuccess();
      ::Sleep(kPollMs);
    }
    if (!Running() || ::GetTickCount() - start >= timeoutMs) {
      return TimedOut(what + " after " + std::to_string(press) + " press(es) of key " +
                          std::to_string(key),
                      timeoutMs);
    }
  }
}

// `ended` is taken before `holds` is tested, so a condition that came true as the program exited
// still succeeds.
testing::AssertionResult GameRun::WaitFor(const std::string& what,
                                          const std::function<bool()>& holds, DWORD timeoutMs) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    const bool ended = !Running();
    if (holds()) return testing::AssertionSuccess();
    if (ended || ::GetTickCount() - start >= timeoutMs) return TimedOut(what, timeoutMs);
    ::Sleep(kPollMs);
  }
}

// Only visible dialogs, in EnumWindows order; the tests take the first of them as the game's
// dialog.
std::vector<Dialog> GameRun::Dialogs() const {
  std::vector<Dialog> dialogs;
  for (HWND wnd : VisibleWindowsOf(processId_, true)) dialogs.emplace_back(wnd);
  return dialogs;
}

// Hidden windows count too, so a dialog is seen while it is still being built; callers use this to
// stop pressing keys the moment a dialog starts.
bool GameRun::DialogOpening() const {
  for (HWND wnd : TopWindowsOf(processId_, true)) {
    if (ClassOf(wnd) == "#32770") return true;
  }
  return false;
}

testing::AssertionResult GameRun::WaitForTopWindow(const std::string& caption, Match match,
                                                   HWND* window, const std::string& className,
                                                   DWORD timeoutMs) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    bool ended = !Running();
    std::vector<HWND> windows = TopWindowsOf(processId_);
    for (HWND wnd : windows) {
      // Only visible windows are searched; an empty `className` accepts any class.
      if (LineMatches(CaptionOf(wnd), caption, match) &&
          (className.empty() || ClassOf(wnd) == className)) {
        if (window) *window = wnd;
        return testing::AssertionSuccess();
      }
    }
    if (ended || ::GetTickCount() - start >= timeoutMs) {
      // Indexed by the Match value, so it relies on the order Whole, Start, Anywhere seen in
      // LineMatches.
      static const char* const kHow[] = {"captioned", "whose caption begins with",
                                         "whose caption holds"};
      return TimedOut("a window " + std::string(kHow[static_cast<int>(match)]) + " \"" +
                          caption + "\"" + (className.empty() ? "" : " of class " + className),
                      timeoutMs, Captions(windows));
    }
    ::Sleep(kPollMs);
  }
}

testing::AssertionResult GameRun::AnswerBoxesUntilExit(const std::vector<BoxAnswer>& answers,
                                                       std::vector<AnsweredBox>* answered,
                                                       DWORD* exitCode, DWORD timeoutMs) {
  if (!process_) return testing::AssertionFailure() << "no program was started";
  const DWORD start = ::GetTickCount();
  std::vector<HWND> done;  // boxes answered that may not have closed yet
  for (;;) {
    // When the program has ended, WaitForExit with no wait fills `exitCode` and keeps the report.
    if (!Running()) return WaitForExit(0, exitCode);
    // Boxes that have closed leave `done`, while boxes pressed but still open stay in it and are
    // not pressed a second time.
    done.erase(std::remove_if(done.begin(), done.end(),
                              [](HWND wnd) { return !::IsWindow(wnd); }),
               done.end());
    for (const Dialog& dialog : Dialogs()) {
      if (std::find(done.begin(), done.end(), dialog.Window()) != done.end()) continue;
      const std::string caption = dialog.Caption();
      auto answer = std::find_if(answers.begin(), answers.end(),
                                 [&](const BoxAnswer& a) { return a.caption == caption; });
      // A box whose caption matches no answer exactly is left open; it shows in the timeout
      // message.
      if (answer == answers.end()) continue;
      // The text is read before the press, because the box may be gone afterwards.
      const std::string text = dialog.Text();
      testing::AssertionResult pressed = dialog.Press(answer->button);
      // A refused press fails at once, with a timeout of 0 in the message.
      if (!pressed) return TimedOut("the box \"" + caption + "\" to take its answer", 0,
                                    pressed.message());
      done.push_back(dialog.Window());
      if (answered) answered->push_back({caption, text});
    }
    if (::GetTickCount() - start >= timeoutMs) {
      std::string seen;
      for (const Dialog& dialog : Dialogs()) {
        seen += (seen.empty() ? "\"" : ", \"") + dialog.Caption() + "\": " + dialog.Text();
      }
      return TimedOut("the program to end while its boxes were answered", timeoutMs,
                      seen.empty() ? "no dialog" : "dialogs " + seen);
    }
    ::Sleep(kPollMs);
  }
}

testing::AssertionResult GameRun::FillFileDialog(const std::string& caption,
                                                 const std::string& name, DWORD timeoutMs) {
  Dialog dialog;
  testing::AssertionResult found = WaitForDialog(caption, &dialog, timeoutMs);
  if (!found) return found;
  // A dialog shown but still setting itself up (its folder view filled on a loaded
  // machine) may put its own text into the field after the name went in, and then takes
  // OK as a press on an empty name: while it stays open with another text in the field,
  // the name goes in again and OK is pressed again, as a user would do. A dialog too busy
  // to answer the name at all is given it again at the next look.
  const DWORD start = ::GetTickCount();
  DWORD pressedAt = 0;
  bool pressed = false;
  std::string refused;
  for (;;) {
    // The file name field: a combo box in the explorer-style dialog, an edit box in the
    // older one.
    const int field = dialog.Control(0x47C) ? 0x47C : 0x480;
    // The name goes in on the first round, and again only when kRetypeMs has passed since the last
    // press and the field holds something else; for example, after a press at 1000 ms, a field
    // reading "" at 4000 ms gets the name again.
    if (!pressed || (::GetTickCount() - pressedAt >= kRetypeMs && dialog.Text(field) != name)) {
      testing::AssertionResult typed = dialog.SetText(field, name);
      // OK is pressed only after the text went in; on a refusal `pressed` is unchanged, so a
      // dialog that took no press yet is tried again next round.
      if (typed) typed = dialog.Press(IDOK);
      if (typed) {
        pressed = true;
        pressedAt = ::GetTickCount();
      } else {
        refused = typed.message();
      }
    }
    ::Sleep(kPollMs);
    // One look at the dialog decides this round: a dialog that closes between two looks
    // would otherwise be open at the first and gone at the second, and its close after the
    // press taken for a dialog lost before it.
    const HWND wnd = dialog.Window();
    const bool exists = ::IsWindow(wnd) != FALSE;
    const bool shown = exists && ::IsWindowVisible(wnd);
    // Success once a press was made and the dialog is closed or hidden.
    if (pressed && !shown) break;
    // A dialog that vanished before any press went through is a failure, as are the program's end
    // and the timeout.
    if (!Running() || !exists || ::GetTickCount() - start >= timeoutMs) {
      std::string seen;
      for (const Dialog& open : Dialogs()) {
        seen += (seen.empty() ? "\"" : ", \"") + open.Caption() + "\": " + open.Text();
      }
      seen = seen.empty() ? "no dialog" : "dialogs " + seen;
      if (!refused.empty()) seen += "; the name was last refused: " + refused;
      return TimedOut("the file dialog \"" + caption + "\" to take the name \"" + name + "\"",
                      timeoutMs, seen);
    }
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult GameRun::WaitForDialog(const std::string& caption, Dialog* dialog,
                                                DWORD timeoutMs) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    bool ended = !Running();
    std::string seen;
    for (const Dialog& found : Dialogs()) {
      // An empty caption takes the first visible dialog; otherwise the caption must match exactly.
      if (caption.empty() || found.Caption() == caption) {
        if (dialog) *dialog = found;
        return testing::AssertionSuccess();
      }
      seen += (seen.empty() ? "\"" : ", \"") + found.Caption() + "\"";
    }
    if (ended || ::GetTickCount() - start >= timeoutMs) {
      return TimedOut("a dialog captioned \"" + caption + "\"", timeoutMs,
                      seen.empty() ? "no dialog" : "dialogs " + seen);
    }
    ::Sleep(kPollMs);
  }
}

testing::AssertionResult GameRun::NoDialogWithin(DWORD ms, const std::string& caption) const {
  const DWORD start = ::GetTickCount();
  // The do-while looks at least once even when `ms` is 0; an empty caption makes any visible
  // dialog fail the check.
  do {
    for (const Dialog& dialog : Dialogs()) {
      if (!caption.empty() && dialog.Caption() != caption) continue;
      return testing::AssertionFailure() << "a dialog showed: \"" << dialog.Caption() << "\", "
                                         << dialog.Describe();
    }
    ::Sleep(kPollMs);
  } while (::GetTickCount() - start < ms);
  return testing::AssertionSuccess();
}

testing::AssertionResult GameRun::Screenshot(const std::string& path, Picture* picture) {
  // Needs the window found by WaitForWindow.
  if (!window_) return testing::AssertionFailure() << "no window of the program to capture";
  return e2e::Screenshot(window_, path, picture);
}

// ---- The report ----

std::vector<std::string> GameRun::ReportLines() const {
  // The whole report is read again on each call, so lines the program adds later are seen; no
  // report gives no lines.
  std::optional<std::string> text = ReadFile(options_.report);
  return text ? SplitLines(*text) : std::vector<std::string>();
}

bool GameRun::HasLine(const std::string& text, Match match) const {
  // Each call reads the report again; WaitForLine polls it through this.
  std::vector<std::string> lines = ReportLines();
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return LineMatches(line, text, match); });
}

testing::AssertionResult GameRun::WaitForLine(const std::string& text, Match match,
                                              DWORD timeoutMs) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    bool ended = !Running();
    if (HasLine(text, match)) return testing::AssertionSuccess();
    if (ended || ::GetTickCount() - start >= timeoutMs) {
      // Indexed by the Match value, in the same enumerator order as kHow in WaitForTopWindow.
      static const char* const kHow[] = {"", " at the start of a line", " in a line"};
      return TimedOut("the report line \"" + text + "\"" + kHow[static_cast<int>(match)],
                      timeoutMs);
    }
    ::Sleep(kPollMs);
  }
}

}  // namespace e2e
