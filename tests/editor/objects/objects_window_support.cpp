/*
 * Runs scripted steps on dialogs that open inside modal loops, and drives dialog items the way a
 * user would. WhenShown queues caption and action pairs and starts one thread timer. The timer's
 * callback, RunPending, polls for the front caption and runs its action once that window is
 * visible, or fails the test after too many polls. The queue and timer handle are shared file
 * state, and ForgetPendingActions clears both. The item helpers send the notification a real click
 * would, so the dialog's own handler runs, and FilterKey fakes Ctrl's state around one WM_KEYDOWN
 * given to the manager's filter.
 */
#include "tests/editor/objects/objects_window_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

namespace {

struct PendingAction {
  std::string caption;
  std::function<void(HWND)> action;
  int tries = 0;
};

// A function-local static, so the queue is built on first use whatever the order of static
// initialisation.
std::deque<PendingAction>& Pending() {
  static std::deque<PendingAction> pending;
  return pending;
}

UINT_PTR g_timer = 0;
// 200 polls at 50 ms give about ten seconds before a missing dialog fails.
constexpr int kMaxTries = 200;  // 50 ms apart

void StopTimer() {
  if (g_timer) ::KillTimer(nullptr, g_timer);
  g_timer = 0;
}

// Called by a thread timer with no window, so any message loop on this thread fires it, a modal
// dialog's loop included.
void CALLBACK RunPending(HWND, UINT, UINT_PTR, DWORD) {
  if (Pending().empty()) {
    StopTimer();
    return;
  }
  PendingAction& next = Pending().front();
  HWND dialog = FindCaption(next.caption.c_str());
  if (!dialog) {
    // Only the front action counts tries; the actions behind it wait until it runs or fails.
    if (++next.tries < kMaxTries) return;
    ADD_FAILURE() << "no dialog \"" << next.caption << "\" showed";
    Pending().pop_front();
    if (Pending().empty()) StopTimer();
    // Closing the active window lets the loop that waits on the missing dialog end instead of
    // hanging the test.
    HWND stuck = ::GetActiveWindow();
    if (stuck) ::PostMessageA(stuck, WM_CLOSE, 0, 0);
    return;
  }
  // Moved out and popped before running, with the timer stopped if the queue is empty, so an
  // action that calls WhenShown sees g_timer at 0 and starts a fresh timer.
  PendingAction run = std::move(next);
  Pending().pop_front();
  if (Pending().empty()) StopTimer();
  run.action(dialog);
}

}  // namespace

void WhenShown(const char* caption, std::function<void(HWND)> action) {
  Pending().push_back({caption, std::move(action), 0});
  // A nonzero g_timer means a timer is already polling the queue, so a second one is never
  // started.
  if (!g_timer) g_timer = ::SetTimer(nullptr, 0, 50, &RunPending);
}

void ForgetPendingActions() {
  Pending().clear();
  StopTimer();
}

HWND FindCaption(const char* caption) {
  struct Search {
    const char* caption;
    HWND found;
  } search = {caption, nullptr};
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND wnd, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        // Captions longer than 255 characters are cut here and so never match.
        char text[256] = {};
        ::GetWindowTextA(wnd, text, sizeof text);
        if (::IsWindowVisible(wnd) && std::string(text) == s->caption) {
          s->found = wnd;
          // Returning FALSE stops the enumeration at the first match.
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void Command(HWND dialog, int id, int code) {
  ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, code),
                 reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

std::string ItemText(HWND dialog, int id) {
  char text[1024] = {};
  ::GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

void SetItemText(HWND dialog, int id, const char* text) { ::SetDlgItemTextA(dialog, id, text); }

std::string RowText(HWND dialog, int id, int row) {
  char text[256] = {};
  ::SendDlgItemMessageA(dialog, id, LB_GETTEXT, static_cast<WPARAM>(row),
                        reinterpret_cast<LPARAM>(text));
  return text;
}

int RowCount(HWND dialog, int id) {
  return static_cast<int>(::SendDlgItemMessageA(dialog, id, LB_GETCOUNT, 0, 0));
}

void SelectRow(HWND dialog, int id, int row) {
  ::SendDlgItemMessageA(dialog, id, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
  // LB_SETCURSEL sends no notification itself, so the command is sent by hand.
  Command(dialog, id, LBN_SELCHANGE);
}

void SelectItem(HWND dialog, int id, int item) {
  ::SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
  Command(dialog, id, CBN_SELCHANGE);
}

bool IsItemEnabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)); }

bool IsItemChecked(HWND dialog, int id) {
  return ::SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetItemChecked(HWND dialog, int id, bool checked) {
  ::CheckDlgButton(dialog, id, checked ? BST_CHECKED : BST_UNCHECKED);
  Command(dialog, id, BN_CLICKED);
}

int ItemCount(HWND dialog, int id) {
  return static_cast<int>(::SendDlgItemMessageA(dialog, id, CB_GETCOUNT, 0, 0));
}

int ItemSelection(HWND dialog, int id) {
  return static_cast<int>(::SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0));
}

std::string ItemRowText(HWND dialog, int id, int item) {
  char text[256] = {};
  ::SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(item),
                        reinterpret_cast<LPARAM>(text));
  return text;
}

int FilterCtrlKey(cWndManager& manager, HWND target, char key) {
  return FilterKey(manager, target, static_cast<WPARAM>(key), true);
}

void IdlePass(cWndManager& manager, cPropSheet* sheet) {
  // A window's idle operation may end windows: the list is walked on a copy.
  const std::vector<cDialog*> dialogs = manager.Dialogs();
  for (cDialog* dialog : dialogs) dialog->Reserved();
  if (sheet) sheet->IdleActivePage();
  Pump(manager);
}

int FilterKey(cWndManager& manager, HWND target, WPARAM key, bool ctrl) {
  BYTE keys[256];
  ::GetKeyboardState(keys);
  BYTE held[256];
  std::copy(keys, keys + 256, held);
  // The high bit marks the key as down for GetKeyState, which the filter's accelerator check
  // reads.
  held[VK_CONTROL] = ctrl ? 0x80 : 0;
  ::SetKeyboardState(held);
  MSG msg = {target, WM_KEYDOWN, key, 0x00000001, 0, {0, 0}};
  const int taken = manager.FilterMessage(&msg);
  ::SetKeyboardState(keys);
  return taken;
}

namespace {

// The stand-in is loaded from the test's folder when the program starts, before any test
// enters a folder of its own: a later load by name finds it loaded.
const HMODULE g_voxStandIn = ::LoadLibraryA("Vox.dll");

}  // namespace

cBgm& TestMusic() {
  EXPECT_NE(g_voxStandIn, nullptr);
  static BgmOggPath ogg[1];
  static BgmMidiPath midi[1];
  // Built once and never deleted, so every test shares this manager; the static path arrays
  // outlive it.
  static cBgm* music = [] {
    auto* bgm = new cBgm;
    bgm->Init(1, ogg, midi, 1);
    return bgm;
  }();
  return *music;
}
