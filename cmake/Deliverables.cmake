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

function(office_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  _office_common(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
endfunction()

function(office_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LINKS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  _office_common(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gmock GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE OFFICE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             OFFICE_BIN_DIR="${OFFICE_BIN_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen;OFFICE_TEST_TMP=${CMAKE_BINARY_DIR}/testtmp/${name}")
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
