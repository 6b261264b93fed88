# Folders and configuration files of the installation, and the staged
# configuration: bin/Norvale6/cfgs/qmx.cfg (language 2052) and the plug-in
# list bin/Norvale6/addins/plugin.ini.
list(APPEND QMX10_SOURCES folder_paths.cpp)
list(APPEND QMX10_TEST_SOURCES tests/folder_paths_test.cpp)
list(APPEND QMX10_LINKS platform_base qzxml qjv12)

configure_file(${CMAKE_CURRENT_SOURCE_DIR}/config/qmx.cfg ${OFFICE_BIN_DIR}/Norvale6/cfgs/qmx.cfg COPYONLY)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/config/plugin.ini ${OFFICE_BIN_DIR}/Norvale6/addins/plugin.ini COPYONLY)

# The user folders come from the shell-folder module, bound by name at run time.
cmake_language(DEFER CALL add_dependencies qmx10_tests shfolder)
