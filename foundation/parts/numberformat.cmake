# Number-to-text conversion, numbering systems and the number-format compiler.
list(APPEND QJV12_SOURCES
  number_text.cpp
  numbering_systems.cpp
  number_format.cpp
  number_format_compiler.cpp)
list(APPEND QJV12_TEST_SOURCES
  tests/number_text_test.cpp
  tests/numbering_systems_test.cpp
  tests/number_format_compiler_test.cpp)
list(APPEND QJV12_BENCH_SOURCES
  bench/number_format_bench.cpp)
