# Encrypted documents: the crypt document with its provider objects, over
# the encryption-settings records (encryption_settings.cpp, the source that
# the binary-format library compiles as well).
list(APPEND QMX10_SOURCES
  encryption_settings.cpp
  crypt_document.cpp)
list(APPEND QMX10_TEST_SOURCES tests/crypt_document_test.cpp)
list(APPEND QMX10_LINKS platform_base platform_com platform_crypto qjv12)
