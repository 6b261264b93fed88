#pragma once

// QTableGridBuilder draws the borders of a laid-out table piece as one grid
// of lines: it collects the rows that a grid source describes, turns each
// cell's borders into the horizontal and vertical segments of the grid and
// draws the grid in one call. Tables with cell spacing are drawn cell by
// cell instead. It keeps nothing between two drawings.

#include <vector>

#include "office/drawing.h"
#include "writer/tables/counted_object.h"
#include "writer/tables/table_grid.h"

namespace vyntables {

// The two drawing routes, replaceable so that what is drawn can be recorded.
struct GridDrawing {
  HRESULT (*drawTable)(QGpGraphics* graphics, INT x, INT y, INT rows, INT columns, const GdiBorderLine* verticals,
                       const GdiBorderLine* horizontals, const INT* columnWidths, const INT* rowHeights);
  HRESULT (*drawBorder)(QGpGraphics* graphics, const GdiBorder* border, INT x, INT y, INT width, INT height);
};
GridDrawing gdiGridDrawing();

// The grid's geometry: the distinct row and column edges, and one style
// slot per horizontal segment (row edge, column) and per vertical segment
// (row, column edge).
class TableGridGeometry {
 public:
  explicit TableGridGeometry(const std::vector<TableGridRow>& rows);
  // The index of an edge; -1 when it is not one.
  int rowEdge(LONG y) const;
  int columnEdge(LONG x) const;
  void setHorizontal(int rowEdge, int column, const BorderRecord* border);
  void setVertical(int row, int columnEdge, const BorderRecord* border);
  int rows() const { return static_cast<int>(m_rowEdges.size()) - 1; }
  int columns() const { return static_cast<int>(m_columnEdges.size()) - 1; }
  LONG xOffset() const { return m_columnEdges.empty() ? 0 : m_columnEdges.front(); }
  LONG yOffset() const { return m_rowEdges.empty() ? 0 : m_rowEdges.front(); }
  const std::vector<INT>& widths() const { return m_widths; }
  const std::vector<INT>& heights() const { return m_heights; }
  const std::vector<GdiBorderLine>& horizontals() const { return m_horizontals; }
  const std::vector<GdiBorderLine>& verticals() const { return m_verticals; }

 private:
  std::vector<LONG> m_rowEdges, m_columnEdges;
  std::vector<INT> m_widths, m_heights;
  std::vector<GdiBorderLine> m_horizontals, m_verticals;
};

class QTableGridBuilder final : public CountedObject<IQTableGridBuilder> {
 public:
  static QTableGridBuilder* create(GridDrawing drawing = gdiGridDrawing()) { return new QTableGridBuilder(drawing); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    return answer(iid, IID_IQTableGridBuilder, out);
  }
  // Draws the source's rows at (left, top); always S_OK.
  HRESULT STDMETHODCALLTYPE DrawGrid(QGpGraphics* graphics, LONG left, LONG top, IQTableGridSource* source) override;

 private:
  explicit QTableGridBuilder(GridDrawing drawing) : m_drawing(drawing) {}
  void drawGridRoute(QGpGraphics* graphics, LONG left, LONG top, const std::vector<TableGridRow>& rows);
  void drawSpacedRoute(QGpGraphics* graphics, LONG left, LONG top, const std::vector<TableGridRow>& rows,
                       const TableOuterRecord& outer);
  GridDrawing m_drawing;
};

}  // namespace vyntables
