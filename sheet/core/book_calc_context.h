#pragma once

// BookCalcContext: the door through which evaluation reaches a book's cells
// (INYX_BookCalcContext). Functions read cell values and the values of every
// cell of a reference through it, normalise any reference into a static
// one, and reach the formula service's text operations.
//
// Invariants:
//  1. Values handed out are borrowed: cells' own tokens, or the one #REF!
//     token the context makes at creation and destroys at its last release.
//  2. Own-book values are read straight from the grids while the
//     calculating word is 1; while it is 0 the cell is brought up to date
//     first (the controller's EnsureCalculated).
//  3. Without a variable manager (before the book links it, after close)
//     every cell reads empty and references of the bound form give E_FAIL.

#include "sheet/core/calc_ctrl.h"
#include "sheet/core/cell_area.h"

namespace nyxcore {

class BookVarMgr;
class FormulaCompiler;
class ReferenceDirectory;

// The area of a static reference (StRef cell or area; a name gives the
// empty area): kind 5 for a cell, 1 to 4 for areas with each pair ordered,
// kind 0 when a sheet is -1 or, outside offset form, a first row or column
// is -1. NYX_E_TOKEN_KIND for another token.
HRESULT StaticReferenceArea(const ExecToken* reference, CellArea* area);

class BookCalcContext final : public BookCalcContextBase {
 public:
  BookCalcContext();
  ~BookCalcContext() override;
  BookCalcContext(const BookCalcContext&) = delete;
  BookCalcContext& operator=(const BookCalcContext&) = delete;

  // The links the book fills in once it is initialised (null clears them).
  void SetVarMgr(BookVarMgr* mgr) { m_mgr = mgr; }
  void SetCompiler(FormulaCompiler* compiler, ReferenceDirectory* directory) {
    m_compiler = compiler;
    m_directory = directory;
  }
  BookVarMgr* varMgr() const { return m_mgr; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE CompileRangeText(const WCHAR* text, DWORD flags, INT sheet,
                                             IExecTokenVector** list) override;
  HRESULT STDMETHODCALLTYPE CompilePartText(const WCHAR* text, DWORD flags, INT sheet,
                                            IExecTokenVector** list) override;
  HRESULT STDMETHODCALLTYPE RangeText(IExecTokenVector* list, DWORD flags, BSTR* text) override;
  HRESULT STDMETHODCALLTYPE RecogniseConstant(const WCHAR* text, LONG* hint, ExecToken** value) override;
  HRESULT STDMETHODCALLTYPE GetCellValue(INT book, INT sheet, INT row, INT column, ExecToken** value,
                                         UINT_PTR extra) override;
  HRESULT STDMETHODCALLTYPE ReferenceValue(const ExecToken* reference, ExecToken** value, UINT_PTR extra) override;
  HRESULT STDMETHODCALLTYPE ReferenceValues(const ExecToken* reference, IExecTokenVector** values,
                                            INT existingOnly) override;
  HRESULT STDMETHODCALLTYPE NormaliseReference(const ExecToken* reference, ExecToken** normalised,
                                               INT expand) override;
  HRESULT STDMETHODCALLTYPE SheetFlag(INT sheet, BYTE* flag) override;
  HRESULT STDMETHODCALLTYPE RowShown(INT sheet, INT row, BYTE* shown) override;
  HRESULT STDMETHODCALLTYPE IsSubtotalCell(INT sheet, INT row, INT column, BYTE* subtotal) override;
  HRESULT STDMETHODCALLTYPE GetSheetLimits(INT* rows, INT* columns) override;
  HRESULT STDMETHODCALLTYPE ApplyCellFormat(const CellArea* area, const DWORD* attributes,
                                            const void* record) override;
  HRESULT STDMETHODCALLTYPE CellText(const ExecToken* reference, ExecToken** text) override;

  // The area a reference stands for, with its 24 flags; expand turns any
  // area but kind 0 into an explicit rectangle (kind 4).
  HRESULT AreaOf(const ExecToken* reference, DWORD* flags, CellArea* area, bool expand);
  // The context's #REF! token (invariant 1).
  ExecToken* refError() const { return m_ref; }

 private:
  HRESULT compileText(const WCHAR* text, DWORD flags, INT sheet, IExecTokenVector** list, bool part);
  HRESULT ownCellValue(INT sheet, INT row, INT column, ExecToken** value);
  // The external book table's entry of book (a reference), null when none.
  INYX_ExternalBook* linkedEntry(INT book) const;

  LONG m_refs = 1;
  ExecToken* m_ref = nullptr;
  BookVarMgr* m_mgr = nullptr;
  FormulaCompiler* m_compiler = nullptr;
  ReferenceDirectory* m_directory = nullptr;
};

}  // namespace nyxcore
