#include "writer/ui/view_commands/drawing_object_commands.h"

#include <gtest/gtest.h>

#include "writer/components.h"
#include "writer/ui/view_commands/tests/view_command_rig.h"

namespace {

// A floating shape whose anchor properties say whether it lies behind the
// text; its automation members are those of `automation`.
class AnchoredShape final : public IDispatch, public IQAnchorPropEx {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IQAnchorPropEx) {
      *out = static_cast<IQAnchorPropEx*>(this);
      return S_OK;
    }
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
      *out = static_cast<IDispatch*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return automation.GetTypeInfoCount(count); }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override {
    return automation.GetIDsOfNames(iid, names, count, lcid, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* info, UINT* error) override {
    return automation.Invoke(id, iid, lcid, flags, params, result, info, error);
  }
  HRESULT STDMETHODCALLTYPE IsBehindText(VARIANT_BOOL* value) override {
    *value = behind;
    return S_OK;
  }
  FakeAutomation automation;
  VARIANT_BOOL behind = 0;
};

struct DrawingRig : CommandRig {
  DrawingRig() {
    selection().longs[u"StoryType"] = 1;
    selection().objects[u"ShapeRange"] = &shapes;
    selection().objects[u"InlineShapes"] = &inlineShapes;
    shapes.longs = {{u"Count", 0}, {u"Type", 1}, {u"Connector", 0}};
    shapes.items = {&shape};
    shapes.objects[u"WrapFormat"] = &rangeWrap;
    shapes.objects[u"Fill"] = &fill;
    shapes.objects[u"Line"] = &line;
    shapes.objects[u"Shadow"] = &shadow;
    shapes.objects[u"ThreeD"] = &threeD;
    shapes.methods = {u"ZOrder"};
    rangeWrap.longs[u"Type"] = kWrapSquare;
    shape.automation.objects[u"WrapFormat"] = &shapeWrap;
    shape.automation.methods = {u"ZOrder"};
    shapeWrap.longs[u"Type"] = kWrapSquare;
    inlineShapes.longs[u"Count"] = 0;
    inlineShapes.items = {&inlinePicture};
    inlinePicture.results[u"ConvertToShape"] = &shape;
    for (FakeAutomation* format : {&fill, &line, &shadow}) {
      format->objects[u"ForeColor"] = &colors[format == &fill ? 0 : format == &line ? 1 : 2];
      format->longs[u"Visible"] = 0;
    }
    fill.methods = {u"Solid"};
    threeD.objects[u"ExtrusionColor"] = &colors[3];
    threeD.longs = {{u"Visible", 0}, {u"ExtrusionColorType", 0}};
    shadow.floats[u"Transparency"] = 0;
    for (FakeAutomation& color : colors) color.longs[u"RGB"] = 0;
    selectionObject.shapes = &shapes;
  }
  // Selects floating objects (count) or in-line objects.
  void selectShapes(LONG count) {
    shapes.longs[u"Count"] = count;
    selectionObject.kind = 1u << 16 | 1;
  }
  void selectInline() {
    inlineShapes.longs[u"Count"] = 1;
    selectionObject.kind = 1u << 16 | 2;
  }
  FakeAutomation shapes, rangeWrap, shapeWrap, inlineShapes, inlinePicture, fill, line, shadow, threeD, colors[4];
  AnchoredShape shape;
};

ICommandHandler* colours() { return DrawingColorCommandHandler(); }

// Runs first: the recent colours start as the program starts.
TEST(DrawingObjectCommandsTest, ButtonsApplyTheirFirstColoursBeforeAnyPalette) {
  DrawingRig rig;
  rig.selectShapes(1);
  EXPECT_EQ(rig.state(colours(), kCmdRecentFillColor, {515, 518})[518], static_cast<LONG>(0xFF00FFFF));
  EXPECT_EQ(rig.execute(colours(), kCmdRecentFillColor), S_OK);
  EXPECT_EQ(rig.colors[0].longs[u"RGB"], 0x0000FFFF);
  EXPECT_EQ(rig.fill.longs[u"Visible"], -1);
  EXPECT_EQ(rig.fill.callsOf(u"Solid").size(), 1u);
  EXPECT_EQ(rig.execute(colours(), kCmdRecentLineColor), S_OK);
  EXPECT_EQ(rig.colors[1].longs[u"RGB"], 0x00FF0000);
  EXPECT_EQ(rig.line.longs[u"Visible"], -1);
  EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"填充颜色", u"线条颜色"}));
}

TEST(DrawingObjectCommandsTest, PickedLineColourStaysOnTheButton) {
  constexpr LONG kRed = 0x000000FF;
  DrawingRig rig;
  rig.selectShapes(1);
  ValuePump pump;
  pump.longs[518] = kRed;
  EXPECT_EQ(rig.execute(colours(), kCmdLineColor, &pump), S_OK);
  EXPECT_EQ(rig.state(colours(), kCmdRecentLineColor, {515, 518})[518], static_cast<LONG>(0xFF0000FF));
  DrawingRig other;
  other.selectShapes(1);
  EXPECT_EQ(other.execute(colours(), kCmdRecentLineColor), S_OK);
  EXPECT_EQ(other.colors[1].longs[u"RGB"], kRed);
  EXPECT_EQ(other.line.longs[u"Visible"], -1);
  EXPECT_EQ(other.tool.steps, (std::vector<std::u16string>{u"线条颜色"}));
}

TEST(DrawingObjectCommandsTest, NoFillHidesTheFill) {
  DrawingRig rig;
  rig.selectShapes(1);
  rig.fill.longs[u"Visible"] = -1;
  ValuePump pump;
  pump.longs[518] = kNoColor;
  EXPECT_EQ(rig.execute(colours(), kCmdFillColor, &pump), S_OK);
  EXPECT_EQ(rig.fill.longs[u"Visible"], 0);
  EXPECT_TRUE(rig.colors[0].calls.empty());
  EXPECT_EQ(rig.state(colours(), kCmdRecentFillColor, {515, 518})[518], kNoColor);
  pump.longs[518] = 0x0000FFFF;
  rig.execute(colours(), kCmdFillColor, &pump);
}

TEST(DrawingObjectCommandsTest, ColourButtonsFollowTheSelectedObjects) {
  struct Case {
    const char* what;
    std::function<void(DrawingRig&)> select;
    LONG_PTR fill, line, threeD;
  };
  const Case cases[] = {
      {"text", [](DrawingRig&) {}, 0, 0, 0},
      {"rectangle", [](DrawingRig& r) { r.selectShapes(1); }, 1, 1, 1},
      {"line",
       [](DrawingRig& r) {
         r.selectShapes(1);
         r.shapes.longs[u"Type"] = 9;
       },
       0, 1, 1},
      {"connector",
       [](DrawingRig& r) {
         r.selectShapes(1);
         r.shapes.longs[u"Connector"] = -1;
       },
       0, 1, 1},
      {"3-D object",
       [](DrawingRig& r) {
         r.selectShapes(1);
         r.threeD.longs[u"Visible"] = -1;
       },
       1, 0, 1},
      {"inline picture", [](DrawingRig& r) { r.selectInline(); }, 1, 0, 0},
  };
  for (const Case& c : cases) {
    DrawingRig rig;
    c.select(rig);
    EXPECT_EQ(rig.enabled(colours(), kCmdFillColor), c.fill) << c.what;
    EXPECT_EQ(rig.enabled(colours(), kCmdRecentFillColor), c.fill) << c.what;
    EXPECT_EQ(rig.enabled(colours(), kCmdLineColor), c.line) << c.what;
    EXPECT_EQ(rig.enabled(colours(), kCmd3DColor), c.threeD) << c.what;
    EXPECT_EQ(rig.enabled(colours(), kCmdRecent3DColor), c.threeD) << c.what;
  }
}

TEST(DrawingObjectCommandsTest, SemitransparentShadowAlternates) {
  DrawingRig rig;
  rig.selectShapes(1);
  const float expected[] = {0.5f, 1.0f, 0.5f};
  for (float transparency : expected) {
    EXPECT_EQ(rig.execute(colours(), kCmdSemitransparentShadow), S_OK);
    EXPECT_FLOAT_EQ(rig.shadow.floats[u"Transparency"], transparency);
    EXPECT_EQ(rig.state(colours(), kCmdSemitransparentShadow, {515, 516})[516], transparency == 0.5f ? 1 : 0);
  }
  rig.execute(colours(), kCmdSemitransparentShadow);
  EXPECT_EQ(rig.tool.steps.size(), 4u);
}

TEST(DrawingObjectCommandsTest, ShadowAndThreeDUseTheirOwnColours) {
  DrawingRig rig;
  rig.selectShapes(1);
  ValuePump pump;
  pump.longs[518] = 0x00112233;
  EXPECT_EQ(rig.execute(colours(), kCmdShadowColor, &pump), S_OK);
  EXPECT_EQ(rig.colors[2].longs[u"RGB"], 0x00112233);
  EXPECT_EQ(rig.shadow.longs[u"Visible"], -1);
  pump.longs[518] = kPaletteAutomaticColor;
  EXPECT_EQ(rig.execute(colours(), kCmd3DColor, &pump), S_OK);
  EXPECT_EQ(rig.threeD.longs[u"ExtrusionColorType"], 1);
  EXPECT_EQ(rig.state(colours(), kCmdRecent3DColor, {515, 518})[518], kPaletteAutomaticColor);
  pump.longs[518] = 0x00445566;
  EXPECT_EQ(rig.execute(colours(), kCmd3DColor, &pump), S_OK);
  EXPECT_EQ(rig.threeD.longs[u"ExtrusionColorType"], 2);
  EXPECT_EQ(rig.colors[3].longs[u"RGB"], 0x00445566);
  // The shadow button keeps the shadow palette's colour.
  rig.colors[2].longs[u"RGB"] = 0;
  EXPECT_EQ(rig.execute(colours(), kCmdRecentShadowColor), S_OK);
  EXPECT_EQ(rig.colors[2].longs[u"RGB"], 0x00112233);
}

TEST(DrawingObjectCommandsTest, FailingColourChangeRollsBack) {
  DrawingRig rig;
  rig.selectShapes(1);
  rig.fill.onCall = [&rig](const std::u16string&) { rig.tool.value = 3; };
  rig.fill.answers[u"Solid"] = E_FAIL;
  EXPECT_EQ(rig.execute(colours(), kCmdRecentFillColor), E_FAIL);
  EXPECT_TRUE(rig.tool.steps.empty());
  EXPECT_EQ(rig.tool.value, 0);
  EXPECT_EQ(rig.tool.depth, 0);
}

TEST(DrawingObjectCommandsTest, OrderCommandsPassTheirZOrder) {
  const DWORD commands[] = {kCmdBringToFront, kCmdSendToBack, kCmdBringForward,
                            kCmdSendBackward, kCmdBringInFrontOfText, kCmdSendBehindText};
  for (LONG i = 0; i < 6; ++i) {
    DrawingRig rig;
    rig.selectShapes(1);
    EXPECT_EQ(rig.enabled(DrawingOrderCommandHandler(), commands[i]), 1);
    EXPECT_EQ(rig.execute(DrawingOrderCommandHandler(), commands[i]), S_OK);
    ASSERT_EQ(rig.shapes.callsOf(u"ZOrder").size(), 1u);
    EXPECT_EQ(rig.shapes.callsOf(u"ZOrder")[0].numbers, (std::vector<LONG>{i}));
    EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"叠放次序"}));
  }
}

TEST(DrawingObjectCommandsTest, OrderIsDisabledInLineAndAFailureLeavesNoStep) {
  DrawingRig rig;
  rig.selectShapes(1);
  rig.rangeWrap.longs[u"Type"] = kWrapInLine;
  EXPECT_EQ(rig.enabled(DrawingOrderCommandHandler(), kCmdBringToFront), 0);
  rig.rangeWrap.longs[u"Type"] = kWrapSquare;
  rig.selectInline();
  EXPECT_EQ(rig.enabled(DrawingOrderCommandHandler(), kCmdBringToFront), 0);
  // Text selections keep the registered default.
  DrawingRig text;
  EXPECT_EQ(text.enabled(DrawingOrderCommandHandler(), kCmdBringToFront), -100);

  rig.shapes.answers[u"ZOrder"] = E_ACCESSDENIED;
  EXPECT_EQ(rig.execute(DrawingOrderCommandHandler(), kCmdSendToBack), E_ACCESSDENIED);
  EXPECT_EQ(rig.tool.depth, 0);
  EXPECT_TRUE(rig.tool.steps.empty());
  rig.shapes.answers.clear();
  EXPECT_EQ(rig.execute(DrawingOrderCommandHandler(), kCmdSendToBack), S_OK);
  EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"叠放次序"}));
}

TEST(DrawingObjectCommandsTest, SquareFloatsAnInlinePictureInOneStep) {
  DrawingRig rig;
  rig.selectInline();
  rig.inlinePicture.onCall = [&rig](const std::u16string&) { rig.tool.value = 8; };
  EXPECT_EQ(rig.state(TextWrappingCommandHandler(), kCmdWrapInLine, {515, 516}), (ReportedState{{515, 1}, {516, 1}}));
  EXPECT_EQ(rig.state(TextWrappingCommandHandler(), kCmdWrapSquare, {515, 516}), (ReportedState{{515, 1}, {516, 0}}));
  rig.shapeWrap.longs[u"Type"] = kWrapInLine;
  EXPECT_EQ(rig.execute(TextWrappingCommandHandler(), kCmdWrapSquare), S_OK);
  EXPECT_EQ(rig.inlinePicture.callsOf(u"ConvertToShape").size(), 1u);
  EXPECT_EQ(rig.shapeWrap.longs[u"Type"], kWrapSquare);
  EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"文字环绕"}));
  EXPECT_EQ(rig.tool.Undo(1), S_OK);
  EXPECT_EQ(rig.tool.redoSteps, (std::vector<std::u16string>{u"文字环绕"}));

  // A failing wrap change after the conversion rolls the conversion back.
  DrawingRig failing;
  failing.selectInline();
  failing.inlinePicture.onCall = [&failing](const std::u16string&) { failing.tool.value = 8; };
  failing.shapeWrap.answers[u"Type"] = E_FAIL;
  EXPECT_EQ(failing.execute(TextWrappingCommandHandler(), kCmdWrapTight), E_FAIL);
  EXPECT_EQ(failing.tool.value, 0);
  EXPECT_TRUE(failing.tool.steps.empty());
}

TEST(DrawingObjectCommandsTest, InLineOnAnInlinePictureChangesNothing) {
  DrawingRig rig;
  rig.selectInline();
  EXPECT_EQ(rig.execute(TextWrappingCommandHandler(), kCmdWrapInLine), S_OK);
  EXPECT_TRUE(rig.inlinePicture.calls.empty());
  EXPECT_TRUE(rig.shapeWrap.calls.empty());
  EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"文字环绕"}));
  EXPECT_EQ(rig.tool.depth, 0);
}

TEST(DrawingObjectCommandsTest, FloatingObjectChecksItsWrapping) {
  struct Case {
    LONG type;
    VARIANT_BOOL behind;
    DWORD checked;
  };
  const Case cases[] = {{kWrapSquare, 0, kCmdWrapSquare}, {1, 0, kCmdWrapTight},
                        {kWrapNone, -1, kCmdWrapBehindText}, {kWrapNone, 0, kCmdWrapInFrontOfText},
                        {4, 0, kCmdWrapTopAndBottom}, {2, 0, kCmdWrapThrough}};
  for (const Case& c : cases) {
    DrawingRig rig;
    rig.selectShapes(1);
    rig.shapeWrap.longs[u"Type"] = c.type;
    rig.shape.behind = c.behind;
    for (DWORD command = kCmdWrapInLine; command <= kCmdWrapThrough; ++command)
      EXPECT_EQ(rig.state(TextWrappingCommandHandler(), command, {515, 516}),
                (ReportedState{{515, 1}, {516, command == c.checked ? 1 : 0}}))
          << c.type << " " << command;
  }
  DrawingRig rig;
  rig.selectShapes(1);
  EXPECT_EQ(rig.execute(TextWrappingCommandHandler(), kCmdWrapBehindText), S_OK);
  EXPECT_EQ(rig.shape.automation.callsOf(u"ZOrder")[0].numbers, (std::vector<LONG>{5}));
  EXPECT_EQ(rig.execute(TextWrappingCommandHandler(), kCmdWrapTopAndBottom), S_OK);
  EXPECT_EQ(rig.rangeWrap.longs[u"Type"], 4);
  rig.selectShapes(2);
  EXPECT_EQ(rig.execute(TextWrappingCommandHandler(), kCmdWrapSquare), E_FAIL);
  EXPECT_EQ(rig.tool.steps.size(), 2u);
}

}  // namespace
