/*
 * Binds controls of a dialog to their windows and bound data and implements the base library's own
 * control kinds. cControl finds its window by id in Attach and caches its screen and client
 * positions, which Resize and MoveWindowTo refresh. cTextEdit copies between a bound string and
 * the edit and, on each change, passes the edit's text and selection through ReflowTextEdit
 * against the view it showed last. cScroll drives a scroll bar through SCROLLINFO and subclasses
 * the bar's window, finding itself again through a window property. The remaining functions read
 * and write item text, report a missing control, and free the GDI handles of cMemDC in the order
 * GDI needs.
 */
#include "base/control.h"

#include <cstring>
#include <vector>

#include "base/error_box.h"
#include "base/platform.h"
#include "base/report.h"
#include "base/sjis.h"
#include "base/window.h"

namespace {
const char kScrollProperty[] = "CTRL_SCROLL_CLASS";
}  // namespace

// ---- cControl ----

void cControl::Enable(int flag) {
  if (m_hWnd) ::EnableWindow(m_hWnd, flag ? TRUE : FALSE);
}

// With a dialog whose window does not exist yet both handles stay null, and the methods that test
// m_hWnd then do nothing.
void cControl::Attach(cDialog* dialog, int id) {
  m_lpParentDlg = dialog;
  m_hDlgWnd = dialog ? dialog->m_hWnd : nullptr;
  // Only the low 16 bits are kept, the width of a control id in WM_COMMAND.
  m_nId = static_cast<uint16_t>(id);
  m_szToolTip.clear();
  m_hWnd = m_hDlgWnd ? ::GetDlgItem(m_hDlgWnd, id) : nullptr;
  SavePos();
}

// The screen position is saved even when the dialog's rectangle cannot be read, and the dialog
// position then keeps its old value.
void cControl::SavePos() {
  RECT rect;
  if (!m_hWnd || !::GetWindowRect(m_hWnd, &rect)) return;
  m_ptScreen = {rect.left, rect.top};
  RECT dialog;
  if (!m_hDlgWnd || !::GetWindowRect(m_hDlgWnd, &dialog)) return;
  int frameLeft = m_lpParentDlg ? m_lpParentDlg->m_Frame.left : 0;
  int frameTop = m_lpParentDlg ? m_lpParentDlg->m_Frame.top : 0;
  // The client position is the window offset less the dialog's frame: a control at screen (250,
  // 180) in a dialog window at (200, 100) with frame left 3 and top 26 gives (47, 54).
  m_ptInDialog = {rect.left - dialog.left - frameLeft, rect.top - dialog.top - frameTop};
}

void cControl::Resize(int width, int height) {
  if (!m_hWnd) return;
  // SetWindowPos takes a child's position in its parent's client area, so the saved position is
  // refreshed first to keep the control where it is.
  SavePos();
  ::SetWindowPos(m_hWnd, nullptr, m_ptInDialog.x, m_ptInDialog.y, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void cControl::SetText(const char* text) {
  if (m_hWnd) ::SetWindowTextA(m_hWnd, text);
}

void cControl::SetStyle(DWORD bits) { ChangeWindowStyle(m_hWnd, bits, 0); }

void cControl::ClearStyle(DWORD bits) { ChangeWindowStyle(m_hWnd, 0, bits); }

bool cControl::HasStyle(DWORD bits) const {
  if (!m_hWnd) return false;
  DWORD style = static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE));
  // All bits must be set: WS_VISIBLE | WS_DISABLED is true only when both are.
  return (style & bits) == bits;
}

bool cControl::IsEnabled() const { return m_hWnd && !HasStyle(WS_DISABLED); }

void cControl::Show(int show) {
  if (m_hWnd) ::ShowWindow(m_hWnd, show ? SW_SHOW : SW_HIDE);
}

void cControl::MoveWindowTo(int x, int y) {
  if (!m_hWnd) return;
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Saving after the move refreshes both the screen and the dialog position.
  SavePos();
}

bool cControl::PtInWindow(POINT screen) const {
  RECT rect;
  return m_hWnd && ::GetWindowRect(m_hWnd, &rect) && ::PtInRect(&rect, screen);
}

// The dialog, its window, the positions and the kind stay this control's own.
void cControl::CopyControl(const cControl& other) {
  m_hWnd = other.m_hWnd;
  m_nId = other.m_nId;
  m_szToolTip = other.m_szToolTip;
}

void ChangeWindowStyle(HWND wnd, DWORD set, DWORD clear) {
  if (!wnd) return;
  LONG_PTR style = ::GetWindowLongPtrA(wnd, GWL_STYLE);
  // The set bits are applied before the clear bits, so a bit given in both ends cleared.
  style = (style | static_cast<LONG_PTR>(set)) & ~static_cast<LONG_PTR>(clear);
  ::SetWindowLongPtrA(wnd, GWL_STYLE, style);
}

void GetDlgItemString(HWND dialog, int id, std::string& text, int maximum) {
  // The buffer is as large as the read may be, however large that is.
  std::vector<char> buffer(static_cast<size_t>(maximum > 1 ? maximum : 1), '\0');
  UINT length = ::GetDlgItemTextA(dialog, id, buffer.data(), static_cast<int>(buffer.size()));
  // The clamp keeps the terminating zero inside the buffer; with maximum 5 and "abcdef" in the
  // item, "abcd" is read.
  if (length >= buffer.size()) length = static_cast<UINT>(buffer.size() - 1);
  buffer[length] = '\0';
  text.assign(buffer.data(), SjisCutLength(buffer.data(), std::strlen(buffer.data())));
}

void SetDlgItemString(HWND dialog, int id, const std::string& text) {
  ::SetDlgItemTextA(dialog, id, text.c_str());
}

// ---- cTextEdit ----

void cTextEdit::Init(cDialog* dialog, const TextEditSetup& setup) {
  Attach(dialog, setup.id);
  m_lpText = setup.text;
  // Zero or negative limits take the defaults of TextEditSetup.
  m_nMaxChars = setup.maxChars > 0 ? setup.maxChars : 4096;
  m_Limits.maxLineLength = setup.maxLineLength > 0 ? setup.maxLineLength : 1024;
  m_Limits.maxLines = setup.maxLines > 0 ? setup.maxLines : 32;
  m_Limits.dbcs = setup.dbcs;
  DataToControl();
  // The bound text seeds the previous view, so the first reflow compares against the data the edit
  // was filled from.
  m_Previous = TextEditView();
  if (m_lpText) m_Previous.text = *m_lpText;
  // While set, OnChange leaves the caret and selection alone and tells ReflowTextEdit the text is
  // being loaded, not typed.
  m_bInitialising = 1;
  OnChange();
  m_bInitialising = 0;
}

// In DBCS mode every character may take two bytes: 10 characters give 19 bytes, so at most 18
// bytes of text are read and cut so no character is split; otherwise 10 gives 9.
int cTextEdit::ReadLimit() const { return m_Limits.dbcs ? m_nMaxChars * 2 - 1 : m_nMaxChars; }

void cTextEdit::DataToControl() {
  if (m_lpText && m_hDlgWnd) SetDlgItemString(m_hDlgWnd, m_nId, *m_lpText);
}

void cTextEdit::ControlToData() {
  if (m_lpText && m_hDlgWnd) GetDlgItemString(m_hDlgWnd, m_nId, *m_lpText, ReadLimit());
}

void cTextEdit::SetText(const std::string& text) {
  if (m_lpText) *m_lpText = text;
  if (m_hDlgWnd) SetDlgItemString(m_hDlgWnd, m_nId, text);
  m_bInitialising = 1;
  // OnChange rewrites only the control and m_Previous; the bound string gets the reflowed text at
  // the next ControlToData.
  OnChange();
  m_bInitialising = 0;
}

void cTextEdit::GetText(std::string& text) const {
  text.clear();
  if (m_hDlgWnd) GetDlgItemString(m_hDlgWnd, m_nId, text, ReadLimit());
}

void cTextEdit::OnChange() {
  // Writing the text back below makes the edit send EN_UPDATE again; m_bBusy stops that nested
  // call.
  if (m_bBusy || !m_hDlgWnd) return;
  m_bBusy = 1;
  TextEditView now;
  GetDlgItemString(m_hDlgWnd, m_nId, now.text, ReadLimit());
  DWORD start = 0, end = 0;
  if (m_hWnd) {
    ::SendMessageA(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
  }
  now.selStart = static_cast<int>(start);
  now.selEnd = static_cast<int>(end);
  // The high bit of GetAsyncKeyState, making the value negative, means Backspace is held at this
  // moment.
  bool backspace = ::GetAsyncKeyState(VK_BACK) < 0;
  TextEditView shown = ReflowTextEdit(now, m_Previous, m_Limits, backspace, m_bInitialising != 0);
  SetDlgItemString(m_hDlgWnd, m_nId, shown.text);
  if (!m_bInitialising && m_hWnd) {
    ::SendMessageA(m_hWnd, EM_SETSEL, static_cast<WPARAM>(shown.selStart),
                   static_cast<LPARAM>(shown.selEnd));
  }
  // The view just shown becomes the base the next change is compared with.
  m_Previous = shown;
  m_bBusy = 0;
}

// ---- cScroll ----

void cScroll::Init(cDialog* dialog, const ScrollSetup& setup) {
  Attach(dialog, setup.id);
  m_hTarget = setup.target;
  m_nBar = setup.bar;
  m_nMin = setup.min;
  m_nMax = setup.max;
  m_nPage = setup.page;
  m_bRedraw = setup.redraw;
  // Without a target and without the control's window nothing is set up and nothing subclassed.
  if (!InfoWindow()) return;
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMin = m_nMin;
  info.nMax = m_nMax;
  info.nPage = static_cast<UINT>(m_nPage);
  ::SetScrollInfo(InfoWindow(), InfoBar(), &info, m_bRedraw ? TRUE : FALSE);
  // The property check keeps a second Init from subclassing again, which would make SubclassProc
  // its own previous procedure; the property holds this object's address, so the object must stay
  // in place while the window lives.
  if (m_hWnd && !::GetPropA(m_hWnd, kScrollProperty)) {
    ::SetPropA(m_hWnd, kScrollProperty, this);
    m_lpPrevProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
        m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&cScroll::SubclassProc)));
  }
}

bool cScroll::GetPos(int* pos) const {
  if (!InfoWindow()) return false;
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_POS;
  if (!::GetScrollInfo(InfoWindow(), InfoBar(), &info)) return false;
  *pos = info.nPos;
  return true;
}

int cScroll::SetPos(int pos) {
  if (!InfoWindow()) return pos;
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_POS;
  info.nPos = pos;
  ::SetScrollInfo(InfoWindow(), InfoBar(), &info, TRUE);
  // The bar clamps the position: with range 0 to 100 and page 10, SetPos(200) keeps 91, the range
  // end less the page plus 1; without a bar, or when the read fails, pos comes back unchanged.
  int kept = pos;
  GetPos(&kept);
  return kept;
}

int cScroll::PageSize() const {
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_PAGE;
  // Without a bar, or when the read fails, the page given at Init is returned.
  if (!InfoWindow() || !::GetScrollInfo(InfoWindow(), InfoBar(), &info)) return m_nPage;
  return static_cast<int>(info.nPage);
}

LRESULT CALLBACK cScroll::SubclassProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  cScroll* self = static_cast<cScroll*>(::GetPropA(wnd, kScrollProperty));
  if (!self || !self->m_lpPrevProc) return ::DefWindowProcA(wnd, message, wParam, lParam);
  WNDPROC previous = self->m_lpPrevProc;
  switch (message) {
    // Swallowing the release of the right button keeps the bar's context menu from appearing.
    case WM_RBUTTONUP:
      return 0;
    case WM_DESTROY:
      ::SetWindowLongPtrA(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
      ::RemovePropA(wnd, kScrollProperty);
      self->m_lpPrevProc = nullptr;
      break;
    default:
      break;
  }
  return ::CallWindowProcA(previous, wnd, message, wParam, lParam);
}

// ---- control lookup ----

void ReportMissingControl(unsigned id, MissingControlEnd end) {
  ShowDebugErrorF("コントロールID 【%u】 が見つかりません！", id);
  HWND main = hMainWnd;
  // A window can only be destroyed by its own thread; from another one it is asked to close.
  if (end == MissingControlEnd::DestroyWindow && main && ::DestroyWindow(main)) return;
  PlatformPostClose(main);
}

// ---- cMemDC ----

namespace {

// Selects the replaced bitmap back, deletes the bitmap and the DC, and clears the slot.
void ReleaseSlot(HDC& dc, HBITMAP& bitmap, HGDIOBJ& replaced) {
  if (!dc) return;
  // Selecting the replaced bitmap back first means the bitmap is no longer selected into the DC
  // when it is deleted.
  if (replaced) ::SelectObject(dc, replaced);
  if (bitmap) ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  dc = nullptr;
  bitmap = nullptr;
  replaced = nullptr;
}

}  // namespace

void cMemDC::Release() {
  ReleaseSlot(m_hDC, m_hBitmap, m_hOldBitmap);
  ReleaseSlot(m_hDC2, m_hBitmap2, m_hOldBitmap2);
}

void cMemDC::ReleaseObject() {
  if (!m_hObject) return;
  if (m_hDC && m_hOldObject) ::SelectObject(m_hDC, m_hOldObject);
  ::DeleteObject(m_hObject);
  m_hObject = nullptr;
  m_hOldObject = nullptr;
}

void cMemDC::ReleaseAll() {
  // The object goes before Release, because its replaced object can only be selected back while
  // the first DC still exists.
  ReleaseObject();
  Release();
  if (m_hExtra) ::DeleteObject(m_hExtra);
  m_hExtra = nullptr;
}
