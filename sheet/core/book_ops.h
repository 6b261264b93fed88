#pragma once

// BookOps: a book's operations object, the one entry through which other
// libraries change the book. Sheet and structure operations go to the area
// registry as coded records inside calculation batches; cell contents go
// through the cell grid; formats through the format pool.
//
// Invariants:
//  1. Every member is set once by the book and cleared together by Detach at
//     the book's Close; afterwards GetBook gives E_ACCESSDENIED and every
//     other operation E_ACCESSDENIED or E_UNEXPECTED, never a stale pointer.
//  2. Batched work runs inside CalcBatch, so the batch level after a slot
//     returns is the level before it, whatever the work threw.
//  3. A constant stored into many cells is one value holder shared by them.

#include "sheet/core.h"
#include "sheet/core/calc_services.h"
#include "sheet/core/cell_area.h"

namespace nyxcore {

class CoreBook;
class CellGrid;

// Holds one constant for the cells that share it. QueryInterface answers
// every interface id with the holder itself.
class CellValueHolder final : public INYX_ValueHolder {
 public:
  // Takes the token.
  explicit CellValueHolder(ExecToken* token) : m_token(token) {}
  ~CellValueHolder();
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  // The last release marks the count while the token goes, so a release
  // reached during that cannot free the holder twice.
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE SetToken(ExecToken* token) override;
  HRESULT STDMETHODCALLTYPE GetToken(ExecToken** token) override;
  HRESULT STDMETHODCALLTYPE TakeToken(ExecToken** token) override;

 private:
  ExecToken* m_token;
};

struct StyleRecord;

// What one format application writes: a record given whole (interned), or a
// description merged into each target's record; and the apply mode (0 set,
// 1 set keeping the target's borders, 2 reset to the default record, 4 the
// default record keeping the target's borders).
struct FormatChange {
  const CellFormat* given = nullptr;
  const CellFormat* description = nullptr;
  INT mode = 0;
};

class BookOps final : public INYX_BookOps {
 public:
  explicit BookOps(CoreBook* book);
  ~BookOps();
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  NYXCORE_COUNTED_UNKNOWN(BookOps)

  HRESULT STDMETHODCALLTYPE GetBook(INYX_CoreBook** book) override;
  HRESULT STDMETHODCALLTYPE GetSheet(INT index, INYX_CoreSheet** sheet) override;
  HRESULT STDMETHODCALLTYPE InsertSheet(INT position, INT ignored, INYX_CoreSheet** sheet) override;
  HRESULT STDMETHODCALLTYPE DeleteSheets(INT first, INT last) override;
  HRESULT STDMETHODCALLTYPE MoveSheets(INT first, INT last, INT offset) override;
  HRESULT STDMETHODCALLTYPE InsertCells(const CellArea* area, INT direction) override;
  HRESULT STDMETHODCALLTYPE DeleteCells(const CellArea* area, INT direction) override;
  HRESULT STDMETHODCALLTYPE AreaOperation80(const CellArea* area, INT rowOffset, INT columnOffset) override;
  HRESULT STDMETHODCALLTYPE MoveCells(const CellArea* area, INT rowOffset, INT columnOffset, INT ignored) override;
  HRESULT STDMETHODCALLTYPE AreaOperation96(const CellArea* area, INT a, INT b, INT c, INT d) override;
  HRESULT STDMETHODCALLTYPE CompileFormula(const WCHAR* text, const INT* context, IUnknown** formula) override;
  HRESULT STDMETHODCALLTYPE NewFormulaObject(IUnknown** formula) override;
  HRESULT STDMETHODCALLTYPE ParseReferences(const WCHAR* text, const INT* context, INYX_CoreUtility** list) override;
  HRESULT STDMETHODCALLTYPE AreasToText(INYX_CoreUtility* list, const INT* context, BSTR* text, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE BeginBatch() override;
  HRESULT STDMETHODCALLTYPE EndBatch() override;
  HRESULT STDMETHODCALLTYPE TrackArea(const CellArea* area, void** entry, INT privateEntry) override;
  HRESULT STDMETHODCALLTYPE ReleaseTrackedArea(void* entry) override;
  HRESULT STDMETHODCALLTYPE GetTrackedArea(void* entry, CellArea* area) override;
  HRESULT STDMETHODCALLTYPE GetCellValue(INT sheet, INT row, INT column, ExecToken** value) override;
  HRESULT STDMETHODCALLTYPE GetCellContent(INT sheet, INT row, INT column, IUnknown** formula, INT* inArray) override;
  HRESULT STDMETHODCALLTYPE GetCellFormulaText(INT sheet, INT row, INT column, BSTR* text, INT* inArray) override;
  HRESULT STDMETHODCALLTYPE SetCellContent(const CellArea* area, const ExecToken* value, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE SetCellFormula(const CellArea* area, IUnknown* source, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE FindArrayBlock(INT sheet, INT row, INT column, CellArea* area) override;
  HRESULT STDMETHODCALLTYPE GetArrayBlocksIn(const CellArea* area, INYX_CoreUtility** list) override;
  HRESULT STDMETHODCALLTYPE GetCellFormat(INT sheet, INT row, INT column, CellFormat** format, DWORD* masks) override;
  HRESULT STDMETHODCALLTYPE SetFormat(const CellArea* area, DWORD attributeMask, DWORD fontMask,
                                      const CellFormat* description) override;
  HRESULT STDMETHODCALLTYPE ResetFormats(const CellArea* area, INT keepBorders) override;
  HRESULT STDMETHODCALLTYPE GetEffectiveFormat(INT sheet, INT row, INT column, CellFormat** format) override;
  HRESULT STDMETHODCALLTYPE GetFormatWord(INT sheet, INT row, INT column, UINT_PTR* word) override;
  HRESULT STDMETHODCALLTYPE EvaluateAt(INT sheet, INT row, INT column, void** result) override;
  HRESULT STDMETHODCALLTYPE SetConditions(const CellArea* area, INT count, const NYX_Condition* conditions) override;
  HRESULT STDMETHODCALLTYPE GetConditionalFormatCount(INT* count) override;
  HRESULT STDMETHODCALLTYPE GetConditionalFormatAreas(INT index, INYX_AreaEnumerator** areas) override;
  HRESULT STDMETHODCALLTYPE GetStyleName(INT sheet, INT row, INT column, const WCHAR** name) override;
  HRESULT STDMETHODCALLTYPE ApplyStyle(const CellArea* area, const WCHAR* name) override;
  HRESULT STDMETHODCALLTYPE CaptureFormat(INT sheet, INT row, INT column, UINT_PTR* handle) override;
  HRESULT STDMETHODCALLTYPE ApplyFormatHandle(const CellArea* area, UINT_PTR handle, INT mode) override;
  HRESULT STDMETHODCALLTYPE GetNameCount(INT* count) override;
  HRESULT STDMETHODCALLTYPE AddName(INT defaultScope, const WCHAR* text, INT* index) override;
  HRESULT STDMETHODCALLTYPE GetNameText(INT index, BSTR* text) override;
  HRESULT STDMETHODCALLTYPE GetNameInfo(INT index, INT* scope, const WCHAR** name, DWORD* info) override;
  HRESULT STDMETHODCALLTYPE FindName(INT defaultScope, const WCHAR* text, DWORD flags, INT* index) override;
  HRESULT STDMETHODCALLTYPE DeleteName(INT index) override;
  HRESULT STDMETHODCALLTYPE GetNameFormula(INT index, IUnknown** formula) override;
  HRESULT STDMETHODCALLTYPE SetNameFormula(INT index, IUnknown* source) override;
  HRESULT STDMETHODCALLTYPE MakeReferenceToken(const CellArea* area, ExecToken** token) override;
  HRESULT STDMETHODCALLTYPE SetCellText(const CellArea* area, const WCHAR* text, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE CheckAreas(INYX_CoreUtility* list) override;
  void STDMETHODCALLTYPE DestroyOps() override;

  // Forgets the book and everything of it (the book's Close).
  void Detach();

  // The name table's lookup without splitting the text: S_OK when found,
  // S_FALSE and -1 when not.
  HRESULT FindNameIndex(INT scope, const WCHAR* text, DWORD flags, INT* index);

  // Empties the contents of the area's cells (formats stay); raises
  // NYX_E_ARRAYBLOCK when the area cuts an array block.
  void ClearContents(const CellArea& area);

 private:
  CalcCtrl& ctrl() const;
  BookTables& tables() const;
  SheetStructure& structure() const;
  FormulaService& converter() const;
  NameTable& names() const;
  AreaGroupList& conditionalFormats() const;
  // The name table's index of a name text, added when add is set.
  INT nameIndex(INT defaultScope, const WCHAR* text, bool add, DWORD flags);
  // The sheet's grid; null for a sheet without cell storage.
  CellGrid* gridOf(INT sheet) const;
  // Applies one structure record inside a batch.
  void applyBatched(const SheetOperation& operation);
  // Raises NYX_E_CELLSPUSHEDOFF when the block holds a cell with content.
  void vetoPushedOffCells(const CellArea& block) const;
  void storeConstant(const CellArea& area, const ExecToken* value);
  // The formula in every cell of the area (merged blocks: their top-left
  // cell only), each made relative to its cell.
  void storeFormula(const CellArea& area, IUnknown* formula);
  // The checks of an array formula over the area; raises their codes.
  void checkArrayArea(const CellArea& area);
  // One array formula over the block: the checks, clearing, every cell
  // made, the formula interned once for the block's top-left cell and its
  // record made by the change notifier.
  void storeArrayFormula(const CellArea& area, IUnknown* formula);
  CellFormat* effectiveFormat(const CellGrid& grid, INT row, INT column) const;
  // Format application by area kind (kind 0 raises E_INVALIDARG).
  void applyFormat(const CellArea& area, bool linesOnly, const FormatChange& change);
  void applyToCells(const CellArea& rect, const FormatChange& change);
  void applyToLines(const CellArea& area, bool rows, bool linesOnly, const FormatChange& change);
  void styleCells(const CellArea& rect, const StyleRecord& style, bool named);
  void styleLines(const CellArea& area, bool rows, const StyleRecord& style, bool named);
  // Calls visit(grid, sheet, row, column) for every cell of the rectangle on
  // sheets with storage, last row and column first.
  template <class Visit>
  void forEachCellDescending(const CellArea& rect, Visit visit) {
    for (INT sheet = rect.firstSheet; sheet <= rect.lastSheet; ++sheet) {
      CellGrid* grid = gridOf(sheet);
      if (grid == nullptr) continue;
      for (INT row = rect.lastRow; row >= rect.firstRow; --row)
        for (INT column = static_cast<SHORT>(rect.lastColumn); column >= static_cast<SHORT>(rect.firstColumn);
             --column)
          visit(*grid, sheet, row, column);
    }
  }
  // True for a cell of a merged block other than its top-left cell, which
  // alone keeps the block's contents.
  bool coveredByMergedBlock(INT sheet, INT row, INT column) const;

  CoreBook* m_book;
};

// A new operations object (count 1) over the book's members.
BookOps* CreateBookOps(CoreBook* book);

// A single cell whose last sheet is unset lies on its first sheet.
CellArea OneSheetCell(const CellArea& area);
// The area as a rectangle (open shapes span the whole sheet).
CellArea AreaAsRect(const CellArea& area);

// Reference-token flags the operations set: the two kind bits (cell, area)
// and the sheet and book parts.
inline constexpr DWORD kRefCellKind = 0x400000;
inline constexpr DWORD kRefAreaKind = 0x800000;
inline constexpr DWORD kRefKindBits = 0xC00000;
inline constexpr DWORD kRefSheetPart = 0x40000;
inline constexpr DWORD kRefBookPart = 0x80000;

// Fills a static reference token from an area: book word, first sheet, then
// the words and reference-kind bits by the area's kind; the header keeps its
// top byte and takes flags as its low 24 bits. Not a static reference: no
// change.
void MakeAreaToken(const CellArea& area, ExecToken* token, DWORD flags);

}  // namespace nyxcore
