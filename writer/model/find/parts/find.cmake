# Search and replace: the search text streams, the pattern translation and
# matchers, Find with its Replacement, and the Browser.
set(_find ${CMAKE_CURRENT_LIST_DIR}/..)
list(APPEND VYNCORE_SOURCES
  ${_find}/api_browser.cpp
  ${_find}/api_find.cpp
  ${_find}/find_type.cpp
  ${_find}/search_folds.cpp
  ${_find}/search_matcher.cpp
  ${_find}/search_pattern.cpp
  ${_find}/search_stream.cpp
  ${_find}/search_text.cpp)
list(APPEND VYNCORE_TEST_SOURCES
  ${_find}/tests/browser_test.cpp
  ${_find}/tests/find_service_test.cpp
  ${_find}/tests/find_test.cpp
  ${_find}/tests/search_matcher_test.cpp
  ${_find}/tests/search_stream_test.cpp)
office_type_table_sources(${_find}/find_type.cpp)
list(APPEND VYNCORE_BENCH_SOURCES
  ${_find}/bench/find_bench.cpp)
