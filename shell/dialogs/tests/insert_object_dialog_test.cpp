#include "shell/dialogs/insert_object_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/registry/registry.h"
#include "platform/user/message_box.h"
#include "shell/app/application.h"
#include "shell/forms/form_registry.h"
#include "shell/forms/main_thread.h"
#include "shell/forms/tests/forms_fakes.h"

namespace shell::dialogs {
namespace {

namespace fs = std::filesystem;

void setDefault(const std::u16string& path, const std::u16string& value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  if (!value.empty())
    RegSetValueExW(key, u"", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(char16_t)));
  RegCloseKey(key);
}

class FakeInsert final : public IInsertObject {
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
  HRESULT STDMETHODCALLTYPE InsertObject(SHORT newObject, SHORT embed, SHORT link, SHORT asIcon,
                                         const OLECHAR* file, const OLECHAR* progId, const CLSID* classId,
                                         const OLECHAR* iconFile, const OLECHAR* caption, LONG iconIndex) override {
    calls.push_back({newObject, embed, link, asIcon, file, progId, classId != nullptr, iconFile, caption, iconIndex});
    return answer;
  }
  struct Call {
    SHORT newObject, embed, link, asIcon;
    std::u16string file, progId;
    bool classId;
    std::u16string iconFile, caption;
    LONG iconIndex;
  };
  std::vector<Call> calls;
  HRESULT answer = S_OK;
  ULONG refs = 1;
};

class InsertObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tmp = std::getenv("OFFICE_TEST_TMP");
    folder = fs::path(tmp ? tmp : "/tmp") / "insert_object";
    fs::remove_all(folder);
    fs::create_directories(folder / "config");
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfig = old, hadConfig = true;
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    icon = platform::fromUtf8((folder / "chart.ico").string());
    std::ofstream(folder / "chart.ico") << "icon";
    std::ofstream(folder / "data.txt") << "data";
    setDefault(u"Chart.Object", u"Chart Object");
    setDefault(u"Chart.Object\\Insertable", u"");
    setDefault(u"Chart.Object\\CLSID", u"{11111111-2222-3333-4444-555555555555}");
    setDefault(u"CLSID\\{11111111-2222-3333-4444-555555555555}", u"Chart");
    setDefault(u"CLSID\\{11111111-2222-3333-4444-555555555555}\\DefaultIcon", u"\"" + icon + u"\",3");
    setDefault(u"Both.Object", u"Both Object");
    setDefault(u"Both.Object\\Insertable", u"");
    setDefault(u"Both.Object\\NotInsertable", u"");
    setDefault(u"Acme.Sheet", u"Acme Sheet");
    setDefault(u"Acme.Sheet\\Protocol\\StdFileEditing\\Server", u"acme");
    setDefault(u"Plain.Object", u"Plain Object");
    ResetObjectTypes();
    setShellMainThread();
    RegisterInsertObjectDialog();
    platform::takeMessageBoxCalls();
  }
  void TearDown() override {
    if (dialog) {
      dialog->SetEventSink(nullptr);
      dialog->Release();
    }
    forms_fakes::pumpMessages();
    UnregisterInsertObjectDialog();
    SetInsertObjectRunners(nullptr, nullptr);
    if (hadConfig) setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(folder);
    platform::takeMessageBoxCalls();
  }
  void create() {
    ASSERT_EQ(ShowShellDialog(kInsertObjectDialogId, &insert, nullptr, &sink, 0, &dialog), S_OK);
    form = dynamic_cast<TInsertOLEObjectDlg*>(dialog);
    ASSERT_NE(form, nullptr);
  }
  fs::path folder;
  std::string oldConfig;
  bool hadConfig = false;
  std::u16string icon;
  FakeInsert insert;
  Application application;
  forms_fakes::AnsweringSink sink;
  IShellDialog* dialog = nullptr;
  TInsertOLEObjectDlg* form = nullptr;
};

TEST(IconStrings, SplitAtTheFirstComma) {
  const struct {
    const char16_t* text;
    const char16_t* file;
    int index;
  } cases[] = {{u"\"C:\\Tools\\app.exe\",3", u"C:\\Tools\\app.exe", 3},
               {u"shell.dll,-12", u"shell.dll", -12},
               {u"plain.ico", u"plain.ico", 0},
               {u"odd.dll,x", u"odd.dll", 0},
               {u"a.dll,2,5", u"a.dll", 0}};
  for (const auto& c : cases) {
    std::u16string file;
    int index = -1;
    SplitIconString(c.text, file, index);
    EXPECT_EQ(file, c.file);
    EXPECT_EQ(index, c.index);
  }
  setenv("QZ_ICON_TEST", "/opt/icons", 1);
  EXPECT_EQ(ExpandEnvironment(u"%QZ_ICON_TEST%/a.ico"), u"/opt/icons/a.ico");
  EXPECT_EQ(ExpandEnvironment(u"%QZ_NOT_SET_ANYWHERE%/a"), u"%QZ_NOT_SET_ANYWHERE%/a");
  unsetenv("QZ_ICON_TEST");
}

TEST_F(InsertObjectTest, OnlyInsertableClassesAreListedSorted) {
  const auto& types = ObjectTypes();
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[0].DisplayName, u"Acme Sheet");
  EXPECT_EQ(types[1].DisplayName, u"Chart Object");
  EXPECT_EQ(types[1].ClassName, u"Chart");
  EXPECT_EQ(types[1].IconFile, icon);  // without its quotes
  EXPECT_EQ(types[1].IconIndex, 3);
}

TEST_F(InsertObjectTest, ANewObjectGoesToTheCoreWithItsClassAndIcon) {
  create();
  ASSERT_EQ(form->lbObjectType.Count(), 2);
  form->TypeSelected(1);
  EXPECT_EQ(form->memDisplayName.Text, u"Chart");
  EXPECT_EQ(form->memDetail.Text, u"在演示文稿中插入一个新的 Chart Object 对象。");
  EXPECT_TRUE(form->IconLoaded());
  form->DisplayAsIconClicked(true);
  EXPECT_TRUE(form->IconPanelVisible);
  EXPECT_EQ(form->Picture(), u"imgShowAsIcon");
  form->btnOKClick();
  ASSERT_EQ(insert.calls.size(), 1u);
  const auto& call = insert.calls[0];
  EXPECT_EQ(call.newObject, -1);
  EXPECT_EQ(call.asIcon, -1);
  EXPECT_EQ(call.progId, u"Chart.Object");
  EXPECT_TRUE(call.classId);
  EXPECT_EQ(call.iconFile, icon);
  EXPECT_EQ(call.iconIndex, 3);
  EXPECT_EQ(form->modalForm().modalResult, 1);
}

TEST_F(InsertObjectTest, DisplayAsIconWithAMissingFileWarnsAndUnchecks) {
  create();
  form->CreateFromFileClicked();
  EXPECT_FALSE(form->btnOK.Enabled);
  form->FileNameTyped(u"/no/such/file.doc");
  EXPECT_TRUE(form->cbDisplayAsIcon.Enabled);
  form->DisplayAsIconClicked(true);
  EXPECT_FALSE(form->cbDisplayAsIcon.Checked);
  const auto calls = platform::takeMessageBoxCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, u"ZYD无法访问 /no/such/file.doc，文件名无效。");
  form->btnOKClick();  // the same warning; the dialog stays
  EXPECT_EQ(platform::takeMessageBoxCalls().size(), 1u);
  EXPECT_TRUE(insert.calls.empty());
}

TEST_F(InsertObjectTest, AFailingLinkedInsertionEndsWithCancel) {
  insert.answer = E_FAIL;
  const std::u16string file = platform::fromUtf8((folder / "data.txt").string());
  SetInsertObjectRunners(nullptr, [&](std::u16string& path) {
    path = file;
    return true;
  });
  create();
  form->CreateFromFileClicked();
  form->btnBrowseClick();
  EXPECT_EQ(form->edtFileName.Text, file);
  EXPECT_EQ(form->memDisplayName.Text, u"TXT 文件");
  form->LinkClicked(true);
  EXPECT_EQ(form->Picture(), u"imgLinkObject");
  form->btnOKClick();
  ASSERT_EQ(insert.calls.size(), 1u);
  EXPECT_EQ(insert.calls[0].link, -1);
  EXPECT_EQ(insert.calls[0].embed, 0);
  EXPECT_FALSE(insert.calls[0].classId);
  const auto calls = platform::takeMessageBoxCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, u"无法创建到此文件的连接“" + file + u"”。");
  EXPECT_EQ(form->modalForm().modalResult, 2);
}

TEST_F(InsertObjectTest, ChangeIconTakesBackCaptionFileAndIndex) {
  const std::u16string other = platform::fromUtf8((folder / "other.ico").string());
  std::ofstream(folder / "other.ico") << "icon";
  SetInsertObjectRunners(
      [&](TChangeIconDlg& change) {
        EXPECT_EQ(change.Caption(), u"Chart");
        EXPECT_EQ(change.FilterIndex(), 2);
        change.Browse(platform::fromUtf8((folder / "data.txt").string()));  // no icons
        change.Browse(other);
        change.SetCaption(u"My chart");
        return true;
      },
      nullptr);
  create();
  form->TypeSelected(1);
  form->btnChangeIconClick();
  EXPECT_EQ(form->memDisplayName.Text, u"My chart");
  EXPECT_EQ(form->IconFile(), other);
  EXPECT_EQ(form->IconIndex(), 0);
  const auto calls = platform::takeMessageBoxCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, u"“" + platform::fromUtf8((folder / "data.txt").string()) + u"”中没有图标。");
}

}  // namespace
}  // namespace shell::dialogs
