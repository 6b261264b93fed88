# The filter service: format table, registrar, detection, enumeration,
# import and export through the filter entries, and the plug-ins that the
# host's section of "plugin.ini" lists. The tests use hosts of their own and
# copies of libqmxtestfilter.so.
list(APPEND QMX10_SOURCES
  filter_entry.cpp
  filter_service.cpp
  format_table.cpp
  plugin_list.cpp)
list(APPEND QMX10_TEST_SOURCES
  tests/filter_hosts.cpp
  tests/filter_service_test.cpp
  tests/filter_transfer_test.cpp
  tests/plugin_list_test.cpp)
list(APPEND QMX10_BENCH_SOURCES
  bench/filter_service_bench.cpp
  tests/filter_hosts.cpp)
list(APPEND QMX10_LINKS platform_base platform_com qjv12)
