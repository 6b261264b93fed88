# Import-table hooks over the stand-in modules' tables.
list(APPEND QJV12_SOURCES
  api_hook.cpp)
list(APPEND QJV12_TEST_SOURCES
  tests/api_hook_test.cpp)
# The hook tests load the shell stand-ins and a module without imports.
cmake_language(DEFER CALL add_dependencies qjv12_tests hlink mapi32 loadertestmodule)
