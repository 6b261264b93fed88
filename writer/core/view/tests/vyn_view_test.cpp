#include "writer/core/view/vyn_view.h"

#include <gtest/gtest.h>

#include "writer/core/view/tests/fake_layout_engine.h"
#include "writer/view.h"

namespace vyn::view {
namespace {

using testing::FakeApplication;
using testing::FakeDocument;
using testing::FakeEngineFactory;
using testing::FakeLayoutEngine;
using testing::FakeShellView;

class VynViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view = QVynView::create();
    ASSERT_NE(view, nullptr);
    view->Bind(&application, &document, &shell);
  }
  void TearDown() override {
    if (view) {
      view->Terminate();
      view->Release();
    }
  }
  void makeEngine() {
    ASSERT_EQ(view->CreateLayoutEngine(kLayoutModePage, 0), S_OK);
    engine = factory.last();
    ASSERT_NE(engine, nullptr);
  }

  FakeEngineFactory factory{CLSID_VynLayout};
  FakeApplication application;
  FakeDocument document{9, 4, 0};
  FakeShellView shell;
  QVynView* view = nullptr;
  FakeLayoutEngine* engine = nullptr;
};

TEST_F(VynViewTest, MakesTheEngineOfModeOneInOrder) {
  makeEngine();
  EXPECT_EQ(engine->log, (std::vector<std::string>{"Init", "Attach"}));
  EXPECT_EQ(engine->document, &document);
  EXPECT_EQ(engine->view, static_cast<IUnknown*>(view));
  EXPECT_EQ(engine->flags, 0);
  ASSERT_EQ(engine->handlers.size(), 1u);
  EXPECT_EQ(engine->handlers[0].first, 4);
  EXPECT_EQ(engine->handlers[0].second, static_cast<IUnknown*>(view->viewFace()));
  EXPECT_EQ(application.log, (std::vector<std::string>{"attached 1"}));
  EXPECT_EQ(application.view, static_cast<IUnknown*>(view));
  ASSERT_NE(view->geometry(), nullptr);
  EXPECT_EQ(view->geometry()->pageInfo(), static_cast<IQLayoutPageInfo*>(&engine->pageInfo));
  EXPECT_EQ(view->GetLayoutMode(), 1);
}

TEST_F(VynViewTest, NewViewTakesTheApplicationsDisplayOptions) {
  struct Case {
    LONG showWhat, showEscChar, shading;
  };
  const Case cases[] = {{9, 4, 0}, {0x41, 0x3F, 2}};
  for (const Case& c : cases) {
    FakeDocument options(c.showWhat, c.showEscChar, c.shading);
    QVynView* other = QVynView::create();
    other->Bind(&application, &options, &shell);
    ASSERT_EQ(other->CreateLayoutEngine(kLayoutModePage, 0), S_OK);
    IQAttributeSet* set = other->attributes();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetValue(kViewFlagsA), static_cast<ULONG_PTR>(c.showWhat));
    EXPECT_EQ(set->GetValue(kViewFlagsB), static_cast<ULONG_PTR>(c.showEscChar));
    EXPECT_EQ(set->GetValue(kViewFieldShading), static_cast<ULONG_PTR>(c.shading));
    EXPECT_EQ(set->GetValue(kViewBalloonWidth), 3120u);
    EXPECT_EQ(set->GetValue(kViewZoomPageColumns), 99u);
    EXPECT_EQ(set->GetValue(kViewZoomPageRows), 1u);
    other->Terminate();
    other->Release();
  }
}

TEST_F(VynViewTest, PaintFromInsideAGuardedCallPaintsNothing) {
  makeEngine();
  HRESULT inner = E_UNEXPECTED;
  engine->whileCalled = [&] { inner = view->Paint(nullptr, nullptr); };
  LONG start = -1;
  EXPECT_EQ(view->GetPageStart(1, &start), S_OK);
  EXPECT_EQ(inner, S_FALSE);
  EXPECT_EQ(engine->paints, 0);
  EXPECT_EQ(view->busyCount(), 0);
  // Afterwards it paints, and the engine's own answer is not passed on.
  EXPECT_EQ(view->Paint(nullptr, nullptr), S_OK);
  EXPECT_EQ(engine->paints, 1);
  EXPECT_EQ(view->busyCount(), 0);
  // A repaint caused by the paint itself does not run.
  HRESULT nested = E_UNEXPECTED;
  engine->duringPaint = [&] { nested = view->Paint(nullptr, nullptr); };
  EXPECT_EQ(view->Paint(nullptr, nullptr), S_OK);
  EXPECT_EQ(nested, S_FALSE);
  EXPECT_EQ(engine->paints, 2);
}

TEST_F(VynViewTest, ForwardsRunUnderTheBusyCount) {
  makeEngine();
  std::vector<LONG> seen;
  engine->whileCalled = [&] { seen.push_back(view->busyCount()); };
  QLayoutRect rect{};
  LONG value = 0;
  IUnknown* frames = nullptr;
  view->ApplyToPages(0, 0, -1, 0);
  view->PageFromPoint(1, 2, nullptr);
  view->InvalidateObject(nullptr, 3);
  view->QueryLayoutFlag();
  view->RectFromPosition(nullptr, &rect);
  view->GetPageRect(0, &rect, nullptr);
  view->GetPageStart(1, &value);
  view->GetPageNumber(2, &value);
  view->PageQuery(0, 2, &frames);
  view->PointQuery(1, 2, 4, nullptr);
  EXPECT_EQ(seen, std::vector<LONG>(10, 1));
  seen.clear();
  view->GetHeaderPosition(0, &value, nullptr);
  view->GetFooterPosition(0, &value, nullptr);
  view->GetCurrentPageInfo(nullptr);
  view->EnsureVisible(0, 0, 0);
  EXPECT_EQ(seen, std::vector<LONG>(4, 0));
  engine->answer = static_cast<HRESULT>(0x80041234);
  EXPECT_EQ(view->GetPageNumber(0, &value), static_cast<HRESULT>(0x80041234));
}

TEST_F(VynViewTest, PagesOutsideTheLayoutFailWithoutAskingTheEngine) {
  makeEngine();
  QLayoutRect rect{};
  LONG value = 0;
  IUnknown* frames = nullptr;
  for (LONG page : {-1L, 3L, 100L}) {
    EXPECT_EQ(view->GetPageRect(page, &rect, nullptr), E_FAIL) << page;
    EXPECT_EQ(view->GetPageStart(page, &value), E_FAIL) << page;
    EXPECT_EQ(view->GetPageNumber(page, &value), E_FAIL) << page;
    EXPECT_EQ(view->PageQuery(0, page, &frames), E_FAIL) << page;
  }
  EXPECT_EQ(engine->pageQuestions, 0);
  EXPECT_EQ(view->GetPageRect(2, &rect, nullptr), S_OK);
  EXPECT_EQ(rect.top, 32000);
  EXPECT_EQ(engine->pageQuestions, 1);
}

TEST_F(VynViewTest, LayoutModes) {
  makeEngine();
  EXPECT_EQ(view->SetLayoutMode(1), S_OK);
  EXPECT_EQ(factory.engines.size(), 1u);
  EXPECT_EQ(view->engine(), static_cast<IQLayoutEngine*>(engine));
  // Mode 4's engine is not installed: the mode-1 engine stays.
  EXPECT_EQ(view->SetLayoutMode(4), E_INVALIDARG);
  EXPECT_EQ(view->engine(), static_cast<IQLayoutEngine*>(engine));
  EXPECT_EQ(view->GetLayoutMode(), 1);
  EXPECT_EQ(view->SetLayoutMode(2), E_INVALIDARG);
  EXPECT_EQ(view->engine(), static_cast<IQLayoutEngine*>(engine));
}

TEST_F(VynViewTest, SecondEngineReplacesTheFirstAndItsGeometry) {
  FakeEngineFactory second(CLSID_VynLayoutMode4);
  makeEngine();
  ViewGeometry* before = view->geometry();
  ASSERT_EQ(view->SetLayoutMode(4), S_OK);
  EXPECT_EQ(view->GetLayoutMode(), 4);
  EXPECT_EQ(view->engine(), static_cast<IQLayoutEngine*>(second.last()));
  EXPECT_NE(view->geometry(), before);
  EXPECT_EQ(engine->log, (std::vector<std::string>{"Init", "Attach", "Detach"}));
  EXPECT_EQ(application.log, (std::vector<std::string>{"attached 1", "detached 1", "attached 4"}));
}

TEST_F(VynViewTest, ServicesByInterfaceId) {
  makeEngine();
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(view->QueryService(IID_IQVynRange, &out), E_FAIL);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(view->QueryService(IID_IQAttributeSet, &out), S_OK);
  EXPECT_EQ(out, view->attributes());
  static_cast<IUnknown*>(out)->Release();
  EXPECT_EQ(view->QueryService(IID_IQVynViewListeners, &out), E_FAIL);
  ASSERT_EQ(view->MakeListenerList(), S_OK);
  EXPECT_EQ(view->QueryService(IID_IQVynViewListeners, &out), S_OK);
  EXPECT_EQ(out, static_cast<IQVynViewListeners*>(view->listeners()));
  static_cast<IUnknown*>(out)->Release();
  const int asked = engine->serviceQueries;
  EXPECT_EQ(view->QueryService(IID_IQTableLayoutInfo, &out), E_NOINTERFACE);
  EXPECT_EQ(engine->serviceQueries, asked + 1);
  EXPECT_EQ(view->QueryService(IID_IQVynRange, &out), E_FAIL);
  EXPECT_EQ(engine->serviceQueries, asked + 1);
}

TEST_F(VynViewTest, AViewWithoutEngineFailsInsteadOfCrashing) {
  QLayoutRect rect{};
  LONG value = 0;
  void* out = nullptr;
  EXPECT_EQ(view->Paint(nullptr, nullptr), E_FAIL);
  EXPECT_EQ(view->GetPageCount(), 0);
  EXPECT_EQ(view->GetPageRect(0, &rect, nullptr), E_FAIL);
  EXPECT_EQ(view->ApplyToPages(0, 0, 0, 0), E_FAIL);
  EXPECT_EQ(view->GetHeaderPosition(0, &value, nullptr), E_FAIL);
  EXPECT_EQ(view->QueryService(IID_IQAttributeSet, &out), E_NOINTERFACE);
  EXPECT_EQ(view->QueryService(IID_IQTableLayoutInfo, &out), E_NOINTERFACE);
  EXPECT_EQ(view->busyCount(), 0);
}

TEST_F(VynViewTest, TearDownFinishesAfterAFailedDetachNotice) {
  makeEngine();
  application.detachResult = E_ACCESSDENIED;
  EXPECT_EQ(view->Terminate(), E_ACCESSDENIED);
  EXPECT_EQ(engine->log.back(), "Detach");
  EXPECT_EQ(view->engine(), nullptr);
  EXPECT_EQ(view->geometry(), nullptr);
  EXPECT_EQ(view->attributes(), nullptr);
  // The view let go of its engine.
  EXPECT_EQ(engine->refs, 1u);
  EXPECT_EQ(application.log.back(), "detached 1");
}

TEST_F(VynViewTest, PageCountNoticeHandsThePageInfoToTheGeometry) {
  makeEngine();
  view->geometry()->SetPageInfo(nullptr);
  view->setPageInfoHold(true);
  EXPECT_EQ(view->viewFace()->AttachPageInfo(5), S_OK);
  EXPECT_EQ(view->geometry()->pageInfo(), nullptr);
  view->setPageInfoHold(false);
  EXPECT_EQ(view->viewFace()->AttachPageInfo(5), S_OK);
  EXPECT_EQ(view->geometry()->pageInfo(), static_cast<IQLayoutPageInfo*>(&engine->pageInfo));
  EXPECT_EQ(shell.vbar.max, engine->pageInfo.height);
}

TEST_F(VynViewTest, OffscreenGeometrySeesEverything) {
  ASSERT_EQ(view->CreateLayoutEngine(kLayoutModePage, 1), S_OK);
  QViewRect all{};
  view->geometry()->GetClientRect(&all);
  EXPECT_EQ(all.width, 2147483647);
  EXPECT_EQ(all.height, 2147483647);
}

TEST_F(VynViewTest, EngineFailuresEndTheCreation) {
  factory.prepare = [](FakeLayoutEngine& e) { e.initResult = E_OUTOFMEMORY; };
  EXPECT_EQ(view->CreateLayoutEngine(kLayoutModePage, 0), E_OUTOFMEMORY);
  EXPECT_EQ(view->geometry(), nullptr);
  EXPECT_TRUE(application.log.empty());
  factory.prepare = [](FakeLayoutEngine& e) { e.noPageInfo = true; };
  EXPECT_EQ(view->CreateLayoutEngine(kLayoutModePage, 0), E_NOINTERFACE);
  EXPECT_EQ(view->geometry(), nullptr);
}

}  // namespace
}  // namespace vyn::view

namespace vyn::view {
namespace {

TEST_F(VynViewTest, PrintOptionsSetTheDisplayFlags) {
  struct Case {
    ULONG_PTR drawings, hidden, flagsA, flagsB;
    ULONG_PTR wantA, wantB;
  };
  const Case cases[] = {
      {1, 0, 0x09, 0x3F, 0x08, 0x00},  // drawings on, no field codes shown, hidden text off
      {1, 1, 0x29, 0x04, 0x28, 0x10},  // the field-codes bit is kept
      {0, 1, 0x7F, 0x00, 0x20, 0x10},
      {0, 0, 0x00, 0x3F, 0x00, 0x00},
  };
  makeEngine();
  IQAttributeSet* set = view->attributes();
  for (const Case& c : cases) {
    document.options->SetValue(kOptionPrintDrawingObjects, c.drawings);
    document.options->SetValue(kOptionPrintHiddenText, c.hidden);
    document.options->SetValue(kOptionPrintFieldCodes, 1);
    set->SetValue(kViewFlagsA, c.flagsA);
    set->SetValue(kViewFlagsB, c.flagsB);
    EXPECT_EQ(view->ApplyPrintOptions(), S_OK);
    EXPECT_EQ(set->GetValue(kViewFlagsA), c.wantA) << c.flagsA;
    EXPECT_EQ(set->GetValue(kViewFlagsB), c.wantB) << c.flagsB;
  }
}

TEST_F(VynViewTest, PrintOptionsWithoutAttributeSetDoNothing) { EXPECT_EQ(view->ApplyPrintOptions(), S_OK); }

TEST(LoadModuleProc, BindsAnEntryOrSaysWhatIsMissing) {
  FARPROC proc = reinterpret_cast<FARPROC>(1);
  EXPECT_EQ(LoadModuleProc(u"no_such_module_here", u"_TxInitializeUilGbl", &proc), CO_E_DLLNOTFOUND);
  EXPECT_EQ(proc, nullptr);
  EXPECT_EQ(LoadModuleProc(u"vyncoretest_ui", u"_TxInitializeUilGbl", &proc), S_OK);
  EXPECT_NE(proc, nullptr);
  proc = reinterpret_cast<FARPROC>(1);
  EXPECT_EQ(LoadModuleProc(u"vyncoretest_ui", u"_TxNoSuchEntry", &proc), E_FAIL);
  EXPECT_EQ(proc, nullptr);
  EXPECT_EQ(LoadModuleProc(u"vyncoretest_ui", u"_TxInitializeUilGbl", nullptr), E_POINTER);
}

}  // namespace
}  // namespace vyn::view
