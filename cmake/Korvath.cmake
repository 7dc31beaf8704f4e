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

# korvath_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# makes the static library korvath_<name>; headers are included as "<folder>/<File>.h".
function(korvath_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(korvath_${name} STATIC ${ARG_SOURCES})
  target_include_directories(korvath_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(korvath_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  korvath_warnings(korvath_${name})
endfunction()

# korvath_test(<name> SOURCES ... [DEPS ...] [LABELS ...] [SERIAL])
# SERIAL: the cases run alone (they share the one X display and its pointer).
# one GoogleTest binary; every test case becomes a CTest test.
function(korvath_test name)
  cmake_parse_arguments(ARG "SERIAL" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  korvath_warnings(${name})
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
