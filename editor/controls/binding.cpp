/*
 * Binds dialog items to program values. A canvas keeps a 32-bit back buffer the size of its item
 * and paints it by replacing the item's window procedure; a window property records which canvas
 * owns that replacement, and CanvasWndProc looks it up. A slider mirrors an int through a trackbar
 * and an optional numeric buddy edit that shares the same pointer and range. When the parent
 * dialog holds given values, the slider keeps the stored value until the bar is moved, and
 * ControlToData writes that held value back.
 */
#include "editor/controls/binding.h"

// ---- cCanvas ----

void cCanvas::Attach(cDialog* dialog, const CanvasBinding& binding) {
  cControl::Attach(dialog, binding.id);
  // Without a window there is no back buffer and no subclassing.
  if (!m_hWnd) return;
  if (binding.width > 0 && binding.height > 0) Resize(binding.width, binding.height);
  // The size is read back from the window after any resize, so the buffer matches the item's real
  // size.
  m_Window.FromWindow(m_hWnd);
  m_nWidth = m_Window.m_nWidth;
  m_nHeight = m_Window.m_nHeight;
  m_Back.Create(m_nWidth, m_nHeight, 32, false);
  PaintFromBuffer();
}

void cCanvas::Blt() {
  if (!m_Window.m_hDC || !m_Back.m_hDC) return;
  ::BitBlt(m_Window.m_hDC, 0, 0, m_nWidth, m_nHeight, m_Back.m_hDC, 0, 0, SRCCOPY);
}

namespace {

const char kCanvasProperty[] = "CTRL_CANVAS_CLASS";

}  // namespace

void cCanvas::PaintFromBuffer() {
  // An owner-drawn item is painted by its window (WM_DRAWITEM), which draws it afresh.
  if (!m_hWnd || (::GetWindowLongPtrA(m_hWnd, GWL_STYLE) & SS_TYPEMASK) == SS_OWNERDRAW) return;
  // If another canvas already owns the subclass, it hands over its saved original procedure
  // instead of subclassing again. That keeps the chain one level deep, and the old holder's null
  // pointer stops it from unhooking later.
  cCanvas* holder = static_cast<cCanvas*>(::GetPropA(m_hWnd, kCanvasProperty));
  if (holder == this) return;
  if (holder) {
    // Another canvas attached to the item before: this one paints it now.
    m_lpPrevProc = holder->m_lpPrevProc;
    holder->m_lpPrevProc = nullptr;
  } else {
    m_lpPrevProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
        m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&cCanvas::CanvasWndProc)));
  }
  ::SetPropA(m_hWnd, kCanvasProperty, this);
}

void cCanvas::StopPainting() {
  if (!m_lpPrevProc || !m_hWnd || !::IsWindow(m_hWnd)) return;
  // Only the current holder restores the procedure; a canvas that handed over already returned on
  // its null pointer.
  if (::GetPropA(m_hWnd, kCanvasProperty) != this) return;
  ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_lpPrevProc));
  ::RemovePropA(m_hWnd, kCanvasProperty);
  m_lpPrevProc = nullptr;
}

LRESULT CALLBACK cCanvas::CanvasWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  cCanvas* self = static_cast<cCanvas*>(::GetPropA(wnd, kCanvasProperty));
  WNDPROC previous = self ? self->m_lpPrevProc : nullptr;
  // With no holder or no saved procedure, messages fall through to DefWindowProcA.
  if (!previous) return ::DefWindowProcA(wnd, message, wParam, lParam);
  switch (message) {
    case WM_ERASEBKGND:
      // Reporting the background as erased keeps it from being cleared before WM_PAINT copies the
      // buffer.
      if (self->m_Back.m_hDC) return 1;
      break;
    case WM_PAINT:
      if (self->m_Back.m_hDC) {
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(wnd, &paint);
        ::BitBlt(dc, 0, 0, self->m_nWidth, self->m_nHeight, self->m_Back.m_hDC, 0, 0, SRCCOPY);
        ::EndPaint(wnd, &paint);
        return 0;
      }
      break;
    case WM_ENABLE: {
      // A static item paints itself at once when it is enabled or disabled.
      const LRESULT result = ::CallWindowProcA(previous, wnd, message, wParam, lParam);
      self->Blt();
      return result;
    }
    // The original procedure is put back before the window goes away, and the break still forwards
    // WM_NCDESTROY to it.
    case WM_NCDESTROY:
      ::SetWindowLongPtrA(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
      ::RemovePropA(wnd, kCanvasProperty);
      self->m_lpPrevProc = nullptr;
      break;
    default:
      break;
  }
  return ::CallWindowProcA(previous, wnd, message, wParam, lParam);
}

// ---- cSlider ----

void cSlider::Attach(cDialog* dialog, const SliderBinding& binding) {
  cControl::Attach(dialog, binding.id);
  m_lpValue = binding.value;
  m_nMin = binding.min;
  m_nMax = binding.max;
  m_nPage = binding.page;
  m_nLine = binding.line;
  int value = m_lpValue ? *m_lpValue : 0;
  if (m_hWnd) {
    ::SendMessageA(m_hWnd, TBM_SETRANGE, TRUE, MAKELPARAM(m_nMin, m_nMax));
    ::SendMessageA(m_hWnd, TBM_SETPAGESIZE, 0, m_nPage);
    ::SendMessageA(m_hWnd, TBM_SETLINESIZE, 0, m_nLine);
    ::SendMessageA(m_hWnd, TBM_SETPOS, TRUE, value);
  }
  if (binding.buddyId) {
    EditValBinding<int> buddy;
    buddy.id = binding.buddyId;
    buddy.value = m_lpValue;
    buddy.min = m_nMin;
    buddy.max = m_nMax;
    buddy.step = 1;
    m_Buddy.Attach(dialog, buddy);
  }
  // A bound value may be held by ShowStored; an unbound slider just shows 0.
  if (m_lpValue) {
    ShowStored(value);
  } else {
    SetPos(value);
  }
}

void cSlider::ShowStored(int v) {
  // Without a holding dialog, the value is shown as an ordinary position.
  if (m_lpParentDlg && !m_lpParentDlg->HoldsGivenValues()) {
    SetPos(v);
    return;
  }
  if (m_hWnd) ::SendMessageA(m_hWnd, TBM_SETPOS, TRUE, v);
  if (m_Buddy.m_hWnd) m_Buddy.Hold(v);
  m_nHeld = v;
  m_bHolding = true;
}

void cSlider::Enable(int flag) {
  cControl::Enable(flag);
  m_Buddy.Enable(flag);
}

void cSlider::ControlToData() {
  // With range 0 to 10 and 15 held, the trackbar clamps its display to 10, but 15 is written back
  // until OnScroll or SetPos clears the hold.
  if (m_lpValue && m_hWnd) *m_lpValue = m_bHolding ? m_nHeld : GetPos();
}

int cSlider::OnScroll(WPARAM, LPARAM lParam) {
  // Scroll messages from other bars in the dialog are ignored.
  if (m_hWnd && reinterpret_cast<HWND>(lParam) == m_hWnd) {
    m_bHolding = false;  // the author moved the bar
    if (m_Buddy.m_hWnd) m_Buddy.SetValue(GetPos());
  }
  return 0;
}

void cSlider::SetPos(int v) {
  m_bHolding = false;
  if (m_hWnd) ::SendMessageA(m_hWnd, TBM_SETPOS, TRUE, v);
  if (m_Buddy.m_hWnd) m_Buddy.SetValue(v);
}

int cSlider::GetPos() const {
  return m_hWnd ? static_cast<int>(::SendMessageA(m_hWnd, TBM_GETPOS, 0, 0)) : 0;
}
