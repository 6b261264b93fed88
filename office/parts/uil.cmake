# User-interface logic: the event-dispatching control, the program's global
# object with its command maps and service slots, and the fan-out message
# hook handler.
list(APPEND QMX10_SOURCES
  uil_control.cpp
  uil_global.cpp
  hook_msg_handler.cpp)
list(APPEND QMX10_TEST_SOURCES tests/uil_test.cpp)
list(APPEND QMX10_BENCH_SOURCES bench/uil_bench.cpp)
