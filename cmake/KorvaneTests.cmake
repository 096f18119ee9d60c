# Test programs: googletest built by this toolchain, one CTest entry per test program,
# labelled by folder. Windows test programs run under Wine (scripts/wine) through the
# cross-compiling emulator; a fixture starts the run's Xvfb and Wine server and ends them.

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(KORVANE_GTEST_DIR /usr/src/googletest CACHE PATH "googletest sources")
add_subdirectory(${KORVANE_GTEST_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

set(KORVANE_TEST_RUNS ${CMAKE_BINARY_DIR}/testruns)

set(KORVANE_UNDER_WINE OFF)
if(WIN32 AND CMAKE_CROSSCOMPILING)
  set(KORVANE_UNDER_WINE ON)
  set(KORVANE_WINE_STATE ${CMAKE_BINARY_DIR}/wine)
  file(MAKE_DIRECTORY ${KORVANE_WINE_STATE})
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_SOURCE_DIR}/scripts/wine/run.sh ${KORVANE_WINE_STATE})
  add_test(NAME wine_setup
           COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine/setup.sh ${KORVANE_WINE_STATE})
  add_test(NAME wine_teardown
           COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine/teardown.sh ${KORVANE_WINE_STATE})
  set_tests_properties(wine_setup PROPERTIES FIXTURES_SETUP wine_env TIMEOUT 600)
  set_tests_properties(wine_teardown PROPERTIES FIXTURES_CLEANUP wine_env)
endif()

# The shared corpora folder (outside test files) sits beside the repository, or beside the
# main checkout for a worktree one level deeper; the tests that read it skip when it is
# absent.
if(NOT KORVANE_CORPORA_DIR)
  set(corpora ${CMAKE_SOURCE_DIR}/../shared/corpora)
  if(NOT EXISTS ${corpora} AND EXISTS ${CMAKE_SOURCE_DIR}/../../shared/corpora)
    set(corpora ${CMAKE_SOURCE_DIR}/../../shared/corpora)
  endif()
  get_filename_component(corpora ${corpora} ABSOLUTE)
  set(KORVANE_CORPORA_DIR ${corpora} CACHE PATH "folder of the shared outside test files")
endif()

# The code of the test programs themselves is optimised less than the code they test
# (-O1: about a sixth less compile time than -O2 for the expanded assertions, the same
# checks); the libraries under test, the harness and the stand-ins keep the build's -O2.
function(korvane_test_code target)
  target_compile_options(${target} PRIVATE -O1)
endfunction()

# korvane_test(<name> LABEL <folder label> SOURCES <files...> [LIBS <targets...>]
#              [TIMEOUT <seconds>] [DISPLAY | OWN_DISPLAY | FULL_SCREEN] [CORPORA])
# Each test program runs in its own empty folder under the build folder. DISPLAY marks a
# program that shows windows, takes the focus or sends input: such programs never run at
# the same time as each other, so that none steals another's foreground window.
# OWN_DISPLAY gives a long-running one of them a Wine run of its own (its own Xvfb, Wine
# server and prefix, a copy of the shared one), so that it runs beside the others.
# FULL_SCREEN marks a program that draws full screen: a mode change disturbs every other
# program of its X display and Wine server (and they disturb it, taking the focus), so
# these programs run on a Wine run of their own, the full-screen run, one after another.
# CORPORA gives the program the corpora folder as KORVANE_CORPORA_DIR.
function(korvane_test name)
  cmake_parse_arguments(A "DISPLAY;OWN_DISPLAY;FULL_SCREEN;CORPORA" "LABEL;TIMEOUT"
                        "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE korvane_test_main GTest::gtest ${A_LIBS})
  korvane_settings(${name} PCH_FROM korvane_test_main)
  korvane_test_code(${name})
  # Test sources keep fixtures and helpers of the same names to themselves: a test program
  # is built source by source.
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  if(A_CORPORA)
    target_compile_definitions(${name} PRIVATE KORVANE_CORPORA_DIR="${KORVANE_CORPORA_DIR}")
  endif()
  set(run_dir ${KORVANE_TEST_RUNS}/${name})
  file(MAKE_DIRECTORY ${run_dir})
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${run_dir})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  set(labels ${A_LABEL})
  if(KORVANE_HOST_BUILD)
    list(APPEND labels host)
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${labels}" TIMEOUT ${A_TIMEOUT})
  if(A_DISPLAY OR ((A_OWN_DISPLAY OR A_FULL_SCREEN) AND NOT KORVANE_UNDER_WINE))
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK display)
  endif()
  if(KORVANE_UNDER_WINE AND A_FULL_SCREEN)
    set(state ${CMAKE_BINARY_DIR}/wine-full-screen)
    get_property(made GLOBAL PROPERTY KORVANE_FULL_SCREEN_RUN)
    if(NOT made)
      set_property(GLOBAL PROPERTY KORVANE_FULL_SCREEN_RUN ON)
      file(MAKE_DIRECTORY ${state})
      add_test(NAME full_screen_wine_setup
               COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine/setup.sh ${state} ${KORVANE_WINE_STATE})
      add_test(NAME full_screen_wine_teardown
               COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine/teardown.sh ${state})
      set_tests_properties(full_screen_wine_setup PROPERTIES FIXTURES_SETUP wine_full_screen
                           FIXTURES_REQUIRED wine_env TIMEOUT 600)
      set_tests_properties(full_screen_wine_teardown PROPERTIES
                           FIXTURES_CLEANUP wine_full_screen)
    endif()
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
                          "${CMAKE_SOURCE_DIR}/scripts/wine/run.sh;${state}")
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "wine_env;wine_full_screen"
                         RESOURCE_LOCK full_screen)
  elseif(KORVANE_UNDER_WINE AND A_OWN_DISPLAY)
    set(state ${CMAKE_BINARY_DIR}/wine-${name})
    file(MAKE_DIRECTORY ${state})
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
                          "${CMAKE_SOURCE_DIR}/scripts/wine/run.sh;${state}")
    add_test(NAME ${name}_wine_setup
             COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine/setup.sh ${state} ${KORVANE_WINE_STATE})
    add_test(NAME ${name}_wine_teardown
             COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine/teardown.sh ${state})
    set_tests_properties(${name}_wine_setup PROPERTIES FIXTURES_SETUP wine_${name}
                         FIXTURES_REQUIRED wine_env TIMEOUT 600 COST 10000)
    set_tests_properties(${name}_wine_teardown PROPERTIES FIXTURES_CLEANUP wine_${name})
    # Started first, since it is the longest (a clean build has no measured test times).
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "wine_env;wine_${name}"
                         COST 10000)
  elseif(KORVANE_UNDER_WINE)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine_env)
  endif()
endfunction()

# korvane_fuzz(<name> SOURCES <files...> [LIBS <targets...>] CORPUS <seed folders...>
#              [SECONDS <run time>] [ARGS <libFuzzer options...>])
# A libFuzzer target of the host build. Its CTest entry (label fuzz) runs it for a short
# bounded time from the seed folders (the first one is the committed seed corpus); new
# inputs go to a folder of the build. Every target is named fuzz_<reader> and lives in
# fuzz/<reader>.
set(KORVANE_FUZZ_SECONDS 10 CACHE STRING "how long each fuzz target runs in the test run")
function(korvane_fuzz name)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(NOT name STREQUAL "fuzz_${folder}")
    message(FATAL_ERROR "the fuzz target of fuzz/${folder} is named fuzz_${folder}, not ${name}")
  endif()
  if(NOT KORVANE_HOST_BUILD OR (DEFINED KORVANE_SANITIZE AND NOT KORVANE_SANITIZE))
    return()
  endif()
  cmake_parse_arguments(A "" "SECONDS" "SOURCES;LIBS;CORPUS;ARGS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  korvane_settings(${name})
  if(NOT A_SECONDS)
    set(A_SECONDS ${KORVANE_FUZZ_SECONDS})
  endif()
  set(work ${CMAKE_BINARY_DIR}/fuzzruns/${name})
  file(MAKE_DIRECTORY ${work}/corpus)
  add_test(NAME ${name}
           COMMAND ${name} -max_total_time=${A_SECONDS} -rss_limit_mb=2048
                   -timeout=10 ${A_ARGS} ${work}/corpus ${A_CORPUS}
           WORKING_DIRECTORY ${work})
  set_tests_properties(${name} PROPERTIES LABELS "fuzz;host"
                       TIMEOUT 300)
endfunction()

# korvane_benchmark(<name> SOURCES <files...> [LIBS <targets...>])
# A Google Benchmark program of the host build; scripts/run-benchmarks.sh builds it
# without sanitizers and runs it. It is not a test.
function(korvane_benchmark name)
  if(NOT KORVANE_HOST_BUILD)
    return()
  endif()
  if(NOT TARGET benchmark::benchmark)  # not built from source by bench/
    find_package(benchmark QUIET)
    if(NOT benchmark_FOUND)
      return()
    endif()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${A_LIBS})
  korvane_settings(${name})
endfunction()
