#include "shell/controls/colour_pickers.h"

#include <gtest/gtest.h>

#include "shell/controls/tests/recording_canvas.h"

namespace shell {
namespace {

using testing::RecordingCanvas;

TEST(DualColors, HalvesAndSelection) {
  TDualColors dual;
  dual.Width = 40;
  dual.Height = 31;
  EXPECT_EQ(dual.NewRect().bottom, 16);  // 15.5 rounds to even
  EXPECT_EQ(dual.CurrentRect().top, 16);
  dual.SetLayout(dclHorizontal);
  EXPECT_EQ(dual.NewRect().right, 20);
  dual.SetNewColor(clRed);
  dual.SetCurrentColor(0x00FF00);
  std::vector<std::pair<TDualColorSelect, TColor>> events;
  dual.OnSelectColor = [&](TDualColorSelect s, TColor c) { events.emplace_back(s, c); };
  dual.MouseUp(5, 5);
  dual.MouseUp(30, 5);
  dual.MouseUp(50, 5);  // outside both
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], std::make_pair(dcsNew, clRed));
  EXPECT_EQ(events[1], std::make_pair(dcsCurrent, TColor{0x00FF00}));
  RecordingCanvas canvas;
  dual.Paint(canvas);
  ASSERT_EQ(canvas.calls.size(), 3u);
  EXPECT_EQ(canvas.calls[2].kind, "frame");
  dual.SetBorderWidth(0);
  canvas.calls.clear();
  dual.Paint(canvas);
  EXPECT_EQ(canvas.calls.size(), 2u);
}

TEST(HSPicker, CornersOfThePlane) {
  THSPicker plane;
  ASSERT_EQ(plane.Width(), 174);
  ASSERT_EQ(plane.Height(), 139);
  int selections = 0;
  plane.OnSelectColor = [&] { ++selections; };
  plane.MouseDown(0, 0);
  EXPECT_EQ(plane.Hue(), 0);
  EXPECT_EQ(plane.Saturation(), 255);
  // Dragged far outside the marker stays on the nearest edge.
  plane.MouseMove(500, 400);
  EXPECT_EQ(plane.Hue(), 255);
  EXPECT_EQ(plane.Saturation(), 0);
  EXPECT_EQ(plane.MarkerCentre().x, 174);
  EXPECT_EQ(plane.MarkerCentre().y, 139);
  plane.MouseMove(-50, 60);
  EXPECT_EQ(plane.Hue(), 0);
  EXPECT_EQ(plane.Saturation(), 255 - RoundEven(60 * 255.0 / 139));
  plane.MouseUp();
  plane.MouseMove(100, 100);  // not dragging: nothing
  EXPECT_EQ(plane.Hue(), 0);
  EXPECT_EQ(selections, 3);
}

TEST(HSPicker, ArrowStepsClamp) {
  struct Case {
    int hue;
    PickerKey key;
    unsigned shift;
    int expected;
  } cases[] = {{250, PickerKey::Right, psShift, 255}, {250, PickerKey::Right, psCtrl, 251},
               {5, PickerKey::Left, psNone, 0},       {100, PickerKey::Left, psNone, 90},
               {100, PickerKey::Right, psShift | psCtrl, 101}};
  for (const Case& c : cases) {
    THSPicker plane;
    plane.SetHue(c.hue);
    int fired = 0;
    plane.OnSelectColor = [&] { ++fired; };
    plane.KeyDown(c.key, c.shift);
    EXPECT_EQ(plane.Hue(), c.expected) << c.hue;
    EXPECT_EQ(fired, 1);
  }
  THSPicker plane;
  plane.SetSaturation(10);
  plane.KeyDown(PickerKey::Up, psNone);
  EXPECT_EQ(plane.Saturation(), 20);
  plane.KeyDown(PickerKey::Down, psShift);
  EXPECT_EQ(plane.Saturation(), 0);
}

TEST(HSPicker, RgbAndHslStayInStep) {
  THSPicker plane;
  plane.SetRGBValue(0xFF0000);
  EXPECT_EQ(plane.HSLValue(), PackTriple(0, 255, 128));
  EXPECT_EQ(plane.RGBValue(), 0xFF0000u);  // as given (invariant 1)
  plane.SetHSLValue(PackTriple(85, 255, 64));
  EXPECT_EQ(plane.RGBValue(), HSLToRGB(PackTriple(85, 255, 64)));
  plane.SetLuminance(255);
  EXPECT_EQ(plane.RGBValue(), 0xFFFFFFu);
}

TEST(HSPicker, PlaneBitmapBlendsHueIntoGrey) {
  THSPicker plane;
  const PixelBuffer& b = plane.PlaneBitmap();
  ASSERT_EQ(b.width, 174);
  ASSERT_EQ(b.height, 139);
  // Top row: the hue gradient at nearly full strength; bottom row: grey.
  EXPECT_EQ(b.at(0, 0), (0x80u + (0xFF - 0x80) * 255 / 256) << 16 | (0x80 - 0x80 * 255 / 256) << 8 |
                            (0x80 - 0x80 * 255 / 256));
  EXPECT_EQ(b.at(100, 138), 0x808080u);
  EXPECT_EQ(b.at(173, 138), 0x808080u);
  plane.SetBorderWidth(2);
  EXPECT_EQ(plane.PlaneBitmap().width, 170);
  plane.SetBounds(4, 4);
  EXPECT_TRUE(plane.PlaneBitmap().empty());
}

TEST(HSPicker, MarkerDrawing) {
  THSPicker plane;
  plane.SetHue(128);
  plane.SetSaturation(128);
  RecordingCanvas canvas;
  plane.Paint(canvas);
  ASSERT_EQ(canvas.calls.size(), 5u);  // picture, four bars
  EXPECT_EQ(canvas.calls[1].color, clWhite);
  const POINT c = plane.MarkerCentre();
  EXPECT_EQ(canvas.calls[1].rect.left, c.x - 1);
  EXPECT_EQ(canvas.calls[1].rect.top, c.y - 9);
  plane.FocusChanged(true);
  plane.PickerCursor = cpcCircle;
  plane.SetBorderWidth(1);
  canvas.calls.clear();
  plane.Paint(canvas);
  ASSERT_EQ(canvas.calls.size(), 3u);  // picture, circle, border
  EXPECT_EQ(canvas.calls[1].kind, "ellipse");
  EXPECT_EQ(canvas.calls[1].color, clBlack);
  EXPECT_EQ(canvas.calls[2].kind, "frame");
}

TEST(LPicker, LinkedToThePlane) {
  THSPicker plane;
  TLPicker strip;
  plane.SetHSLValue(PackTriple(0, 255, 40));
  plane.SetLPicker(&strip);
  EXPECT_EQ(strip.HSPicker(), &plane);
  EXPECT_EQ(strip.Lightness(), 40);
  EXPECT_EQ(strip.BaseColor(), PackedRGBToColor(HSLToRGB(PackTriple(0, 255, 128))));
  int planeEvents = 0;
  plane.OnSelectColor = [&] { ++planeEvents; };
  // The top of the strip is lightness 255, the bottom 0.
  strip.MouseDown(3, 0);
  EXPECT_EQ(strip.Lightness(), 255);
  EXPECT_EQ(plane.Luminance(), 255);
  strip.MouseMove(3, 1000);
  EXPECT_EQ(plane.Luminance(), 0);
  strip.MouseUp();
  strip.KeyDown(PickerKey::Up, psNone);
  EXPECT_EQ(plane.Luminance(), 10);
  EXPECT_EQ(planeEvents, 3);
  EXPECT_EQ(strip.MarkerY(), RoundEven(133 * 245 / 255.0) + 4);
  {
    TLPicker other;
    other.SetHSPicker(&plane);  // the plane keeps its strip
    EXPECT_EQ(plane.LPicker(), &strip);
  }
  EXPECT_EQ(plane.LPicker(), &strip);
}

TEST(LPicker, DestructionClearsTheLink) {
  THSPicker plane;
  {
    TLPicker strip;
    strip.SetHSPicker(&plane);
    EXPECT_EQ(plane.LPicker(), &strip);
  }
  EXPECT_EQ(plane.LPicker(), nullptr);
  plane.SetHue(3);  // no strip to update
  TLPicker strip;
  {
    THSPicker other;
    other.SetLPicker(&strip);
  }
  EXPECT_EQ(strip.HSPicker(), nullptr);
  strip.SelectColor();  // without a plane: nothing
  const PixelBuffer& b = strip.StripBitmap();
  ASSERT_EQ(b.width, 12);
  ASSERT_EQ(b.height, 134);
  EXPECT_EQ(b.at(0, 0), 0xFFFFFFu);
  EXPECT_EQ(b.at(0, 133), 0x000000u);
}

TEST(HexColorPicker, GeometryOfTheDefaultSize) {
  THexColorPicker hex;
  EXPECT_EQ(hex.CellDX(), 7);
  EXPECT_EQ(hex.CellDY(), 4);
  // Every cell within the margin.
  for (int i = 0; i < TCustomHexColorPicker::kCellCount; ++i) {
    const RECT r = hex.CellBounds(i);
    EXPECT_GE(r.left, 3) << i;
    EXPECT_GE(r.top, 3) << i;
    EXPECT_LE(r.right, hex.Width() - 3) << i;
    EXPECT_LE(r.bottom, hex.Height() - 3) << i;
  }
  EXPECT_EQ(hex.CellPolygon(0)[0].x, 3 + 49);
  EXPECT_EQ(hex.CellPolygon(143)[3].y, 3 + 41 * 4 + 8 * 4);
}

TEST(HexColorPicker, OtherSizesScaleByTheTighterSide) {
  struct Case {
    int w, h, dx, dy;
  } cases[] = {{400, 207, 7, 4}, {188, 400, 7, 4}, {370, 400, 13, 8}, {100, 100, 3, 1}};
  for (const Case& c : cases) {
    THexColorPicker hex;
    hex.SetBounds(c.w, c.h);
    EXPECT_EQ(hex.CellDX(), c.dx) << c.w << "x" << c.h;
    EXPECT_EQ(hex.CellDY(), c.dy) << c.w << "x" << c.h;
    for (int i = 0; i < TCustomHexColorPicker::kCellCount; ++i) {
      const RECT r = hex.CellBounds(i);
      EXPECT_GE(r.left, 3);
      EXPECT_GE(r.top, 3);
      EXPECT_LE(r.right, c.w - 3);
      EXPECT_LE(r.bottom, c.h - 3);
    }
  }
}

TEST(HexColorPicker, HitTestFindsEveryCellAtItsCentre) {
  THexColorPicker hex;
  for (int i = 0; i < TCustomHexColorPicker::kCellCount; ++i) {
    const RECT r = hex.CellBounds(i);
    EXPECT_EQ(hex.HitTest((r.left + r.right) / 2, (r.top + r.bottom) / 2), i);
  }
  EXPECT_EQ(hex.HitTest(1, 1), -1);
  EXPECT_EQ(hex.HitTest(186, 5), -1);
}

TEST(HexColorPicker, OverlapOfTwoRowsPicksTheUpperRow) {
  THexColorPicker hex;
  // Row 0's cells span y 3..19, row 1's 15..31: at y 17 both rows cover
  // the point horizontally at cell 0's left half.
  const RECT upper = hex.CellBounds(0);
  const RECT lower = hex.CellBounds(7);
  const int x = upper.left + 1;
  ASSERT_TRUE(PtInside(lower, x, 17));
  ASSERT_TRUE(PtInside(upper, x, 17));
  EXPECT_EQ(hex.HitTest(x, 17), 0);
}

TEST(HexColorPicker, NewPickerMarksBlackAndNoneMarksNothing) {
  THexColorPicker hex;
  EXPECT_EQ(hex.SelectedColor(), 0u);
  EXPECT_EQ(hex.SelectedCell(), 143);
  RecordingCanvas canvas;
  hex.Paint(canvas);
  ASSERT_EQ(canvas.count("polygon"), 146);
  const auto& mark = canvas.calls[144];
  EXPECT_TRUE(testing::samePoints(mark.points, hex.CellPolygon(143)));
  EXPECT_EQ(mark.width, 5);
  EXPECT_EQ(mark.color, clGray);
  EXPECT_EQ(canvas.calls[145].color, clWhite);
  EXPECT_EQ(canvas.calls[145].width, 2);
  hex.SetSelectedColor(clNone);
  canvas.calls.clear();
  hex.Paint(canvas);
  EXPECT_EQ(canvas.count("polygon"), 144);
  hex.SetSelectedColor(clRed);  // 0xFF0000 as RGB: cell 117
  EXPECT_EQ(hex.SelectedCell(), 117);
  EXPECT_TRUE(TCustomHexColorPicker::IsPaletteColor(clRed));
  EXPECT_FALSE(TCustomHexColorPicker::IsPaletteColor(0x123456));
  EXPECT_TRUE(TCustomHexColorPicker::IsPaletteColor(clWindow));  // white once resolved
}

TEST(HexColorPicker, KeysWrapAroundAndMouseSelects) {
  THexColorPicker hex;
  int fired = 0;
  hex.OnSelectColor = [&] { ++fired; };
  hex.KeyDown(PickerKey::Right);
  EXPECT_EQ(hex.SelectedCell(), 0);
  hex.KeyDown(PickerKey::Up);
  EXPECT_EQ(hex.SelectedCell(), 143);
  hex.KeyDown(PickerKey::Left);
  EXPECT_EQ(hex.SelectedCell(), 142);
  EXPECT_EQ(hex.SelectedColor(), clWhite);
  hex.KeyDown(PickerKey::Down);
  EXPECT_EQ(hex.SelectedCell(), 143);
  hex.SetSelectedColor(0x123456);
  hex.KeyDown(PickerKey::Left);
  EXPECT_EQ(hex.SelectedCell(), 143);
  EXPECT_EQ(fired, 5);
  const RECT r = hex.CellBounds(20);
  hex.MouseDown(1, 1);  // in the margin: nothing
  EXPECT_FALSE(hex.Dragging());
  hex.MouseDown((r.left + r.right) / 2, r.top + 8);
  EXPECT_EQ(hex.SelectedCell(), 20);
  EXPECT_EQ(hex.SelectedColor(), PackedRGBToColor(0x0066FF));
  hex.MouseMove(1, 1);  // outside the margin rectangle: kept
  EXPECT_EQ(hex.SelectedCell(), 20);
  hex.MouseUp();
  EXPECT_EQ(fired, 6);
}

}  // namespace
}  // namespace shell
