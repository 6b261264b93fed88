// Template paths over an installation folder and a user templates folder in
// a temporary folder.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/base/codepage.h"
#include "writer/model/options/template_paths.h"
#include "writer/model/options/tests/options_fixture.h"

namespace {

using vyn::optionstest::FakeApplication;
using vyn::optionstest::TempFolder;
using vyn::optionstest::readFile;
using vyn::optionstest::writeFile;

class TemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    install = folder.path() + "/install/templates";
    std::filesystem::create_directories(install);
    writeFile(install + "/normal.xmt", "installed normal");
    writeFile(install + "/builtin.xmt", "builtin");
    vyn::overrideTemplateFolderForTesting(platform::fromUtf8(install));
    userFolder = folder.path() + "/user/模板/vyn";
    setUserFolder(userFolder);
  }
  void TearDown() override { vyn::overrideTemplateFolderForTesting(std::nullopt); }

  void setUserFolder(const std::string& path) {
    platform::ComPtr<Options> options;
    ASSERT_EQ(app.options->QueryInterface(IID_Options, options.putVoid()), S_OK);
    BSTR text = SysAllocString(platform::fromUtf8(path).c_str());
    ASSERT_EQ(options->put_DefaultFilePath(2, text), S_OK);
    SysFreeString(text);
  }
  // GetTemplatePath's answer as UTF-8, or "<null>".
  std::string path(LONG kind, HRESULT expected) {
    BSTR out = reinterpret_cast<BSTR>(1);
    EXPECT_EQ(GetTemplatePath(kind, static_cast<IQVynApp*>(&app), &out), expected) << kind;
    if (out == nullptr) return "<null>";
    std::string text = platform::toUtf8(std::u16string_view(out, SysStringLen(out)));
    SysFreeString(out);
    return text;
  }

  TempFolder folder;
  std::string install, userFolder;
  FakeApplication app;
};

}  // namespace

TEST_F(TemplatesTest, FirstRequestInstallsTheUserCopyOnce) {
  std::string user = userFolder + "/normal.xmt";
  ASSERT_FALSE(std::filesystem::exists(userFolder));
  EXPECT_EQ(path(0, S_OK), user);
  EXPECT_EQ(readFile(user), "installed normal");
  // The user changes the copy; later requests copy nothing.
  writeFile(user, "the user's own");
  writeFile(install + "/normal.xmt", "installed again");
  EXPECT_EQ(path(0, S_OK), user);
  EXPECT_EQ(readFile(user), "the user's own");
}

TEST_F(TemplatesTest, MissingInstallationTemplates) {
  std::filesystem::remove(install + "/normal.xmt");
  std::filesystem::remove(install + "/builtin.xmt");
  EXPECT_EQ(path(0, E_ABORT), "<null>");
  EXPECT_FALSE(std::filesystem::exists(userFolder + "/normal.xmt"));
  EXPECT_EQ(path(1, E_ACCESSDENIED), "<null>");
  std::filesystem::create_directories(userFolder);
  writeFile(userFolder + "/normal.xmt", "user");
  EXPECT_EQ(path(0, S_OK), userFolder + "/normal.xmt");
  EXPECT_EQ(InstallNormalTemplate(static_cast<IQVynApp*>(&app), u"/nowhere/normal.xmt"), E_ACCESSDENIED);
}

TEST_F(TemplatesTest, KindsAndArguments) {
  EXPECT_EQ(path(1, S_OK), install + "/builtin.xmt");
  EXPECT_EQ(path(2, S_OK), "");
  EXPECT_EQ(path(-1, S_OK), "");
  EXPECT_EQ(GetTemplatePath(0, static_cast<IQVynApp*>(&app), nullptr), E_POINTER);
  BSTR out = reinterpret_cast<BSTR>(1);
  EXPECT_EQ(GetTemplatePath(0, nullptr, &out), E_INVALIDARG);
  EXPECT_EQ(out, nullptr);
  app.answersClassName = false;
  EXPECT_EQ(path(0, E_INVALIDARG), "<null>");
  EXPECT_EQ(path(2, E_INVALIDARG), "<null>");
  EXPECT_EQ(InstallNormalTemplate(static_cast<IQVynApp*>(&app), u"/tmp/x/normal.xmt"), E_INVALIDARG);
}

TEST_F(TemplatesTest, EmptyUserFolderGoesToTheInstallation) {
  setUserFolder("");
  EXPECT_EQ(path(0, S_OK), install + "/normal.xmt");
  // A user folder that cannot be made falls back as well.
  writeFile(folder.path() + "/plain-file", "x");
  setUserFolder(folder.path() + "/plain-file/sub");
  EXPECT_EQ(path(0, S_OK), install + "/normal.xmt");
}

TEST_F(TemplatesTest, InstallMakesAbsoluteFoldersWhereTheySay) {
  // Run from a working folder of its own so a folder made relative to it
  // would show.
  TempFolder work;
  char previous[4096] = {};
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(work.path().c_str()), 0);
  std::string target = folder.path() + "/deep/er/normal.xmt";
  HRESULT copied = InstallNormalTemplate(static_cast<IQVynApp*>(&app), platform::fromUtf8(target).c_str());
  bool madeBelowWork = std::filesystem::exists(work.path() + folder.path());
  EXPECT_EQ(chdir(previous), 0);
  EXPECT_EQ(copied, 1);
  EXPECT_EQ(readFile(target), "installed normal");
  EXPECT_FALSE(madeBelowWork);
  // An existing file is replaced by an explicit install.
  writeFile(target, "old");
  EXPECT_EQ(InstallNormalTemplate(static_cast<IQVynApp*>(&app), platform::fromUtf8(target).c_str()), 1);
  EXPECT_EQ(readFile(target), "installed normal");
}

TEST(TemplateFolders, DirectoryPartKeepsTheRoot) {
  struct Case {
    std::u16string path, folder;
  };
  const Case cases[] = {{u"/home/u/t/normal.xmt", u"/home/u/t"},
                        {u"/normal.xmt", u"/"},
                        {u"normal.xmt", u""},
                        {u"rel/normal.xmt", u"rel"},
                        {u"C:\\t\\normal.xmt", u"C:\\t"},
                        {u"/a/b.c/normal.xmt", u"/a/b.c"}};
  for (const Case& c : cases) EXPECT_EQ(vyn::folderOfPath(c.path), c.folder) << platform::toUtf8(c.path);
}
