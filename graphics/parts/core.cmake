# Handles, devices, colours, brushes, pens, matrices, regions, images and
# drawing.
list(APPEND QGDI_SOURCES
  handles.cpp
  devices.cpp
  colours.cpp
  brushes.cpp
  pens.cpp
  images.cpp
  drawing.cpp)
list(APPEND QGDI_TEST_SOURCES
  tests/qgdi_test_support.cpp
  tests/handles_test.cpp
  tests/devices_test.cpp
  tests/colours_test.cpp
  tests/drawing_test.cpp)
list(APPEND QGDI_BENCH_SOURCES bench/qgdi_bench.cpp)
