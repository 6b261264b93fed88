# The paragraph format object over an attribute source.
set(_pfmt ${CMAKE_CURRENT_LIST_DIR}/..)
list(APPEND VYNCORE_SOURCES ${_pfmt}/paragraph_format.cpp)
list(APPEND VYNCORE_TEST_SOURCES
  ${_pfmt}/tests/paragraph_format_range_test.cpp
  ${_pfmt}/tests/paragraph_format_test.cpp)
