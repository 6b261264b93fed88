# The list objects of the object model: list levels with their code tables,
# level sets, the ListLevels collection, the list operations on paragraphs
# and styles, list templates and their collections, the galleries with their
# placement and previews, list numbers as text, ListFormat, List and Lists.
set(_lst ${CMAKE_CURRENT_LIST_DIR}/..)
list(APPEND VYNCORE_SOURCES
  ${_lst}/level_sets.cpp
  ${_lst}/list_level.cpp
  ${_lst}/list_level_codes.cpp
  ${_lst}/list_apply.cpp
  ${_lst}/list_levels.cpp
  ${_lst}/level_builder.cpp
  ${_lst}/list_template.cpp
  ${_lst}/list_templates.cpp
  ${_lst}/gallery_templates.cpp
  ${_lst}/list_galleries.cpp
  ${_lst}/gallery_placement.cpp
  ${_lst}/list_previews.cpp
  ${_lst}/list_walk.cpp
  ${_lst}/list_number_text.cpp
  ${_lst}/list_paragraphs.cpp
  ${_lst}/list_format.cpp
  ${_lst}/api_list.cpp)
list(APPEND VYNCORE_TEST_SOURCES
  ${_lst}/tests/level_sets_test.cpp
  ${_lst}/tests/list_apply_test.cpp
  ${_lst}/tests/list_level_test.cpp
  ${_lst}/tests/list_template_test.cpp
  ${_lst}/tests/list_galleries_test.cpp
  ${_lst}/tests/list_format_test.cpp)
list(APPEND VYNCORE_LINKS qmx10 textstore writercommon qgdi)
