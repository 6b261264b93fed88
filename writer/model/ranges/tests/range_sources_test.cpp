#include <gtest/gtest.h>

#include "writer/model/formatting/attr_read.h"
#include "writer/common/attr_sets.h"
#include "writer/model/ranges/api_range.h"
#include "writer/model/ranges/tests/range_fakes.h"

namespace vyn {
namespace {

using testing::ScriptedDispatch;
using testing::TestApp;
using testing::TestDoc;

bool present(QAttrBag* bag, DWORD id) {
  const DWORD index = id & kAttrIndexMask;
  AttrGroup* group = bag->groups[index >> 3];
  return group != nullptr && (group->flags & (1u << (index & 7))) != 0;
}

struct SourceFixture : ::testing::Test {
  TestDoc doc;
  TestApp app;
  ScriptedDispatch parent;
  std::vector<QApiRange*> ranges;

  ~SourceFixture() override {
    for (QApiRange* r : ranges) r->Release();
  }
  QApiRange* make(LONG start, LONG end) {
    Range* range = nullptr;
    EXPECT_EQ(CreateApiRange(&parent, &app, &doc, start, end, &range), S_OK);
    ranges.push_back(static_cast<QApiRange*>(range));
    return ranges.back();
  }
  static platform::ComPtr<QAttrBag> bagOf(const AttrDefTable* table, std::initializer_list<std::pair<DWORD, LONG>> values) {
    platform::ComPtr<QAttrBag> bag;
    AttrBagCreate(table, bag.put());
    for (auto [id, value] : values) AttrBagSet(bag.get(), id, static_cast<DWORD>(value));
    return bag;
  }
  void formatChars(LONG at, LONG count, std::initializer_list<std::pair<DWORD, LONG>> values) {
    TxSpan span{at, count};
    auto bag = bagOf(GetCharAttrDefs(), values);
    testing::mustSucceed(doc.stream->ApplyCharProps(&span, 1, bag.get(), TX_PROPS_MERGE));
  }
  static HRESULT read(IQAttrSource* source, platform::ComPtr<QAttrBag>* bag, LONG* pair = nullptr) {
    return source->GetAttrs(bag->put(), pair, QATTR_GET_MERGED, 0);
  }
  LONG storedChar(LONG pos, DWORD id) {
    platform::ComPtr<QAttrBag> bag;
    make(pos, pos + 1)->text().charBagAt(pos, bag.put());
    return bag.get() != nullptr ? plainAttrValue(bag.get(), id) : -1;
  }
};

TEST_F(SourceFixture, CharactersMergeWithMixedMarks) {
  formatChars(0, 2, {{chr::kBold, 1}});
  struct Case {
    LONG start, end;
    bool boldPresent, mixed;
    LONG value;
  } cases[] = {
      {0, 2, true, false, 1},
      {0, 4, false, true, VYN_UNDEFINED},
      {2, 4, false, false, 0},
      {1, 1, true, false, 1},  // a caret reads the format typed text gets
  };
  for (const Case& c : cases) {
    platform::ComPtr<QAttrBag> bag;
    ASSERT_EQ(read(&make(c.start, c.end)->charSource(), &bag), S_OK) << c.start << "," << c.end;
    EXPECT_EQ(present(bag.get(), chr::kBold), c.boldPresent) << c.start << "," << c.end;
    EXPECT_EQ(attrIsMixed(bag.get(), chr::kBold), c.mixed) << c.start << "," << c.end;
    EXPECT_EQ(plainAttrValue(bag.get(), chr::kBold), c.value) << c.start << "," << c.end;
  }
}

TEST_F(SourceFixture, MergeKeepsMixedMarksAndRefusesOtherSets) {
  auto a = bagOf(GetCharAttrDefs(), {{chr::kBold, 1}, {chr::kSize, 20}});
  auto b = bagOf(GetCharAttrDefs(), {{chr::kBold, 0}, {chr::kSize, 20}});
  auto c = bagOf(GetCharAttrDefs(), {{chr::kBold, 1}, {chr::kSize, 24}});
  QAttrBag* merged = a.get();
  merged->AddRef();
  ASSERT_EQ(mergeRangeBags(&merged, b.get()), S_OK);
  EXPECT_TRUE(attrIsMixed(merged, chr::kBold));
  EXPECT_FALSE(attrIsMixed(merged, chr::kSize));
  ASSERT_EQ(mergeRangeBags(&merged, c.get()), S_OK);
  EXPECT_TRUE(attrIsMixed(merged, chr::kBold)) << "a mixed value stays mixed";
  EXPECT_EQ(plainAttrValue(merged, chr::kSize), VYN_UNDEFINED);
  EXPECT_FALSE(attrIsMixed(a.get(), chr::kBold)) << "the first bag itself is not written";
  auto para = bagOf(GetParaAttrDefs(), {});
  EXPECT_EQ(mergeRangeBags(&merged, para.get()), E_INVALIDARG);
  merged->Release();
}

TEST_F(SourceFixture, FontSummaryOverLatinAndChineseText) {
  // "ab \u4E2D\u6587" in place of "First": ASCII font 3, a space in font 7,
  // then Chinese whose East Asian font is the case's.
  const std::u16string text = u"ab \u4E2D\u6587";
  testing::mustSucceed(doc.stream->ReplaceText(0, 5, text.data(), 5, nullptr));
  struct Case {
    LONG farEast;
    LONG expected;
  } cases[] = {{3, 3}, {4, VYN_UNDEFINED}};
  for (const Case& c : cases) {
    formatChars(0, 2, {{chr::kFontAscii, 3}, {chr::kFontFarEast, 9}});
    formatChars(2, 1, {{chr::kFontAscii, 7}});
    formatChars(3, 2, {{chr::kFontAscii, 8}, {chr::kFontFarEast, c.farEast}});
    platform::ComPtr<QAttrBag> bag;
    LONG pair[2] = {0, 0};
    ASSERT_EQ(read(&make(0, 5)->charSource(), &bag, pair), S_OK);
    EXPECT_EQ(pair[1], c.expected) << c.farEast;
    EXPECT_EQ(pair[0], 0) << "the first number is not written";
  }
  // Only the space: its own font. Latin runs in two ASCII fonts: mixed.
  platform::ComPtr<QAttrBag> bag;
  LONG pair[2] = {0, 0};
  ASSERT_EQ(read(&make(2, 3)->charSource(), &bag, pair), S_OK);
  EXPECT_EQ(pair[1], 7);
  formatChars(1, 1, {{chr::kFontAscii, 5}});
  ASSERT_EQ(read(&make(0, 2)->charSource(), &bag, pair), S_OK);
  EXPECT_EQ(pair[1], VYN_UNDEFINED);
  ASSERT_EQ(read(&make(1, 4)->charSource(), &bag, pair), S_OK);
  EXPECT_EQ(pair[1], VYN_UNDEFINED) << "font 5 against the East Asian font 4";
}

TEST_F(SourceFixture, WritingBackUndefinedValuesChangesNothing) {
  formatChars(0, 2, {{chr::kSize, 20}});
  QApiRange* r = make(0, 5);
  const LONG plainSize = storedChar(3, chr::kSize);
  const size_t before = doc.events.size();
  auto undefined = bagOf(GetCharAttrDefs(), {{chr::kSize, VYN_UNDEFINED}});
  EXPECT_EQ(r->charSource().ApplyAttrs(undefined.get(), QATTR_APPLY_SET), S_OK);
  // A merged bag with its mixed size written back changes no run either.
  platform::ComPtr<QAttrBag> merged;
  ASSERT_EQ(read(&r->charSource(), &merged), S_OK);
  ASSERT_TRUE(attrIsMixed(merged.get(), chr::kSize));
  EXPECT_EQ(r->charSource().ApplyAttrs(merged.get(), QATTR_APPLY_SET), S_OK);
  EXPECT_EQ(doc.events.size(), before) << "no run was written";
  EXPECT_EQ(storedChar(0, chr::kSize), 20);
  EXPECT_EQ(storedChar(3, chr::kSize), plainSize);

  auto italic = bagOf(GetCharAttrDefs(), {{chr::kItalic, 1}, {chr::kSize, VYN_UNDEFINED}});
  EXPECT_EQ(r->charSource().ApplyAttrs(italic.get(), QATTR_APPLY_SET), S_OK);
  EXPECT_EQ(storedChar(4, chr::kItalic), 1);
  EXPECT_EQ(storedChar(0, chr::kSize), 20) << "the undefined size was dropped";
  EXPECT_EQ(storedChar(5, chr::kItalic), 0) << "outside the range";
}

TEST_F(SourceFixture, ParagraphsMerge) {
  TxSpan second{6, 7};
  auto indent = bagOf(GetParaAttrDefs(), {{para::kLeftIndent, 360}});
  testing::mustSucceed(doc.stream->ApplyParaProps(&second, 1, indent.get(), TX_PROPS_MERGE));
  struct Case {
    LONG start, end;
    LONG value;
  } cases[] = {{0, 3, plainAttrValue(bagOf(GetParaAttrDefs(), {}).get(), para::kLeftIndent)}, {7, 9, 360}, {3, 8, VYN_UNDEFINED}};
  for (const Case& c : cases) {
    platform::ComPtr<QAttrBag> bag;
    LONG pair[2] = {0, 0};
    ASSERT_EQ(read(&make(c.start, c.end)->paraSource(), &bag, pair), S_OK);
    EXPECT_EQ(plainAttrValue(bag.get(), para::kLeftIndent), c.value) << c.start << "," << c.end;
  }
}

TEST_F(SourceFixture, SectionsOfTheMainTextOnly) {
  doc.sections.count = 2;
  doc.sections.parts.push_back({{0, 6}, bagOf(GetSectAttrDefs(), {{sect::kPageWidth, 11906}})});
  doc.sections.parts.push_back({{6, 7}, bagOf(GetSectAttrDefs(), {{sect::kPageWidth, 16838}})});
  struct Case {
    LONG start, end;
    LONG value;
  } cases[] = {{0, 6, 11906}, {0, 7, VYN_UNDEFINED}, {7, 8, 16838}, {6, 6, 16838}};
  for (const Case& c : cases) {
    platform::ComPtr<QAttrBag> bag;
    LONG pair[2] = {0, 0};
    QApiRange* r = make(c.start, c.end);
    ASSERT_EQ(read(&r->sectSource(), &bag, pair), S_OK);
    EXPECT_EQ(plainAttrValue(bag.get(), sect::kPageWidth), c.value) << c.start << "," << c.end;
  }
  auto landscape = bagOf(GetSectAttrDefs(), {{sect::kPageWidth, 16838}});
  EXPECT_EQ(make(0, 6)->sectSource().ApplyAttrs(landscape.get(), QATTR_APPLY_SET), S_OK);
  EXPECT_EQ(doc.sections.written, std::vector<LONG>{0}) << "the section starting at End is not written";
  EXPECT_EQ(make(3, 9)->sectSource().ApplyAttrs(landscape.get(), QATTR_APPLY_SET), S_OK);
  EXPECT_EQ(doc.sections.written, (std::vector<LONG>{0, 0, 1}));

  QApiRange* header = make(15, 17);
  platform::ComPtr<QAttrBag> bag;
  EXPECT_EQ(read(&header->sectSource(), &bag), E_ACCESSDENIED);
  EXPECT_EQ(bag.get(), nullptr);
  EXPECT_EQ(header->sectSource().ApplyAttrs(landscape.get(), QATTR_APPLY_SET), E_ACCESSDENIED);
  EXPECT_EQ(header->charSource().CopyAttrs(nullptr, nullptr, nullptr), E_ACCESSDENIED);
}

TEST_F(SourceFixture, ReadsFollowEditsElsewhere) {
  QApiRange* r = make(0, 5);
  platform::ComPtr<QAttrBag> bag;
  ASSERT_EQ(read(&r->charSource(), &bag), S_OK);
  EXPECT_EQ(plainAttrValue(bag.get(), chr::kBold), 0);
  // Bold text typed at Start joins the range.
  auto bold = bagOf(GetCharAttrDefs(), {{chr::kBold, 1}});
  testing::mustSucceed(doc.stream->ReplaceText(0, 0, u"X", 1, bold.get()));
  ASSERT_EQ(read(&r->charSource(), &bag), S_OK);
  EXPECT_EQ(plainAttrValue(bag.get(), chr::kBold), VYN_UNDEFINED);
  // Bold applied after the range changes nothing in it.
  formatChars(7, 3, {{chr::kItalic, 1}});
  ASSERT_EQ(read(&r->charSource(), &bag), S_OK);
  EXPECT_EQ(plainAttrValue(bag.get(), chr::kItalic), 0);
}

TEST_F(SourceFixture, RangeBoldThroughTheFont) {
  Range* r = make(0, 5);
  Range* wider = make(0, 8);
  LONG value = -5;
  ASSERT_EQ(r->get_Bold(&value), S_OK);
  EXPECT_EQ(value, 0);
  ASSERT_EQ(r->put_Bold(-1), S_OK);
  for (LONG pos : {0, 4}) EXPECT_EQ(storedChar(pos, chr::kBold), 1) << pos;
  EXPECT_EQ(storedChar(5, chr::kBold), 0);
  ASSERT_EQ(r->get_Bold(&value), S_OK);
  EXPECT_EQ(value, -1);
  ASSERT_EQ(wider->get_Bold(&value), S_OK);
  EXPECT_EQ(value, VYN_UNDEFINED);
  ASSERT_EQ(wider->put_Italic(-1), S_OK);
  ASSERT_EQ(wider->get_Italic(&value), S_OK);
  EXPECT_EQ(value, -1);
  ASSERT_EQ(wider->put_Bold(0), S_OK);
  ASSERT_EQ(r->get_Bold(&value), S_OK);
  EXPECT_EQ(value, 0);
}

}  // namespace
}  // namespace vyn

namespace vyn {
namespace {

using testing::IndentTransform;

TEST_F(SourceFixture, ParagraphTransformSkipsSpansDoneAlready) {
  IQSpanSet* done = nullptr;
  ASSERT_EQ(CreateSpanSet(&done), S_OK);
  ASSERT_EQ(done->AddSpan(0, 6), S_OK);  // the first paragraph was written already
  IndentTransform transform;
  ASSERT_EQ(make(2, 8)->paraSource().transformAttrs(para::kLeftIndent, 0, &transform, done), S_OK);
  EXPECT_EQ(transform.calls, 1);
  platform::ComPtr<QAttrBag> first, second;
  ASSERT_EQ(read(&make(1, 1)->paraSource(), &first), S_OK);
  ASSERT_EQ(read(&make(8, 8)->paraSource(), &second), S_OK);
  EXPECT_NE(plainAttrValue(first.get(), para::kLeftIndent), 720) << "left alone";
  EXPECT_EQ(plainAttrValue(second.get(), para::kLeftIndent), 720);
  EXPECT_EQ(done->AddSpan(6, 7), S_FALSE) << "the written paragraph joined the set";
  done->Release();
}

}  // namespace
}  // namespace vyn
