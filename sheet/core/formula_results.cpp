#include "sheet/core/formula_results.h"

#include <algorithm>

#include "sheet/core/core_object.h"
#include "sheet/core/formula_executor.h"

namespace nyxcore {

namespace {

DWORD subKind(const ExecToken* token) { return token->header & kRefKindMask; }

bool isReference(const ExecToken* token) {
  return TokenKind(token) == kTokenTypeRtRef || TokenKind(token) == kTokenTypeStRef;
}

// Destroys a token when a scope ends early.
struct TokenGuard {
  ExecToken* token;
  ~TokenGuard() {
    if (token != nullptr) DestroyExecToken(token);
  }
  ExecToken* release() {
    ExecToken* t = token;
    token = nullptr;
    return t;
  }
};

ExecToken* normalise(INYX_BookCalcContext* context, const ExecToken* reference) {
  ExecToken* normalised = nullptr;
  const HRESULT hr = context->NormaliseReference(reference, &normalised, 0);
  if (FAILED(hr)) raise(hr);
  if (normalised == nullptr) raise(NYX_E_BADEVALUATION);
  return normalised;
}

}  // namespace

// --- ResultConverter ---------------------------------------------------------

ExecToken* ResultConverter::Convert(ExecToken* raw, const NYXHostPosition& position) {
  ExecToken* value = convert(raw, position);
  if (value != nullptr) return value;
  switch (m_policy) {
    case kResultEmptyAsZero:
      return NewDblToken(0.0);
    case kResultEmptyAsFalse: {
      ExecToken* token = nullptr;
      const HRESULT hr = CreateBoolToken(0, &token);
      if (FAILED(hr)) raise(hr);
      return token;
    }
    default:
      return nullptr;
  }
}

ExecToken* ResultConverter::cellValue(INT book, INT sheet, INT row, INT column) {
  ExecToken* value = nullptr;
  const HRESULT hr = m_context->GetCellValue(book, sheet, row, column, &value, 0);
  if (FAILED(hr)) raise(hr);
  return CloneToken(value);
}

ExecToken* ResultConverter::convert(ExecToken* raw, const NYXHostPosition& position) {
  if (raw == nullptr) return nullptr;
  TokenGuard guard{raw};
  switch (TokenKind(raw)) {
    case kTokenTypeInt: {
      LONG number = 0;
      GetIntTokenValue(raw, &number);
      return NewDblToken(number);
    }
    case kTokenTypeDbl:
    case kTokenTypeBool:
    case kTokenTypeStr:
    case kTokenTypeError:
      return guard.release();
    case kTokenTypeVector:
      return NewErrorToken(kTokenErrorValue);
    case kTokenTypeMatrix: {
      ExecToken* element = nullptr;
      const HRESULT hr = GetMatrixTokenElementDirect(raw, 0, 0, &element);
      if (FAILED(hr)) raise(hr);
      return convert(CloneToken(element), position);
    }
    case kTokenTypeRtRef:
    case kTokenTypeStRef: {
      if (m_policy == kResultKeepReferences) return guard.release();
      const DWORD kind = subKind(raw);
      if (kind == kRefKindCell) {
        ExecToken* value = nullptr;
        const HRESULT hr = m_context->ReferenceValue(raw, &value, 0);
        if (FAILED(hr)) raise(hr);
        return CloneToken(value);
      }
      if (kind == kRefKindArea) return intersect(raw, position);
      return nullptr;
    }
    default:
      return nullptr;
  }
}

ExecToken* ResultConverter::intersect(ExecToken* raw, const NYXHostPosition& position) {
  ExecToken* area = normalise(m_context, raw);
  const INT book = TokenWord(area, kStRefBook);
  const INT firstSheet = TokenWord(area, kStRefFirstSheet);
  const INT lastSheet = TokenWord(area, kStRefLastSheet);
  const INT firstRow = TokenWord(area, kStRefFirstRow);
  const INT lastRow = TokenWord(area, kStRefLastRow);
  const INT firstColumn = TokenWord(area, kStRefFirstColumn);
  const INT lastColumn = TokenWord(area, kStRefLastColumn);
  DestroyToken(area);
  if (firstSheet != lastSheet) return NewErrorToken(kTokenErrorRef);
  if (firstRow == lastRow) {
    if (firstColumn == lastColumn) return cellValue(book, firstSheet, firstRow, firstColumn);
    if (position.column >= firstColumn && position.column <= lastColumn)
      return cellValue(book, firstSheet, firstRow, position.column);
    return NewErrorToken(kTokenErrorValue);
  }
  if (firstColumn == lastColumn && position.row >= firstRow && position.row <= lastRow)
    return cellValue(book, firstSheet, position.row, firstColumn);
  return NewErrorToken(kTokenErrorValue);
}

// --- ArrayResultAccessor -----------------------------------------------------

ArrayResultAccessor::ArrayResultAccessor(INYX_BookCalcContext* context) : m_context(context) {
  m_zero = NewDblToken(0.0);
  try {
    m_na = NewErrorToken(kTokenErrorNA);
    try {
      m_ref = NewErrorToken(kTokenErrorRef);
    } catch (...) {
      DestroyExecToken(m_na);
      throw;
    }
  } catch (...) {
    DestroyExecToken(m_zero);
    throw;
  }
  if (m_context != nullptr) m_context->AddRef();
}

ArrayResultAccessor::~ArrayResultAccessor() {
  DestroyExecToken(m_zero);
  DestroyExecToken(m_na);
  DestroyExecToken(m_ref);
  if (m_context != nullptr) m_context->Release();
}

void ArrayResultAccessor::SetSource(ExecToken* source) {
  m_mode = kSingle;
  m_value = nullptr;
  m_columns = m_rows = 0;
  if (source == nullptr) return;
  switch (TokenKind(source)) {
    case kTokenTypeMatrix: {
      LONG columns = 0, rows = 0;
      const HRESULT hr = GetMatrixTokenBound(source, &columns, &rows);
      if (FAILED(hr)) raise(hr);
      m_mode = kMatrix;
      m_columns = columns;
      m_rows = rows;
      m_value = source;
      return;
    }
    case kTokenTypeVector:
      m_value = m_ref;
      return;
    case kTokenTypeInt: {
      LONG number = 0;
      GetIntTokenValue(source, &number);
      SetDblTokenValue(m_zero, number);
      m_value = m_zero;
      return;
    }
    case kTokenTypeError:
    case kTokenTypeDbl:
    case kTokenTypeBool:
    case kTokenTypeStr:
      m_value = source;
      return;
    case kTokenTypeRtRef:
    case kTokenTypeStRef: {
      const DWORD kind = subKind(source);
      if (kind == kRefKindCell) {
        ExecToken* value = nullptr;
        const HRESULT hr = m_context->ReferenceValue(source, &value, 0);
        if (FAILED(hr)) raise(hr);
        if (value == nullptr) {
          SetDblTokenValue(m_zero, 0.0);
          value = m_zero;
        }
        m_value = value;
        return;
      }
      if (kind != kRefKindArea) return;
      ExecToken* area = normalise(m_context, source);
      m_book = TokenWord(area, kStRefBook);
      m_firstSheet = TokenWord(area, kStRefFirstSheet);
      m_lastSheet = TokenWord(area, kStRefLastSheet);
      m_firstRow = TokenWord(area, kStRefFirstRow);
      m_lastRow = TokenWord(area, kStRefLastRow);
      m_firstColumn = TokenWord(area, kStRefFirstColumn);
      m_lastColumn = TokenWord(area, kStRefLastColumn);
      DestroyToken(area);
      if (m_firstSheet != m_lastSheet) {
        m_value = m_ref;
        return;
      }
      m_mode = kArea;
      m_columns = m_lastColumn - m_firstColumn + 1;
      m_rows = m_lastRow - m_firstRow + 1;
      return;
    }
    default:
      return;
  }
}

ExecToken* ArrayResultAccessor::cellOrZero(INT sheet, INT row, INT column) {
  ExecToken* value = nullptr;
  const HRESULT hr = m_context->GetCellValue(m_book, sheet, row, column, &value, 0);
  if (FAILED(hr)) raise(hr);
  if (value != nullptr) return value;
  SetDblTokenValue(m_zero, 0.0);
  return m_zero;
}

ExecToken* ArrayResultAccessor::GetElement(INT column, INT row) {
  if (m_mode == kSingle) return m_value;
  if (m_columns == 1) column = 0;
  if (m_rows == 1) row = 0;
  if (column < 0 || row < 0 || column >= m_columns || row >= m_rows) return m_na;
  if (m_mode == kArea) return cellOrZero(m_firstSheet, m_firstRow + row, m_firstColumn + column);
  ExecToken* element = nullptr;
  const HRESULT hr = GetMatrixTokenElementDirect(m_value, column, row, &element);
  if (FAILED(hr)) raise(hr);
  return element;
}

}  // namespace nyxcore
