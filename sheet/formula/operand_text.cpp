#include "sheet/formula/operand_text.h"

#include <algorithm>
#include <cstring>

#include "sheet/formula/char_classes.h"
#include "sheet/formula/operand_words.h"
#include "sheet/formula/reference_text.h"
#include "sheet/formula/text_helpers.h"
#include "sheet/formula/token_fields.h"

namespace nyxformula {
namespace {

// The text is taken by reference: it is read only after the conversion that
// fills it has run.
HRESULT assignConverted(HRESULT converted, BSTR& text, std::u16string& out) {
  if (FAILED(converted)) return converted;
  out.assign(text != nullptr ? text : u"");
  SysFreeString(text);
  return S_OK;
}

void doubleApostrophes(std::u16string& text) {
  for (size_t at = text.find(u'\''); at != std::u16string::npos; at = text.find(u'\'', at + 2)) text.insert(at, 1, u'\'');
}

// The sheet part needs apostrophes where it could be read as something else.
bool sheetReadsAsOperand(const MachineArray& machines, std::u16string_view sheet) {
  OperandDesc scratch;
  if (RecognizeR1C1Word(machines, sheet, scratch)) return true;
  scratch = OperandDesc{};
  if (RecognizeA1Word(machines, sheet, scratch)) return true;
  if (IsTrueWord(sheet) || IsFalseWord(sheet)) return true;
  ScanCursor cursor;
  InitCursor(cursor, sheet);
  int32_t wordKind = 0, subKind = 0;
  return Run(machines, kNumberWordMachine, cursor, wordKind, subKind) == S_OK;
}

HRESULT matrixText(const MachineArray& machines, const ExecToken* token, DWORD notation, std::u16string& out) {
  LONG columns = 0, rows = 0;
  HRESULT hr = GetMatrixTokenBound(token, &columns, &rows);
  if (FAILED(hr)) return hr;
  std::u16string text;
  for (LONG r = 0; r < rows; ++r) {
    if (r > 0) text += u';';
    for (LONG c = 0; c < columns; ++c) {
      if (c > 0) text += u',';
      ExecToken* element = nullptr;
      std::u16string item;
      if (FAILED(hr = GetMatrixTokenElementDirect(token, c, r, &element)) ||
          FAILED(hr = OperandToText(machines, element, notation, item)))
        return hr;
      text += item;
    }
  }
  out += u'{';
  out += text;
  out += u'}';
  return S_OK;
}

HRESULT referenceText(const MachineArray& machines, const ExecToken* token, DWORD notation, std::u16string& out) {
  const DWORD flags = token->header & kTokenPayloadMask;
  const bool r1c1 = (notation & kFormulaFlagR1C1) != 0;
  const bool present = (flags & kRefRelative) != 0 ||
                       (TokenWord(token, kFxRefFirstRow) != -1 && TokenWord(token, kFxRefFirstColumn) != -1);
  std::u16string reference;
  HRESULT hr = S_OK;
  const DWORD kind = flags & kRefKindMask;
  switch (kind) {
    case kRefKindCell:
      if (!present) reference = u"#REF!";
      else hr = r1c1 ? CellRefToR1C1Text(token, reference) : CellRefToA1Text(token, reference);
      break;
    case kRefKindArea:
      if (!present) reference = u"#REF!";
      else hr = r1c1 ? AreaRefToR1C1Text(token, reference) : AreaRefToA1Text(token, reference);
      break;
    case kRefKindName: {
      const OLECHAR* name = TokenText(token, kFxRefEndSheet);
      reference = name != nullptr ? name : u"";
      break;
    }
    default:
      return E_FAIL;
  }
  if (FAILED(hr)) return hr;

  std::u16string path, file, sheet;
  if ((flags & kRefOtherBook) != 0 && FAILED(hr = SplitBookPath(token, path, file))) return hr;
  if ((flags & kRefHasSheet) != 0) {
    const bool firstMissing = TokenText(token, kFxRefBeginSheet) == nullptr;
    const bool lastMissing = TokenText(token, kFxRefEndSheet) == nullptr;
    if ((kind == kRefKindCell && firstMissing) || (kind == kRefKindArea && (firstMissing || lastMissing)))
      sheet = u"#REF!";
    else if (FAILED(hr = SheetSpanText(token, sheet)))
      return hr;
  }
  const bool quote = QuoteQualifierParts(machines, path, file, sheet);
  std::u16string text;
  if (!file.empty() && !sheet.empty())
    text = u"[" + file + u"]";
  else
    text = file;
  text += sheet;
  if (quote) text = u"'" + path + text + u"'";
  if (!sheet.empty() || !file.empty()) text += u'!';
  out = text + reference;
  return S_OK;
}

}  // namespace

bool NeedsQuotes(std::u16string_view text) {
  for (char16_t c : text) {
    if (IsOperatorChar(c) || Apostrophe(c) || Backslash(c) || Blank(c) || Hash(c) || Plus(c) || Minus(c))
      return true;
  }
  return false;
}

HRESULT SplitBookPath(const ExecToken* token, std::u16string& path, std::u16string& file) {
  const OLECHAR* stored = TokenText(token, kFxRefBookName);
  const std::u16string_view book = stored != nullptr ? std::u16string_view(stored) : std::u16string_view();
  if (book.empty()) return E_FAIL;
  const size_t backslash = book.find_last_of(u'\\');
  const size_t slash = book.find_last_of(u'/');
  size_t cut = std::u16string_view::npos;
  if (backslash != std::u16string_view::npos && slash != std::u16string_view::npos)
    cut = std::max(backslash, slash);
  else if (backslash != std::u16string_view::npos)
    cut = backslash;
  else
    cut = slash;
  if (cut == std::u16string_view::npos) {
    path.clear();
    file.assign(book);
  } else {
    path.assign(book.substr(0, cut + 1));
    file.assign(book.substr(cut + 1));
  }
  return S_OK;
}

HRESULT SheetSpanText(const ExecToken* token, std::u16string& out) {
  const OLECHAR* first = TokenText(token, kFxRefBeginSheet);
  if (first == nullptr || *first == 0) return E_FAIL;
  out.assign(first);
  if ((token->header & kRefKindMask) != kRefKindArea) return S_OK;
  const OLECHAR* last = TokenText(token, kFxRefEndSheet);
  if (last != nullptr && *last != 0 && !SameIgnoringCase(first, last)) {
    out += u':';
    out += last;
  }
  return S_OK;
}

bool QuoteQualifierParts(const MachineArray& machines, std::u16string& path, std::u16string& file,
                         std::u16string& sheet) {
  bool quote = !path.empty();
  if (!file.empty() && NeedsQuotes(file)) quote = true;
  if (!sheet.empty() && (NeedsQuotes(sheet) || sheetReadsAsOperand(machines, sheet))) quote = true;
  doubleApostrophes(path);
  doubleApostrophes(file);
  doubleApostrophes(sheet);
  return quote;
}

HRESULT StringConstantText(const ExecToken* token, std::u16string& out) {
  const OLECHAR* value = TokenText(token, kTokenBody);
  std::u16string text = u"\"";
  for (const OLECHAR* p = value; p != nullptr && *p != 0; ++p) {
    text.push_back(*p);
    if (*p == u'"') text.push_back(*p);
  }
  text += u'"';
  out = std::move(text);
  return S_OK;
}

HRESULT OperandToText(const MachineArray& machines, const ExecToken* token, DWORD notation, std::u16string& out) {
  BSTR text = nullptr;
  switch (TokenMajorType(token)) {
    case kTokenTypeInt: {
      LONG value = 0;
      GetIntTokenValue(token, &value);
      return assignConverted(VDS_IntToText(&value, &text), text, out);
    }
    case kTokenTypeDbl: {
      double value = 0;
      GetDblTokenValue(token, &value);
      return assignConverted(VDS_DblToText(&value, &text), text, out);
    }
    case kTokenTypeBool:
      out = (token->header & 1) != 0 ? u"TRUE" : u"FALSE";
      return S_OK;
    case kTokenTypeStr:
      return StringConstantText(token, out);
    case kTokenTypeError:
      return ErrorCodeToText(token->header & 0xFFFF, out) ? S_OK : E_FAIL;
    case kTokenTypeProp: {
      DWORD code = 0;
      if (FAILED(GetPropTokenCode(token, &code)) || code != kPropMissingArgument) return E_FAIL;
      out.clear();
      return S_OK;
    }
    case kTokenTypeMatrix:
      return matrixText(machines, token, notation, out);
    case kTokenTypeFxRef:
      return referenceText(machines, token, notation, out);
    default:
      return E_FAIL;
  }
}

}  // namespace nyxformula
