#include "sheet/formula/lexeme_actions.h"

#include <cstring>
#include <string>

#include "sheet/formula/array_constant.h"
#include "sheet/formula/formula_compiler.h"
#include "sheet/formula/name_checks.h"
#include "sheet/formula/operand_text.h"
#include "sheet/formula/operand_tokens.h"
#include "sheet/formula/qualifier.h"
#include "sheet/formula/text_helpers.h"
#include "sheet/formula/token_fields.h"
#include "sheet/formula/token_tests.h"

namespace nyxformula {
namespace {

constexpr DWORD kOpAdd = 0x1000, kOpSubtract = 0x1001, kOpMultiply = 0x1002, kOpDivide = 0x1003,
                kOpPower = 0x1004, kOpConcat = 0x1005, kOpLess = 0x1006, kOpLessEqual = 0x1007,
                kOpGreater = 0x1008, kOpGreaterEqual = 0x1009, kOpEqual = 0x100A, kOpNotEqual = 0x100B,
                kOpIntersection = 0x100C, kOpRange = 0x100E;
constexpr DWORD kOpUnaryPlus = 0, kOpUnaryMinus = 1, kOpPercent = 2;
constexpr int32_t kWordNotEqual = 57;

constexpr int kPlainSlot = 18;
constexpr int kQuotedQualifierSlot = 19;
constexpr int kStringSlot = 26;
constexpr int kReferencePartSlot = 30;
constexpr int kBlankSlot = 32;
constexpr int kArraySlot = 59;
constexpr int kErrorSlot = 61;

// One token created or a failure; destroys the token when the push is not
// reached.
struct Made {
  HRESULT hr;
  ExecToken* token;
};

ExecToken* last(INYX_TokenStack* stack) {
  ExecToken* token = nullptr;
  if (FAILED(stack->GetTop(&token))) return nullptr;
  return token;
}

ExecToken* beforeLast(INYX_TokenStack* stack) {
  ExecToken* token = nullptr;
  if (FAILED(stack->GetBelowTop(&token))) return nullptr;
  return token;
}

std::u16string_view slotText(const WordContext& word, int slot) {
  const CounterSlot& part = word.cursor.slots[static_cast<size_t>(slot)];
  if (part.first < 0) return {};
  return word.cursor.text.substr(static_cast<size_t>(part.first), static_cast<size_t>(part.count));
}

bool slotEntered(const WordContext& word, int slot) { return word.cursor.slots[static_cast<size_t>(slot)].first >= 0; }

LONG wordLength(const WordContext& word) { return word.cursor.pos - word.wordStart; }

HRESULT push(WordContext& word, ExecToken* token, LONG start, LONG length) {
  return word.stack->Push(start, length, token);
}

HRESULT pushWhole(WordContext& word, HRESULT created, ExecToken* token) {
  if (FAILED(created)) return created;
  return push(word, token, word.wordStart, wordLength(word));
}

HRESULT pushOperator(WordContext& word, DWORD code) {
  ExecToken* token = nullptr;
  const HRESULT hr = CreateOptToken(code, &token);
  return pushWhole(word, hr, token);
}

HRESULT pushProp(WordContext& word, DWORD code) {
  ExecToken* token = nullptr;
  const HRESULT hr = CreatePropToken(code, &token);
  return pushWhole(word, hr, token);
}

bool onCompilersList(const WordContext& word) {
  return word.stack == static_cast<INYX_TokenStack*>(&FormulaCompiler::Instance());
}

// A missing argument goes in without text of its own, and only onto the
// compiler's list.
HRESULT pushMissingArgument(WordContext& word) {
  if (!onCompilersList(word)) return S_OK;
  ExecToken* token = nullptr;
  const HRESULT hr = CreatePropToken(kPropMissingArgument, &token);
  if (FAILED(hr)) return hr;
  return push(word, token, word.wordStart, 0);
}

// A sign is binary after an operand, ")", Prop 5 or "%", looking past one blank.
bool signIsBinary(const WordContext& word) {
  const ExecToken* t = last(word.stack);
  if (IsBlankToken(t)) t = beforeLast(word.stack);
  return IsOperandToken(t) || IsCloseParenToken(t) || IsProp5Token(t) || IsPercentToken(t);
}

HRESULT greater(WordContext& word) {
  if (IsLessOpToken(last(word.stack))) {
    ExecToken* token = nullptr;
    HRESULT hr = CreateOptToken(kOpNotEqual, &token);
    if (FAILED(hr)) return hr;
    word.stack->Pop(nullptr);
    return push(word, token, word.wordStart - 1, wordLength(word) + 1);
  }
  return pushOperator(word, kOpGreater);
}

HRESULT openParen(WordContext& word) {
  ExecToken* l = last(word.stack);
  const bool name = IsNamedRefToken(l);
  if (!name && !IsBoolToken(l)) return pushProp(word, kPropOpenParen);
  ExecToken* call = nullptr;
  HRESULT hr = CreateReservedToken(kReservedCall, &call);
  if (FAILED(hr)) return hr;
  auto assign = [call](size_t offset, const OLECHAR* text) {
    return _AssignBSTR(reinterpret_cast<BSTR*>(reinterpret_cast<char*>(call) + offset), text);
  };
  if (name) {
    hr = assign(kReservedString1, TokenText(l, kFxRefBookName));
    if (SUCCEEDED(hr)) hr = assign(kReservedString2, TokenText(l, kFxRefBeginSheet));
    if (SUCCEEDED(hr)) hr = SetReservedTokenStr(call, TokenText(l, kFxRefEndSheet));
  } else {
    hr = SetReservedTokenStr(call, (l->header & 1) != 0 ? u"true" : u"false");
  }
  if (FAILED(hr)) {
    DestroyExecToken(call);
    return hr;
  }
  word.stack->Pop(nullptr);
  return push(word, call, word.wordStart, wordLength(word));
}

HRESULT separator(WordContext& word, DWORD code) {
  const ExecToken* l = last(word.stack);
  const bool missing = IsSeparatorToken(l) || (code == kPropSeparator && IsCallToken(l));
  if (missing) {
    const HRESULT hr = pushMissingArgument(word);
    if (FAILED(hr)) return hr;
  }
  return pushProp(word, code);
}

// The follow-up an operand token gets before it goes in: refused after the
// range operator unless a reference, a preceding blank between references
// made the intersection, and a split word gives its unused end back.
HRESULT placeOperand(WordContext& word, ExecToken* operand, const WordSplit& split, LONG usedLength) {
  ExecToken* l = last(word.stack);
  const bool reference = IsExternalRefToken(operand);
  if (IsRangeOpToken(l) && !reference) {
    DestroyExecToken(operand);
    return E_FAIL;
  }
  if (reference && IsBlankToken(l)) {
    const ExecToken* p = beforeLast(word.stack);
    if (IsExternalRefToken(p) || IsCloseParenToken(p)) {
      const OLECHAR* blanks = TokenText(l, kReservedString3);
      const LONG length = blanks != nullptr ? static_cast<LONG>(std::char_traits<char16_t>::length(blanks)) : 0;
      ExecToken* intersection = nullptr;
      HRESULT hr = CreateOptToken(kOpIntersection, &intersection);
      if (FAILED(hr)) {
        DestroyExecToken(operand);
        return hr;
      }
      word.stack->Pop(nullptr);
      if (FAILED(hr = push(word, intersection, word.wordStart - length, length))) {
        DestroyExecToken(operand);
        return hr;
      }
    }
  }
  if (split.split) {
    word.cursor.pos -= split.remainder;
    word.restart = true;
  }
  return push(word, operand, word.wordStart, usedLength);
}

HRESULT operandWord(const MachineArray& machines, WordContext& word) {
  const std::u16string_view text = slotText(word, kPlainSlot);
  OperandDesc desc;
  WordSplit split;
  HRESULT hr = RecognizeOperandWord(machines, word.flags, split, text, desc);
  if (FAILED(hr)) return hr;
  if (split.split && (split.remainder <= 0 || split.remainder >= static_cast<LONG>(text.size()))) return E_FAIL;
  ExecToken* operand = nullptr;
  desc.out = &operand;
  if (FAILED(hr = BuildOperandToken(desc))) return hr;
  const LONG used = static_cast<LONG>(text.size()) - (split.split ? split.remainder : 0);
  return placeOperand(word, operand, split, used);
}

// A single plain sheet qualifier that holds a period, as a file name does.
bool readsAsBook(std::u16string_view qualifier, DWORD flags) {
  if ((flags & kRefOtherBook) != 0 || (flags & kRefHasSheet) == 0) return false;
  for (char16_t c : qualifier)
    if (Colon(c)) return false;
  return qualifier.find(u'.') != std::u16string_view::npos;
}

HRESULT qualifiedReference(const MachineArray& machines, WordContext& word) {
  const bool quoted = !slotEntered(word, kPlainSlot);
  std::u16string qualifier;
  if (!quoted) {
    qualifier.assign(slotText(word, kPlainSlot));
  } else {
    const std::u16string_view text = slotText(word, kQuotedQualifierSlot);
    if (text.size() < 2 || !Apostrophe(text.back())) return E_FAIL;
    qualifier.assign(text.substr(1, text.size() - 2));
  }
  std::u16string part(slotText(word, kReferencePartSlot));
  TrimBlanks(part);

  OperandDesc desc;
  HRESULT hr = ParseQualifier(machines, qualifier, desc.flags, desc.book, desc.firstSheet, desc.lastSheet);
  if (FAILED(hr)) return hr;
  if (!quoted) {
    if (NeedsQuotes(desc.book)) return E_FAIL;
    if (UnquotedSheetName(desc.firstSheet)) {
      if (!UnquotedSheetName(desc.lastSheet)) return E_FAIL;
    } else if ((desc.flags & kRefOtherBook) != 0) {
      return E_FAIL;
    } else {
      // Not a sheet after all: the qualifier is read as an operand word on
      // its own and "!" with the rest goes back to the scanner.
      const auto qualifierLength = static_cast<LONG>(qualifier.size());
      OperandDesc alone;
      WordSplit split;
      if (FAILED(hr = RecognizeOperandWord(machines, word.flags, split, qualifier, alone))) return hr;
      ExecToken* operand = nullptr;
      alone.out = &operand;
      if (FAILED(hr = BuildOperandToken(alone))) return hr;
      const LONG used = qualifierLength - (split.split ? split.remainder : 0);
      WordSplit back{true, wordLength(word) - used};
      return placeOperand(word, operand, back, used);
    }
  } else {
    if (!desc.book.empty() && FAILED(hr = QuotedNameRead(machines, desc.book, kQuotedTextMachine))) return hr;
    if (FAILED(hr = QuotedNameRead(machines, desc.firstSheet, kQuotedSheetNameMachine))) return hr;
    if (FAILED(hr = QuotedNameRead(machines, desc.lastSheet, kQuotedSheetNameMachine))) return hr;
  }
  WordSplit split;
  if (FAILED(hr = RecognizeOperandWord(machines, word.flags, split, part, desc))) return hr;
  if (!quoted && desc.kind == kRefKindName && readsAsBook(qualifier, desc.flags)) {
    // "Book1.xls!Total": a plain qualifier with a period before a defined
    // name is the book of a book-level name, as the operand text writes it.
    desc.flags = (desc.flags & ~kRefHasSheet) | kRefOtherBook;
    desc.book = qualifier;
    desc.firstSheet.clear();
    desc.lastSheet.clear();
  }
  ExecToken* operand = nullptr;
  desc.out = &operand;
  if (FAILED(hr = BuildOperandToken(desc))) return hr;
  return placeOperand(word, operand, split, wordLength(word) - (split.split ? split.remainder : 0));
}

HRESULT blanks(WordContext& word) {
  ExecToken* token = nullptr;
  HRESULT hr = CreateReservedToken(kReservedBlank, &token);
  if (FAILED(hr)) return hr;
  const std::u16string text(slotText(word, kBlankSlot));
  if (FAILED(hr = SetReservedTokenStr(token, text.c_str()))) {
    DestroyExecToken(token);
    return hr;
  }
  return pushWhole(word, S_OK, token);
}

}  // namespace

HRESULT EmitLexemeTokens(const MachineArray& machines, WordContext& word) {
  if (word.stack == nullptr) return E_POINTER;
  ExecToken* token = nullptr;
  switch (word.wordKind) {
    case kWordString: {
      const HRESULT hr = CompileStringConstant(slotText(word, kStringSlot), &token);
      return pushWhole(word, hr, token);
    }
    case kWordPlus: return pushOperator(word, signIsBinary(word) ? kOpAdd : kOpUnaryPlus);
    case kWordMinus: return pushOperator(word, signIsBinary(word) ? kOpSubtract : kOpUnaryMinus);
    case kWordStar: return pushOperator(word, kOpMultiply);
    case kWordSlash: return pushOperator(word, kOpDivide);
    case kWordCaret: return pushOperator(word, kOpPower);
    case kWordEquals: return pushOperator(word, kOpEqual);
    case kWordGreater: return greater(word);
    case kWordGreaterEquals: return pushOperator(word, kOpGreaterEqual);
    case kWordLess: return pushOperator(word, kOpLess);
    case kWordLessEquals: return pushOperator(word, kOpLessEqual);
    case kWordAmpersand: return pushOperator(word, kOpConcat);
    case kWordColon: return pushOperator(word, kOpRange);
    case kWordPercent: return pushOperator(word, kOpPercent);
    case kWordComma: return separator(word, kPropSeparator);
    case kWordNotEqual: return pushOperator(word, kOpNotEqual);
    case kWordPlain: return operandWord(machines, word);
    case kWordOpenParen: return openParen(word);
    case kWordCloseParen: return separator(word, kPropCloseParen);
    case kWordQualified: return qualifiedReference(machines, word);
    case kWordBlanks: return blanks(word);
    case kWordArray: {
      const HRESULT hr = CompileArrayConstant(machines, slotText(word, kArraySlot), word.status, &token);
      return pushWhole(word, hr, token);
    }
    case kWordError: {
      const HRESULT hr = CompileErrorConstant(slotText(word, kErrorSlot), &token);
      return pushWhole(word, hr, token);
    }
    default: return E_FAIL;
  }
}

}  // namespace nyxformula
