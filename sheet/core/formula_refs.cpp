#include "sheet/core/formula_refs.h"

namespace nyxcore {
namespace {

constexpr INT kRowCount = 65536;
constexpr INT kColumnCount = 256;
constexpr DWORD kAbsoluteBits = kRefFirstColumnAbsolute | kRefFirstRowAbsolute |
                                kRefLastColumnAbsolute | kRefLastRowAbsolute;

INT wrap(INT value, INT size) {
  INT rest = value % size;
  return rest < 0 ? rest + size : rest;
}

// The offsets of the four area words of one token kind.
struct AreaWords {
  size_t firstRow, lastRow, firstColumn, lastColumn;
};
constexpr AreaWords kStaticWords{kStRefFirstRow, kStRefLastRow, kStRefFirstColumn, kStRefLastColumn};
constexpr AreaWords kExternalWords{kFxRefFirstRow, kFxRefLastRow, kFxRefFirstColumn, kFxRefLastColumn};

bool staticConverts(const ExecToken* token) {
  DWORD kind = token->header & kRefKindMask;
  bool offsets = (token->header & kRefRelative) != 0;
  if (kind == kRefKindCell)
    return tokenWord(token, kStRefFirstSheet) != -1 &&
           (offsets || (tokenWord(token, kStRefFirstRow) != -1 && tokenWord(token, kStRefFirstColumn) != -1));
  if (kind == kRefKindArea)
    return tokenWord(token, kStRefFirstSheet) != -1 && tokenWord(token, kStRefLastSheet) != -1 &&
           (offsets || (tokenWord(token, kStRefFirstRow) != -1 && tokenWord(token, kStRefFirstColumn) != -1));
  return false;
}

bool externalConverts(const ExecToken* token) {
  DWORD kind = token->header & kRefKindMask;
  bool offsets = (token->header & kRefRelative) != 0;
  bool qualified = (token->header & kRefHasSheet) != 0;
  bool placed = offsets || (tokenWord(token, kFxRefFirstRow) != -1 && tokenWord(token, kFxRefFirstColumn) != -1);
  if (kind == kRefKindCell) return (!qualified || tokenText(token, kFxRefBeginSheet) != nullptr) && placed;
  if (kind == kRefKindArea)
    return (!qualified || (tokenText(token, kFxRefBeginSheet) != nullptr &&
                           tokenText(token, kFxRefEndSheet) != nullptr)) &&
           placed;
  return false;
}

// Calls part(offset, isRow, absoluteBit) for every part the reference has.
template <class Part>
void forEachPart(const ExecToken* token, const AreaWords& words, Part part) {
  DWORD flags = token->header;
  if ((flags & kRefKindMask) == kRefKindCell) {
    part(words.firstRow, true, kRefFirstRowAbsolute);
    part(words.firstColumn, false, kRefFirstColumnAbsolute);
    return;
  }
  if ((flags & kRefWholeColumns) == 0) {
    part(words.firstRow, true, kRefFirstRowAbsolute);
    part(words.lastRow, true, kRefLastRowAbsolute);
  }
  if ((flags & kRefWholeRows) == 0) {
    part(words.firstColumn, false, kRefFirstColumnAbsolute);
    part(words.lastColumn, false, kRefLastColumnAbsolute);
  }
}

}  // namespace

FormulaContext NormaliseContext(const FormulaContext& context, DWORD bookDefaults) {
  FormulaContext result = context;
  if ((context.options & kCtxBookDefaults) != 0)
    result.options = bookDefaults | (context.options & ~(kCtxR1C1 | kCtxBookDefaults));
  return result;
}

DWORD CompilerFlags(const FormulaContext& context) {
  DWORD flags = 0;
  if ((context.options & kCtxNamesInRanges) != 0) flags |= 0x10;
  if ((context.options & kCtxR1C1) != 0) flags |= 0x01;
  return flags;
}

FormulaContext ContextFromFlags(DWORD flags) {
  FormulaContext context;
  if ((flags & 0x01) != 0) context.options = kModeToPositions | kCtxR1C1;
  if ((flags & 0x10) != 0) context.options |= kCtxNamesInRanges;
  return context;
}

ReferenceConverter::ReferenceConverter(const FormulaContext& context)
    : m_mode(context.options & kCtxModeMask), m_sheet(context.sheet), m_row(context.row), m_column(context.column) {
  if (m_mode == kModeByStyle) m_mode = (context.options & kCtxR1C1) != 0 ? kModeToOffsets : kModeToPositions;
}

void ReferenceConverter::ApplyToStatic(ExecToken* token) const {
  if (token == nullptr || tokenType(token) != kTokenTypeStRef || !staticConverts(token)) return;
  apply(token, kStaticWords.firstRow, kStaticWords.lastRow, kStaticWords.firstColumn, kStaticWords.lastColumn);
}

void ReferenceConverter::ApplyToExternal(ExecToken* token) const {
  if (token == nullptr || tokenType(token) != kTokenTypeFxRef || !externalConverts(token)) return;
  apply(token, kExternalWords.firstRow, kExternalWords.lastRow, kExternalWords.firstColumn,
        kExternalWords.lastColumn);
}

void ReferenceConverter::apply(ExecToken* token, size_t firstRow, size_t lastRow, size_t firstColumn,
                               size_t lastColumn) const {
  const AreaWords words{firstRow, lastRow, firstColumn, lastColumn};
  switch (m_mode) {
    case kModeNone:
      return;
    case kModeToPositions:
    case kModeToAbsolutePositions:
      if ((token->header & kRefRelative) != 0) {
        DWORD flags = token->header;
        token->header &= ~kRefRelative;
        forEachPart(token, words, [&](size_t offset, bool row, DWORD absolute) {
          if ((flags & absolute) != 0) return;
          INT value = tokenWord(token, offset);
          setTokenWord(token, offset, row ? wrap(m_row + value, kRowCount) : wrap(m_column + value, kColumnCount));
        });
      }
      if (m_mode == kModeToAbsolutePositions) token->header |= kAbsoluteBits;
      return;
    case kModeToOffsets:
    case kModeToRelativeOffsets:
      if ((token->header & kRefRelative) == 0) {
        DWORD flags = token->header;
        token->header |= kRefRelative;
        forEachPart(token, words, [&](size_t offset, bool row, DWORD absolute) {
          if ((flags & absolute) != 0) return;
          setTokenWord(token, offset, tokenWord(token, offset) - (row ? m_row : m_column));
        });
      }
      if (m_mode == kModeToRelativeOffsets) {
        DWORD flags = token->header;
        forEachPart(token, words, [&](size_t offset, bool row, DWORD absolute) {
          if ((flags & absolute) == 0) return;
          setTokenWord(token, offset, tokenWord(token, offset) - (row ? m_row : m_column));
        });
        token->header &= ~kAbsoluteBits;
        if ((flags & kRefKindMask) == kRefKindArea) {
          if ((flags & kRefWholeColumns) != 0) token->header |= kRefFirstRowAbsolute | kRefLastRowAbsolute;
          if ((flags & kRefWholeRows) != 0) token->header |= kRefFirstColumnAbsolute | kRefLastColumnAbsolute;
        }
      }
      return;
    default:
      raise(E_INVALIDARG);
  }
}

void ConvertVector(const FormulaContext& context, IExecTokenVector* tokens) {
  if (tokens == nullptr) raise(E_INVALIDARG);
  ReferenceConverter converter(context);
  tokens->AddRef();
  struct Hold {
    IExecTokenVector* v;
    ~Hold() { v->Release(); }
  } hold{tokens};
  LONG count = 0;
  HRESULT hr = tokens->GetCount(&count);
  if (FAILED(hr)) raise(hr);
  for (LONG i = 0; i < count; ++i) {
    ExecToken* token = nullptr;
    hr = tokens->GetToken(i, &token);
    if (FAILED(hr)) raise(hr);
    converter.ApplyToStatic(token);
  }
}

HRESULT ShiftReferences(IExecTokenVector* tokens, INT rowDelta, INT columnDelta) {
  if (tokens == nullptr) return E_INVALIDARG;
  LONG count = 0;
  HRESULT hr = tokens->GetCount(&count);
  if (FAILED(hr)) return hr;
  for (LONG i = 0; i < count; ++i) {
    ExecToken* token = nullptr;
    hr = tokens->GetToken(i, &token);
    if (FAILED(hr)) return hr;
    if (token == nullptr || tokenType(token) != kTokenTypeStRef) continue;
    DWORD flags = token->header;
    DWORD kind = flags & kRefKindMask;
    if (kind == kRefKindName || (flags & kRefRelative) != 0) continue;
    INT firstColumn = tokenWord(token, kStRefFirstColumn);
    INT firstRow = tokenWord(token, kStRefFirstRow);
    if ((flags & kRefFirstColumnAbsolute) == 0) firstColumn += columnDelta;
    if ((flags & kRefFirstRowAbsolute) == 0) firstRow += rowDelta;
    auto rowOut = [](INT row) { return row < 0 || row >= kRowCount; };
    auto columnOut = [](INT column) { return column < 0 || column >= kColumnCount; };
    if (kind == kRefKindArea) {
      INT lastColumn = tokenWord(token, kStRefLastColumn);
      INT lastRow = tokenWord(token, kStRefLastRow);
      bool hasColumns = (flags & kRefWholeRows) == 0;
      bool hasRows = (flags & kRefWholeColumns) == 0;
      if (!hasColumns) {
        firstColumn = tokenWord(token, kStRefFirstColumn);
      } else if ((flags & kRefLastColumnAbsolute) == 0) {
        lastColumn += columnDelta;
      }
      if (!hasRows) {
        firstRow = tokenWord(token, kStRefFirstRow);
      } else if ((flags & kRefLastRowAbsolute) == 0) {
        lastRow += rowDelta;
      }
      bool out = (hasColumns && (columnOut(firstColumn) || columnOut(lastColumn))) ||
                 (hasRows && (rowOut(firstRow) || rowOut(lastRow)));
      if (out) firstColumn = lastColumn = firstRow = lastRow = -1;
      setTokenWord(token, kStRefFirstColumn, firstColumn);
      setTokenWord(token, kStRefLastColumn, lastColumn);
      setTokenWord(token, kStRefFirstRow, firstRow);
      setTokenWord(token, kStRefLastRow, lastRow);
    } else {
      if (columnOut(firstColumn) || rowOut(firstRow)) firstColumn = firstRow = -1;
      setTokenWord(token, kStRefFirstColumn, firstColumn);
      setTokenWord(token, kStRefFirstRow, firstRow);
      setTokenWord(token, kStRefLastColumn, -1);
      setTokenWord(token, kStRefLastRow, -1);
    }
  }
  return S_OK;
}

}  // namespace nyxcore
