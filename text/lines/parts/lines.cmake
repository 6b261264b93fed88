# Content items with their payload pool, glyph runs and line records.
list(APPEND TEXTENGINE_SOURCES content_items.cpp line_record.cpp line_builder.cpp)
list(APPEND TEXTENGINE_BENCH_SOURCES bench/line_builder_bench.cpp)
list(APPEND TEXTENGINE_TEST_SOURCES tests/content_items_test.cpp tests/line_record_test.cpp tests/line_builder_test.cpp)
