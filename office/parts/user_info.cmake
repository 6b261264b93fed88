# User information (the per-user and installation configuration files) and
# sending a document by mail. The tests load their own simple-mail modules,
# one with the entry point and one without, each as libmapi32.so in a
# folder of its own.
list(APPEND QMX10_SOURCES
  user_information.cpp
  send_mail.cpp)
list(APPEND QMX10_TEST_SOURCES tests/user_information_test.cpp)
list(APPEND QMX10_LINKS platform_base platform_com platform_shell qzxml qjv12)

set(QMX_TEST_MAIL_DIR ${CMAKE_CURRENT_BINARY_DIR}/testmail)
foreach(variant with without)
  add_library(qmxtestmail_${variant} SHARED ${CMAKE_CURRENT_SOURCE_DIR}/testmail/test_mail.cpp)
  target_include_directories(qmxtestmail_${variant} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include)
  set_target_properties(qmxtestmail_${variant} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    OUTPUT_NAME mapi32
    LIBRARY_OUTPUT_DIRECTORY ${QMX_TEST_MAIL_DIR}/${variant})
endforeach()
target_compile_definitions(qmxtestmail_without PRIVATE QMX_TEST_MAIL_NO_ENTRY)
cmake_language(DEFER CALL add_dependencies qmx10_tests qmxtestmail_with qmxtestmail_without mapi32)
cmake_language(DEFER CALL target_compile_definitions qmx10_tests PRIVATE
  QMX_TEST_MAIL_DIR="${QMX_TEST_MAIL_DIR}")
