#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "office/shared_type_library.h"
#include "platform/base/guid.h"
#include "platform/registry/registry.h"
#include "platform/registry/tests/temp_home.h"

namespace {

// {5C0E7A21-9B44-4F3A-8D2E-1A6B7C8D9E01}
constexpr GUID kLibraryId = {0x5C0E7A21, 0x9B44, 0x4F3A, {0x8D, 0x2E, 0x1A, 0x6B, 0x7C, 0x8D, 0x9E, 0x01}};
// {5C0E7A22-9B44-4F3A-8D2E-1A6B7C8D9E01}
constexpr GUID kInterfaceId = {0x5C0E7A22, 0x9B44, 0x4F3A, {0x8D, 0x2E, 0x1A, 0x6B, 0x7C, 0x8D, 0x9E, 0x01}};

// A library of one dispatch interface, version 2.10, locale 0x0409.
const platform::TypeLibDesc& testLibrary() {
  static const platform::TypeLibDesc table = [] {
    platform::TypeLibDesc desc;
    desc.libid = kLibraryId;
    desc.name = u"RegTest";
    desc.majorVersion = 2;
    desc.minorVersion = 10;
    desc.lcid = 0x0409;
    platform::TypeDesc type;
    type.kind = TKIND_DISPATCH;
    type.guid = kInterfaceId;
    type.name = u"IRegTest";
    type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
    desc.types.push_back(type);
    return desc;
  }();
  return table;
}

const std::u16string kVersionKey = u"TypeLib\\" + platform::formatGuid(kLibraryId) + u"\\2.a";

std::u16string readValue(const std::u16string& path) {
  std::u16string value;
  return platform::registryReadString(HKEY_CLASSES_ROOT, path, u"", &value) ? value : u"<missing>";
}

// What identifies one version of the registry file on disk.
struct FileVersion {
  ino_t inode = 0;
  timespec modified{};
  std::string content;

  static FileVersion of(const std::string& path) {
    FileVersion version;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return version;
    version.inode = info.st_ino;
    version.modified = info.st_mtim;
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    version.content = bytes.str();
    return version;
  }
  bool operator==(const FileVersion& other) const {
    return inode == other.inode && modified.tv_sec == other.modified.tv_sec &&
           modified.tv_nsec == other.modified.tv_nsec && content == other.content;
  }
};

TEST(TypeLibraryRegistrationTest, RegistersWhenMissingOrElsewhereOnly) {
  enum class Before { Nothing, DropInterfaceEntry };
  struct Step {
    Before before;
    std::u16string path;
    HRESULT expected;
    bool fileRewritten;
  };
  const Step steps[] = {
      {Before::Nothing, u"/opt/a/libmod.so", S_OK, true},
      {Before::Nothing, u"/opt/a/libmod.so", S_FALSE, false},  // a second load
      {Before::Nothing, u"/opt/b/libmod.so", S_OK, true},      // registered with another path
      {Before::Nothing, u"/opt/b/libmod.so", S_FALSE, false},
      {Before::DropInterfaceEntry, u"/opt/b/libmod.so", S_OK, true},  // part of it missing
      {Before::Nothing, u"/opt/b/libmod.so", S_FALSE, false},
  };
  TempHome home;
  const std::string registry = platform::registryFilePath();
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step& step = steps[i];
    SCOPED_TRACE(testing::Message() << "step " << i);
    if (step.before == Before::DropInterfaceEntry) {
      ASSERT_EQ(RegDeleteTreeW(HKEY_CLASSES_ROOT, (u"Interface\\" + platform::formatGuid(kInterfaceId)).c_str()),
                ERROR_SUCCESS);
    }
    const FileVersion before = FileVersion::of(registry);
    EXPECT_EQ(qmx::registerTypeLibrary(testLibrary(), step.path.c_str()), step.expected);
    EXPECT_EQ(!(FileVersion::of(registry) == before), step.fileRewritten);
    EXPECT_EQ(readValue(kVersionKey + u"\\409\\win64"), step.path);
    EXPECT_EQ(readValue(kVersionKey + u"\\HELPDIR"), step.path);
    EXPECT_EQ(readValue(u"Interface\\" + platform::formatGuid(kInterfaceId) + u"\\TypeLib"),
              platform::formatGuid(kLibraryId));
  }
}

TEST(TypeLibraryRegistrationTest, RefusesAnEmptyPathAndKeepsLongPathsWhole) {
  TempHome home;
  EXPECT_EQ(qmx::registerTypeLibrary(testLibrary(), nullptr), E_INVALIDARG);
  EXPECT_EQ(qmx::registerTypeLibrary(testLibrary(), u""), E_INVALIDARG);
  EXPECT_EQ(readValue(kVersionKey + u"\\409\\win64"), u"<missing>");

  // The help folder travels in a buffer of 260 units; the path itself whole.
  const std::u16string longPath = u"/" + std::u16string(300, u'd') + u"/libmod.so";
  EXPECT_EQ(qmx::registerTypeLibrary(testLibrary(), longPath.c_str()), S_OK);
  EXPECT_EQ(readValue(kVersionKey + u"\\409\\win64"), longPath);
  EXPECT_EQ(readValue(kVersionKey + u"\\HELPDIR"), longPath.substr(0, 259));
  EXPECT_EQ(qmx::registerTypeLibrary(testLibrary(), longPath.c_str()), S_FALSE);
}

TEST(TypeLibraryRegistrationTest, OfManyLoadersAtOnceOneRegisters) {
  TempHome home;
  constexpr int kLoaders = 8;
  std::vector<HRESULT> results(kLoaders, E_FAIL);
  std::atomic<bool> go{false};
  std::vector<std::thread> loaders;
  for (int i = 0; i < kLoaders; ++i)
    loaders.emplace_back([&, i] {
      while (!go.load()) std::this_thread::yield();
      results[i] = qmx::registerTypeLibrary(testLibrary(), u"/opt/a/libmod.so");
    });
  go = true;
  for (std::thread& loader : loaders) loader.join();
  int registered = 0, found = 0;
  for (HRESULT result : results) {
    registered += result == S_OK;
    found += result == S_FALSE;
  }
  EXPECT_EQ(registered, 1);
  EXPECT_EQ(found, kLoaders - 1);
}

TEST(TypeLibraryRegistrationTest, AnUnwritableRegistryFailsCleanly) {
  TempHome home;
  // A configuration folder below a plain file can be made by nobody, root included.
  const std::string blocker = home.path() + "/file";
  std::ofstream(blocker) << "x";
  setenv("XDG_CONFIG_HOME", (blocker + "/config").c_str(), 1);
  EXPECT_TRUE(FAILED(qmx::registerTypeLibrary(testLibrary(), u"/opt/a/libmod.so")));
  EXPECT_EQ(readValue(kVersionKey + u"\\409\\win64"), u"<missing>");
}

TEST(TypeLibraryRegistrationTest, TheSharedLibraryIsQmx60) {
  const platform::TypeLibDesc& table = qmx::sharedTypeLibrary();
  EXPECT_EQ(platform::formatGuid(table.libid), u"{4A1D9D13-2EC6-495B-A5B5-848228E0A1CE}");
  EXPECT_EQ(table.name, u"QMX");
  EXPECT_EQ(table.doc, u"Velmarin Office 6.0 Object Library");
  EXPECT_EQ(table.majorVersion, 6);
  EXPECT_EQ(table.minorVersion, 0);
  EXPECT_EQ(table.lcid, 0x0409u);
  EXPECT_EQ(QzTypeLibTable(), &table);
}

}  // namespace
