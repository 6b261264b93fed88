#pragma once

// CoreBook: one workbook. It owns its data layer and book tables, builds the
// calculation machinery around them through the calculation half's makers,
// and hands out the nested interfaces over its tables.
//
// Invariants:
//  1. The data layer is never replaced once set; Close releases it.
//  2. The nested interfaces live inside the book and forward their counts to
//     it; they are attached to the tables between Initialize and Close.
//  3. Close leaves every member null, so a second Close does nothing more.
//  4. m_registered is 1 exactly while the book is in its application's list.
//  5. Between Initialize and Close the external book table exists and its
//     entry 0 is a live link to the book itself.
//  6. Each grid has at most one sheet object, made on first demand and kept
//     (one reference) until Close, which ends it before the tables go; so what
//     a sheet object keeps (its query tables) lasts as long as the book.

#include <memory>
#include <unordered_map>

#include "sheet/core.h"
#include "sheet/core/book_interfaces.h"
#include "sheet/core/calc_services.h"

namespace nyxcore {

class CoreApplication;
class CellGrid;
class BookOps;

class CoreBook;
class BookLinkHost;

// The formula-holders interface nested in a book.
class FormulaHoldersInterface final : public INYX_FormulaHolders {
 public:
  explicit FormulaHoldersInterface(CoreBook* book) : m_book(book) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE WatchArea(const CellArea* area) override;
  HRESULT STDMETHODCALLTYPE CreateHolder(IUnknown* source, void** holder) override;
  HRESULT STDMETHODCALLTYPE DestroyHolder(void* holder) override;
  HRESULT STDMETHODCALLTYPE ReadHolder(void* holder, IUnknown** formula) override;

 private:
  CoreBook* m_book;
};

class CoreBook final : public INYX_CoreBook {
 public:
  CoreBook();
  ~CoreBook();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetId(INT* id) override;
  HRESULT STDMETHODCALLTYPE SetService(DWORD index, IUnknown* service) override;
  HRESULT STDMETHODCALLTYPE GetService(DWORD index, IUnknown** service) override;
  HRESULT STDMETHODCALLTYPE GetName(const WCHAR** name) override;
  HRESULT STDMETHODCALLTYPE SetName(const WCHAR* name) override;
  HRESULT STDMETHODCALLTYPE Reserved8(void*, void*, void*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetOwnerApplication(INYX_CoreApplication** application) override;
  HRESULT STDMETHODCALLTYPE AttachDataLayer(IQDataLayer* layer) override;
  HRESULT STDMETHODCALLTYPE GetDataLayer(IQDataLayer** layer) override;
  HRESULT STDMETHODCALLTYPE Initialize(IUnknown* host) override;
  HRESULT STDMETHODCALLTYPE InitializeAndRelink(void* ignored, IUnknown* host) override;
  HRESULT STDMETHODCALLTYPE Register() override;
  HRESULT STDMETHODCALLTYPE Close() override;
  HRESULT STDMETHODCALLTYPE GetHost(IUnknown** host) override;
  HRESULT STDMETHODCALLTYPE GetOperations(INYX_BookOps** operations) override;
  HRESULT STDMETHODCALLTYPE GetSheet(INT index, INYX_CoreSheet** sheet) override;
  HRESULT STDMETHODCALLTYPE GetSheetCount(INT* count) override;
  HRESULT STDMETHODCALLTYPE FindSheet(INYX_CoreSheet* sheet, INT* index) override;
  HRESULT STDMETHODCALLTYPE FindSheetById(INT id, INT* index) override;
  HRESULT STDMETHODCALLTYPE FindSheetByName(const WCHAR* name, INT* index) override;
  HRESULT STDMETHODCALLTYPE GetNumberFormats(INYX_BookNumberFormats** formats) override;
  HRESULT STDMETHODCALLTYPE GetStyles(INYX_BookStyles** styles) override;
  HRESULT STDMETHODCALLTYPE GetPalette(INYX_BookPalette** palette) override;
  HRESULT STDMETHODCALLTYPE Calculate() override;
  HRESULT STDMETHODCALLTYPE GetExternalBookList(INYX_ExternalBookList** list) override;
  HRESULT STDMETHODCALLTYPE AcceptVisitor(INT kind, IUnknown* visitor) override;
  HRESULT STDMETHODCALLTYPE UpdateLinksAndCalculate() override;
  HRESULT STDMETHODCALLTYPE SetAttachedObject(IUnknown* object) override;
  HRESULT STDMETHODCALLTYPE EnumerateCells(const CellArea* area, INYX_AreaEnumerator** cells) override;
  HRESULT STDMETHODCALLTYPE GetFormulaService(IUnknown** service) override;
  HRESULT STDMETHODCALLTYPE SetTag(INT tag) override;
  INT STDMETHODCALLTYPE GetTag() override { return m_tag; }
  void STDMETHODCALLTYPE DestroyBook() override;

  // Stores the application and its recorder; called once, by CreateBook.
  void AttachApplication(CoreApplication* application);
  // Hands the application's new host to the calculation.
  void NotifyHostChanged(INYX_CoreApplication* application);
  // Marks the change notifier changed without its notification (undo and
  // redo of a transaction that changed this book).
  void MarkChangedQuietly();

  // The name as stored ("" when none).
  const WCHAR* bookName() const;
  INT bookId() const;
  bool registered() const { return m_registered != 0; }
  IQDataLayer* dataLayer() const { return m_layer; }
  BookTables* tables() const { return m_tables; }
  VarMgr* varMgr() const { return m_varMgr; }
  SheetStructure* structure() const { return m_structure; }
  FormulaService* formulaService() const { return m_formulas; }
  // The sheet index of name (caseless; "" finds a missing name), -1 when none.
  INT findSheetByName(const WCHAR* name) const;
  // The one sheet object of grid (invariant 6), with a reference for the caller.
  HRESULT sheetObject(CellGrid* grid, INYX_CoreSheet** sheet);

 private:
  void loadCalcOptions();

  IQDataLayer* m_layer = nullptr;
  CoreApplication* m_application = nullptr;
  INYX_TransactionRecorder* m_recorder = nullptr;
  SheetStructure* m_structure = nullptr;
  VarMgr* m_varMgr = nullptr;
  FormulaService* m_formulas = nullptr;
  INT m_registered = 0;
  BookTables* m_tables = nullptr;
  IUnknown* m_host = nullptr;
  IUnknown* m_attached = nullptr;
  INYX_ExternalBookList* m_links = nullptr;
  BookOps* m_ops = nullptr;
  std::unique_ptr<ObjectSlots> m_services;
  INT m_tag = 0;
  std::unordered_map<const CellGrid*, INYX_CoreSheet*> m_sheetObjects;
  // What the calculation sees of the linked books; ends after the manager.
  std::unique_ptr<BookLinkHost> m_linkHost;
  BookStylesInterface m_styles{this};
  BookNumberFormatsInterface m_numberFormats{this};
  BookPaletteInterface m_palette{this};
  FormulaHoldersInterface m_holders{this};
};

struct AreaBounds;

// The walk EnumerateCells wraps: every stored cell of the bounds (all of the
// book when null) as a single-cell area on book 0; a clone starts again at the
// first cell.
InternalEnumerator* CreateCellCursor(const BookTables* tables, const AreaBounds* bounds);

// A new book (count 1) bound to application.
CoreBook* CreateCoreBook(CoreApplication* application);

}  // namespace nyxcore
