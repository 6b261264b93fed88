# Conditions of conditional formats, tested over real books.
list(APPEND NYXCORE_SOURCES format_conditions.cpp)

office_test(nyxcore_condition_tests
  SOURCES tests/format_conditions_test.cpp
  LINKS nyxcore_objects)
add_dependencies(nyxcore_condition_tests nyxformula nyxfuncs)
target_compile_definitions(nyxcore_condition_tests PRIVATE
  FORMULA_MODULE="$<TARGET_FILE:nyxformula>"
  FUNCTIONS_MODULE="$<TARGET_FILE:nyxfuncs>")
