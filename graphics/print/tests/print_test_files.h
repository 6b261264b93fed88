#pragma once

// Files and tools the printing tests share: a folder of the running test's
// own and the output of a command (pdfinfo, pdftotext) run on what it printed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace printtest {

// OFFICE_TEST_TMP (else fallback) / <test name><pid>, created.
inline std::string folder(const char* fallback) {
  const char* base = std::getenv("OFFICE_TEST_TMP");
  std::filesystem::path dir = std::filesystem::path(base ? base : fallback) /
                              (::testing::UnitTest::GetInstance()->current_test_info()->name() +
                               std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir.string();
}

inline std::string run(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::array<char, 512> buffer;
  while (pipe && fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
  return out;
}

}  // namespace printtest
