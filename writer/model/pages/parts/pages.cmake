# The formatting objects of sections and pages: page setup with its document
# grid and text area, and the text columns.
set(_pg ${CMAKE_CURRENT_LIST_DIR}/..)
list(APPEND VYNCORE_SOURCES
  ${_pg}/automation_calls.cpp
  ${_pg}/header_footer.cpp
  ${_pg}/page_breaks.cpp
  ${_pg}/page_codes.cpp
  ${_pg}/page_numbers.cpp
  ${_pg}/page_preview.cpp
  ${_pg}/page_setup.cpp
  ${_pg}/text_columns.cpp)
list(APPEND VYNCORE_TEST_SOURCES
  ${_pg}/tests/header_footer_test.cpp
  ${_pg}/tests/page_breaks_test.cpp
  ${_pg}/tests/page_preview_test.cpp
  ${_pg}/tests/page_setup_test.cpp
  ${_pg}/tests/text_columns_test.cpp)
list(APPEND VYNCORE_LINKS qgdi platform_gdi)
list(APPEND VYNCORE_LINKS textstore)
list(APPEND VYNCORE_BENCH_SOURCES ${_pg}/bench/columns_record_bench.cpp)
