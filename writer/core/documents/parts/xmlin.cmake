# libxmlin.so: the reader of the suite's XML documents, bound by name by the
# core's built-in filter plug-in. It reads by the XML writer's vocabulary,
# which it takes from the writer's objects gathered in a static archive, so
# that only the vocabulary and its value writers come along.
#
# The two template files are installed into the installation's template
# folder (bin/Norvale6/2052).
set(_xmlin ${CMAKE_CURRENT_LIST_DIR}/../xmlin)

find_package(PkgConfig REQUIRED)
pkg_check_modules(XMLIN_LIBXML2 REQUIRED IMPORTED_TARGET libxml-2.0)

add_library(xmlin_vocabulary STATIC $<TARGET_OBJECTS:xmlout_objects>)
target_link_libraries(xmlin_vocabulary PUBLIC platform_base platform_com platform_storage qzxml qjv12 qacceptorframe)

office_library(xmlin
  SOURCES
    ${_xmlin}/value_reader.cpp
    ${_xmlin}/xml_reader.cpp
    ${_xmlin}/xmlin_entry.cpp
  LINKS xmlin_vocabulary platform_base platform_com platform_storage qzxml qjv12 qacceptorframe
        PkgConfig::XMLIN_LIBXML2)

office_test(xmlin_tests
  SOURCES ${_xmlin}/tests/xml_reader_test.cpp
  LINKS xmlin_objects)
add_dependencies(xmlin_tests xmlin)

foreach(template normal.xmt builtin.xmt)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/../templates/${template} ${OFFICE_BIN_DIR}/Norvale6/2052/${template}
                 COPYONLY)
endforeach()

office_benchmark(xmlin_bench SOURCES ${_xmlin}/bench/xml_reader_bench.cpp LINKS xmlin_objects)
