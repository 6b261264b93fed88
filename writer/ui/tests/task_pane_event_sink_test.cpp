#include "writer/ui/task_pane_event_sink.h"

#include <gtest/gtest.h>

#include "writer/ui/live_objects.h"
#include "writer/ui/task_pane_refresh.h"
#include "writer/ui/tests/core_fakes.h"
#include "writer/ui/tests/shell_fakes.h"

namespace {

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
  HRESULT STDMETHODCALLTYPE FireReplace(GCP, GCP, LONG, DWORD) override { return S_OK; }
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

namespace {

// A shell with the new-document pane and the styles pane.
struct ShellSetup {
  ShellSetup() {
    shell.list.panes = {&newDocument, &styles};
    app.shell = &shell;
  }
  ~ShellSetup() {
    EXPECT_EQ(1u, shell.refs);
    EXPECT_EQ(1u, shell.list.refs);
    EXPECT_EQ(1u, newDocument.refs);
  }
  FakePane newDocument{kNewDocumentPane}, styles{kStylesPane};
  FakeShell shell;
  FakeApplication app;
};

TEST(TaskPaneSinkWithShell, CurrentPaneChanges) {
  ShellSetup setup;
  HRESULT bound = E_FAIL;
  TaskPaneEventSink* sink = TaskPaneEventSink::Create(&setup.app, &bound);
  ASSERT_EQ(S_OK, bound);
  setup.shell.list.current = 0;
  EXPECT_EQ(S_OK, sink->OnEvent(nullptr, kEventTaskPanesChanged, 0, 1));
  EXPECT_EQ(1, setup.newDocument.refreshes);
  EXPECT_EQ(S_OK, sink->OnEvent(nullptr, kEventTaskPanesChanged, 0, 1));
  EXPECT_EQ(1, setup.newDocument.refreshes);
  setup.shell.list.current = 1;
  EXPECT_EQ(S_OK, sink->OnEvent(nullptr, kEventTaskPanesChanged, 0, 0));  // styles hidden, no document
  setup.shell.list.current = -1;
  EXPECT_EQ(CMDRES_NOT_HANDLED, sink->OnEvent(nullptr, kEventTaskPanesChanged, 0, 1));
  EXPECT_EQ(0u, sink->Release());
}

TEST(RefreshTaskPaneTest, RefreshesOnlyAListedPane) {
  ShellSetup setup;
  struct Case {
    INT id;
    int newDocumentRefreshes, stylesRefreshes;
  };
  const Case cases[] = {{kNewDocumentPane, 1, 0}, {kStylesPane, 1, 1}, {8200, 1, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(S_OK, RefreshTaskPane(&setup.app, c.id));
    EXPECT_EQ(c.newDocumentRefreshes, setup.newDocument.refreshes) << c.id;
    EXPECT_EQ(c.stylesRefreshes, setup.styles.refreshes) << c.id;
  }
  FakeApplication noShell;
  EXPECT_EQ(S_OK, RefreshTaskPane(&noShell, kNewDocumentPane));
  EXPECT_EQ(S_OK, RefreshTaskPane(nullptr, kNewDocumentPane));
}

}  // namespace
