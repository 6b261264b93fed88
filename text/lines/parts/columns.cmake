# Columns of a stream page, their floating-object manager and float list, and
# the placement of anchored objects, line-top spacing and band room.
list(APPEND TEXTENGINE_SOURCES line_painter.cpp float_manager.cpp float_placement.cpp)
list(APPEND TEXTENGINE_TEST_SOURCES tests/line_painter_test.cpp tests/float_manager_test.cpp
     tests/float_placement_test.cpp)
