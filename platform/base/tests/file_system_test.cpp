#include "platform/base/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/base/codepage.h"
#include "platform/base/error.h"
#include "platform/base/hresult.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder under the test's temporary area, removed afterwards.
class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* root = std::getenv("OFFICE_TEST_TMP");
    std::string base = root != nullptr ? root : fs::temp_directory_path().string();
    fs::create_directories(base);
    std::string pattern = base + "/fsXXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(m_dir, ignored);
  }
  std::u16string wide(const std::string& relative) const { return platform::fromUtf8(m_dir + "/" + relative); }
  void writeFile(const std::string& relative, const std::string& text) const {
    std::ofstream(m_dir + "/" + relative, std::ios::binary) << text;
  }
  std::string m_dir;
};

TEST_F(FileSystemTest, AttributesFollowTheEntry) {
  writeFile("plain.txt", "x");
  writeFile(".hidden", "x");
  writeFile("locked.txt", "x");
  fs::create_directory(m_dir + "/sub");
  chmod((m_dir + "/locked.txt").c_str(), 0444);
  struct Case {
    std::string name;
    DWORD expected;
  };
  const Case cases[] = {
      {"plain.txt", FILE_ATTRIBUTE_NORMAL},
      {".hidden", FILE_ATTRIBUTE_HIDDEN},
      {"locked.txt", FILE_ATTRIBUTE_READONLY},
      {"sub", FILE_ATTRIBUTE_DIRECTORY},
      {"sub/", FILE_ATTRIBUTE_DIRECTORY},
      {"missing", INVALID_FILE_ATTRIBUTES},
  };
  for (const Case& c : cases) EXPECT_EQ(GetFileAttributesW(wide(c.name).c_str()), c.expected) << c.name;
  // Backslashes are separators too.
  std::u16string backslashed = wide("sub");
  backslashed.back() = u'b';
  backslashed[backslashed.size() - 4] = u'\\';
  EXPECT_EQ(GetFileAttributesW(backslashed.c_str()), FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(FileSystemTest, ReadOnlyCanBeSetAndCleared) {
  writeFile("f", "x");
  const std::u16string path = wide("f");
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(GetFileAttributesW(path.c_str()), FILE_ATTRIBUTE_READONLY);
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetFileAttributesW(path.c_str()), FILE_ATTRIBUTE_NORMAL);
  EXPECT_FALSE(SetFileAttributesW(wide("missing").c_str(), FILE_ATTRIBUTE_NORMAL));
}

TEST_F(FileSystemTest, FindListsMatchingEntries) {
  writeFile("a.txt", "12345");
  writeFile("b.TXT", "1");
  writeFile("c.doc", "1");
  fs::create_directory(m_dir + "/d");
  struct Case {
    std::string pattern;
    std::set<std::u16string> expected;
  };
  const Case cases[] = {
      {"*.txt", {u"a.txt", u"b.TXT"}},
      {"*.*", {u".", u"..", u"a.txt", u"b.TXT", u"c.doc", u"d"}},
      {"?.doc", {u"c.doc"}},
      {"none*", {}},
  };
  for (const Case& c : cases) {
    WIN32_FIND_DATAW data{};
    std::set<std::u16string> found;
    HANDLE find = FindFirstFileW(wide(c.pattern).c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
      do {
        found.insert(data.cFileName);
        if (std::u16string(data.cFileName) == u"a.txt") {
          EXPECT_EQ(data.nFileSizeLow, 5u);
          EXPECT_NE(data.ftLastWriteTime.dwHighDateTime, 0u);
        }
      } while (FindNextFileW(find, &data));
      EXPECT_TRUE(FindClose(find));
    }
    EXPECT_EQ(found, c.expected) << c.pattern;
  }
  WIN32_FIND_DATAW data{};
  EXPECT_EQ(FindFirstFileW(wide("nofolder/*").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST(FileTimeTest, DosDateTimeAndLocalShift) {
  // 2005-12-25 13:45:30 UTC.
  const FILETIME time = platform::fileTimeFromUnix(1135518330, 0);
  WORD date = 0, clock = 0;
  ASSERT_TRUE(FileTimeToDosDateTime(&time, &date, &clock));
  EXPECT_EQ(date, ((2005 - 1980) << 9) | (12 << 5) | 25);
  EXPECT_EQ(clock, (13 << 11) | (45 << 5) | 15);
  const FILETIME early = platform::fileTimeFromUnix(0, 0);  // 1970: before DOS dates
  EXPECT_FALSE(FileTimeToDosDateTime(&early, &date, &clock));

  setenv("TZ", "UTC-8", 1);
  tzset();
  FILETIME local{};
  ASSERT_TRUE(FileTimeToLocalFileTime(&time, &local));
  const auto ticks = [](FILETIME t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  EXPECT_EQ(ticks(local) - ticks(time), 8ULL * 3600 * 10000000);
  unsetenv("TZ");
  tzset();
}

TEST_F(FileSystemTest, CopyMoveDeleteAndFolders) {
  writeFile("src", "content");
  const std::u16string src = wide("src"), copy = wide("copy"), moved = wide("moved");
  ASSERT_TRUE(CopyFileW(src.c_str(), copy.c_str(), TRUE));
  EXPECT_FALSE(CopyFileW(src.c_str(), copy.c_str(), TRUE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  EXPECT_TRUE(CopyFileW(src.c_str(), copy.c_str(), FALSE));
  std::ifstream in(m_dir + "/copy");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "content");

  EXPECT_FALSE(MoveFileW(src.c_str(), copy.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  ASSERT_TRUE(MoveFileW(src.c_str(), moved.c_str()));
  EXPECT_EQ(GetFileAttributesW(src.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(DeleteFileW(moved.c_str()));
  EXPECT_FALSE(DeleteFileW(moved.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

  EXPECT_TRUE(CreateDirectoryW(wide("one").c_str(), nullptr));
  EXPECT_FALSE(CreateDirectoryW(wide("one").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(CreateDirectoryW(wide("x/y").c_str(), nullptr));  // one level only
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(DeleteFileW(wide("one").c_str()));
  EXPECT_TRUE(RemoveDirectoryW(wide("one").c_str()));
  EXPECT_FALSE(RemoveDirectoryW(wide("one").c_str()));
}

TEST_F(FileSystemTest, CurrentAndTemporaryFolders) {
  WCHAR saved[4096];
  ASSERT_GT(GetCurrentDirectoryW(4096, saved), 0u);
  ASSERT_TRUE(SetCurrentDirectoryW(platform::fromUtf8(m_dir).c_str()));
  WCHAR now[4096];
  const DWORD length = GetCurrentDirectoryW(4096, now);
  EXPECT_EQ(std::u16string(now, length), platform::fromUtf8(fs::canonical(m_dir).string()));
  WCHAR tiny[2];
  EXPECT_EQ(GetCurrentDirectoryW(2, tiny), length + 1);  // the size needed
  EXPECT_FALSE(SetCurrentDirectoryW(wide("missing").c_str()));
  ASSERT_TRUE(SetCurrentDirectoryW(saved));

  setenv("TMPDIR", m_dir.c_str(), 1);
  WCHAR temp[MAX_PATH];
  const DWORD tempLength = GetTempPathW(MAX_PATH, temp);
  unsetenv("TMPDIR");
  EXPECT_EQ(std::u16string(temp, tempLength), platform::fromUtf8(m_dir + "/"));

  WCHAR name[MAX_PATH];
  const UINT number = GetTempFileNameW(platform::fromUtf8(m_dir).c_str(), u"abcd", 0, name);
  ASSERT_NE(number, 0u);
  const std::u16string made = name;
  EXPECT_EQ(made.substr(0, m_dir.size() + 4), platform::fromUtf8(m_dir + "/abc"));
  EXPECT_EQ(made.substr(made.size() - 4), u".tmp");
  EXPECT_EQ(GetFileAttributesW(name), FILE_ATTRIBUTE_NORMAL);  // the file exists
  WCHAR second[MAX_PATH];
  EXPECT_NE(GetTempFileNameW(platform::fromUtf8(m_dir).c_str(), u"abcd", 0, second), 0u);
  EXPECT_NE(std::u16string(second), made);
  EXPECT_EQ(GetTempFileNameW(platform::fromUtf8(m_dir).c_str(), u"q", 0x1F, second), 0x1Fu);
  EXPECT_EQ(std::u16string(second), platform::fromUtf8(m_dir + "/q1F.tmp"));
}

}  // namespace
