# Document views: the view, its page layout engine and its geometry.
set(_view ${CMAKE_CURRENT_LIST_DIR}/..)
list(APPEND VYNCORE_SOURCES
  ${_view}/view_geometry.cpp
  ${_view}/view_listeners.cpp
  ${_view}/vyn_view.cpp)
list(APPEND VYNCORE_TEST_SOURCES
  ${_view}/tests/view_geometry_test.cpp
  ${_view}/tests/view_listeners_test.cpp
  ${_view}/tests/vyn_view_test.cpp)
list(APPEND VYNCORE_LINKS qgdi platform_gdi)
