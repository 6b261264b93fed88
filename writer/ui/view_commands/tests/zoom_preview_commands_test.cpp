#include "writer/ui/view_commands/zoom_preview_commands.h"

#include <gtest/gtest.h>

#include "office/qmx_library.h"
#include "shell/ro_strings.h"
#include "writer/ui/view_commands/tests/view_command_rig.h"

namespace {

struct ZoomRig : CommandRig {
  ZoomRig() {
    activeView.automation.objects[u"Zoom"] = &zoom;
    zoom.longs = {{u"Percentage", 100}, {u"PageFit", 0}, {u"PageColumns", 1}};
    automation.objects[u"ActiveDocument"] = &activeDocument;
  }
  FakeAutomation zoom, activeDocument;
};

TEST(ZoomPreviewCommandsTest, ZoomValuesChangeTheViewOrAreRefused) {
  struct Case {
    LONG value;
    LONG percentage;
    LONG pageFit;
    LONG pageColumns;
    bool message;
  };
  const Case cases[] = {
      {75, 75, 0, 99, false}, {10, 10, 0, 99, false},  {500, 500, 0, 99, false}, {9, 100, 0, 1, true},
      {501, 100, 0, 1, true}, {0, 100, 0, 1, true},    {-1, 100, 2, 1, false},   {-2, 100, 3, 1, false},
      {-3, 100, 1, 1, false}, {-4, 100, 0, 2, false},  {-5, 100, 0, 1, false},
  };
  for (const Case& c : cases) {
    ZoomRig rig;
    ValuePump pump;
    pump.longs[518] = c.value;
    EXPECT_EQ(rig.execute(ZoomBoxCommandHandler(), kCmdZoomBox, &pump), S_OK) << c.value;
    EXPECT_EQ(pump.codes, (std::vector<DWORD>{518u << 16 | kCmdZoomBox}));
    EXPECT_EQ(rig.zoom.longs[u"Percentage"], c.percentage) << c.value;
    EXPECT_EQ(rig.zoom.longs[u"PageFit"], c.pageFit) << c.value;
    EXPECT_EQ(rig.zoom.longs[u"PageColumns"], c.pageColumns) << c.value;
    ASSERT_EQ(rig.shell.messages.size(), c.message ? 1u : 0u) << c.value;
    if (c.message) {
      EXPECT_EQ(rig.shell.messages[0].first, u"请指定缩放比在 10% 和 500% 之间。");
      EXPECT_EQ(rig.shell.messages[0].second, 0u);
    }
    EXPECT_TRUE(rig.tool.steps.empty());
  }
}

TEST(ZoomPreviewCommandsTest, ZoomStateReadsThePercentageBack) {
  ZoomRig rig;
  ValuePump pump;
  pump.longs[518] = 75;
  rig.execute(ZoomBoxCommandHandler(), kCmdZoomBox, &pump);
  ReportedState state = rig.state(ZoomBoxCommandHandler(), kCmdZoomBox, {1025, 515, 518, 1026});
  EXPECT_EQ(state[518], 75);
  EXPECT_EQ(state[515], 1);
  EXPECT_TRUE(state.count(1026));
  rig.automation.objects[u"ActiveDocument"] = nullptr;
  EXPECT_EQ(rig.enabled(ZoomBoxCommandHandler(), kCmdZoomBox), 0);
}

TEST(ZoomPreviewCommandsTest, ZoomListAlwaysHasItsTwelveEntries) {
  const std::u16string expected[] = {u"500%", u"200%", u"150%", u"100%", u"75%", u"50%",
                                     u"25%",  u"10%",  u"页宽", u"文字宽度", u"整页", u"双页"};
  for (int round = 0; round < 3; ++round) {
    ZoomRig rig;
    CommandState record(ZoomBoxCommandHandler());
    record.addSlot(1025, 0);
    ZoomBoxCommandHandler()->QueryObjectProperty(kCmdZoomBox, 0, rig.application(), &record);
    ASSERT_TRUE(record.slot(0).isSet);
    auto* strings = reinterpret_cast<IROStrings*>(record.slot(0).value);
    LONG count = 0;
    strings->GetCount(&count);
    ASSERT_EQ(count, 12);
    for (LONG i = 0; i < count; ++i) {
      BSTR item = nullptr;
      strings->GetItem(i, &item);
      EXPECT_EQ(std::u16string(item), expected[i]);
      SysFreeString(item);
    }
    record.releaseAll();
  }
}

struct PreviewRig : ZoomRig {
  PreviewRig() {
    activeView.automation.longs[u"Type"] = 3;
    activeDocument.methods = {u"PrintPreview", u"ClosePrintPreview"};
    activeDocument.onCall = [this](const std::u16string& method) {
      activeView.automation.longs[u"Type"] = method == u"PrintPreview" ? 4 : 3;
    };
    automation.objects[u"CommandBars"] = &bars;
    bars.answersTo = {qmxlib::IID_ICommandBars};
    bars.namedItems[u"Print Preview"] = &previewBar;
    previewBar.longs[u"Visible"] = 0;
  }
  FakeAutomation bars, previewBar;
};

TEST(ZoomPreviewCommandsTest, PreviewTwiceReturnsAndPassesTheHookAnswerOn) {
  struct Case {
    VARIANT_BOOL hook;
    std::vector<VARIANT_BOOL> notified;
  };
  for (const Case& c : {Case{-1, {0, -1}}, Case{0, {0}}}) {
    PreviewRig rig;
    rig.shell.hook = c.hook;
    EXPECT_EQ(rig.state(PrintPreviewCommandHandler(), kCmdPrintPreview, {516, 515})[516], 0);
    EXPECT_EQ(rig.execute(PrintPreviewCommandHandler(), kCmdPrintPreview), S_OK);
    EXPECT_EQ(rig.previewBar.longs[u"Visible"], -1);
    EXPECT_EQ(rig.state(PrintPreviewCommandHandler(), kCmdPrintPreview, {516, 515})[516], 1);
    EXPECT_EQ(rig.execute(PrintPreviewCommandHandler(), kCmdPrintPreview), S_OK);
    EXPECT_EQ(rig.activeView.automation.longs[u"Type"], 3);
    ASSERT_EQ(rig.activeDocument.calls.size(), 2u);
    EXPECT_EQ(rig.activeDocument.calls[0].method, u"PrintPreview");
    EXPECT_EQ(rig.activeDocument.calls[1].method, u"ClosePrintPreview");
    EXPECT_EQ(rig.shell.notified, c.notified);
  }
}

TEST(ZoomPreviewCommandsTest, PreviewThatDoesNotOpenEndsQuietly) {
  PreviewRig rig;
  rig.activeDocument.onCall = nullptr;
  rig.activeDocument.answers[u"PrintPreview"] = S_FALSE;
  EXPECT_EQ(rig.execute(PrintPreviewCommandHandler(), kCmdPrintPreview), S_FALSE);
  rig.activeDocument.answers[u"PrintPreview"] = E_ACCESSDENIED;
  EXPECT_EQ(rig.execute(PrintPreviewCommandHandler(), kCmdPrintPreview), E_ACCESSDENIED);
  rig.app.view = nullptr;
  EXPECT_EQ(rig.enabled(PrintPreviewCommandHandler(), kCmdPrintPreview), 0);
}

TEST(ZoomPreviewCommandsTest, ShowHideTogglesAsOneStep) {
  CommandRig rig;
  FakeAutomation window, view;
  rig.automation.objects[u"ActiveWindow"] = &window;
  window.objects[u"View"] = &view;
  view.longs[u"ShowAll"] = 0;
  EXPECT_EQ(rig.state(ShowHideMarksCommandHandler(), kCmdShowHideMarks, {515, 516})[516], 0);
  EXPECT_EQ(rig.execute(ShowHideMarksCommandHandler(), kCmdShowHideMarks), S_OK);
  EXPECT_EQ(view.longs[u"ShowAll"], -1);
  EXPECT_EQ(rig.state(ShowHideMarksCommandHandler(), kCmdShowHideMarks, {515, 516})[516], 1);
  EXPECT_EQ(rig.execute(ShowHideMarksCommandHandler(), kCmdShowHideMarks), S_OK);
  EXPECT_EQ(view.longs[u"ShowAll"], 0);
  EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"显示/掩藏格式标记", u"显示/掩藏格式标记"}));
  // Without a host control nothing changes and no entry is made.
  rig.view.host = nullptr;
  EXPECT_TRUE(FAILED(rig.execute(ShowHideMarksCommandHandler(), kCmdShowHideMarks)));
  EXPECT_EQ(rig.tool.steps.size(), 2u);
  EXPECT_EQ(rig.tool.depth, 0);
}

TEST(ZoomPreviewCommandsTest, SendMailGoesToTheActiveDocument) {
  ZoomRig rig;
  rig.activeDocument.methods = {u"SendMail"};
  EXPECT_EQ(rig.enabled(SendMailCommandHandler(), kCmdSendMail), 1);
  EXPECT_EQ(rig.execute(SendMailCommandHandler(), kCmdSendMail), S_OK);
  EXPECT_EQ(rig.activeDocument.callsOf(u"SendMail").size(), 1u);
  rig.activeDocument.answers[u"SendMail"] = E_ABORT;
  EXPECT_EQ(rig.execute(SendMailCommandHandler(), kCmdSendMail), E_ABORT);
}

}  // namespace
