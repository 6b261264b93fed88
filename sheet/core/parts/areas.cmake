# Cell areas: building, expanding and clipping blocks of cells.
list(APPEND NYXCORE_SOURCES
  cell_area.cpp)
list(APPEND NYXCORE_TEST_SOURCES
  tests/cell_area_test.cpp)
