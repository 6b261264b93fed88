#include "shell/forms/task_panes.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/app/application.h"
#include "shell/forms/tests/forms_fakes.h"

namespace shell {
namespace {

using forms_fakes::AnsweringSink;
using forms_fakes::PlainObject;

std::string g_log;
int g_livePanes = 0;

class LoggingPane : public TShellTaskPane {
 public:
  LoggingPane() { ++g_livePanes; }
  ~LoggingPane() override { --g_livePanes; }
  static ShellForm* newInstance() { return new LoggingPane; }
  INT paneId() const override { return 8192; }
  std::u16string paneTitle() const override { return u"Pane"; }
  HRESULT STDMETHODCALLTYPE SetUserData(INT_PTR data) override {
    g_log += "userdata ";
    return TShellTaskPane::SetUserData(data);
  }
  HRESULT STDMETHODCALLTYPE SetEnabled(VARIANT_BOOL enabled) override {
    g_log += "enabled ";
    return TShellTaskPane::SetEnabled(enabled);
  }
  HRESULT STDMETHODCALLTYPE SetCaption(const OLECHAR* caption) override {
    g_log += "caption ";
    return TShellTaskPane::SetCaption(caption);
  }
  HRESULT STDMETHODCALLTYPE SetSource(IUnknown* source) override {
    g_log += "source ";
    return TShellTaskPane::SetSource(source);
  }
  HRESULT STDMETHODCALLTYPE SetDataObject(IUnknown* data) override {
    g_log += "data ";
    return TShellTaskPane::SetDataObject(data);
  }
  HRESULT STDMETHODCALLTYPE SetEventSink(IGeneralEvent* sink) override {
    g_log += "sink ";
    return TShellTaskPane::SetEventSink(sink);
  }
};

class OtherPane : public LoggingPane {
 public:
  static ShellForm* newInstance() { return new OtherPane; }
};

// A form that is no pane.
class NotAPane : public ShellForm {
 public:
  static ShellForm* newInstance() {
    ++g_created;
    return new NotAPane;
  }
  static inline int g_created = 0;
};

class PaneEvents final : public IShellTaskPanesEvents {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IShellTaskPanesEvents) return E_NOINTERFACE;
    *out = this;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE PaneAdded(IShellTaskPane*) override { return note("added"); }
  HRESULT STDMETHODCALLTYPE PaneRemoved(IShellTaskPane*) override { return note("removed"); }
  HRESULT STDMETHODCALLTYPE PaneShown(IShellTaskPane*) override { return note("shown"); }
  HRESULT STDMETHODCALLTYPE PaneChanged(IShellTaskPane*, DWORD bit) override {
    return note("changed" + std::to_string(bit));
  }
  HRESULT note(const std::string& what) {
    log += what + " ";
    return S_OK;
  }
  ULONG refs = 1;
  std::string log;
};

class TaskPanesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    g_livePanes = 0;
    registerShellWindowClass(u"TestPaneHost");
    host = CreateWindowExW(0, u"TestPaneHost", u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 400, nullptr,
                           nullptr, nullptr, nullptr);
    panes = std::make_unique<TROShellTaskPanes>();
    panes->SetTaskPaneHost(host);
  }
  void TearDown() override {
    panes.reset();
    DestroyWindow(host);
    EXPECT_EQ(g_livePanes, 0);
  }
  void add(INT id, const char16_t* name, ShellFormClass formClass = LoggingPane::newInstance) {
    TShellTaskPaneInit init;
    init.Name = name;
    init.Title = name;
    panes->RegisterTaskPane(id, formClass, init);
  }
  IShellTaskPane* pane(INT id) {
    IShellTaskPane* found = nullptr;
    panes->GetItem(panes->IndexOfId(id), &found);
    return found;
  }
  std::vector<INT> historyIds() {
    std::vector<INT> ids;
    for (IShellTaskPane* entry : panes->history()) {
      INT id = 0;
      entry->GetId(&id);
      ids.push_back(id);
    }
    return ids;
  }
  INT currentId() {
    IShellTaskPane* current = nullptr;
    panes->GetCurrent(&current);
    INT id = -1;
    if (current) current->GetId(&id);
    return id;
  }
  HWND host = nullptr;
  std::unique_ptr<TROShellTaskPanes> panes;
};

TEST_F(TaskPanesTest, PanesAreKeptInIdOrder) {
  add(8197, u"Clip");
  add(8192, u"Start");
  add(8194, u"Styles");
  struct Case {
    INT id;
    INT index;
  } cases[] = {{8192, 0}, {8194, 1}, {8197, 2}, {8193, -1}};
  for (const Case& c : cases) EXPECT_EQ(panes->IndexOfId(c.id), c.index) << c.id;
  EXPECT_EQ(panes->IndexOfName(u"styles"), 1);
  EXPECT_EQ(panes->IndexOfName(u"none"), -1);
  EXPECT_EQ(panes->IndexOf(nullptr), -1);
  EXPECT_EQ(panes->IndexOf(pane(8197)), 2);
  INT count = 0;
  panes->GetCount(&count);
  EXPECT_EQ(count, 3);
}

TEST_F(TaskPanesTest, NavigationAnswers) {
  add(8192, u"A");
  add(8193, u"B");
  EXPECT_EQ(panes->NavigateTaskPane(0x10003), S_OK);
  EXPECT_EQ(pane(8192)->Show(), S_FALSE);  // docked
  struct Case {
    INT code;
    HRESULT result;
  } cases[] = {{0x10001, S_FALSE}, {0x10002, S_FALSE}, {4, static_cast<HRESULT>(0x80070057)},
               {0x10004, static_cast<HRESULT>(0x80070057)}, {0x10003, S_OK}};
  for (const Case& c : cases) EXPECT_EQ(panes->NavigateTaskPane(c.code), c.result) << c.code;
  pane(8192)->SetEnabled(VARIANT_FALSE);
  EXPECT_EQ(panes->NavigateTaskPane(0x10003), S_FALSE);
  pane(8193)->Show();
  EXPECT_EQ(panes->NavigateTaskPane(0x10001), S_OK);
  EXPECT_EQ(panes->NavigateTaskPane(0x10002), S_FALSE);
}

TEST_F(TaskPanesTest, ShowingAfterGoingBackCutsTheHistory) {
  add(8192, u"A");
  add(8193, u"B");
  add(8194, u"C");
  add(8195, u"D");
  pane(8192)->Show();
  pane(8193)->Show();
  pane(8194)->Show();
  EXPECT_EQ(historyIds(), (std::vector<INT>{8192, 8193, 8194}));
  EXPECT_EQ(panes->NavigateTaskPane(1), S_OK);
  EXPECT_EQ(currentId(), 8193);
  EXPECT_EQ(panes->NavigateTaskPane(1), S_OK);
  EXPECT_EQ(currentId(), 8192);
  EXPECT_EQ(historyIds(), (std::vector<INT>{8192, 8193, 8194}));
  VARIANT_BOOL visible = VARIANT_FALSE;
  EXPECT_TRUE(IsWindowVisible(pane(8192)->GetHandle()));
  EXPECT_FALSE(IsWindowVisible(pane(8193)->GetHandle()));
  (void)visible;
  pane(8195)->Show();
  EXPECT_EQ(historyIds(), (std::vector<INT>{8192, 8195}));
  EXPECT_EQ(currentId(), 8195);
}

TEST_F(TaskPanesTest, UnregisteringTheCurrentPaneShowsItsNeighbour) {
  add(8192, u"A");
  add(8193, u"B");
  add(8194, u"C");
  pane(8192)->Show();
  pane(8193)->Show();
  pane(8194)->Show();
  panes->NavigateTaskPane(1);
  EXPECT_EQ(currentId(), 8193);
  panes->UnregisterTaskPane(8193);
  EXPECT_EQ(historyIds(), (std::vector<INT>{8192, 8194}));
  EXPECT_EQ(currentId(), 8192);
  EXPECT_TRUE(IsWindowVisible(pane(8192)->GetHandle()));

  panes = std::make_unique<TROShellTaskPanes>();
  panes->SetTaskPaneHost(host);
  add(8193, u"B");
  add(8194, u"C");
  pane(8193)->Show();
  pane(8194)->Show();
  panes->NavigateTaskPane(1);
  EXPECT_EQ(currentId(), 8193);
  panes->UnregisterTaskPane(8193);
  EXPECT_EQ(historyIds(), (std::vector<INT>{8194}));
  EXPECT_EQ(currentId(), 8194);
}

TEST_F(TaskPanesTest, PendingSettingsAreAppliedInOrderWhenTheFormIsMade) {
  add(8192, u"A");
  IShellTaskPane* proxy = pane(8192);
  EXPECT_EQ(proxy->GetHandle(), nullptr);
  AnsweringSink sink;
  PlainObject source, data;
  proxy->SetEventSink(&sink);
  proxy->SetDataObject(&data);
  proxy->SetSource(&source);
  proxy->SetCaption(u"Styles");
  proxy->SetEnabled(VARIANT_FALSE);
  proxy->SetUserData(42);
  BSTR caption = nullptr;
  proxy->GetCaption(&caption);
  EXPECT_EQ(std::u16string(caption), u"Styles");
  SysFreeString(caption);
  EXPECT_EQ(g_log, "");
  EXPECT_EQ(proxy->Refresh(), S_OK);
  EXPECT_EQ(g_log, "userdata enabled caption source data sink ");
  EXPECT_NE(proxy->GetHandle(), nullptr);
  INT_PTR userData = 0;
  proxy->GetUserData(&userData);
  EXPECT_EQ(userData, 42);
  VARIANT_BOOL enabled = VARIANT_TRUE;
  proxy->GetEnabled(&enabled);
  EXPECT_EQ(enabled, VARIANT_FALSE);
  HWND paneHost = nullptr;
  panes->proxies()[0]->formInit()->GetHost(&paneHost);
  EXPECT_EQ(paneHost, host);
  panes->UnregisterTaskPane(8192);
  EXPECT_EQ(source.refs, 1u);
  EXPECT_EQ(data.refs, 1u);
  EXPECT_EQ(sink.refs, 1u);
}

TEST_F(TaskPanesTest, SinksHearOfChangesButNotOfEqualValues) {
  PaneEvents events;
  DWORD cookie = 0;
  InterfaceConnect(static_cast<IROShellTaskPanes*>(panes.get()), IID_IShellTaskPanesEvents, &events, cookie);
  ASSERT_NE(cookie, 0u);
  add(8192, u"A");
  IShellTaskPane* proxy = pane(8192);
  proxy->SetCaption(u"One");
  proxy->SetCaption(u"One");
  proxy->Show();
  proxy->SetCaption(u"One");
  proxy->SetCaption(u"Two");
  add(8192, u"A");  // the same class: nothing
  add(8192, u"A", OtherPane::newInstance);
  panes->UnregisterTaskPane(8192);
  EXPECT_EQ(events.log, "added changed2 shown changed2 added removed ");
  InterfaceDisconnect(static_cast<IROShellTaskPanes*>(panes.get()), IID_IShellTaskPanesEvents, cookie);
  EXPECT_EQ(events.refs, 1u);
}

TEST_F(TaskPanesTest, AClassThatIsNoPaneFailsEveryTime) {
  add(8192, u"A", NotAPane::newInstance);
  NotAPane::g_created = 0;
  EXPECT_EQ(pane(8192)->Show(), static_cast<HRESULT>(0x80004002));
  EXPECT_EQ(pane(8192)->Refresh(), static_cast<HRESULT>(0x80004002));
  EXPECT_EQ(NotAPane::g_created, 2);
  EXPECT_EQ(pane(8192)->GetHandle(), nullptr);
}

}  // namespace
}  // namespace shell
