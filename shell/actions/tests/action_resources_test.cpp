#include "shell/actions/action_resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/base/com_ptr.h"
#include "shell/actions/ugs_data.h"
#include "shell/app/application.h"
#include "shell/app/shell_application.h"
#include "shell/host/folder_helpers.h"

namespace qmx {
namespace {

namespace fs = std::filesystem;

// The office module's folder answer, and what it was asked.
std::u16string g_folder;
HRESULT g_result = S_OK;
std::vector<std::vector<int>> g_calls;

HRESULT fakeDir(int kind, int language, int withRoot, WCHAR* buffer, int size) {
  g_calls.push_back({kind, language, withRoot});
  if (FAILED(g_result)) return g_result;
  const size_t n = std::min<size_t>(g_folder.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, g_folder.data(), n * sizeof(WCHAR));
  buffer[n] = 0;
  return S_OK;
}

class ActionResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("OFFICE_TEST_TMP");
    m_dir = fs::path(base ? base : fs::temp_directory_path().string()) / "action_resources" / "ugs";
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    std::ofstream(m_dir / "zyd.ugs") << "P 16 16 0\n";
    std::ofstream(m_dir / "zyd.ugm") << "FileNew P 0\nFileOpen P 1\n";
    const std::string text = m_dir.string();  // no '/' at the end: the helper adds it
    g_folder.assign(text.begin(), text.end());
    g_result = S_OK;
    g_calls.clear();
    shell::OfficeModuleFunctions functions;
    functions.GetDirInfo = fakeDir;
    shell::setOfficeModuleFunctions(functions);
    m_shellApp = shell::TShellApplication::Create(m_application, nullptr);
  }
  void TearDown() override {
    UGSDataLayerEnd(m_shellApp);
    m_shellApp->Release();
    shell::setOfficeModuleFunctions({});
  }
  INT indexOf(const char16_t* identifier, HRESULT expected = S_OK) {
    platform::ComPtr<IImageManager> manager;
    EXPECT_EQ(m_shellApp->QueryInterface(IID_IImageManager, manager.putVoid()), S_OK);
    INT index = -2;
    if (manager) {
      EXPECT_EQ(manager->GetImageIndex(u"zyd", identifier, &index), expected);
    }
    return index;
  }

  fs::path m_dir;
  shell::Application m_application;
  shell::TShellApplication* m_shellApp = nullptr;
};

TEST_F(ActionResourcesTest, ApplicationAnswersImagesFromTheModulesUgsFolder) {
  platform::ComPtr<IImageManager> none;
  EXPECT_EQ(m_shellApp->QueryInterface(IID_IImageManager, none.putVoid()), E_NOINTERFACE);
  UGSDataLayerStart(m_shellApp);
  ASSERT_NE(UGSStorage(), nullptr);
  EXPECT_TRUE(g_calls.empty());  // asked at the first request, not before
  EXPECT_EQ(indexOf(u"fileopen"), 1);
  EXPECT_EQ(indexOf(u"FileNew"), 0);
  EXPECT_EQ(indexOf(u"Missing"), -1);
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0], (std::vector<int>{8, -1, -1}));
  // The image lists read the same storage.
  EXPECT_EQ(UGSStorage()->ImageCount(u"zyd", 16, 16), 2);

  UGSDataLayerEnd(m_shellApp);
  EXPECT_EQ(UGSStorage(), nullptr);
  EXPECT_EQ(m_shellApp->QueryInterface(IID_IImageManager, none.putVoid()), E_NOINTERFACE);
}

TEST_F(ActionResourcesTest, FolderErrorGivesUnexpectedOnce) {
  g_result = E_FAIL;
  UGSDataLayerStart(m_shellApp);
  EXPECT_EQ(indexOf(u"fileopen", E_UNEXPECTED), -1);
  // The folder is not asked again: the storage stays empty.
  g_result = S_OK;
  EXPECT_EQ(indexOf(u"fileopen"), -1);
  EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(ActionResourcesTest, GivenFolderAndNoApplication) {
  const std::string text = m_dir.string() + "/";
  UGSDataLayerStart(nullptr, [&] { return std::u16string(text.begin(), text.end()); });
  ASSERT_NE(UGSStorage(), nullptr);
  EXPECT_EQ(UGSStorage()->GetImageIndex(u"zyd", u"FILEOPEN"), 1);
  EXPECT_TRUE(g_calls.empty());
  UGSDataLayerEnd(nullptr);
  EXPECT_EQ(UGSStorage(), nullptr);
}

}  // namespace
}  // namespace qmx
