# Drawing on the caller's graphics handle: the global palette and automatic
# colours, styled lines, pens and underlines, border and table lines, and the
# chart primitives.
list(APPEND QMX10_SOURCES
  drawing/pixel_unit.cpp
  drawing/border_cache.cpp
  drawing/palette.cpp
  drawing/lines.cpp
  drawing/borders.cpp
  drawing/chart_fills.cpp
  drawing/chart_shapes.cpp
  drawing/chart_marks.cpp)
list(APPEND QMX10_TEST_SOURCES
  drawing/tests/drawing_test_support.cpp
  drawing/tests/palette_test.cpp
  drawing/tests/lines_test.cpp
  drawing/tests/borders_test.cpp
  drawing/tests/chart_test.cpp
  # fontconfig keeps what it parses from its configuration for the process.
  ${PROJECT_SOURCE_DIR}/platform/gdi/tests/third_party_leaks.cpp)
list(APPEND QMX10_LINKS qgdi platform_gdi)
list(APPEND QMX10_BENCH_SOURCES drawing/bench/table_bench.cpp)
