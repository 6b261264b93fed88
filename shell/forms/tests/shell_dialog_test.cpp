#include "shell/forms/shell_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/metrics.h"
#include "platform/user/queue.h"
#include "shell/app/application.h"
#include "shell/forms/form_registry.h"
#include "shell/forms/main_thread.h"
#include "shell/forms/tests/forms_fakes.h"

namespace shell {
namespace {

using forms_fakes::AnsweringSink;
using forms_fakes::PlainObject;
using forms_fakes::pumpMessages;

constexpr INT kDialogId = 16384;
constexpr UINT kEndWithOk = WM_USER + 7;

std::string g_log;
int g_liveDialogs = 0;
IUnknown* g_dataAtCreation = nullptr;

class TestDialog : public TShellDialog {
 public:
  TestDialog() { ++g_liveDialogs; }
  ~TestDialog() override { --g_liveDialogs; }
  static ShellForm* newInstance() { return new TestDialog; }
  INT dialogId() const override { return kDialogId; }
  using TShellDialog::sendEvent;

 protected:
  void FormCreate() override {
    g_log += "create ";
    IUnknown* data = nullptr;
    GetDataObject(&data);
    g_dataAtCreation = data;
    if (data) data->Release();
    setBounds(100, 100, 300, 200);
  }
  void OnSourceChanged() override { g_log += "source "; }
  void OnDataChanged() override { g_log += "data "; }
  HRESULT DoRefresh() override {
    g_log += "refresh ";
    return S_OK;
  }
  LRESULT formMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override {
    if (message == kEndWithOk) {
      modalForm().modalResult = 1;
      handled = true;
      return 0;
    }
    return TShellDialog::formMessage(message, wParam, lParam, handled);
  }
};

class HookLog final : public IShellLoopHook {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE ContinueLoop(INT, VARIANT_BOOL*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnIdle(INT, VARIANT_BOOL*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnAppActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PreTranslateMessage(MSG*, VARIANT_BOOL*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnModalState(INT state) override {
    states.push_back(state);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE BeforeWait() override { return S_OK; }
  std::vector<INT> states;
};

class ShellDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setShellMainThread();
    RegisterShellDialog(kDialogId, TestDialog::newInstance);
    application.loop().SetLoopHook(&hook);
    g_log.clear();
    g_liveDialogs = 0;
    g_dataAtCreation = nullptr;
    sink.log = &g_log;
  }
  void TearDown() override {
    if (dialog) {
      dialog->SetEventSink(nullptr);
      dialog->Release();
    }
    pumpMessages();
    application.loop().SetLoopHook(nullptr);
    UnregisterShellDialog(kDialogId);
    EXPECT_EQ(g_liveDialogs, 0);
  }
  void create(IUnknown* source, IUnknown* data) {
    ASSERT_EQ(ShowShellDialog(kDialogId, source, data, &sink, 0, &dialog), S_OK);
    form = dynamic_cast<TestDialog*>(dialog);
  }
  Application application;
  HookLog hook;
  AnsweringSink sink;
  IShellDialog* dialog = nullptr;
  TestDialog* form = nullptr;
};

TEST_F(ShellDialogTest, ConstructionCallsTheHooksThenSends793) {
  struct Case {
    bool source, data;
    const char* log;
  } cases[] = {
      {true, true, "create source data refresh event793 "},
      {true, false, "create source refresh event793 "},
      {false, true, "create data refresh event793 "},
      {false, false, "create event793 "},
  };
  PlainObject source, data;
  for (const Case& c : cases) {
    g_log.clear();
    create(c.source ? &source : nullptr, c.data ? &data : nullptr);
    EXPECT_EQ(g_log, c.log);
    EXPECT_EQ(g_dataAtCreation, c.data ? &data : nullptr);
    dialog->SetEventSink(nullptr);
    dialog->Release();
    dialog = nullptr;
    pumpMessages();
  }
  EXPECT_EQ(source.refs, 1u);
  EXPECT_EQ(data.refs, 1u);
}

TEST(PlaceOffRect, ChoosesTheNearestPlacementThatFits) {
  struct Case {
    RECT dialog, avoid;
    bool moves;
    POINT origin;
  } cases[] = {
      {{100, 100, 400, 300}, {150, 150, 400, 260}, true, {100, 260}},  // right 300, below 160
      {{100, 100, 400, 300}, {500, 500, 600, 600}, false, {}},         // no contact
      {{500, 400, 700, 500}, {450, 450, 800, 470}, true, {500, 350}},  // above 50 beats below 70
      {{0, 0, 1024, 768}, {10, 10, 20, 20}, false, {}},                // nothing fits
      {{300, 300, 400, 400}, {350, 200, 500, 500}, true, {250, 300}},  // left 50
  };
  for (const Case& c : cases) {
    const auto origin = placeOffRect(c.dialog, c.avoid, {1024, 768});
    ASSERT_EQ(origin.has_value(), c.moves) << c.dialog.left << "," << c.dialog.top;
    if (origin) {
      EXPECT_EQ(origin->x, c.origin.x);
      EXPECT_EQ(origin->y, c.origin.y);
    }
  }
}

TEST_F(ShellDialogTest, MoveDialogOffRectMovesTheForm) {
  platform::setMonitors({{{0, 0, 1024, 768}, {0, 0, 1024, 728}}});
  create(nullptr, nullptr);
  const RECT avoid{150, 150, 400, 260};
  EXPECT_EQ(dialog->MoveDialogOffRect(&avoid), S_OK);
  RECT now = form->bounds();
  EXPECT_EQ(now.left, 100);
  EXPECT_EQ(now.top, 260);
  EXPECT_EQ(now.right - now.left, 300);
  const RECT far{900, 700, 950, 750};
  EXPECT_EQ(dialog->MoveDialogOffRect(&far), S_OK);
  now = form->bounds();
  EXPECT_EQ(now.top, 260);
  platform::setMonitors({});
}

TEST_F(ShellDialogTest, OnlyTheFirstValidationMessageIsShown) {
  create(nullptr, nullptr);
  registerShellWindowClass(u"TestSheet");
  const HWND sheet0 = CreateWindowExW(0, u"TestSheet", u"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, form->handle(),
                                      nullptr, nullptr, nullptr);
  const HWND sheet1 = CreateWindowExW(0, u"TestSheet", u"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, form->handle(),
                                      nullptr, nullptr, nullptr);
  const HWND edit0 = CreateWindowExW(0, u"TestSheet", u"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, sheet0, nullptr,
                                     nullptr, nullptr);
  const HWND edit1 = CreateWindowExW(0, u"TestSheet", u"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, sheet1, nullptr,
                                     nullptr, nullptr);
  auto pages = std::make_shared<ShellPageControl>();
  pages->pages = {{sheet0}, {sheet1}};
  int changes = 0;
  pages->onChange = [&] { ++changes; };
  form->SetTabsControl(pages);
  form->setVisible(true);

  EXPECT_TRUE(form->ValidateShellDialog());
  form->SetControlError(edit1, u"Too large");
  form->SetControlError(edit0, u"Not a number");
  form->SetControlError(edit1, u"Enter a value between 1 and 10");
  ASSERT_EQ(form->controlErrors().size(), 2u);
  platform::takeMessageBoxCalls();
  EXPECT_FALSE(form->ValidateShellDialog());
  const auto calls = platform::takeMessageBoxCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, u"Enter a value between 1 and 10");
  EXPECT_EQ(calls[0].type & 0xF0, MB_ICONWARNING);
  EXPECT_EQ(pages->activePage, 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(GetFocus(), edit1);

  form->ClearControlError(edit1);
  form->ClearControlError(edit0);
  EXPECT_TRUE(form->ValidateShellDialog());
  EXPECT_TRUE(platform::takeMessageBoxCalls().empty());
}

TEST_F(ShellDialogTest, WatchedControlsAreCounted) {
  create(nullptr, nullptr);
  const HWND control = reinterpret_cast<HWND>(0x1234);
  EXPECT_FALSE(form->IsWatchedControl(control));
  form->AddWatchedControl(control);
  EXPECT_TRUE(form->IsWatchedControl(control));
  form->RemoveWatchedControl(control);
  EXPECT_FALSE(form->IsWatchedControl(control));
}

TEST_F(ShellDialogTest, TabsIgnoreIndicesAtOrAboveTheCount) {
  create(nullptr, nullptr);
  auto pages = std::make_shared<ShellPageControl>();
  pages->pages.resize(3);
  int changes = 0;
  pages->onChange = [&] { ++changes; };
  form->SetTabsControl(pages);
  IShellDialogHost* host = nullptr;
  ASSERT_EQ(dialog->QueryInterface(IID_IShellDialogHost, reinterpret_cast<void**>(&host)), S_OK);
  IShellTabs* tabs = nullptr;
  ASSERT_EQ(host->GetTabs(&tabs), S_OK);
  struct Case {
    INT index;
    int active;
    int changes;
  } cases[] = {{3, 0, 0}, {-1, 0, 0}, {2, 2, 1}, {4, 2, 1}, {1, 1, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(tabs->SetActiveTab(c.index), S_OK);
    EXPECT_EQ(pages->activePage, c.active) << c.index;
    EXPECT_EQ(changes, c.changes) << c.index;
  }
  EXPECT_EQ(tabs->SetTabEnabled(2, VARIANT_FALSE), S_OK);
  EXPECT_FALSE(pages->pages[2].enabled);
  EXPECT_EQ(tabs->SetTabVisible(3, VARIANT_FALSE), S_OK);
  EXPECT_EQ(tabs->SetTabVisible(0, VARIANT_FALSE), S_OK);
  EXPECT_FALSE(pages->pages[0].tabVisible);
  form->SetTabsControl(nullptr);
  pages.reset();
  EXPECT_EQ(tabs->SetActiveTab(0), S_OK);  // the control is gone
  tabs->Release();
  host->Release();
}

TEST_F(ShellDialogTest, ShowModalOnAVisibleDialogFailsButTellsTheHook) {
  create(nullptr, nullptr);
  dialog->SetVisible(VARIANT_TRUE);
  EXPECT_EQ(dialog->ShowModal(), static_cast<HRESULT>(0x80004005));
  EXPECT_EQ(hook.states, (std::vector<INT>{-1, 0}));
}

TEST_F(ShellDialogTest, ShowModalRunsUntilTheModalResult) {
  create(nullptr, nullptr);
  PostMessageW(form->handle(), kEndWithOk, 0, 0);
  EXPECT_EQ(dialog->ShowModal(), 1);
  EXPECT_EQ(hook.states, (std::vector<INT>{-1, 0}));
  EXPECT_EQ(form->modalWindowList(), nullptr);
  VARIANT_BOOL visible = VARIANT_TRUE;
  dialog->GetVisible(&visible);
  EXPECT_EQ(visible, VARIANT_FALSE);
}

TEST_F(ShellDialogTest, ModalControlOutsideARunFailsAndResumeStillEndsWithMinusOne) {
  create(nullptr, nullptr);
  IShellDialogModal* modal = nullptr;
  ASSERT_EQ(dialog->QueryInterface(IID_IShellDialogModal, reinterpret_cast<void**>(&modal)), S_OK);
  sink.events.clear();
  EXPECT_EQ(modal->SuspendModal(1, 2), E_FAIL);
  EXPECT_EQ(modal->ResumeModal(1, 2), E_FAIL);
  EXPECT_EQ(hook.states, (std::vector<INT>{0, -1}));
  sink.answers[788] = 5;
  EXPECT_EQ(modal->SignalModal(3, 4), 5);
  ASSERT_NE(sink.last(788), nullptr);
  EXPECT_EQ(sink.last(788)->argument1, 3u);
  EXPECT_EQ(sink.last(788)->argument2, 4u);
  EXPECT_EQ(sink.last(786), nullptr);
  EXPECT_EQ(sink.last(787), nullptr);
  modal->Release();
}

// Suspends and resumes the run from inside it, then ends it.
class SuspendingSink final : public IGeneralEvent {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE OnEvent(IUnknown*, DWORD id, ULONG_PTR, ULONG_PTR) override {
    if (id == 786) otherEnabledWhileSuspended = IsWindowEnabled(other) != FALSE;
    if (id == 787) otherEnabledAfterResume = IsWindowEnabled(other) != FALSE;
    return id == 786 ? 11 : 0;
  }
  HWND other = nullptr;
  bool otherEnabledWhileSuspended = false;
  bool otherEnabledAfterResume = true;
};

TEST_F(ShellDialogTest, SuspendAndResumeHandTheScreenBackAndTakeItAgain) {
  registerShellWindowClass(u"TestTopLevel");
  const HWND other = CreateWindowExW(0, u"TestTopLevel", u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 50, 50,
                                     nullptr, nullptr, nullptr, nullptr);
  SuspendingSink suspending;
  suspending.other = other;
  create(nullptr, nullptr);
  dialog->SetEventSink(&suspending);
  IShellDialogModal* modal = nullptr;
  dialog->QueryInterface(IID_IShellDialogModal, reinterpret_cast<void**>(&modal));
  HRESULT suspended = 0, resumed = 0;
  form->setName(u"dlg");
  // Runs inside the modal loop.
  struct Inside {
    IShellDialogModal* modal;
    HRESULT* suspended;
    HRESULT* resumed;
    HWND form;
  } inside{modal, &suspended, &resumed, form->handle()};
  ::SetTimer(form->handle(), 99, 1, nullptr);
  application.loop().routeMessage = [&](MSG& message) {
    if (message.message != WM_TIMER || message.wParam != 99) return false;
    ::KillTimer(inside.form, 99);
    *inside.suspended = inside.modal->SuspendModal(0, 0);
    *inside.resumed = inside.modal->ResumeModal(0, 0);
    PostMessageW(inside.form, kEndWithOk, 0, 0);
    return true;
  };
  EXPECT_EQ(dialog->ShowModal(), 1);
  application.loop().routeMessage = nullptr;
  EXPECT_EQ(suspended, 11);
  EXPECT_EQ(resumed, S_OK);
  EXPECT_TRUE(suspending.otherEnabledWhileSuspended);
  EXPECT_FALSE(suspending.otherEnabledAfterResume);
  EXPECT_TRUE(IsWindowEnabled(other));
  EXPECT_EQ(hook.states, (std::vector<INT>{-1, 0, -1, 0}));
  modal->Release();
  dialog->SetEventSink(nullptr);
  DestroyWindow(other);
}

}  // namespace
}  // namespace shell
