#include <gtest/gtest.h>

#include <functional>

#include "platform/base/loader.h"
#include "writer/core/view/tests/doubles/view_ui_double.h"
#include "writer/core/view/tests/init_view_fakes.h"
#include "writer/core/view/vyn_view.h"

namespace vyn::view {
namespace {

std::string binPath(const std::string& file) { return std::string(OFFICE_BIN_DIR) + "/" + file; }

using testing::FakeCoreApp;
using testing::FakeCoreDocument;
using testing::FakeEngineFactory;
using testing::FakeLayoutEngine;
using testing::FakeSelection;
using testing::FakeShellView;
using testing::FakeUilControl;
using testing::FakeViewEventSink;

struct SelectionCall {
  IQVynDocument* document = nullptr;
  IQVynApp* owner = nullptr;
  QVynView* view = nullptr;
  int count = 0;
};
SelectionCall g_selectionCall;
FakeSelection* g_selection = nullptr;
HRESULT g_selectionResult = S_OK;

HRESULT makeSelection(IQVynDocument* document, IQVynApp* owner, QVynView* view, IUnknown** out) {
  g_selectionCall = {document, owner, view, g_selectionCall.count + 1};
  *out = nullptr;
  if (FAILED(g_selectionResult)) return g_selectionResult;
  g_selection->AddRef();
  *out = g_selection;
  return S_OK;
}

class InitViewTest : public ::testing::Test {
 public:
  void SetUp() override {
    platform::clearModuleOverrides();
    platform::overrideModule("vynui", binPath("libvynviewtest_ui.so"));
    FARPROC proc = nullptr;
    ASSERT_EQ(LoadModuleProc(kUiModule, u"ViewUiDoubleGetState", &proc), S_OK);
    ui = reinterpret_cast<ViewUiDoubleStateFn>(proc)();
    *ui = ViewUiDoubleState{};
    ui->control = &control;
    ui->sink = &sink;
    g_selectionCall = {};
    g_selection = &selection;
    g_selectionResult = S_OK;
    SetViewSelectionFactory(&makeSelection);
    view = QVynView::create();
    ASSERT_NE(view, nullptr);
  }
  void TearDown() override {
    view->Terminate();
    view->Release();
    SetViewSelectionFactory(nullptr);
    *ui = ViewUiDoubleState{};
    platform::clearModuleOverrides();
  }
  HRESULT init() { return view->InitView(&shell, &document, &app); }
  bool registeredForTaskPane() const {
    for (const auto& entry : document.hub.added) {
      if (entry.listener == view->taskPaneListener()) return true;
    }
    return false;
  }

  FakeEngineFactory factory{CLSID_VynLayout};
  FakeCoreApp app;
  FakeCoreDocument document;
  FakeShellView shell;
  FakeSelection selection;
  FakeUilControl control;
  FakeViewEventSink sink;
  ViewUiDoubleState* ui = nullptr;
  QVynView* view = nullptr;
};

TEST_F(InitViewTest, SetsTheViewUpInOrder) {
  ASSERT_EQ(init(), S_OK);
  IUnknown* self = static_cast<IUnknown*>(view);
  EXPECT_EQ(view->busyCount(), 0);
  // Selection over the document, for this view.
  EXPECT_EQ(g_selectionCall.count, 1);
  EXPECT_EQ(g_selectionCall.document, &document);
  EXPECT_EQ(g_selectionCall.owner, &app);
  EXPECT_EQ(g_selectionCall.view, view);
  EXPECT_EQ(view->selection(), static_cast<IUnknown*>(&selection));
  // The interface logic: control, initialisation, event connection.
  EXPECT_EQ(ui->calls, (std::vector<std::string>{"create", "initialize", "connect"}));
  EXPECT_EQ(ui->application, static_cast<IUnknown*>(&app));
  EXPECT_EQ(ui->global, static_cast<IUnknown*>(&app.global));
  EXPECT_EQ(ui->view, self);
  EXPECT_EQ(ui->initializedControl, &control);
  EXPECT_EQ(view->uilControl(), &control);
  EXPECT_EQ(view->viewEventSink(), &sink);
  // Listener list, render engine and layout engine.
  ASSERT_NE(view->listeners(), nullptr);
  ASSERT_NE(view->renderEngine(), nullptr);
  // The render engine listens to the document's hub and holds its stories.
  IQTextChangeListener* renderListener = nullptr;
  ASSERT_EQ(view->renderEngine()->QueryInterface(IID_IQTextChangeListener, reinterpret_cast<void**>(&renderListener)),
            S_OK);
  renderListener->Release();
  ASSERT_FALSE(document.hub.added.empty());
  EXPECT_EQ(document.hub.added[0].listener, renderListener);
  EXPECT_GT(document.stories.refs, 1u);
  ASSERT_NE(factory.last(), nullptr);
  EXPECT_EQ(factory.last()->log, (std::vector<std::string>{"Init", "Attach"}));
  EXPECT_EQ(factory.last()->document, static_cast<IUnknown*>(&document));
  EXPECT_EQ(app.events.log, (std::vector<std::string>{"attached 1"}));
  ASSERT_NE(view->geometry(), nullptr);
  // The view answers hit tests itself; the selection is its story source.
  EXPECT_EQ(view->hitTestDelegate(), self);
  EXPECT_EQ(view->storySource(), static_cast<IUnknown*>(&selection));
  // Registered for format changes under its name, after the render engine.
  ASSERT_EQ(document.hub.added.size(), 2u);
  EXPECT_EQ(document.hub.added[1].mask, 8u);
  EXPECT_EQ(std::u16string(static_cast<const WCHAR*>(document.hub.added[1].key)), u"TaskPaneUpdate");
  EXPECT_EQ(document.hub.added[1].listener, view->taskPaneListener());
  EXPECT_EQ(view->notificationHub(), static_cast<IQVynDocEventHub*>(&document.hub));
}

TEST_F(InitViewTest, AFailingControlEndsTheSetUpWithSuccess) {
  struct Case {
    const char* name;
    bool failCreate;
    bool failInitialize;
    std::vector<std::string> calls;
    bool engine;
  };
  const Case cases[] = {
      {"control not made", true, false, {"create"}, false},
      {"control not initialised", false, true, {"create", "initialize"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QVynView* other = QVynView::create();
    *ui = ViewUiDoubleState{};
    ui->control = &control;
    ui->sink = &sink;
    ui->createResult = c.failCreate ? E_OUTOFMEMORY : S_OK;
    ui->initializeResult = c.failInitialize ? E_UNEXPECTED : S_OK;
    document.hub.added.clear();
    EXPECT_EQ(other->InitView(&shell, &document, &app), S_OK);
    EXPECT_EQ(ui->calls, c.calls);
    EXPECT_EQ(other->busyCount(), 0);
    EXPECT_EQ(other->engine() != nullptr, c.engine);
    EXPECT_EQ(other->renderEngine() != nullptr, c.engine);
    EXPECT_EQ(other->listeners() != nullptr, c.engine);
    EXPECT_EQ(other->viewEventSink(), nullptr);
    EXPECT_EQ(other->notificationHub(), nullptr);
    for (const auto& entry : document.hub.added) EXPECT_NE(entry.listener, other->taskPaneListener());
    // The half-set view answers without dereferencing what it lacks.
    const QLayoutRect clip{0, 0, 100, 100};
    EXPECT_EQ(other->Paint(nullptr, &clip), c.engine ? S_OK : E_FAIL);
    other->Terminate();
    other->Release();
  }
}

TEST_F(InitViewTest, FailuresOfTheSetUpAreAnswered) {
  struct Case {
    const char* name;
    std::function<void(InitViewTest&)> arrange;
    HRESULT expected;
  };
  const Case cases[] = {
      {"no selection maker", [](InitViewTest&) { SetViewSelectionFactory(nullptr); }, E_NOTIMPL},
      {"selection not made", [](InitViewTest&) { g_selectionResult = E_OUTOFMEMORY; }, E_OUTOFMEMORY},
      {"no interface global", [](InitViewTest& t) { t.app.globalResult = E_ACCESSDENIED; }, E_ACCESSDENIED},
      {"no interface module", [](InitViewTest&) { platform::overrideModule("vynui", ""); }, CO_E_DLLNOTFOUND},
      {"module without the entry",
       [](InitViewTest&) { platform::overrideModule("vynui", binPath("libvyncoretest_ui.so")); }, E_FAIL},
      {"no stories", [](InitViewTest& t) { t.document.withStories = false; }, E_FAIL},
      {"no change hub", [](InitViewTest& t) { t.document.withHub = false; }, E_FAIL},
      {"no view-event connection", [](InitViewTest& t) { t.ui->connectResult = E_NOINTERFACE; }, E_NOINTERFACE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange(*this);
    QVynView* other = QVynView::create();
    EXPECT_EQ(other->InitView(&shell, &document, &app), c.expected);
    EXPECT_EQ(other->busyCount(), 0);
    EXPECT_EQ(other->notificationHub(), nullptr);
    other->Terminate();
    other->Release();
    // Back to a set-up that works.
    SetViewSelectionFactory(&makeSelection);
    g_selectionResult = S_OK;
    app.globalResult = S_OK;
    platform::overrideModule("vynui", binPath("libvynviewtest_ui.so"));
    document.withStories = true;
    document.withHub = true;
    ui->connectResult = S_OK;
  }
}

TEST_F(InitViewTest, TearDownUndoesTheSetUp) {
  ASSERT_EQ(init(), S_OK);
  FakeLayoutEngine* engine = factory.last();
  ASSERT_NE(engine, nullptr);
  engine->AddRef();
  EXPECT_EQ(view->Terminate(), S_OK);
  EXPECT_EQ(ui->calls.back(), "disconnect");
  EXPECT_EQ(ui->view, static_cast<IUnknown*>(view));
  EXPECT_EQ(engine->log.back(), "Detach");
  engine->Release();
  EXPECT_EQ(app.events.log.back(), "detached 1");
  ASSERT_FALSE(document.hub.removed.empty());
  EXPECT_EQ(document.hub.removed.back(), view->taskPaneListener());
  EXPECT_EQ(control.refs, 1u);
  EXPECT_EQ(sink.refs, 1u);
  EXPECT_EQ(selection.refs, 1u);
  EXPECT_EQ(view->uilControl(), nullptr);
  EXPECT_EQ(view->renderEngine(), nullptr);
  EXPECT_EQ(view->notificationHub(), nullptr);
}

TEST_F(InitViewTest, TaskPaneListenerActsOnlyForTheActiveView) {
  ASSERT_EQ(init(), S_OK);
  IQTextChangeListener* listener = view->taskPaneListener();
  EXPECT_EQ(listener->OnInsert(nullptr), E_NOTIMPL);
  EXPECT_EQ(listener->OnDelete(nullptr), E_NOTIMPL);
  EXPECT_EQ(listener->OnChange(nullptr), E_NOTIMPL);
  EXPECT_EQ(listener->OnReplace(0, 0, 0, 0), E_NOTIMPL);

  FakeSelection notAShell;  // answers no shell interface
  QVynView* other = QVynView::create();
  struct Case {
    const char* name;
    IUnknown* active;
    IUnknown* shell;
    HRESULT expected;
    int shellQueries;
  };
  const Case cases[] = {
      {"no active view", nullptr, &notAShell, S_OK, 0},
      {"another view is active", other, &notAShell, S_OK, 0},
      {"no shell", view, nullptr, E_FAIL, 1},
      {"not a shell application", view, &notAShell, E_NOINTERFACE, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app.activeView = c.active;
    app.shell = c.shell;
    app.shellQueries = 0;
    EXPECT_EQ(listener->OnFormatChange(0), c.expected);
    EXPECT_EQ(app.shellQueries, c.shellQueries);
  }
  app.activeView = nullptr;
  app.shell = nullptr;
  other->Release();
}

}  // namespace
}  // namespace vyn::view
