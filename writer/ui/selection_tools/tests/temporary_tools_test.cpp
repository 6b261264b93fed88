// The temporary tools a command puts in front of a view: the format
// painter (single and staying), the print preview's clicks and keys, and
// the text-box link tool's messages and links.

#include <gtest/gtest.h>

#include "writer/ui/selection_tools/format_painter_tool.h"
#include "writer/ui/selection_tools/print_preview_tool.h"
#include "writer/ui/selection_tools/tests/selection_rig.h"
#include "writer/ui/selection_tools/text_box_link_tool.h"

using namespace selection_test;
using platform::ComPtr;

namespace {

const std::u16string kText = u"alpha beta gamma\rdelta epsilon\rzeta\r";
const GUID kWordGroup = {0x00010004, 0x0000, 0x4583, {0xA6, 0xCE, 0x16, 0xD4, 0xFC, 0x87, 0xA9, 0xA8}};

// ---- Format painter ----

struct PainterRig : SelectionRig {
  explicit PainterRig(PainterMode mode) : SelectionRig(kText) {
    view.automationApplication.objectProperty(u"Selection", [this] { return static_cast<IDispatch*>(&view.automation); });
    EXPECT_EQ(global->QueryService(IID_IQUilServiceSlots, slots.putVoid()), S_OK);
    IQHookMsgHandler* painter = nullptr;
    EXPECT_EQ(CreateFormatPainterTool(mode, slots.get(), &painter), S_OK);
    EXPECT_EQ(slots->SetService(kFormatPainterService, painter), S_OK);
    painter->Release();
  }
  ~PainterRig() { slots->KeepServices(0); }
  bool painting() { return slots->GetService(kFormatPainterService) != nullptr; }
  size_t pastes() const { return view.automation.callsOf(u"PasteFormat").size(); }
  void paintOver(LONG from, LONG to) {
    const POINT a = at(from), b = at(to);
    press(0, a.x, a.y);
    move(b.x, b.y);
    release(b.x, b.y);
  }
  ComPtr<IQUilServiceSlots> slots;
};

TEST(FormatPainter, ASinglePainterPastesOnceOnReleaseAndEnds) {
  PainterRig rig(PainterMode::Single);
  rig.paintOver(2, 8);
  EXPECT_EQ(rig.pastes(), 1u);
  EXPECT_EQ(rig.ranges(), (std::vector<std::pair<LONG, LONG>>{{2, 8}}));
  EXPECT_FALSE(rig.painting());
  ASSERT_FALSE(rig.host.cursors.empty());
  EXPECT_EQ(rig.host.cursors.back(), 0);
  rig.paintOver(10, 14);
  EXPECT_EQ(rig.pastes(), 1u);
}

TEST(FormatPainter, AStayingPainterPaintsEveryDragUntilEscape) {
  PainterRig rig(PainterMode::Stay);
  rig.paintOver(2, 8);
  rig.paintOver(10, 14);
  EXPECT_EQ(rig.pastes(), 2u);
  EXPECT_TRUE(rig.painting());
  rig.key(27);
  EXPECT_FALSE(rig.painting());
  rig.paintOver(2, 4);
  EXPECT_EQ(rig.pastes(), 2u);
}

TEST(FormatPainter, KeysAndPressesOffTheTextEndIt) {
  struct Case {
    PainterMode mode;
    std::function<void(PainterRig&)> act;
    bool painting;
  } cases[] = {
      {PainterMode::Stay, [](PainterRig& r) { r.key(16, VIEW_SHIFT); }, false},  // Shift
      {PainterMode::Stay, [](PainterRig& r) { r.key(46); }, false},              // Delete
      {PainterMode::Stay, [](PainterRig& r) { r.key(113); }, false},             // F2
      {PainterMode::Stay, [](PainterRig& r) { r.key(65); }, true},               // a plain letter
      {PainterMode::Single,
       [](PainterRig& r) {
         r.view.hitAt = [](LONG, LONG) { return QViewHit{0x3, 0, nullptr}; };  // above the page
         r.press(0, 5, 5);
         r.release(5, 5);
       },
       false},
      {PainterMode::Stay,
       [](PainterRig& r) {
         r.view.hitAt = [](LONG, LONG) { return QViewHit{0x3, 0, nullptr}; };
         r.press(0, 5, 5);
         r.release(5, 5);
       },
       true},
  };
  for (Case& c : cases) {
    PainterRig rig(c.mode);
    c.act(rig);
    EXPECT_EQ(rig.painting(), c.painting);
  }
}

TEST(FormatPainter, ThePainterCommandWhileItRunsOnlyEndsIt) {
  struct Case {
    DWORD flags;
    bool swallowed;
  } cases[] = {{0, true}, {kRepeatCommandFlag, false}};
  for (const Case& c : cases) {
    PainterRig rig(PainterMode::Stay);
    const HRESULT hr = rig.control->OnCommand(reinterpret_cast<ULONG_PTR>(&kWordGroup), kFormatPainterCommand,
                                              c.flags, 0);
    EXPECT_EQ(hr == S_OK, c.swallowed) << c.flags;
    EXPECT_FALSE(rig.painting());
  }
}

TEST(FormatPainter, ThePainterCursorShowsOverText) {
  struct Case {
    DWORD hit;
    INT cursor;  // 0: none set
    } cases[] = {
      {0x10008, 21},
      {0x18001, 28},  // bit 15: kinds from 153 up count from there
      {0x10002, 0},
      {0x18008, 0},
      {0x0, 21},
      {0x3, 0},
  };
  for (const Case& c : cases) {
    PainterRig rig(PainterMode::Single);
    rig.view.hitAt = [&c](LONG, LONG) { return QViewHit{c.hit, 0, nullptr}; };
    rig.move(20, 5, 0);
    EXPECT_EQ(rig.host.cursors.empty() ? 0 : rig.host.cursors.back(), c.cursor) << c.hit;
  }
}

// ---- Print preview ----

struct PreviewRig : SelectionRig {
  PreviewRig(LONG percentage, LONG pageFit) : SelectionRig(kText), percent(percentage), fit(pageFit) {
    SavedPrintPreviewZoom() = SavedPreviewZoom{1, 0};
    zoom.longProperty(u"Percentage", [this] { return percent; });
    zoom.longProperty(u"PageFit", [this] { return fit; });
    zoom.method(u"Percentage", [this](const ScriptObject::Args& a) { return percent = argLong(a, 0), S_OK; });
    // A page fit other than 0 chooses its own percentage.
    zoom.method(u"PageFit", [this](const ScriptObject::Args& a) {
      fit = argLong(a, 0);
      if (fit != 0) percent = 37;
      return S_OK;
    });
    view.automationView.objectProperty(u"Zoom", [this] { return static_cast<IDispatch*>(&zoom); });
    view.pageAt = [](LONG, LONG y) { return y / 1000; };
    document.method(u"ClosePrintPreview", [](const ScriptObject::Args&) { return S_OK; });
    view.document.automation = &document;
    IQHookMsgHandler* created = nullptr;
    EXPECT_EQ(CreatePrintPreviewTool(control, &created), S_OK);
    tool = created;
    control->AddHandler(tool);
  }
  ~PreviewRig() {
    control->RemoveHandler(tool);
    tool->Release();
  }
  ScriptObject zoom, document;
  LONG percent, fit;
  IQHookMsgHandler* tool = nullptr;
};

TEST(PrintPreviewTool, AClickOnTheCurrentPageSwitchesBetween100AndTheZoomBefore) {
  struct Case {
    LONG percent, fit;
    std::pair<LONG, LONG> first;   // (percent, fit) after the first click
    std::pair<LONG, LONG> second;  // after the second
  } cases[] = {
      {42, 2, {100, 0}, {37, 2}},   // the page fit comes back
      {42, 0, {100, 0}, {42, 0}},   // a saved fit 0 brings back 42 %
      {100, 0, {37, 1}, {100, 0}},  // at 100 % first: the full page
  };
  for (const Case& c : cases) {
    PreviewRig rig(c.percent, c.fit);
    EXPECT_EQ(rig.press(0, 20, 300), S_OK);
    EXPECT_EQ(std::make_pair(rig.percent, rig.fit), c.first) << c.percent << " " << c.fit;
    rig.release(20, 300);
    rig.press(0, 20, 300);
    EXPECT_EQ(std::make_pair(rig.percent, rig.fit), c.second) << c.percent << " " << c.fit;
    rig.release(20, 300);
    EXPECT_EQ(rig.ranges(), (std::vector<std::pair<LONG, LONG>>{{0, 0}}));
    ASSERT_FALSE(rig.host.cursors.empty());
    EXPECT_EQ(rig.host.cursors.back(), rig.percent >= 100 ? 23 : 22);
  }
}

TEST(PrintPreviewTool, AClickOnAnotherPageMovesTheCaretToItsStart) {
  PreviewRig rig(42, 2);
  EXPECT_EQ(rig.press(0, 20, 1500), S_OK);
  EXPECT_EQ(rig.ranges(), (std::vector<std::pair<LONG, LONG>>{{1000, 1000}}));
  EXPECT_EQ(rig.percent, 42);
  EXPECT_EQ(rig.fit, 2);
}

TEST(PrintPreviewTool, EscapeClosesThePreviewAndThePreviewCommandRemovesTheTool) {
  PreviewRig rig(42, 2);
  EXPECT_EQ(rig.key(27), S_OK);
  EXPECT_EQ(rig.document.callsOf(u"ClosePrintPreview").size(), 1u);
  EXPECT_EQ(rig.control->OnChar(u'x'), S_OK);  // characters are swallowed
  rig.control->OnCommand(reinterpret_cast<ULONG_PTR>(&kWordGroup), kPrintPreviewCommand, 0, 0);
  const POINT p = rig.at(5);
  rig.press(0, p.x, p.y);
  rig.release(p.x, p.y);
  EXPECT_EQ(rig.percent, 42);  // the click went to the text
  EXPECT_EQ(rig.ranges(), (std::vector<std::pair<LONG, LONG>>{{5, 5}}));
  rig.control->AddHandler(rig.tool);  // for the rig's own removal
}

// ---- Text-box link ----

// A text frame with its text span, direction and chain.
struct Frame {
  Frame(LONG start, LONG end, LONG orientation) {
    range.longProperty(u"Start", [start] { return start; });
    range.longProperty(u"End", [end] { return end; });
    object.objectProperty(u"TextRange", [this] { return static_cast<IDispatch*>(&range); });
    object.longProperty(u"Orientation", [orientation] { return orientation; });
    object.objectProperty(u"Previous", [this] { return previous; });
    object.objectProperty(u"Next", [this] { return next; });
    object.members[u"Next"] = [this](const ScriptObject::Args& a, VARIANT*) {
      next = a[0].vt == VT_DISPATCH ? a[0].pdispVal : nullptr;
      return S_OK;
    };
  }
  ScriptObject object, range;
  IDispatch* previous = nullptr;
  IDispatch* next = nullptr;
};

// Text boxes lie left of x = 100; the source box is selected.
struct LinkRig : SelectionRig {
  LinkRig() : SelectionRig(kText) {
    view.hitAt = [this](LONG x, LONG) {
      return x < 100 ? QViewHit{0x10011, 0, &box} : QViewHit{0x10008, 0, nullptr};
    };
    shapes.longProperty(u"Count", [this] { return selectedShapes; });
    shapes.objectProperty(u"TextFrame", [this] { return static_cast<IDispatch*>(&source.object); });
    view.automation.objectProperty(u"ShapeRange", [this] { return static_cast<IDispatch*>(&shapes); });
    IQHookMsgHandler* created = nullptr;
    EXPECT_EQ(CreateTextBoxLinkTool(control, &created), S_OK);
    tool = created;
    tool->AddRef();  // the rig's own, to see the tool go
    control->AddHandler(tool);
    created->Release();
  }
  ~LinkRig() {
    control->RemoveHandler(tool);
    tool->Release();
  }
  void target(Frame* frame) { box.frame = &frame->object; }
  // Whether the tool is still in the view's handlers.
  bool active() {
    const HRESULT removed = control->RemoveHandler(tool);
    if (removed == S_OK) control->AddHandler(tool);
    return removed == S_OK;
  }
  std::vector<std::u16string> messages() const {
    std::vector<std::u16string> texts;
    for (const auto& b : shell.boxes) texts.push_back(b.text);
    return texts;
  }
  Frame source{100, 101, 0};
  LayoutShape box;
  ScriptObject shapes;
  LONG selectedShapes = 1;
  IQHookMsgHandler* tool = nullptr;
};

TEST(TextBoxLinkTool, ClicksThatCannotLinkExplainAndKeepTheTool) {
  struct Case {
    LONG x;
    LONG targetStart, targetEnd;
    bool chained;
    LONG selected;
    const char16_t* message;
  } cases[] = {
      {300, 200, 201, false, 1, kLinkHowTo},          // plain text
      {50, 100, 101, false, 1, kLinkImpossible},      // the source box itself
      {50, 200, 201, true, 1, kLinkImpossible},       // a box already in a chain
      {50, 200, 230, false, 1, kLinkTargetNotEmpty},  // a box with text
      {50, 200, 201, false, 2, kLinkHowTo},           // two objects as the source
  };
  for (const Case& c : cases) {
    LinkRig rig;
    Frame other(0, 1, 0);
    Frame target(c.targetStart, c.targetEnd, 0);
    if (c.chained) target.previous = &other.object;
    rig.target(&target);
    rig.selectedShapes = c.selected;
    EXPECT_EQ(rig.press(0, c.x, 5), S_OK);
    ASSERT_EQ(rig.shell.boxes.size(), 1u) << c.x;
    EXPECT_EQ(rig.shell.boxes[0].text, c.message);
    EXPECT_EQ(rig.shell.boxes[0].flags, 0u);
    EXPECT_TRUE(rig.active());
    EXPECT_EQ(rig.source.next, nullptr);
    EXPECT_TRUE(rig.steps().empty());
    rig.release(c.x, 5);
  }
}

TEST(TextBoxLinkTool, AnEmptyBoxLinksAsOneStepAskingWhenTheDirectionDiffers) {
  struct Case {
    LONG orientation;
    HRESULT answer;
    bool linked;
    size_t questions;
  } cases[] = {{0, 1, true, 0}, {1, 6, true, 1}, {1, 7, false, 1}};
  for (const Case& c : cases) {
    LinkRig rig;
    Frame target(200, 201, c.orientation);
    rig.target(&target);
    rig.shell.answer = c.answer;
    EXPECT_EQ(rig.press(0, 50, 5), S_OK);
    EXPECT_EQ(rig.shell.boxes.size(), c.questions);
    if (c.questions) {
      EXPECT_EQ(rig.shell.boxes[0].text, kLinkOrientationQuestion);
      EXPECT_EQ(rig.shell.boxes[0].flags, 4u);
    }
    EXPECT_EQ(rig.source.next, c.linked ? &target.object : nullptr);
    EXPECT_EQ(rig.steps(), c.linked ? std::vector<std::u16string>{kTextBoxLinkStep} : std::vector<std::u16string>{});
    EXPECT_FALSE(rig.active());  // the tool ends either way
    rig.release(50, 5);
  }
}

TEST(TextBoxLinkTool, AnyKeyEndsTheToolAndRestoresTheCursor) {
  struct Case {
    DWORD key;
    HRESULT answer;
  } cases[] = {{27, S_OK}, {65, 0x20001}};
  for (const Case& c : cases) {
    LinkRig rig;
    rig.host.cursorX = 300;
    rig.move(300, 5, 0);
    EXPECT_EQ(rig.host.cursors.back(), 63);
    rig.move(50, 5, 0);
    EXPECT_EQ(rig.host.cursors.back(), 64);
    EXPECT_EQ(rig.tool->OnKey(513, c.key, 0), c.answer);
    EXPECT_FALSE(rig.active());
    EXPECT_EQ(rig.host.cursors.back(), -4);  // the text cursor under the mouse
  }
}

}  // namespace
