#include "sheet/formula/token_rewriting.h"

#include <cstring>
#include <string>
#include <vector>

#include "sheet/formula/token_tests.h"

namespace nyxformula {
namespace {

constexpr double kLargestNumber = 9.99999999999999e307;
constexpr LONG kSmallestExponent = -309;
constexpr DWORD kOpIntersection = 0x100C;
constexpr DWORD kOpUnion = 0x100D;

HRESULT newOperator(DWORD code, ExecToken** token) { return CreateOptToken(code, token); }

}  // namespace

HRESULT ResolveBlanks(FormulaCompiler& compiler) {
  HRESULT result = S_OK;
  for (size_t i = 0; i < compiler.Tokens().size();) {
    const std::vector<ExecToken*>& tokens = compiler.Tokens();
    if (!IsBlankToken(tokens[i])) {
      ++i;
      continue;
    }
    if (i == 0 || i + 1 >= tokens.size()) {
      compiler.EraseTokens(i, 1);
      continue;
    }
    const ExecToken* previous = tokens[i - 1];
    const ExecToken* next = tokens[i + 1];
    const bool missing = (IsCallToken(previous) && IsSeparatorToken(next)) ||
                         (IsSeparatorToken(previous) && IsSeparatorToken(next)) ||
                         (IsSeparatorToken(previous) && IsCloseParenToken(next));
    const bool intersection = (IsOperandToken(previous) || IsCloseParenToken(previous)) &&
                              (IsOperandToken(next) || IsOpenParenToken(next) || IsCallToken(next));
    if (!missing && !intersection) {
      compiler.EraseTokens(i, 1);
      continue;
    }
    ExecToken* replacement = nullptr;
    result = missing ? CreatePropToken(kPropMissingArgument, &replacement) : newOperator(kOpIntersection, &replacement);
    if (FAILED(result)) return result;
    compiler.ReplaceToken(i, replacement);
    ++i;
  }
  return result;
}

HRESULT JoinExponentNumbers(FormulaCompiler& compiler) {
  HRESULT result = S_OK;
  for (size_t i = 0; i < compiler.Tokens().size(); ++i) {
    const std::vector<ExecToken*>& tokens = compiler.Tokens();
    if (!IsMantissaToken(tokens[i])) continue;
    if (i + 2 >= tokens.size()) return E_FAIL;
    const ExecToken* sign = tokens[i + 1];
    const ExecToken* exponent = tokens[i + 2];
    const bool plus = IsPlusOpToken(sign);
    if (!plus && !IsMinusOpToken(sign)) return E_FAIL;
    if (!IsIntToken(exponent)) return E_FAIL;
    LONG power = 0;
    if (FAILED(result = GetIntTokenValue(exponent, &power))) return result;
    if ((plus ? static_cast<int64_t>(power) : -static_cast<int64_t>(power)) < kSmallestExponent) return E_FAIL;
    BSTR mantissa = nullptr;
    if (FAILED(result = GetReservedTokenStr(tokens[i], &mantissa))) return result;
    // The text stays the token's.
    std::u16string text = mantissa != nullptr ? mantissa : u"";
    text += plus ? u'+' : u'-';
    BSTR digits = nullptr;
    if (FAILED(result = VDS_IntToText(&power, &digits))) return result;
    text += digits != nullptr ? digits : u"";
    SysFreeString(digits);
    double value = 0;
    result = VDS_TextToDbl(text.c_str(), &value);
    if (FAILED(result)) return result;
    if (!(value >= -kLargestNumber && value <= kLargestNumber)) return E_FAIL;
    ExecToken* number = nullptr;
    if (FAILED(result = CreateDblToken(value, &number))) return result;
    compiler.EraseTokens(i + 1, 2);
    compiler.ReplaceToken(i, number);
  }
  return result;
}

HRESULT FoldUnarySigns(FormulaCompiler& compiler) {
  for (size_t i = 0; i + 1 < compiler.Tokens().size();) {
    const std::vector<ExecToken*>& tokens = compiler.Tokens();
    ExecToken* number = tokens[i + 1];
    DWORD kind = 0;
    const bool plus = IsUnaryPlusToken(tokens[i]);
    const bool minus = IsUnaryMinusToken(tokens[i]);
    if ((!plus && !minus) || !IsNumberToken(number, &kind)) {
      ++i;
      continue;
    }
    if (minus) {
      if (kind == kTokenTypeInt) {
        LONG value = 0;
        GetIntTokenValue(number, &value);
        // Through unsigned arithmetic: the same bits as two's-complement
        // negation, without the overflow of negating -2147483648.
        SetIntTokenValue(number, static_cast<LONG>(0u - static_cast<uint32_t>(value)));
      } else {
        double value = 0;
        GetDblTokenValue(number, &value);
        SetDblTokenValue(number, -value);
      }
    }
    // The sign goes; the number is looked at next as the current token.
    compiler.EraseTokens(i, 1);
  }
  return S_OK;
}

HRESULT SeparatorsToUnion(FormulaCompiler& compiler) {
  std::vector<bool> openings;  // true for a call
  for (size_t i = 0; i < compiler.Tokens().size(); ++i) {
    const ExecToken* token = compiler.Tokens()[i];
    if (IsCallToken(token)) {
      openings.push_back(true);
    } else if (IsOpenParenToken(token)) {
      openings.push_back(false);
    } else if (IsCloseParenToken(token)) {
      if (!openings.empty()) openings.pop_back();
    } else if (IsSeparatorToken(token) && (openings.empty() || !openings.back())) {
      ExecToken* unionToken = nullptr;
      const HRESULT hr = newOperator(kOpUnion, &unionToken);
      if (FAILED(hr)) return hr;
      compiler.ReplaceToken(i, unionToken);
    }
  }
  return S_OK;
}

HRESULT RewriteTokenList(FormulaCompiler& compiler) {
  HRESULT hr = ResolveBlanks(compiler);
  if (SUCCEEDED(hr)) hr = JoinExponentNumbers(compiler);
  if (SUCCEEDED(hr)) hr = FoldUnarySigns(compiler);
  if (SUCCEEDED(hr)) hr = SeparatorsToUnion(compiler);
  return hr;
}

}  // namespace nyxformula
