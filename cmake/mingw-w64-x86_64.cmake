# Windows x64 build with mingw-w64: a cross build from Linux (POSIX thread model
# compilers), or a native build on Windows with a mingw-w64 toolchain on the PATH.
if(CMAKE_HOST_WIN32)
  set(CMAKE_C_COMPILER   gcc)
  set(CMAKE_CXX_COMPILER g++)
  set(CMAKE_RC_COMPILER  windres)
else()
  set(CMAKE_SYSTEM_NAME Windows)
  set(CMAKE_SYSTEM_PROCESSOR x86_64)
  set(MINGW_PREFIX x86_64-w64-mingw32)
  set(CMAKE_C_COMPILER   ${MINGW_PREFIX}-gcc-posix)
  set(CMAKE_CXX_COMPILER ${MINGW_PREFIX}-g++-posix)
  set(CMAKE_RC_COMPILER  ${MINGW_PREFIX}-windres)
  set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_PREFIX})
  set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
  set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
endif()

# Sources are UTF-8; the programs hold Shift-JIS text (code page 932).
set(CMAKE_C_FLAGS_INIT   "-finput-charset=UTF-8 -fexec-charset=CP932")
set(CMAKE_CXX_FLAGS_INIT "-finput-charset=UTF-8 -fexec-charset=CP932")
set(CMAKE_RC_FLAGS_INIT  "-c 65001")
# Release is optimised as the shipped programs always were.
set(CMAKE_C_FLAGS_RELEASE   "-O2 -DNDEBUG" CACHE STRING "")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "")

# Everything static, so the programs need no DLL beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT    "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
