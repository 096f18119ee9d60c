// The editor's notice window of the end-to-end driver.
#include <atomic>
#include <cstring>

#include "tests/e2e/driver.h"

namespace e2e {

namespace {

constexpr char kClassName[] = "Korvane_Editor";
constexpr char kTitle[] = "Korvane";

// How many EditorWindow objects exist.
std::atomic<int> g_windows{0};

}  // namespace

bool EditorWindow::Exists() { return g_windows.load() > 0; }

// Starts a thread that owns the window and its message loop, then blocks until that thread sets
// ready_ or kWaitMs passes, so wnd_ is normally set on return; if either handle failed it does not
// wait.
EditorWindow::EditorWindow() {
  ++g_windows;
  // Manual-reset and initially unset: once the thread sets it, it stays set.
  ready_ = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
  thread_ = ::CreateThread(nullptr, 0, &EditorWindow::ThreadMain, this, 0, &threadId_);
  if (thread_ && ready_) ::WaitForSingleObject(ready_, kWaitMs);
}

// WM_QUIT ends the thread's loop, so the window is destroyed on the thread that made it; the wait
// lets that finish before the handle is closed.
EditorWindow::~EditorWindow() {
  --g_windows;
  if (thread_) {
    ::PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
    ::WaitForSingleObject(thread_, kWaitMs);
    ::CloseHandle(thread_);
  }
  if (ready_) ::CloseHandle(ready_);
}

// A failed RegisterClassA is ignored; passing self to CreateWindowExA lets WndProc store it at
// WM_NCCREATE.
DWORD WINAPI EditorWindow::ThreadMain(void* param) {
  auto* self = static_cast<EditorWindow*>(param);
  HINSTANCE instance = ::GetModuleHandleA(nullptr);
  WNDCLASSA wc = {};
  wc.lpfnWndProc = &EditorWindow::WndProc;
  wc.hInstance = instance;
  wc.lpszClassName = kClassName;
  ::RegisterClassA(&wc);  // an earlier window of this program may have registered it
  // Never shown: a hidden window is found by FindWindowA all the same, and it can never
  // take the activation from the program under test.
  HWND wnd = ::CreateWindowExA(0, kClassName, kTitle, WS_OVERLAPPEDWINDOW, 0, 0, 160, 120,
                               nullptr, nullptr, instance, self);
  self->wnd_ = wnd;
  MSG msg;
  // The message queue exists once PeekMessage has run: the destructor's WM_QUIT can
  // reach the thread from here on.
  ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
  ::SetEvent(self->ready_);
  // ready_ is set even when creation failed, so the constructor need not wait out kWaitMs; wnd_
  // stays null and WaitForNotices reports it.
  if (!wnd) return 1;
  // GetMessageA returns 0 on WM_QUIT and -1 on error; both end the loop.
  while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  ::DestroyWindow(wnd);
  return 0;
}

// Messages that arrive before WM_NCCREATE find no object in the user data and go straight to
// DefWindowProcA.
LRESULT CALLBACK EditorWindow::WndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    ::SetWindowLongPtrA(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<EditorWindow*>(::GetWindowLongPtrA(wnd, GWLP_USERDATA));
  if (message == WM_COPYDATA && self) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    Notice notice;
    notice.dwData = data->dwData;
    notice.size = data->cbData;
    notice.sender = reinterpret_cast<HWND>(wParam);
    // A payload shorter than four bytes, or without data, leaves value as a default Notice holds
    // it.
    if (data->cbData >= sizeof(int32_t) && data->lpData) {
      std::memcpy(&notice.value, data->lpData, sizeof(int32_t));
    }
    // WndProc runs on the window thread while Notices and Clear run on the test's thread.
    std::lock_guard<std::mutex> hold(self->lock_);
    self->notices_.push_back(notice);
    return TRUE;
  }
  return ::DefWindowProcA(wnd, message, wParam, lParam);
}

std::vector<Notice> EditorWindow::Notices() const {
  std::lock_guard<std::mutex> hold(lock_);
  return notices_;
}

// Notices (1, 1) and (0, 1) give "1/1 0/1".
std::string EditorWindow::NoticeText() const {
  std::string text;
  for (const Notice& notice : Notices()) {
    if (!text.empty()) text += ' ';
    text += std::to_string(static_cast<unsigned long long>(notice.dwData)) + "/" +
            std::to_string(notice.value);
  }
  return text;
}

void EditorWindow::Clear() {
  std::lock_guard<std::mutex> hold(lock_);
  notices_.clear();
}

testing::AssertionResult EditorWindow::WaitForNotices(size_t count, DWORD timeoutMs) const {
  if (!wnd_) return testing::AssertionFailure() << "the editor's window could not be made";
  // Unsigned subtraction keeps the timeout right across a GetTickCount wrap, and the count is
  // checked first, so a zero timeout still succeeds when enough notices are there.
  const DWORD start = ::GetTickCount();
  for (;;) {
    if (Notices().size() >= count) return testing::AssertionSuccess();
    if (::GetTickCount() - start >= timeoutMs) break;
    ::Sleep(10);
  }
  return testing::AssertionFailure() << "waited " << timeoutMs << " ms for " << count
                                     << " notice(s) to the editor's window; received \""
                                     << NoticeText() << "\"";
}

}  // namespace e2e
