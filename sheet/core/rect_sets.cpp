#include "sheet/core/rect_sets.h"

#include <algorithm>

#include "sheet/core/sheet_op_desc.h"

namespace nyxcore {
namespace {

bool Meets(const CellRect& a, const CellRect& b) {
  return LastBound(a.firstRow) <= LastBound(b.lastRow) && LastBound(b.firstRow) <= LastBound(a.lastRow) &&
         LastBound(a.firstColumn) <= LastBound(b.lastColumn) && LastBound(b.firstColumn) <= LastBound(a.lastColumn);
}

bool Inside(const CellRect& inner, const CellRect& outer) {
  return inner.firstRow >= outer.firstRow && LastBound(inner.lastRow) <= LastBound(outer.lastRow) &&
         inner.firstColumn >= outer.firstColumn && LastBound(inner.lastColumn) <= LastBound(outer.lastColumn);
}

bool HoldsCell(const CellRect& r, INT row, INT column) {
  return row >= r.firstRow && LastBound(row) <= LastBound(r.lastRow) && column >= r.firstColumn &&
         LastBound(column) <= LastBound(r.lastColumn);
}

INT MaxLast(INT a, INT b) { return LastBound(a) >= LastBound(b) ? a : b; }
INT MinLast(INT a, INT b) { return LastBound(a) <= LastBound(b) ? a : b; }

CellRect Cover(const CellRect& a, const CellRect& b) {
  return {std::min(a.firstColumn, b.firstColumn), std::min(a.firstRow, b.firstRow), MaxLast(a.lastColumn, b.lastColumn),
          MaxLast(a.lastRow, b.lastRow)};
}

CellRect Overlap(const CellRect& a, const CellRect& b) {
  return {std::max(a.firstColumn, b.firstColumn), std::max(a.firstRow, b.firstRow), MinLast(a.lastColumn, b.lastColumn),
          MinLast(a.lastRow, b.lastRow)};
}

CellRect RectOf(const AreaBounds& a) { return {a.firstColumn, a.firstRow, a.lastColumn, a.lastRow}; }

AreaBounds BoundsOf(INT sheet, const CellRect& r) {
  return {sheet, sheet, r.firstRow, r.lastRow, r.firstColumn, r.lastColumn};
}

void Widen(const SheetRects& entry, const CellRect& rect) {
  entry.setBound(entry.empty() ? rect : Cover(entry.bound(), rect));
}

CellRect ReadRect(const OpRecord* atom) {
  return {atom->value(kRectFirstColumn), atom->value(kRectFirstRow), atom->value(kRectLastColumn),
          atom->value(kRectLastRow)};
}

void WriteRect(OpRecord* atom, const CellRect& r) {
  atom->set(kRectFirstRow, r.firstRow);
  atom->set(kRectLastRow, r.lastRow);
  atom->set(kRectFirstColumn, r.firstColumn);
  atom->set(kRectLastColumn, r.lastColumn);
}

}  // namespace

// --- SheetRects -------------------------------------------------------------

CellRect SheetRects::bound() const { return ReadRect(boundAtom()); }
void SheetRects::setBound(const CellRect& rect) const { WriteRect(boundAtom(), rect); }
CellRect SheetRects::rect(INT index) const { return ReadRect(static_cast<const OpRecord*>(list()->at(index))); }
void SheetRects::setRect(INT index, const CellRect& rect) const {
  WriteRect(static_cast<OpRecord*>(list()->at(index)), rect);
}

void SheetRects::append(const CellRect& rect) const {
  AtomVector* rects = list();
  AtomHold atom(OpRecord::Create(static_cast<void*>(rects), kRectAtomLayout));
  WriteRect(static_cast<OpRecord*>(atom.get()), rect);
  const INT at = rects->size();
  rects->insertNulls(at, 1);
  rects->set(at, atom.get());
}

OpRecord* SheetRects::Create(void* owner) {
  AtomHold record(OpRecord::Create(owner, kSheetRectsLayout));
  auto* made = static_cast<OpRecord*>(record.get());
  AtomHold bound(OpRecord::Create(static_cast<void*>(made), kRectAtomLayout));
  static_cast<OpRecord*>(bound.get())->set(kRectFirstRow, -1);
  made->writeWord(kSheetRectsBound, reinterpret_cast<INT_PTR>(bound.get()));
  AtomHold list(AtomVector::Create(static_cast<void*>(made)));
  made->writeWord(kSheetRectsList, reinterpret_cast<INT_PTR>(list.get()));
  return static_cast<OpRecord*>(record.release());
}

// --- RectSetTable -----------------------------------------------------------

RectSetTable::RectSetTable(IQDataLayer* layer) : m_sheets(AtomVector::Create(layer)) {}
RectSetTable::~RectSetTable() { m_sheets->Release(); }

SheetRects RectSetTable::GetEntry(INT sheet) const {
  return SheetRects(static_cast<OpRecord*>(m_sheets->at(sheet)));
}

SheetRects RectSetTable::GainEntry(INT sheet) {
  if (sheet < 0) raise(E_INVALIDARG);
  if (m_sheets->size() < sheet + 1) m_sheets->insertNulls(m_sheets->size(), sheet + 1 - m_sheets->size());
  if (m_sheets->at(sheet) == nullptr) {
    AtomHold made(SheetRects::Create(static_cast<void*>(m_sheets)));
    m_sheets->set(sheet, made.get());
  }
  return GetEntry(sheet);
}

void RectSetTable::AppendPieces(const SheetRects& entry, const std::vector<CellRect>& pieces) {
  for (const CellRect& piece : pieces) entry.append(piece);
}

void RectSetTable::Rebound(const SheetRects& entry) {
  CellRect bound{-1, -1, -1, -1};
  for (INT i = 0; i < entry.count(); ++i) {
    const CellRect r = entry.rect(i);
    bound = bound.firstRow == -1 ? r : Cover(bound, r);
  }
  entry.setBound(bound);
}

void RectSetTable::Add(const AreaBounds& area) {
  if (area.firstSheet != area.lastSheet) raise(E_INVALIDARG);
  const SheetRects entry = GainEntry(area.firstSheet);
  const CellRect rect = RectOf(area);
  if (!entry.empty() && Meets(rect, entry.bound())) {
    for (INT i = 0; i < entry.count(); ++i)
      if (Meets(rect, entry.rect(i))) raise(kErrMergedCut);
  }
  entry.append(rect);
  Widen(entry, rect);
}

void RectSetTable::Remove(const AreaBounds& area) {
  if (area.firstSheet != area.lastSheet) raise(E_INVALIDARG);
  const SheetRects entry = GetEntry(area.firstSheet);
  const CellRect rect = RectOf(area);
  if (entry && !entry.empty() && Inside(rect, entry.bound())) {
    for (INT i = 0; i < entry.count(); ++i) {
      if (entry.rect(i) == rect) {
        entry.erase(i);
        Rebound(entry);
        return;
      }
    }
  }
  raise(kErrNotHeld);
}

void RectSetTable::Subtract(const AreaBounds& area) {
  if (area.firstSheet < 0 || LastBound(area.lastSheet) < LastBound(area.firstSheet)) return;
  const CellRect cut = RectOf(area);
  const INT lastSheet = area.lastSheet == -1 ? sheetCount() - 1 : area.lastSheet;
  for (INT sheet = area.firstSheet; sheet <= lastSheet; ++sheet) {
    const SheetRects entry = GetEntry(sheet);
    if (!entry || entry.empty() || !Meets(entry.bound(), cut)) continue;
    std::vector<CellRect> pieces;
    for (INT i = entry.count(); i-- > 0;) {
      const CellRect r = entry.rect(i);
      if (Inside(r, cut)) {
        entry.erase(i);
      } else if (Meets(r, cut)) {
        std::vector<CellRect> parts;
        SubtractRect(r, Overlap(r, cut), &parts);
        if (parts.empty()) {
          entry.erase(i);
          continue;
        }
        entry.setRect(i, parts.back());
        parts.pop_back();
        pieces.insert(pieces.end(), parts.begin(), parts.end());
      }
    }
    AppendPieces(entry, pieces);
    Rebound(entry);
  }
}

void RectSetTable::Merge(const AreaBounds& area) {
  if (area.firstSheet < 0 || area.lastSheet < area.firstSheet) return;
  Subtract(area);
  const CellRect n = RectOf(area);
  for (INT sheet = area.firstSheet; sheet <= area.lastSheet; ++sheet) {
    const SheetRects entry = GainEntry(sheet);
    bool joined = false;
    for (INT i = 0; i < entry.count(); ++i) {
      CellRect r = entry.rect(i);
      const bool sameColumns = r.firstColumn == n.firstColumn && r.lastColumn == n.lastColumn;
      const bool sameRows = r.firstRow == n.firstRow && r.lastRow == n.lastRow;
      if (sameColumns && r.lastRow != -1 && r.lastRow + 1 == n.firstRow) {
        r.lastRow = n.lastRow, joined = true;
      } else if (sameColumns && n.lastRow != -1 && n.lastRow + 1 == r.firstRow) {
        r.firstRow = n.firstRow, joined = true;
      } else if (sameRows && r.lastColumn != -1 && r.lastColumn + 1 == n.firstColumn) {
        r.lastColumn = n.lastColumn, joined = true;
      } else if (sameRows && n.lastColumn != -1 && n.lastColumn + 1 == r.firstColumn) {
        r.firstColumn = n.firstColumn, joined = true;
      }
      if (joined) {
        entry.setRect(i, r);
        break;
      }
    }
    if (!joined) entry.append(n);
    Widen(entry, n);
  }
}

bool RectSetTable::Contains(INT sheet, INT row, INT column) const {
  const SheetRects entry = GetEntry(sheet);
  if (!entry || entry.empty() || !HoldsCell(entry.bound(), row, column)) return false;
  for (INT i = 0; i < entry.count(); ++i)
    if (HoldsCell(entry.rect(i), row, column)) return true;
  return false;
}

bool RectSetTable::FindAt(INT sheet, INT row, INT column, AreaBounds* out) const {
  *out = AreaBounds{-1, -1, -1, -1, -1, -1};
  const SheetRects entry = GetEntry(sheet);
  if (!entry || entry.empty() || !HoldsCell(entry.bound(), row, column)) return false;
  for (INT i = 0; i < entry.count(); ++i) {
    const CellRect r = entry.rect(i);
    if (HoldsCell(r, row, column)) {
      *out = BoundsOf(sheet, r);
      return true;
    }
  }
  return false;
}

void RectSetTable::Collect(const AreaBounds& area, std::vector<AreaBounds>* out, bool partialOnly) const {
  if (area.firstSheet < 0) return;
  const CellRect asked = RectOf(area);
  const INT lastSheet = area.lastSheet == -1 ? sheetCount() - 1 : std::min(area.lastSheet, sheetCount() - 1);
  for (INT sheet = area.firstSheet; sheet <= lastSheet; ++sheet) {
    const SheetRects entry = GetEntry(sheet);
    if (!entry || entry.empty() || !Meets(asked, entry.bound())) continue;
    if (partialOnly && Inside(entry.bound(), asked)) continue;
    for (INT i = 0; i < entry.count(); ++i) {
      const CellRect r = entry.rect(i);
      if (!Meets(asked, r) || (partialOnly && Inside(r, asked))) continue;
      out->push_back(BoundsOf(sheet, r));
    }
  }
}

void RectSetTable::InsertEntries(INT at, INT count) {
  if (at < 0 || at >= sheetCount() || count <= 0) return;
  m_sheets->insertNulls(at, count);
}

void RectSetTable::RemoveEntries(INT first, INT last) {
  if (first < 0 || first >= sheetCount()) return;
  last = std::min(last, sheetCount() - 1);
  if (last < first) return;
  m_sheets->erase(first, last - first + 1);
}

void RectSetTable::MoveEntries(INT first, INT last, INT destination) {
  BandRotation r;
  if (!r.Set(first, last, destination)) return;
  const INT start = r.start, split = r.split, end = r.end;
  if (sheetCount() < end) m_sheets->insertNulls(sheetCount(), end - sheetCount());
  // [start, split) goes behind [split, end).
  m_sheets->MoveEntries(start, split - start, end - split);
}

void RectSetTable::EnumerateAll(const std::function<void(const CellArea&)>& visit) const {
  for (INT sheet = 0; sheet < sheetCount(); ++sheet) {
    const SheetRects entry = GetEntry(sheet);
    if (!entry) continue;
    for (INT i = 0; i < entry.count(); ++i) {
      const CellRect r = entry.rect(i);
      const bool allRows = r.firstRow == 0 && r.lastRow == -1;
      const bool allColumns = r.firstColumn == 0 && r.lastColumn == -1;
      CellArea area{};
      area.book = 0, area.firstSheet = sheet, area.lastSheet = sheet;
      area.firstRow = r.firstRow;
      area.lastRow = r.lastRow == -1 ? kSheetRows - 1 : r.lastRow;
      area.firstColumn = static_cast<SHORT>(r.firstColumn);
      area.lastColumn = static_cast<SHORT>(r.lastColumn == -1 ? kSheetColumns - 1 : r.lastColumn);
      if (allRows && allColumns) {
        area.kind = kAreaSheets;
      } else if (allRows) {
        area.kind = kAreaColumns;
      } else if (allColumns) {
        area.kind = kAreaRows;
      } else if (r.firstRow == r.lastRow && r.firstColumn == r.lastColumn) {
        area.kind = kAreaCell;
      } else {
        area.kind = kAreaRect;
      }
      visit(area);
    }
  }
}

}  // namespace nyxcore
