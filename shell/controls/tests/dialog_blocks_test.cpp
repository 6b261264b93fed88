#include <gtest/gtest.h>

#include "shell/controls/cell_grid.h"
#include "shell/controls/group_header.h"
#include "shell/controls/pos_size_keeper.h"
#include "shell/controls/radio_control.h"
#include "shell/controls/tests/recording_canvas.h"

namespace shell {
namespace {

using testing::RecordingCanvas;

// A dialog form with its designed bounds and a keeper made after them.
struct FakeForm final : KeeperOwner {
  FakeForm(std::u16string name, int32_t l, int32_t t, int32_t w, int32_t h)
      : name(std::move(name)), left(l), top(t), width(w), height(h), keeper(std::make_unique<TPosSizeKeeper>(*this)) {}
  ~FakeForm() override { close(); }
  void close() {
    if (!keeper) return;
    keeper->OwnerRemoving();
    keeper.reset();
  }
  std::u16string Name() const override { return name; }
  void GetBounds(int32_t& l, int32_t& t, int32_t& w, int32_t& h) const override {
    l = left, t = top, w = width, h = height;
  }
  void SetBounds(int32_t l, int32_t t, int32_t w, int32_t h) override { left = l, top = t, width = w, height = h; }
  std::u16string name;
  int32_t left, top, width, height;
  std::unique_ptr<TPosSizeKeeper> keeper;
};

TEST(PosSizeKeeper, SecondOpeningTakesTheLastBounds) {
  {
    FakeForm first(u"frmSymbol", 100, 100, 400, 300);
    EXPECT_EQ(first.left, 100);  // designed bounds the first time
    first.SetBounds(30, 40, 500, 350);
  }
  FakeForm second(u"frmSymbol", 100, 100, 400, 300);
  EXPECT_EQ(second.left, 30);
  EXPECT_EQ(second.top, 40);
  EXPECT_EQ(second.width, 500);
  EXPECT_EQ(second.height, 350);
}

TEST(PosSizeKeeper, SameNameSharesOneElementAndZeroBoundsKeepTheDesign) {
  const int before = PlaceHolder().Count();
  {
    FakeForm a(u"frmShared", 1, 2, 3, 4);
    FakeForm b(u"frmShared", 5, 6, 7, 8);
    EXPECT_EQ(PlaceHolder().Count(), before + 1);
    a.SetBounds(0, 0, 0, 0);
    b.SetBounds(0, 0, 0, 0);
  }
  FakeForm again(u"frmShared", 11, 12, 13, 14);
  EXPECT_EQ(again.left, 11);
  EXPECT_EQ(again.width, 13);
  // A keeper whose owner was not seen leaving records nothing.
  again.SetBounds(9, 9, 9, 9);
  again.keeper.reset();
  FakeForm third(u"frmShared", 20, 20, 20, 20);
  EXPECT_EQ(third.left, 20);
  TPlaceElement element;
  EXPECT_THROW(element.AssignTo(nullptr), std::invalid_argument);
}

TEST(PosSizeKeeper, HolderLoaderAndSaver) {
  int loaded = 0;
  std::vector<std::u16string> saved;
  {
    TPlaceHolder holder(
        [&](TPlaceElement& e) {
          if (loaded == 2) return false;
          e.OwnerName = loaded++ ? u"b" : u"a";
          return true;
        },
        [&](const TPlaceElement& e) { saved.push_back(e.OwnerName); });
    EXPECT_EQ(holder.Count(), 2);
    EXPECT_NE(holder.Find(u"b"), nullptr);
    EXPECT_EQ(holder.Find(u"B"), nullptr);
  }
  EXPECT_EQ(saved, (std::vector<std::u16string>{u"a", u"b"}));
}

TEST(CellGrid, ColumnsRowsAndScrolling) {
  TGridScrollBar bar;
  TGridControl grid;
  grid.SetBounds(200, 80);
  grid.SetCellSpace(4);
  grid.SetScrollBar(&bar);
  grid.SetCellCount(23);
  EXPECT_EQ(grid.Columns(), 5);
  EXPECT_EQ(grid.TotalRows(), 5);
  EXPECT_EQ(grid.VisibleRows(), 2);
  EXPECT_TRUE(bar.Enabled);
  EXPECT_EQ(bar.Max, 3);
  EXPECT_EQ(grid.CellRects()[6].left, 4 + 36);
  EXPECT_EQ(grid.CellRects()[6].top, 4 + 36);
  // Down on the bottom visible row selects below and scrolls one row.
  grid.SelectCell(7);
  EXPECT_TRUE(grid.KeyDown(GridKey2::Down, false));
  EXPECT_EQ(grid.Selected(), 12);
  EXPECT_EQ(grid.TopRow(), 1);
  EXPECT_EQ(bar.Position, 1);
  grid.SelectCell(21);
  EXPECT_EQ(grid.TopRow(), 3);
  grid.KeyDown(GridKey2::Down, false);  // no cell below
  EXPECT_EQ(grid.Selected(), 21);
  grid.KeyDown(GridKey2::Up, false);
  grid.KeyDown(GridKey2::Up, false);
  EXPECT_EQ(grid.Selected(), 11);
  EXPECT_EQ(grid.TopRow(), 2);
  // Moving the bar scrolls; a selection scrolled out is not drawn.
  bar.Scroll(0);
  EXPECT_EQ(grid.TopRow(), 0);
  RecordingCanvas canvas;
  grid.Paint(canvas);
  for (const auto& call : canvas.calls) EXPECT_FALSE(call.kind == "frame" && call.color == clBlack);
  bar.Scroll(2);
  canvas.calls.clear();
  grid.Paint(canvas);
  bool selectionDrawn = false;
  for (const auto& call : canvas.calls) selectionDrawn |= call.kind == "frame" && call.color == clBlack;
  EXPECT_TRUE(selectionDrawn);
}

TEST(CellGrid, KeysFromNoSelectionAndClicks) {
  TGridControl grid;
  grid.SetBounds(200, 200);
  grid.SetCellSpace(4);
  grid.SetCellCount(12);
  grid.KeyDown(GridKey2::Down, false);
  EXPECT_EQ(grid.Selected(), 5);
  grid.SelectCell(-1);
  grid.KeyDown(GridKey2::Right, false);
  EXPECT_EQ(grid.Selected(), 1);
  grid.KeyDown(GridKey2::Left, false);
  EXPECT_EQ(grid.Selected(), 0);
  grid.KeyDown(GridKey2::Left, false);
  EXPECT_EQ(grid.Selected(), 0);
  EXPECT_FALSE(grid.KeyDown(GridKey2::Right, true));
  std::vector<int> clicks;
  grid.OnCellClick = [&](int i) { clicks.push_back(i); };
  grid.MouseDown(2, 2);  // the spacing: nothing
  grid.MouseDown(45, 10);
  EXPECT_EQ(clicks, (std::vector<int>{1}));
  grid.MouseMove(2, 2, true);
  EXPECT_EQ(grid.Selected(), -1);
  grid.SetCellWidth(0);  // ignored
  EXPECT_EQ(grid.CellWidth(), 32);
  grid.SetBounds(20, 200);  // narrower than a cell: one column
  EXPECT_EQ(grid.Columns(), 1);
}

TEST(FramedPanel, ClientAreaAndFrames) {
  TFramedControl panel;
  EXPECT_EQ(panel.ClientRect().left, 2);
  panel.SetBorderStyle(fbsSingle);
  EXPECT_EQ(panel.ClientRect().left, 1);
  panel.SetTransparent(false);
  panel.Color = clRed;
  RecordingCanvas canvas;
  panel.Paint(canvas);
  EXPECT_EQ(canvas.count("line"), 4);
  EXPECT_EQ(canvas.calls.back().color, clRed);
  EXPECT_EQ(canvas.calls.back().rect.left, 1);
}

TEST(RadioControl, GroupsAndArrowKeys) {
  TRadioParent panel;
  TRadioControl a(&panel), b(&panel), c(&panel), other(&panel);
  for (TRadioControl* r : {&a, &b, &c}) r->SetGroupIndex(1);
  other.SetGroupIndex(2);
  other.SetChecked(true);
  a.SetChecked(true);
  b.SetChecked(true);
  EXPECT_FALSE(a.Checked());
  EXPECT_TRUE(b.Checked());
  EXPECT_TRUE(other.Checked());
  EXPECT_TRUE(b.TabStop());
  EXPECT_FALSE(a.TabStop());
  // Right from the last of the group focuses and checks the first.
  panel.Focus(&c);
  EXPECT_TRUE(c.Checked());
  EXPECT_FALSE(b.Checked());
  EXPECT_TRUE(c.KeyDown(RadioKey::Right));
  EXPECT_EQ(panel.Focused, &a);
  EXPECT_TRUE(a.Checked());
  EXPECT_FALSE(c.Checked());
  EXPECT_TRUE(other.Checked());
  // Left skips a control that cannot take the focus.
  c.Enabled = false;
  a.KeyDown(RadioKey::Left);
  EXPECT_EQ(panel.Focused, &b);
  // A click focuses and so checks; a key preview form takes the arrows.
  int clicks = 0;
  a.OnClick = [&] { clicks += a.Checked(); };
  a.Click();
  EXPECT_EQ(clicks, 1);
  panel.KeyPreview = true;
  EXPECT_FALSE(a.KeyDown(RadioKey::Right));
  a.SetGroupIndex(3);
  EXPECT_FALSE(a.Checked());
  a.SetTransparentColor(clRed);
  EXPECT_TRUE(a.Transparent);
}

TEST(RadioControl, PaintsCheckedFramesAndCentredGlyph) {
  TRadioControl tile(nullptr);
  tile.SetChecked(true);
  tile.GlyphWidth = 10;
  tile.GlyphHeight = 7;
  POINT glyphAt{-1, -1};
  tile.DrawGlyph = [&](ControlCanvas&, int x, int y) { glyphAt = POINT{x, y}; };
  RecordingCanvas canvas;
  tile.Paint(canvas, true);
  EXPECT_EQ(glyphAt.x, 15);
  EXPECT_EQ(glyphAt.y, 17);
  int highlight = 0;
  for (const auto& call : canvas.calls) highlight += call.kind == "frame" && call.color == clHighlight;
  EXPECT_EQ(highlight, 2);
}

struct HeaderCase {
  TQMXAlignment alignment;
  std::vector<std::pair<int, int>> pieces;  // (x, end) of each line piece at y
};

TEST(GroupHeader, EtchedLinePieces) {
  const HeaderCase cases[] = {
      {taLeftJustify, {{66, 200}}},
      {taRightJustify, {{0, 134}}},
      {taCenter, {{0, 70}, {130, 200}}},
  };
  for (const HeaderCase& c : cases) {
    TQMXGroupHeader header;
    header.Caption = u"0123456789";  // 60 pixels in the test canvas
    header.Alignment = c.alignment;
    RecordingCanvas canvas;
    header.Paint(canvas);
    std::vector<testing::DrawCall> shadows, lights;
    for (const auto& call : canvas.calls) {
      if (call.kind != "line") continue;
      (call.color == clBtnShadow ? shadows : lights).push_back(call);
    }
    ASSERT_EQ(shadows.size(), c.pieces.size());
    ASSERT_EQ(lights.size(), c.pieces.size());
    for (size_t i = 0; i < c.pieces.size(); ++i) {
      EXPECT_EQ(shadows[i].rect.left, c.pieces[i].first);
      EXPECT_EQ(shadows[i].rect.right, c.pieces[i].second);
      EXPECT_EQ(shadows[i].rect.top, 6);  // half the 13-pixel text height
      EXPECT_EQ(lights[i].rect.top, 7);
      EXPECT_EQ(lights[i].color, clBtnHighlight);
    }
  }
}

TEST(GroupHeader, DisabledCaptionIsEngravedAndAcceleratorFocuses) {
  TQMXGroupHeader header;
  header.Caption = u"&Fill";
  header.Enabled = false;
  RecordingCanvas canvas;
  header.Paint(canvas);
  std::vector<testing::DrawCall> texts;
  for (const auto& call : canvas.calls)
    if (call.kind == "text") texts.push_back(call);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].color, clBtnHighlight);
  EXPECT_EQ(texts[0].rect.left, 1);
  EXPECT_EQ(texts[0].rect.top, 1);
  EXPECT_EQ(texts[1].color, clBtnShadow);
  EXPECT_EQ(texts[1].rect.left, 0);
  bool focused = false;
  header.FocusControl = [&] { return focused = true; };
  EXPECT_FALSE(header.Accelerator(u'f'));  // disabled
  header.Enabled = true;
  EXPECT_FALSE(header.Accelerator(u'x'));
  EXPECT_TRUE(header.Accelerator(u'f'));
  EXPECT_TRUE(focused);
  // The themed line is one line in its own colour.
  header.VisualStyles = true;
  canvas.calls.clear();
  header.Paint(canvas);
  int lines = 0;
  for (const auto& call : canvas.calls) lines += call.kind == "line";
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace shell
