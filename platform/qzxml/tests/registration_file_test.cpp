#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/codepage.h"
#include "platform/qzxml/qzxml.h"
#include "platform/registry/tests/temp_home.h"

namespace {

std::u16string wide(const std::string& s) { return platform::fromUtf8(s); }

}  // namespace

TEST(RegistrationFileTest, MissingFolderOpensNothing) {
  TempHome home;
  struct Case {
    std::string path;
    DWORD flags;
    HRESULT expected;
  };
  const Case cases[] = {
      {home.path() + "/missing/qmx.cfg", 1, HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)},
      {home.path() + "/absent.cfg", 0, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
      {home.path(), 1, E_ACCESSDENIED},
  };
  for (const Case& c : cases) {
    RegistrationFile* file = reinterpret_cast<RegistrationFile*>(1);
    HRESULT hr = _XCreateRegFileEx(wide(c.path).c_str(), &file, c.flags);
    EXPECT_EQ(hr, c.expected) << c.path;
    EXPECT_LT(hr, 0);
    EXPECT_EQ(file, nullptr);
  }
  EXPECT_FALSE(std::filesystem::exists(home.path() + "/missing"));
}

TEST(RegistrationFileTest, ValuesSurviveReopening) {
  TempHome home;
  std::string path = home.path() + "/qmx.cfg";
  RegistrationFile* file = nullptr;
  ASSERT_EQ(_XCreateRegFileEx(wide(path).c_str(), &file, 1), S_OK);
  XREGKEY root = file->GetRootKey();
  XREGKEY key = nullptr;
  EXPECT_NE(file->OpenKey(root, u"LanguageInfo", &key), 0);
  ASSERT_EQ(file->CreateKey(root, u"LanguageInfo", &key), S_OK);
  file->SetValue(key, u"Language", u"2052");
  XREGKEY nested = nullptr;
  ASSERT_EQ(file->CreateKey(root, u"Paths\\Recent", &nested), S_OK);
  file->SetValue(nested, u"File1", u"/home/甲/文档 <1> & \"2\".vyn");
  file->CloseKey(key);
  file->Release();

  ASSERT_EQ(std::system(("xmllint --noout " + path).c_str()), 0);

  ASSERT_EQ(_XCreateRegFileEx(wide(path).c_str(), &file, 1), S_OK);
  root = file->GetRootKey();
  ASSERT_EQ(file->OpenKey(root, u"languageinfo", &key), S_OK);
  BOOL exists = FALSE;
  const OLECHAR* value = file->GetValue(key, u"Language", &exists);
  ASSERT_NE(value, nullptr);
  EXPECT_TRUE(exists);
  EXPECT_EQ(std::u16string(value), u"2052");
  EXPECT_EQ(file->GetValue(key, u"Missing", &exists), nullptr);
  EXPECT_FALSE(exists);
  ASSERT_EQ(file->OpenKey(root, u"Paths\\Recent", &nested), S_OK);
  EXPECT_EQ(std::u16string(file->GetValue(nested, u"File1", nullptr)), u"/home/甲/文档 <1> & \"2\".vyn");
  EXPECT_NE(file->OpenKey(root, u"Paths\\Other", &key), 0);
  EXPECT_EQ(key, nullptr);
  EXPECT_EQ(file->SetValue(reinterpret_cast<XREGKEY>(&exists), u"x", u"y"), E_HANDLE);
  file->Release();
}

TEST(RegistrationFileTest, TwoObjectsOnOneFileKeepBothChanges) {
  TempHome home;
  std::string path = home.path() + "/user.cfg";
  RegistrationFile* first = nullptr;
  RegistrationFile* second = nullptr;
  ASSERT_EQ(_XCreateRegFileEx(wide(path).c_str(), &first, 1), S_OK);
  ASSERT_EQ(_XCreateRegFileEx(wide(path).c_str(), &second, 1), S_OK);
  XREGKEY a = nullptr, b = nullptr;
  first->CreateKey(first->GetRootKey(), u"UserInfo", &a);
  first->SetValue(a, u"UserName", u"甲");
  second->CreateKey(second->GetRootKey(), u"UserInfo", &b);
  second->SetValue(b, u"Company", u"乙");
  first->Release();
  second->Release();
  RegistrationFile* check = nullptr;
  ASSERT_EQ(_XCreateRegFileEx(wide(path).c_str(), &check, 0), S_OK);
  XREGKEY key = nullptr;
  ASSERT_EQ(check->OpenKey(check->GetRootKey(), u"UserInfo", &key), S_OK);
  EXPECT_EQ(std::u16string(check->GetValue(key, u"UserName", nullptr)), u"甲");
  EXPECT_EQ(std::u16string(check->GetValue(key, u"Company", nullptr)), u"乙");
  check->Release();
}

TEST(RegistrationFileTest, DamagedFileIsRefused) {
  TempHome home;
  std::string path = home.path() + "/bad.cfg";
  std::ofstream(path) << "<registration><key name=\"a\">";
  RegistrationFile* file = reinterpret_cast<RegistrationFile*>(1);
  EXPECT_EQ(_XCreateRegFileEx(wide(path).c_str(), &file, 1), HRESULT_FROM_WIN32(13));
  EXPECT_EQ(file, nullptr);
  std::ofstream(path) << "<other/>";
  EXPECT_LT(_XCreateRegFileEx(wide(path).c_str(), &file, 1), 0);
}

TEST(RegistrationFileTest, DeleteKeyRemovesTheTreeAndReachesTheDisk) {
  TempHome home;
  std::string path = home.path() + "/qmx.cfg";
  RegistrationFile* file = nullptr;
  ASSERT_EQ(_XCreateRegFileEx(wide(path).c_str(), &file, 1), S_OK);
  XREGKEY root = file->GetRootKey();
  XREGKEY list = nullptr, entry = nullptr, other = nullptr;
  ASSERT_EQ(file->CreateKey(root, u"File\\RecentFiles", &list), S_OK);
  file->SetValue(list, u"maximum", u"4");
  ASSERT_EQ(file->CreateKey(list, u"files\\1", &entry), S_OK);
  file->SetValue(entry, u"path", u"/a.vyn");
  ASSERT_EQ(file->CreateKey(list, u"other", &other), S_OK);
  file->Release();

  ASSERT_EQ(_XCreateRegFileEx(wide(path).c_str(), &file, 1), S_OK);
  root = file->GetRootKey();
  ASSERT_EQ(file->OpenKey(root, u"File\\RecentFiles", &list), S_OK);
  ASSERT_EQ(file->OpenKey(list, u"files\\1", &entry), S_OK);
  struct Case {
    const OLECHAR* name;
    HRESULT expected;
  };
  const Case cases[] = {{u"FILES", S_OK}, {u"files", S_OK}, {u"missing\\deeper", S_OK}, {u"", E_INVALIDARG}};
  for (const Case& c : cases) EXPECT_EQ(file->DeleteKey(list, c.name), c.expected) << platform::toUtf8(c.name);
  EXPECT_EQ(file->DeleteKey(reinterpret_cast<XREGKEY>(&list), u"files"), E_HANDLE);
  // The deleted key's handle is no longer valid; the others are.
  EXPECT_EQ(file->SetValue(entry, u"path", u"/b.vyn"), E_HANDLE);
  EXPECT_EQ(file->GetValue(entry, u"path", nullptr), nullptr);
  XREGKEY probe = nullptr;
  EXPECT_NE(file->OpenKey(list, u"files", &probe), 0);
  ASSERT_EQ(file->CreateKey(list, u"files\\2", &entry), S_OK);
  file->SetValue(entry, u"path", u"/c.vyn");
  file->Release();

  ASSERT_EQ(_XCreateRegFileEx(wide(path).c_str(), &file, 1), S_OK);
  root = file->GetRootKey();
  ASSERT_EQ(file->OpenKey(root, u"File\\RecentFiles", &list), S_OK);
  EXPECT_EQ(std::u16string(file->GetValue(list, u"maximum", nullptr)), u"4");
  EXPECT_NE(file->OpenKey(list, u"files\\1", &probe), 0);
  ASSERT_EQ(file->OpenKey(list, u"files\\2", &probe), S_OK);
  EXPECT_EQ(std::u16string(file->GetValue(probe, u"path", nullptr)), u"/c.vyn");
  EXPECT_EQ(file->OpenKey(list, u"other", &probe), S_OK);
  file->Release();
}
