#include "shell/controls/cell_grid.h"

#include <algorithm>

namespace shell {

TCustomGridControl::TCustomGridControl() { layout(); }

void TCustomGridControl::SetCellCount(int value) {
  m_cellCount = std::max(0, value);
  if (m_selected >= m_cellCount) m_selected = -1;
  layout();
}

void TCustomGridControl::SetCellWidth(int value) {
  if (value <= 0) return;
  m_cellWidth = value;
  layout();
}

void TCustomGridControl::SetCellHeight(int value) {
  if (value <= 0) return;
  m_cellHeight = value;
  layout();
}

void TCustomGridControl::SetCellSpace(int value) {
  if (value < 0) return;
  m_cellSpace = value;
  layout();
}

void TCustomGridControl::SetScrollBar(TGridScrollBar* bar) {
  if (m_scrollBar) m_scrollBar->OnScroll = nullptr;
  m_scrollBar = bar;
  layout();
}

void TCustomGridControl::SetBounds(int width, int height) {
  m_width = width;
  m_height = height;
  layout();
}

void TCustomGridControl::Loaded() {
  Loading = false;
  layout();
}

void TCustomGridControl::layout() {
  if (Loading) return;
  // A control narrower than one cell and its spacing lays out one column.
  m_columns = std::max(1, m_width / (m_cellWidth + m_cellSpace));
  m_visibleRows = m_height / rowPitch();
  m_totalRows = (m_cellCount + m_columns - 1) / m_columns;
  m_topRow = 0;
  m_rects.resize(m_cellCount);
  for (int i = 0; i < m_cellCount; ++i) {
    const int left = m_cellSpace + (i % m_columns) * (m_cellWidth + m_cellSpace);
    const int top = m_cellSpace + (i / m_columns) * rowPitch();
    m_rects[i] = RECT{left, top, left + m_cellWidth, top + m_cellHeight};
  }
  if (m_scrollBar) {
    m_scrollBar->OnScroll = nullptr;
    m_scrollBar->Enabled = m_visibleRows < m_totalRows;
    if (m_scrollBar->Enabled) {
      m_scrollBar->Min = 0;
      m_scrollBar->Max = m_totalRows - m_visibleRows;
      m_scrollBar->Position = m_topRow;
    }
    m_scrollBar->OnScroll = [this](int position) {
      m_topRow = std::clamp(position, 0, std::max(0, m_totalRows - m_visibleRows));
      repaint();
    };
  }
  repaint();
}

void TCustomGridControl::SetTopRow(int row) {
  m_topRow = std::clamp(row, 0, std::max(0, m_totalRows - m_visibleRows));
  if (m_scrollBar) m_scrollBar->Position = m_topRow;
  if (OnTakeFocus) OnTakeFocus();
  repaint();
}

void TCustomGridControl::invalidateCell(int index) {
  if (index < 0 || index >= m_cellCount || !OnInvalidate) return;
  RECT r = Inflated(m_rects[index], m_cellSpace + 1);
  r.top -= m_topRow * rowPitch();
  r.bottom -= m_topRow * rowPitch();
  OnInvalidate(r);
}

void TCustomGridControl::SelectCell(int index) {
  if (index < -1 || index >= m_cellCount) index = -1;
  if (index == m_selected) return;
  invalidateCell(m_selected);
  invalidateCell(index);
  m_selected = index;
  if (OnSelectCell) OnSelectCell(index);
  if (index >= 0) {
    const int row = index / m_columns;
    if (row < m_topRow) {
      SetTopRow(row);
    } else if (row >= m_topRow + m_visibleRows) {
      // The cell's row becomes the last visible one.
      SetTopRow(std::max(0, row - m_visibleRows + 1));
    }
  }
}

int TCustomGridControl::CellAt(int x, int y) const {
  x = std::clamp(x, 0, std::max(0, m_width - 2));
  y = std::clamp(y, 0, std::max(0, m_height - 2)) + m_topRow * rowPitch();
  for (int i = 0; i < m_cellCount; ++i) {
    if (PtInside(m_rects[i], x, y)) return i;
  }
  return -1;
}

void TCustomGridControl::Paint(ControlCanvas& canvas) {
  if (!VisualStyles) canvas.fillRect(RECT{0, 0, m_width, m_height}, clBtnFace);
  const int shift = m_topRow * rowPitch();
  const int first = m_topRow * m_columns;
  const int last = std::min(m_cellCount, first + m_columns * m_visibleRows);
  for (int i = first; i < last; ++i) {
    RECT r = m_rects[i];
    r.top -= shift;
    r.bottom -= shift;
    RECT frame = Inflated(r, -1);
    if (VisualStyles) {
      canvas.frameRect(frame, clBtnShadow, 1);
      canvas.frameRect(Inflated(frame, -1), clWhite, 1);
    } else {
      DrawSunkenFrame(canvas, frame, clBtnHighlight, clBtnShadow, cl3DLight, cl3DDkShadow);
    }
    if (OnDrawCell) OnDrawCell(canvas, Inflated(frame, -2), i);
  }
  if (m_cellCount > 0 && m_selected >= first && m_selected < last) {
    RECT r = m_rects[m_selected];
    r.top -= shift;
    r.bottom -= shift;
    r.right += 1;
    r.bottom += 1;
    if (OnDrawSelected) {
      OnDrawSelected(canvas, r, m_selected);
    } else if (VisualStyles) {
      canvas.frameRect(Inflated(r, -1), clHighlight, 1);
    } else {
      canvas.frameRect(Inflated(r, -1), clBlack, 1);
      canvas.frameRect(Inflated(r, -2), clWhite, 1);
    }
    if (Focused) canvas.frameRect(Inflated(r, 1), clBlack, 1);
  }
}

void TCustomGridControl::MouseDown(int x, int y) {
  const int index = CellAt(x, y);
  if (index < 0) return;
  SelectCell(index);
  if (OnTakeFocus) OnTakeFocus();
  if (OnCellClick) OnCellClick(m_selected);
}

void TCustomGridControl::MouseMove(int x, int y, bool leftDown) {
  if (leftDown) SelectCell(CellAt(x, y));
}

bool TCustomGridControl::KeyDown(GridKey2 key, bool alt) {
  if (alt || key == GridKey2::Other) return false;
  const int s = m_selected;
  switch (key) {
    case GridKey2::Left:
      if (s < 1) break;
      if (s == m_topRow * m_columns && m_topRow > 0) SetTopRow(m_topRow - 1);
      SelectCell(s - 1);
      break;
    case GridKey2::Up:
      if (s < m_columns) break;
      if (s / m_columns == m_topRow && m_topRow > 0) SetTopRow(m_topRow - 1);
      SelectCell(s - m_columns);
      break;
    case GridKey2::Right:
      if (s < 0) {
        SelectCell(1);
      } else if (s < m_cellCount - 1) {
        SelectCell(s + 1);
      }
      break;
    case GridKey2::Down:
      if (s < 0) {
        SelectCell(m_columns);
      } else if (s + m_columns < m_cellCount) {
        SelectCell(s + m_columns);
      }
      break;
    case GridKey2::Other: break;
  }
  return true;
}

void TCustomGridControl::FocusChanged(bool focused) {
  Focused = focused;
  invalidateCell(m_selected);
}

// ---- TFramedControl ----

void TFramedControl::SetBorderStyle(TFramedBorderStyle value) {
  if (value == m_borderStyle) return;
  m_borderStyle = value;
  if (!VisualStyles && OnRepaint) OnRepaint();
}

void TFramedControl::SetTransparent(bool value) {
  if (value == m_transparent) return;
  m_transparent = value;
  if (OnRepaint) OnRepaint();
}

RECT TFramedControl::ClientRect() const {
  const int inset = 1 + (!VisualStyles && m_borderStyle == fbsDouble ? 1 : 0);
  return RECT{inset, inset, Width - inset, Height - inset};
}

void TFramedControl::Paint(ControlCanvas& canvas) {
  RECT r{0, 0, Width, Height};
  if (VisualStyles) {
    canvas.frameRect(r, clBtnShadow, 1);
    r = Inflated(r, -1);
    if (m_transparent && OnDrawParentBackground) OnDrawParentBackground();
  } else {
    // bsNone draws as bsSingle; bsDouble adds the inner level.
    DrawSunkenLevel(canvas, r, clBtnHighlight, clBtnShadow);
    r = Inflated(r, -1);
    if (m_borderStyle == fbsDouble) {
      DrawSunkenLevel(canvas, r, cl3DLight, cl3DDkShadow);
      r = Inflated(r, -1);
    }
  }
  if (!m_transparent) canvas.fillRect(r, Color);
}

}  // namespace shell
