#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/base/codepage.h"
#include "platform/base/loader.h"
#include "platform/shell/special_folders.h"

namespace {
std::string folder(int csidl) {
  WCHAR path[MAX_PATH];
  if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, 0, path))) return "<failed>";
  return platform::toUtf8(path);
}
}  // namespace

TEST(SpecialFoldersTest, FollowsXdgFolders) {
  setenv("HOME", "/tmp/folders-home", 1);
  setenv("XDG_CONFIG_HOME", "/tmp/folders-home/cfg", 1);
  setenv("XDG_DATA_HOME", "/tmp/folders-home/data", 1);
  EXPECT_EQ(folder(CSIDL_PROFILE), "/tmp/folders-home");
  EXPECT_EQ(folder(CSIDL_APPDATA), "/tmp/folders-home/cfg");
  EXPECT_EQ(folder(CSIDL_PERSONAL), "/tmp/folders-home/Documents");
  EXPECT_EQ(folder(CSIDL_COMMON_APPDATA), "/tmp/folders-home/data/velmarin/common/AppData");
  EXPECT_EQ(folder(CSIDL_COMMON_DOCUMENTS), "/tmp/folders-home/data/velmarin/common/Documents");
  EXPECT_EQ(folder(0x7F), "<failed>");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(folder(CSIDL_APPDATA), "/tmp/folders-home/.config");
}

TEST(SpecialFoldersTest, BoundByNameFromTheShellFolderModule) {
  HMODULE module = LoadLibraryA("ShFolder.dll");
  ASSERT_NE(module, nullptr);
  using Fn = HRESULT (*)(HWND, int, HANDLE, DWORD, LPWSTR);
  auto fn = reinterpret_cast<Fn>(GetProcAddress(module, "SHGetFolderPathW"));
  ASSERT_NE(fn, nullptr);
  WCHAR path[MAX_PATH];
  setenv("HOME", "/tmp/folders-home", 1);
  EXPECT_EQ(fn(nullptr, CSIDL_PROFILE, nullptr, 0, path), S_OK);
  EXPECT_EQ(platform::toUtf8(path), "/tmp/folders-home");
  FreeLibrary(module);
}
