#include "shell/dialogs/insert_object_view.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/registry/registry.h"
#include "platform/user/message_box.h"
#include "shell/app/application.h"
#include "shell/controls/qt/tests/qt_test_support.h"
#include "shell/dialogs/insert_object_dialog.h"
#include "shell/dialogs/model_widgets.h"
#include "shell/forms/form_registry.h"
#include "shell/forms/main_thread.h"
#include "shell/forms/tests/forms_fakes.h"

namespace shell::dialogs {
namespace {

namespace fs = std::filesystem;

void setClassKey(const std::u16string& path, const std::u16string& value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  if (!value.empty())
    RegSetValueExW(key, u"", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(char16_t)));
  RegCloseKey(key);
}

class RecordingInsert final : public IInsertObject {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IInsertObject) {
      *object = static_cast<IInsertObject*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE InsertObject(SHORT newObject, SHORT, SHORT link, SHORT asIcon, const OLECHAR* file,
                                         const OLECHAR* progId, const CLSID*, const OLECHAR*, const OLECHAR* caption,
                                         LONG) override {
    calls.push_back({newObject, link, asIcon, file, progId, caption});
    return S_OK;
  }
  struct Call {
    SHORT newObject, link, asIcon;
    std::u16string file, progId, caption;
  };
  std::vector<Call> calls;
  ULONG refs = 1;
};

// Clicks a radio button or check box on its indicator, where it answers.
void clickIndicator(QAbstractButton* button) {
  QApplication::processEvents();
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

class InsertObjectViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::qt::testing::app();
    const char* tmp = std::getenv("OFFICE_TEST_TMP");
    folder = fs::path(tmp ? tmp : "/tmp") / "insert_object_view";
    fs::remove_all(folder);
    fs::create_directories(folder / "config");
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfig = old, hadConfig = true;
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    icon = platform::fromUtf8((folder / "chart.ico").string());
    std::ofstream(folder / "chart.ico") << "icon";
    std::ofstream(folder / "data.txt") << "data";
    setClassKey(u"Chart.Object", u"Chart Object");
    setClassKey(u"Chart.Object\\Insertable", u"");
    setClassKey(u"Chart.Object\\CLSID", u"{11111111-2222-3333-4444-555555555555}");
    setClassKey(u"CLSID\\{11111111-2222-3333-4444-555555555555}", u"Chart");
    setClassKey(u"CLSID\\{11111111-2222-3333-4444-555555555555}\\DefaultIcon", u"\"" + icon + u"\",0");
    setClassKey(u"Acme.Sheet", u"Acme Sheet");
    setClassKey(u"Acme.Sheet\\Protocol\\StdFileEditing\\Server", u"acme");
    ResetObjectTypes();
    setShellMainThread();
    RegisterInsertObjectDialog();
    platform::takeMessageBoxCalls();
  }
  void TearDown() override {
    view.reset();
    if (dialog) {
      dialog->SetEventSink(nullptr);
      dialog->Release();
    }
    forms_fakes::pumpMessages();
    UnregisterInsertObjectDialog();
    SetInsertObjectRunners(nullptr, nullptr);
    ResetObjectTypes();
    if (hadConfig) setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(folder);
    platform::takeMessageBoxCalls();
  }
  TInsertOLEObjectDlg* create() {
    EXPECT_EQ(ShowShellDialog(kInsertObjectDialogId, &insert, nullptr, &sink, 0, &dialog), S_OK);
    auto* form = dynamic_cast<TInsertOLEObjectDlg*>(dialog);
    if (form) {
      view = std::make_unique<TInsertObjectView>(*form);
      view->show();
    }
    return form;
  }
  int rowOf(const char* text) const {
    const auto found = view->typeList()->findItems(QString::fromUtf8(text), Qt::MatchExactly);
    return found.isEmpty() ? -1 : view->typeList()->row(found.first());
  }
  fs::path folder;
  std::string oldConfig;
  bool hadConfig = false;
  std::u16string icon;
  RecordingInsert insert;
  Application application;
  forms_fakes::AnsweringSink sink;
  IShellDialog* dialog = nullptr;
  std::unique_ptr<TInsertObjectView> view;
};

TEST_F(InsertObjectViewTest, ANewObjectOfTheChosenType) {
  TInsertOLEObjectDlg* form = create();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(view->windowTitle(), QString::fromUtf8("插入对象"));
  EXPECT_EQ(view->newObjectButton()->text(), QString::fromUtf8("新建(&N)"));
  EXPECT_TRUE(view->newObjectButton()->isChecked());
  EXPECT_FALSE(view->filePanel()->isVisible());
  ASSERT_EQ(view->typeList()->count(), 2);
  const int chart = rowOf("Chart Object");
  ASSERT_GE(chart, 0);
  view->typeList()->setCurrentRow(chart);
  EXPECT_EQ(form->ProgId(), u"Chart.Object");
  EXPECT_EQ(form->memDisplayName.Text, u"Chart");
  EXPECT_TRUE(view->detail()->text().contains(QStringLiteral("Chart Object")));
  QTest::mouseClick(view->okButton(), Qt::LeftButton);
  ASSERT_EQ(insert.calls.size(), 1u);
  EXPECT_EQ(insert.calls[0].newObject, -1);
  EXPECT_EQ(insert.calls[0].progId, u"Chart.Object");
  EXPECT_EQ(view->result(), QDialog::Accepted);
}

TEST_F(InsertObjectViewTest, ALinkedFileAndAMissingFileShownAsIcon) {
  TInsertOLEObjectDlg* form = create();
  ASSERT_NE(form, nullptr);
  clickIndicator(view->fromFileButton());
  EXPECT_TRUE(form->rbCreateFromFile.Checked);
  EXPECT_TRUE(view->filePanel()->isVisible());
  EXPECT_FALSE(view->newObjectPanel()->isVisible());
  EXPECT_FALSE(view->okButton()->isEnabled());
  // A missing file: display as icon warns and the box stays clear.
  QTest::keyClicks(view->fileNameEdit(), QString::fromStdString((folder / "gone.txt").string()));
  EXPECT_TRUE(view->okButton()->isEnabled());
  clickIndicator(view->displayAsIconBox());
  EXPECT_EQ(platform::takeMessageBoxCalls().size(), 1u);
  EXPECT_FALSE(view->displayAsIconBox()->isChecked());
  EXPECT_FALSE(form->cbDisplayAsIcon.Checked);
  // An existing file, linked.
  view->fileNameEdit()->clear();
  const QString data = QString::fromStdString((folder / "data.txt").string());
  QTest::keyClicks(view->fileNameEdit(), data);
  EXPECT_EQ(form->edtFileName.Text, fromQt(data));
  clickIndicator(view->linkBox());
  EXPECT_TRUE(form->cbLink.Checked);
  QTest::mouseClick(view->okButton(), Qt::LeftButton);
  ASSERT_EQ(insert.calls.size(), 1u);
  EXPECT_EQ(insert.calls[0].file, fromQt(data));
  EXPECT_EQ(insert.calls[0].link, -1);
  EXPECT_EQ(insert.calls[0].newObject, 0);
}

TEST_F(InsertObjectViewTest, TheChangeIconDialogRenamesTheIcon) {
  SetInsertObjectRunners(
      [](TChangeIconDlg& changeIcon) {
        TChangeIconView icons(changeIcon);
        icons.show();
        EXPECT_EQ(icons.windowTitle(), QStringLiteral("Change Icon"));
        EXPECT_EQ(icons.iconList()->count(), 1);
        icons.captionEdit()->selectAll();
        QTest::keyClicks(icons.captionEdit(), QStringLiteral("Sales chart"));
        QTest::mouseClick(icons.okButton(), Qt::LeftButton);
        return icons.result() == QDialog::Accepted;
      },
      nullptr);
  TInsertOLEObjectDlg* form = create();
  ASSERT_NE(form, nullptr);
  view->typeList()->setCurrentRow(rowOf("Chart Object"));
  clickIndicator(view->displayAsIconBox());
  EXPECT_TRUE(view->iconPanel()->isVisible());
  QTest::mouseClick(view->changeIconButton(), Qt::LeftButton);
  EXPECT_EQ(form->memDisplayName.Text, u"Sales chart");
  EXPECT_EQ(view->displayName()->text(), QStringLiteral("Sales chart"));
  QTest::mouseClick(view->okButton(), Qt::LeftButton);
  ASSERT_EQ(insert.calls.size(), 1u);
  EXPECT_EQ(insert.calls[0].asIcon, -1);
  EXPECT_EQ(insert.calls[0].caption, u"Sales chart");
}

TEST_F(InsertObjectViewTest, CancellingTheChangeIconDialogKeepsTheCaption) {
  TChangeIconDlg changeIcon;
  changeIcon.SetCaption(u"Chart");
  changeIcon.LoadIcons(icon);
  changeIcon.SelectIcon(0);
  TChangeIconView icons(changeIcon);
  icons.show();
  EXPECT_EQ(icons.fileLabel()->text(), toQt(icon));
  EXPECT_EQ(icons.captionEdit()->text(), QStringLiteral("Chart"));
  QTest::mouseClick(icons.cancelButton(), Qt::LeftButton);
  EXPECT_EQ(icons.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace shell::dialogs
