# Document views: the view, its page layout engine and its geometry.
set(_view ${CMAKE_CURRENT_LIST_DIR}/..)
list(APPEND VYNCORE_SOURCES
  ${_view}/view_geometry.cpp
  ${_view}/view_listeners.cpp
  ${_view}/view_selection.cpp
  ${_view}/vyn_view.cpp)
list(APPEND VYNCORE_TEST_SOURCES
  ${_view}/tests/init_view_test.cpp
  ${_view}/tests/view_geometry_test.cpp
  ${_view}/tests/view_listeners_test.cpp
  ${_view}/tests/vyn_view_test.cpp)
list(APPEND VYNCORE_LINKS qgdi platform_gdi)

# The interface logic's double that the view's set-up binds in tests.
office_library(vynviewtest_ui SOURCES ${_view}/tests/doubles/view_ui_double_module.cpp LINKS platform_base)
cmake_language(DEFER CALL add_dependencies vyncore_tests vynviewtest_ui)
