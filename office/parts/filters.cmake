# Filter media and filter modules, with the test plug-in libqmxtestfilter.so
# that the module tests load.
list(APPEND QMX10_SOURCES filter_medium.cpp filter_module.cpp)
list(APPEND QMX10_TEST_SOURCES tests/filter_medium_test.cpp)
list(APPEND QMX10_LINKS platform_base platform_com platform_storage platform_gdi qjv12)

add_library(qmxtestfilter SHARED ${CMAKE_CURRENT_SOURCE_DIR}/testfilter/test_filter.cpp)
target_include_directories(qmxtestfilter PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include)
target_link_libraries(qmxtestfilter PRIVATE platform_base platform_com)
set_target_properties(qmxtestfilter PROPERTIES CXX_VISIBILITY_PRESET hidden)
cmake_language(DEFER CALL add_dependencies qmx10_tests qmxtestfilter)
