/*
 * Creates the named mutex without owning it and records whether it already existed; Release closes
 * it at most once.
 */
#include "base/instance_mutex.h"

cInstanceMutex::cInstanceMutex(const char* name)
    : m_hMutex(::CreateMutexA(nullptr, FALSE, name)),
      m_bExisted(::GetLastError() == ERROR_ALREADY_EXISTS) {}

void cInstanceMutex::Release() {
  if (!m_hMutex) return;
  ::ReleaseMutex(m_hMutex);
  ::CloseHandle(m_hMutex);
  m_hMutex = nullptr;
}
