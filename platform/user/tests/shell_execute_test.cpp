#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/user/shell_execute.h"

namespace {

TEST(ShellExecute, OpensOnlyExistingFilesAndKnownAddresses) {
  platform::setShellExecuteMode(platform::ShellExecuteMode::Record);
  platform::takeShellExecuteCalls();
  auto file = std::filesystem::temp_directory_path() / "shell_execute_test.txt";
  std::FILE* f = std::fopen(file.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  std::u16string path(file.u16string());
  struct Case {
    const char16_t* verb;
    std::u16string target;
    INT_PTR expected;  // > 32: opened
  } cases[] = {
      {u"open", path, 42},
      {nullptr, u"https://example.com/a?b=c", 42},
      {u"OPEN", u"mailto:someone@example.com", 42},
      {u"open", u"http://example.com", 42},
      {u"open", u"/no/such/file.vyn", SE_ERR_FNF},
      {u"open", u"ftp://example.com", SE_ERR_FNF},
      {u"open", u"javascript:alert(1)", SE_ERR_FNF},
      {u"print", path, SE_ERR_NOASSOC},
      {u"open", u"https://example.com/\nrm", SE_ERR_ACCESSDENIED},
  };
  int opened = 0;
  for (auto& c : cases) {
    auto r = reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, c.verb, c.target.c_str(), nullptr, nullptr, 1));
    if (c.expected > 32) {
      EXPECT_GT(r, 32);
      ++opened;
    } else {
      EXPECT_EQ(r, c.expected);
    }
  }
  auto calls = platform::takeShellExecuteCalls();
  ASSERT_EQ(calls.size(), static_cast<size_t>(opened));
  EXPECT_EQ(calls[0].target, path);
  for (auto& call : calls) EXPECT_FALSE(call.ran);
  std::filesystem::remove(file);
}

}  // namespace
