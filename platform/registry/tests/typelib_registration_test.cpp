#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/base/codepage.h"
#include "platform/base/com_ptr.h"
#include "platform/com/tests/calc_library.h"
#include "platform/registry/registry.h"
#include "platform/registry/tests/temp_home.h"
#include "platform/registry/typelib_registration.h"

namespace {

using platform::ComPtr;

std::u16string calcModule() { return platform::fromUtf8(std::string(OFFICE_BIN_DIR) + "/libcalclibrary.so"); }

// A second library, kept in this process.
const platform::TypeLibDesc& otherLibrary() {
  static const platform::TypeLibDesc lib = [] {
    platform::TypeLibDesc d;
    d.libid = {0x6E1F4A12, 0x3B2C, 0x4D5E, {0x8F, 0x90, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}};
    d.name = u"Other";
    d.majorVersion = 1;
    d.minorVersion = 2;
    return d;
  }();
  return lib;
}

}  // namespace

TEST(TypeLibRegistrationTest, RegisterAndLoadByVersion) {
  TempHome home;
  ComPtr<ITypeLib> lib;
  ASSERT_EQ(LoadTypeLib(calcModule().c_str(), lib.put()), S_OK);
  ComPtr<ITypeLib> missing;
  EXPECT_EQ(LoadRegTypeLib(LIBID_CalcLib, 6, 0, 0x0409, missing.put()), TYPE_E_LIBNOTREGISTERED);
  ASSERT_EQ(RegisterTypeLib(lib.get(), calcModule().c_str(), u"/help"), S_OK);

  std::u16string path;
  ASSERT_TRUE(platform::registryReadString(
      HKEY_CLASSES_ROOT, u"TypeLib\\" + platform::formatGuid(LIBID_CalcLib) + u"\\6.0\\409\\win64", u"", &path));
  EXPECT_EQ(path, calcModule());
  std::u16string interfaceLib;
  ASSERT_TRUE(platform::registryReadString(HKEY_CLASSES_ROOT, u"Interface\\" + platform::formatGuid(IID_ICalc) + u"\\TypeLib",
                                           u"", &interfaceLib));
  EXPECT_EQ(interfaceLib, platform::formatGuid(LIBID_CalcLib));

  struct Case {
    WORD major, minor;
    LCID lcid;
    HRESULT expected;
  };
  const Case cases[] = {{6, 0, 0x0409, S_OK}, {6, 0, 0x0804, S_OK}, {5, 0, 0x0409, TYPE_E_LIBNOTREGISTERED},
                        {6, 1, 0x0409, TYPE_E_LIBNOTREGISTERED}};
  for (const Case& c : cases) {
    ComPtr<ITypeLib> loaded;
    EXPECT_EQ(LoadRegTypeLib(LIBID_CalcLib, c.major, c.minor, c.lcid, loaded.put()), c.expected);
    EXPECT_EQ(static_cast<bool>(loaded), c.expected == S_OK);
  }

  // Registering again at every start changes nothing on disk.
  struct stat before {};
  stat(platform::registryFilePath().c_str(), &before);
  ASSERT_EQ(RegisterTypeLib(lib.get(), calcModule().c_str(), u"/help"), S_OK);
  struct stat after {};
  stat(platform::registryFilePath().c_str(), &after);
  EXPECT_EQ(after.st_ino, before.st_ino);

  EXPECT_EQ(UnRegisterTypeLib(LIBID_CalcLib, 6, 0, 0x0409, SYS_WIN64), S_OK);
  ComPtr<ITypeLib> gone;
  EXPECT_EQ(LoadRegTypeLib(LIBID_CalcLib, 6, 0, 0x0409, gone.put()), TYPE_E_LIBNOTREGISTERED);
}

TEST(TypeLibRegistrationTest, TwoProcessesRegisteringAtOnce) {
  TempHome home;
  pid_t children[2];
  for (int which = 0; which < 2; ++which) {
    children[which] = fork();
    ASSERT_GE(children[which], 0);
    if (children[which] == 0) {
      ComPtr<ITypeLib> lib;
      HRESULT hr = which == 0 ? LoadTypeLib(calcModule().c_str(), lib.put())
                              : platform::createTypeLib(&otherLibrary(), lib.put());
      int failures = 0;
      for (int round = 0; SUCCEEDED(hr) && round < 20; ++round) {
        std::u16string path = calcModule() + (round % 2 ? u"" : u"?") + std::u16string(1, u'0' + which);
        if (FAILED(RegisterTypeLib(lib.get(), path.c_str(), nullptr))) ++failures;
      }
      _exit(FAILED(hr) ? 100 : failures);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::u16string calcPath, otherPath;
  EXPECT_TRUE(platform::registryReadString(
      HKEY_CLASSES_ROOT, u"TypeLib\\" + platform::formatGuid(LIBID_CalcLib) + u"\\6.0\\409\\win64", u"", &calcPath));
  EXPECT_TRUE(platform::registryReadString(
      HKEY_CLASSES_ROOT, u"TypeLib\\" + platform::formatGuid(otherLibrary().libid) + u"\\1.2\\0\\win64", u"",
      &otherPath));
  EXPECT_EQ(calcPath, calcModule() + u"0");
  EXPECT_EQ(otherPath, calcModule() + u"1");
}

TEST(TypeLibRegistrationTest, UnwritableRegistryFailsCleanly) {
  TempHome home;
  // A file where the configuration folder should be: nothing can be made below it.
  std::string blocker = home.path() + "/blocker";
  std::ofstream(blocker) << "x";
  setenv("XDG_CONFIG_HOME", (blocker + "/config").c_str(), 1);
  ComPtr<ITypeLib> lib;
  ASSERT_EQ(LoadTypeLib(calcModule().c_str(), lib.put()), S_OK);
  EXPECT_EQ(RegisterTypeLib(lib.get(), calcModule().c_str(), nullptr), E_ACCESSDENIED);
  ComPtr<ITypeLib> loaded;
  EXPECT_EQ(LoadRegTypeLib(LIBID_CalcLib, 6, 0, 0, loaded.put()), TYPE_E_LIBNOTREGISTERED);
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(key, nullptr);
}
