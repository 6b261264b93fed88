# Late bindings to the formula compiler and the function library.
list(APPEND NYXCORE_SOURCES
  module_seam.cpp
  formula_bindings.cpp)

# Stand-ins for the two modules, built away from bin/ so that only a test that
# copies them into a search folder can find them.
foreach(fake nyxformula nyxfuncs)
  add_library(fake_${fake} SHARED ${CMAKE_CURRENT_SOURCE_DIR}/testmodules/fake_${fake}.cpp)
  target_include_directories(fake_${fake} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include)
  set_target_properties(fake_${fake} PROPERTIES
    OUTPUT_NAME ${fake}
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fakemodules)
endforeach()
office_test(nyxcore_binding_tests
  SOURCES tests/formula_bindings_test.cpp
  LINKS nyxcore_objects)
add_dependencies(nyxcore_binding_tests fake_nyxformula fake_nyxfuncs)
target_compile_definitions(nyxcore_binding_tests PRIVATE FAKE_MODULE_DIR="${CMAKE_BINARY_DIR}/fakemodules")
