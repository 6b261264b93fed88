# Hyperlink navigation through the system's hyperlink module, with the
# message-box captions of the suite. The tests also load a recording
# hyperlink module of their own, libqmxtesthlink.so.
list(APPEND QMX10_SOURCES hyperlink_navigation.cpp)
list(APPEND QMX10_TEST_SOURCES tests/hyperlink_navigation_test.cpp)
list(APPEND QMX10_LINKS platform_base platform_user qjv12)

add_library(qmxtesthlink SHARED ${CMAKE_CURRENT_SOURCE_DIR}/testhlink/test_hlink.cpp)
target_include_directories(qmxtesthlink PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include)
target_link_libraries(qmxtesthlink PRIVATE platform_base platform_shell)
set_target_properties(qmxtesthlink PROPERTIES CXX_VISIBILITY_PRESET hidden)
cmake_language(DEFER CALL add_dependencies qmx10_tests qmxtesthlink hlink)
