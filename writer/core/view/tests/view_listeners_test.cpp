#include "writer/core/view/view_listeners.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "writer/core/view/tests/fake_layout_engine.h"
#include "writer/core/view/vyn_view.h"

namespace vyn::view {
namespace {

// Records each call in a shared log under its name.
class Listener final : public IQVynViewListener {
 public:
  Listener(std::string n, std::vector<std::string>* l, HRESULT notify, HRESULT query, QLayoutHit hit = {})
      : name(std::move(n)), log(l), notifyResult(notify), queryResult(query), record(hit) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return *out = nullptr, E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE Notify(LONG code, LONG a, LONG b, LONG c) override {
    log->push_back(name + " notify " + std::to_string(code) + std::to_string(a + b + c));
    return notifyResult;
  }
  HRESULT STDMETHODCALLTYPE Query(LONG x, LONG y, QLayoutHit* answer) override {
    log->push_back(name + " query " + std::to_string(x) + "," + std::to_string(y) + " " +
                   std::to_string(answer->cursor + answer->kind + answer->value));
    answer->cursor = 0x7777;  // what a declining listener leaves behind
    if (queryResult == S_OK) *answer = record;
    return queryResult;
  }
  ULONG refs = 1;
  std::string name;
  std::vector<std::string>* log;
  HRESULT notifyResult;
  HRESULT queryResult;
  QLayoutHit record;
};

class ViewListenerListTest : public ::testing::Test {
 protected:
  void SetUp() override { list = ViewListenerList::create(); }
  void TearDown() override { list->Release(); }
  ViewListenerList* list = nullptr;
  std::vector<std::string> log;
};

TEST_F(ViewListenerListTest, AddsInOrderAndRemovesTheFirstEntryOnly) {
  Listener a("a", &log, S_OK, S_FALSE);
  Listener b("b", &log, S_OK, S_FALSE);
  EXPECT_EQ(list->AddListener(nullptr), E_INVALIDARG);
  ASSERT_EQ(list->AddListener(&a), S_OK);
  ASSERT_EQ(list->AddListener(&b), S_OK);
  ASSERT_EQ(list->AddListener(&a), S_OK);
  EXPECT_EQ(a.refs, 3u);
  ASSERT_EQ(list->RemoveListener(&a), S_OK);
  EXPECT_EQ(a.refs, 2u);
  EXPECT_EQ(list->NotifyListeners(7), S_OK);
  EXPECT_EQ(log, (std::vector<std::string>{"b notify 70", "a notify 70"}));
  Listener stranger("c", &log, S_OK, S_OK);
  EXPECT_EQ(list->RemoveListener(&stranger), E_ACCESSDENIED);
  EXPECT_EQ(list->RemoveListener(nullptr), E_ACCESSDENIED);
  list->RemoveListener(&a);
  list->RemoveListener(&b);
  EXPECT_EQ(a.refs, 1u);
  EXPECT_EQ(b.refs, 1u);
}

TEST_F(ViewListenerListTest, NotifyGoesOnAfterAFailureAndAnswersTheLast) {
  struct Case {
    HRESULT first, second, result;
  };
  const Case cases[] = {{E_FAIL, S_OK, S_OK}, {S_OK, E_ACCESSDENIED, E_ACCESSDENIED}, {S_FALSE, S_FALSE, S_FALSE}};
  EXPECT_EQ(list->NotifyListeners(1), S_OK);
  for (const Case& c : cases) {
    ViewListenerList* fresh = ViewListenerList::create();
    Listener a("a", &log, c.first, S_FALSE);
    Listener b("b", &log, c.second, S_FALSE);
    fresh->AddListener(&a);
    fresh->AddListener(&b);
    log.clear();
    EXPECT_EQ(fresh->NotifyListeners(3), c.result);
    EXPECT_EQ(log.size(), 2u);
    fresh->Release();
    EXPECT_EQ(a.refs, 1u);
  }
}

TEST_F(ViewListenerListTest, QueryStopsAtTheFirstAnswer) {
  QLayoutHit out{1, 2, 3};
  EXPECT_EQ(list->QueryListeners(5, 6, &out), S_FALSE);
  EXPECT_EQ(out.cursor, 1);
  EXPECT_EQ(out.kind, 2);
  EXPECT_EQ(out.value, 3);
  Listener no("no", &log, S_OK, E_FAIL);
  Listener yes("yes", &log, S_OK, S_OK, QLayoutHit{49, 1, 1234});
  Listener after("after", &log, S_OK, S_OK, QLayoutHit{9, 9, 9});
  list->AddListener(&no);
  list->AddListener(&yes);
  list->AddListener(&after);
  EXPECT_EQ(list->QueryListeners(5, 6, &out), S_OK);
  EXPECT_EQ(out.cursor, 49);
  EXPECT_EQ(out.kind, 1);
  EXPECT_EQ(out.value, 1234);
  // Each listener starts from a cleared record.
  EXPECT_EQ(log, (std::vector<std::string>{"no query 5,6 0", "yes query 5,6 0"}));
  list->RemoveListener(&yes);
  list->RemoveListener(&after);
  out = QLayoutHit{1, 2, 3};
  EXPECT_EQ(list->QueryListeners(5, 6, &out), E_FAIL);
  EXPECT_EQ(out.cursor, 1);
  list->RemoveListener(&no);
}

TEST_F(ViewListenerListTest, TheViewAsksItsListenersBeforeTheEngine) {
  testing::FakeEngineFactory factory(CLSID_VynLayout);
  testing::FakeApplication application;
  testing::FakeDocument document(9, 4, 0);
  QVynView* view = QVynView::create();
  view->Bind(&application, &document, nullptr);
  ASSERT_EQ(view->CreateLayoutEngine(kLayoutModePage, 0), S_OK);
  ASSERT_EQ(view->MakeListenerList(), S_OK);
  testing::FakeLayoutEngine* engine = factory.last();
  QLayoutHit out{};
  // No listener: the engine answers.
  EXPECT_EQ(view->HitTest(10, 20, &out), S_OK);
  EXPECT_EQ(engine->forwards, 1);
  Listener yes("yes", &log, S_OK, S_OK, QLayoutHit{3, 2, 1});
  view->listeners()->AddListener(&yes);
  EXPECT_EQ(view->HitTest(10, 20, &out), S_OK);
  EXPECT_EQ(engine->forwards, 1);
  EXPECT_EQ(out.cursor, 3);
  view->listeners()->RemoveListener(&yes);
  engine->answer = S_FALSE;
  EXPECT_EQ(view->HitTest(10, 20, &out), S_FALSE);
  EXPECT_EQ(view->busyCount(), 0);
  view->Terminate();
  view->Release();
  EXPECT_EQ(yes.refs, 1u);
}

}  // namespace
}  // namespace vyn::view
