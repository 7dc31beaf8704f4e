# Helpers shared by every folder's CMakeLists.txt.

function(korvath_add_subdirectories parent)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/${parent}
       ${CMAKE_SOURCE_DIR}/${parent}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${parent}/${child}/CMakeLists.txt)
      add_subdirectory(${parent}/${child})
    endif()
  endforeach()
endfunction()

# Warnings are errors where the project's own scripts and CI build (KORVATH_WERROR=ON); a player's
# or a packager's newer compiler may warn about things ours does not, and must still build.
function(korvath_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${KORVATH_WERROR}>:-Werror>)
endfunction()

# A target compiles its files a few at a time (parsing the same headers again for every file was
# most of a cold build), in batches small enough that editing one file recompiles little. So names
# local to a file must not clash with another file's of the same target.
function(korvath_batches target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 4)
endfunction()

# korvath_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# makes the static library korvath_<name>; headers are included as "<folder>/<File>.h".
function(korvath_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(korvath_${name} STATIC ${ARG_SOURCES})
  target_include_directories(korvath_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(korvath_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  korvath_warnings(korvath_${name})
  korvath_batches(korvath_${name})
endfunction()

# The test programs spent most of their compile time parsing the test framework's headers again in
# every file. They share one precompiled header, made by korvath_test_headers, and are batched too.
set(KORVATH_TEST_HEADERS <gtest/gtest.h> <algorithm> <chrono> <cmath> <cstdlib> <cstring> <filesystem> <fstream>
    <functional> <map> <memory> <optional> <set> <sstream> <string> <vector>)

# ccache stores compiles that make or use a precompiled header only with this sloppiness; it is
# set on those targets' launcher so that any way of running the build keeps it.
function(korvath_precompiled_header_launcher target)
  if(KORVATH_CCACHE)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime;${KORVATH_CCACHE}")
  endif()
endfunction()

function(korvath_test_headers)
  set(source ${CMAKE_BINARY_DIR}/korvath_test_headers.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Only here to carry the test programs' precompiled header.\n")
  add_library(korvath_test_headers OBJECT ${source})
  target_link_libraries(korvath_test_headers PRIVATE GTest::gtest)
  target_precompile_headers(korvath_test_headers PRIVATE ${KORVATH_TEST_HEADERS})
  korvath_warnings(korvath_test_headers)
  korvath_precompiled_header_launcher(korvath_test_headers)
endfunction()

# In a batch every file is an included one, where GCC takes a fixture in an anonymous namespace
# (the usual TEST_F pattern) for a header's mistake.
function(korvath_test_compile target own_defines)
  if(NOT own_defines)
    target_precompile_headers(${target} REUSE_FROM korvath_test_headers)
  endif()
  korvath_batches(${target})
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  korvath_precompiled_header_launcher(${target})
endfunction()

# korvath_test(<name> SOURCES ... [DEPS ...] [LABELS ...] [SERIAL] [OWN_DEFINES] [FIXTURE name])
# SERIAL: the cases run alone (they share the one X display and its pointer).
# OWN_DEFINES: its libraries add compile definitions (SDL's _REENTRANT), which a precompiled header
# must have been made with; such a program does without the shared one.
# FIXTURE: the cases need what the CTest fixture of that name sets up before them.
# one GoogleTest binary; every test case becomes a CTest test.
function(korvath_test name)
  cmake_parse_arguments(ARG "SERIAL;OWN_DEFINES" "FIXTURE" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  korvath_warnings(${name})
  korvath_test_compile(${name} ${ARG_OWN_DEFINES})
  # An empty LABELS value would swallow the next property name, so it is added only when given.
  # One variable per property: gtest_discover_tests splits list values into separate arguments.
  set(properties ENVIRONMENT "KORVATH_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
                 ENVIRONMENT_MODIFICATION "KORVATH_BINARY_DIR=set:${CMAKE_BINARY_DIR}")
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  if(ARG_SERIAL)
    list(APPEND properties RUN_SERIAL TRUE)
  endif()
  if(ARG_FIXTURE)
    list(APPEND properties FIXTURES_REQUIRED ${ARG_FIXTURE})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# korvath_folder_library(<name> [DEPS ...]): the library korvath_<name> made of every .cpp in the
# calling folder. Several helpers add files to one folder without touching its CMakeLists.txt.
# DEPS name only folders below this one (tests/layout checks the includes against the order).
function(korvath_folder_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    korvath_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
  else()
    add_library(korvath_${name} INTERFACE)
    target_include_directories(korvath_${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(korvath_${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
