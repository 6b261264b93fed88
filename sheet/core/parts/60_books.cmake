# Books: the core application with its all-books transaction, the book with
# its nested interfaces, and the book-name helpers.
list(APPEND NYXCORE_SOURCES
  book_names.cpp
  core_application.cpp
  core_book.cpp
  core_sheet.cpp
  external_books.cpp
  sheet_outline.cpp)
list(APPEND NYXCORE_TEST_SOURCES
  tests/book_names_test.cpp
  tests/core_application_test.cpp
  tests/core_book_test.cpp
  tests/external_books_test.cpp)

# Worksheet tests bind the fake formula compiler for the sheet-name check.
office_test(nyxcore_sheet_tests
  SOURCES tests/core_sheet_test.cpp tests/sheet_outline_test.cpp
  LINKS nyxcore_objects)
add_dependencies(nyxcore_sheet_tests fake_nyxformula)
target_compile_definitions(nyxcore_sheet_tests PRIVATE FAKE_MODULE_DIR="${CMAKE_BINARY_DIR}/fakemodules")
list(APPEND NYXCORE_BENCH_SOURCES
  bench/book_transaction_bench.cpp)
