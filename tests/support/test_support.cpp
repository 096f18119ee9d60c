/*
 * Records every message box under one mutex and answers each with the button last set. It also
 * gives tests scoped helpers: CloseProbe makes a window hMainWnd and counts close requests, by
 * draining posted WM_CLOSE messages on Windows or by reading the host log's closePosts elsewhere.
 * TempDir and CurrentFolder tie a folder, and the current folder, to an object's lifetime.
 */
#include "tests/support/test_support.h"

#include <filesystem>
#include <mutex>

#include "base/error_box.h"
#include "base/platform.h"
#include "base/report.h"

namespace {

std::mutex g_boxLock;
std::vector<RecordedBox> g_boxes;
int g_boxAnswer = IDOK;

int RecordBox(const char* text, const char* caption, unsigned type) {
  std::lock_guard<std::mutex> hold(g_boxLock);
  // A null text or caption is stored as an empty string.
  g_boxes.push_back({text ? text : "", caption ? caption : "", type});
  return g_boxAnswer;
}

}  // namespace

std::vector<RecordedBox> RecordedBoxes() {
  std::lock_guard<std::mutex> hold(g_boxLock);
  return g_boxes;
}

void ClearRecordedBoxes() {
  std::lock_guard<std::mutex> hold(g_boxLock);
  g_boxes.clear();
  // Clearing also restores the IDOK answer, so one test's answer does not reach the next test.
  g_boxAnswer = IDOK;
}

void SetRecordedBoxAnswer(int button) {
  std::lock_guard<std::mutex> hold(g_boxLock);
  g_boxAnswer = button;
}

void InstallBoxRecorder() { SetMessageBoxHandler(&RecordBox); }

#ifdef _WIN32

CloseProbe::CloseProbe() {
  wnd_ = ::CreateWindowExA(0, "STATIC", "close probe", 0, 0, 0, 0, 0, HWND_MESSAGE,
                           nullptr, ::GetModuleHandleA(nullptr), nullptr);
  hMainWnd = wnd_;
}

CloseProbe::~CloseProbe() {
  hMainWnd = nullptr;
  if (wnd_) ::DestroyWindow(wnd_);
}

int CloseProbe::TakeCloseRequests() {
  int count = 0;
  MSG msg;
  while (::PeekMessageA(&msg, wnd_, WM_CLOSE, WM_CLOSE, PM_REMOVE)) ++count;
  return count;
}

#else

CloseProbe::CloseProbe() {
  // Any non-null value stands for the window on the host build.
  wnd_ = reinterpret_cast<HWND>(this);
  hMainWnd = wnd_;
  seen_ = GetHostPlatformLog().closePosts;
}

CloseProbe::~CloseProbe() { hMainWnd = nullptr; }

int CloseProbe::TakeCloseRequests() {
  int now = GetHostPlatformLog().closePosts;
  // Counts from the value seen at construction or at the last call: seen 2, now 5 gives 3.
  int count = now - seen_;
  seen_ = now;
  return count;
}

#endif

TempDir::TempDir(const std::string& name) {
  std::filesystem::path p = std::filesystem::current_path() / ("tmp_" + name);
  // Leftovers from an earlier run are removed, so the folder starts empty.
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  path_ = p.string();
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

CurrentFolder::CurrentFolder(const std::filesystem::path& path)
    : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(path);
}

CurrentFolder::~CurrentFolder() {
  std::error_code ignored;
  // The error_code overload keeps a failure from throwing out of the destructor.
  std::filesystem::current_path(previous_, ignored);
}

std::string ReadFileBytes(const std::string& path) {
  std::string bytes;
  return ReadWholeFile(path, &bytes) ? bytes : "<missing>";
}

bool FileExists(const std::string& path) { return std::filesystem::exists(path); }
