# The text ranges: the text-range core, the Range object and their edit
# tracking.
set(_rng ${CMAKE_CURRENT_LIST_DIR}/..)
list(APPEND VYNCORE_SOURCES
  ${_rng}/api_range.cpp
  ${_rng}/class_cast.cpp
  ${_rng}/range_case.cpp
  ${_rng}/range_delete.cpp
  ${_rng}/range_format.cpp
  ${_rng}/range_goto.cpp
  ${_rng}/range_marks.cpp
  ${_rng}/range_movement.cpp
  ${_rng}/range_sources.cpp
  ${_rng}/range_tables.cpp
  ${_rng}/range_type.cpp
  ${_rng}/selection_list.cpp
  ${_rng}/selection_range.cpp
  ${_rng}/span_list.cpp
  ${_rng}/text_selection.cpp
  ${_rng}/word_stat.cpp
  ${_rng}/word_stat_type.cpp)
list(APPEND VYNCORE_TEST_SOURCES
  ${_rng}/tests/api_range_test.cpp
  ${_rng}/tests/range_delete_test.cpp
  ${_rng}/tests/range_format_test.cpp
  ${_rng}/tests/range_goto_test.cpp
  ${_rng}/tests/range_movement_test.cpp
  ${_rng}/tests/range_sources_test.cpp
  ${_rng}/tests/selection_list_test.cpp
  ${_rng}/tests/selection_range_test.cpp
  ${_rng}/tests/span_list_test.cpp
  ${_rng}/tests/text_selection_test.cpp
  ${_rng}/tests/word_stat_test.cpp)
list(APPEND VYNCORE_LINKS textstore)
office_type_table_sources(${_rng}/range_type.cpp ${_rng}/word_stat_type.cpp)
list(APPEND VYNCORE_BENCH_SOURCES
  ${_rng}/bench/ranges_bench.cpp)
