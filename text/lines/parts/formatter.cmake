# The line formatter: driving loops, line placement, keep rules, breaks and
# taking text back.
list(APPEND TEXTENGINE_SOURCES line_formatter.cpp)
list(APPEND TEXTENGINE_TEST_SOURCES tests/line_formatter_test.cpp)
list(APPEND TEXTENGINE_BENCH_SOURCES bench/line_formatter_bench.cpp)
# Positions, points and carets of a column.
list(APPEND TEXTENGINE_SOURCES column_positions.cpp)
# The note area at a column's bottom.
list(APPEND TEXTENGINE_SOURCES note_area.cpp)
