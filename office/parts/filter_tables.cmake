# The file-filter tables with their registrars, and the file import, export
# and conversion exports over them. The tests load libqmxtesttable.so (and
# copies of it), a library whose registrations each test scripts.
list(APPEND QMX10_SOURCES
  filter_tables.cpp
  filter_table_transfer.cpp)
list(APPEND QMX10_TEST_SOURCES tests/filter_tables_test.cpp)
list(APPEND QMX10_LINKS platform_base platform_com qjv12)

add_library(qmxtesttable SHARED ${CMAKE_CURRENT_SOURCE_DIR}/testtable/test_table.cpp)
target_include_directories(qmxtesttable PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include)
set_target_properties(qmxtesttable PROPERTIES
  CXX_VISIBILITY_PRESET hidden
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/testtable)
cmake_language(DEFER CALL add_dependencies qmx10_tests qmxtesttable)
cmake_language(DEFER CALL target_compile_definitions qmx10_tests PRIVATE
  QMX_TEST_TABLE_LIBRARY="${CMAKE_CURRENT_BINARY_DIR}/testtable/libqmxtesttable.so")
