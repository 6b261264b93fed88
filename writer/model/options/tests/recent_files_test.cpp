// The recent-files list: loading and saving in a configuration file of a
// temporary folder, the maximum, Add, Item, Delete and Open of an entry.

#include <gtest/gtest.h>

#include "platform/base/codepage.h"
#include "platform/com/error_info.h"
#include "platform/qzxml/qzxml.h"
#include "writer/model/options/tests/options_fixture.h"
#include "writer/model/pages/automation_calls.h"
#include "writer/ranges.h"

namespace {

using vyn::optionstest::FakeApplication;
using vyn::optionstest::NamedDispatch;
using vyn::optionstest::TempFolder;

constexpr const OLECHAR* kKey = u"File\\RecentFiles";
constexpr HRESULT kObjectDeleted = static_cast<HRESULT>(0x800A03E9u);

// A VT_BSTR argument that frees its text.
class Text {
 public:
  explicit Text(const OLECHAR* value) {
    VariantInit(&m_value);
    m_value.vt = VT_BSTR;
    m_value.bstrVal = SysAllocString(value);
  }
  ~Text() { VariantClear(&m_value); }
  operator VARIANT() const { return m_value; }

 private:
  VARIANT m_value;
};

// A list with its own configuration file.
class RecentFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config = folder.wide() + u"/vynuser.cfg";
    ASSERT_EQ(CreateApiRecentFiles(app.automation.get(), &app, list.put()), S_OK);
  }

  // Writes values below the list's key before a load: (subkey, name, value).
  void store(const std::vector<std::tuple<std::u16string, std::u16string, std::u16string>>& values) {
    RegistrationFile* file = nullptr;
    ASSERT_EQ(_XCreateRegFileEx(config.c_str(), &file, XREGFILE_CREATE), S_OK);
    for (const auto& [subkey, name, value] : values) {
      XREGKEY key = nullptr;
      std::u16string path = std::u16string(kKey) + (subkey.empty() ? u"" : u"\\" + subkey);
      ASSERT_EQ(file->CreateKey(file->GetRootKey(), path.c_str(), &key), S_OK);
      file->SetValue(key, name.c_str(), value.c_str());
    }
    file->Release();
  }
  // A stored value, or "<none>".
  std::u16string stored(const std::u16string& subkey, const std::u16string& name) {
    RegistrationFile* file = nullptr;
    if (FAILED(_XCreateRegFileEx(config.c_str(), &file, 0))) return u"<no file>";
    XREGKEY key = nullptr;
    std::u16string path = std::u16string(kKey) + (subkey.empty() ? u"" : u"\\" + subkey);
    std::u16string answer = u"<none>";
    if (SUCCEEDED(file->OpenKey(file->GetRootKey(), path.c_str(), &key))) {
      const OLECHAR* value = file->GetValue(key, name.c_str(), nullptr);
      if (value != nullptr) answer = value;
    }
    file->Release();
    return answer;
  }

  platform::ComPtr<RecentFile> add(const OLECHAR* path, VARIANT_BOOL readOnly = 0) {
    platform::ComPtr<IDispatch> item;
    EXPECT_EQ(list->Add(Text(path), readOnly, item.put()), S_OK) << platform::toUtf8(path);
    platform::ComPtr<RecentFile> entry;
    if (item) item->QueryInterface(IID_RecentFile, entry.putVoid());
    return entry;
  }
  LONG count() {
    LONG n = -1;
    EXPECT_EQ(list->get_Count(&n), S_OK);
    return n;
  }
  LONG maximum() {
    LONG n = -1;
    EXPECT_EQ(list->get_Maximum(&n), S_OK);
    return n;
  }
  // The full paths in list order.
  std::vector<std::u16string> paths() {
    std::vector<std::u16string> out;
    for (LONG i = 1; i <= count(); ++i) {
      platform::ComPtr<IDispatch> item;
      EXPECT_EQ(list->Item(i, item.put()), S_OK);
      platform::ComPtr<RecentFile> entry;
      item->QueryInterface(IID_RecentFile, entry.putVoid());
      BSTR folder = nullptr, name = nullptr;
      EXPECT_EQ(entry->get_Path(&folder), S_OK);
      EXPECT_EQ(entry->get_Name(&name), S_OK);
      out.push_back(std::u16string(folder) + name);
      SysFreeString(folder);
      SysFreeString(name);
    }
    return out;
  }

  TempFolder folder;
  std::u16string config;
  FakeApplication app;
  platform::ComPtr<RecentFiles> list;
};

}  // namespace

TEST_F(RecentFilesTest, ConfigurationWithoutTheKeyGetsMaximumFour) {
  EXPECT_EQ(maximum(), 0);  // a new collection
  EXPECT_EQ(LoadRecentFiles(list.get(), config.c_str(), kKey), S_OK);
  EXPECT_EQ(maximum(), 4);
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(stored(u"", u"maximum"), u"4");
}

TEST_F(RecentFilesTest, StoredMaximumOutsideTheRangeLoadsAsNine) {
  struct Case {
    std::u16string text;
    LONG expected;
  };
  const Case cases[] = {{u"12", 9}, {u"-3", 9}, {u"0", 0}, {u"9", 9}, {u"2", 2}};
  for (const Case& c : cases) {
    store({{u"", u"maximum", c.text}});
    EXPECT_EQ(LoadRecentFiles(list.get(), config.c_str(), kKey), S_OK);
    EXPECT_EQ(maximum(), c.expected) << platform::toUtf8(c.text);
  }
}

TEST_F(RecentFilesTest, MaximumSetterClampsAndKeepsTheNewest) {
  list->put_Maximum(9);
  for (const OLECHAR* path : {u"/d/1.vyn", u"/d/2.vyn", u"/d/3.vyn", u"/d/4.vyn", u"/d/5.vyn"}) add(path);
  struct Case {
    LONG written;
    LONG expected;
  };
  const Case cases[] = {{-1, 9}, {10, 9}, {2, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(list->put_Maximum(c.written), S_OK);
    EXPECT_EQ(maximum(), c.expected);
  }
  EXPECT_EQ(paths(), (std::vector<std::u16string>{u"/d/5.vyn", u"/d/4.vyn"}));
}

TEST_F(RecentFilesTest, MaximumZeroAddsNothing) {
  list->put_Maximum(0);
  platform::ComPtr<IDispatch> item;
  EXPECT_EQ(list->Add(Text(u"/d/a.vyn"), 0, item.put()), S_FALSE);
  EXPECT_EQ(item.get(), nullptr);
  EXPECT_EQ(count(), 0);
}

TEST_F(RecentFilesTest, AddingAListedPathMovesItAndRetiresTheOldEntry) {
  list->put_Maximum(4);
  auto old = add(u"/d/a.vyn");
  add(u"/d/b.vyn");
  auto fresh = add(u"/d/a.vyn", -1);
  EXPECT_EQ(paths(), (std::vector<std::u16string>{u"/d/a.vyn", u"/d/b.vyn"}));
  VARIANT_BOOL flag = 0;
  EXPECT_EQ(fresh->get_ReadOnly(&flag), S_OK);
  EXPECT_EQ(flag, -1);

  BSTR name = nullptr;
  EXPECT_EQ(old->get_Name(&name), kObjectDeleted);
  EXPECT_EQ(name, nullptr);
  EXPECT_EQ(app.reportedErrors, 1);
  IErrorInfo* info = nullptr;
  ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
  BSTR description = nullptr;
  info->GetDescription(&description);
  EXPECT_EQ(std::u16string(description), u"对象已被删除");
  SysFreeString(description);
  info->Release();

  LONG index = 0;
  BSTR path = nullptr;
  EXPECT_EQ(old->get_Index(&index), E_FAIL);
  EXPECT_EQ(old->get_ReadOnly(&flag), E_FAIL);
  EXPECT_EQ(old->put_ReadOnly(0), E_FAIL);
  EXPECT_EQ(old->get_Path(&path), E_FAIL);
  EXPECT_EQ(old->Open(nullptr), E_FAIL);
  EXPECT_EQ(old->Delete(), E_FAIL);
  EXPECT_EQ(fresh->get_Index(&index), S_OK);
  EXPECT_EQ(index, 1);
}

TEST_F(RecentFilesTest, PathsDifferingInCaseAreTwoEntries) {
  list->put_Maximum(4);
  add(u"/d/Report.vyn");
  add(u"/d/report.vyn");
  EXPECT_EQ(paths(), (std::vector<std::u16string>{u"/d/report.vyn", u"/d/Report.vyn"}));
}

TEST_F(RecentFilesTest, ItemOutsideTheListFails) {
  list->put_Maximum(4);
  add(u"/d/a.vyn");
  add(u"/d/b.vyn");
  struct Case {
    LONG index;
    HRESULT expected;
  };
  const Case cases[] = {{0, E_FAIL}, {3, E_FAIL}, {-1, E_FAIL}, {1, S_OK}, {2, S_OK}};
  for (const Case& c : cases) {
    platform::ComPtr<IDispatch> item;
    EXPECT_EQ(list->Item(c.index, item.put()), c.expected) << c.index;
    EXPECT_EQ(item.get() != nullptr, SUCCEEDED(c.expected));
  }
  EXPECT_EQ(list->Item(1, nullptr), E_INVALIDARG);
  EXPECT_EQ(list->get_Count(nullptr), E_INVALIDARG);
}

TEST_F(RecentFilesTest, DeleteTwiceFailsTheSecondTime) {
  list->put_Maximum(4);
  auto entry = add(u"/d/a.vyn");
  add(u"/d/b.vyn");
  EXPECT_EQ(entry->Delete(), S_OK);
  EXPECT_EQ(entry->Delete(), E_FAIL);
  EXPECT_EQ(paths(), (std::vector<std::u16string>{u"/d/b.vyn"}));
}

TEST_F(RecentFilesTest, NameAndPathSplitTheFullName) {
  list->put_Maximum(4);
  std::u16string longName = u"/d/" + std::u16string(400, u'长') + u".vyn";  // longer than 259 units
  struct Case {
    std::u16string full, name, folder;
  };
  const Case cases[] = {
      {u"/home/u/docs/a.doc", u"a.doc", u"/home/u/docs/"},
      {u"report.vyn", u"report.vyn", u""},
      {u"C:\\docs\\b.vyn", u"b.vyn", u"C:\\docs\\"},
      {longName, longName.substr(3), u"/d/"},
  };
  for (const Case& c : cases) {
    auto entry = add(c.full.c_str());
    BSTR name = nullptr, folder = nullptr;
    EXPECT_EQ(entry->get_Name(&name), S_OK);
    EXPECT_EQ(entry->get_Path(&folder), S_OK);
    EXPECT_EQ(std::u16string(name, SysStringLen(name)), c.name);
    EXPECT_EQ(std::u16string(folder, SysStringLen(folder)), c.folder);
    SysFreeString(name);
    SysFreeString(folder);
  }
}

TEST_F(RecentFilesTest, AddTakesTheFullNameOfADocument) {
  list->put_Maximum(4);
  auto document = NamedDispatch::make();
  document->extraIids.push_back(IID__Document);
  document->text(u"FullName", u"/d/from-document.vyn");
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_DISPATCH;
  value.pdispVal = document.get();
  EXPECT_EQ(list->Add(value, 0, nullptr), S_OK);
  EXPECT_EQ(paths(), (std::vector<std::u16string>{u"/d/from-document.vyn"}));

  auto notADocument = NamedDispatch::make();
  value.pdispVal = notADocument.get();
  EXPECT_EQ(list->Add(value, 0, nullptr), E_NOINTERFACE);
  VARIANT number;
  VariantInit(&number);
  number.vt = VT_I4;
  EXPECT_EQ(list->Add(number, 0, nullptr), E_FAIL);
  EXPECT_EQ(count(), 1);
}

TEST_F(RecentFilesTest, OpenAsksBeforeOpeningAReadOnlyEntry) {
  list->put_Maximum(4);
  auto plain = add(u"/d/plain.vyn");
  auto locked = add(u"/d/locked.vyn", -1);

  app.shell.messageAnswer = 7;  // No
  platform::ComPtr<IDispatch> document;
  EXPECT_EQ(locked->Open(document.put()), E_FAIL);
  EXPECT_TRUE(app.opened.empty());
  ASSERT_EQ(app.shell.messages.size(), 1u);
  EXPECT_EQ(app.shell.messages[0].first, u"文档曾用只读模式打开，是否依然使用用只读模打开？\n(/d/locked.vyn)");
  EXPECT_EQ(app.shell.messages[0].second, 0x44u);

  app.shell.messageAnswer = 6;  // Yes
  EXPECT_EQ(locked->Open(document.put()), S_OK);
  EXPECT_NE(document.get(), nullptr);
  EXPECT_EQ(plain->Open(nullptr), S_OK);
  EXPECT_EQ(app.shell.messages.size(), 2u);  // the plain entry asks nothing
  ASSERT_EQ(app.opened.size(), 2u);
  // FileName, then ConfirmConversions, ReadOnly, AddToRecentFiles, ...,
  // Visible (the twelfth argument).
  EXPECT_EQ(app.opened[0].fileName, u"/d/locked.vyn");
  ASSERT_EQ(app.opened[0].flags.size(), 14u);
  EXPECT_EQ(app.opened[0].flags[1], -1);  // ReadOnly
  EXPECT_EQ(app.opened[0].flags[2], 0);   // AddToRecentFiles
  EXPECT_EQ(app.opened[0].flags[10], -1);  // Visible
  EXPECT_EQ(app.opened[1].fileName, u"/d/plain.vyn");
  EXPECT_EQ(app.opened[1].flags[1], 0);
}

TEST_F(RecentFilesTest, SaveAndLoadKeepOrderAndFlags) {
  list->put_Maximum(5);
  add(u"/d/old.vyn");
  add(u"/d/middle.vyn", -1);
  add(u"/d/new.vyn");
  // A stale entry of an earlier save goes with the "files" key.
  store({{u"files\\7", u"path", u"/d/stale.vyn"}});
  EXPECT_EQ(SaveRecentFiles(list.get(), config.c_str(), kKey), S_OK);
  EXPECT_EQ(stored(u"", u"maximum"), u"5");
  EXPECT_EQ(stored(u"files\\1", u"path"), u"/d/new.vyn");
  EXPECT_EQ(stored(u"files\\1", u"readonly"), u"0");
  EXPECT_EQ(stored(u"files\\2", u"readonly"), u"-1");
  EXPECT_EQ(stored(u"files\\3", u"path"), u"/d/old.vyn");
  EXPECT_EQ(stored(u"files\\7", u"path"), u"<none>");

  platform::ComPtr<RecentFiles> again;
  ASSERT_EQ(CreateApiRecentFiles(app.automation.get(), &app, again.put()), S_OK);
  EXPECT_EQ(LoadRecentFiles(again.get(), config.c_str(), kKey), S_OK);
  list = again;
  EXPECT_EQ(maximum(), 5);
  EXPECT_EQ(paths(), (std::vector<std::u16string>{u"/d/new.vyn", u"/d/middle.vyn", u"/d/old.vyn"}));
  platform::ComPtr<IDispatch> item;
  ASSERT_EQ(list->Item(2, item.put()), S_OK);
  platform::ComPtr<RecentFile> middle;
  item->QueryInterface(IID_RecentFile, middle.putVoid());
  VARIANT_BOOL flag = 0;
  EXPECT_EQ(middle->get_ReadOnly(&flag), S_OK);
  EXPECT_EQ(flag, -1);
}

TEST_F(RecentFilesTest, LoadSkipsBadEntriesAndKeepsTheFirstOfTwins) {
  store({{u"", u"maximum", u"3"},
         {u"files\\1", u"path", u"/d/same.vyn"},
         {u"files\\1", u"readonly", u"0"},
         {u"files\\2", u"path", u"/d/no-flag.vyn"},
         {u"files\\3", u"path", u"/d/same.vyn"},
         {u"files\\3", u"readonly", u"-1"},
         {u"files\\4", u"path", u"/d/beyond.vyn"},
         {u"files\\4", u"readonly", u"0"}});
  EXPECT_EQ(LoadRecentFiles(list.get(), config.c_str(), kKey), S_OK);
  EXPECT_EQ(paths(), (std::vector<std::u16string>{u"/d/same.vyn"}));
  platform::ComPtr<IDispatch> item;
  ASSERT_EQ(list->Item(1, item.put()), S_OK);
  platform::ComPtr<RecentFile> entry;
  item->QueryInterface(IID_RecentFile, entry.putVoid());
  VARIANT_BOOL flag = -1;
  EXPECT_EQ(entry->get_ReadOnly(&flag), S_OK);
  EXPECT_EQ(flag, 0);
}

TEST_F(RecentFilesTest, LoadAndSaveReportTheFilesFailure) {
  std::u16string missing = folder.wide() + u"/no/such/folder/vynuser.cfg";
  list->put_Maximum(4);
  add(u"/d/a.vyn");
  EXPECT_LT(SaveRecentFiles(list.get(), missing.c_str(), kKey), 0);
  EXPECT_LT(LoadRecentFiles(list.get(), missing.c_str(), kKey), 0);
  EXPECT_EQ(count(), 0);  // the load emptied the list first
  EXPECT_EQ(LoadRecentFiles(nullptr, config.c_str(), kKey), E_INVALIDARG);
  EXPECT_EQ(CreateApiRecentFiles(nullptr, &app, nullptr), E_INVALIDARG);
}

TEST_F(RecentFilesTest, AnEntryOutlivingItsCollectionFails) {
  list->put_Maximum(4);
  auto entry = add(u"/d/a.vyn");
  list = {};
  BSTR name = nullptr;
  LONG index = 0;
  EXPECT_EQ(entry->get_Name(&name), E_FAIL);
  EXPECT_EQ(entry->get_Index(&index), E_FAIL);
  EXPECT_EQ(entry->Open(nullptr), E_FAIL);
  EXPECT_EQ(entry->Delete(), E_FAIL);
  EXPECT_EQ(app.reportedErrors, 0);
}

TEST_F(RecentFilesTest, MembersWorkThroughDispatch) {
  list->put_Maximum(4);
  add(u"/d/a.vyn");
  LONG n = 0;
  EXPECT_EQ(vyn::autoGetLong(list.get(), u"Count", &n), S_OK);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(vyn::autoPutLong(list.get(), u"Maximum", 12), S_OK);
  EXPECT_EQ(maximum(), 9);
  platform::ComPtr<IDispatch> item;
  ASSERT_EQ(vyn::autoGetObject(list.get(), u"Item", item.put(), {vyn::longArg(1)}), S_OK);
  VARIANT name;
  VariantInit(&name);
  EXPECT_EQ(vyn::autoGet(item.get(), u"Name", &name), S_OK);
  EXPECT_EQ(std::u16string(name.bstrVal), u"a.vyn");
  VariantClear(&name);
  platform::ComPtr<IUnknown> support;
  EXPECT_EQ(item->QueryInterface(IID_ISupportErrorInfo, support.putVoid()), S_OK);
  EXPECT_EQ(static_cast<ISupportErrorInfo*>(support.get())->InterfaceSupportsErrorInfo(IID_RecentFile), S_OK);
  EXPECT_EQ(static_cast<ISupportErrorInfo*>(support.get())->InterfaceSupportsErrorInfo(IID_RecentFiles), S_FALSE);
}
