# The style objects of the object model.
set(_sty ${CMAKE_CURRENT_LIST_DIR}/..)
list(APPEND VYNCORE_SOURCES
  ${_sty}/style.cpp)
list(APPEND VYNCORE_TEST_SOURCES
  ${_sty}/tests/style_test.cpp)
