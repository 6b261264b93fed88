#include <gtest/gtest.h>

#include <string>

#include "writer/layout_lists.h"

namespace {

// Owns the BSTRs of nine level records.
struct Levels {
  ListLevelRecord records[kListLevelCount] = {};
  ~Levels() {
    for (auto& record : records) SysFreeString(record.text);
  }
  ListLevelRecord& set(unsigned level, const std::u16string& text, LONG style, std::initializer_list<BYTE> marks,
                       bool legal = false) {
    ListLevelRecord& record = records[level];
    SysFreeString(record.text);
    record.text = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
    record.styleWord = (static_cast<DWORD>(style) << 16) | (legal ? 0x80000000u : 0);
    unsigned n = 0;
    for (BYTE mark : marks) record.placeholders[n++] = mark;
    return record;
  }
};

std::u16string build(const Levels& levels, const unsigned* counters, unsigned level, HRESULT expected = S_OK) {
  BSTR out = reinterpret_cast<BSTR>(1);
  EXPECT_EQ(BuildListNumberText(levels.records, kListLevelCount, counters, level, &out), expected);
  if (FAILED(expected)) {
    EXPECT_EQ(out, nullptr);
    return u"";
  }
  std::u16string text(reinterpret_cast<const char16_t*>(out), SysStringLen(out));
  SysFreeString(out);
  return text;
}

std::u16string picture(WORD flags) {
  BSTR out = nullptr;
  EXPECT_EQ(BuildDbNumFormat(flags, &out), S_OK);
  std::u16string text(reinterpret_cast<const char16_t*>(out), SysStringLen(out));
  SysFreeString(out);
  return text;
}

TEST(ListNumberText, PicturesOfTheStyles) {
  struct {
    int style;
    const char16_t* expected;
  } const rows[] = {{0, u"[dbnum0]#"}, {22, u"[dbnum0]#00"}, {57, u"[dbnum0]- # -"}, {9, u"[dbnum1]#"},
                    {1, u"[dbnum4]#"}, {99, u"[dbnum0]#"},   {-1, u"[dbnum0]#"}};
  for (const auto& row : rows) EXPECT_EQ(picture(GetNumberStyleFlags(row.style)), row.expected) << row.style;
  EXPECT_EQ(GetNumberStyleFlags(60), 0xEFFF);
  EXPECT_EQ(GetNumberStyleFlags(23), 0x0400);
  EXPECT_EQ(GetNumberStyleFlags(47), 0x4001);
  EXPECT_EQ(BuildDbNumFormat(0, nullptr), E_POINTER);
}

TEST(ListNumberText, CountersReplaceThePlaceholders) {
  Levels levels;
  levels.set(0, u"x", 0, {1});
  levels.set(1, u"a.b.", 0, {1, 3});
  const unsigned counters[9] = {2, 5};
  EXPECT_EQ(build(levels, counters, 1), u"2.5.");
}

TEST(ListNumberText, FixedTextsBulletsAndSilentStyles) {
  const unsigned counters[9] = {12, 3};
  struct {
    const char16_t* text;
    LONG style;
    BYTE mark;
    const char16_t* expected;
  } const rows[] = {
      {u"label", 0, 0, u"label"},        // no placeholder: the text as it is
      {u"\u25CF", 23, 1, u"\u25CF"},     // a bullet answers its character
      {u"(x)", 60, 2, u"()"},            // style 60 contributes nothing
      {u"x", 9, 1, u"\u5341\u4E8C"},     // counting numerals: twelve
      {u"x.", 0, 9, u"x."},              // beyond the text + 1: skipped
      {u"x", 0, 2, u"x12"},              // just after the text
      {u"", 23, 1, u""},                 // an empty bullet text gives nothing
  };
  for (const auto& row : rows) {
    Levels levels;
    levels.set(0, row.text, row.style, {row.mark});
    EXPECT_EQ(build(levels, counters, 0), row.expected) << row.style;
  }
}

TEST(ListNumberText, LegalNumberingReadsEveryStyleButTwentyTwoAsZero) {
  const unsigned counters[9] = {4, 7};
  Levels levels;
  levels.set(0, u"x", 1, {1}, true);  // style 1 would be "[dbnum4]#"
  levels.set(1, u"x.x", 22, {1, 3}, true);
  EXPECT_EQ(build(levels, counters, 1), u"4.07");
}

TEST(ListNumberText, RefusesBadArguments) {
  Levels levels;
  levels.set(0, u"x", 0, {1});
  const unsigned counters[9] = {1};
  BSTR out = nullptr;
  EXPECT_EQ(BuildListNumberText(nullptr, 9, counters, 0, &out), E_FAIL);
  EXPECT_EQ(BuildListNumberText(levels.records, 9, nullptr, 0, &out), E_FAIL);
  EXPECT_EQ(BuildListNumberText(levels.records, 9, counters, 0, nullptr), E_FAIL);
  build(levels, counters, 9, E_INVALIDARG);
}

}  // namespace
