# The documents collection: adding, opening, saving and closing documents.
set(_documents ${CMAKE_CURRENT_LIST_DIR}/..)
list(APPEND VYNCORE_SOURCES ${_documents}/documents.cpp)
list(APPEND VYNCORE_TEST_SOURCES ${_documents}/tests/documents_test.cpp)
