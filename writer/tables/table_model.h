#pragma once

// The table model: a snapshot of one table read from the story's paragraphs
// (the cell-end and row-end marks and the row bags), with the values that
// the layout and the painter ask for again and again: text positions, border
// widths normalised by line style, the widest row and the heading rows. It
// is not updated when the document changes; the layout builds a new one.
//
// Invariants:
//  1. Every row of a model has bounds.size() == cells.size() + 1, and cell i
//     covers [bounds[i], bounds[i + 1]).
//  2. A row's edges are its row bag's 0x54 values, read once when the row is
//     made; a cell's left edge is edges[i] when i < edges.size().
//  3. Border copies are the bag's records with normalised widths; the bags'
//     own records are never changed.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "office/option_store.h"
#include "text/store.h"
#include "writer/core.h"
#include "writer/tables/counted_object.h"
#include "writer/tables/table_attrs.h"

namespace vyntables {

class QTableModel;
struct QRowRecord;

// The application option that shows hidden rows (bit 0x10).
inline constexpr DWORD kOptionHiddenRows = 0xE0030005;
inline constexpr LONG kMinimumCellWidth = 90;

using RowBorderSet = std::array<BorderRecord, kRowBorderCount>;
enum RowBorder { kBorderTop = 0, kBorderLeft, kBorderBottom, kBorderRight, kBorderInsideH, kBorderInsideV };

// A border width as the layout counts it for the record's line style.
BorderRecord normaliseBorder(BorderRecord border);

class QCellRecord final : public CountedObject<IUnknown> {
 public:
  static QCellRecord* create() { return new QCellRecord(); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return answer(iid, IID_IUnknown, out); }

  LONG index = 0;
  LONG start = 0;
  LONG length = 0;
  QAttrBag* bag = nullptr;  // one reference; a shared empty cell bag when the row's list lacks it
  LONG leftBorderWidth = 0;
  LONG rightBorderWidth = 0;
  std::uint16_t counters[2] = {1, 1};
  DWORD colour = 0xFF000000;
  std::optional<BorderRecord> left, right, top, bottom;
  QRowRecord* row = nullptr;

 private:
  QCellRecord() = default;
  ~QCellRecord() override;
};

struct QRowRecord {
  QAttrBag* bag = nullptr;  // one reference
  LONG index = 0;
  std::vector<LONG> bounds;
  std::vector<QCellRecord*> cells;  // one reference each
  std::vector<std::int32_t> edges;
  LONG topBorderCache = -1;
  LONG bottomBorderCache = -1;
  LONG topPadding = 0;
  bool diagonal = false;
  bool vertical = false;
  LONG layoutMark = 0;
  DWORD flags = 0;  // bit 0 page break before, bit 1 keep with next, bit 2 previous row keeps
  std::optional<RowBorderSet> borders;
  QTableModel* table = nullptr;

  LONG cellCount() const { return static_cast<LONG>(cells.size()); }
  ~QRowRecord();
};

class QTableModel final : public CountedObject<IUnknown> {
 public:
  static QTableModel* create() { return new QTableModel(); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return answer(iid, IID_IUnknown, out); }

  // The text width of the start paragraph's column record, computed once.
  LONG availableWidth();

  std::uint16_t depth = 0;
  LONG start = 0;
  LONG length = 0;
  std::vector<QRowRecord*> rows;  // owned
  QAttrBag* firstRowBag = nullptr;
  LONG storyKind = 0;
  QTableModel* parent = nullptr;
  LONG placementMode = 0;
  LONG headingRows = 0;
  LONG widestRow = 0;
  IQAttributeSet* options = nullptr;  // no reference
  LONG cachedWidth = 0;
  std::optional<RowBorderSet> borders;
  QAttrBag* startParagraphBag = nullptr;
  IQTextReader* cursor = nullptr;

 private:
  QTableModel() = default;
  ~QTableModel() override;
};

// Builds the model of the table of the given depth whose first paragraph is
// the cursor's current one. stories (may be null) tells the story kind of a
// position; options (may be null) the application options. E_FAIL for a
// null cursor or out; otherwise S_OK, with fewer rows or none when the text
// ended the scan early.
HRESULT CreateTableModel(IQTextReader* cursor, DWORD depth, IQVynSubDocuments* stories, IQAttributeSet* options,
                         QTableModel** out);

HRESULT TableRowAt(QTableModel* table, LONG index, QRowRecord** row);
// The bag at the index of the row bag's cell list, with a reference added;
// E_FAIL for a null out or an index beyond the list.
HRESULT GetAttrBagAt(QAttrBag* rowBag, LONG index, QAttrBag** bag);
// The text range of part i of a cell: its text is divided by diagonal
// separators (mark 4) and ended by its cell-end mark, counted at the
// table's depth. The length includes the part's closing mark; text that
// ends before it runs to the end of the last paragraph read.
HRESULT CellPartRange(const QCellRecord* cell, LONG part, LONG* start, LONG* length);
LONG HeadingRowCount(const QTableModel* table);

// A cell's merge value (0 none, 1 first of a run, 2 continuation).
LONG CellMergeValue(const QCellRecord* cell);
LONG CellPaddingLeft(const QCellRecord* cell);
LONG CellPaddingRight(const QCellRecord* cell);
LONG CellPaddingTop(const QCellRecord* cell);
LONG CellTopPaddingRaw(const QCellRecord* cell);
LONG CellPaddingBottom(const QCellRecord* cell);
LONG CellWidth(QCellRecord* cell);

const BorderRecord* CellLeftBorder(const QCellRecord* cell);
const BorderRecord* CellRightBorder(const QCellRecord* cell);
const BorderRecord* CellTopBorder(const QCellRecord* cell, bool outer);
const BorderRecord* CellBottomBorder(const QCellRecord* cell, bool outer);
void UpdateLeftBorderWidth(QCellRecord* cell);
void UpdateRightBorderWidth(QCellRecord* cell);

// S_OK with the cell whose left edge is x, S_FALSE when no edge matches,
// E_FAIL when the matching index is beyond the row's cells.
HRESULT CellAtEdge(const QRowRecord* row, std::int32_t x, QCellRecord** cell);
// S_FALSE with the cell itself when it continues no run; S_OK with the run's
// first cell and its row index, or with no cell when the run is broken.
HRESULT MergeFirstCell(const QCellRecord* cell, QCellRecord** first, LONG* rowIndex);
// S_FALSE with the cell itself for a cell of the last row, one outside a
// run or one with no continuation below; else S_OK with the run's last cell.
HRESULT MergeLastCell(const QCellRecord* cell, QCellRecord** last, LONG* rowIndex);
LONG MergeSpanBelow(const QCellRecord* cell);
bool IsMergeBottom(const QCellRecord* cell);
bool CellHasDiagonal(const QCellRecord* cell);
bool CellIsVertical(const QCellRecord* cell);
bool RowHasNoHorizontalCell(const QRowRecord* row);

}  // namespace vyntables
