// The view-event sink: connection, painting, wheel, scroll bars, command
// target, table-tool hooks and timers.

#include <gtest/gtest.h>

#include "writer/ui/tests/view_rig.h"

namespace {

const GUID kOtherGroup = {0x00010003, 0x0000, 0x4583, {0xA6, 0xCE, 0x16, 0xD4, 0xFC, 0x87, 0xA9, 0xA8}};

TEST(ViewConnection, AViewWithoutShellControlIsRefused) {
  ViewRig rig;
  ASSERT_EQ(rig.createControl(), S_OK);
  rig.view.host = nullptr;
  IActionTarget* target = reinterpret_cast<IActionTarget*>(0x1);
  EXPECT_EQ(_TxConnectViewEvent(static_cast<IQView*>(&rig.view), &target), static_cast<HRESULT>(0x80070005));
  EXPECT_EQ(_TxDisconnectViewEvent(static_cast<IQView*>(&rig.view)), static_cast<HRESULT>(0x80070005));
}

TEST(ViewConnection, ConnectingHandsTheSinkToTheShellControl) {
  ViewRig rig;
  ASSERT_EQ(rig.connect(), S_OK);
  ASSERT_NE(rig.target, nullptr);
  ASSERT_NE(rig.host.viewEvent.object, nullptr);
  EXPECT_EQ(rig.host.actionTarget.object, rig.target);
  EXPECT_FALSE(rig.sink()->hasTableHooks());  // no table tools library: hooks stay empty
  EXPECT_EQ(_TxDisconnectViewEvent(static_cast<IQView*>(&rig.view)), S_OK);
  EXPECT_EQ(rig.host.viewEvent.object, nullptr);
  EXPECT_EQ(rig.host.actionTarget.object, nullptr);
}

// A window without either ruler fails the connection and leaves nothing of
// the sink on the control (the sink is freed: the rig checks the count).
TEST(ViewConnection, AMissingRulerFailsWithoutLeavingTheSink) {
  for (const char16_t* missing : {u"Horz_Ruler", u"Vert_Ruler"}) {
    ViewRig rig;
    if (std::u16string(missing) == u"Horz_Ruler")
      rig.form.views = {&rig.host, &rig.vert};
    else
      rig.form.views = {&rig.host, &rig.horz};
    ASSERT_EQ(rig.createControl(), S_OK);
    EXPECT_TRUE(FAILED(_TxConnectViewEvent(static_cast<IQView*>(&rig.view), &rig.target)));
    EXPECT_EQ(rig.target, nullptr);
    EXPECT_EQ(rig.host.viewEvent.object, nullptr);
    EXPECT_EQ(rig.host.actionTarget.object, nullptr);
  }
}

TEST(ViewConnection, RulersAreFoundWhateverTheirCase) {
  ViewRig rig;
  rig.horz.name = u"HORZ_RULER";
  rig.vert.name = u"vert_ruler";
  EXPECT_EQ(rig.connect(), S_OK);
}

TEST(ViewPainting, PagesAreDrawnOnTheGreyBackground) {
  ViewRig rig;
  ASSERT_EQ(rig.connect(), S_OK);
  EXPECT_EQ(rig.events()->PaintEvent(rig.sender(), nullptr), S_OK);
  EXPECT_EQ(rig.view.geometry.pixel(2, 2), 0xFF808080u);
  EXPECT_EQ(rig.view.geometry.pixel(60, 45), 0xFF808080u);
  EXPECT_EQ(rig.view.geometry.pixel(10, 10), 0xFFFFFFFFu);  // the page, painted by the view after the grey
  ASSERT_EQ(rig.view.paintClips.size(), 1u);
  EXPECT_EQ(rig.view.paintClips[0].right, 64);
  EXPECT_EQ(rig.view.paintClips[0].bottom, 48);
  EXPECT_EQ(rig.overlay.draws, 1);
  EXPECT_EQ(rig.horz.invalidations, 1);
  EXPECT_EQ(rig.vert.invalidations, 1);
}

TEST(ViewPainting, TheViewPaintsIntoTheClipBounds) {
  ViewRig rig;
  ASSERT_EQ(rig.connect(), S_OK);
  rig.view.geometry.clipBox = GpRect{4, 6, 20, 10};
  EXPECT_EQ(rig.events()->PaintEvent(rig.sender(), nullptr), S_OK);
  ASSERT_EQ(rig.view.paintClips.size(), 1u);
  EXPECT_EQ(rig.view.paintClips[0].left, 4);
  EXPECT_EQ(rig.view.paintClips[0].top, 6);
  EXPECT_EQ(rig.view.paintClips[0].right, 24);
  EXPECT_EQ(rig.view.paintClips[0].bottom, 16);
  EXPECT_EQ(rig.view.geometry.pixel(40, 40), 0u);  // outside the clip nothing is painted
}

TEST(ViewPainting, AFailingBeginPaintPaintsNothing) {
  ViewRig rig;
  ASSERT_EQ(rig.connect(), S_OK);
  rig.view.geometry.failPaint = true;
  EXPECT_EQ(rig.events()->PaintEvent(rig.sender(), nullptr), E_FAIL);
  EXPECT_TRUE(rig.view.paintClips.empty());
  EXPECT_EQ(rig.overlay.draws, 0);
}

// A handler of the control that paints its whole graphics red.
class RedPainter final : public HandlerStub {
 public:
  HRESULT STDMETHODCALLTYPE OnPaint(ULONG_PTR graphics, ULONG_PTR) override {
    QGpBrush* red = nullptr;
    QGpCreateSolidFill(0xFFFF0000, &red);
    QGpFillRectangleI(reinterpret_cast<QGpGraphics*>(graphics), red, 0, 0, 1000, 1000);
    QGpDeleteBrush(red);
    return 0x20001;
  }
};

TEST(ViewPainting, DrawingObjectMarksStayOnThePagesAndInTheClientArea) {
  struct Case {
    DWORD kind;
    ARGB outside;
    ARGB onPage;
    ARGB pageOutsideClient;
  } cases[] = {{0x10000, 0xFF808080, 0xFFFF0000, 0xFFFFFFFF}, {0x31200, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000}};
  for (const Case& c : cases) {
    ViewRig rig;
    rig.view.pages = {{8, 8, 20, 30}, {40, 8, 20, 30}};
    rig.view.geometry.client = QViewRect{0, 0, 50, 48};  // the second page reaches past it
    rig.view.selection.kind = c.kind;
    ASSERT_EQ(rig.connect(), S_OK);
    RedPainter painter;
    ASSERT_EQ(rig.control->AddHandler(&painter), S_OK);
    rig.events()->PaintEvent(rig.sender(), nullptr);
    EXPECT_EQ(rig.view.geometry.pixel(2, 2), c.outside);
    EXPECT_EQ(rig.view.geometry.pixel(10, 10), c.onPage);
    EXPECT_EQ(rig.view.geometry.pixel(55, 10), c.pageOutsideClient);
    rig.control->RemoveHandler(&painter);
  }
}

TEST(ViewWheel, CtrlWheelZoomsByTenPerNotch) {
  ViewRig rig;
  ASSERT_EQ(rig.connect(), S_OK);
  struct Case {
    DWORD event;
    LONG zoom;
  } cases[] = {{264, 90}, {264, 80}, {265, 90}, {265, 100}, {265, 110}};
  for (const Case& c : cases) {
    EXPECT_EQ(rig.events()->MouseEvent(rig.sender(), c.event, -1, 4, 10, 10), S_OK);
    EXPECT_EQ(rig.view.geometry.zoom, c.zoom);
  }
  EXPECT_TRUE(rig.view.geometry.scrolls.empty());
}

TEST(ViewWheel, ShiftWheelScrollsHorizontallyAndPlainWheelVertically) {
  ViewRig rig;
  ASSERT_EQ(rig.connect(), S_OK);
  rig.host.horizontal.position = 100;
  rig.host.vertical.position = 500;
  rig.events()->MouseEvent(rig.sender(), 264, -1, 1, 0, 0);
  rig.events()->MouseEvent(rig.sender(), 265, -1, 1, 0, 0);
  rig.events()->MouseEvent(rig.sender(), 264, -1, 0, 0, 0);
  rig.events()->MouseEvent(rig.sender(), 265, -1, 0, 0, 0);
  const std::vector<std::pair<LONG, LONG>> expected = {{140, -1}, {60, -1}, {-1, 540}, {-1, 460}};
  EXPECT_EQ(rig.view.geometry.scrolls, expected);
  EXPECT_EQ(rig.view.geometry.zoom, 100);
}

TEST(ViewWheel, WheelUpNeverScrollsAboveTheTop) {
  struct Case {
    INT position;
    LONG target;
  } cases[] = {{30, 0}, {40, 0}, {41, 1}, {42, 2}, {200, 160}};
  for (const Case& c : cases) {
    ViewRig rig;
    ASSERT_EQ(rig.connect(), S_OK);
    rig.host.vertical.position = c.position;
    rig.events()->MouseEvent(rig.sender(), 265, -1, 0, 0, 0);
    ASSERT_EQ(rig.view.geometry.scrolls.size(), 1u);
    EXPECT_EQ(rig.view.geometry.scrolls[0].second, c.target) << c.position;
    EXPECT_GE(rig.view.geometry.scrolls[0].second, 0);
  }
}

TEST(ViewWheel, AltWheelIsLeftToTheControl) {
  ViewRig rig;
  ASSERT_EQ(rig.connect(), S_OK);
  rig.events()->MouseEvent(rig.sender(), 264, -1, 2, 0, 0);
  EXPECT_TRUE(rig.view.geometry.scrolls.empty());
  EXPECT_EQ(rig.view.geometry.zoom, 100);
}

TEST(ViewScrollBars, TrackingScrollsTheViewAndPutsTheBarBack) {
  ViewRig rig;
  ASSERT_EQ(rig.connect(), S_OK);
  rig.host.horizontal.position = 300;  // what the user asked for
  rig.host.vertical.position = 700;
  EXPECT_EQ(rig.events()->OnEvent(rig.sender(), 777, 5, 120), S_OK);
  EXPECT_EQ(rig.events()->OnEvent(rig.sender(), 778, 5, 80), S_OK);
  const std::vector<std::pair<LONG, LONG>> expected = {{300, -1}, {-1, 700}};
  EXPECT_EQ(rig.view.geometry.scrolls, expected);
  EXPECT_EQ(rig.host.horizontal.position, 120);
  EXPECT_EQ(rig.host.vertical.position, 80);
}

TEST(ViewEvents, IdlePassUpdatesTheViewAndGoingAwayDropsTheSink) {
  ViewRig rig;
  ASSERT_EQ(rig.connect(), S_OK);
  rig.events()->OnEvent(rig.sender(), 769, 0, 0);
  EXPECT_EQ(rig.view.updates, 1);
  // The shell control may hold the last references: the core's target goes first.
  rig.target->Release();
  rig.target = nullptr;
  EXPECT_EQ(rig.events()->OnEvent(rig.sender(), 783, 0, 0), S_OK);
  EXPECT_EQ(rig.host.viewEvent.object, nullptr);
  EXPECT_EQ(rig.host.actionTarget.object, nullptr);
}

struct RecordingHandler final : ICommandHandler {
  HRESULT Execute(const GUID*, DWORD commandId, DWORD, IDataPump*, IUnknown*) override {
    executed.push_back(commandId);
    return S_OK;
  }
  HRESULT QueryState(DWORD, DWORD, IUnknown*, CommandState*) override { return S_OK; }
  HRESULT QueryObjectProperty(DWORD, DWORD, IUnknown*, CommandState*) override { return S_OK; }
  std::vector<DWORD> executed;
};

TEST(ViewCommandTarget, UnknownCommandsAreNotHandled) {
  ViewRig rig;
  ASSERT_EQ(rig.connect(), S_OK);
  VARIANT value;
  VariantInit(&value);
  EXPECT_EQ(rig.target->TransferProperty(&kOtherGroup, 515u << 16 | 60123, 0, &value), 0x20001);
  EXPECT_EQ(rig.target->Execute(&kOtherGroup, 60123, 0, nullptr), 0x20001);
}

TEST(ViewCommandTarget, LocalHotkeysAnswerFiveOtherGroupsStillExecute) {
  ViewRig rig;
  ASSERT_EQ(rig.connect(), S_OK);
  DWORD status = 0;
  EXPECT_EQ(rig.target->QueryStatus(&QAL_LOCAL_HOTKEYS, &status), S_OK);
  EXPECT_EQ(status, 5u);
  status = 0;
  EXPECT_EQ(rig.target->QueryStatus(&kOtherGroup, &status), 0x20002);
  EXPECT_EQ(status, 0u);
  RecordingHandler handler;
  QCmdDispatcher* documents = _TxGetCmdDispatcher(static_cast<IQVynApp*>(&rig.app), 0);
  ASSERT_EQ(documents->RegisterCommand(60124, kPropEnabled, &handler, 0), S_OK);
  EXPECT_EQ(rig.target->Execute(&kOtherGroup, 60124, 0, nullptr), S_OK);
  EXPECT_EQ(handler.executed, std::vector<DWORD>{60124});
}

// Table-tool hooks, recorded.
struct HookLog {
  int enters = 0;
  int leaves = 0;
  std::vector<UINT> timers;
  HRESULT enterAnswer = S_OK;
  HRESULT timerAnswer = S_OK;
};
HookLog* hooks = nullptr;
HRESULT enterTable(IUnknown*, IShellControlHost*, IQViewOverlay*, QViewHit*, LONG, LONG) {
  ++hooks->enters;
  return hooks->enterAnswer;
}
HRESULT leaveTable(IUnknown*, IShellControlHost*, IQViewOverlay*, QViewHit*) {
  ++hooks->leaves;
  return S_OK;
}
HRESULT tableTimer(IUnknown*, IShellControlHost*, IQViewOverlay*, UINT id) {
  hooks->timers.push_back(id);
  return hooks->timerAnswer;
}

TEST(ViewTableHooks, LeavingIsReportedOnlyForATableTheToolsTook) {
  struct Case {
    HRESULT enterAnswer;
    int leaves;
  } cases[] = {{S_OK, 1}, {S_FALSE, 0}, {E_FAIL, 0}};
  for (const Case& c : cases) {
    ViewRig rig;
    HookLog log;
    log.enterAnswer = c.enterAnswer;
    hooks = &log;
    FakeTable table;
    bool overTable = true;
    rig.view.hitAt = [&](LONG, LONG) { return QViewHit{0x10008, 0, overTable ? &table : nullptr}; };
    ASSERT_EQ(rig.connect(), S_OK);
    rig.sink()->setTableHooks(&enterTable, &leaveTable, &tableTimer);
    rig.events()->MouseEvent(rig.sender(), 259, -1, 0, 5, 5);
    EXPECT_EQ(log.enters, 1);
    EXPECT_EQ(rig.sink()->inTable(), c.enterAnswer == S_OK);
    overTable = false;
    rig.events()->MouseEvent(rig.sender(), 259, -1, 0, 50, 5);
    rig.events()->MouseEvent(rig.sender(), 259, -1, 0, 60, 5);
    EXPECT_EQ(log.leaves, c.leaves);
    EXPECT_FALSE(rig.sink()->inTable());
    hooks = nullptr;
  }
}

TEST(ViewTableHooks, MissingLibraryLeavesTheHooksEmpty) {
  const std::u16string saved = TableToolsLibraryName();
  TableToolsLibraryName() = u"vyntableui_not_installed";
  {
    ViewRig rig;
    EXPECT_EQ(rig.connect(), S_OK);
    EXPECT_FALSE(rig.sink()->hasTableHooks());
    rig.events()->MouseEvent(rig.sender(), 259, -1, 0, 5, 5);  // only cursor and tip
  }
  TableToolsLibraryName() = saved;
}

TEST(ViewTimers, TheTimerGoesToTheTableHookAndByIdToTheTip) {
  ViewRig rig;
  HookLog log;
  log.timerAnswer = 0x20001;  // not the table tools' timer
  hooks = &log;
  FakeAutomation range, link, links;
  range.longs[u"Start"] = 40;
  link.objects[u"Range"] = &range;
  link.texts[u"Address"] = u"http://example.org/";
  links.items = {&link};
  rig.fields.hyperlinks = &links;
  rig.fields.holds = [](LONG kind, LONG) { return kind == 5; };
  ASSERT_EQ(rig.connect(), S_OK);
  rig.sink()->setTableHooks(&enterTable, &leaveTable, &tableTimer);
  rig.events()->MouseEvent(rig.sender(), 259, -1, 0, 7, 9);
  const UINT tip = rig.sink()->tipTimer();
  ASSERT_NE(tip, kNoTimer);
  EXPECT_EQ(rig.host.timers.at(tip), 400u);
  // Another timer's id: the table hook hears it, the tip stays pending.
  rig.events()->OnEvent(rig.sender(), 791, tip + 7, 0);
  EXPECT_TRUE(rig.shell.tip.shows.empty());
  rig.events()->OnEvent(rig.sender(), 791, tip, 0);
  EXPECT_EQ(log.timers, (std::vector<UINT>{tip + 7, tip}));
  ASSERT_EQ(rig.shell.tip.shows.size(), 1u);
  EXPECT_EQ(rig.sink()->tipTimer(), kNoTimer);
  EXPECT_EQ(rig.host.timers.count(tip), 0u);
  // The table tools' own timer answers for itself.
  log.timerAnswer = S_OK;
  EXPECT_EQ(rig.events()->OnEvent(rig.sender(), 791, 99, 0), S_OK);
  hooks = nullptr;
}

}  // namespace
