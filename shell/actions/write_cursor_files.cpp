// Writes the programs' custom cursors as PNG files with their hot spots into
// the folder named on the command line (created when missing). The build
// runs it to place the cursors under the programs' resources.

#include <cstdio>
#include <filesystem>
#include <string>

#include "shell/actions/cursor_pictures.h"
#include "shell/actions/name_tables.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  std::error_code error;
  std::filesystem::create_directories(argv[1], error);
  std::string folder = argv[1];
  if (folder.empty() || folder.back() != '/') folder += '/';
  const int written = qmx::WriteCustomCursorFiles(folder);
  const int expected = static_cast<int>(qmx::CustomCursors().size());
  if (written != expected) {
    std::fprintf(stderr, "%s: wrote %d of %d cursors into %s\n", argv[0], written, expected, folder.c_str());
    return 1;
  }
  return 0;
}
