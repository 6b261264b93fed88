# The self-check exports and their checkers.
list(APPEND NYXCORE_SOURCES
  debugtools/diagnose/diag_mgr.cpp
  debugtools/diagnose/av_cell.cpp
  debugtools/diagnose/av_calcctrl.cpp
  debugtools/diagnose/av_area.cpp)

office_test(nyxcore_diagnose_tests
  SOURCES debugtools/diagnose/tests/diagnose_test.cpp
  LINKS nyxcore_objects)
add_dependencies(nyxcore_diagnose_tests nyxformula nyxfuncs)
target_compile_definitions(nyxcore_diagnose_tests PRIVATE
  FORMULA_MODULE="$<TARGET_FILE:nyxformula>"
  FUNCTIONS_MODULE="$<TARGET_FILE:nyxfuncs>")
