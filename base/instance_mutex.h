#pragma once
// The named mutex by which a program finds a copy of itself already running: made (not
// owned) when the program starts, released and closed when the program ends or when the
// object goes.

#include <windows.h>

class cInstanceMutex {
 public:
  explicit cInstanceMutex(const char* name);
  ~cInstanceMutex() { Release(); }
  cInstanceMutex(const cInstanceMutex&) = delete;
  cInstanceMutex& operator=(const cInstanceMutex&) = delete;

  // The mutex existed before this program made it: another copy runs.
  bool AnotherCopyRuns() const { return m_bExisted; }
  void Release();

 private:
  HANDLE m_hMutex = nullptr;
  bool m_bExisted = false;
};
