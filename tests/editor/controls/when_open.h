#pragma once
// Plays the author inside a modal dialog's own message loop: a thread timer runs the
// action once the loop of the next modal dialog (or menu) is running. An action may set
// the next one before it opens a further modal window.

#include <windows.h>

#include <functional>
#include <utility>

namespace when_open {

inline std::function<void()>& Pending() {
  static std::function<void()> pending;
  return pending;
}

inline void CALLBACK RunPending(HWND, UINT, UINT_PTR timer, DWORD) {
  ::KillTimer(nullptr, timer);
  std::function<void()> run = std::move(Pending());
  Pending() = nullptr;
  if (run) run();
}

}  // namespace when_open

// Runs the action once the modal loop of the next dialog is running.
inline void WhenOpen(std::function<void()> action) {
  when_open::Pending() = std::move(action);
  ::SetTimer(nullptr, 0, 50, &when_open::RunPending);
}
