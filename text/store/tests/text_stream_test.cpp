#include "text/store/tests/store_test_support.h"

namespace txstore::test {
namespace {

using Stream = StoreFixture;

TEST_F(Stream, NewStreamHoldsOneParagraphMark) {
  EXPECT_EQ(stream->GetLength(), 0);
  EXPECT_EQ(text(), u"\r");
  EXPECT_EQ(ts().pieces().size(), 2);
  EXPECT_EQ(runs(), (std::vector<TxSpan>{{0, 1}}));
  EXPECT_EQ(paragraphs(), (std::vector<TxSpan>{{0, 1}}));
  EXPECT_TRUE(sink.events.empty());
  void* object = nullptr;
  EXPECT_EQ(stream->QueryInterface(IID_IQRangeSet, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
}

TEST_F(Stream, CreationRefusesMissingSinkOrLayer) {
  IQTextStream* other = reinterpret_cast<IQTextStream*>(1);
  EXPECT_EQ(_TxCreateTextStream(layer, nullptr, &other), E_FAIL);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(_TxCreateTextStream(nullptr, &sink, &other), E_FAIL);
}

TEST_F(Stream, TypingOnExtendsOnePiece) {
  for (GCP g = 0; g < 3; ++g) ASSERT_EQ(type(g, u"x"), S_OK);
  EXPECT_EQ(text(), u"xxx\r");
  EXPECT_EQ(ts().pieces().size(), 3) << "the typed piece, the paragraph end's piece and the sentinel";
}

TEST_F(Stream, InsertionPlacesAndMergesRuns) {
  struct Case {
    const char* name;
    std::function<void(Stream&)> edit;
    std::u16string text;
    std::vector<TxSpan> runs;
  };
  const Case cases[] = {
      {"ten characters with one bag make one run",
       [](Stream& f) {
         QAttrBag* bag = f.charBag({{0xE0000003, 5}});
         for (GCP g = 0; g < 10; ++g) f.type(g, u"a", bag);
       },
       u"aaaaaaaaaa\r", {{0, 10}, {10, 1}}},
      {"another bag in a run's middle leaves three runs",
       [](Stream& f) {
         f.type(0, u"abcdef", f.charBag({{0xE0000003, 5}}));
         f.type(3, u"X", f.charBag({{0xE0000003, 6}}));
       },
       u"abcXdef\r", {{0, 3}, {3, 1}, {4, 3}, {7, 1}}},
      {"a special character never merges with an equal neighbour",
       [](Stream& f) {
         QAttrBag* bag = f.charBag({{TX_CHP_SPECIAL, 1}});
         f.type(0, u"ab", bag);
         f.stream->InsertSpecialChar(1, 0x5, bag);
       },
       u"a\x05" u"b\r", {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
      {"a paragraph end never merges",
       [](Stream& f) {
         f.type(0, u"ab");
         f.stream->InsertParagraphEnd(1, 13, nullptr, nullptr, FALSE);
       },
       u"a\rb\r", {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
      {"text at GetLength lands before the final mark",
       [](Stream& f) {
         f.type(0, u"ab");
         f.type(f.stream->GetLength(), u"cd");
       },
       u"abcd\r", {{0, 4}, {4, 1}}},
      {"text at 0 goes before everything",
       [](Stream& f) {
         f.type(0, u"ab");
         f.type(0, u"cd");
       },
       u"cdab\r", {{0, 4}, {4, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreFixture& f = *this;
    TearDown();
    bags.clear();
    sink.events.clear();
    SetUp();
    c.edit(*this);
    EXPECT_EQ(f.text(), c.text);
    EXPECT_EQ(f.runs(), c.runs);
  }
}

TEST_F(Stream, DeletionSplitsAndJoinsPieces) {
  struct Case {
    const char* name;
    std::u16string first;
    GCP insertAt;  // -1: no second insertion
    TxSpan cut;
    std::u16string text;
    LONG pieces;
  };
  const Case cases[] = {
      {"a span inside one piece splits it at both ends", u"abcdefgh", -1, {2, 3}, u"abfgh\r", 4},
      {"removing an inserted piece joins the contiguous halves", u"abcdef", 3, {3, 1}, u"abcdef\r", 3},
      {"removing part of an inserted piece keeps the halves apart", u"abcdef", 3, {4, 1}, u"abcXef\r", 5},
      {"a span over a whole piece and into the next", u"abcdef", 3, {2, 3}, u"abef\r", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ASSERT_EQ(type(0, c.first), S_OK);
    if (c.insertAt >= 0) {
      ASSERT_EQ(type(c.insertAt, u"X"), S_OK);
    }
    ASSERT_EQ(stream->DeleteSpans(&c.cut, 1), S_OK);
    EXPECT_EQ(text(), c.text);
    EXPECT_EQ(ts().pieces().size(), c.pieces);
    EXPECT_EQ(runs(), (std::vector<TxSpan>{{0, stream->GetLength()}, {stream->GetLength(), 1}}));
  }
}

TEST_F(Stream, DeletionCases) {
  struct Case {
    const char* name;
    TxSpan span;
    HRESULT result;
    std::u16string text;
    size_t events;
  };
  const Case cases[] = {
      {"empty span changes nothing", {2, 0}, S_OK, u"ab\rcd\r", 0},
      {"paragraph end joins paragraphs", {2, 1}, S_OK, u"abcd\r", 1},
      {"reaching past GetLength", {4, 2}, E_INVALIDARG, u"ab\rcd\r", 0},
      {"negative GCP", {-1, 1}, E_INVALIDARG, u"ab\rcd\r", 0},
      {"negative CCP", {1, -1}, E_INVALIDARG, u"ab\rcd\r", 0},
      {"the final mark", {5, 1}, E_INVALIDARG, u"ab\rcd\r", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    bags.clear();
    sink.events.clear();
    SetUp();
    QAttrBag* second = paraBagWith({{0xE0000002, 9}});
    ASSERT_EQ(type(0, u"abcd"), S_OK);
    ASSERT_EQ(stream->InsertParagraphEnd(2, 13, nullptr, nullptr, FALSE), S_OK);
    TxSpan last{3, 1};
    ASSERT_EQ(stream->ApplyParaProps(&last, 1, second, TX_PROPS_REPLACE), S_OK);
    sink.events.clear();
    EXPECT_EQ(stream->DeleteSpans(&c.span, 1), c.result);
    EXPECT_EQ(text(), c.text);
    EXPECT_EQ(sink.events.size(), c.events);
    if (c.text == u"abcd\r") {
      EXPECT_EQ(paragraphs(), (std::vector<TxSpan>{{0, 5}}));
      EXPECT_EQ(AttrBagGetInherited(paraBag(0), 0xE0000002, nullptr), 9u) << "the second paragraph's bag";
    }
  }
}

TEST_F(Stream, PendingDeletionRunsAfterTheCurrentOne) {
  TxSpan outside{0, 1};
  EXPECT_EQ(stream->AddPendingDeletion(&outside), E_ACCESSDENIED);
  ASSERT_EQ(type(0, u"abcdefgh"), S_OK);
  sink.events.clear();
  sink.onDeleted = [&](GCP g, CCP) {
    if (g != 5) return;
    TxSpan pending{1, 2};
    EXPECT_EQ(stream->AddPendingDeletion(&pending), S_OK);
  };
  TxSpan span{5, 2};
  ASSERT_EQ(stream->DeleteSpans(&span, 1), S_OK);
  EXPECT_EQ(text(), u"adeh\r");
  EXPECT_EQ(sink.events, (std::vector<Event>{{2, 5, 2, 0}, {2, 1, 2, 0}}));
  EXPECT_EQ(stream->AddPendingDeletion(&outside), E_ACCESSDENIED) << "registration is closed again";
}

TEST_F(Stream, SinkHearsEveryEdit) {
  QAttrBag* bold = charBag({{TX_CHP_BOLD, 1}});
  QAttrBag* indent = paraBagWith({{0xE0000002, 720}});
  ASSERT_EQ(type(0, u"abcd"), S_OK);
  ASSERT_EQ(stream->InsertParagraphEnd(2, 13, nullptr, nullptr, TRUE), S_OK);
  ASSERT_EQ(stream->ReplaceText(0, 1, u"xyz", 3, nullptr), S_OK);
  TxSpan chars{1, 2};
  ASSERT_EQ(stream->ApplyCharProps(&chars, 1, bold, TX_PROPS_MERGE), S_OK);
  TxSpan para{1, 0};
  ASSERT_EQ(stream->ApplyParaProps(&para, 1, indent, TX_PROPS_MERGE), S_OK);
  std::vector<Event> expected = {{1, 0, 4, 0},    {1, 2, 1, TX_INSERT_BREAK}, {2, 0, 1, 0}, {1, 0, 3, 0},
                                 {7, 1, 2, 1},    {8, 0, 5, 2}};
  EXPECT_EQ(sink.events, expected);
  const Event& last = sink.events.back();
  EXPECT_NE(last.before, last.after);
  EXPECT_EQ(AttrBagGetInherited(last.after, 0xE0000002, nullptr), 720u);
  EXPECT_EQ(AttrBagGetInherited(paraBag(0), 0xE0000002, nullptr), 720u);
}

TEST_F(Stream, PropertyModes) {
  ASSERT_EQ(type(0, u"abcdef", charBag({{0xE0000003, 1}, {0xE0000004, 2}})), S_OK);
  struct Case {
    const char* name;
    QAttrBag* bag;
    DWORD mode;
    std::vector<TxSpan> runs;
    AttrValue v3, v4;
  };
  const Case cases[] = {
      {"merge that changes nothing", charBag({{0xE0000003, 1}}), TX_PROPS_MERGE, {{0, 6}, {6, 1}}, 1, 2},
      {"merge that changes", charBag({{0xE0000003, 7}}), TX_PROPS_MERGE, {{0, 2}, {2, 2}, {4, 2}, {6, 1}}, 7, 2},
      {"clear", charBag({{0xE0000004, 1}}), TX_PROPS_CLEAR, {{0, 2}, {2, 2}, {4, 2}, {6, 1}}, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TxSpan span{2, 2};
    ASSERT_EQ(stream->ApplyCharProps(&span, 1, c.bag, c.mode), S_OK);
    EXPECT_EQ(runs(), c.runs);
    EXPECT_EQ(AttrBagGetInherited(runBag(2), 0xE0000003, nullptr), c.v3);
    EXPECT_EQ(AttrBagGetInherited(runBag(2), 0xE0000004, nullptr), c.v4);
  }
}

TEST_F(Stream, ReplaceModeKeepsTheProtectedAttributes) {
  QAttrBag* replacement = charBag({{0xE0000003, 4}});
  TxSpan mark{0, 1};
  ASSERT_EQ(stream->ApplyCharProps(&mark, 1, replacement, TX_PROPS_REPLACE), S_OK);
  EXPECT_EQ(AttrBagGetInherited(runBag(0), TX_CHP_SPECIAL, nullptr), 1u);
  EXPECT_EQ(AttrBagGetInherited(runBag(0), 0xE0000003, nullptr), 4u);

  QAttrBag* old = paraBagWith({{0xE0000004, 1}, {0xE0000007, 2}, {0xE0000008, 3}, {0xE0000003, 4}});
  ASSERT_EQ(stream->ApplyParaProps(&mark, 1, old, TX_PROPS_REPLACE), S_OK);
  QAttrBag* fresh = paraBagWith({{0xE0000005, 9}});
  ASSERT_EQ(stream->ApplyParaProps(&mark, 1, fresh, TX_PROPS_REPLACE), S_OK);
  struct Case {
    DWORD id;
    AttrValue value;
  };
  for (Case c : {Case{0xE0000004, 1}, Case{0xE0000007, 2}, Case{0xE0000005, 9}, Case{0xE0000008, 0},
                 Case{0xE0000003, 0}})
    EXPECT_EQ(AttrBagGetInherited(paraBag(0), c.id, nullptr), c.value) << std::hex << c.id;
}

TEST_F(Stream, TrackChangesMarksInsteadOfDeleting) {
  ASSERT_EQ(type(0, u"abcdef"), S_OK);
  EXPECT_EQ(stream->GetTrackChanges(), 0);
  ASSERT_EQ(stream->ToggleTrackChanges(), S_OK);
  EXPECT_EQ(stream->GetTrackChanges(), 1);
  TxSpan span{1, 2};
  ASSERT_EQ(stream->DeleteSpans(&span, 1), S_OK);
  EXPECT_EQ(stream->GetLength(), 6);
  QAttrBag* deleted = runBag(1);
  EXPECT_EQ(AttrBagGetInherited(deleted, TX_CHP_DELETED, nullptr), 1u);
  EXPECT_EQ(AttrBagGetInherited(deleted, TX_CHP_DELETED_MARK, nullptr), 1u);
  EXPECT_EQ(AttrBagGetInherited(deleted, TX_CHP_REVISION_AUTHOR, nullptr), 0xFFFF0000u);

  ASSERT_EQ(stream->ReplaceText(4, 1, u"XY", 2, charBag({{TX_CHP_DELETED, 1}})), S_OK);
  EXPECT_EQ(text(), u"abcdXYef\r");
  QAttrBag* inserted = runBag(4);
  EXPECT_EQ(AttrBagLookup(inserted, TX_CHP_DELETED), nullptr);
  EXPECT_EQ(AttrBagGetInherited(inserted, TX_CHP_REVISION_AUTHOR, nullptr), 0xFFFF0000u);
  EXPECT_EQ(AttrBagGetInherited(inserted, TX_CHP_INSERTED, nullptr), 1u);
  EXPECT_EQ(AttrBagGetInherited(inserted, TX_CHP_INSERTED_MARK, nullptr), 1u);
  ASSERT_EQ(stream->ToggleTrackChanges(), S_OK);
  EXPECT_EQ(stream->GetTrackChanges(), 0);
}

TEST_F(Stream, UndoAndRedoWholeTransaction) {
  IQTransactionTool* tool = nullptr;
  ASSERT_EQ(_qmx_CreateTransactionTool(&tool, layer, nullptr), S_OK);
  ASSERT_EQ(type(0, u"hello world"), S_OK);
  ASSERT_EQ(stream->InsertParagraphEnd(5, 13, nullptr, nullptr, FALSE), S_OK);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT_FORGET), S_OK);
  const std::u16string before = text();
  const auto runsBefore = runs();
  const auto parasBefore = paragraphs();

  ASSERT_EQ(tool->BeginTransaction(), S_OK);
  ASSERT_EQ(type(2, u"XYZ"), S_OK);
  TxSpan cut{8, 3};
  ASSERT_EQ(stream->DeleteSpans(&cut, 1), S_OK);
  TxSpan bold{0, 4};
  ASSERT_EQ(stream->ApplyCharProps(&bold, 1, charBag({{TX_CHP_BOLD, 1}}), TX_PROPS_MERGE), S_OK);
  TxSpan para{0, 0};
  ASSERT_EQ(stream->ApplyParaProps(&para, 1, paraBagWith({{0xE0000002, 3}}), TX_PROPS_MERGE), S_OK);
  ASSERT_EQ(tool->EndTransaction(u"edit", QMX_END_NEW_STEP), S_OK);
  const std::u16string after = text();
  const auto runsAfter = runs();
  ASSERT_NE(after, before);

  ASSERT_EQ(tool->Undo(1), S_OK);
  EXPECT_EQ(text(), before);
  EXPECT_EQ(runs(), runsBefore);
  EXPECT_EQ(paragraphs(), parasBefore);
  EXPECT_EQ(AttrBagGetInherited(paraBag(0), 0xE0000002, nullptr), 0u);
  ASSERT_EQ(tool->Redo(1), S_OK);
  EXPECT_EQ(text(), after);
  EXPECT_EQ(runs(), runsAfter);
  EXPECT_EQ(AttrBagGetInherited(paraBag(0), 0xE0000002, nullptr), 3u);
  tool->Release();
}

TEST_F(Stream, RefusedWriteAccessComesBackAsCode) {
  ASSERT_EQ(type(0, u"abc"), S_OK);
  // An atom that has lost its layer but asks for a back-up is refused.
  QmxAtomHeader* header = QmxAtomHeaderOf(const_cast<PieceVector*>(&ts().pieces()));
  DWORD saved = header->flags;
  header->flags = (saved & ~QMX_ATOM_OWNED) | QMX_ATOM_BACKUP_PENDING;
  sink.events.clear();
  TxSpan span{0, 1};
  EXPECT_EQ(stream->DeleteSpans(&span, 1), static_cast<HRESULT>(0x80070005));
  EXPECT_EQ(type(1, u"x"), static_cast<HRESULT>(0x80070005));
  header->flags = saved;
  TxSpan probe{0, 1};
  EXPECT_EQ(stream->AddPendingDeletion(&probe), E_ACCESSDENIED) << "registration closed";
  EXPECT_TRUE(sink.events.empty());
}

TEST_F(Stream, ArgumentChecks) {
  ASSERT_EQ(type(0, u"abc"), S_OK);
  QAttrBag* bag = charBag({});
  struct Case {
    const char* name;
    HRESULT result;
  };
  TxSpan beyond{2, 3};
  TxSpan full{0, 4};
  const Case cases[] = {
      {"insert past the end", type(4, u"x")},
      {"insert at a negative position", type(-1, u"x")},
      {"paragraph end past the end", stream->InsertParagraphEnd(4, 13, nullptr, nullptr, FALSE)},
      {"char props past length + 1", stream->ApplyCharProps(&beyond, 1, bag, 0)},
      {"mode 3", stream->ApplyCharProps(&full, 1, bag, 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, E_INVALIDARG) << c.name;
  EXPECT_EQ(stream->ApplyCharProps(&full, 1, bag, 0), S_OK) << "length + 1 reaches the final mark";
  EXPECT_EQ(text(), u"abc\r");
}

// A character table whose final run end was lost (a damaged table): applying
// properties to a span that needs a run past the last run end fails with
// E_FAIL, after the spans before it were done and reported.
TEST_F(Stream, ApplyCharPropsWithoutARunFails) {
  struct Case {
    const char* name;
    std::vector<TxSpan> spans;
    std::vector<Event> heard;
  };
  const Case cases[] = {
      {"a span over the mark whose run end is gone", {{4, 1}}, {}},
      {"a span ending inside the unended stretch", {{2, 3}}, {}},
      {"the failing span comes after one that succeeds", {{0, 2}, {3, 2}}, {{7, 0, 2, TX_CHANGE_CHAR}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    sink.events.clear();
    SetUp();
    QAttrBag* bold = charBag({{TX_CHP_BOLD, 1}});
    ASSERT_EQ(type(0, u"abcd"), S_OK);
    ASSERT_EQ(runs(), (std::vector<TxSpan>{{0, 4}, {4, 1}}));
    // Drop the run end of the final paragraph mark.
    auto& table = const_cast<PropTable&>(ts().chpTable());
    RunEnd last = ts().endAtOrAfter(table, 4);
    ASSERT_EQ(last.gcp, 4);
    table.erase(last.entry, last.entry + 1);
    sink.events.clear();
    EXPECT_EQ(stream->ApplyCharProps(c.spans.data(), static_cast<LONG>(c.spans.size()), bold, TX_PROPS_MERGE),
              E_FAIL);
    EXPECT_EQ(sink.events, c.heard);
    EXPECT_EQ(text(), u"abcd\r") << "the text is untouched";
  }
}

}  // namespace
}  // namespace txstore::test
