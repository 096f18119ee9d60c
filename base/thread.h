#pragma once
// The worker-thread wrapper of both programs. A worker runs a message loop of its own
// and leaves it on WM_QUIT; the owner starts it with Start and ends it with Wait (after
// the body returned) or with the forced stop Exit.

#include <windows.h>

#include <cstdint>

using ThreadBody = unsigned(__stdcall*)(void* argument);

class cThread {
 public:
  cThread() = default;
  // Ends a thread that still runs (Exit).
  virtual ~cThread();
  cThread(const cThread&) = delete;
  cThread& operator=(const cThread&) = delete;

  // Creates the thread, running at once; false when it cannot be created.
  bool Start(ThreadBody body, void* argument);
  // Waits (1 ms sleeps) until the thread has ended, then closes its handle.
  void Wait();
  // SuspendThread / ResumeThread; true when there is no thread or the call succeeded.
  bool Suspend();
  bool Resume();
  // The forced stop: resumes the thread, posts WM_QUIT and polls every millisecond,
  // posting again; from the 200th pass on the thread is also terminated. Writes
  // "Exit A" to "Exit E" to the error log. Nothing when no thread runs.
  void Exit();
  // Posts a message to the thread, again and again while its message queue does not
  // exist yet (right after Start). False, once the thread has ended, instead of
  // trying for ever; false at once when no thread runs.
  bool PostUntilAccepted(UINT message, WPARAM wParam, LPARAM lParam);

  bool IsRunning() const;
  DWORD ThreadId() const { return m_dwThreadId; }
  HANDLE Handle() const { return m_hThread; }

 private:
  DWORD m_dwThreadId = 0;
  HANDLE m_hThread = nullptr;
};
