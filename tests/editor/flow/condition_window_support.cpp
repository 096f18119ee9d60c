/*
 * Runs the condition dialogs in tests through a queue of steps. Each step names a dialog caption
 * and an action, and a thread timer runs the action once a top-level dialog with that caption
 * exists. RunSteps must queue the steps before the code that opens the dialogs runs its message
 * loop, and StepsDone then says whether every step ran without a timeout. The small helpers press,
 * choose, type and read controls by sending a dialog the same messages a user's input would.
 * ConditionWindows gives each test a fresh temporary folder as its current folder, and HostPage
 * hosts a bound condition list to drive.
 */
#include "tests/editor/flow/condition_window_support.h"

#include <deque>
#include <filesystem>

#include "base/report.h"
#include "editor/flow/condition_dialog.h"
#include "editor/flow/condition_rc.h"
#include "editor/objects/open_data_window.h"
#include "tests/e2e/driver.h"
#include "tests/editor/flow/flow_test_rc.h"

namespace flow_test {

// A single static instance, which CurrentDataWindow at the end of the file returns, so every page
// sees the same data window.
OpenDataWindow& TestDataWindow() {
  static OpenDataWindow open;
  return open;
}

namespace {

// With 500 looks 20 ms apart, a step waits about ten seconds for its dialog before it fails.
constexpr UINT kStepPeriod = 20;  // ms between looks for a step's dialog
constexpr int kStepTries = 500;   // looks before a step fails

std::deque<Step>& PendingSteps() {
  static std::deque<Step> steps;
  return steps;
}
// g_timer holds the running thread timer's id, or 0 when none runs. g_tries counts looks for the
// front step's dialog. g_failed stays set until the next RunSteps.
UINT_PTR g_timer = 0;
int g_tries = 0;
bool g_failed = false;

// Only windows of the standard dialog class (atom 32770) whose caption matches exactly are found.
HWND FindDialog(const std::string& caption) {
  return ::FindWindowExA(nullptr, nullptr, MAKEINTATOM(32770), caption.c_str());
}

// Closes every dialog of this thread but the host page.
BOOL CALLBACK CloseDialog(HWND wnd, LPARAM) {
  char caption[256] = {};
  ::GetWindowTextA(wnd, caption, sizeof caption);
  // WM_CLOSE is posted, not sent, so each dialog closes in its own loop after the enumeration
  // ends.
  if (std::string(caption) != "出現条件") ::PostMessageA(wnd, WM_CLOSE, 0, 0);
  return TRUE;
}

void CALLBACK StepTimer(HWND, UINT, UINT_PTR, DWORD) {
  std::deque<Step>& steps = PendingSteps();
  if (steps.empty()) {
    ::KillTimer(nullptr, g_timer);
    g_timer = 0;
    return;
  }
  HWND dialog = FindDialog(steps.front().caption);
  if (!dialog) {
    // A tick that finds no dialog only counts a try, and the timer keeps running.
    if (++g_tries < kStepTries) return;
    ADD_FAILURE() << "no dialog \"" << steps.front().caption << "\"";
    g_failed = true;
    // On a timeout the remaining steps are dropped and the thread's dialogs are closed, so any
    // modal loops end and the test can return.
    steps.clear();
    ::EnumThreadWindows(::GetCurrentThreadId(), &CloseDialog, 0);
    return;
  }
  g_tries = 0;
  // The step leaves the queue before it runs: its action may open a modal dialog, in
  // whose loop the next steps run, on a timer of their own.
  std::function<void(HWND)> action = std::move(steps.front().action);
  steps.pop_front();
  ::KillTimer(nullptr, g_timer);
  // When the queue empties, no new timer is set, so a later RunSteps starts a fresh one.
  g_timer = steps.empty() ? 0 : ::SetTimer(nullptr, 0, kStepPeriod, &StepTimer);
  action(dialog);
}

}  // namespace

// Replaces any steps still pending. A timer is started only when none runs, so an earlier timer is
// reused.
void RunSteps(std::vector<Step> steps) {
  PendingSteps().assign(steps.begin(), steps.end());
  g_tries = 0;
  g_failed = false;
  if (!g_timer) g_timer = ::SetTimer(nullptr, 0, kStepPeriod, &StepTimer);
}

bool StepsDone() { return PendingSteps().empty() && !g_failed; }

// Only the notification is sent; a check box's state is left alone, which is why Click sets it
// first.
void Press(HWND dialog, int id) {
  ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}
// CB_SETCURSEL sends no notification by itself, so CBN_SELCHANGE is sent by hand as a user's
// choice would send it.
void Choose(HWND dialog, int id, int position) {
  ::SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
  ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}
void Click(HWND dialog, int id, int state) {
  ::SendDlgItemMessageA(dialog, id, BM_SETCHECK, static_cast<WPARAM>(state), 0);
  Press(dialog, id);
}
void Type(HWND dialog, int id, const char* text) { ::SetDlgItemTextA(dialog, id, text); }
// Text past 1023 characters is cut off.
std::string Text(HWND dialog, int id) {
  char text[1024] = {};
  ::GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}
int Selection(HWND dialog, int id) {
  return static_cast<int>(::SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0));
}
std::vector<std::string> ComboRows(HWND dialog, int id) {
  std::vector<std::string> rows;
  const int count = static_cast<int>(::SendDlgItemMessageA(dialog, id, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[512] = {};
    ::SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(i),
                          reinterpret_cast<LPARAM>(text));
    rows.emplace_back(text);
  }
  return rows;
}
std::string SelectionText(HWND dialog, int id) {
  const int row = Selection(dialog, id);
  const std::vector<std::string> rows = ComboRows(dialog, id);
  // Gives an empty string when nothing is selected (CB_GETCURSEL returns -1) or the row is out of
  // range.
  return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row)] : "";
}
bool Enabled(HWND dialog, int id) {
  HWND item = ::GetDlgItem(dialog, id);
  // A control missing from the template counts as disabled.
  return item && ::IsWindowEnabled(item);
}
int Checked(HWND dialog, int id) {
  return static_cast<int>(::SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0));
}
void Close(HWND dialog) { ::SendMessageA(dialog, WM_CLOSE, 0, 0); }

HostPage::HostPage(cVector<cEdCondition>* conditions) {
  list.InitBinding(IDC_HOST_CONDITIONS, conditions, &work, nullptr, &ConditionListLine, 0, 0,
                   99, 0, 0, 1, 1);
  Create(IDD_CONDITION_HOST, nullptr, &manager);
}

LRESULT HostPage::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  LRESULT result = OnInitBase(wParam, lParam);
  AttachControl(this, list);
  ::PostMessageA(m_hWnd, WM_APP, 0, 0);
  return result;
}

std::vector<std::string> HostPage::Lines() {
  std::vector<std::string> lines;
  HWND box = ::GetDlgItem(m_hWnd, IDC_HOST_CONDITIONS);
  const int count = static_cast<int>(::SendMessageA(box, LB_GETCOUNT, 0, 0));
  for (int i = 0; i + 1 < count; ++i) {  // the trailing row is no line
    char text[512] = {};
    ::SendMessageA(box, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    lines.emplace_back(text);
  }
  return lines;
}

// Opens the condition dialog through the bound list and returns the list's result. allowDistance
// is passed on to that dialog.
int HostPage::Insert(int allowDistance) {
  return List().InsertByDlg(&NewConditionDialog, rowEditor, IDD_CONDITION, &manager, 0, 1,
                            allowDistance);
}

int HostPage::Edit(int allowDistance) {
  return List().EditItem(&NewConditionDialog, rowEditor, IDD_CONDITION, &manager, 0, 1,
                         allowDistance);
}

void ConditionWindows::SetUp() {
  ResetReportState();
  ClearRecordedBoxes();
  dir_ = std::make_unique<TempDir>("conditions");
  // Pages find their files under a data folder of the current directory.
  std::filesystem::create_directories(dir_->Path() + "/data");
  here_ = std::make_unique<CurrentFolder>(dir_->Path());
}

void ConditionWindows::TearDown() {
  // The current folder is restored before the temporary folder is deleted, so the folder is no
  // longer current when it is removed.
  here_.reset();
  dir_.reset();
  ResetReportState();
}

void ConditionWindows::Host(cVector<cEdCondition>& conditions,
                            std::function<void(HostPage&)> script) {
  HostPage host(&conditions);
  // After the script, ControlsToData writes the page's controls back into conditions. The run must
  // return 1.
  ASSERT_EQ(host.RunScript([&](HostPage& page) {
    script(page);
    page.ControlsToData();
  }), 1);
}

void ShowModalNow(HWND dialog) {
  // A modal dialog shows itself only once its loop is idle: it is shown and painted here,
  // with every waiting message but the steps' timers dispatched.
  if (!::IsWindowVisible(dialog)) ::ShowWindow(dialog, SW_SHOWNA);
  ::RedrawWindow(dialog, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  MSG msg;
  // The two ranges leave out only WM_TIMER, so no step can run inside this loop and reenter it.
  while (::PeekMessageA(&msg, nullptr, 0, WM_TIMER - 1, PM_REMOVE) ||
         ::PeekMessageA(&msg, nullptr, WM_TIMER + 1, 0xFFFF, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

void ConditionWindows::SaveScreenshot(HWND dialog, const std::string& name) {
  ShowModalNow(dialog);
  // The screenshots go to condition_screens under the folder that here_ reports as previous, each
  // named after the step.
  const std::filesystem::path folder = here_->Previous() / "condition_screens";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(e2e::Screenshot(dialog, (folder / (name + ".png")).string())) << name;
}

}  // namespace flow_test

// The data window the pages see (the data windows report it in the editor).
OpenDataWindow CurrentDataWindow() { return flow_test::TestDataWindow(); }
