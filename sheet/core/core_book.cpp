#include "sheet/core/core_book.h"

#include "office/data_layer.h"
#include "sheet/core/book_init.h"
#include "sheet/core/book_name_table.h"
#include "sheet/core/book_ops.h"
#include "sheet/core/book_names.h"
#include "sheet/core/calc_ctrl.h"
#include "sheet/core/cell_enumeration.h"
#include "sheet/core/core_application.h"
#include "sheet/core/core_object.h"
#include "sheet/core/core_sheet.h"
#include "sheet/core/external_books.h"
#include "sheet/core/link_maintenance.h"

namespace nyxcore {
namespace {

constexpr INT kBookServiceSlots = 4;

// The book's cell walk as an area enumerator: each stop is a single-cell area
// on book 0. A clone starts again at the first cell.
class CellCursor final : public InternalEnumerator {
 public:
  explicit CellCursor(CellEnumerator* walker) : m_walker(walker) { refresh(); }
  ~CellCursor() { m_walker->Delete(); }

  void Reset() override {
    m_walker->Reset();
    refresh();
  }
  void Next() override {
    if (!m_valid) return;
    m_walker->Next();
    refresh();
  }
  const CellArea* Current() override { return m_valid ? &m_item : nullptr; }
  BYTE IsValid() override { return m_valid ? 1 : 0; }
  InternalEnumerator* Clone() override { return new CellCursor(m_walker->Clone()); }
  void Delete() override { delete this; }

 private:
  void refresh() {
    m_valid = m_walker->Valid() != 0;
    if (!m_valid) return;
    m_item = CellArea{};
    m_item.firstSheet = m_item.lastSheet = m_walker->sheet();
    m_item.firstRow = m_item.lastRow = m_walker->row();
    m_item.firstColumn = m_item.lastColumn = static_cast<WORD>(m_walker->column());
    m_item.kind = kAreaCell;
  }

  CellEnumerator* m_walker;
  CellArea m_item{};
  bool m_valid = false;
};

}  // namespace

// --- Formula holders -----------------------------------------------------------

HRESULT FormulaHoldersInterface::QueryInterface(REFIID iid, void** out) { return m_book->QueryInterface(iid, out); }
ULONG FormulaHoldersInterface::AddRef() { return m_book->AddRef(); }
ULONG FormulaHoldersInterface::Release() { return m_book->Release(); }

// Only the first sheet of a span is watched.
HRESULT FormulaHoldersInterface::WatchArea(const CellArea* area) {
  return guarded([&] {
    if (area == nullptr) raise(E_INVALIDARG);
    CellArea watched = *area;
    watched.lastSheet = watched.firstSheet;
    if (watched.kind == kAreaNone) return S_OK;
    VarMgr* notifier = m_book->varMgr();
    if (notifier == nullptr) raise(E_UNEXPECTED);
    if (watched.kind == kAreaCell)
      notifier->WatchCell(watched.firstSheet, watched.firstRow, watched.firstColumn);
    else
      notifier->WatchArea(watched);
    return S_OK;
  });
}

// A holder whose load fails is freed and the load's code returned: it would
// otherwise be handed out holding nothing, or what an earlier load left.
HRESULT FormulaHoldersInterface::CreateHolder(IUnknown* source, void** holder) {
  if (source == nullptr || holder == nullptr) return E_INVALIDARG;
  *holder = nullptr;
  return guarded([&] {
    FormulaService* formulas = m_book->formulaService();
    if (formulas == nullptr) raise(E_UNEXPECTED);
    std::unique_ptr<FormulaHolder> made(formulas->NewHolder());
    made->Load(source);
    made->Activate(1);
    *holder = made.release();
    return S_OK;
  });
}

HRESULT FormulaHoldersInterface::DestroyHolder(void* holder) {
  if (holder == nullptr) return E_INVALIDARG;
  return guarded([&] {
    std::unique_ptr<FormulaHolder> owned(static_cast<FormulaHolder*>(holder));
    owned->Activate(0);
    return S_OK;
  });
}

HRESULT FormulaHoldersInterface::ReadHolder(void* holder, IUnknown** formula) {
  if (holder == nullptr || formula == nullptr) return E_INVALIDARG;
  return guarded([&] {
    static_cast<FormulaHolder*>(holder)->Read(formula);
    return S_OK;
  });
}

InternalEnumerator* CreateCellCursor(const BookTables* tables, const AreaBounds* bounds) {
  return new CellCursor(CreateCellEnumerator(tables, bounds, CellWalk::kExisting));
}

CoreBook* CreateCoreBook(CoreApplication* application) {
  CoreBook* book = createCounted<CoreBook>();
  book->AttachApplication(application);
  return book;
}

CoreBook::CoreBook() = default;

CoreBook::~CoreBook() { DestroyBook(); }

// A book released without Close is closed here, so its tables and calculation
// objects are not lost.
void STDMETHODCALLTYPE CoreBook::DestroyBook() { Close(); }

HRESULT CoreBook::QueryInterface(REFIID iid, void** out) {
  if (out != nullptr && iid == IID_INYX_FormulaHolders) {
    *out = static_cast<INYX_FormulaHolders*>(&m_holders);
    AddRef();
    return S_OK;
  }
  return queryOne(this, IID_INYX_CoreBook, iid, out);
}
ULONG CoreBook::AddRef() { return addRefCounted(this); }
ULONG CoreBook::Release() { return releaseCounted(this); }

void CoreBook::AttachApplication(CoreApplication* application) {
  m_application = application;
  m_recorder = application != nullptr ? application->recorder() : nullptr;
}

void CoreBook::NotifyHostChanged(INYX_CoreApplication* application) {
  if (m_formulas != nullptr) m_formulas->AdoptHost(application);
  if (m_varMgr != nullptr) m_varMgr->calcCtrl().AdoptHost(application);
  loadCalcOptions();
}

// The controller's parameters from the application's settings; they stay as
// they were when the application has none.
void CoreBook::loadCalcOptions() {
  auto* controller = m_varMgr != nullptr ? dynamic_cast<BookCalcCtrl*>(&m_varMgr->calcCtrl()) : nullptr;
  if (controller != nullptr && m_application != nullptr) controller->LoadOptions(m_application);
}

void CoreBook::MarkChangedQuietly() {
  if (m_varMgr != nullptr) m_varMgr->MarkChanged(1);
}

const WCHAR* CoreBook::bookName() const { return m_tables != nullptr ? m_tables->name_.c_str() : u""; }
INT CoreBook::bookId() const { return m_tables != nullptr ? m_tables->id : -1; }

HRESULT CoreBook::GetId(INT* id) {
  if (id == nullptr) return E_INVALIDARG;
  *id = bookId();
  return S_OK;
}

HRESULT CoreBook::SetService(DWORD index, IUnknown* service) {
  return guarded([&] {
    if (m_services == nullptr) raise(E_UNEXPECTED);
    if (index >= static_cast<DWORD>(kBookServiceSlots)) raise(NYX_E_OUTOFRANGE);
    m_services->SetSlot(static_cast<INT>(index), service);
    return S_OK;
  });
}

HRESULT CoreBook::GetService(DWORD index, IUnknown** service) {
  return guarded([&] {
    if (service == nullptr) raise(E_INVALIDARG);
    *service = nullptr;
    if (m_services == nullptr) raise(E_UNEXPECTED);
    if (index >= static_cast<DWORD>(kBookServiceSlots)) raise(NYX_E_OUTOFRANGE);
    *service = m_services->GetSlot(static_cast<INT>(index));
    return *service != nullptr ? S_OK : E_FAIL;
  });
}

HRESULT CoreBook::GetName(const WCHAR** name) {
  return guarded([&] {
    if (name == nullptr) raise(E_INVALIDARG);
    *name = bookName();
    return S_OK;
  });
}

HRESULT CoreBook::SetName(const WCHAR* name) {
  return guarded([&] {
    if (name == nullptr) raise(E_INVALIDARG);
    if (m_tables == nullptr) raise(E_UNEXPECTED);
    if (m_application != nullptr) {
      CoreBook* holder = m_application->LookupBookByFileName(name);
      if (holder != nullptr && holder != this) raise(NYX_E_NAMEUSED);
    }
    m_tables->SetTablesName(name);
    return S_OK;
  });
}

HRESULT CoreBook::GetOwnerApplication(INYX_CoreApplication** application) {
  if (application == nullptr) return S_OK;
  *application = withReference(static_cast<INYX_CoreApplication*>(m_application));
  return S_OK;
}

HRESULT CoreBook::AttachDataLayer(IQDataLayer* layer) {
  if (m_layer != nullptr) return E_ACCESSDENIED;
  m_layer = withReference(layer);
  return S_OK;
}

HRESULT CoreBook::GetDataLayer(IQDataLayer** layer) {
  if (layer == nullptr) return E_INVALIDARG;
  *layer = withReference(m_layer);
  return m_layer != nullptr ? S_OK : E_FAIL;
}

HRESULT CoreBook::Initialize(IUnknown* host) {
  return guarded([&] {
    m_host = host;
    if (m_layer == nullptr) {
      HRESULT made = _qmx_CreateDataLayer(&m_layer);
      if (FAILED(made)) raise(made);
    }
    m_tables = CreateBookTables(m_layer);
    // A book keeps no undo steps of its loading; registering raises the limit.
    m_layer->SetOption(QMX_OPTION_UNDO_LIMIT, 0);
    m_styles.attach(m_tables);
    m_numberFormats.attach(m_tables);
    m_palette.attach(m_tables);
    const CalcHalfMakers& makers = calcHalfMakers();
    if (makers.makeSheetStructure != nullptr) m_structure = makers.makeSheetStructure(m_layer, m_tables);
    if (makers.makeVarMgr != nullptr) {
      m_linkHost = std::make_unique<BookLinkHost>(this, m_application);
      BookCalcArgs args{m_application, host, m_recorder, this, m_tables, m_layer, m_structure,
                        m_application != nullptr ? m_application->functionLibrary() : nullptr, m_linkHost.get()};
      m_varMgr = makers.makeVarMgr(args);
      if (makers.makeFormulaService != nullptr) m_formulas = makers.makeFormulaService(args);
    }
    RegisterBookListeners(m_structure, m_formulas, m_varMgr);
    loadCalcOptions();
    // The external book table; entry 0 is the book itself.
    m_links = CreateExternalBookList(this);
    INYX_ExternalBook* own = nullptr;
    HRESULT made = m_links->CreateEntry(kEntryLiveBook, &own, this);
    if (FAILED(made)) raise(made);
    made = m_links->Append(own, nullptr);
    own->Release();
    if (FAILED(made)) raise(made);
    m_ops = CreateBookOps(this);
    m_services = std::make_unique<ObjectSlots>(kBookServiceSlots);
    return S_OK;
  });
}

// A complete initialisation and relinking report success.
HRESULT CoreBook::InitializeAndRelink(void*, IUnknown* host) {
  HRESULT made = Initialize(host);
  if (FAILED(made)) return made;
  return guarded([&] {
    RelinkOpenBooks(this);
    return S_OK;
  });
}

HRESULT CoreBook::Register() {
  return guarded([&] {
    if (m_tables == nullptr) raise(E_UNEXPECTED);
    for (INT i = m_tables->sheetCount() - 1; i >= 0; --i)
      if (CellGrid* grid = GridOfSheet(m_tables, i)) grid->DropHold();
    if (m_application == nullptr) raise(E_UNEXPECTED);
    m_application->AddBook(this);
    m_registered = 1;
    return S_OK;
  });
}

HRESULT CoreBook::Close() {
  if (m_varMgr != nullptr) m_varMgr->DispatchCellChange(0, kBookClosing, 0, 0);
  if (m_registered != 0 && m_application != nullptr) m_application->RemoveBook(this);
  // Sheet objects held by callers outlive the book unbound (invariant 6).
  for (auto& [grid, sheet] : m_sheetObjects) {
    sheet->DestroySheet();
    sheet->Release();
  }
  m_sheetObjects.clear();
  if (m_linkHost != nullptr) m_linkHost->Detach();
  if (m_links != nullptr) {
    m_links->Clear();
    m_links->Release();
    m_links = nullptr;
  }
  // The operations object may outlive the book in a caller's hands; it
  // keeps no pointer into the book afterwards.
  if (m_ops != nullptr) {
    m_ops->Detach();
    m_ops->Release();
    m_ops = nullptr;
  }
  m_styles.attach(nullptr);
  m_numberFormats.attach(nullptr);
  m_palette.attach(nullptr);
  // The structure's listeners lean on the manager; the manager ends before
  // the cells whose variables it keeps; the converter last, as the tables may
  // still hold formula objects it made.
  delete m_structure;
  m_structure = nullptr;
  if (m_tables != nullptr)
    if (BookNameTable* names = BookNameTableOf(m_tables->names)) names->Attach(nullptr);
  delete m_varMgr;
  m_varMgr = nullptr;
  m_linkHost.reset();
  if (m_tables != nullptr) DestroyBookTables(m_tables);
  m_tables = nullptr;
  delete m_formulas;
  m_formulas = nullptr;
  m_host = nullptr;
  if (m_attached != nullptr) m_attached->Release();
  m_attached = nullptr;
  m_services.reset();
  if (m_layer != nullptr) m_layer->Release();
  m_layer = nullptr;
  m_registered = 0;
  return S_OK;
}

HRESULT CoreBook::GetHost(IUnknown** host) {
  if (host == nullptr) return E_INVALIDARG;
  *host = withReference(m_host);
  return m_host != nullptr ? S_OK : E_NOINTERFACE;
}

HRESULT CoreBook::GetOperations(INYX_BookOps** operations) {
  if (operations == nullptr) return E_INVALIDARG;
  *operations = withReference(static_cast<INYX_BookOps*>(m_ops));
  return m_ops != nullptr ? S_OK : E_NOINTERFACE;
}

HRESULT CoreBook::GetSheetCount(INT* count) {
  if (count == nullptr) return E_INVALIDARG;
  *count = m_tables != nullptr ? m_tables->sheetCount() : 0;
  return S_OK;
}

INT CoreBook::findSheetByName(const WCHAR* name) const {
  if (m_tables == nullptr) return -1;
  for (INT i = 0; i < m_tables->sheetCount(); ++i) {
    const SheetData* sheet = m_tables->sheetEntry(i).sheet;
    if (sheet != nullptr && compareNamesNoCase(sheet->name, name != nullptr ? name : u"") == 0) return i;
  }
  return -1;
}

HRESULT CoreBook::FindSheetById(INT id, INT* index) {
  return guarded([&] {
    if (index == nullptr) raise(E_INVALIDARG);
    *index = -1;
    if (m_tables != nullptr)
      for (INT i = 0; i < m_tables->sheetCount(); ++i) {
        const SheetData* sheet = m_tables->sheetEntry(i).sheet;
        if (sheet != nullptr && sheet->id == id) {
          *index = i;
          return S_OK;
        }
      }
    return NYX_E_NOTFOUND;
  });
}

HRESULT CoreBook::FindSheetByName(const WCHAR* name, INT* index) {
  return guarded([&] {
    if (index == nullptr) raise(E_INVALIDARG);
    *index = findSheetByName(name);
    return *index >= 0 ? S_OK : NYX_E_NOTFOUND;
  });
}

HRESULT CoreBook::GetNumberFormats(INYX_BookNumberFormats** formats) {
  if (formats == nullptr) return E_INVALIDARG;
  *formats = withReference(static_cast<INYX_BookNumberFormats*>(&m_numberFormats));
  return S_OK;
}

HRESULT CoreBook::GetStyles(INYX_BookStyles** styles) {
  if (styles == nullptr) return E_INVALIDARG;
  *styles = withReference(static_cast<INYX_BookStyles*>(&m_styles));
  return S_OK;
}

HRESULT CoreBook::GetPalette(INYX_BookPalette** palette) {
  if (palette == nullptr) return E_INVALIDARG;
  *palette = withReference(static_cast<INYX_BookPalette*>(&m_palette));
  return S_OK;
}

// The calculate command leaves no result out of date: what the pass only
// marked (lazy mode) is calculated too.
HRESULT CoreBook::Calculate() {
  return guarded([&] {
    if (m_varMgr == nullptr) return S_OK;
    m_varMgr->calcCtrl().CalculateNow();
    m_varMgr->BringAllUpToDate();
    return S_OK;
  });
}

HRESULT CoreBook::GetExternalBookList(INYX_ExternalBookList** list) {
  if (list == nullptr) return E_INVALIDARG;
  *list = withReference(m_links);
  return m_links != nullptr ? S_OK : E_FAIL;
}

HRESULT CoreBook::AcceptVisitor(INT kind, IUnknown* visitor) {
  if (kind == 1) return E_NOTIMPL;
  if (kind != 2 || visitor == nullptr) return E_INVALIDARG;
  INYX_BookVisitor* formulas = nullptr;
  if (FAILED(visitor->QueryInterface(IID_INYX_BookVisitor, reinterpret_cast<void**>(&formulas))) ||
      formulas == nullptr)
    return E_INVALIDARG;
  HRESULT result = guarded([&] {
    if (m_tables == nullptr) return S_OK;
    CellEnumerator* walk = CreateCellEnumerator(m_tables, nullptr, CellWalk::kWithContent);
    HRESULT shown = S_OK;
    for (; walk->Valid() != 0 && SUCCEEDED(shown); walk->Next()) {
      const CellRecord* cell = walk->Current();
      const DWORD flags = cell->flags();
      if ((flags & (frCell_HasFormula | frCell_ArrayFormula)) == 0) continue;
      if ((flags & frCell_ArrayFormula) != 0 && m_structure != nullptr) {
        // An array block is shown once, at its top-left cell.
        CellArea block{};
        if (m_structure->ArrayBlockAt(walk->sheet(), walk->row(), walk->column(), &block) &&
            (block.firstRow != walk->row() || block.firstColumn != walk->column()))
          continue;
      }
      shown = formulas->Visit(0, walk->sheet(), walk->row(), walk->column(), cell->content());
    }
    walk->Delete();
    return shown;
  });
  formulas->Release();
  return result;
}

HRESULT CoreBook::UpdateLinksAndCalculate() {
  // The book recalculates also when a link stayed unresolved (S_FALSE).
  const HRESULT updated = UpdateLinks(this);
  const HRESULT calculated = Calculate();
  return FAILED(updated) ? updated : FAILED(calculated) ? calculated : updated;
}

HRESULT CoreBook::SetAttachedObject(IUnknown* object) {
  IUnknown* old = m_attached;
  m_attached = withReference(object);
  if (old != nullptr) old->Release();
  return S_OK;
}

HRESULT CoreBook::EnumerateCells(const CellArea* area, INYX_AreaEnumerator** cells) {
  return guarded([&] {
    if (cells == nullptr) raise(E_INVALIDARG);
    *cells = nullptr;
    AreaBounds bounds{};
    if (area != nullptr) GetCellAreaBounds(*area, &bounds);
    InternalEnumerator* cursor = CreateCellCursor(m_tables, area != nullptr ? &bounds : nullptr);
    try {
      WrapEnumerator(cells, cursor);
    } catch (...) {
      cursor->Delete();
      throw;
    }
    return S_OK;
  });
}

HRESULT CoreBook::GetFormulaService(IUnknown** service) {
  if (service == nullptr) return S_OK;
  // TODO: the formula service object comes with the calculation half.
  *service = nullptr;
  return S_OK;
}

HRESULT CoreBook::SetTag(INT tag) {
  m_tag = tag;
  return S_OK;
}

HRESULT CoreBook::GetSheet(INT index, INYX_CoreSheet** sheet) {
  return guarded([&] {
    if (sheet == nullptr) raise(E_INVALIDARG);
    *sheet = nullptr;
    if (m_tables == nullptr || index < 0 || index >= m_tables->sheetCount()) raise(NYX_E_OUTOFRANGE);
    const SheetEntry entry = m_tables->sheetEntry(index);
    if (entry.sheet == nullptr || entry.sheet->kind != 1) return E_NOTIMPL;
    return sheetObject(GridOfSheet(m_tables, index), sheet);
  });
}

HRESULT CoreBook::sheetObject(CellGrid* grid, INYX_CoreSheet** sheet) {
  *sheet = nullptr;
  if (grid == nullptr) return E_FAIL;
  auto found = m_sheetObjects.find(grid);
  if (found == m_sheetObjects.end()) {
    INYX_CoreSheet* made = nullptr;
    const HRESULT result = MakeSheet(this, grid, &made);
    if (FAILED(result)) return result;
    try {
      found = m_sheetObjects.emplace(grid, made).first;
    } catch (...) {
      made->Release();
      throw;
    }
  }
  *sheet = withReference(found->second);
  return S_OK;
}

HRESULT CoreBook::FindSheet(INYX_CoreSheet* sheet, INT* index) {
  return guarded([&] {
    if (index == nullptr) raise(E_INVALIDARG);
    *index = -1;
    const CellGrid* grid = sheet != nullptr ? static_cast<CoreSheet*>(sheet)->grid() : nullptr;
    if (m_tables != nullptr && grid != nullptr) *index = m_tables->FindSheet(grid);
    return *index >= 0 ? S_OK : NYX_E_NOTFOUND;
  });
}

}  // namespace nyxcore
