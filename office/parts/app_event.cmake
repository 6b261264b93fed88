# The application event connection: the bridge between the shell's actions
# and a program core's active target and command functions.
list(APPEND QMX10_SOURCES app_event_bridge.cpp)
list(APPEND QMX10_TEST_SOURCES tests/app_event_test.cpp)
