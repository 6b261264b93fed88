#include "writer/tables/table_grid_builder.h"

#include <algorithm>

namespace vyntables {
namespace {

GdiBorderLine lineOf(const BorderRecord* border) {
  if (border == nullptr) return GdiBorderLine{0, 0, 0};
  return GdiBorderLine{border->style, border->color, border->width};
}

int indexIn(const std::vector<LONG>& edges, LONG value) {
  auto found = std::lower_bound(edges.begin(), edges.end(), value);
  return found != edges.end() && *found == value ? static_cast<int>(found - edges.begin()) : -1;
}

}  // namespace

GridDrawing gdiGridDrawing() { return GridDrawing{&GdiDrawTableI, &GdiDrawBorderI}; }

TableGridGeometry::TableGridGeometry(const std::vector<TableGridRow>& rows) {
  for (const TableGridRow& row : rows) {
    m_rowEdges.push_back(row.top);
    m_rowEdges.push_back(row.bottom);
    for (LONG i = 0; i < row.count; ++i) {
      m_columnEdges.push_back(row.cells[i].x1);
      m_columnEdges.push_back(row.cells[i].x2);
    }
  }
  for (std::vector<LONG>* edges : {&m_rowEdges, &m_columnEdges}) {
    std::sort(edges->begin(), edges->end());
    edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
  }
  for (int i = 0; i < columns(); ++i) m_widths.push_back(m_columnEdges[i + 1] - m_columnEdges[i]);
  for (int i = 0; i < this->rows(); ++i) m_heights.push_back(m_rowEdges[i + 1] - m_rowEdges[i]);
  if (this->rows() > 0 && columns() > 0) {
    m_horizontals.assign(static_cast<std::size_t>((this->rows() + 1) * columns()), GdiBorderLine{0, 0, 0});
    m_verticals.assign(static_cast<std::size_t>(this->rows() * (columns() + 1)), GdiBorderLine{0, 0, 0});
  }
}

int TableGridGeometry::rowEdge(LONG y) const { return indexIn(m_rowEdges, y); }
int TableGridGeometry::columnEdge(LONG x) const { return indexIn(m_columnEdges, x); }

void TableGridGeometry::setHorizontal(int rowEdge, int column, const BorderRecord* border) {
  if (rowEdge < 0 || rowEdge > rows() || column < 0 || column >= columns()) return;
  m_horizontals[static_cast<std::size_t>(rowEdge * columns() + column)] = lineOf(border);
}

void TableGridGeometry::setVertical(int row, int columnEdge, const BorderRecord* border) {
  if (row < 0 || row >= rows() || columnEdge < 0 || columnEdge > columns()) return;
  m_verticals[static_cast<std::size_t>(row * (columns() + 1) + columnEdge)] = lineOf(border);
}

HRESULT QTableGridBuilder::DrawGrid(QGpGraphics* graphics, LONG left, LONG top, IQTableGridSource* source) {
  QGpAddRef(graphics);
  if (source) source->AddRef();
  std::vector<TableGridRow> rows;
  TableOuterRecord outer;
  if (source) {
    source->TableOuter(&outer);
    const LONG count = source->RowLineCount();
    rows.reserve(static_cast<std::size_t>(std::max<LONG>(count, 0)));
    for (LONG i = 0; i < count; ++i) {
      TableGridRow row;
      if (SUCCEEDED(source->RowLineBorders(i, &row)) && row.count >= 0) rows.push_back(row);
    }
  }
  if (outer.spaced) {
    drawSpacedRoute(graphics, left, top, rows, outer);
  } else {
    drawGridRoute(graphics, left, top, rows);
  }
  QGpDeleteGraphics(graphics);
  for (TableGridRow& row : rows) source->FreeBorders(&row);
  if (source) source->Release();
  return S_OK;
}

void QTableGridBuilder::drawGridRoute(QGpGraphics* graphics, LONG left, LONG top, const std::vector<TableGridRow>& rows) {
  TableGridGeometry grid(rows);
  if (grid.rows() <= 0 || grid.columns() <= 0) return;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const TableGridRow& row = rows[r];
    const int a = grid.rowEdge(row.top), b = grid.rowEdge(row.bottom);
    const bool firstRow = r == 0, lastRow = r + 1 == rows.size();
    for (LONG i = 0; i < row.count; ++i) {
      const TableGridCell& cell = row.cells[i];
      const int f = grid.columnEdge(cell.x1), l = grid.columnEdge(cell.x2);
      for (int c = f; c < l; ++c) {
        if (!((cell.merge & 2) && !firstRow)) grid.setHorizontal(a, c, cell.top);
        if (!((cell.merge & 1) && !lastRow)) grid.setHorizontal(b, c, cell.bottom);
      }
      grid.setVertical(a, f, cell.left);
      grid.setVertical(a, l, cell.right);
    }
  }
  m_drawing.drawTable(graphics, left + grid.xOffset(), top + grid.yOffset(), grid.rows(), grid.columns(),
                      grid.verticals().data(), grid.horizontals().data(), grid.widths().data(), grid.heights().data());
}

// With cell spacing every cell is a box of its own inside the table's
// outer border.
void QTableGridBuilder::drawSpacedRoute(QGpGraphics* graphics, LONG left, LONG top,
                                        const std::vector<TableGridRow>& rows, const TableOuterRecord& outer) {
  if (rows.empty()) return;
  LONG x1 = 0, x2 = 0;
  bool any = false;
  for (const TableGridRow& row : rows) {
    for (LONG i = 0; i < row.count; ++i) {
      x1 = any ? std::min(x1, row.cells[i].x1) : row.cells[i].x1;
      x2 = any ? std::max(x2, row.cells[i].x2) : row.cells[i].x2;
      any = true;
      const TableGridCell& cell = row.cells[i];
      const LONG h = outer.spacing & 0xFFFF, v = (outer.spacing >> 16) & 0xFFFF;
      GdiBorder box{lineOf(cell.left), lineOf(cell.right), lineOf(cell.top), lineOf(cell.bottom)};
      m_drawing.drawBorder(graphics, &box, left + cell.x1 + h / 2, top + row.top + v / 2,
                           cell.x2 - cell.x1 - h, row.bottom - row.top - v);
    }
  }
  GdiBorder frame{lineOf(outer.left), lineOf(outer.right), lineOf(outer.top), lineOf(outer.bottom)};
  m_drawing.drawBorder(graphics, &frame, left + x1, top + rows.front().top, x2 - x1,
                       rows.back().bottom - rows.front().top);
}

}  // namespace vyntables
