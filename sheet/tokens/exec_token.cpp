// Execution tokens: creation, copy, destruction, comparison and field access.
//
// Invariants:
//  1. A token's block comes from ExecAlloc and is returned with ExecFree.
//  2. Str tokens own their BSTR, FxRef and Reserved tokens their three BSTRs,
//     Vector and Matrix tokens their non-null elements; an RtRef's object is
//     never owned.
//  3. A failed operation leaves its token as it was: new strings are made
//     before old ones are freed.

#include <cstring>
#include <new>

#include "nyxalgo.h"
#include "sheet/tokens/token_layout.h"

namespace nyxalgo {

std::size_t fixedTokenBytes(DWORD type) {
  switch (type) {
    case kTokenTypeInt: return 8;
    case kTokenTypeDbl: return 12;
    case kTokenTypeBool: return 4;
    case kTokenTypeStr: return 4 + sizeof(BSTR);
    case kTokenTypeOpt: return 4;
    case kTokenTypeRtRef: return 4 + sizeof(void*);
    case kTokenTypeStRef: return 32;
    case kTokenTypeFxRef: return kFxRefLastColumn + 4;
    case kTokenTypeError: return 4;
    case kTokenTypeFunction: return 8;
    case kTokenTypeProp: return 4;
    case kTokenTypeReserved: return kReservedWord + 4;
    default: return 0;
  }
}

namespace {

DWORD creationHeader(DWORD type) {
  switch (type) {
    case kTokenTypeInt: return kTokenHeaderInt;
    case kTokenTypeDbl: return kTokenHeaderDbl;
    case kTokenTypeBool: return kTokenHeaderBool;
    case kTokenTypeStr: return kTokenHeaderStr;
    case kTokenTypeOpt: return kTokenHeaderOpt;
    case kTokenTypeRtRef: return kTokenHeaderRtRef;
    case kTokenTypeStRef: return kTokenHeaderStRef;
    case kTokenTypeFxRef: return kTokenHeaderFxRef;
    case kTokenTypeError: return kTokenHeaderError;
    case kTokenTypeFunction: return kTokenHeaderFunction;
    case kTokenTypeProp: return kTokenHeaderProp;
    case kTokenTypeReserved: return kTokenHeaderReserved;
    default: return 0;
  }
}

constexpr std::size_t kFxRefStrings[] = {kFxRefBookName, kFxRefBeginSheet, kFxRefEndSheet};
constexpr std::size_t kReservedStrings[] = {kReservedString1, kReservedString2, kReservedString3};

// A zeroed block of `bytes` with the header written.
ExecToken* newToken(std::size_t bytes, DWORD header) {
  auto* token = static_cast<ExecToken*>(ExecAlloc(bytes));
  if (token == nullptr) return nullptr;
  std::memset(token, 0, bytes);
  token->header = header;
  return token;
}

// A copy of the text, or null for a null text; `ok` false when the copy failed.
BSTR copyText(const OLECHAR* text, bool& ok) {
  ok = true;
  if (text == nullptr) return nullptr;
  BSTR copy = SysAllocString(text);
  ok = copy != nullptr;
  return copy;
}

// A copy of a BSTR with its exact length (embedded zeros kept).
BSTR copyBstr(BSTR text, bool& ok) {
  ok = true;
  if (text == nullptr) return nullptr;
  BSTR copy = SysAllocStringLen(text, SysStringLen(text));
  ok = copy != nullptr;
  return copy;
}

bool sameText(BSTR a, BSTR b) {
  UINT length = SysStringLen(a);
  if (length != SysStringLen(b)) return false;
  return length == 0 || std::memcmp(a, b, length * sizeof(OLECHAR)) == 0;
}

BSTR stringAt(const ExecToken* token, std::size_t offset) { return readField<BSTR>(token, offset); }

// Replaces the string at offset with a copy of text (invariant 3).
HRESULT replaceString(ExecToken* token, std::size_t offset, const OLECHAR* text) {
  bool ok;
  BSTR copy = copyText(text, ok);
  if (!ok) return E_OUTOFMEMORY;
  SysFreeString(stringAt(token, offset));
  writeField(token, offset, copy);
  return S_OK;
}

HRESULT store(ExecToken** out, ExecToken* token) {
  *out = token;
  return token != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT createWithPayload(DWORD header, DWORD payload, ExecToken** out) {
  if (out == nullptr) return E_INVALIDARG;
  return store(out, newToken(fixedTokenBytes(header & kTokenTypeMask), header | payload));
}

// Null token or out-pointer: E_INVALIDARG; another kind: NYX_E_TOKEN_KIND.
HRESULT checkKind(const ExecToken* token, const void* out, DWORD type) {
  if (token == nullptr || out == nullptr) return E_INVALIDARG;
  return isType(token, type) ? S_OK : NYX_E_TOKEN_KIND;
}

bool isReference(const ExecToken* token) {
  DWORD type = majorType(token);
  return type == kTokenTypeRtRef || type == kTokenTypeStRef || type == kTokenTypeFxRef;
}

HRESULT getPayload(const ExecToken* token, DWORD* out, DWORD type, DWORD mask) {
  HRESULT hr = checkKind(token, out, type);
  if (hr == S_OK) *out = token->header & mask;
  return hr;
}

HRESULT setPayload(ExecToken* token, DWORD value, DWORD type, DWORD mask) {
  HRESULT hr = checkKind(token, token, type);
  if (hr == S_OK) token->header = (token->header & ~mask) | (value & mask);
  return hr;
}

HRESULT setString(ExecToken* token, DWORD type, std::size_t offset, const OLECHAR* text) {
  HRESULT hr = checkKind(token, token, type);
  return hr == S_OK ? replaceString(token, offset, text) : hr;
}

LONG vectorCount(const ExecToken* token) { return readField<LONG>(token, kVectorCount); }
LONG matrixColumns(const ExecToken* token) { return readField<LONG>(token, kMatrixColumns); }
LONG matrixRows(const ExecToken* token) { return readField<LONG>(token, kMatrixRows); }

HRESULT cloneToken(const ExecToken* token, ExecToken** copy);

HRESULT cloneStrings(const ExecToken* source, ExecToken* copy, const std::size_t (&offsets)[3]) {
  for (std::size_t offset : offsets) writeField<BSTR>(copy, offset, nullptr);
  for (std::size_t offset : offsets) {
    bool ok;
    BSTR text = copyBstr(stringAt(source, offset), ok);
    if (!ok) return E_OUTOFMEMORY;
    writeField(copy, offset, text);
  }
  return S_OK;
}

HRESULT cloneFixed(const ExecToken* token, ExecToken** copy) {
  DWORD type = majorType(token);
  std::size_t bytes = fixedTokenBytes(type);
  auto* result = static_cast<ExecToken*>(ExecAlloc(bytes));
  HRESULT failure = type == kTokenTypeReserved ? E_FAIL : E_OUTOFMEMORY;
  if (result == nullptr) {
    *copy = nullptr;
    return failure;
  }
  std::memcpy(result, token, bytes);
  HRESULT hr = S_OK;
  if (type == kTokenTypeStr) {
    bool ok;
    writeField(result, kTokenBody, copyBstr(stringAt(token, kTokenBody), ok));
    if (!ok) hr = E_OUTOFMEMORY;  // the slot holds null then
  } else if (type == kTokenTypeFxRef) {
    hr = cloneStrings(token, result, kFxRefStrings);
  } else if (type == kTokenTypeReserved) {
    hr = cloneStrings(token, result, kReservedStrings) == S_OK ? S_OK : E_FAIL;
  }
  if (hr != S_OK) {
    DestroyExecToken(result);
    result = nullptr;
  }
  *copy = result;
  return hr;
}

HRESULT cloneToken(const ExecToken* token, ExecToken** copy) {
  if (copy == nullptr) return E_INVALIDARG;
  if (token == nullptr) {
    *copy = nullptr;
    return S_FALSE;
  }
  DWORD type = majorType(token);
  if (type == kTokenTypeVector) {
    LONG count = vectorCount(token);
    HRESULT hr = CreateVectorToken(count, copy);
    if (FAILED(hr)) return hr;
    for (LONG i = 0; i < count; ++i) {
      // A failed element copy leaves that element null.
      ExecToken* element = nullptr;
      if (FAILED(cloneToken(vectorElement(token, i), &element))) element = nullptr;
      setVectorElement(*copy, i, element);
    }
    return S_OK;
  }
  if (type == kTokenTypeMatrix) {
    LONG columns = matrixColumns(token), rows = matrixRows(token);
    HRESULT hr = CreateMatrixToken(columns, rows, copy);
    if (FAILED(hr)) return hr;
    std::size_t count = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    for (std::size_t i = 0; i < count; ++i) {
      ExecToken* element = nullptr;
      if (FAILED(cloneToken(matrixElement(token, i), &element))) element = nullptr;
      setMatrixElement(*copy, i, element);
    }
    return S_OK;
  }
  if (fixedTokenBytes(type) == 0) return NYX_E_TOKEN_KIND;
  return cloneFixed(token, copy);
}

bool tokensEqual(const ExecToken* a, const ExecToken* b);

bool fxRefStringsEqual(const ExecToken* a, const ExecToken* b, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (!sameText(stringAt(a, kFxRefStrings[i]), stringAt(b, kFxRefStrings[i]))) return false;
  return true;
}

bool wordsEqual(const ExecToken* a, const ExecToken* b, std::initializer_list<std::size_t> offsets) {
  for (std::size_t offset : offsets)
    if (readField<LONG>(a, offset) != readField<LONG>(b, offset)) return false;
  return true;
}

bool referencesEqual(const ExecToken* a, const ExecToken* b) {
  if ((a->header & kTokenPayloadMask) != (b->header & kTokenPayloadMask)) return false;
  DWORD kind = a->header & kRefKindMask;
  if (isType(a, kTokenTypeStRef)) {
    switch (kind) {
      case kRefKindCell:
        return wordsEqual(a, b, {kStRefBook, kStRefFirstSheet, kStRefFirstRow, kStRefFirstColumn});
      case kRefKindArea:
        return wordsEqual(a, b, {kStRefBook, kStRefFirstSheet, kStRefLastSheet, kStRefFirstRow, kStRefLastRow,
                                 kStRefFirstColumn, kStRefLastColumn});
      case kRefKindName:
        return wordsEqual(a, b, {kStRefBook, kStRefFirstSheet, kStRefLastSheet});
      default:
        return false;
    }
  }
  switch (kind) {
    case kRefKindCell:
      return fxRefStringsEqual(a, b, 2) && wordsEqual(a, b, {kFxRefFirstRow, kFxRefFirstColumn});
    case kRefKindArea:
      return fxRefStringsEqual(a, b, 3) &&
             wordsEqual(a, b, {kFxRefFirstRow, kFxRefLastRow, kFxRefFirstColumn, kFxRefLastColumn});
    case kRefKindName:
      return fxRefStringsEqual(a, b, 3);
    default:
      return false;
  }
}

bool tokensEqual(const ExecToken* a, const ExecToken* b) {
  if (a == b) return true;
  if (a == nullptr || b == nullptr) return false;
  DWORD type = majorType(a);
  if (type != majorType(b)) return false;
  switch (type) {
    case kTokenTypeInt:
      return readField<LONG>(a, kTokenBody) == readField<LONG>(b, kTokenBody);
    case kTokenTypeDbl: {
      double x = readField<double>(a, kTokenBody), y = readField<double>(b, kTokenBody);
      return !(x < y || x > y);  // an unordered pair counts as equal
    }
    case kTokenTypeBool:
      return (a->header & 1) == (b->header & 1);
    case kTokenTypeOpt:
    case kTokenTypeError:
      return (a->header & 0xFFFF) == (b->header & 0xFFFF);
    case kTokenTypeProp:
      return (a->header & 0xFF) == (b->header & 0xFF);
    case kTokenTypeFunction:
      return (a->header & 0xFF) == (b->header & 0xFF) &&
             readField<DWORD>(a, kTokenBody) == readField<DWORD>(b, kTokenBody);
    case kTokenTypeStr:
      return sameText(stringAt(a, kTokenBody), stringAt(b, kTokenBody));
    case kTokenTypeRtRef:
      return (a->header & kTokenPayloadMask) == (b->header & kTokenPayloadMask) &&
             readField<void*>(a, kTokenBody) == readField<void*>(b, kTokenBody);
    case kTokenTypeReserved:
      if ((a->header & 0xFF) != (b->header & 0xFF)) return false;
      for (std::size_t offset : kReservedStrings)
        if (!sameText(stringAt(a, offset), stringAt(b, offset))) return false;
      return true;
    case kTokenTypeVector: {
      LONG count = vectorCount(a);
      if (count != vectorCount(b)) return false;
      for (LONG i = 0; i < count; ++i)
        if (!tokensEqual(vectorElement(a, i), vectorElement(b, i))) return false;
      return true;
    }
    case kTokenTypeMatrix: {
      if (matrixColumns(a) != matrixColumns(b) || matrixRows(a) != matrixRows(b)) return false;
      std::size_t count = static_cast<std::size_t>(matrixColumns(a)) * static_cast<std::size_t>(matrixRows(a));
      for (std::size_t i = 0; i < count; ++i)
        if (!tokensEqual(matrixElement(a, i), matrixElement(b, i))) return false;
      return true;
    }
    case kTokenTypeStRef:
    case kTokenTypeFxRef:
      return referencesEqual(a, b);
    default:
      return false;
  }
}

HRESULT vectorSlot(const ExecToken* token, LONG index, const void* out) {
  HRESULT hr = checkKind(token, out, kTokenTypeVector);
  if (hr != S_OK) return hr;
  return index >= 0 && index < vectorCount(token) ? S_OK : NYX_E_ELEMENT_INDEX;
}

// The element index of (column, row), or a failure code.
HRESULT matrixSlot(const ExecToken* token, LONG column, LONG row, const void* out, std::size_t* index) {
  HRESULT hr = checkKind(token, out, kTokenTypeMatrix);
  if (hr != S_OK) return hr;
  LONG columns = matrixColumns(token);
  if (column < 0 || row < 0 || column >= columns || row >= matrixRows(token)) return NYX_E_ELEMENT_INDEX;
  *index = static_cast<std::size_t>(column) + static_cast<std::size_t>(row) * static_cast<std::size_t>(columns);
  return S_OK;
}

}  // namespace
}  // namespace nyxalgo

using namespace nyxalgo;

// --- Creation ---------------------------------------------------------------

HRESULT CreateIntToken(LONG value, ExecToken** token) {
  HRESULT hr = createWithPayload(kTokenHeaderInt, 0, token);
  if (hr == S_OK) writeField(*token, kTokenBody, value);
  return hr;
}

HRESULT CreateDblToken(double value, ExecToken** token) {
  HRESULT hr = createWithPayload(kTokenHeaderDbl, 0, token);
  if (hr == S_OK) writeField(*token, kTokenBody, value);
  return hr;
}

HRESULT CreateBoolToken(int flag, ExecToken** token) {
  return createWithPayload(kTokenHeaderBool, (flag & 0xFF) != 0 ? 1 : 0, token);
}

HRESULT CreateStrToken(const OLECHAR* text, ExecToken** token) {
  if (token == nullptr) return E_INVALIDARG;
  bool ok;
  BSTR copy = copyText(text, ok);
  if (!ok) {
    *token = nullptr;
    return E_OUTOFMEMORY;
  }
  HRESULT hr = createWithPayload(kTokenHeaderStr, 0, token);
  if (hr == S_OK)
    writeField(*token, kTokenBody, copy);
  else
    SysFreeString(copy);
  return hr;
}

HRESULT CreateOptToken(DWORD code, ExecToken** token) { return createWithPayload(kTokenHeaderOpt, code & 0xFFFF, token); }
HRESULT CreateErrorToken(DWORD code, ExecToken** token) {
  return createWithPayload(kTokenHeaderError, code & 0xFFFF, token);
}
HRESULT CreatePropToken(DWORD code, ExecToken** token) { return createWithPayload(kTokenHeaderProp, code & 0xFF, token); }
HRESULT CreateReservedToken(DWORD code, ExecToken** token) {
  return createWithPayload(kTokenHeaderReserved, code & 0xFF, token);
}

HRESULT CreateFunctionToken(DWORD functionId, DWORD argumentCount, ExecToken** token) {
  HRESULT hr = createWithPayload(kTokenHeaderFunction, argumentCount & 0xFF, token);
  if (hr == S_OK) writeField(*token, kTokenBody, functionId);
  return hr;
}

HRESULT CreateRtRefToken(DWORD flags, void* object, ExecToken** token) {
  HRESULT hr = createWithPayload(kTokenHeaderRtRef, flags & kTokenPayloadMask, token);
  if (hr == S_OK) writeField(*token, kTokenBody, object);
  return hr;
}

HRESULT CreateStRefToken(DWORD flags, ExecToken** token) {
  HRESULT hr = createWithPayload(kTokenHeaderStRef, flags & kTokenPayloadMask, token);
  if (hr == S_OK)
    for (std::size_t offset = kStRefBook; offset <= kStRefLastColumn; offset += 4) writeField<LONG>(*token, offset, -1);
  return hr;
}

HRESULT CreateFxRefToken(DWORD flags, ExecToken** token) {
  HRESULT hr = createWithPayload(kTokenHeaderFxRef, flags & kTokenPayloadMask, token);
  if (hr == S_OK)
    for (std::size_t offset = kFxRefFirstRow; offset <= kFxRefLastColumn; offset += 4)
      writeField<LONG>(*token, offset, -1);
  return hr;
}

HRESULT CreateVectorToken(LONG count, ExecToken** token) {
  if (token == nullptr || count < 1 || count > kVectorMaxCount) return E_INVALIDARG;
  HRESULT hr = store(token, newToken(kVectorElements + static_cast<std::size_t>(count) * sizeof(void*),
                                     kTokenHeaderVector));
  if (hr == S_OK) writeField(*token, kVectorCount, count);
  return hr;
}

HRESULT CreateMatrixToken(LONG columns, LONG rows, ExecToken** token) {
  if (token == nullptr || columns < 1 || columns > kMatrixMaxColumns || rows < 1 || rows > kMatrixMaxRows)
    return E_INVALIDARG;
  std::size_t count = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
  HRESULT hr = store(token, newToken(kMatrixElements + count * sizeof(void*), kTokenHeaderMatrix));
  if (hr == S_OK) {
    writeField(*token, kMatrixColumns, columns);
    writeField(*token, kMatrixRows, rows);
  }
  return hr;
}

HRESULT CreateExecToken(DWORD header, int flag, ExecToken** token) {
  if (token == nullptr) return E_INVALIDARG;
  DWORD type = header & kTokenTypeMask;
  if (type == kTokenTypeVector || type == kTokenTypeMatrix) return E_NOTIMPL;
  if (fixedTokenBytes(type) == 0) {
    *token = nullptr;
    return NYX_E_TOKEN_KIND;
  }
  // The body is zeroed, so the string slots are null; the caller sets the rest.
  HRESULT hr = store(token, newToken(fixedTokenBytes(type), creationHeader(type)));
  if (hr == S_OK && flag != 0) hr = NYX_S_TOKEN_CREATED;
  return hr;
}

// --- Copy, destroy, compare ---------------------------------------------------

HRESULT CloneExecToken(const ExecToken* token, ExecToken** copy) {
  try {
    return cloneToken(token, copy);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT DestroyExecToken(ExecToken* token) {
  if (token == nullptr) return S_FALSE;
  switch (majorType(token)) {
    case kTokenTypeStr:
      SysFreeString(stringAt(token, kTokenBody));
      break;
    case kTokenTypeFxRef:
      for (std::size_t offset : kFxRefStrings) SysFreeString(stringAt(token, offset));
      break;
    case kTokenTypeReserved:
      for (std::size_t offset : kReservedStrings) SysFreeString(stringAt(token, offset));
      break;
    case kTokenTypeVector:
      for (LONG i = 0, count = vectorCount(token); i < count; ++i) DestroyExecToken(vectorElement(token, i));
      break;
    case kTokenTypeMatrix: {
      std::size_t count =
          static_cast<std::size_t>(matrixColumns(token)) * static_cast<std::size_t>(matrixRows(token));
      for (std::size_t i = 0; i < count; ++i) DestroyExecToken(matrixElement(token, i));
      break;
    }
    default:
      break;
  }
  ExecFree(token);
  return S_OK;
}

HRESULT IsExecTokenEqual(const ExecToken* a, const ExecToken* b) { return tokensEqual(a, b) ? S_OK : S_FALSE; }

// --- Field access -------------------------------------------------------------

HRESULT GetExecTokenMajorType(const ExecToken* token, DWORD* type) {
  if (token == nullptr || type == nullptr) return E_INVALIDARG;
  *type = majorType(token);
  return S_OK;
}

HRESULT GetBoolTokenValue(const ExecToken* token, BYTE* value) {
  HRESULT hr = checkKind(token, value, kTokenTypeBool);
  if (hr == S_OK) *value = static_cast<BYTE>(token->header & 1);
  return hr;
}

HRESULT SetBoolTokenValue(ExecToken* token, int flag) {
  return setPayload(token, (flag & 0xFF) != 0 ? 1 : 0, kTokenTypeBool, 1);
}

HRESULT GetIntTokenValue(const ExecToken* token, LONG* value) {
  HRESULT hr = checkKind(token, value, kTokenTypeInt);
  if (hr == S_OK) *value = readField<LONG>(token, kTokenBody);
  return hr;
}

HRESULT SetIntTokenValue(ExecToken* token, LONG value) {
  HRESULT hr = checkKind(token, token, kTokenTypeInt);
  if (hr == S_OK) writeField(token, kTokenBody, value);
  return hr;
}

HRESULT GetDblTokenValue(const ExecToken* token, double* value) {
  HRESULT hr = checkKind(token, value, kTokenTypeDbl);
  if (hr == S_OK) *value = readField<double>(token, kTokenBody);
  return hr;
}

HRESULT SetDblTokenValue(ExecToken* token, double value) {
  HRESULT hr = checkKind(token, token, kTokenTypeDbl);
  if (hr == S_OK) writeField(token, kTokenBody, value);
  return hr;
}

HRESULT GetStrTokenLen(const ExecToken* token, UINT* length) {
  HRESULT hr = checkKind(token, length, kTokenTypeStr);
  if (hr == S_OK) *length = SysStringLen(stringAt(token, kTokenBody));
  return hr;
}

HRESULT GetStrTokenValue(const ExecToken* token, BSTR* text) {
  HRESULT hr = checkKind(token, text, kTokenTypeStr);
  if (hr == S_OK) *text = stringAt(token, kTokenBody);
  return hr;
}

HRESULT SetStrTokenValue(ExecToken* token, const OLECHAR* text) {
  return setString(token, kTokenTypeStr, kTokenBody, text);
}

HRESULT CatStrToken(ExecToken* token, const OLECHAR* text) {
  HRESULT hr = checkKind(token, token, kTokenTypeStr);
  if (hr != S_OK || text == nullptr) return hr;
  BSTR old = stringAt(token, kTokenBody);
  std::size_t oldLength = SysStringLen(old), addLength = 0;
  while (text[addLength] != 0) ++addLength;
  if (oldLength + addLength > 0x3FFFFFFF) return E_OUTOFMEMORY;
  BSTR joined = SysAllocStringLen(nullptr, static_cast<UINT>(oldLength + addLength));
  if (joined == nullptr) return E_OUTOFMEMORY;
  if (oldLength != 0) std::memcpy(joined, old, oldLength * sizeof(OLECHAR));
  if (addLength != 0) std::memcpy(joined + oldLength, text, addLength * sizeof(OLECHAR));
  SysFreeString(old);
  writeField(token, kTokenBody, joined);
  return S_OK;
}

HRESULT GetReferTokenFlags(const ExecToken* token, DWORD* flags) {
  if (token == nullptr || flags == nullptr) return E_INVALIDARG;
  if (!isReference(token)) return NYX_E_TOKEN_KIND;
  *flags = token->header & kTokenPayloadMask;
  return S_OK;
}

HRESULT SetReferTokenFlags(ExecToken* token, DWORD flags) {
  if (token == nullptr) return E_INVALIDARG;
  if (!isReference(token)) return NYX_E_TOKEN_KIND;
  token->header = (token->header & ~kTokenPayloadMask) | (flags & kTokenPayloadMask);
  return S_OK;
}

HRESULT GetOptTokenCode(const ExecToken* token, DWORD* code) { return getPayload(token, code, kTokenTypeOpt, 0xFFFF); }
HRESULT SetOptTokenCode(ExecToken* token, DWORD code) { return setPayload(token, code, kTokenTypeOpt, 0xFFFF); }
HRESULT GetErrorTokenCode(const ExecToken* token, DWORD* code) {
  return getPayload(token, code, kTokenTypeError, 0xFFFF);
}
HRESULT SetErrorTokenCode(ExecToken* token, DWORD code) { return setPayload(token, code, kTokenTypeError, 0xFFFF); }
HRESULT GetPropTokenCode(const ExecToken* token, DWORD* code) { return getPayload(token, code, kTokenTypeProp, 0xFF); }
HRESULT SetPropTokenCode(ExecToken* token, DWORD code) { return setPayload(token, code, kTokenTypeProp, 0xFF); }
HRESULT GetReservedTokenCode(const ExecToken* token, DWORD* code) {
  return getPayload(token, code, kTokenTypeReserved, 0xFF);
}
HRESULT SetReservedTokenCode(ExecToken* token, DWORD code) {
  return setPayload(token, code, kTokenTypeReserved, 0xFF);
}

HRESULT GetReservedTokenStr(const ExecToken* token, BSTR* text) {
  HRESULT hr = checkKind(token, text, kTokenTypeReserved);
  if (hr == S_OK) *text = stringAt(token, kReservedString3);
  return hr;
}

HRESULT SetReservedTokenStr(ExecToken* token, const OLECHAR* text) {
  return setString(token, kTokenTypeReserved, kReservedString3, text);
}

HRESULT SetFxRefBookName(ExecToken* token, const OLECHAR* text) {
  return setString(token, kTokenTypeFxRef, kFxRefBookName, text);
}
HRESULT SetFxRefBeginSheet(ExecToken* token, const OLECHAR* text) {
  return setString(token, kTokenTypeFxRef, kFxRefBeginSheet, text);
}
HRESULT SetFxRefEndSheet(ExecToken* token, const OLECHAR* text) {
  return setString(token, kTokenTypeFxRef, kFxRefEndSheet, text);
}

HRESULT _AssignBSTR(BSTR* slot, const OLECHAR* text) {
  if (slot == nullptr) return E_INVALIDARG;
  bool ok;
  BSTR copy = copyText(text, ok);
  if (!ok) return E_OUTOFMEMORY;
  // The slot may sit at a 4-byte offset inside a token.
  BSTR old;
  std::memcpy(&old, slot, sizeof old);
  SysFreeString(old);
  std::memcpy(slot, &copy, sizeof copy);
  return S_OK;
}

// --- Vector and matrix elements -------------------------------------------------

HRESULT GetVectorTokenCount(const ExecToken* token, LONG* count) {
  HRESULT hr = checkKind(token, count, kTokenTypeVector);
  if (hr == S_OK) *count = vectorCount(token);
  return hr;
}

HRESULT GetVectorTokenElement(const ExecToken* token, LONG index, ExecToken** element) {
  HRESULT hr = vectorSlot(token, index, element);
  if (hr == S_OK) *element = vectorElement(token, index);
  return hr;
}

HRESULT GetVectorTokenElementDirect(const ExecToken* token, LONG index, ExecToken** element) {
  return GetVectorTokenElement(token, index, element);
}

HRESULT SetVectorTokenElement(ExecToken* token, LONG index, ExecToken* element) {
  HRESULT hr = vectorSlot(token, index, element);
  if (hr != S_OK) return hr;
  ExecToken* old = vectorElement(token, index);
  if (old != element) DestroyExecToken(old);
  setVectorElement(token, index, element);
  return S_OK;
}

HRESULT GetMatrixTokenBound(const ExecToken* token, LONG* columns, LONG* rows) {
  HRESULT hr = checkKind(token, token, kTokenTypeMatrix);
  if (hr != S_OK) return hr;
  if (columns != nullptr) *columns = matrixColumns(token);
  if (rows != nullptr) *rows = matrixRows(token);
  return S_OK;
}

HRESULT GetMatrixTokenElement(const ExecToken* token, LONG column, LONG row, ExecToken** element) {
  std::size_t index = 0;
  HRESULT hr = matrixSlot(token, column, row, element, &index);
  if (hr == S_OK) *element = matrixElement(token, index);
  return hr;
}

HRESULT GetMatrixTokenElementDirect(const ExecToken* token, LONG column, LONG row, ExecToken** element) {
  return GetMatrixTokenElement(token, column, row, element);
}

HRESULT SetMatrixTokenElement(ExecToken* token, LONG column, LONG row, ExecToken* element) {
  std::size_t index = 0;
  HRESULT hr = matrixSlot(token, column, row, element, &index);
  if (hr != S_OK) return hr;
  ExecToken* old = matrixElement(token, index);
  if (old != element) DestroyExecToken(old);
  setMatrixElement(token, index, element);
  return S_OK;
}
