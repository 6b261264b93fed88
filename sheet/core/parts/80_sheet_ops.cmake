# Sheet operations: the book's sheet structure, the operation descriptor,
# area adjustment, the sheet-span table, watched areas, rectangle sets, the
# apply listeners and the checks.
list(APPEND NYXCORE_SOURCES
  area_adjuster.cpp
  area_watchers.cpp
  cell_storage_follower.cpp
  formula_move_follower.cpp
  position_followers.cpp
  rect_list_follower.cpp
  rect_sets.cpp
  sheet_op_checks.cpp
  sheet_op_records.cpp
  sheet_operations.cpp
  sheet_span_table.cpp
  sheet_structure.cpp)
list(APPEND NYXCORE_TEST_SOURCES
  tests/area_adjuster_test.cpp
  tests/area_watchers_test.cpp
  tests/formula_move_follower_test.cpp
  tests/rect_list_follower_test.cpp
  tests/rect_sets_test.cpp
  tests/sheet_operations_test.cpp
  tests/sheet_span_table_test.cpp
  tests/sheet_structure_test.cpp)
list(APPEND NYXCORE_BENCH_SOURCES
  bench/sheet_ops_bench.cpp)
