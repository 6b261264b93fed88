# Cell and font formats, their pools, number formats, styles and book tables.
list(APPEND NYXCORE_SOURCES
  cell_format.cpp
  number_format_table.cpp
  style_table.cpp
  book_tables.cpp
  book_interfaces.cpp)
list(APPEND NYXCORE_TEST_SOURCES
  tests/cell_format_test.cpp
  tests/tables_test.cpp
  tests/book_interfaces_test.cpp)
list(APPEND NYXCORE_BENCH_SOURCES
  bench/format_pool_bench.cpp)
# The module-wide id counters are checked from a fresh process.
office_test(nyxcore_id_tests SOURCES tests/first_ids_test.cpp LINKS nyxcore_objects)
