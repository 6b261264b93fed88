#include "writer/tables/table_painter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/base/com_ptr.h"
#include "writer/tables/tables_module.h"

namespace vyntables {
namespace {

inline constexpr DWORD kColumnRecord = 0x00000015;
inline constexpr std::size_t kColumnGapsAt = 2;
inline constexpr std::size_t kColumnWidthsAt = 90;

LONG borderWidth(const BorderRecord* border) { return border ? border->width : 0; }

// The caret record a content fills: cleared whole before it is asked.
inline constexpr std::size_t kCaretRecordSize = 88;
inline constexpr DWORD kCaretBefore = 0x2000;
// Nested tables inside nested tables: a damaged layout cannot recurse
// without end.
inline constexpr int kMaxNesting = 64;
// The pieces of one table form a chain; a damaged chain is walked at most
// as often as it could have distinct pieces.
inline constexpr int kMaxPieces = 1 << 20;

QTableLastHit lastHitOf(const RowLineEntry& e) {
  return QTableLastHit{e.content,       e.contentMark, e.cell,       e.leftEdge, e.rightEdge,
                       e.contentHeight, e.heightFlag,  e.finalHeight, e.diagonal};
}

bool describes(IQLaidOutContent* content, LONG position, bool before) {
  QContentDescription text{0, 0, 0};
  if (content == nullptr || FAILED(content->Describe(&text))) return false;
  return before ? position > text.start && position <= text.start + text.length
                : position >= text.start && position < text.start + text.length;
}

}  // namespace

QTablePainter::QTablePainter() { moduleLock(); }

QTablePainter::~QTablePainter() {
  for (QRowLine* line : m_lines) RowLineDelete(line);
  if (m_hook) m_hook->Release();
  if (m_table) m_table->Release();
  moduleUnlock();
}

HRESULT QTablePainter::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  IUnknown* face = nullptr;
  if (iid == IID_IUnknown || iid == IID_IQRenderBlock) {
    face = static_cast<IQRenderBlock*>(this);
  } else if (iid == IID_IQTableGridSource) {
    face = static_cast<IQTableGridSource*>(this);
  } else if (iid == IID_IQTableBlockInfo) {
    face = static_cast<IQTableBlockInfo*>(this);
  } else if (iid == IID_VynTablePainterSelf) {
    static_cast<IQRenderBlock*>(this)->AddRef();
    *out = this;
    return S_OK;
  }
  *out = face;
  if (face == nullptr) return E_NOINTERFACE;
  face->AddRef();
  return S_OK;
}

// ---- Set-up -------------------------------------------------------------------

void QTablePainter::Bind(IUnknown* host) {
  m_host = host;
  m_options = nullptr;
  platform::ComPtr<IQAttributeSet> options;
  if (host && SUCCEEDED(host->QueryInterface(IID_IQAttributeSet, options.putVoid())) && options)
    m_options = options.get();  // the host keeps it alive; no reference kept
}

void QTablePainter::SetContentHook(IQTableGridBuilder* hook) {
  if (hook) hook->AddRef();
  if (m_hook) m_hook->Release();
  m_hook = hook;
}

void QTablePainter::SetTable(QTableModel* table) {
  if (table) table->AddRef();
  if (m_table) m_table->Release();
  m_table = table;
}

LONG QTablePainter::AddRowLine(QRowLine* line) {
  if (line == nullptr || line->added) return 0;
  line->added = 1;
  if (std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end()) return 1;
  if (!m_lines.empty() && !line->copyFlag && !m_lines.back()->copyFlag) ChainRowLineContents(line, m_lines.back());
  if (m_lines.size() == m_lines.capacity()) m_lines.reserve(m_lines.size() + std::max<std::size_t>(m_lines.size(), 1));
  m_lines.push_back(line);
  return 2;
}

void QTablePainter::ShiftRowLines(LONG dx, LONG dy) {
  if (dx == 0 && dy == 0) return;
  for (QRowLine* line : m_lines) SetRowLineOrigin(line, line->x + dx, line->y + dy);
}

void QTablePainter::SetLayoutRecord(const LONG* record) {
  std::memcpy(m_record, record, sizeof m_record);
  // The record's last word is the text start of the piece's first own line.
  for (const QRowLine* line : m_lines) {
    if (line->copyFlag && !(m_pieceFlags & 1)) continue;
    LONG start = line->entries.empty() || !line->entries[0].cell ? 0 : line->entries[0].cell->start;
    for (const RowLineEntry& entry : line->entries) {
      QContentDescription description{0, 0, 0};
      if (entry.content && SUCCEEDED(entry.content->Describe(&description))) {
        start = description.start;
        break;
      }
    }
    m_record[18] = start;
    break;
  }
  // A piece that continues the table from an earlier frame: its offset is
  // counted back from the end of what it holds.
  if (m_pieceFlags & 4) {
    m_state = 4;
    LONG extent[4] = {0, 0, 0, 0};
    Extent(extent);
    m_record[5] = -m_record[5] - extent[3];
    m_record[0] = 0;
  }
}

// ---- Geometry -----------------------------------------------------------------

QTablePainter::Spacing QTablePainter::spacing() const {
  Spacing s;
  CellSpacing value;
  if (m_table && readSpacingAttr(m_table->firstRowBag, row::kSpacing, &value)) {
    s.present = true;
    s.horizontal = value.horizontal;
    s.vertical = value.vertical;
  }
  return s;
}

LONG QTablePainter::lineX(const QRowLine* line) const { return line->x - m_lines.front()->x; }
LONG QTablePainter::lineY(const QRowLine* line) const { return line->y - m_lines.front()->y; }

PainterRect QTablePainter::outerRect(std::size_t index) {
  const QRowLine* line = m_lines[index];
  const LONG left = line->entries.empty() || !line->entries.front().cell ? 0 : line->entries.front().cell->leftBorderWidth;
  const LONG right = line->entries.empty() || !line->entries.back().cell ? 0 : line->entries.back().cell->rightBorderWidth;
  PainterRect r{lineX(line) - left / 2, lineY(line), line->width + left / 2 + right / 2, 0};
  r.height = line->height + std::max(RowLineBottomBorder(line), kHitTolerance);
  if (spacing().present && m_table && m_table->borders) r.height += (*m_table->borders)[kBorderBottom].width;
  return r;
}

PainterRect QTablePainter::innerRect(std::size_t index) {
  const QRowLine* line = m_lines[index];
  PainterRect outer = outerRect(index);
  const LONG left = line->entries.empty() || !line->entries.front().cell ? 0 : line->entries.front().cell->leftBorderWidth;
  const LONG right = line->entries.empty() || !line->entries.back().cell ? 0 : line->entries.back().cell->rightBorderWidth;
  PainterRect r{outer.x + left, outer.y, outer.width - left - right, outer.height};
  const Spacing s = spacing();
  if (s.present) {
    r.y += s.vertical / 2;
    r.height -= s.vertical;
    const LONG row = RowLineRowIndex(line);
    if (row == 0) {
      r.y += s.vertical / 2;
      r.height -= s.vertical / 2;
    }
    if (m_table && row + 1 == static_cast<LONG>(m_table->rows.size())) r.height -= s.vertical / 2;
  }
  const LONG top = std::max(RowLineTopBorder(line), kHitTolerance);
  r.y += top;
  r.height -= top + RowLineBottomBorder(line);
  return r;
}

// ---- Painting -----------------------------------------------------------------

HRESULT QTablePainter::Draw(QGpObject* graphics, LONG x, LONG y, PaintContext* context) {
  if (m_lines.empty()) return E_FAIL;
  GdiCanvas canvas(graphics);
  return drawOn(canvas, x, y, context);
}

void QTablePainter::fillShading(TableCanvas& canvas, const ShadingRecord& shading, const PainterRect& r) {
  const DWORD a = static_cast<DWORD>(shading.foreground), b = static_cast<DWORD>(shading.background);
  if (shading.pattern == 0) {
    canvas.fillSolid(b, r.x, r.y, r.width, r.height);
  } else if (shading.pattern == 1) {
    canvas.fillSolid(a, r.x, r.y, r.width, r.height);
  } else {
    canvas.fillHatch(shading.pattern - 2, a, b, r.x, r.y, r.width, r.height);
  }
}

HRESULT QTablePainter::drawOn(TableCanvas& canvas, LONG x, LONG y, PaintContext* context) {
  // Nothing is read or painted without a row line.
  if (m_lines.empty()) return E_FAIL;
  m_lastPaintX = x;
  m_lastPaintY = y;
  for (const QRowLine* line : m_lines)
    if (line->shading) fillShading(canvas, *line->shading, {lineX(line) + x, lineY(line) + y, line->width, line->height});

  const Spacing s = spacing();
  HRESULT result = S_OK;
  // Cell rectangles of one row line; a row of any width is painted whole.
  std::vector<PainterRect> cells;
  for (std::size_t k = 0; k < m_lines.size(); ++k) {
    const QRowLine* line = m_lines[k];
    const bool first = k == 0, last = k + 1 == m_lines.size();
    const LONG px = lineX(line) + x, py = lineY(line) + y;
    const LONG topBand = RowLineTopBorder(line);
    cells.clear();
    cells.reserve(line->entries.size());
    for (const RowLineEntry& entry : line->entries) {
      PainterRect r{px + entry.leftEdge, py, entry.rightEdge - entry.leftEdge, 0};
      LONG available = line->height;
      if (s.present) {
        r.y += s.vertical / 2;
        available -= s.vertical;
        if (first) {
          r.y += s.vertical / 2;
          available -= s.vertical / 2;
        }
        if (last) available -= s.vertical / 2;
      }
      r.height = std::max(entry.contentHeight, available);
      cells.push_back(r);
    }
    for (std::size_t i = 0; i < line->entries.size(); ++i) {
      const QCellRecord* cell = line->entries[i].cell;
      ShadingRecord shading;
      if (cell == nullptr || CellMergeValue(cell) == 2 || !readShadingAttr(cell->bag, cell::kShading, &shading)) continue;
      const LONG left = borderWidth(CellLeftBorder(cell)), right = borderWidth(CellRightBorder(cell));
      const PainterRect& r = cells[i];
      fillShading(canvas, shading, {r.x + left / 2, r.y + topBand, r.width - left / 2 - right / 2, r.height - topBand});
    }
    if (m_hook) result = m_hook->DrawGrid(canvas.graphics(), x, y, this);
    for (std::size_t i = 0; i < line->entries.size(); ++i)
      if (line->entries[i].content) paintCellContent(canvas, line, line->entries[i], cells[i], context);
    if (line->rowEnd) {
      line->rowEnd->Draw(canvas.graphics(), px, py, context);
      line->rowEnd->PaintSelection(0);
    }
  }
  return result;
}

void QTablePainter::paintCellContent(TableCanvas& canvas, const QRowLine* line, const RowLineEntry& entry,
                                     const PainterRect& r, PaintContext* context) {
  IQContentDecoration* decoration = nullptr;
  if (FAILED(entry.content->Decoration(&decoration))) decoration = nullptr;
  const bool decorated =
      decoration && m_table && (static_cast<DWORD>(readInt(m_table->firstRowBag, para::kNesting)) & 0x10000);
  if (decorated) decoration->Paint(canvas.graphics(), m_lastPaintX, m_lastPaintY, context, 1);
  LONG extent[4] = {0, 0, 0, 0};
  entry.content->Extent(extent);
  canvas.clipTo(r.x, r.y, r.width, r.height + extent[1]);
  entry.content->Draw(canvas.graphics(), m_lastPaintX, m_lastPaintY, context);
  if (!line->copyFlag) invertCellSelection(canvas, entry, r, context);
  canvas.restoreClip();
  if (decorated) {
    decoration->Paint(canvas.graphics(), m_lastPaintX, m_lastPaintY, context, 4);
    decoration->Paint(canvas.graphics(), m_lastPaintX, m_lastPaintY, context, 2);
  }
  if (decoration) decoration->Release();
}

void QTablePainter::invertCellSelection(TableCanvas& canvas, const RowLineEntry& entry, const PainterRect& cellRect,
                                        PaintContext* context) {
  if (context == nullptr || context->selection == nullptr) return;
  QContentDescription text{0, 0, 0};
  if (FAILED(entry.content->Describe(&text))) return;
  const SelectionRecord* selection = context->selection;
  bool whole = false;
  for (LONG i = 0; i < selection->count && !whole; ++i) {
    const SelectionRange& range = selection->ranges[i];
    whole = range.start <= text.start && range.start + range.length >= text.start + text.length;
  }
  if (!whole) {
    entry.content->PaintSelection(0);
    return;
  }
  const LONG flow = readInt(entry.cell ? entry.cell->bag : nullptr, cell::kTextFlow) & ~8;
  const bool vertical = (flow & 1) != 0;
  PainterRect r = cellRect;
  if (vertical) std::swap(r.width, r.height);
  const LONG count = entry.content->LineBoxes(nullptr, 0);
  if (count <= 0) return;
  std::vector<QContentLineBox> boxes(static_cast<std::size_t>(count));
  const LONG filled = entry.content->LineBoxes(boxes.data(), count);
  boxes.resize(static_cast<std::size_t>(std::clamp<LONG>(filled, 0, count)));
  const LONG w = r.width, h = r.height;
  auto lineOf = [&](const QContentLineBox& box) { return vertical ? box.x : box.y; };
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const QContentLineBox& box = boxes[i];
    if (!box.nonEmpty) continue;
    LONG m = box.x, o = box.y, rr = box.x + box.width, d = box.y + box.height;
    const LONG om = m, orr = rr, oo = o, od = d;
    switch (flow) {
      case 1: std::swap(m, o); std::swap(rr, d); break;
      case 2: m = w - m; rr = w - rr; break;
      case 3: m = o; o = w - om; rr = d; d = w - orr; break;
      case 5: o = m; m = h - oo; d = rr; rr = h - od; break;
      case 7: o = w - m; m = h - oo; rr = h - od; d = w - orr; break;
      default: break;
    }
    PainterRect band{std::min(m, rr) + cellRect.x, std::min(o, d) + cellRect.y, std::abs(rr - m), std::abs(d - o)};
    const bool beginsLine = i == 0 || lineOf(boxes[i - 1]) != lineOf(box);
    const bool endsLine = i + 1 == boxes.size() || lineOf(boxes[i + 1]) != lineOf(box);
    if (!vertical) {
      if (beginsLine) {
        band.width += band.x - cellRect.x;
        band.x = cellRect.x;
      }
      if (endsLine) band.width = cellRect.right() - band.x;
      if (i == 0) {
        band.height += band.y - cellRect.y;
        band.y = cellRect.y;
      }
    } else {
      if (beginsLine) {
        band.height += band.y - cellRect.y;
        band.y = cellRect.y;
      }
      if (endsLine) band.height = cellRect.bottom() - band.y;
    }
    canvas.invert(band.x, band.y, band.width, band.height);
  }
}

// ---- Grid source --------------------------------------------------------------

const BorderRecord* QTablePainter::withGridline(const BorderRecord* border) const {
  const bool shown = m_options && (m_options->GetValue(kOptionGridlines) & 0x40);
  if (shown && (border == nullptr || border->style == 0 || border->width == 0)) return &m_gridline;
  return border;
}

HRESULT QTablePainter::RowLineBorders(LONG index, TableGridRow* row) {
  if (row == nullptr || index < 0 || index >= static_cast<LONG>(m_lines.size())) return E_FAIL;
  const QRowLine* line = m_lines[index];
  const Spacing s = spacing();
  row->top = lineY(line);
  row->bottom = row->top + line->height;
  if (index + 1 == static_cast<LONG>(m_lines.size()) && s.present) row->bottom += RowLineBottomBorder(line);
  row->count = static_cast<LONG>(line->entries.size());
  row->cells = row->count ? new TableGridCell[line->entries.size()] : nullptr;
  const LONG outerLeft = s.present && m_table && m_table->borders ? (*m_table->borders)[kBorderLeft].width : 0;
  for (std::size_t i = 0; i < line->entries.size(); ++i) {
    const RowLineEntry& entry = line->entries[i];
    TableGridCell& cell = row->cells[i];
    if (entry.cell) {
      cell.left = withGridline(CellLeftBorder(entry.cell));
      cell.right = withGridline(CellRightBorder(entry.cell));
      cell.top = withGridline(CellTopBorder(entry.cell, (line->borderFlags & 1) != 0));
      cell.bottom = withGridline(CellBottomBorder(entry.cell, (line->borderFlags & 2) != 0));
      cell.merge = CellMergeValue(entry.cell);
      if (cell.merge == 2 && !IsMergeBottom(entry.cell)) cell.merge = 3;
    }
    cell.x1 = lineX(line) + entry.leftEdge - s.horizontal / 2;
    cell.x2 = lineX(line) + entry.rightEdge + s.horizontal / 2;
    if (i == 0) cell.x1 -= s.horizontal / 2 + outerLeft;
    if (i + 1 == line->entries.size()) cell.x2 += s.horizontal / 2 + (s.present ? borderWidth(cell.right) : 0);
  }
  return S_OK;
}

HRESULT QTablePainter::TableOuter(TableOuterRecord* outer) {
  if (outer == nullptr) return E_FAIL;
  *outer = TableOuterRecord{};
  const Spacing s = spacing();
  outer->spaced = s.present ? 1 : 0;
  outer->spacing = s.horizontal | s.vertical << 16;
  if (m_table && m_table->borders) {
    const RowBorderSet& set = *m_table->borders;
    outer->top = &set[kBorderTop];
    outer->bottom = &set[kBorderBottom];
    outer->left = &set[kBorderLeft];
    outer->right = &set[kBorderRight];
  }
  return S_OK;
}

HRESULT QTablePainter::FreeBorders(TableGridRow* row) {
  if (row == nullptr) return E_FAIL;
  delete[] row->cells;
  row->cells = nullptr;
  row->count = 0;
  return S_OK;
}

// ---- Hit tests ----------------------------------------------------------------

TableHitArea QTablePainter::hitArea(LONG x, LONG y) {
  TableHitArea hit;
  if (m_lines.empty()) return hit;
  if (x < -kHitTolerance) {
    hit.kind = VYN_HIT_LEFT_OF_TABLE;
    return hit;
  }
  if (y <= kHitTolerance && x <= outerRect(0).right()) {
    hit.kind = VYN_HIT_ABOVE_TABLE;
    return hit;
  }
  std::size_t found = m_lines.size();
  for (std::size_t k = 0; k < m_lines.size() && found == m_lines.size(); ++k) {
    const PainterRect outer = outerRect(k);
    if (y >= outer.y && y <= outer.bottom() + kHitTolerance) found = k;
  }
  if (found == m_lines.size()) {
    hit.line = static_cast<LONG>(m_lines.size()) - 1;
    return hit;
  }
  hit.line = static_cast<LONG>(found);
  const PainterRect outer = outerRect(found), inner = innerRect(found);
  if (y > inner.bottom() && y <= outer.bottom() + kHitTolerance && x >= outer.x && x <= outer.right()) {
    hit.kind = VYN_HIT_ROW_BOUNDARY;
    return hit;
  }
  if (x < outer.x - kHitTolerance) {
    hit.kind = VYN_HIT_LEFT_OF_TABLE;
    return hit;
  }
  if (x > outer.right() + kHitTolerance) {
    hit.kind = VYN_HIT_ROW_END;
    return hit;
  }
  const QRowLine* line = m_lines[found];
  const LONG base = lineX(line);
  for (std::size_t i = 0; i < line->entries.size(); ++i) {
    const RowLineEntry& entry = line->entries[i];
    const LONG leftWidth = entry.cell ? entry.cell->leftBorderWidth : 0;
    const LONG rightWidth = entry.cell ? entry.cell->rightBorderWidth : 0;
    const LONG band = std::max(kHitTolerance, leftWidth);
    const LONG left = base + entry.leftEdge;
    const LONG rightBoundary = base + entry.rightEdge - std::max(kHitTolerance, rightWidth) / 2;
    if (rightBoundary <= x) continue;
    hit.cell = static_cast<LONG>(i);
    LONG textLeft = left;
    if (entry.content) {
      LONG extent[4] = {0, 0, 0, 0};
      if (SUCCEEDED(entry.content->Extent(extent))) textLeft = base + extent[0];
    }
    if (x >= left - band / 2 && x < left + band / 2) {
      hit.kind = VYN_HIT_COLUMN_BOUNDARY;
    } else if (x < textLeft + band / 2) {
      hit.kind = VYN_HIT_CELL_MARGIN;
    } else {
      hit.kind = VYN_HIT_CELL_TEXT;
    }
    return hit;
  }
  hit.kind = VYN_HIT_COLUMN_BOUNDARY;
  hit.cell = static_cast<LONG>(line->entries.size());
  return hit;
}

HRESULT QTablePainter::HitTest(LONG x, LONG y, QRenderHit* result) {
  if (result == nullptr) return E_FAIL;
  TableHitArea area = hitArea(x, y);
  result->kind = area.kind;
  result->info = static_cast<IQTableBlockInfo*>(this);
  if (!m_lines.empty() && area.cell < static_cast<LONG>(m_lines[area.line]->entries.size())) {
    m_lastHit = m_lines[area.line]->entries[area.cell];
    const QRowLine* line = m_lines[area.line];
    m_lastHitRect = {lineX(line) + m_lastHit.leftEdge, lineY(line), m_lastHit.rightEdge - m_lastHit.leftEdge,
                     line->height};
  }
  return S_OK;
}

HRESULT QTablePainter::HitTestText(LONG x, LONG y, LONG* position) {
  if (position == nullptr) return E_FAIL;
  TableHitArea area = hitArea(x, y);
  if (m_lines.empty()) return E_FAIL;
  const QRowLine* line = m_lines[area.line];
  if (area.kind == VYN_HIT_ROW_END && line->rowEnd)
    return line->rowEnd->HitTest(x - lineX(line), y - lineY(line), 0xFFFF, position);
  if (area.cell >= static_cast<LONG>(line->entries.size())) return S_FALSE;
  const RowLineEntry& entry = line->entries[area.cell];
  IQLaidOutContent* content = entry.content;
  // A continuation cell is answered by the first cell of its run, which
  // holds the run's text.
  if (entry.cell && CellMergeValue(entry.cell) == 2) {
    QCellRecord* first = nullptr;
    LONG row = 0;
    if (SUCCEEDED(MergeFirstCell(entry.cell, &first, &row)) && first) {
      *position = first->start;
      return S_OK;
    }
  }
  if (content == nullptr) {
    *position = entry.cell ? entry.cell->start : 0;
    return S_OK;
  }
  return content->HitTest(x - lineX(line), y - lineY(line), 0xFFFF, position);
}

HRESULT QTablePainter::CaretInfo(LONG position, DWORD flags, void* record) {
  if (record == nullptr) return E_FAIL;
  std::memset(record, 0, kCaretRecordSize);
  if (m_table == nullptr || position < m_table->start || position >= m_table->start + m_table->length) return S_FALSE;
  const bool before = (flags & kCaretBefore) != 0;
  for (const QRowLine* line : m_lines) {
    for (const RowLineEntry& entry : line->entries)
      if (describes(entry.content, position, before)) return entry.content->Caret(position, flags, record);
    if (describes(line->rowEnd, position, before)) return line->rowEnd->Caret(position, flags, record);
  }
  return S_FALSE;  // the position's text lies in another piece
}

// ---- Frame queries ------------------------------------------------------------

HRESULT QTablePainter::Extent(LONG* values) {
  if (values == nullptr) return E_FAIL;
  values[0] = values[1] = values[2] = values[3] = 0;
  if (m_lines.empty()) return S_OK;
  LONG width = 0, bottom = 0;
  for (const QRowLine* line : m_lines) {
    width = std::max(width, line->width);
    bottom = std::max(bottom, lineY(line) + line->height);
  }
  LONG allowance = RowLineBottomBorder(m_lines.back());
  if (spacing().present) {
    allowance = RowLineBottomBorder(m_lines.front()) +
                (m_table && m_table->borders ? (*m_table->borders)[kBorderBottom].width : 0);
  }
  values[0] = (m_pieceFlags & 1) ? m_lines.front()->x : 0;
  values[2] = width;
  values[3] = bottom + allowance;
  return S_OK;
}

HRESULT QTablePainter::TextDistances(LONG* left, LONG* top, LONG* right, LONG* bottom) {
  if (left == nullptr || top == nullptr || right == nullptr || bottom == nullptr) return E_FAIL;
  *left = *top = *right = *bottom = 0;
  if (m_frameFlags & 1) {
    *left = *right = 182;
    return S_OK;
  }
  if (m_table == nullptr) return S_OK;
  QAttrBag* rowBag = m_table->firstRowBag;
  if (m_table->placementMode == 0) {
    *left = readInt(rowBag, row::kTextDistanceLeft);
    *right = readInt(rowBag, row::kTextDistanceRight);
    return S_OK;
  }
  *left = *right = kUnboundedDistance;
  if (m_table->depth >= 2) {
    // A nested table keeps the room between itself and the edges of the
    // frame that encloses it.
    if (m_hasEnclosing) {
      LONG extent[4] = {0, 0, 0, 0};
      Extent(extent);
      *left = std::max<LONG>(m_originX - m_enclosing[0], 0);
      *right = std::max<LONG>(m_enclosing[0] + m_enclosing[2] - (m_originX + extent[2]), 0);
    }
  } else if (m_table->storyKind == 0) {
    // Half the gap to a neighbouring text column; no neighbour, no bound.
    const std::uint8_t* record = readBufferAttr(m_table->startParagraphBag, kColumnRecord, kColumnWidthsAt);
    const std::size_t count = record ? record[0] : 0;
    if (record && count > 1) {
      const std::size_t size = QCountedBufferSize(record);
      auto u16 = [&](std::size_t at) -> LONG { return at + 2 <= size ? readU16(record + at) : 0; };
      std::size_t column = 0;
      for (LONG x = 0; column + 1 < count; ++column) {
        x += u16(kColumnWidthsAt + 2 * column) + u16(kColumnGapsAt + 2 * column);
        if (m_frameOffset < x) break;
      }
      if (column > 0) *left = std::max<LONG>(u16(kColumnGapsAt + 2 * (column - 1)) / 2, 0);
      if (column + 1 < count) *right = std::max<LONG>(u16(kColumnGapsAt + 2 * column) / 2, 0);
    }
  }
  if (m_table->placementMode == 4) {
    *top = *bottom = kHitTolerance;
  } else {
    *top = readInt(rowBag, row::kTextDistanceTop) + kHitTolerance;
    *bottom = readInt(rowBag, row::kTextDistanceBottom) + kHitTolerance;
  }
  return S_OK;
}

HRESULT QTablePainter::GetLayoutRecord(LONG* record) {
  if (record == nullptr) return E_FAIL;
  std::memcpy(record, m_record, sizeof m_record);
  return S_OK;
}

HRESULT QTablePainter::MoveTo(LONG x, LONG y) {
  const LONG dx = x - m_originX, dy = y - m_originY;
  m_originX = x;
  m_originY = y;
  // Objects in the cells' text keep absolute places; an outer table moves
  // those of its nested tables too.
  if (m_table && m_table->depth == 1 && (dx != 0 || dy != 0)) MoveEmbedded(dx, dy);
  return S_OK;
}

namespace {

void moveItems(const std::vector<QRowLine*>& lines, LONG dx, LONG dy, int nesting) {
  for (const QRowLine* line : lines) {
    for (const RowLineEntry& entry : line->entries) {
      if (entry.content == nullptr) continue;
      for (LONG i = 0;; ++i) {
        IQRenderBlock* raw = nullptr;
        if (entry.content->EmbeddedItem(i, &raw) != S_OK || raw == nullptr) break;
        auto item = platform::ComPtr<IQRenderBlock>::adopt(raw);
        QTablePainter* nested = nullptr;
        if (SUCCEEDED(item->QueryInterface(IID_VynTablePainterSelf, reinterpret_cast<void**>(&nested))) && nested) {
          if (nesting < kMaxNesting) moveItems(nested->rowLines(), dx, dy, nesting + 1);
          static_cast<IQRenderBlock*>(nested)->Release();
        } else if (item->GetState() == 1) {
          LONG at[2] = {0, 0};
          if (SUCCEEDED(item->GetWords(at))) item->MoveTo(at[0] + dx, at[1] + dy);
        }
      }
    }
  }
}

}  // namespace

void QTablePainter::MoveEmbedded(LONG dx, LONG dy) { moveItems(m_lines, dx, dy, 0); }

HRESULT QTablePainter::GetWords(LONG* pair) {
  if (pair == nullptr) return E_FAIL;
  pair[0] = m_originX;
  pair[1] = m_originY;
  return S_OK;
}

HRESULT QTablePainter::Reserved14(LONG* a, LONG* b) {
  if (a) *a = 0;
  if (b) *b = 0;
  return S_OK;
}

// ---- Table block information ----------------------------------------------------

HRESULT QTablePainter::LastHit(QTableLastHit* hit) {
  if (hit == nullptr) return E_FAIL;
  *hit = lastHitOf(m_lastHit);
  return S_OK;
}

HRESULT QTablePainter::LastHitRect(LONG* rect) {
  if (rect == nullptr) return E_FAIL;
  rect[0] = m_lastHitRect.x;
  rect[1] = m_lastHitRect.y;
  rect[2] = m_lastHitRect.width;
  rect[3] = m_lastHitRect.height;
  return S_OK;
}

HRESULT QTablePainter::Counts(LONG* here, LONG* all, LONG* rows) {
  if (here == nullptr || all == nullptr || rows == nullptr) return E_FAIL;
  *here = static_cast<LONG>(m_lines.size());
  LONG total = 0;
  int guard = 0;
  for (const QTablePainter* piece = firstPiece(); piece && guard < kMaxPieces; piece = piece->m_next, ++guard)
    total += static_cast<LONG>(piece->m_lines.size());
  *all = total;
  *rows = m_table ? static_cast<LONG>(m_table->rows.size()) : 0;
  return S_OK;
}

HRESULT QTablePainter::CellTextRange(LONG row, LONG cell, LONG* start, LONG* length) {
  if (start == nullptr || length == nullptr || m_table == nullptr) return E_FAIL;
  QRowRecord* record = nullptr;
  if (FAILED(TableRowAt(m_table, row, &record)) || cell < 0 || cell >= record->cellCount()) return E_FAIL;
  *start = record->cells[cell]->start;
  *length = record->cells[cell]->length;
  return S_OK;
}

HRESULT QTablePainter::CellRegion(LONG row, LONG cell, LONG* ranges, LONG* cells, LONG* count) {
  if (ranges == nullptr || cells == nullptr || count == nullptr || m_table == nullptr) return E_FAIL;
  QRowRecord* record = nullptr;
  if (FAILED(TableRowAt(m_table, row, &record)) || cell < 0 || cell >= record->cellCount()) return E_FAIL;
  QCellRecord* target = record->cells[cell];
  const LONG room = *count;
  *count = 0;
  auto put = [&](const QCellRecord* c) {
    if (*count >= room) return;
    ranges[2 * *count] = c->start;
    ranges[2 * *count + 1] = c->length;
    cells[*count] = c->index;
    ++*count;
  };
  if (CellMergeValue(target) == 0) {
    put(target);
    return S_FALSE;
  }
  // The run: the continuations above up to its first cell, this cell, the
  // continuations below; at the same left edge, top to bottom.
  const std::int32_t x = target->index < static_cast<LONG>(record->edges.size()) ? record->edges[target->index] : 0;
  std::vector<const QCellRecord*> run{target};
  for (LONG r = row - 1; r >= 0 && CellMergeValue(run.front()) == 2; --r) {
    QCellRecord* above = nullptr;
    if (CellAtEdge(m_table->rows[r], x, &above) != S_OK) break;
    const LONG merge = CellMergeValue(above);
    if (merge != 1 && merge != 2) break;
    run.insert(run.begin(), above);
  }
  for (LONG r = row + 1; r < static_cast<LONG>(m_table->rows.size()); ++r) {
    QCellRecord* below = nullptr;
    if (CellAtEdge(m_table->rows[r], x, &below) != S_OK || CellMergeValue(below) != 2) break;
    run.push_back(below);
  }
  for (const QCellRecord* c : run) put(c);
  return S_OK;
}

}  // namespace vyntables

namespace vyntables {

// ---- Pieces and the table tools -------------------------------------------------

const QTablePainter* QTablePainter::firstPiece() const {
  const QTablePainter* first = this;
  for (int guard = 0; first->m_previous && guard < kMaxPieces; ++guard) first = first->m_previous;
  return first;
}

bool QTablePainter::findLine(LONG index, BOOL global, const QTablePainter** piece, LONG* local) const {
  if (index < 0) return false;
  if (!global) {
    *piece = this;
    *local = index;
    return index < static_cast<LONG>(m_lines.size());
  }
  int guard = 0;
  for (const QTablePainter* p = firstPiece(); p && guard < kMaxPieces; p = p->m_next, ++guard) {
    const LONG size = static_cast<LONG>(p->m_lines.size());
    if (index < size) {
      *piece = p;
      *local = index;
      return true;
    }
    index -= size;
  }
  return false;
}

LONG QTablePainter::globalLineIndex(LONG local) const {
  LONG before = 0;
  int guard = 0;
  for (const QTablePainter* p = firstPiece(); p && p != this && guard < kMaxPieces; p = p->m_next, ++guard)
    before += static_cast<LONG>(p->m_lines.size());
  return before + local;
}

HRESULT QTablePainter::RowInfo(LONG index, BOOL global, QTableRowInfo* record) {
  if (record == nullptr) return E_FAIL;
  const QTablePainter* found = this;
  LONG local = index;
  if (!findLine(index, global, &found, &local)) return E_FAIL;
  QTablePainter* piece = const_cast<QTablePainter*>(found);
  const QRowLine* line = piece->m_lines[static_cast<std::size_t>(local)];
  *record = QTableRowInfo{};
  record->x = piece->lineX(line);
  record->y = piece->lineY(line);
  const PainterRect outer = piece->outerRect(static_cast<std::size_t>(local));
  record->outer[0] = outer.x;
  record->outer[1] = outer.y;
  record->outer[2] = outer.width;
  record->outer[3] = outer.height;
  if (!line->entries.empty()) {
    record->firstEdge = line->entries.front().leftEdge;
    record->gridWidth = line->entries.back().rightEdge - line->entries.front().leftEdge + 1;
  }
  record->row = RowLineRowIndex(line);
  record->globalLine = piece->globalLineIndex(local);
  record->localLine = local;
  // The tallest cell and its number of text lines (boxes on one line share
  // their top).
  const RowLineEntry* tallest = nullptr;
  for (const RowLineEntry& entry : line->entries)
    if (tallest == nullptr || entry.contentHeight > tallest->contentHeight) tallest = &entry;
  LONG height = tallest ? tallest->contentHeight : 0;
  const QRowRecord* row = tallest && tallest->cell ? tallest->cell->row : nullptr;
  if (row && readInt(row->bag, row::kHeight) >= 0) height -= row->topPadding + RowLineBottomBorder(line);
  LONG lines = 0;
  if (tallest && tallest->content) {
    const LONG count = tallest->content->LineBoxes(nullptr, 0);
    if (count > 0) {
      std::vector<QContentLineBox> boxes(static_cast<std::size_t>(count));
      const LONG filled = std::clamp<LONG>(tallest->content->LineBoxes(boxes.data(), count), 0, count);
      for (LONG i = 0; i < filled; ++i)
        if (i == 0 || boxes[static_cast<std::size_t>(i)].y != boxes[static_cast<std::size_t>(i - 1)].y) ++lines;
    }
  }
  record->contentHeight = height;
  record->lineHeight = lines > 0 ? height / lines : height;
  record->cellCount = static_cast<LONG>(line->entries.size());
  return S_OK;
}

HRESULT QTablePainter::CellGeometry(LONG lineIndex, LONG* cell, LONG* values, QTableLastHit* record, BOOL global) {
  if (cell == nullptr || values == nullptr) return E_FAIL;
  const QTablePainter* found = this;
  LONG local = lineIndex;
  if (!findLine(lineIndex, global, &found, &local)) return E_FAIL;
  const QRowLine* line = found->m_lines[static_cast<std::size_t>(local)];
  if (line->entries.empty()) return E_FAIL;
  *cell = std::clamp<LONG>(*cell, 0, static_cast<LONG>(line->entries.size()) - 1);
  const RowLineEntry& entry = line->entries[static_cast<std::size_t>(*cell)];
  const Spacing s = found->spacing();
  values[0] = found->lineX(line) + entry.leftEdge - s.horizontal / 2;
  values[1] = found->lineY(line);
  values[2] = entry.rightEdge - entry.leftEdge + s.horizontal;
  values[3] = line->height;
  if (record) *record = lastHitOf(entry);
  return S_OK;
}

HRESULT QTablePainter::TextColumnInfo(LONG* rect) {
  if (rect == nullptr) return E_FAIL;
  if (spacing().present) {
    if (!m_hasColumn) return E_FAIL;
    std::memcpy(rect, m_column, sizeof m_column);
    return S_OK;
  }
  if (m_lines.empty()) return E_FAIL;
  const PainterRect outer = outerRect(m_lines.size() - 1);
  rect[0] = outer.x;
  rect[1] = outer.y;
  rect[2] = outer.width;
  rect[3] = outer.height;
  return S_OK;
}

namespace {

// A point of a table selection: the piece, its row line and the x in the
// line's cell edges.
struct TablePoint {
  const QTablePainter* piece = nullptr;
  LONG line = 0;
  LONG x = 0;
};

}  // namespace

HRESULT QTablePainter::CollectRanges(const LONG* first, const LONG* second, DWORD mode, LONG** ranges, LONG* count) {
  if (first == nullptr || second == nullptr || ranges == nullptr || count == nullptr) return E_FAIL;
  *ranges = nullptr;
  *count = 0;
  if (m_host == nullptr || m_table == nullptr) return E_FAIL;
  platform::ComPtr<IQTableItemLocator> locator;
  if (FAILED(m_host->QueryInterface(IID_IQTableItemLocator, locator.putVoid())) || !locator) return E_FAIL;

  // Every piece of the table in reading order.
  std::vector<const QTablePainter*> pieces;
  int guard = 0;
  for (const QTablePainter* p = firstPiece(); p && guard < kMaxPieces; p = p->m_next, ++guard) pieces.push_back(p);

  auto locate = [&](const LONG* point, TablePoint* out) -> bool {
    QTableItemAtPoint at{0, 0, nullptr, 0, 0};
    if (FAILED(locator->ItemAt(point[0], point[1], &at))) return false;
    auto item = platform::ComPtr<IUnknown>::adopt(at.item);
    if (at.kind == VYN_HIT_TABLE_TEXT) {
      if (at.position < m_table->start || at.position >= m_table->start + m_table->length) return false;
      for (const QTablePainter* p : pieces) {
        for (std::size_t k = 0; k < p->m_lines.size(); ++k) {
          for (const RowLineEntry& entry : p->m_lines[k]->entries) {
            const QCellRecord* cell = entry.cell;
            if (cell && at.position >= cell->start && at.position < cell->start + cell->length) {
              *out = TablePoint{p, static_cast<LONG>(k), entry.leftEdge};
              return true;
            }
          }
        }
      }
      return false;
    }
    if (at.kind < VYN_HIT_TABLE || at.kind > 172 || !item) return false;
    QTablePainter* painter = nullptr;
    if (FAILED(item->QueryInterface(IID_VynTablePainterSelf, reinterpret_cast<void**>(&painter))) || !painter)
      return false;
    const bool same = painter->m_table == m_table && !painter->m_lines.empty() &&
                      std::find(pieces.begin(), pieces.end(), painter) != pieces.end();
    if (same) {
      const TableHitArea area = painter->hitArea(at.x, at.y);
      *out = TablePoint{painter, area.line, at.x - painter->lineX(painter->m_lines[static_cast<std::size_t>(area.line)])};
    }
    static_cast<IQRenderBlock*>(painter)->Release();
    return same;
  };
  TablePoint a, b;
  if (!locate(first, &a) || !locate(second, &b)) return VYN_S_NOT_TABLE_SELECTION;

  // Row lines are counted over all pieces in reading order.
  LONG total = 0, at = 0, ia = 0, ib = 0;
  for (const QTablePainter* p : pieces) {
    if (p == a.piece) ia = total + a.line;
    if (p == b.piece) ib = total + b.line;
    total += static_cast<LONG>(p->m_lines.size());
  }
  LONG low = std::min(ia, ib), high = std::max(ia, ib);
  if (mode & VYN_RANGES_COLUMN) {
    low = 0;
    high = total - 1;
  }
  const LONG left = std::min(a.x, b.x), right = std::max(a.x, b.x);
  std::vector<const QCellRecord*> taken;
  for (const QTablePainter* p : pieces) {
    for (const QRowLine* line : p->m_lines) {
      const LONG index = at++;
      if (index < low || index > high) continue;
      for (const RowLineEntry& entry : line->entries) {
        if (entry.cell == nullptr || entry.rightEdge <= left || entry.leftEdge > right) continue;
        // A row broken across frames shows its cells in each piece.
        if (std::find(taken.begin(), taken.end(), entry.cell) == taken.end()) taken.push_back(entry.cell);
      }
    }
  }
  if (taken.empty()) return S_OK;
  if (mode & VYN_RANGES_BOUNDARY) {
    // One range from the first cell's start to the end of the last.
    const QCellRecord* head = taken.front();
    const QCellRecord* tail = taken.back();
    taken = {head};
    auto* out = static_cast<LONG*>(CoTaskMemAlloc(2 * sizeof(LONG)));
    if (out == nullptr) return E_OUTOFMEMORY;
    out[0] = head->start;
    out[1] = std::max<LONG>(tail->start + tail->length - head->start, 0);
    *ranges = out;
    *count = 1;
    return S_OK;
  }
  auto* out = static_cast<LONG*>(CoTaskMemAlloc(taken.size() * 2 * sizeof(LONG)));
  if (out == nullptr) return E_OUTOFMEMORY;
  for (std::size_t i = 0; i < taken.size(); ++i) {
    out[2 * i] = taken[i]->start;
    out[2 * i + 1] = taken[i]->length;
  }
  *ranges = out;
  *count = static_cast<LONG>(taken.size());
  return S_OK;
}

}  // namespace vyntables
