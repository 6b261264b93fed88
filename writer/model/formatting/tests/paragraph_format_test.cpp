#include <gtest/gtest.h>

#include "writer/core/lists/tests/lists_host.h"
#include "writer/list_levels.h"
#include "writer/model/formatting/detached_source.h"
#include "writer/model/formatting/para_border.h"
#include "writer/model/formatting/tests/formatting_fixture.h"
#include "writer/model/formatting/units.h"
#include "writer/model/lists/list_level_codes.h"
#include "writer/pages.h"
#include "writer/paragraph_format.h"
#include "writer/ranges.h"

namespace vyn {
namespace {

using testing::ParagraphSource;
using testing::Ref;
using testing::StubDispatch;
using testing::TestApplication;
using testing::TestDocument;

// Characters of 200 twips (10 points).
class TestCharUnits final : public testing::Counted<IQCharUnitConverter> {
 public:
  LONG STDMETHODCALLTYPE CharsToTwips(float characters) override {
    return static_cast<LONG>(characters * static_cast<float>(twipsPerChar));
  }
  LONG twipsPerChar = 200;
};

// The fixture's document with a character unit.
class UnitDocument final : public testing::Counted<IQVynDocument> {
 public:
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAutomationDocument(IDispatch** document) override {
    return inner.GetAutomationDocument(document);
  }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved11() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryDocumentService(REFIID iid, void** service) override {
    if (iid == IID_IQCharUnitConverter) {
      units.AddRef();
      *service = static_cast<IQCharUnitConverter*>(&units);
      return S_OK;
    }
    return inner.QueryDocumentService(iid, service);
  }
  HRESULT STDMETHODCALLTYPE GetTransactionTool(IQTransactionTool** tool) override {
    return inner.GetTransactionTool(tool);
  }
  TestDocument inner;
  TestCharUnits units;
};

class ParagraphFormatTest : public ::testing::Test {
 protected:
  _ParagraphFormat* make(IQAttrSource* over) {
    IDispatch* made = nullptr;
    EXPECT_EQ(CreateApiParagraphFormat(&app, &parent, &app, &doc, 0, over, &made), S_OK);
    return static_cast<_ParagraphFormat*>(made);
  }
  DWORD stored(DWORD id, size_t paragraph = 0) { return static_cast<DWORD>(source.read(paragraph, id)); }

  TestApplication app;
  StubDispatch parent;
  UnitDocument doc;
  ParagraphSource source{1};
};

TEST_F(ParagraphFormatTest, AlignmentAndOutlineLevel) {
  Ref<_ParagraphFormat> format;
  format.p = make(&source);
  ASSERT_EQ(format->put_Alignment(7), S_OK);
  EXPECT_EQ(stored(para::kAlignment), 1u);
  ASSERT_EQ(format->put_Alignment(vynAlignParagraphRight), S_OK);
  EXPECT_EQ(stored(para::kAlignment), 3u);
  source.set(0, para::kAlignment, 6);
  LONG value = 0;
  EXPECT_EQ(format->get_Alignment(&value), S_OK);
  EXPECT_EQ(value, VYN_UNDEFINED);

  ASSERT_EQ(format->put_OutlineLevel(10), S_OK);
  EXPECT_EQ(stored(para::kOutlineLevel), 9u);
  EXPECT_EQ(format->put_OutlineLevel(11), static_cast<HRESULT>(0x800A0000 + kErrOutOfRange));
  EXPECT_EQ(format->put_OutlineLevel(0), static_cast<HRESULT>(0x800A0000 + kErrOutOfRange));
  EXPECT_EQ(stored(para::kOutlineLevel), 9u);
  EXPECT_EQ(doc.inner.undoNames().front(), u"VBA-QParagraphFormat.put_OutlineLevel");

  ParagraphSource two(2);
  two.set(0, para::kOutlineLevel, 1);
  Ref<_ParagraphFormat> mixed;
  mixed.p = make(&two);
  EXPECT_EQ(mixed->get_OutlineLevel(&value), S_OK);
  EXPECT_EQ(value, VYN_UNDEFINED);
}

TEST_F(ParagraphFormatTest, LineSpacingRulesAndValues) {
  Ref<_ParagraphFormat> format;
  format.p = make(&source);
  struct RuleCase {
    DWORD before;
    LONG rule;
    DWORD after;
  };
  for (const RuleCase& c : {RuleCase{2407, 1, 1205}, RuleCase{805, 3, 803}, RuleCase{805, 4, 807},
                            RuleCase{2407, 5, 2405}, RuleCase{805, 2, 1605}}) {
    source.set(0, para::kLineSpacing, c.before);
    ASSERT_EQ(format->put_LineSpacingRule(c.rule), S_OK);
    EXPECT_EQ(stored(para::kLineSpacing), c.after) << c.rule;
  }
  source.set(0, para::kLineSpacing, 803);
  FLOAT points = 0;
  EXPECT_EQ(format->get_LineSpacing(&points), S_OK);
  EXPECT_FLOAT_EQ(points, 5.0f);

  source.set(0, para::kLineSpacing, lineSpacingMultiple(3.0f));
  ASSERT_EQ(format->put_LineSpacing(30.0f), S_OK);
  EXPECT_EQ(stored(para::kLineSpacing), 2005u);
  EXPECT_EQ(format->get_LineSpacing(&points), S_OK);
  EXPECT_FLOAT_EQ(points, 30.0f);
  ASSERT_EQ(format->put_LineSpacing(18.0f), S_OK);
  EXPECT_EQ(stored(para::kLineSpacing), 1205u);
  LONG rule = 0;
  EXPECT_EQ(format->get_LineSpacingRule(&rule), S_OK);
  EXPECT_EQ(rule, vynLineSpace1pt5);

  source.set(0, para::kLineSpacing, lineSpacingMultiple(3.0f));
  EXPECT_EQ(format->put_LineSpacing(0.0f), E_FAIL);
  source.set(0, para::kLineSpacing, kLineSpacingSingle);
  EXPECT_EQ(format->put_LineSpacing(0.0f), S_FALSE);
  EXPECT_EQ(stored(para::kLineSpacing), kLineSpacingSingle);

  for (const auto& [spacing, expected] : {std::pair<DWORD, float>{kLineSpacingSingle, 12.0f},
                                          {kLineSpacingOneAndHalf, 18.0f}, {kLineSpacingDouble, 24.0f}}) {
    source.set(0, para::kLineSpacing, spacing);
    EXPECT_EQ(format->get_LineSpacing(&points), S_OK);
    EXPECT_FLOAT_EQ(points, expected);
  }
}

TEST_F(ParagraphFormatTest, IndentsInPointsAndCharacters) {
  Ref<_ParagraphFormat> format;
  format.p = make(&source);
  ASSERT_EQ(format->put_LeftIndent(-10.0f), S_OK);
  EXPECT_EQ(stored(para::kLeftIndent), 0x80000000u | (static_cast<DWORD>(-200) & 0x3FFFFFFFu));
  FLOAT points = 0;
  EXPECT_EQ(format->get_LeftIndent(&points), S_OK);
  EXPECT_FLOAT_EQ(points, -10.0f);
  ASSERT_EQ(format->put_LeftIndent(0.004f), S_OK);
  EXPECT_EQ(stored(para::kLeftIndent), 0x80000000u);

  ASSERT_EQ(format->put_CharacterUnitLeftIndent(2.0f), S_OK);
  EXPECT_EQ(stored(para::kLeftIndent), 200u);
  ASSERT_EQ(format->put_LeftIndent(15.0f), S_OK);
  FLOAT characters = -1;
  EXPECT_EQ(format->get_CharacterUnitLeftIndent(&characters), S_OK);
  EXPECT_FLOAT_EQ(characters, 0.0f);

  // A hanging indent in characters with no left indent moves the left
  // indent by the same width at the text's font size.
  ASSERT_EQ(format->put_CharacterUnitLeftIndent(0.0f), S_OK);
  source.set(0, para::kLeftIndent, 0);
  ASSERT_EQ(format->put_CharacterUnitFirstLineIndent(-2.0f), S_OK);
  EXPECT_EQ(stored(para::kFirstIndent), static_cast<DWORD>(-200) & 0x3FFFFFFFu);
  float size = static_cast<float>(GetCharAttrDefs()->entries[11].defaultValue) * 0.05f;
  EXPECT_EQ(stored(para::kLeftIndent), measureFromPoints(2.0f * size));
}

TEST_F(ParagraphFormatTest, SpacingCommands) {
  Ref<_ParagraphFormat> format;
  format.p = make(&source);
  ASSERT_EQ(format->OpenOrCloseUp(), S_OK);
  EXPECT_EQ(stored(para::kSpaceBefore), measureFromPoints(12.0f));
  ASSERT_EQ(format->OpenOrCloseUp(), S_OK);
  EXPECT_EQ(stored(para::kSpaceBefore), 0x80000000u);
  ASSERT_EQ(format->put_SpaceBeforeAuto(-1), S_OK);
  EXPECT_EQ(stored(para::kSpaceBefore), 0xC0000000u);
  FLOAT before = -1;
  EXPECT_EQ(format->get_SpaceBefore(&before), S_OK);
  EXPECT_FLOAT_EQ(before, 0.0f);
  LONG automatic = 0;
  EXPECT_EQ(format->get_SpaceBeforeAuto(&automatic), S_OK);
  EXPECT_EQ(automatic, -1);
}

TEST_F(ParagraphFormatTest, TabIndentMovesToStops) {
  Ref<_ParagraphFormat> format;
  format.p = make(&source);
  doc.inner.options.values[VYN_OPTION_DEFAULT_TAB] = 720;
  Ref<TabStops> stops;
  ASSERT_EQ(format->get_TabStops(&stops), S_OK);
  VARIANT none;
  none.vt = VT_ERROR;
  none.scode = static_cast<SCODE>(0x80020004);
  ASSERT_EQ(stops->Add(36.0f, none, none, nullptr), S_OK);
  ASSERT_EQ(stops->Add(72.0f, none, none, nullptr), S_OK);
  for (const auto& [from, to] : {std::pair<float, float>{36.0f, 72.0f}, {100.0f, 108.0f}}) {
    ASSERT_EQ(format->put_LeftIndent(from), S_OK);
    ASSERT_EQ(format->TabIndent(1), S_OK);
    FLOAT left = 0;
    EXPECT_EQ(format->get_LeftIndent(&left), S_OK);
    EXPECT_FLOAT_EQ(left, to) << from;
  }
  ParagraphSource plain(1);
  Ref<_ParagraphFormat> other;
  other.p = make(&plain);
  doc.inner.options.values[VYN_OPTION_DEFAULT_TAB] = 500;
  ASSERT_EQ(other->TabIndent(1), S_OK);
  FLOAT left = 0;
  EXPECT_EQ(other->get_LeftIndent(&left), S_OK);
  EXPECT_FLOAT_EQ(left, 25.0f);
  ASSERT_EQ(other->TabIndent(-5), S_OK);
  EXPECT_EQ(other->get_LeftIndent(&left), S_OK);
  EXPECT_FLOAT_EQ(left, 0.0f);
}

TEST_F(ParagraphFormatTest, CharacterWidthIndents) {
  Ref<_ParagraphFormat> format;
  format.p = make(&source);
  source.set(0, para::kLeftIndent, 0x80000000u);
  ASSERT_EQ(format->IndentCharWidth(2), S_OK);
  EXPECT_EQ(stored(para::kLeftIndent), 0x80000000u | 400u);
  ASSERT_EQ(format->IndentCharWidth(-5), S_OK);
  EXPECT_EQ(stored(para::kLeftIndent), 0x80000000u);

  // A list paragraph: a default stop of four characters is one level.
  doc.inner.options.values[VYN_OPTION_DEFAULT_TAB] = 800;
  source.set(0, para::kListLevel, 3);
  ASSERT_EQ(format->IndentCharWidth(8), S_OK);
  EXPECT_EQ(stored(para::kListLevel), 5u);
  ASSERT_EQ(format->IndentCharWidth(-40), S_OK);
  EXPECT_EQ(stored(para::kListLevel), 0u);

  // Without a character width the indent stays.
  doc.units.twipsPerChar = 0;
  source.set(0, para::kLeftIndent, 0x80000000u | 300u);
  ASSERT_EQ(format->IndentCharWidth(2), S_OK);
  EXPECT_EQ(stored(para::kLeftIndent), 0x80000000u | 300u);
}

TEST_F(ParagraphFormatTest, DuplicateIsDetached) {
  source.set(0, para::kAlignment, 2);
  Ref<_ParagraphFormat> format;
  format.p = make(&source);
  Ref<_ParagraphFormat> copy;
  ASSERT_EQ(format->get_Duplicate(&copy), S_OK);
  ASSERT_EQ(copy->put_Alignment(vynAlignParagraphJustify), S_OK);
  ASSERT_EQ(copy->put_LeftIndent(20.0f), S_OK);
  LONG alignment = 0;
  EXPECT_EQ(copy->get_Alignment(&alignment), S_OK);
  EXPECT_EQ(alignment, vynAlignParagraphJustify);
  EXPECT_EQ(stored(para::kAlignment), 2u);
  EXPECT_EQ(format->get_Alignment(&alignment), S_OK);
  EXPECT_EQ(alignment, vynAlignParagraphCenter);
}

TEST_F(ParagraphFormatTest, TabStopsMustBeThisLibrarys) {
  Ref<_ParagraphFormat> format;
  format.p = make(&source);
  EXPECT_EQ(format->put_TabStops(nullptr), E_INVALIDARG);
  // A dispatch object that is not a tab stop collection.
  StubDispatch stranger;
  EXPECT_EQ(format->put_TabStops(reinterpret_cast<TabStops*>(static_cast<IDispatch*>(&stranger))), E_INVALIDARG);
  Ref<TabStops> own;
  ASSERT_EQ(format->get_TabStops(&own), S_OK);
  // A range-like source cannot copy from another source.
  EXPECT_EQ(format->put_TabStops(own.p), E_NOTIMPL);
}

TEST_F(ParagraphFormatTest, BordersWriteAllSidesOrNone) {
  Ref<_ParagraphFormat> format;
  format.p = make(&source);
  Ref<Borders> borders;
  ASSERT_EQ(format->get_Borders(&borders), S_OK);
  for (LONG side : {-1L, -2L, -3L, -4L}) {
    Ref<Border> border;
    ASSERT_EQ(borders->Item(side, &border), S_OK);
    ASSERT_EQ(border->put_LineStyle(1), S_OK);
  }
  ParagraphSource target(1);
  Ref<_ParagraphFormat> other;
  other.p = make(&target);
  ASSERT_EQ(other->put_Borders(borders.p), S_OK);
  for (DWORD id : {para::kBorderTop, para::kBorderLeft, para::kBorderBottom, para::kBorderRight}) {
    ParaBorderRecord record;
    ASSERT_TRUE(readParaBorder(reinterpret_cast<const void*>(target.read(0, id)), &record)) << id;
    EXPECT_EQ(record.style, 1) << id;
  }
  EXPECT_EQ(doc.inner.undoNames().front(), u"VBA-QParagraphFormat.put_Borders");
  ParagraphSource refusing(1);
  refusing.failApply = true;
  Ref<_ParagraphFormat> refused;
  refused.p = make(&refusing);
  size_t steps = doc.inner.undoNames().size();
  EXPECT_TRUE(FAILED(refused->put_Borders(borders.p)));
  EXPECT_EQ(AttrBagLookup(refusing.bags[0], para::kBorderTop), nullptr);
  EXPECT_EQ(doc.inner.undoNames().size(), steps);
}

TEST_F(ParagraphFormatTest, ScriptsReachMembersByName) {
  Ref<_ParagraphFormat> format;
  format.p = make(&source);
  LPOLESTR names[] = {const_cast<LPOLESTR>(u"Alignment")};
  DISPID id = 0;
  ASSERT_EQ(format->GetIDsOfNames(IID_NULL, names, 1, 0x409, &id), S_OK);
  VARIANT value;
  value.vt = VT_I4;
  value.lVal = vynAlignParagraphCenter;
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS put{&value, &named, 1, 1};
  ASSERT_EQ(format->Invoke(id, IID_NULL, 0x409, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(stored(para::kAlignment), 2u);
}

TEST_F(ParagraphFormatTest, ListIndentFallsBackToTheLevel) {
  liststest::ListHost host;
  liststest::Levels one(1);
  ASSERT_EQ(AttrBagCreate(GetParaAttrDefs(), &one[0].paraBag), S_OK);
  ASSERT_EQ(AttrBagSet(one[0].paraBag, para::kLeftIndent, absoluteTwips(840)), S_OK);
  auto list = host.create(one);
  source.set(0, para::kList, reinterpret_cast<AttrValue>(list.get()));
  source.set(0, para::kListLevel, 0);
  Ref<_ParagraphFormat> format;
  format.p = make(&source);
  FLOAT left = 0;
  EXPECT_EQ(format->get_LeftIndent(&left), S_OK);
  EXPECT_FLOAT_EQ(left, 42.0f);
  ASSERT_EQ(format->Reset(), S_OK);
  EXPECT_EQ(AttrBagLookup(source.bags[0], para::kList), nullptr);
}

}  // namespace
}  // namespace vyn
