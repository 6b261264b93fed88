#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "office/folder_paths.h"
#include "office/folders.h"
#include "platform/base/codepage.h"

namespace {

std::u16string w(const std::string& text) { return platform::fromUtf8(text); }
std::string n(const std::u16string& text) { return platform::toUtf8(text); }

bool isDir(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Puts the libraries into a temporary S/<libFolder> and removes S afterwards.
class FolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qmxfoldersXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_base = pattern;
    m_root = m_base + "/S";
    ASSERT_EQ(mkdir(m_root.c_str(), 0700), 0);
  }
  void TearDown() override {
    qmx::overrideModuleFolderForTesting(std::nullopt);
    qmx::forgetLanguageForTesting();
    std::string command = "rm -rf '" + m_base + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  void placeLibrariesIn(const std::string& folder) {
    mkdir((m_root + "/" + folder).c_str(), 0700);
    qmx::overrideModuleFolderForTesting(w(m_root + "/" + folder + "/"));
  }
  std::string dir(int kind, int language, int withRoot = 1) {
    WCHAR buffer[1024] = {};
    EXPECT_EQ(_qmx_GetDirInfo(kind, language, withRoot, buffer, 1024), S_OK);
    return n(buffer);
  }

  std::string m_base;
  std::string m_root;
};

TEST_F(FolderTest, InstallationFoldersBelowNorvale6Root) {
  placeLibrariesIn("Norvale6");
  struct Case {
    int kind;
    int language;
    std::string expected;  // below S, or the whole text when it starts without '/'
  } cases[] = {
      {4, 2052, "/Norvale6/2052/resource/autoshape"},
      {11, 2052, "/Norvale6/cfgs"},
      {12, 2052, "/Norvale6/samples/2052"},
      {17, 2052, "/media/2052/imglib"},
      {19, 2052, "/templates/2052/presentationdesigns"},
      {15, 2052, "/Norvale6/2052/resource/media"},
      {20, 2052, "/help/2052"},
      {1, 2052, ""},
      {3, 0, "/Norvale6/resource"},
      {18, 0, "/templates"},
      {0, 2052, "2052"},
      {0, 0, ""},
  };
  for (const Case& c : cases) {
    const std::string expected =
        c.kind == 0 ? c.expected : m_root + c.expected;
    EXPECT_EQ(dir(c.kind, c.language), expected) << c.kind;
  }
  WCHAR buffer[16] = {};
  EXPECT_EQ(_qmx_GetDirInfo(21, 2052, 1, buffer, 16), E_INVALIDARG);
  EXPECT_EQ(_qmx_GetDirInfo(-1, 2052, 1, buffer, 16), E_INVALIDARG);
  EXPECT_EQ(_qmx_GetDirInfo(2, 2052, 1, nullptr, 16), E_INVALIDARG);
  EXPECT_EQ(_qmx_GetDirInfo(2, 2052, 1, buffer, 0), E_INVALIDARG);
}

TEST_F(FolderTest, RootWithoutNorvale6Component) {
  placeLibrariesIn("bin");
  EXPECT_EQ(dir(2, 2052), m_root + "/bin/Norvale6/2052");
  EXPECT_EQ(qmx::installRootFor(u"/a/NORVALE6/"), u"/a");
  EXPECT_EQ(qmx::installRootFor(u"/a/Norvale7/"), u"/a/Norvale7");
}

TEST_F(FolderTest, FoldersAreCreatedOnlyBelowTheRootAndNeverForKindZero) {
  placeLibrariesIn("Norvale6");
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(m_base.c_str()), 0);
  EXPECT_EQ(dir(0, 2052), "2052");
  EXPECT_FALSE(isDir(m_base + "/2052"));
  EXPECT_EQ(dir(2, 2052, 0), "/Norvale6/2052");
  EXPECT_FALSE(isDir("/Norvale6"));
  ASSERT_EQ(chdir(previous), 0);
  // With the root, the folder is made one level deep when its parent exists.
  EXPECT_EQ(dir(2, 2052), m_root + "/Norvale6/2052");
  EXPECT_TRUE(isDir(m_root + "/Norvale6/2052"));
}

TEST_F(FolderTest, ResultsAreCutAndTerminated) {
  placeLibrariesIn("Norvale6");
  WCHAR buffer[6] = {u'x', u'x', u'x', u'x', u'x', u'x'};
  EXPECT_EQ(_qmx_GetCfgInfo(9, 0, buffer, 5), S_OK);
  EXPECT_EQ(std::u16string(buffer), u"plug");
  EXPECT_EQ(buffer[5], u'x');
  EXPECT_EQ(_qmx_GetDirInfo(0, 2052, 0, buffer, 1), S_OK);
  EXPECT_EQ(buffer[0], 0);
}

TEST_F(FolderTest, ConfigurationFiles) {
  placeLibrariesIn("Norvale6");
  struct Case {
    bool user;
    int kind;
    int withFolder;
    std::string expected;
  } cases[] = {
      {false, 9, 1, m_root + "/Norvale6/addins/plugin.ini"},
      {false, 9, 0, "plugin.ini"},
      {false, 2, 0, "nyxuser.cfg"},
      {false, 0, 1, m_root + "/Norvale6/cfgs/qmx.cfg"},
      {false, -3, 0, "qmx.cfg"},
      {false, 8, 0, "qmxuser.cfg"},
      {true, 2, 0, "vyntb.cfg"},
      {true, 6, 0, "nyxtb.cfg"},
      {true, -1, 0, "qmxuser.cfg"},
  };
  for (const Case& c : cases) {
    WCHAR buffer[1024] = {};
    const HRESULT hr =
        c.user ? _qmx_GetUserCfgInfo(c.kind, 0, c.withFolder, buffer, 1024) : _qmx_GetCfgInfo(c.kind, c.withFolder, buffer, 1024);
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(n(buffer), c.expected) << c.kind;
  }
  WCHAR buffer[8];
  EXPECT_EQ(_qmx_GetCfgInfo(10, 0, buffer, 8), E_INVALIDARG);
  EXPECT_EQ(_qmx_GetUserCfgInfo(7, 0, 0, buffer, 8), E_INVALIDARG);
  EXPECT_EQ(_qmx_GetUserDirInfo(4, 0, buffer, 8), E_INVALIDARG);
}

TEST_F(FolderTest, UserFoldersHangBelowApplicationData) {
  const std::string home = m_base + "/home";
  mkdir(home.c_str(), 0700);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
  WCHAR buffer[1024] = {};
  ASSERT_EQ(_qmx_GetUserDirInfo(3, 0, buffer, 1024), S_OK);
  const std::string backup = n(buffer);
  EXPECT_NE(backup.find("/Velmarin/Norvale6/backup"), std::string::npos);
  EXPECT_TRUE(isDir(backup));
  ASSERT_EQ(_qmx_GetUserCfgInfo(1, 0, 1, buffer, 1024), S_OK);
  EXPECT_EQ(n(buffer), backup.substr(0, backup.size() - 7) + "/vynuser.cfg");
}

TEST(LanguageTest, ParsesLikeAtol) {
  struct Case {
    const char16_t* text;
    long expected;
  } cases[] = {{u"2052", 2052}, {u"  -12x", -12}, {u"+7", 7}, {u"abc", 0}, {u"", 0}, {nullptr, 0}};
  for (const Case& c : cases) EXPECT_EQ(qmx::parseLanguage(c.text), c.expected);
}

TEST(LanguageTest, ReadsTheStagedConfiguration) {
  qmx::forgetLanguageForTesting();
  WCHAR buffer[16] = {};
  ASSERT_EQ(_qmx_GetDirInfo(0, -1, 0, buffer, 16), S_OK);
  EXPECT_EQ(std::u16string(buffer), u"2052");
  qmx::forgetLanguageForTesting();
}

}  // namespace
