# The paragraph-change span handler that widens a changed span over the
# bordered block before it. The border group comes from writercommon, which
# the page layout links as well.
set(_span ${CMAKE_CURRENT_LIST_DIR}/..)
list(APPEND VYNCORE_SOURCES ${_span}/para_border_span_handler.cpp)
list(APPEND VYNCORE_TEST_SOURCES ${_span}/tests/para_border_span_handler_test.cpp)
list(APPEND VYNCORE_LINKS writercommon textstore)
