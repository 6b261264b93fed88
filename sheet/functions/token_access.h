#pragma once

// Small readers and makers of execution tokens shared by the functions.

#include <cstring>

#include "nyxalgo.h"
#include "sheet/core.h"

namespace nyxfuncs {

inline constexpr DWORD kPropMissingArgument = 6;
inline constexpr DWORD kRefThreeD = kRefHasSheet;  // the reference names its sheets

inline DWORD KindOf(const ExecToken* token) { return token == nullptr ? kTokenTypeEmpty : (token->header & kTokenTypeMask); }
inline DWORD PayloadOf(const ExecToken* token) { return token->header & kTokenPayloadMask; }
inline bool IsEmptyValue(const ExecToken* token) { return KindOf(token) == kTokenTypeEmpty; }
inline bool IsMissingArgument(const ExecToken* token) {
  return KindOf(token) == kTokenTypeProp && (PayloadOf(token) & 0xFF) == kPropMissingArgument;
}

template <typename T>
T ReadField(const ExecToken* token, std::size_t offset) {
  T value;
  std::memcpy(&value, reinterpret_cast<const unsigned char*>(token) + offset, sizeof value);
  return value;
}
template <typename T>
void WriteField(ExecToken* token, std::size_t offset, T value) {
  std::memcpy(reinterpret_cast<unsigned char*>(token) + offset, &value, sizeof value);
}

inline LONG IntOf(const ExecToken* token) { return ReadField<LONG>(token, kTokenBody); }
inline double DblOf(const ExecToken* token) { return ReadField<double>(token, kTokenBody); }
inline bool BoolOf(const ExecToken* token) { return (PayloadOf(token) & 1) != 0; }
inline DWORD ErrorOf(const ExecToken* token) { return PayloadOf(token) & 0xFFFF; }
inline const OLECHAR* TextOf(const ExecToken* token) {
  const OLECHAR* text = ReadField<const OLECHAR*>(token, kTokenBody);
  return text == nullptr ? u"" : text;
}
inline UINT TextLengthOf(const ExecToken* token) {
  BSTR text = ReadField<BSTR>(token, kTokenBody);
  return text == nullptr ? 0 : SysStringLen(text);
}

// The fields of a static reference.
struct RefBox {
  LONG book = 0, firstSheet = -1, lastSheet = -1, firstRow = -1, lastRow = -1, firstColumn = -1, lastColumn = -1;
  DWORD flags = 0;
};
inline RefBox ReadRef(const ExecToken* token) {
  RefBox box;
  box.flags = PayloadOf(token);
  box.book = ReadField<LONG>(token, kStRefBook);
  box.firstSheet = ReadField<LONG>(token, kStRefFirstSheet);
  box.lastSheet = ReadField<LONG>(token, kStRefLastSheet);
  box.firstRow = ReadField<LONG>(token, kStRefFirstRow);
  box.lastRow = ReadField<LONG>(token, kStRefLastRow);
  box.firstColumn = ReadField<LONG>(token, kStRefFirstColumn);
  box.lastColumn = ReadField<LONG>(token, kStRefLastColumn);
  if ((box.flags & kRefKindMask) == kRefKindCell) {
    box.lastRow = box.firstRow;
    box.lastColumn = box.firstColumn;
  }
  return box;
}
inline DWORD AreaKindOf(const ExecToken* token) { return PayloadOf(token) & kRefKindMask; }
// An area that names its sheets and runs over more than one (a one-cell
// reference keeps no last sheet).
inline bool SpansSheets(const ExecToken* token) {
  if ((PayloadOf(token) & kRefThreeD) == 0 || (PayloadOf(token) & kRefKindMask) == kRefKindCell) return false;
  LONG last = ReadField<LONG>(token, kStRefLastSheet);
  return last != -1 && ReadField<LONG>(token, kStRefFirstSheet) != last;
}

// A new one-cell static reference on the book and sheet of source.
HRESULT MakeCellRef(LONG book, LONG sheet, LONG row, LONG column, ExecToken** token);

// Stores a new Error token (S_OK) or passes a creation failure on.
inline HRESULT ErrorResult(DWORD code, ExecToken** result) { return CreateErrorToken(code, result); }

// Reads element i of a list (borrowed). The evaluator's argument stack
// answers GetToken only, a list of plain values GetValue only.
inline HRESULT ArgumentAt(IExecTokenVector* arguments, LONG index, ExecToken** token) {
  *token = nullptr;
  HRESULT hr = arguments->GetToken(index, token);
  if (SUCCEEDED(hr)) return hr;
  UINT_PTR value = 0;
  if (FAILED(arguments->GetValue(index, &value))) return hr;
  *token = reinterpret_cast<ExecToken*>(value);
  return S_OK;
}
inline LONG ArgumentCount(IExecTokenVector* arguments) {
  LONG count = 0;
  return FAILED(arguments->GetCount(&count)) ? -1 : count;
}

// Owns a token it was given and destroys it when it goes.
class OwnedToken {
 public:
  OwnedToken() = default;
  explicit OwnedToken(ExecToken* token) : m_token(token) {}
  ~OwnedToken() { DestroyExecToken(m_token); }
  OwnedToken(const OwnedToken&) = delete;
  OwnedToken& operator=(const OwnedToken&) = delete;
  ExecToken** out() { DestroyExecToken(m_token); m_token = nullptr; return &m_token; }
  ExecToken* get() const { return m_token; }
  ExecToken* release() { ExecToken* t = m_token; m_token = nullptr; return t; }

 private:
  ExecToken* m_token = nullptr;
};

}  // namespace nyxfuncs
