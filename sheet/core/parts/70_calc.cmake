# Calculation: link lists, calculation variables and their operators, cell
# variables and their store, the controller, the variable manager, the
# executor, the result converters and the walks.
list(APPEND NYXCORE_SOURCES
  calc_variable.cpp
  cell_variable.cpp
  calc_walkers.cpp
  calc_ctrl.cpp
  var_mgr.cpp
  formula_executor.cpp
  formula_results.cpp
  region_index.cpp
  region_variable.cpp
  name_variable.cpp
  cbr_variable.cpp
  book_calc_context.cpp)
list(APPEND NYXCORE_TEST_SOURCES
  tests/calc_variable_test.cpp
  tests/cell_variable_test.cpp
  tests/calc_ctrl_test.cpp
  tests/formula_executor_test.cpp
  tests/var_mgr_test.cpp
  tests/calc_walkers_test.cpp
  tests/region_variable_test.cpp
  tests/name_variable_test.cpp
  tests/cbr_variable_test.cpp
  tests/book_calc_context_test.cpp)

# The calculation benchmark counts heap allocations by wrapping malloc, so it
# is a program of its own.
office_benchmark(nyxcore_calc_bench SOURCES bench/calc_bench.cpp LINKS nyxcore_objects)

# Recalculation over area references bound to region variables.
office_benchmark(nyxcore_range_bench SOURCES bench/range_bench.cpp LINKS nyxcore_objects)
