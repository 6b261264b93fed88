# The built-in and custom document properties with their load and save.
list(APPEND QMX10_SOURCES document_property_objects.cpp document_properties_io.cpp)
list(APPEND QMX10_TEST_SOURCES tests/document_properties_test.cpp)
