# The documents collection: adding, opening, saving and closing documents,
# and the file converter list.
set(_documents ${CMAKE_CURRENT_LIST_DIR}/..)
list(APPEND VYNCORE_SOURCES
  ${_documents}/clip_data_object.cpp
  ${_documents}/clipboard_transfer.cpp
  ${_documents}/document_automation.cpp
  ${_documents}/documents.cpp
  ${_documents}/documents_automation.cpp
  ${_documents}/file_converters.cpp
  ${_documents}/file_converters_automation.cpp
  ${_documents}/save_names.cpp
  ${_documents}/section_set.cpp
  ${_documents}/templates.cpp)
list(APPEND VYNCORE_TEST_SOURCES
  ${_documents}/tests/clip_data_object_test.cpp
  ${_documents}/tests/clipboard_transfer_test.cpp
  ${_documents}/tests/documents_test.cpp
  ${_documents}/tests/document_automation_test.cpp
  ${_documents}/tests/document_members_test.cpp
  ${_documents}/tests/documents_startup_test.cpp
  ${_documents}/tests/file_converters_test.cpp
  ${_documents}/tests/installed_templates_test.cpp
  ${_documents}/tests/save_names_test.cpp)
