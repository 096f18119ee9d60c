// The main of every test program: message boxes are recorded rather than shown, and
// double-byte helpers run in code page 932 whatever the environment says.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <mbctype.h>
#endif

#include "tests/support/test_support.h"

int main(int argc, char** argv) {
#ifdef _WIN32
  _setmbcp(932);
#endif
  InstallBoxRecorder();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
