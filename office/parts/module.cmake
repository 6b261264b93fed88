# The module's frame: start and stop, the module state's type-library cache,
# the shared type library with its registration at load, and the foundation's
# folder helpers compiled in as the module's own hidden copy. The load entry
# (module_entry.cpp) goes into the shared library only, so that the tests,
# which link the object library, neither register at start nor clean up at
# exit.
list(APPEND QMX10_SOURCES
  module_start.cpp
  shared_type_library.cpp
  shared_type_builders.cpp
  shared_type_table.cpp
  type_library_registration.cpp
  ${PROJECT_SOURCE_DIR}/foundation/folder_helpers.cpp)
list(APPEND QMX10_TEST_SOURCES
  tests/module_start_test.cpp
  tests/module_load_test.cpp
  tests/module_type_library_test.cpp
  tests/shared_type_table_test.cpp
  tests/type_library_registration_test.cpp)
list(APPEND QMX10_LINKS platform_base platform_com platform_registry qzxml qjv12)

cmake_language(DEFER CALL target_sources qmx10 PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/module_entry.cpp)
cmake_language(DEFER CALL target_compile_definitions qmx10_objects PRIVATE QZ_FOLDER_HELPERS_PRIVATE)

# Loads the built library in a process of its own and calls its start and
# stop exports, so that the tests see the load and unload steps run for real.
office_program(qmx10_load_probe SOURCES tests/load_probe.cpp)
cmake_language(DEFER CALL add_dependencies qmx10_tests qmx10 qmx10_load_probe)
office_type_table_sources(${CMAKE_CURRENT_SOURCE_DIR}/shared_type_table.cpp)
