#include "sheet/core/area_adjuster.h"

#include <algorithm>

#include "sheet/core/calc_walkers.h"

namespace nyxcore {
namespace {

// [first, last] lies within [from, to].
bool Within(INT first, INT last, INT from, INT to) {
  return first >= from && LastBound(last) <= LastBound(to);
}

// from <= x <= to with x a last bound.
bool LastIn(INT x, INT from, INT to) {
  return LastBound(x) >= LastBound(from) && LastBound(x) <= LastBound(to);
}

bool InRows(INT x) { return x >= 0 && x < kSheetRows; }
bool InColumns(INT x) { return x >= 0 && x < kSheetColumns; }

// One-sheet rectangles as (top, bottom, left, right) with unsigned last
// bounds.
struct Box {
  INT top, bottom, left, right;
  bool meets(const Box& o) const { return RangesMeet(top, bottom, o.top, o.bottom) && RangesMeet(left, right, o.left, o.right); }
  bool inside(const Box& o) const { return Within(top, bottom, o.top, o.bottom) && Within(left, right, o.left, o.right); }
  bool holds(INT row, INT column) const {
    return row >= top && LastBound(row) <= LastBound(bottom) && column >= left && LastBound(column) <= LastBound(right);
  }
  Box overlap(const Box& o) const {
    return {std::max(top, o.top), LastBound(bottom) <= LastBound(o.bottom) ? bottom : o.bottom,
            std::max(left, o.left), LastBound(right) <= LastBound(o.right) ? right : o.right};
  }
};

}  // namespace

void RangeMove::Set(const SheetOpDesc& desc) {
  const AreaBounds& b = desc.source;
  rowShift = desc.destRow - b.firstRow, columnShift = desc.destColumn - b.firstColumn;
  left = desc.destColumn;
  top = InColumns(desc.destColumn) ? desc.destRow : b.firstRow;
  right = b.lastColumn, bottom = b.lastRow;
  if (!InColumns(desc.destColumn) || !InRows(desc.destRow)) return;
  if (right != -1) right += columnShift;
  if (right != -1 && !InColumns(right)) return;
  if (bottom != -1) bottom += rowShift;
}

void RangeMove::Shift(INT* t, INT* b, INT* l, INT* r) const {
  *l += columnShift;
  if (!InColumns(*l)) return;
  *t += rowShift;
  if (!InRows(*t)) return;
  if (*r != -1) {
    *r += columnShift;
    if (!InColumns(*r)) return;
  }
  if (*b != -1) *b += rowShift;
}

INT SingleAreaAdjuster::Rotation::Map(INT x) const {
  if (x == -1 || x < start || x >= end) return x;
  if (x < split) return x + (end - split);
  return x - (split - start);
}

DWORD SingleAreaAdjuster::Insert(INT at, INT count, INT* first, INT* last) {
  const bool firstMoves = *first >= at;
  if (firstMoves) *first += count;
  const bool lastMoves = LastBound(*last) >= LastBound(at);
  if (lastMoves && *last != -1) *last += count;
  if (firstMoves) return kAdjustChanged;
  return lastMoves ? kAdjustChanged | kAdjustDirty : 0;
}

DWORD SingleAreaAdjuster::Delete(INT from, INT to, INT* first, INT* last) {
  enum { kKept, kShifted, kCut };
  const INT count = to - from + 1;
  int firstState = kKept;
  if (LastBound(*first) > LastBound(to)) {
    *first -= count, firstState = kShifted;
  } else if (*first >= from) {
    *first = from, firstState = kCut;
  }
  int lastState = kKept;
  if (LastBound(*last) > LastBound(to)) {
    if (*last != -1) *last -= count;
    lastState = kShifted;
  } else if (LastBound(*last) >= LastBound(from)) {
    *last = from - 1, lastState = kCut;
  }
  if (firstState == kCut && lastState == kCut) return kAdjustRemoved;
  if (firstState == lastState) return firstState == kKept ? 0 : kAdjustChanged;
  return kAdjustChanged | kAdjustDirty;
}

DWORD SingleAreaAdjuster::Rotate(const Rotation& r, INT* first, INT* last) {
  const INT f = *first, l = *last;
  INT newFirst = r.Map(f);
  const INT newLast = r.Map(l);
  if (r.start <= f && f < r.split &&
      ((l != -1 && r.split <= l && l < r.end) || (LastBound(l) >= LastBound(r.end) && f == r.start))) {
    newFirst = r.start;
  }
  DWORD flags = (newFirst != f || newLast != l) ? kAdjustChanged : 0;
  if (!(LastBound(l) < LastBound(r.start) || f >= r.end)) flags |= kAdjustDirty;
  *first = newFirst, *last = newLast;
  return flags;
}

void SingleAreaAdjuster::Prepare(const SheetOpDesc& desc, bool mode) {
  m_op = desc.source;
  m_mode = mode;
  m_destRow = 0, m_destColumn = 0;
  for (INT& z : m_zone) z = -1;
  m_full = &SingleAreaAdjuster::None;
  m_partial = &SingleAreaAdjuster::None;
  Rule full = &SingleAreaAdjuster::None, partial = &SingleAreaAdjuster::None;
  switch (desc.code) {
    case kOpInsertRows: full = &SingleAreaAdjuster::InsertRows, partial = &SingleAreaAdjuster::PartialRows; break;
    case kOpInsertColumns:
      full = &SingleAreaAdjuster::InsertColumns, partial = &SingleAreaAdjuster::PartialColumns;
      break;
    case kOpDeleteRows: full = &SingleAreaAdjuster::DeleteRows, partial = &SingleAreaAdjuster::PartialRows; break;
    case kOpDeleteColumns:
      full = &SingleAreaAdjuster::DeleteColumns, partial = &SingleAreaAdjuster::PartialColumns;
      break;
    case kOpMoveRows:
      m_destRow = desc.destRow;
      if (!m_rotation.Set(m_op.firstRow, m_op.lastRow, m_destRow)) return;
      full = &SingleAreaAdjuster::MoveRows, partial = &SingleAreaAdjuster::PartialRotation;
      break;
    case kOpMoveColumns:
      m_destColumn = desc.destColumn;
      if (!m_rotation.Set(m_op.firstColumn, m_op.lastColumn, m_destColumn)) return;
      full = &SingleAreaAdjuster::MoveColumns, partial = &SingleAreaAdjuster::PartialRotation;
      break;
    case kOpInsertCellsRight:
      full = &SingleAreaAdjuster::InsertCellsRight, partial = &SingleAreaAdjuster::PartialRowBand;
      break;
    case kOpInsertCellsDown:
      full = &SingleAreaAdjuster::InsertCellsDown, partial = &SingleAreaAdjuster::PartialColumnBand;
      break;
    case kOpDeleteCellsLeft:
      full = &SingleAreaAdjuster::DeleteCellsLeft, partial = &SingleAreaAdjuster::PartialRowBand;
      break;
    case kOpDeleteCellsUp:
      full = &SingleAreaAdjuster::DeleteCellsUp, partial = &SingleAreaAdjuster::PartialColumnBand;
      break;
    case kOpMoveCellsVertical:
      m_destRow = desc.destRow, m_destColumn = desc.destColumn;
      if (m_destColumn != m_op.firstColumn || !m_rotation.Set(m_op.firstRow, m_op.lastRow, m_destRow)) return;
      m_zone[0] = m_op.firstColumn, m_zone[1] = m_rotation.start;
      m_zone[2] = m_op.lastColumn, m_zone[3] = m_rotation.end - 1;
      full = &SingleAreaAdjuster::MoveCellsVertical, partial = &SingleAreaAdjuster::PartialZone;
      break;
    case kOpMoveCellsHorizontal:
      m_destRow = desc.destRow, m_destColumn = desc.destColumn;
      if (m_destRow != m_op.firstRow || !m_rotation.Set(m_op.firstColumn, m_op.lastColumn, m_destColumn)) return;
      m_zone[0] = m_rotation.start, m_zone[1] = m_op.firstRow;
      m_zone[2] = m_rotation.end - 1, m_zone[3] = m_op.lastRow;
      full = &SingleAreaAdjuster::MoveCellsHorizontal, partial = &SingleAreaAdjuster::PartialZone;
      break;
    case kOpMoveBlock:
      m_destRow = desc.destRow, m_destColumn = desc.destColumn;
      full = partial = &SingleAreaAdjuster::MoveBlock;
      break;
    case kOpMoveRange:
      m_destRow = desc.destRow, m_destColumn = desc.destColumn;
      m_range.Set(desc);
      full = &SingleAreaAdjuster::MoveRange, partial = &SingleAreaAdjuster::PartialRange;
      break;
    default:
      return;  // sheet codes and codes without rules answer 0
  }
  m_full = full, m_partial = partial;
}

DWORD SingleAreaAdjuster::Adjust(const AreaBounds& in, AreaBounds* out) {
  m_in = in, m_out = in;
  DWORD flags = 0;
  const bool meets = RangesMeet(in.firstSheet, in.lastSheet, m_op.firstSheet, m_op.lastSheet);
  if (meets) {
    const bool full = Within(in.firstSheet, in.lastSheet, m_op.firstSheet, m_op.lastSheet);
    flags = (this->*(full ? m_full : m_partial))();
  }
  *out = m_out;
  return flags;
}

DWORD SingleAreaAdjuster::InsertRows() {
  return Insert(m_op.firstRow, m_op.lastRow - m_op.firstRow + 1, &m_out.firstRow, &m_out.lastRow);
}

DWORD SingleAreaAdjuster::InsertColumns() {
  return Insert(m_op.firstColumn, m_op.lastColumn - m_op.firstColumn + 1, &m_out.firstColumn, &m_out.lastColumn);
}

DWORD SingleAreaAdjuster::DeleteRows() {
  return Delete(m_op.firstRow, m_op.lastRow, &m_out.firstRow, &m_out.lastRow);
}

DWORD SingleAreaAdjuster::DeleteColumns() {
  return Delete(m_op.firstColumn, m_op.lastColumn, &m_out.firstColumn, &m_out.lastColumn);
}

DWORD SingleAreaAdjuster::MoveRows() { return Rotate(m_rotation, &m_out.firstRow, &m_out.lastRow); }

DWORD SingleAreaAdjuster::MoveColumns() { return Rotate(m_rotation, &m_out.firstColumn, &m_out.lastColumn); }

bool SingleAreaAdjuster::MeetsRowBand() const {
  return RangesMeet(m_in.firstRow, m_in.lastRow, m_op.firstRow, m_op.lastRow) &&
         LastBound(m_in.lastColumn) >= LastBound(m_op.firstColumn);
}

bool SingleAreaAdjuster::MeetsColumnBand() const {
  return RangesMeet(m_in.firstColumn, m_in.lastColumn, m_op.firstColumn, m_op.lastColumn) &&
         LastBound(m_in.lastRow) >= LastBound(m_op.firstRow);
}

bool SingleAreaAdjuster::MeetsBlock() const {
  return RangesMeet(m_in.firstRow, m_in.lastRow, m_op.firstRow, m_op.lastRow) &&
         RangesMeet(m_in.firstColumn, m_in.lastColumn, m_op.firstColumn, m_op.lastColumn);
}

DWORD SingleAreaAdjuster::InsertCellsRight() {
  if (Within(m_in.firstRow, m_in.lastRow, m_op.firstRow, m_op.lastRow)) return InsertColumns();
  return MeetsRowBand() ? kAdjustDirty : 0;
}

DWORD SingleAreaAdjuster::InsertCellsDown() {
  if (Within(m_in.firstColumn, m_in.lastColumn, m_op.firstColumn, m_op.lastColumn)) return InsertRows();
  return MeetsColumnBand() ? kAdjustDirty : 0;
}

DWORD SingleAreaAdjuster::DeleteCellsLeft() {
  if (Within(m_in.firstRow, m_in.lastRow, m_op.firstRow, m_op.lastRow)) return DeleteColumns();
  if (Within(m_in.firstColumn, m_in.lastColumn, m_op.firstColumn, m_op.lastColumn)) {
    if (LastIn(m_in.firstRow, m_op.firstRow, m_op.lastRow)) {
      m_out.firstRow = m_op.lastRow + 1;
      return kAdjustChanged | kAdjustDirty;
    }
    if (LastIn(m_in.lastRow, m_op.firstRow, m_op.lastRow)) {
      m_out.lastRow = m_op.firstRow - 1;
      return kAdjustChanged | kAdjustDirty;
    }
  }
  return MeetsRowBand() ? kAdjustDirty : 0;
}

DWORD SingleAreaAdjuster::DeleteCellsUp() {
  if (Within(m_in.firstColumn, m_in.lastColumn, m_op.firstColumn, m_op.lastColumn)) return DeleteRows();
  if (Within(m_in.firstRow, m_in.lastRow, m_op.firstRow, m_op.lastRow)) {
    if (LastIn(m_in.firstColumn, m_op.firstColumn, m_op.lastColumn)) {
      m_out.firstColumn = m_op.lastColumn + 1;
      return kAdjustChanged | kAdjustDirty;
    }
    if (LastIn(m_in.lastColumn, m_op.firstColumn, m_op.lastColumn)) {
      m_out.lastColumn = m_op.firstColumn - 1;
      return kAdjustChanged | kAdjustDirty;
    }
  }
  return MeetsColumnBand() ? kAdjustDirty : 0;
}

DWORD SingleAreaAdjuster::MoveCellsVertical() {
  if (Within(m_in.firstColumn, m_in.lastColumn, m_op.firstColumn, m_op.lastColumn)) return MoveRows();
  if (!MeetsBlock()) return 0;
  const bool rowsInside = Within(m_in.firstRow, m_in.lastRow, m_op.firstRow, m_op.lastRow);
  const bool down = m_destRow > m_op.firstRow;
  if (m_in.firstColumn < m_op.firstColumn) {
    if (LastIn(m_in.lastColumn, m_op.firstColumn, m_op.lastColumn) && rowsInside && down) {
      m_out.lastColumn = m_op.firstColumn - 1;
      return kAdjustChanged | kAdjustDirty;
    }
    return kAdjustDirty;
  }
  if (LastBound(m_op.lastColumn) >= LastBound(m_in.firstColumn) &&
      LastBound(m_op.lastColumn) < LastBound(m_in.lastColumn) && rowsInside && down) {
    m_out.firstColumn = m_op.lastColumn + 1;
    return kAdjustChanged | kAdjustDirty;
  }
  return kAdjustDirty;
}

DWORD SingleAreaAdjuster::MoveCellsHorizontal() {
  if (Within(m_in.firstRow, m_in.lastRow, m_op.firstRow, m_op.lastRow)) return MoveColumns();
  if (!MeetsBlock()) return 0;
  const bool columnsInside = Within(m_in.firstColumn, m_in.lastColumn, m_op.firstColumn, m_op.lastColumn);
  const bool right = m_destColumn > m_op.firstColumn;
  if (m_in.firstRow < m_op.firstRow) {
    if (LastIn(m_in.lastRow, m_op.firstRow, m_op.lastRow) && columnsInside && right) {
      m_out.lastRow = m_op.firstRow - 1;
      return kAdjustChanged | kAdjustDirty;
    }
    return kAdjustDirty;
  }
  if (LastBound(m_op.lastRow) >= LastBound(m_in.firstRow) && LastBound(m_op.lastRow) < LastBound(m_in.lastRow) &&
      columnsInside && right) {
    m_out.firstRow = m_op.lastRow + 1;
    return kAdjustChanged | kAdjustDirty;
  }
  return kAdjustDirty;
}

DWORD SingleAreaAdjuster::MoveBlock() { return m_mode && MeetsBlock() ? kAdjustRemoved : 0; }

DWORD SingleAreaAdjuster::PartialRange() {
  const Box a{m_in.firstRow, m_in.lastRow, m_in.firstColumn, m_in.lastColumn};
  const Box b{m_op.firstRow, m_op.lastRow, m_op.firstColumn, m_op.lastColumn};
  const Box d{m_range.top, m_range.bottom, m_range.left, m_range.right};
  return a.meets(b) || a.meets(d) ? kAdjustDirty : 0;
}

DWORD SingleAreaAdjuster::MoveRange() {
  Box a{m_in.firstRow, m_in.lastRow, m_in.firstColumn, m_in.lastColumn};
  const Box b{m_op.firstRow, m_op.lastRow, m_op.firstColumn, m_op.lastColumn};
  const Box d{m_range.top, m_range.bottom, m_range.left, m_range.right};
  auto store = [&](DWORD flags) {
    m_out.firstRow = a.top, m_out.lastRow = a.bottom, m_out.firstColumn = a.left, m_out.lastColumn = a.right;
    return flags;
  };
  const bool meetsBlock = a.meets(b);
  if (!meetsBlock && !a.meets(d)) return 0;
  if (a.inside(b)) {
    m_range.Shift(&a.top, &a.bottom, &a.left, &a.right);
    return store(kAdjustChanged | kAdjustDirty);
  }
  const INT dr = m_range.rowShift, dc = m_range.columnShift;
  if (!meetsBlock) {
    if (a.inside(d)) {
      a = Box{-1, -1, -1, -1};
      return store(kAdjustRemoved);
    }
    // A strip of the area that the destination covers is lost when the
    // destination goes on beyond it.
    const Box o = d.overlap(a);
    const CellRect ro{o.left, o.top, o.right, o.bottom}, ra{a.left, a.top, a.right, a.bottom};
    switch (CompareRects(ro, ra)) {
      case 1:
        if (d.holds(o.top, o.left - 1)) return a.left = o.right + 1, store(kAdjustChanged | kAdjustDirty);
        break;
      case 2:
        if (o.right != -1 && d.holds(o.top, o.right + 1)) return a.right = o.left - 1, store(kAdjustChanged | kAdjustDirty);
        break;
      case 4:
        if (d.holds(o.top - 1, o.left)) return a.top = o.bottom + 1, store(kAdjustChanged | kAdjustDirty);
        break;
      case 8:
        if (o.bottom != -1 && d.holds(o.bottom + 1, o.left)) return a.bottom = o.top - 1, store(kAdjustChanged | kAdjustDirty);
        break;
      default: break;
    }
    return kAdjustDirty;
  }
  const bool horizontal = dr == 0, vertical = dc == 0;
  if (!horizontal && !vertical) return kAdjustDirty;
  const Box o = b.overlap(a);
  const CellRect ro{o.left, o.top, o.right, o.bottom}, ra{a.left, a.top, a.right, a.bottom};
  const INT strip = CompareRects(ro, ra);
  if (strip == 0) return kAdjustDirty;
  const bool stripInColumns = strip == 1 || strip == 2;
  if ((vertical && !horizontal && stripInColumns) || (horizontal && !vertical && !stripInColumns)) return kAdjustDirty;
  const INT shift = stripInColumns ? dc : dr;
  const bool outwards = (strip == 1 || strip == 4) ? shift < 0 : shift > 0;
  INT* first = stripInColumns ? &a.left : &a.top;
  INT* last = stripInColumns ? &a.right : &a.bottom;
  if (outwards) {
    if (strip == 1 || strip == 4) {
      *first += shift;
    } else if (*last != -1) {
      *last += shift;
    }
    return store(kAdjustChanged | kAdjustDirty);
  }
  // The strip's new range and the rest of the area along the move axis.
  const INT oFirst = stripInColumns ? o.left : o.top, oLast = stripInColumns ? o.right : o.bottom;
  INT newFirst = 0, newLast = 0, restFirst = 0, restLast = 0;
  if (strip == 1 || strip == 4) {
    newFirst = *first + shift, newLast = oLast + shift;
    restFirst = oLast + 1, restLast = *last;
  } else {
    newFirst = oFirst + shift, newLast = *last == -1 ? -1 : *last + shift;
    restFirst = *first, restLast = oFirst - 1;
  }
  if (!RangesMeet(newFirst, newLast, restFirst, restLast)) return kAdjustDirty;
  *first = std::min(newFirst, restFirst);
  *last = LastBound(newLast) >= LastBound(restLast) ? newLast : restLast;
  return store(kAdjustChanged | kAdjustDirty);
}

DWORD SingleAreaAdjuster::PartialRows() {
  return LastBound(m_op.firstRow) <= LastBound(m_in.lastRow) ? kAdjustDirty : 0;
}

DWORD SingleAreaAdjuster::PartialColumns() {
  return LastBound(m_op.firstColumn) <= LastBound(m_in.lastColumn) ? kAdjustDirty : 0;
}

DWORD SingleAreaAdjuster::PartialRotation() { return kAdjustDirty; }

DWORD SingleAreaAdjuster::PartialRowBand() { return MeetsRowBand() ? kAdjustDirty : 0; }

DWORD SingleAreaAdjuster::PartialColumnBand() { return MeetsColumnBand() ? kAdjustDirty : 0; }

DWORD SingleAreaAdjuster::PartialZone() {
  return RangesMeet(m_in.firstColumn, m_in.lastColumn, m_zone[0], m_zone[2]) &&
                 RangesMeet(m_in.firstRow, m_in.lastRow, m_zone[1], m_zone[3])
             ? kAdjustDirty
             : 0;
}

}  // namespace nyxcore
