#include "shell/controls/tool_palettes.h"

#include <gtest/gtest.h>

#include "shell/actions/combo_action.h"
#include "shell/app/run_loop.h"
#include "shell/controls/tests/recording_canvas.h"

namespace shell {
namespace {

using testing::RecordingCanvas;

constexpr TColor kYellow = 0x00FFFF;  // TColor: red and green

class ToolPalettes : public ::testing::Test {
 protected:
  void SetUp() override { qmx::ActionsUnitStart(&m_idle, nullptr); }
  void TearDown() override { qmx::ActionsUnitEnd(); }
  IdleHandlerList m_idle;
};

TEST_F(ToolPalettes, ToolValueSelectsByColumnsAndRows) {
  struct Case {
    LONG value;
    TCell cell;
  } cases[] = {{6, {2, 1}}, {-1, {-1, 0}}, {0, {0, 0}}, {11, {3, 2}}, {3, {3, 0}}};
  for (const Case& c : cases) {
    TTBXToolPalette palette;
    palette.SetColCount(4);
    palette.SetRowCount(3);
    palette.SetToolValue(c.value);
    EXPECT_EQ(palette.SelectedCell(), c.cell) << c.value;
    EXPECT_EQ(palette.ToolValue(), c.value);
  }
}

TEST_F(ToolPalettes, CellToolValueAndItsHandler) {
  TTBXToolPalette palette;
  palette.SetColCount(4);
  palette.SetRowCount(2);
  EXPECT_EQ(palette.GetCellToolValue(1, 1), 5);
  palette.SetToolValue(20);  // outside: no cell
  EXPECT_EQ(palette.SelectedCell(), (TCell{-1, 0}));
  palette.SetOnGetCellToolValue([](int col, int row, LONG& value) { value = 10 * row + col; });
  EXPECT_EQ(palette.GetCellToolValue(1, 1), 11);
}

TEST_F(ToolPalettes, ColourPaletteFollowsItsPopupAction) {
  qmx::QPopupAction action;
  action.SetPopupValue(static_cast<LONG>(clRed));
  TTBXColorPalette palette;
  palette.SetAction(&action);
  EXPECT_EQ(palette.SelectedCell(), (TCell{0, 2}));  // red in the default set
  LONG valueWhenExecuted = 0;
  action.OnExecute = [&](qmx::QCustomAction& a) {
    valueWhenExecuted = static_cast<qmx::QCustomPopupAction&>(a).PopupValue();
  };
  const RECT yellow = palette.CellRect(2, 3);
  palette.MouseUp(yellow.left + 2, yellow.top + 2);
  EXPECT_EQ(valueWhenExecuted, static_cast<LONG>(kYellow));
  EXPECT_EQ(action.PopupValue(), static_cast<LONG>(kYellow));
  EXPECT_EQ(palette.SelectedCell(), (TCell{2, 3}));
  EXPECT_EQ(palette.Color(), kYellow);
  // The core changes the value: the palette shows it.
  action.SetPopupValue(0x808080);
  EXPECT_EQ(palette.SelectedCell(), (TCell{7, 1}));
}

TEST_F(ToolPalettes, NoAutoSelectChangesNothingButClicks) {
  qmx::QPopupAction action;
  action.SetPopupValue(static_cast<LONG>(clRed));
  TTBXColorPalette palette;
  palette.SetAction(&action);
  palette.SetPaletteOptions(palette.PaletteOptions() | tpoNoAutoSelect);
  int executed = 0;
  action.OnExecute = [&](qmx::QCustomAction&) { ++executed; };
  const RECT yellow = palette.CellRect(2, 3);
  palette.MouseUp(yellow.left + 2, yellow.top + 2);
  EXPECT_EQ(executed, 1);
  EXPECT_EQ(action.PopupValue(), static_cast<LONG>(clRed));
  EXPECT_EQ(palette.SelectedCell(), (TCell{0, 2}));
  // A vetoing handler works the same way.
  palette.SetPaletteOptions(tpoCustomImages);
  palette.OnCellClick = [](int&, int&, bool& allow) { allow = false; };
  palette.MouseUp(yellow.left + 2, yellow.top + 2);
  EXPECT_EQ(palette.SelectedCell(), (TCell{0, 2}));
  EXPECT_EQ(executed, 2);
}

TEST_F(ToolPalettes, ColorToStringNamesHexAndNone) {
  TTBXDefaultColorSet& set = DefaultColorSet();
  struct Case {
    TColor color;
    std::u16string text;
  } cases[] = {{0xFF0000, u"蓝色"}, {0x123456, u"#563412"}, {clNone, u"None"}, {0x0000FF, u"红色"},
               {clWindow, u"白色"}};
  for (const Case& c : cases) EXPECT_EQ(set.ColorToString(c.color), c.text);
  TTBXColorSet unnamed(2, 1);
  unnamed.OnGetColorInfo = [](int col, int, TColor& color, std::u16string&) { color = col ? 0xABCDEF : clNone; };
  EXPECT_EQ(unnamed.ColorToString(0xABCDEF), u"#EFCDAB");
}

TEST_F(ToolPalettes, ChangingASetsCountsReshapesItsPalettes) {
  TTBXColorPalette a, b, other;
  {
    TTBXColorSet set(3, 2);
    set.OnGetColorInfo = [](int col, int row, TColor& color, std::u16string&) { color = col + 10 * row; };
    a.SetColorSet(&set);
    b.SetColorSet(&set);
    EXPECT_EQ(a.ColCount(), 3);
    EXPECT_EQ(b.RowCount(), 2);
    set.SetColCount(5);
    EXPECT_EQ(a.ColCount(), 5);
    EXPECT_EQ(b.ColCount(), 5);
    EXPECT_EQ(other.ColCount(), 8);
    b.SetColor(12);
    EXPECT_EQ(b.SelectedCell(), (TCell{2, 1}));
  }
  // The set went: its palettes are back on the default set.
  EXPECT_EQ(a.ColorSet(), nullptr);
  EXPECT_EQ(a.ColCount(), 8);
  EXPECT_EQ(a.RowCount(), 5);
}

TEST_F(ToolPalettes, ViewerGeometryAndKeys) {
  TTBXToolPalette palette;
  palette.SetColCount(4);
  palette.SetRowCount(2);
  EXPECT_EQ(palette.CellSize().cx, 22);
  EXPECT_EQ(palette.ViewerSize().cx, 88);
  EXPECT_EQ(palette.ViewerSize(10).cx, 98);
  palette.HasImages = true;
  palette.ImageCount = 6;  // cells 6 and 7 hidden
  EXPECT_FALSE(palette.CellVisible(2, 1));
  TTBXAdjustSpaceToolPalette spaced;
  spaced.HoriSpace = 2;
  EXPECT_EQ(spaced.CellSize().cx, 18);
  EXPECT_EQ(spaced.CellSize().cy, 16);
  TTBXColorPalette colours;
  EXPECT_EQ(colours.CellSize().cx, 18);

  palette.Enter(true);
  EXPECT_EQ(palette.HotCell(), (TCell{1, 1}));  // the last visible cell of the last row
  EXPECT_FALSE(palette.KeyDown(PaletteKey::Right));  // (2, 1) is hidden
  EXPECT_TRUE(palette.KeyDown(PaletteKey::Up));
  EXPECT_EQ(palette.HotCell(), (TCell{1, 0}));
  EXPECT_TRUE(palette.KeyDown(PaletteKey::End));
  EXPECT_EQ(palette.HotCell(), (TCell{3, 0}));
  EXPECT_TRUE(palette.KeyDown(PaletteKey::Right));  // wraps into the next row
  EXPECT_EQ(palette.HotCell(), (TCell{0, 1}));
  EXPECT_TRUE(palette.KeyDown(PaletteKey::Left));  // and back
  EXPECT_EQ(palette.HotCell(), (TCell{3, 0}));
  int changes = 0;
  palette.OnChange = [&] { ++changes; };
  EXPECT_TRUE(palette.KeyDown(PaletteKey::Enter));
  EXPECT_EQ(palette.SelectedCell(), (TCell{3, 0}));
  EXPECT_EQ(changes, 1);
}

TEST_F(ToolPalettes, ColourPalettePaintsFramesAndHidesNoColour) {
  TTBXColorSet set(2, 1);
  set.OnGetColorInfo = [](int col, int, TColor& color, std::u16string& name) {
    if (col == 0) {
      color = clRed;
      name = u"红";
    }
  };
  TTBXColorPalette palette;
  palette.SetColorSet(&set);
  EXPECT_TRUE(palette.CellVisible(0, 0));
  EXPECT_FALSE(palette.CellVisible(1, 0));
  RecordingCanvas canvas;
  palette.Paint(canvas);
  ASSERT_EQ(canvas.calls.size(), 2u);
  EXPECT_EQ(canvas.calls[0].kind, "frame");
  EXPECT_EQ(canvas.calls[0].color, clBtnShadow);
  EXPECT_EQ(canvas.calls[1].color, clRed);
  EXPECT_EQ(canvas.calls[1].rect.left, canvas.calls[0].rect.left + 1);
  EXPECT_EQ(palette.HintAt(3, 3), u"红");
  palette.SetEnabled(false);
  canvas.calls.clear();
  palette.Paint(canvas);
  EXPECT_EQ(canvas.calls.size(), 1u);
}

}  // namespace
}  // namespace shell
