#pragma once

// QTablePainter: the painter of one table's rows inside one frame. It owns
// the row lines of its frame and holds the table model; it paints shading,
// the border grid (through its content hook, the grid builder), the cells'
// text under a clip, the selection and the row-end marks; it answers hit
// tests and the table's distances from the surrounding text; and it is the
// grid builder's source of row and cell borders.
//
// Positions: a row line's place is its origin less the first row line's
// origin, so the first row line sits at the painter's origin; hit tests
// take points relative to it. Counting is left to the derived, instantiable
// painter; this base answers QueryInterface.

#include <vector>

#include "text/lines.h"
#include "writer/tables.h"
#include "writer/tables/table_canvas.h"
#include "writer/tables/table_grid.h"
#include "writer/tables/table_row_line.h"

namespace vyntables {

// The application option whose bit 0x40 shows gridlines for borderless cells.
inline constexpr DWORD kOptionGridlines = 0xE0030004;
inline constexpr LONG kHitTolerance = 40;
inline constexpr LONG kUnboundedDistance = 0x1FFFFFFF;

struct PainterRect {
  LONG x, y, width, height;
  LONG right() const { return x + width; }
  LONG bottom() const { return y + height; }
};

// Where a point falls: the hit kind, the row line and the cell (the cell
// count when the point lies beyond every cell).
struct TableHitArea {
  LONG kind = VYN_HIT_TABLE;
  LONG line = 0;
  LONG cell = 0;
};

// A library-internal id: a table painter answers it with itself.
inline constexpr IID IID_VynTablePainterSelf = {
    0x2E7A51C4, 0x0B39, 0x4D62, {0x9F, 0x15, 0x84, 0xC6, 0x3A, 0x70, 0xD2, 0x9B}};

class QTablePainter : public IQRenderBlock, public IQTableGridSource, public IQTableBlockInfo {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;

  // IQRenderBlock.
  HRESULT STDMETHODCALLTYPE Draw(QGpObject* graphics, LONG x, LONG y, PaintContext* context) override;
  HRESULT STDMETHODCALLTYPE HitTest(LONG x, LONG y, QRenderHit* hit) override;
  HRESULT STDMETHODCALLTYPE HitTestText(LONG x, LONG y, LONG* position) override;
  HRESULT STDMETHODCALLTYPE CaretInfo(LONG position, DWORD flags, void* record) override;
  HRESULT STDMETHODCALLTYPE Extent(LONG* values) override;
  HRESULT STDMETHODCALLTYPE TextDistances(LONG* left, LONG* top, LONG* right, LONG* bottom) override;
  HRESULT STDMETHODCALLTYPE Reserved9() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetLayoutRecord(LONG* record) override;
  LONG STDMETHODCALLTYPE GetState() override { return m_state; }
  HRESULT STDMETHODCALLTYPE MoveTo(LONG x, LONG y) override;
  HRESULT STDMETHODCALLTYPE GetWords(LONG* pair) override;
  HRESULT STDMETHODCALLTYPE Reserved14(LONG* a, LONG* b) override;

  // IQTableGridSource.
  HRESULT STDMETHODCALLTYPE RowLineBorders(LONG index, TableGridRow* row) override;
  HRESULT STDMETHODCALLTYPE TableOuter(TableOuterRecord* outer) override;
  LONG STDMETHODCALLTYPE RowLineCount() override { return static_cast<LONG>(m_lines.size()); }
  HRESULT STDMETHODCALLTYPE FreeBorders(TableGridRow* row) override;

  // IQTableBlockInfo.
  HRESULT STDMETHODCALLTYPE LastHit(QTableLastHit* hit) override;
  HRESULT STDMETHODCALLTYPE LastHitRect(LONG* rect) override;
  HRESULT STDMETHODCALLTYPE Counts(LONG* here, LONG* all, LONG* rows) override;
  HRESULT STDMETHODCALLTYPE RowInfo(LONG index, BOOL global, QTableRowInfo* record) override;
  HRESULT STDMETHODCALLTYPE CellGeometry(LONG line, LONG* cell, LONG* values, QTableLastHit* record,
                                         BOOL global) override;
  HRESULT STDMETHODCALLTYPE TextColumnInfo(LONG* rect) override;
  HRESULT STDMETHODCALLTYPE CollectRanges(const LONG* first, const LONG* second, DWORD mode, LONG** ranges,
                                          LONG* count) override;
  HRESULT STDMETHODCALLTYPE CellTextRange(LONG row, LONG cell, LONG* start, LONG* length) override;
  HRESULT STDMETHODCALLTYPE CellRegion(LONG row, LONG cell, LONG* ranges, LONG* cells, LONG* count) override;

  // The painters of the same table in the frames before and after this one.
  void SetPieces(QTablePainter* previous, QTablePainter* next) {
    m_previous = previous;
    m_next = next;
  }

  // What the row layout sets up.
  void Bind(IUnknown* host);
  void SetContentHook(IQTableGridBuilder* hook);
  void SetTable(QTableModel* table);
  // 0 when the line was taken before (by any painter), 1 when this painter
  // holds it already, else 2: the line is appended.
  LONG AddRowLine(QRowLine* line);
  void ShiftRowLines(LONG dx, LONG dy);
  void SetLayoutRecord(const LONG* record);
  void SetOptions(IQAttributeSet* options) { m_options = options; }
  // Bit 0 of the frame's flags: the frame keeps 182 twips from the text.
  void SetFrameFlags(DWORD flags) { m_frameFlags = flags; }
  void SetFrameOffset(LONG offset) { m_frameOffset = offset; }
  // The frame's text column {x, y, width, height}, as its line services
  // report it; a table with cell spacing reports it to the tools.
  void SetTextColumn(const LONG* rect) {
    m_hasColumn = rect != nullptr;
    for (int i = 0; i < 4; ++i) m_column[i] = rect ? rect[i] : 0;
  }
  // The extent {x, y, width, height} of the frame that encloses a nested
  // table, in the coordinates of the table's origin (MoveTo).
  void SetEnclosingExtent(const LONG* values) {
    m_hasEnclosing = values != nullptr;
    for (int i = 0; i < 4; ++i) m_enclosing[i] = values ? values[i] : 0;
  }
  // Bit 0: the piece's first line counts whatever its copy flag, and the
  // extent starts at its x. Bit 2: the piece continues the table from an
  // earlier frame.
  void SetPieceFlags(DWORD flags) { m_pieceFlags = flags; }
  // Moves every object embedded in the cells' text by (dx, dy); nested
  // tables move theirs the same way.
  void MoveEmbedded(LONG dx, LONG dy);

  // Draw through a canvas; Draw wraps the graphics in a GdiCanvas.
  HRESULT drawOn(TableCanvas& canvas, LONG x, LONG y, PaintContext* context);
  TableHitArea hitArea(LONG x, LONG y);
  PainterRect outerRect(std::size_t line);
  PainterRect innerRect(std::size_t line);

  const std::vector<QRowLine*>& rowLines() const { return m_lines; }
  QTableModel* table() const { return m_table; }
  const BorderRecord& gridline() const { return m_gridline; }

 protected:
  QTablePainter();
  virtual ~QTablePainter();

 private:
  struct Spacing {
    bool present = false;
    LONG horizontal = 0, vertical = 0;
  };
  Spacing spacing() const;
  LONG lineX(const QRowLine* line) const;
  LONG lineY(const QRowLine* line) const;
  void fillShading(TableCanvas& canvas, const ShadingRecord& shading, const PainterRect& r);
  void paintCellContent(TableCanvas& canvas, const QRowLine* line, const RowLineEntry& entry, const PainterRect& r,
                        PaintContext* context);
  void invertCellSelection(TableCanvas& canvas, const RowLineEntry& entry, const PainterRect& r,
                           PaintContext* context);
  const BorderRecord* withGridline(const BorderRecord* border) const;
  // The piece and local index of a row line, counted over all pieces when
  // global is set, else in this piece.
  const QTablePainter* firstPiece() const;
  bool findLine(LONG index, BOOL global, const QTablePainter** piece, LONG* local) const;
  LONG globalLineIndex(LONG local) const;

  LONG m_record[19] = {};
  LONG m_originX = 0, m_originY = 0;
  std::vector<QRowLine*> m_lines;
  IUnknown* m_host = nullptr;  // no reference
  IQAttributeSet* m_options = nullptr;  // no reference
  IQTableGridBuilder* m_hook = nullptr;  // one reference
  QTableModel* m_table = nullptr;        // one reference
  LONG m_frameOffset = 0;
  LONG m_column[4] = {};
  bool m_hasColumn = false;
  LONG m_enclosing[4] = {};
  bool m_hasEnclosing = false;
  DWORD m_pieceFlags = 0;
  DWORD m_frameFlags = 0;
  BorderRecord m_gridline{1, 1, 0xFFD3D3D3};
  LONG m_state = 0;
  QTablePainter* m_previous = nullptr;
  QTablePainter* m_next = nullptr;
  LONG m_lastPaintX = 0, m_lastPaintY = 0;
  RowLineEntry m_lastHit;
  PainterRect m_lastHitRect{0, 0, 0, 0};
};

}  // namespace vyntables
