#pragma once

// A fresh folder per test under the test's temporary area, and a library
// that scans it as its fonts folder.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "include/graphics/qfreetype.h"

namespace fonttest {

inline std::string freshFolder() {
  static std::atomic<int> next{0};
  const char* base = std::getenv("OFFICE_TEST_TMP");
  std::filesystem::path root = base ? base : std::filesystem::temp_directory_path() / "qfreetype_tests";
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path dir =
      root / (std::string(info ? info->name() : "test") + "_" + std::to_string(::getpid()) + "_" +
              std::to_string(next++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

// Creates the library over a folder; destroys every reference at the end.
class LibraryScope {
 public:
  explicit LibraryScope(const std::string& folder) {
    ::setenv("OFFICE_FONTS_DIR", folder.c_str(), 1);
    EXPECT_EQ(QFT_CreateLibrary(&m_library), S_OK);
  }
  ~LibraryScope() {
    QFT_DestroyLibrary();
    ::unsetenv("OFFICE_FONTS_DIR");
  }
  QFT_Library get() const { return m_library; }

 private:
  QFT_Library m_library = nullptr;
};

}  // namespace fonttest
