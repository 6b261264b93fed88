# Sheet operations: the operation descriptor, area adjustment and the
# sheet-span table.
list(APPEND NYXCORE_SOURCES
  area_adjuster.cpp
  area_watchers.cpp
  rect_list_follower.cpp
  rect_sets.cpp
  sheet_op_records.cpp
  sheet_operations.cpp
  sheet_span_table.cpp)
list(APPEND NYXCORE_TEST_SOURCES
  tests/area_adjuster_test.cpp
  tests/area_watchers_test.cpp
  tests/rect_list_follower_test.cpp
  tests/rect_sets_test.cpp
  tests/sheet_operations_test.cpp
  tests/sheet_span_table_test.cpp)
