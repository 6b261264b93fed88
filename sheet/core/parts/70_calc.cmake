# Calculation: link lists, calculation variables and their operators, cell
# variables and their store.
list(APPEND NYXCORE_SOURCES
  calc_variable.cpp
  cell_variable.cpp)
list(APPEND NYXCORE_TEST_SOURCES
  tests/calc_variable_test.cpp
  tests/cell_variable_test.cpp)
