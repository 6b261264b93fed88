#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "office/data_layer.h"
#include "writer/core.h"
#include "writer/core/para_border_span_handler.h"
#include "writer/paragraph_borders.h"

namespace {

constexpr DWORD kTableMark = 0xE0000006;
constexpr DWORD kPageBreakBefore = 0xE0000018;

// A paragraph table wide enough for the borders: attribute 0 is the
// based-on object, 51 to 55 the borders, the rest plain values.
std::array<AttrDef, 64> makeDefs() {
  std::array<AttrDef, 64> defs{};
  for (DWORD n = 0; n < 64; ++n) {
    DWORD id = 0xE0000000 | n;
    if (n == 0) id = kAttrBaseId;
    if (n >= 51 && n <= 55) id = n;
    defs[n] = {id, 0};
  }
  return defs;
}
const std::array<AttrDef, 64> kDefs = makeDefs();
const AttrDefTable kParaTable = {64, kDefs.data()};

struct Para {
  std::optional<Border> border;  // all five borders, or none
  LONG pageBreakBefore = 0;
  LONG tableMark = 0;
};

QAttrBag* bagOf(const Para& para) {
  QAttrBag* bag = nullptr;
  EXPECT_EQ(AttrBagCreate(&kParaTable, &bag), S_OK);
  if (para.border) {
    for (DWORD id : writercommon::kBorderGroupIds) {
      void* copy = QCountedBufferAlloc(sizeof(Border));
      std::memcpy(copy, &*para.border, sizeof(Border));
      AttrBagSet(bag, id, reinterpret_cast<AttrValue>(copy));
      QCountedBufferRelease(copy);
    }
  }
  if (para.pageBreakBefore) AttrBagSet(bag, kPageBreakBefore, static_cast<AttrValue>(para.pageBreakBefore));
  if (para.tableMark) AttrBagSet(bag, kTableMark, static_cast<AttrValue>(para.tableMark));
  return bag;
}

class QuietListener final : public IQTextEditListener {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE OnTextInserted(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnTextDeleted(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnTextEdited(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnEditState(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnCharPropsChanged(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnParaPropsChanged(GCP, CCP, DWORD, QAttrBag*, QAttrBag*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnPropsReplaced(GCP, CCP, DWORD) override { return S_OK; }
};

// Stories as spans of the stream.
class FakeStories final : public IQVynSubDocuments {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetSubDocInfo(LONG index, TxSpan* span) override {
    if (index < 0 || index >= static_cast<LONG>(spans.size())) return E_INVALIDARG;
    *span = spans[static_cast<size_t>(index)];
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE FindSubDoc(GCP position, LONG* index) override {
    for (size_t n = 0; n < spans.size(); ++n) {
      if (position >= spans[n].gcp && position <= spans[n].gcp + spans[n].ccp) {
        *index = static_cast<LONG>(n);
        return S_OK;
      }
    }
    *index = 8;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EnsureSubDoc(LONG, TxSpan*) override { return E_NOTIMPL; }
  std::vector<TxSpan> spans;
};

class FakeDocument final : public IQVynDocument {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAutomationDocument(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved11() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryDocumentService(REFIID iid, void** service) override {
    ++asked;
    if (iid == IID_IQVynSubDocuments) {
      *service = static_cast<IQVynSubDocuments*>(&stories);
      return S_OK;
    }
    if (iid == IID_IQTextStream && stream) {
      stream->AddRef();
      *service = stream;
      return S_OK;
    }
    *service = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE GetTransactionTool(IQTransactionTool**) override { return E_NOTIMPL; }

  FakeStories stories;
  IQTextStream* stream = nullptr;
  int asked = 0;
};

constexpr Border kBox = {15, 1, 0, 20};
constexpr Border kOther = {30, 3, 0, 20};
constexpr Border kUnstyled = {15, 0, 0, 20};  // line style 0: still a border

// Paragraphs of three characters each ("ab" and the mark).
struct SpanHandlerTest : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(_qmx_CreateDataLayer(&layer), S_OK);
    ASSERT_EQ(_TxCreateTextStream(layer, &listener, &stream), S_OK);
    document.stream = stream;
    handler = CreateParaBorderSpanHandler();
    ASSERT_NE(handler, nullptr);
    ASSERT_EQ(BindDocument(handler, &document), S_OK);
  }
  void TearDown() override {
    for (QAttrBag* bag : bags) bag->Release();
    handler->Release();
    stream->Release();
    layer->Release();
    EXPECT_EQ(vyncore::liveParaBorderSpanHandlers(), 0);
  }
  void build(const std::vector<Para>& paragraphs) {
    for (const Para& para : paragraphs) {
      const GCP at = stream->GetLength();
      ASSERT_EQ(stream->ReplaceText(at, 0, reinterpret_cast<const WCHAR*>(u"ab"), 2, nullptr), S_OK);
      ASSERT_EQ(stream->InsertParagraphEnd(at + 2, 13, nullptr, nullptr, FALSE), S_OK);
      QAttrBag* bag = bagOf(para);
      const TxSpan span = {at, 3};
      ASSERT_EQ(stream->ApplyParaProps(&span, 1, bag, TX_PROPS_REPLACE), S_OK);
      bag->Release();
    }
    document.stories.spans = {{0, stream->GetLength()}};
  }
  QAttrBag* bag(const Para& para) {
    bags.push_back(bagOf(para));
    return bags.back();
  }
  // The span after widening (start, length) for a change of paragraph
  // `index` (a span of one paragraph) from first to second.
  std::pair<int, int> widen(int index, const Para& first, const Para& second) {
    int start = index * 3;
    int length = 3;
    int extra = 0;
    EXPECT_EQ(handler->WidenChangedSpan(&start, &length, &extra, bag(first), bag(second)), S_OK);
    EXPECT_EQ(extra, 0);
    return {start, length};
  }

  IQDataLayer* layer = nullptr;
  IQTextStream* stream = nullptr;
  QuietListener listener;
  FakeDocument document;
  IQParaChangeHandler* handler = nullptr;
  std::vector<QAttrBag*> bags;
};

TEST_F(SpanHandlerTest, ARowEndMarkOrNothingChangedLeavesTheSpan) {
  build({{kBox}, {kBox}, {}});
  EXPECT_EQ(widen(2, {kBox, 1, 2}, {kOther, 0}), (std::pair<int, int>{6, 3}));  // a row-end mark
  EXPECT_EQ(widen(2, {std::nullopt, 1}, {std::nullopt, 1}), (std::pair<int, int>{6, 3}));
  EXPECT_EQ(widen(2, {kBox}, {kBox}), (std::pair<int, int>{6, 3}));
}

TEST_F(SpanHandlerTest, PageBreakBeforeTakesInThePreviousParagraphOnly) {
  build({{kBox}, {kBox}, {}, {}});
  EXPECT_EQ(widen(3, {kBox, 1}, {kBox, 0}), (std::pair<int, int>{6, 6}));
  EXPECT_EQ(widen(3, {std::nullopt, 0}, {std::nullopt, 1}), (std::pair<int, int>{6, 6}));
  EXPECT_EQ(widen(0, {std::nullopt, 0}, {std::nullopt, 1}), (std::pair<int, int>{0, 3}));  // nothing before
}

TEST_F(SpanHandlerTest, BorderChangeTakesInTheBlockBeforeTheSpan) {
  // A fourth paragraph with other borders, three with the first bag's
  // group, then the changed paragraph.
  build({{kOther}, {kBox}, {kBox}, {kBox}, {}});
  EXPECT_EQ(widen(4, {kBox}, {}), (std::pair<int, int>{3, 12}));
  // The block before equal to the second bag's group counts as well.
  EXPECT_EQ(widen(4, {}, {kBox}), (std::pair<int, int>{3, 12}));
}

TEST_F(SpanHandlerTest, BorderChangeWithoutAMatchingBlockBeforeLeavesTheSpan) {
  build({{kBox}, {}, {kOther}, {kBox}});
  struct Case {
    int index;
    Para first, second;
  };
  const Case cases[] = {
      {0, {kBox}, {}},        // the story's first paragraph
      {2, {kBox}, {kOther}},  // the paragraph before has no borders
      {3, {kBox}, {}},        // the paragraph before has a third group
  };
  for (const Case& c : cases) EXPECT_EQ(widen(c.index, c.first, c.second), (std::pair<int, int>{c.index * 3, 3}));
}

TEST_F(SpanHandlerTest, TheBlockStopsAtTheStoryStart) {
  build({{kBox}, {kBox}, {kBox}, {kBox}, {}});
  EXPECT_EQ(widen(4, {kBox}, {}), (std::pair<int, int>{0, 15}));
  // A second story from paragraph 2: the block does not cross into the first.
  document.stories.spans = {{0, 6}, {6, 9}};
  EXPECT_EQ(widen(4, {kBox}, {}), (std::pair<int, int>{6, 9}));
}

TEST_F(SpanHandlerTest, ABorderOfLineStyleZeroCountsAsPresent) {
  build({{kOther}, {kUnstyled}, {kUnstyled}, {}});
  EXPECT_EQ(widen(3, {kUnstyled}, {}), (std::pair<int, int>{3, 9}));
}

TEST_F(SpanHandlerTest, NullArgumentsAndAnUnboundHandlerChangeNothing) {
  build({{kBox}, {kBox}, {}});
  int start = 6, length = 3, extra = 0;
  EXPECT_EQ(handler->WidenChangedSpan(&start, &length, nullptr, bag({kBox}), bag({})), S_OK);
  EXPECT_EQ(handler->WidenChangedSpan(&start, &length, &extra, nullptr, bag({})), S_OK);
  EXPECT_EQ(start, 6);
  EXPECT_EQ(length, 3);
  EXPECT_EQ(document.asked, 0);

  IQParaChangeHandler* unbound = CreateParaBorderSpanHandler();
  EXPECT_EQ(unbound->WidenChangedSpan(&start, &length, &extra, bag({kBox}), bag({})), S_OK);
  EXPECT_EQ(start, 6);
  EXPECT_EQ(length, 3);
  EXPECT_EQ(BindDocument(nullptr, &document), E_INVALIDARG);
  IUnknown* same = nullptr;
  EXPECT_EQ(unbound->QueryInterface(IID_IQParaChangeHandler, reinterpret_cast<void**>(&same)), S_OK);
  EXPECT_EQ(static_cast<void*>(same), static_cast<void*>(unbound));
  same->Release();
  EXPECT_EQ(unbound->QueryInterface(IID_IQVynSubDocuments, reinterpret_cast<void**>(&same)), E_NOINTERFACE);
  EXPECT_EQ(same, nullptr);
  EXPECT_EQ(unbound->Release(), 0u);
}

}  // namespace
