#pragma once

// TBorderPicker: the border diagram of the table format dialog. A preview
// of one, two or four cells shows the eight borders of a cell range in
// their style, weight and colour; a press near a border reports it in
// HitBorder so the dialog can toggle it.
//
// Invariants:
//   1. The hit zones are computed from the drawn preview, so a resized
//      picker or one with other margins hits where it draws.
//   2. HitBorder is -1 for a press outside every zone; it never names a
//      border the press was not near.
//   3. Assigning a whole TBorders notifies the picker once.

#include <array>
#include <functional>
#include <string>

#include "shell/controls/control_canvas.h"
#include "shell/controls/frame_drawing.h"

namespace shell {

enum TLineStyle { lsContinuous, lsDash, lsDot, lsDashDot, lsDashDotDot, lsNone, lsDouble, lsSlantDashDot, lsMixed };
enum TBorderWeight { bwHairline, bwThin, bwMedium, bwThick };
enum TDrawStatus { dsSingle, dsHori, dsVert, dsComplex };
enum TPickerBorderStyle { pbsNone, pbsSingle };
enum TBorderIndex {
  DiagonalDown = 0,
  DiagonalUp = 1,
  EdgeLeft = 2,
  EdgeTop = 3,
  EdgeBottom = 4,
  EdgeRight = 5,
  InsideVertical = 6,
  InsideHorizontal = 7
};

class TBorders;

class TBorder {
 public:
  TLineStyle LineStyle() const { return m_lineStyle; }
  void SetLineStyle(TLineStyle value);
  TBorderWeight Weight() const { return m_weight; }
  void SetWeight(TBorderWeight value);
  TColor Color() const { return m_color; }
  void SetColor(TColor value);
  int ColorIndex() const { return m_colorIndex; }
  void SetColorIndex(int value);
  // Copies all four values and notifies.
  void Assign(const TBorder& other);
  bool BorderEquals(const TBorder& other) const;

 private:
  friend class TBorders;
  void changed();
  TLineStyle m_lineStyle = lsNone;
  TBorderWeight m_weight = bwThin;
  TColor m_color = clNone;
  int m_colorIndex = 0;
  TBorders* m_owner = nullptr;
};

class TBorders {
 public:
  TBorders();
  TBorders(const TBorders&) = delete;
  TBorders& operator=(const TBorders&) = delete;
  TBorder& operator[](int index) { return m_items[index]; }
  const TBorder& operator[](int index) const { return m_items[index]; }
  // Copies the given border into the held one.
  void SetBorder(int index, const TBorder& border) { m_items[index].Assign(border); }
  // Copies the eight borders with one notice at the end.
  void Assign(const TBorders& other);
  std::function<void()> OnChange;

 private:
  friend class TBorder;
  void borderChanged();
  std::array<TBorder, 8> m_items;
  int m_updateCount = 0;
  bool m_pending = false;
};

struct TSizeMargin {
  int16_t Left = 10, Right = 10, Top = 10, Bottom = 10;
};

class TBorderPicker {
 public:
  TBorderPicker();

  TBorders& Borders() { return m_borders; }
  void SetBorders(const TBorders& borders) { m_borders.Assign(borders); }
  const TSizeMargin& Margin() const { return m_margin; }
  void SetMargin(const TSizeMargin& margin);
  TDrawStatus Status() const { return m_status; }
  void SetStatus(TDrawStatus value);
  TPickerBorderStyle BorderStyle = pbsSingle;
  std::u16string Text = u"Text";
  TColor Color = clWindow;

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  void SetBounds(int width, int height);
  RECT Preview() const { return m_preview; }
  // The cells of the current status, as drawn.
  std::vector<RECT> Cells() const;

  // The border a press at (x, y) is near, or -1.
  int HitTest(int x, int y) const;
  int HitBorder = -1;
  void MouseDown(int x, int y);
  // The control's click after a press: the owner reads HitBorder.
  void MouseUp();

  // Fills, marks and texts on the canvas; the borders through the pen
  // canvas (pattern lines).
  void Paint(ControlCanvas& canvas, PenCanvas& pens);

  std::function<void()> OnBordersChanged, OnClick, OnRepaint;
  std::function<void(int colorIndex, TColor& color)> OnGetIndexedColor;
  std::function<void(ControlCanvas&, const RECT&, TDrawStatus)> OnDrawItem;

 private:
  void geometry();
  void bordersChanged();
  void repaint() {
    if (OnRepaint) OnRepaint();
  }
  void drawMarks(ControlCanvas& canvas);
  void drawBorder(ControlCanvas& canvas, PenCanvas& pens, int index, POINT from, POINT to);
  TColor colorOf(const TBorder& border) const;

  TBorders m_borders;
  TSizeMargin m_margin;
  TDrawStatus m_status = dsSingle;
  int m_width = 150, m_height = 98;
  RECT m_preview{};
  POINT m_topMid{}, m_leftMid{}, m_rightMid{}, m_bottomMid{};
};

}  // namespace shell
