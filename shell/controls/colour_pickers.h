#pragma once

// The colour dialog's pickers: a two-colour comparison swatch
// (TDualColors), a hue/saturation plane (THSPicker) with its lightness
// strip (TLPicker), and a honeycomb of 144 fixed colours
// (THexColorPicker). Each keeps its state and computes its drawing and
// hit testing here; the Qt widgets forward input and paint through a
// ControlCanvas.
//
// Invariants:
//   1. A plane's red, green and blue always equal HSLToRGB of its hue,
//      saturation and lightness, except right after RGBValue was set,
//      when they are the given ones and the HSL parts are derived.
//   2. Linked plane and strip point at each other; either one's
//      destruction clears the other's link.
//   3. A linked strip's BaseColor is the plane's hue and saturation at
//      lightness 128 and its lightness is the plane's Luminance.

#include <array>
#include <functional>
#include <vector>

#include "shell/controls/control_canvas.h"

namespace shell {

enum TDualColorsLayout { dclVertical, dclHorizontal };
enum TDualColorSelect { dcsNew, dcsCurrent };
enum TColorPickerCursor { cpcCross, cpcCircle };

// Arrow keys with their modifiers.
enum class PickerKey { Left = 37, Up = 38, Right = 39, Down = 40 };
enum PickerShift : unsigned { psNone = 0, psShift = 1, psCtrl = 4 };

class TCustomDualColors {
 public:
  int Width = 60, Height = 60;
  int BorderWidth() const { return m_borderWidth; }
  void SetBorderWidth(int value);
  TColor BorderColor() const { return m_borderColor; }
  void SetBorderColor(TColor value);
  TDualColorsLayout Layout() const { return m_layout; }
  void SetLayout(TDualColorsLayout value);
  TColor NewColor() const { return m_newColor; }
  void SetNewColor(TColor value);
  TColor CurrentColor() const { return m_currentColor; }
  void SetCurrentColor(TColor value);

  RECT NewRect() const;
  RECT CurrentRect() const;
  void Paint(ControlCanvas& canvas);
  void MouseUp(int x, int y);

  std::function<void(TDualColorSelect, TColor)> OnSelectColor;
  std::function<void()> OnRepaint;

 private:
  void repaint() {
    if (OnRepaint) OnRepaint();
  }
  int m_borderWidth = 1;
  TColor m_borderColor = clWindowFrame;
  TDualColorsLayout m_layout = dclVertical;
  TColor m_newColor = clWhite;
  TColor m_currentColor = clWhite;
};
class TDualColors : public TCustomDualColors {};

class TCustomLPicker;

class TCustomHSPicker {
 public:
  TCustomHSPicker();
  virtual ~TCustomHSPicker();
  TCustomHSPicker(const TCustomHSPicker&) = delete;
  TCustomHSPicker& operator=(const TCustomHSPicker&) = delete;

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  void SetBounds(int width, int height);
  int BorderWidth() const { return m_borderWidth; }
  void SetBorderWidth(int value);
  TColor BorderColor = clWindowFrame;
  TColorPickerCursor PickerCursor = cpcCross;
  bool CanMouseFocus = true;
  bool TabStop = true;
  bool Focused = false;

  TCustomLPicker* LPicker() const { return m_lpicker; }
  void SetLPicker(TCustomLPicker* strip);

  int Hue() const { return m_hue; }
  int Saturation() const { return m_saturation; }
  int Luminance() const { return m_luminance; }
  void SetHue(int value);
  void SetSaturation(int value);
  void SetLuminance(int value);
  int Red() const { return m_red; }
  int Green() const { return m_green; }
  int Blue() const { return m_blue; }
  uint32_t HSLValue() const { return PackTriple(m_hue, m_saturation, m_luminance); }
  void SetHSLValue(uint32_t value);
  uint32_t RGBValue() const { return PackTriple(m_red, m_green, m_blue); }
  void SetRGBValue(uint32_t value);

  // Fires OnSelectColor.
  virtual void SelectColor();

  // The plane's picture (client less the border on each side); built on
  // first use and when the size changes.
  const PixelBuffer& PlaneBitmap();
  POINT MarkerCentre() const;
  bool Dragging() const { return m_dragging; }

  void Paint(ControlCanvas& canvas);
  void MouseDown(int x, int y);
  void MouseMove(int x, int y);
  void MouseUp();
  void KeyDown(PickerKey key, unsigned shift);
  void FocusChanged(bool focused);

  std::function<void()> OnSelectColor, OnRepaint, OnTakeFocus, OnDblClick;

 private:
  friend class TCustomLPicker;
  int planeWidth() const { return m_width - 2 * m_borderWidth; }
  int planeHeight() const { return m_height - 2 * m_borderWidth; }
  void changed();
  void updateStrip();
  void pick(int x, int y);
  void repaint() {
    if (OnRepaint) OnRepaint();
  }

  int m_width = 174, m_height = 139;
  int m_borderWidth = 0;
  TCustomLPicker* m_lpicker = nullptr;
  int m_hue = 0, m_saturation = 0, m_luminance = 0;
  int m_red = 0, m_green = 0, m_blue = 0;
  bool m_dragging = false;
  PixelBuffer m_bitmap;
};
class THSPicker : public TCustomHSPicker {};

class TCustomLPicker {
 public:
  TCustomLPicker();
  virtual ~TCustomLPicker();
  TCustomLPicker(const TCustomLPicker&) = delete;
  TCustomLPicker& operator=(const TCustomLPicker&) = delete;

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  void SetBounds(int width, int height);
  bool CanMouseFocus = true;
  bool TabStop = true;
  bool Focused = false;

  TCustomHSPicker* HSPicker() const { return m_plane; }
  void SetHSPicker(TCustomHSPicker* plane);
  TColor BaseColor() const { return m_baseColor; }
  void SetBaseColor(TColor value);
  int Lightness() const { return m_lightness; }
  void SetLightness(int value);

  // Pushes the lightness into the plane and runs the plane's SelectColor.
  virtual void SelectColor();

  const PixelBuffer& StripBitmap();
  int MarkerY() const;

  void Paint(ControlCanvas& canvas);
  void MouseDown(int x, int y);
  void MouseMove(int x, int y);
  void MouseUp();
  void KeyDown(PickerKey key, unsigned shift);
  void FocusChanged(bool focused);

  std::function<void()> OnRepaint, OnTakeFocus, OnDblClick;

 private:
  friend class TCustomHSPicker;
  void pickY(int y);
  void repaint() {
    if (OnRepaint) OnRepaint();
  }

  int m_width = 22, m_height = 142;
  TCustomHSPicker* m_plane = nullptr;
  TColor m_baseColor = clBlack;
  int m_lightness = 0;
  bool m_dragging = false;
  PixelBuffer m_bitmap;
};
class TLPicker : public TCustomLPicker {};

// The honeycomb: 127 cells in 13 rows, two rows of greys (8 and 7) and a
// large white and a large black cell, 144 in all.
class TCustomHexColorPicker {
 public:
  TCustomHexColorPicker() { geometry(); }
  virtual ~TCustomHexColorPicker() = default;
  static constexpr int kCellCount = 144;
  static constexpr int kMargin = 3;
  // The cells' colours as 0xRRGGBB.
  static const std::array<uint32_t, kCellCount>& CellRGB();
  static TColor CellColor(int index) { return PackedRGBToColor(CellRGB()[index]); }
  // The cell holding the colour (system colours resolved), -1 for none.
  static int CellOf(TColor color);
  static bool IsPaletteColor(TColor color) { return CellOf(color) >= 0; }

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  void SetBounds(int width, int height);
  bool CanMouseFocus = true;
  bool TabStop = true;
  bool Focused = false;
  TColor SelectedColor() const { return m_selectedColor; }
  void SetSelectedColor(TColor value);
  // The marked cell: the one last chosen, or the first holding
  // SelectedColor; -1 for none.
  int SelectedCell() const { return m_selectedCell; }

  int CellDX() const { return m_dx; }
  int CellDY() const { return m_dy; }
  // The cell's six vertices (clockwise from the top one).
  std::vector<POINT> CellPolygon(int index) const;
  RECT CellBounds(int index) const;
  int HitTest(int x, int y) const;
  bool Dragging() const { return m_dragging; }

  void Paint(ControlCanvas& canvas);
  void MouseDown(int x, int y);
  void MouseMove(int x, int y);
  void MouseUp();
  void KeyDown(PickerKey key);
  void FocusChanged(bool focused);

  std::function<void()> OnSelectColor, OnRepaint, OnTakeFocus, OnDblClick;

 private:
  void geometry();
  POINT topVertex(int index) const;
  void selectCell(int index);
  void repaint() {
    if (OnRepaint) OnRepaint();
  }

  int m_width = 188, m_height = 207;
  int m_dx = 0, m_dy = 0;
  TColor m_selectedColor = 0;
  int m_selectedCell = kCellCount - 1;
  bool m_dragging = false;
};
class THexColorPicker : public TCustomHexColorPicker {};

}  // namespace shell
