#include "office/style_sheet.h"
#include "text/store/tests/store_test_support.h"

namespace txstore::test {
namespace {

// A style object as the bags see it: its bag is the word after its method
// table.
class FakeStyle final : public IUnknown {
 public:
  explicit FakeStyle(QAttrBag* bag) : m_bag(bag) {}
  ~FakeStyle() { m_bag->Release(); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** o) override {
    *o = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_count; }
  ULONG STDMETHODCALLTYPE Release() override { return --m_count; }

 private:
  QAttrBag* m_bag;

 public:
  ULONG m_count = 1;
};
static_assert(sizeof(FakeStyle) >= 2 * sizeof(void*));

struct Reader : StoreFixture {
  // "aaaa" "bbbb" (bold) "\r" "cc" "\r": runs [0,4) [4,8) [8] [9,11) [11];
  // paragraphs [0,9) [9,12).
  void SetUp() override {
    StoreFixture::SetUp();
    ASSERT_EQ(type(0, u"aaaacc"), S_OK);
    ASSERT_EQ(type(4, u"bbbb", charBag({{TX_CHP_BOLD, 1}})), S_OK);
    ASSERT_EQ(stream->InsertParagraphEnd(8, 13, nullptr, nullptr, FALSE), S_OK);
  }
  void TearDown() override {
    if (reader) reader->Release();
    reader = nullptr;
    StoreFixture::TearDown();
    EXPECT_EQ(liveTextReaders(), 0);
  }
  TxSpan current(DWORD kind, BOOL clip = TRUE) {
    TxSpan s{-1, -1};
    EXPECT_EQ(reader->GetCurrentSpan(&s, kind, clip), S_OK);
    return s;
  }
  void open(TxSpan span) {
    if (reader) reader->Release();
    reader = nullptr;
    ASSERT_EQ(stream->CreateReader(&span, &reader), S_OK);
  }
  IQTextReader* reader = nullptr;
};

TEST_F(Reader, SpanInsideOneRun) {
  open({1, 2});
  EXPECT_EQ(current(TX_READ_RUN), (TxSpan{1, 2}));
  EXPECT_EQ(current(TX_READ_RUN, FALSE), (TxSpan{0, 4}));
  EXPECT_EQ(reader->Next(TX_READ_RUN), S_FALSE);
  EXPECT_NE(reader->IsAtEnd(TX_READ_RUN), 0);
  EXPECT_EQ(reader->IsAtEnd(5), 1);
  EXPECT_EQ(reader->Next(5), E_FAIL);
}

TEST_F(Reader, WalksRunsAndParagraphsForwards) {
  open({0, 12});
  struct Step {
    TxSpan run;
    TxSpan paragraph;
  };
  const Step steps[] = {{{0, 4}, {0, 9}}, {{4, 4}, {0, 9}}, {{8, 1}, {0, 9}}, {{9, 2}, {9, 3}}, {{11, 1}, {9, 3}}};
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(current(TX_READ_RUN), steps[i].run);
    EXPECT_EQ(current(TX_READ_PARAGRAPH), steps[i].paragraph);
    EXPECT_EQ(reader->Next(TX_READ_RUN), i + 1 < std::size(steps) ? S_OK : S_FALSE);
  }
  EXPECT_EQ(reader->Prev(TX_READ_PARAGRAPH), S_OK);
  EXPECT_EQ(current(TX_READ_PARAGRAPH), (TxSpan{0, 9}));
  EXPECT_EQ(current(TX_READ_RUN), (TxSpan{8, 1}));
  EXPECT_EQ(reader->Prev(TX_READ_PARAGRAPH), S_FALSE);
  EXPECT_NE(reader->IsAtStart(TX_READ_PARAGRAPH), 0);
  EXPECT_EQ(reader->Next(TX_READ_PARAGRAPH), S_OK);
  EXPECT_EQ(current(TX_READ_RUN), (TxSpan{9, 2}));
}

TEST_F(Reader, PrevAfterSeekTurnsFirst) {
  open({0, 12});
  ASSERT_EQ(reader->Seek(6), S_OK);
  EXPECT_EQ(current(TX_READ_RUN), (TxSpan{6, 2}));
  ASSERT_EQ(reader->Prev(TX_READ_RUN), S_OK);
  EXPECT_EQ(current(TX_READ_RUN), (TxSpan{4, 2})) << "only the direction turned";
  ASSERT_EQ(reader->Prev(TX_READ_RUN), S_OK);
  EXPECT_EQ(current(TX_READ_RUN), (TxSpan{0, 4}));
  EXPECT_EQ(reader->Prev(TX_READ_RUN), S_FALSE);
}

TEST_F(Reader, SeekOutsideAndClone) {
  open({2, 8});
  EXPECT_EQ(reader->Seek(11), S_FALSE);
  TxSpan s{};
  EXPECT_EQ(reader->GetCurrentSpan(&s, TX_READ_RUN, TRUE), S_FALSE);
  EXPECT_EQ(reader->GetCurrentSpan(&s, TX_READ_PARAGRAPH, TRUE), S_FALSE);
  ASSERT_EQ(reader->Seek(2), S_OK);
  IQTextReader* clone = nullptr;
  ASSERT_EQ(reader->Clone(&clone), S_OK);
  ASSERT_EQ(clone->Next(TX_READ_RUN), S_OK);
  EXPECT_EQ(clone->GetCurrentSpan(&s, TX_READ_RUN, TRUE), S_OK);
  EXPECT_EQ(s, (TxSpan{4, 4}));
  EXPECT_EQ(current(TX_READ_RUN), (TxSpan{2, 2})) << "the first reader stays";
  clone->Release();
  TxSpan range{};
  EXPECT_EQ(reader->GetRange(&range), S_OK);
  EXPECT_EQ(range, (TxSpan{2, 8}));
}

TEST_F(Reader, ReadTextStopsAtTheEnd) {
  open({9, 3});
  WCHAR buffer[16] = {};
  LONG copied = -1;
  ASSERT_EQ(reader->ReadText(buffer, 16, &copied), S_OK);
  EXPECT_EQ(copied, 3);
  EXPECT_EQ(std::u16string(buffer, 3), u"cc\r");
  open({0, 12});
  ASSERT_EQ(reader->Seek(2), S_OK);
  ASSERT_EQ(reader->ReadText(buffer, 4, &copied), S_OK);
  EXPECT_EQ(std::u16string(buffer, static_cast<size_t>(copied)), u"aabb");
}

TEST_F(Reader, ReseeksAfterAnEdit) {
  open({0, 12});
  ASSERT_EQ(reader->Seek(10), S_OK);
  TxSpan cut{2, 8};
  ASSERT_EQ(stream->DeleteSpans(&cut, 1), S_OK);
  ASSERT_EQ(text(), u"aac\r");
  TxSpan s{};
  EXPECT_EQ(reader->GetCurrentSpan(&s, TX_READ_RUN, FALSE), S_OK);
  EXPECT_LE(s.gcp + s.ccp, 4);
  WCHAR buffer[16] = {};
  LONG copied = -1;
  ASSERT_EQ(reader->ReadText(buffer, 16, &copied), S_OK);
  EXPECT_LE(copied, 4);
  while (reader->Next(TX_READ_RUN) == S_OK) {
  }
  EXPECT_NE(reader->IsAtEnd(TX_READ_RUN), 0);
}

TEST_F(Reader, ResolvesToggleAgainstCharacterStyle) {
  QAttrBag* styleBag = newCharBag();
  ASSERT_EQ(AttrBagSet(styleBag, TX_CHP_BOLD, 1), S_OK);
  ASSERT_EQ(AttrBagSet(styleBag, 0xE0000003, 42), S_OK);
  FakeStyle style(styleBag);
  struct Case {
    AttrValue own;
    AttrValue expected;
  };
  for (Case c : {Case{129, 0}, Case{128, 1}, Case{0, 0}}) {
    SCOPED_TRACE(c.own);
    QAttrBag* runProps = charBag({{TX_CHP_BOLD, c.own}});
    ASSERT_EQ(AttrBagSet(runProps, kAttrBaseId, reinterpret_cast<AttrValue>(&style)), S_OK);
    TxSpan first{0, 4};
    ASSERT_EQ(stream->ApplyCharProps(&first, 1, runProps, TX_PROPS_REPLACE), S_OK);
    open({0, 4});
    QAttrBag* resolved = nullptr;
    ASSERT_EQ(reader->GetProps(&resolved, TX_READ_RUN, TRUE), S_OK);
    EXPECT_EQ(AttrBagGetInherited(resolved, TX_CHP_BOLD, nullptr), c.expected);
    EXPECT_EQ(AttrBagGetInherited(resolved, 0xE0000003, nullptr), 42u);
    EXPECT_EQ(AttrBagGetBase(resolved), nullptr);
    resolved->Release();
    reader->Release();
    reader = nullptr;
  }
  TxSpan all{0, 12};
  ASSERT_EQ(stream->ApplyCharProps(&all, 1, charBag({}), TX_PROPS_REPLACE), S_OK);
  bags.clear();
}

// Paragraph styles "Body" and "Heading" (based on "Body"), each linked to a
// character style that holds its character part.
struct StyledReader : Reader {
  void SetUp() override {
    Reader::SetUp();
    ASSERT_EQ(_qmx_CreateStyleSheet(layer, &sheet), S_OK);
    body = add(1, u"Body", _TxParaPropTable(), nullptr, {});
    heading = add(2, u"Heading", _TxParaPropTable(), body, {});
    IQStyle* bodyChars = add(3, u"Body Char", _TxCharPropTable(), nullptr,
                             {{0xE0000003, 42}, {TX_CHP_BOLD, 1}, {0xE0000005, 5}, {TX_CHP_ITALIC, 1}});
    IQStyle* headingChars =
        add(4, u"Heading Char", _TxCharPropTable(), nullptr, {{0xE0000005, 9}, {TX_CHP_BOLD, 129}});
    ASSERT_EQ(body->SetLink(bodyChars), S_OK);
    ASSERT_EQ(heading->SetLink(headingChars), S_OK);
  }
  void TearDown() override {
    if (sheet) sheet->Release();
    Reader::TearDown();
  }
  IQStyle* add(DWORD id, const char16_t* name, const AttrDefTable* table, IQStyle* base,
               std::initializer_list<std::pair<DWORD, AttrValue>> values) {
    IQStyle* style = nullptr;
    EXPECT_EQ(sheet->AddStyle(id, name, 1, 0, &style), S_OK);
    style->Release();  // the sheet keeps it
    QAttrBag* bag = nullptr;
    EXPECT_EQ(AttrBagCreate(table, &bag), S_OK);
    if (base) EXPECT_EQ(AttrBagSetBase(bag, style, base), S_OK);
    for (auto& [attr, v] : values) EXPECT_EQ(AttrBagSet(bag, attr, v), S_OK);
    QSheetStyleLayoutOf(style)->bag = bag;  // a new style: no back-up needed
    return style;
  }
  // A bag of the table based on the style.
  QAttrBag* basedOn(QAttrBag* bag, IQStyle* style) {
    EXPECT_EQ(AttrBagSet(bag, kAttrBaseId, reinterpret_cast<AttrValue>(static_cast<IUnknown*>(style))), S_OK);
    return bag;
  }
  QAttrBag* resolvedAt(GCP gcp) {
    open({0, 12});
    EXPECT_EQ(reader->Seek(gcp), S_OK);
    QAttrBag* resolved = nullptr;
    EXPECT_EQ(reader->GetProps(&resolved, TX_READ_RUN, TRUE), S_OK);
    if (resolved) resolvedBags.emplace_back(resolved);
    return resolved;
  }
  IQStyleSheet* sheet = nullptr;
  IQStyle* body = nullptr;
  IQStyle* heading = nullptr;
  std::vector<BagOwner> resolvedBags;
};

TEST_F(StyledReader, AddsTheCharacterPartOfTheParagraphStyle) {
  TxSpan first{0, 0};
  ASSERT_EQ(stream->ApplyParaProps(&first, 1, basedOn(paraBagWith({}), heading), TX_PROPS_REPLACE), S_OK);
  constexpr AttrValue kAbsent = 0xDEAD;
  struct Case {
    const char* name;
    GCP gcp;
    QAttrBag* runStyle;  // null: the run keeps its bag
    std::vector<std::pair<DWORD, AttrValue>> expected;
  };
  const Case cases[] = {
      // Heading's 129 negates the bold that Body's part gives; the rest comes
      // from Heading's part over Body's.
      {"plain run under Heading",
       0,
       nullptr,
       {{0xE0000003, 42}, {TX_CHP_BOLD, 0}, {0xE0000005, 9}, {TX_CHP_ITALIC, 1}}},
      {"the run's own value wins", 4, nullptr, {{TX_CHP_BOLD, 1}, {0xE0000005, 9}, {0xE0000003, 42}}},
      {"a paragraph without style adds nothing", 9, nullptr, {{0xE0000003, kAbsent}, {0xE0000005, kAbsent}}},
      // A run based on a paragraph style takes that style's character part
      // before the paragraph's.
      {"run based on Body under Heading",
       0,
       basedOn(charBag({}), body),
       {{0xE0000003, 42}, {TX_CHP_BOLD, 1}, {0xE0000005, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.runStyle) {
      TxSpan run{0, 4};
      ASSERT_EQ(stream->ApplyCharProps(&run, 1, c.runStyle, TX_PROPS_REPLACE), S_OK);
    }
    QAttrBag* resolved = resolvedAt(c.gcp);
    ASSERT_NE(resolved, nullptr);
    EXPECT_EQ(AttrBagGetBase(resolved), nullptr);
    for (auto& [id, value] : c.expected) {
      AttrValue* slot = AttrBagLookup(resolved, id);
      EXPECT_EQ(slot ? *slot : kAbsent, value) << std::hex << id;
    }
  }
  reader->Release();
  reader = nullptr;
  resolvedBags.clear();
  // Release the stream's hold on the styles before the sheet goes.
  TxSpan all{0, 12};
  ASSERT_EQ(stream->ApplyCharProps(&all, 1, charBag({}), TX_PROPS_REPLACE), S_OK);
  ASSERT_EQ(stream->ApplyParaProps(&first, 1, paraBagWith({}), TX_PROPS_REPLACE), S_OK);
  bags.clear();
}

TEST_F(Reader, SetRange) {
  open({0, 9});
  // A span that starts where the current paragraph ends steps to the next one.
  TxSpan next{9, 3};
  ASSERT_EQ(reader->SetRange(&next), S_OK);
  EXPECT_EQ(current(TX_READ_PARAGRAPH), (TxSpan{9, 3}));
  // Another span seeks its start.
  TxSpan other{5, 2};
  ASSERT_EQ(reader->SetRange(&other), S_OK);
  EXPECT_EQ(current(TX_READ_RUN), (TxSpan{5, 2}));
  // A wider span keeps the position and clears the end bit.
  ASSERT_EQ(reader->Next(TX_READ_RUN), S_FALSE);
  TxSpan wider{0, 12};
  ASSERT_EQ(reader->SetRange(&wider), S_OK);
  EXPECT_EQ(reader->IsAtEnd(TX_READ_RUN), 0);
  EXPECT_EQ(current(TX_READ_RUN), (TxSpan{5, 3}));
  TxSpan bad{10, 5};
  EXPECT_EQ(reader->SetRange(&bad), E_INVALIDARG);
}

TEST_F(Reader, ReaderHoldsItsStream) {
  open({0, 4});
  QmxAtomHeader* header = QmxAtomHeaderOf(static_cast<IQmxAtom*>(&ts()));
  LONG before = header->count;
  IQTextReader* second = nullptr;
  TxSpan span{0, 4};
  ASSERT_EQ(stream->CreateReader(&span, &second), S_OK);
  EXPECT_EQ(header->count, before + 1);
  second->Release();
  EXPECT_EQ(header->count, before);
  TxSpan bad{0, 14};
  EXPECT_EQ(stream->CreateReader(&bad, &second), E_INVALIDARG);
  EXPECT_EQ(second, nullptr);
}

}  // namespace
}  // namespace txstore::test
