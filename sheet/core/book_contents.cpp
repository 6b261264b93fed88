// The content half of the book operations: clearing, constants, typed text,
// cell values and formulas as far as the cells hold them, and the format
// readers.

#include <algorithm>
#include <vector>

#include "nyxalgo.h"
#include "sheet/core/book_ops.h"
#include "sheet/core/book_tables.h"
#include "sheet/core/cell_enumeration.h"
#include "sheet/core/cell_format.h"
#include "sheet/core/cell_grid.h"
#include "sheet/core/core_book.h"
#include "sheet/core/formula_executor.h"
#include "sheet/core/link_maintenance.h"

namespace nyxcore {
namespace {

// A string token of length 0, or one that begins with a NUL, is no value.
bool isNoValue(const ExecToken* token) {
  if (token == nullptr) return true;
  DWORD type = 0;
  if (FAILED(GetExecTokenMajorType(token, &type)) || type != kTokenTypeStr) return false;
  UINT length = 0;
  if (FAILED(GetStrTokenLen(token, &length)) || length == 0) return true;
  BSTR text = nullptr;  // the token's own string
  if (FAILED(GetStrTokenValue(token, &text)) || text == nullptr) return true;
  return text[0] == u'\0';
}

}  // namespace

CellArea OneSheetCell(const CellArea& area) {
  CellArea cell = area;
  if (cell.kind == kAreaCell && cell.lastSheet < cell.firstSheet) cell.lastSheet = cell.firstSheet;
  return cell;
}

CellArea AreaAsRect(const CellArea& area) {
  CellArea rect = OneSheetCell(area);
  ExpandAreaToRect(&rect, kSheetRows, kSheetColumns);
  return rect;
}

// --- Clearing --------------------------------------------------------------------

void BookOps::ClearContents(const CellArea& area) {
  if (area.kind == kAreaNone) return;
  const CellArea rect = AreaAsRect(area);
  for (INT sheet = rect.firstSheet; sheet <= rect.lastSheet; ++sheet) {
    CellGrid* grid = gridOf(sheet);
    if (grid == nullptr) continue;
    const SheetProps& used = grid->extents();
    const INT bounds[4] = {used.GetTop(), used.GetBottom(), used.GetLeft(), used.GetRight()};
    CellArea clipped = rect;
    clipped.firstSheet = clipped.lastSheet = sheet;
    if (!ClipAreaToUsedRange(bounds, &clipped)) continue;
    std::vector<CellArea> meeting;
    structure().ArrayBlocksMeeting(clipped, &meeting);
    for (const CellArea& block : meeting) {
      const bool inside = block.firstRow >= clipped.firstRow && block.lastRow <= clipped.lastRow &&
                          block.firstColumn >= clipped.firstColumn && block.lastColumn <= clipped.lastColumn;
      if (!inside) raise(NYX_E_ARRAYBLOCK);
    }
    ctrl().ForgetArea(clipped);
    // The array formulas of the blocks inside the area go with their cells.
    if (!meeting.empty())
      if (VarMgr* notifier = m_book->varMgr())
        for (const CellArea& block : meeting) notifier->RemoveArrayFormula(block);
    AreaBounds walkBounds{};
    GetCellAreaBounds(clipped, &walkBounds);
    CellEnumerator* walk = CreateCellEnumerator(&tables(), &walkBounds, CellWalk::kWithContent);
    std::vector<CellRecord*> cells;
    for (; walk->Valid() != 0; walk->Next()) cells.push_back(walk->Current());
    walk->Delete();
    for (CellRecord* cell : cells) {
      cell->setFlags(cell->flags() & ~(frCell_HasFormula | frCell_ArrayFormula));
      cell->setContent(nullptr);
      cell->SetResultToken(nullptr);
    }
  }
}

// --- Constants ---------------------------------------------------------------------

void BookOps::storeConstant(const CellArea& area, const ExecToken* value) {
  const CellArea rect = AreaAsRect(area);
  ClearContents(rect);
  if (isNoValue(value)) return;
  ExecToken* copy = nullptr;
  HRESULT hr = CloneExecToken(value, &copy);
  if (FAILED(hr)) raise(hr);
  CellValueHolder* holder;
  try {
    holder = createCounted<CellValueHolder>(copy);
  } catch (...) {
    DestroyExecToken(copy);
    throw;
  }
  // The cells hold the references; the holder goes with the last of them.
  struct Drop {
    CellValueHolder* holder;
    ~Drop() { holder->Release(); }
  } drop{holder};
  forEachCellDescending(rect, [&](CellGrid& grid, INT sheet, INT row, INT column) {
    if (!coveredByMergedBlock(sheet, row, column)) grid.SetCellValue(row, column, holder);
  });
}

bool BookOps::coveredByMergedBlock(INT sheet, INT row, INT column) const {
  CellArea merged{};
  return structure().LookupAreaAt(sheet, row, column, &merged) &&
         (merged.firstRow != row || merged.firstColumn != column);
}

HRESULT BookOps::SetCellContent(const CellArea* area, const ExecToken* value, DWORD) {
  if (area == nullptr) return E_INVALIDARG;
  return guarded([&] {
    CalcBatch batch(ctrl());
    storeConstant(*area, value);
    const CellArea rect = AreaAsRect(*area);
    const bool single = rect.firstSheet == rect.lastSheet && rect.firstRow == rect.lastRow &&
                        rect.firstColumn == rect.lastColumn && rect.firstRow != -1 &&
                        static_cast<SHORT>(rect.firstColumn) != -1;
    if (single) {
      ctrl().CellChanged(gridOf(rect.firstSheet), rect.firstRow, rect.firstColumn);
    } else {
      ctrl().AreaChanged(*area);
    }
    return S_OK;
  });
}

// Empty text clears; flag bit 0 stores the text as a string. Other text is
// cell input that the converter reads as seen from the area's top-left cell:
// a constant is stored like SetCellContent, a formula in every cell of the
// area, or with flag bit 1 as one array formula over the block.
HRESULT BookOps::SetCellText(const CellArea* area, const WCHAR* text, DWORD flags) {
  if (area == nullptr) return E_INVALIDARG;
  if (text == nullptr || text[0] == u'\0') return SetCellContent(area, nullptr, flags);
  if ((flags & 1) != 0) {
    ExecToken* token = nullptr;
    HRESULT hr = CreateStrToken(text, &token);
    if (FAILED(hr)) return hr;
    hr = SetCellContent(area, token, flags);
    DestroyExecToken(token);
    return hr;
  }
  return guarded([&] {
    const CellArea rect = AreaAsRect(*area);
    FormulaService::CellInput input =
        converter().ParseCellInput(text, 0x80000000u, rect.firstSheet, rect.firstRow, static_cast<SHORT>(rect.firstColumn));
    if (input.formula != nullptr) {
      if (input.constant != nullptr) DestroyExecToken(input.constant);
      struct Drop {
        IUnknown* formula;
        ~Drop() { formula->Release(); }
      } drop{input.formula};
      CalcBatch batch(ctrl());
      if ((flags & 2) != 0)
        storeArrayFormula(*area, input.formula);
      else
        storeFormula(*area, input.formula);
      return S_OK;
    }
    HRESULT hr = SetCellContent(area, input.constant, flags);
    if (input.constant != nullptr) DestroyExecToken(input.constant);
    return hr;
  });
}

void BookOps::storeFormula(const CellArea& area, IUnknown* formula) {
  const CellArea rect = AreaAsRect(area);
  ClearContents(rect);
  VarMgr* notifier = m_book->varMgr();
  bool anyExternal = false;
  forEachCellDescending(rect, [&](CellGrid& grid, INT sheet, INT row, INT column) {
    if (coveredByMergedBlock(sheet, row, column)) return;
    bool external = false;
    IUnknown* content = converter().InternForCell(formula, sheet, row, column, &external);
    grid.SetCellFormula(row, column, content);
    content->Release();
    if (notifier != nullptr) notifier->RegisterCellFormula(sheet, row, column, content);
    anyExternal = anyExternal || external;
  });
  // The linked values the formula names are fetched into the links' caches
  // now, so a link to a closed book answers them without its file.
  if (anyExternal) RefreshLinksOfArea(m_book, FormulaTokensOf(formula), rect);
}

void BookOps::checkArrayArea(const CellArea& area) {
  if (area.kind == kAreaNone) raise(E_INVALIDARG);
  const CellArea rect = AreaAsRect(area);
  if (rect.firstSheet != rect.lastSheet) raise(E_INVALIDARG);
  std::vector<CellArea> meeting;
  structure().MergedBlocksMeeting(rect, &meeting);
  if (!meeting.empty()) raise(NYX_E_MERGEDBLOCK);
}

void BookOps::storeArrayFormula(const CellArea& area, IUnknown* formula) {
  checkArrayArea(area);
  const CellArea rect = AreaAsRect(area);
  ClearContents(rect);
  CellGrid* grid = gridOf(rect.firstSheet);
  if (grid == nullptr) raise(NYX_E_NOTFOUND);
  VarMgr* notifier = m_book->varMgr();
  if (notifier == nullptr) raise(E_NOTIMPL);
  for (INT row = rect.firstRow; row <= rect.lastRow; ++row)
    for (INT column = rect.firstColumn; column <= rect.lastColumn; ++column) grid->GetOrCreateCell(row, column);
  bool external = false;
  IUnknown* content = converter().InternForCell(formula, rect.firstSheet, rect.firstRow, rect.firstColumn, &external);
  struct Drop {
    IUnknown* content;
    ~Drop() { content->Release(); }
  } drop{content};
  notifier->RegisterArrayFormula(rect, content);
  if (external) RefreshLinksOfArea(m_book, FormulaTokensOf(formula), rect);
}

// A source holding a constant stores it like SetCellContent; any other
// source is a formula object, stored in every cell of the area, batched, or
// with flag bit 1 as one array formula over the block. An array formula
// over no cells or over more than one sheet gives E_INVALIDARG, one that
// meets a merged block NYX_E_MERGEDBLOCK.
HRESULT BookOps::SetCellFormula(const CellArea* area, IUnknown* source, DWORD flags) {
  if (area == nullptr || source == nullptr) return E_INVALIDARG;
  return guarded([&] {
    INYX_ValueHolder* constant = nullptr;
    if (SUCCEEDED(source->QueryInterface(IID_INYX_ValueHolder, reinterpret_cast<void**>(&constant))) &&
        constant != nullptr) {
      ExecToken* token = nullptr;
      constant->GetToken(&token);
      HRESULT stored = SetCellContent(area, token, flags);
      constant->Release();
      return stored;
    }
    CalcBatch batch(ctrl());
    if ((flags & 2) != 0)
      storeArrayFormula(*area, source);
    else
      storeFormula(*area, source);
    return S_OK;
  });
}

// --- Reading cells ------------------------------------------------------------------

HRESULT BookOps::GetCellValue(INT sheet, INT row, INT column, ExecToken** value) {
  if (value == nullptr) return E_INVALIDARG;
  *value = nullptr;
  return guarded([&] {
    CellGrid* grid = gridOf(sheet);
    if (grid == nullptr) raise(NYX_E_NOTFOUND);
    const CellRecord* cell = grid->FindCellRecord(row, column);
    if (cell == nullptr) return S_OK;
    if ((cell->flags() & (frCell_HasFormula | frCell_ArrayFormula)) != 0) {
      if (VarMgr* notifier = m_book->varMgr()) {
        notifier->BringCellUpToDate(sheet, row, column);
        cell = grid->FindCellRecord(row, column);
        if (cell == nullptr) return S_OK;
      }
      *value = cell->m_pResValue;
      return S_OK;
    }
    INYX_ValueHolder* holder = nullptr;
    if (cell->content() != nullptr &&
        SUCCEEDED(cell->content()->QueryInterface(IID_INYX_ValueHolder, reinterpret_cast<void**>(&holder))) &&
        holder != nullptr) {
      holder->GetToken(value);
      holder->Release();
    }
    return S_OK;
  });
}

// A formula cell gives a new formula object over its formula (a cell of an
// array block the block's), any other cell a new holder of a copy of its
// value, an empty cell nothing.
HRESULT BookOps::GetCellContent(INT sheet, INT row, INT column, IUnknown** formula, INT* inArray) {
  if (formula == nullptr) return E_INVALIDARG;
  *formula = nullptr;
  if (inArray != nullptr) *inArray = 0;
  return guarded([&] {
    CellGrid* grid = gridOf(sheet);
    if (grid == nullptr) raise(NYX_E_NOTFOUND);
    const CellRecord* cell = grid->FindCellRecord(row, column);
    const DWORD flags = cell != nullptr ? cell->flags() : 0;
    if ((flags & frCell_ArrayFormula) != 0) {
      if (inArray != nullptr) *inArray = 1;
      VarMgr* notifier = m_book->varMgr();
      *formula = notifier != nullptr ? notifier->ArrayFormulaAt(sheet, row, column, nullptr) : nullptr;
      return *formula != nullptr ? S_OK : E_UNEXPECTED;
    }
    if ((flags & frCell_HasFormula) != 0) {
      IExecTokenVector* tokens = FormulaTokensOf(cell->content());
      if (tokens == nullptr) return E_UNEXPECTED;
      *formula = static_cast<INYX_BoundFormula*>(createCounted<BoundFormula>(tokens));
      return S_OK;
    }
    ExecToken* value = nullptr;
    const HRESULT read = GetCellValue(sheet, row, column, &value);
    if (FAILED(read) || value == nullptr) return read;
    ExecToken* copy = nullptr;
    const HRESULT cloned = CloneExecToken(value, &copy);
    if (FAILED(cloned)) return cloned;
    try {
      *formula = createCounted<CellValueHolder>(copy);
    } catch (...) {
      DestroyExecToken(copy);
      throw;
    }
    return S_OK;
  });
}

// A cell without a formula gives S_FALSE and no text; a formula's text comes
// from the formula converter.
HRESULT BookOps::GetCellFormulaText(INT sheet, INT row, INT column, BSTR* text, INT* inArray) {
  if (text == nullptr) return E_INVALIDARG;
  *text = nullptr;
  if (inArray != nullptr) *inArray = 0;
  return guarded([&] {
    CellGrid* grid = gridOf(sheet);
    if (grid == nullptr) raise(NYX_E_NOTFOUND);
    const CellRecord* cell = grid->FindCellRecord(row, column);
    const DWORD flags = cell != nullptr ? cell->flags() : 0;
    if (inArray != nullptr) *inArray = (flags & frCell_ArrayFormula) != 0 ? 1 : 0;
    if ((flags & (frCell_HasFormula | frCell_ArrayFormula)) == 0) return S_FALSE;
    // Every cell of an array block gives the block's formula, as seen from
    // its top-left cell.
    if ((flags & frCell_ArrayFormula) != 0) {
      VarMgr* notifier = m_book->varMgr();
      CellArea block{};
      IUnknown* content = notifier != nullptr ? notifier->ArrayFormulaAt(sheet, row, column, &block) : nullptr;
      if (content == nullptr) return E_UNEXPECTED;
      struct Drop {
        IUnknown* content;
        ~Drop() { content->Release(); }
      } drop{content};
      *text = converter().FormulaText(content, sheet, block.firstRow, block.firstColumn);
      return S_OK;
    }
    *text = converter().FormulaText(cell->content(), sheet, row, column);
    return S_OK;
  });
}

// --- Reading formats -----------------------------------------------------------------

// The cell's own format, else its row's, else its column's, else the
// default record. Column -1 reads a row, row -1 a column.
CellFormat* BookOps::effectiveFormat(const CellGrid& grid, INT row, INT column) const {
  CellFormat* fallback = &tables().formats.defaultFormat();
  if (column == -1) {
    CheckRow(row);
    const RowColInfo* record = grid.FindRowRecord(row);
    return record != nullptr && record->format() != nullptr ? record->format() : fallback;
  }
  if (row == -1) {
    CheckColumn(column);
    const RowColInfo* record = grid.FindColumnRecord(column);
    return record != nullptr && record->format() != nullptr ? record->format() : fallback;
  }
  CheckRow(row);
  CheckColumn(column);
  if (const CellRecord* cell = grid.FindCellRecord(row, column); cell != nullptr && cell->format() != nullptr)
    return cell->format();
  if (const RowColInfo* line = grid.FindRowRecord(row); line != nullptr && line->format() != nullptr)
    return line->format();
  if (const RowColInfo* line = grid.FindColumnRecord(column); line != nullptr && line->format() != nullptr)
    return line->format();
  return fallback;
}

HRESULT BookOps::GetCellFormat(INT sheet, INT row, INT column, CellFormat** format, DWORD* masks) {
  if (format == nullptr) return E_INVALIDARG;
  *format = nullptr;
  return guarded([&] {
    const CellGrid* grid = gridOf(sheet);
    if (grid == nullptr) return E_ACCESSDENIED;
    *format = effectiveFormat(*grid, row, column);
    if (masks != nullptr) {
      masks[0] = (*format)->attributeMask;
      masks[1] = (*format)->fontMask;
    }
    return S_OK;
  });
}

// The cell's format with its fallbacks; then the first conditional format
// holding the cell is evaluated and the format of the condition that holds
// merged in. A full pool gives the default record and NYX_E_POOLFULL.
HRESULT BookOps::GetEffectiveFormat(INT sheet, INT row, INT column, CellFormat** format) {
  if (format == nullptr) return E_INVALIDARG;
  *format = nullptr;
  return guarded([&] {
    if (row == -1 || column == -1) return E_ACCESSDENIED;
    const CellGrid* grid = gridOf(sheet);
    if (grid == nullptr) return E_ACCESSDENIED;
    CellFormat* base = effectiveFormat(*grid, row, column);
    *format = base;
    BookTables& book = tables();
    if (book.areaGroups == nullptr) return S_OK;
    const INT entry = book.areaGroups->EntryAt(sheet, row, column);
    if (entry < 0) return S_OK;
    void* chosen = nullptr;
    if (FAILED(book.areaGroups->Evaluate(entry, sheet, row, column, &chosen)) || chosen == nullptr) return S_OK;
    CellFormat* merged = ApplyFormatDescription(*base, *static_cast<const CellFormat*>(chosen), book, 0);
    if (merged == nullptr) {
      *format = &book.formats.defaultFormat();
      return NYX_E_POOLFULL;
    }
    *format = merged;
    return S_OK;
  });
}

// The own reference only: the record's address, 0 for none.
HRESULT BookOps::GetFormatWord(INT sheet, INT row, INT column, UINT_PTR* word) {
  if (word == nullptr) return E_INVALIDARG;
  *word = 0;
  return guarded([&] {
    const CellGrid* grid = gridOf(sheet);
    if (grid == nullptr) return E_ACCESSDENIED;
    const CellFormat* own = nullptr;
    if (column == -1) {
      CheckRow(row);
      if (const RowColInfo* record = grid->FindRowRecord(row)) own = record->format();
    } else if (row == -1) {
      CheckColumn(column);
      if (const RowColInfo* record = grid->FindColumnRecord(column)) own = record->format();
    } else {
      CheckRow(row);
      CheckColumn(column);
      if (const CellRecord* cell = grid->FindCellRecord(row, column)) own = cell->format();
    }
    *word = reinterpret_cast<UINT_PTR>(own);
    return S_OK;
  });
}

// The style of the first own format along cell, row and column; without
// one, or when that format names no style, the default style's name.
HRESULT BookOps::GetStyleName(INT sheet, INT row, INT column, const WCHAR** name) {
  if (name == nullptr) return E_INVALIDARG;
  *name = nullptr;
  return guarded([&] {
    const CellGrid* grid = gridOf(sheet);
    if (grid == nullptr) return E_FAIL;
    const CellFormat* found = effectiveFormat(*grid, row, column);
    const StyleRecord* style = found->style != nullptr ? found->style : tables().styles.normal();
    if (style == nullptr) return NYX_E_NOTFOUND;
    *name = style->name;
    return S_OK;
  });
}

}  // namespace nyxcore
