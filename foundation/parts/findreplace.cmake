# The regular-expression find over a caller's character stream.
find_package(Boost REQUIRED COMPONENTS regex)
list(APPEND QJV12_SOURCES
  findreplace/regex_find.cpp)
list(APPEND QJV12_TEST_SOURCES
  findreplace/tests/direct_iterator_test.cpp
  findreplace/tests/regex_find_test.cpp)
list(APPEND QJV12_BENCH_SOURCES
  findreplace/bench/regex_find_bench.cpp)
list(APPEND QJV12_LINKS Boost::regex)
