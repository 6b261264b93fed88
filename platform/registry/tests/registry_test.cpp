#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/registry/registry.h"
#include "platform/registry/tests/temp_home.h"

namespace {

LSTATUS setText(HKEY key, const char16_t* name, const std::u16string& text) {
  return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
}

struct stat fileStat() {
  struct stat st {};
  stat(platform::registryFilePath().c_str(), &st);
  return st;
}

}  // namespace

TEST(RegistryTest, KeysAndValues) {
  TempHome home;
  EXPECT_EQ(platform::registryFilePath(), home.path() + "/config/velmarin/registry");
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"CLSID\\{X}", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, u"CLSID\\{X}\\InprocServer32", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  EXPECT_EQ(setText(key, nullptr, u"/opt/lib/libx.so"), ERROR_SUCCESS);
  DWORD number = 0x12345678;
  EXPECT_EQ(RegSetValueExW(key, u"Count", 0, REG_DWORD, reinterpret_cast<BYTE*>(&number), 4), ERROR_SUCCESS);
  RegCloseKey(key);

  struct Case {
    const char16_t* path;
    const char16_t* name;
    LSTATUS expected;
    DWORD type;
    DWORD size;
  };
  const Case cases[] = {
      {u"clsid\\{x}\\INPROCSERVER32", nullptr, ERROR_SUCCESS, REG_SZ, 34},
      {u"CLSID\\{X}\\InprocServer32", u"count", ERROR_SUCCESS, REG_DWORD, 4},
      {u"CLSID\\{X}\\InprocServer32", u"Missing", ERROR_FILE_NOT_FOUND, 0, 0},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, c.path, 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD type = 0, size = 0;
    EXPECT_EQ(RegQueryValueExW(key, c.name, nullptr, &type, nullptr, &size), c.expected);
    if (c.expected == ERROR_SUCCESS) {
      EXPECT_EQ(type, c.type);
      EXPECT_EQ(size, c.size);
      BYTE small[2];
      DWORD smallSize = sizeof small;
      EXPECT_EQ(RegQueryValueExW(key, c.name, nullptr, nullptr, small, &smallSize), ERROR_MORE_DATA);
      EXPECT_EQ(smallSize, c.size);
    }
    RegCloseKey(key);
  }
  std::u16string text;
  ASSERT_TRUE(platform::registryReadString(HKEY_CLASSES_ROOT, u"CLSID\\{X}\\InprocServer32", u"", &text));
  EXPECT_EQ(text, u"/opt/lib/libx.so");

  EXPECT_EQ(RegDeleteKeyW(HKEY_CLASSES_ROOT, u"CLSID\\{X}"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteTreeW(HKEY_CLASSES_ROOT, u"CLSID\\{X}"), ERROR_SUCCESS);
  EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"CLSID\\{X}", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegCloseKey(reinterpret_cast<HKEY>(&text)), ERROR_INVALID_HANDLE);
}

TEST(RegistryTest, UnchangedWritesLeaveTheFileAlone) {
  TempHome home;
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Velmarin", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(setText(key, u"Name", u"value"), ERROR_SUCCESS);
  struct stat before = fileStat();
  ASSERT_NE(before.st_ino, 0u);
  EXPECT_EQ(setText(key, u"Name", u"value"), ERROR_SUCCESS);
  HKEY again = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Velmarin", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &again,
                            &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  struct stat after = fileStat();
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(setText(key, u"Name", u"changed"), ERROR_SUCCESS);
  EXPECT_NE(fileStat().st_ino, before.st_ino);  // replaced through a rename
  RegCloseKey(key);
  RegCloseKey(again);
}

TEST(RegistryTest, ConcurrentProcessesKeepEachOthersChanges) {
  TempHome home;
  constexpr int kWriters = 3;
  constexpr int kValues = 25;
  pid_t children[kWriters];
  for (int w = 0; w < kWriters; ++w) {
    children[w] = fork();
    ASSERT_GE(children[w], 0);
    if (children[w] == 0) {
      HKEY key = nullptr;
      int failures = 0;
      for (int i = 0; i < kValues; ++i) {
        std::u16string name = u"w" + std::u16string(1, static_cast<char16_t>(u'0' + w)) + u"_" +
                              std::u16string(1, static_cast<char16_t>(u'A' + i));
        if (RegCreateKeyExW(HKEY_CLASSES_ROOT, u"Shared", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
                ERROR_SUCCESS ||
            setText(key, name.c_str(), name) != ERROR_SUCCESS)
          ++failures;
        RegCloseKey(key);
      }
      _exit(failures);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  for (int w = 0; w < kWriters; ++w) {
    for (int i = 0; i < kValues; ++i) {
      std::u16string name = u"w" + std::u16string(1, static_cast<char16_t>(u'0' + w)) + u"_" +
                            std::u16string(1, static_cast<char16_t>(u'A' + i));
      std::u16string text;
      EXPECT_TRUE(platform::registryReadString(HKEY_CLASSES_ROOT, u"Shared", name, &text));
      EXPECT_EQ(text, name);
    }
  }
}

TEST(RegistryTest, DamagedLinesAreSkipped) {
  TempHome home;
  std::string path = platform::registryFilePath();
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << "velmarin-registry 1\n"
                         "key \"HKEY_CLASSES_ROOT\\\\Good\"\n"
                         "value \"\" 1 6100000000\n"
                         "value \"broken 1 61\n"
                         "key \"HKEY_CLASSES_ROOT\\\\Bad\n"
                         "value \"x\" 1 6G\n"
                         "garbage line\n";
  std::u16string text;
  ASSERT_TRUE(platform::registryReadString(HKEY_CLASSES_ROOT, u"Good", u"", &text));
  EXPECT_EQ(text, u"a");
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"Bad", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST(RegistryTest, EnumeratesSubkeysInNameOrder) {
  TempHome home;
  for (const char16_t* name : {u"Root\\beta", u"Root\\Alpha", u"Root\\gamma\\deeper"}) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
  HKEY root = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Root", 0, KEY_READ, &root), ERROR_SUCCESS);
  std::vector<std::u16string> names;
  for (DWORD i = 0;; ++i) {
    WCHAR name[64];
    DWORD size = 64;
    LSTATUS status = RegEnumKeyExW(root, i, name, &size, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(status, ERROR_SUCCESS);
    EXPECT_EQ(size, std::u16string(name).size());
    names.emplace_back(name);
  }
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Alpha", u"beta", u"gamma"}));
  WCHAR tiny[3];
  DWORD tinySize = 3;
  EXPECT_EQ(RegEnumKeyExW(root, 0, tiny, &tinySize, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  RegCloseKey(root);
}
