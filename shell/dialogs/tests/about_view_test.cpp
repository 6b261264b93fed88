#include "shell/dialogs/about_view.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/user/message_box.h"
#include "shell/app/application.h"
#include "shell/controls/qt/tests/qt_test_support.h"
#include "shell/dialogs/about_dialog.h"
#include "shell/dialogs/tests/dialog_source_fakes.h"
#include "shell/forms/form_registry.h"
#include "shell/forms/main_thread.h"
#include "shell/forms/tests/forms_fakes.h"
#include "shell/host/folder_helpers.h"

namespace shell::dialogs {
namespace {

using namespace shell::dialogs::testing;

namespace fs = std::filesystem;

std::u16string g_help;

class AboutViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::qt::testing::app();
    const char* tmp = std::getenv("OFFICE_TEST_TMP");
    folder = fs::path(tmp ? tmp : "/tmp") / "about_view_help";
    fs::remove_all(folder);
    fs::create_directories(folder / "vyn");
    g_help = platform::fromUtf8(folder.string());
    OfficeModuleFunctions module;
    module.GetDirInfo = [](int kind, int, int, WCHAR* buffer, int size) -> HRESULT {
      if (kind != 20 || static_cast<int>(g_help.size()) >= size) return E_FAIL;
      std::copy(g_help.begin(), g_help.end(), buffer);
      buffer[g_help.size()] = 0;
      return S_OK;
    };
    setOfficeModuleFunctions(module);
    SetHelpOpener([this](const std::u16string& page) { opened.push_back(page); });
    SetAboutProgram(u"vyn");
    setShellMainThread();
    RegisterAboutDialog();
    platform::takeMessageBoxCalls();
  }
  void TearDown() override {
    view.reset();
    if (dialog) {
      dialog->SetEventSink(nullptr);
      dialog->Release();
    }
    forms_fakes::pumpMessages();
    UnregisterAboutDialog();
    SetHelpOpener(nullptr);
    SetAboutProgram(u"zyd");
    setOfficeModuleFunctions(OfficeModuleFunctions());
    fs::remove_all(folder);
    platform::takeMessageBoxCalls();
  }
  TAboutDlg* create() {
    EXPECT_EQ(ShowShellDialog(kAboutDialogId, nullptr, &user, &sink, 0, &dialog), S_OK);
    auto* about = dynamic_cast<TAboutDlg*>(dialog);
    if (about) view = std::make_unique<TAboutView>(*about);
    return about;
  }
  fs::path folder;
  std::vector<std::u16string> opened;
  FakeUser user;
  Application application;
  forms_fakes::AnsweringSink sink;
  IShellDialog* dialog = nullptr;
  std::unique_ptr<TAboutView> view;
};

TEST_F(AboutViewTest, TheWidgetsShowTheFormTexts) {
  const struct {
    const char16_t* product;
    const char16_t* version;
    const char* versionText;
    const char* suite;
  } cases[] = {{u"Velmarin Office", u"3.0.1", "(3.0.1)", "Part of Velmarin Office "}, {u"", u"", "()", "Part of  "}};
  for (const auto& c : cases) {
    user.product = c.product;
    user.version = c.version;
    ASSERT_NE(create(), nullptr);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("About Velmarin VYN"));
    EXPECT_EQ(view->versionLabel()->text(), QString::fromUtf8(c.versionText));
    EXPECT_EQ(view->suiteLabel()->text(), QString::fromUtf8(c.suite));
    EXPECT_EQ(view->okButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(view->techSupportButton()->text(), QStringLiteral("&Tech Support..."));
    view.reset();
    dialog->Release();
    dialog = nullptr;
    forms_fakes::pumpMessages();
  }
}

TEST_F(AboutViewTest, TechSupportAndOkGoThroughTheForm) {
  TAboutDlg* about = create();
  ASSERT_NE(about, nullptr);
  view->show();
  QTest::mouseClick(view->techSupportButton(), Qt::LeftButton);
  EXPECT_TRUE(opened.empty());
  auto calls = platform::takeMessageBoxCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, u"Help file doesn't exist or is broken!");
  std::ofstream(folder / "vyn" / "vyn_support.htm") << "<html></html>";
  QTest::mouseClick(view->techSupportButton(), Qt::LeftButton);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], platform::fromUtf8((folder / "vyn" / "vyn_support.htm").string()));

  EXPECT_EQ(about->modalForm().modalResult, 0);
  QTest::mouseClick(view->okButton(), Qt::LeftButton);
  EXPECT_EQ(about->modalForm().modalResult, 1);
  EXPECT_EQ(view->result(), QDialog::Accepted);
  EXPECT_FALSE(view->isVisible());
}

}  // namespace
}  // namespace shell::dialogs
