# Helpers shared by every folder's CMakeLists.txt.

# Precompiled headers: the standard headers our sources include most, compiled once, in
# korvane_base, and reused by every other target of ours (korvane_settings); the test
# programs reuse those of korvane_test_main (tests/support), which adds googletest's
# header. windows.h is not among them: it would reach the portable sources too, whose own
# names (a struct Chord, a variable far) its declarations and macros take.
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them.
set(KORVANE_PRECOMPILED_HEADERS
    <algorithm> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <memory> <string>
    <utility> <vector>)

# Warnings and platform definitions of our own code (never of third-party code), and the
# precompiled headers it reuses: those of korvane_base, or of the target PCH_FROM names.
#   korvane_settings(<target> [PCH_FROM <target>])
function(korvane_settings target)
  cmake_parse_arguments(A "" "PCH_FROM" "" ${ARGN})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(WIN32)
    # ANSI entry points (code page 932), Windows 7 API level, no min/max macros.
    target_compile_definitions(${target} PRIVATE NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # A precompiled header without its time of making, so that the compiler cache can
    # keep what is compiled with it.
    target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-Xclang -fno-pch-timestamp>")
  endif()
  if(NOT A_PCH_FROM)
    set(A_PCH_FROM korvane_base)
  endif()
  if(NOT target STREQUAL A_PCH_FROM)
    target_precompile_headers(${target} REUSE_FROM ${A_PCH_FROM})
  endif()
endfunction()

# One static library per source folder.
#   korvane_library(<name> SOURCES <files...> [DEPS <targets...>] [WINDOWS_LIBS <libs...>])
function(korvane_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;WINDOWS_LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  if(A_DEPS)
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  endif()
  if(WIN32 AND A_WINDOWS_LIBS)
    target_link_libraries(${name} PUBLIC ${A_WINDOWS_LIBS})
  endif()
  korvane_settings(${name})
endfunction()
