# Book operations: the operations object with its structure operations,
# cell contents, references and format readers.
list(APPEND NYXCORE_SOURCES
  book_ops.cpp
  book_contents.cpp
  book_formats.cpp
  book_references.cpp
  book_conditions.cpp)
list(APPEND NYXCORE_TEST_SOURCES
  tests/book_ops_test.cpp
  tests/book_formats_test.cpp
  tests/book_references_test.cpp
  tests/book_conditions_test.cpp)
