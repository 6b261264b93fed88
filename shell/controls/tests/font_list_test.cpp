#include "shell/controls/font_list.h"

#include <gtest/gtest.h>

#include <set>

namespace shell {
namespace {

constexpr DWORD kLatinPage = 1, kSimplifiedPage = 1u << 18, kSymbolPage = 0x80000000u;

// The office module's enumeration, faked.
class FakeFonts final : public FontSource {
 public:
  void add(std::u16string name, DWORD codePages, DWORD flags = 4) {
    FontFamilyRecord r;
    r.Name = std::move(name);
    r.Flags = flags;
    r.Signature[4] = codePages;
    families.push_back(r);
  }
  int FamilyCount() override { return static_cast<int>(families.size()); }
  bool Family(int index, FontFamilyRecord& record) override {
    if (index == failAt) return false;
    record = families[static_cast<size_t>(index)];
    return true;
  }
  std::vector<FontUnicodeRange> UnicodeRanges(const std::u16string&) override { return ranges; }
  std::vector<FontFamilyRecord> families;
  std::vector<FontUnicodeRange> ranges{{0x20, 0x5F}, {0xA0, 0x60}, {0x4E00, 0x100}};
  int failAt = -1;
};

std::set<std::u16string> names(const TFontComboBox& combo) {
  std::set<std::u16string> out;
  for (const auto& item : combo.Items) out.insert(item.first);
  return out;
}

TEST(FontList, ToolbarListPutsChineseNamesFirst) {
  FakeFonts fonts;
  fonts.add(u"Arial", kLatinPage);
  fonts.add(u"宋体", kSimplifiedPage | kLatinPage);
  fonts.add(u"Courier", kLatinPage);
  TFontInfos infos(&fonts);
  TQmxFontNameComboBox toolbar;
  toolbar.SetFontInfos(&infos);
  ASSERT_EQ(infos.Refresh(), 0);
  ASSERT_EQ(toolbar.Items.size(), 3u);
  EXPECT_EQ(toolbar.Items[0].first, u"宋体");
  EXPECT_EQ(toolbar.Items[1].first, u"Arial");
  EXPECT_EQ(toolbar.Items[2].first, u"Courier");
  EXPECT_NE(toolbar.Items[0].second, nullptr);  // Asian fonts carry their info
  EXPECT_EQ(toolbar.Items[1].second, nullptr);
}

TEST(FontList, AsianAndLatinCombosShareOnlyFontsOfBothClasses) {
  FakeFonts fonts;
  fonts.add(u"Arial", kLatinPage);
  fonts.add(u"黑体", kSimplifiedPage);
  fonts.add(u"Both", kSimplifiedPage | kLatinPage);
  fonts.add(u"Twice", kLatinPage);
  fonts.add(u"Twice", kSimplifiedPage);
  TFontInfos infos(&fonts);
  TFontComboBox asian, latin;
  asian.SetFontInfos(&infos);
  latin.SetFontInfos(&infos);
  asian.SetFontCharSet(fcsAsian);
  latin.SetFontCharSet(fcsLatin);
  EXPECT_EQ(names(asian), (std::set<std::u16string>{u"黑体", u"Both", u"Twice"}));
  EXPECT_EQ(names(latin), (std::set<std::u16string>{u"Arial", u"Both", u"Twice"}));
  EXPECT_EQ(infos.FontCount(), 4);
  TFontInfo* twice = infos.FindFontInfo(u"Twice");
  ASSERT_NE(twice, nullptr);
  EXPECT_EQ(twice->CharClass(), DWORD{fcLatin | fcChineseSimplified});
}

TEST(FontList, VerticalNamesHideUnderStandardFilter) {
  FakeFonts fonts;
  fonts.add(u"@宋体", kSimplifiedPage);
  fonts.add(u"Default", kLatinPage);
  fonts.add(u"Arial", kLatinPage);
  TFontInfos infos(&fonts);
  TFontComboBox combo;
  combo.SetFontInfos(&infos);
  combo.SetFontFilter(ffStandard);
  EXPECT_EQ(names(combo), std::set<std::u16string>{u"Arial"});
  combo.SetFontFilter(ffCustom);
  EXPECT_EQ(names(combo), (std::set<std::u16string>{u"@宋体", u"Default", u"Arial"}));
}

TEST(FontList, FailedEnumerationKeepsWhatWasFound) {
  FakeFonts fonts;
  fonts.add(u"A", kLatinPage);
  fonts.add(u"B", kLatinPage);
  fonts.failAt = 1;
  TFontInfos infos(&fonts);
  EXPECT_EQ(infos.Refresh(), 1);
  EXPECT_EQ(infos.FontCount(), 1);
  EXPECT_EQ(infos.FontInfo(5), nullptr);
}

TEST(FontList, CharacterSetsOfTheSymbolView) {
  struct Case {
    DWORD codePages;
    std::vector<int> sets;
  } cases[] = {{kSymbolPage, {4, 5}}, {kLatinPage, {0, 1, 2}}, {kLatinPage | kSimplifiedPage, {0, 1, 2, 3}}};
  for (const Case& c : cases) {
    DWORD signature[6] = {0, 0, 0, 0, c.codePages, 0};
    TFontInfo info(u"F", 4, FontClassOf(c.codePages), signature, nullptr);
    std::vector<int> sets;
    int set = -1;
    for (int r = info.EnumCharSets(true, set); r == 0; r = info.EnumCharSets(false, set)) sets.push_back(set);
    EXPECT_EQ(sets, c.sets);
  }
  DWORD signature[6] = {};
  TFontInfo raster(u"R", 1, fcLatin, signature, nullptr);
  int set = -1;
  EXPECT_EQ(raster.EnumCharSets(true, set), 1);
}

TEST(FontList, CharacterViewAndSubsets) {
  FakeFonts fonts;
  DWORD signature[6] = {0, 0, 0, 0, kSimplifiedPage, 0};
  TFontInfo info(u"F", 4, fcChineseSimplified, signature, &fonts);
  EXPECT_EQ(info.CharCount(0), 0x5F + 0x60 + 0x100);
  EXPECT_EQ(info.CharCount(1), 0x5F + 0x60);
  WORD code = 0;
  char16_t ch = 0;
  ASSERT_EQ(info.IndexToChar(0, 0x5F, code, ch), 0);
  EXPECT_EQ(code, 0xA0);
  int index = -1;
  ASSERT_EQ(info.CharToIndex(0, 0x4E00, index), 0);
  EXPECT_EQ(index, 0x5F + 0x60);
  ASSERT_EQ(info.IndexToChar(3, 0, code, ch), 0);
  EXPECT_EQ(code, 0x3000);
  ASSERT_EQ(info.CharToIndex(3, 0x3000, index), 0);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(info.FirstCharIn(0, 0x30, code), 0);
  EXPECT_EQ(code, 0x20);
  EXPECT_EQ(info.FirstCharIn(0x200, 0x300, code), 1);
  ASSERT_EQ(info.SubsetCount(), 3);
  EXPECT_EQ(std::u16string(info.Subset(2)->Name), u"CJK Unified Ideographs");
  EXPECT_EQ(std::u16string(FindSubset(0x0041).Name), u"Basic Latin");
  EXPECT_EQ(std::u16string(FindSubset(0x0010).Name), u"Basic Latin");
  EXPECT_EQ(SubsetTableCount(), 84);
}

}  // namespace
}  // namespace shell

namespace shell {
namespace {

TEST(FontList, AFreedComponentUnbindsItsCombos) {
  FakeFonts fonts;
  fonts.add(u"Arial", kLatinPage);
  TFontComboBox combo;
  {
    TFontInfos infos(&fonts);
    combo.SetFontInfos(&infos);
    infos.Refresh();
    EXPECT_EQ(combo.Items.size(), 1u);
  }
  // Changing a filter now reloads nothing and touches no freed component.
  combo.SetFontCharSet(fcsAll);
  EXPECT_TRUE(combo.Items.empty());
}

}  // namespace
}  // namespace shell
