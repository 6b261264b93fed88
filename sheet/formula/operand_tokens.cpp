#include "sheet/formula/operand_tokens.h"

#include <cstring>
#include <string>

#include "sheet/formula/char_classes.h"
#include "sheet/formula/text_helpers.h"
#include "sheet/formula/token_fields.h"

namespace nyxformula {
namespace {

constexpr DWORD kTypeBits = 0xF0000000;

// A new external reference with its three texts (empty texts stay empty
// strings) and coordinates; destroyed again on any failure.
HRESULT makeReference(ExecToken** out, DWORD flags, std::u16string_view book, std::u16string_view first,
                      std::u16string_view last, LONG firstRow, LONG lastRow, LONG firstColumn, LONG lastColumn) {
  if (out == nullptr) return E_INVALIDARG;
  ExecToken* token = nullptr;
  HRESULT hr = CreateFxRefToken(flags & kTokenPayloadMask, &token);
  if (FAILED(hr)) return hr;
  const std::u16string b(book), f(first), l(last);
  if (FAILED(hr = SetFxRefBookName(token, b.c_str())) || FAILED(hr = SetFxRefBeginSheet(token, f.c_str())) ||
      FAILED(hr = SetFxRefEndSheet(token, l.c_str()))) {
    DestroyExecToken(token);
    return hr;
  }
  SetTokenWord(token, kFxRefFirstRow, firstRow);
  SetTokenWord(token, kFxRefLastRow, lastRow);
  SetTokenWord(token, kFxRefFirstColumn, firstColumn);
  SetTokenWord(token, kFxRefLastColumn, lastColumn);
  *out = token;
  return S_OK;
}

// The token is taken by reference: it is read only after the creation call
// that fills it has run.
HRESULT handOut(HRESULT created, ExecToken*& token, ExecToken** out) {
  if (FAILED(created)) return created;
  *out = token;
  return S_OK;
}

}  // namespace

HRESULT BuildCellRefToken(ExecToken** out, DWORD flags, std::u16string_view book, std::u16string_view firstSheet,
                          std::u16string_view lastSheet, LONG row, LONG column) {
  return makeReference(out, flags, book, firstSheet, lastSheet, row, -1, column, -1);
}

HRESULT BuildAreaRefToken(ExecToken** out, DWORD flags, std::u16string_view book, std::u16string_view firstSheet,
                          std::u16string_view lastSheet, LONG firstRow, LONG firstColumn, LONG lastRow,
                          LONG lastColumn) {
  return makeReference(out, flags, book, firstSheet, lastSheet, firstRow, lastRow, firstColumn, lastColumn);
}

HRESULT BuildNameRefToken(ExecToken** out, DWORD flags, std::u16string_view book, std::u16string_view sheet,
                          std::u16string_view name) {
  return makeReference(out, flags, book, sheet, name, -1, -1, -1, -1);
}

HRESULT BuildOperandToken(const OperandDesc& desc) {
  if (desc.out == nullptr) return E_INVALIDARG;
  const bool sheet = (desc.flags & kRefHasSheet) != 0;
  const bool book = (desc.flags & kRefOtherBook) != 0;
  const DWORD type = desc.kind & kTypeBits;
  ExecToken* token = nullptr;
  switch (type) {
    case kOperandInt:
      if (sheet || book) return E_FAIL;
      return handOut(CreateIntToken(desc.integer, &token), token, desc.out);
    case kOperandDbl:
      if (sheet || book) return E_FAIL;
      return handOut(CreateDblToken(desc.number, &token), token, desc.out);
    case kOperandBool:
      if (sheet) return E_FAIL;
      return handOut(CreateBoolToken(desc.logical != 0 ? 1 : 0, &token), token, desc.out);
    case kOperandError:
      if (sheet) return E_FAIL;
      return handOut(CreateErrorToken(desc.errorCode, &token), token, desc.out);
    case kOperandReserved: {
      if ((desc.flags & kMantissaFlag) == 0) return E_FAIL;
      HRESULT hr = CreateReservedToken(2, &token);
      if (FAILED(hr)) return hr;
      const std::u16string name(desc.name);
      if (FAILED(hr = SetReservedTokenStr(token, name.c_str()))) {
        DestroyExecToken(token);
        return hr;
      }
      *desc.out = token;
      return S_OK;
    }
    case 0:
      break;
    default:
      return E_FAIL;
  }
  const DWORD flags = desc.kind | desc.flags;
  switch (desc.kind & kRefKindMask) {
    case kRefKindCell:
      if (book && !sheet) return E_FAIL;
      if (sheet && !SameIgnoringCase(desc.firstSheet, desc.lastSheet)) {
        return BuildAreaRefToken(desc.out, (flags & ~kRefKindMask) | kRefKindArea | kRefSingleCell, desc.book,
                                 desc.firstSheet, desc.lastSheet, desc.firstRow, desc.firstColumn, desc.firstRow,
                                 desc.firstColumn);
      }
      return BuildCellRefToken(desc.out, flags, desc.book, desc.firstSheet, desc.lastSheet, desc.firstRow,
                               desc.firstColumn);
    case kRefKindArea:
      if (book && !sheet) return E_FAIL;
      return BuildAreaRefToken(desc.out, flags, desc.book, desc.firstSheet, desc.lastSheet, desc.firstRow,
                               desc.firstColumn, desc.lastRow, desc.lastColumn);
    case kRefKindName:
      return BuildNameRefToken(desc.out, flags, desc.book, desc.firstSheet, desc.name);
    default:
      return E_FAIL;
  }
}

HRESULT CompileNumberConstant(const MachineArray& machines, std::u16string_view text, ExecToken** out) {
  bool negative = false;
  if (!text.empty() && (Plus(text[0]) || Minus(text[0]))) {
    negative = Minus(text[0]);
    text.remove_prefix(1);
  }
  OperandDesc desc;
  WordSplit split;
  if (!RecognizeNumberWord(machines, false, split, text, desc.kind, desc.integer, desc.number)) return E_FAIL;
  if (negative) {
    // Through unsigned arithmetic: the same bits, without overflow.
    desc.integer = static_cast<LONG>(0u - static_cast<uint32_t>(desc.integer));
    desc.number = -desc.number;
  }
  desc.out = out;
  return BuildOperandToken(desc);
}

HRESULT CompileLogicalConstant(std::u16string_view text, ExecToken** out) {
  OperandDesc desc;
  if (!RecognizeBooleanWord(text, desc.kind, desc.logical)) return E_FAIL;
  desc.out = out;
  return BuildOperandToken(desc);
}

bool MatchErrorConstant(std::u16string_view text, DWORD& kind, DWORD& code) {
  if (!ErrorTextToCode(text, code)) return false;
  kind = kOperandError;
  return true;
}

HRESULT CompileErrorConstant(std::u16string_view text, ExecToken** out) {
  OperandDesc desc;
  if (!MatchErrorConstant(text, desc.kind, desc.errorCode)) return E_FAIL;
  desc.out = out;
  return BuildOperandToken(desc);
}

HRESULT CompileArrayElement(const MachineArray& machines, std::u16string_view text, ExecToken** out) {
  HRESULT hr = CompileNumberConstant(machines, text, out);
  if (SUCCEEDED(hr)) return hr;
  hr = CompileLogicalConstant(text, out);
  if (SUCCEEDED(hr)) return hr;
  return CompileErrorConstant(text, out);
}

HRESULT CompileStringConstant(std::u16string_view lexeme, ExecToken** out) {
  if (out == nullptr) return E_INVALIDARG;
  std::u16string text(lexeme.size() >= 2 ? lexeme.substr(1, lexeme.size() - 2) : std::u16string_view{});
  // Delete the first of each pair and search on from the next position, so
  // four quotes give two and two give one.
  for (size_t at = text.find(u"\"\""); at != std::u16string::npos; at = text.find(u"\"\"", at + 1)) text.erase(at, 1);
  ExecToken* token = nullptr;
  return handOut(CreateStrToken(text.c_str(), &token), token, out);
}

}  // namespace nyxformula
