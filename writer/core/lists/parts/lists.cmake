# List numbering: list templates and their entries, the document's list
# template service and paragraph list membership.
set(_lists ${CMAKE_CURRENT_LIST_DIR}/..)
list(APPEND VYNCORE_SOURCES
  ${_lists}/list_entry.cpp
  ${_lists}/list_level_record.cpp
  ${_lists}/list_membership.cpp
  ${_lists}/list_template.cpp
  ${_lists}/list_template_service.cpp)
list(APPEND VYNCORE_TEST_SOURCES
  ${_lists}/tests/list_template_test.cpp
  ${_lists}/tests/list_service_test.cpp
  ${_lists}/tests/list_membership_test.cpp)
list(APPEND VYNCORE_BENCH_SOURCES ${_lists}/bench/list_numbering_bench.cpp)
list(APPEND VYNCORE_LINKS qmx10 textstore)
