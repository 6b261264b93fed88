#include "sheet/functions/function_library.h"

#include <mutex>
#include <new>

#include "sheet/functions/function_table.h"
#include "sheet/functions/token_access.h"

namespace nyxfuncs {
namespace {

long g_liveObjects = 0;
const NYXFunctionDescriptor* g_table[kFunctionSlots] = {};
std::once_flag g_registered;

// An argument list over borrowed tokens, for the element-wise call; only
// the count and the reading of values are answered.
class ElementList final : public IExecTokenVector {
 public:
  explicit ElementList(std::vector<ExecToken*>& tokens) : m_tokens(tokens) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    if (object != nullptr) *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetCount(LONG* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = static_cast<LONG>(m_tokens.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetValue(LONG index, UINT_PTR* value) override {
    if (value == nullptr || index < 0 || index >= static_cast<LONG>(m_tokens.size())) return E_INVALIDARG;
    *value = reinterpret_cast<UINT_PTR>(m_tokens[static_cast<std::size_t>(index)]);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetToken(LONG index, ExecToken** token) override {
    UINT_PTR value = 0;
    if (token == nullptr) return E_INVALIDARG;
    HRESULT hr = GetValue(index, &value);
    *token = reinterpret_cast<ExecToken*>(value);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE AppendValue(UINT_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InsertValue(LONG, UINT_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetValue(LONG, UINT_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AppendToken(ExecToken*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InsertToken(LONG, ExecToken*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetToken(LONG, ExecToken*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Remove(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Clear() override { return E_NOTIMPL; }

 private:
  std::vector<ExecToken*>& m_tokens;
};

DWORD MaskAt(const NYXFunctionDescriptor* descriptor, LONG index) {
  if (descriptor->maskCount == 0) return 0;
  UINT_PTR last = descriptor->maskCount - 1;
  return descriptor->masks[static_cast<UINT_PTR>(index) < last ? static_cast<UINT_PTR>(index) : last];
}

bool IsAreaOnOneSheet(const ExecToken* token) {
  return KindOf(token) == kTokenTypeStRef && AreaKindOf(token) != kRefKindCell && !SpansSheets(token);
}

bool EqualsNameIgnoringCase(const WCHAR* a, const WCHAR* b) {
  for (; *a != 0 && *b != 0; ++a, ++b) {
    WCHAR x = (*a >= u'a' && *a <= u'z') ? static_cast<WCHAR>(*a - 0x20) : *a;
    WCHAR y = (*b >= u'a' && *b <= u'z') ? static_cast<WCHAR>(*b - 0x20) : *b;
    if (x != y) return false;
  }
  return *a == *b;
}

// An argument of the element-wise call, as prepared.
struct Lifted {
  const ExecToken* matrix = nullptr;  // a Matrix supplying elements
  LONG columns = 1, rows = 1;
  bool area = false;                  // an area supplying cells
  RefBox box;
  ExecToken* cell = nullptr;          // the one-cell reference updated per element
};

HRESULT CallOverArraysImpl(const NYXFunctionDescriptor* descriptor, IExecTokenVector* arguments, ExecToken** result,
                           const NYXHostPosition* position, INYX_BookCalcContext* context) {
  if (descriptor == nullptr || arguments == nullptr || result == nullptr) return E_INVALIDARG;
  *result = nullptr;
  LONG count = ArgumentCount(arguments);
  if (count < 0) return E_FAIL;
  const bool arrayFormula = position != nullptr && (position->reserved & 1) != 0;

  // Direct path: no Matrix and no area on one sheet outside the whole arguments.
  bool direct = true;
  for (LONG i = 0; i < count && direct; ++i) {
    ExecToken* token = nullptr;
    HRESULT hr = ArgumentAt(arguments, i, &token);
    if (FAILED(hr)) return hr;
    if ((MaskAt(descriptor, i) & kMaskWhole) == 0 && (KindOf(token) == kTokenTypeMatrix || IsAreaOnOneSheet(token)))
      direct = false;
  }
  if (direct) return descriptor->implementation(arguments, result, context, position);

  std::vector<ExecToken*> elements(static_cast<std::size_t>(count), nullptr);
  std::vector<Lifted> lifted(static_cast<std::size_t>(count));
  std::vector<OwnedToken> made(static_cast<std::size_t>(count));
  LONG resultRows = 1, resultColumns = 1;
  bool hasArray = false;
  for (LONG i = 0; i < count; ++i) {
    auto at = static_cast<std::size_t>(i);
    ExecToken* token = nullptr;
    HRESULT hr = ArgumentAt(arguments, i, &token);
    if (FAILED(hr)) return hr;
    if ((MaskAt(descriptor, i) & kMaskWhole) != 0 || token == nullptr) {
      elements[at] = token;
    } else if (KindOf(token) == kTokenTypeMatrix) {
      hasArray = true;
      LONG columns = 0, rows = 0;
      GetMatrixTokenBound(token, &columns, &rows);
      if (columns == 1 && rows == 1) {
        GetMatrixTokenElement(token, 0, 0, &elements[at]);
      } else {
        lifted[at].matrix = token;
        lifted[at].columns = columns;
        lifted[at].rows = rows;
        if (rows > resultRows) resultRows = rows;
        if (columns > resultColumns) resultColumns = columns;
      }
    } else if (!IsAreaOnOneSheet(token)) {
      elements[at] = token;
    } else if (arrayFormula) {
      hasArray = true;
      ExecToken* resolved = nullptr;
      hr = context != nullptr ? context->NormaliseReference(token, &resolved, 1) : E_INVALIDARG;
      if (FAILED(hr)) return hr;
      OwnedToken holder(resolved);
      RefBox box = ReadRef(resolved);
      LONG rows = box.lastRow - box.firstRow + 1;
      LONG columns = box.lastColumn - box.firstColumn + 1;
      hr = MakeCellRef(box.book, box.firstSheet, box.firstRow, box.firstColumn, made[at].out());
      if (FAILED(hr)) return hr;
      if (rows == 1 && columns == 1) {
        elements[at] = made[at].get();
      } else {
        lifted[at].area = true;
        lifted[at].box = box;
        lifted[at].columns = columns;
        lifted[at].rows = rows;
        lifted[at].cell = made[at].get();
        if (rows > resultRows) resultRows = rows;
        if (columns > resultColumns) resultColumns = columns;
      }
    } else {
      hr = IntersectAreaWithPosition(token, position, context, made[at].out());
      if (FAILED(hr)) return hr;
      elements[at] = made[at].get();
    }
  }

  ElementList list(elements);
  if (resultRows == 1 && resultColumns == 1) {
    ExecToken* value = nullptr;
    HRESULT hr = descriptor->implementation(&list, &value, context, position);
    if (!hasArray) {
      *result = value;
      return hr;
    }
    if (FAILED(hr) || value == nullptr) {
      DestroyExecToken(value);
      if (FAILED(CreateErrorToken(kTokenErrorNA, &value))) return E_OUTOFMEMORY;
    }
    ExecToken* matrix = nullptr;
    HRESULT made1 = CreateMatrixToken(1, 1, &matrix);
    if (FAILED(made1)) {
      DestroyExecToken(value);
      return made1;
    }
    SetMatrixTokenElement(matrix, 0, 0, value);
    *result = matrix;
    return S_OK;
  }

  ExecToken* matrix = nullptr;
  HRESULT hr = CreateMatrixToken(resultColumns, resultRows, &matrix);
  if (FAILED(hr)) return hr;
  OwnedToken matrixHolder(matrix);
  for (LONG c = 0; c < resultColumns; ++c) {
    for (LONG r = 0; r < resultRows; ++r) {
      bool missing = false;
      for (std::size_t i = 0; i < lifted.size() && !missing; ++i) {
        const Lifted& arg = lifted[i];
        if (arg.matrix == nullptr && !arg.area) continue;
        LONG column = arg.columns == 1 ? 0 : c;
        LONG row = arg.rows == 1 ? 0 : r;
        if (column >= arg.columns || row >= arg.rows) {
          missing = true;
        } else if (arg.matrix != nullptr) {
          GetMatrixTokenElement(arg.matrix, column, row, &elements[i]);
        } else {
          WriteField<LONG>(arg.cell, kStRefFirstRow, arg.box.firstRow + row);
          WriteField<LONG>(arg.cell, kStRefFirstColumn, arg.box.firstColumn + column);
          elements[i] = arg.cell;
        }
      }
      ExecToken* value = nullptr;
      if (!missing) {
        HRESULT called = descriptor->implementation(&list, &value, context, position);
        if (FAILED(called)) {
          DestroyExecToken(value);
          value = nullptr;
        }
      }
      // A missing element and a failed call both show #N/A.
      if (value == nullptr && FAILED(CreateErrorToken(kTokenErrorNA, &value))) return E_OUTOFMEMORY;
      SetMatrixTokenElement(matrix, c, r, value);
    }
  }
  *result = matrixHolder.release();
  return S_OK;
}

HRESULT CallImpl(LONG id, IExecTokenVector* arguments, ExecToken** result, const NYXHostPosition* position,
                 INYX_BookCalcContext* context) {
  const NYXFunctionDescriptor* descriptor = FunctionSlot(id);
  if (descriptor == nullptr || arguments == nullptr || result == nullptr) return E_INVALIDARG;
  *result = nullptr;
  LONG count = 0;
  if (FAILED(arguments->GetCount(&count))) return CreateErrorToken(kTokenErrorValue, result);
  for (LONG i = 0; i < count; ++i) {
    ExecToken* token = nullptr;
    if (FAILED(ArgumentAt(arguments, i, &token))) return CreateErrorToken(kTokenErrorValue, result);
    DWORD argumentClass = ClassifyArgument(token);
    if (argumentClass == kClassRefused || (argumentClass & MaskAt(descriptor, i)) == 0)
      return CreateErrorToken(kTokenErrorValue, result);
  }
  if ((descriptor->flags & kFunctionElementWise) != 0)
    return CallOverArraysImpl(descriptor, arguments, result, position, context);
  return descriptor->implementation(arguments, result, context, position);
}

class FunctionLibrary;

class DescriptionFace final : public IFunctionDescription {
 public:
  explicit DescriptionFace(FunctionLibrary* owner) : m_owner(owner) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE CategoryCount(INT* count) override;
  HRESULT STDMETHODCALLTYPE CategoryName(INT index, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE FunctionCount(INT category, INT* count) override;
  HRESULT STDMETHODCALLTYPE FunctionName(INT category, INT index, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE FunctionHelp(const WCHAR* name, BSTR* syntax, BSTR* description) override;

 private:
  FunctionLibrary* m_owner;
};

class FunctionLibrary final : public INYX_FunctionLibrary {
 public:
  FunctionLibrary() : m_description(this) {
    ++g_liveObjects;
    RegisterBuiltinFunctions();
    m_categories = BuildCategories();
  }
  ~FunctionLibrary() { --g_liveObjects; }
  FunctionLibrary(const FunctionLibrary&) = delete;
  FunctionLibrary& operator=(const FunctionLibrary&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_INVALIDARG;
    if (IsEqualGUID(iid, IID_INYX_FunctionLibrary) || IsEqualGUID(iid, IID_IUnknown)) {
      *object = static_cast<INYX_FunctionLibrary*>(this);
    } else if (IsEqualGUID(iid, IID_IFunctionDescription)) {
      *object = static_cast<IFunctionDescription*>(&m_description);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --m_references;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE Call(LONG id, IExecTokenVector* arguments, ExecToken** result,
                                 const NYXHostPosition* position, INYX_BookCalcContext* context) override {
    return CallImpl(id, arguments, result, position, context);
  }
  HRESULT STDMETHODCALLTYPE FindFunction(const WCHAR* name, const NYXFunctionDescriptor** descriptor) override {
    if (name == nullptr || descriptor == nullptr) return E_INVALIDARG;
    for (LONG id = 0; id < kFunctionSlots; ++id) {
      const NYXFunctionDescriptor* slot = FunctionSlot(id);
      if (slot != nullptr && slot->name != nullptr && EqualsNameIgnoringCase(slot->name, name)) {
        *descriptor = slot;
        return S_OK;
      }
    }
    *descriptor = nullptr;
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE FunctionById(LONG id, const NYXFunctionDescriptor** descriptor) override {
    if (descriptor == nullptr || id < 0 || id >= kFunctionSlots) return E_INVALIDARG;
    *descriptor = FunctionSlot(id);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CallOverArrays(const NYXFunctionDescriptor* descriptor, IExecTokenVector* arguments,
                                           ExecToken** result, const NYXHostPosition* position,
                                           INYX_BookCalcContext* context) override {
    return CallOverArraysImpl(descriptor, arguments, result, position, context);
  }

  const std::vector<Category>& categories() const { return m_categories; }

 private:
  ULONG m_references = 1;
  DescriptionFace m_description;
  std::vector<Category> m_categories;
};

HRESULT DescriptionFace::QueryInterface(REFIID iid, void** object) { return m_owner->QueryInterface(iid, object); }
ULONG DescriptionFace::AddRef() { return m_owner->AddRef(); }
ULONG DescriptionFace::Release() { return m_owner->Release(); }

HRESULT DescriptionFace::CategoryCount(INT* count) {
  if (count == nullptr) return E_INVALIDARG;
  *count = static_cast<INT>(m_owner->categories().size());
  return S_OK;
}

HRESULT DescriptionFace::CategoryName(INT index, BSTR* name) {
  const auto& list = m_owner->categories();
  if (name == nullptr) return E_INVALIDARG;
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return E_FAIL;
  *name = SysAllocString(list[static_cast<std::size_t>(index)].name.c_str());
  return *name != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT DescriptionFace::FunctionCount(INT category, INT* count) {
  const auto& list = m_owner->categories();
  if (count == nullptr) return E_INVALIDARG;
  if (category < 0 || static_cast<std::size_t>(category) >= list.size()) return E_FAIL;
  *count = static_cast<INT>(list[static_cast<std::size_t>(category)].functions.size());
  return S_OK;
}

HRESULT DescriptionFace::FunctionName(INT category, INT index, BSTR* name) {
  const auto& list = m_owner->categories();
  if (name == nullptr) return E_INVALIDARG;
  if (category < 0 || static_cast<std::size_t>(category) >= list.size()) return E_FAIL;
  const auto& names = list[static_cast<std::size_t>(category)].functions;
  if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return E_FAIL;
  *name = SysAllocString(names[static_cast<std::size_t>(index)].c_str());
  return *name != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT DescriptionFace::FunctionHelp(const WCHAR* name, BSTR* syntax, BSTR* description) {
  if (syntax == nullptr || description == nullptr) return E_INVALIDARG;
  const NYXFunctionDescriptor* descriptor = nullptr;
  HRESULT hr = m_owner->FindFunction(name, &descriptor);
  if (FAILED(hr)) return hr;
  *syntax = SysAllocString(descriptor->syntax);
  *description = SysAllocString(descriptor->description);
  return S_OK;
}

}  // namespace

void RegisterBuiltinFunctions() {
  std::call_once(g_registered, [] {
    std::size_t count = 0;
    const NYXFunctionDescriptor* records = BuiltinRecords(&count);
    for (std::size_t i = 0; i < count; ++i) {
      UINT_PTR id = records[i].id;
      if (id < static_cast<UINT_PTR>(kFunctionSlots) && g_table[id] == nullptr) g_table[id] = &records[i];
    }
  });
}

const NYXFunctionDescriptor* FunctionSlot(LONG id) {
  if (id < 0 || id >= kFunctionSlots) return nullptr;
  return g_table[id];
}

long LiveObjectCount() { return g_liveObjects; }

DWORD ClassifyArgument(const ExecToken* token) {
  switch (KindOf(token)) {
    case kTokenTypeEmpty: return kClassEmpty;
    case kTokenTypeInt:
    case kTokenTypeDbl: return kClassNumber;
    case kTokenTypeStr: return kClassText;
    case kTokenTypeBool: return kClassBool;
    case kTokenTypeMatrix: return kClassMatrix;
    case kTokenTypeError: return kClassError;
    case kTokenTypeVector: return kClassVector;
    case kTokenTypeProp: return IsMissingArgument(token) ? kClassMissing : kClassRefused;
    case kTokenTypeStRef: {
      LONG sheet = ReadField<LONG>(token, kStRefFirstSheet);
      bool usable = sheet != -1 && ((PayloadOf(token) & kRefRelative) != 0 ||
                                    (ReadField<LONG>(token, kStRefFirstRow) != -1 &&
                                     ReadField<LONG>(token, kStRefFirstColumn) != -1));
      return usable ? kClassReference : kClassRefused;
    }
    default: return kClassRefused;
  }
}

HRESULT IntersectAreaWithPosition(const ExecToken* reference, const NYXHostPosition* position,
                                  INYX_BookCalcContext* context, ExecToken** cell) {
  if (KindOf(reference) != kTokenTypeStRef || cell == nullptr || context == nullptr || position == nullptr)
    return E_INVALIDARG;
  ExecToken* resolved = nullptr;
  HRESULT hr = context->NormaliseReference(reference, &resolved, 1);
  if (FAILED(hr)) return hr;
  RefBox box = ReadRef(resolved);
  DestroyExecToken(resolved);
  LONG row = box.firstRow, column = box.firstColumn;
  bool inside = true;
  if (box.lastColumn > box.firstColumn) {
    inside = position->column >= box.firstColumn && position->column <= box.lastColumn;
    column = position->column;
  }
  if (box.lastRow > box.firstRow) {
    inside = inside && position->row >= box.firstRow && position->row <= box.lastRow;
    row = position->row;
  }
  if (!inside) return CreateErrorToken(kTokenErrorValue, cell);
  return MakeCellRef(box.book, box.firstSheet, row, column, cell);
}

HRESULT CreateFunctionLibrary(REFIID iid, void** object) {
  auto* library = new (std::nothrow) FunctionLibrary();
  if (library == nullptr) return E_OUTOFMEMORY;
  HRESULT hr = library->QueryInterface(iid, object);
  library->Release();
  return hr;
}

}  // namespace nyxfuncs

HRESULT CreateNYXObject(REFCLSID clsid, REFIID iid, void** object) {
  if (object == nullptr) return E_INVALIDARG;
  *object = nullptr;
  if (!IsEqualGUID(clsid, CLSID_NyxFunctionLibrary)) return E_FAIL;
  try {
    return nyxfuncs::CreateFunctionLibrary(iid, object);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}
