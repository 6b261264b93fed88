// The inline-object tool: selecting and keeping the capture over the
// object, the double click's open-or-format rule and dragging the object.

#include <gtest/gtest.h>

#include "writer/ui/selection_tools/inline_object_tool.h"
#include "writer/ui/selection_tools/tests/selection_rig.h"

using namespace selection_test;

namespace {

class VerbShape final : public IQmxShapeEx {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid != IID_IUnknown && iid != IID_IQmxShapeEx) return *out = nullptr, E_NOINTERFACE;
    *out = static_cast<IQmxShapeEx*>(this);
    ++refs;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE DoVerb(LONG verb) override { return verbs.push_back(verb), S_OK; }
  std::vector<LONG> verbs;
  ULONG refs = 1;
};

class Witness final : public HandlerStub {
 public:
  HRESULT STDMETHODCALLTYPE OnMouse(ULONG_PTR code, ULONG_PTR, LONG_PTR, LONG_PTR) override {
    seen.push_back(static_cast<DWORD>(code));
    return 0x20001;
  }
  std::vector<DWORD> seen;
};

// The drawing layer's classifier of hit group 5: the hit id as it is.
HRESULT classifyObject(const DWORD* record, ULONG_PTR, ULONG_PTR out) {
  reinterpret_cast<QUilHitId*>(out)->id = record[0];
  return S_OK;
}

// An inline object left of x = 100.
struct ObjectRig : SelectionRig {
  ObjectRig() : SelectionRig(u"text around an object\r") {
    platform::ComPtr<IQUilHandlerTable> registry;
    EXPECT_EQ(GetHitRegistry(control, registry.put()), S_OK);
    registry->AssignFunction(5, &classifyObject);
    view.hitAt = [this](LONG x, LONG) {
      return x < 100 ? QViewHit{0x5FFFF, 0, &object} : QViewHit{0x10008, 0, nullptr};
    };
    shapeSelections = 0;
    object.shape.method(u"Select", [this](const ScriptObject::Args& a) {
      EXPECT_EQ(argLong(a, 0), -1);
      ++shapeSelections;
      return S_OK;
    });
  }
  LayoutShape object;
  int shapeSelections = 0;
};

TEST(InlineObjectTool, APressSelectsTheObjectAndHoldsTheCaptureWhileThePointerStaysOnIt) {
  ObjectRig rig;
  Witness witness;
  rig.control->AddHandler(&witness);
  EXPECT_EQ(rig.press(0, 50, 5), S_OK);
  EXPECT_EQ(rig.shapeSelections, 1);
  witness.seen.clear();
  EXPECT_EQ(rig.move(60, 5), S_OK);
  EXPECT_TRUE(witness.seen.empty());  // the tool kept the move
  rig.move(200, 5);
  EXPECT_EQ(witness.seen, std::vector<DWORD>{0xFFFF0103});  // leaving the object passes it on
  rig.move(60, 5);
  EXPECT_EQ(witness.seen.size(), 2u);  // the capture is gone
  rig.control->RemoveHandler(&witness);
}

TEST(InlineObjectTool, ADoubleClickOpensFormatsOrEditsTheObject) {
  struct Case {
    LONG inlineCount;
    LONG type;
    bool textEffect;
    LONG shapeCount;
    DWORD command;  // 0: none
    std::vector<LONG> verbs;
  } cases[] = {
      {1, 3, false, 0, 41117, {}},   // an inline picture is formatted
      {1, 15, true, 0, 41086, {}},   // decorative text is edited
      {1, 1, false, 0, 0, {-2}},     // an embedded object is opened
      {1, 2, false, 0, 0, {-2}},     // a linked one too
      {0, 0, false, 1, 41117, {}},   // a floating shape is formatted
      {0, 0, false, 0, 0, {}},       // nothing selected: nothing happens
  };
  for (const Case& c : cases) {
    ObjectRig rig;
    FakeTarget target;
    target.answer = S_OK;
    ASSERT_EQ(rig.global->SetEntry(1000, &target), S_OK);
    rig.app.uilGlobal = rig.global;
    ScriptObject selection, inlineShapes, shapes, shape, effect;
    VerbShape verbShape;
    shape.longProperty(u"Type", [&c] { return c.type; });
    if (c.textEffect) shape.objectProperty(u"TextEffect", [&effect] { return static_cast<IDispatch*>(&effect); });
    shape.faces.emplace_back(IID_IQmxShapeEx, &verbShape);
    inlineShapes.longProperty(u"Count", [&c] { return c.inlineCount; });
    inlineShapes.members[u"Item"] = [&shape](const ScriptObject::Args&, VARIANT* out) {
      out->vt = VT_DISPATCH;
      out->pdispVal = &shape;
      shape.AddRef();
      return S_OK;
    };
    shapes.longProperty(u"Count", [&c] { return c.shapeCount; });
    selection.objectProperty(u"InlineShapes", [&] { return static_cast<IDispatch*>(&inlineShapes); });
    selection.objectProperty(u"ShapeRange", [&] { return static_cast<IDispatch*>(&shapes); });
    rig.app.selection = &selection;
    rig.press(0, 50, 5);
    EXPECT_EQ(rig.mouse(261, 8, 50, 5), S_OK);
    EXPECT_EQ(target.executions, c.command ? 1 : 0) << c.type;
    if (c.command) {
      EXPECT_EQ(target.lastCode, c.command) << c.type;
    }
    EXPECT_EQ(verbShape.verbs, c.verbs) << c.type;
    rig.release(50, 5);
    rig.global->SetEntry(1000, nullptr);
  }
}

TEST(InlineObjectTool, WithoutTheCommandTargetADoubleClickDoesNothing) {
  ObjectRig rig;
  ScriptObject selection;
  rig.app.selection = &selection;
  rig.press(0, 50, 5);
  EXPECT_EQ(rig.mouse(261, 8, 50, 5), S_OK);
  EXPECT_TRUE(selection.calls.empty());
}

TEST(InlineObjectTool, DraggingTheObjectIsOneStepNamedMoveWhateverTheEffect) {
  for (DWORD dropped : {DWORD{DROPEFFECT_MOVE}, DWORD{DROPEFFECT_NONE}}) {
    ObjectRig rig;
    rig.host.dragLoop = [dropped](IDataObject*, IDropSource*, DWORD* effect) {
      *effect = dropped;
      return DRAGDROP_S_DROP;
    };
    rig.press(0, 50, 5);
    EXPECT_EQ(rig.mouse(266, 8, 50, 5), 1);  // the shell starts no drag of its own
    EXPECT_EQ(rig.host.dragLoops, 1);
    EXPECT_EQ(rig.steps(), std::vector<std::u16string>{u"Move"});
    EXPECT_EQ(rig.view.selection.endDrags, dropped ? std::vector<BOOL>{TRUE} : std::vector<BOOL>{});
    EXPECT_EQ(rig.host.capture, VARIANT_FALSE);
  }
}

}  // namespace
