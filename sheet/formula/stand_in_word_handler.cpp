#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "sheet/formula/char_classes.h"
#include "sheet/formula/formula_compiler.h"
#include "sheet/formula/half_width_fold.h"
#include "sheet/formula/stand_in_services.h"
#include "sheet/formula/text_helpers.h"

namespace nyxformula::standin {
namespace {

// Operator codes: unary codes have none of the bits 0xF000, binary ones 0x1000.
constexpr DWORD kOpUnaryPlus = 0;
constexpr DWORD kOpUnaryMinus = 1;
constexpr DWORD kOpPercent = 2;
constexpr DWORD kOpAdd = 0x1000;
constexpr DWORD kOpSubtract = 0x1001;
constexpr DWORD kOpMultiply = 0x1002;
constexpr DWORD kOpDivide = 0x1003;
constexpr DWORD kOpPower = 0x1004;
constexpr DWORD kOpConcat = 0x1005;
constexpr DWORD kOpLess = 0x1006;
constexpr DWORD kOpLessEqual = 0x1007;
constexpr DWORD kOpGreater = 0x1008;
constexpr DWORD kOpGreaterEqual = 0x1009;
constexpr DWORD kOpEqual = 0x100A;
constexpr DWORD kOpNotEqual = 0x100B;
constexpr DWORD kOpUnion = 0x100D;
constexpr DWORD kOpRange = 0x100E;

constexpr DWORD kReservedCall = 0;
constexpr LONG kMaxColumns = 256;
constexpr LONG kMaxRows = 65536;

DWORD kindOf(const ExecToken* token) { return token == nullptr ? kTokenTypeEmpty : token->header & kTokenTypeMask; }

bool isProp(const ExecToken* token, DWORD code) {
  return kindOf(token) == kTokenTypeProp && (token->header & 0xFF) == code;
}

bool isOperand(const ExecToken* token) {
  switch (kindOf(token)) {
    case kTokenTypeInt:
    case kTokenTypeDbl:
    case kTokenTypeBool:
    case kTokenTypeStr:
    case kTokenTypeRtRef:
    case kTokenTypeStRef:
    case kTokenTypeFxRef:
    case kTokenTypeError:
    case kTokenTypeVector:
    case kTokenTypeMatrix:
      return true;
    case kTokenTypeProp:
      return isProp(token, kPropMissingArgument) || isProp(token, kPropCallResult);
    default:
      return false;
  }
}

ExecToken* topOf(INYX_TokenStack* stack) {
  ExecToken* top = nullptr;
  if (stack->GetTop(&top) != S_OK) return nullptr;
  return top;
}

BSTR stringAt(const ExecToken* token, size_t offset) {
  BSTR text = nullptr;
  std::memcpy(&text, reinterpret_cast<const char*>(token) + offset, sizeof(text));
  return text;
}

HRESULT assignString(ExecToken* token, size_t offset, const OLECHAR* text) {
  return _AssignBSTR(reinterpret_cast<BSTR*>(reinterpret_cast<char*>(token) + offset), text);
}

// Pushes a new token with the given span, or answers the creation failure.
// The token is taken by reference: it is read only after the creation call
// that fills it has run.
HRESULT pushNew(WordContext& word, HRESULT created, ExecToken*& token, LONG start, LONG length) {
  if (FAILED(created)) return created;
  return word.stack->Push(start, length, token);
}

HRESULT pushWord(WordContext& word, HRESULT created, ExecToken*& token) {
  return pushNew(word, created, token, word.wordStart, word.cursor.pos - word.wordStart);
}

HRESULT pushOperator(WordContext& word, DWORD code) {
  ExecToken* token = nullptr;
  return pushWord(word, CreateOptToken(code, &token), token);
}

HRESULT pushProp(WordContext& word, DWORD code, LONG start, LONG length) {
  ExecToken* token = nullptr;
  return pushNew(word, CreatePropToken(code, &token), token, start, length);
}

std::u16string_view wordText(const WordContext& word) {
  return word.cursor.text.substr(static_cast<size_t>(word.wordStart),
                                 static_cast<size_t>(word.cursor.pos - word.wordStart));
}

std::u16string_view slotText(const WordContext& word, size_t slot) {
  const CounterSlot& part = word.cursor.slots[slot];
  if (part.first < 0) return {};
  return word.cursor.text.substr(static_cast<size_t>(part.first), static_cast<size_t>(part.count));
}

// A sign is binary after an operand, a closing parenthesis or a percent sign.
bool signIsBinary(INYX_TokenStack* stack) {
  const ExecToken* top = topOf(stack);
  if (isOperand(top) || isProp(top, kPropCloseParen) || isProp(top, 5)) return true;
  return kindOf(top) == kTokenTypeOpt && (top->header & 0xFFFF) == kOpPercent;
}

// --- References -------------------------------------------------------------

struct A1Reference {
  LONG firstRow = -1, firstColumn = -1, lastRow = -1, lastColumn = -1;
  DWORD flags = 0;
  bool area = false;
};

// One corner: optional "$", one to three letters, optional "$", a row number.
bool parseCorner(std::u16string_view text, LONG& row, LONG& column, bool& columnAbsolute, bool& rowAbsolute) {
  size_t i = 0;
  columnAbsolute = i < text.size() && text[i] == u'$';
  if (columnAbsolute) ++i;
  LONG col = 0;
  size_t letters = 0;
  for (; i < text.size() && letters < 4; ++i, ++letters) {
    char16_t c = text[i];
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (c < u'A' || c > u'Z') break;
    col = col * 26 + (c - u'A' + 1);
  }
  if (letters == 0 || letters > 3 || col > kMaxColumns) return false;
  rowAbsolute = i < text.size() && text[i] == u'$';
  if (rowAbsolute) ++i;
  LONG number = 0;
  size_t digits = 0;
  for (; i < text.size(); ++i, ++digits) {
    if (text[i] < u'0' || text[i] > u'9' || digits > 6) return false;
    number = number * 10 + (text[i] - u'0');
  }
  if (digits == 0 || number < 1 || number > kMaxRows) return false;
  row = number - 1;
  column = col - 1;
  return true;
}

std::optional<A1Reference> parseA1(std::u16string_view folded) {
  A1Reference ref;
  bool columnAbsolute = false, rowAbsolute = false;
  const size_t colon = folded.find(u':');
  if (!parseCorner(folded.substr(0, colon), ref.firstRow, ref.firstColumn, columnAbsolute, rowAbsolute))
    return std::nullopt;
  if (columnAbsolute) ref.flags |= kRefFirstColumnAbsolute;
  if (rowAbsolute) ref.flags |= kRefFirstRowAbsolute;
  if (colon == std::u16string_view::npos) return ref;
  if (!parseCorner(folded.substr(colon + 1), ref.lastRow, ref.lastColumn, columnAbsolute, rowAbsolute))
    return std::nullopt;
  if (columnAbsolute) ref.flags |= kRefLastColumnAbsolute;
  if (rowAbsolute) ref.flags |= kRefLastRowAbsolute;
  ref.area = true;
  return ref;
}

// An absolute R1C1 cell or area through the reference reader. A relative or
// whole-row or whole-column shape reads as a reference the stand-in cannot
// build, and so is neither a reference nor a name here (unsupported).
enum class R1C1Read { Built, Unsupported, NotReference };
R1C1Read parseR1C1(std::u16string_view folded, A1Reference& ref) {
  const MachineArray& machines = FormulaCompiler::Instance().Machines();
  if (!ReadReferenceText(machines, folded, ReferenceStyle::R1C1, nullptr)) return R1C1Read::NotReference;
  ExecToken* token = nullptr;
  if (!ReadReferenceText(machines, folded, ReferenceStyle::R1C1, &token)) return R1C1Read::Unsupported;
  auto get = [token](size_t offset) {
    LONG value = 0;
    std::memcpy(&value, reinterpret_cast<const char*>(token) + offset, sizeof(value));
    return value;
  };
  ref.firstRow = get(kFxRefFirstRow);
  ref.firstColumn = get(kFxRefFirstColumn);
  ref.lastRow = get(kFxRefLastRow);
  ref.lastColumn = get(kFxRefLastColumn);
  ref.area = (token->header & kRefKindMask) == kRefKindArea;
  ref.flags = token->header & (kRefFirstColumnAbsolute | kRefFirstRowAbsolute | kRefLastColumnAbsolute |
                               kRefLastRowAbsolute);
  DestroyExecToken(token);
  return R1C1Read::Built;
}

bool isName(std::u16string_view text) {
  if (text.empty() || !NameStart(text[0])) return false;
  for (char16_t c : text.substr(1))
    if (!NameChar(c)) return false;
  return true;
}

struct Qualifier {
  std::u16string book, firstSheet, lastSheet;
  DWORD flags = 0;
};

// Writes the reference token of an operand word with its qualifier.
HRESULT pushReference(WordContext& word, std::u16string_view operand, const Qualifier& qualifier) {
  const std::u16string folded = FoldToHalfWidth(operand);
  const bool hasSheet = (qualifier.flags & kRefHasSheet) != 0;
  const bool hasBook = (qualifier.flags & kRefOtherBook) != 0;
  std::optional<A1Reference> ref;
  if ((word.flags & kFormulaFlagR1C1) == 0) {
    ref = parseA1(folded);
  } else {
    A1Reference read;
    switch (parseR1C1(folded, read)) {
      case R1C1Read::Built: ref = read; break;
      case R1C1Read::Unsupported: return E_FAIL;
      case R1C1Read::NotReference: break;
    }
  }
  DWORD flags = qualifier.flags;
  if (ref) {
    if (hasBook && !hasSheet) return E_FAIL;
    flags |= ref->flags;
    const bool spansSheets = hasSheet && qualifier.firstSheet != qualifier.lastSheet;
    if (!ref->area && spansSheets) {
      ref->area = true;
      ref->lastRow = ref->firstRow;
      ref->lastColumn = ref->firstColumn;
      flags |= kRefSingleCell;
    }
    flags |= ref->area ? kRefKindArea : kRefKindCell;
  } else {
    if (!isName(operand)) return E_FAIL;
    flags |= kRefKindName;
  }
  ExecToken* token = nullptr;
  HRESULT hr = CreateFxRefToken(flags, &token);
  if (FAILED(hr)) return hr;
  // A name keeps its text where a reference keeps its last sheet.
  const std::u16string lastText = ref ? qualifier.lastSheet : std::u16string(operand);
  if (FAILED(hr = SetFxRefBookName(token, qualifier.book.c_str())) ||
      FAILED(hr = SetFxRefBeginSheet(token, qualifier.firstSheet.c_str())) ||
      FAILED(hr = SetFxRefEndSheet(token, lastText.c_str()))) {
    DestroyExecToken(token);
    return hr;
  }
  if (ref) {
    auto put = [token](size_t offset, LONG value) {
      std::memcpy(reinterpret_cast<char*>(token) + offset, &value, sizeof(value));
    };
    put(kFxRefFirstRow, ref->firstRow);
    put(kFxRefFirstColumn, ref->firstColumn);
    put(kFxRefLastRow, ref->lastRow);
    put(kFxRefLastColumn, ref->lastColumn);
  }
  return word.stack->Push(word.wordStart, word.cursor.pos - word.wordStart, token);
}

// "[book]sheet", "[book]first:last", "sheet" or "first:last", read by the
// book-and-sheet and sheet-span machines.
std::optional<Qualifier> parseQualifier(std::u16string_view text) {
  SheetQualifier read;
  if (!ReadSheetQualifierText(FormulaCompiler::Instance().Machines(), text, read)) return std::nullopt;
  Qualifier qualifier;
  qualifier.book = std::move(read.book);
  qualifier.firstSheet = std::move(read.firstSheet);
  qualifier.lastSheet = std::move(read.lastSheet);
  if (read.hasBook) qualifier.flags |= kRefOtherBook;
  if (read.hasSheet) qualifier.flags |= kRefHasSheet;
  return qualifier;
}

// Word slots of the formula word machine.
constexpr size_t kSlotPlain = 18;
constexpr size_t kSlotQuotedQualifier = 19;
constexpr size_t kSlotAfterBang = 30;
constexpr size_t kSlotArrayInside = 59;

std::u16string undoubled(std::u16string_view text, CharPredicate mark) {
  std::u16string out;
  for (size_t i = 0; i < text.size(); ++i) {
    out.push_back(text[i]);
    if (mark(text[i]) && i + 1 < text.size() && mark(text[i + 1])) ++i;
  }
  return out;
}

HRESULT handleQualified(WordContext& word) {
  std::optional<Qualifier> qualifier;
  std::u16string_view quoted = slotText(word, kSlotQuotedQualifier);
  if (!quoted.empty()) {
    if (quoted.size() < 2) return E_FAIL;
    qualifier = parseQualifier(undoubled(quoted.substr(1, quoted.size() - 2), Apostrophe));
  } else {
    qualifier = parseQualifier(slotText(word, kSlotPlain));
  }
  if (!qualifier) return E_FAIL;
  return pushReference(word, slotText(word, kSlotAfterBang), *qualifier);
}

// --- Constants --------------------------------------------------------------

// A number word. "1.5e" followed by a sign and digits takes them in.
HRESULT handlePlain(WordContext& word) {
  std::u16string folded = FoldToHalfWidth(wordText(word));
  const bool mantissaWaits = folded.size() > 1 && (folded.back() == u'e' || folded.back() == u'E') &&
                             ((folded[0] >= u'0' && folded[0] <= u'9') || folded[0] == u'.');
  if (mantissaWaits) {
    const std::u16string_view rest = word.cursor.text.substr(static_cast<size_t>(word.cursor.pos));
    size_t taken = (!rest.empty() && Sign(rest[0])) ? 1 : 0;
    const size_t signs = taken;
    while (taken < rest.size() && Digit(rest[taken])) ++taken;
    if (taken > signs) {
      folded += FoldToHalfWidth(rest.substr(0, taken));
      double value = 0;
      if (!ParseDecimal(folded, value)) return E_FAIL;
      word.cursor.pos += static_cast<int32_t>(taken);
      ExecToken* token = nullptr;
      return pushWord(word, CreateDblToken(value, &token), token);
    }
  }
  double value = 0;
  if (ParseDecimal(folded, value)) {
    ExecToken* token = nullptr;
    return pushWord(word, CreateDblToken(value, &token), token);
  }
  bool flag = false;
  if (ReadBooleanText(folded, flag)) {
    ExecToken* token = nullptr;
    return pushWord(word, CreateBoolToken(flag ? 1 : 0, &token), token);
  }
  return pushReference(word, wordText(word), Qualifier{});
}

HRESULT handleString(WordContext& word) {
  const std::u16string_view text = wordText(word);
  if (text.size() < 2) return E_FAIL;
  ExecToken* token = nullptr;
  return pushWord(word, CreateStrToken(undoubled(text.substr(1, text.size() - 2), Quote).c_str(), &token), token);
}

HRESULT handleError(WordContext& word) {
  DWORD code = 0;
  if (!ErrorTextToCode(FoldToHalfWidth(wordText(word)), code)) return E_FAIL;
  ExecToken* token = nullptr;
  return pushWord(word, CreateErrorToken(code, &token), token);
}

// One item of an array constant (a string, a signed number, a boolean or an
// error value), or null.
ExecToken* arrayItem(std::u16string_view item) {
  ExecToken* token = nullptr;
  ReadArrayItemText(FormulaCompiler::Instance().Machines(), item, &token);
  return token;
}

bool isRowMark(char16_t c) { return c == u';' || c == 0xFF1B; }

HRESULT handleArray(WordContext& word) {
  // Cut the inside into rows of items; quoted items may hold separators.
  std::vector<std::vector<std::u16string>> rows(1);
  std::u16string item;
  bool quoted = false;
  for (char16_t c : slotText(word, kSlotArrayInside)) {
    if (Quote(c)) quoted = !quoted;
    if (!quoted && (Comma(c) || isRowMark(c))) {
      rows.back().push_back(item);
      item.clear();
      if (isRowMark(c)) rows.emplace_back();
      continue;
    }
    item.push_back(c);
  }
  rows.back().push_back(item);

  const size_t columns = rows.front().size();
  for (auto& row : rows) {
    if (row.size() != columns) {
      word.status = kCompileArrayShape;
      return E_FAIL;
    }
    for (auto& text : row) {
      const size_t first = text.find_first_not_of(u' ');
      if (first == std::u16string::npos) {
        word.status = kCompileArrayShape;
        return E_FAIL;
      }
      text = text.substr(first, text.find_last_not_of(u' ') - first + 1);
    }
  }
  ExecToken* matrix = nullptr;
  HRESULT hr = CreateMatrixToken(static_cast<LONG>(columns), static_cast<LONG>(rows.size()), &matrix);
  if (FAILED(hr)) return hr;
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < columns; ++c) {
      ExecToken* element = arrayItem(rows[r][c]);
      if (element == nullptr) {
        DestroyExecToken(matrix);
        return E_FAIL;
      }
      SetMatrixTokenElement(matrix, static_cast<LONG>(c), static_cast<LONG>(r), element);
    }
  }
  return pushWord(word, S_OK, matrix);
}

// --- Punctuation ------------------------------------------------------------

// "(" after a name makes the name a call; after TRUE or FALSE a call of the
// function of that name.
HRESULT handleOpenParen(WordContext& word) {
  ExecToken* top = topOf(word.stack);
  const bool afterName = kindOf(top) == kTokenTypeFxRef && (top->header & kRefKindMask) == kRefKindName;
  const bool afterBoolean = kindOf(top) == kTokenTypeBool;
  if (word.openings != nullptr) word.openings->push_back(afterName || afterBoolean);
  if (!afterName && !afterBoolean) return pushProp(word, kPropOpenParen, word.wordStart, 1);
  ExecToken* call = nullptr;
  HRESULT hr = CreateReservedToken(kReservedCall, &call);
  if (FAILED(hr)) return hr;
  if (afterName) {
    hr = assignString(call, kReservedString1, stringAt(top, kFxRefBookName));
    if (SUCCEEDED(hr)) hr = assignString(call, kReservedString2, stringAt(top, kFxRefBeginSheet));
    if (SUCCEEDED(hr)) hr = SetReservedTokenStr(call, stringAt(top, kFxRefEndSheet));
  } else {
    hr = SetReservedTokenStr(call, (top->header & 1) != 0 ? u"true" : u"false");
  }
  if (FAILED(hr)) {
    DestroyExecToken(call);
    return hr;
  }
  word.stack->Pop(nullptr);
  return word.stack->Push(word.wordStart, 1, call);
}

// A comma inside the parentheses of a call separates arguments; anywhere
// else it is the union operator.
HRESULT handleSeparator(WordContext& word, bool closing) {
  if (word.openings != nullptr) {
    const bool inCall = !word.openings->empty() && word.openings->back();
    if (closing && !word.openings->empty()) word.openings->pop_back();
    if (!closing && !inCall) return pushOperator(word, kOpUnion);
  }
  ExecToken* top = topOf(word.stack);
  const bool missing = isProp(top, kPropSeparator) ||
                       (!closing && kindOf(top) == kTokenTypeReserved && (top->header & 0xFF) == kReservedCall);
  if (missing) {
    HRESULT hr = pushProp(word, kPropMissingArgument, word.wordStart, 0);
    if (FAILED(hr)) return hr;
  }
  return pushProp(word, closing ? kPropCloseParen : kPropSeparator, word.wordStart, 1);
}

// ">" right after "<" is the not-equal operator.
HRESULT handleGreater(WordContext& word) {
  const ExecToken* top = topOf(word.stack);
  if (kindOf(top) == kTokenTypeOpt && (top->header & 0xFFFF) == kOpLess) {
    word.stack->Pop(nullptr);
    ExecToken* token = nullptr;
    return pushNew(word, CreateOptToken(kOpNotEqual, &token), token, word.wordStart - 1, 2);
  }
  return pushOperator(word, kOpGreater);
}

}  // namespace

HRESULT HandleWord(WordContext& word) {
  if (word.stack == nullptr) return E_POINTER;
  switch (word.wordKind) {
    case kWordString: return handleString(word);
    case kWordPlus: return pushOperator(word, signIsBinary(word.stack) ? kOpAdd : kOpUnaryPlus);
    case kWordMinus: return pushOperator(word, signIsBinary(word.stack) ? kOpSubtract : kOpUnaryMinus);
    case kWordStar: return pushOperator(word, kOpMultiply);
    case kWordSlash: return pushOperator(word, kOpDivide);
    case kWordCaret: return pushOperator(word, kOpPower);
    case kWordEquals: return pushOperator(word, kOpEqual);
    case kWordGreater: return handleGreater(word);
    case kWordGreaterEquals: return pushOperator(word, kOpGreaterEqual);
    case kWordLess: return pushOperator(word, kOpLess);
    case kWordLessEquals: return pushOperator(word, kOpLessEqual);
    case kWordAmpersand: return pushOperator(word, kOpConcat);
    case kWordColon: return pushOperator(word, kOpRange);
    case kWordPercent: return pushOperator(word, kOpPercent);
    case kWordComma: return handleSeparator(word, false);
    case kWordPlain: return handlePlain(word);
    case kWordOpenParen: return handleOpenParen(word);
    case kWordCloseParen: return handleSeparator(word, true);
    case kWordQualified: return handleQualified(word);
    case kWordBlanks: return S_OK;  // blank runs carry no token here
    case kWordArray: return handleArray(word);
    case kWordError: return handleError(word);
    default: return E_FAIL;
  }
}

}  // namespace nyxformula::standin
