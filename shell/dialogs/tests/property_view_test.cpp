#include "shell/dialogs/property_view.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <memory>
#include <string>

#include "platform/user/message_box.h"
#include "shell/app/application.h"
#include "shell/controls/qt/tests/qt_test_support.h"
#include "shell/dialogs/property_dialog.h"
#include "shell/dialogs/tests/core_fakes.h"
#include "shell/forms/form_registry.h"
#include "shell/forms/main_thread.h"
#include "shell/forms/tests/forms_fakes.h"

namespace shell::dialogs {
namespace {

using testing::FakeApplication;
using testing::FakeDocumentObject;

class PropertyViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::qt::testing::app();
    setShellMainThread();
    RegisterPropertyDialog();
    platform::takeMessageBoxCalls();
    application.document = &document;
    for (const char16_t* name : {u"Title", u"Subject", u"Author", u"Manager", u"Company", u"Category", u"Keywords",
                                 u"Comments", u"Hyperlink base", u"Template"}) {
      VARIANT value = platform::makeBstr(name == std::u16string(u"Title") ? u"Quarterly" : u"");
      document.builtIn.add(name, kPropString, value);
      VariantClear(&value);
    }
  }
  void TearDown() override {
    view.reset();
    if (dialog) {
      dialog->SetEventSink(nullptr);
      dialog->Release();
    }
    forms_fakes::pumpMessages();
    UnregisterPropertyDialog();
    platform::takeMessageBoxCalls();
  }
  TPropertyDlg* create() {
    EXPECT_EQ(ShowShellDialog(kPropertyDialogId, &application, nullptr, &sink, 0, &dialog), S_OK);
    auto* form = dynamic_cast<TPropertyDlg*>(dialog);
    if (form) {
      view = std::make_unique<TPropertyView>(*form);
      view->show();
    }
    return form;
  }
  static std::u16string stored(const testing::FakeProperty* property) {
    return property && property->value->vt == VT_BSTR ? std::u16string(property->value->bstrVal) : u"?";
  }
  FakeDocumentObject document;
  FakeApplication application;
  Application app;
  forms_fakes::AnsweringSink sink;
  IShellDialog* dialog = nullptr;
  std::unique_ptr<TPropertyView> view;
};

TEST_F(PropertyViewTest, SummaryEditsReachTheDocumentOnOk) {
  TPropertyDlg* form = create();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(view->windowTitle(), QString::fromUtf16(u"Report.zyd 属性"));
  EXPECT_EQ(view->summaryEdit(0)->text(), QStringLiteral("Quarterly"));
  view->summaryEdit(2)->clear();
  QTest::keyClicks(view->summaryEdit(2), QStringLiteral("Li Wei"));
  EXPECT_EQ(form->edAuthor.Text, u"Li Wei");
  view->comments()->setPlainText(QStringLiteral("two\nlines"));
  EXPECT_EQ(form->mmComments.Text, u"two\nlines");
  QTest::mouseClick(view->okButton(), Qt::LeftButton);
  EXPECT_EQ(form->modalForm().modalResult, 1);
  EXPECT_EQ(view->result(), QDialog::Accepted);
  EXPECT_EQ(stored(document.builtIn.find(u"Author")), u"Li Wei");
  EXPECT_EQ(stored(document.builtIn.find(u"Comments")), u"two\nlines");
}

TEST_F(PropertyViewTest, CustomRowsAreAddedChangedAndSaved) {
  VARIANT value = platform::makeI4(42);
  document.custom.add(u"Typist", kPropNumber, value);
  TPropertyDlg* form = create();
  ASSERT_NE(form, nullptr);
  view->pages()->setCurrentIndex(2);
  EXPECT_EQ(view->pages()->tabText(2), QStringLiteral("Custom"));
  EXPECT_EQ(view->nameList()->count(), 27);
  EXPECT_EQ(view->customType()->count(), 4);
  ASSERT_EQ(view->rows()->topLevelItemCount(), 1);
  EXPECT_EQ(view->rows()->topLevelItem(0)->text(1), QStringLiteral("42"));

  // Selecting the row: Modify off, Delete on; a new value turns them round.
  view->rows()->setCurrentItem(view->rows()->topLevelItem(0));
  EXPECT_EQ(view->addButton()->text(), QStringLiteral("&Modify"));
  EXPECT_FALSE(view->addButton()->isEnabled());
  EXPECT_TRUE(view->deleteButton()->isEnabled());
  view->customValue()->selectAll();
  QTest::keyClicks(view->customValue(), QStringLiteral("43"));
  EXPECT_TRUE(view->addButton()->isEnabled());
  QTest::mouseClick(view->addButton(), Qt::LeftButton);
  EXPECT_EQ(view->rows()->topLevelItem(0)->text(1), QStringLiteral("43"));

  // A built-in name from the list, "Yes or No" and No.
  view->nameList()->setCurrentRow(1);
  emit view->nameList()->itemClicked(view->nameList()->item(1));
  EXPECT_EQ(view->customName()->text(), QStringLiteral("Client"));
  view->customType()->setCurrentIndex(3);
  EXPECT_FALSE(view->customValue()->isVisible());
  EXPECT_TRUE(view->noButton()->isVisible());
  QApplication::processEvents();  // the radio buttons get their place
  // On the indicator: a radio button answers clicks on its indicator and text only.
  QTest::mouseClick(view->noButton(), Qt::LeftButton, {}, QPoint(6, view->noButton()->height() / 2));
  EXPECT_TRUE(form->rbNo.Checked);
  ASSERT_TRUE(view->addButton()->isEnabled());
  QTest::mouseClick(view->addButton(), Qt::LeftButton);
  ASSERT_EQ(view->rows()->topLevelItemCount(), 2);
  EXPECT_EQ(view->rows()->topLevelItem(1)->text(2), QStringLiteral("Yes or No"));

  QTest::mouseClick(view->okButton(), Qt::LeftButton);
  EXPECT_EQ(form->modalForm().modalResult, 1);
  EXPECT_EQ(document.custom.find(u"Typist")->value->lVal, 43);
  const testing::FakeProperty* client = document.custom.find(u"Client");
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(client->type, kPropBoolean);
}

TEST_F(PropertyViewTest, CancelLeavesTheDocumentAlone) {
  TPropertyDlg* form = create();
  ASSERT_NE(form, nullptr);
  QTest::keyClicks(view->summaryEdit(1), QStringLiteral("Draft"));
  QTest::mouseClick(view->cancelButton(), Qt::LeftButton);
  EXPECT_EQ(form->modalForm().modalResult, kModalResultCancel);
  EXPECT_EQ(view->result(), QDialog::Rejected);
  EXPECT_EQ(stored(document.builtIn.find(u"Subject")), u"");
}

}  // namespace
}  // namespace shell::dialogs
