// The format writers of the book operations: merging a description into an
// area, resetting formats, applying named styles, and capturing a cell's
// format for another area or book.
//
// A change never edits a record: it computes the new record, interns it in
// the book's format pool and stores the reference in the grid. A full pool
// stops the operation with NYX_E_POOLFULL where it was; earlier targets keep
// their new formats.

#include <algorithm>
#include <memory>

#include "nyxalgo.h"
#include "sheet/core/book_ops.h"
#include "sheet/core/book_tables.h"
#include "sheet/core/cell_format.h"
#include "sheet/core/cell_grid.h"
#include "sheet/core/core_book.h"

namespace nyxcore {
namespace {

// How a new record is made from a target's current record R.
enum ApplyMode : INT {
  kModeSet = 0,
  kModeSetKeepBorders = 1,
  kModeReset = 2,
  kModeDefaultKeepBorders = 4,
};

// A captured format with copies of everything it points to, so that applying
// it never reaches into the book it came from, which may have closed.
struct FormatCapture {
  INT bookId = -1;
  CellFormat format;
  FontFormat font;
  NumberFormatRecord number;
  StyleRecord style;
  FontFormat styleFont;
  NumberFormatRecord styleNumber;

  explicit FormatCapture(INT book, const CellFormat& source) : bookId(book), format(source) {
    if (source.font != nullptr) {
      font = *source.font;
      format.font = &font;
    }
    if (source.numberFormat != nullptr) {
      number = *source.numberFormat;
      number.compiled = nullptr;
      format.numberFormat = &number;
    }
    if (source.style != nullptr) {
      style = *source.style;
      format.style = &style;
      if (style.format.font != nullptr) {
        styleFont = *style.format.font;
        style.format.font = &styleFont;
      }
      if (style.format.numberFormat != nullptr) {
        styleNumber = *style.format.numberFormat;
        styleNumber.compiled = nullptr;
        style.format.numberFormat = &styleNumber;
      }
      style.format.style = nullptr;
    }
  }
};

HRESULT CloseCapture(NYXHANDLE, UINT_PTR userData) {
  delete reinterpret_cast<FormatCapture*>(userData);
  return S_OK;
}

constexpr UINT_PTR kCaptureKind = 1;

}  // namespace

// The record that replaces current under change; null when the pool is full.
static CellFormat* newRecord(const CellFormat& current, const FormatChange& change, BookTables& tables) {
  CellFormat* defaultRecord = &tables.formats.defaultFormat();
  switch (change.mode) {
    case kModeReset:
      return defaultRecord;
    case kModeDefaultKeepBorders: {
      CellFormat copy = *defaultRecord;
      CopyBorderAttributes(copy, current);
      if (copy == *defaultRecord && copy.attributeMask == defaultRecord->attributeMask) return defaultRecord;
      return tables.formats.InternFormat(copy);
    }
    default:
      break;
  }
  if (change.description != nullptr)
    return ApplyFormatDescription(current, *change.description, tables,
                                  change.mode == kModeSetKeepBorders ? kOptionNoBorders : 0);
  if (change.mode == kModeSetKeepBorders && !BordersEqual(current, *change.given)) {
    CellFormat copy = *change.given;
    CopyBorderAttributes(copy, current);
    return tables.formats.InternFormat(copy);
  }
  return tables.formats.InternFormat(*change.given);
}

// Stores next at (row, column) unless it equals current; a null next means
// the pool is full.
static void store(CellGrid& grid, INT row, INT column, const CellFormat* current, CellFormat* next) {
  if (next == nullptr) raise(NYX_E_POOLFULL);
  if (next != current) grid.SetFormat(row, column, next);
}

// Rectangles and single cells: every cell of the area, last row and column
// first. Resetting passes over cells without any format.
void BookOps::applyToCells(const CellArea& rect, const FormatChange& change) {
  BookTables& book = tables();
  forEachCellDescending(rect, [&](CellGrid& grid, INT, INT row, INT column) {
    CellFormat* current = effectiveFormat(grid, row, column);
    if (change.mode == kModeReset && current == &book.formats.defaultFormat()) return;
    store(grid, row, column, current, newRecord(*current, change, book));
  });
}

// Whole rows (rows true) or whole columns: each line's own format, then,
// unless linesOnly, the cells of the line that have a format of their own or
// one of the crossing line.
void BookOps::applyToLines(const CellArea& area, bool rows, bool linesOnly, const FormatChange& change) {
  BookTables& book = tables();
  CellFormat* defaultRecord = &book.formats.defaultFormat();
  const INT first = rows ? area.firstRow : static_cast<SHORT>(area.firstColumn);
  const INT last = rows ? area.lastRow : static_cast<SHORT>(area.lastColumn);
  for (INT sheet = area.firstSheet; sheet <= area.lastSheet; ++sheet) {
    CellGrid* grid = gridOf(sheet);
    if (grid == nullptr) continue;
    const SheetProps& extents = grid->extents();
    for (INT line = last; line >= first; --line) {
      const RowColInfo* record = rows ? grid->FindRowRecord(line) : grid->FindColumnRecord(line);
      CellFormat* own = record != nullptr ? record->format() : nullptr;
      if (own == nullptr && change.mode == kModeReset) continue;
      CellFormat* current = own != nullptr ? own : defaultRecord;
      CellFormat* next = newRecord(*current, change, book);
      if (next == nullptr) raise(NYX_E_POOLFULL);
      if (next != current) grid->SetFormat(rows ? line : -1, rows ? -1 : line, next);
      if (linesOnly) continue;
      const INT across = rows ? std::max(extents.value(SheetProps::kFormattedLastColumn), extents.GetRight())
                              : std::max(extents.value(SheetProps::kFormattedLastRow), extents.GetBottom());
      for (INT other = across; other >= 0; --other) {
        const INT row = rows ? line : other;
        const INT column = rows ? other : line;
        const CellRecord* cell = grid->FindCellRecord(row, column);
        CellFormat* target = cell != nullptr ? cell->format() : nullptr;
        if (target == nullptr) {
          const RowColInfo* crossing = rows ? grid->FindColumnRecord(column) : grid->FindRowRecord(row);
          target = crossing != nullptr ? crossing->format() : nullptr;
        }
        if (target == nullptr) continue;  // shows the line's new format
        store(*grid, row, column, target, newRecord(*target, change, book));
      }
    }
  }
}

void BookOps::applyFormat(const CellArea& area, bool linesOnly, const FormatChange& change) {
  CellArea target = area;
  switch (area.kind) {
    case kAreaSheets:
      target.kind = kAreaColumns;
      target.firstColumn = 0;
      target.lastColumn = kSheetColumns - 1;
      if (target.lastSheet < target.firstSheet) std::swap(target.firstSheet, target.lastSheet);
      applyToLines(target, false, linesOnly, change);
      return;
    case kAreaColumns:
      applyToLines(target, false, linesOnly, change);
      return;
    case kAreaRows:
      applyToLines(target, true, linesOnly, change);
      return;
    case kAreaRect:
    case kAreaCell:
      applyToCells(AreaAsRect(target), change);
      return;
    default:
      raise(E_INVALIDARG);
  }
}

HRESULT BookOps::SetFormat(const CellArea* area, DWORD attributeMask, DWORD fontMask, const CellFormat* description) {
  if (area == nullptr || description == nullptr) return E_INVALIDARG;
  return guarded([&] {
    if (area->kind == kAreaNone) return E_INVALIDARG;
    BookTables& book = tables();
    CellFormat merged = *description;
    merged.attributeMask = attributeMask;
    merged.fontMask = fontMask;
    merged.style = nullptr;
    if ((attributeMask & kAttrNumberFormat) != 0) {
      NumberFormatRecord* record =
          description->numberFormat != nullptr ? book.numberFormats.Register(description->numberFormat->text) : nullptr;
      if (record == nullptr) return NYX_E_NUMBERFORMAT;
      merged.numberFormat = record;
    }
    NormaliseFill(merged);
    FormatChange change;
    change.description = &merged;
    applyFormat(*area, false, change);
    return S_OK;
  });
}

HRESULT BookOps::ResetFormats(const CellArea* area, INT keepBorders) {
  if (area == nullptr) return E_INVALIDARG;
  return guarded([&] {
    if (area->kind == kAreaNone) return E_INVALIDARG;
    FormatChange change;
    change.mode = keepBorders != 0 ? kModeDefaultKeepBorders : kModeReset;
    CellArea lines = *area;
    if (area->kind == kAreaRows || area->kind == kAreaColumns) {
      // Only the formatted lines can change.
      const CellGrid* grid = gridOf(area->firstSheet);
      const bool rows = area->kind == kAreaRows;
      if (grid != nullptr) {
        const SheetProps& extents = grid->extents();
        const INT formattedFirst =
            extents.value(rows ? SheetProps::kFormattedFirstRow : SheetProps::kFormattedFirstColumn);
        const INT formattedLast = extents.value(rows ? SheetProps::kFormattedLastRow : SheetProps::kFormattedLastColumn);
        if (rows) {
          lines.firstRow = std::max(lines.firstRow, formattedFirst);
          lines.lastRow = std::min(lines.lastRow, formattedLast);
          if (formattedFirst >= 0 && lines.firstRow <= lines.lastRow) applyToLines(lines, true, true, change);
        } else {
          const INT firstColumn = std::max<INT>(static_cast<SHORT>(lines.firstColumn), formattedFirst);
          const INT lastColumn = std::min<INT>(static_cast<SHORT>(lines.lastColumn), formattedLast);
          lines.firstColumn = static_cast<WORD>(firstColumn);
          lines.lastColumn = static_cast<WORD>(lastColumn);
          if (formattedFirst >= 0 && firstColumn <= lastColumn) applyToLines(lines, false, true, change);
        }
      }
    } else if (area->kind == kAreaSheets) {
      // Every line format goes, whatever the flag.
      FormatChange reset;
      reset.mode = kModeReset;
      CellArea all = *area;
      all.firstColumn = 0;
      all.lastColumn = kSheetColumns - 1;
      applyToLines(all, false, true, reset);
      all.firstRow = 0;
      all.lastRow = kSheetRows - 1;
      applyToLines(all, true, true, reset);
    }
    const CellGrid* first = gridOf(area->firstSheet);
    if (first == nullptr) return S_OK;
    const SheetProps& used = first->extents();
    const INT bounds[4] = {used.GetTop(), used.GetBottom(), used.GetLeft(), used.GetRight()};
    CellArea clipped = OneSheetCell(*area);
    if (!ClipAreaToUsedRange(bounds, &clipped)) return S_OK;
    applyToCells(clipped, change);
    return S_OK;
  });
}

// --- Styles -------------------------------------------------------------------------------

// Every cell of the rectangle takes the style over its own format, else its
// row's, else its column's; a cell with none of them is passed over unless a
// style was named, and then starts from the default record.
void BookOps::styleCells(const CellArea& rect, const StyleRecord& style, bool named) {
  BookTables& book = tables();
  forEachCellDescending(rect, [&](CellGrid& grid, INT, INT row, INT column) {
    CellFormat* base = effectiveFormat(grid, row, column);
    if (base == &book.formats.defaultFormat() && !named) return;
    store(grid, row, column, nullptr, ApplyStyleToFormat(*base, style, book));
  });
}

// Lines with a record: their formatted cells (own, else the crossing line's
// format), then the line's own format (the default record when it has none
// and a style was named).
void BookOps::styleLines(const CellArea& area, bool rows, const StyleRecord& style, bool named) {
  BookTables& book = tables();
  const INT first = rows ? area.firstRow : static_cast<SHORT>(area.firstColumn);
  const INT last = rows ? area.lastRow : static_cast<SHORT>(area.lastColumn);
  for (INT sheet = area.firstSheet; sheet <= area.lastSheet; ++sheet) {
    CellGrid* grid = gridOf(sheet);
    if (grid == nullptr) continue;
    const SheetProps& extents = grid->extents();
    for (INT line = last; line >= first; --line) {
      const RowColInfo* record = rows ? grid->FindRowRecord(line) : grid->FindColumnRecord(line);
      if (record == nullptr) continue;
      const INT across = rows ? extents.GetRight() : extents.GetBottom();
      for (INT other = across; other >= 0; --other) {
        const INT row = rows ? line : other;
        const INT column = rows ? other : line;
        const CellRecord* cell = grid->FindCellRecord(row, column);
        CellFormat* target = cell != nullptr ? cell->format() : nullptr;
        if (target == nullptr) {
          const RowColInfo* crossing = rows ? grid->FindColumnRecord(column) : grid->FindRowRecord(row);
          target = crossing != nullptr ? crossing->format() : nullptr;
        }
        if (target == nullptr) continue;
        store(*grid, row, column, nullptr, ApplyStyleToFormat(*target, style, book));
      }
      CellFormat* own = record->format();
      if (own == nullptr && !named) continue;
      const CellFormat& base = own != nullptr ? *own : book.formats.defaultFormat();
      store(*grid, rows ? line : -1, rows ? -1 : line, nullptr, ApplyStyleToFormat(base, style, book));
    }
  }
}

HRESULT BookOps::ApplyStyle(const CellArea* area, const WCHAR* name) {
  if (area == nullptr) return E_INVALIDARG;
  return guarded([&] {
    if (area->kind == kAreaNone) return E_INVALIDARG;
    BookTables& book = tables();
    const StyleRecord* style = name != nullptr ? book.styles.find(name) : nullptr;
    CellArea target = OneSheetCell(*area);
    const bool named = style != nullptr;
    if (!named) {
      // An unknown name gives the used part of the area the default style.
      const CellGrid* first = gridOf(area->firstSheet);
      if (first == nullptr) return S_OK;
      const SheetProps& used = first->extents();
      const INT bounds[4] = {used.GetTop(), used.GetBottom(), used.GetLeft(), used.GetRight()};
      if (!ClipAreaToUsedRange(bounds, &target)) return S_OK;
      style = book.styles.normal();
      if (style == nullptr) return NYX_E_DEFAULTSTYLE;
    }
    switch (target.kind) {
      case kAreaSheets:
        target.firstColumn = 0;
        target.lastColumn = kSheetColumns - 1;
        styleLines(target, false, *style, named);
        break;
      case kAreaRows:
        styleLines(target, true, *style, named);
        break;
      case kAreaColumns:
        styleLines(target, false, *style, named);
        break;
      default:
        ExpandAreaToRect(&target, kSheetRows, kSheetColumns);
        styleCells(target, *style, named);
        break;
    }
    return S_OK;
  });
}

// --- Capture --------------------------------------------------------------------------------

HRESULT BookOps::CaptureFormat(INT sheet, INT row, INT column, UINT_PTR* handle) {
  if (handle == nullptr) return E_INVALIDARG;
  *handle = 0;
  return guarded([&] {
    const CellGrid* grid = gridOf(sheet);
    if (grid == nullptr) return E_INVALIDARG;
    auto capture = std::make_unique<FormatCapture>(m_book->bookId(), *effectiveFormat(*grid, row, column));
    NYXHANDLE made = 0;
    HRESULT hr = CreateNYXHandle(capture.get(), reinterpret_cast<UINT_PTR>(capture.get()), CloseCapture, &made);
    if (FAILED(hr)) return hr;
    capture.release();
    *handle = made;
    return S_OK;
  });
}

// The captured format is brought into this book's pools (the same record
// when it came from this book) and set whole on the area; rows and columns
// set only their line records.
HRESULT BookOps::ApplyFormatHandle(const CellArea* area, UINT_PTR handle, INT mode) {
  if (area == nullptr) return E_INVALIDARG;
  return guarded([&] {
    void* object = nullptr;
    UINT_PTR userData = 0;
    NYXHANDLECLOSEPROC onClose = nullptr;
    if (FAILED(GetNYXHandleInfo(handle, &object, &userData, &onClose)) || onClose != CloseCapture ||
        object == nullptr)
      return NYX_E_FORMATHANDLE;
    const auto* capture = static_cast<const FormatCapture*>(object);
    if (area->kind == kAreaNone) return E_INVALIDARG;
    CellFormat* record = ImportFormat(capture->format, tables());
    if (record == nullptr) return NYX_E_POOLFULL;
    FormatChange change;
    change.given = record;
    change.mode = mode;
    applyFormat(*area, true, change);
    return S_OK;
  });
}

}  // namespace nyxcore
