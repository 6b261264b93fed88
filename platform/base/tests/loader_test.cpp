#include <gtest/gtest.h>

#include <string>

#include "platform/windows.h"

TEST(LoaderTest, MapsNamesToFiles) {
  struct Case {
    const char* name;
    const char* file;
  };
  const Case cases[] = {
      {"vynui", "libvynui.so"},
      {"ShFolder.dll", "libshfolder.so"},
      {"MAPI32.DLL", "libmapi32.so"},
      {"hlink", "libhlink.so"},
      {"winspool.drv", "libwinspool.so"},
      {"libz.so.1", "libz.so.1"},
      {"/tmp/x/libq.so", "/tmp/x/libq.so"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::moduleFileName(c.name), c.file) << c.name;
}

TEST(LoaderTest, LoadsByBaseNameAndCallsByName) {
  HMODULE module = LoadLibraryA("LoaderTestModule.dll");
  ASSERT_NE(module, nullptr);
  using AddFn = int (*)(int, int);
  auto add = reinterpret_cast<AddFn>(GetProcAddress(module, "LoaderTestAdd"));
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add(2, 3), 5);

  char path[512];
  DWORD n = GetModuleFileNameA(module, path, sizeof path);
  ASSERT_GT(n, 0u);
  EXPECT_TRUE(std::string(path, n).ends_with("/libloadertestmodule.so"));
  EXPECT_EQ(GetModuleHandleA("loadertestmodule"), module);
  EXPECT_TRUE(FreeLibrary(module));
}

TEST(LoaderTest, WideNamesLoadToo) {
  HMODULE module = LoadLibraryW(u"loadertestmodule");
  ASSERT_NE(module, nullptr);
  EXPECT_NE(GetProcAddress(module, "LoaderTestName"), nullptr);
  FreeLibrary(module);
}

TEST(LoaderTest, MissingModuleOrEntryGivesNull) {
  EXPECT_EQ(LoadLibraryA("nosuchmodule"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_EQ(LoadLibraryA(""), nullptr);
  EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
  HMODULE module = LoadLibraryA("loadertestmodule");
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(GetProcAddress(module, "NoSuchEntry"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  EXPECT_EQ(GetProcAddress(nullptr, "LoaderTestAdd"), nullptr);
  FreeLibrary(module);
}

TEST(LoaderTest, ExecutableAndOwnModule) {
  char16_t path[1024];
  DWORD n = GetModuleFileNameW(nullptr, path, 1024);
  ASSERT_GT(n, 0u);
  EXPECT_TRUE(platform::toUtf8(std::u16string_view(path, n)).ends_with("/platform_base_tests"));
  // A buffer too short is filled, terminated and reported.
  char16_t small[4];
  EXPECT_EQ(GetModuleFileNameW(nullptr, small, 4), 4u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(small[3], 0);
  // The module holding a platform function is the platform base library.
  HMODULE base = nullptr;
  ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                 reinterpret_cast<LPCWSTR>(&GetTickCount), &base));
  EXPECT_TRUE(platform::modulePath(base).ends_with("/libplatform_base.so"));
}

TEST(LoaderTest, OverridesMapBaseNamesToOtherFilesOrToNone) {
  HMODULE real = LoadLibraryA("loadertestmodule");
  ASSERT_NE(real, nullptr);
  std::string realPath = platform::modulePath(real);
  ASSERT_FALSE(realPath.empty());

  // A name that has no file of its own reaches the test module through its override.
  platform::overrideModule("NoSuchModule.dll", realPath);
  HMODULE redirected = LoadLibraryA("nosuchmodule");
  EXPECT_EQ(redirected, real);
  if (redirected != nullptr) FreeLibrary(redirected);

  // An empty path hides a module that exists.
  platform::overrideModule("loadertestmodule", "");
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(LoadLibraryA("LoaderTestModule.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  // Paths are not overridden.
  HMODULE byPath = LoadLibraryA(realPath.c_str());
  EXPECT_EQ(byPath, real);
  if (byPath != nullptr) FreeLibrary(byPath);

  platform::clearModuleOverrides();
  HMODULE again = LoadLibraryA("loadertestmodule");
  EXPECT_EQ(again, real);
  if (again != nullptr) FreeLibrary(again);
  EXPECT_EQ(LoadLibraryA("nosuchmodule"), nullptr);
  FreeLibrary(real);
}
