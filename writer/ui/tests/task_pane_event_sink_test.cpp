#include "writer/ui/task_pane_event_sink.h"

#include <gtest/gtest.h>

#include "writer/ui/live_objects.h"
#include "writer/ui/tests/core_fakes.h"

namespace {

class FakePane final : public IShellTaskPane {
 public:
  explicit FakePane(INT paneId) : id(paneId) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IShellTaskPane || iid == IID_IUnknown) {
      *out = this;
      ++refs;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HWND STDMETHODCALLTYPE GetHandle() override { return nullptr; }
  HRESULT STDMETHODCALLTYPE GetName(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetActive(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetUserData(INT_PTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetUserData(INT_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetId(INT* out) override {
    *out = id;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTitle(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCaption(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetCaption(const OLECHAR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetEnabled(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetEnabled(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Show() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Refresh() override {
    ++refreshes;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSource(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetSource(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetDataObject(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetDataObject(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetEventSink(IGeneralEvent**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetEventSink(IGeneralEvent*) override { return E_NOTIMPL; }
  INT id;
  int refreshes = 0;
  ULONG refs = 1;
};

class FakeHub final : public IQVynDocEventHub {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE FireInsert(const TxChangeRecord*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FireDelete(const TxChangeRecord*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FireChange(const TxChangeRecord*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FireFormatChange(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FireReplace(GCP, CCP, QAttrBag*, QAttrBag*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE AddListener(DWORD, void*, IQTextChangeListener*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveListener(IQTextChangeListener* listener) override {
    removed = listener;
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE SetSuppressed(BOOL) override { return S_OK; }
  IQTextChangeListener* removed = nullptr;
  ULONG refs = 1;
};

class TaskPaneSinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HRESULT bound = S_OK;
    sink = TaskPaneEventSink::Create(&app, &bound);
    ASSERT_NE(nullptr, sink);
    EXPECT_EQ(E_FAIL, bound);  // the fake application has no shell
  }
  void TearDown() override { EXPECT_EQ(0u, sink->Release()); }
  FakeApplication app;
  TaskPaneEventSink* sink = nullptr;
};

TEST_F(TaskPaneSinkTest, NewDocumentPaneRefreshedOncePerShowing) {
  FakePane newDocument(kNewDocumentPane), other(8200);
  struct Step {
    FakePane* pane;
    HRESULT answer;
    int refreshes;
  };
  const Step steps[] = {
      {&newDocument, S_OK, 1}, {&newDocument, S_OK, 1}, {&other, CMDRES_NOT_HANDLED, 1},
      {&other, S_OK, 1},       {&newDocument, S_OK, 2},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(s.answer, sink->OnEvent(s.pane, kEventPaneShown, 0, 0));
    EXPECT_EQ(s.refreshes, newDocument.refreshes);
    EXPECT_EQ(s.pane->id, sink->shownPane());
  }
  EXPECT_EQ(1u, newDocument.refs);
  EXPECT_EQ(1u, other.refs);
}

TEST_F(TaskPaneSinkTest, HidingStylesPane) {
  FakePane styles(kStylesPane), other(kNewDocumentPane);
  EXPECT_EQ(S_OK, sink->OnEvent(&styles, kEventPaneHidden, 0, 0));  // no document
  EXPECT_EQ(CMDRES_NOT_HANDLED, sink->OnEvent(&other, kEventPaneHidden, 0, 0));

  FakeTool tool;
  FakeDocument document(&tool);
  FakeHub hub;
  document.serviceIid = IID_IQEventHub;
  document.service = &hub;
  app.document = &document;
  EXPECT_EQ(S_OK, sink->OnEvent(&styles, kEventPaneHidden, 0, 0));
  EXPECT_EQ(reinterpret_cast<IQTextChangeListener*>(static_cast<IGeneralEvent*>(sink)), hub.removed);
  EXPECT_EQ(1u, hub.refs);
  EXPECT_EQ(1u, document.refs);
  document.service = nullptr;  // a document without a hub passes on the failure
  EXPECT_EQ(E_NOINTERFACE, sink->OnEvent(&styles, kEventPaneHidden, 0, 0));
}

TEST_F(TaskPaneSinkTest, OtherEventsAndSenders) {
  FakePane pane(kNewDocumentPane);
  EXPECT_EQ(CMDRES_NOT_HANDLED, sink->OnEvent(&pane, 770, 0, 0));
  EXPECT_EQ(CMDRES_NOT_HANDLED, sink->OnEvent(nullptr, kEventPaneShown, 0, 0));
  EXPECT_EQ(CMDRES_NOT_HANDLED, sink->OnEvent(&app, kEventPaneShown, 0, 0));
  EXPECT_EQ(CMDRES_NOT_HANDLED, sink->OnEvent(nullptr, kEventTaskPanesChanged, 0, 1));  // no shell
  EXPECT_EQ(0, pane.refreshes);
}

TEST(TaskPaneSink, LifetimeAndInterfaces) {
  const std::size_t before = vynuiLiveObjects();
  HRESULT bound = S_OK;
  TaskPaneEventSink* sink = TaskPaneEventSink::Create(nullptr, &bound);
  ASSERT_NE(nullptr, sink);
  EXPECT_EQ(E_FAIL, bound);
  EXPECT_EQ(before + 1, vynuiLiveObjects());
  FakePane styles(kStylesPane);
  EXPECT_EQ(S_OK, sink->OnEvent(&styles, kEventPaneHidden, 0, 0));
  void* out = nullptr;
  EXPECT_EQ(S_OK, sink->QueryInterface(IID_IGeneralEvent, &out));
  EXPECT_EQ(static_cast<IGeneralEvent*>(sink), out);
  EXPECT_EQ(E_NOINTERFACE, sink->QueryInterface(IID_IActionTarget, &out));
  EXPECT_EQ(nullptr, out);
  EXPECT_EQ(1u, sink->Release());
  EXPECT_EQ(0u, sink->Release());
  EXPECT_EQ(before, vynuiLiveObjects());
}

}  // namespace
