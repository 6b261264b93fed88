// Formatting objects handed to a range, and the borders a range answers.
#include <gtest/gtest.h>

#include "writer/common/attr_sets.h"
#include "writer/model/formatting/attr_read.h"
#include "writer/model/ranges/api_range.h"
#include "writer/model/ranges/tests/range_fakes.h"
#include "writer/paragraph_format.h"

namespace vyn {
namespace {

using testing::ScriptedDispatch;
using testing::TestApp;
using testing::TestDoc;

struct FormatFixture : ::testing::Test {
  TestDoc doc;
  TestApp app;
  ScriptedDispatch parent;
  std::vector<QApiRange*> ranges;

  ~FormatFixture() override {
    for (QApiRange* r : ranges) r->Release();
  }
  QApiRange* make(LONG start, LONG end) {
    Range* range = nullptr;
    EXPECT_EQ(CreateApiRange(&parent, &app, &doc, start, end, &range), S_OK);
    ranges.push_back(static_cast<QApiRange*>(range));
    return ranges.back();
  }
  void format(LONG at, LONG count, std::initializer_list<std::pair<DWORD, LONG>> values, bool paragraph = false) {
    TxSpan span{at, count};
    platform::ComPtr<QAttrBag> bag;
    AttrBagCreate(paragraph ? GetParaAttrDefs() : GetCharAttrDefs(), bag.put());
    for (auto [id, value] : values) AttrBagSet(bag.get(), id, static_cast<DWORD>(value));
    if (paragraph)
      testing::mustSucceed(doc.stream->ApplyParaProps(&span, 1, bag.get(), TX_PROPS_MERGE));
    else
      testing::mustSucceed(doc.stream->ApplyCharProps(&span, 1, bag.get(), TX_PROPS_MERGE));
  }
  LONG storedChar(LONG pos, DWORD id) {
    platform::ComPtr<QAttrBag> bag;
    make(pos, pos + 1)->text().charBagAt(pos, bag.put());
    return bag.get() != nullptr ? plainAttrValue(bag.get(), id) : -1;
  }
  LONG storedPara(LONG pos, DWORD id) {
    platform::ComPtr<QAttrBag> bag;
    TxSpan span{0, 0};
    make(pos, pos)->text().paragraphAt(pos, &span, bag.put());
    return bag.get() != nullptr ? plainAttrValue(bag.get(), id) : -1;
  }
  std::u16string lastStep() {
    BSTR* names = nullptr;
    DWORD returned = 0;
    if (FAILED(doc.tool->GetUndoDescriptions(&names, 1, &returned)) || returned == 0) return {};
    std::u16string name(names[0]);
    SysFreeString(names[0]);
    CoTaskMemFree(names);
    return name;
  }
};

TEST_F(FormatFixture, BoldOverHalfBoldTextIsUndefined) {
  format(0, 2, {{chr::kBold, 1}});
  struct Case {
    LONG start, end, bold;
  } cases[] = {{0, 4, VYN_UNDEFINED}, {0, 2, -1}, {2, 5, 0}};
  for (const Case& c : cases) {
    LONG bold = -1;
    EXPECT_EQ(make(c.start, c.end)->get_Bold(&bold), S_OK);
    EXPECT_EQ(bold, c.bold) << c.start << "," << c.end;
  }
  EXPECT_EQ(VYN_UNDEFINED, 9999999);
}

TEST_F(FormatFixture, PutFontCopiesTheOtherRangesCharacterFormatting) {
  format(0, 3, {{chr::kBold, 1}, {chr::kItalic, 1}, {chr::kSize, 30}});
  IDispatch* font = nullptr;
  ASSERT_EQ(make(0, 3)->get_Font(&font), S_OK);
  QApiRange* target = make(6, 10);
  ASSERT_EQ(target->put_Font(font), S_OK);
  font->Release();
  for (LONG pos : {6, 9}) {
    EXPECT_EQ(storedChar(pos, chr::kBold), 1) << pos;
    EXPECT_EQ(storedChar(pos, chr::kItalic), 1) << pos;
    EXPECT_EQ(storedChar(pos, chr::kSize), 30) << pos;
  }
  EXPECT_NE(storedChar(10, chr::kSize), 30) << "the character after the range keeps its size";
  EXPECT_EQ(lastStep(), u"VBA-Range.put_Font");
}

TEST_F(FormatFixture, ForeignFormattingObjectsAreRefused) {
  QApiRange* r = make(6, 10);
  IDispatch* font = nullptr;
  ASSERT_EQ(make(0, 2)->get_Font(&font), S_OK);
  IDispatch* format = nullptr;
  ASSERT_EQ(make(0, 2)->get_ParagraphFormat(&format), S_OK);
  const ULONG steps = doc.tool->GetUndoCount();
  struct Case {
    HRESULT (QVynRange::*member)(IDispatch*);
    IDispatch* argument;
  } cases[] = {{&QVynRange::put_Font, nullptr},
               {&QVynRange::put_Font, &parent},
               {&QVynRange::put_Font, format},
               {&QVynRange::put_ParagraphFormat, nullptr},
               {&QVynRange::put_ParagraphFormat, &parent},
               {&QVynRange::put_ParagraphFormat, font},
               {&QVynRange::put_PageSetup, nullptr},
               {&QVynRange::put_PageSetup, font}};
  for (const Case& c : cases) EXPECT_EQ((r->*c.member)(c.argument), E_INVALIDARG);
  EXPECT_EQ(doc.tool->GetUndoCount(), steps) << "a refused object leaves no step";
  font->Release();
  format->Release();
}

TEST_F(FormatFixture, PutParagraphFormatCopiesTheParagraphFormatting) {
  format(0, 6, {{para::kLeftIndent, 720}, {para::kAlignment, 2}}, true);
  IDispatch* format = nullptr;
  ASSERT_EQ(make(1, 2)->get_ParagraphFormat(&format), S_OK);
  ASSERT_EQ(make(7, 8)->put_ParagraphFormat(format), S_OK);
  format->Release();
  EXPECT_EQ(storedPara(8, para::kLeftIndent), 720);
  EXPECT_EQ(storedPara(8, para::kAlignment), 2);
  EXPECT_EQ(lastStep(), u"VBA-Range.put_ParagraphFormat");
}

TEST_F(FormatFixture, PageSetupOutsideTheMainTextIsRefused) {
  // A header range has no section-start range to hand the setup to.
  const ULONG steps = doc.tool->GetUndoCount();
  EXPECT_EQ(make(14, 16)->put_PageSetup(&parent), E_ACCESSDENIED);
  EXPECT_EQ(make(19, 19)->put_PageSetup(nullptr), E_ACCESSDENIED);
  EXPECT_EQ(make(0, 2)->put_PageSetup(&parent), E_INVALIDARG) << "the main text checks the object";
  EXPECT_EQ(doc.tool->GetUndoCount(), steps);
}

// Whose borders a range answers: its font's or its paragraph format's.
TEST_F(FormatFixture, BordersChooseCharacterOrParagraphBorders) {
  struct Case {
    LONG start, end;
    bool characters;
  } cases[] = {
      {2, 2, true},    // a caret
      {1, 4, true},    // inside one paragraph
      {0, 5, true},    // a whole paragraph without its mark
      {0, 6, false},   // with its mark
      {3, 8, false},   // over two paragraphs
      {6, 13, false},  // the last paragraph with its mark
  };
  for (const Case& c : cases) {
    Range* r = make(c.start, c.end);
    IDispatch* borders = nullptr;
    ASSERT_EQ(r->get_Borders(&borders), S_OK) << c.start << "," << c.end;
    ASSERT_NE(borders, nullptr);
    // The font's collection holds the four character sides, the paragraph
    // format's five paragraph sides.
    LONG count = 0;
    ASSERT_EQ(static_cast<Borders*>(borders)->get_Count(&count), S_OK);
    EXPECT_EQ(count, c.characters ? 4 : 5) << c.start << "," << c.end;
    borders->Release();
  }
  EXPECT_EQ(make(0, 1)->get_Borders(nullptr), E_INVALIDARG);
}

TEST_F(FormatFixture, PutBordersRefusesWhatIsNotBorders) {
  EXPECT_EQ(make(0, 2)->put_Borders(&parent), E_INVALIDARG);
}

}  // namespace
}  // namespace vyn
