#pragma once
// A test dialog that runs a script inside its own modal loop: the script starts on the
// first message after initialisation (OnInitDialog posts WM_APP) and the dialog ends
// with 1 when it returns.

#include <windows.h>

#include <functional>
#include <utility>

#include "base/window.h"

template <class Self>
struct ScriptedDialog : cDialog {
  std::function<void(Self&)> script;

  LRESULT MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_APP && script) {
      std::function<void(Self&)> run = std::move(script);
      script = nullptr;
      run(static_cast<Self&>(*this));
      End(1);
      return 1;
    }
    LRESULT result = WindowProc(wnd, message, wParam, lParam);
    if (message == WM_DESTROY) return 1;
    return result ? 1 : 0;
  }

  // Runs the script in the dialog's modal loop; the dialog's result.
  int RunScript(std::function<void(Self&)> action) {
    script = std::move(action);
    return DoModal(0);
  }
};
