#include "shell/dialogs/property_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/user/message_box.h"
#include "shell/app/application.h"
#include "shell/dialogs/tests/core_fakes.h"
#include "shell/forms/form_registry.h"
#include "shell/forms/main_thread.h"
#include "shell/forms/tests/forms_fakes.h"

namespace shell::dialogs {
namespace {

using testing::FakeApplication;
using testing::FakeDocumentObject;

VARIANT text(const char16_t* value) { return platform::makeBstr(value); }

// Sets TZ for the test and puts the old one back.
class ZoneGuard {
 public:
  explicit ZoneGuard(const char* zone) {
    if (const char* old = std::getenv("TZ")) m_old = old, m_had = true;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneGuard() {
    if (m_had) setenv("TZ", m_old.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::string m_old;
  bool m_had = false;
};

class PropertyDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setShellMainThread();
    RegisterPropertyDialog();
    platform::takeMessageBoxCalls();
    application.document = &document;
    for (const char16_t* name : {u"Title", u"Subject", u"Author", u"Manager", u"Company", u"Category", u"Keywords",
                                 u"Comments", u"Hyperlink base", u"Template"}) {
      VARIANT value = text(u"");
      document.builtIn.add(name, kPropString, value);
      VariantClear(&value);
    }
  }
  void TearDown() override {
    close();
    UnregisterPropertyDialog();
    platform::takeMessageBoxCalls();
  }
  void create() {
    ASSERT_EQ(ShowShellDialog(kPropertyDialogId, &application, nullptr, &sink, 0, &dialog), S_OK);
    form = dynamic_cast<TPropertyDlg*>(dialog);
    ASSERT_NE(form, nullptr);
  }
  void close() {
    if (dialog) {
      dialog->SetEventSink(nullptr);
      dialog->Release();
      dialog = nullptr;
    }
    forms_fakes::pumpMessages();
  }
  void addRow(const char16_t* name, int type, const char16_t* value) {
    form->NameEdited(name);
    form->TypeChosen(type);
    form->ValueEdited(value);
    form->btnAddClick();
  }
  FakeDocumentObject document;
  FakeApplication application;
  Application app;
  forms_fakes::AnsweringSink sink;
  IShellDialog* dialog = nullptr;
  TPropertyDlg* form = nullptr;
};

TEST_F(PropertyDialogTest, ANeverSavedDocumentShowsNoFileInformation) {
  create();
  INT id = 0;
  dialog->GetId(&id);
  EXPECT_EQ(id, kPropertyDialogId);
  EXPECT_EQ(form->Caption(), u"Report.zyd 属性");
  EXPECT_FALSE(form->HasLocation());
  for (const TEditModel* label : {&form->lbType, &form->lbLocation, &form->lbSize, &form->lbDosName,
                                  &form->lbCreated, &form->lbModified})
    EXPECT_TRUE(label->Text.empty());
}

TEST_F(PropertyDialogTest, ASavedDocumentShowsItsFile) {
  const char* tmp = std::getenv("OFFICE_TEST_TMP");
  const std::string folder = std::string(tmp ? tmp : "/tmp") + "/property_dialog";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/Report.zyd") << "0123456789";
  document.path = std::u16string(folder.begin(), folder.end());
  create();
  EXPECT_TRUE(form->HasLocation());
  EXPECT_EQ(form->lbSize.Text, u"10.00 字节");
  EXPECT_EQ(form->lbLocation.Text, document.path);
}

TEST_F(PropertyDialogTest, SummaryLoadsAndSaves) {
  VARIANT title = text(u"Quarterly");
  VariantCopy(document.builtIn.find(u"Title")->value.get(), &title);
  VariantClear(&title);
  create();
  EXPECT_EQ(form->edTitle.Text, u"Quarterly");
  form->edAuthor.Text = u"Li Wei";
  form->btnOKClick();
  EXPECT_EQ(form->modalForm().modalResult, 1);
  const VARIANT* author = document.builtIn.find(u"Author")->value.get();
  ASSERT_EQ(author->vt, VT_BSTR);
  EXPECT_EQ(std::u16string(author->bstrVal), u"Li Wei");
}

TEST_F(PropertyDialogTest, AnUnparsableNumberConfirmedIsStoredAsText) {
  create();
  platform::scriptMessageBoxAnswers({IDCANCEL});
  addRow(u"Budget", 2, u"about ten");
  EXPECT_TRUE(form->Rows().empty());  // cancelled: nothing added, editors kept
  EXPECT_EQ(form->edCustomValue.Text, u"about ten");
  platform::scriptMessageBoxAnswers({IDOK});
  form->btnAddClick();
  const auto calls = platform::takeMessageBoxCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].text, u"The value entered does not match the specified type. The value will be stored as text.");
  ASSERT_EQ(form->Rows().size(), 1u);
  EXPECT_EQ(form->Rows()[0].TypeName, u"Text");
  EXPECT_TRUE(form->edCustomName.Text.empty());
  form->btnOKClick();
  const testing::FakeProperty* stored = document.custom.find(u"Budget");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->type, kPropString);
}

TEST_F(PropertyDialogTest, SelectingARowWithoutChangesAllowsOnlyDelete) {
  VARIANT value = platform::makeI4(42);
  document.custom.add(u"Typist", kPropNumber, value);
  create();
  ASSERT_EQ(form->Rows().size(), 1u);
  EXPECT_EQ(form->Rows()[0].Name, u"Typist");
  EXPECT_EQ(form->Rows()[0].Value, u"42");
  form->RowSelected(0);
  EXPECT_EQ(form->btnAdd.Caption, u"&Modify");
  EXPECT_FALSE(form->btnAdd.Enabled);
  EXPECT_TRUE(form->btnDelete.Enabled);
  form->ValueEdited(u"43");
  EXPECT_TRUE(form->btnAdd.Enabled);
  EXPECT_FALSE(form->btnDelete.Enabled);
  form->btnAddClick();
  EXPECT_EQ(form->Rows()[0].Value, u"43");
  form->btnOKClick();
  EXPECT_EQ(document.custom.find(u"Typist")->value->lVal, 43);
  EXPECT_EQ(document.custom.adds, 0);  // changed in place
}

TEST_F(PropertyDialogTest, ADateKeepsItsTimeInEveryZone) {
  for (const char* zone : {"CST-8", "EST5", "UTC0"}) {
    ZoneGuard guard(zone);
    document.custom.items.clear();
    create();
    addRow(u"Recorded date", 1, u"2024-01-02 10:30");
    form->btnOKClick();
    close();
    const testing::FakeProperty* stored = document.custom.find(u"Recorded date");
    ASSERT_NE(stored, nullptr) << zone;
    EXPECT_EQ(stored->type, kPropDate);
    ASSERT_EQ(stored->value->vt, VT_DATE);
    const int offsetHours = std::string(zone) == "CST-8" ? 8 : std::string(zone) == "EST5" ? -5 : 0;
    double expected = 0;
    ASSERT_TRUE(ParseDateText(u"2024-01-02 10:30", expected));
    EXPECT_NEAR(stored->value->dblVal, expected - offsetHours / 24.0, 1e-9) << zone;
    create();
    ASSERT_EQ(form->Rows().size(), 1u) << zone;
    EXPECT_EQ(form->Rows()[0].Value, u"2024-01-02 10:30") << zone;
    close();
  }
}

TEST_F(PropertyDialogTest, AFailingAddLeavesThePropertiesAsTheyWere) {
  VARIANT a = text(u"one"), b = platform::makeI4(7);
  document.custom.add(u"Client", kPropString, a);
  document.custom.add(u"Project", kPropNumber, b);
  VariantClear(&a);
  create();
  addRow(u"Owner", 0, u"Zhang");
  addRow(u"Source", 0, u"archive");
  form->RowSelected(0);
  form->btnDeleteClick();  // Client goes
  document.custom.failAdd = 2;
  form->btnOKClick();
  EXPECT_NE(form->modalForm().modalResult, 1);
  document.custom.sweep();
  ASSERT_EQ(document.custom.items.size(), 2u);
  EXPECT_NE(document.custom.find(u"Client"), nullptr);
  EXPECT_NE(document.custom.find(u"Project"), nullptr);
  EXPECT_EQ(document.custom.find(u"Owner"), nullptr);
  EXPECT_EQ(platform::takeMessageBoxCalls().size(), 1u);
  // A second try goes through.
  form->btnOKClick();
  EXPECT_EQ(form->modalForm().modalResult, 1);
  EXPECT_EQ(document.custom.find(u"Client"), nullptr);
  EXPECT_NE(document.custom.find(u"Owner"), nullptr);
  EXPECT_NE(document.custom.find(u"Source"), nullptr);
}

TEST(PropertyDates, TextsParseAndFormat) {
  double date = 0;
  ASSERT_TRUE(ParseDateText(u"1900-01-01", date));
  EXPECT_EQ(date, 2.0);
  ASSERT_TRUE(ParseDateText(u"2024/02/29 23:59:30", date));
  EXPECT_EQ(FormatDate(date), u"2024-02-29 23:59:30");
  for (const char16_t* bad : {u"2023-02-29", u"2024-13-01", u"2024-01-02 25:00", u"yesterday", u"2024-01-02x", u""})
    EXPECT_FALSE(ParseDateText(bad, date)) << std::string(bad, bad + std::char_traits<char16_t>::length(bad));
  EXPECT_EQ(BuiltInCustomNames().size(), 27u);
  EXPECT_EQ(BuiltInCustomNames().back(), u"Typist");
}

}  // namespace
}  // namespace shell::dialogs
