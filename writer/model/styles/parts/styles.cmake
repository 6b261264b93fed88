# The style objects of the object model: Style, Styles and the style samples.
set(_sty ${CMAKE_CURRENT_LIST_DIR}/..)
list(APPEND VYNCORE_SOURCES
  ${_sty}/style.cpp
  ${_sty}/style_sample.cpp
  ${_sty}/style_support.cpp
  ${_sty}/styles.cpp)
list(APPEND VYNCORE_TEST_SOURCES
  ${_sty}/tests/document_styles_test.cpp
  ${_sty}/tests/style_test.cpp
  ${_sty}/tests/styles_test.cpp)
list(APPEND VYNCORE_LINKS qgdi)
list(APPEND VYNCORE_BENCH_SOURCES
  ${_sty}/bench/styles_bench.cpp)
