# Late binding of modules, the path algebra, directory search, ini paths, the
# wide file wrappers, global-memory blobs, file streams, the zlib wrappers and
# the call trace.
find_package(ZLIB REQUIRED)
list(APPEND QJV12_SOURCES
  call_trace.cpp
  file_stream.cpp
  file_wrappers.cpp
  lock_bytes.cpp
  module_binding.cpp
  paths.cpp
  zlib_wrappers.cpp)
list(APPEND QJV12_TEST_SOURCES
  tests/call_trace_test.cpp
  tests/file_stream_test.cpp
  tests/files_exports_test.cpp
  tests/lock_bytes_test.cpp
  tests/module_binding_test.cpp
  tests/paths_test.cpp
  tests/zlib_wrappers_test.cpp)
list(APPEND QJV12_BENCH_SOURCES
  bench/paths_bench.cpp)
list(APPEND QJV12_LINKS platform_storage ZLIB::ZLIB)
