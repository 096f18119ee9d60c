#include "base/thread.h"

#include <process.h>

#include "base/report.h"

namespace {
// Passes of the forced stop after which the thread is terminated.
constexpr int kTerminateAfter = 200;
}  // namespace

cThread::~cThread() { Exit(); }

bool cThread::Start(ThreadBody body, void* argument) {
  unsigned id = 0;
  uintptr_t handle = ::_beginthreadex(nullptr, 0, body, argument, 0, &id);
  if (handle == 0) return false;
  m_hThread = reinterpret_cast<HANDLE>(handle);
  m_dwThreadId = id;
  return true;
}

void cThread::Wait() {
  if (!m_hThread) return;
  while (::WaitForSingleObject(m_hThread, 0) == WAIT_TIMEOUT) ::Sleep(1);
  ::CloseHandle(m_hThread);
  m_hThread = nullptr;
}

bool cThread::Suspend() {
  if (!m_hThread) return true;
  return ::SuspendThread(m_hThread) != static_cast<DWORD>(-1);
}

bool cThread::Resume() {
  if (!m_hThread) return true;
  return ::ResumeThread(m_hThread) != static_cast<DWORD>(-1);
}

bool cThread::IsRunning() const {
  return m_hThread && ::WaitForSingleObject(m_hThread, 0) == WAIT_TIMEOUT;
}

void cThread::Exit() {
  if (!m_hThread) return;
  // A handle that cannot be resumed at all is not retried for ever: the terminate
  // below ends the thread in any case.
  for (int tries = 0; !Resume() && tries < kTerminateAfter; ++tries) {
  }
  WriteErrorLog("Exit A");
  ::PostThreadMessageA(m_dwThreadId, WM_QUIT, 0, 0);
  WriteErrorLog("Exit B");
  WriteErrorLog("Exit C");
  for (int pass = 1; ::WaitForSingleObject(m_hThread, 0) == WAIT_TIMEOUT; ++pass) {
    ::Sleep(1);
    ::PostThreadMessageA(m_dwThreadId, WM_QUIT, 0, 0);
    if (pass >= kTerminateAfter) ::TerminateThread(m_hThread, 0);
  }
  WriteErrorLog("Exit D");
  ::CloseHandle(m_hThread);
  m_hThread = nullptr;
  WriteErrorLog("Exit E");
}

bool cThread::PostUntilAccepted(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_hThread) return false;
  while (!::PostThreadMessageA(m_dwThreadId, message, wParam, lParam)) {
    if (!IsRunning()) return false;
    ::Sleep(1);
  }
  return true;
}
