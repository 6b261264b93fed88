# The formatting object model: the automation frame, the attribute sets, the
# detached attribute source and the tab stops.
set(_fmt ${CMAKE_CURRENT_LIST_DIR}/../formatting)
list(APPEND VYNCORE_SOURCES
  ${_fmt}/api_enumerator.cpp
  ${_fmt}/api_errors.cpp
  ${_fmt}/attr_read.cpp
  ${_fmt}/detached_source.cpp
  ${_fmt}/para_border.cpp
  ${_fmt}/tab_stop_list.cpp
  ${_fmt}/tab_stops.cpp
  ${_fmt}/type_library.cpp
  ${_fmt}/undo_step.cpp
  ${_fmt}/units.cpp)
list(APPEND VYNCORE_TEST_SOURCES
  ${_fmt}/tests/api_frame_test.cpp
  ${_fmt}/tests/attr_sets_test.cpp
  ${_fmt}/tests/detached_source_test.cpp
  ${_fmt}/tests/tab_stops_test.cpp
  ${_fmt}/tests/units_test.cpp)
list(APPEND VYNCORE_LINKS platform_registry)
