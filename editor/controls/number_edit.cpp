/*
 * Subclasses number edit windows and binds their up-down controls. Subclass stores the object
 * under a window property and installs EditValWndProc, which finds its object through that
 * property. That procedure filters typed characters, turns input-method results into ASCII WM_CHAR
 * messages and unhooks itself on WM_DESTROY. Unsubclass undoes the hook only while the property
 * still names this object.
 */
#include "editor/controls/number_edit.h"

#include <imm.h>

#include <cstring>
#include <vector>

const char kEditValProperty[] = "CTRL_EDITVAL_CLASS";

void cEditBase::Subclass() {
  // A window that already carries the property keeps its procedure, so two objects sharing one
  // window never chain the hook twice.
  if (!m_hWnd || ::GetPropA(m_hWnd, kEditValProperty)) return;
  ::SetPropA(m_hWnd, kEditValProperty, static_cast<cEditBase*>(this));
  m_lpPrevProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
      m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&cEditBase::EditValWndProc)));
}

void cEditBase::Unsubclass() {
  if (!m_hWnd || !m_lpPrevProc || !::IsWindow(m_hWnd)) return;
  // A copy that shares the window does not own the subclass, so only the object named by the
  // property restores the procedure.
  if (::GetPropA(m_hWnd, kEditValProperty) != static_cast<cEditBase*>(this)) return;
  ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_lpPrevProc));
  ::RemovePropA(m_hWnd, kEditValProperty);
  m_lpPrevProc = nullptr;
}

std::string cEditBase::ReadText() const {
  // Zero-filled, so a missing window reads as an empty string; longer text is cut to 1023
  // characters.
  char buffer[1024] = {};
  if (m_hWnd) ::GetWindowTextA(m_hWnd, buffer, sizeof buffer);
  return buffer;
}

void cEditBase::WriteText(const std::string& text) {
  if (m_hWnd) ::SetWindowTextA(m_hWnd, text.c_str());
}

LRESULT CALLBACK cEditBase::EditValWndProc(HWND wnd, UINT message, WPARAM wParam,
                                          LPARAM lParam) {
  cEditBase* self = static_cast<cEditBase*>(::GetPropA(wnd, kEditValProperty));
  WNDPROC previous = self ? self->m_lpPrevProc : nullptr;
  // Without an owning object, or after WM_DESTROY unhooked it, messages fall to the default
  // procedure.
  if (!previous) return ::DefWindowProcA(wnd, message, wParam, lParam);
  switch (message) {
    case WM_DESTROY:
      ::SetWindowLongPtrA(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
      ::RemovePropA(wnd, kEditValProperty);
      // Clearing the saved procedure makes a later Unsubclass from the destructor do nothing.
      self->m_lpPrevProc = nullptr;
      break;
    case WM_CHAR:
      // Returning 0 swallows a rejected character before the edit sees it.
      if (!IsNumberEditChar(static_cast<unsigned>(wParam))) return 0;
      break;
    case WM_IME_COMPOSITION: {
      HIMC context = ::ImmGetContext(wnd);
      // Only a finished result is converted; a composition still in progress goes on to the
      // previous procedure.
      if (!(lParam & GCS_RESULTSTR)) {
        ::ImmReleaseContext(wnd, context);
        break;
      }
      // The result is walked by the length the input method returns, never past it.
      LONG length = context ? ::ImmGetCompositionStringA(context, GCS_RESULTSTR, nullptr, 0) : 0;
      std::vector<char> result(length > 0 ? static_cast<size_t>(length) : 0);
      if (length > 0) {
        length = ::ImmGetCompositionStringA(context, GCS_RESULTSTR, result.data(),
                                            static_cast<DWORD>(result.size()));
      }
      ::ImmReleaseContext(wnd, context);
      if (length > 0) {
        size_t read = static_cast<size_t>(length) < result.size() ? static_cast<size_t>(length)
                                                                   : result.size();
        // Each character is sent again as WM_CHAR, so it passes the character filter above.
        for (char c : FullWidthDigitsToAscii(result.data(), read)) {
          ::SendMessageA(wnd, WM_CHAR, static_cast<unsigned char>(c), 1);
        }
      }
      // The edit itself never receives the composition result, only the converted characters.
      return 0;
    }
    default:
      break;
  }
  return ::CallWindowProcA(previous, wnd, message, wParam, lParam);
}

void cSpin::Attach(cDialog* dialog, const SpinBinding& binding) {
  cControl::Attach(dialog, binding.id);
  m_lpValue = binding.value;
  m_hBuddy = binding.buddy;
  m_dStep = binding.step;
  m_bNegative = binding.negative;
  // The range is set after the window is attached, so it reaches the control.
  SetRange(binding.min, binding.max);
}

void cSpin::SetRange(int min, int max) {
  m_nMin = min;
  m_nMax = max;
  if (m_hWnd) ::SendMessageA(m_hWnd, UDM_SETRANGE32, static_cast<WPARAM>(min), max);
}

int SpinLimit(long double v) {
  if (v > 2147483647.0L) return 2147483647;
  // -2147483647 - 1 is used because 2147483648 is not an int literal; 3e9 gives 2147483647.
  if (v < -2147483648.0L) return -2147483647 - 1;
  return static_cast<int>(v);
}
