#include <gtest/gtest.h>

#include <array>

#include "writer/layout/char_units.h"
#include "writer/layout/host_parts.h"
#include "writer/layout/layout_object.h"
#include "writer/layout/tests/document_fakes.h"
#include "writer/layout/tests/drawer_doubles.h"
#include "writer/layout/tests/fake_options.h"
#include "writer/layout/tests/layout_test_support.h"

namespace vynlayout::test {
namespace {

// A service that counts its references.
class CountedService final : public IUnknown {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }
  LONG references = 1;
};

// The core drawer's stand-in: a new drawer per call, or a failure.
class FakeDrawer final : public IQCoreDrawer {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_references); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = --m_references;
    if (left == 0) {
      --g_live;
      delete this;
    }
    return static_cast<ULONG>(left);
  }
  HRESULT STDMETHODCALLTYPE BeginColumn(void*, LONG, LONG, const void*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DrawLine(void*, const void*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EndColumn(void*) override { return S_OK; }

  static HRESULT make(IQCharSizeCalcer* western, IQCharSizeCalcer* eastAsian, IQFontTable*, IQCoreDrawer** out) {
    if (g_fail) return E_UNEXPECTED;
    EXPECT_NE(western, nullptr);
    EXPECT_NE(eastAsian, nullptr);
    ++g_live;
    *out = new FakeDrawer;
    return S_OK;
  }
  static inline bool g_fail = false;
  static inline LONG g_live = 0;

 private:
  LONG m_references = 1;
};

constexpr IID kUnknownId = {0x01020304, 0x0506, 0x0708, {1, 2, 3, 4, 5, 6, 7, 8}};

struct RenderHostTest : ::testing::Test {
  void SetUp() override {
    m_previousFactory = setCoreDrawerFactory(&FakeDrawer::make);
    FakeDrawer::g_fail = false;
    units = makeFixedCharUnits(210);
    ASSERT_EQ(_qmx_CreateFontTable(&fonts), S_OK);
    Bag sectionBag(sectionTable(), {{0xE000001D, 2048}, {0xE000001E, 312}, {0xE000001C, 3}, {0xE0000008, 2}});
    sections = makeFakeSections({{0, 100}}, {sectionBag.get()});
    IQTextReader* reader = nullptr;
    ASSERT_EQ(_TxCreateSimpleReadIterator(u"x", 1, nullptr, nullptr, &reader), S_OK);
    ASSERT_EQ(_TxCreateSimpleRenderIterator(reader, nullptr, &iterator), S_OK);
    reader->Release();
  }
  void TearDown() override {
    if (host) host->Release();
    iterator->Release();
    EXPECT_EQ(site.references, 1);
    EXPECT_EQ(options.references, 1);
    releaseSections(sections);
    fonts->Release();
    releaseCharUnits(units);
    setCoreDrawerFactory(m_previousFactory);
    EXPECT_EQ(FakeDrawer::g_live, 0);
  }

  // A host over a document with the listed services.
  HRESULT make(bool withConverter, bool withFonts, bool withSections, IQRenderHost** out) {
    std::vector<std::pair<IID, IUnknown*>> services;
    if (withConverter) services.emplace_back(charUnitConverterId(), converterUnknown(units));
    if (withFonts) services.emplace_back(IID_IQFontTable, fonts);
    if (withSections) services.emplace_back(sectionsIid(), sectionsUnknown(sections));
    IQVynDocument* document = makeFakeDocument(services);
    HRESULT hr = _TxCreateRenderHost(document, iterator, &site, &options, out);
    releaseDocument(document);
    return hr;
  }

  // QueryService's result; the reference it hands out is dropped at once.
  HRESULT query(IQRenderHost* on, REFIID id, IUnknown** seen = nullptr) {
    IUnknown* service = reinterpret_cast<IUnknown*>(1);
    HRESULT hr = on->QueryService(id, &service);
    if (FAILED(hr)) {
      EXPECT_EQ(service, nullptr);
    }
    if (seen) *seen = service;
    if (service) service->Release();
    return hr;
  }

  IQCharUnitConverter* units = nullptr;
  IQFontTable* fonts = nullptr;
  IQVynSections* sections = nullptr;
  IQRenderHost* host = nullptr;
  CountedService site;
  FakeOptions options;
  IQRenderIterator* iterator = nullptr;  // the view's iterator, made in SetUp

  // The maker hosts use outside these tests.
  CoreDrawerFactory builtInFactory() const { return m_previousFactory; }

 private:
  CoreDrawerFactory m_previousFactory = nullptr;
};

const IID* const kElevenServices[] = {
    &charUnitConverterId(), &IID_IQFontTable,      &IID_IQAttributeSet,  &IID_IQPapxInterpreter,
    &IID_IQCoreDrawer,      &IID_IQRunAdjuster,    &IID_IQDocGrid,       &IID_IQRenderIterator,
    &IID_IQLayoutSite,      &IID_IQParaFilterList, &IID_IQSectionGrid,
};

TEST_F(RenderHostTest, AnswersEveryServiceOfTheView) {
  ASSERT_EQ(make(true, true, true, &host), S_OK);
  for (const IID* id : kElevenServices) EXPECT_EQ(query(host, *id), S_OK) << std::hex << id->Data1;
  EXPECT_EQ(query(host, kUnknownId), E_FAIL);
  IUnknown* seen = nullptr;
  query(host, IID_IQLayoutSite, &seen);
  EXPECT_EQ(seen, &site);
  query(host, IID_IQAttributeSet, &seen);
  EXPECT_EQ(seen, static_cast<IUnknown*>(&options));
  EXPECT_EQ(host->QueryService(kUnknownId, nullptr), E_POINTER);
}

// Without another maker a host serves the page layout's own drawer: it
// turns the graphics to the column it begins and back.
TEST_F(RenderHostTest, HostsDrawWithTheLayoutsCoreDrawer) {
  setCoreDrawerFactory(builtInFactory());
  ASSERT_EQ(make(true, true, true, &host), S_OK);
  EXPECT_EQ(FakeDrawer::g_live, 0);
  IUnknown* service = nullptr;
  ASSERT_EQ(host->QueryService(IID_IQCoreDrawer, &service), S_OK);
  void* found = nullptr;
  ASSERT_EQ(service->QueryInterface(IID_IQCoreDrawer, &found), S_OK);
  auto* drawer = static_cast<IQCoreDrawer*>(found);
  ULONG_PTR token = 0;
  ASSERT_EQ(QGpStartup(0, &token), Ok);
  QGpImage* bitmap = nullptr;
  ASSERT_EQ(QGpCreateBitmapFromScan0(8, 8, 0, PixelFormat32bppARGB, nullptr, &bitmap), Ok);
  QGpGraphics* g = nullptr;
  ASSERT_EQ(QGpGetImageGraphicsContext(bitmap, &g), Ok);
  auto transform = [g] { return worldTransform(g); };
  EXPECT_EQ(drawer->BeginColumn(g, 100, 200, nullptr), S_OK);
  EXPECT_EQ(transform(), (std::array<float, 6>{1, 0, 0, 1, 100, 200}));
  EXPECT_EQ(drawer->EndColumn(g), S_OK);
  EXPECT_EQ(transform(), (std::array<float, 6>{1, 0, 0, 1, 0, 0}));
  QGpDeleteGraphics(g);
  QGpDisposeImage(bitmap);
  QGpShutdown(token);
  drawer->Release();
  service->Release();
}

TEST_F(RenderHostTest, FailsWithoutFontTableAndHandsOutNothing) {
  const LONG before = liveObjects();
  host = reinterpret_cast<IQRenderHost*>(1);
  EXPECT_EQ(make(true, false, true, &host), E_NOINTERFACE);
  EXPECT_EQ(host, nullptr);
  EXPECT_EQ(liveObjects(), before);
  EXPECT_EQ(fixedCharUnitReferences(), 1);
}

TEST_F(RenderHostTest, FailingDrawerEndsTheCreation) {
  FakeDrawer::g_fail = true;
  const LONG before = liveObjects();
  EXPECT_EQ(make(true, true, true, &host), E_UNEXPECTED);
  EXPECT_EQ(host, nullptr);
  EXPECT_EQ(liveObjects(), before);
}

TEST_F(RenderHostTest, WithoutConverterTheConverterIsAbsent) {
  ASSERT_EQ(make(false, true, true, &host), S_OK);
  EXPECT_EQ(query(host, charUnitConverterId()), E_FAIL);
  for (const IID* id : kElevenServices) {
    if (id != &charUnitConverterId()) {
      EXPECT_EQ(query(host, *id), S_OK) << std::hex << id->Data1;
    }
  }
}

TEST_F(RenderHostTest, RegisteringNullKeepsAndASecondServiceReplaces) {
  ASSERT_EQ(make(true, true, true, &host), S_OK);
  CountedService first;
  CountedService second;
  EXPECT_EQ(host->RegisterService(kUnknownId, &first), S_OK);
  EXPECT_EQ(first.references, 2);
  EXPECT_EQ(host->RegisterService(kUnknownId, nullptr), S_OK);
  IUnknown* seen = nullptr;
  EXPECT_EQ(query(host, kUnknownId, &seen), S_OK);
  EXPECT_EQ(seen, &first);
  EXPECT_EQ(host->RegisterService(kUnknownId, &second), S_OK);
  EXPECT_EQ(first.references, 1);  // released exactly once
  EXPECT_EQ(second.references, 2);
  EXPECT_EQ(query(host, kUnknownId, &seen), S_OK);
  EXPECT_EQ(seen, &second);
  host->Release();
  host = nullptr;
  EXPECT_EQ(second.references, 1);
}

TEST_F(RenderHostTest, CloneSharesDocumentServicesAndMakesItsOwnHelpers) {
  ASSERT_EQ(make(true, true, true, &host), S_OK);
  IQRenderHost* clone = nullptr;
  CountedService otherSite;
  ASSERT_EQ(host->Clone(&otherSite, nullptr, &clone), S_OK);
  EXPECT_EQ(query(host, IID_IQRenderIterator), S_OK);
  EXPECT_EQ(query(clone, IID_IQRenderIterator), E_FAIL);
  struct Expect {
    const IID* id;
    bool same;
  } const table[] = {
      {&IID_IQParaFilterList, true}, {&IID_IQSectionGrid, true},  {&IID_IQFontTable, true},
      {&IID_IQAttributeSet, true},   {&charUnitConverterId(), true}, {&IID_IQCoreDrawer, false},
      {&IID_IQDocGrid, false},       {&IID_IQRunAdjuster, false}, {&IID_IQPapxInterpreter, false},
  };
  for (const auto& row : table) {
    IUnknown* mine = nullptr;
    IUnknown* theirs = nullptr;
    ASSERT_EQ(query(host, *row.id, &mine), S_OK);
    ASSERT_EQ(query(clone, *row.id, &theirs), S_OK);
    EXPECT_EQ(mine == theirs, row.same) << std::hex << row.id->Data1;
  }
  IUnknown* seen = nullptr;
  query(clone, IID_IQLayoutSite, &seen);
  EXPECT_EQ(seen, &otherSite);
  query(host, IID_IQLayoutSite, &seen);
  EXPECT_EQ(seen, &site);  // the source is not changed
  clone->Release();
  EXPECT_EQ(otherSite.references, 1);
}

TEST_F(RenderHostTest, FilterListAddsOnceAndChecksIndexAndKind) {
  IQParaFilterList* list = nullptr;
  ASSERT_EQ(createEmptyParaFilterList(&list), S_OK);
  CountedService filter;
  EXPECT_EQ(list->Add(1, &filter), S_OK);
  EXPECT_EQ(list->Add(1, &filter), S_FALSE);
  EXPECT_EQ(list->GetCount(1), 1);
  EXPECT_EQ(filter.references, 2);
  EXPECT_EQ(list->Add(0, &filter), S_OK);  // another kind is another list
  struct {
    int kind;
    unsigned index;
    HRESULT expected;
  } const rows[] = {{1, 0, S_OK}, {1, 1, E_INVALIDARG}, {0, 0, S_OK}, {2, 0, E_INVALIDARG}, {-1, 0, E_INVALIDARG}};
  for (const auto& row : rows) {
    IUnknown* item = nullptr;
    EXPECT_EQ(list->GetItem(row.kind, row.index, &item), row.expected) << row.kind << " " << row.index;
    EXPECT_EQ(item != nullptr, row.expected == S_OK);
    if (item) item->Release();
  }
  EXPECT_EQ(list->Add(2, &filter), E_INVALIDARG);
  EXPECT_EQ(list->GetCount(2), 0);
  IQParaFilterList* copy = nullptr;
  ASSERT_EQ(list->Clone(&copy), S_OK);
  EXPECT_EQ(copy->GetCount(1), 1);
  EXPECT_EQ(filter.references, 5);
  copy->Release();
  list->Release();
  EXPECT_EQ(filter.references, 1);
}

TEST_F(RenderHostTest, NewHostListsBorderGroupThenAutoSpacing) {
  ASSERT_EQ(make(true, true, true, &host), S_OK);
  IUnknown* service = nullptr;
  ASSERT_EQ(host->QueryService(IID_IQParaFilterList, &service), S_OK);
  auto* list = static_cast<IQParaFilterList*>(service);
  ASSERT_EQ(list->GetCount(1), 2);
  EXPECT_EQ(list->GetCount(0), 0);
  // A bordered paragraph outside any list: only the border-group filter
  // changes it.
  const Border border = {10, 1, 8, 0};
  HRESULT results[2] = {};
  for (unsigned n = 0; n < 2; ++n) {
    Bag bag(paraTable());
    bag.setBuffer(51, &border, sizeof border);
    QAttrBag* held = bag.get();
    held->AddRef();
    IUnknown* item = nullptr;
    ASSERT_EQ(list->GetItem(1, n, &item), S_OK);
    IQParaFilter* filter = nullptr;
    ASSERT_EQ(item->QueryInterface(IID_IQParaFilter, reinterpret_cast<void**>(&filter)), S_OK);
    results[n] = filter->Apply(&held, nullptr);
    filter->Release();
    item->Release();
    held->Release();
  }
  EXPECT_EQ(results[0], 0);
  EXPECT_EQ(results[1], 1);
  service->Release();
}

TEST_F(RenderHostTest, SectionGridReadsTheSectionAtAPosition) {
  ASSERT_EQ(make(true, true, true, &host), S_OK);
  IUnknown* service = nullptr;
  ASSERT_EQ(host->QueryService(IID_IQSectionGrid, &service), S_OK);
  auto* grid = static_cast<IQSectionGrid*>(service);
  int values[4] = {-1, -1, -1, -1};
  EXPECT_EQ(grid->GetGrid(5, values), S_OK);
  EXPECT_EQ(values[0], 210 + 10);  // 2048 × 5/1024
  EXPECT_EQ(values[1], 312);
  EXPECT_EQ(values[2], 3);
  EXPECT_EQ(values[3], 2);
  EXPECT_EQ(grid->GetGrid(500, values), 1);
  for (int value : values) EXPECT_EQ(value, 0);
  service->Release();
}

TEST_F(RenderHostTest, WithoutSectionsEveryPositionHasNoGrid) {
  ASSERT_EQ(make(true, true, false, &host), S_OK);
  IUnknown* service = nullptr;
  ASSERT_EQ(host->QueryService(IID_IQSectionGrid, &service), S_OK);
  int values[4] = {-1, -1, -1, -1};
  EXPECT_EQ(static_cast<IQSectionGrid*>(service)->GetGrid(5, values), 1);
  for (int value : values) EXPECT_EQ(value, 0);
  service->Release();
}

ARGB pixel(QGpImage* image, INT x, INT y) {
  ARGB value = 0x12345678;
  EXPECT_EQ(QGpBitmapGetPixel(image, x, y, &value), Ok);
  return value;
}

TEST(MarkImages, CountedStartUpAndShutDown) {
  ASSERT_EQ(markImageUsers(), 0);
  EXPECT_EQ(_TxTermRenderHost(), S_OK);  // unmatched: ignored
  EXPECT_EQ(markImageUsers(), 0);
  EXPECT_EQ(_TxInitRenderHost(0), S_OK);
  const MarkImages first = markImages();
  EXPECT_EQ(_TxInitRenderHost(0), S_OK);
  EXPECT_EQ(markImages().tab, first.tab);  // built once
  EXPECT_EQ(_TxTermRenderHost(), S_OK);
  const MarkImages images = markImages();
  ASSERT_NE(images.tab, nullptr);
  ASSERT_NE(images.paragraph, nullptr);
  ASSERT_NE(images.lineBreak, nullptr);
  constexpr ARGB kGray = 0xFF7D7D7D;
  for (INT x = 0; x < 8; ++x) EXPECT_EQ(pixel(images.tab, x, 3), kGray) << x;
  EXPECT_EQ(pixel(images.tab, 0, 0) >> 24, 0u);
  EXPECT_EQ(pixel(images.tab, 4, 2) >> 24, 0u);
  for (INT x = 0; x <= 5; ++x) EXPECT_EQ(pixel(images.paragraph, x, 4), kGray) << x;
  EXPECT_EQ(pixel(images.paragraph, 6, 4) >> 24, 0u);
  for (INT x = 2; x <= 7; ++x) EXPECT_EQ(pixel(images.lineBreak, x, 5), kGray) << x;
  EXPECT_EQ(pixel(images.lineBreak, 1, 5) >> 24, 0u);
  EXPECT_EQ(_TxTermRenderHost(), S_OK);
  EXPECT_EQ(markImages().tab, nullptr);
  EXPECT_EQ(markImages().paragraph, nullptr);
  EXPECT_EQ(markImages().lineBreak, nullptr);
  EXPECT_EQ(_TxTermRenderHost(), S_OK);
  EXPECT_EQ(markImageUsers(), 0);
}

}  // namespace
}  // namespace vynlayout::test
