# The word-processor document: the document object with its faces and
# services, its hubs and its initialisation.
set(_document ${CMAKE_CURRENT_LIST_DIR}/..)
list(APPEND VYNCORE_SOURCES
  ${_document}/document_filters.cpp
  ${_document}/document_hubs.cpp
  ${_document}/document_init.cpp
  ${_document}/document_load.cpp
  ${_document}/filter_plugin.cpp
  ${_document}/filters_service.cpp
  ${_document}/windows.cpp
  ${_document}/vyn_document.cpp)
list(APPEND VYNCORE_TEST_SOURCES
  ${_document}/tests/clipboard_entry_test.cpp
  ${_document}/tests/document_filters_test.cpp
  ${_document}/tests/document_host.cpp
  ${_document}/tests/document_hubs_test.cpp
  ${_document}/tests/document_init_test.cpp
  ${_document}/tests/document_load_test.cpp
  ${_document}/tests/filter_plugin_test.cpp
  ${_document}/tests/filters_service_test.cpp
  ${_document}/tests/macro_project_test.cpp
  ${_document}/tests/normal_template_test.cpp
  ${_document}/tests/persist_file_test.cpp
  ${_document}/tests/selection_record_test.cpp
  ${_document}/tests/windows_test.cpp)
list(APPEND VYNCORE_LINKS textstore qmx10)

# The transfer module, the XML reader and writer and the window hook as the
# document tests bind them by name.
office_library(vyncoretest_docio SOURCES ${_document}/tests/doubles/docio_double_module.cpp
               LINKS platform_base platform_com)
cmake_language(DEFER CALL add_dependencies vyncore_tests vyncoretest_docio)

# Documents opened and saved through the office module's filter service with
# its test plug-in listed in a temporary plug-in list. The office module's
# folder answers are compiled into the test, where they take the place of the
# library's own, so that the test can point the installation elsewhere.
office_test(vyncore_plugin_file_tests
  SOURCES ${_document}/tests/plugin_file_test.cpp
          ${_document}/tests/document_host.cpp
          ${PROJECT_SOURCE_DIR}/writer/core/tests/core_test_support.cpp
          ${PROJECT_SOURCE_DIR}/office/folder_paths.cpp
          ${PROJECT_SOURCE_DIR}/platform/gdi/tests/third_party_leaks.cpp
  LINKS vyncore_objects)
set_property(TEST vyncore_plugin_file_tests APPEND PROPERTY ENVIRONMENT
             "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/testtmp/vyncore_plugin_file_tests/config")
cmake_language(DEFER CALL add_dependencies vyncore_plugin_file_tests vyncoretest_docio qmxtestfilter)
