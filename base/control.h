#pragma once
// The control base that binds one control of a dialog template to a field of record
// data, the two kinds the base library provides itself (the multi-line text edit that
// keeps its text within a character, line-length and line-count limit, and the dialog's
// own scroll bars), the dialog-item text helpers, the control lookup of derived dialogs
// and the GDI holders of the windows. The editor builds its further kinds (selection
// boxes 7, lists 8 and others) on cControl.

#include <windows.h>

#include <cstdint>
#include <string>

#include "base/text_reflow.h"

class cDialog;

// Kind codes on which a dialog dispatches its commands.
enum ControlKind : int {
  kControlPlain = 0,
  kControlButton = 1,
  kControlEdit = 2,
  kControlTextEdit = 3,
  kControlCanvas = 4,
  kControlCheck = 5,
  kControlSelection = 7,
  kControlList = 8,
  kControlSpin = 9,
  kControlSlider = 10,
  kControlScroll = 11,
};

class cControl {
 public:
  cControl() = default;
  virtual ~cControl() = default;
  cControl(const cControl&) = delete;
  cControl& operator=(const cControl&) = delete;

  virtual void Enable(int flag);
  virtual void DataToControl() {}
  virtual void ControlToData() {}
  virtual void OnChange() {}
  virtual int OnNotify(WPARAM, LPARAM) { return 0; }
  virtual int OnScroll(WPARAM, LPARAM) { return 0; }
  virtual void Reserved() {}
  virtual void Redraw() {}
  virtual void OnKillFocus() {}
  virtual void Refresh() {}
  virtual void OnKeyDown(WPARAM, LPARAM, int) {}

  // Remembers the dialog, its window and the id, empties the tooltip text, finds the
  // control's window and saves its position. A missing id leaves the window null.
  void Attach(cDialog* dialog, int id);
  // Reads the screen position and, with the dialog's window known, the position in the
  // dialog's client area.
  void SavePos();
  void Resize(int width, int height);
  void SetText(const char* text);
  void SetStyle(DWORD bits);
  void ClearStyle(DWORD bits);
  void RemoveStyle(DWORD bits) { ClearStyle(bits); }
  // True when every one of the bits is set in the window's style.
  bool HasStyle(DWORD bits) const;
  // True when the control has a window without WS_DISABLED.
  bool IsEnabled() const;
  void Show(int show);
  void SetDlgText(const char* text) { SetText(text); }
  // Moves the window to a place in the dialog's client area, keeping its size, and saves
  // the new position.
  void MoveWindowTo(int x, int y);
  // True when the screen point lies in the control's window.
  bool PtInWindow(POINT screen) const;
  // The window, the id and the tooltip text of another control (the kinds' copies).
  void CopyControl(const cControl& other);

  HWND m_hWnd = nullptr;
  cDialog* m_lpParentDlg = nullptr;
  HWND m_hDlgWnd = nullptr;
  uint16_t m_nId = 0;
  POINT m_ptScreen = {};
  POINT m_ptInDialog = {};
  std::string m_szToolTip;
  int m_nKind = kControlPlain;
};

// Reads a dialog item's text into the string: at most maximum - 1 bytes, never ending
// in half a double-byte character.
void GetDlgItemString(HWND dialog, int id, std::string& text, int maximum = 5120);
void SetDlgItemString(HWND dialog, int id, const std::string& text);

// Sets and clears bits of a window's style (GWL_STYLE); nothing without a window.
void ChangeWindowStyle(HWND wnd, DWORD set, DWORD clear);

// ---- the multi-line text edit (kind 3) ----

struct TextEditSetup {
  int id = 0;
  std::string* text = nullptr;
  int maxChars = 0;       // 0: 4096
  int maxLineLength = 0;  // 0: 1024
  int maxLines = 0;       // 0: 32
  int dbcs = 0;           // lengths in characters, a double-byte pair counting once
};

class cTextEdit : public cControl {
 public:
  cTextEdit() { m_nKind = kControlTextEdit; }

  // Attaches the edit, shows the bound text and runs the limit handler once.
  void Init(cDialog* dialog, const TextEditSetup& setup);
  void DataToControl() override;
  void ControlToData() override;
  // Keeps the text within the limits while the user types (the dialog calls it on
  // EN_UPDATE): long lines are broken, a change that makes too many lines is refused,
  // and Backspace does not join a line to one already at the length limit.
  void OnChange() override;
  // Bytes read from the control at most (with the terminating zero).
  int ReadLimit() const;
  using cControl::SetText;
  // Sets the item text and the bound text, then keeps them within the limits once.
  void SetText(const std::string& text);
  // The item text now in the edit, read through the edit's own limit.
  void GetText(std::string& text) const;

  std::string* m_lpText = nullptr;
  int m_nMaxChars = 4096;
  TextLimits m_Limits;
  TextEditView m_Previous;
  int m_bBusy = 0;
  int m_bInitialising = 0;
};

// ---- the dialog's scroll bars (kind 11) ----

struct ScrollSetup {
  int id = 0;
  HWND target = nullptr;  // null: the control itself (SB_CTL)
  int bar = 0;            // SB_HORZ or SB_VERT of the target
  int min = 0;
  int max = 0;
  int page = 0;
  int redraw = 0;
};

class cScroll : public cControl {
 public:
  cScroll() { m_nKind = kControlScroll; }
  // Attaches the bar, sets its range and page, and subclasses it so that a right click
  // on it does nothing.
  void Init(cDialog* dialog, const ScrollSetup& setup);
  // The position; false without a bar.
  bool GetPos(int* pos) const;
  // Sets the position and returns the one the bar kept.
  int SetPos(int pos);
  int PageSize() const;

  static LRESULT CALLBACK SubclassProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND m_hTarget = nullptr;
  int m_nBar = SB_CTL;
  int m_nMin = 0;
  int m_nMax = 0;
  int m_nPage = 0;
  int m_bRedraw = 0;
  WNDPROC m_lpPrevProc = nullptr;

 private:
  HWND InfoWindow() const { return m_hTarget ? m_hTarget : m_hWnd; }
  int InfoBar() const { return m_hTarget ? m_nBar : SB_CTL; }
};

// ---- control lookup of derived dialogs ----

// How a program ends when a dialog misses a control: the game asks its main window to
// close, the editor destroys it.
enum class MissingControlEnd { PostClose, DestroyWindow };
// "コントロールID 【id】 が見つかりません！" through the debug error box, then the main
// window is ended as asked.
void ReportMissingControl(unsigned id, MissingControlEnd end);

// The control with that id in a dialog's typed control vector, or null after
// ReportMissingControl.
template <class Controls>
auto FindCtrl(Controls& controls, unsigned id, MissingControlEnd end)
    -> decltype(&*controls.begin()) {
  for (auto& control : controls) {
    if (control.m_nId == id) return &control;
  }
  ReportMissingControl(id, end);
  return nullptr;
}

// ---- GDI holders ----

// Two memory DCs with their bitmaps, a selected font or pen, and one more GDI handle,
// all owned by the holder; the windows and the editor's drawing helpers fill them.
class cMemDC {
 public:
  cMemDC() = default;
  ~cMemDC() { ReleaseAll(); }
  cMemDC(const cMemDC&) = delete;
  cMemDC& operator=(const cMemDC&) = delete;

  // For each DC slot that holds a DC: the replaced bitmap is selected back, the bitmap
  // and the DC deleted.
  void Release();
  // The replaced object is selected back into the first DC and the object deleted.
  void ReleaseObject();
  // ReleaseObject, Release, then the extra handle is deleted.
  void ReleaseAll();

  HDC m_hDC = nullptr;
  HBITMAP m_hBitmap = nullptr;
  HGDIOBJ m_hOldBitmap = nullptr;
  HDC m_hDC2 = nullptr;
  HBITMAP m_hBitmap2 = nullptr;
  HGDIOBJ m_hOldBitmap2 = nullptr;
  HGDIOBJ m_hObject = nullptr;
  HGDIOBJ m_hOldObject = nullptr;
  HGDIOBJ m_hExtra = nullptr;
};
