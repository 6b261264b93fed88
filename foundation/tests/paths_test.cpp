#include "foundation/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

#include "foundation/file_wrappers.h"
#include "foundation/folders.h"
#include "platform/base/codepage.h"

namespace {

namespace fs = std::filesystem;

constexpr HRESULT kFail = E_FAIL;

// The search record keeps its 32-bit fields around the 256-unit name.
static_assert(sizeof(XFindDataW) == 4 + 4 + 512 + 4);
static_assert(offsetof(XFindDataW, name) == 8);
static_assert(offsetof(XFindDataW, attributes) == 520);

std::string narrow(const std::u16string& text) { return platform::toUtf8(text); }

TEST(PathsTest, StandardForm) {
  struct Case {
    std::u16string path;
    HRESULT result;
    std::u16string expected;
    int absolute;
  };
  const Case cases[] = {
      {u"C:\\a\\.\\b\\..\\c.txt", S_OK, u"C:/a/c.txt", 1},
      {u"a/b/../c", S_OK, u"./a/c", 0},
      {u"../x", S_OK, u"./../x", 0},
      {u"../../x/../y", S_OK, u"./../../y", 0},
      {u"a/b/..", S_OK, u"./a/b/..", 0},
      {u"/home/u/a/../b", S_OK, u"/home/u/b", 1},
      {u"/..", S_OK, u"/..", 1},
      {u"C:/A/.../", S_OK, u"C:/A/.../", 1},
      {u"C:x", S_OK, u"C:./x", 0},
      {u"", S_OK, u"./", 0},
      {u"C:/a//b", kFail, u"", 0},
      {u"\\\\server\\share", kFail, u"", 0},
      {u"/../x", kFail, u"", 0},
  };
  for (const Case& c : cases) {
    WCHAR out[MAX_PATH] = {};
    int absolute = -1;
    EXPECT_EQ(_XStdPath(out, c.path.c_str(), &absolute), c.result) << narrow(c.path);
    if (c.result != S_OK) continue;
    EXPECT_EQ(std::u16string(out), c.expected) << narrow(c.path);
    EXPECT_EQ(absolute, c.absolute) << narrow(c.path);
  }
  WCHAR out[MAX_PATH];
  EXPECT_EQ(_XStdPath(out, nullptr, nullptr), E_FAIL);
  EXPECT_EQ(_XStdPath(out, u"/x", nullptr), S_OK);
}

TEST(PathsTest, LongResultsFailWithoutOverrun) {
  // A guard area after the buffer shows that nothing is written past it.
  struct Guarded {
    WCHAR buffer[MAX_PATH];
    WCHAR guard[64];
  } area;
  const std::u16string fits = u"/" + std::u16string(258, u'a');       // 259 units
  const std::u16string tooLong = u"/" + std::u16string(259, u'a');    // 260 units
  const std::u16string resolvesShort = u"/" + std::u16string(300, u'b') + u"/../c";
  struct Case {
    std::u16string path;
    HRESULT result;
  };
  const Case cases[] = {{fits, S_OK}, {tooLong, E_FAIL}, {resolvesShort, S_OK}};
  for (const Case& c : cases) {
    std::fill(std::begin(area.guard), std::end(area.guard), u'#');
    EXPECT_EQ(_XStdPath(area.buffer, c.path.c_str(), nullptr), c.result) << c.path.size();
    for (WCHAR ch : area.guard) ASSERT_EQ(ch, u'#');
  }
  std::fill(std::begin(area.guard), std::end(area.guard), u'#');
  EXPECT_EQ(_XRelativePathToAbsolutePath(u"C:/docs", std::u16string(270, u'x').c_str(), area.buffer), E_FAIL);
  EXPECT_EQ(_XAbsolutePathToRelativePath(u"C:/a", (u"C:/a/" + std::u16string(270, u'x')).c_str(), area.buffer),
            E_FAIL);
  for (WCHAR ch : area.guard) ASSERT_EQ(ch, u'#');
  // Long inputs with a short result give it.
  const std::u16string deep = u"/" + std::u16string(300, u'a');
  ASSERT_EQ(_XAbsolutePathToRelativePath((deep + u"/b").c_str(), (deep + u"/c").c_str(), area.buffer), S_OK);
  EXPECT_EQ(std::u16string(area.buffer), u"../c");
}

// Generated paths of separators, dots and letters, half of them behind a
// drive: the standard form never overruns, is stable when applied again and
// compares equal to itself. (A colon elsewhere would read as a drive when a
// form starting "/:" is read again.)
TEST(PathsTest, StandardFormIsStable) {
  std::mt19937 generator(12345);
  const char16_t alphabet[] = {u'/', u'\\', u'.', u'.', u'.', u'a', u'B', u'c', u'd', u'e', u'f'};
  int formed = 0;
  for (int round = 0; round < 20000; ++round) {
    std::u16string path;
    for (size_t length = generator() % 300; path.size() < length;) {
      const char16_t ch = alphabet[generator() % std::size(alphabet)];
      // Mostly no two separators in a row, so that most paths have a form.
      const bool separator = ch == u'/' || ch == u'\\';
      if (separator && !path.empty() && (path.back() == u'/' || path.back() == u'\\') && generator() % 50 != 0)
        continue;
      path += ch;
    }
    if (generator() % 2 == 0) path = u"C:" + path;
    struct Guarded {
      WCHAR buffer[MAX_PATH];
      WCHAR guard[8];
    } once{}, twice{};
    std::fill(std::begin(once.guard), std::end(once.guard), u'#');
    int absolute = -1;
    if (_XStdPath(once.buffer, path.c_str(), &absolute) != S_OK) {
      for (WCHAR ch : once.guard) ASSERT_EQ(ch, u'#');
      continue;
    }
    for (WCHAR ch : once.guard) ASSERT_EQ(ch, u'#');
    ++formed;
    int again = -1;
    ASSERT_EQ(_XStdPath(twice.buffer, once.buffer, &again), S_OK) << narrow(path);
    EXPECT_EQ(std::u16string(twice.buffer), std::u16string(once.buffer)) << narrow(path);
    EXPECT_EQ(again, absolute);
    EXPECT_EQ(_XCmpPath(path.c_str(), once.buffer), 1) << narrow(path);
  }
  EXPECT_GT(formed, 2000) << "enough generated paths have a form";
}

TEST(PathsTest, Comparison) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    int equal;
  };
  const Case cases[] = {
      {u"C:/A/B.TXT", u"c:\\a\\b.txt", 1},
      {u"C:/a", u"C:/a/", 0},
      {u"a/./b", u"a\\b", 1},
      {u"C:/a", u"C:/ab", 0},
      {u"C:/a//b", u"C:/a//b", 0},  // no standard form
  };
  for (const Case& c : cases) EXPECT_EQ(_XCmpPath(c.a, c.b), c.equal) << narrow(c.a) << " " << narrow(c.b);
  EXPECT_EQ(_XCmpPath(nullptr, u"a"), 0);
}

TEST(PathsTest, RelativeToAbsolute) {
  struct Case {
    const char16_t* base;
    const char16_t* path;
    HRESULT result;
    std::u16string expected;
  };
  const Case cases[] = {
      {u"C:/docs", u"../img/p.png", S_OK, u"C:/img/p.png"},
      {u"C:/docs/", u"./a/b.txt", S_OK, u"C:/docs/a/b.txt"},
      {u"/home/u", u"x", S_OK, u"/home/u/x"},
      {u"docs", u"x", E_FAIL, u""},
      {u"C:/docs", u"../../x", E_FAIL, u""},
      {u"anything", u"D:\\abs\\.\\p", S_OK, u"D:/abs/p"},
      {nullptr, u"/abs", S_OK, u"/abs"},
  };
  for (const Case& c : cases) {
    WCHAR out[MAX_PATH] = {};
    EXPECT_EQ(_XRelativePathToAbsolutePath(c.base, c.path, out), c.result) << narrow(c.path);
    if (c.result == S_OK) {
      EXPECT_EQ(std::u16string(out), c.expected) << narrow(c.path);
    }
  }
  WCHAR out[MAX_PATH];
  EXPECT_EQ(_XRelativePathToAbsolutePath(u"C:/docs", nullptr, out), E_FAIL);
}

TEST(PathsTest, AbsoluteToRelative) {
  struct Case {
    const char16_t* base;
    const char16_t* path;
    HRESULT result;
    std::u16string expected;
  };
  const Case cases[] = {
      {u"C:/a/b", u"C:/a/x/y.png", S_OK, u"../x/y.png"},
      {u"C:/a", u"C:/a/x", S_OK, u"x"},
      {u"C:/a/b", u"C:/a", S_OK, u"../"},
      {u"c:\\A\\", u"C:/a/x", S_OK, u"x"},
      {u"C:/ab", u"C:/a/x", S_OK, u"../a/x"},
      {u"/home/u/docs", u"/home/u/pics/p.png", S_OK, u"../pics/p.png"},
      {u"D:/a", u"C:/a/x", E_FAIL, u""},
      {u"C:/a", u"/a/x", E_FAIL, u""},
      {u"a", u"C:/a/x", E_FAIL, u""},
  };
  for (const Case& c : cases) {
    WCHAR out[MAX_PATH] = {};
    EXPECT_EQ(_XAbsolutePathToRelativePath(c.base, c.path, out), c.result) << narrow(c.base) << " " << narrow(c.path);
    if (c.result == S_OK) {
      EXPECT_EQ(std::u16string(out), c.expected) << narrow(c.base) << " " << narrow(c.path);
    }
  }
  WCHAR out[MAX_PATH];
  EXPECT_EQ(_XAbsolutePathToRelativePath(nullptr, u"C:/a", out), E_FAIL);
}

// A fresh folder under the test's temporary area.
class FileTestFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* root = std::getenv("OFFICE_TEST_TMP");
    std::string base = root != nullptr ? root : fs::temp_directory_path().string();
    fs::create_directories(base);
    std::string pattern = base + "/pathsXXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(m_dir, ignored);
  }
  std::u16string wide(const std::string& relative) const { return platform::fromUtf8(m_dir + "/" + relative); }
  std::string m_dir;
};

TEST_F(FileTestFolder, ExistenceTests) {
  std::ofstream(m_dir + "/file.txt") << "x";
  std::ofstream(m_dir + "/locked.txt") << "x";
  chmod((m_dir + "/locked.txt").c_str(), 0444);
  fs::create_directory(m_dir + "/dir");
  struct Case {
    std::string name;
    int dir, file, path, readOnly;
  };
  const Case cases[] = {
      {"file.txt", 0, 1, 1, 0},
      {"locked.txt", 0, 1, 1, 1},
      {"dir", 1, 0, 1, 0},
      {"missing", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const std::u16string path = wide(c.name);
    EXPECT_EQ(_XIsDirExist(path.c_str()), c.dir) << c.name;
    EXPECT_EQ(_XIsFileExist(path.c_str()), c.file) << c.name;
    EXPECT_EQ(_XIsPathExist(path.c_str()), c.path) << c.name;
    EXPECT_EQ(_XIsReadOnly(path.c_str()), c.readOnly) << c.name;
  }
  EXPECT_EQ(_XIsPathExist(nullptr), 0);
}

std::set<std::u16string> findAll(const std::u16string& pattern, DWORD allowed, bool* gotNull) {
  std::set<std::u16string> names;
  XFindDataW data{};
  void* search = _XFindFirstW(pattern.c_str(), allowed, &data);
  *gotNull = search == nullptr;
  if (search == nullptr) return names;
  do names.insert(data.name);
  while (_XFindNextW(search, &data));
  EXPECT_EQ(_XFindNextW(search, &data), 0);
  _XFindClose(search);
  return names;
}

TEST_F(FileTestFolder, DirectorySearchFiltersByAttributes) {
  fs::create_directory(m_dir + "/only");
  fs::create_directory(m_dir + "/only/s1");
  fs::create_directory(m_dir + "/only/s2");
  fs::create_directory(m_dir + "/mixed");
  std::ofstream(m_dir + "/mixed/f.txt") << "12345";
  std::ofstream(m_dir + "/mixed/.h") << "x";
  fs::create_directory(m_dir + "/mixed/d");
  struct Case {
    std::string pattern;
    DWORD allowed;
    bool null;
    std::set<std::u16string> names;
  };
  const Case cases[] = {
      {"only/*", 0, true, {}},
      {"only/*", 0x10, false, {u".", u"..", u"s1", u"s2"}},
      {"mixed/*.*", 0, false, {u"f.txt"}},
      {"mixed/*", 0x02, false, {u"f.txt", u".h"}},
      {"mixed/*", 0x12, false, {u".", u"..", u"f.txt", u".h", u"d"}},
      {"nofolder/*", 0x1E, true, {}},
  };
  for (const Case& c : cases) {
    bool gotNull = false;
    EXPECT_EQ(findAll(wide(c.pattern), c.allowed, &gotNull), c.names) << c.pattern;
    EXPECT_EQ(gotNull, c.null) << c.pattern;
  }
  XFindDataW data{};
  void* search = _XFindFirstW(wide("mixed/f.txt").c_str(), 0, &data);
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(data.size, 5u);
  EXPECT_EQ(data.timeValid, 1);  // written just now
  EXPECT_EQ(data.attributes, 0x80u);
  _XFindClose(search);
  _XFindClose(nullptr);
}

TEST(IniPathTest, BesideThisModule) {
  std::u16string module = GetOwnModulePath();
  const std::u16string expected = module.substr(0, module.rfind(u'/') + 1) + u"calltrack.xml";
  WCHAR out[MAX_PATH];
  using Entry = WCHAR* (*)(WCHAR*, const WCHAR*);
  for (Entry entry : {_XGetSystemIniPath, _XGetUserIniPath, _XGetApplicationDataPath}) {
    EXPECT_EQ(entry(out, u"calltrack.xml"), out);
    EXPECT_EQ(std::u16string(out), expected);
  }
  // A result that would not fit is the empty text.
  const std::u16string longName(MAX_PATH, u'n');
  out[0] = u'x';
  EXPECT_EQ(_XGetSystemIniPath(out, longName.c_str()), out);
  EXPECT_EQ(out[0], 0);
}

TEST_F(FileTestFolder, WrappersReachTheFileSystem) {
  const std::u16string dir = wide("w"), file = wide("w/f"), copy = wide("w/g"), moved = wide("w/h");
  ASSERT_TRUE(_XCreateDirectoryW(dir.c_str(), nullptr));
  WCHAR name[MAX_PATH];
  ASSERT_NE(_XGetTempFileNameW(dir.c_str(), u"t", 0, name), 0u);
  ASSERT_TRUE(_XMoveFileW(name, file.c_str()));
  ASSERT_TRUE(_XCopyFileW(file.c_str(), copy.c_str(), TRUE));
  ASSERT_TRUE(_XMoveFileW(copy.c_str(), moved.c_str()));
  EXPECT_EQ(_XIsFileExist(moved.c_str()), 1);
  EXPECT_TRUE(_XDeleteFileW(moved.c_str()));
  EXPECT_TRUE(_XDeleteFileW(file.c_str()));
  WCHAR saved[4096];
  ASSERT_GT(_XGetCurrentDirectoryW(4096, saved), 0u);
  EXPECT_TRUE(_XSetCurrentDirectoryW(dir.c_str()));
  EXPECT_TRUE(_XSetCurrentDirectoryW(saved));
  EXPECT_TRUE(_XRemoveDirectoryW(dir.c_str()));
  WCHAR temp[MAX_PATH];
  EXPECT_GT(_XGetTempPathW(MAX_PATH, temp), 0u);
}

}  // namespace
