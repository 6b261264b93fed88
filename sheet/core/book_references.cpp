// References as text and defined names of the book operations: both go
// through the book's formula converter; names live in the book's name table.

#include <memory>

#include "nyxalgo.h"
#include "sheet/core/book_ops.h"
#include "sheet/core/book_tables.h"
#include "sheet/core/core_book.h"
#include "sheet/core/core_classes.h"

namespace nyxcore {
namespace {

// Context flags of AreasToText.
constexpr INT kContextRowsAbsolute = 0x10000;
constexpr INT kContextColumnsAbsolute = 0x20000;
constexpr INT kContextSheetPart = 0x40000;
constexpr INT kContextBookPart = 0x80000;

constexpr DWORD kRefRowsAbsolute = kRefFirstRowAbsolute | kRefLastRowAbsolute;
constexpr DWORD kRefColumnsAbsolute = kRefFirstColumnAbsolute | kRefLastColumnAbsolute;

constexpr DWORD kNameInfoUndefined = 8;

struct VectorRelease {
  void operator()(IExecTokenVector* vector) const { vector->Release(); }
};
using VectorPtr = std::unique_ptr<IExecTokenVector, VectorRelease>;

struct UtilityRelease {
  void operator()(INYX_CoreUtility* list) const { list->Release(); }
};

}  // namespace

FormulaService& BookOps::converter() const {
  if (m_book == nullptr || m_book->formulaService() == nullptr) raise(E_ACCESSDENIED);
  return *m_book->formulaService();
}

NameTable& BookOps::names() const {
  BookTables& book = tables();
  if (book.names == nullptr) raise(E_ACCESSDENIED);
  return *book.names;
}

// --- References ----------------------------------------------------------------------

// Every parsed token must be a static reference (NYX_E_NOTREFERENCE); one
// whose two kind bits are both set is no reference of this book
// (E_UNEXPECTED). Unspecified sheets take the context's sheet.
HRESULT BookOps::ParseReferences(const WCHAR* text, const INT* context, INYX_CoreUtility** list) {
  if (text == nullptr || context == nullptr || list == nullptr) return E_INVALIDARG;
  *list = nullptr;
  return guarded([&] {
    VectorPtr tokens(converter().CompileReferences(text, context));
    std::unique_ptr<INYX_CoreUtility, UtilityRelease> made(CreateCoreUtility());
    LONG count = 0;
    tokens->GetCount(&count);
    for (LONG i = 0; i < count; ++i) {
      ExecToken* token = nullptr;
      tokens->GetToken(i, &token);
      DWORD type = 0;
      if (token == nullptr || FAILED(GetExecTokenMajorType(token, &type)) || type != kTokenTypeStRef)
        return NYX_E_NOTREFERENCE;
      if ((token->header & kRefKindBits) == kRefKindBits) return E_UNEXPECTED;
      CellArea area = AreaFromReference(token);
      if (area.firstSheet == -2) area.firstSheet = context[1];
      if (area.lastSheet == -2) area.lastSheet = context[1];
      HRESULT hr = made->Append(&area);
      if (FAILED(hr)) return hr;
    }
    *list = made.release();
    return S_OK;
  });
}

// The areas become reference tokens with the parts and absolute bounds the
// context asks for; the converter writes them as text.
HRESULT BookOps::AreasToText(INYX_CoreUtility* list, const INT* context, BSTR* text, DWORD flags) {
  if (list == nullptr || context == nullptr || text == nullptr) return E_INVALIDARG;
  *text = nullptr;
  return guarded([&] {
    std::unique_ptr<INYX_CoreUtility, UtilityRelease> areas(CreateCoreUtility());
    INT count = 0;
    HRESULT hr = list->GetCount(&count);
    if (FAILED(hr)) return hr;
    for (INT i = 0; i < count; ++i) {
      CellArea* item = nullptr;
      hr = list->GetItem(i, &item);
      if (FAILED(hr)) return hr;
      if (item != nullptr) areas->Append(item);
    }
    IExecTokenVector* raw = nullptr;
    hr = CreateExecTokenVector(kTokenListOwning, &raw);
    if (FAILED(hr)) return hr;
    VectorPtr tokens(raw);
    const INT contextFlags = context[0];
    for (INT i = 0; i < count; ++i) {
      CellArea* item = nullptr;
      areas->GetItem(i, &item);
      CellArea area = *item;
      if (area.kind == kAreaRect && area.firstSheet == area.lastSheet && area.firstRow == area.lastRow &&
          area.firstColumn == area.lastColumn && area.firstRow >= 0 && static_cast<SHORT>(area.firstColumn) >= 0)
        area.kind = kAreaCell;
      else if (area.kind == kAreaSheets)
        ExpandAreaToRect(&area, kSheetRows, kSheetColumns);
      ExecToken* token = nullptr;
      hr = CreateStRefToken(kRefAreaKind, &token);
      if (FAILED(hr)) return hr;
      MakeAreaToken(area, token, 0);
      if (area.book != 0 || (contextFlags & kContextBookPart) != 0)
        token->header |= kRefBookPart | kRefSheetPart;
      else if (area.firstSheet != area.lastSheet || area.firstSheet != context[1] ||
               (contextFlags & kContextSheetPart) != 0)
        token->header |= kRefSheetPart;
      if ((contextFlags & kContextRowsAbsolute) != 0) token->header |= kRefRowsAbsolute;
      if ((contextFlags & kContextColumnsAbsolute) != 0) token->header |= kRefColumnsAbsolute;
      hr = tokens->AppendToken(token);
      if (FAILED(hr)) {
        DestroyExecToken(token);
        return hr;
      }
    }
    *text = converter().ReferencesText(tokens.get(), context, flags);
    return S_OK;
  });
}

// --- Names ----------------------------------------------------------------------------

HRESULT BookOps::GetNameCount(INT* count) {
  if (count == nullptr) return E_INVALIDARG;
  *count = 0;
  return guarded([&] {
    *count = names().Count();
    return S_OK;
  });
}

// The text is split into a sheet scope and a bare name; no scope of its own
// takes the default scope.
INT BookOps::nameIndex(INT defaultScope, const WCHAR* text, bool add, DWORD flags) {
  INT scope = -2;
  BSTR bare = nullptr;
  converter().SplitName(text, &scope, &bare);
  struct Free {
    BSTR text;
    ~Free() { SysFreeString(text); }
  } free{bare};
  if (scope == -2) scope = defaultScope;
  return add ? names().Add(scope, bare) : names().Find(scope, bare, flags);
}

HRESULT BookOps::AddName(INT defaultScope, const WCHAR* text, INT* index) {
  if (text == nullptr || index == nullptr) return E_INVALIDARG;
  *index = -1;
  return guarded([&] {
    *index = nameIndex(defaultScope, text, true, 0);
    return *index >= 0 ? S_OK : E_FAIL;
  });
}

HRESULT BookOps::FindName(INT defaultScope, const WCHAR* text, DWORD flags, INT* index) {
  if (text == nullptr || index == nullptr) return E_INVALIDARG;
  *index = -1;
  return guarded([&] {
    *index = nameIndex(defaultScope, text, false, flags);
    return *index >= 0 ? S_OK : E_FAIL;
  });
}

HRESULT BookOps::FindNameIndex(INT scope, const WCHAR* text, DWORD flags, INT* index) {
  if (text == nullptr || index == nullptr) return E_INVALIDARG;
  *index = -1;
  return guarded([&] {
    *index = names().Find(scope, text, flags);
    return *index >= 0 ? S_OK : S_FALSE;
  });
}

// An entry that is empty, hidden or has no definition gives
// NYX_E_NAMEHIDDEN; an index outside the table E_FAIL.
HRESULT BookOps::GetNameText(INT index, BSTR* text) {
  if (text == nullptr) return E_INVALIDARG;
  *text = nullptr;
  return guarded([&] {
    NameEntry entry;
    if (!names().Entry(index, &entry)) return E_FAIL;
    if (entry.name == nullptr || entry.hidden || entry.definition == nullptr) return NYX_E_NAMEHIDDEN;
    *text = converter().ComposeName(entry.scope, entry.name);
    return S_OK;
  });
}

HRESULT BookOps::GetNameInfo(INT index, INT* scope, const WCHAR** name, DWORD* info) {
  if (scope == nullptr || name == nullptr || info == nullptr) return E_INVALIDARG;
  *scope = 0;
  *name = nullptr;
  *info = kNameInfoUndefined;
  return guarded([&] {
    NameEntry entry;
    if (!names().Entry(index, &entry)) return E_FAIL;
    if (entry.name == nullptr || entry.hidden || entry.definition == nullptr) return NYX_E_NAMEHIDDEN;
    *scope = entry.scope;
    *name = entry.name;
    *info = entry.info;
    return S_OK;
  });
}

HRESULT BookOps::DeleteName(INT index) {
  return guarded([&] {
    NameEntry entry;
    if (!names().Entry(index, &entry)) return E_FAIL;
    names().SetDefinition(index, nullptr);
    return S_OK;
  });
}

HRESULT BookOps::GetNameFormula(INT index, IUnknown** formula) {
  if (formula == nullptr) return E_INVALIDARG;
  *formula = nullptr;
  return guarded([&] {
    NameTable& table = names();
    if (index < 0 || index >= table.Count()) return NYX_E_OUTOFRANGE;
    NameEntry entry;
    if (!table.Entry(index, &entry)) return NYX_E_OUTOFRANGE;
    if (entry.name == nullptr || entry.definition == nullptr) return NYX_E_NOTFOUND;
    *formula = converter().ReadDefinition(entry.definition);
    return S_OK;
  });
}

HRESULT BookOps::SetNameFormula(INT index, IUnknown* source) {
  if (source == nullptr) return E_INVALIDARG;
  return guarded([&] {
    NameTable& table = names();
    if (index < 0 || index >= table.Count()) return NYX_E_OUTOFRANGE;
    table.SetDefinition(index, converter().InternDefinition(source));
    return S_OK;
  });
}

}  // namespace nyxcore
