#pragma once
// The window and dialog framework of both programs.
//
// cWindow is the base of every window object: it turns messages into virtual
// operations, lays out the client area (header rows of 28 pixels above the view, a
// 20-pixel status bar and scroll bars below and beside it), places the window on the
// desktop, keeps the mouse state and can trace every message to the error log. Its
// window carries the property "DLG_CLASS" that points to the object.
//
// cDialog runs a window made from a dialog template: it keeps the controls bound to
// record fields, owns the dialog's own scroll bars and installs the keyboard hook
// (cHook) through which the dialog sees navigation keys even while a control has the
// focus. cTopWindow serves the two windows made with CreateWindowExA (the game's main
// window and the editor's frame).
//
// The message route: the system calls the class's static procedure, which finds the
// object and calls its MessageProc; a derived class's MessageProc calls WindowProc
// (BaseProc, DialogProc or the top window's procedure) and decides what to return.
// MessageProc of a cTopWindow class passes what it does not handle to DefWindowProcA.

#include <windows.h>

#include <list>
#include <string>
#include <vector>

#include "base/checked.h"
#include "base/control.h"
#include "base/mouse.h"
#include "base/window_layout.h"

class cDialog;

// The message through which the keyboard hook hands a navigation key to a dialog.
constexpr UINT kNavigationKeyMessage = 2024;

// ---- the window manager ----

// A window of the manager's second list that is not a cDialog (the editor's modeless
// property sheets); its window may be null.
class cManagedWindow {
 public:
  virtual ~cManagedWindow() = default;
  HWND m_hWnd = nullptr;
};

// The program's window manager: the modeless dialogs (each registers itself when its
// window is initialised) and the modeless property sheets with the pointer through
// which their opener owns them. Modal dialogs hide or disable all of them while they
// run. The editor's message filter works on these lists.
class cWndManager {
 public:
  struct SheetEntry {
    cManagedWindow* window;
    void* ownerSlot;
    void (*deleteOwned)(void* ownerSlot);
  };

  // Adds the dialog to the first list unless it is there already.
  void RegisterDialog(cDialog* dialog);
  // 0 when the dialog is not in the list.
  int UnregisterDialog(cDialog* dialog);
  // Adds a sheet with the opener's pointer to it; DeleteOwned deletes the sheet through
  // that pointer and clears it.
  template <class Sheet>
  void RegisterSheet(Sheet* sheet, Sheet** ownerSlot) {
    m_Sheets.push_back({sheet, ownerSlot, [](void* slot) {
                          Sheet** owner = static_cast<Sheet**>(slot);
                          delete *owner;
                          *owner = nullptr;
                        }});
  }
  int UnregisterSheet(cManagedWindow* sheet);
  // The editor loop's filter, before translating and dispatching: the accelerator tables
  // of the active managed window, the end of the sheets the author closed
  // (EndClosedSheets; the message still goes on), dialog keys of the modeless dialogs and
  // sheets. 1 when the message was consumed.
  int FilterMessage(MSG* msg);
  // Ends every sheet the author closed (its window destroyed, its object deleted through
  // the opener's pointer). The loop runs it after each message too, so a sheet closed by
  // the message just handled goes at once, not when the next message comes. The number
  // of sheets ended.
  int EndClosedSheets();
  static void DeleteOwned(const SheetEntry& entry) { entry.deleteOwned(entry.ownerSlot); }

  const std::vector<cDialog*>& Dialogs() const { return m_Dialogs; }
  const std::vector<SheetEntry>& Sheets() const { return m_Sheets; }

 private:
  std::vector<cDialog*> m_Dialogs;
  std::vector<SheetEntry> m_Sheets;
};

// SW_SHOW or SW_HIDE on the window of every dialog and every sheet with a window.
void ShowManagedWindows(cWndManager* manager, int show);
// Clears (enable) or sets WS_DISABLED in the style of the same windows.
void EnableManagedWindows(cWndManager* manager, int enable);

// ---- the keyboard hook ----

class cHook {
 public:
  virtual ~cHook() = default;
  // Attaches the hook object to the window (property "cHook") and, unless the program
  // has its hook already, installs a keyboard hook for this thread. False when the
  // system hook cannot be installed.
  bool KeyboardHook(HWND window, int flag);
  // Space, the four arrow keys, Delete, F1 to F8.
  static bool IsNavigationKey(WPARAM key);

  HWND m_hWnd = nullptr;
  int m_bFlag = 0;  // the dialog's modeless flag
};

// Removes the hooks and clears both hook handles and the Ctrl state (at program end).
void UnhookKeyboard();
// 1 while Ctrl is held, as the hook saw it.
int GetHookCtrlState();
// The second hook handle, which only the editor's own code fills.
extern HHOOK g_hKeyboardHook2;
// The control ids under which dialog templates hold their own horizontal and vertical
// scroll bars (0 until set).
void SetScrollBarIds(WORD horizontal, WORD vertical);

// ---- windows ----

// Moves a top-level window into the work area of the monitor it lies on or is nearest
// to: one reaching past the right or bottom edge moves left or up to end there, and its
// top-left corner stays inside, so that a window larger than the work area keeps its
// caption on the screen. A child window stays. True when the window was moved.
bool KeepWindowInsideWorkArea(HWND wnd);

// The mouse position in view coordinates with the button states, and the screen position.
struct CursorRecord {
  cMouse mouse{7};
  POINT screen = {};
};

class cWindow {
 public:
  cWindow();
  virtual ~cWindow();
  cWindow(const cWindow&) = delete;
  cWindow& operator=(const cWindow&) = delete;

  virtual void Reserved() {}
  virtual int OnCommand(WPARAM, LPARAM) { return 0; }
  virtual void OnMouseMove(WPARAM, LPARAM) {}
  virtual void OnLButtonDown(WPARAM, LPARAM) {}
  virtual void OnRButtonDown(WPARAM, LPARAM) {}
  virtual void OnLButtonDblClk(WPARAM, LPARAM) {}
  virtual void OnRButtonDblClk(WPARAM, LPARAM) {}
  virtual void OnLButtonUp(WPARAM, LPARAM) {}
  virtual void OnRButtonUp(WPARAM, LPARAM) {}
  // The class's own message procedure, called by its static procedure.
  virtual LRESULT MessageProc(HWND, UINT, WPARAM, LPARAM) { return 0; }
  virtual LRESULT WindowProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return BaseProc(wnd, message, wParam, lParam);
  }
  virtual void RedrawLists() {}
  virtual void OnPaint() {}

  // Run first for every message: keeps the handle, guards WM_COMMAND against re-entry,
  // traces, reads the cursor and maps the messages to the operations above; 1 for the
  // messages it handles, else 0.
  LRESULT BaseProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);

  // Stores the template, parent and manager; the module instance is the main window's.
  void SetTemplate(WORD templateId, HWND parent, cWndManager* manager);
  // Client size, its minimum and maximum, style, menu flag, header rows, status-bar mode
  // (0 none, 1 or 2), a value for derived classes and the scroll bits (1 horizontal, 2
  // vertical); the sizes grow by what the view does not get.
  void SetLayout(int width, int height, int minWidth, int minHeight, int maxWidth,
                 int maxHeight, DWORD style, int hasMenu, int headerRows, int statusBar,
                 int further, int scrollBits);
  // Recomputes the frame sizes, the window rectangle and the view from the style.
  void CalcFrame();
  void GetWindowPos();
  void Move(int x, int y);
  void CenterOnDesktop();
  void GetClientRect();
  void SetClientSize(int width, int height);
  void AddStyle(DWORD bits);
  void RemoveStyle(DWORD bits);
  void UpdateStyle();
  // Reads the cursor into the cursor record; outside the view (without force) the record
  // is kept and 0 returned.
  int UpdateCursorPos(int force, int flags);
  void GetMinMaxInfo(MINMAXINFO* info);
  void ReleaseCommandGuard() { m_bCommandGuard = 0; }
  // Places the window over its owner or at its initial position, inside the work area.
  void PlaceWindow();
  // Places the window's top-left corner at (x, y), pulled into the work area of the
  // monitor there as KeepWindowInsideWorkArea pulls a window.
  void PlaceInsideWorkArea(int x, int y);
  // KeepWindowInsideWorkArea on this window (a dialog runs it at the end of its
  // initialisation), with the window's records following.
  void KeepInsideWorkArea();
  void SetTrace(const char* name, int on);
  // Loads the table from the window's instance into the accelerator list; with a target
  // other than the window itself the table applies only while the target has the focus.
  // 0 when the table cannot be loaded.
  int AddAccel(HWND target, int tableId);
  // The author works in this window: the active window, or for a property page (kind 2)
  // the current page of its sheet.
  bool IsForeground() const;
  // A right click was just finished in this window: the right button released while the
  // left one is up and the window is the active one (a property page: its sheet's
  // current page). A window arms itself
  // only once it has seen the right button up, so a click that began before it existed
  // opens nothing. 0 before the window is initialised.
  bool IsActive();

  // The object whose window carries "DLG_CLASS", or null.
  static cWindow* FromWindow(HWND wnd);

  int m_nKind = 1;
  HWND m_hWnd = nullptr;
  HINSTANCE m_hInstance = nullptr;
  WORD m_nTemplateId = 0;
  HWND m_hParent = nullptr;
  HWND m_hPropSheet = nullptr;
  DLGPROC m_lpStaticProc = nullptr;
  cWndManager* m_lpWndManager = nullptr;
  cMemDC m_MemDC;
  cMemDC m_MemDC2;
  POINT m_ptWindow = {};
  LayoutRect m_View;
  CursorRecord m_Cursor;
  CursorRecord m_PrevCursor;
  RECT m_rcClient = {};
  POINT m_ptMinTrack = {};
  POINT m_ptMaxTrack = {};
  int m_nLayoutWidth = 0;
  int m_nLayoutHeight = 0;
  int m_nMinWidth = 0;
  int m_nMinHeight = 0;
  int m_nMaxWidth = 0;
  int m_nMaxHeight = 0;
  int m_nLayoutFurther = 0;
  LayoutRect m_WindowRect;
  DWORD m_dwStyle = 0;
  int m_bHasMenu = 0;
  int m_nHeaderRows = 0;
  int m_nStatusBar = 0;
  int m_nScrollBits = 0;
  HWND m_hHeader = nullptr;
  HWND m_hStatusBar = nullptr;
  FrameSizes m_Frame;
  HMENU m_hPopupMenu = nullptr;
  struct AccelEntry {
    HACCEL table;
    HWND target;
  };
  std::list<AccelEntry> m_AccelList;
  int m_bFocusRepair = 0;
  int m_bCommandGuard = 0;
  std::string m_szTraceName;
  int m_bTrace = 0;
  POINT m_ptInitial = {kNoPosition, kNoPosition};
  cWindow* m_lpOwnerWindow = nullptr;
  cDialog* m_lpOwnerDialog = nullptr;
  int m_bCenterOnOwner = 0;
  int m_bInitialised = 0;    // set by the window's own initialisation
  int m_bRightClickArmed = 0;

 protected:
  // The object that a window being created belongs to, until the window has its
  // "DLG_CLASS" property.
  static cWindow*& Creating();
  void Trace(UINT message, WPARAM wParam, LPARAM lParam);
};

class cDialog : public cWindow {
 public:
  cDialog();
  // A dialog of the template that opens at the stored position (screen x, y).
  cDialog(WORD templateId, cDialog* owner, cWndManager* manager, int x, int y);
  ~cDialog() override;

  int OnCommand(WPARAM wParam, LPARAM lParam) override { return DispatchCommand(wParam, lParam); }
  LRESULT WindowProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    return DialogProc(wnd, message, wParam, lParam);
  }
  void RedrawLists() override { RedrawList(); }
  virtual LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) {
    return OnInitBase(wParam, lParam);
  }

  // Parent window = the owner's window; then SetTemplate.
  void Create(WORD templateId, cDialog* owner, cWndManager* manager);
  // Runs the dialog modally: flag 2 hides and flag 4 disables the manager's windows
  // meanwhile. Returns the value given to End; 0 when the window exists already or the
  // dialog cannot be made.
  int DoModal(int flags);
  // Stores the result, empties the bound controls and ends the window.
  void End(int result);
  void DataToControls();
  void ControlsToData();
  // Every bound control shows its field.
  void Refresh() { DataToControls(); }
  // The same for every bound control but the one with the sender's id, so that the
  // control being typed into keeps its text.
  void RefreshOthers(int senderId);
  // The id of the first bound control for which the command is a value change (a button
  // with code 0, an edit with EN_UPDATE, a check box with any code, a combo box with
  // CBN_SELCHANGE); 0 for any other command.
  int IsControlCommand(WPARAM wParam) const;
  // Whether the values the bound controls are given are a stored record's, which a
  // control that cannot show them as they are holds until the author changes it (so
  // that an OK without a change keeps the record); false for the values a dialog starts
  // a new record with, or asks for, which show inside the controls' ranges.
  virtual bool HoldsGivenValues() const { return true; }

  LRESULT DialogProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
  int DispatchCommand(WPARAM wParam, LPARAM lParam);
  void RedrawList();
  LRESULT OnInitBase(WPARAM wParam, LPARAM lParam);
  // Shows and enables the manager's windows again as the modal flags asked.
  void RestoreOwner();

  static INT_PTR CALLBACK StaticDialogProc(HWND wnd, UINT message, WPARAM wParam,
                                           LPARAM lParam);
  static LRESULT CALLBACK SubclassProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);

  int m_bModeless = 0;
  int m_nModalFlags = 0;
  WNDPROC m_lpPrevProc = nullptr;
  int m_nResult = 0;
  cHook m_Hook;
  cDialog* m_lpOwnerDlgObject = nullptr;
  cControl* m_lpFocusControl = nullptr;
  cScroll m_HScroll;
  cScroll m_VScroll;
  ScrollSetup m_HScrollSetup;
  ScrollSetup m_VScrollSetup;
  cVector<cControl*> m_Controls;

 protected:
  void PlaceScrollBars();
  void RepairFocus();
  void ScrollOwnBar(cScroll& bar, int request);
};

class cTopWindow : public cWindow {
 public:
  cTopWindow();
  // BaseProc, then OnInitDialog on WM_CREATE.
  LRESULT WindowProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  virtual LRESULT OnInitDialog(WPARAM, LPARAM) { return 0; }
  void SetTemplateFwd(WORD templateId, HWND parent, cWndManager* manager) {
    SetTemplate(templateId, parent, manager);
  }
  // CreateWindowExA with the object bound to the window from its first message; the
  // class must use StaticWndProc as its window procedure.
  HWND CreateTopWindow(DWORD exStyle, const char* className, const char* title, DWORD style,
                       int x, int y, int width, int height, HWND parent, HMENU menu,
                       HINSTANCE instance);
  static LRESULT CALLBACK StaticWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);

  int m_bFirstMessage = 0;
};
