# Text and fonts, paths and path iterators, XOR feedback.
list(APPEND QGDI_SOURCES
  font_handles.cpp
  string_formats.cpp
  text_drawing.cpp
  paths.cpp
  xor_feedback.cpp)
list(APPEND QGDI_TEST_SOURCES
  tests/text_test.cpp
  tests/paths_test.cpp
  tests/xor_feedback_test.cpp
  # fontconfig keeps what it parses from its configuration for the process.
  ${PROJECT_SOURCE_DIR}/platform/gdi/tests/third_party_leaks.cpp)
list(APPEND QGDI_BENCH_SOURCES bench/text_bench.cpp)
