#include "base/thread.h"

#include <process.h>

#include <atomic>

#include "base/report.h"

namespace {
// Attempts to resume a thread before Exit goes on to post and wait.
constexpr int kResumeTries = 200;

std::atomic<bool> g_bClosing{false};

// One millisecond's wait in which the messages sent to this thread's windows are
// answered: a worker blocked in SendMessage toward the waiting thread goes on to its end
// instead of being terminated for it.
void NapAnsweringSent() {
  ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_SENDMESSAGE);
  MSG msg;
  ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}
}  // namespace

void cThread::SetProgramClosing(bool closing) { g_bClosing = closing; }
bool cThread::ProgramClosing() { return g_bClosing; }

cThread::~cThread() { Exit(); }

bool cThread::Start(ThreadBody body, void* argument) {
  if (g_bClosing) return false;
  unsigned id = 0;
  uintptr_t handle = ::_beginthreadex(nullptr, 0, body, argument, 0, &id);
  if (handle == 0) return false;
  std::lock_guard<std::mutex> lock(m_Lock);
  m_hThread = reinterpret_cast<HANDLE>(handle);
  m_dwThreadId = id;
  ++m_nStart;
  return true;
}

bool cThread::HasEnded(uint32_t start) const {
  std::lock_guard<std::mutex> lock(m_Lock);
  if (start != m_nStart || !m_hThread) return true;
  return ::WaitForSingleObject(m_hThread, 0) != WAIT_TIMEOUT;
}

void cThread::CloseOnce(uint32_t start) {
  std::lock_guard<std::mutex> lock(m_Lock);
  if (start != m_nStart || !m_hThread) return;
  ::CloseHandle(m_hThread);
  m_hThread = nullptr;
}

void cThread::Wait() {
  uint32_t start;
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    if (!m_hThread) return;
    start = m_nStart;
  }
  while (!HasEnded(start)) ::Sleep(1);
  CloseOnce(start);
}

bool cThread::Suspend() {
  std::lock_guard<std::mutex> lock(m_Lock);
  if (!m_hThread) return true;
  return ::SuspendThread(m_hThread) != static_cast<DWORD>(-1);
}

bool cThread::Resume() {
  std::lock_guard<std::mutex> lock(m_Lock);
  if (!m_hThread) return true;
  return ::ResumeThread(m_hThread) != static_cast<DWORD>(-1);
}

bool cThread::IsRunning() const {
  std::lock_guard<std::mutex> lock(m_Lock);
  return m_hThread && ::WaitForSingleObject(m_hThread, 0) == WAIT_TIMEOUT;
}

bool cThread::WaitEndOrMessage(DWORD ms, DWORD wakeMask) {
  HANDLE own = nullptr;
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    if (!m_hThread) return true;
    const HANDLE process = ::GetCurrentProcess();
    if (!::DuplicateHandle(process, m_hThread, process, &own, SYNCHRONIZE, FALSE, 0))
      return ::WaitForSingleObject(m_hThread, 0) != WAIT_TIMEOUT;
  }
  const DWORD result = ::MsgWaitForMultipleObjects(1, &own, FALSE, ms, wakeMask);
  ::CloseHandle(own);
  return result == WAIT_OBJECT_0;
}

HANDLE cThread::Handle() const {
  std::lock_guard<std::mutex> lock(m_Lock);
  return m_hThread;
}

void cThread::Exit() {
  uint32_t start;
  DWORD id;
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    if (!m_hThread) return;
    start = m_nStart;
    id = m_dwThreadId;
  }
  // A handle that cannot be resumed at all is not retried for ever: the terminate
  // below ends the thread in any case.
  for (int tries = 0; !HasEnded(start) && !Resume() && tries < kResumeTries; ++tries) {
  }
  WriteErrorLog("Exit A");
  ::PostThreadMessageA(id, WM_QUIT, 0, 0);
  WriteErrorLog("Exit B");
  WriteErrorLog("Exit C");
  // A worker reads WM_QUIT between its frames, and a frame takes long on a busy machine.
  // Terminating it inside one would leave the locks it holds (the display's, the heap's)
  // taken for ever, and the release of the display would then wait on them, so only a
  // worker that has not ended within the grace time is terminated.
  const DWORD begun = ::GetTickCount();
  bool terminated = false;
  while (!HasEnded(start)) {
    NapAnsweringSent();
    ::PostThreadMessageA(id, WM_QUIT, 0, 0);
    if (!terminated && ::GetTickCount() - begun >= kExitGraceMs) {
      std::lock_guard<std::mutex> lock(m_Lock);
      if (start == m_nStart && m_hThread) terminated = ::TerminateThread(m_hThread, 0) != 0;
    }
  }
  WriteErrorLog("Exit D");
  CloseOnce(start);
  WriteErrorLog("Exit E");
}

bool cThread::PostUntilAccepted(UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD id;
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    if (!m_hThread) return false;
    id = m_dwThreadId;
  }
  while (!::PostThreadMessageA(id, message, wParam, lParam)) {
    if (!IsRunning()) return false;
    ::Sleep(1);
  }
  return true;
}
