# Painting a column: lines through the core drawer, objects in lines, the
# selection, notes, the decoration callback and floating objects.
list(APPEND TEXTENGINE_SOURCES column_paint.cpp)
list(APPEND TEXTENGINE_TEST_SOURCES tests/column_paint_test.cpp)
list(APPEND TEXTENGINE_LINKS qgdi)
