# Entry points, one-shot renders, stream pages and the column factory.
list(APPEND TEXTENGINE_SOURCES entry.cpp stream_page.cpp)
list(APPEND TEXTENGINE_TEST_SOURCES tests/entry_test.cpp tests/stream_page_test.cpp)
