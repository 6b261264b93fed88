# Style sheets and styles (atoms of a data layer), their enumerator, and the
# attribute bags they store.
list(APPEND QMX10_SOURCES
  style.cpp
  style_enum.cpp
  style_sheet.cpp)
list(APPEND QMX10_TEST_SOURCES
  tests/style_test.cpp
  tests/style_sheet_test.cpp
  tests/style_undo_test.cpp)
list(APPEND QMX10_BENCH_SOURCES
  bench/style_sheet_bench.cpp)
list(APPEND QMX10_LINKS qmxattrbag)
