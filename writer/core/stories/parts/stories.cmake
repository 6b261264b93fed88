# The document's stories and sections: the sub-document manager, the section
# list with its section objects and header and footer stories, and the
# character unit converter.
set(_stories ${CMAKE_CURRENT_LIST_DIR}/..)
list(APPEND VYNCORE_SOURCES
  ${_stories}/char_unit_converter.cpp
  ${_stories}/header_story.cpp
  ${_stories}/section_item.cpp
  ${_stories}/section_list.cpp
  ${_stories}/subdoc_manager.cpp)
list(APPEND VYNCORE_TEST_SOURCES
  ${_stories}/tests/story_host.cpp
  ${_stories}/tests/subdoc_manager_test.cpp
  ${_stories}/tests/section_list_test.cpp
  ${_stories}/tests/section_item_test.cpp
  ${_stories}/tests/char_unit_converter_test.cpp)
list(APPEND VYNCORE_LINKS textstore qmx10)
list(APPEND VYNCORE_BENCH_SOURCES ${_stories}/bench/section_lookup_bench.cpp)
