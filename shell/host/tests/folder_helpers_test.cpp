#include "shell/host/folder_helpers.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/hresult.h"

namespace shell {
namespace {

// What the fake module answers, and what it was asked.
std::u16string g_answer;
HRESULT g_result = S_OK;
std::vector<std::vector<int>> g_calls;

HRESULT answer(WCHAR* buffer, int size) {
  if (FAILED(g_result)) return g_result;
  const size_t n = std::min<size_t>(g_answer.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, g_answer.data(), n * sizeof(WCHAR));
  buffer[n] = 0;
  return g_result;
}
HRESULT fakeDir(int kind, int language, int withRoot, WCHAR* buffer, int size) {
  g_calls.push_back({kind, language, withRoot, size});
  return answer(buffer, size);
}
HRESULT fakeUserDir(int kind, int common, WCHAR* buffer, int size) {
  g_calls.push_back({kind, common, size});
  return answer(buffer, size);
}
HRESULT fakeCfg(int kind, int withFolder, WCHAR* buffer, int size) {
  g_calls.push_back({kind, withFolder, size});
  return answer(buffer, size);
}
LONG fakeFamilyCount() { return 42; }
LONG fakeFamilyInfo(DWORD index, FontFamilyInfo*) { return index < 3 ? 0 : 1; }

class FolderHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OfficeModuleFunctions functions;
    functions.GetDirInfo = fakeDir;
    functions.GetUserDirInfo = fakeUserDir;
    functions.GetCfgInfo = fakeCfg;
    functions.QFT_GetFamilyCount = fakeFamilyCount;
    functions.QFT_EnumFontFamInfo = fakeFamilyInfo;
    setOfficeModuleFunctions(functions);
    g_calls.clear();
    g_result = S_OK;
  }
};

TEST_F(FolderHelpersTest, FoldersEndInOneSlashConfigValuesDoNot) {
  struct Case {
    std::u16string answer;
    std::u16string folder;
    std::u16string config;
  };
  const Case cases[] = {
      {u"a/b", u"a/b/", u"a/b"},
      {u"a/b/", u"a/b/", u"a/b/"},
      {u"a\\b", u"a/b/", u"a/b"},
      {u"a\\b\\", u"a/b/", u"a/b/"},
      {u"", u"/", u""},
  };
  for (const Case& c : cases) {
    g_answer = c.answer;
    EXPECT_EQ(GetShellDirectory(2, -1, true), c.folder);
    EXPECT_EQ(GetShellUserDirectory(1, false), c.folder);
    EXPECT_EQ(GetShellConfigInfo(6, true), c.config);
  }
  EXPECT_EQ(g_calls[0], (std::vector<int>{2, -1, -1, 260}));
  EXPECT_EQ(g_calls[1], (std::vector<int>{1, 0, 260}));
  EXPECT_EQ(g_calls[2], (std::vector<int>{6, -1, 260}));
}

TEST_F(FolderHelpersTest, AFailingCallRaisesItsResult) {
  g_result = static_cast<HRESULT>(0x80070005);
  for (int which = 0; which < 3; ++which) {
    try {
      if (which == 0) GetShellDirectory(2, -1, true);
      if (which == 1) GetShellUserDirectory(3, false);
      if (which == 2) GetShellConfigInfo(6, false);
      FAIL() << which;
    } catch (const EShellModuleError& error) {
      EXPECT_EQ(error.code(), static_cast<HRESULT>(0x80070005));
    }
  }
}

TEST_F(FolderHelpersTest, FontWrappersPassThrough) {
  EXPECT_EQ(ShellFontFamilyCount(), 42);
  FontFamilyInfo info{};
  EXPECT_EQ(ShellFontFamilyInfo(2, &info), 0);
  EXPECT_EQ(ShellFontFamilyInfo(3, &info), 1);
  // Functions the module lacks answer as a module without fonts.
  EXPECT_EQ(ShellFontUnicodeRanges(u"x", nullptr), 0u);
  EXPECT_EQ(ShellCreateFontLibrary(nullptr), E_NOTIMPL);
}

}  // namespace
}  // namespace shell
