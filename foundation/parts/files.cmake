# Late binding of modules, the path algebra, directory search, ini paths and
# the wide file wrappers.
list(APPEND QJV12_SOURCES
  file_wrappers.cpp
  module_binding.cpp
  paths.cpp)
list(APPEND QJV12_TEST_SOURCES
  tests/module_binding_test.cpp
  tests/paths_test.cpp)
list(APPEND QJV12_BENCH_SOURCES
  bench/paths_bench.cpp)
