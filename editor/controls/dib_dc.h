#pragma once
// A device context over a 32-bit DIB section, or over a window's own DC: what the
// canvas control needs of the editor's drawing surfaces.

#include <windows.h>

#include <cstdint>

class cDibDC {
 public:
  cDibDC() = default;
  ~cDibDC() { Release(); }
  cDibDC(const cDibDC&) = delete;
  cDibDC& operator=(const cDibDC&) = delete;

  // A top-down 32-bit DIB section of that size in a memory DC compatible with the
  // screen; false (and nothing held) when either cannot be made.
  bool Create(int width, int height);
  // Takes the window's own DC (released again by Release).
  bool FromWindow(HWND wnd);
  void Release();

  HDC m_hDC = nullptr;
  HBITMAP m_hBitmap = nullptr;
  HGDIOBJ m_hOldBitmap = nullptr;
  uint32_t* m_lpBits = nullptr;
  HWND m_hWnd = nullptr;  // set when the DC is a window's
  int m_nWidth = 0;
  int m_nHeight = 0;
};
