#include "shell/app/shell_application.h"

#include <gtest/gtest.h>

#include "platform/user/message_box.h"
#include "platform/user/queue.h"
#include "shell/app/tests/shell_fakes.h"

namespace shell {
namespace {

using testing_fakes::FakeActionTarget;
using testing_fakes::RecordingHook;
using testing_fakes::RecordingSink;

void drainQueue() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
}

class ShellApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drainQueue();
    shellApp = TShellApplication::Create(application, nullptr);
  }
  void TearDown() override {
    shellApp->SetNotifySink(nullptr);
    shellApp->SetActionTarget(nullptr);
    shellApp->SetLoopHook(nullptr);
    EXPECT_EQ(shellApp->Release(), 0u);
    drainQueue();
  }
  Application application;
  TShellApplication* shellApp = nullptr;
  RecordingSink sink;
  FakeActionTarget target;
};

TEST_F(ShellApplicationTest, QuitRefusedByATerminateProcedureChangesNothing) {
  struct Case {
    bool refuse;
    HRESULT result;
    bool quitPosted;
    bool keepsObjects;
  };
  for (const Case c : {Case{true, S_FALSE, false, true}, Case{false, S_OK, true, false}}) {
    drainQueue();
    application.terminateProcs = {[] { return true; }, [&c] { return !c.refuse; }};
    shellApp->SetNotifySink(&sink);
    shellApp->SetActionTarget(&target);
    EXPECT_EQ(shellApp->Quit(), c.result);
    IGeneralEvent* heldSink = nullptr;
    shellApp->GetNotifySink(&heldSink);
    IActionTarget* heldTarget = nullptr;
    shellApp->GetActionTarget(&heldTarget);
    EXPECT_EQ(heldSink != nullptr, c.keepsObjects);
    EXPECT_EQ(heldTarget != nullptr, c.keepsObjects);
    if (heldSink) heldSink->Release();
    if (heldTarget) heldTarget->Release();
    MSG message{};
    bool sawQuit = false;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) sawQuit |= message.message == WM_QUIT;
    EXPECT_EQ(sawQuit, c.quitPosted);
  }
  EXPECT_EQ(sink.refs, 1u);
  EXPECT_EQ(target.refs, 1u);
}

TEST_F(ShellApplicationTest, QueriesAndFixedAnswers) {
  VARIANT_BOOL answer = VARIANT_TRUE;
  EXPECT_EQ(shellApp->QueryHook(5, &answer), S_OK);
  EXPECT_EQ(answer, VARIANT_FALSE);
  shellApp->queryHandler = [](VARIANT_BOOL& value, INT id) { value = id == 7 ? VARIANT_TRUE : VARIANT_FALSE; };
  shellApp->QueryHook(7, &answer);
  EXPECT_EQ(answer, VARIANT_TRUE);
  std::vector<std::pair<bool, INT>> notified;
  shellApp->notifyHandler = [&](bool flag, INT id) { notified.emplace_back(flag, id); };
  shellApp->NotifyHook(3, VARIANT_TRUE);
  EXPECT_EQ(notified, (std::vector<std::pair<bool, INT>>{{true, 3}}));

  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(shellApp->QueryInterface(IID_IActionTarget, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  shellApp->SetActionTarget(&target);
  ASSERT_EQ(shellApp->QueryInterface(IID_IActionTarget, &object), S_OK);
  EXPECT_EQ(object, static_cast<IActionTarget*>(&target));
  target.Release();
  for (const IID& iid : {IID_IShellLoopHookHost, IID_IQClipboardService, IID_IShellApplication, IID_IShellBaseCtrl}) {
    ASSERT_EQ(shellApp->QueryInterface(iid, &object), S_OK);
    static_cast<IUnknown*>(object)->Release();
  }
  EXPECT_EQ(shellApp->QueryInterface(IID_IExceptionsManager, &object), E_NOINTERFACE);

  EXPECT_EQ(shellApp->ArrangeWindows(0), S_FALSE);  // no main form
  application.mainForm = application.handle();
  std::vector<INT> arranged;
  shellApp->arrangeWindows = [&](INT kind) { arranged.push_back(kind); };
  EXPECT_EQ(shellApp->ArrangeWindows(4), S_FALSE);
  EXPECT_EQ(shellApp->ArrangeWindows(2), S_OK);
  EXPECT_EQ(arranged, std::vector<INT>{2});
  application.mainForm = nullptr;

  IUnknown* reserved = reinterpret_cast<IUnknown*>(1);
  EXPECT_EQ(shellApp->GetReserved(&reserved), S_OK);
  EXPECT_EQ(reserved, nullptr);
  EXPECT_EQ(shellApp->GetHandle(), application.handle());
  shellApp->SetTitle(u"Title");
  BSTR title = nullptr;
  shellApp->GetTitle(&title);
  EXPECT_EQ(std::u16string(title), u"Title");
  SysFreeString(title);
  platform::scriptMessageBoxAnswers({IDCANCEL});
  EXPECT_EQ(shellApp->ShowMessageBox(u"text", nullptr, MB_OKCANCEL), IDCANCEL);
  const auto boxes = platform::takeMessageBoxCalls();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, u"Title");
  shellApp->SetCursor(-19);
  INT cursor = 0;
  shellApp->GetCursor(&cursor);
  EXPECT_EQ(cursor, -19);
}

TEST_F(ShellApplicationTest, ApplicationEventsReachTheSinkThenTheHook) {
  std::string log;
  int savedActivations = 0;
  // A handler installed before the object took the events still runs first.
  shellApp->Release();
  application.events.OnActivate = [&] {
    ++savedActivations;
    log += "saved ";
  };
  shellApp = TShellApplication::Create(application, nullptr);
  RecordingHook hook;
  hook.log = &log;
  sink.log = &log;
  shellApp->SetNotifySink(&sink);
  shellApp->SetLoopHook(&hook);
  application.activate();
  EXPECT_EQ(log, "saved event770 hookActivate ");
  application.deactivate();
  application.minimize();
  INT state = 0;
  shellApp->GetState(&state);
  EXPECT_EQ(state, 1);
  shellApp->SetState(0);
  ASSERT_EQ(sink.events.size(), 4u);
  EXPECT_EQ(sink.events[1].id, 771u);
  EXPECT_EQ(sink.events[2].id, 785u);
  EXPECT_EQ(sink.events[2].argument1, 1u);
  EXPECT_EQ(sink.events[3].id, 785u);
  EXPECT_EQ(sink.events[3].argument1, 0u);
  EXPECT_EQ(sink.events[0].sender, static_cast<IShellApplication*>(shellApp));
  EXPECT_EQ(savedActivations, 1);
}

TEST_F(ShellApplicationTest, IdlePassesSendTheDoneFlagsAddress) {
  shellApp->SetNotifySink(&sink);
  application.loop().waitMessage = [] {};
  application.loop().ShellIdle();
  ASSERT_EQ(sink.events.size(), 1u);
  EXPECT_EQ(sink.events[0].id, 769u);
  EXPECT_NE(sink.events[0].argument2, 0u);
  // A sink that clears Done stops the handlers added before the object.
  int earlier = 0;
  shellApp->Release();
  application.loop().idleHandlers().AddAppEventHandler([](void* count, void*, bool&) { ++*static_cast<int*>(count); },
                                                       &earlier);
  shellApp = TShellApplication::Create(application, nullptr);
  shellApp->SetNotifySink(&sink);
  sink.clearDone = true;
  application.loop().ShellIdle();
  EXPECT_EQ(earlier, 0);
  sink.clearDone = false;
  application.loop().ShellIdle();
  EXPECT_EQ(earlier, 1);
}

TEST_F(ShellApplicationTest, FlushMessagesEmptiesOnlyThatWindow) {
  HWND other = CreateWindowExW(0, u"TApplication", nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  for (UINT i = 0; i < 3; ++i) PostMessageW(application.handle(), WM_USER + i, 0, 0);
  PostMessageW(other, WM_USER, 0, 0);
  EXPECT_EQ(shellApp->FlushMessages(application.handle()), S_OK);
  MSG message;
  EXPECT_FALSE(PeekMessageW(&message, application.handle(), 0, 0, PM_NOREMOVE));
  EXPECT_TRUE(PeekMessageW(&message, other, 0, 0, PM_REMOVE));
  DestroyWindow(other);
}

TEST_F(ShellApplicationTest, OpenFilesGoToTheSinkAsROStrings) {
  EXPECT_FALSE(shellApp->sendOpenFiles({u"a.vyn"}));  // no sink yet
  shellApp->SetNotifySink(&sink);
  EXPECT_TRUE(shellApp->sendOpenFiles({u"a.vyn", u"\u4E2D.vyn"}));
  ASSERT_EQ(sink.events.size(), 1u);
  EXPECT_EQ(sink.events[0].id, 795u);
  EXPECT_EQ(sink.events[0].files, (std::vector<std::u16string>{u"a.vyn", u"\u4E2D.vyn"}));
  EXPECT_EQ(sink.events[0].argument2, 0u);
}

TEST_F(ShellApplicationTest, TaskPaneAreaNotification) {
  int panes = 0;
  shellApp->notifyTaskPaneArea(reinterpret_cast<ULONG_PTR>(&panes), true);  // no sink: nothing
  shellApp->SetNotifySink(&sink);
  shellApp->notifyTaskPaneArea(reinterpret_cast<ULONG_PTR>(&panes), true);
  shellApp->notifyTaskPaneArea(reinterpret_cast<ULONG_PTR>(&panes), false);
  ASSERT_EQ(sink.events.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(sink.events[i].id, 796u);
    EXPECT_EQ(sink.events[i].argument1, reinterpret_cast<ULONG_PTR>(&panes));
    EXPECT_EQ(sink.events[i].argument2, i == 0 ? 1u : 0u);
  }
}

}  // namespace
}  // namespace shell
