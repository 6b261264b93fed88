#include "shell/dialogs/template_view.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "shell/app/application.h"
#include "shell/app/string_list.h"
#include "shell/controls/qt/tests/qt_test_support.h"
#include "shell/dialogs/template_dialog.h"
#include "shell/dialogs/tests/dialog_source_fakes.h"
#include "shell/forms/form_registry.h"
#include "shell/forms/main_thread.h"
#include "shell/forms/tests/forms_fakes.h"

namespace shell::dialogs {
namespace {

using namespace shell::dialogs::testing;

namespace fs = std::filesystem;

class TemplateViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::qt::testing::app();
    setShellMainThread();
    RegisterTemplatesDialog();
    const char* tmp = std::getenv("OFFICE_TEST_TMP");
    root = fs::path(tmp ? tmp : "/tmp") / "template_view";
    fs::remove_all(root);
    fs::create_directories(root / "Designs" / "Inner");
    std::ofstream(root / "Designs" / "Plain.pot") << std::string(100, 'x');
    std::ofstream(root / "Designs" / "Inner" / "Deep.dpt") << std::string(2048, 'x');
    templates.folders = {platform::fromUtf8((root / "Designs").string())};
  }
  void TearDown() override {
    view.reset();
    if (dialog) {
      dialog->SetEventSink(nullptr);
      dialog->Release();
    }
    forms_fakes::pumpMessages();
    UnregisterTemplatesDialog();
    fs::remove_all(root);
  }
  TNewTemplateDlg* create() {
    EXPECT_EQ(ShowShellDialog(kTemplatesDialogId, &templates, nullptr, &sink, 0, &dialog), S_OK);
    auto* form = dynamic_cast<TNewTemplateDlg*>(dialog);
    if (form) {
      view = std::make_unique<TTemplateView>(*form);
      view->show();
    }
    return form;
  }
  int rowOf(const char* caption) const {
    const auto found = view->list()->findItems(QString::fromUtf8(caption), Qt::MatchExactly);
    return found.isEmpty() ? -1 : view->list()->row(found.first());
  }
  fs::path root;
  FakeTemplates templates;
  Application application;
  forms_fakes::AnsweringSink sink;
  IShellDialog* dialog = nullptr;
  std::unique_ptr<TTemplateView> view;
};

TEST_F(TemplateViewTest, TheBlankEntryIsChosenWithOk) {
  TNewTemplateDlg* form = create();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(view->tabs()->count(), 2);
  EXPECT_EQ(view->tabs()->tabText(0), QStringLiteral("General"));
  EXPECT_EQ(view->tabs()->tabText(1), QStringLiteral("Designs"));
  ASSERT_EQ(view->list()->count(), 1);
  EXPECT_EQ(view->list()->item(0)->text(), QStringLiteral("Blank Presentation"));
  EXPECT_TRUE(view->okButton()->isEnabled());
  QTest::mouseClick(view->okButton(), Qt::LeftButton);
  ASSERT_EQ(templates.chosen.size(), 1u);
  EXPECT_EQ(templates.chosen[0], u"(blank)");
  EXPECT_EQ(view->result(), QDialog::Accepted);
}

TEST_F(TemplateViewTest, TabsFoldersUpAndTheChosenTemplate) {
  TNewTemplateDlg* form = create();
  ASSERT_NE(form, nullptr);
  view->tabs()->setCurrentIndex(1);
  EXPECT_EQ(form->ActiveTab(), 1);
  EXPECT_FALSE(view->upButton()->isEnabled());
  // A folder: OK off and "Not Preview" shown.
  const int inner = rowOf("Inner");
  ASSERT_GE(inner, 0);
  view->list()->setCurrentRow(inner);
  EXPECT_EQ(form->Selected(), inner);
  EXPECT_FALSE(view->okButton()->isEnabled());
  EXPECT_FALSE(view->notPreviewLabel()->isHidden());
  EXPECT_EQ(view->notPreviewLabel()->text(), QStringLiteral("Not Preview"));
  // Opening it and coming back with Up.
  emit view->list()->itemActivated(view->list()->item(inner));
  EXPECT_TRUE(view->upButton()->isEnabled());
  ASSERT_EQ(view->list()->count(), 1);
  EXPECT_EQ(view->list()->item(0)->text(), QStringLiteral("Deep.dpt"));
  QTest::mouseClick(view->upButton(), Qt::LeftButton);
  EXPECT_FALSE(view->upButton()->isEnabled());
  EXPECT_FALSE(form->sbnUpPath.Enabled);
  // A template: OK on, and OK hands its path to the source.
  const int plain = rowOf("Plain.pot");
  ASSERT_GE(plain, 0);
  view->list()->setCurrentRow(plain);
  EXPECT_TRUE(view->okButton()->isEnabled());
  QTest::mouseClick(view->okButton(), Qt::LeftButton);
  ASSERT_EQ(templates.chosen.size(), 1u);
  EXPECT_EQ(templates.chosen[0], platform::fromUtf8((root / "Designs" / "Plain.pot").string()));
  EXPECT_EQ(form->modalForm().modalResult, 1);
}

TEST_F(TemplateViewTest, CancelGoesThroughTheForm) {
  TNewTemplateDlg* form = create();
  ASSERT_NE(form, nullptr);
  QTest::mouseClick(view->cancelButton(), Qt::LeftButton);
  EXPECT_EQ(form->modalForm().modalResult, kModalResultCancel);
  EXPECT_TRUE(templates.chosen.empty());
  EXPECT_EQ(view->result(), QDialog::Rejected);
}

}  // namespace
}  // namespace shell::dialogs
