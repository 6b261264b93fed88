# libvyncore.so is assembled from parts: every writer/<folder>/parts/*.cmake
# (and writer/<folder>/<sub>/parts/*.cmake) appends its sources, test sources,
# benchmark sources and links to the lists below, so that the core, the text
# object model and the formatting object model add parts side by side without
# touching this file. Parts name their files with CMAKE_CURRENT_LIST_DIR.
set(VYNCORE_SOURCES)
set(VYNCORE_TEST_SOURCES)
set(VYNCORE_BENCH_SOURCES)
set(VYNCORE_LINKS platform_base platform_com qjv12 qmx10 qmxattrbag)
file(GLOB VYNCORE_PARTS CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_LIST_DIR}/*/parts/*.cmake
     ${CMAKE_CURRENT_LIST_DIR}/*/*/parts/*.cmake)
list(SORT VYNCORE_PARTS)
foreach(part IN LISTS VYNCORE_PARTS)
  include(${part})
endforeach()
list(REMOVE_DUPLICATES VYNCORE_LINKS)

if(VYNCORE_SOURCES)
  office_library(vyncore SOURCES ${VYNCORE_SOURCES} LINKS ${VYNCORE_LINKS})
endif()
if(VYNCORE_TEST_SOURCES)
  # Fonts resolved through fontconfig leave its parsed configuration behind.
  office_test(vyncore_tests
    SOURCES ${VYNCORE_TEST_SOURCES} ${PROJECT_SOURCE_DIR}/platform/gdi/tests/third_party_leaks.cpp
    LINKS vyncore_objects)
  # The type library is looked up in the registry first: give the tests a
  # registry of their own.
  set_property(TEST vyncore_tests APPEND PROPERTY ENVIRONMENT
               "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/testtmp/vyncore_tests/config")
endif()
if(VYNCORE_BENCH_SOURCES)
  office_benchmark(vyncore_bench SOURCES ${VYNCORE_BENCH_SOURCES} LINKS vyncore_objects)
endif()
