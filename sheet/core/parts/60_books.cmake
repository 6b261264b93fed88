# Books: the core application with its all-books transaction, the book with
# its nested interfaces, and the book-name helpers.
list(APPEND NYXCORE_SOURCES
  book_names.cpp
  core_application.cpp
  core_book.cpp)
list(APPEND NYXCORE_TEST_SOURCES
  tests/book_names_test.cpp
  tests/core_application_test.cpp
  tests/core_book_test.cpp)
