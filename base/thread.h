#pragma once
// The worker-thread wrapper of both programs. A worker runs a message loop of its own
// and leaves it on WM_QUIT; the owner starts it with Start and ends it with Wait (after
// the body returned) or with the forced stop Exit. Wait and Exit may run at the same time
// on two threads (the game thread waiting for its worker while the main thread closes
// the game): the thread handle is closed exactly once, by whichever of them sees the
// thread ended first, and the other then returns without touching it.

#include <windows.h>

#include <cstdint>
#include <mutex>

using ThreadBody = unsigned(__stdcall*)(void* argument);

class cThread {
 public:
  cThread() = default;
  // Ends a thread that still runs (Exit).
  virtual ~cThread();
  cThread(const cThread&) = delete;
  cThread& operator=(const cThread&) = delete;

  // Creates the thread, running at once; false when it cannot be created or the program
  // is closing.
  bool Start(ThreadBody body, void* argument);
  // Waits (1 ms sleeps) until the thread has ended, then closes its handle.
  void Wait();
  // SuspendThread / ResumeThread; true when there is no thread or the call succeeded.
  bool Suspend();
  bool Resume();
  // The forced stop: resumes the thread, posts WM_QUIT and polls every millisecond,
  // posting again and answering the messages sent to the calling thread's windows
  // meanwhile; a thread still running kExitGraceMs after the first post is terminated.
  // Writes "Exit A" to "Exit E" to the error log. Nothing when no thread runs.
  void Exit();
  // How long Exit lets a thread finish the frame or request it is in.
  static constexpr DWORD kExitGraceMs = 5000;
  // Posts a message to the thread, again and again while its message queue does not
  // exist yet (right after Start). False, once the thread has ended, instead of
  // trying for ever; false at once when no thread runs.
  bool PostUntilAccepted(UINT message, WPARAM wParam, LPARAM lParam);

  bool IsRunning() const;
  // Waits until the thread has ended or a message of the kinds in wakeMask (QS_ flags)
  // arrives in the calling thread's queue, at most ms milliseconds; true when the thread
  // has ended (or none runs). It waits on a handle of its own, so that Wait or Exit on
  // another thread may close the thread's handle meanwhile (and the system give that value
  // to a new object).
  bool WaitEndOrMessage(DWORD ms, DWORD wakeMask = QS_ALLINPUT);

  // The program's close has begun: from then on no thread starts. Set first by the main
  // window's close sequence.
  static void SetProgramClosing(bool closing);
  static bool ProgramClosing();
  DWORD ThreadId() const { return m_dwThreadId; }
  // The handle of the running thread, valid only until Wait or Exit closes it: compare
  // it, never wait on it (WaitEndOrMessage does that safely).
  HANDLE Handle() const;

 private:
  // The thread has ended when its handle was already closed (ended true) or is signalled.
  // False while the handle of that start is still open and the thread runs.
  bool HasEnded(uint32_t start) const;
  // Closes the handle of that start, unless the other side did already.
  void CloseOnce(uint32_t start);

  mutable std::mutex m_Lock;  // guards the three members below
  DWORD m_dwThreadId = 0;
  HANDLE m_hThread = nullptr;
  uint32_t m_nStart = 0;      // counts the starts, so that a later start is never closed
};
