# Native build with clang for tests, fuzzing and benchmarks. By default the code carries
# AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer coverage (the test build);
# -DKORVANE_SANITIZE=OFF gives the plain optimised build the benchmarks are timed in.
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
if(NOT DEFINED KORVANE_SANITIZE OR KORVANE_SANITIZE)
  # Line tables only: the sanitizers' reports name file and line at a fraction of the
  # cost of full debug information; the test build is optimised as the Windows one.
  set(sanitize "-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer -gline-tables-only")
  set(CMAKE_C_FLAGS_RELEASE   "-O2 -DNDEBUG" CACHE STRING "")
  set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "")
  set(CMAKE_C_FLAGS_INIT   "${sanitize}")
  set(CMAKE_CXX_FLAGS_INIT "${sanitize}")
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-fsanitize=address,undefined")
endif()
