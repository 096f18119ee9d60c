#pragma once
// A game dialog run for real with a script that runs once the dialog is up, as a player
// would press its controls, and the text of a dialog item.
#include <windows.h>

#include <functional>
#include <string>
#include <utility>

#include "base/control.h"

template <class Dialog>
class Scripted : public Dialog {
 public:
  using Dialog::Dialog;
  std::function<void(HWND)> script;

  LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override {
    LRESULT result = Dialog::OnInitDialog(wParam, lParam);
    ::PostMessageA(this->m_hWnd, WM_APP, 0, 0);
    return result;
  }
  LRESULT MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_APP && script) {
      std::function<void(HWND)> run = std::move(script);
      script = nullptr;
      run(wnd);
      return 1;
    }
    return Dialog::MessageProc(wnd, message, wParam, lParam);
  }
};

inline std::string ItemText(HWND dialog, int id) {
  std::string text;
  GetDlgItemString(dialog, id, text);
  return text;
}
