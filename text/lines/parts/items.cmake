# Text itemizer and the punctuation sets of line breaking.
list(APPEND TEXTENGINE_SOURCES line_break_sets.cpp text_itemizer.cpp)
list(APPEND TEXTENGINE_TEST_SOURCES tests/line_break_sets_test.cpp tests/text_itemizer_test.cpp)
list(APPEND TEXTENGINE_BENCH_SOURCES bench/itemizer_bench.cpp)
