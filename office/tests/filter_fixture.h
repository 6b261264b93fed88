#pragma once

// A temporary installation for filter service tests: the libraries "live" in
// S/Norvale6, so the plug-in list is S/Norvale6/addins/plugin.ini; copies of
// the test plug-in are placed beside it under the names a test chooses, and
// each copy logs to one file.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "office/filter_entry.h"
#include "office/filter_service.h"
#include "office/filters.h"
#include "office/folder_paths.h"
#include "office/tests/filter_hosts.h"
#include "platform/base/codepage.h"

namespace qmx_test {

class FilterFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qmxfiltersXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_base = pattern;
    m_addins = m_base + "/Norvale6/addins";
    std::filesystem::create_directories(m_addins);
    m_log = m_base + "/filter.log";
    setenv("QMX_TEST_FILTER_LOG", m_log.c_str(), 1);
    qmx::overrideModuleFolderForTesting(platform::fromUtf8(m_base + "/Norvale6/"));
  }
  void TearDown() override {
    qmx::overrideModuleFolderForTesting(std::nullopt);
    unsetenv("QMX_TEST_FILTER_LOG");
    std::filesystem::remove_all(m_base);
  }

  void writeList(const std::string& text) { writeFile(m_addins + "/plugin.ini", text); }
  // A copy of the test plug-in in the addins folder; failing makes its
  // registration fail after it registered.
  void placePlugin(const std::string& name, bool failing = false) {
    std::filesystem::copy_file(std::string(OFFICE_BIN_DIR) + "/libqmxtestfilter.so", m_addins + "/" + name,
                               std::filesystem::copy_options::overwrite_existing);
    if (failing) writeFile(m_addins + "/" + name + ".mode", "fail\n");
  }
  static void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }
  static std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::vector<std::string> logLines() const {
    std::vector<std::string> lines;
    std::istringstream in(readFile(m_log));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::string file(const std::string& name) const { return m_base + "/" + name; }

  std::string m_base;
  std::string m_addins;
  std::string m_log;
};

inline std::string nameOf(IQFilterEntry* entry) {
  BSTR name = nullptr;
  if (entry == nullptr || FAILED(entry->GetName(&name))) return "(none)";
  std::string text = platform::toUtf8(name);
  SysFreeString(name);
  return text;
}

inline std::string descriptionOf(IQFilterEntry* entry) {
  BSTR text = nullptr;
  if (entry == nullptr || FAILED(entry->GetDescription(&text))) return "(none)";
  std::string result = platform::toUtf8(text);
  SysFreeString(text);
  return result;
}

inline DWORD formatIdOf(IQFilterEntry* entry) { return static_cast<qmx::FilterEntry*>(entry)->formatId(); }
inline DWORD kindOf(IQFilterEntry* entry) { return static_cast<qmx::FilterEntry*>(entry)->mediumKind(); }

// A file medium that frees its name.
struct FileMedium {
  explicit FileMedium(const std::string& path, DWORD mode = 0x10)
      : medium{QMEDIUM_FILE, SysAllocString(platform::fromUtf8(path).c_str()), mode, nullptr} {}
  ~FileMedium() { _qmx_ReleaseFilterMedium(&medium); }
  FilterMedium medium;
};

}  // namespace qmx_test
