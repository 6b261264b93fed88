# The Selection object: the caret and selection of a view, typing and
# editing, movement.
set(_sel ${CMAKE_CURRENT_LIST_DIR}/..)
list(APPEND VYNCORE_SOURCES
  ${_sel}/selection.cpp
  ${_sel}/selection_editing.cpp
  ${_sel}/selection_format.cpp
  ${_sel}/selection_movement.cpp
  ${_sel}/selection_other.cpp
  ${_sel}/selection_type.cpp)
list(APPEND VYNCORE_TEST_SOURCES
  ${_sel}/tests/range_text_test.cpp
  ${_sel}/tests/selection_format_test.cpp
  ${_sel}/tests/selection_movement_test.cpp
  ${_sel}/tests/selection_test.cpp)
office_type_table_sources(${_sel}/selection_type.cpp)
