// The dialog framework with real windows (under Xvfb): a dialog made from a template
// with bound controls, the keyboard hook, the command guard, placement, the managed
// windows, the top-level window layout, the scroll bars and the GDI holders.
#include <gtest/gtest.h>

#include <windows.h>
#include <imm.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/control.h"
#include "base/report.h"
#include "base/window.h"
#include "tests/base/dialog_test_rc.h"
#include "tests/support/test_support.h"

namespace {

// Handles the messages of every window of this thread for a while.
void Pump(int ms) {
  // The deadline is checked by signed difference, so the loop still ends if GetTickCount wraps
  // past zero between start and end.
  DWORD end = ::GetTickCount() + static_cast<DWORD>(ms);
  MSG msg;
  do {
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      HWND active = ::GetActiveWindow();
      // The active dialog gets first go at each message, as a dialog's own loop would give it
      // (Tab, arrows, Enter). A message it takes is not dispatched a second time.
      if (active && ::IsDialogMessageA(active, &msg)) continue;
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
    ::Sleep(1);
  } while (static_cast<int>(end - ::GetTickCount()) > 0);
}

// Sends one real key event through SendInput, so it reaches the thread as typed input and goes
// through any keyboard hook first.
void Key(WORD key, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  ::SendInput(1, &input, sizeof input);
}

void Tap(WORD key) {
  Key(key, false);
  Key(key, true);
  // The 60 ms of pumping lets the key messages, and any message posted in answer to them, be
  // handled before the caller counts anything.
  Pump(60);
}

std::string ItemText(HWND dialog, int id) {
  // 8192 bytes covers the longest text read here, 32 short lines or a 1024-byte line and a little
  // more. Longer text would be cut by GetDlgItemTextA.
  char buffer[8192];
  ::GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
  return buffer;
}

std::string Lines(int count, const std::string& line) {
  std::string text;
  // Joins count copies with CRLF and no trailing break: Lines(3, "x") is "x\r\nx\r\nx".
  for (int i = 0; i < count; ++i) text += (i ? "\r\n" : "") + line;
  return text;
}

// A dialog that records what reaches it: navigation and key messages, command ids, context menus
// and paints. script runs once, from a WM_APP posted at the end of initialisation, so test code
// runs inside the modal loop with the window and its controls ready.
class TestDialog : public cDialog {
 public:
  std::string name = "赤";
  std::string text = "line1\r\nline2";
  TextEditSetup nameSetup;
  cTextEdit nameEdit;
  cTextEdit textEdit;
  std::function<void(TestDialog&)> script;
  std::function<void(TestDialog&)> onInit;  // the end of the window's own initialisation
  std::vector<std::pair<UINT, WPARAM>> keys;  // 2024, WM_KEYDOWN and WM_KEYUP seen
  std::vector<WORD> commands;
  int contextMenus = 0;
  int paints = 0;

  // nameSetup binds IDC_NAME to name. OnInitDialog reads it when the window opens, so a test may
  // change its limits up to then.
  TestDialog() {
    nameSetup.id = IDC_NAME;
    nameSetup.text = &name;
  }
  TestDialog(WORD templateId, cWndManager* manager, int x, int y)
      : cDialog(templateId, nullptr, manager, x, y) {
    nameSetup.id = IDC_NAME;
    nameSetup.text = &name;
  }

  LRESULT MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kNavigationKeyMessage || message == WM_KEYDOWN || message == WM_KEYUP) {
      keys.emplace_back(message, wParam);
    }
    if (message == WM_CONTEXTMENU) ++contextMenus;
    if (message == WM_APP && script) {
      // script is moved out and cleared before it runs, so a script that starts a nested loop or
      // sets a new script is not run twice.
      std::function<void(TestDialog&)> run = std::move(script);
      script = nullptr;
      run(*this);
      return 1;
    }
    // Closing the window ends the dialog with 0 instead of leaving WM_CLOSE to the framework.
    if (message == WM_CLOSE) {
      End(0);
      return 1;
    }
    LRESULT result = WindowProc(wnd, message, wParam, lParam);
    if (message == WM_DESTROY) return 1;
    return result ? 1 : 0;
  }

  LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    // The base initialisation runs first, so the window and its items exist before any control is
    // bound to them.
    LRESULT result = OnInitBase(wParam, lParam);
    // Controls are bound only when the template has an IDC_TEXT item; a template without one opens
    // with no bound controls.
    if (::GetDlgItem(m_hWnd, IDC_TEXT)) {
      nameEdit.Init(this, nameSetup);
      m_Controls.push_back(&nameEdit);
      TextEditSetup setup;
      setup.id = IDC_TEXT;
      setup.text = &text;
      textEdit.Init(this, setup);
      m_Controls.push_back(&textEdit);
    }
    if (onInit) onInit(*this);
    ::PostMessageA(m_hWnd, WM_APP, 0, 0);
    return result;
  }

  int OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back(LOWORD(wParam));
    DispatchCommand(wParam, lParam);
    // Sends 501 while 500 is still being handled. The command guard drops it, which
    // ACommandArrivingDuringACommandIsIgnored checks.
    if (LOWORD(wParam) == 500) ::SendMessageA(m_hWnd, WM_COMMAND, 501, 0);  // ignored
    // OK copies the control text into the bound strings before ending; Cancel ends without
    // copying, leaving the strings as they were.
    if (LOWORD(wParam) == IDC_OK) {
      ControlsToData();
      End(IDOK);
    }
    if (LOWORD(wParam) == IDC_CANCEL) End(0);
    return 1;
  }

  void OnPaint() override { ++paints; }

  // What the editor's modeless creation does.
  HWND CreateModeless() {
    // Marks the object modeless and publishes it through Creating, so the static procedure can
    // attach the new window to this object while the window is being created. The previous value
    // is put back afterwards, so an outer creation in progress keeps its own.
    m_bModeless = 1;
    cWindow* creating = Creating();
    Creating() = this;
    HWND wnd = ::CreateDialogParamA(m_hInstance, MAKEINTRESOURCEA(m_nTemplateId), m_hParent,
                                    m_lpStaticProc, 0);
    Creating() = creating;
    return wnd;
  }

  int Count(UINT message, WPARAM key) const {
    return static_cast<int>(
        std::count(keys.begin(), keys.end(), std::make_pair(message, key)));
  }
};

// SetUp sends reports to a temporary file, clears the recorded message boxes and gives the
// framework its scroll bar ids.
class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetReportState();
    ASSERT_TRUE(SetReportFile(report_.c_str()));
    ClearRecordedBoxes();
    // The control ids the framework gives its own scroll bars; set before any dialog with scroll
    // bars is laid out.
    SetScrollBarIds(IDC_HSCROLL, IDC_VSCROLL);
  }
  void TearDown() override { ResetReportState(); }

  TempDir dir_{"dialog"};
  std::string report_ = dir_.File("Report.txt");
};

TEST_F(DialogTest, ANewWindowObjectHasNoPositionOwnerOrView) {
  TestDialog dialog;
  EXPECT_EQ(dialog.m_ptInitial.x, -1000);
  EXPECT_EQ(dialog.m_ptInitial.y, -1000);
  EXPECT_EQ(dialog.m_lpOwnerDialog, nullptr);
  EXPECT_EQ(dialog.m_lpOwnerWindow, nullptr);
  EXPECT_EQ(dialog.m_View.width, 0);
  EXPECT_EQ(dialog.m_View.height, 0);
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  EXPECT_EQ(dialog.m_Cursor.mouse.m_nWord, 7);
  EXPECT_EQ(dialog.m_bCommandGuard, 0);
}

TEST_F(DialogTest, BoundControlsTakeTheDataAndGiveItBack) {
  TestDialog dialog;
  // The window appears only in DoModal, as the m_hWnd checks after it show.
  dialog.Create(IDD_BOUND, nullptr, nullptr);
  dialog.script = [](TestDialog& d) {
    EXPECT_EQ(ItemText(d.m_hWnd, IDC_NAME), "赤");
    EXPECT_EQ(ItemText(d.m_hWnd, IDC_TEXT), "line1\r\nline2");
    EXPECT_EQ(d.DoModal(0), 0);  // the window exists already
    d.name = "青";
    d.DataToControls();
    EXPECT_EQ(ItemText(d.m_hWnd, IDC_NAME), "青");
    ::SetDlgItemTextA(d.m_hWnd, IDC_NAME, "緑");
    ::SetDlgItemTextA(d.m_hWnd, IDC_TEXT, "a\r\nb");
    ::SendMessageA(d.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_OK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(d.m_hWnd, IDC_OK)));
  };
  EXPECT_EQ(dialog.DoModal(0), IDOK);
  EXPECT_EQ(dialog.name, "緑");
  EXPECT_EQ(dialog.text, "a\r\nb");
  // Ending clears m_hWnd and empties m_Controls, so the next DoModal binds the controls afresh.
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  EXPECT_TRUE(dialog.m_Controls.empty());

  // The object outlives its window and runs again; Cancel leaves the data alone.
  dialog.script = [](TestDialog& d) {
    ::SetDlgItemTextA(d.m_hWnd, IDC_NAME, "紫");
    ::SendMessageA(d.m_hWnd, WM_COMMAND, IDC_CANCEL, 0);
  };
  EXPECT_EQ(dialog.DoModal(0), 0);
  EXPECT_EQ(dialog.name, "緑");
}

TEST_F(DialogTest, TextEditsKeepTheirLimitsWhileTyping) {
  TestDialog dialog;
  dialog.Create(IDD_BOUND, nullptr, nullptr);
  // 32 lines fill the text box, so the Enter that would start a 33rd is refused.
  dialog.text = Lines(32, "x");
  // A one-line name of at most 8 characters, counted in double-byte characters.
  dialog.nameSetup.maxChars = 9;
  dialog.nameSetup.maxLineLength = 8;
  dialog.nameSetup.maxLines = 1;
  dialog.nameSetup.dbcs = 1;
  dialog.name = "あいうえおかきa";
  dialog.script = [](TestDialog& d) {
    HWND edit = ::GetDlgItem(d.m_hWnd, IDC_TEXT);
    ::SetFocus(edit);
    int end = ::GetWindowTextLengthA(edit);
    ::SendMessageA(edit, EM_SETSEL, end, end);
    ::SendMessageA(edit, WM_CHAR, 'y', 0);  // accepted: the caret is at the end
    ::SendMessageA(edit, WM_CHAR, '\r', 0);  // the 33rd line is refused
    std::string kept = Lines(32, "x") + "y";
    EXPECT_EQ(ItemText(d.m_hWnd, IDC_TEXT), kept);
    DWORD start = 0, stop = 0;
    ::SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&stop));
    // The caret stays at the end of the kept text after the refused Enter.
    EXPECT_EQ(static_cast<int>(start), static_cast<int>(kept.size()));

    HWND name = ::GetDlgItem(d.m_hWnd, IDC_NAME);
    ::SetFocus(name);
    ::SendMessageA(name, EM_SETSEL, 15, 15);
    ::SendMessageA(name, WM_CHAR, 'b', 0);  // a ninth character is refused
    EXPECT_EQ(ItemText(d.m_hWnd, IDC_NAME), "あいうえおかきa");
    ::SendMessageA(d.m_hWnd, WM_COMMAND, IDC_OK, 0);
  };
  EXPECT_EQ(dialog.DoModal(0), IDOK);
  EXPECT_EQ(dialog.text, Lines(32, "x") + "y");

  // A line typed past 1024 bytes is broken; the excess starts the next line.
  dialog.text = "first\r\n" + std::string(1024, 'a');
  dialog.script = [](TestDialog& d) {
    HWND edit = ::GetDlgItem(d.m_hWnd, IDC_TEXT);
    ::SetFocus(edit);
    int end = ::GetWindowTextLengthA(edit);
    ::SendMessageA(edit, EM_SETSEL, end, end);
    ::SendMessageA(edit, WM_CHAR, 'b', 0);
    ::SendMessageA(d.m_hWnd, WM_COMMAND, IDC_OK, 0);
  };
  EXPECT_EQ(dialog.DoModal(0), IDOK);
  // The 1025th byte on the line is moved to a new line behind an inserted CRLF.
  EXPECT_EQ(dialog.text, "first\r\n" + std::string(1024, 'a') + "\r\nb");
}

TEST_F(DialogTest, NavigationKeysReachTheDialogOnceThroughTheHook) {
  TestDialog dialog;
  dialog.Create(IDD_BOUND, nullptr, nullptr);
  // A 400 x 300 view with both scroll bars, so the navigation keys below have a vertical bar to
  // move.
  dialog.SetLayout(400, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0, kScrollHorizontal | kScrollVertical);
  bool composed = false;
  dialog.script = [&composed](TestDialog& d) {
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // Range 0 to 20 with a page of 5. Down moves the position by 1, and Page Down moves it by a
    // page, from 1 to 6.
    info.nMax = 20;
    info.nPage = 5;
    ::SetScrollInfo(d.m_VScroll.m_hWnd, SB_CTL, &info, TRUE);
    HWND edit = ::GetDlgItem(d.m_hWnd, IDC_TEXT);
    ::SetFocus(edit);
    Pump(30);
    // Cleared after the focus change, so only the taps below are counted.
    d.keys.clear();

    Tap(VK_DOWN);
    EXPECT_EQ(d.Count(kNavigationKeyMessage, VK_DOWN), 1);
    EXPECT_EQ(d.Count(WM_KEYDOWN, VK_DOWN), 1);  // turned into one key-down, not two
    EXPECT_EQ(d.Count(WM_KEYUP, VK_DOWN), 1);
    int pos = -1;
    ASSERT_TRUE(d.m_VScroll.GetPos(&pos));
    EXPECT_EQ(pos, 1);  // one line down
    EXPECT_GE(d.paints, 1);

    Tap(VK_NEXT);  // Page Down: a page of the vertical bar
    ASSERT_TRUE(d.m_VScroll.GetPos(&pos));
    EXPECT_EQ(pos, 6);
    // Page Down scrolls without coming through the navigation message.
    EXPECT_EQ(d.Count(kNavigationKeyMessage, VK_NEXT), 0);

    d.keys.clear();
    Tap(VK_TAB);  // Tab only moves the focus
    EXPECT_EQ(d.Count(WM_KEYDOWN, VK_TAB), 0);
    ::SetFocus(edit);

    // During an input-method composition the key belongs to the input method.
    HIMC context = ::ImmGetContext(edit);
    ASSERT_NE(context, nullptr);
    ::ImmSetCompositionStringA(context, SCS_SETSTR, const_cast<char*>("abc"), 3, nullptr, 0);
    // Some systems accept no composition string. Then this part is skipped, and the test reports a
    // skip once the dialog has ended.
    composed = ::ImmGetCompositionStringA(context, GCS_COMPSTR, nullptr, 0) > 0;
    if (composed) {
      d.keys.clear();
      Tap(VK_DOWN);
      EXPECT_EQ(d.Count(kNavigationKeyMessage, VK_DOWN), 0);
      EXPECT_EQ(d.Count(WM_KEYDOWN, VK_DOWN), 0);
      ASSERT_TRUE(d.m_VScroll.GetPos(&pos));
      EXPECT_EQ(pos, 6);
      ::ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
    }
    ::ImmReleaseContext(edit, context);
    // 3 becomes the DoModal result checked below.
    d.End(3);
  };
  EXPECT_EQ(dialog.DoModal(0), 3);
  // The skip comes after DoModal has returned, so the modal loop is never left running.
  if (!composed) GTEST_SKIP() << "no composition string can be set on this system";
}

TEST_F(DialogTest, CtrlHeldInAModelessDialogPostsNothing) {
  TestDialog dialog;
  dialog.Create(IDD_SMALL, nullptr, nullptr);
  // A modeless window gets its keys through Pump rather than a modal loop. script is cleared so
  // the WM_APP it posted runs nothing.
  HWND wnd = dialog.CreateModeless();
  ASSERT_NE(wnd, nullptr);
  Pump(30);
  dialog.script = nullptr;
  ::SetForegroundWindow(wnd);
  ::SetFocus(::GetDlgItem(wnd, IDC_NAME));
  Pump(30);
  dialog.keys.clear();

  // Ctrl is held across the taps. While it is down, the key-downs and the navigation message do
  // not reach the dialog, and only Ctrl's key-up does.
  Key(VK_CONTROL, false);
  Pump(30);
  Tap('C');
  Tap(VK_DOWN);
  Key(VK_CONTROL, true);
  Pump(60);
  EXPECT_EQ(dialog.Count(WM_KEYDOWN, 'C'), 0);
  EXPECT_EQ(dialog.Count(WM_KEYDOWN, VK_CONTROL), 0);
  EXPECT_EQ(dialog.Count(kNavigationKeyMessage, VK_DOWN), 0);
  EXPECT_EQ(dialog.Count(WM_KEYUP, VK_CONTROL), 1);  // Ctrl is up again
  // The hook's Ctrl state is back to 0 after the release, so the next 'C' reaches the dialog.
  EXPECT_EQ(GetHookCtrlState(), 0);

  Tap('C');
  EXPECT_EQ(dialog.Count(WM_KEYDOWN, 'C'), 1);
  // End on a modeless dialog destroys its window; the pump lets the destruction messages be
  // handled.
  dialog.End(0);
  Pump(20);
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  EXPECT_FALSE(::IsWindow(wnd));
}

TEST_F(DialogTest, ACommandArrivingDuringACommandIsIgnored) {
  TestDialog dialog;
  dialog.Create(IDD_BOUND, nullptr, nullptr);
  dialog.script = [](TestDialog& d) {
    d.commands.clear();
    ::SendMessageA(d.m_hWnd, WM_COMMAND, 500, 0);
    EXPECT_EQ(d.commands, std::vector<WORD>({500}));
    EXPECT_EQ(d.m_bCommandGuard, 0);
    ::SendMessageA(d.m_hWnd, WM_COMMAND, 501, 0);  // handled once the first is done
    EXPECT_EQ(d.commands, std::vector<WORD>({500, 501}));
    // Other messages do not arm the guard.
    ::SendMessageA(d.m_hWnd, WM_NULL, 0, 0);
    ::SendMessageA(d.m_hWnd, WM_COMMAND, 502, 0);
    EXPECT_EQ(d.commands.back(), 502);
    d.End(0);
  };
  dialog.DoModal(0);
}

// A window whose object has let it go (a progress window deleted before its window) sends
// its last messages to no object: not to the modal dialog running meanwhile, which keeps
// its window and ends with its answer.
TEST_F(DialogTest, AModalDialogKeepsItsWindowWhileAnotherWindowGoes) {
  TestDialog dialog;
  dialog.Create(IDD_BOUND, nullptr, nullptr);
  dialog.script = [](TestDialog& d) {
    const HWND own = d.m_hWnd;
    // A second object opens a modeless window while this dialog's modal loop is running.
    auto* other = new TestDialog(IDD_SMALL, nullptr, 0, 0);
    const HWND wnd = other->CreateModeless();
    ASSERT_NE(wnd, nullptr);
    delete other;  // the window outlives its object
    ::DestroyWindow(wnd);
    // The destruction messages of the window whose object is gone must not reach d or clear its
    // m_hWnd.
    EXPECT_EQ(d.m_hWnd, own);
    // If they did, EndDialog on the saved handle still ends the loop, so the test fails on the
    // check above instead of hanging.
    if (d.m_hWnd == own) {
      d.End(IDOK);
    } else {
      ::EndDialog(own, 0);
    }
  };
  EXPECT_EQ(dialog.DoModal(0), IDOK);
}

TEST_F(DialogTest, PlacementStaysInsideTheWorkArea) {
  RECT work;
  ASSERT_TRUE(::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  TestDialog dialog;
  dialog.Create(IDD_BOUND, nullptr, nullptr);
  // -50 lies left of the work area and 5000 below it, so the dialog is pulled back to the left and
  // bottom edges.
  dialog.m_ptInitial = {-50, 5000};
  RECT placed = {};
  dialog.script = [&placed](TestDialog& d) {
    ::GetWindowRect(d.m_hWnd, &placed);
    // A dialog centred over this one.
    TestDialog inner;
    inner.Create(IDD_SMALL, &d, nullptr);
    // Centring puts the inner window at the owner's window origin, plus half the owner's client
    // size, minus half its own client size.
    inner.m_lpOwnerDialog = &d;
    inner.m_bCenterOnOwner = 1;
    inner.script = [&d](TestDialog& in) {
      RECT owner, ownerClient, me, client;
      ::GetWindowRect(d.m_hWnd, &owner);
      ::GetClientRect(d.m_hWnd, &ownerClient);
      ::GetWindowRect(in.m_hWnd, &me);
      ::GetClientRect(in.m_hWnd, &client);
      EXPECT_EQ(me.left, owner.left + ownerClient.right / 2 - client.right / 2);
      EXPECT_EQ(me.top, owner.top + ownerClient.bottom / 2 - client.bottom / 2);
      in.End(1);
    };
    EXPECT_EQ(inner.DoModal(0), 1);
    d.End(0);
  };
  dialog.DoModal(0);
  EXPECT_EQ(placed.left, work.left);
  EXPECT_EQ(placed.bottom, work.bottom);

  // An initial position off to the right and bottom is pulled back to end at the edges.
  dialog.m_ptInitial = {5000, -20};
  dialog.script = [&placed](TestDialog& d) {
    ::GetWindowRect(d.m_hWnd, &placed);
    d.End(0);
  };
  dialog.DoModal(0);
  EXPECT_EQ(placed.right, work.right);
  EXPECT_EQ(placed.top, work.top);

  // A window that moves itself in its own initialisation (to a stored placement, beside
  // another window) past the bottom right still opens inside the work area.
  dialog.m_ptInitial = {kNoPosition, kNoPosition};
  dialog.onInit = [&work](TestDialog& d) {
    ::SetWindowPos(d.m_hWnd, nullptr, work.right - 20, work.bottom - 10, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  };
  dialog.script = [&placed](TestDialog& d) {
    ::GetWindowRect(d.m_hWnd, &placed);
    d.End(0);
  };
  dialog.DoModal(0);
  EXPECT_EQ(placed.right, work.right);
  EXPECT_EQ(placed.bottom, work.bottom);
}

TEST_F(DialogTest, ADialogMadeWithAPositionOpensThere) {
  // This constructor takes the template and a position; 120, 90 becomes the window's top left.
  TestDialog dialog(IDD_SMALL, nullptr, 120, 90);
  EXPECT_EQ(dialog.m_nTemplateId, IDD_SMALL);
  RECT placed = {};
  dialog.script = [&placed](TestDialog& d) {
    ::GetWindowRect(d.m_hWnd, &placed);
    d.End(0);
  };
  dialog.DoModal(0);
  EXPECT_EQ(placed.left, 120);
  EXPECT_EQ(placed.top, 90);
}

// The mouse-button source given to the framework: it reports button 1 held while g_rightHeld is
// set.
bool g_rightHeld = false;
bool HeldButtons(int button) { return button == 1 && g_rightHeld; }

// A right click counts only when it both began and ended while the window existed.
TEST_F(DialogTest, ARightClickIsReportedOnlyOnceTheWindowIsArmed) {
  g_rightHeld = true;  // held while the window opens
  SetMouseButtonSource(&HeldButtons);
  TestDialog dialog;
  dialog.Create(IDD_SMALL, nullptr, nullptr);
  dialog.script = [](TestDialog& d) {
    cMouse& mouse = d.m_Cursor.mouse;
    mouse.m_bRightReleased = 1;
    EXPECT_FALSE(d.IsActive());  // not yet initialised
    // Set by hand, so IsActive depends only on the mouse flags and on which window is active.
    d.m_bInitialised = 1;
    ASSERT_EQ(::GetActiveWindow(), d.m_hWnd);

    mouse.m_bRightDown = 1;
    mouse.m_bRightReleased = 0;
    EXPECT_FALSE(d.IsActive());
    mouse.m_bRightDown = 0;
    mouse.m_bRightReleased = 1;
    EXPECT_FALSE(d.IsActive());  // the release of the early press only arms the window
    // The same release, asked again, now counts, because the call before armed the window.
    EXPECT_TRUE(d.IsActive());
    // A held left button, or no right release at all, means not active.
    mouse.m_bLeftDown = 1;
    EXPECT_FALSE(d.IsActive());
    mouse.m_bLeftDown = 0;
    mouse.m_bRightReleased = 0;
    EXPECT_FALSE(d.IsActive());
    d.End(0);
  };
  dialog.DoModal(0);

  // A window that opens with the right button up is armed at once.
  g_rightHeld = false;
  dialog.script = [](TestDialog& d) {
    d.m_bInitialised = 1;
    d.m_Cursor.mouse.m_bRightReleased = 1;
    EXPECT_TRUE(d.IsActive());
    // Another window is active.
    HWND other = ::CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                   nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ::SetActiveWindow(other);
    ASSERT_EQ(::GetActiveWindow(), other);
    d.m_Cursor.mouse.m_bRightReleased = 1;
    EXPECT_FALSE(d.IsActive());
    ::DestroyWindow(other);
    d.End(0);
  };
  dialog.DoModal(0);
  SetMouseButtonSource(nullptr);
}

TEST_F(DialogTest, ModalFlagsHideAndDisableTheManagedWindows) {
  cWndManager manager;
  TestDialog palette;
  // Given the manager, the palette registers itself during its initialisation.
  palette.Create(IDD_SMALL, nullptr, &manager);
  HWND paletteWnd = palette.CreateModeless();
  ASSERT_NE(paletteWnd, nullptr);
  ASSERT_EQ(manager.Dialogs().size(), 1u);  // registered by its initialisation

  cManagedWindow* sheet = new cManagedWindow;
  sheet->m_hWnd = ::CreateWindowExA(0, "STATIC", "sheet", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                    nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
  cManagedWindow* owner = sheet;
  // RegisterSheet takes the address of the opener's pointer, which DeleteOwned later sets to null.
  manager.RegisterSheet(sheet, &owner);
  cManagedWindow empty;  // an entry without a window is passed over
  cManagedWindow* emptyOwner = nullptr;
  manager.RegisterSheet(&empty, &emptyOwner);
  Pump(20);

  TestDialog modal;
  modal.Create(IDD_BOUND, nullptr, &manager);
  modal.script = [&](TestDialog& d) {
    EXPECT_FALSE(::IsWindowVisible(paletteWnd));
    EXPECT_FALSE(::IsWindowVisible(sheet->m_hWnd));
    EXPECT_TRUE(::GetWindowLongPtrA(paletteWnd, GWL_STYLE) & WS_DISABLED);
    EXPECT_TRUE(::GetWindowLongPtrA(sheet->m_hWnd, GWL_STYLE) & WS_DISABLED);
    d.End(0);
  };
  // Flags 2 and 4 hide and disable each managed window while the modal dialog runs, and both are
  // undone when it ends.
  modal.DoModal(2 | 4);
  EXPECT_TRUE(::IsWindowVisible(paletteWnd));
  EXPECT_TRUE(::IsWindowVisible(sheet->m_hWnd));
  EXPECT_FALSE(::GetWindowLongPtrA(paletteWnd, GWL_STYLE) & WS_DISABLED);
  EXPECT_FALSE(::GetWindowLongPtrA(sheet->m_hWnd, GWL_STYLE) & WS_DISABLED);
  EXPECT_EQ(manager.Dialogs().size(), 1u);  // a modal dialog does not register

  HWND sheetWnd = sheet->m_hWnd;
  // UnregisterSheet returns 1 when it removed the entry and 0 when the entry was not registered.
  EXPECT_EQ(manager.UnregisterSheet(&empty), 1);
  EXPECT_EQ(manager.UnregisterSheet(&empty), 0);
  cWndManager::DeleteOwned(manager.Sheets()[0]);  // deletes through the opener's pointer
  EXPECT_EQ(owner, nullptr);
  ::DestroyWindow(sheetWnd);
  palette.End(0);
  EXPECT_EQ(manager.UnregisterDialog(&palette), 1);
  EXPECT_EQ(manager.UnregisterDialog(&palette), 0);
}

TEST_F(DialogTest, AMissingTemplateIsNoChoice) {
  TestDialog dialog;
  dialog.Create(IDD_MISSING, nullptr, nullptr);
  // A template that is not in the resources makes DoModal return 0 and write a line naming the
  // template number to the report.
  EXPECT_EQ(dialog.DoModal(0), 0);
  EXPECT_NE(ReadFileBytes(report_).find("DoModal : dialog 299"), std::string::npos)
      << ReadFileBytes(report_);
}

TEST_F(DialogTest, OwnScrollBarsSitBesideTheViewAndIgnoreRightClicks) {
  TestDialog dialog;
  dialog.Create(IDD_BOUND, nullptr, nullptr);
  // Unlike the earlier layout call, the two 1s here add the header row and the status bar that are
  // measured below.
  dialog.SetLayout(400, 300, 0, 0, 0, 0, 0, 0, 1, 1, 0, kScrollHorizontal | kScrollVertical);
  dialog.script = [](TestDialog& d) {
    RECT client;
    ::GetClientRect(d.m_hWnd, &client);
    int hbar = ::GetSystemMetrics(SM_CYHSCROLL);
    int vbar = ::GetSystemMetrics(SM_CXVSCROLL);
    // The requested client size grew by the bars, the header row and the status bar.
    EXPECT_EQ(client.right, 400 + vbar);
    // The client height is 300, plus the horizontal bar, plus 28 for the header row, plus 20 for
    // the status bar. The view starts 28 down.
    EXPECT_EQ(client.bottom, 300 + hbar + 28 + 20);
    EXPECT_EQ(d.m_View.y, 28);
    EXPECT_EQ(d.m_View.width, 400);
    EXPECT_EQ(d.m_View.height, 300);
    RECT bar;
    ::GetWindowRect(d.m_HScroll.m_hWnd, &bar);
    ::MapWindowPoints(nullptr, d.m_hWnd, reinterpret_cast<POINT*>(&bar), 2);
    EXPECT_EQ(bar.left, 0);
    // The horizontal bar sits under the view, at 28 + 300 = 328, and is as wide as the view.
    EXPECT_EQ(bar.top, 28 + 300);
    EXPECT_EQ(bar.right - bar.left, 400);
    ::GetWindowRect(d.m_VScroll.m_hWnd, &bar);
    ::MapWindowPoints(nullptr, d.m_hWnd, reinterpret_cast<POINT*>(&bar), 2);
    EXPECT_EQ(bar.left, 400);
    EXPECT_EQ(bar.top, 28);
    EXPECT_EQ(bar.bottom - bar.top, 300);

    // The framework subclasses its own bars. A right-button release on one is swallowed and yields
    // no WM_CONTEXTMENU for the dialog.
    EXPECT_EQ(::GetWindowLongPtrA(d.m_VScroll.m_hWnd, GWLP_WNDPROC),
              reinterpret_cast<LONG_PTR>(&cScroll::SubclassProc));
    d.contextMenus = 0;
    EXPECT_EQ(::SendMessageA(d.m_VScroll.m_hWnd, WM_RBUTTONUP, 0, MAKELPARAM(2, 2)), 0);
    Pump(20);
    EXPECT_EQ(d.contextMenus, 0);
    d.End(0);
  };
  dialog.DoModal(0);
}

TEST_F(DialogTest, TheTraceNamesEveryMessage) {
  std::string log = dir_.File("EC.txt");
  SetErrorLogFile(1, log.c_str());
  TestDialog dialog;
  dialog.Create(IDD_SMALL, nullptr, nullptr);
  dialog.SetTrace("小さな窓", 1);
  dialog.script = [](TestDialog& d) {
    ::SendMessageA(d.m_hWnd, kNavigationKeyMessage, VK_F9, 0x10001);
    d.End(0);
  };
  dialog.DoModal(0);
  std::string text = ReadFileBytes(log);
  EXPECT_NE(text.find("小さな窓 | msg:WM_INITDIALOG | wp:"), std::string::npos);
  EXPECT_NE(text.find("小さな窓 | msg:0x 7e8 | wp:120(0,120) | lp:65537(1,1)"),
            std::string::npos);
  // WM_GETTEXT never appears in this trace.
  EXPECT_EQ(text.find("msg:WM_GETTEXT"), std::string::npos);
}

// The game's main window: 640 x 480 client, style 0x80CA0000.
class GameWindow : public cTopWindow {
 public:
  int inits = 0;
  // Sets m_bFirstMessage on every message, and passes each one to the default procedure after the
  // framework has handled it.
  LRESULT MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    m_bFirstMessage = 1;
    WindowProc(wnd, message, wParam, lParam);
    return ::DefWindowProcA(wnd, message, wParam, lParam);
  }
  // Counts the calls, so the test can check that creation runs the initialisation exactly once.
  LRESULT OnInitDialog(WPARAM, LPARAM) override {
    ++inits;
    return 0;
  }
};

TEST_F(DialogTest, TopWindowLayoutGivesTheRequestedClientArea) {
  WNDCLASSA wc = {};
  // The class uses the framework's static procedure, so the new window attaches to the object that
  // CreateTopWindow is called on.
  wc.lpfnWndProc = &cTopWindow::StaticWndProc;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.lpszClassName = "KORVANE_TOP_TEST";
  ::RegisterClassA(&wc);
  struct Case {
    DWORD style;
    int width, height;
  };
  // Styles with a caption, with a scroll bar, or with only a dialog frame: each must still give a
  // client area of exactly width x height.
  const Case cases[] = {
      {0x80CA0000, 640, 480},
      {WS_OVERLAPPEDWINDOW | WS_VSCROLL, 320, 200},
      {WS_OVERLAPPEDWINDOW | WS_HSCROLL, 300, 240},
      {WS_POPUP | WS_DLGFRAME, 200, 100},  // a frame without a caption
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    GameWindow window;
    // SetLayout computes m_WindowRect, the outer size whose client area is the requested one, and
    // that size is passed to CreateTopWindow.
    window.SetLayout(c.width, c.height, 100, 100, c.width, c.height, c.style, 0, 0, 0, 0, 0);
    HWND wnd = window.CreateTopWindow(0, "KORVANE_TOP_TEST", "game", c.style, 100, 100,
                                      window.m_WindowRect.width, window.m_WindowRect.height,
                                      nullptr, nullptr, wc.hInstance);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(cWindow::FromWindow(wnd), &window);
    EXPECT_EQ(window.m_hWnd, wnd);
    EXPECT_EQ(window.inits, 1);
    EXPECT_EQ(window.m_bFirstMessage, 1);
    EXPECT_EQ(window.m_nKind, 0);
    RECT client;
    ::GetClientRect(wnd, &client);
    EXPECT_EQ(client.right, c.width);
    EXPECT_EQ(client.bottom, c.height);

    MINMAXINFO info = {};
    ::SendMessageA(wnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMaxTrackSize.x, window.m_WindowRect.width);
    // The tracking size is capped at the outer size, so the window cannot be dragged larger.
    EXPECT_EQ(info.ptMaxTrackSize.y, window.m_WindowRect.height);

    window.CenterOnDesktop();
    RECT rect, desktop;
    ::GetWindowRect(wnd, &rect);
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    // Centring uses integer halves of the desktop size minus the window size.
    EXPECT_EQ(rect.left, (desktop.right - (rect.right - rect.left)) / 2);
    EXPECT_EQ(rect.top, (desktop.bottom - (rect.bottom - rect.top)) / 2);
    ::DestroyWindow(wnd);
    // Destroying the window detaches it both ways: from the object, and the object from the
    // handle.
    EXPECT_EQ(window.m_hWnd, nullptr);
    EXPECT_EQ(cWindow::FromWindow(wnd), nullptr);
  }
}

TEST(ControlLookupTest, AMissingIdIsReportedAndEndsTheProgram) {
  ClearRecordedBoxes();
  std::vector<cTextEdit> edits(3);
  edits[0].m_nId = 1003;
  edits[1].m_nId = 1004;
  edits[2].m_nId = 1005;
  {
    CloseProbe probe;
    // FindCtrl matches on m_nId; a hit posts no close request.
    EXPECT_EQ(FindCtrl(edits, 1004, MissingControlEnd::PostClose), &edits[1]);
    EXPECT_EQ(probe.TakeCloseRequests(), 0);
    EXPECT_EQ(FindCtrl(edits, 1234, MissingControlEnd::PostClose), nullptr);
    EXPECT_EQ(probe.TakeCloseRequests(), 1);
    EXPECT_TRUE(RecordedBoxes().empty());  // the debug box stays silent with the log off
  }
  TempDir dir("lookup");
  ResetReportState();
  SetErrorLogFile(1, dir.File("EC.txt").c_str());
  {
    CloseProbe probe;
    // With the error log on, a missing id shows a box naming the id. DestroyWindow then destroys
    // the window at once, with no close request.
    EXPECT_EQ(FindCtrl(edits, 1234, MissingControlEnd::DestroyWindow), nullptr);
    EXPECT_FALSE(::IsWindow(probe.Window()));
    ASSERT_EQ(RecordedBoxes().size(), 1u);
    EXPECT_EQ(RecordedBoxes()[0].text, "コントロールID 【1234】 が見つかりません！");
  }
  ResetReportState();
}

TEST(MemDCTest, ReleaseAllFreesEveryHandle) {
  // ReleaseAll on a holder without handles leaves it as it was.
  cMemDC empty;
  empty.ReleaseAll();  // nothing to release
  EXPECT_EQ(empty.m_hDC, nullptr);

  cMemDC holder;
  HDC screen = ::GetDC(nullptr);
  holder.m_hDC = ::CreateCompatibleDC(screen);
  holder.m_hBitmap = ::CreateCompatibleBitmap(screen, 16, 16);
  // The bitmaps and the pen are selected into their DCs, so ReleaseAll has to put the old objects
  // back before it can delete them.
  holder.m_hOldBitmap = ::SelectObject(holder.m_hDC, holder.m_hBitmap);
  holder.m_hDC2 = ::CreateCompatibleDC(screen);
  holder.m_hBitmap2 = ::CreateCompatibleBitmap(screen, 8, 8);
  holder.m_hOldBitmap2 = ::SelectObject(holder.m_hDC2, holder.m_hBitmap2);
  holder.m_hObject = ::CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  holder.m_hOldObject = ::SelectObject(holder.m_hDC, holder.m_hObject);
  holder.m_hExtra = ::CreateSolidBrush(RGB(0, 0, 255));
  ::ReleaseDC(nullptr, screen);
  HGDIOBJ handles[] = {holder.m_hDC, holder.m_hBitmap, holder.m_hDC2, holder.m_hBitmap2,
                       holder.m_hObject, holder.m_hExtra};
  holder.ReleaseAll();
  // GetObjectType returns 0 for a deleted handle, so each DC, bitmap, pen and brush must have been
  // freed.
  for (HGDIOBJ handle : handles) EXPECT_EQ(::GetObjectType(handle), 0u);
  EXPECT_EQ(holder.m_hDC, nullptr);
  EXPECT_EQ(holder.m_hObject, nullptr);
  EXPECT_EQ(holder.m_hExtra, nullptr);
}

}  // namespace
