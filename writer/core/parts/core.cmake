# The word-processor core's start-up: module entry points and registration,
# the application object with its options, errors and macro link. The
# COM-server module code it shares with the presentation core builds once as
# the static library comserver (server/).
set(_core ${CMAKE_CURRENT_LIST_DIR}/..)
if(NOT TARGET comserver)
  office_library(comserver STATIC
    SOURCES
      ${_core}/server/attribute_set_store.cpp
      ${_core}/server/automation_error.cpp
      ${_core}/server/com_server_module.cpp
    LINKS platform_base platform_com platform_registry qzxml)
endif()
list(APPEND VYNCORE_SOURCES
  ${_core}/app_options.cpp
  ${_core}/app_type_library.cpp
  ${_core}/core_module.cpp
  ${_core}/elapsed_trace.cpp
  ${_core}/error_tables.cpp
  ${_core}/macro_link.cpp
  ${_core}/registry_scripts.cpp
  ${_core}/vyn_application.cpp)
list(APPEND VYNCORE_TEST_SOURCES
  ${_core}/tests/core_test_support.cpp
  ${_core}/tests/attribute_set_store_test.cpp
  ${_core}/tests/module_start_test.cpp
  ${_core}/tests/registration_test.cpp
  ${_core}/tests/application_test.cpp
  ${_core}/tests/options_test.cpp
  ${_core}/tests/error_report_test.cpp
  ${_core}/tests/macro_link_test.cpp)
list(APPEND VYNCORE_BENCH_SOURCES ${_core}/bench/option_store_bench.cpp)
list(APPEND VYNCORE_LINKS comserver qzxml platform_registry textengine)
office_type_table_sources(${_core}/app_type_library.cpp)

# Modules that tests put in place of the late-bound ones.
office_library(vyncoretest_ui SOURCES ${_core}/tests/doubles/ui_double_module.cpp LINKS platform_base)
office_library(vyncoretest_uinoinit SOURCES ${_core}/tests/doubles/ui_noinit_module.cpp LINKS platform_base)
office_library(vyncoretest_layout SOURCES ${_core}/tests/doubles/layout_double_module.cpp LINKS platform_base)
office_library(vyncoretest_qde SOURCES ${_core}/tests/doubles/qde_double_module.cpp LINKS platform_base platform_com)
cmake_language(DEFER CALL add_dependencies vyncore_tests vyncore vyncoretest_ui vyncoretest_uinoinit
               vyncoretest_layout vyncoretest_qde qmx10 shfolder)
