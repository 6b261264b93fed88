# Import-table hooks over the stand-in modules' tables.
list(APPEND QJV12_SOURCES
  api_hook.cpp)
list(APPEND QJV12_TEST_SOURCES
  tests/api_hook_test.cpp)
# The hook tests load the shell stand-ins and a module without imports; they
# link the user area so that the stand-ins' tables hold its MessageBoxA.
cmake_language(DEFER CALL add_dependencies qjv12_tests hlink mapi32 loadertestmodule)
cmake_language(DEFER CALL target_link_libraries qjv12_tests PRIVATE platform_user)
