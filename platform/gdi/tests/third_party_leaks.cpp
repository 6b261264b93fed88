// Leak reports that belong to the libraries below us: fontconfig keeps what
// it parses from its configuration, and cairo's PDF font subsetting keeps a
// buffer after a surface is finished. Neither grows with use.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libcairo.so\n";
}
