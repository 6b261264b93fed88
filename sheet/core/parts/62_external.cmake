# External books beyond the table: workbook names and files, the reader of
# closed BIFF8 workbook files, reference resolution across books and the
# upkeep of links.
list(APPEND NYXCORE_SOURCES
  external_ref_resolver.cpp
  link_maintenance.cpp
  reference_blocks.cpp
  workbook_files.cpp
  workbook_file_reader.cpp)
list(APPEND NYXCORE_TEST_SOURCES
  tests/external_links_test.cpp
  tests/workbook_files_test.cpp
  tests/workbook_file_reader_test.cpp)
list(APPEND NYXCORE_LINKS biffcore platform_storage qjv12)
list(APPEND NYXCORE_BENCH_SOURCES
  bench/workbook_file_reader_bench.cpp)
