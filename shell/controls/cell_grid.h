#pragma once

// TGridControl: a fixed grid of square cells drawn by its owner, with
// keyboard and mouse selection and an optional external vertical scroll
// bar; and TFramedControl, a container with a sunken frame.
//
// Invariants:
//   1. 0 <= TopRow() <= max(0, TotalRows() - VisibleRows()) after layout
//      and after every selection.
//   2. The selected index is -1 or a valid cell.
//   3. The scroll bar is enabled exactly while fewer rows are visible
//      than there are.

#include <functional>
#include <vector>

#include "shell/controls/control_canvas.h"

namespace shell {

enum class GridKey2 { Left = 37, Up = 38, Right = 39, Down = 40, Other = 0 };

// The external scroll bar a grid drives.
struct TGridScrollBar {
  bool Enabled = false;
  int Min = 0, Max = 0, Position = 0;
  // Bound by the grid: moving the bar makes its position the top row.
  std::function<void(int position)> OnScroll;
  void Scroll(int position) {
    Position = position;
    if (OnScroll) OnScroll(position);
  }
};

class TCustomGridControl {
 public:
  TCustomGridControl();
  int CellCount() const { return m_cellCount; }
  void SetCellCount(int value);
  int CellWidth() const { return m_cellWidth; }
  void SetCellWidth(int value);
  int CellHeight() const { return m_cellHeight; }
  void SetCellHeight(int value);
  int CellSpace() const { return m_cellSpace; }
  void SetCellSpace(int value);
  TGridScrollBar* ScrollBar() const { return m_scrollBar; }
  void SetScrollBar(TGridScrollBar* bar);
  bool VisualStyles = false;
  bool Focused = false;
  bool Loading = false;

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  void SetBounds(int width, int height);
  void Loaded();

  int Columns() const { return m_columns; }
  int VisibleRows() const { return m_visibleRows; }
  int TotalRows() const { return m_totalRows; }
  int TopRow() const { return m_topRow; }
  void SetTopRow(int row);
  const std::vector<RECT>& CellRects() const { return m_rects; }
  int Selected() const { return m_selected; }
  void SelectCell(int index);
  // The cell at a point of the control (scrolled content), -1 for none.
  int CellAt(int x, int y) const;

  void Paint(ControlCanvas& canvas);
  void MouseDown(int x, int y);
  void MouseMove(int x, int y, bool leftDown);
  bool KeyDown(GridKey2 key, bool alt);
  void FocusChanged(bool focused);

  std::function<void(ControlCanvas&, const RECT&, int index)> OnDrawCell, OnDrawSelected;
  std::function<void(int index)> OnCellClick, OnSelectCell;
  std::function<void(const RECT&)> OnInvalidate;
  std::function<void()> OnRepaint, OnTakeFocus;

 private:
  void layout();
  void invalidateCell(int index);
  int rowPitch() const { return m_cellHeight + m_cellSpace; }
  void repaint() {
    if (OnRepaint) OnRepaint();
  }

  int m_cellCount = 0, m_cellWidth = 32, m_cellHeight = 32, m_cellSpace = 0;
  int m_width = 100, m_height = 100;
  TGridScrollBar* m_scrollBar = nullptr;
  int m_columns = 1, m_visibleRows = 0, m_totalRows = 0, m_topRow = 0;
  std::vector<RECT> m_rects;
  int m_selected = -1;
};
using TGridControl = TCustomGridControl;

enum TFramedBorderStyle { fbsNone, fbsSingle, fbsDouble };

class TFramedControl {
 public:
  TFramedBorderStyle BorderStyle() const { return m_borderStyle; }
  void SetBorderStyle(TFramedBorderStyle value);
  bool Transparent() const { return m_transparent; }
  void SetTransparent(bool value);
  TColor Color = clWindow;
  bool VisualStyles = false;
  int Width = 100, Height = 100;
  // Where child controls go.
  RECT ClientRect() const;
  void Paint(ControlCanvas& canvas);
  std::function<void()> OnRepaint, OnDrawParentBackground;

 private:
  TFramedBorderStyle m_borderStyle = fbsDouble;
  bool m_transparent = true;
};

}  // namespace shell
