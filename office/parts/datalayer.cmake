# Atoms, data layers, transaction tools and the module's heap and object count.
list(APPEND QMX10_SOURCES
  atom.cpp
  data_layer.cpp
  module_state.cpp
  transaction_tool.cpp
  undo_item_list.cpp)
list(APPEND QMX10_TEST_SOURCES
  tests/atom_test.cpp
  tests/data_layer_test.cpp
  tests/history_model_test.cpp
  tests/transaction_tool_test.cpp
  tests/module_state_test.cpp
  tests/out_of_memory_test.cpp)
list(APPEND QMX10_BENCH_SOURCES
  bench/data_layer_bench.cpp)
list(APPEND QMX10_LINKS platform_base platform_com qjv12)
