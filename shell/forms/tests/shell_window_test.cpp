#include "shell/forms/shell_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "platform/base/sync.h"
#include "platform/user/file_drop.h"
#include "shell/app/shell_application.h"
#include "shell/forms/form_registry.h"
#include "shell/forms/main_thread.h"
#include "shell/forms/tests/forms_fakes.h"
#include "shell/forms/window_list.h"
#include "shell/views/shell_control.h"

namespace shell {
namespace {

using forms_fakes::AnsweringSink;
using forms_fakes::pumpMessages;

int g_liveWindows = 0;
int g_destructions = 0;

class DocumentWindow : public TShellWindow {
 public:
  DocumentWindow() { ++g_liveWindows; }
  ~DocumentWindow() override {
    --g_liveWindows;
    ++g_destructions;
  }
  static ShellForm* newInstance() { return new DocumentWindow; }
  INT windowId() const override { return 4096; }

 protected:
  void FormCreate() override { setBounds(10, 20, 400, 300); }
  // Document windows go away when closed.
  CloseAction defaultCloseAction() const override { return CloseAction::Free; }
};

class ShellWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setShellMainThread();
    RegisterShellWindowClass(4096, DocumentWindow::newInstance);
    g_liveWindows = 0;
    g_destructions = 0;
  }
  void TearDown() override {
    UnregisterShellWindowClass(4096);
    pumpMessages();
    EXPECT_EQ(g_liveWindows, 0);
  }
  IShellWindow* create(std::u16string_view name, IGeneralEvent* sink = nullptr) {
    IShellWindow* window = nullptr;
    EXPECT_EQ(CreateShellWindow(4096, nullptr, sink, 0, windows.manager(), &window), S_OK);
    if (window) dynamic_cast<ShellForm*>(window)->setName(std::u16string(name));
    return window;
  }
  TROShellWindows windows;
};

TEST_F(ShellWindowTest, ListKeepsActivationOrderAndTheActiveWindow) {
  IShellWindow* first = create(u"Doc1");
  IShellWindow* second = create(u"Doc2");
  IShellWindow* active = nullptr;
  windows.GetActiveWindow(&active);
  EXPECT_EQ(active, first);
  if (active) active->Release();

  windows.SetActiveWindow(first);
  EXPECT_EQ(windows.IndexOf(first), 1);
  EXPECT_EQ(windows.IndexOf(second), 0);
  windows.SetActiveWindow(second);
  EXPECT_EQ(windows.IndexOf(second), 1);

  windows.RemoveWindow(second);
  windows.GetActiveWindow(&active);
  EXPECT_EQ(active, nullptr);
  windows.AddWindow(second);

  struct Case {
    const char16_t* name;
    INT index;
  } cases[] = {{u"doc1", 0}, {u"DOC2", 1}, {u"Doc3", -1}, {u"", -1}};
  for (const Case& c : cases) EXPECT_EQ(windows.IndexOfName(c.name), c.index) << std::string(c.name, c.name + 4);

  EXPECT_EQ(windows.IndexOf(nullptr), -1);
  IShellWindow* item = nullptr;
  EXPECT_EQ(windows.GetItem(2, &item), E_UNEXPECTED);
  EXPECT_EQ(item, nullptr);
  first->Release();
  second->Release();
  pumpMessages();
  INT count = -1;
  windows.GetCount(&count);
  EXPECT_EQ(count, 0);
}

TEST_F(ShellWindowTest, ActivationMovesTheWindowToTheEndAndSends770) {
  AnsweringSink sink;
  IShellWindow* first = create(u"A", &sink);
  IShellWindow* second = create(u"B", &sink);
  SendMessageW(first->GetHandle(), WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(windows.IndexOf(first), 1);
  ASSERT_NE(sink.last(770), nullptr);
  EXPECT_EQ(sink.last(770)->sender, static_cast<IUnknown*>(first));
  VARIANT_BOOL active = VARIANT_FALSE;
  first->GetActive(&active);
  EXPECT_EQ(active, VARIANT_TRUE);
  second->GetActive(&active);
  EXPECT_EQ(active, VARIANT_FALSE);
  first->Release();
  second->Release();
  pumpMessages();
}

// A document window whose creation handler makes two pages of views.
class PagedWindow : public TShellWindow {
 public:
  static ShellForm* newInstance() { return new PagedWindow; }
  INT windowId() const override { return 4097; }
  std::unique_ptr<TViewContainer> container;
  std::unique_ptr<TViewPage> first, second;
  std::unique_ptr<TShellControl> one, two;

 protected:
  void FormCreate() override {
    container = std::make_unique<TViewContainer>(handle());
    first = std::make_unique<TViewPage>(container->nodeWindow(), u"First");
    second = std::make_unique<TViewPage>(container->nodeWindow(), u"Second");
    one = std::make_unique<TShellControl>(first->nodeWindow(), u"One");
    two = std::make_unique<TShellControl>(second->nodeWindow(), u"Two");
    two->SetNoFocus(true);  // while loading: kept
  }
  void BeforeDestruction() override {
    two.reset();
    one.reset();
    second.reset();
    first.reset();
    container.reset();
    TShellWindow::BeforeDestruction();
  }
};

TEST_F(ShellWindowTest, TheFormLoadsItsViewsAfterItsCreationHandler) {
  RegisterShellWindowClass(4097, PagedWindow::newInstance);
  IShellWindow* window = nullptr;
  ASSERT_EQ(CreateShellWindow(4097, nullptr, nullptr, 0, windows.manager(), &window), S_OK);
  auto* paged = dynamic_cast<PagedWindow*>(window);
  ASSERT_NE(paged, nullptr);
  EXPECT_FALSE(paged->one->loading());
  EXPECT_EQ(paged->container->PageIndex(), 0);
  EXPECT_TRUE(paged->two->NoFocus());
  paged->two->SetNoFocus(false);  // loaded: ignored
  EXPECT_TRUE(paged->two->NoFocus());
  paged->second->Activate();
  EXPECT_EQ(paged->container->PageIndex(), 1);
  window->Release();
  pumpMessages();
  UnregisterShellWindowClass(4097);
}

TEST_F(ShellWindowTest, ViewsOnTheWindowFindItAsTheirForm) {
  IShellWindow* window = create(u"A");
  {
    TShellControl view(window->GetHandle(), u"Slide_View");
    TShellControl nested(view.handle());
    for (TShellControl* control : {&view, &nested}) {
      IShellBaseCtrl* form = nullptr;
      ASSERT_EQ(control->GetParentShellCtrl(&form), S_OK);
      EXPECT_EQ(form, static_cast<IShellBaseCtrl*>(window));
      form->Release();
    }
  }
  window->Release();
  pumpMessages();
}

TEST_F(ShellWindowTest, ResizeAndMoveSendThePreviousBounds) {
  AnsweringSink sink;
  IShellWindow* window = create(u"A", &sink);
  sink.events.clear();
  window->SetWidth(500);
  ASSERT_NE(sink.last(776), nullptr);
  EXPECT_EQ(sink.last(776)->argument1, 400u);
  EXPECT_EQ(sink.last(776)->argument2, 300u);
  EXPECT_EQ(sink.last(781), nullptr);
  window->SetLeft(50);
  ASSERT_NE(sink.last(781), nullptr);
  EXPECT_EQ(sink.last(781)->argument1, 10u);
  EXPECT_EQ(sink.last(781)->argument2, 20u);
  INT width = 0;
  window->GetWidth(&width);
  EXPECT_EQ(width, 500);
  window->Release();
  pumpMessages();
}

TEST_F(ShellWindowTest, CloseFollowsTheSinksAnswers) {
  struct Case {
    HRESULT answer783;
    HRESULT answer784;
    bool exists;
    INT state;
  } cases[] = {
      {1, 0, true, 0},   // kept open by the close query
      {2, 3, true, 1},   // minimised instead of freed
      {0, 2, true, 0},   // hidden
      {0, 0, false, 0},  // the form's own decision: freed
  };
  for (const Case& c : cases) {
    AnsweringSink sink;
    sink.answers = {{783, c.answer783}, {784, c.answer784}};
    IShellWindow* window = create(u"A", &sink);
    window->SetVisible(VARIANT_TRUE);
    window->Close();
    ASSERT_NE(sink.last(783), nullptr);
    EXPECT_EQ(sink.last(783)->argument1, 2u);
    if (c.answer783 != 1) {
      ASSERT_NE(sink.last(784), nullptr);
      EXPECT_EQ(sink.last(784)->argument1, 0u);  // free
    } else {
      EXPECT_EQ(sink.last(784), nullptr);
    }
    MSG release{};
    const bool releasing = PeekMessageW(&release, window->GetHandle(), kFormReleaseMessage, kFormReleaseMessage,
                                        PM_NOREMOVE) != FALSE;
    EXPECT_EQ(releasing, !c.exists) << c.answer783 << "/" << c.answer784;
    INT state = -1;
    window->GetWindowState(&state);
    EXPECT_EQ(state, c.state);
    VARIANT_BOOL visible = VARIANT_FALSE;
    window->GetVisible(&visible);
    EXPECT_EQ(visible == VARIANT_TRUE, c.answer784 != 2);  // only hiding hides
    window->Release();
    pumpMessages();
    EXPECT_EQ(g_liveWindows, 0);
  }
}

// Takes and drops a reference of the window while it is being destroyed.
class ReleasingSink final : public IGeneralEvent {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE OnEvent(IUnknown* sender, DWORD id, ULONG_PTR, ULONG_PTR) override {
    if (id == 794) {
      sender->AddRef();
      releasedTo = sender->Release();
      destructionsSeen = g_destructions;
    }
    return 0;
  }
  ULONG releasedTo = 0;
  int destructionsSeen = -1;
};

TEST_F(ShellWindowTest, CountedWindowIsFreedByTheDeferredReleaseOnce) {
  ReleasingSink sink;
  IShellWindow* window = create(u"A", &sink);
  auto* counted = dynamic_cast<TShellWindow*>(window);
  EXPECT_EQ(counted->refCount(), 1);
  IShellRefCounted* marker = nullptr;
  EXPECT_EQ(window->QueryInterface(IID_IShellRefCounted, reinterpret_cast<void**>(&marker)), S_OK);
  marker->Release();
  EXPECT_EQ(window->Release(), 0u);
  EXPECT_EQ(counted->refCount(), kShellFreedCount);
  EXPECT_EQ(g_liveWindows, 1);  // not at once
  pumpMessages();
  EXPECT_EQ(g_liveWindows, 0);
  EXPECT_EQ(g_destructions, 1);
  EXPECT_EQ(sink.releasedTo, static_cast<ULONG>(kShellFreedCount));
  EXPECT_EQ(sink.destructionsSeen, 0);
}

TEST_F(ShellWindowTest, TimersGetNewIdsAndEvent791NamesTheOneThatFired) {
  AnsweringSink sink;
  IShellWindow* window = create(u"A", &sink);
  IShellTimer* timer = nullptr;
  ASSERT_EQ(window->QueryInterface(IID_IShellTimer, reinterpret_cast<void**>(&timer)), S_OK);
  UINT first = 0, second = 0;
  EXPECT_EQ(timer->SetTimer(&first, 5), 0);
  EXPECT_EQ(first, 1u);
  EXPECT_EQ(timer->SetTimer(&first, 5), 0);  // stops timer 1
  EXPECT_EQ(first, 2u);
  EXPECT_EQ(timer->SetTimer(&second, 7), 0);
  EXPECT_EQ(second, 3u);
  std::set<ULONG_PTR> fired;
  for (int i = 0; i < 200 && fired.size() < 2; ++i) {
    Sleep(2);
    pumpMessages();
    for (const auto& event : sink.events) {
      if (event.id == 791) fired.insert(event.argument1);
    }
  }
  EXPECT_EQ(fired, (std::set<ULONG_PTR>{2, 3}));
  EXPECT_EQ(timer->KillTimer(&first), 0);
  EXPECT_EQ(first, 0u);
  timer->KillTimer(&second);
  UINT third = 0;
  timer->SetTimer(&third, 1000);
  EXPECT_EQ(third, 4u);  // never reused
  timer->KillTimer(&third);
  timer->Release();
  window->Release();
  pumpMessages();
}

TEST_F(ShellWindowTest, DroppedFilesReachTheApplicationsSink) {
  Application application;
  TShellApplication* shellApp = TShellApplication::Create(application, nullptr);
  setShellFormsApplication(shellApp);
  AnsweringSink applicationSink;
  shellApp->SetNotifySink(&applicationSink);
  AnsweringSink windowSink;
  IShellWindow* window = create(u"A", &windowSink);
  ASSERT_EQ(platform::deliverFileDrop(window->GetHandle(), {5, 5}, {u"/tmp/a.vyn", u"/tmp/\u4e2d.vyn"}),
            window->GetHandle());
  pumpMessages();
  const auto* event = applicationSink.last(795);
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->sender, static_cast<IUnknown*>(window));
  EXPECT_EQ(event->files, (std::vector<std::u16string>{u"/tmp/a.vyn", u"/tmp/\u4e2d.vyn"}));
  EXPECT_EQ(windowSink.last(795), nullptr);
  window->Release();
  pumpMessages();
  setShellFormsApplication(nullptr);
  shellApp->SetNotifySink(nullptr);
  shellApp->Release();
}

}  // namespace
}  // namespace shell
