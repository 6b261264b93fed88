# The undo manager of a document and the undo items that replay change
# notifications.
set(_undo ${CMAKE_CURRENT_LIST_DIR}/..)
list(APPEND VYNCORE_SOURCES
  ${_undo}/change_accumulator_item.cpp
  ${_undo}/change_fold.cpp
  ${_undo}/change_note_item.cpp
  ${_undo}/selection_state_atom.cpp
  ${_undo}/undo_item_list.cpp
  ${_undo}/undo_manager.cpp
  ${_undo}/undo_recorder.cpp)
list(APPEND VYNCORE_TEST_SOURCES
  ${_undo}/tests/undo_host.cpp
  ${_undo}/tests/change_fold_test.cpp
  ${_undo}/tests/undo_items_test.cpp
  ${_undo}/tests/undo_manager_test.cpp)
list(APPEND VYNCORE_LINKS qmx10 textstore)
list(APPEND VYNCORE_BENCH_SOURCES
  ${_undo}/bench/undo_bench.cpp
  ${_undo}/tests/undo_host.cpp)
