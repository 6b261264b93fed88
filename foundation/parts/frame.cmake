# The module's frame: load entry, allocator, start and stop with the clean-up
# lists, diagnostics binding, text conversion, the wide printer, named GUIDs,
# string resources and the folder helpers.
list(APPEND QJV12_SOURCES
  allocator.cpp
  cleanup_lists.cpp
  default_strategy.cpp
  diagnostics_binding.cpp
  float_conversion.cpp
  folder_helpers.cpp
  module_entry.cpp
  module_start.cpp
  named_guids.cpp
  string_resources.cpp
  text_conversion.cpp
  wide_printf.cpp)
list(APPEND QJV12_TEST_SOURCES
  tests/allocator_test.cpp
  tests/cleanup_lists_test.cpp
  tests/diagnostics_test.cpp
  tests/float_conversion_test.cpp
  tests/folder_helpers_test.cpp
  tests/module_exports_test.cpp
  tests/named_guids_test.cpp
  tests/string_resources_test.cpp
  tests/text_conversion_test.cpp
  tests/wide_printf_test.cpp)
list(APPEND QJV12_BENCH_SOURCES
  bench/wide_printf_bench.cpp)
list(APPEND QJV12_LINKS platform_base platform_com)

# The folder tests bind the shell-folder module by name and load the built
# library itself; make sure both are there when only the tests are built.
cmake_language(DEFER CALL add_dependencies qjv12_tests shfolder qjv12)

# The diagnostics library is optional and absent from the output folder; a
# stand-in in a folder of its own lets one test run with it on the path.
office_library(probelog_stand_in SOURCES tests/probelog_stand_in.cpp)
set_target_properties(probelog_stand_in PROPERTIES OUTPUT_NAME probelog
                      LIBRARY_OUTPUT_DIRECTORY ${OFFICE_BIN_DIR}/probelog-stand-in)
office_test(qjv12_probelog_tests SOURCES tests/probelog_test.cpp LINKS qjv12_objects)
add_dependencies(qjv12_probelog_tests probelog_stand_in)
set_property(TEST qjv12_probelog_tests APPEND PROPERTY ENVIRONMENT
             "LD_LIBRARY_PATH=${OFFICE_BIN_DIR}/probelog-stand-in")
