# Break rules at a line end and the flattened per-position arrays they read.
list(APPEND TEXTENGINE_SOURCES break_rules.cpp)
list(APPEND TEXTENGINE_TEST_SOURCES tests/break_rules_test.cpp)
list(APPEND TEXTENGINE_BENCH_SOURCES bench/break_rules_bench.cpp)
# Free intervals of line bands beside floating objects.
list(APPEND TEXTENGINE_SOURCES wrap_bands.cpp)
list(APPEND TEXTENGINE_TEST_SOURCES tests/wrap_bands_test.cpp)
# Paint and hit order of a float list.
list(APPEND TEXTENGINE_SOURCES float_order.cpp)
list(APPEND TEXTENGINE_TEST_SOURCES tests/float_order_test.cpp)
# Squeezing of full lines.
list(APPEND TEXTENGINE_SOURCES line_squeezer.cpp)
list(APPEND TEXTENGINE_TEST_SOURCES tests/line_squeezer_test.cpp)
# Alignment of floating objects inside a float manager's geometry.
list(APPEND TEXTENGINE_SOURCES float_alignment.cpp)
list(APPEND TEXTENGINE_TEST_SOURCES tests/float_alignment_test.cpp)
# The line breaker: fitting items into lines, tabs, squeezing and hanging marks.
list(APPEND TEXTENGINE_SOURCES line_breaker.cpp)
list(APPEND TEXTENGINE_TEST_SOURCES tests/line_breaker_test.cpp)
list(APPEND TEXTENGINE_BENCH_SOURCES bench/line_breaker_bench.cpp)
