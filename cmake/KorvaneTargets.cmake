# Helpers shared by every folder's CMakeLists.txt.

# Warnings and platform definitions of our own code (never of third-party code).
function(korvane_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(WIN32)
    # ANSI entry points (code page 932), Windows 7 API level, no min/max macros.
    target_compile_definitions(${target} PRIVATE NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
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
