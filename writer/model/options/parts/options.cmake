# The application's Options object, the recent-files list, the file dialogs
# the core asks the shell for, and the template paths.
set(_opt ${CMAKE_CURRENT_LIST_DIR}/..)
list(APPEND VYNCORE_SOURCES
  ${_opt}/api_options.cpp
  ${_opt}/app_links.cpp
  ${_opt}/file_dialogs.cpp
  ${_opt}/recent_files.cpp
  ${_opt}/template_paths.cpp)
list(APPEND VYNCORE_TEST_SOURCES
  ${_opt}/tests/dialogs_test.cpp
  ${_opt}/tests/options_app_test.cpp
  ${_opt}/tests/options_fixture.cpp
  ${_opt}/tests/recent_files_test.cpp
  ${_opt}/tests/startup_test.cpp
  ${_opt}/tests/templates_test.cpp)
list(APPEND VYNCORE_LINKS qzxml)
