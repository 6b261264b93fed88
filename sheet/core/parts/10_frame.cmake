# Class factory, object header, enumerator adapter, area lists and slots.
list(APPEND NYXCORE_SOURCES
  class_factory.cpp
  enumerator_adapter.cpp
  core_utility.cpp)
list(APPEND NYXCORE_TEST_SOURCES
  tests/class_factory_test.cpp
  tests/calc_services_test.cpp)
