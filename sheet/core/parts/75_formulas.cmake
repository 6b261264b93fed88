# Formulas: the reference model, the compile sinks with their reference
# resolver and the formula service's compile operations.
list(APPEND NYXCORE_SOURCES
  formula_refs.cpp
  compile_sinks.cpp
  formula_compile.cpp
  formula_binding.cpp
  formula_service.cpp
  formula_text.cpp
  formula_holder.cpp)
list(APPEND NYXCORE_TEST_SOURCES
  tests/formula_refs_test.cpp
  tests/compile_sinks_test.cpp)

# Compiling through the real formula compiler, bound from its build folder.
office_test(nyxcore_formula_tests
  SOURCES tests/formula_compile_test.cpp tests/formula_binding_test.cpp tests/formula_service_test.cpp tests/formula_text_test.cpp tests/formula_holder_test.cpp
  LINKS nyxcore_objects)
add_dependencies(nyxcore_formula_tests nyxformula)
target_compile_definitions(nyxcore_formula_tests PRIVATE FORMULA_MODULE="$<TARGET_FILE:nyxformula>")
