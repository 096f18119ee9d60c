#include "editor/controls/dib_dc.h"

bool cDibDC::Create(int width, int height) {
  Release();
  if (width <= 0 || height <= 0) return false;
  HDC screen = ::GetDC(nullptr);
  m_hDC = ::CreateCompatibleDC(screen);
  ::ReleaseDC(nullptr, screen);
  if (!m_hDC) return false;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  m_hBitmap = ::CreateDIBSection(m_hDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!m_hBitmap) {
    Release();
    return false;
  }
  m_hOldBitmap = ::SelectObject(m_hDC, m_hBitmap);
  m_lpBits = static_cast<uint32_t*>(bits);
  m_nWidth = width;
  m_nHeight = height;
  return true;
}

bool cDibDC::FromWindow(HWND wnd) {
  Release();
  if (!wnd) return false;
  m_hDC = ::GetDC(wnd);
  if (!m_hDC) return false;
  m_hWnd = wnd;
  RECT client;
  ::GetClientRect(wnd, &client);
  m_nWidth = client.right - client.left;
  m_nHeight = client.bottom - client.top;
  return true;
}

void cDibDC::Release() {
  if (m_hWnd) {
    if (m_hDC) ::ReleaseDC(m_hWnd, m_hDC);
  } else if (m_hDC) {
    if (m_hOldBitmap) ::SelectObject(m_hDC, m_hOldBitmap);
    ::DeleteDC(m_hDC);
  }
  if (m_hBitmap) ::DeleteObject(m_hBitmap);
  m_hDC = nullptr;
  m_hBitmap = nullptr;
  m_hOldBitmap = nullptr;
  m_lpBits = nullptr;
  m_hWnd = nullptr;
  m_nWidth = 0;
  m_nHeight = 0;
}
