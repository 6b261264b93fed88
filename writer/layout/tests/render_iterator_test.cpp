#include <gtest/gtest.h>

#include <array>
#include <string>

#include "office/data_layer.h"
#include "writer/layout.h"
#include "foundation/global_mem_blob.h"
#include "writer/layout/host_parts.h"
#include "writer/layout/layout_object.h"
#include "writer/layout/list_number_placement.h"
#include "writer/layout/tests/document_fakes.h"
#include "writer/layout/tests/fake_options.h"
#include "writer/layout/tests/layout_test_support.h"
#include "writer/layout/tests/recording_sink.h"

namespace vynlayout::test {
namespace {

constexpr DWORD kHidden = 0xE0000017;
constexpr DWORD kNesting = 0xE0000007;
constexpr DWORD kStandalone = 0xE0000006;
constexpr DWORD kAlignment = 0xE000000C;

// Passes the stream's insertions and deletions on to the hub, as the
// document does.
class StreamToHub final : public IQTextEditListener {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE OnTextInserted(GCP gcp, CCP ccp, DWORD) override {
    if (hub) fireInsert(hub, gcp, ccp);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnTextDeleted(GCP gcp, CCP ccp, DWORD) override {
    if (hub) fireDelete(hub, gcp, ccp);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnTextEdited(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnEditState(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnCharPropsChanged(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnParaPropsChanged(GCP, CCP, DWORD, QAttrBag*, QAttrBag*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnPropsReplaced(GCP, CCP, DWORD) override { return S_OK; }
  IQVynDocEventHub* hub = nullptr;
};

// A handler that records its keys, reads its character and moves on.
class RecordingHandler final : public IQLayoutHandler {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }
  HRESULT STDMETHODCALLTYPE Handle(LONG key, IQTextReader* cursor, IQContentSink* sink) override {
    keys.push_back(key);
    if (moveParagraph) {
      cursor->Next(TX_READ_PARAGRAPH);
    } else {
      cursor->Next(TX_READ_RUN);
    }
    if (sink) sink->AddText(reinterpret_cast<const WCHAR*>(u"<h>"), 3, nullptr);
    return result;
  }
  LONG references = 1;
  std::vector<LONG> keys;
  bool moveParagraph = false;
  HRESULT result = 0;
};

template <typename Table>
class SlotTable final : public Table {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE SetHandler(LONG index, IQLayoutHandler* handler) override {
    if (index < 0 || index >= kLayoutSlotCount) return E_FAIL;
    slots[static_cast<size_t>(index)] = handler;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetHandler(LONG index, IQLayoutHandler** out) override {
    *out = nullptr;
    asked.push_back(index);
    if (index < 0 || index >= kLayoutSlotCount || !slots[static_cast<size_t>(index)]) return E_FAIL;
    *out = slots[static_cast<size_t>(index)];
    (*out)->AddRef();
    return S_OK;
  }
  std::array<IQLayoutHandler*, kLayoutSlotCount> slots{};
  std::vector<LONG> asked;
};

struct RenderIteratorTest : ::testing::Test {
  void SetUp() override {
    hub = makeFakeHub();
    ASSERT_EQ(_qmx_CreateDataLayer(&layer), S_OK);
    ASSERT_EQ(_TxCreateTextStream(layer, &forward, &stream), S_OK);
  }
  void TearDown() override {
    if (iterator) iterator->Release();
    EXPECT_EQ(listenerCount(hub), 0u);
    if (stream) stream->Release();
    if (layer) layer->Release();
    if (sections) releaseSections(sections);
    releaseHub(hub);
  }

  QAttrBag* charBag(std::initializer_list<std::pair<DWORD, AttrValue>> values) {
    QAttrBag* bag = nullptr;
    EXPECT_EQ(AttrBagCreate(_TxCharPropTable(), &bag), S_OK);
    for (const auto& [id, value] : values) AttrBagSet(bag, id, value);
    owned.emplace_back(bag);
    return bag;
  }
  QAttrBag* paraBag(std::initializer_list<std::pair<DWORD, AttrValue>> values) {
    QAttrBag* bag = nullptr;
    EXPECT_EQ(AttrBagCreate(_TxParaPropTable(), &bag), S_OK);
    for (const auto& [id, value] : values) AttrBagSet(bag, id, value);
    owned.emplace_back(bag);
    return bag;
  }
  // Appends text with a bag (null: plain) at the end of the stream.
  void add(const std::u16string& text, QAttrBag* bag = nullptr) {
    const GCP at = stream->GetLength();
    ASSERT_EQ(stream->ReplaceText(at, 0, reinterpret_cast<const WCHAR*>(text.data()),
                                  static_cast<LONG>(text.size()), bag ? bag : charBag({})),
              S_OK);
  }
  void special(WCHAR code) { ASSERT_EQ(stream->InsertSpecialChar(stream->GetLength(), code, charBag({})), S_OK); }
  // Ends the paragraph at the end of the stream; its bag applies to
  // everything since the previous paragraph end.
  void endParagraph(QAttrBag* bag = nullptr) {
    const GCP at = stream->GetLength();
    ASSERT_EQ(stream->InsertParagraphEnd(at, 13, nullptr, nullptr, FALSE), S_OK);
    if (bag) {
      const TxSpan span = {m_paragraphStart, at + 1 - m_paragraphStart};
      ASSERT_EQ(stream->ApplyParaProps(&span, 1, bag, TX_PROPS_MERGE), S_OK);
    }
    m_paragraphStart = at + 1;
  }
  HRESULT open(LONG start, LONG length, IQAttributeSet* view = nullptr, LONG mask = 0) {
    if (iterator) iterator->Release();
    iterator = nullptr;
    forward.hub = hub;
    return _TxCreateRenderIterator(stream, sections, start, length, mask, hub, &charHandlers, &paraHandlers, view,
                                   &iterator);
  }
  HRESULT openAll(IQAttributeSet* view = nullptr) { return open(0, stream->GetLength(), view); }
  std::pair<int, int> range() {
    int r[2] = {-1, -1};
    EXPECT_EQ(iterator->GetRange(r), S_OK);
    return {r[0], r[1]};
  }

  IQVynDocEventHub* hub = nullptr;
  IQVynSections* sections = nullptr;
  IQDataLayer* layer = nullptr;
  IQTextStream* stream = nullptr;
  StreamToHub forward;
  SlotTable<IQLayoutSlotTable> charHandlers;
  SlotTable<IQLayoutSlotTable2> paraHandlers;
  IQRenderIterator* iterator = nullptr;
  RecordingSink sink;
  struct Owned {
    QAttrBag* bag;
    explicit Owned(QAttrBag* b) : bag(b) {}
    Owned(Owned&& o) noexcept : bag(o.bag) { o.bag = nullptr; }
    ~Owned() {
      if (bag) bag->Release();
    }
  };
  std::vector<Owned> owned;

 private:
  GCP m_paragraphStart = 0;
};

TEST_F(RenderIteratorTest, HiddenRunIsSkippedUnlessTheViewShowsHiddenText) {
  add(u"ab");
  add(u"HID", charBag({{kHidden, 1}}));
  add(u"cd");
  endParagraph();
  struct {
    AttrValue marks;
    std::u16string expected;
  } const rows[] = {{0, u"ab[S3]cd\r"}, {0x10, u"abHIDcd\r"}, {0x08, u"ab[S3]cd\r"}};
  for (const auto& row : rows) {
    FakeOptions view;
    view.values[0xE0030005] = row.marks;
    ASSERT_EQ(openAll(&view), S_OK);
    sink.clear();
    EXPECT_EQ(iterator->FetchParagraph(&sink), 0);
    EXPECT_EQ(sink.seen, row.expected) << row.marks;
    EXPECT_EQ(iterator->FetchParagraph(&sink), 1) << "the range holds one paragraph";
    iterator->Release();
    iterator = nullptr;
  }
}

TEST_F(RenderIteratorTest, SpecialCharacterWithoutHandlerIsOneCharacterOfText) {
  add(u"x");
  special(13);
  add(u"y");
  endParagraph();
  ASSERT_EQ(openAll(), S_OK);
  EXPECT_EQ(iterator->FetchParagraph(&sink), 0);
  EXPECT_EQ(sink.seen, u"x\ry\r");
  ASSERT_GE(sink.calls.size(), 3u);
  EXPECT_EQ(sink.calls[1].text, u"\r");
  // The special 13 and the paragraph mark (also a special run) ask the table.
  EXPECT_EQ(charHandlers.asked, (std::vector<LONG>{13, 13}));
}

TEST_F(RenderIteratorTest, SpecialCharacterGoesToItsHandler) {
  add(u"x");
  special(19);
  add(u"y");
  endParagraph();
  RecordingHandler handler;
  charHandlers.SetHandler(19, &handler);
  ASSERT_EQ(openAll(), S_OK);
  EXPECT_EQ(iterator->FetchParagraph(&sink), 0);
  EXPECT_EQ(sink.seen, u"x<h>y\r");
  EXPECT_EQ(handler.keys, (std::vector<LONG>{19}));
  EXPECT_EQ(handler.references, 1);
}

TEST_F(RenderIteratorTest, CodesFromFortyEightNeverAskTheTable) {
  add(u"x");
  special(0x41);
  endParagraph();
  ASSERT_EQ(openAll(), S_OK);
  EXPECT_EQ(iterator->FetchParagraph(&sink), 0);
  EXPECT_EQ(sink.seen, u"xA\r");
  EXPECT_EQ(charHandlers.asked, (std::vector<LONG>{13}));  // the paragraph mark only
}

TEST_F(RenderIteratorTest, EmptyRangeAnswersOneAtOnce) {
  add(u"abc");
  endParagraph();
  ASSERT_EQ(open(1, 0), S_OK);
  EXPECT_EQ(iterator->FetchParagraph(&sink), 1);
  EXPECT_TRUE(sink.calls.empty());
}

TEST_F(RenderIteratorTest, ParagraphsOfOtherKindsGoToTheirHandlerOrAreSkippedWhole) {
  add(u"aa");
  endParagraph();
  add(u"bbbb");
  endParagraph(paraBag({{kNesting, (64u << 16) | 1}}));
  add(u"cc");
  endParagraph(paraBag({{kNesting, (2u << 16) | 3}}));
  add(u"dd");
  endParagraph();
  RecordingHandler tables;
  tables.moveParagraph = true;
  paraHandlers.SetHandler(1, &tables);
  ASSERT_EQ(openAll(), S_OK);
  EXPECT_EQ(iterator->FetchParagraph(&sink), 0);
  EXPECT_EQ(sink.seen, u"aa\r");
  sink.clear();
  // Kind 64 (bit 6) has no handler: skipped whole.
  EXPECT_EQ(iterator->FetchParagraph(&sink), 0);
  EXPECT_EQ(sink.seen, u"[S5]");
  sink.clear();
  // Kind 2 (bit 1) goes to entry 1 with (1 << 16) | level.
  EXPECT_EQ(iterator->FetchParagraph(&sink), 0);
  EXPECT_EQ(sink.seen, u"<h>");
  EXPECT_EQ(tables.keys, (std::vector<LONG>{(1 << 16) | 3}));
  sink.clear();
  EXPECT_EQ(iterator->FetchParagraph(&sink), 0);
  EXPECT_EQ(sink.seen, u"dd\r");
  EXPECT_EQ(paraHandlers.asked, (std::vector<LONG>{6, 1}));
}

TEST_F(RenderIteratorTest, AHandlerThatDeclinesLeavesTheParagraphOrdinary) {
  add(u"cc");
  endParagraph(paraBag({{kNesting, (2u << 16) | 1}}));
  RecordingHandler declining;
  declining.result = 1;
  declining.moveParagraph = false;
  paraHandlers.SetHandler(1, &declining);
  ASSERT_EQ(openAll(), S_OK);
  EXPECT_EQ(iterator->FetchParagraph(&sink), 0);
  // The handler moved one run on; the rest is laid out as text.
  EXPECT_EQ(sink.seen, u"<h>\r");
  EXPECT_EQ(declining.keys.size(), 1u);
}

TEST_F(RenderIteratorTest, ContextMaskDecidesWhichParagraphsAreOrdinary) {
  add(u"cc");
  endParagraph(paraBag({{kNesting, (2u << 16) | 1}}));
  RecordingHandler tables;
  tables.moveParagraph = true;
  paraHandlers.SetHandler(1, &tables);
  // Laying out that very container: the paragraph is ordinary.
  ASSERT_EQ(open(0, stream->GetLength(), nullptr, static_cast<LONG>((2u << 16) | 1)), S_OK);
  EXPECT_EQ(iterator->FetchParagraph(&sink), 0);
  EXPECT_EQ(sink.seen, u"cc\r");
  EXPECT_TRUE(tables.keys.empty());
}

TEST_F(RenderIteratorTest, RefusesMissingStreamOrTables) {
  add(u"a");
  endParagraph();
  struct {
    bool stream, chars, paras;
  } const rows[] = {{false, true, true}, {true, false, true}, {true, true, false}};
  for (const auto& row : rows) {
    IQRenderIterator* out = reinterpret_cast<IQRenderIterator*>(1);
    EXPECT_EQ(_TxCreateRenderIterator(row.stream ? stream : nullptr, nullptr, 0, 1, 0, hub,
                                      row.chars ? &charHandlers : nullptr, row.paras ? &paraHandlers : nullptr,
                                      nullptr, &out),
              E_INVALIDARG);
    EXPECT_EQ(out, nullptr);
  }
  EXPECT_EQ(listenerCount(hub), 0u);
}

TEST_F(RenderIteratorTest, ABadRangeFailsTheCreation) {
  add(u"a");
  endParagraph();
  EXPECT_EQ(open(0, 500), E_INVALIDARG);
  EXPECT_EQ(iterator, nullptr);
  EXPECT_EQ(listenerCount(hub), 0u);
}

TEST_F(RenderIteratorTest, NeighbouringParagraphProperties) {
  add(u"aa");
  endParagraph(paraBag({{kAlignment, 1}}));
  add(u"bb");
  endParagraph(paraBag({{kAlignment, 2}}));
  add(u"cc");
  endParagraph(paraBag({{kAlignment, 3}, {kStandalone, 1}}));
  add(u"dd");
  endParagraph(paraBag({{kAlignment, 4}}));
  Bag sectionBag(sectionTable());
  sections = makeFakeSections({{0, 9}, {9, 100}}, {sectionBag.get(), sectionBag.get()});
  ASSERT_EQ(openAll(), S_OK);
  QAttrBag* bag = reinterpret_cast<QAttrBag*>(1);
  EXPECT_EQ(iterator->GetParagraphProperties(&bag, 3), E_FAIL);
  EXPECT_EQ(bag, nullptr);
  EXPECT_EQ(iterator->GetParagraphProperties(&bag, -1), E_FAIL);
  // First paragraph: no previous one.
  EXPECT_EQ(iterator->GetParagraphProperties(&bag, 0), 1);
  EXPECT_EQ(bag, nullptr);
  ASSERT_EQ(iterator->GetParagraphProperties(&bag, 2), S_OK);
  EXPECT_EQ(AttrBagGetInherited(bag, kAlignment, nullptr), 2u);
  bag->Release();
  ASSERT_EQ(iterator->Seek(3), S_OK);  // second paragraph
  ASSERT_EQ(iterator->GetParagraphProperties(&bag, 0), S_OK);
  EXPECT_EQ(AttrBagGetInherited(bag, kAlignment, nullptr), 1u);
  bag->Release();
  // The next paragraph lends nothing: an empty bag.
  ASSERT_EQ(iterator->GetParagraphProperties(&bag, 2), S_OK);
  EXPECT_EQ(AttrBagLookup(bag, kAlignment), nullptr);
  bag->Release();
  ASSERT_EQ(iterator->Seek(6), S_OK);  // third paragraph: the next is in the second section
  bag = reinterpret_cast<QAttrBag*>(1);
  EXPECT_EQ(iterator->GetParagraphProperties(&bag, 2), 1);
  EXPECT_EQ(bag, nullptr);
  ASSERT_EQ(iterator->Seek(9), S_OK);  // last paragraph, the second section
  bag = reinterpret_cast<QAttrBag*>(1);
  EXPECT_EQ(iterator->GetParagraphProperties(&bag, 0), 1);
  EXPECT_EQ(bag, nullptr);
  ASSERT_EQ(iterator->GetParagraphProperties(&bag, 1), S_OK);
  EXPECT_EQ(AttrBagGetInherited(bag, kAlignment, nullptr), 4u);
  bag->Release();
  EXPECT_EQ(iterator->GetParagraphProperties(&bag, 2), 1);
  EXPECT_EQ(bag, nullptr);
}

// A filter that records that it ran and marks the bag it is given.
class MarkingFilter final : public IQParaFilter {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IQParaFilter || iid == IID_IUnknown) {
      *object = this;
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }
  HRESULT STDMETHODCALLTYPE Apply(QAttrBag** bag, IQRenderIterator* iterator) override {
    seenIterator = iterator;
    seenBag = *bag;
    AttrBagMakeUnique(bag);
    AttrBagSet(*bag, 0xE0000013, 77);
    return 0;
  }
  LONG references = 1;
  IQRenderIterator* seenIterator = nullptr;
  QAttrBag* seenBag = nullptr;
};

TEST_F(RenderIteratorTest, CurrentPropertiesAreAFlatCopyAfterTheFilters) {
  add(u"aa");
  QAttrBag* stored = paraBag({{kAlignment, 2}});
  endParagraph(stored);
  IQParaFilterList* list = nullptr;
  ASSERT_EQ(createEmptyParaFilterList(&list), S_OK);
  MarkingFilter filter;
  ASSERT_EQ(list->Add(1, &filter), S_OK);
  ASSERT_EQ(openAll(), S_OK);
  ASSERT_EQ(iterator->SetParaFilterList(list), S_OK);
  list->Release();
  QAttrBag* bag = nullptr;
  ASSERT_EQ(iterator->GetParagraphProperties(&bag, 1), S_OK);
  EXPECT_EQ(filter.seenIterator, iterator);
  EXPECT_EQ(AttrBagGetInherited(bag, kAlignment, nullptr), 2u);
  EXPECT_EQ(AttrBagGetInherited(bag, 0xE0000013, nullptr), 77u);
  EXPECT_EQ(AttrBagGetBase(bag), nullptr);
  bag->Release();
  // The stored paragraph is not changed.
  IQRenderIterator* sub = nullptr;
  ASSERT_EQ(iterator->CreateSubIterator(0, 3, 0, &sub), S_OK);
  ASSERT_EQ(iterator->SetParaFilterList(nullptr), S_OK);
  ASSERT_EQ(iterator->GetParagraphProperties(&bag, 1), S_OK);
  EXPECT_EQ(AttrBagLookup(bag, 0xE0000013), nullptr);
  bag->Release();
  // The sub-iterator kept the filter list.
  ASSERT_EQ(sub->GetParagraphProperties(&bag, 1), S_OK);
  EXPECT_EQ(AttrBagGetInherited(bag, 0xE0000013, nullptr), 77u);
  bag->Release();
  sub->Release();
  EXPECT_EQ(filter.references, 1);
}

TEST_F(RenderIteratorTest, FollowsInsertionsAndDeletions) {
  add(std::u16string(60, u'x'));
  endParagraph();
  struct {
    bool insert;
    LONG position, count;
    std::pair<int, int> expected;
  } const rows[] = {
      {true, 10, 5, {10, 15}},   // exactly at the start: grows
      {true, 20, 5, {10, 10}},   // exactly at the end: unchanged
      {true, 15, 3, {10, 13}},   // inside: grows
      {true, 4, 6, {16, 10}},    // before: moves
      {false, 8, 4, {8, 8}},     // covers the start: starts at the deletion
      {false, 12, 3, {10, 7}},   // inside: shrinks
      {false, 15, 20, {10, 5}},  // covers the end
      {false, 2, 3, {7, 10}},    // before: moves back
      {false, 25, 3, {10, 10}},  // after: unchanged
      {false, 5, 30, {5, 0}},    // swallows the range
  };
  for (const auto& row : rows) {
    ASSERT_EQ(open(10, 10), S_OK);
    EXPECT_EQ(lastListenerMask(hub), 7u);
    EXPECT_EQ(range(), (std::pair<int, int>{10, 10}));
    if (row.insert) {
      fireInsert(hub, row.position, row.count);
    } else {
      fireDelete(hub, row.position, row.count);
    }
    // The cursor is rebuilt over the new range.
    EXPECT_EQ(range(), row.expected) << row.insert << " " << row.position << " " << row.count;
  }
}

TEST_F(RenderIteratorTest, TypingIntoTheStreamIsFollowed) {
  add(u"abc");
  endParagraph();
  ASSERT_EQ(openAll(), S_OK);
  EXPECT_EQ(range(), (std::pair<int, int>{0, 4}));
  const WCHAR typed[] = {'d', 'e'};
  ASSERT_EQ(stream->ReplaceText(1, 0, typed, 2, charBag({})), S_OK);
  EXPECT_EQ(range(), (std::pair<int, int>{0, 6}));
  EXPECT_EQ(iterator->FetchParagraph(&sink), 0);
  EXPECT_EQ(sink.seen, u"adebc\r");
  add(u"fg");  // exactly at the range's end: not taken in
  EXPECT_EQ(range(), (std::pair<int, int>{0, 6}));
}

TEST_F(RenderIteratorTest, AnswersTheListenerFaceAndResetKeepsTheStoredRange) {
  add(std::u16string(30, u'x'));
  endParagraph();
  ASSERT_EQ(open(5, 10), S_OK);
  IUnknown* face = nullptr;
  constexpr IID kListener = {0xAA971913, 0xB4C2, 0x47A3, {0x81, 0x21, 0xB8, 0x4F, 0x49, 0x3F, 0xB8, 0x07}};
  ASSERT_EQ(iterator->QueryInterface(kListener, reinterpret_cast<void**>(&face)), S_OK);
  EXPECT_NE(static_cast<void*>(face), static_cast<void*>(iterator));
  IUnknown* back = nullptr;
  ASSERT_EQ(face->QueryInterface(IID_IQRenderIterator, reinterpret_cast<void**>(&back)), S_OK);
  EXPECT_EQ(static_cast<void*>(back), static_cast<void*>(iterator));
  back->Release();
  face->Release();
  EXPECT_EQ(iterator->Reset(2, 3, 0), S_OK);
  EXPECT_EQ(range(), (std::pair<int, int>{2, 3}));
  fireInsert(hub, 25, 1);  // the cursor is rebuilt over the stored range
  EXPECT_EQ(range(), (std::pair<int, int>{5, 10}));
}

TEST_F(RenderIteratorTest, AParagraphWithoutAListPlacesNoNumber) {
  add(u"aa");
  endParagraph();
  add(u"bb");
  endParagraph();
  ASSERT_EQ(openAll(), S_OK);
  for (LONG position : {1, 4, 500}) {
    ListNumberContext context = {position, 0, nullptr, nullptr, &sink};
    const HRESULT hr = iterator->PlaceListNumber(&context, nullptr);
    // Outside the range there is no paragraph to number either.
    EXPECT_EQ(hr, 1) << position;
  }
  EXPECT_EQ(iterator->PlaceListNumber(nullptr, nullptr), E_POINTER);
  EXPECT_TRUE(sink.calls.empty());
}


// ---- List numbers placed through PlaceListNumber -------------------------

bool underlined(QAttrBag* bag) {
  DWORD inherited = 1;
  return bag && AttrBagGetInherited(bag, 0xE000000F, &inherited) != 0;
}

// A list whose numbering answers one entry, at the paragraph mark `mark`.
class FakeList final : public IQVynListTemplate {
 public:
  FakeList() {
    for (int n = 0; n < kListLevelCount; ++n) {
      levels[n] = ListLevelRecord{};
      levels[n].placeholders[0] = 1;
    }
  }
  ~FakeList() {
    for (ListLevelRecord& level : levels) {
      SysFreeString(level.text);
      level.text = nullptr;
    }
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IQVynListTemplate) {
      *object = this;
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  ULONG STDMETHODCALLTYPE GetLevelCount() override { return kListLevelCount; }
  HRESULT STDMETHODCALLTYPE GetLevels(UINT, UINT, ListLevelRecord*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetLevels(UINT, UINT, const ListLevelRecord*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddEntry(GCP, UINT, LONG, LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveEntry(GCP) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetEntryNumber(GCP position, ListNumberInfo* info) override {
    askedAt = position;
    if (answer != S_OK) return answer;
    if (position != mark) return S_FALSE;
    info->level = 0;
    for (LONG& counter : info->counters) counter = -1;
    info->counters[0] = counter;
    info->levels = levels;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CollectEntries(LONG*, IQVynListCollector*, const LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RefreshLinkedStyle(UINT, IQVynLinkedStyleSource*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetId(DWORD*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetLevelLink(UINT, DWORD, IUnknown*) override { return E_NOTIMPL; }

  ListLevelRecord levels[kListLevelCount];
  GCP mark = -1;
  LONG counter = 3;
  HRESULT answer = S_OK;
  GCP askedAt = -1;
};

// A line sink that also takes objects, recording each insertion.
class ObjectSink final : public IQContentSink, public IQLineObjectSink {
 public:
  struct Insert {
    bool underlined;
    LONG kind;  // the object's kind, -1 for none
    int extent[4];
    LONG height;
    WCHAR follower;
  };
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IQLineObjectSink) {
      *object = static_cast<IQLineObjectSink*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE AddText(const WCHAR*, LONG, QAttrBag*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddSpan(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddPlacedObject(QAttrBag*, IUnknown*, const LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddInlineObject(QAttrBag*, IUnknown*, LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddNestedContent(LONG, LONG, IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFormatter(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PushStateBits(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PopStateBits(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved(LONG, LONG, LONG, LONG, LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InsertObject(QAttrBag* bag, IUnknown* object, LONG height, WCHAR follower) override {
    Insert insert{underlined(bag), -1, {0, 0, 0, 0}, height, follower};
    IQInlineObject* inline_ = nullptr;
    if (object && SUCCEEDED(object->QueryInterface(IID_IQInlineObject, reinterpret_cast<void**>(&inline_)))) {
      insert.kind = inline_->GetKind();
      inline_->GetExtent(insert.extent);
      inline_->Release();
    }
    inserts.push_back(insert);
    return S_OK;
  }
  std::vector<Insert> inserts;
};

// A host whose children are itself: text numbers only clone it.
class CloningHost final : public IQRenderHost {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE QueryService(REFIID, IUnknown** out) override {
    *out = nullptr;
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE RegisterService(REFIID, IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Clone(IUnknown*, IQRenderIterator*, IQRenderHost** out) override {
    ++clones;
    *out = this;
    return S_OK;
  }
  int clones = 0;
};

// The laid-out number of the page factory below: 300 wide, lines 200 high
// with their baseline at 150; what it was laid out from is kept.
struct LaidOut {
  std::u16string text;
  bool underlined = false;
  IQRenderHost* host = nullptr;
};
LaidOut g_laidOut;

class FixedPage final : public NumberPage {
 public:
  HRESULT draw(void*, int, int, const LONG*) override { return S_OK; }
  LONG width() override { return 300; }
  LONG firstLineHeight() override { return 200; }
  LONG firstLineBaseline() override { return 150; }
};

HRESULT fixedPageFactory(IQTextReader* source, IQRenderHost* host, LONG, std::unique_ptr<NumberPage>* out) {
  WCHAR buffer[32] = {};
  LONG copied = 0;
  source->ReadText(buffer, 32, &copied);
  g_laidOut.text.assign(reinterpret_cast<const char16_t*>(buffer), static_cast<size_t>(copied));
  vynlayout::Held<QAttrBag> bag;
  source->GetProps(bag.put(), TX_READ_RUN, FALSE);
  g_laidOut.underlined = underlined(bag.p);
  g_laidOut.host = host;
  *out = std::make_unique<FixedPage>();
  return S_OK;
}

struct ListNumberTest : RenderIteratorTest {
  void SetUp() override {
    RenderIteratorTest::SetUp();
    previous = setNumberPageFactory(fixedPageFactory);
    g_laidOut = LaidOut{};
  }
  void TearDown() override {
    setNumberPageFactory(previous);
    RenderIteratorTest::TearDown();
  }
  // "ab" and an underlined paragraph mark, numbered by the list; opened.
  void numberedParagraph() {
    add(u"ab");
    endParagraph();
    // The store's own paragraph table stops short of the list attributes;
    // the document's table (here the tests' wider one) holds them.
    Bag numbered(paraTable(), {{VYN_PAP_LIST_TEMPLATE, reinterpret_cast<AttrValue>(static_cast<IUnknown*>(&list))}});
    const TxSpan paragraph = {0, 3};
    ASSERT_EQ(stream->ApplyParaProps(&paragraph, 1, numbered, TX_PROPS_REPLACE), S_OK);
    const TxSpan mark = {2, 1};
    ASSERT_EQ(stream->ApplyCharProps(&mark, 1, charBag({{0xE000000F, 1}}), TX_PROPS_MERGE), S_OK);
    {  // the mark really is underlined
      const TxSpan all = {0, 3};
      vynlayout::Held<IQTextReader> reader;
      ASSERT_EQ(stream->CreateReader(&all, reader.put()), S_OK);
      ASSERT_EQ(reader.p->Seek(2), S_OK);
      vynlayout::Held<QAttrBag> markBag;
      ASSERT_EQ(reader.p->GetProps(markBag.put(), TX_READ_RUN, TRUE), S_OK);
      ASSERT_TRUE(underlined(markBag.p));
    }
    list.mark = 2;
    ASSERT_EQ(openAll(), S_OK);
  }
  HRESULT place(LONG position) {
    ListNumberContext context = {position, 0, &host, nullptr, &objects};
    return iterator->PlaceListNumber(&context, nullptr);
  }

  NumberPageFactory previous = nullptr;
  FakeList list;
  CloningHost host;
  ObjectSink objects;
};

TEST_F(ListNumberTest, ATextNumberGoesIntoTheLineWithItsFollower) {
  struct Case {
    WORD follower;
    BYTE alignment;
    WCHAR inserted;
    int dx, width;
  };
  const Case cases[] = {
      {0, 0, 9, 0, 300},      // tab, left
      {1, 1, 32, -150, 150},  // space, centred
      {2, 2, 0, -300, 0},     // nothing after it, right
  };
  numberedParagraph();
  for (const Case& c : cases) {
    objects.inserts.clear();
    list.levels[0].text = SysAllocString(reinterpret_cast<const WCHAR*>(u"\x01."));
    list.levels[0].follower = c.follower;
    list.levels[0].alignment = c.alignment;
    EXPECT_EQ(place(1), S_OK) << c.follower;
    SysFreeString(list.levels[0].text);
    list.levels[0].text = nullptr;
    EXPECT_EQ(list.askedAt, 2);  // the paragraph mark
    ASSERT_EQ(objects.inserts.size(), 1u) << c.follower;
    const ObjectSink::Insert& insert = objects.inserts[0];
    EXPECT_EQ(insert.follower, c.inserted) << c.follower;
    EXPECT_EQ(insert.kind, 6);
    EXPECT_EQ(insert.height, 150);
    EXPECT_EQ(insert.extent[0], c.dx) << c.follower;
    EXPECT_EQ(insert.extent[2], c.width) << c.follower;
    EXPECT_EQ(insert.extent[3], 200);
    // The mark is underlined; neither the laid-out number nor what goes
    // into the line is.
    EXPECT_FALSE(insert.underlined);
    EXPECT_FALSE(g_laidOut.underlined);
    EXPECT_EQ(g_laidOut.text, u"3.");
    EXPECT_EQ(g_laidOut.host, &host);
  }
  EXPECT_EQ(host.clones, 3);
}

TEST_F(ListNumberTest, APictureBulletTakesTheNumberFontSize) {
  numberedParagraph();
  IQGlobalMemBlob* blob = blobOf(kPng20x10, sizeof kPng20x10);
  list.levels[0].pictureBullet = blob;
  list.levels[0].follower = 2;
  Bag size(_TxCharPropTable(), {{0xE000000B, 240}});
  list.levels[0].charBag = size;
  EXPECT_EQ(place(0), S_OK);
  list.levels[0].pictureBullet = nullptr;
  list.levels[0].charBag = nullptr;
  ASSERT_EQ(objects.inserts.size(), 1u);
  EXPECT_EQ(objects.inserts[0].kind, 2);
  EXPECT_EQ(objects.inserts[0].extent[2], 480);
  EXPECT_EQ(objects.inserts[0].height, 240);
  EXPECT_EQ(objects.inserts[0].follower, 0);
  EXPECT_FALSE(objects.inserts[0].underlined);
  EXPECT_EQ(host.clones, 0);
  blob->Release();
}

TEST_F(ListNumberTest, NothingIsInsertedWithoutANumber) {
  struct Case {
    HRESULT service;
    bool text;
    bool factory;
    HRESULT expected;
  };
  const Case cases[] = {
      {E_FAIL, true, true, E_FAIL},        // the numbering service fails
      {S_FALSE, true, true, 1},            // the paragraph has no entry
      {S_OK, true, false, E_NOTIMPL},      // no way to lay the text out
  };
  numberedParagraph();
  for (const Case& c : cases) {
    list.answer = c.service;
    if (c.text) list.levels[0].text = SysAllocString(reinterpret_cast<const WCHAR*>(u"\x01."));
    setNumberPageFactory(c.factory ? fixedPageFactory : nullptr);
    EXPECT_EQ(place(1), c.expected) << c.expected;
    SysFreeString(list.levels[0].text);
    list.levels[0].text = nullptr;
    EXPECT_TRUE(objects.inserts.empty());
  }
  // A number without text or picture.
  Bag numberBag(_TxCharPropTable());
  IQListNumber* number = nullptr;
  ASSERT_EQ(createListNumber(&list.levels[0], numberBag, numberBag, nullptr, &number), S_OK);
  ListNumberContext direct = {1, 0, &host, nullptr, &objects};
  EXPECT_EQ(number->Place(&direct), E_FAIL);
  number->Release();
  EXPECT_TRUE(objects.inserts.empty());
  // A sink without the object face.
  list.answer = S_OK;
  list.levels[0].text = SysAllocString(reinterpret_cast<const WCHAR*>(u"\x01."));
  setNumberPageFactory(fixedPageFactory);
  ListNumberContext context = {1, 0, &host, nullptr, &sink};
  EXPECT_EQ(iterator->PlaceListNumber(&context, nullptr), E_NOINTERFACE);
}

}  // namespace

}  // namespace vynlayout::test
