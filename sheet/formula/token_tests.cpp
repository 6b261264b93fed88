#include "sheet/formula/token_tests.h"

#include "sheet/formula/token_fields.h"

namespace nyxformula {
namespace {

bool isProp(const ExecToken* token, DWORD code) {
  DWORD value = 0;
  return TokenMajorType(token) == kTokenTypeProp && SUCCEEDED(GetPropTokenCode(token, &value)) && value == code;
}

bool isReserved(const ExecToken* token, DWORD code) {
  DWORD value = 0;
  return TokenMajorType(token) == kTokenTypeReserved && SUCCEEDED(GetReservedTokenCode(token, &value)) &&
         (value & 0xFF) == code;
}

// The operator code, or false for any other token.
bool operatorCode(const ExecToken* token, DWORD& code) {
  return TokenMajorType(token) == kTokenTypeOpt && SUCCEEDED(GetOptTokenCode(token, &code));
}

bool isUnary(const ExecToken* token, DWORD low) {
  DWORD code = 0;
  return operatorCode(token, code) && (code & 0xF000) == 0 && (code & 0xFF) == low;
}

bool hasLowByte(const ExecToken* token, DWORD low) {
  DWORD code = 0;
  return operatorCode(token, code) && (code & 0xFF) == low;
}

}  // namespace

bool IsOperandToken(const ExecToken* token) {
  switch (TokenMajorType(token)) {
    case kTokenTypeInvalid:
    case kTokenTypeOpt:
    case kTokenTypeFunction:
    case kTokenTypeReserved:
      return false;
    case kTokenTypeProp:
      return isProp(token, kPropMissingArgument) || isProp(token, kPropCallResult);
    default:
      return true;
  }
}

bool IsCallToken(const ExecToken* token) { return isReserved(token, kReservedCall); }
bool IsBlankToken(const ExecToken* token) { return isReserved(token, kReservedBlank); }
bool IsMantissaToken(const ExecToken* token) { return isReserved(token, kReservedMantissa); }
bool IsOpenParenToken(const ExecToken* token) { return isProp(token, kPropOpenParen); }
bool IsCloseParenToken(const ExecToken* token) { return isProp(token, kPropCloseParen); }
bool IsSeparatorToken(const ExecToken* token) { return isProp(token, kPropSeparator); }
bool IsProp5Token(const ExecToken* token) { return isProp(token, 5); }
bool IsMissingArgToken(const ExecToken* token) { return isProp(token, kPropMissingArgument); }
bool IsPlaceholderToken(const ExecToken* token) { return isProp(token, kPropCallResult); }
bool IsPercentToken(const ExecToken* token) { return isUnary(token, 2); }
bool IsUnaryPlusToken(const ExecToken* token) { return isUnary(token, 0); }
bool IsUnaryMinusToken(const ExecToken* token) { return isUnary(token, 1); }

bool IsBinaryOpToken(const ExecToken* token) {
  DWORD code = 0;
  return operatorCode(token, code) && (code & 0xF000) == 0x1000;
}

bool IsPlusOpToken(const ExecToken* token) { return hasLowByte(token, 0); }
bool IsMinusOpToken(const ExecToken* token) { return hasLowByte(token, 1); }
bool IsLessOpToken(const ExecToken* token) { return hasLowByte(token, 6); }
bool IsUnionOpToken(const ExecToken* token) { return hasLowByte(token, 13); }
bool IsRangeOpToken(const ExecToken* token) { return hasLowByte(token, 14); }
bool IsExternalRefToken(const ExecToken* token) { return TokenMajorType(token) == kTokenTypeFxRef; }

bool IsNamedRefToken(const ExecToken* token) {
  return IsExternalRefToken(token) && (token->header & kRefKindMask) == kRefKindName;
}

bool IsNumberToken(const ExecToken* token, DWORD* kind) {
  const DWORD type = TokenMajorType(token);
  if (type == kTokenTypeInvalid) return false;
  if (kind != nullptr) *kind = type;
  return type == kTokenTypeInt || type == kTokenTypeDbl;
}

bool IsIntToken(const ExecToken* token) { return TokenMajorType(token) == kTokenTypeInt; }
bool IsBoolToken(const ExecToken* token) { return TokenMajorType(token) == kTokenTypeBool; }
bool IsMatrixToken(const ExecToken* token) { return TokenMajorType(token) == kTokenTypeMatrix; }

HRESULT CheckTokenAdjacency(const ExecToken* previous, const ExecToken* current, LONG& status) {
  if (previous == nullptr || current == nullptr) return E_FAIL;
  DWORD type = 0;
  HRESULT hr = GetExecTokenMajorType(previous, &type);
  if (FAILED(hr)) return hr;
  if (FAILED(hr = GetExecTokenMajorType(current, &type))) return hr;
  const bool previousOperand = IsOperandToken(previous);
  if (previousOperand) {
    if (IsOpenParenToken(current) || isProp(current, 4)) {
      status = kCompileOperandParen;
      return E_FAIL;
    }
    if (IsCallToken(current)) return E_FAIL;
  }
  if (IsPercentToken(current) && !previousOperand && !IsPercentToken(previous) && !IsCloseParenToken(previous))
    return E_FAIL;
  const bool binaryBefore = IsBinaryOpToken(previous);
  if ((IsSeparatorToken(current) && binaryBefore) || (IsBinaryOpToken(current) && IsSeparatorToken(previous)) ||
      (IsCloseParenToken(current) && binaryBefore)) {
    status = kCompileAdjacency;
    return E_FAIL;
  }
  return S_OK;
}

void BuildPrecedenceTable(RelationMatrix& table) {
  // Rows: the class on top of the stack; columns: the incoming class.
  static constexpr int8_t kRows[kPrecedenceClasses][kPrecedenceClasses] = {
      {2, 2, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 2, 1, 2, 2, -1, -1, 1},             // +
      {2, 2, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 2, 1, 2, 2, -1, -1, 1},             // -
      {2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 2, 1, 2, 2, -1, -1, 1},             // *
      {2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 2, 1, 2, 2, -1, -1, 1},             // /
      {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 2, 1, 2, 2, -1, -1, 1},             // ^
      {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, -1, -1, -1, 1, 1, 1, 2, 1, 2, 2, -1, -1, 1},          // &
      {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 2, 1, 2, 2, -1, -1, 1},             // <
      {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 2, 1, 2, 2, -1, -1, 1},             // <=
      {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 2, 1, 2, 2, -1, -1, 1},             // >
      {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 2, 1, 2, 2, -1, -1, 1},             // >=
      {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 2, 1, 2, 2, -1, -1, 1},             // =
      {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 2, 1, 2, 2, -1, -1, 1},             // <>
      {2, 2, 2, 2, 2, -1, 2, 2, 2, 2, 2, 2, 2, 2, 1, -1, -1, 2, 2, 1, 2, 2, -1, -1, 1},          // intersection
      {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 2, 1, 2, 2, -1, -1, 1},             // union
      {2, 2, 2, 1, 2, -1, 2, 2, 2, 2, 2, 2, 2, 2, 2, -1, -1, -1, 2, 1, 2, 2, -1, -1, 1},         // range
      {2, 2, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 2, 1, 2, 2, -1, -1, 1},             // unary +
      {2, 2, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 2, 2, 1, 2, 2, -1, -1, 1},             // unary -
      {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, -1, -1, -1, -1, -1, 1, 2, 1, 2, 2, -1, -1, 1},        // %
      {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -1, 1, -1, -1, -1, -1, 1},          // boundary
      {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -1, 1, 0, 1, -1, -1, 1},            // (
      {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},  // )
      {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},  // separator
      {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},  // Prop 4
      {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},  // Prop 5
      {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -1, 1, 0, 1, -1, -1, 1},            // call
  };
  for (auto& row : table) row.fill(kRelationFail);
  for (int r = 0; r < kPrecedenceClasses; ++r)
    for (int c = 0; c < kPrecedenceClasses; ++c) table[static_cast<size_t>(r)][static_cast<size_t>(c)] = kRows[r][c];
}

}  // namespace nyxformula
