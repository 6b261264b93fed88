#include "sheet/core/book_calc_context.h"

#include <algorithm>
#include <cstring>

#include "sheet/core/cell_enumeration.h"
#include "sheet/core/cell_grid.h"
#include "sheet/core/formula_compile.h"
#include "sheet/core/formula_executor.h"
#include "sheet/core/formula_text.h"
#include "sheet/core/var_mgr.h"

namespace nyxcore {

namespace {

constexpr LONG kSubtotalFunction = 124;

CellArea emptyArea() { return CellArea{0, -1, -1, -1, 0xFFFF, 0, -1, 0xFFFF, 0, kAreaNone}; }

void* variableOf(const ExecToken* token) {
  void* object = nullptr;
  std::memcpy(&object, reinterpret_cast<const unsigned char*>(token) + kTokenBody, sizeof object);
  return object;
}

}  // namespace

HRESULT StaticReferenceArea(const ExecToken* reference, CellArea* area) {
  if (reference == nullptr || area == nullptr) return NYX_E_TOKEN_KIND;
  if ((reference->header & kTokenTypeMask) != kTokenTypeStRef) return NYX_E_TOKEN_KIND;
  const DWORD flags = reference->header & kTokenPayloadMask;
  const bool offsets = (flags & kRefRelative) != 0;
  *area = emptyArea();
  switch (flags & kRefKindMask) {
    case kRefKindCell: {
      const INT sheet = TokenWord(reference, kStRefFirstSheet);
      const INT row = TokenWord(reference, kStRefFirstRow);
      const INT column = TokenWord(reference, kStRefFirstColumn);
      *area = CellArea{TokenWord(reference, kStRefBook), sheet, sheet, row, static_cast<WORD>(column), 0, row,
                       static_cast<WORD>(column), 0, kAreaCell};
      if (sheet == -1 || (!offsets && (row == -1 || column == -1))) area->kind = kAreaNone;
      return S_OK;
    }
    case kRefKindArea: {
      INT s1 = TokenWord(reference, kStRefFirstSheet), s2 = TokenWord(reference, kStRefLastSheet);
      INT r1 = TokenWord(reference, kStRefFirstRow), r2 = TokenWord(reference, kStRefLastRow);
      SHORT c1 = static_cast<SHORT>(TokenWord(reference, kStRefFirstColumn));
      SHORT c2 = static_cast<SHORT>(TokenWord(reference, kStRefLastColumn));
      if (s1 > s2) std::swap(s1, s2);
      const bool rows = (flags & kRefWholeRows) != 0, columns = (flags & kRefWholeColumns) != 0;
      INT kind = kAreaRect;
      if (rows && columns) {
        kind = kAreaSheets, r1 = 0, r2 = -1, c1 = 0, c2 = -1;
      } else if (rows) {
        if (r1 > r2) std::swap(r1, r2);
        kind = kAreaRows, c1 = 0, c2 = -1;
      } else if (columns) {
        if (c1 > c2) std::swap(c1, c2);
        kind = kAreaColumns, r1 = 0, r2 = -1;
      } else {
        if (r1 > r2) std::swap(r1, r2);
        if (c1 > c2) std::swap(c1, c2);
      }
      *area = CellArea{TokenWord(reference, kStRefBook), s1, s2, r1, static_cast<WORD>(c1), 0, r2,
                       static_cast<WORD>(c2), 0, kind};
      if (s1 == -1 || s2 == -1 || (!offsets && (r1 == -1 || c1 == -1))) area->kind = kAreaNone;
      return S_OK;
    }
    default:
      return S_OK;  // a name: the empty area of book 0
  }
}

BookCalcContext::BookCalcContext() { m_ref = NewErrorToken(kTokenErrorRef); }

BookCalcContext::~BookCalcContext() {
  if (m_ref != nullptr) DestroyExecToken(m_ref);
}

HRESULT BookCalcContext::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  if (iid == IID_INYX_BookCalcContext || iid == IID_IUnknown) {
    *out = static_cast<INYX_BookCalcContext*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG BookCalcContext::AddRef() { return static_cast<ULONG>(++m_refs); }

ULONG BookCalcContext::Release() {
  const LONG left = --m_refs;
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

// --- Text operations -------------------------------------------------------------

HRESULT BookCalcContext::compileText(const WCHAR* text, DWORD flags, INT sheet, IExecTokenVector** list,
                                     bool part) {
  if (list == nullptr || text == nullptr) return E_INVALIDARG;
  *list = nullptr;
  if (m_compiler == nullptr) return E_NOTIMPL;
  return guarded([&] {
    FormulaContext context = ContextFromFlags(flags);
    if (sheet >= 0) context.sheet = sheet;
    *list = part ? m_compiler->CompilePart(text, context) : m_compiler->CompileRangeList(text, context);
    return S_OK;
  });
}

HRESULT BookCalcContext::CompileRangeText(const WCHAR* text, DWORD flags, INT sheet, IExecTokenVector** list) {
  return compileText(text, flags, sheet, list, false);
}

HRESULT BookCalcContext::CompilePartText(const WCHAR* text, DWORD flags, INT sheet, IExecTokenVector** list) {
  return compileText(text, flags, sheet, list, true);
}

HRESULT BookCalcContext::RangeText(IExecTokenVector* list, DWORD flags, BSTR* text) {
  if (list == nullptr || text == nullptr) return E_INVALIDARG;
  *text = nullptr;
  if (m_directory == nullptr) return E_NOTIMPL;
  return guarded([&] {
    const std::u16string made = RangeListText(m_directory, list, ContextFromFlags(flags), nullptr);
    *text = SysAllocString(made.c_str());
    if (*text == nullptr) raise(E_OUTOFMEMORY);
    return S_OK;
  });
}

HRESULT BookCalcContext::RecogniseConstant(const WCHAR* text, LONG* hint, ExecToken** value) {
  if (text == nullptr || value == nullptr) return E_INVALIDARG;
  *value = nullptr;
  if (m_compiler == nullptr) return E_NOTIMPL;
  return guarded([&] {
    *value = m_compiler->RecogniseConstant(text, hint);
    return S_OK;
  });
}

// --- Values ------------------------------------------------------------------------

HRESULT BookCalcContext::GetCellValue(INT book, INT sheet, INT row, INT column, ExecToken** value, UINT_PTR) {
  if (value == nullptr) return E_INVALIDARG;
  *value = nullptr;
  if (book == -1 || sheet == -1 || row == -1 || column == -1) {
    *value = m_ref;
    return S_OK;
  }
  if (book != 0) {
    // An open linked book gives the value; a closed one the value its entry
    // of the external book table keeps (cached or read from its file); a
    // book the table does not hold #REF!.
    BookVarMgr* other = m_mgr != nullptr && m_mgr->links() != nullptr ? m_mgr->links()->LinkedVarMgr(book) : nullptr;
    if (other != nullptr && other->context() != nullptr && other->context() != this)
      return other->context()->GetCellValue(0, sheet, row, column, value, 0);
    INYX_ExternalBook* entry = linkedEntry(book);
    if (entry == nullptr) {
      *value = m_ref;
      return S_OK;
    }
    // A link whose file is missing still answers what its cache kept.
    const HRESULT hr = entry->GetCellValue(sheet, row, column, value);
    entry->Release();
    if (FAILED(hr) && *value == nullptr) *value = m_ref;
    return S_OK;
  }
  return ownCellValue(sheet, row, column, value);
}

INYX_ExternalBook* BookCalcContext::linkedEntry(INT book) const {
  INYX_CoreBook* own = m_mgr != nullptr ? m_mgr->book() : nullptr;
  INYX_ExternalBookList* table = nullptr;
  if (own == nullptr || FAILED(own->GetExternalBookList(&table)) || table == nullptr) return nullptr;
  INYX_ExternalBook* entry = nullptr;
  if (FAILED(table->GetEntry(book, &entry))) entry = nullptr;
  table->Release();
  return entry;
}

namespace {

// The value of a cell record as evaluation reads it: a formula cell's stored
// result, else the constant its content holds (borrowed).
ExecToken* recordValue(const CellRecord* cell) {
  if ((cell->flags() & (frCell_HasFormula | frCell_ArrayFormula)) != 0) return cell->m_pResValue;
  IUnknown* content = cell->content();
  if (content == nullptr) return nullptr;
  INYX_ValueHolder* holder = nullptr;
  ExecToken* value = nullptr;
  if (SUCCEEDED(content->QueryInterface(IID_INYX_ValueHolder, reinterpret_cast<void**>(&holder))) &&
      holder != nullptr) {
    holder->GetToken(&value);
    holder->Release();
  }
  return value;
}

}  // namespace

HRESULT BookCalcContext::ownCellValue(INT sheet, INT row, INT column, ExecToken** value) {
  if (m_mgr == nullptr) return S_OK;
  if (calculating == 0) {
    const HRESULT hr = guarded([&] {
      if (CalcVariable* variable = m_mgr->FindCellVar(0, sheet, row, column))
        m_mgr->controller().EnsureCalculated(variable);
      return S_OK;
    });
    if (FAILED(hr)) return hr;
  }
  const CellGrid* grid = GridOfSheet(m_mgr->tables(), sheet);
  if (grid == nullptr || row < 0 || row >= grid->rowCount()) return S_OK;
  const CellRecord* cell = grid->FindCellRecord(row, static_cast<SHORT>(column));
  if (cell != nullptr) *value = recordValue(cell);
  return S_OK;
}

HRESULT BookCalcContext::ReferenceValue(const ExecToken* reference, ExecToken** value, UINT_PTR extra) {
  if (value == nullptr) return E_INVALIDARG;
  *value = nullptr;
  DWORD flags = 0;
  CellArea area{};
  const HRESULT hr = AreaOf(reference, &flags, &area, false);
  if (FAILED(hr)) return hr;
  if ((flags & kRefKindMask) == kRefKindName) return E_INVALIDARG;
  if ((flags & kRefKindMask) == kRefKindArea || area.kind == kAreaNone) {
    *value = m_ref;
    return S_OK;
  }
  return GetCellValue(area.book, area.firstSheet, area.firstRow, static_cast<SHORT>(area.firstColumn), value, extra);
}

HRESULT BookCalcContext::ReferenceValues(const ExecToken* reference, IExecTokenVector** values, INT existingOnly) {
  if (values == nullptr) return E_INVALIDARG;
  *values = nullptr;
  DWORD flags = 0;
  CellArea area{};
  HRESULT hr = AreaOf(reference, &flags, &area, true);
  if (FAILED(hr)) return hr;
  if (area.kind == kAreaNone) return S_FALSE;
  IExecTokenVector* list = nullptr;
  hr = CreateExecTokenVector(kTokenListValues, &list);
  if (FAILED(hr)) return hr;
  const INT firstColumn = static_cast<SHORT>(area.firstColumn);
  const INT lastColumn = static_cast<SHORT>(area.lastColumn);
  const bool own = area.book == 0 && m_mgr != nullptr;
  for (INT sheet = area.firstSheet; sheet <= area.lastSheet && SUCCEEDED(hr); ++sheet) {
    const CellGrid* grid = own ? GridOfSheet(m_mgr->tables(), sheet) : nullptr;
    if (own && calculating != 0) {
      // While calculating, the grid is read straight: one row vector per
      // row, cells by index; with existing-only set the rows and columns
      // past the grid's ends are never visited.
      const INT rowEnd = grid != nullptr ? grid->rowCount() : 0;
      const INT lastRow = existingOnly != 0 ? std::min(area.lastRow, rowEnd - 1) : area.lastRow;
      for (INT row = area.firstRow; row <= lastRow && SUCCEEDED(hr); ++row) {
        const AtomVector* cells = row < rowEnd ? grid->rowCells(row) : nullptr;
        const INT cellEnd = cells != nullptr ? cells->size() : 0;
        const INT last = existingOnly != 0 ? std::min(lastColumn, cellEnd - 1) : lastColumn;
        for (INT column = firstColumn; column <= last && SUCCEEDED(hr); ++column) {
          const auto* cell = column < cellEnd ? static_cast<const CellRecord*>(cells->at(column)) : nullptr;
          if (cell == nullptr && existingOnly != 0) continue;
          hr = list->AppendValue(reinterpret_cast<UINT_PTR>(cell != nullptr ? recordValue(cell) : nullptr));
        }
      }
      continue;
    }
    if (existingOnly != 0 && area.book == 0) {
      if (grid == nullptr) continue;
      const INT lastRow = std::min(area.lastRow, grid->rowCount() - 1);
      for (INT row = area.firstRow; row <= lastRow && SUCCEEDED(hr); ++row) {
        const AtomVector* cells = grid->rowCells(row);
        if (cells == nullptr) continue;
        const INT last = std::min(lastColumn, cells->size() - 1);
        for (INT column = firstColumn; column <= last; ++column) {
          if (cells->at(column) == nullptr) continue;
          ExecToken* value = nullptr;
          hr = ownCellValue(sheet, row, column, &value);
          if (FAILED(hr)) break;
          hr = list->AppendValue(reinterpret_cast<UINT_PTR>(value));
          if (FAILED(hr)) break;
        }
      }
      continue;
    }
    for (INT row = area.firstRow; row <= area.lastRow && SUCCEEDED(hr); ++row)
      for (INT column = firstColumn; column <= lastColumn; ++column) {
        ExecToken* value = nullptr;
        hr = GetCellValue(area.book, sheet, row, column, &value, 0);
        if (FAILED(hr)) break;
        hr = list->AppendValue(reinterpret_cast<UINT_PTR>(value));
        if (FAILED(hr)) break;
      }
  }
  if (FAILED(hr)) {
    list->Release();
    return hr;
  }
  *values = list;
  return S_OK;
}

HRESULT BookCalcContext::NormaliseReference(const ExecToken* reference, ExecToken** normalised, INT expand) {
  if (normalised == nullptr) return E_INVALIDARG;
  *normalised = nullptr;
  DWORD flags = 0;
  CellArea area{};
  HRESULT hr = AreaOf(reference, &flags, &area, expand != 0);
  if (FAILED(hr)) return hr;
  ExecToken* made = nullptr;
  hr = CreateStRefToken(flags, &made);
  if (FAILED(hr)) return hr;
  const INT words[7] = {area.book,     area.firstSheet, area.lastSheet, area.firstRow, area.lastRow,
                        static_cast<SHORT>(area.firstColumn), static_cast<SHORT>(area.lastColumn)};
  for (int i = 0; i < 7; ++i) SetTokenWord(made, kStRefBook + 4 * static_cast<std::size_t>(i), words[i]);
  *normalised = made;
  return S_OK;
}

HRESULT BookCalcContext::AreaOf(const ExecToken* reference, DWORD* flags, CellArea* area, bool expand) {
  if (reference == nullptr || flags == nullptr || area == nullptr) return NYX_E_TOKEN_KIND;
  const DWORD type = reference->header & kTokenTypeMask;
  if (type != kTokenTypeRtRef && type != kTokenTypeStRef) return NYX_E_TOKEN_KIND;
  *flags = reference->header & kTokenPayloadMask;
  *area = emptyArea();
  if (type == kTokenTypeStRef) {
    const HRESULT hr = StaticReferenceArea(reference, area);
    if (FAILED(hr)) return hr;
  } else {
    const DWORD sub = *flags & kRefKindMask;
    if (sub != kRefKindCell && sub != kRefKindArea) return NYX_E_TOKEN_KIND;
    auto* variable = static_cast<CalcVariable*>(variableOf(reference));
    if (m_mgr == nullptr || variable == nullptr) return E_FAIL;
    const HRESULT hr = guarded([&] {
      if (sub == kRefKindCell) {
        INT book = 0, sheet = 0, row = 0, column = 0;
        m_mgr->GetCellVarPos(variable, &book, &sheet, &row, &column);
        *area = CellArea{book, sheet, sheet, row, static_cast<WORD>(column), 0, row, static_cast<WORD>(column), 0,
                         kAreaCell};
        if (sheet == -1 || row == -1 || column == -1) area->kind = kAreaNone;
      } else {
        m_mgr->GetRegionArea(variable, area);
      }
      return S_OK;
    });
    if (FAILED(hr)) return hr;
  }
  if (expand && area->kind != kAreaNone) ExpandAreaToRect(area, kSheetRows, kSheetColumns);
  return S_OK;
}

// --- Sheet questions ---------------------------------------------------------------

HRESULT BookCalcContext::SheetFlag(INT sheet, BYTE* flag) {
  if (flag == nullptr) return E_INVALIDARG;
  *flag = 0;
  // The sheet property word belongs to the sheet object, which the context
  // does not reach yet: no sheet is marked.
  if (m_mgr == nullptr || GridOfSheet(m_mgr->tables(), sheet) == nullptr) return E_INVALIDARG;
  return S_OK;
}

HRESULT BookCalcContext::RowShown(INT sheet, INT row, BYTE* shown) {
  if (shown == nullptr) return E_INVALIDARG;
  *shown = 1;
  const CellGrid* grid = m_mgr != nullptr ? GridOfSheet(m_mgr->tables(), sheet) : nullptr;
  if (grid == nullptr) return E_INVALIDARG;
  if (row >= 0 && row < grid->rowRecordCount())
    if (const RowColInfo* info = grid->FindRowRecord(row)) *shown = (info->flags() & RowColInfo::kHidden) == 0 ? 1 : 0;
  return S_OK;
}

HRESULT BookCalcContext::IsSubtotalCell(INT sheet, INT row, INT column, BYTE* subtotal) {
  if (subtotal == nullptr) return E_INVALIDARG;
  *subtotal = 0;
  const CellGrid* grid = m_mgr != nullptr ? GridOfSheet(m_mgr->tables(), sheet) : nullptr;
  if (grid == nullptr) return E_INVALIDARG;
  const CellRecord* cell = grid->FindCellRecord(row, static_cast<SHORT>(column));
  if (cell == nullptr || (cell->flags() & frCell_HasFormula) == 0) return S_OK;
  IExecTokenVector* tokens = FormulaTokensOf(cell->content());
  if (tokens == nullptr) return S_OK;
  LONG count = 0;
  if (FAILED(tokens->GetCount(&count))) return S_OK;
  for (LONG i = 0; i < count; ++i) {
    ExecToken* token = nullptr;
    if (SUCCEEDED(tokens->GetToken(i, &token)) && token != nullptr &&
        (token->header & kTokenTypeMask) == kTokenTypeFunction && TokenWord(token, kTokenBody) == kSubtotalFunction) {
      *subtotal = 1;
      break;
    }
  }
  return S_OK;
}

HRESULT BookCalcContext::GetSheetLimits(INT* rows, INT* columns) {
  if (rows == nullptr || columns == nullptr) return E_INVALIDARG;
  *rows = kSheetRows;
  *columns = kSheetColumns;
  return S_OK;
}

HRESULT BookCalcContext::ApplyCellFormat(const CellArea*, const DWORD*, const void*) {
  // Formats are the book operations' business; the answer is S_OK whatever
  // they say.
  return S_OK;
}

HRESULT BookCalcContext::CellText(const ExecToken* reference, ExecToken** text) {
  if (text == nullptr) return E_INVALIDARG;
  *text = nullptr;
  if (reference == nullptr || (reference->header & kTokenTypeMask) != kTokenTypeStRef ||
      (reference->header & kRefKindMask) != kRefKindCell)
    return NYX_E_TOKEN_KIND;
  if (TokenWord(reference, kStRefFirstSheet) < 0 || TokenWord(reference, kStRefFirstRow) < 0 ||
      TokenWord(reference, kStRefFirstColumn) < 0 || TokenWord(reference, kStRefFirstRow) >= kSheetRows ||
      TokenWord(reference, kStRefFirstColumn) >= kSheetColumns)
    return NYX_E_TOKEN_KIND;
  // Other books, and the shown text of own cells (which needs the book's
  // number formats), are not reached from here yet.
  return E_NOTIMPL;
}

}  // namespace nyxcore
