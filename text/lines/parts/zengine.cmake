# The render engine of a view: its change list, the snapshot of floating-object
# rectangles, story lists and column queues, the time-sliced relayout, the
# relayout of a changed column and the line cursor.
list(APPEND TEXTENGINE_SOURCES change_list.cpp)
list(APPEND TEXTENGINE_TEST_SOURCES tests/change_list_test.cpp)
list(APPEND TEXTENGINE_SOURCES render_engine.cpp column_relayout.cpp line_cursor.cpp)
list(APPEND TEXTENGINE_TEST_SOURCES tests/render_engine_test.cpp)
list(APPEND TEXTENGINE_TEST_SOURCES tests/line_cursor_test.cpp)
list(APPEND TEXTENGINE_BENCH_SOURCES bench/render_engine_bench.cpp)
