#include "shell/dialogs/about_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/user/message_box.h"
#include "shell/app/application.h"
#include "shell/dialogs/tests/dialog_source_fakes.h"
#include "shell/forms/form_registry.h"
#include "shell/forms/main_thread.h"
#include "shell/forms/tests/forms_fakes.h"
#include "shell/host/folder_helpers.h"

namespace shell::dialogs {
namespace {

using namespace shell::dialogs::testing;

namespace fs = std::filesystem;

std::u16string g_helpFolder;

class AboutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tmp = std::getenv("OFFICE_TEST_TMP");
    folder = fs::path(tmp ? tmp : "/tmp") / "about_help";
    fs::remove_all(folder);
    fs::create_directories(folder / "zyd");
    g_helpFolder = platform::fromUtf8(folder.string());
    OfficeModuleFunctions module;
    module.GetDirInfo = [](int kind, int, int, WCHAR* buffer, int size) -> HRESULT {
      if (kind != 20 || static_cast<int>(g_helpFolder.size()) >= size) return E_FAIL;
      std::copy(g_helpFolder.begin(), g_helpFolder.end(), buffer);
      buffer[g_helpFolder.size()] = 0;
      return S_OK;
    };
    setOfficeModuleFunctions(module);
    SetHelpOpener([this](const std::u16string& page) { opened.push_back(page); });
    SetAboutProgram(u"zyd");
    setShellMainThread();
    RegisterAboutDialog();
    platform::takeMessageBoxCalls();
  }
  void TearDown() override {
    if (dialog) {
      dialog->SetEventSink(nullptr);
      dialog->Release();
    }
    forms_fakes::pumpMessages();
    UnregisterAboutDialog();
    SetHelpOpener(nullptr);
    setOfficeModuleFunctions(OfficeModuleFunctions());
    fs::remove_all(folder);
    platform::takeMessageBoxCalls();
  }
  TAboutDlg* create(IUnknown* data) {
    EXPECT_EQ(ShowShellDialog(kAboutDialogId, nullptr, data, &sink, 0, &dialog), S_OK);
    return dynamic_cast<TAboutDlg*>(dialog);
  }
  fs::path folder;
  std::vector<std::u16string> opened;
  FakeUser user;
  Application application;
  forms_fakes::AnsweringSink sink;
  IShellDialog* dialog = nullptr;
};

TEST_F(AboutTest, WithoutUserInformationTheFormTextsStay) {
  forms_fakes::PlainObject plain;
  TAboutDlg* about = create(&plain);
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->Caption(), u"About Velmarin ZYD");
  EXPECT_EQ(about->lbVersion.Text, u"(1.0)");
  EXPECT_EQ(about->Label2.Text, u"Part of Velmarin Office");
  INT id = 0;
  dialog->GetId(&id);
  EXPECT_EQ(id, kAboutDialogId);
  dialog->Release();
  dialog = nullptr;
  forms_fakes::pumpMessages();
}

TEST_F(AboutTest, TheProductTextsFillTheLabels) {
  const struct {
    const char16_t* product;
    const char16_t* version;
    const char16_t* versionText;
    const char16_t* suite;
  } cases[] = {{u"Velmarin Office", u"2.1.0.77", u"(2.1.0.77)", u"Part of Velmarin Office "},
               {u"", u"", u"()", u"Part of  "}};
  for (const auto& c : cases) {
    user.product = c.product;
    user.version = c.version;
    TAboutDlg* about = create(&user);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->lbVersion.Text, c.versionText);
    EXPECT_EQ(about->Label2.Text, c.suite);
    dialog->Release();
    dialog = nullptr;
    forms_fakes::pumpMessages();
  }
  user.versionAnswer = E_FAIL;
  TAboutDlg* about = create(&user);
  EXPECT_EQ(about->InitResult(), E_FAIL);
  EXPECT_EQ(about->Label2.Text, u"Part of Velmarin Office");  // the filling stopped
}

TEST_F(AboutTest, TechSupportOpensTheHelpPageOrTellsItIsMissing) {
  TAboutDlg* about = create(&user);
  about->bnTechSupportClick();
  EXPECT_TRUE(opened.empty());
  auto calls = platform::takeMessageBoxCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, u"Help file doesn't exist or is broken!");
  EXPECT_EQ(calls[0].type & 0xF0u, static_cast<UINT>(MB_ICONERROR));
  std::ofstream(folder / "zyd" / "zyd_support.htm") << "<html></html>";
  about->bnTechSupportClick();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], platform::fromUtf8((folder / "zyd" / "zyd_support.htm").string()));
  EXPECT_TRUE(platform::takeMessageBoxCalls().empty());
}

}  // namespace
}  // namespace shell::dialogs
