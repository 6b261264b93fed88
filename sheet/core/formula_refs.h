#pragma once

// The reference model of formulas: the formula context that places a formula
// at a host cell and carries the options of one operation, and the converter
// that switches the relative parts of static and external references between
// positions and signed offsets from the host cell. Shifting a copied
// formula's static references lives here too.
//
// Reference bodies are read and written word by word (little-endian 32-bit
// words at the offsets of nyxalgo.h).

#include <cstring>

#include "nyxalgo.h"
#include "sheet/core/core_object.h"

namespace nyxcore {

// Options of a FormulaContext.
inline constexpr DWORD kCtxR1C1 = 0x00000001;
inline constexpr DWORD kCtxNamesInRanges = 0x00000002;
inline constexpr DWORD kCtxOwnBookOnly = 0x00000004;
inline constexpr DWORD kCtxQualifySheets = 0x00000008;
inline constexpr DWORD kCtxResultMask = 0x00000030;
inline constexpr DWORD kCtxResultAsIs = 0x00000020;
inline constexpr DWORD kCtxResultTruth = 0x00000030;
inline constexpr DWORD kCtxModeMask = 0x70000000;
inline constexpr DWORD kCtxBookDefaults = 0x80000000;

// Conversion modes (options bits 28 to 30).
inline constexpr DWORD kModeNone = 0x00000000;
inline constexpr DWORD kModeToPositions = 0x10000000;
inline constexpr DWORD kModeToAbsolutePositions = 0x20000000;
inline constexpr DWORD kModeByStyle = 0x30000000;
inline constexpr DWORD kModeToOffsets = 0x40000000;
inline constexpr DWORD kModeToRelativeOffsets = 0x50000000;

// A formula's host and the options of one operation: four 32-bit words.
struct FormulaContext {
  DWORD options = 0;
  INT sheet = 0;
  INT row = 0;
  INT column = 0;
};

// The context with the book's defaults taken in when bit 31 asks for them:
// the defaults combined with the options less bits 0 and 31.
FormulaContext NormaliseContext(const FormulaContext& context, DWORD bookDefaults);
// The compiler's flag word of a normalised context: 0x10 for names in range
// lists, 0x01 for R1C1.
DWORD CompilerFlags(const FormulaContext& context);
// The reverse of CompilerFlags; host sheet, row and column 0.
FormulaContext ContextFromFlags(DWORD flags);

// Switches relative reference parts between positions and offsets. Mode
// 0x30000000 is resolved when the converter is built; 0x60000000 and
// 0x70000000 raise E_INVALIDARG when applied to a reference that converts.
class ReferenceConverter {
 public:
  ReferenceConverter() = default;
  explicit ReferenceConverter(const FormulaContext& context);

  DWORD mode() const { return m_mode; }
  // Converts a StRef in place; anything else is left alone.
  void ApplyToStatic(ExecToken* token) const;
  // Converts an FxRef in place; anything else is left alone.
  void ApplyToExternal(ExecToken* token) const;

 private:
  void apply(ExecToken* token, size_t firstRow, size_t lastRow, size_t firstColumn,
             size_t lastColumn) const;

  DWORD m_mode = kModeNone;
  INT m_sheet = 0;
  INT m_row = 0;
  INT m_column = 0;
};

// Converts every StRef of the vector by the context's mode, in order.
void ConvertVector(const FormulaContext& context, IExecTokenVector* tokens);

// Moves the relative parts of the vector's static references by the deltas
// (names and offset-form references stay). A part leaving the sheet makes
// the reference invalid (-1). Returns the failure of reading the vector.
HRESULT ShiftReferences(IExecTokenVector* tokens, INT rowDelta, INT columnDelta);

// Word access to a token body.
inline INT tokenWord(const ExecToken* token, size_t offset) {
  INT value;
  std::memcpy(&value, reinterpret_cast<const BYTE*>(token) + offset, sizeof value);
  return value;
}
inline void setTokenWord(ExecToken* token, size_t offset, INT value) {
  std::memcpy(reinterpret_cast<BYTE*>(token) + offset, &value, sizeof value);
}
inline BSTR tokenText(const ExecToken* token, size_t offset) {
  BSTR value;
  std::memcpy(&value, reinterpret_cast<const BYTE*>(token) + offset, sizeof value);
  return value;
}
// Replaces the text at the offset with a copy of text (null stores null).
inline void setTokenText(ExecToken* token, size_t offset, const WCHAR* text);
inline DWORD tokenType(const ExecToken* token) { return token->header & kTokenTypeMask; }

// Raises a failure.
inline void check(HRESULT hr) {
  if (FAILED(hr)) raise(hr);
}

// One count on a counted object for the life of the scope.
// The count and the item of a token vector; failures raised.
inline LONG tokenCount(IExecTokenVector* tokens) {
  LONG count = 0;
  check(tokens->GetCount(&count));
  return count;
}
inline ExecToken* tokenAtIndex(IExecTokenVector* tokens, LONG index) {
  ExecToken* token = nullptr;
  check(tokens->GetToken(index, &token));
  return token;
}

template <class T>
struct Held {
  T* object = nullptr;
  ~Held() {
    if (object != nullptr) object->Release();
  }
  T* release() {
    T* kept = object;
    object = nullptr;
    return kept;
  }
};

// An owned token for the life of the scope.
struct TokenHold {
  ExecToken* token = nullptr;
  ~TokenHold() {
    if (token != nullptr) DestroyExecToken(token);
  }
  ExecToken* release() {
    ExecToken* kept = token;
    token = nullptr;
    return kept;
  }
};

inline void setTokenText(ExecToken* token, size_t offset, const WCHAR* text) {
  check(_AssignBSTR(reinterpret_cast<BSTR*>(reinterpret_cast<BYTE*>(token) + offset), text));
}

// A token made by a nyxalgo creator; a failure raises.
inline ExecToken* checkedToken(HRESULT hr, ExecToken* const* token) {
  if (FAILED(hr)) raise(hr);
  return *token;
}

}  // namespace nyxcore
