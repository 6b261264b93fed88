#pragma once

// A fresh temporary folder for tests that touch files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/codepage.h"

namespace qjv::testing {

class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* root = std::getenv("OFFICE_TEST_TMP");
    std::string base = root != nullptr ? root : std::filesystem::temp_directory_path().string();
    std::filesystem::create_directories(base);
    std::string pattern = base + "/blobXXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
  }
  std::string path(const std::string& name) const { return m_dir + "/" + name; }
  std::u16string wide(const std::string& name) const { return platform::fromUtf8(path(name)); }
  void writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  std::string readFile(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  std::string m_dir;
};

}  // namespace qjv::testing
