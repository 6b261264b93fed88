# OLE dates, date pictures and integer numerals; applying number formats and
# writing them back in the format dialects.
list(APPEND QJV12_SOURCES
  date_pictures.cpp
  int_numerals.cpp
  number_format_apply.cpp
  number_format_apply_entry.cpp
  number_format_writer.cpp
  ole_dates.cpp)
list(APPEND QJV12_TEST_SOURCES
  tests/ole_dates_test.cpp
  tests/date_pictures_test.cpp
  tests/number_format_apply_test.cpp
  tests/number_format_apply_entry_test.cpp
  tests/number_format_writer_test.cpp)
list(APPEND QJV12_BENCH_SOURCES
  bench/number_format_apply_bench.cpp)
