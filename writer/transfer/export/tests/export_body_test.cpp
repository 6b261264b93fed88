#include <gtest/gtest.h>

#include "writer/common/attr_sets.h"
#include "writer/transfer/export/tests/export_host.h"

namespace {

using exporttest::ExportHost;
using exporttest::FakeWriter;
using exporttest::RecordingAcceptor;
using Lines = std::vector<std::string>;

constexpr DWORD kStyles = 0x01010009, kBody = 0x0101000B, kSection = 0x0200000B;

struct Export {
  explicit Export(ExportHost& host) { EXPECT_EQ(_TxExport(&host, &setup), S_OK); }
  ~Export() {
    setup->Reset();
    setup->Release();
  }
  // Prepares, transfers into the recorder and answers the transfer's result.
  HRESULT run(DWORD flags, std::vector<std::vector<QExportSpan>> groups) {
    std::vector<QExportSpanGroup> records;
    for (auto& group : groups) records.push_back({static_cast<ULONG>(group.size()), group.data()});
    EXPECT_EQ(setup->Prepare(flags, records.data(), static_cast<ULONG>(records.size()), nullptr), S_OK);
    IQSource* source = nullptr;
    EXPECT_EQ(setup->QueryInterface(IID_IQSource, reinterpret_cast<void**>(&source)), S_OK);
    HRESULT hr = source->Transfer(&acceptor);
    source->Release();
    return hr;
  }
  IQExportSetup* setup = nullptr;
  RecordingAcceptor acceptor;
};

Lines starting(const Lines& lines, const std::string& prefix) {
  Lines out;
  for (const std::string& line : lines)
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

// The body's lines without attribute lines.
Lines bodyFlow(const RecordingAcceptor& acceptor) {
  Lines out;
  for (const std::string& line : acceptor.inside(kBody))
    if (line.rfind("A ", 0) != 0) out.push_back(line);
  return out;
}

QAttrBag* paragraphBag() {
  QAttrBag* bag = nullptr;
  EXPECT_EQ(AttrBagCreate(_TxParaPropTable(), &bag), S_OK);
  return bag;
}

IQVynHeaderFooterSet* sectionObject(ExportHost& host, LONG index) {
  IUnknown* section = nullptr;
  EXPECT_EQ(host.sections->GetSection(index, &section), S_OK);
  IQVynHeaderFooterSet* set = nullptr;
  EXPECT_EQ(section->QueryInterface(IID_IQVynHeaderFooterSet, reinterpret_cast<void**>(&set)), S_OK);
  section->Release();
  return set;
}

TEST(ExportBody, TwoSectionsGiveSettingsThenEachSectionFollowedByItsText) {
  ExportHost host;
  host.paragraph(0, u"ab");
  host.paragraph(3, u"cd");
  LONG index = -1;
  host.begin();
  ASSERT_EQ(host.sections->InsertSectionBreak(3, nullptr, nullptr, nullptr, &index), S_OK);
  host.end();
  ASSERT_EQ(host.sections->GetCount(), 2);
  Export e(host);
  const TxSpan main = host.mainStory();
  ASSERT_EQ(e.run(1, {{{main.gcp, main.ccp}}}), S_OK);
  Lines top = e.acceptor.children(kBody);
  ASSERT_GE(top.size(), 4u);
  EXPECT_EQ(top[0], "B 200000D");
  EXPECT_EQ(top[1], "B 200000B");
  const auto second = std::find(top.begin() + 2, top.end(), "B 200000B");
  ASSERT_NE(second, top.end());
  EXPECT_GT(second - top.begin(), 2);  // the first section's paragraphs come between
  EXPECT_EQ(top[2], "B 2000009");
  EXPECT_EQ(top.back(), "B 2000009");
  // The section elements hold their attributes and no text.
  EXPECT_EQ(starting(e.acceptor.inside(kSection), "V "), Lines{});
  const std::string text = e.acceptor.joined();
  EXPECT_LT(text.find("V 'ab"), text.find("V 'cd"));
}

TEST(ExportBody, SettingsCarryTabTypographyAndCompatibility) {
  for (bool withSettings : {false, true}) {
    ExportHost host;
    host.withSettings = withSettings;
    host.paragraph(0, u"a");
    Export e(host);
    const TxSpan main = host.mainStory();
    ASSERT_EQ(e.run(1, {{{main.gcp, main.ccp}}}), S_OK);
    const Lines settings = e.acceptor.inside(0x0200000D);
    if (!withSettings) {
      EXPECT_TRUE(settings.empty());  // an empty settings element
      continue;
    }
    EXPECT_EQ(settings, Lines{"A {3010005=1;3010006={3010007='([';3010008=')]'};"
                              "301000B={301000C=3;301000D=4;301000E=5;301000F=6;3010010=7;3010011=8;"
                              "3010012=9;3010013=10;3010014=11}}"});
  }
}

TEST(ExportBody, HeadersAndFootersAreWrittenInTheirKindOrder) {
  struct Case {
    std::vector<LONG> kinds;
    Lines elements;
  } cases[] = {
      {{2}, {"B 3020038"}},
      {{0, 1, 2, 3, 4, 5}, {"B 3020034", "B 3020035", "B 3020036", "B 3020037", "B 3020038", "B 3020039"}},
      {{5, 3}, {"B 3020037", "B 3020039"}},
  };
  for (const Case& c : cases) {
    ExportHost host;
    host.paragraph(0, u"body");
    IQVynHeaderFooterSet* set = sectionObject(host, 0);
    for (LONG kind : c.kinds) {
      IQVynStory* story = nullptr;
      host.begin();
      ASSERT_EQ(set->CreateStory(kind, &story), S_OK);
      host.end();
      story->Release();
    }
    set->Release();
    Export e(host);
    const TxSpan main = host.mainStory();
    ASSERT_EQ(e.run(1, {{{main.gcp, main.ccp}}}), S_OK);
    EXPECT_EQ(e.acceptor.children(kSection), c.elements);
    // Each holds its story's (empty) paragraph.
    EXPECT_EQ(e.acceptor.children(0x03020000 | static_cast<DWORD>(std::stoul(c.elements[0].substr(5), nullptr, 16))),
              Lines{"B 2000009"});
  }
}

TEST(ExportBody, OneGroupOfFourSpansGoesToTheTableWriter) {
  ExportHost host;
  host.paragraph(0, u"a");
  host.paragraph(2, u"b");
  FakeWriter& table = host.writer();
  table.name = "table";
  table.onAttach = [&](IQExportContext* context) { EXPECT_EQ(context->RegisterObjectWriter(2, &table), S_OK); };
  ASSERT_EQ(host.exportRegister->Add(&table), S_OK);
  Export e(host);
  ASSERT_EQ(e.run(0, {{{0, 1}, {1, 1}, {2, 1}, {3, 1}}}), S_OK);
  EXPECT_EQ(bodyFlow(e.acceptor), Lines{"W table 4 0,1 1,1 2,1 3,1"});
}

TEST(ExportBody, ManyGroupsWithAMultiSpanGroupWalkNoneOfItsSpansAlone) {
  ExportHost host;
  host.paragraph(0, u"ab");
  FakeWriter& table = host.writer();
  table.name = "table";
  table.onAttach = [&](IQExportContext* context) { EXPECT_EQ(context->RegisterObjectWriter(2, &table), S_OK); };
  ASSERT_EQ(host.exportRegister->Add(&table), S_OK);
  Export e(host);
  ASSERT_EQ(e.run(0, {{{0, 3}}, {{0, 1}, {1, 1}}}), S_OK);
  Lines flow = bodyFlow(e.acceptor);
  EXPECT_EQ(flow.back(), "W table 2 0,1 1,1");
  EXPECT_EQ(starting(flow, "V "), (Lines{"V 'ab'", "V '\\13'"}));
}

TEST(ExportBody, AGroupInsideAParagraphGetsAClosingParagraphWithItsProperties) {
  ExportHost host;
  QAttrBag* indent = paragraphBag();
  ASSERT_EQ(AttrBagSet(indent, 0xE0000008, static_cast<AttrValue>(0x80000000u | (-360 & 0x3FFFFFFF))), S_OK);
  host.paragraph(0, u"ab");
  host.paragraph(3, u"cdef", indent);
  host.paragraph(8, u"gh");
  indent->Release();
  Export e(host);
  ASSERT_EQ(e.run(0, {{{0, 3}}, {{4, 2}}, {{8, 3}}}), S_OK);
  const Lines body = e.acceptor.inside(kBody);
  // The flow: the selected text in a paragraph without attributes, then the
  // closing paragraph.
  Lines flow = bodyFlow(e.acceptor);
  const Lines middle = {"B 2000009", "B 200000E", "V 'de'", "E 200000E", "E 2000009",
                        "B 2000009", "B 200000E", "V '\\13'", "E 200000E", "E 2000009"};
  EXPECT_NE(std::search(flow.begin(), flow.end(), middle.begin(), middle.end()), flow.end()) << e.acceptor.joined();
  const size_t selected = std::find(body.begin(), body.end(), "V 'de'") - body.begin();
  ASSERT_LT(selected + 6, body.size());
  EXPECT_EQ(body[selected - 3], "B 2000009");  // begin p, begin span, span attributes, text
  EXPECT_EQ(body[selected + 3], "B 2000009");
  EXPECT_NE(body[selected + 4].find("-360"), std::string::npos) << body[selected + 4];
  EXPECT_EQ(body[selected + 5], "B 200000E");  // the closing span has no attributes
  EXPECT_EQ(body[selected + 6], "V '\\13'");
}

TEST(ExportBody, AFieldWritesItsMarksAndResultButNotItsCode) {
  struct Case {
    std::u16string text;  // F, S and E stand for the field's begin, separator and end
    Lines values;
    Lines writes;
  } cases[] = {
      {u"aFcodeSresEb", {"V 'a'", "V 'res'", "V 'b'", "V '\\13'"}, {"field 1 1,1", "field 1 6,1", "field 1 10,1"}},
      {u"FxFySzErSoE", {"V 'o'", "V '\\13'"}, {"field 1 0,1", "field 1 8,1", "field 1 10,1"}},
      // An end met without a separator lifts the suppression.
      {u"FxEtail", {"V 'tail'", "V '\\13'"}, {"field 1 0,1", "field 1 2,1"}},
  };
  for (const Case& c : cases) {
    ExportHost host;
    std::u16string plain;
    for (char16_t ch : c.text) plain += (ch == u'F' || ch == u'S' || ch == u'E') ? u'#' : ch;
    host.paragraph(0, u"");
    for (size_t i = 0; i < c.text.size(); ++i) {
      const char16_t ch = c.text[i];
      const GCP at = static_cast<GCP>(i);
      if (ch == u'F') host.special(at, 19);
      else if (ch == u'S') host.special(at, 20);
      else if (ch == u'E') host.special(at, 21);
      else host.type(at, std::u16string(1, ch));
    }
    FakeWriter& field = host.writer();
    field.name = "field";
    field.onAttach = [&](IQExportContext* context) {
      for (WCHAR code : {19, 20, 21}) EXPECT_EQ(context->RegisterCharacterWriter(code, &field), S_OK);
    };
    ASSERT_EQ(host.exportRegister->Add(&field), S_OK);
    Export e(host);
    ASSERT_EQ(e.run(0, {{{0, static_cast<LONG>(c.text.size()) + 1}}}), S_OK);
    Lines flow = bodyFlow(e.acceptor);
    EXPECT_EQ(starting(flow, "V "), c.values) << e.acceptor.joined();
    Lines writes;
    for (const std::string& call : field.calls)
      if (call.rfind("field", 0) == 0) writes.push_back(call);
    EXPECT_EQ(writes, c.writes);
    // Balanced: one paragraph begun and ended.
    EXPECT_EQ(starting(flow, "B 2000009").size(), starting(flow, "E 2000009").size());
  }
}

TEST(ExportBody, RangeMarksSplitTheTextAndBelongToTheirSide) {
  struct Case {
    QExportSpan mark;  // registered range
    QExportSpan exported;
    Lines flow;
  } cases[] = {
      // A start after the third character of a six-character run.
      {{3, 0}, {0, 7}, {"V 'abc'", "W bm 1 3,-1", "V 'def'", "V '\\13'"}},
      // A bookmark starting at the span's end is not written with it.
      {{3, 2}, {0, 3}, {"V 'abc'"}},
      // One ending at the span's start is not written with it either.
      {{1, 2}, {3, 3}, {"V 'def'"}},
      // Both marks inside.
      {{1, 2}, {0, 7}, {"V 'a'", "W bm 1 1,-1", "V 'bc'", "W bm 1 3,0", "V 'def'", "V '\\13'"}},
  };
  for (const Case& c : cases) {
    ExportHost host;
    host.paragraph(0, u"abcdef");
    FakeWriter& bookmark = host.writer();
    bookmark.name = "bm";
    bookmark.onAttach = [&](IQExportContext* context) { EXPECT_EQ(context->RegisterRange(&c.mark, &bookmark), S_OK); };
    ASSERT_EQ(host.exportRegister->Add(&bookmark), S_OK);
    Export e(host);
    ASSERT_EQ(e.run(0, {{c.exported}}), S_OK);
    Lines flow;
    for (const std::string& line : bodyFlow(e.acceptor))
      if (line.rfind("V ", 0) == 0 || line.rfind("W ", 0) == 0) flow.push_back(line);
    EXPECT_EQ(flow, c.flow) << c.mark.gcp << "," << c.mark.ccp;
  }
}

TEST(ExportBody, LoneBreakCharactersTradePlaces) {
  struct Case {
    char16_t unit;
    const char* written;
  } cases[] = {{12, "V '\\15'"}, {15, "V '\\12'"}};
  for (const Case& c : cases) {
    ExportHost host;
    host.paragraph(0, std::u16string(u"a") + c.unit + u"b");
    QAttrBag* bold = nullptr;
    ASSERT_EQ(AttrBagCreate(_TxCharPropTable(), &bold), S_OK);
    ASSERT_EQ(AttrBagSet(bold, TX_CHP_BOLD, 1), S_OK);
    TxSpan one{1, 1};
    host.begin();
    ASSERT_EQ(host.stream->ApplyCharProps(&one, 1, bold, TX_PROPS_MERGE), S_OK);
    host.end();
    bold->Release();
    Export e(host);
    ASSERT_EQ(e.run(0, {{{0, 4}}}), S_OK);
    EXPECT_EQ(starting(bodyFlow(e.acceptor), "V "), (Lines{"V 'a'", c.written, "V 'b'", "V '\\13'"}));
  }
}

TEST(ExportBody, ANoteWriterWritesItsTextThroughTheTextServices) {
  ExportHost host;
  host.paragraph(0, u"a");
  host.special(1, 2);
  host.paragraph(3, u"nb");
  FakeWriter& notes = host.writer();
  notes.name = "note";
  notes.onAttach = [&](IQExportContext* context) { EXPECT_EQ(context->RegisterCharacterWriter(2, &notes), S_OK); };
  notes.onWrite = [&](IQExportContext* context, IQAcceptor* acceptor) {
    IQExportTextServices* services = nullptr;
    ASSERT_EQ(context->GetTextServices(&services), S_OK);
    const QExportSpan note{3, 3};
    EXPECT_EQ(services->WriteText(0, &note, acceptor), S_OK);
    const QExportSpan nothing{3, 0};
    EXPECT_EQ(services->WriteText(0, &nothing, acceptor), S_OK);
    EXPECT_EQ(services->Reserved1(), E_ACCESSDENIED);
  };
  ASSERT_EQ(host.exportRegister->Add(&notes), S_OK);
  Export e(host);
  ASSERT_EQ(e.run(0, {{{0, 3}}}), S_OK);
  const Lines flow = bodyFlow(e.acceptor);
  const Lines expected = {"B 200000E", "W note 1 1,1", "B 2000009", "B 200000E", "V 'nb'", "E 200000E"};
  EXPECT_NE(std::search(flow.begin(), flow.end(), expected.begin(), expected.end()), flow.end())
      << e.acceptor.joined();
}

TEST(ExportBody, AnAbortingObjectWriterEndsTheTransfer) {
  ExportHost host;
  host.paragraph(0, u"x");
  host.special(1, 8);
  FakeWriter& shapes = host.writer();
  shapes.name = "shape";
  shapes.answer = E_ABORT;
  shapes.onAttach = [&](IQExportContext* context) { EXPECT_EQ(context->RegisterCharacterWriter(8, &shapes), S_OK); };
  ASSERT_EQ(host.exportRegister->Add(&shapes), S_OK);
  Export e(host);
  EXPECT_EQ(e.run(0, {{{0, 3}}, {{0, 1}}}), E_ABORT);
  EXPECT_EQ(e.acceptor.lines.back(), "ED 1");
  EXPECT_EQ(e.acceptor.lines[e.acceptor.lines.size() - 2], "W shape 1 1,1");
}

}  // namespace
