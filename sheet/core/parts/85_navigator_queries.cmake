# The cell navigator of protected sheets and the database query tables.
list(APPEND NYXCORE_SOURCES
  cell_navigator.cpp)

# The navigator tests use a worksheet, which binds the fake formula compiler
# for its name check.
office_test(nyxcore_navigator_tests
  SOURCES tests/cell_navigator_test.cpp
  LINKS nyxcore_objects)
add_dependencies(nyxcore_navigator_tests fake_nyxformula)
target_compile_definitions(nyxcore_navigator_tests PRIVATE FAKE_MODULE_DIR="${CMAKE_BINARY_DIR}/fakemodules")
