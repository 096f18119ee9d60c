/*
 * A small Win32 window framework. cWindow keeps one window's layout, frame, client, view and
 * cursor state and handles the common messages in BaseProc; cDialog adds modal runs, control
 * lists, its own scroll bars and subclassing; cTopWindow makes plain windows with CreateWindowEx.
 * An object is bound to its window through a window property, and until that binding exists the
 * thread-local Creating() pointer routes the first messages. One thread keyboard hook reposts keys
 * to the active hooked window. cWndManager keeps modeless dialogs and property sheets, filters
 * loop messages for accelerators and dialog navigation, and hides or disables them around a modal
 * dialog.
 */
#include "base/window.h"

#include <imm.h>
#include <prsht.h>

#include <algorithm>

#include "base/error_box.h"
#include "base/message_names.h"
#include "base/report.h"

namespace {

// Property that holds the cWindow* bound to a window. FromWindow reads it, OnInitBase and
// StaticWndProc set it, and the destructors and SubclassProc remove it.
const char kDialogProperty[] = "DLG_CLASS";
// Property that holds a dialog's cHook*; KeyboardProc looks it up on the active window.
const char kHookProperty[] = "cHook";

// Module-wide hook state: one hook per program, installed by the first dialog.
HHOOK g_hKeyboardHook = nullptr;
// Set to 1 by the hook on a Ctrl press and to 0 on its release; read through GetHookCtrlState and
// cleared by UnhookKeyboard.
int g_bCtrlDown = 0;

// Control ids that OnInitBase gives to each dialog's own scroll bars; SetScrollBarIds must set
// them before a dialog initialises.
WORD g_nHScrollId = 0;
WORD g_nVScrollId = 0;

// Read fresh on each call, so a change to the system metrics is seen by the next layout.
ScrollMetrics SystemScrollMetrics() {
  ScrollMetrics metrics;
  metrics.hScrollHeight = ::GetSystemMetrics(SM_CYHSCROLL);
  metrics.vScrollWidth = ::GetSystemMetrics(SM_CXVSCROLL);
  return metrics;
}

// Edge coordinates become origin and size: {10,20,110,70} gives x 10, y 20, width 100, height 50.
LayoutRect ToLayout(const RECT& rect) {
  LayoutRect out;
  out.x = rect.left;
  out.y = rect.top;
  out.width = rect.right - rect.left;
  out.height = rect.bottom - rect.top;
  return out;
}

// The work area of the monitor that the rectangle lies on, or is nearest to; the
// desktop's work area (the whole screen when even that cannot be read) without one.
LayoutRect WorkAreaAt(const RECT& rect) {
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  // With MONITOR_DEFAULTTONEAREST, a rectangle that lies off every screen still gets the closest
  // monitor.
  HMONITOR nearest = ::MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST);
  if (nearest && ::GetMonitorInfoA(nearest, &monitor)) return ToLayout(monitor.rcWork);
  RECT work;
  if (!::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) {
    work = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  }
  return ToLayout(work);
}

bool IsChildWindow(HWND wnd) {
  return (::GetWindowLongPtrA(wnd, GWL_STYLE) & WS_CHILD) != 0;
}

// True while an input-method composition is in progress in the focused window.
bool HasComposition(HWND window) {
  HWND target = ::GetFocus();
  if (!target) target = window;
  // The focused window's context is used, so a composition inside an edit control counts too.
  HIMC context = ::ImmGetContext(target);
  if (!context) {
    ShowDebugErrorF("Err ImmGetContext");
    return false;
  }
  // A null buffer with length 0 asks for the byte size of the composition; 0 or a negative error
  // both count as no composition.
  LONG length = ::ImmGetCompositionStringA(context, GCS_COMPSTR, nullptr, 0);
  ::ImmReleaseContext(target, context);
  return length > 0;
}

// Thread keyboard hook. It acts only when the active window carries a cHook bound to that same
// window, and it reposts the key to it as WM_KEYDOWN, WM_KEYUP or kNavigationKeyMessage. The key
// is always passed on to CallNextHookEx, so it still reaches its usual target.
LRESULT CALLBACK KeyboardProc(int code, WPARAM key, LPARAM lParam) {
  // HC_NOREMOVE marks a peeked message that stays queued; handling it as well would post the key a
  // second time when it is removed.
  if (code >= 0 && code != HC_NOREMOVE) {
    HWND active = ::GetActiveWindow();
    cHook* hook = active ? static_cast<cHook*>(::GetPropA(active, kHookProperty)) : nullptr;
    // The window must match the hook's own window, so a property left on another window routes
    // nothing.
    if (hook && hook->m_hWnd == active) {
      // With Ctrl held, a modeless dialog gets no key messages from the hook.
      bool quiet = hook->m_bFlag && g_bCtrlDown;
      // Bit 31 of lParam is set on a key release.
      if (lParam & 0x80000000) {
        if (key == VK_CONTROL) g_bCtrlDown = 0;
        // Recomputed after the Ctrl release clears the flag, so the release of Ctrl itself is
        // still posted to a modeless dialog.
        quiet = hook->m_bFlag && g_bCtrlDown;
        if (!quiet) ::PostMessageA(active, WM_KEYUP, key, lParam);
      } else if (key == VK_TAB) {
        // Tab moves the focus: the dialog does not see it.
      } else if (key == VK_RETURN || cHook::IsNavigationKey(key)) {
        if (HasComposition(active)) {
          // The input method owns the key while it composes.
        } else if (key == VK_RETURN) {
          if (!quiet) ::PostMessageA(active, WM_KEYDOWN, key, lParam);
        } else if (!quiet) {
          ::PostMessageA(active, kNavigationKeyMessage, key, lParam);
        }
      } else {
        // The flag is set before quiet is recomputed, so a Ctrl press is never posted to a
        // modeless dialog.
        if (key == VK_CONTROL) g_bCtrlDown = 1;
        quiet = hook->m_bFlag && g_bCtrlDown;
        if (!quiet) ::PostMessageA(active, WM_KEYDOWN, key, lParam);
      }
    }
  }
  return ::CallNextHookEx(g_hKeyboardHook, code, key, lParam);
}

}  // namespace

// Second hook handle, visible to other files; UnhookKeyboard releases it together with the first.
HHOOK g_hKeyboardHook2 = nullptr;

// ---- window manager ----

void cWndManager::RegisterDialog(cDialog* dialog) {
  // A dialog already in the list is not added again, so registering twice leaves one entry.
  if (std::find(m_Dialogs.begin(), m_Dialogs.end(), dialog) == m_Dialogs.end()) {
    m_Dialogs.push_back(dialog);
  }
}

// Returns 1 when the dialog was in the list and was removed, and 0 otherwise.
int cWndManager::UnregisterDialog(cDialog* dialog) {
  auto it = std::find(m_Dialogs.begin(), m_Dialogs.end(), dialog);
  if (it == m_Dialogs.end()) return 0;
  m_Dialogs.erase(it);
  return 1;
}

// Sheets are matched by their window object; returns 1 when one was removed, and 0 otherwise.
int cWndManager::UnregisterSheet(cManagedWindow* sheet) {
  auto it = std::find_if(m_Sheets.begin(), m_Sheets.end(),
                         [sheet](const SheetEntry& entry) { return entry.window == sheet; });
  if (it == m_Sheets.end()) return 0;
  m_Sheets.erase(it);
  return 1;
}

// A sheet that has no current page any more (PSM_GETCURRENTPAGEHWND gives null) has closed. Its
// window is destroyed and its object deleted. Sheets without a window are skipped, and the return
// value counts those ended.
int cWndManager::EndClosedSheets() {
  int ended = 0;
  bool again = true;
  while (again) {
    again = false;
    for (const SheetEntry& sheet : m_Sheets) {
      HWND wnd = sheet.window->m_hWnd;
      if (wnd && !::SendMessageA(wnd, PSM_GETCURRENTPAGEHWND, 0, 0)) {
        // Deleting the sheet takes it off the list: look again from the start.
        SheetEntry closed = sheet;
        ::DestroyWindow(wnd);
        // The copy goes to DeleteOwned because the list element the loop refers to does not
        // survive the removal.
        DeleteOwned(closed);
        ++ended;
        again = true;
        break;
      }
    }
  }
  return ended;
}

// Called for each loop message; 1 means it was consumed and must not be translated or dispatched.
// The order is: accelerators of the foreground dialog, then the sweep of closed sheets, then
// IsDialogMessage for each dialog, then each sheet.
int cWndManager::FilterMessage(MSG* msg) {
  for (cDialog* dialog : m_Dialogs) {
    if (!dialog->m_hWnd || dialog->m_AccelList.empty() || !dialog->IsForeground()) continue;
    for (const cWindow::AccelEntry& entry : dialog->m_AccelList) {
      if (!entry.table) continue;
      // An entry bound to a target control applies only while that control, or the dialog itself,
      // is the target of focus.
      if (entry.target && entry.target != dialog->m_hWnd && ::GetFocus() != entry.target) {
        continue;
      }
      if (::TranslateAcceleratorA(dialog->m_hWnd, entry.table, msg)) return 1;
    }
  }
  // Runs before the sheet loop, so no PSM_ISDIALOGMESSAGE goes to a sheet that has already closed.
  EndClosedSheets();
  for (cDialog* dialog : m_Dialogs) {
    if (dialog->m_hWnd && ::IsDialogMessageA(dialog->m_hWnd, msg)) return 1;
  }
  for (const SheetEntry& sheet : m_Sheets) {
    HWND wnd = sheet.window->m_hWnd;
    if (wnd && ::SendMessageA(wnd, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(msg))) {
      return 1;
    }
  }
  return 0;
}

// A nonzero show shows and zero hides every managed dialog and sheet that has a window; a null
// manager does nothing.
void ShowManagedWindows(cWndManager* manager, int show) {
  if (!manager) return;
  int command = show ? SW_SHOW : SW_HIDE;
  for (cDialog* dialog : manager->Dialogs()) {
    if (dialog->m_hWnd) ::ShowWindow(dialog->m_hWnd, command);
  }
  for (const cWndManager::SheetEntry& entry : manager->Sheets()) {
    if (entry.window && entry.window->m_hWnd) ::ShowWindow(entry.window->m_hWnd, command);
  }
}

void EnableManagedWindows(cWndManager* manager, int enable) {
  if (!manager) return;
  for (cDialog* dialog : manager->Dialogs()) {
    if (enable) {
      // Dialogs change style through AddStyle and RemoveStyle, so their cached style and frame
      // stay current. Sheets only get the window style changed.
      dialog->RemoveStyle(WS_DISABLED);
    } else {
      dialog->AddStyle(WS_DISABLED);
    }
  }
  for (const cWndManager::SheetEntry& entry : manager->Sheets()) {
    if (!entry.window) continue;
    ChangeWindowStyle(entry.window->m_hWnd, enable ? 0 : WS_DISABLED, enable ? WS_DISABLED : 0);
  }
}

// ---- keyboard hook ----

bool cHook::KeyboardHook(HWND window, int flag) {
  // Binds this hook to the window; the flag is the dialog's modeless state, which KeyboardProc
  // uses to quiet keys while Ctrl is held. The hook itself is installed once per thread and shared
  // by later dialogs. The result is false only when that installation fails.
  m_hWnd = window;
  m_bFlag = flag;
  ::SetPropA(window, kHookProperty, this);
  if (!g_hKeyboardHook) {
    g_hKeyboardHook =
        ::SetWindowsHookExA(WH_KEYBOARD, KeyboardProc, nullptr, ::GetCurrentThreadId());
  }
  return g_hKeyboardHook != nullptr;
}

// These keys, Enter excluded, go to the dialog as kNavigationKeyMessage. Like Enter, they are held
// back while an input method composes.
bool cHook::IsNavigationKey(WPARAM key) {
  switch (key) {
    case VK_SPACE:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_DELETE:
      return true;
    default:
      // VK_F1 to VK_F8 are consecutive codes, so the range test covers the eight function keys.
      return key >= VK_F1 && key <= VK_F8;
  }
}

// The Ctrl state is cleared too, so a Ctrl held at unhook time cannot keep later modeless dialogs
// quiet.
void UnhookKeyboard() {
  if (g_hKeyboardHook) ::UnhookWindowsHookEx(g_hKeyboardHook);
  if (g_hKeyboardHook2) ::UnhookWindowsHookEx(g_hKeyboardHook2);
  g_hKeyboardHook = nullptr;
  g_hKeyboardHook2 = nullptr;
  g_bCtrlDown = 0;
}

int GetHookCtrlState() { return g_bCtrlDown; }

void SetScrollBarIds(WORD horizontal, WORD vertical) {
  g_nHScrollId = horizontal;
  g_nVScrollId = vertical;
}

// ---- cWindow ----

cWindow::cWindow() {
  m_View = LayoutRect();
  // kNoPosition in both coordinates means no position was asked for; PlaceWindow hands the values
  // to WantedPlacement.
  m_ptInitial = {kNoPosition, kNoPosition};
}

cWindow::~cWindow() {
  // The window (if it still exists) is no longer routed to this object.
  if (m_hWnd && ::IsWindow(m_hWnd) && FromWindow(m_hWnd) == this) {
    ::RemovePropA(m_hWnd, kDialogProperty);
  }
  m_AccelList.clear();
}

// Loads the table from m_hInstance, so SetTemplate must come first. A null target makes the table
// apply whatever has focus, as FilterMessage checks. Returns 0 when the resource cannot be loaded.
int cWindow::AddAccel(HWND target, int tableId) {
  HACCEL table = ::LoadAcceleratorsA(m_hInstance, MAKEINTRESOURCEA(tableId));
  if (!table) return 0;
  m_AccelList.push_back({table, target});
  return 1;
}

// Kind 2 is handled as a property page: it counts as foreground only when its sheet is the active
// window and shows this page. Other kinds must be the active window themselves.
bool cWindow::IsForeground() const {
  if (!m_hWnd) return false;
  HWND active = ::GetActiveWindow();
  if (m_nKind == 2) {
    HWND sheet = m_hPropSheet ? m_hPropSheet : ::GetParent(m_hWnd);
    return sheet && sheet == active &&
           reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)) == m_hWnd;
  }
  return active == m_hWnd;
}

// Reports a finished right click. A right button already held down first has to be seen up, which
// arms the test. After that, the result is true while the left button is up, the mouse state
// reports a right release, and the window (or its sheet page) is active.
bool cWindow::IsActive() {
  if (!m_bInitialised) return false;
  const cMouse& mouse = m_Cursor.mouse;
  if (!m_bRightClickArmed) {
    if (!mouse.m_bRightDown) m_bRightClickArmed = 1;
    return false;
  }
  if (mouse.m_bLeftDown || !mouse.m_bRightReleased || !m_hWnd) return false;
  if (m_nKind == 2) {
    HWND sheet = m_hPropSheet ? m_hPropSheet : ::GetParent(m_hWnd);
    return sheet &&
           reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)) == m_hWnd;
  }
  return ::GetActiveWindow() == m_hWnd;
}

// The object whose window is being made on this thread. Callers save the old value and restore it,
// so creation nested inside a modal run keeps its own.
cWindow*& cWindow::Creating() {
  static thread_local cWindow* creating = nullptr;
  return creating;
}

cWindow* cWindow::FromWindow(HWND wnd) {
  return wnd ? static_cast<cWindow*>(::GetPropA(wnd, kDialogProperty)) : nullptr;
}

void cWindow::SetTrace(const char* name, int on) {
  // A null name is stored as an empty string.
  m_szTraceName = name ? name : "";
  m_bTrace = on;
}

// One log line per message. lp is split into signed halves so negative coordinates show: lParam
// 0xFFFF0010 logs lp:-65520(-1,16).
void cWindow::Trace(UINT message, WPARAM wParam, LPARAM lParam) {
  unsigned wp = static_cast<unsigned>(wParam);
  int lp = static_cast<int>(lParam);
  const char* name = FindMessageName(message);
  if (name) {
    WriteErrorLogF("%s | msg:%s | wp:%u(%u,%u) | lp:%d(%d,%d)", m_szTraceName.c_str(), name, wp,
                   HIWORD(wp), LOWORD(wp), lp, static_cast<short>(HIWORD(lp)),
                   static_cast<short>(LOWORD(lp)));
  } else {
    WriteErrorLogF("%s | msg:0x%4x | wp:%u(%u,%u) | lp:%d(%d,%d)", m_szTraceName.c_str(),
                   message, wp, HIWORD(wp), LOWORD(wp), lp, static_cast<short>(HIWORD(lp)),
                   static_cast<short>(LOWORD(lp)));
  }
}

// Common handling for dialogs and top windows. It returns 1 for the messages it handles and 0 for
// the rest, and DialogProc and WindowProc go on to their own handling afterwards.
LRESULT cWindow::BaseProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The last message of a window leaves the object without one.
  m_hWnd = message == WM_NCDESTROY ? nullptr : wnd;
  // Blocks re-entrant commands. A WM_COMMAND arriving while OnCommand runs returns 0 and is
  // dropped until ReleaseCommandGuard; OnInitBase clears the guard.
  if (message == WM_COMMAND) {
    if (m_bCommandGuard) return 0;
    m_bCommandGuard = 1;
  }
  if (m_bTrace && message != WM_GETTEXT) Trace(message, wParam, lParam);
  // With force 0, the cursor state changes only while the cursor lies inside the view.
  if (m_hWnd) UpdateCursorPos(0, 7);
  switch (message) {
    case WM_DESTROY:
      m_hWnd = nullptr;
      return 1;
    case WM_MOVE:
      GetWindowPos();
      return 1;
    case WM_SIZE:
      // UpdateStyle reruns CalcFrame, which rereads m_rcClient, so the status bar is placed
      // against the new client bottom.
      UpdateStyle();
      if (m_hHeader) ::SendMessageA(m_hHeader, WM_SIZE, wParam, lParam);
      if (m_hStatusBar) {
        ::SetWindowPos(m_hStatusBar, nullptr, 0, m_rcClient.bottom - kStatusBarHeight,
                       m_View.width, kStatusBarHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        ::SendMessageA(m_hStatusBar, WM_SIZE, wParam, lParam);
      }
      return 1;
    case WM_ACTIVATEAPP:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      ::BeginPaint(wnd, &paint);
      OnPaint();
      ::EndPaint(wnd, &paint);
      return 1;
    }
    case WM_GETMINMAXINFO:
      GetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
      return 1;
    case WM_COMMAND:
      OnCommand(wParam, lParam);
      ReleaseCommandGuard();
      return 1;
    case WM_MOUSEMOVE:
      OnMouseMove(wParam, lParam);
      return 1;
    case WM_LBUTTONDOWN:
      OnLButtonDown(wParam, lParam);
      return 1;
    case WM_RBUTTONDOWN:
      OnRButtonDown(wParam, lParam);
      return 1;
    case WM_LBUTTONDBLCLK:
      OnLButtonDblClk(wParam, lParam);
      return 1;
    case WM_RBUTTONDBLCLK:
      OnRButtonDblClk(wParam, lParam);
      return 1;
    case WM_LBUTTONUP:
      OnLButtonUp(wParam, lParam);
      return 1;
    case WM_RBUTTONUP:
      OnRButtonUp(wParam, lParam);
      return 1;
    default:
      return 0;
  }
}

// Records the template, parent and manager. The instance is taken from hMainWnd when that window
// exists.
void cWindow::SetTemplate(WORD templateId, HWND parent, cWndManager* manager) {
  m_nTemplateId = templateId;
  m_hParent = parent;
  m_lpWndManager = manager;
  HWND main = hMainWnd;
  m_hInstance = main ? reinterpret_cast<HINSTANCE>(::GetWindowLongPtrA(main, GWLP_HINSTANCE))
                     : nullptr;
  // Before the main window exists the templates come from the program itself.
  if (!m_hInstance) m_hInstance = ::GetModuleHandleA(nullptr);
}

// Stores the requested sizes, then grows the layout, minimum and maximum pairs alike with
// GrowLayoutSize for header rows, status bar and scroll bars. CalcFrame then brings the frame and
// view up to date.
void cWindow::SetLayout(int width, int height, int minWidth, int minHeight, int maxWidth,
                        int maxHeight, DWORD style, int hasMenu, int headerRows, int statusBar,
                        int further, int scrollBits) {
  ScrollMetrics metrics = SystemScrollMetrics();
  m_nHeaderRows = headerRows;
  m_nStatusBar = statusBar;
  m_nScrollBits = scrollBits;
  m_nLayoutFurther = further;
  m_dwStyle = style;
  m_bHasMenu = hasMenu;
  m_nLayoutWidth = width;
  m_nLayoutHeight = height;
  m_nMinWidth = minWidth;
  m_nMinHeight = minHeight;
  m_nMaxWidth = maxWidth;
  m_nMaxHeight = maxHeight;
  GrowLayoutSize(&m_nLayoutWidth, &m_nLayoutHeight, headerRows, statusBar, scrollBits, metrics);
  GrowLayoutSize(&m_nMinWidth, &m_nMinHeight, headerRows, statusBar, scrollBits, metrics);
  GrowLayoutSize(&m_nMaxWidth, &m_nMaxHeight, headerRows, statusBar, scrollBits, metrics);
  CalcFrame();
}

// AdjustWindowRectEx on an empty rectangle yields the frame thicknesses as negative left/top and
// positive right/bottom values. For {-8,-31,8,8}, a 640x480 client gives a 656x519 window. Without
// a window the client size is the layout size; with one it is the real client rectangle.
void cWindow::CalcFrame() {
  ScrollMetrics metrics = SystemScrollMetrics();
  // Before the window exists there is no extended style to read, so 0 is used.
  DWORD exStyle = m_hWnd ? static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE)) : 0;
  RECT frame = {0, 0, 0, 0};
  ::AdjustWindowRectEx(&frame, m_dwStyle, m_bHasMenu ? TRUE : FALSE, exStyle);
  FrameSizes sizes;
  sizes.left = -frame.left;
  sizes.top = -frame.top;
  sizes.right = frame.right;
  sizes.bottom = frame.bottom;
  m_Frame = AddScrollStyleFrame(sizes, m_dwStyle, metrics);
  int clientWidth = m_nLayoutWidth;
  int clientHeight = m_nLayoutHeight;
  if (m_hWnd) {
    ::GetClientRect(m_hWnd, &m_rcClient);
    clientWidth = m_rcClient.right;
    clientHeight = m_rcClient.bottom;
  }
  m_WindowRect.x = m_ptWindow.x;
  m_WindowRect.y = m_ptWindow.y;
  m_WindowRect.width = clientWidth + m_Frame.left + m_Frame.right;
  m_WindowRect.height = clientHeight + m_Frame.top + m_Frame.bottom;
  m_View = ComputeView(clientWidth, clientHeight, m_nHeaderRows, m_nStatusBar, m_nScrollBits,
                       metrics);
}

void cWindow::GetWindowPos() {
  RECT rect;
  // On failure m_ptWindow keeps its old value.
  if (!m_hWnd || !::GetWindowRect(m_hWnd, &rect)) return;
  m_ptWindow = {rect.left, rect.top};
}

// m_ptWindow is set, then read back from the window, so it holds where the system really put it.
// CalcFrame then moves m_WindowRect along.
void cWindow::Move(int x, int y) {
  if (m_hWnd) {
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  m_ptWindow = {x, y};
  GetWindowPos();
  CalcFrame();
}

// Desktop 1920x1080 with a window 800x600 gives (560,240); integer division drops an odd pixel.
void cWindow::CenterOnDesktop() {
  RECT desktop, window;
  if (!m_hWnd || !::GetWindowRect(::GetDesktopWindow(), &desktop) ||
      !::GetWindowRect(m_hWnd, &window)) {
    return;
  }
  int x = ((desktop.right - desktop.left) - (window.right - window.left)) / 2;
  int y = ((desktop.bottom - desktop.top) - (window.bottom - window.top)) / 2;
  Move(x, y);
}

void cWindow::GetClientRect() {
  if (m_hWnd) ::GetClientRect(m_hWnd, &m_rcClient);
}

// The width and height are client sizes. The first CalcFrame gets the frame for the current style,
// and the second refreshes client and view after the resize.
void cWindow::SetClientSize(int width, int height) {
  CalcFrame();
  if (m_hWnd) {
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, width + m_Frame.left + m_Frame.right,
                   height + m_Frame.top + m_Frame.bottom,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  CalcFrame();
}

void cWindow::AddStyle(DWORD bits) {
  ChangeWindowStyle(m_hWnd, bits, 0);
  UpdateStyle();
}

void cWindow::RemoveStyle(DWORD bits) {
  ChangeWindowStyle(m_hWnd, 0, bits);
  UpdateStyle();
}

void cWindow::UpdateStyle() {
  // The real style is reread, so the frame matches what the window has even when other code
  // changed it.
  if (m_hWnd) m_dwStyle = static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE));
  CalcFrame();
}

// The position is kept relative to the view origin: a view at (10,40) and a client point (25,50)
// give (15,10). Outside the view without force, it returns 0 and leaves the state alone. A failed
// cursor read is logged and also returns 0.
int cWindow::UpdateCursorPos(int force, int flags) {
  POINT point;
  if (!::GetCursorPos(&point)) {
    WriteErrorLog("GetCursorPos失敗！");
    return 0;
  }
  POINT client = point;
  if (m_hWnd) ::ScreenToClient(m_hWnd, &client);
  int x = client.x - m_View.x;
  int y = client.y - m_View.y;
  bool inside = x >= 0 && y >= 0 && x < m_View.width && y < m_View.height;
  if (!inside && !force) return 0;
  m_Cursor.mouse.m_nX = x;
  m_Cursor.mouse.m_nY = y;
  m_Cursor.screen = point;
  m_Cursor.mouse.Update(flags);
  return 1;
}

void cWindow::GetMinMaxInfo(MINMAXINFO* info) {
  int width = 0, height = 0;
  // Each limit is written only when TrackSize succeeds for it; otherwise the system's value stays.
  if (TrackSize(m_nMinWidth, m_nMinHeight, m_Frame, &width, &height)) {
    m_ptMinTrack = {width, height};
    info->ptMinTrackSize = m_ptMinTrack;
  }
  if (TrackSize(m_nMaxWidth, m_nMaxHeight, m_Frame, &width, &height)) {
    m_ptMaxTrack = {width, height};
    info->ptMaxTrackSize = m_ptMaxTrack;
  }
}

// Gathers the window and client rectangles, the owner (the owner dialog before the owner window)
// and the requested initial position. WantedPlacement picks a top-left from these, and
// PlaceInsideWorkArea moves the window there within the work area.
void cWindow::PlaceWindow() {
  // A child window (a property page) is placed by its parent.
  if (!m_hWnd || IsChildWindow(m_hWnd)) return;
  PlacementInput in;
  RECT rect;
  ::GetWindowRect(m_hWnd, &rect);
  in.window = ToLayout(rect);
  ::GetClientRect(m_hWnd, &rect);
  in.clientWidth = rect.right;
  in.clientHeight = rect.bottom;
  in.centreOnOwner = m_bCenterOnOwner != 0;
  cWindow* owner = m_lpOwnerDialog;
  if (!owner) owner = m_lpOwnerWindow;
  if (owner && owner->m_hWnd) {
    in.hasOwner = true;
    ::GetWindowRect(owner->m_hWnd, &rect);
    in.ownerWindow = ToLayout(rect);
    ::GetClientRect(owner->m_hWnd, &rect);
    in.ownerClientWidth = rect.right;
    in.ownerClientHeight = rect.bottom;
  }
  in.initialX = m_ptInitial.x;
  in.initialY = m_ptInitial.y;
  int x = 0, y = 0;
  WantedPlacement(in, &x, &y);
  PlaceInsideWorkArea(x, y);
}

void cWindow::PlaceInsideWorkArea(int x, int y) {
  if (!m_hWnd) return;
  RECT rect;
  ::GetWindowRect(m_hWnd, &rect);
  ::OffsetRect(&rect, x - rect.left, y - rect.top);
  FitIntoWorkArea(rect.right - rect.left, rect.bottom - rect.top, WorkAreaAt(rect), &x, &y);
  Move(x, y);
}

void cWindow::KeepInsideWorkArea() {
  // The cached position and frame are refreshed only when the window was actually moved.
  if (!KeepWindowInsideWorkArea(m_hWnd)) return;
  GetWindowPos();
  CalcFrame();
}

// Returns true only when the window had to move. Null, child and unreadable windows stay put and
// return false.
bool KeepWindowInsideWorkArea(HWND wnd) {
  RECT rect;
  if (!wnd || IsChildWindow(wnd) || !::GetWindowRect(wnd, &rect)) return false;
  int x = rect.left, y = rect.top;
  FitIntoWorkArea(rect.right - rect.left, rect.bottom - rect.top, WorkAreaAt(rect), &x, &y);
  if (x == rect.left && y == rect.top) return false;
  ::SetWindowPos(wnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

// ---- cDialog ----

cDialog::cDialog() { m_lpStaticProc = &cDialog::StaticDialogProc; }

cDialog::cDialog(WORD templateId, cDialog* owner, cWndManager* manager, int x, int y)
    : cDialog() {
  Create(templateId, owner, manager);
  // The position is set after Create; without this constructor it stays kNoPosition.
  m_ptInitial = {x, y};
}

cDialog::~cDialog() {
  // Taken off the manager first, so FilterMessage and the show and enable helpers stop reaching
  // this object.
  if (m_lpWndManager) m_lpWndManager->UnregisterDialog(this);
  // A window that outlives its object keeps working without it: its procedure and
  // properties go back as they were.
  if (m_hWnd && ::IsWindow(m_hWnd) && FromWindow(m_hWnd) == this) {
    if (m_lpPrevProc) {
      ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_lpPrevProc));
    }
    if (::GetPropA(m_hWnd, kHookProperty) == &m_Hook) ::RemovePropA(m_hWnd, kHookProperty);
    ::RemovePropA(m_hWnd, kDialogProperty);
  }
}

INT_PTR CALLBACK cDialog::StaticDialogProc(HWND wnd, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  cWindow* self = FromWindow(wnd);
  if (!self) {
    // A window not yet bound to its object is the one being made (its first messages come
    // before WM_INITDIALOG binds it). A modal dialog stays the one being made for as long
    // as it runs, so the last messages of another window whose object has let it go (a
    // progress window deleted before its window) go to no object rather than to it.
    cWindow* creating = Creating();
    if (creating && (!creating->m_hWnd || creating->m_hWnd == wnd)) self = creating;
  }
  // With no object, 0 leaves the message to the default dialog handling.
  if (!self) return 0;
  return self->MessageProc(wnd, message, wParam, lParam);
}

// Installed by OnInitBase in place of the window's own procedure; every message is passed to that
// procedure. On WM_NCDESTROY the window is unbound before the procedure runs. A window with no
// object falls to DefWindowProcA.
LRESULT CALLBACK cDialog::SubclassProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  cDialog* self = static_cast<cDialog*>(FromWindow(wnd));
  if (!self || !self->m_lpPrevProc) return ::DefWindowProcA(wnd, message, wParam, lParam);
  WNDPROC previous = self->m_lpPrevProc;
  if (message == WM_NCDESTROY) {
    // The window goes: its procedure and properties go back as they were.
    ::SetWindowLongPtrA(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    ::RemovePropA(wnd, kDialogProperty);
    if (::GetPropA(wnd, kHookProperty) == &self->m_Hook) ::RemovePropA(wnd, kHookProperty);
    LRESULT result = ::CallWindowProcA(previous, wnd, message, wParam, lParam);
    // m_hWnd is cleared only after the old procedure has run, so its WM_NCDESTROY handling still
    // sees the window.
    self->m_hWnd = nullptr;
    return result;
  }
  return ::CallWindowProcA(previous, wnd, message, wParam, lParam);
}

void cDialog::Create(WORD templateId, cDialog* owner, cWndManager* manager) {
  // Only records the owner and template; no window is made here.
  m_hParent = owner ? owner->m_hWnd : nullptr;
  m_lpOwnerDlgObject = owner;
  m_lpPrevProc = nullptr;
  SetTemplate(templateId, m_hParent, manager);
}

// Returns 0 at once while a window exists. End(0) first drops the controls and accelerators of an
// earlier run. Flag 2 hides and flag 4 disables the other managed windows for the run;
// RestoreOwner undoes this on WM_DESTROY and again after the run. The result is the value given to
// EndDialog, or 0 when creation fails with -1.
int cDialog::DoModal(int flags) {
  if (m_hWnd) return 0;
  End(0);
  m_bModeless = 0;
  m_nModalFlags = flags;
  if (flags & 2) ShowManagedWindows(m_lpWndManager, 0);
  if (flags & 4) EnableManagedWindows(m_lpWndManager, 0);
  cWindow* creating = Creating();
  // Lets StaticDialogProc route the messages that come before WM_INITDIALOG binds the object; the
  // outer value comes back afterwards.
  Creating() = this;
  INT_PTR result = ::DialogBoxParamA(m_hInstance, MAKEINTRESOURCEA(m_nTemplateId), m_hParent,
                                     m_lpStaticProc, 0);
  Creating() = creating;
  m_hWnd = nullptr;
  RestoreOwner();
  if (result == -1) {
    // A missing template or a failed creation is not a choice of the user.
    WriteReportEx("DoModal : dialog %u could not be created (error %lu)",
                  static_cast<unsigned>(m_nTemplateId), ::GetLastError());
    return 0;
  }
  return static_cast<int>(result);
}

void cDialog::End(int result) {
  // The result is stored even without a window. A modeless dialog is destroyed, and a modal one is
  // ended with the result.
  m_nResult = result;
  m_Controls.clear();
  // The tables go with the window; a new window registers its own.
  m_AccelList.clear();
  if (!m_hWnd) return;
  if (m_bModeless) {
    ::DestroyWindow(m_hWnd);
  } else {
    ::EndDialog(m_hWnd, result);
  }
}

void cDialog::DataToControls() {
  for (int i = 0; i < static_cast<int>(m_Controls.size()); ++i) m_Controls[i]->DataToControl();
}

void cDialog::ControlsToData() {
  for (int i = 0; i < static_cast<int>(m_Controls.size()); ++i) m_Controls[i]->ControlToData();
}

// The sender is skipped because its own value has just changed; ids are compared as 16-bit values.
void cDialog::RefreshOthers(int senderId) {
  for (int i = 0; i < static_cast<int>(m_Controls.size()); ++i) {
    if (m_Controls[i]->m_nId != static_cast<uint16_t>(senderId)) m_Controls[i]->DataToControl();
  }
}

// The id of the control whose value changed, so that a handler can refresh the others.
int cDialog::IsControlCommand(WPARAM wParam) const {
  WORD id = LOWORD(wParam);
  WORD code = HIWORD(wParam);
  for (int i = 0; i < static_cast<int>(m_Controls.size()); ++i) {
    const cControl* control = m_Controls[i];
    if (control->m_nId != id) continue;
    // A check box reports on any notification code. With no matching control the result is 0.
    switch (control->m_nKind) {
      case kControlButton:
        if (code == BN_CLICKED) return id;
        break;
      case kControlEdit:
      case kControlTextEdit:
        if (code == EN_UPDATE) return id;
        break;
      case kControlCheck:
        return id;
      case kControlSelection:
        if (code == CBN_SELCHANGE) return id;
        break;
      default:
        break;
    }
  }
  return 0;
}

void cDialog::RestoreOwner() {
  // Undoes the flags of the last DoModal; a modeless dialog keeps the flags of the last modal run.
  if (m_nModalFlags & 2) ShowManagedWindows(m_lpWndManager, 1);
  if (m_nModalFlags & 4) EnableManagedWindows(m_lpWndManager, 1);
}

void cDialog::RedrawList() {
  for (int i = 0; i < static_cast<int>(m_Controls.size()); ++i) {
    if (m_Controls[i]->m_nKind == kControlList) m_Controls[i]->Redraw();
  }
}

// The first control with the id that handles the notification code gets OnChange or OnKillFocus,
// using the numeric codes 1 and 5 for selection and list controls. After that, every list control
// has redrawing switched off and is refreshed. The result is always 1.
int cDialog::DispatchCommand(WPARAM wParam, LPARAM) {
  WORD id = LOWORD(wParam);
  WORD code = HIWORD(wParam);
  for (int i = 0; i < static_cast<int>(m_Controls.size()); ++i) {
    cControl* control = m_Controls[i];
    if (control->m_nId != id) continue;
    bool handled = false;
    switch (control->m_nKind) {
      case kControlEdit:
      case kControlTextEdit:
        if (code == EN_UPDATE) {
          control->OnChange();
          handled = true;
        } else if (code == EN_KILLFOCUS) {
          control->OnKillFocus();
          handled = true;
        }
        break;
      case kControlSelection:
      case kControlList:
        if (code == 1) {
          control->OnChange();
          handled = true;
        } else if (code == 5 && control->m_nKind == kControlList) {
          control->OnKillFocus();
          handled = true;
        }
        break;
      default:
        break;
    }
    if (handled) break;
  }
  for (int i = 0; i < static_cast<int>(m_Controls.size()); ++i) {
    cControl* control = m_Controls[i];
    if (control->m_nKind != kControlList) continue;
    if (control->m_hWnd) ::SendMessageA(control->m_hWnd, WM_SETREDRAW, FALSE, 0);
    control->Refresh();
  }
  return 1;
}

// The horizontal bar goes just below the view and the vertical bar just to its right, each as
// thick as the system bar: a view {0,20,300,200} puts the horizontal bar at (0,220), 300 wide.
void cDialog::PlaceScrollBars() {
  ScrollMetrics metrics = SystemScrollMetrics();
  if ((m_nScrollBits & kScrollHorizontal) && m_HScroll.m_hWnd) {
    ::SetWindowPos(m_HScroll.m_hWnd, nullptr, m_View.x, m_View.y + m_View.height, m_View.width,
                   metrics.hScrollHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    m_HScroll.SavePos();
  }
  if ((m_nScrollBits & kScrollVertical) && m_VScroll.m_hWnd) {
    ::SetWindowPos(m_VScroll.m_hWnd, nullptr, m_View.x + m_View.width, m_View.y,
                   metrics.vScrollWidth, m_View.height, SWP_NOZORDER | SWP_NOACTIVATE);
    m_VScroll.SavePos();
  }
}

// Runs at WM_INITDIALOG in this order: clear controls, register a modeless dialog, bind and
// subclass (only once per window), reset the command guard, refresh the style and size the client,
// make the scroll bars, place the window, hook the keyboard, and record the cursor.
LRESULT cDialog::OnInitBase(WPARAM, LPARAM) {
  m_Controls.clear();
  if (m_bModeless && m_lpWndManager) m_lpWndManager->RegisterDialog(this);
  if (!FromWindow(m_hWnd)) {
    ::SetPropA(m_hWnd, kDialogProperty, static_cast<cWindow*>(this));
    m_lpPrevProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
        m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&cDialog::SubclassProc)));
  }
  m_bCommandGuard = 0;
  UpdateStyle();
  // The client is sized only when both layout sizes are positive.
  if (m_nLayoutWidth > 0 && m_nLayoutHeight > 0) SetClientSize(m_nLayoutWidth, m_nLayoutHeight);
  if (m_nScrollBits & kScrollHorizontal) {
    m_HScrollSetup = ScrollSetup();
    m_HScrollSetup.id = g_nHScrollId;
    m_HScroll.Init(this, m_HScrollSetup);
    m_Controls.push_back(&m_HScroll);
  }
  if (m_nScrollBits & kScrollVertical) {
    m_VScrollSetup = ScrollSetup();
    m_VScrollSetup.id = g_nVScrollId;
    m_VScrollSetup.page = 1;
    m_VScroll.Init(this, m_VScrollSetup);
    m_Controls.push_back(&m_VScroll);
  }
  PlaceScrollBars();
  PlaceWindow();
  if (!m_Hook.KeyboardHook(m_hWnd, m_bModeless)) ShowError("KeyboardHookに失敗!");
  UpdateCursorPos(0, 7);
  m_PrevCursor = m_Cursor;
  cMouse buttons;
  buttons.Update(1);
  // A right button already down when the dialog opens leaves the click unarmed, so that press
  // cannot count in IsActive.
  m_bRightClickArmed = buttons.m_bRightDown ? 0 : 1;
  return 1;
}

void cDialog::RepairFocus() {
  // Needs the repair switch on and a focus control with a window.
  if (!m_bFocusRepair || !m_lpFocusControl || !m_lpFocusControl->m_hWnd) return;
  HWND focus = ::GetFocus();
  if (!focus) return;
  // Focus that has gone to one of the dialog's own scroll bars is handed back to the chosen
  // control.
  if (focus == m_HScroll.m_hWnd || focus == m_VScroll.m_hWnd) {
    ::SetFocus(m_lpFocusControl->m_hWnd);
  }
}

// Line steps are 1 and page steps are the bar's page size: position 10 with page 5 and SB_PAGEUP
// asks for 5. Other requests are ignored. The dialog repaints only when SetPos returns something
// other than the old position.
void cDialog::ScrollOwnBar(cScroll& bar, int request) {
  int pos = 0;
  if (!bar.GetPos(&pos)) return;
  int before = pos;
  switch (request) {
    case SB_LINEUP:
      pos -= 1;
      break;
    case SB_LINEDOWN:
      pos += 1;
      break;
    case SB_PAGEUP:
      pos -= bar.PageSize();
      break;
    case SB_PAGEDOWN:
      pos += bar.PageSize();
      break;
    case SB_THUMBTRACK: {
      SCROLLINFO info = {};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      ::GetScrollInfo(bar.m_hWnd, SB_CTL, &info);
      pos = info.nTrackPos;
      break;
    }
    case SB_TOP:
      pos = bar.m_nMin;
      break;
    case SB_BOTTOM:
      pos = bar.m_nMax;
      break;
    default:
      return;
  }
  if (bar.SetPos(pos) != before) OnPaint();
}

// BaseProc runs first, then focus repair, then the dialog's own messages. BaseProc's result is
// returned, except at WM_INITDIALOG.
LRESULT cDialog::DialogProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = BaseProc(wnd, message, wParam, lParam);
  switch (message) {
    case WM_COMMAND:
    case WM_SETFOCUS:
    case WM_ACTIVATE:
    case WM_HSCROLL:
    case WM_VSCROLL:
      RepairFocus();
      break;
    default:
      break;
  }
  switch (message) {
    case WM_DESTROY:
      RestoreOwner();
      break;
    case WM_SIZE:
      PlaceScrollBars();
      break;
    case WM_NOTIFY:
      for (int i = 0; i < static_cast<int>(m_Controls.size()); ++i) {
        if (m_Controls[i]->OnNotify(wParam, lParam)) break;
      }
      break;
    case WM_INITDIALOG:
      result = OnInitDialog(wParam, lParam);
      // Wherever the window's own initialisation put it (a stored placement, a place
      // beside another window), it opens inside the work area.
      KeepInsideWorkArea();
      break;
    case WM_HSCROLL:
    case WM_VSCROLL: {
      HWND bar = reinterpret_cast<HWND>(lParam);
      cScroll& own = message == WM_HSCROLL ? m_HScroll : m_VScroll;
      if (bar && bar == own.m_hWnd) ScrollOwnBar(own, LOWORD(wParam));
      for (int i = 0; i < static_cast<int>(m_Controls.size()); ++i) {
        if (m_Controls[i]->OnScroll(wParam, lParam)) break;
      }
      break;
    }
    case kNavigationKeyMessage:
      ::SendMessageA(wnd, WM_KEYDOWN, wParam, lParam);
      break;
    case WM_KEYDOWN: {
      struct PagingKey {
        WPARAM key;
        UINT message;
        int request;
      };
      // Each key is posted as a scroll request carrying the dialog's own bar handle, so
      // ScrollOwnBar sees the bar match once the current key is done.
      static const PagingKey kPagingKeys[] = {
          {VK_PRIOR, WM_VSCROLL, SB_PAGEUP}, {VK_NEXT, WM_VSCROLL, SB_PAGEDOWN},
          {VK_END, WM_HSCROLL, SB_PAGEDOWN}, {VK_HOME, WM_HSCROLL, SB_PAGEUP},
          {VK_LEFT, WM_HSCROLL, SB_LINEUP},  {VK_UP, WM_VSCROLL, SB_LINEUP},
          {VK_RIGHT, WM_HSCROLL, SB_LINEDOWN}, {VK_DOWN, WM_VSCROLL, SB_LINEDOWN},
      };
      for (const PagingKey& paging : kPagingKeys) {
        if (paging.key != wParam) continue;
        HWND bar = paging.message == WM_HSCROLL ? m_HScroll.m_hWnd : m_VScroll.m_hWnd;
        ::PostMessageA(wnd, paging.message, paging.request, reinterpret_cast<LPARAM>(bar));
      }
      // Only modal dialogs pass keys on to their controls, together with the hook's Ctrl state.
      if (!m_bModeless) {
        for (int i = 0; i < static_cast<int>(m_Controls.size()); ++i) {
          m_Controls[i]->OnKeyDown(wParam, lParam, GetHookCtrlState());
        }
      }
      break;
    }
    default:
      break;
  }
  return result;
}

// ---- cTopWindow ----

cTopWindow::cTopWindow() {
  m_nKind = 0;
  m_bFirstMessage = 0;
  // The window procedure is stored in the field that dialogs use for their dialog procedure.
  m_lpStaticProc = reinterpret_cast<DLGPROC>(&cTopWindow::StaticWndProc);
}

LRESULT cTopWindow::WindowProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = BaseProc(wnd, message, wParam, lParam);
  // WM_CREATE gets the same initialisation that WM_INITDIALOG gets for a dialog.
  if (message == WM_CREATE) result = OnInitDialog(wParam, lParam);
  return result;
}

HWND cTopWindow::CreateTopWindow(DWORD exStyle, const char* className, const char* title,
                                 DWORD style, int x, int y, int width, int height, HWND parent,
                                 HMENU menu, HINSTANCE instance) {
  // Creating() is set for the length of CreateWindowExA, so StaticWndProc can bind the messages
  // sent before it returns. It is restored even when creation fails and null comes back.
  cWindow* creating = Creating();
  Creating() = this;
  HWND wnd = ::CreateWindowExA(exStyle, className, title, style, x, y, width, height, parent,
                               menu, instance, nullptr);
  Creating() = creating;
  return wnd;
}

LRESULT CALLBACK cTopWindow::StaticWndProc(HWND wnd, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  // The first message of an unbound window binds it to the object being made. WM_NCDESTROY never
  // binds, and it unbinds a bound window before its last handling. A window with no object goes to
  // DefWindowProcA.
  cWindow* self = FromWindow(wnd);
  if (!self && message != WM_NCDESTROY) {
    self = Creating();
    if (self) ::SetPropA(wnd, kDialogProperty, self);
  }
  if (!self) return ::DefWindowProcA(wnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) ::RemovePropA(wnd, kDialogProperty);
  return self->MessageProc(wnd, message, wParam, lParam);
}
