# The formatting objects over attribute sources: borders, shading, the font
# object, the style attribute sources and the format paste.
set(_fobj ${CMAKE_CURRENT_LIST_DIR}/..)
list(APPEND VYNCORE_SOURCES
  ${_fobj}/borders.cpp
  ${_fobj}/font.cpp
  ${_fobj}/font_sizes.cpp
  ${_fobj}/format_paste.cpp
  ${_fobj}/shading.cpp
  ${_fobj}/style_source.cpp)
list(APPEND VYNCORE_TEST_SOURCES
  ${_fobj}/tests/borders_test.cpp
  ${_fobj}/tests/font_test.cpp
  ${_fobj}/tests/format_paste_test.cpp
  ${_fobj}/tests/shading_test.cpp
  ${_fobj}/tests/style_source_test.cpp)
list(APPEND VYNCORE_LINKS qmx10 textstore)
list(APPEND VYNCORE_BENCH_SOURCES
  ${_fobj}/bench/style_source_bench.cpp)
