# Helpers that declare a deliverable, its tests and its benchmarks in one call.
#
#   office_library(<name> [STATIC] SOURCES ... [LINKS ...] [EXPORT_MAP file])
#       Builds bin/lib<name>.so. The code is compiled once into the object
#       library <name>_objects, which the tests link directly so that they can
#       reach internals the shared library hides. LINKS name other libraries
#       (deliverables, platform areas or imported packages). The export map
#       keeps every C++ symbol local; platform areas pass
#       ${OFFICE_PLATFORM_EXPORTS_MAP}, which also exports namespace platform.
#   office_program(<name> SOURCES ... [LINKS ...])
#       Builds bin/<name>.
#   office_test(<name> SOURCES ... [LINKS ...] [LABELS ...])
#       Builds bin/<name> with GoogleTest and registers it with CTest.
#   office_benchmark(<name> SOURCES ... [LINKS ...])
#       Builds bin/<name> with Google Benchmark (run by hand).

set(OFFICE_EXPORTS_MAP ${CMAKE_CURRENT_LIST_DIR}/exports.map)
set(OFFICE_PLATFORM_EXPORTS_MAP ${CMAKE_CURRENT_LIST_DIR}/platform_exports.map)
set(OFFICE_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

function(_office_common target)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include)
endfunction()

function(office_library name)
  cmake_parse_arguments(ARG "STATIC" "EXPORT_MAP" "SOURCES;LINKS" ${ARGN})
  if(NOT ARG_EXPORT_MAP)
    set(ARG_EXPORT_MAP ${OFFICE_EXPORTS_MAP})
  endif()
  add_library(${name}_objects OBJECT ${ARG_SOURCES})
  _office_common(${name}_objects)
  target_link_libraries(${name}_objects PUBLIC ${ARG_LINKS})
  target_compile_definitions(${name}_objects PRIVATE OFFICE_MODULE_NAME="${name}")
  if(ARG_STATIC)
    add_library(${name} STATIC)
  else()
    add_library(${name} SHARED)
    target_link_options(${name} PRIVATE -Wl,--version-script=${ARG_EXPORT_MAP} -Wl,--no-undefined)
    set_target_properties(${name} PROPERTIES LINK_DEPENDS ${ARG_EXPORT_MAP})
  endif()
  target_link_libraries(${name} PUBLIC ${name}_objects)
  set_target_properties(${name} PROPERTIES OUTPUT_NAME ${name})
endfunction()

# Sources that build automation type descriptions once per process. Every
# member description instantiates its own call thunk, so optimising them costs
# far more compile time than they will ever run: they are compiled without
# optimisation or debug information.
function(office_type_table_sources)
  set_source_files_properties(${ARGN} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} PROPERTIES COMPILE_OPTIONS "-O0;-g0")
endfunction()

function(office_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  _office_common(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
endfunction()

# Test code itself gains nothing from full optimisation, which costs a third of
# its compile time; the code under test keeps the build type's flags.
function(_office_test_flags target)
  target_compile_definitions(${target} PRIVATE OFFICE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                               OFFICE_BIN_DIR="${OFFICE_BIN_DIR}")
  if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
    target_compile_options(${target} PRIVATE -O1)
  endif()
endfunction()

# Every test includes GoogleTest; parsing it once for all of them saves a large
# share of a clean build. A test whose flags differ (Qt adds its own) silently
# falls back to the plain headers.
function(_office_test_pch target)
  if(NOT TARGET office_test_pch)
    add_executable(office_test_pch EXCLUDE_FROM_ALL ${OFFICE_CMAKE_DIR}/test_pch.cpp)
    target_link_libraries(office_test_pch PRIVATE GTest::gtest GTest::gtest_main)
    _office_test_flags(office_test_pch)
    target_precompile_headers(office_test_pch PRIVATE
      <gtest/gtest.h> <algorithm> <cstdint> <cstring> <filesystem> <fstream> <functional>
      <map> <memory> <string> <string_view> <vector>)
  endif()
  target_precompile_headers(${target} REUSE_FROM office_test_pch)
endfunction()

function(office_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LINKS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  _office_common(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gmock GTest::gtest GTest::gtest_main)
  _office_test_flags(${name})
  _office_test_pch(${name})
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen;OFFICE_TEST_TMP=${CMAKE_BINARY_DIR}/testtmp/${name};LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp")
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()

function(office_benchmark name)
  if(NOT OFFICE_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  _office_common(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
