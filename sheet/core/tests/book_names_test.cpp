#include <gtest/gtest.h>

#include <string>

#include "sheet/core/book_names.h"

namespace nyxcore {
namespace {

std::u16string take(BSTR text) {
  std::u16string out = text != nullptr ? std::u16string(text) : u"<null>";
  SysFreeString(text);
  return out;
}

TEST(BookNamesTest, SplitsDriveFolderNameAndExtension) {
  struct Case {
    const char16_t* path;
    const char16_t* drive;
    const char16_t* folder;
    const char16_t* name;
    const char16_t* extension;
    const char16_t* fileName;
  };
  const Case cases[] = {
      {u"C:\\books\\2024\\Sales.q3.xls", u"C:", u"\\books\\2024\\", u"Sales.q3", u".xls", u"Sales.q3.xls"},
      {u"/home/user/plan.et", u"<null>", u"/home/user/", u"plan", u".et", u"plan.et"},
      {u"d:mixed/sep\\name", u"d:", u"mixed/sep\\", u"name", u"<null>", u"name"},
      {u"Book1", u"<null>", u"<null>", u"Book1", u"<null>", u"Book1"},
      {u"folder/", u"<null>", u"folder/", u"<null>", u"<null>", u""},
      {u".hidden", u"<null>", u"<null>", u"<null>", u".hidden", u".hidden"},
      {u"", u"<null>", u"<null>", u"<null>", u"<null>", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path, c.path + std::char_traits<char16_t>::length(c.path)));
    BSTR drive = nullptr, folder = nullptr, name = nullptr, extension = nullptr, fileName = nullptr;
    SplitPathParts(c.path, &drive, &folder, &name, &extension);
    EXPECT_EQ(take(drive), c.drive);
    EXPECT_EQ(take(folder), c.folder);
    EXPECT_EQ(take(name), c.name);
    EXPECT_EQ(take(extension), c.extension);
    FileNameOfPath(c.path, &fileName);
    EXPECT_EQ(take(fileName), c.fileName);
  }
  SplitPathParts(u"C:\\a\\b.c", nullptr, nullptr, nullptr, nullptr);  // every out may be null
  FileNameOfPath(u"x", nullptr);
}

TEST(BookNamesTest, ComparesIgnoringCaseWithNullAsEmpty) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    INT sign;
  };
  const Case cases[] = {
      {u"Book1.XLS", u"book1.xls", 0}, {nullptr, u"", 0},  {u"", nullptr, 0},    {nullptr, nullptr, 0},
      {u"abc", u"abd", -1},            {u"b", u"A", 1},    {u"ab", u"abc", -1},  {u"Ab", u"a", 1},
  };
  for (const Case& c : cases) {
    INT result = CompareNamesNoCase(c.a, c.b);
    EXPECT_EQ((result > 0) - (result < 0), c.sign);
  }
}

}  // namespace
}  // namespace nyxcore
