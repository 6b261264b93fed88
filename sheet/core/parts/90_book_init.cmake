# The book over its real calculation half: the makers Initialize builds
# with, and the cell input road through the formula service.
list(APPEND NYXCORE_SOURCES
  book_init.cpp
  book_name_table.cpp)

# A book calculating through the real formula compiler and function
# library, both bound from their build folders.
office_test(nyxcore_book_tests
  SOURCES tests/book_init_test.cpp tests/book_links_test.cpp tests/book_query_tables_test.cpp tests/book_arrays_test.cpp tests/book_defined_names_test.cpp
  LINKS nyxcore_objects)
add_dependencies(nyxcore_book_tests nyxformula nyxfuncs)
target_compile_definitions(nyxcore_book_tests PRIVATE
  FORMULA_MODULE="$<TARGET_FILE:nyxformula>"
  FUNCTIONS_MODULE="$<TARGET_FILE:nyxfuncs>")

# The calculation benchmark's book typed through a real book.
office_benchmark(nyxcore_book_bench SOURCES bench/book_calc_bench.cpp LINKS nyxcore_objects)
if(TARGET nyxcore_book_bench)
  add_dependencies(nyxcore_book_bench nyxformula nyxfuncs)
  target_compile_definitions(nyxcore_book_bench PRIVATE
    FORMULA_MODULE="$<TARGET_FILE:nyxformula>"
    FUNCTIONS_MODULE="$<TARGET_FILE:nyxfuncs>")
endif()
