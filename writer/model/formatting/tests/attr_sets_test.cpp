#include <gtest/gtest.h>

#include "writer/model/formatting/attr_read.h"
#include "writer/common/attr_sets.h"

namespace vyn {
namespace {

struct Read {
  DWORD id;
  LONG expected;
};

void expectEmptyBagReads(const AttrDefTable* table, DWORD count, const std::vector<Read>& reads) {
  ASSERT_EQ(table->count, count);
  BagRef bag;
  ASSERT_EQ(AttrBagCreate(table, bag.put()), S_OK);
  for (DWORD i = 0; i < count; ++i) EXPECT_EQ(table->entries[i].id & kAttrIndexMask, i);
  for (const Read& r : reads) {
    EXPECT_EQ(plainAttrValue(bag.get(), r.id), r.expected) << std::hex << r.id;
  }
}

TEST(AttrSets, EmptyParagraphBag) {
  expectEmptyBagReads(GetParaAttrDefs(), 56,
                      {
                          {para::kLeftIndent, static_cast<LONG>(0x80000000)},   // zero twips
                          {para::kRightIndent, static_cast<LONG>(0x80000000)},
                          {para::kFirstIndent, 0},
                          {para::kLineSpacing, 801},
                          {para::kSpaceBefore, static_cast<LONG>(0x80000000)},
                          {para::kSpaceAfter, static_cast<LONG>(0x80000000)},
                          {para::kAlignment, 1},
                          {para::kGridFlag, 1},
                          {para::kSnapToGrid, 1},
                          {para::kTabStops, 0},  // no tab stops
                          {para::kWidowControl, 0},
                          {para::kOutlineLevel, 0},  // outline level 1
                          {para::kFontAlignment, 4},
                          {para::kHangingPunctuation, 1},
                          {plainId(33), 1},
                          {para::kList, 0},
                          {para::kListLevel, -1},
                          {para::kListRestart, -1},
                          {plainId(41), 100},
                          {plainId(50), 0x00FFFFFF},
                          {para::kBorderTop, 0},
                          {para::kBorderBottom, 0},
                          {para::kBorderLeft, 0},
                          {para::kBorderRight, 0},
                          {para::kBorderBetween, 0},
                      });
  const AttrDefTable* table = GetParaAttrDefs();
  struct Kind {
    DWORD index;
    DWORD kind;
  };
  for (Kind k : {Kind{0, 0xA}, Kind{4, 0xA}, Kind{5, 0}, Kind{15, 0}, Kind{34, 0}, Kind{35, 0xA}, Kind{36, 0xE},
                 Kind{51, 0}, Kind{55, 0}}) {
    EXPECT_EQ(table->entries[k.index].id >> 28, k.kind) << k.index;
  }
}

TEST(AttrSets, EmptyCharacterBag) {
  expectEmptyBagReads(GetCharAttrDefs(), 51,
                      {
                          {chr::kFontAscii, 0},
                          {chr::kFontFarEast, 1},
                          {chr::kFontOther, 0},
                          {chr::kSize, 200},
                          {chr::kColor, 8},
                          {chr::kBold, 0},
                          {plainId(25), 1},
                          {chr::kScaling, 100},
                          {plainId(33), 10},
                          {plainId(34), 8},
                          {chr::kHighlight, 0xFFFFFF},
                          {plainId(38), 8},
                          {plainId(40), 0xFFFFFF},
                          {plainId(45), -1},
                          {bufferId(46), 0},
                          {chr::kLanguage, 1024},
                          {chr::kLanguageFarEast, 1024},
                      });
}

TEST(AttrSets, EmptySectionBag) {
  expectEmptyBagReads(GetSectAttrDefs(), 54,
                      {
                          {sect::kPageWidth, 12240},
                          {sect::kPageHeight, 15840},
                          {sect::kTopMargin, 1440},
                          {sect::kBottomMargin, 1440},
                          {sect::kLeftMargin, 1800},
                          {sect::kRightMargin, 1800},
                          {plainId(17), 0},
                          {plainId(18), 1},
                          {sect::kHeaderDistance, 720},
                          {sect::kFooterDistance, 720},
                          {sect::kStart, 2},
                          {plainId(28), 0},
                          {sect::kLinePitch, 312},
                          {plainId(39), 0},
                          {plainId(42), 1},
                          {plainId(43), 1},
                          {plainId(48), 0},
                          {plainId(49), 0},
                          {plainId(50), 0},
                      });
}

TEST(AttrSets, ValueSetInOneParagraphOnlyReadsUndefined) {
  BagRef first, second;
  ASSERT_EQ(AttrBagCreate(GetParaAttrDefs(), first.put()), S_OK);
  ASSERT_EQ(AttrBagCreate(GetParaAttrDefs(), second.put()), S_OK);
  ASSERT_EQ(AttrBagSet(first.get(), para::kAlignment, 3), S_OK);
  ASSERT_EQ(AttrBagSet(first.get(), para::kLineSpacing, 1205), S_OK);
  ASSERT_EQ(AttrBagSet(second.get(), para::kLineSpacing, 1205), S_OK);
  void* border = QCountedBufferAlloc(14);
  ASSERT_EQ(AttrBagSet(second.get(), para::kBorderTop, reinterpret_cast<AttrValue>(border)), S_OK);
  QCountedBufferRelease(border);

  QAttrBag* merged = first.get();
  merged->AddRef();
  BagRef mergedRef(merged);
  QAttrBag* variable = mergedRef.detach();
  ASSERT_EQ(mergeAttrBag(&variable, second.get()), S_OK);
  mergedRef.put();
  BagRef result(variable);

  EXPECT_EQ(plainAttrValue(result.get(), para::kAlignment), VYN_UNDEFINED);   // 3 against the default 1
  EXPECT_EQ(plainAttrValue(result.get(), para::kLineSpacing), 1205);          // equal in both
  EXPECT_TRUE(attrIsMixed(result.get(), para::kBorderTop));                   // present in one only
  EXPECT_EQ(plainAttrValue(result.get(), para::kSnapToGrid), 1);              // default in both
  // The first paragraph's own bag is left as it was.
  EXPECT_EQ(plainAttrValue(first.get(), para::kAlignment), 3);
}

}  // namespace
}  // namespace vyn
