#include "writer/ui/application_event_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "writer/ui/string_list.h"
#include "writer/ui/task_pane_event_sink.h"
#include "writer/ui/tests/automation_fakes.h"
#include "writer/ui/tests/core_fakes.h"
#include "writer/ui/tests/shell_fakes.h"

namespace {

constexpr DWORD code(DWORD commandId, DWORD propertyId) { return propertyId << 16 | commandId; }
constexpr ULONG_PTR kUntouched = 0x5A5A5A5A;

// One application connected to a shell with a main window and two panes.
class ConnectedApplication : public ::testing::Test {
 protected:
  void SetUp() override {
    shell.list.panes = {&newDocumentPane, &stylesPane};
    shell.mainWindow = &mainWindow;
    application.shell = &shell;
    application.automation = &automationApp;
    automationApp.objects[u"Documents"] = &documents;
    documents.methods = {u"Open", u"Visible"};  // a method and its named argument
    documents.longs[u"Count"] = 0;
    global.host = &application;
  }
  void TearDown() override { DestroyCmdDispatchers(&application); }

  HRESULT connect(IUnknown* withGlobal) {
    DWORD cookie = 0;
    HRESULT hr = _TxConnectAppEvent(&application, withGlobal, &cookie);
    lastCookie = cookie;
    return hr;
  }
  // The sink the shell keeps as its notification sink.
  ApplicationEventSink* sink() {
    IActionTarget* target = nullptr;
    shell.notifySink.object->QueryInterface(IID_IActionTarget, reinterpret_cast<void**>(&target));
    target->Release();
    return static_cast<ApplicationEventSink*>(target);
  }
  HRESULT read(DWORD commandId, DWORD propertyId, ULONG_PTR* value, const GUID* group = nullptr) {
    *value = kUntouched;
    VARIANT slot;
    VariantInit(&slot);
    *reinterpret_cast<ULONG_PTR*>(&slot) = kUntouched;
    HRESULT hr = sink()->TransferProperty(group, code(commandId, propertyId), 0, &slot);
    *value = *reinterpret_cast<ULONG_PTR*>(&slot);
    return hr;
  }
  void enterPrintPreview() {
    view.automation.longs[u"Type"] = kViewTypePrintPreview;
    application.view = &view;
  }

  FakePane newDocumentPane{kNewDocumentPane};
  FakePane stylesPane{kStylesPane};
  FakeShell shell;
  // Goes before the shell: it holds the sink, which holds the shell.
  FakeMainWindow mainWindow;
  FakeAutomation automationApp;
  FakeAutomation documents;
  FakeView view;
  FakeApplication application;
  FakeUilGlobal global;
  DWORD lastCookie = 0;
};

TEST_F(ConnectedApplication, ConnectionHandsTheSinkToTheShellWindowPanesAndGlobal) {
  ASSERT_EQ(connect(global.self()), S_OK);
  EXPECT_EQ(lastCookie, 1u);
  EXPECT_EQ(mainWindow.state, SHELL_WINDOW_MAXIMISED);
  ASSERT_NE(shell.notifySink.object, nullptr);
  ApplicationEventSink* connected = sink();
  EXPECT_EQ(mainWindow.source.object, static_cast<IUnknown*>(static_cast<IActionTarget*>(connected)));
  EXPECT_EQ(mainWindow.eventSink.object, shell.notifySink.object);
  EXPECT_EQ(global.entries[kAppCommandTargetKey], static_cast<IUnknown*>(static_cast<IActionTarget*>(connected)));
  EXPECT_EQ(shell.attachCalls, 1);
  EXPECT_EQ(shell.attached, nullptr);
  // Every pane got the one task-pane sink, and the sink forwards to it.
  ASSERT_NE(newDocumentPane.eventSink, nullptr);
  EXPECT_EQ(newDocumentPane.eventSink, stylesPane.eventSink);
  EXPECT_EQ(connected->taskPaneSink, newDocumentPane.eventSink);
  EXPECT_EQ(connected->previewCommands,
            (std::vector<DWORD>{5001, 5002, 5003, 5004, 42020, 42007, 1002, 1001}));
}

TEST_F(ConnectedApplication, NullGlobalFailsAfterTheTableWasBuilt) {
  EXPECT_EQ(connect(nullptr), E_INVALIDARG);
  EXPECT_EQ(lastCookie, 0u);
  EXPECT_EQ(_TxGetCmdDispatcher(&application, 1)->commands().size(), 23u);
  EXPECT_EQ(_TxGetCmdDispatcher(&application, 0)->commands().size(), 212u);
  EXPECT_EQ(shell.notifySink.object, nullptr);
  EXPECT_EQ(mainWindow.state, 0);
}

TEST_F(ConnectedApplication, ConnectionFailuresComeBackInOrder) {
  struct Case {
    const char* name;
    bool withShell, withCommands, withWindow;
    HRESULT expected;
  };
  for (const Case& c : {Case{"no shell", false, true, true, E_FAIL},
                        Case{"no command service", true, false, true, E_NOINTERFACE},
                        Case{"no main window", true, true, false, E_NOTIMPL}}) {
    SCOPED_TRACE(c.name);
    application.shell = c.withShell ? &shell : nullptr;
    global.withCommands = c.withCommands;
    shell.mainWindow = c.withWindow ? &mainWindow : nullptr;
    EXPECT_EQ(connect(global.self()), c.expected);
    EXPECT_EQ(global.entries.count(kAppCommandTargetKey), 0u);
    EXPECT_EQ(_TxGetCmdDispatcher(&application, 1)->commands().size(), 23u);
    shell.notifySink.reset(nullptr);
  }
}

TEST_F(ConnectedApplication, SecondConnectionAddsNothingAndGetsItsOwnList) {
  ASSERT_EQ(connect(global.self()), S_OK);
  ApplicationEventSink* first = sink();
  first->AddRef();
  ASSERT_EQ(connect(global.self()), S_OK);
  ApplicationEventSink* second = sink();
  EXPECT_NE(first, second);
  EXPECT_EQ(_TxGetCmdDispatcher(&application, 1)->commands().size(), 23u);
  EXPECT_EQ(_TxGetCmdDispatcher(&application, 0)->commands().size(), 212u);
  EXPECT_EQ(second->previewCommands.size(), 8u);
  EXPECT_EQ(first->previewCommands.size(), 8u);
  first->Release();
}

TEST_F(ConnectedApplication, QueryStatusByGroup) {
  ASSERT_EQ(connect(global.self()), S_OK);
  const GUID other = {0x00020001, 0, 0x4583, {0xA6, 0xCE, 0x16, 0xD4, 0xFC, 0x87, 0xA9, 0xA8}};
  struct Case {
    const GUID* group;
    DWORD status;
    HRESULT answer;
  };
  for (const Case& c : {Case{&kGroupHotkey, 7, S_OK}, Case{&other, 5, S_OK}, Case{&kGroupObject, 5, S_OK},
                        Case{&kGroupRuler, 0, CMDRES_OTHER_GROUP},
                        Case{&kGroupLocalHotkeys, 0, CMDRES_OTHER_GROUP}}) {
    DWORD status = 99;
    EXPECT_EQ(sink()->QueryStatus(c.group, &status), c.answer);
    EXPECT_EQ(status, c.status);
  }
  ULONG_PTR value = 0;
  EXPECT_EQ(read(42004, kPropEnabled, &value, &kGroupRuler), CMDRES_OTHER_GROUP);
  EXPECT_EQ(sink()->Execute(&kGroupLocalHotkeys, 42004, 0, nullptr), CMDRES_OTHER_GROUP);
}

TEST_F(ConnectedApplication, PrintPreviewKeepsOnlyTheListedCommands) {
  ASSERT_EQ(connect(global.self()), S_OK);
  FakeTarget target;
  view.target = &target;
  enterPrintPreview();
  ULONG_PTR value = 0;
  EXPECT_EQ(read(42004, kPropEnabled, &value), S_OK);
  EXPECT_EQ(value, 0u);
  EXPECT_EQ(target.transfers, 0);
  EXPECT_EQ(sink()->Execute(nullptr, 42004, 0, nullptr), S_OK);
  EXPECT_EQ(target.executions, 0);
  EXPECT_TRUE(global.dispatched.empty());
  EXPECT_TRUE(sink()->printPreview());
  // Listed commands go on to the view as outside preview.
  for (DWORD listed : {42007u, 5001u, 5002u, 5003u, 5004u}) {
    int before = target.transfers;
    read(listed, kPropEnabled, &value);
    EXPECT_EQ(target.transfers, before + 1) << listed;
  }
  sink()->Execute(nullptr, 42007, 0, nullptr);
  EXPECT_EQ(target.executions, 1);
  EXPECT_EQ(global.dispatched, std::vector<DWORD>{42007});
  // Leaving preview (a normal view) lifts the filter.
  view.automation.longs[u"Type"] = 1;
  read(42004, kPropEnabled, &value);
  EXPECT_FALSE(sink()->printPreview());
  EXPECT_EQ(target.transfers, 6);
  // A failing view request keeps the flag.
  enterPrintPreview();
  read(42004, kPropEnabled, &value);
  application.view = nullptr;
  application.viewAnswer = E_FAIL;
  read(42004, kPropEnabled, &value);
  EXPECT_TRUE(sink()->printPreview());
  application.viewAnswer = S_FALSE;
  read(42004, kPropEnabled, &value);
  EXPECT_FALSE(sink()->printPreview());
}

TEST_F(ConnectedApplication, PropertiesWithoutADocumentWindow) {
  ASSERT_EQ(connect(global.self()), S_OK);
  ULONG_PTR value = 0;
  // A document command answers its registered default.
  EXPECT_EQ(read(4000, kPropEnabled, &value), S_OK);
  EXPECT_EQ(value, 0u);
  EXPECT_EQ(read(42024, kPropValue, &value), S_OK);
  EXPECT_EQ(value, 240u);
  EXPECT_EQ(read(4030, kPropValue, &value), S_OK);
  EXPECT_EQ(static_cast<LONG_PTR>(value), -1);
  // An application command is read through its handler: New is enabled,
  // Save (no document) disabled.
  EXPECT_EQ(read(42000, kPropertyRefresh, &value), S_OK);
  EXPECT_EQ(read(42000, kPropEnabled, &value), S_OK);
  EXPECT_EQ(value, 1u);
  EXPECT_EQ(read(42004, kPropertyRefresh, &value), S_OK);
  EXPECT_EQ(read(42004, kPropEnabled, &value), S_OK);
  EXPECT_EQ(value, 0u);
  // Unknown commands and properties pass on.
  EXPECT_EQ(read(65000, kPropEnabled, &value), CMDRES_NOT_HANDLED);
  EXPECT_EQ(value, kUntouched);
  EXPECT_EQ(sink()->Execute(nullptr, 65000, 0, nullptr), CMDRES_NOT_HANDLED);
  // Document commands are not executed at application level.
  EXPECT_EQ(sink()->Execute(nullptr, 4000, 0, nullptr), CMDRES_NOT_HANDLED);
  // The toolbar-group command answers its own E_NOTIMPL.
  EXPECT_EQ(sink()->Execute(nullptr, 42038, 0, nullptr), E_NOTIMPL);
}

TEST_F(ConnectedApplication, NoteStoriesLeaveTheDrawingCommandsAlone) {
  ASSERT_EQ(connect(global.self()), S_OK);
  FakeTarget target;
  target.answer = S_OK;
  view.target = &target;
  application.view = &view;
  FakeAutomation selection;
  application.selection = &selection;
  struct Case {
    LONG storyType;
    DWORD commandId;
    bool asked;
    DWORD askedCode;
  };
  for (const Case& c : {Case{2, 12000, false, 0}, Case{3, 12001, false, 0}, Case{4, 41097, false, 0},
                        Case{1, 12000, true, code(41101, kPropEnabled)},
                        Case{5, 12001, true, code(41102, kPropEnabled)}, Case{2, 42004, true, code(42004, kPropEnabled)}}) {
    selection.longs[u"StoryType"] = c.storyType;
    int before = target.transfers;
    ULONG_PTR value = 0;
    EXPECT_EQ(read(c.commandId, kPropEnabled, &value), S_OK);
    EXPECT_EQ(target.transfers, before + (c.asked ? 1 : 0)) << c.commandId << " " << c.storyType;
    if (c.asked) {
      EXPECT_EQ(target.lastCode, c.askedCode);
      EXPECT_EQ(value, 77u);
    } else {
      EXPECT_EQ(value, kUntouched);
    }
  }
}

TEST_F(ConnectedApplication, OpenFilesOpensEachNamedFileVisibly) {
  ASSERT_EQ(connect(global.self()), S_OK);
  IGeneralEvent* events = shell.notifySink.object;
  StringList list;
  StringList* names = &list;
  names->Add(u"");
  names->Add(u"a.vyn");
  EXPECT_EQ(events->OnEvent(nullptr, kEventOpenFiles, reinterpret_cast<ULONG_PTR>(names), 0), S_OK);
  ASSERT_EQ(documents.calls.size(), 1u);
  const FakeAutomation::Call& open = documents.calls[0];
  EXPECT_EQ(open.method, u"Open");
  EXPECT_EQ(open.texts, std::vector<std::u16string>{u"a.vyn"});
  EXPECT_EQ(open.named, std::vector<DISPID>{documents.idOf(u"Visible")});
  EXPECT_EQ(open.flags, std::vector<VARIANT_BOOL>{VARIANT_TRUE});
  // A failing open is ignored.
  documents.methodAnswer = E_FAIL;
  EXPECT_EQ(events->OnEvent(nullptr, kEventOpenFiles, reinterpret_cast<ULONG_PTR>(names), 0), S_OK);
  EXPECT_EQ(documents.calls.size(), 2u);
  EXPECT_EQ(events->OnEvent(nullptr, kEventOpenFiles, 0, 0), E_UNEXPECTED);
  EXPECT_EQ(events->OnEvent(nullptr, kEventMainWindowClosed, 0, 0), S_OK);
  EXPECT_EQ(events->OnEvent(nullptr, 700, 0, 0), CMDRES_OTHER_GROUP);
  EXPECT_EQ(automationApp.refs, 1u);
  EXPECT_EQ(documents.refs, 1u);
}

TEST_F(ConnectedApplication, CloseQueryClosesEveryDocumentWindowLastFirst) {
  ASSERT_EQ(connect(global.self()), S_OK);
  IGeneralEvent* events = shell.notifySink.object;
  FakeMainWindow first, second;
  std::vector<FakeMainWindow*> closed;
  // A window that closes takes its document with it.
  auto closing = [&](FakeMainWindow* window) {
    return [&, window] {
      closed.push_back(window);
      auto& list = shell.windowList.windows;
      list.erase(std::find(list.begin(), list.end(), window));
      --documents.longs[u"Count"];
    };
  };
  struct Case {
    const char* what;
    bool secondRefuses;
    HRESULT expected;
  };
  const Case cases[] = {
      {"both windows close", false, kCloseQueryAllow},
      {"one window refuses", true, kCloseQueryKeepOpen},
  };
  for (const Case& c : cases) {
    shell.windowList.windows = {&first, &second};
    documents.longs[u"Count"] = 2;
    closed.clear();
    first.onClose = closing(&first);
    second.onClose = c.secondRefuses ? std::function<void()>([&] { closed.push_back(&second); }) : closing(&second);
    EXPECT_EQ(c.expected, events->OnEvent(nullptr, kEventMainWindowCloseQuery, 2, 0)) << c.what;
    EXPECT_EQ((std::vector<FakeMainWindow*>{&second, &first}), closed) << c.what;
  }
  EXPECT_EQ(1u, first.refs);
  EXPECT_EQ(1u, second.refs);
  EXPECT_EQ(1u, shell.windowList.refs);
  EXPECT_EQ(1u, documents.refs);

  // Without the documents collection the windows left decide.
  automationApp.failures[u"Documents"] = E_ACCESSDENIED;
  shell.windowList.windows = {&first};
  first.onClose = [&] { shell.windowList.windows.clear(); };
  EXPECT_EQ(kCloseQueryAllow, events->OnEvent(nullptr, kEventMainWindowCloseQuery, 2, 0));
  first.onClose = nullptr;
  shell.windowList.windows = {&first};
  EXPECT_EQ(kCloseQueryKeepOpen, events->OnEvent(nullptr, kEventMainWindowCloseQuery, 2, 0));
  shell.windowList.windows.clear();
}

TEST_F(ConnectedApplication, TaskPaneChangesGoToTheTaskPaneSink) {
  ASSERT_EQ(connect(global.self()), S_OK);
  shell.list.current = 0;  // the new-document pane
  IGeneralEvent* events = shell.notifySink.object;
  events->OnEvent(nullptr, kEventTaskPanesChanged, 0, 1);
  EXPECT_EQ(newDocumentPane.refreshes, 1);
  events->OnEvent(nullptr, kEventTaskPanesChanged, 0, 1);
  EXPECT_EQ(newDocumentPane.refreshes, 1);
}

TEST_F(ConnectedApplication, ExecuteGoesToTheViewThenTheCommandServiceThenTheDispatcher) {
  ASSERT_EQ(connect(global.self()), S_OK);
  FakeTarget target;
  view.target = &target;
  application.view = &view;
  // View and command service pass: the application dispatcher's handler
  // answers (page setup fails: the automation application has no Selection).
  EXPECT_EQ(sink()->Execute(nullptr, 42002, 0, nullptr), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(target.executions, 1);
  EXPECT_EQ(global.dispatched, std::vector<DWORD>{42002});
  global.commandAnswer = S_OK;
  EXPECT_EQ(sink()->Execute(nullptr, 42002, 0, nullptr), S_OK);
  target.answer = S_OK;
  EXPECT_EQ(sink()->Execute(nullptr, 42002, 0, nullptr), S_OK);
  EXPECT_EQ(global.dispatched.size(), 2u);
  EXPECT_EQ(view.refs, 1u);
  EXPECT_EQ(target.refs, 1u);
}

// ---- Global entry points ---------------------------------------------------------

TEST(UilGlobal, InitialiseCreatesThePairAndTerminateDestroysIt) {
  FakeApplication application;
  FakeUilGlobal global;
  global.host = &application;
  ASSERT_EQ(_TxInitializeUilGbl(global.self()), S_OK);
  QCmdDispatcher* first = _TxGetCmdDispatcher(&application, 1);
  ASSERT_EQ(_TxInitializeUilGbl(global.self()), S_OK);
  EXPECT_EQ(_TxGetCmdDispatcher(&application, 1), first);
  first->RegisterCommand(42000, kPropEnabled, handlerOfRow(3), 0);
  EXPECT_EQ(_TxTerminateUilGbl(global.self()), S_OK);
  EXPECT_TRUE(_TxGetCmdDispatcher(&application, 1)->commands().empty());
  EXPECT_EQ(_TxTerminateUilGbl(global.self()), S_OK);
  EXPECT_EQ(_TxTerminateUilGbl(global.self()), S_OK);  // no pair: nothing to do
  DestroyCmdDispatchers(&application);
}

TEST(UilGlobal, AGlobalWithoutHostFailsBothEntries) {
  FakeUilGlobal global;
  global.hostFailure = E_ACCESSDENIED;
  EXPECT_EQ(_TxInitializeUilGbl(global.self()), E_ACCESSDENIED);
  EXPECT_EQ(_TxTerminateUilGbl(global.self()), E_ACCESSDENIED);
  EXPECT_EQ(_TxInitializeUilGbl(nullptr), E_INVALIDARG);
  EXPECT_EQ(_TxTerminateUilGbl(nullptr), E_INVALIDARG);
}

}  // namespace
