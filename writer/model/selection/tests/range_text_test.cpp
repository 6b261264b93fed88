// The Range members that write text: paragraph marks and breaks, Text,
// InsertBefore and InsertAfter, and Case. The document's active window's
// Selection is the fixture's.

#include <gtest/gtest.h>

#include "office/style_sheet.h"
#include "writer/common/attr_sets.h"
#include "writer/model/selection/tests/selection_fixture.h"

namespace vyn {
namespace {

using testing::BStr;
using testing::ScriptedDispatch;

constexpr DWORD kChpSize = 0xE000000B;
constexpr DWORD kChpEastAsianHint = 0xE000002C;

struct RangeText : testing::SelectionObject {
  std::vector<QVynRange*> made;
  ~RangeText() override {
    for (QVynRange* r : made) r->Release();
  }
  QVynRange* range(LONG s, LONG e) {
    Range* r = nullptr;
    EXPECT_EQ(CreateApiRange(&parent, &app, &doc, s, e, &r), S_OK);
    made.push_back(static_cast<QVynRange*>(r));
    return static_cast<QVynRange*>(r);
  }
  std::u16string text(QVynRange* r) {
    BSTR t = nullptr;
    r->get_Text(&t);
    std::u16string out = t != nullptr ? std::u16string(t, SysStringLen(t)) : u"";
    SysFreeString(t);
    return out;
  }
  AttrValue paraAttr(LONG pos, DWORD id) {
    QAttrBag* bag = nullptr;
    TxSpan span;
    QVynRange* r = range(pos, pos);
    if (FAILED(r->text().paragraphAt(pos, &span, &bag))) return 0xDEAD;
    const AttrValue v = AttrBagGetInherited(bag, id, nullptr);
    bag->Release();
    return v;
  }
  AttrValue charAttr(LONG pos, DWORD id) {
    QAttrBag* bag = nullptr;
    QVynRange* r = range(pos, pos);
    if (FAILED(r->text().charBagAt(pos, &bag))) return 0xDEAD;
    const AttrValue v = AttrBagGetInherited(bag, id, nullptr);
    bag->Release();
    return v;
  }
  void setPara(LONG pos, DWORD id, AttrValue value) {
    QAttrBag* bag = nullptr;
    ASSERT_EQ(AttrBagCreate(GetParaAttrDefs(), &bag), S_OK);
    ASSERT_EQ(AttrBagSet(bag, id, value), S_OK);
    TxSpan at{pos, 0};
    ASSERT_EQ(doc.stream->ApplyParaProps(&at, 1, bag, 0), S_OK);
    bag->Release();
  }
  void setChars(LONG pos, LONG count, DWORD id, AttrValue value) {
    QAttrBag* bag = nullptr;
    ASSERT_EQ(AttrBagCreate(GetCharAttrDefs(), &bag), S_OK);
    ASSERT_EQ(AttrBagSet(bag, id, value), S_OK);
    TxSpan at{pos, count};
    ASSERT_EQ(doc.stream->ApplyCharProps(&at, 1, bag, 0), S_OK);
    bag->Release();
  }
};

// ---- Paragraph marks ----

TEST_F(RangeText, InsertParagraphSplitsAndCoversTheMark) {
  QVynRange* r = range(2, 2);
  EXPECT_EQ(r->InsertParagraph(), S_OK);
  EXPECT_EQ(mainText(), u"Fi\rrst\rSecond\r");
  EXPECT_EQ(text(r), u"\r");
}

TEST_F(RangeText, InsertParagraphGivesTheNextStyle) {
  platform::ComPtr<IQStyleSheet> sheet;
  ASSERT_EQ(_qmx_CreateStyleSheet(doc.layer.get(), sheet.put()), S_OK);
  doc.tool->BeginTransaction();
  platform::ComPtr<IQStyle> heading, body;
  ASSERT_EQ(sheet->AddStyle(4094, u"Heading", 1, 0, heading.put()), S_OK);
  ASSERT_EQ(sheet->AddStyle(4094, u"Body", 1, 0, body.put()), S_OK);
  ASSERT_EQ(heading->SetNext(body.get()), S_OK);
  doc.tool->EndTransaction(u"styles", 0);
  setPara(0, kAttrBaseId, reinterpret_cast<AttrValue>(heading.get()));
  QVynRange* r = range(5, 5);  // the mark of "First"
  EXPECT_EQ(r->InsertParagraph(), S_OK);
  EXPECT_EQ(mainText(), u"First\r\rSecond\r");
  EXPECT_EQ(paraAttr(0, kAttrBaseId), reinterpret_cast<AttrValue>(heading.get()));
  QAttrBag* bag = nullptr;
  TxSpan span;
  ASSERT_EQ(r->text().paragraphAt(6, &span, &bag), S_OK);
  EXPECT_EQ(paragraphStyle(bag), body.get());
  bag->Release();
}

TEST_F(RangeText, InsertParagraphOnAnEmptyNumberedParagraphEndsTheList) {
  doc.mark(6, 13);  // "First\r\rSecond\r": an empty paragraph at 6
  setPara(6, VYN_PAP_LIST, 5);
  ASSERT_EQ(paraAttr(6, VYN_PAP_LIST), 5u);
  QVynRange* r = range(6, 6);
  EXPECT_EQ(r->InsertParagraph(), S_OK);
  EXPECT_EQ(mainText(), u"First\r\r\rSecond\r");
  EXPECT_EQ(paraAttr(6, VYN_PAP_LIST), 0u);
  EXPECT_EQ(paraAttr(7, VYN_PAP_LIST), 0u);
}

TEST_F(RangeText, InsertParagraphAtARowEndAddsARow) {
  testing::TestTables tables;
  tables.result.on(u"Add", [](DISPPARAMS* params, VARIANT*) {
    return params->cArgs == 1 && params->rgvarg[0].vt == VT_ERROR ? S_OK : E_INVALIDARG;
  });
  app.components.SetComponent(VYN_COMPONENT_TABLES, IID_IQVynTableModel, &tables);
  setPara(0, VYN_PAP_TABLE_MARK, VYN_PAP_END_OF_ROW);
  QVynRange* r = range(5, 5);
  EXPECT_EQ(r->InsertParagraph(), S_OK);
  EXPECT_EQ(mainText(), u"First\rSecond\r");
  ASSERT_EQ(tables.result.calls.size(), 1u);
  EXPECT_EQ(tables.result.calls[0], u"Add");
}

TEST_F(RangeText, InsertParagraphAfterAndBeforeAWord) {
  QVynRange* after = range(0, 5);
  EXPECT_EQ(after->InsertParagraphAfter(), S_OK);
  EXPECT_EQ(mainText(), u"First\r\rSecond\r");
  EXPECT_EQ(text(after), u"First\r");
  QVynRange* before = range(7, 13);
  EXPECT_EQ(before->InsertParagraphBefore(), S_OK);
  EXPECT_EQ(mainText(), u"First\r\r\rSecond\r");
  EXPECT_EQ(text(before), u"\rSecond");
}

// ---- Breaks ----

TEST_F(RangeText, PageBreaksEndTheParagraphFirst) {
  struct Case {
    LONG at;
    std::u16string text;
  };
  const Case cases[] = {{2, u"Fi\r\x0Frst\rSecond\r"}, {6, u"First\r\x0FSecond\r"}, {0, u"\x0F" u"First\rSecond\r"}};
  for (const Case& c : cases) {
    QVynRange* r = range(c.at, c.at);
    EXPECT_EQ(r->InsertBreak(7), S_OK);
    EXPECT_EQ(mainText(), c.text) << c.at;
    doc.tool->Undo(1);
    EXPECT_EQ(mainText(), u"First\rSecond\r");
  }
}

TEST_F(RangeText, LineBreaksInsertCharacterEleven) {
  for (LONG type : {6, 9, 10, 11}) {
    QVynRange* r = range(2, 2);
    EXPECT_EQ(r->InsertBreak(type), S_OK);
    EXPECT_EQ(mainText(), u"Fi\vrst\rSecond\r") << type;
    LONG s = 0;
    r->get_Start(&s);
    EXPECT_EQ(s, 3);
    doc.tool->Undo(1);
  }
}

TEST_F(RangeText, AColumnBreakInATableSplitsItAtTheRow) {
  // Two one-paragraph rows: "First" ends the first row, "Second" is in the
  // second.
  setPara(0, VYN_PAP_CONTAINER, 0x20001);
  setPara(0, VYN_PAP_TABLE_MARK, VYN_PAP_END_OF_ROW);
  setPara(6, VYN_PAP_CONTAINER, 0x20001);
  // The window's caret stands in the second row, not at a row's end.
  ASSERT_EQ(sel()->SetRange(8, 8), S_OK);
  QVynRange* r = range(8, 8);
  EXPECT_EQ(r->InsertBreak(8), S_OK);
  EXPECT_EQ(mainText(), u"First\r\rSecond\r");
  EXPECT_EQ(paraAttr(6, VYN_PAP_CONTAINER), 0u);  // the new paragraph left the table
  EXPECT_EQ(paraAttr(7, VYN_PAP_CONTAINER), 0x20001u);
}

TEST_F(RangeText, AContinuousSectionBreakStartsTheNewSection) {
  QAttrBag* sepx = nullptr;
  ASSERT_EQ(AttrBagCreate(GetSectAttrDefs(), &sepx), S_OK);
  doc.sections.parts.push_back({{0, 3}, platform::ComPtr<QAttrBag>(sepx)});
  doc.sections.parts.push_back({{3, 11}, platform::ComPtr<QAttrBag>(sepx)});
  sepx->Release();
  QVynRange* r = range(2, 2);
  EXPECT_EQ(r->InsertBreak(3), S_OK);
  EXPECT_EQ(mainText(), u"Fi\x0Crst\rSecond\r");
  ASSERT_FALSE(doc.sections.written.empty());
  EXPECT_EQ(doc.sections.written.back(), 1);
  EXPECT_EQ(doc.sections.writtenStarts.back(), 0);
  LONG s = 0, e = 0;
  r->get_Start(&s);
  r->get_End(&e);
  EXPECT_EQ(s, 3);
  EXPECT_EQ(e, 3);
}

TEST_F(RangeText, NoBreakAtARowEndOrOfAnUnknownType) {
  face()->SetSelectionMode(VYN_SELECTION_CARET_AT_ROW_END);
  QVynRange* r = range(2, 2);
  EXPECT_EQ(r->InsertBreak(7), S_FALSE);
  face()->SetSelectionMode(0);
  const DWORD steps = undoCount();
  EXPECT_EQ(r->InsertBreak(12), E_INVALIDARG);
  EXPECT_EQ(r->InsertBreak(-1), E_INVALIDARG);
  EXPECT_EQ(undoCount(), steps);
  EXPECT_EQ(mainText(), u"First\rSecond\r");
}

// ---- Text ----

TEST_F(RangeText, LineEndsBecomeParagraphs) {
  struct Case {
    std::u16string in, inserted;
  };
  const Case cases[] = {{u"a\r\nb", u"a\rb"}, {u"a\nb", u"a\rb"}, {u"\n", u"\n"},      {u"\v", u"\r"},
                        {u"a\n\n", u"a\r\n"}, {u"ab\r", u"ab\r"}, {u"a\vb", u"a\vb"}};
  for (const Case& c : cases) {
    QVynRange* r = range(0, 0);
    BStr t(c.in.c_str());
    ASSERT_EQ(r->put_Text(t.get()), S_OK);
    EXPECT_EQ(text(r), c.inserted);
    EXPECT_EQ(mainText(), c.inserted + u"First\rSecond\r");
    doc.tool->Undo(1);
    ASSERT_EQ(mainText(), u"First\rSecond\r");
  }
}

TEST_F(RangeText, EastAsianHintFollowsTheText) {
  struct Case {
    std::u16string in;
    AttrValue hint;
  };
  const Case cases[] = {{u"a", 0}, {u"中", 1}, {u"ab", 1}};
  for (const Case& c : cases) {
    QVynRange* r = range(6, 6);
    BStr t(c.in.c_str());
    ASSERT_EQ(r->put_Text(t.get()), S_OK);
    EXPECT_EQ(charAttr(6, kChpEastAsianHint), c.hint) << static_cast<int>(c.in[0]);
    doc.tool->Undo(1);
  }
}

TEST_F(RangeText, TextGoesAfterANoteReferenceAndBeforeAnInlinePicture) {
  ASSERT_EQ(doc.stream->InsertSpecialChar(6, 2, nullptr), S_OK);  // a note reference
  QVynRange* r = range(6, 6);
  BStr x(u"x");
  ASSERT_EQ(r->put_Text(x.get()), S_OK);
  EXPECT_EQ(mainText(), u"First\r\x02xSecond\r");

  // An inline picture's anchor at 13 (character 8): the factory's range
  // over it holds one inline shape.
  ASSERT_EQ(doc.stream->InsertSpecialChar(9, 8, nullptr), S_OK);
  ScriptedDispatch anchorRange, inlines;
  inlines.number(u"Count", 1);
  anchorRange.object(u"InlineShapes", &inlines);
  struct Factory final : testing::Fixed<IQVynApiFactory> {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE CreateRange(IDispatch*, IQVynApplication*, IQVynDocument*, LONG, LONG,
                                          IDispatch** out) override {
      result->AddRef();
      *out = result;
      return S_OK;
    }
    IDispatch* result = nullptr;
  } factory;
  factory.result = &anchorRange;
  app.components.SetComponent(VYN_COMPONENT_API_FACTORY, IID_IQVynApiFactory, &factory);
  QVynRange* at = range(9, 9);
  BStr y(u"y");
  ASSERT_EQ(at->put_Text(y.get()), S_OK);
  EXPECT_EQ(doc.text(9, 2), std::u16string(u"y\x08"));
}

TEST_F(RangeText, GetTextLeavesOutAnchors) {
  ASSERT_EQ(doc.stream->InsertSpecialChar(2, 8, nullptr), S_OK);
  EXPECT_EQ(text(range(0, 6)), u"First");
  BSTR t = reinterpret_cast<BSTR>(1);
  EXPECT_EQ(range(3, 3)->get_Text(&t), S_OK);
  EXPECT_EQ(t, nullptr);
  EXPECT_EQ(range(3, 3)->get_Text(nullptr), E_INVALIDARG);
}

TEST_F(RangeText, InsertBeforeAndAfter) {
  QVynRange* r = range(6, 13);  // "Second" and the story's final mark
  BStr z(u"Z");
  EXPECT_EQ(r->InsertAfter(z.get()), S_OK);
  EXPECT_EQ(mainText(), u"First\rSecondZ\r");
  EXPECT_EQ(text(r), u"SecondZ");
  QVynRange* w = range(0, 5);
  BStr ab(u"ab");
  EXPECT_EQ(w->InsertBefore(ab.get()), S_OK);
  EXPECT_EQ(text(w), u"abFirst");
}

// ---- Case ----

TEST_F(RangeText, CaseOfTheLetters) {
  struct Case {
    std::u16string in;
    LONG expected;
  };
  const Case cases[] = {{u"abc", 0}, {u"ABC", 1}, {u"aBc", 5}, {u"123", -1}, {u"\xFF21\xFF22\xFF23", 1}};
  for (const Case& c : cases) {
    QVynRange* r = range(0, 0);
    BStr t(c.in.c_str());
    ASSERT_EQ(r->put_Text(t.get()), S_OK);
    LONG got = 99;
    EXPECT_EQ(r->get_Case(&got), S_OK);
    EXPECT_EQ(got, c.expected);
    doc.tool->Undo(1);
  }
  LONG got = 99;
  EXPECT_EQ(range(2, 2)->get_Case(&got), S_OK);
  EXPECT_EQ(got, 5);
}

TEST_F(RangeText, WidthConversionsRoundTrip) {
  QVynRange* r = range(0, 0);
  BStr t(u"A b!");
  ASSERT_EQ(r->put_Text(t.get()), S_OK);
  ASSERT_EQ(r->put_Case(7), S_OK);
  EXPECT_EQ(text(r), std::u16string(u"\xFF21\x3000\xFF42\xFF01"));
  ASSERT_EQ(r->put_Case(6), S_OK);
  EXPECT_EQ(text(r), u"A b!");
  EXPECT_EQ(ToHalfWidth(0x309B), 0xFF9E);
  EXPECT_EQ(ToHalfWidth(0xFFE6), 0x20A9);
  EXPECT_EQ(ToFullWidth(0xFF9E), 0x309B);
  EXPECT_EQ(ToFullWidth(0xFFA1), 0x3131);
  EXPECT_EQ(ToHalfWidth(0x3164), 0xFFA0);
  EXPECT_EQ(ToHalfWidth(0x4E2D), 0x4E2D);
}

TEST_F(RangeText, UpperCaseKeepsEachRunsFormatting) {
  setChars(0, 3, kChpSize, 480);
  QVynRange* r = range(0, 5);
  ASSERT_EQ(r->put_Case(1), S_OK);
  EXPECT_EQ(mainText(), u"FIRST\rSecond\r");
  EXPECT_EQ(charAttr(1, kChpSize), 480u);
  EXPECT_NE(charAttr(4, kChpSize), 480u);
  LONG s = 0, e = 0;
  r->get_Start(&s);
  r->get_End(&e);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(e, 5);
}

TEST_F(RangeText, CaseLeavesReferencesAnchorsAndMarks) {
  QAttrBag* special = nullptr;
  ASSERT_EQ(AttrBagCreate(GetCharAttrDefs(), &special), S_OK);
  ASSERT_EQ(AttrBagSet(special, VYN_CHP_SPECIAL, 1), S_OK);
  ASSERT_EQ(doc.stream->InsertSpecialChar(2, 2, special), S_OK);  // a note reference
  ASSERT_EQ(doc.stream->InsertSpecialChar(4, 8, nullptr), S_OK);  // a drawing anchor
  special->Release();
  const auto before = doc.events.size();
  QVynRange* r = range(0, 9);  // "Fi\x02r\x08st\r" and the "S"
  ASSERT_EQ(r->put_Case(1), S_OK);
  EXPECT_EQ(mainText(), u"FI\x02R\x08ST\rSecond\r");
  EXPECT_EQ(charAttr(2, VYN_CHP_SPECIAL), 1u);
  // Only the changed letters were replaced: i, r, s, t.
  LONG deletions = 0;
  for (size_t i = before; i < doc.events.size(); ++i)
    if (doc.events[i].kind == 'd') deletions += doc.events[i].ccp;
  EXPECT_EQ(deletions, 4);
}

}  // namespace
}  // namespace vyn
