#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <string>

#include "foundation/folders.h"
#include "platform/base/codepage.h"
#include "platform/base/hresult.h"
#include "platform/base/loader.h"
#include "platform/base/thread_locale.h"

namespace {

// What the shell-folder module itself answers, with '/' separators.
std::u16string shellFolder(int folderId) {
  HMODULE shell = LoadLibraryA("ShFolder.dll");
  EXPECT_NE(shell, nullptr);
  if (shell == nullptr) return u"<no shell module>";
  using Entry = HRESULT (*)(HWND, int, HANDLE, DWORD, LPWSTR);
  auto entry = reinterpret_cast<Entry>(GetProcAddress(shell, "SHGetFolderPathW"));
  WCHAR path[MAX_PATH] = {};
  EXPECT_EQ(entry(nullptr, folderId, nullptr, 0, path), S_OK);
  FreeLibrary(shell);
  std::u16string text(path);
  for (char16_t& ch : text) {
    if (ch == u'\\') ch = u'/';
  }
  return text;
}

HMODULE thisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&thisModule), &module);
  return module;
}

constexpr int kProfile = 0x28;
constexpr int kAppData = 0x1A;
constexpr int kCommonAppData = 0x23;
constexpr int kPersonal = 0x05;
constexpr int kCommonDocuments = 0x2E;

TEST(FolderHelpersTest, EachFlagKeepsItsOwnAnswer) {
  const std::u16string profile = shellFolder(kProfile);
  const std::u16string allUsers = profile.substr(0, profile.rfind(u'/')) + u"/all users";
  struct Case {
    const char* name;
    const WCHAR* (*routine)(BYTE);
    BYTE flag;
    std::u16string expected;
  };
  // Flag set first, then clear: each call answers the folder it asks for.
  const Case cases[] = {
      {"common application data", _XGetOSUserAppDataPath, 1, shellFolder(kCommonAppData)},
      {"user application data", _XGetOSUserAppDataPath, 0, shellFolder(kAppData)},
      {"all users profile", _XGetOSUserPath, 1, allUsers},
      {"user profile", _XGetOSUserPath, 0, profile},
      {"common documents", _XGetOSUserMyDocumentPath, 1, shellFolder(kCommonDocuments)},
      {"user documents", _XGetOSUserMyDocumentPath, 0, shellFolder(kPersonal)},
  };
  for (const Case& c : cases) {
    const WCHAR* answer = c.routine(c.flag);
    ASSERT_NE(answer, nullptr) << c.name;
    EXPECT_EQ(std::u16string(answer), c.expected) << c.name;
    EXPECT_EQ(c.routine(c.flag), answer) << c.name << ": the answer is kept";
  }
  EXPECT_NE(std::u16string(_XGetOSUserAppDataPath(1)), std::u16string(_XGetOSUserAppDataPath(0)));
  EXPECT_NE(std::u16string(_XGetOSUserPath(1)), std::u16string(_XGetOSUserPath(0)));
}

TEST(FolderHelpersTest, UserNameIsTheLoginName) {
  const WCHAR* name = _XGetOSUserName();
  EXPECT_EQ(std::u16string(name), platform::fromUtf8(platform::loginName()));
  EXPECT_FALSE(std::u16string(name).empty());
  EXPECT_EQ(_XGetOSUserName(), name);
}

TEST(FolderHelpersTest, OwnModulePathFollowsTheRecordedModule) {
  // The load entry of the code linked into this test recorded the test program.
  EXPECT_TRUE(std::u16string(GetOwnModulePath()).ends_with(u"/qjv12_tests"));

  void* library = dlopen(OFFICE_BIN_DIR "/libqjv12.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  InitPathHelpers(static_cast<HMODULE>(library), 1, nullptr);
  std::u16string path = GetOwnModulePath();
  EXPECT_TRUE(path.ends_with(u"/libqjv12.so")) << platform::toUtf8(path);
  EXPECT_EQ(path.find(u'\\'), std::u16string::npos);

  InitPathHelpers(thisModule(), 0, nullptr);
  EXPECT_TRUE(std::u16string(GetOwnModulePath()).ends_with(u"/qjv12_tests"));
  dlclose(library);
}

TEST(FolderHelpersTest, InitialisingForgetsTheProfileButKeepsOtherFolders) {
  const std::u16string appData = _XGetOSUserAppDataPath(0);
  _XGetOSUserPath(0);
  const char* oldHome = std::getenv("HOME");
  const std::string savedHome = oldHome != nullptr ? oldHome : "";
  setenv("HOME", "/tmp/qjv12-profile-test/someone", 1);
  InitPathHelpers(thisModule(), 0, nullptr);
  EXPECT_EQ(std::u16string(_XGetOSUserPath(0)), u"/tmp/qjv12-profile-test/someone");
  EXPECT_EQ(std::u16string(_XGetOSUserPath(1)), u"/tmp/qjv12-profile-test/all users");
  EXPECT_EQ(std::u16string(_XGetOSUserAppDataPath(0)), appData) << "not forgotten";
  if (oldHome != nullptr)
    setenv("HOME", savedHome.c_str(), 1);
  else
    unsetenv("HOME");
  InitPathHelpers(thisModule(), 0, nullptr);
  EXPECT_EQ(std::u16string(_XGetOSUserPath(0)), shellFolder(kProfile));
}

}  // namespace
