# The cell navigator of protected sheets and the database query tables.
list(APPEND NYXCORE_SOURCES
  cell_navigator.cpp
  query_table_list.cpp
  query_table.cpp)

# A stand-in database exchange, built away from bin/ like the other fakes so
# that only a test that puts its folder on the search path finds it.
add_library(fake_dbbridge SHARED ${CMAKE_CURRENT_SOURCE_DIR}/testmodules/fake_dbbridge.cpp)
target_include_directories(fake_dbbridge PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include)
set_target_properties(fake_dbbridge PROPERTIES
  OUTPUT_NAME dbbridge
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fakemodules)

# Both test sets use a worksheet, which binds the fake formula compiler for
# its name check.
office_test(nyxcore_navigator_tests
  SOURCES tests/cell_navigator_test.cpp tests/query_table_test.cpp
  LINKS nyxcore_objects)
add_dependencies(nyxcore_navigator_tests fake_nyxformula fake_dbbridge)
target_compile_definitions(nyxcore_navigator_tests PRIVATE FAKE_MODULE_DIR="${CMAKE_BINARY_DIR}/fakemodules")
