#include "sheet/core/book_init.h"

#include <memory>
#include <vector>

#include "sheet/core/book_calc_context.h"
#include "sheet/core/book_name_table.h"
#include "sheet/core/book_tables.h"
#include "sheet/core/calc_ctrl.h"
#include "sheet/core/calc_walkers.h"
#include "sheet/core/core_book.h"
#include "sheet/core/core_object.h"
#include "sheet/core/external_books.h"
#include "sheet/core/formula_binding.h"
#include "sheet/core/formula_bindings.h"
#include "sheet/core/formula_compile.h"
#include "sheet/core/formula_executor.h"
#include "sheet/core/formula_refs.h"
#include "sheet/core/formula_service.h"
#include "sheet/core/formula_text.h"
#include "sheet/core/sheet_op_checks.h"
#include "sheet/core/sheet_structure.h"
#include "sheet/core/var_mgr.h"

namespace nyxcore {
namespace {

// A formula read from typed text: its static tokens as compiled at the cell
// it was typed into, so it can be interned for any other cell.
class TypedFormula final : public INYX_BoundFormula {
 public:
  TypedFormula(IExecTokenVector* tokens, INT row, INT column) : m_tokens(tokens), m_row(row), m_column(column) {
    m_tokens->AddRef();
  }
  ~TypedFormula() { m_tokens->Release(); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid == IID_INYX_BoundFormula || iid == IID_IUnknown) {
      *out = static_cast<INYX_BoundFormula*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  NYXCORE_COUNTED_UNKNOWN(TypedFormula)
  IExecTokenVector* STDMETHODCALLTYPE Tokens() override { return m_tokens; }
  INT row() const { return m_row; }
  INT column() const { return m_column; }

 private:
  IExecTokenVector* m_tokens;
  INT m_row;
  INT m_column;
};

struct VectorRelease {
  void operator()(IExecTokenVector* tokens) const { tokens->Release(); }
};
using VectorHold = std::unique_ptr<IExecTokenVector, VectorRelease>;

// The book's formula service: the compile, text and name operations of
// BookFormulaService, and the cell input road over the book's manager.
class CellFormulaService final : public FormulaService {
 public:
  CellFormulaService(const BookCalcArgs& args, BookVarMgr* mgr) : m_service(args), m_tables(args.tables), m_mgr(mgr) {
    if (m_mgr != nullptr)
      static_cast<BookCalcContext*>(m_mgr->context())->SetCompiler(&m_service.compiler(), &m_service.directory());
  }
  // The manager, which owns the context, has ended by now (CoreBook::Close).
  ~CellFormulaService() override = default;

  void AdoptHost(INYX_CoreApplication* application) override { m_service.AdoptHost(application); }
  FormulaHolder* NewHolder() override { return m_service.NewHolder(); }
  IExecTokenVector* CompileReferences(const WCHAR* text, const INT* context) override {
    return m_service.CompileReferences(text, context);
  }
  BSTR ReferencesText(IExecTokenVector* tokens, const INT* context, DWORD flags) override {
    return m_service.ReferencesText(tokens, context, flags);
  }
  void SplitName(const WCHAR* text, INT* scope, BSTR* name) override { m_service.SplitName(text, scope, name); }
  BSTR ComposeName(INT scope, const WCHAR* name) override { return m_service.ComposeName(scope, name); }

  // Compiled as seen from the cell; a formula keeps its static tokens.
  CellInput ParseCellInput(const WCHAR* text, DWORD flags, INT sheet, INT row, INT column) override {
    (void)flags;
    if (text == nullptr) raise(E_INVALIDARG);
    CompileResult result;
    m_service.compiler().CompileText(text, FormulaContext{0, sheetId(sheet), row, column}, &result, nullptr);
    CellInput input;
    if (result.formula == 1 && result.tokens != nullptr) {
      mapSheets(result.tokens, true);
      input.formula = static_cast<INYX_BoundFormula*>(createCounted<TypedFormula>(result.tokens, row, column));
    } else {
      input.constant = result.constant;
      result.constant = nullptr;
    }
    return input;
  }

  // A copy of the formula's tokens moved from the cell it was typed into to
  // this one, bound to the manager's variables.
  IUnknown* InternForCell(IUnknown* formula, INT sheet, INT row, INT column, bool* external) override {
    (void)sheet;
    if (m_mgr == nullptr) raise(E_UNEXPECTED);
    IExecTokenVector* tokens = FormulaTokensOf(formula);
    if (tokens == nullptr) raise(E_INVALIDARG);
    INYX_BoundFormula* face = nullptr;
    formula->QueryInterface(IID_INYX_BoundFormula, reinterpret_cast<void**>(&face));
    auto* typed = dynamic_cast<TypedFormula*>(face);
    VectorHold moved;
    if (typed != nullptr && (typed->row() != row || typed->column() != column)) {
      IExecTokenVector* copy = nullptr;
      HRESULT made = CloneExecTokenVector(tokens, kTokenListOwning, &copy);
      if (FAILED(made)) {
        face->Release();
        raise(made);
      }
      moved.reset(copy);
      made = ShiftReferences(copy, row - typed->row(), column - typed->column());
      if (FAILED(made)) {
        face->Release();
        raise(made);
      }
      tokens = copy;
    }
    if (face != nullptr) face->Release();
    FormulaBinder binder(*m_mgr, m_mgr->library(), m_mgr->context());
    bool other = false;
    VectorHold bound(binder.BindVector(tokens, &other));
    if (external != nullptr) *external = other;
    return static_cast<INYX_BoundFormula*>(createCounted<BoundFormula>(bound.get()));
  }

  // Compiled in the context (flags, sheet, row, column); a constant comes
  // back as a formula of its one token.
  IUnknown* CompileFormulaText(const WCHAR* text, const INT* context) override {
    if (text == nullptr || context == nullptr) raise(E_INVALIDARG);
    CompileResult result;
    m_service.compiler().CompileText(text, FormulaContext{static_cast<DWORD>(context[0]), sheetId(context[1]), context[2], context[3]},
                                     &result, nullptr);
    if (result.formula == 1 && result.tokens != nullptr) {
      mapSheets(result.tokens, true);
      return static_cast<INYX_BoundFormula*>(createCounted<TypedFormula>(result.tokens, context[2], context[3]));
    }
    VectorHold tokens(newVector());
    if (result.constant != nullptr) {
      if (FAILED(tokens->AppendToken(result.constant))) raise(E_OUTOFMEMORY);
      result.constant = nullptr;
    }
    return static_cast<INYX_BoundFormula*>(createCounted<TypedFormula>(tokens.get(), context[2], context[3]));
  }
  IUnknown* NewFormula() override {
    VectorHold tokens(newVector());
    return static_cast<INYX_BoundFormula*>(createCounted<TypedFormula>(tokens.get(), 0, 0));
  }
  // A name's definition: the formula's tokens (or the constant's one token)
  // bound to the manager's variables, as a new owning vector.
  void* InternDefinition(IUnknown* source) override {
    if (m_mgr == nullptr) raise(E_UNEXPECTED);
    if (source == nullptr) raise(E_INVALIDARG);
    IExecTokenVector* tokens = FormulaTokensOf(source);
    VectorHold wrapped;
    if (tokens == nullptr) {
      INYX_ValueHolder* holder = nullptr;
      if (FAILED(source->QueryInterface(IID_INYX_ValueHolder, reinterpret_cast<void**>(&holder))) || holder == nullptr)
        raise(E_INVALIDARG);
      ExecToken* value = nullptr;
      holder->GetToken(&value);
      holder->Release();
      wrapped.reset(newVector());
      if (value != nullptr) {
        ExecToken* copy = nullptr;
        const HRESULT cloned = CloneExecToken(value, &copy);
        if (FAILED(cloned)) raise(cloned);
        if (FAILED(wrapped->AppendToken(copy))) {
          DestroyExecToken(copy);
          raise(E_OUTOFMEMORY);
        }
      }
      tokens = wrapped.get();
    }
    FormulaBinder binder(*m_mgr, m_mgr->library(), m_mgr->context());
    return binder.BindVector(tokens, nullptr);
  }
  IUnknown* ReadDefinition(void* definition) override {
    if (definition == nullptr) raise(E_INVALIDARG);
    return static_cast<INYX_BoundFormula*>(createCounted<BoundFormula>(static_cast<IExecTokenVector*>(definition)));
  }

  BSTR FormulaText(IUnknown* content, INT sheet, INT row, INT column) override {
    if (m_mgr == nullptr) raise(E_UNEXPECTED);
    IExecTokenVector* tokens = FormulaTokensOf(content);
    if (tokens == nullptr) raise(E_INVALIDARG);
    FormulaBinder binder(*m_mgr, m_mgr->library(), m_mgr->context());
    VectorHold plain(binder.UnbindVector(tokens));
    mapSheets(plain.get(), false);
    const std::u16string text = ::nyxcore::FormulaText(
        &m_service.directory(), plain.get(), m_service.compiler().Normalise(FormulaContext{0, sheetId(sheet), row, column}));
    BSTR copy = SysAllocString(text.c_str());
    if (copy == nullptr) raise(E_OUTOFMEMORY);
    return copy;
  }

 private:
  // The compiler names the book's own sheets by id, the variables by list
  // position: the sheet words of the vector's references into this book
  // turned from ids to positions (toIndex) or back. A sheet no longer in
  // the list becomes -1.
  void mapSheets(IExecTokenVector* tokens, bool toIndex) const {
    LONG count = 0;
    if (FAILED(tokens->GetCount(&count))) raise(E_FAIL);
    for (LONG i = 0; i < count; ++i) {
      ExecToken* token = nullptr;
      if (FAILED(tokens->GetToken(i, &token)) || token == nullptr) continue;
      if ((token->header & kTokenTypeMask) != kTokenTypeStRef) continue;
      if ((token->header & kRefKindMask) == kRefKindName || tokenWord(token, kStRefBook) != 0) continue;
      for (size_t word : {kStRefFirstSheet, kStRefLastSheet}) {
        const INT sheet = tokenWord(token, word);
        if (sheet < 0) continue;
        setTokenWord(token, word, toIndex ? sheetIndex(sheet) : sheetId(sheet));
      }
    }
  }
  static IExecTokenVector* newVector() {
    IExecTokenVector* made = nullptr;
    const HRESULT hr = CreateExecTokenVector(kTokenListOwning, &made);
    if (FAILED(hr)) raise(hr);
    return made;
  }
  INT sheetIndex(INT id) const {
    if (m_tables != nullptr)
      for (INT i = 0; i < m_tables->sheetCount(); ++i) {
        const SheetData* data = m_tables->sheetEntry(i).sheet;
        if (data != nullptr && data->id == id) return i;
      }
    return -1;
  }
  INT sheetId(INT index) const {
    if (m_tables == nullptr || index < 0 || index >= m_tables->sheetCount()) return -1;
    const SheetData* data = m_tables->sheetEntry(index).sheet;
    return data != nullptr ? data->id : -1;
  }

  BookFormulaService m_service;
  BookTables* m_tables;
  BookVarMgr* m_mgr;
};

}  // namespace

void BookVarMgr::RegisterCellFormula(INT sheet, INT row, INT column, IUnknown* content) {
  IExecTokenVector* tokens = FormulaTokensOf(content);
  if (tokens == nullptr) raise(E_INVALIDARG);
  FormulaBinder binder(*this, m_library, m_context);
  CalcVariable* variable = GainCellVar(0, sheet, row, column);
  binder.DetachFormula(variable, nullptr);
  binder.AttachFormula(variable, tokens);
  controller().CellChanged(sheet, row, column);
}

namespace {

CellArea BlockRect(const CellArea& block) {
  CellArea rect = block;
  if (rect.kind == kAreaCell && rect.lastSheet < rect.firstSheet) rect.lastSheet = rect.firstSheet;
  ExpandAreaToRect(&rect, kSheetRows, kSheetColumns);
  return rect;
}

}  // namespace

void BookVarMgr::RegisterArrayFormula(const CellArea& block, IUnknown* content) {
  IExecTokenVector* tokens = FormulaTokensOf(content);
  if (tokens == nullptr) raise(E_INVALIDARG);
  const CellArea rect = BlockRect(block);
  if (rect.book != 0 || rect.firstSheet != rect.lastSheet) raise(E_INVALIDARG);
  CalcVariable* region = GainRegionVar(rect, true);
  RegionVariable* array = RegionVariable::Of(region);
  if (array == nullptr || !array->isArray()) raise(E_UNEXPECTED);
  FormulaBinder binder(*this, m_library, m_context);
  binder.DetachFormula(region, nullptr);
  array->SetFormula(tokens);
  binder.AttachFormula(region, tokens);
}

void BookVarMgr::RemoveArrayFormula(const CellArea& block) {
  const CellArea rect = BlockRect(block);
  AreaBounds bounds{};
  GetCellAreaBounds(rect, &bounds);
  CalcVariable* region = m_regionStore->FindArray(bounds);
  if (region == nullptr) return;
  m_cellStore->SetArrayMark(bounds, false);
  // Dropping its precedent links leaves the region unlinked: the controller
  // takes it out of its list and tells the transaction.
  controller().VarRemoved(region);
}

IUnknown* BookVarMgr::ArrayFormulaAt(INT sheet, INT row, INT column, CellArea* block) {
  if (block != nullptr) *block = CellArea{};
  CalcVariable* region = m_regionStore->FindArrayAt(sheet, row, column);
  RegionVariable* array = RegionVariable::Of(region);
  AreaBounds bounds{};
  if (array == nullptr || array->formula() == nullptr || !RegionVarStore::ReadBounds(region, &bounds)) return nullptr;
  if (block != nullptr) *block = AreaOfBounds(bounds);
  return static_cast<INYX_BoundFormula*>(createCounted<BoundFormula>(array->formula()));
}

void BookVarMgr::BringCellUpToDate(INT sheet, INT row, INT column) {
  bool array = false;
  if (CalcVariable* variable = FindCellVar(0, sheet, row, column, &array)) {
    controller().EnsureCalculated(variable);
  } else if (array) {
    if (CalcVariable* region = m_regionStore->FindArrayAt(sheet, row, column)) controller().EnsureCalculated(region);
  }
}

void BookVarMgr::BringAllUpToDate() {
  std::vector<CalcVariable*> stale;
  std::unique_ptr<CellWalker, void (*)(CellWalker*)> cells(NewCellWalker(), [](CellWalker* w) { w->Delete(); });
  for (; cells->HasCurrent(); cells->MoveNext())
    if ((BookCalcCtrl::StateWord(cells->Current()) & CCM_Invalidated) != 0) stale.push_back(cells->Current());
  m_regions.Sync();
  for (CalcVariable* region : m_regions.plain())
    if ((BookCalcCtrl::StateWord(region) & CCM_Invalidated) != 0) stale.push_back(region);
  // A variable calculated as another's precedent is skipped by its own turn.
  for (CalcVariable* variable : stale) controller().EnsureCalculated(variable);
}

BookCallBridge* BookLinkHost::bridge() {
  if (m_bridge == nullptr && m_book != nullptr) {
    INYX_ExternalBookList* table = nullptr;
    if (FAILED(m_book->GetExternalBookList(&table)) || table == nullptr) return nullptr;
    table->Release();
    m_bridge = std::make_unique<BookCallBridge>(m_book);
  }
  return m_bridge.get();
}

INT BookLinkHost::OpenBooks::BookCount() {
  INT count = 0;
  if (m_application != nullptr) m_application->GetBookCount(&count);
  return count;
}

BookVarMgr* BookLinkHost::OpenBooks::BookVarMgrAt(INT index) {
  INYX_CoreBook* book = nullptr;
  if (m_application == nullptr || FAILED(m_application->GetBook(index, &book)) || book == nullptr) return nullptr;
  // The application keeps the book open while it is in its list.
  book->Release();
  return dynamic_cast<BookVarMgr*>(static_cast<CoreBook*>(book)->varMgr());
}

BookVarMgr* BookLinkHost::LinkedVarMgr(INT book) {
  BookCallBridge* calls = bridge();
  return calls != nullptr ? dynamic_cast<BookVarMgr*>(calls->GetLinkedVarMgr(book)) : nullptr;
}

bool BookLinkHost::MapNameIndex(INT book, INT name, INT* mapped, void* mapper, UINT_PTR extra) {
  BookCallBridge* calls = bridge();
  return calls != nullptr && calls->MapNameIndex(book, name, mapped, mapper, extra) == S_OK;
}

HRESULT BookLinkHost::Calls::MapSheetIndex(INT book, INT sheet, INT* mapped, void* mapper, UINT_PTR extra) {
  BookCallBridge* calls = m_host->bridge();
  return calls != nullptr ? calls->MapSheetIndex(book, sheet, mapped, mapper, extra) : E_FAIL;
}

HRESULT BookLinkHost::Calls::MapNameIndex(INT book, INT name, INT* mapped, void* mapper, UINT_PTR extra) {
  BookCallBridge* calls = m_host->bridge();
  return calls != nullptr ? calls->MapNameIndex(book, name, mapped, mapper, extra) : E_FAIL;
}

VarMgr* BookLinkHost::Calls::GetLinkedVarMgr(INT book) {
  BookCallBridge* calls = m_host->bridge();
  return calls != nullptr ? calls->GetLinkedVarMgr(book) : nullptr;
}

ExecToken* BookLinkHost::Calls::EvaluateBookName(INT book, INT name, const NYXHostPosition* position) {
  BookCallBridge* calls = m_host->bridge();
  if (calls == nullptr) return NewErrorToken(kTokenErrorName);
  return calls->EvaluateBookName(book, name, position);
}

ExecToken* BookLinkHost::Calls::CallBookFunction(INT book, INT name, IExecTokenVector* arguments,
                                                 const NYXHostPosition* position) {
  BookCallBridge* calls = m_host->bridge();
  if (calls == nullptr) return NewErrorToken(kTokenErrorName);
  return calls->CallBookFunction(book, name, arguments, position);
}

void BookVarMgr::NotifyExternalBookChange(INT index, DWORD code, INYX_ExternalBook*, INYX_ExternalBook*) {
  if (index <= 0) return;
  DWORD event = 0;
  switch (code) {
    case kEntryBookOpened:
      event = kLinkedBookOpened | kLinkedBookValues;
      break;
    case kEntryBookClosing:
      event = kLinkedBookClosing;
      break;
    case kEntryReplaced:
      event = kLinkedBookValues;
      break;
    default:
      return;
  }
  DispatchCellChange(index, event, 0, 0);
}

ExecToken* StaticFormOfRuntimeReference(const ExecToken* token) {
  if (token == nullptr || (token->header & kTokenTypeMask) != kTokenTypeRtRef) return nullptr;
  CalcVariable* variable = boundVariable(token);
  auto* mgr = variable != nullptr ? dynamic_cast<BookVarMgr*>(variable->GetOperator()->GetVarMgr()) : nullptr;
  if (mgr == nullptr) return nullptr;
  try {
    FormulaBinder binder(*mgr, mgr->library(), mgr->context());
    return binder.UnbindToken(token);
  } catch (...) {
    return nullptr;
  }
}

VarMgr* MakeBookVarMgr(const BookCalcArgs& args) {
  INYX_FunctionLibrary* library = nullptr;
  if (args.functionLibrary == nullptr ||
      FAILED(args.functionLibrary->QueryInterface(IID_INYX_FunctionLibrary, reinterpret_cast<void**>(&library))) ||
      library == nullptr)
    return nullptr;
  // The application keeps the library for as long as its books.
  library->Release();
  SetRuntimeReferenceConverter(StaticFormOfRuntimeReference);
  auto* context = new BookCalcContext();
  BookVarMgr::Args made;
  made.owner = args.application;
  made.userFunctionHost = args.host;
  made.listener = args.recorder;
  made.book = args.book;
  made.tables = args.tables;
  made.layer = args.layer;
  made.structure = args.structure;
  made.library = library;
  made.context = context;
  made.spans = SpanTableOf(args.structure);
  made.ownsContext = true;
  BookNameTable* names = args.tables != nullptr ? BookNameTableOf(args.tables->names) : nullptr;
  if (names != nullptr) made.names = &names->list();
  if (args.links != nullptr) {
    made.links = args.links;
    made.callBridge = args.links->calls();
    made.books = args.links->openBooks();
  }
  BookVarMgr* mgr = nullptr;
  try {
    mgr = new BookVarMgr(made);
  } catch (...) {
    context->Release();
    throw;
  }
  context->SetVarMgr(mgr);
  if (names != nullptr) names->Attach(&mgr->nameStore());
  return mgr;
}

FormulaService* MakeBookFormulaService(const BookCalcArgs& args) {
  auto* book = static_cast<CoreBook*>(args.book);
  BookVarMgr* mgr = book != nullptr ? dynamic_cast<BookVarMgr*>(book->varMgr()) : nullptr;
  return new CellFormulaService(args, mgr);
}

void RegisterBookListeners(SheetStructure* structure, FormulaService* formulas, VarMgr* vars) {
  (void)formulas;
  auto* mgr = dynamic_cast<BookVarMgr*>(vars);
  if (structure != nullptr && mgr != nullptr) ConnectSheetStructure(structure, nullptr, mgr);
}

CalcHalfMakers BookCalcHalfMakers() {
  CalcHalfMakers makers;
  makers.makeNameTable = MakeBookNameTable;
  makers.makeSheetStructure = MakeSheetStructure;
  makers.makeVarMgr = MakeBookVarMgr;
  makers.makeFormulaService = MakeBookFormulaService;
  return makers;
}

}  // namespace nyxcore
