#include "editor/controls/binding.h"

// ---- cCanvas ----

void cCanvas::Attach(cDialog* dialog, const CanvasBinding& binding) {
  cControl::Attach(dialog, binding.id);
  if (!m_hWnd) return;
  if (binding.width > 0 && binding.height > 0) Resize(binding.width, binding.height);
  m_Window.FromWindow(m_hWnd);
  m_nWidth = m_Window.m_nWidth;
  m_nHeight = m_Window.m_nHeight;
  m_Back.Create(m_nWidth, m_nHeight, 32, false);
}

void cCanvas::Blt() {
  if (!m_Window.m_hDC || !m_Back.m_hDC) return;
  ::BitBlt(m_Window.m_hDC, 0, 0, m_nWidth, m_nHeight, m_Back.m_hDC, 0, 0, SRCCOPY);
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
  if (m_lpValue) {
    ShowStored(value);
  } else {
    SetPos(value);
  }
}

void cSlider::ShowStored(int v) {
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
  if (m_lpValue && m_hWnd) *m_lpValue = m_bHolding ? m_nHeld : GetPos();
}

int cSlider::OnScroll(WPARAM, LPARAM lParam) {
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
