# Late binding of modules, the path algebra, directory search, ini paths, the
# wide file wrappers and the call trace.
list(APPEND QJV12_SOURCES
  call_trace.cpp
  file_wrappers.cpp
  module_binding.cpp
  paths.cpp)
list(APPEND QJV12_TEST_SOURCES
  tests/call_trace_test.cpp
  tests/module_binding_test.cpp
  tests/paths_test.cpp)
list(APPEND QJV12_BENCH_SOURCES
  bench/paths_bench.cpp)
