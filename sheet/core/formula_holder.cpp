#include "sheet/core/formula_holder.h"

#include "sheet/core/cell_area.h"
#include "sheet/core/core_classes.h"
#include "sheet/core/formula_text.h"

namespace nyxcore {
namespace {


FormulaContext contextOf(const INT* context) {
  if (context == nullptr) raise(E_INVALIDARG);
  return FormulaContext{static_cast<DWORD>(context[0]), context[1], context[2], context[3]};
}

IExecTokenVector* newVector() {
  IExecTokenVector* vector = nullptr;
  check(CreateExecTokenVector(kTokenListOwning, &vector));
  return vector;
}

void appendOwned(IExecTokenVector& vector, ExecToken* token) {
  HRESULT hr = vector.AppendToken(token);
  if (FAILED(hr)) {
    DestroyExecToken(token);
    raise(hr);
  }
}

ExecToken* copyOf(const ExecToken* token) {
  if (token == nullptr) raise(E_INVALIDARG);
  ExecToken* copy = nullptr;
  check(CloneExecToken(token, &copy));
  return copy;
}

}  // namespace

CoreRefService* CreateHolder(const HolderServices& services, IExecTokenVector* tokens) {
  CoreRefService* holder = createCounted<CoreRefService>(services);
  if (tokens != nullptr) holder->SetFormula(tokens);
  return holder;
}

CoreRefService::~CoreRefService() { clear(); }

HRESULT CoreRefService::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_INVALIDARG;
  if (iid == IID_IUnknown || iid == IID_INYX_CalcControl) {
    *object = static_cast<INYX_CalcControl*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

void CoreRefService::clear() {
  m_formula = 0;
  if (m_tokens != nullptr) m_tokens->Release();
  m_tokens = nullptr;
  if (m_constant != nullptr) DestroyExecToken(m_constant);
  m_constant = nullptr;
}

IExecTokenVector& CoreRefService::formula() const {
  if (m_formula != 1 || m_tokens == nullptr) raise(E_INVALIDARG);
  return *m_tokens;
}

FormulaBinder& CoreRefService::binder() const {
  if (m_services.binder == nullptr) raise(E_NOTIMPL);
  return *m_services.binder;
}

HRESULT CoreRefService::Compile(const WCHAR* text, const INT* context, LONG* pair) {
  return guarded([&] {
    clear();
    if (text == nullptr || m_services.compiler == nullptr) return E_INVALIDARG;
    CompileResult result;
    const LONG status = m_services.compiler->CompileText(text, contextOf(context), &result, pair);
    if (status != kCompileOk) return S_FALSE;
    if (result.formula == 1) {
      m_formula = 1;
      m_tokens = result.tokens;
      result.tokens = nullptr;
    } else {
      m_constant = result.constant;
      result.constant = nullptr;
    }
    return S_OK;
  });
}

HRESULT CoreRefService::GetText(const INT* context, BSTR* text) {
  if (text == nullptr) return E_INVALIDARG;
  *text = nullptr;
  return guarded([&] {
    if (m_formula == 1) {
      if (m_services.compiler == nullptr) return E_INVALIDARG;
      const std::u16string written =
          FormulaText(m_services.directory, &formula(), m_services.compiler->Normalise(contextOf(context)));
      *text = SysAllocString(written.c_str());
      return *text != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    if (m_constant == nullptr) return E_INVALIDARG;
    return TokenToText(m_constant, text);
  });
}

HRESULT CoreRefService::Clear() {
  clear();
  return S_OK;
}

HRESULT CoreRefService::GetValue(const INT* context, ExecToken** value) {
  if (value == nullptr) return E_INVALIDARG;
  *value = nullptr;
  return guarded([&] {
    if (m_formula == 1) {
      *value = binder().Evaluate(&formula(), contextOf(context));
    } else {
      *value = copyOf(m_constant);
    }
    return S_OK;
  });
}

HRESULT CoreRefService::CallFunction(LONG id, LONG count, ExecToken* const* arguments, const INT* context,
                                     ExecToken** value) {
  if (value == nullptr) return E_INVALIDARG;
  *value = nullptr;
  return guarded([&] {
    *value = binder().CallFunction(id, count, arguments, contextOf(context));
    return S_OK;
  });
}

HRESULT CoreRefService::TruthValue(const ExecToken* token, ExecToken** value) {
  if (value == nullptr) return E_INVALIDARG;
  return guarded([&] {
    *value = FormulaBinder::TruthValue(token);
    return S_OK;
  });
}

HRESULT CoreRefService::IsEqual(INYX_CalcControl* other) {
  if (other == nullptr) return E_INVALIDARG;
  return guarded([&] {
    INT otherFormula = 0;
    IExecTokenVector* otherTokens = nullptr;
    ExecToken* otherConstant = nullptr;
    check(other->GetContent(&otherFormula, &otherTokens, &otherConstant));
    struct Release {
      IExecTokenVector* v;
      ~Release() {
        if (v != nullptr) v->Release();
      }
    } hold{otherTokens};
    if (otherFormula != m_formula) return S_FALSE;
    if (m_formula == 1) {
      if (m_tokens == nullptr || otherTokens == nullptr) return E_INVALIDARG;
      return FormulaBinder::CompareFormulas(m_tokens, otherTokens) ? S_OK : S_FALSE;
    }
    if (m_constant == nullptr || otherConstant == nullptr) return m_constant == otherConstant ? S_OK : S_FALSE;
    return IsExecTokenEqual(m_constant, otherConstant) == S_OK ? S_OK : S_FALSE;
  });
}

HRESULT CoreRefService::GetContent(INT* formula, IExecTokenVector** tokens, ExecToken** constant) {
  if (formula != nullptr) *formula = m_formula;
  if (tokens != nullptr) *tokens = withReference(m_tokens);
  if (constant != nullptr) *constant = m_constant;
  return S_OK;
}

HRESULT CoreRefService::SetConstant(ExecToken* token) {
  clear();
  m_constant = token;
  return S_OK;
}

HRESULT CoreRefService::SetFormula(IExecTokenVector* tokens) {
  if (tokens == nullptr) return E_INVALIDARG;
  tokens->AddRef();
  clear();
  m_tokens = tokens;
  m_formula = 1;
  return S_OK;
}

HRESULT CoreRefService::ShiftReferences(INT rows, INT columns) {
  if (m_formula != 1 || m_tokens == nullptr) return E_INVALIDARG;
  return nyxcore::ShiftReferences(m_tokens, rows, columns);
}

HRESULT CoreRefService::SetSingleToken(const ExecToken* token) {
  return guarded([&] {
    IExecTokenVector* made = newVector();
    struct Hold {
      IExecTokenVector* v;
      ~Hold() {
        if (v != nullptr) v->Release();
      }
    } hold{made};
    appendOwned(*made, copyOf(token));
    clear();
    m_tokens = made;
    hold.v = nullptr;
    m_formula = 1;
    return S_OK;
  });
}

HRESULT CoreRefService::NewFormula() {
  return guarded([&] {
    IExecTokenVector* made = newVector();
    clear();
    m_tokens = made;
    m_formula = 1;
    return S_OK;
  });
}

HRESULT CoreRefService::AppendToken(const ExecToken* token) {
  return guarded([&] {
    appendOwned(formula(), copyOf(token));
    return S_OK;
  });
}

HRESULT CoreRefService::AppendArea(const CellArea* area) {
  if (area == nullptr) return E_INVALIDARG;
  return guarded([&] {
    IExecTokenVector& tokens = formula();
    DWORD flags = 0;
    INT firstRow = -1, lastRow = -1, firstColumn = -1, lastColumn = -1;
    INT lastSheet = area->lastSheet;
    const INT top = area->firstRow, bottom = area->lastRow;
    const INT left = static_cast<INT>(area->firstColumn), right = static_cast<INT>(area->lastColumn);
    switch (area->kind) {
      case 0:
        lastSheet = -1;
        break;
      case 1:
        flags = kRefKindArea | 0x8005 | 0x400A;
        firstRow = 0, firstColumn = 0;
        break;
      case 2:
        flags = kRefKindArea | 0x8005;
        firstRow = top, lastRow = bottom, firstColumn = 0;
        break;
      case 3:
        flags = kRefKindArea | 0x400A;
        firstRow = 0, firstColumn = left, lastColumn = right;
        break;
      case 4:
        flags = kRefKindArea;
        firstRow = top, lastRow = bottom, firstColumn = left, lastColumn = right;
        break;
      case 5:
        flags = kRefKindCell;
        lastSheet = area->firstSheet;
        firstRow = top, firstColumn = left;
        break;
      default:
        return E_INVALIDARG;
    }
    ExecToken* made = nullptr;
    check(CreateStRefToken(flags, &made));
    const INT words[7] = {area->book, area->firstSheet, lastSheet, firstRow, lastRow, firstColumn, lastColumn};
    for (int i = 0; i < 7; ++i) setTokenWord(made, kStRefBook + 4 * static_cast<size_t>(i), words[i]);
    appendOwned(tokens, made);
    return S_OK;
  });
}

HRESULT CoreRefService::AppendFunction(LONG id) {
  return guarded([&] {
    IExecTokenVector& tokens = formula();
    LONG count = 0;
    check(tokens.GetCount(&count));
    ExecToken* made = nullptr;
    check(CreateFunctionToken(static_cast<DWORD>(id), static_cast<DWORD>(count), &made));
    appendOwned(tokens, made);
    return S_OK;
  });
}

HRESULT CoreRefService::CollectAreas(INYX_CoreUtility** list, const CellArea* host) {
  if (list == nullptr) return E_INVALIDARG;
  *list = nullptr;
  if (m_formula != 1 || m_tokens == nullptr) return S_OK;
  if (host == nullptr) return E_INVALIDARG;
  return guarded([&] {
    CoreUtility* made = CreateCoreUtility();
    struct Hold {
      CoreUtility* l;
      ~Hold() {
        if (l != nullptr) l->Release();
      }
    } hold{made};
    const ReferenceConverter toPositions(
        FormulaContext{kModeToPositions, host->firstSheet, host->firstRow, static_cast<INT>(host->firstColumn)});
    LONG count = 0;
    check(m_tokens->GetCount(&count));
    for (LONG i = 0; i < count; ++i) {
      ExecToken* token = nullptr;
      check(m_tokens->GetToken(i, &token));
      if (token == nullptr || tokenType(token) != kTokenTypeStRef) continue;
      const DWORD kind = token->header & kRefKindMask;
      if (kind != kRefKindCell && kind != kRefKindArea) continue;
      const DWORD absolute = kind == kRefKindCell ? 0x3u : 0xFu;
      CellArea area{};
      if ((token->header & absolute) == absolute) {
        area = AreaFromReference(token);
      } else {
        ExecToken* copy = copyOf(token);
        toPositions.ApplyToStatic(copy);
        area = AreaFromReference(copy);
        DestroyExecToken(copy);
      }
      check(made->Append(&area));
    }
    *list = made;
    hold.l = nullptr;
    return S_OK;
  });
}

HRESULT CoreRefService::CallsFunction(LONG id, BYTE* calls) {
  if (calls == nullptr) return E_INVALIDARG;
  *calls = 0;
  if (m_formula != 1 || m_tokens == nullptr) return S_OK;
  return guarded([&] {
    LONG count = 0;
    check(m_tokens->GetCount(&count));
    for (LONG i = 0; i < count; ++i) {
      ExecToken* token = nullptr;
      check(m_tokens->GetToken(i, &token));
      if (token != nullptr && tokenType(token) == kTokenTypeFunction && tokenWord(token, kTokenBody) == id) {
        *calls = 1;
        break;
      }
    }
    return S_OK;
  });
}

}  // namespace nyxcore

namespace nyxcore {

FormulaContent::~FormulaContent() { clear(); }

void FormulaContent::clear() {
  if (m_tokens != nullptr) {
    holdVariables(false);
    m_tokens->Release();
    m_tokens = nullptr;
  }
  if (m_constant != nullptr) DestroyExecToken(m_constant);
  m_constant = nullptr;
  m_formula = 0;
}

void FormulaContent::holdVariables(bool add) const {
  if (m_tokens == nullptr) return;
  LONG count = 0;
  check(m_tokens->GetCount(&count));
  for (LONG i = 0; i < count; ++i) {
    ExecToken* token = nullptr;
    check(m_tokens->GetToken(i, &token));
    if (token == nullptr || tokenType(token) != kTokenTypeRtRef) continue;
    if (CalcVariable* variable = boundVariable(token)) add ? variable->AddRef() : variable->Release();
  }
}

void FormulaContent::LoadFromHolder(INYX_CalcControl* holder) {
  if (holder == nullptr) raise(E_INVALIDARG);
  INT formula = 0;
  IExecTokenVector* tokens = nullptr;
  ExecToken* constant = nullptr;
  check(holder->GetContent(&formula, &tokens, &constant));
  struct Hold {
    IExecTokenVector* v;
    ~Hold() {
      if (v != nullptr) v->Release();
    }
  } hold{tokens};
  if (formula == 1) {
    if (tokens == nullptr || m_services.binder == nullptr) raise(E_INVALIDARG);
    IExecTokenVector* bound = m_services.binder->BindVector(tokens, nullptr);
    clear();
    m_tokens = bound;
    m_formula = 1;
    holdVariables(true);
    return;
  }
  ExecToken* copy = constant != nullptr ? copyOf(constant) : nullptr;
  clear();
  m_constant = copy;
}


CoreRefService* FormulaContent::ToHolder() const {
  CoreRefService* holder = CreateHolder(m_services, nullptr);
  struct Hold {
    CoreRefService* h;
    ~Hold() {
      if (h != nullptr) h->Release();
    }
  } hold{holder};
  if (m_formula == 1) {
    if (m_services.binder == nullptr) raise(E_INVALIDARG);
    IExecTokenVector* plain = m_services.binder->UnbindVector(m_tokens);
    HRESULT hr = holder->SetFormula(plain);
    plain->Release();
    check(hr);
  } else if (m_constant != nullptr) {
    check(holder->SetConstant(copyOf(m_constant)));
  }
  hold.h = nullptr;
  return holder;
}

bool FormulaContent::Equals(const FormulaContent& other) const {
  if (m_formula != other.m_formula) return false;
  if (m_formula == 1) return FormulaBinder::CompareFormulas(m_tokens, other.m_tokens);
  if (m_constant == nullptr || other.m_constant == nullptr) return m_constant == other.m_constant;
  return IsExecTokenEqual(m_constant, other.m_constant) == S_OK;
}

ExecToken* FormulaContent::Value(const FormulaContext& context) const {
  if (m_formula == 1) {
    if (m_services.binder == nullptr) raise(E_NOTIMPL);
    return m_services.binder->Evaluate(m_tokens, context);
  }
  return m_constant != nullptr ? copyOf(m_constant) : nullptr;
}

}  // namespace nyxcore
