# The font table (_qmx_CreateFontTable) over the font engine and the graphics
# layer, and the _qmx_QFT_ forwards to the font engine.
list(APPEND QMX10_SOURCES fonttable/font_table.cpp fonttable/qft_forwards.cpp)
# fontconfig keeps what it parses from its configuration; the shared
# suppression keeps that out of the leak reports.
list(APPEND QMX10_TEST_SOURCES fonttable/tests/font_table_test.cpp
  ${PROJECT_SOURCE_DIR}/platform/gdi/tests/third_party_leaks.cpp)
list(APPEND QMX10_LINKS platform_base qfreetype qgdi)

# The tests for a machine without fonts run once more in a process of their
# own, with an empty fontconfig configuration and an empty fonts folder; in
# the ordinary run they are skipped.
set(QMX_NO_FONTS_DIR ${CMAKE_BINARY_DIR}/testtmp/qmx10_no_fonts)
file(MAKE_DIRECTORY ${QMX_NO_FONTS_DIR}/fonts)
file(WRITE ${QMX_NO_FONTS_DIR}/fonts.conf "<?xml version=\"1.0\"?>\n<fontconfig>\n</fontconfig>\n")
add_test(NAME qmx10_font_table_without_fonts COMMAND qmx10_tests --gtest_filter=FontTableWithoutFonts.*)
set_tests_properties(qmx10_font_table_without_fonts PROPERTIES TIMEOUT 120
  ENVIRONMENT "QMX_TEST_NO_FONTS=${QMX_NO_FONTS_DIR};FONTCONFIG_FILE=${QMX_NO_FONTS_DIR}/fonts.conf;OFFICE_FONTS_DIR=${QMX_NO_FONTS_DIR}/fonts;OFFICE_TEST_TMP=${QMX_NO_FONTS_DIR}")
