# Formulas: the reference model, the compile sinks with their reference
# resolver and the formula service's compile operations.
list(APPEND NYXCORE_SOURCES
  formula_refs.cpp)
list(APPEND NYXCORE_TEST_SOURCES
  tests/formula_refs_test.cpp)
