#include "writer/ui/view_commands/preview_bar_commands.h"

#include <gtest/gtest.h>

#include "office/qmx_library.h"
#include "writer/ui/view_commands/tests/view_command_rig.h"

namespace {

struct BarRig : CommandRig {
  BarRig() {
    automation.objects[u"CommandBars"] = &bars;
    automation.objects[u"ActiveWindow"] = &window;
    automation.objects[u"ActiveDocument"] = &activeDocument;
    bars.answersTo = {qmxlib::IID_ICommandBars};
    for (auto [name, bar] : {std::pair{u"Print Preview", &preview}, std::pair{u"Header and Footer", &header},
                             std::pair{u"Text Box", &textBox}, std::pair{u"Word Art", &wordArt}}) {
      bars.namedItems[name] = bar;
      bar->longs[u"Visible"] = 0;
    }
    activeView.automation.longs[u"Type"] = 1;
    activeView.automation.objects[u"Zoom"] = &zoom;
    zoom.longs = {{u"PageFit", 0}, {u"PageColumns", 1}};
    window.longs[u"DisplayRulers"] = -1;
    activeDocument.methods = {u"ClosePrintPreview"};
    selection().longs[u"StoryType"] = 1;
    selection().objects[u"ShapeRange"] = &shapes;
    selection().objects[u"InlineShapes"] = &inlineShapes;
    shapes.longs = {{u"Count", 0}, {u"Type", 1}};
    shapes.items = {&shape};
    shape.objects[u"Anchor"] = &anchor;
    shape.objects[u"TextFrame"] = &frame;
    anchor.longs[u"StoryType"] = 1;
    frame.longs[u"HasText"] = 0;
    inlineShapes.longs[u"Count"] = 0;
    inlineShapes.items = {&inlineShape};
  }
  // The Visible each bar was last given; 1 for a bar left alone.
  LONG shown(FakeAutomation& bar) {
    const auto writes = bar.callsOf(u"Visible");
    return writes.empty() ? 1 : writes.back().flags.back();
  }
  LONG_PTR groupValue() { return state(ToolbarGroupCommandHandler(), kCmdToolbarGroup, {518})[518]; }
  FakeAutomation bars, preview, header, textBox, wordArt, window, activeDocument, zoom;
  FakeAutomation shapes, shape, anchor, frame, inlineShapes, inlineShape, effect;
};

TEST(PreviewBarCommandsTest, PreviewBarWorksOnlyInPreview) {
  BarRig rig;
  for (DWORD command : {kCmdOnePage, kCmdDoublePages, kCmdPreviewRuler, kCmdClosePreview})
    EXPECT_EQ(rig.enabled(PreviewBarCommandHandler(command), command), 0) << command;
  rig.activeView.automation.longs[u"Type"] = 4;
  for (DWORD command : {kCmdOnePage, kCmdDoublePages, kCmdPreviewRuler, kCmdClosePreview})
    EXPECT_EQ(rig.enabled(PreviewBarCommandHandler(command), command), 1) << command;
  EXPECT_EQ(rig.state(PreviewBarCommandHandler(kCmdPreviewRuler), kCmdPreviewRuler, {515, 516})[516], 1);

  EXPECT_EQ(rig.execute(PreviewBarCommandHandler(kCmdOnePage), kCmdOnePage), S_OK);
  EXPECT_EQ(rig.zoom.longs[u"PageFit"], 1);
  EXPECT_EQ(rig.execute(PreviewBarCommandHandler(kCmdDoublePages), kCmdDoublePages), S_OK);
  EXPECT_EQ(rig.zoom.longs[u"PageColumns"], 2);
  EXPECT_EQ(rig.execute(PreviewBarCommandHandler(kCmdPreviewRuler), kCmdPreviewRuler), S_OK);
  EXPECT_EQ(rig.window.longs[u"DisplayRulers"], 0);
  EXPECT_EQ(rig.execute(PreviewBarCommandHandler(kCmdClosePreview), kCmdClosePreview), S_OK);
  EXPECT_EQ(rig.activeDocument.callsOf(u"ClosePrintPreview").size(), 1u);
  EXPECT_TRUE(rig.tool.steps.empty());
}

TEST(PreviewBarCommandsTest, GroupValueFollowsThePreview) {
  BarRig rig;
  EXPECT_EQ(rig.groupValue(), 1);
  EXPECT_TRUE(rig.preview.calls.empty());
  rig.activeView.automation.longs[u"Type"] = 4;
  EXPECT_EQ(rig.groupValue(), 2);
  EXPECT_EQ(rig.shown(rig.preview), -1);
  rig.activeView.automation.longs[u"Type"] = 1;
  EXPECT_EQ(rig.groupValue(), 1);
  rig.app.view = nullptr;
  EXPECT_EQ(rig.state(ToolbarGroupCommandHandler(), kCmdToolbarGroup, {515, 518}), (ReportedState{{515, 0}, {518, 1}}));
  EXPECT_EQ(rig.execute(ToolbarGroupCommandHandler(), kCmdToolbarGroup), E_NOTIMPL);
}

TEST(PreviewBarCommandsTest, ContextBarsFitTheSelection) {
  struct Case {
    const char* what;
    std::function<void(BarRig&)> select;
    LONG header, textBox, wordArt;
  };
  const Case cases[] = {
      {"text", [](BarRig&) {}, 0, 0, 0},
      {"header", [](BarRig& r) { r.selection().longs[u"StoryType"] = 9; }, -1, 0, 0},
      {"object in a footer",
       [](BarRig& r) {
         r.shapes.longs[u"Count"] = 1;
         r.anchor.longs[u"StoryType"] = 10;
       },
       -1, 0, 0},
      {"text box with text",
       [](BarRig& r) {
         r.shapes.longs[u"Count"] = 1;
         r.frame.longs[u"HasText"] = -1;
       },
       0, -1, 0},
      {"two text boxes",
       [](BarRig& r) {
         r.shapes.longs[u"Count"] = 2;
         r.frame.longs[u"HasText"] = -1;
       },
       0, 0, 0},
      {"word art",
       [](BarRig& r) {
         r.shapes.longs[u"Count"] = 1;
         r.shapes.longs[u"Type"] = 15;
       },
       0, 0, -1},
      {"inline word art",
       [](BarRig& r) {
         r.inlineShapes.longs[u"Count"] = 1;
         r.inlineShape.objects[u"TextEffect"] = &r.effect;
         r.selectionObject.kind = 1u << 16 | 2;
       },
       0, 0, -1},
      {"inline picture",
       [](BarRig& r) {
         r.inlineShapes.longs[u"Count"] = 1;
         r.selectionObject.kind = 1u << 16 | 2;
       },
       0, 0, 0},
  };
  for (const Case& c : cases) {
    BarRig rig;
    c.select(rig);
    rig.groupValue();
    EXPECT_EQ(rig.shown(rig.header), c.header) << c.what;
    EXPECT_EQ(rig.shown(rig.textBox), c.textBox) << c.what;
    EXPECT_EQ(rig.shown(rig.wordArt), c.wordArt) << c.what;
  }
}

}  // namespace
