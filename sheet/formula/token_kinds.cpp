#include "sheet/formula/token_kinds.h"

namespace nyxformula {
namespace {

constexpr int kUnaryBase = 15;
constexpr int kPropBase = 18;
constexpr int kReservedBase = 24;
constexpr DWORD kReservedCallCode = 0;

}  // namespace

DWORD KindOf(const ExecToken* token) { return token == nullptr ? kTokenTypeEmpty : token->header & kTokenTypeMask; }

LONG PropCodeOf(const ExecToken* token) {
  return KindOf(token) == kTokenTypeProp ? static_cast<LONG>(token->header & 0xFF) : -1;
}

DWORD OperatorCodeOf(const ExecToken* token) {
  return KindOf(token) == kTokenTypeOpt ? (token->header & 0xFFFF) : 0xFFFFFFFFu;
}

bool IsUnaryOperatorCode(DWORD code) { return (code & kOperatorArityMask) == 0; }

TokenRole RoleOf(const ExecToken* token) {
  switch (KindOf(token)) {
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
      return TokenRole::Operand;
    case kTokenTypeOpt:
      return TokenRole::Operator;
    case kTokenTypeReserved:
      return (token->header & 0xFF) == kReservedCallCode ? TokenRole::Call : TokenRole::None;
    case kTokenTypeProp:
      switch (token->header & 0xFF) {
        case kPropBoundary: return TokenRole::Boundary;
        case kPropOpenParen: return TokenRole::OpenParen;
        case kPropCloseParen: return TokenRole::CloseParen;
        case kPropSeparator: return TokenRole::Separator;
        case kPropMissingArgument:
        case kPropCallResult: return TokenRole::Operand;
        default: return TokenRole::None;
      }
    default:
      return TokenRole::None;
  }
}

int RelationIndex(const ExecToken* token) {
  int index = -1;
  switch (KindOf(token)) {
    case kTokenTypeOpt: {
      const DWORD code = OperatorCodeOf(token);
      index = static_cast<int>(code & 0xFF) + (IsUnaryOperatorCode(code) ? kUnaryBase : 0);
      break;
    }
    case kTokenTypeProp: index = static_cast<int>(token->header & 0xFF) + kPropBase; break;
    case kTokenTypeReserved: index = static_cast<int>(token->header & 0xFF) + kReservedBase; break;
    default: return -1;
  }
  return index < kRelationSize ? index : -1;
}

DWORD ArgumentClassOf(const ExecToken* token) {
  switch (KindOf(token)) {
    case kTokenTypeInt:
    case kTokenTypeDbl: return 0x1;
    case kTokenTypeStr: return 0x2;
    case kTokenTypeBool: return 0x4;
    case kTokenTypeMatrix: return 0x8;
    case kTokenTypeError: return 0x100;
    case kTokenTypeVector: return 0x230;
    case kTokenTypeFxRef:
      switch (token->header & kRefKindMask) {
        case kRefKindCell: return 0x10;
        case kRefKindArea: return 0x20;
        case kRefKindName: return 0x230;
        default: return 0;
      }
    default: return 0;
  }
}

}  // namespace nyxformula
