#include "sheet/core/workbook_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "sheet/core/tests/biff_workbook_builder.h"
#include "sheet/core/book_names.h"
#include "sheet/core/tests/book_fixture.h"

namespace nyxcore {
namespace {

class WorkbookNamesTest : public BookFixture {
 protected:
  // The book found for name, or "" when none.
  std::u16string found(const WCHAR* name, const WCHAR* base = u"") {
    INYX_CoreBook* book = reinterpret_cast<INYX_CoreBook*>(1);
    const bool ok = FindOpenBookForReference(app, name, &book, base);
    EXPECT_EQ(ok, book != nullptr) << platform::toUtf8(name);
    if (book == nullptr) return u"";
    const WCHAR* own = nullptr;
    book->GetName(&own);
    std::u16string result(own);
    book->Release();
    return result;
  }
};

TEST_F(WorkbookNamesTest, FindOpenBookForReference) {
  addBook(u"D:\\work\\BOOK1.xls");
  addBook(u"/home/u/other.xls");
  addBook(u"D:\\work\\sub\\deep.xls");
  struct Case {
    const char16_t* name;
    const char16_t* base;
    const char16_t* book;
  } cases[] = {
      {u"Book1", u"", u"D:\\work\\BOOK1.xls"},            // file part with ".xls"
      {u"D:\\work\\Book1", u"", u"D:\\work\\BOOK1.xls"},  // whole name with ".xls"
      {u"D:\\work\\Book1.nyx", u"", u""},                 // drive and extension: no file parts
      {u"E:\\elsewhere\\Book1", u"", u""},
      {u"book1.XLS", u"", u"D:\\work\\BOOK1.xls"},
      {u"/home/u/OTHER.xls", u"", u"/home/u/other.xls"},
      {u"sub\\deep.xls", u"D:\\work\\", u"D:\\work\\sub\\deep.xls"},  // relative folder joined to the base
      {u"nothing", u"", u""},
      {u"", u"", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(found(c.name, c.base), std::u16string(c.book)) << platform::toUtf8(c.name);
}

TEST(WorkbookNames, CompareAndRelative) {
  EXPECT_EQ(CompareNamesNoCase(nullptr, u""), 0);
  struct Case {
    const char16_t* path;
    bool relative;
  } cases[] = {{u"a.xls", true},         {u"dir\\a.xls", true},  {u"C:\\dir\\a.xls", false},
               {u"/home/u/a.xls", false}, {u"\\\\server\\a", false}, {u"c:a.xls", false}};
  for (const Case& c : cases) EXPECT_EQ(IsRelativePath(c.path), c.relative) << platform::toUtf8(c.path);
}

// The file system seen by MakeFullPath, recording what it was asked.
std::vector<std::u16string> g_asked;
std::vector<std::u16string> g_files;
bool fakeFile(const WCHAR* path) {
  g_asked.push_back(path);
  for (const auto& f : g_files)
    if (f == path) return true;
  return false;
}
bool fakeFolder(const WCHAR*) { return true; }
const PathProbe kFake{fakeFile, fakeFolder};

struct FakeFiles {
  explicit FakeFiles(std::vector<std::u16string> files) {
    g_files = std::move(files);
    g_asked.clear();
    SetPathProbe(&kFake);
  }
  ~FakeFiles() { SetPathProbe(nullptr); }
};

TEST(WorkbookNames, MakeFullPathJoinsRelativeNamesOnly) {
  struct Case {
    const char16_t* name;
    const char16_t* base;
    std::vector<std::u16string> files;
    const char16_t* tried;
    const char16_t* result;
  };
  const Case cases[] = {
      {u"a.xls", u"C:\\dir\\", {u"C:\\dir\\a.xls"}, u"C:\\dir\\a.xls", u"C:\\dir\\a.xls"},
      {u"a", u"C:\\dir\\", {}, u"C:\\dir\\a.xls", nullptr},
      {u"a", u"C:\\dir\\", {u"C:\\dir\\a.xls"}, u"C:\\dir\\a.xls", u"C:\\dir\\a.xls"},
      {u"/home/u/a.xls", u"C:\\dir\\", {u"/home/u/a.xls"}, u"/home/u/a.xls", u"/home/u/a.xls"},
      {u"D:\\x\\b.xls", u"C:\\dir\\", {}, u"D:\\x\\b.xls", nullptr},
  };
  for (const Case& c : cases) {
    FakeFiles files(c.files);
    BSTR out = nullptr;
    const bool ok = MakeFullPath(c.name, c.base, &out);
    EXPECT_EQ(ok, c.result != nullptr) << platform::toUtf8(c.name);
    ASSERT_FALSE(g_asked.empty());
    EXPECT_EQ(g_asked.front(), std::u16string(c.tried)) << platform::toUtf8(c.name);
    if (c.result != nullptr && out != nullptr) {
      EXPECT_EQ(std::u16string(out), std::u16string(c.result));
    }
    SysFreeString(out);
  }
}

class FileKindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/nyxcore-kinds-XXXXXX";
    m_folder = ::mkdtemp(pattern);
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }
  std::u16string path(const std::string& name) { return platform::fromUtf8(m_folder + "/" + name); }
  std::string path8(const std::string& name) { return m_folder + "/" + name; }
  void plain(const std::string& name) {
    std::FILE* f = std::fopen(path8(name).c_str(), "w");
    std::fputs("<html></html>", f);
    std::fclose(f);
  }
  std::string m_folder;
};

TEST_F(FileKindTest, DetectWorkbookFileKind) {
  using testing::Bytes;
  using testing::writeCompoundFile;
  const CLSID binary = {0x00020820, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
  const CLSID native = {0x6928ED4C, 0x44BA, 0x4837, {0xBF, 0x60, 0x3D, 0xB6, 0xAD, 0x02, 0x47, 0xC8}};
  ASSERT_TRUE(writeCompoundFile(path8("x.txt"), {{u"Workbook", testing::bof()}}));
  ASSERT_TRUE(writeCompoundFile(path8("doc.bin"), {{u"Doc", Bytes{1}}, {u"$Index", Bytes{2}}}));
  ASSERT_TRUE(writeCompoundFile(path8("classed.dat"), {{u"Other", Bytes{1}}}, &binary));
  ASSERT_TRUE(writeCompoundFile(path8("native.xls"), {{u"Other", Bytes{1}}}, &native));
  ASSERT_TRUE(writeCompoundFile(path8("none.xls"), {{u"Other", Bytes{1}}}));
  plain("x.htm");
  plain("x.mdb");
  plain("x.dbf");
  plain("plain.XLS");
  plain("x.Nyxt");
  plain("noext");
  struct Case {
    const char* name;
    INT kind;
  } cases[] = {
      {"x.txt", kFileBinaryWorkbook}, {"doc.bin", kFileNative},   {"classed.dat", kFileBinaryWorkbook},
      {"native.xls", kFileNative},    {"none.xls", kFileUnknown}, {"x.htm", kFileUnknown},
      {"x.mdb", kFileAccess},         {"x.dbf", kFileDbase},      {"plain.XLS", kFileBinaryWorkbook},
      {"x.Nyxt", kFileNativeTemplate}, {"noext", kFileUnknown},   {"missing.xls", kFileMissing},
      {"X.TXT", kFileBinaryWorkbook},  // found ignoring case
  };
  for (const Case& c : cases) EXPECT_EQ(DetectWorkbookFileKind(path(c.name).c_str()), c.kind) << c.name;
  EXPECT_EQ(DetectWorkbookFileKind(nullptr), kFileMissing);
}

TEST_F(FileKindTest, MissingFileFoundIgnoringCaseInItsFolder) {
  plain("Linked.XLS");
  EXPECT_EQ(ExistingFilePath(path("linked.xls").c_str()), path("Linked.XLS"));
  EXPECT_EQ(ExistingFilePath(path("linked.xlsx").c_str()), u"");
  std::u16string windows = path("linked.xls");
  BSTR full = nullptr;
  EXPECT_TRUE(MakeFullPath(u"LINKED", (platform::fromUtf8(m_folder) + u"/").c_str(), &full));
  EXPECT_EQ(std::u16string(full), path("Linked.XLS"));
  SysFreeString(full);
}

}  // namespace
}  // namespace nyxcore
