#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "office/module.h"
#include "office/shared_type_library.h"
#include "office/tests/module_paths.h"
#include "platform/base/com_ptr.h"
#include "platform/base/guid.h"
#include "platform/registry/registry.h"
#include "platform/registry/tests/temp_home.h"
#include "platform/registry/typelib_registration.h"

// These tests load the built module in a process of their own (the load
// probe), so that its load and unload steps run as they do in a program.
namespace {

using qmx_test::officeModulePath;

struct ProbeRun {
  int status = -1;
  std::vector<std::string> lines;
};

// Runs the probe on the module with the given steps; the probe inherits the
// test's environment, and with it the temporary registry.
ProbeRun runProbe(const std::string& steps = "") {
  const std::string command =
      "'" + std::string(OFFICE_BIN_DIR) + "/qmx10_load_probe' '" + officeModulePath() + "' " + steps;
  ProbeRun run;
  FILE* output = popen(command.c_str(), "r");
  if (output == nullptr) return run;
  char line[64];
  while (std::fgets(line, sizeof line, output) != nullptr) {
    std::string text(line);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    run.lines.push_back(text);
  }
  const int status = pclose(output);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

const std::u16string kPathKey =
    u"TypeLib\\" + platform::formatGuid(LIBID_QMX) + u"\\6.0\\409\\win64";

std::u16string registeredPath() {
  std::u16string value;
  return platform::registryReadString(HKEY_CLASSES_ROOT, kPathKey, u"", &value) ? value : u"";
}

// The registry file's identity and content: a rewrite through a temporary
// and a rename changes the identity even when the content stays.
std::string fileVersion(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return "<none>";
  std::ostringstream version;
  version << info.st_ino << ' ' << info.st_mtim.tv_sec << '.' << info.st_mtim.tv_nsec << '\n'
          << std::ifstream(path, std::ios::binary).rdbuf();
  return version.str();
}

TEST(ModuleLoadTest, LoadRegistersTheLibraryAndASecondLoadLeavesTheRegistryAlone) {
  TempHome home;
  ASSERT_EQ(registeredPath(), u"");
  ASSERT_EQ(runProbe().status, 0);
  const std::u16string path = registeredPath();
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(std::filesystem::equivalent(platform::toUtf8(path), officeModulePath()));
  platform::ComPtr<ITypeLib> lib;
  ASSERT_EQ(LoadRegTypeLib(LIBID_QMX, 6, 0, 0x0409, lib.put()), S_OK);
  ASSERT_EQ(lib->GetTypeInfoCount(), 138u);
  BSTR first = nullptr, last = nullptr;
  ASSERT_EQ(lib->GetDocumentation(0, &first, nullptr, nullptr, nullptr), S_OK);
  ASSERT_EQ(lib->GetDocumentation(137, &last, nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(std::u16string(first), u"QmxControlOLEUsage");
  EXPECT_EQ(std::u16string(last), u"DocumentProperties");
  SysFreeString(first);
  SysFreeString(last);
  lib.reset();

  const std::string registry = platform::registryFilePath();
  const std::string afterFirst = fileVersion(registry);
  ASSERT_EQ(runProbe().status, 0);
  EXPECT_EQ(fileVersion(registry), afterFirst);
}

TEST(ModuleLoadTest, LoadReplacesARegistrationWithAnotherPath) {
  TempHome home;
  {
    platform::ComPtr<ITypeLib> lib;
    ASSERT_EQ(platform::createTypeLib(&qmx::sharedTypeLibrary(), lib.put()), S_OK);
    ASSERT_EQ(RegisterTypeLib(lib.get(), u"/elsewhere/libqmx10.so", u"/elsewhere"), S_OK);
  }
  ASSERT_EQ(registeredPath(), u"/elsewhere/libqmx10.so");
  ASSERT_EQ(runProbe().status, 0);
  const std::u16string path = registeredPath();
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(std::filesystem::equivalent(platform::toUtf8(path), officeModulePath()));
}

TEST(ModuleLoadTest, LoadSucceedsWhenTheRegistryCannotBeWritten) {
  TempHome home;
  const std::string blocker = home.path() + "/file";
  std::ofstream(blocker) << "x";
  setenv("XDG_CONFIG_HOME", (blocker + "/config").c_str(), 1);
  const ProbeRun run = runProbe("initialize terminate");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.lines, (std::vector<std::string>{"00000000", "00000000"}));
}

TEST(ModuleLoadTest, StartAndStopPassThroughToTheXmlLibrary) {
  TempHome home;
  struct Case {
    std::string steps;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // The load step's own start is balanced: nothing is left open.
      {"terminate", {"800401f0"}},
      {"initialize terminate", {"00000000", "00000000"}},
      {"initialize initialize terminate terminate terminate", {"00000000", "00000000", "00000000", "00000000", "800401f0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    const ProbeRun run = runProbe(c.steps);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.lines, c.expected);
  }
}

TEST(ModuleLoadTest, ExportsItsEntryPointsButKeepsItsFolderHelpers) {
  TempHome home;
  void* module = dlopen(officeModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  struct Case {
    const char* name;
    bool exported;
  };
  const Case cases[] = {
      {"_qmx_Initialize", true},       {"_qmx_Terminate", true},         {"QzTypeLibTable", true},
      {"_XGetOSUserPath", false},      {"_XGetOSUserName", false},       {"_XGetOSUserAppDataPath", false},
      {"_XGetOSUserMyDocumentPath", false},
  };
  for (const Case& c : cases) {
    // The folder helpers of the foundation module, which the office module
    // links, answer for a name the office module keeps hidden.
    Dl_info info{};
    void* address = dlsym(module, c.name);
    const bool fromOfficeModule = address != nullptr && dladdr(address, &info) != 0 &&
                                  std::string(info.dli_fname).ends_with("/libqmx10.so");
    EXPECT_EQ(fromOfficeModule, c.exported) << c.name;
  }
  using Table = const platform::TypeLibDesc* (*)();
  auto table = reinterpret_cast<Table>(dlsym(module, "QzTypeLibTable"));
  ASSERT_NE(table, nullptr);
  ASSERT_NE(table(), nullptr);
  EXPECT_EQ(table()->libid, LIBID_QMX);
  EXPECT_EQ(table()->name, u"QMX");
  dlclose(module);
}

}  // namespace
