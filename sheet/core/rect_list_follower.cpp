#include "sheet/core/rect_list_follower.h"

#include <algorithm>

namespace nyxcore {
namespace {

DWORD InsertBand(INT at, INT count, INT* first, INT* last) {
  bool moved = false;
  if (*first >= at) *first += count, moved = true;
  if (LastBound(*last) >= LastBound(at) && *last != -1) *last += count, moved = true;
  return moved ? kAdjustChanged : 0;
}

DWORD DeleteBand(INT from, INT to, INT* first, INT* last) {
  const INT count = to - from + 1;
  bool firstCut = false, lastCut = false, changed = false;
  if (LastBound(*first) > LastBound(to)) {
    *first -= count, changed = true;
  } else if (*first >= from) {
    changed = *first != from;
    *first = from, firstCut = true;
  }
  if (LastBound(*last) > LastBound(to)) {
    if (*last != -1) *last -= count, changed = true;
  } else if (LastBound(*last) >= LastBound(from)) {
    *last = from - 1, lastCut = true, changed = true;
  }
  if (firstCut && lastCut) return kAdjustRemoved;
  return changed ? kAdjustChanged : 0;
}

CellRect RectOf(const AreaBounds& a) { return {a.firstColumn, a.firstRow, a.lastColumn, a.lastRow}; }

}  // namespace

void SplittingAreaAdjuster::Prepare(const SheetOpDesc& desc) {
  m_code = desc.code & ~kWideningBit;
  m_widening = (desc.code & kWideningBit) != 0;
  m_op = desc.source;
  m_pieces.clear();
  m_rotates = false;
  for (INT& z : m_zone) z = -1;
  auto rotation = [&](INT first, INT last, INT dest) {
    BandRotation r;
    if (!r.Set(first, last, dest)) return;
    m_start = r.start, m_split = r.split, m_end = r.end;
    m_rotates = true;
  };
  switch (m_code) {
    case kOpMoveRows: m_rotatesRows = true, rotation(m_op.firstRow, m_op.lastRow, desc.destRow); break;
    case kOpMoveColumns: m_rotatesRows = false, rotation(m_op.firstColumn, m_op.lastColumn, desc.destColumn); break;
    case kOpMoveCellsVertical:
      m_rotatesRows = true;
      if (desc.destColumn == m_op.firstColumn) rotation(m_op.firstRow, m_op.lastRow, desc.destRow);
      if (m_rotates) m_zone[0] = m_op.firstColumn, m_zone[1] = m_start, m_zone[2] = m_op.lastColumn, m_zone[3] = m_end - 1;
      break;
    case kOpMoveCellsHorizontal:
      m_rotatesRows = false;
      if (desc.destRow == m_op.firstRow) rotation(m_op.firstColumn, m_op.lastColumn, desc.destColumn);
      if (m_rotates) m_zone[0] = m_start, m_zone[1] = m_op.firstRow, m_zone[2] = m_end - 1, m_zone[3] = m_op.lastRow;
      break;
    case kOpMoveRange: m_range.Set(desc); break;
    default: break;
  }
}

bool SplittingAreaAdjuster::MeetsZone() const {
  return m_rotates && RangesMeet(m_rect.firstColumn, m_rect.lastColumn, m_zone[0], m_zone[2]) &&
         RangesMeet(m_rect.firstRow, m_rect.lastRow, m_zone[1], m_zone[3]);
}

DWORD SplittingAreaAdjuster::SplitRotate(bool rows) {
  if (!m_rotates) return 0;
  const INT s = m_start, p = m_split, e = m_end;
  INT& t = rows ? m_rect.firstRow : m_rect.firstColumn;
  INT& b = rows ? m_rect.lastRow : m_rect.lastColumn;
  const UINT ub = LastBound(b);
  auto piece = [&](INT first, INT last) {
    if (rows)
      Push(first, last, m_rect.firstColumn, m_rect.lastColumn);
    else
      Push(m_rect.firstRow, m_rect.lastRow, first, last);
  };
  const UINT us = static_cast<UINT>(s), up = static_cast<UINT>(p), ue = static_cast<UINT>(e);
  if (ub < us || t >= e) return 0;
  if (t <= s && ub >= ue - 1) return 0;
  if (t < s && ub < up) {
    piece(s + e - p, b + e - p);
    b = s - 1;
  } else if (t < s && ub < ue) {
    piece(s + e - p, e - 1);
    b = b - (p - s);
  } else if (t < p && ub < up) {
    t += e - p, b += e - p;
  } else if (t < p && ub < ue) {
    piece(t + e - p, e - 1);
    t = s, b = b - (p - s);
  } else if (t < p) {
    piece(s, s + e - p - 1);
    t = t + e - p;
  } else if (ub < ue) {
    t -= p - s, b -= p - s;
  } else {
    piece(t - (p - s), s + e - p - 1);
    t = e;
  }
  return kAdjustChanged;
}

DWORD SplittingAreaAdjuster::WidenRotate(bool rows) {
  if (!m_rotates) return 0;
  const INT s = m_start, p = m_split, e = m_end;
  INT& t = rows ? m_rect.firstRow : m_rect.firstColumn;
  INT& b = rows ? m_rect.lastRow : m_rect.lastColumn;
  const UINT ub = LastBound(b);
  if (ub < static_cast<UINT>(s) || t >= e || (t <= s && ub >= static_cast<UINT>(e) - 1)) return 0;
  if (t < s) {
    b = ub < static_cast<UINT>(p) ? b + (e - p) : e - 1;
  } else if (p <= t) {
    t -= p - s;
    if (ub < static_cast<UINT>(e)) b -= p - s;
  } else if (ub < static_cast<UINT>(p)) {
    t += e - p, b += e - p;
  } else {
    t = s;
    if (ub < static_cast<UINT>(e)) b = e - 1;
  }
  return kAdjustChanged;
}

DWORD SplittingAreaAdjuster::MoveRange() {
  const CellRect rect = RectOf(m_rect), block = RectOf(m_op);
  const CellRect dest{m_range.left, m_range.top, m_range.right, m_range.bottom};
  auto meets = [](const CellRect& a, const CellRect& b) {
    return RangesMeet(a.firstRow, a.lastRow, b.firstRow, b.lastRow) &&
           RangesMeet(a.firstColumn, a.lastColumn, b.firstColumn, b.lastColumn);
  };
  auto inside = [](const CellRect& a, const CellRect& b) {
    return a.firstRow >= b.firstRow && LastBound(a.lastRow) <= LastBound(b.lastRow) &&
           a.firstColumn >= b.firstColumn && LastBound(a.lastColumn) <= LastBound(b.lastColumn);
  };
  auto overlap = [](const CellRect& a, const CellRect& b) {
    return CellRect{std::max(a.firstColumn, b.firstColumn), std::max(a.firstRow, b.firstRow),
                    LastBound(a.lastColumn) <= LastBound(b.lastColumn) ? a.lastColumn : b.lastColumn,
                    LastBound(a.lastRow) <= LastBound(b.lastRow) ? a.lastRow : b.lastRow};
  };
  const bool meetsBlock = meets(rect, block);
  if (!meetsBlock && !meets(rect, dest)) return 0;
  std::vector<CellRect> pieces;
  if (meetsBlock) {
    CellRect moved = inside(rect, block) ? rect : overlap(rect, block);
    if (!inside(rect, block)) SubtractRect(rect, moved, &pieces);
    m_range.Shift(&moved.firstRow, &moved.lastRow, &moved.firstColumn, &moved.lastColumn);
    m_rect.firstRow = moved.firstRow, m_rect.lastRow = moved.lastRow;
    m_rect.firstColumn = moved.firstColumn, m_rect.lastColumn = moved.lastColumn;
  } else {
    pieces.push_back(rect);
  }
  // What the destination covers is overwritten by the moved cells.
  std::vector<CellRect> kept;
  for (const CellRect& piece : pieces) {
    if (!meets(piece, dest)) {
      kept.push_back(piece);
    } else if (!inside(piece, dest)) {
      SubtractRect(piece, overlap(piece, dest), &kept);
    }
  }
  for (const CellRect& p : kept) Push(p.firstRow, p.lastRow, p.firstColumn, p.lastColumn);
  if (!meetsBlock) {
    if (!NextPiece(&m_rect)) return kAdjustRemoved;
  }
  return kAdjustChanged | kAdjustDirty;
}

bool SplittingAreaAdjuster::NextPiece(AreaBounds* out) {
  if (m_pieces.empty()) return false;
  *out = m_pieces.back();
  m_pieces.pop_back();
  return true;
}

void SplittingAreaAdjuster::Push(INT top, INT bottom, INT left, INT right) {
  m_pieces.push_back(AreaBounds{-1, -1, top, bottom, left, right});
}

DWORD SplittingAreaAdjuster::Adjust(const AreaBounds& in, AreaBounds* out) {
  m_rect = in;
  const DWORD flags = m_widening ? Widening() : Normal();
  *out = m_rect;
  out->lastSheet = out->firstSheet = in.firstSheet;
  return flags;
}

DWORD SplittingAreaAdjuster::InsertRows() {
  return InsertBand(m_op.firstRow, m_op.lastRow - m_op.firstRow + 1, &m_rect.firstRow, &m_rect.lastRow);
}

DWORD SplittingAreaAdjuster::InsertColumns() {
  return InsertBand(m_op.firstColumn, m_op.lastColumn - m_op.firstColumn + 1, &m_rect.firstColumn,
                    &m_rect.lastColumn);
}

DWORD SplittingAreaAdjuster::DeleteRows() {
  return DeleteBand(m_op.firstRow, m_op.lastRow, &m_rect.firstRow, &m_rect.lastRow);
}

DWORD SplittingAreaAdjuster::DeleteColumns() {
  return DeleteBand(m_op.firstColumn, m_op.lastColumn, &m_rect.firstColumn, &m_rect.lastColumn);
}

bool SplittingAreaAdjuster::MeetsRowBand() const {
  return RangesMeet(m_rect.firstRow, m_rect.lastRow, m_op.firstRow, m_op.lastRow) &&
         LastBound(m_rect.lastColumn) >= LastBound(m_op.firstColumn);
}

bool SplittingAreaAdjuster::MeetsColumnBand() const {
  return RangesMeet(m_rect.firstColumn, m_rect.lastColumn, m_op.firstColumn, m_op.lastColumn) &&
         LastBound(m_rect.lastRow) >= LastBound(m_op.firstRow);
}

void SplittingAreaAdjuster::SplitRows() {
  if (m_rect.firstRow < m_op.firstRow) {
    Push(m_rect.firstRow, m_op.firstRow - 1, m_rect.firstColumn, m_rect.lastColumn);
    m_rect.firstRow = m_op.firstRow;
  }
  if (LastBound(m_rect.lastRow) > LastBound(m_op.lastRow)) {
    Push(m_op.lastRow + 1, m_rect.lastRow, m_rect.firstColumn, m_rect.lastColumn);
    m_rect.lastRow = m_op.lastRow;
  }
}

void SplittingAreaAdjuster::SplitColumns() {
  if (m_rect.firstColumn < m_op.firstColumn) {
    Push(m_rect.firstRow, m_rect.lastRow, m_rect.firstColumn, m_op.firstColumn - 1);
    m_rect.firstColumn = m_op.firstColumn;
  }
  if (LastBound(m_rect.lastColumn) > LastBound(m_op.lastColumn)) {
    Push(m_rect.firstRow, m_rect.lastRow, m_op.lastColumn + 1, m_rect.lastColumn);
    m_rect.lastColumn = m_op.lastColumn;
  }
}

DWORD SplittingAreaAdjuster::Normal() {
  switch (m_code) {
    case kOpInsertRows: return InsertRows();
    case kOpInsertColumns: return InsertColumns();
    case kOpDeleteRows: return DeleteRows();
    case kOpDeleteColumns: return DeleteColumns();
    case kOpInsertCellsRight:
      if (!MeetsRowBand()) return 0;
      SplitRows();
      InsertColumns();
      return kAdjustChanged;
    case kOpInsertCellsDown:
      if (!MeetsColumnBand()) return 0;
      SplitColumns();
      InsertRows();
      return kAdjustChanged;
    case kOpDeleteCellsLeft:
    case kOpDeleteCellsUp: {
      const bool left = m_code == kOpDeleteCellsLeft;
      if (!(left ? MeetsRowBand() : MeetsColumnBand())) return 0;
      left ? SplitRows() : SplitColumns();
      const DWORD flags = left ? DeleteColumns() : DeleteRows();
      if (flags == kAdjustRemoved && !m_pieces.empty()) {
        NextPiece(&m_rect);
        return kAdjustChanged;
      }
      return flags == 0 && !m_pieces.empty() ? kAdjustChanged : flags;
    }
    case kOpMoveBlock: {
      const CellRect rect = RectOf(m_rect), block = RectOf(m_op);
      if (!RangesMeet(rect.firstRow, rect.lastRow, block.firstRow, block.lastRow) ||
          !RangesMeet(rect.firstColumn, rect.lastColumn, block.firstColumn, block.lastColumn))
        return 0;
      const CellRect inner{std::max(rect.firstColumn, block.firstColumn), std::max(rect.firstRow, block.firstRow),
                           LastBound(rect.lastColumn) <= LastBound(block.lastColumn) ? rect.lastColumn : block.lastColumn,
                           LastBound(rect.lastRow) <= LastBound(block.lastRow) ? rect.lastRow : block.lastRow};
      std::vector<CellRect> parts;
      SubtractRect(rect, inner, &parts);
      for (const CellRect& p : parts) Push(p.firstRow, p.lastRow, p.firstColumn, p.lastColumn);
      if (!NextPiece(&m_rect)) return kAdjustRemoved;
      return kAdjustChanged;
    }
    case kOpMoveRows: return SplitRotate(true);
    case kOpMoveColumns: return SplitRotate(false);
    case kOpMoveCellsVertical:
    case kOpMoveCellsHorizontal: {
      if (!MeetsZone()) return 0;
      const bool rows = m_code == kOpMoveCellsVertical;
      const size_t before = m_pieces.size();
      rows ? SplitColumns() : SplitRows();
      const DWORD flags = SplitRotate(rows);
      return flags != 0 || m_pieces.size() != before ? kAdjustChanged : 0;
    }
    case kOpMoveRange: return MoveRange();
    default: return 0;
  }
}

DWORD SplittingAreaAdjuster::Widening() {
  switch (m_code) {
    case kOpInsertRows:
    case kOpInsertCellsDown: return InsertRows();
    case kOpInsertColumns:
    case kOpInsertCellsRight: return InsertColumns();
    case kOpDeleteRows: return DeleteRows();
    case kOpDeleteColumns: return DeleteColumns();
    case kOpMoveRows: return WidenRotate(true);
    case kOpMoveColumns: return WidenRotate(false);
    case kOpMoveCellsVertical:
    case kOpMoveCellsHorizontal: {
      if (!m_rotates) return 0;
      const bool inside = m_zone[0] >= m_rect.firstColumn && LastBound(m_zone[2]) <= LastBound(m_rect.lastColumn) &&
                          m_zone[1] >= m_rect.firstRow && LastBound(m_zone[3]) <= LastBound(m_rect.lastRow);
      if (inside) return 0;
      m_rect.firstColumn = std::min(m_rect.firstColumn, m_zone[0]);
      m_rect.firstRow = std::min(m_rect.firstRow, m_zone[1]);
      if (LastBound(m_zone[2]) > LastBound(m_rect.lastColumn)) m_rect.lastColumn = m_zone[2];
      if (LastBound(m_zone[3]) > LastBound(m_rect.lastRow)) m_rect.lastRow = m_zone[3];
      return kAdjustChanged;
    }
    case kOpMoveRange: {
      const CellRect rect = RectOf(m_rect), block = RectOf(m_op);
      if (!RangesMeet(rect.firstRow, rect.lastRow, block.firstRow, block.lastRow) ||
          !RangesMeet(rect.firstColumn, rect.lastColumn, block.firstColumn, block.lastColumn))
        return 0;
      CellRect moved{std::max(rect.firstColumn, block.firstColumn), std::max(rect.firstRow, block.firstRow),
                     LastBound(rect.lastColumn) <= LastBound(block.lastColumn) ? rect.lastColumn : block.lastColumn,
                     LastBound(rect.lastRow) <= LastBound(block.lastRow) ? rect.lastRow : block.lastRow};
      m_range.Shift(&moved.firstRow, &moved.lastRow, &moved.firstColumn, &moved.lastColumn);
      m_rect.firstColumn = std::min(m_rect.firstColumn, moved.firstColumn);
      m_rect.firstRow = std::min(m_rect.firstRow, moved.firstRow);
      if (LastBound(moved.lastColumn) > LastBound(m_rect.lastColumn)) m_rect.lastColumn = moved.lastColumn;
      if (LastBound(moved.lastRow) > LastBound(m_rect.lastRow)) m_rect.lastRow = moved.lastRow;
      return kAdjustChanged;
    }
    default: return 0;  // a bounding rectangle is never reduced
  }
}

HRESULT RectListFollower::Handle(const SheetOpDesc& desc) {
  SplittingAreaAdjuster normal, widening;
  normal.Prepare(desc);
  SheetOpDesc wide = desc;
  wide.code |= kWideningBit;
  widening.Prepare(wide);
  const AreaBounds& s = desc.source;
  for (RectSetTable* table : m_tables) {
    switch (desc.code) {
      case kOpInsertSheet: table->InsertEntries(s.firstSheet, s.lastSheet - s.firstSheet + 1); break;
      case kOpDeleteSheets: table->RemoveEntries(s.firstSheet, s.lastSheet); break;
      case kOpMoveSheets: table->MoveEntries(s.firstSheet, s.lastSheet, desc.destSheet); break;
      default: AdjustSheets(*table, desc, normal, widening); break;
    }
  }
  return S_OK;
}

void RectListFollower::AdjustSheets(RectSetTable& table, const SheetOpDesc& desc, SplittingAreaAdjuster& normal,
                                    SplittingAreaAdjuster& widening) {
  const INT last = LastBound(desc.source.lastSheet) < LastBound(table.sheetCount() - 1) ? desc.source.lastSheet
                                                                                           : table.sheetCount() - 1;
  for (INT sheet = std::max(desc.source.firstSheet, 0); sheet <= last; ++sheet) {
    const SheetRects entry = table.GetEntry(sheet);
    if (!entry) continue;
    bool touched = false;
    for (INT i = entry.count(); i-- > 0;) {
      const CellRect r = entry.rect(i);
      AreaBounds out{};
      const DWORD flags = normal.Adjust({sheet, sheet, r.firstRow, r.lastRow, r.firstColumn, r.lastColumn}, &out);
      if (flags & kAdjustRemoved) {
        entry.erase(i);
        touched = true;
      } else if (flags & kAdjustChanged) {
        entry.setRect(i, CellRect{out.firstColumn, out.firstRow, out.lastColumn, out.lastRow});
        AreaBounds piece{};
        while (normal.NextPiece(&piece))
          m_newPieces.push_back(CellRect{piece.firstColumn, piece.firstRow, piece.lastColumn, piece.lastRow});
        touched = true;
      }
    }
    RectSetTable::AppendPieces(entry, m_newPieces);
    m_newPieces.clear();
    if (touched && !entry.empty()) {
      const CellRect b = entry.bound();
      AreaBounds out{};
      const DWORD flags = widening.Adjust({sheet, sheet, b.firstRow, b.lastRow, b.firstColumn, b.lastColumn}, &out);
      if (flags & kAdjustRemoved) {
        entry.setBound(CellRect{-1, -1, -1, -1});
      } else if (flags & kAdjustChanged) {
        entry.setBound(CellRect{out.firstColumn, out.firstRow, out.lastColumn, out.lastRow});
      }
    }
  }
}

}  // namespace nyxcore
