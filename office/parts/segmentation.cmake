# Chinese word segmentation (_TxCreateSegmentation) with its lexicon, which is
# converted at build time from the word, frequency and tag dictionary of
# python3-jieba into bin/lexicon.lex, beside the foundation library.
list(APPEND QMX10_SOURCES
  segmentation/segment_lexicon.cpp
  segmentation/tagged_word_set.cpp
  segmentation/word_segmenter.cpp)
list(APPEND QMX10_TEST_SOURCES
  segmentation/tests/segment_lexicon_test.cpp
  segmentation/tests/tagged_word_set_test.cpp
  segmentation/tests/word_segmenter_test.cpp)
list(APPEND QMX10_BENCH_SOURCES segmentation/bench/word_segmenter_bench.cpp)
list(APPEND QMX10_LINKS platform_base platform_storage qjv12)

set(QMX_LEXICON_DICTIONARY /usr/lib/python3/dist-packages/jieba/dict.txt)
if(NOT EXISTS ${QMX_LEXICON_DICTIONARY})
  message(FATAL_ERROR "The segmentation lexicon is made from ${QMX_LEXICON_DICTIONARY}: install python3-jieba")
endif()
add_custom_command(
  OUTPUT ${OFFICE_BIN_DIR}/lexicon.lex
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/segmentation/make_lexicon.py
          ${QMX_LEXICON_DICTIONARY} ${OFFICE_BIN_DIR}/lexicon.lex
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/segmentation/make_lexicon.py ${QMX_LEXICON_DICTIONARY}
  COMMENT "Writing the segmentation lexicon"
  VERBATIM)
add_custom_target(qmx_lexicon ALL DEPENDS ${OFFICE_BIN_DIR}/lexicon.lex)
cmake_language(DEFER CALL add_dependencies qmx10_tests qmx_lexicon)
