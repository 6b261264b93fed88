// The window-event sink: the caret on activation and deactivation, the
// close events and the rulers' commands passed to the horizontal ruler.

#include <gtest/gtest.h>

#include "writer/ui/live_objects.h"
#include "writer/ui/selection_tools/tests/selection_model.h"
#include "writer/ui/selection_tools/window_event_sink.h"
#include "writer/ui/view_binding.h"

using namespace selection_test;

namespace {

const GUID kOtherGroup = {0x00010003, 0x0000, 0x4583, {0xA6, 0xCE, 0x16, 0xD4, 0xFC, 0x87, 0xA9, 0xA8}};

// A document window with its view and rulers, and the core's window whose
// active pane's selection spans [start, end).
struct WindowRig {
  WindowRig() {
    liveBefore = vynuiLiveObjects();
    window.activeView = static_cast<IShellControlHost*>(&view);
    window.views = {{u"DocView", static_cast<IShellControlHost*>(&view)},
                    {u"HORZ_RULER", static_cast<IShellControlHost*>(&ruler)}};
    ruler.commandTarget = &rulerTarget;
    rulerTarget.answer = S_OK;
    selection.longProperty(u"Start", [this] { return start; });
    selection.longProperty(u"End", [this] { return end; });
    pane.objectProperty(u"Selection", [this] { return static_cast<IDispatch*>(&selection); });
    core.objectProperty(u"ActivePane", [this] { return static_cast<IDispatch*>(&pane); });
    core.method(u"Activate", [](const ScriptObject::Args&) { return S_OK; });
    core.method(u"Close", [this](const ScriptObject::Args&) { return closeAnswer; });
  }
  ~WindowRig() {
    window.SetEventSink(nullptr);
    window.SetSource(nullptr);
    EXPECT_EQ(vynuiLiveObjects(), liveBefore);
  }
  HRESULT connect() { return _TxConnectWindowEvent(&core, static_cast<IShellWindow*>(&window)); }
  HRESULT event(DWORD id) { return window.eventSink->OnEvent(static_cast<IShellWindow*>(&window), id, 0, 0); }
  IActionTarget* target() {
    IActionTarget* found = nullptr;
    if (window.source) window.source->QueryInterface(IID_IActionTarget, reinterpret_cast<void**>(&found));
    if (found) found->Release();
    return found;
  }

  std::size_t liveBefore = 0;
  ModelWindow window;
  ModelHost view, ruler;
  FakeTarget rulerTarget;
  ScriptObject core, pane, selection;
  LONG start = 4, end = 4;
  HRESULT closeAnswer = S_OK;
};

TEST(WindowEventSink, ConnectingMakesTheSinkTheWindowsEventSinkAndSource) {
  WindowRig rig;
  ASSERT_EQ(rig.connect(), S_OK);
  ASSERT_NE(rig.window.eventSink, nullptr);
  ASSERT_NE(rig.target(), nullptr);
  // The window's two references keep the sink alive.
  EXPECT_EQ(rig.window.eventSink->AddRef(), 3u);
  rig.window.eventSink->Release();
}

TEST(WindowEventSink, AFailingConnectionIsReported) {
  WindowRig rig;
  rig.window.failSetSource = true;
  EXPECT_EQ(rig.connect(), E_FAIL);
  rig.window.failSetSource = false;
  WindowRig other;
  other.window.failSetEventSink = true;
  EXPECT_EQ(other.connect(), E_FAIL);
  EXPECT_EQ(other.window.source, nullptr);
}

TEST(WindowEventSink, ActivationShowsTheCaretOnlyOnAnInsertionPoint) {
  struct Case {
    LONG start, end;
    DWORD event;
    std::vector<VARIANT_BOOL> caret;
  } cases[] = {
      {4, 4, 770, {VARIANT_TRUE}},
      {4, 9, 770, {}},  // a range leaves the caret alone
      {4, 4, 771, {VARIANT_FALSE}},
      {4, 9, 771, {VARIANT_FALSE}},
  };
  for (const Case& c : cases) {
    WindowRig rig;
    rig.start = c.start;
    rig.end = c.end;
    ASSERT_EQ(rig.connect(), S_OK);
    EXPECT_EQ(rig.event(c.event), S_OK);
    EXPECT_EQ(rig.view.caretChanges, c.caret) << c.event << " " << c.end;
    EXPECT_EQ(rig.core.callsOf(u"Activate").size(), c.event == 770 ? 1u : 0u);
  }
}

TEST(WindowEventSink, CloseEventsAskTheCoreWindowAndKeepTheShellWindow) {
  WindowRig rig;
  ASSERT_EQ(rig.connect(), S_OK);
  EXPECT_EQ(rig.event(783), 2);
  EXPECT_EQ(rig.event(999), 0x20001);
  rig.closeAnswer = E_FAIL;  // the core refused: the window stays connected
  EXPECT_EQ(rig.event(784), 1);
  EXPECT_EQ(rig.event(771), S_OK);
  EXPECT_EQ(rig.view.caretChanges.size(), 1u);
  rig.closeAnswer = S_OK;
  EXPECT_EQ(rig.event(784), 1);
  const auto closes = rig.core.callsOf(u"Close");
  ASSERT_EQ(closes.size(), 2u);
  EXPECT_EQ(closes[1].numbers, (std::vector<LONG>{-2, 0}));
  // After the close the window's events do nothing.
  EXPECT_EQ(rig.event(770), S_OK);
  EXPECT_EQ(rig.event(771), S_OK);
  EXPECT_EQ(rig.view.caretChanges.size(), 1u);
  EXPECT_EQ(rig.event(784), 1);
  EXPECT_EQ(rig.core.callsOf(u"Close").size(), 2u);
}

TEST(WindowEventSink, RulerCommandsReachTheHorizontalRulerUnchanged) {
  WindowRig rig;
  ASSERT_EQ(rig.connect(), S_OK);
  IActionTarget* target = rig.target();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->Execute(&QAL_RULER, 40123, 7, nullptr), S_OK);
  EXPECT_EQ(rig.rulerTarget.executions, 1);
  EXPECT_EQ(rig.rulerTarget.lastCode, 40123u);
  VARIANT value;
  VariantInit(&value);
  EXPECT_EQ(target->TransferProperty(&QAL_RULER, 0x2010000 | 40123, 0, &value), S_OK);
  EXPECT_EQ(rig.rulerTarget.lastCode, 0x2010000u | 40123u);
  EXPECT_EQ(rig.rulerTarget.transfers, 1);
  DWORD status = 0;
  EXPECT_EQ(target->QueryStatus(&kOtherGroup, &status), 0x20002);
  EXPECT_EQ(target->Execute(&kOtherGroup, 40123, 0, nullptr), 0x20002);
  EXPECT_EQ(target->TransferProperty(&kOtherGroup, 40123, 0, &value), 0x20002);
  EXPECT_EQ(rig.rulerTarget.executions, 1);
  EXPECT_EQ(rig.rulerTarget.transfers, 1);
}

TEST(WindowEventSink, AWindowWithoutTheRulerLeavesItsCommandsUnhandled) {
  WindowRig rig;
  rig.window.views.pop_back();
  ASSERT_EQ(rig.connect(), S_OK);
  EXPECT_EQ(rig.target()->Execute(&QAL_RULER, 40123, 0, nullptr), 0x20001);
}

}  // namespace
