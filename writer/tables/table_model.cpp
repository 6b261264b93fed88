#include "writer/tables/table_model.h"

#include <algorithm>

#include "platform/base/com_ptr.h"
#include "writer/tables/table_import_record.h"

namespace vyntables {
namespace {

inline constexpr DWORD kColumnRecord = 0x00000015;
inline constexpr std::size_t kColumnWidthsAt = 90;

// The bag a cell without one of its own reads its defaults from; made once.
QAttrBag* emptyCellBag() {
  static QAttrBag* bag = [] {
    QAttrBag* made = nullptr;
    AttrBagCreate(cellAttrDefs(), &made);
    return made;
  }();
  return bag;
}

std::optional<BorderRecord> borderCopy(QAttrBag* bag, DWORD id) {
  BorderRecord border;
  if (!readBorderAttr(bag, id, &border)) return std::nullopt;
  return normaliseBorder(border);
}

std::optional<RowBorderSet> borderSetCopy(QAttrBag* bag) {
  RowBorderSet set;
  if (!readRowBorderSet(bag, row::kBorders, set.data())) return std::nullopt;
  for (BorderRecord& border : set) border = normaliseBorder(border);
  return set;
}

LONG widthOfBorder(const BorderRecord* border) { return border ? border->width : 0; }

bool hiddenRow(QAttrBag* rowBag, IQAttributeSet* options) {
  if (readInt(rowBag, para::kHidden) == 0 || options == nullptr) return false;
  return (options->GetValue(kOptionHiddenRows) & 0x10) == 0;
}

// Rows of a main or footnote-like story that differ in placement, distance
// from the text or floating position belong to different tables.
bool rowsDiffer(LONG storyKind, QAttrBag* previous, QAttrBag* current) {
  if (storyKind != 0 && storyKind != 2) return false;
  static constexpr DWORD kCompared[] = {row::kPlacement,          row::kTextDistanceLeft,   row::kTextDistanceRight,
                                        row::kTextDistanceTop,    row::kTextDistanceBottom, row::kHorizontalPosition,
                                        row::kVerticalPosition};
  for (DWORD id : kCompared)
    if (readInt(previous, id) != readInt(current, id)) return true;
  return false;
}

LONG rowWidth(QRowRecord* row, LONG available) {
  DWORD preferred = static_cast<DWORD>(readInt(row->bag, row::kPreferredWidth));
  if (isPercent(preferred)) return static_cast<LONG>(static_cast<std::int64_t>(widthOf(preferred)) * available / 100);
  if (row->edges.size() < 2) return 0;
  return row->edges.back() - row->edges.front();
}

QRowRecord* rowAbove(const QRowRecord* row, LONG step) {
  LONG index = row->index + step;
  const std::vector<QRowRecord*>& rows = row->table->rows;
  return index >= 0 && index < static_cast<LONG>(rows.size()) ? rows[index] : nullptr;
}

std::int32_t leftEdge(const QCellRecord* cell) {
  const std::vector<std::int32_t>& edges = cell->row->edges;
  return cell->index < static_cast<LONG>(edges.size()) ? edges[cell->index] : 0;
}

// The cell at the same left edge in the row step rows away, or null.
QCellRecord* sameEdgeCell(const QCellRecord* cell, LONG step) {
  QRowRecord* other = rowAbove(cell->row, step);
  QCellRecord* found = nullptr;
  if (other == nullptr || CellAtEdge(other, leftEdge(cell), &found) != S_OK) return nullptr;
  return found;
}

}  // namespace

BorderRecord normaliseBorder(BorderRecord border) {
  std::uint16_t w = border.width;
  switch (border.style) {
    case 0: w = 0; break;
    case 7:
    case 14: w = static_cast<std::uint16_t>(w * 3); break;
    case 8: w = static_cast<std::uint16_t>(w * 5); break;
    case 9:
    case 10: w = static_cast<std::uint16_t>(w + 30); break;
    case 11: w = static_cast<std::uint16_t>(w + 60); break;
    case 12:
    case 13: w = static_cast<std::uint16_t>(w * 2); break;
    case 15:
    case 16:
    case 18: w = static_cast<std::uint16_t>(w + 45); break;
    case 17: w = static_cast<std::uint16_t>(w * 2 + 60); break;
    case 19: w = static_cast<std::uint16_t>(w + 90); break;
    case 21:
    case 22: w = static_cast<std::uint16_t>(w < 60 ? w + 30 : w + 60); break;
    default: break;
  }
  border.width = w;
  return border;
}

// ---- Records ------------------------------------------------------------------

QCellRecord::~QCellRecord() {
  if (bag) bag->Release();
}

QRowRecord::~QRowRecord() {
  if (bag) bag->Release();
  for (QCellRecord* cell : cells) cell->Release();
}

QTableModel::~QTableModel() {
  if (cursor) cursor->Release();
  if (startParagraphBag) startParagraphBag->Release();
  for (QRowRecord* row : rows) delete row;
  if (firstRowBag) firstRowBag->Release();
}

LONG QTableModel::availableWidth() {
  if (cachedWidth != 0) return cachedWidth;
  const std::uint8_t* record = readBufferAttr(startParagraphBag, kColumnRecord, kColumnWidthsAt + 2);
  if (record == nullptr) return 0;
  const std::size_t size = QCountedBufferSize(record);
  LONG width = readU16(record + kColumnWidthsAt);
  const std::size_t count = record[0];
  if (record[1] == 0 && count > 1) {
    for (std::size_t i = 1; i < count && kColumnWidthsAt + 2 * i + 2 <= size; ++i)
      width = std::min<LONG>(width, readU16(record + kColumnWidthsAt + 2 * i));
  }
  cachedWidth = width;
  return width;
}

// ---- Building -----------------------------------------------------------------

namespace {

class ModelBuilder {
 public:
  ModelBuilder(QTableModel* table, IQTextReader* cursor) : m_table(table), m_cursor(cursor) {}

  void scan() {
    TxSpan span{0, 0};
    QAttrBag* bag = nullptr;
    if (!read(&span, &bag)) return;
    m_table->start = span.gcp;
    const DWORD first = static_cast<DWORD>(readInt(bag, para::kNesting));
    LONG end = span.gcp;
    std::vector<LONG> bounds{span.gcp};
    QAttrBag* rowFirst = bag;  // the first paragraph of the row being read
    rowFirst->AddRef();
    while ((static_cast<DWORD>(readInt(bag, para::kNesting)) & 0xFFFF) >= m_table->depth) {
      const DWORD nesting = static_cast<DWORD>(readInt(bag, para::kNesting));
      const LONG mark = readInt(bag, para::kTableMark);
      const LONG paragraphEnd = span.gcp + span.ccp;
      bool stop = false;
      if ((nesting & 0xFFFF) == m_table->depth && mark == 2) {
        if (m_table->firstRowBag == nullptr) {
          bag->AddRef();
          m_table->firstRowBag = bag;
        }
        if (m_lastRowBag && rowsDiffer(m_table->storyKind, m_lastRowBag, bag)) {
          stop = true;
        } else {
          makeRow(bag, rowFirst, bounds);
          m_lastRowBag = bag;
          end = paragraphEnd;
          bounds.assign(1, paragraphEnd);
        }
      } else if ((nesting & 0xFFFF) == m_table->depth && mark == 1) {
        bounds.push_back(paragraphEnd);
      }
      bag->Release();
      bag = nullptr;
      if (stop || m_cursor->Next(TX_READ_PARAGRAPH) != S_OK || !read(&span, &bag)) break;
      const DWORD next = static_cast<DWORD>(readInt(bag, para::kNesting));
      if ((next >> 16) != (first >> 16)) break;
      if (span.gcp == bounds.back() && bounds.size() == 1) {
        rowFirst->Release();
        rowFirst = bag;
        rowFirst->AddRef();
      }
    }
    if (bag) bag->Release();
    rowFirst->Release();
    m_table->length = end - m_table->start;
  }

 private:
  bool read(TxSpan* span, QAttrBag** bag) {
    *bag = nullptr;
    if (m_cursor->GetCurrentSpan(span, TX_READ_PARAGRAPH, FALSE) != S_OK) return false;
    if (m_cursor->GetProps(bag, TX_READ_PARAGRAPH, FALSE) != S_OK || *bag == nullptr) return false;
    return true;
  }

  void makeRow(QAttrBag* rowBag, QAttrBag* firstParagraph, const std::vector<LONG>& bounds) {
    if (hiddenRow(rowBag, m_table->options)) return;
    auto* row = new QRowRecord();
    row->table = m_table;
    row->index = static_cast<LONG>(m_table->rows.size());
    row->bounds = bounds;
    rowBag->AddRef();
    row->bag = rowBag;
    std::int32_t edges[256];
    std::size_t edgeCount = readEdges(rowBag, edges, 256);
    if (edgeCount > 256) {
      row->edges.resize(edgeCount);
      readEdges(rowBag, row->edges.data(), edgeCount);
    } else {
      row->edges.assign(edges, edges + edgeCount);
    }
    QTableCellList* list = cellListOf(rowBag);
    const std::size_t cellCount = bounds.size() - 1;
    row->cells.reserve(cellCount);
    for (std::size_t i = 0; i < cellCount; ++i) {
      QCellRecord* cell = QCellRecord::create();
      cell->index = static_cast<LONG>(i);
      cell->start = bounds[i];
      cell->length = bounds[i + 1] - bounds[i];
      cell->bag = list && list->cell(i) ? list->cell(i) : emptyCellBag();
      cell->bag->AddRef();
      cell->left = borderCopy(cell->bag, cell::kBorderLeft);
      cell->right = borderCopy(cell->bag, cell::kBorderRight);
      cell->top = borderCopy(cell->bag, cell::kBorderTop);
      cell->bottom = borderCopy(cell->bag, cell::kBorderBottom);
      cell->row = row;
      row->cells.push_back(cell);
      row->topBorderCache = row->bottomBorderCache = -1;
      row->topPadding = std::max(row->topPadding, CellTopPaddingRaw(cell));
    }
    // The borders between cells need the row's set, so it is read before
    // the widths are settled.
    row->borders = borderSetCopy(rowBag);
    for (std::size_t i = 0; i < cellCount; ++i) {
      QCellRecord* cell = row->cells[i];
      if (i > 0) UpdateRightBorderWidth(row->cells[i - 1]);
      UpdateLeftBorderWidth(cell);
    }
    if (cellCount > 0) UpdateRightBorderWidth(row->cells.back());
    if (m_table->depth == 1) {
      if (readInt(firstParagraph, para::kPageBreakBefore) != 0) row->flags |= 1;
      if (readInt(firstParagraph, para::kKeepWithNext) != 0) row->flags |= 2;
      if (!m_table->rows.empty() && (m_table->rows.back()->flags & 2)) row->flags |= 4;
    }
    m_table->rows.push_back(row);
    // The merge flags look at the rows above, which are all in place now.
    for (QCellRecord* cell : row->cells) {
      if (CellHasDiagonal(cell)) row->diagonal = true;
      if (CellIsVertical(cell)) row->vertical = true;
    }
  }

  QTableModel* m_table;
  IQTextReader* m_cursor;
  QAttrBag* m_lastRowBag = nullptr;  // held by the last row made
};

}  // namespace

HRESULT CreateTableModel(IQTextReader* cursor, DWORD depth, IQVynSubDocuments* stories, IQAttributeSet* options,
                         QTableModel** out) {
  if (cursor == nullptr || out == nullptr) return E_FAIL;
  QTableModel* table = QTableModel::create();
  cursor->AddRef();
  table->cursor = cursor;
  table->depth = static_cast<std::uint16_t>(depth);
  table->options = options;
  TxSpan here{0, 0};
  cursor->GetCurrentSpan(&here, TX_READ_PARAGRAPH, FALSE);
  if (stories) {
    LONG kind = 8;
    if (SUCCEEDED(stories->FindSubDoc(here.gcp, &kind))) table->storyKind = kind;
  }
  // The scan moves a copy, so the model's cursor stays at the table's start.
  platform::ComPtr<IQTextReader> walker;
  if (SUCCEEDED(cursor->Clone(walker.put())) && walker) {
    ModelBuilder builder(table, walker.get());
    builder.scan();
  }
  QAttrBag* startBag = nullptr;
  if (cursor->GetProps(&startBag, TX_READ_PARAGRAPH, FALSE) == S_OK && startBag) {
    table->startParagraphBag = startBag;
    const DWORD w0 = static_cast<DWORD>(readInt(startBag, para::kNesting));
    const bool inlineStory = table->storyKind != 0 && table->storyKind != 2;
    table->placementMode =
        inlineStory || (w0 & 0x10000) ? 4 : (readInt(table->firstRowBag, row::kPlacement) & 0xFFFF);
    for (QRowRecord* row : table->rows) table->widestRow = std::max(table->widestRow, rowWidth(row, table->availableWidth()));
    if (table->firstRowBag) table->borders = borderSetCopy(table->firstRowBag);
  }
  if (table->depth == 1) {
    for (QRowRecord* row : table->rows) {
      if (readInt(row->bag, row::kHeading) == 0) break;
      ++table->headingRows;
    }
  }
  *out = table;
  return S_OK;
}

// ---- Queries ------------------------------------------------------------------

HRESULT TableRowAt(QTableModel* table, LONG index, QRowRecord** row) {
  if (row == nullptr) return E_FAIL;
  *row = nullptr;
  if (table == nullptr || index < 0 || index >= static_cast<LONG>(table->rows.size())) return E_FAIL;
  *row = table->rows[index];
  return S_OK;
}

LONG HeadingRowCount(const QTableModel* table) { return table ? table->headingRows : 0; }

HRESULT GetAttrBagAt(QAttrBag* rowBag, LONG index, QAttrBag** bag) {
  if (bag == nullptr) return E_FAIL;
  *bag = nullptr;
  QTableCellList* list = cellListOf(rowBag);
  if (list == nullptr || index < 0 || static_cast<std::size_t>(index) >= list->count()) return E_FAIL;
  *bag = list->cell(static_cast<std::size_t>(index));
  (*bag)->AddRef();
  return S_OK;
}

HRESULT CellPartRange(const QCellRecord* cell, LONG part, LONG* start, LONG* length) {
  if (cell == nullptr || start == nullptr || length == nullptr) return E_FAIL;
  const QTableModel* table = cell->row->table;
  if (table == nullptr || table->cursor == nullptr) return E_FAIL;
  platform::ComPtr<IQTextReader> cursor;
  HRESULT hr = table->cursor->Clone(cursor.put());
  if (FAILED(hr)) return hr;
  TxSpan whole{0, 0};
  hr = cursor->GetRange(&whole);
  if (FAILED(hr)) return hr;
  hr = cursor->Seek(cell->start);
  if (FAILED(hr)) return hr;
  LONG index = 0;
  bool inPart = part == 0;
  if (inPart) *start = cell->start;
  // The walk is bounded by the paragraphs the cursor can reach.
  for (LONG steps = 0; steps <= whole.ccp; ++steps) {
    TxSpan span{0, 0};
    QAttrBag* bag = nullptr;
    hr = cursor->GetCurrentSpan(&span, TX_READ_PARAGRAPH, FALSE);
    if (hr != S_OK) return FAILED(hr) ? hr : S_OK;
    hr = cursor->GetProps(&bag, TX_READ_PARAGRAPH, FALSE);
    if (hr != S_OK || bag == nullptr) return FAILED(hr) ? hr : S_OK;
    const LONG nesting = readInt(bag, para::kNesting);
    const LONG mark = readInt(bag, para::kTableMark);
    AttrBagRelease(bag);
    const bool atDepth = (nesting & 0xFFFF) == table->depth;
    const LONG end = span.gcp + span.ccp;
    if (inPart) *length = end - *start;
    if (atDepth && (mark == 4 || mark == 1)) {
      if (inPart || mark == 1) return S_OK;
      ++index;
      if (index == part) {
        inPart = true;
        *start = end;
        *length = 0;
      }
    }
    if (cursor->Next(TX_READ_PARAGRAPH) != S_OK) return S_OK;
  }
  return S_OK;
}

LONG CellMergeValue(const QCellRecord* cell) { return readInt(cell->bag, cell::kVerticalMerge); }

LONG CellPaddingLeft(const QCellRecord* cell) { return cellPadding(cell->bag, cell->row->bag, Side::Left); }
LONG CellPaddingRight(const QCellRecord* cell) { return cellPadding(cell->bag, cell->row->bag, Side::Right); }
LONG CellTopPaddingRaw(const QCellRecord* cell) { return cellPadding(cell->bag, cell->row->bag, Side::Top); }
LONG CellPaddingBottom(const QCellRecord* cell) { return cellPadding(cell->bag, cell->row->bag, Side::Bottom); }

LONG CellPaddingTop(const QCellRecord* cell) {
  LONG padding = CellTopPaddingRaw(cell);
  if (readInt(cell->bag, cell::kTextFlow) & 1) padding = std::max<LONG>(padding, 108);
  return padding;
}

LONG CellWidth(QCellRecord* cell) {
  const QRowRecord* row = cell->row;
  const DWORD width = static_cast<DWORD>(readInt(cell->bag, cell::kWidth));
  const DWORD preferred = static_cast<DWORD>(readInt(row->bag, row::kPreferredWidth));
  const std::int64_t span = row->edges.size() >= 2 ? row->edges.back() - row->edges.front() : 0;
  const std::int64_t available = row->table ? row->table->availableWidth() : 0;
  std::int64_t result = widthOf(width);
  if (isPercent(width)) {
    std::int64_t total = isPercent(preferred) ? available * widthOf(preferred) / 100 : span;
    result = widthOf(width) * total / 100;
  } else if (isPercent(preferred)) {
    // The cell keeps its share of the grid; a grid without extent has none.
    const std::size_t i = static_cast<std::size_t>(cell->index);
    if (span <= 0 || i + 1 >= row->edges.size()) return kMinimumCellWidth;
    result = available * widthOf(preferred) / 100 * (row->edges[i + 1] - row->edges[i]) / span;
  }
  return static_cast<LONG>(std::max<std::int64_t>(result, kMinimumCellWidth));
}

namespace {

const BorderRecord* sideBorder(const QCellRecord* cell, bool leftSide) {
  if (CellMergeValue(cell) == 2) {
    QCellRecord* first = nullptr;
    LONG rowIndex = 0;
    if (FAILED(MergeFirstCell(cell, &first, &rowIndex)) || first == nullptr || first == cell) return nullptr;
    return sideBorder(first, leftSide);
  }
  const std::optional<BorderRecord>& own = leftSide ? cell->left : cell->right;
  if (own) return &*own;
  const QRowRecord* row = cell->row;
  if (!row->borders) return nullptr;
  const bool outerSide = leftSide ? cell->index == 0 : cell->index + 1 == row->cellCount();
  return &(*row->borders)[outerSide ? (leftSide ? kBorderLeft : kBorderRight) : kBorderInsideV];
}

}  // namespace

const BorderRecord* CellLeftBorder(const QCellRecord* cell) { return sideBorder(cell, true); }
const BorderRecord* CellRightBorder(const QCellRecord* cell) { return sideBorder(cell, false); }

const BorderRecord* CellTopBorder(const QCellRecord* cell, bool outer) {
  if (cell->top) return &*cell->top;
  const QRowRecord* row = cell->row;
  if (!row->borders) return nullptr;
  return &(*row->borders)[!outer && row->index != 0 ? kBorderInsideH : kBorderTop];
}

const BorderRecord* CellBottomBorder(const QCellRecord* cell, bool outer) {
  if (cell->bottom) return &*cell->bottom;
  const QRowRecord* row = cell->row;
  if (!row->borders) return nullptr;
  const bool last = row->table == nullptr || row->index + 1 >= static_cast<LONG>(row->table->rows.size());
  return &(*row->borders)[outer || last ? kBorderBottom : kBorderInsideH];
}

void UpdateLeftBorderWidth(QCellRecord* cell) {
  LONG width = widthOfBorder(CellLeftBorder(cell));
  if (cell->index > 0) width = std::max(width, widthOfBorder(CellRightBorder(cell->row->cells[cell->index - 1])));
  cell->leftBorderWidth = width;
}

void UpdateRightBorderWidth(QCellRecord* cell) {
  LONG width = widthOfBorder(CellRightBorder(cell));
  if (cell->index + 1 < cell->row->cellCount())
    width = std::max(width, widthOfBorder(CellLeftBorder(cell->row->cells[cell->index + 1])));
  cell->rightBorderWidth = width;
}

HRESULT CellAtEdge(const QRowRecord* row, std::int32_t x, QCellRecord** cell) {
  if (cell == nullptr || row == nullptr) return E_FAIL;
  *cell = nullptr;
  auto found = std::find(row->edges.begin(), row->edges.end(), x);
  if (found == row->edges.end()) return S_FALSE;
  std::size_t index = static_cast<std::size_t>(found - row->edges.begin());
  if (index >= row->cells.size()) return E_FAIL;
  *cell = row->cells[index];
  return S_OK;
}

HRESULT MergeFirstCell(const QCellRecord* cell, QCellRecord** first, LONG* rowIndex) {
  *first = const_cast<QCellRecord*>(cell);
  *rowIndex = cell->row->index;
  if (CellMergeValue(cell) != 2) return S_FALSE;
  *first = nullptr;
  const std::int32_t x = leftEdge(cell);
  for (LONG r = cell->row->index - 1; r >= 0; --r) {
    QCellRecord* above = nullptr;
    HRESULT hr = CellAtEdge(cell->row->table->rows[r], x, &above);
    if (FAILED(hr)) return hr;
    if (hr != S_OK) return S_OK;
    LONG merge = CellMergeValue(above);
    if (merge == 1) {
      *first = above;
      *rowIndex = r;
      return S_OK;
    }
    // A cell outside any run breaks the run: it has no first cell.
    if (merge != 2) return S_OK;
  }
  return S_OK;
}

HRESULT MergeLastCell(const QCellRecord* cell, QCellRecord** last, LONG* rowIndex) {
  *last = const_cast<QCellRecord*>(cell);
  *rowIndex = cell->row->index;
  if (CellMergeValue(cell) == 0) return S_FALSE;
  HRESULT result = S_FALSE;
  for (QCellRecord* below = sameEdgeCell(cell, 1); below && CellMergeValue(below) == 2;
       below = sameEdgeCell(below, 1)) {
    *last = below;
    *rowIndex = below->row->index;
    result = S_OK;
  }
  return result;
}

LONG MergeSpanBelow(const QCellRecord* cell) {
  if (CellMergeValue(cell) != 1) return 0;
  LONG span = 0;
  for (QCellRecord* below = sameEdgeCell(cell, 1); below && CellMergeValue(below) == 2; below = sameEdgeCell(below, 1))
    ++span;
  return span;
}

bool IsMergeBottom(const QCellRecord* cell) {
  QCellRecord* below = sameEdgeCell(cell, 1);
  return !(below && CellMergeValue(below) == 2);
}

namespace {

// The cell whose own values a merged cell shows: a continuation at the
// bottom of its run shows its first cell's, a run's first cell none.
const QCellRecord* mergeSource(const QCellRecord* cell) {
  LONG merge = CellMergeValue(cell);
  if (merge == 1) return nullptr;
  if (merge == 2) {
    if (!IsMergeBottom(cell)) return cell;
    QCellRecord* first = nullptr;
    LONG rowIndex = 0;
    if (FAILED(MergeFirstCell(cell, &first, &rowIndex))) return nullptr;
    return first;
  }
  return cell;
}

}  // namespace

bool CellHasDiagonal(const QCellRecord* cell) {
  const QCellRecord* source = mergeSource(cell);
  if (source == nullptr) return false;
  LONG count = readInt(source->bag, cell::kDiagonalCount);
  return count != 0 && count != -1;
}

bool CellIsVertical(const QCellRecord* cell) {
  LONG merge = CellMergeValue(cell);
  const QCellRecord* source = nullptr;
  if (merge == 0) {
    source = cell;
  } else if (merge == 2 && IsMergeBottom(cell)) {
    source = mergeSource(cell);
  }
  return source && (readInt(source->bag, cell::kTextFlow) & 1) != 0;
}

bool RowHasNoHorizontalCell(const QRowRecord* row) {
  for (const QCellRecord* cell : row->cells)
    if (CellMergeValue(cell) != 2 && (readInt(cell->bag, cell::kTextFlow) & 1) == 0) return false;
  return true;
}

}  // namespace vyntables
