#pragma once

// Points HOME and XDG_CONFIG_HOME at a fresh temporary folder for one test,
// so no test touches the real home.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

class TempHome {
 public:
  TempHome() {
    std::string base = std::filesystem::temp_directory_path().string() + "/qz-registry-XXXXXX";
    char* made = mkdtemp(base.data());
    EXPECT_NE(made, nullptr);
    m_path = base;
    setenv("HOME", m_path.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (m_path + "/config").c_str(), 1);
  }
  ~TempHome() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};
