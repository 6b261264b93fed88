#include "sheet/formula/stand_in_services.h"

// The stand-in's relation matrix and adjacency check.
//
// Precedence, tightest first: the range operator ":", the union operator ",",
// unary plus, minus and percent, "^", "*" and "/", "+" and "-", "&", the
// comparisons. Binary operators of equal precedence group from the left.

namespace nyxformula::standin {
namespace {

constexpr int kUnaryBase = 15;
constexpr int kBoundary = 18;
constexpr int kOpen = 19;
constexpr int kClose = 20;
constexpr int kSeparator = 21;
constexpr int kCall = 24;

// Binding strength of an operator row; 0 for anything that is no operator.
int precedence(int index) {
  switch (index) {
    case 14: return 9;                       // range
    case 12: case 13: return 8;              // intersection, union
    case 15: case 16: case 17: return 7;     // unary plus, minus, percent
    case 4: return 6;                        // power
    case 2: case 3: return 5;                // multiply, divide
    case 0: case 1: return 4;                // add, subtract
    case 5: return 3;                        // concatenate
    case 6: case 7: case 8: case 9: case 10: case 11: return 2;  // comparisons
    default: return 0;
  }
}

bool isPrefix(int index) { return index == kUnaryBase || index == kUnaryBase + 1; }

}  // namespace

void FillStandInRelations(RelationMatrix& matrix) {
  for (auto& row : matrix) row.fill(kRelationFail);
  for (int top = 0; top < kRelationSize; ++top) {
    const int topStrength = precedence(top);
    const bool topIsOperator = topStrength > 0;
    const bool topIsOpening = top == kBoundary || top == kOpen || top == kCall;
    if (!topIsOperator && !topIsOpening) continue;
    for (int in = 0; in < kRelationSize; ++in) {
      const int inStrength = precedence(in);
      int8_t relation = kRelationFail;
      if (in == kOpen || in == kCall || isPrefix(in)) {
        relation = kRelationShift;
      } else if (inStrength > 0) {
        // A binary operator or the postfix percent sign.
        relation = (!topIsOpening && topStrength >= inStrength) ? kRelationReduce : kRelationShift;
      } else if (in == kClose) {
        relation = topIsOperator ? kRelationReduce : (top == kOpen || top == kCall) ? kRelationMatch : kRelationFail;
      } else if (in == kSeparator) {
        relation = topIsOperator ? kRelationReduce : top == kCall ? kRelationShift : kRelationFail;
      } else if (in == kBoundary) {
        relation = topIsOperator ? kRelationReduce : kRelationFail;
      }
      matrix[static_cast<size_t>(top)][static_cast<size_t>(in)] = relation;
    }
  }
}

namespace {

enum class Side { EndsValue, WantsValue, Other };

// What a neighbour expects: a token after which a value has ended, or one
// after which a value must come.
Side sideOf(const ExecToken* token) {
  switch (RoleOf(token)) {
    case TokenRole::Operand:
    case TokenRole::CloseParen: return Side::EndsValue;
    case TokenRole::Operator:
      return OperatorCodeOf(token) == 2 ? Side::EndsValue : Side::WantsValue;
    case TokenRole::Call:
    case TokenRole::OpenParen:
    case TokenRole::Separator:
    case TokenRole::Boundary: return Side::WantsValue;
    default: return Side::Other;
  }
}

// True for a token that begins a value: an operand, a prefix operator, "(" or a call.
bool beginsValue(const ExecToken* token) {
  switch (RoleOf(token)) {
    case TokenRole::Operand:
    case TokenRole::OpenParen:
    case TokenRole::Call: return true;
    case TokenRole::Operator: return isPrefix(RelationIndex(token));
    default: return false;
  }
}

}  // namespace

HRESULT CheckStandInAdjacent(const ExecToken* previous, const ExecToken* current, LONG& status) {
  const Side before = sideOf(previous);
  if (before == Side::Other || RoleOf(current) == TokenRole::None) {
    status = kCompileAdjacency;
    return E_FAIL;
  }
  if (before == Side::EndsValue) {
    if (RoleOf(current) == TokenRole::OpenParen) {
      status = kCompileOperandParen;
      return E_FAIL;
    }
    if (beginsValue(current)) {
      status = kCompileAdjacency;
      return E_FAIL;
    }
    return S_OK;
  }
  // A value must come, except that a call may close at once: F().
  if (beginsValue(current)) return S_OK;
  if (RoleOf(previous) == TokenRole::Call && RoleOf(current) == TokenRole::CloseParen) return S_OK;
  status = kCompileAdjacency;
  return E_FAIL;
}

}  // namespace nyxformula::standin
