# Cell storage: records in the book's data layer, the grid with its used
# ranges, structure operations and cell walks.
list(APPEND NYXCORE_SOURCES
  grid_records.cpp
  cell_grid.cpp
  grid_structure.cpp
  cell_enumeration.cpp)
list(APPEND NYXCORE_TEST_SOURCES
  tests/grid_records_test.cpp
  tests/cell_grid_test.cpp
  tests/grid_structure_test.cpp
  tests/cell_enumeration_test.cpp)
list(APPEND NYXCORE_BENCH_SOURCES
  bench/cell_grid_bench.cpp)
