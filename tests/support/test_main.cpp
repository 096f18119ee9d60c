// The main of every test program: message boxes are recorded rather than shown, and
// double-byte helpers run in code page 932 whatever the environment says. Once the tests
// have run, the program's end is bounded: should anything of its exit wait for good (a
// worker thread, a destructor), the program is ended with the tests' result.
#include <gtest/gtest.h>

#include <cstdio>

#ifdef _WIN32
#include <mbctype.h>
#include <windows.h>
#endif

#include "tests/support/test_support.h"

namespace {

#ifdef _WIN32
constexpr DWORD kExitLimitMs = 60000;
int g_nResult = 0;

DWORD WINAPI EndStuckExit(void*) {
  ::Sleep(kExitLimitMs);
  std::fprintf(stderr, "The program had not ended %lu s after its tests: it is ended now.\n",
               static_cast<unsigned long>(kExitLimitMs / 1000));
  std::fflush(stderr);
  ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(g_nResult));
  return 0;
}

void BoundExit(int result) {
  g_nResult = result;
  HANDLE watch = ::CreateThread(nullptr, 0, EndStuckExit, nullptr, 0, nullptr);
  if (watch) ::CloseHandle(watch);
}
#else
void BoundExit(int) {}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  _setmbcp(932);
#endif
  InstallBoxRecorder();
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  std::fflush(stdout);
  BoundExit(result);
  return result;
}
