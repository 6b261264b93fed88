// The formula operators: arithmetic, concatenation, comparisons and the
// reference operators range, intersection and union.

#include <cmath>
#include <string>
#include <vector>

#include "sheet/functions/coercion.h"
#include "sheet/functions/function_entries.h"

namespace nyxfuncs {
namespace {

// ---- Operands of the arithmetic operators and of concatenation ----

// An operand as taken: a value token (borrowed), whether it came from a
// cell, or an error code.
struct Operand {
  const ExecToken* token = nullptr;
  bool fromCell = false;
  int status = 0;
};

HRESULT TakeOperand(IExecTokenVector* arguments, LONG index, INYX_BookCalcContext* context, Operand* operand) {
  ExecToken* token = nullptr;
  HRESULT hr = ArgumentAt(arguments, index, &token);
  if (FAILED(hr)) return hr;
  switch (KindOf(token)) {
    case kTokenTypeEmpty: operand->fromCell = true; return S_OK;
    case kTokenTypeInt:
    case kTokenTypeDbl:
    case kTokenTypeBool:
    case kTokenTypeStr:
    case kTokenTypeError: operand->token = token; return S_OK;
    case kTokenTypeProp:
      if (IsMissingArgument(token)) operand->token = token;
      else operand->status = kTokenErrorValue;
      return S_OK;
    case kTokenTypeStRef: {
      if (AreaKindOf(token) != kRefKindCell) {
        operand->status = SpansSheets(token) ? kTokenErrorRef : kTokenErrorValue;
        return S_OK;
      }
      if (context == nullptr) return E_INVALIDARG;
      ExecToken* cell = nullptr;
      hr = context->ReferenceValue(token, &cell, 0);
      if (FAILED(hr)) return hr;
      operand->token = cell;
      operand->fromCell = true;
      return S_OK;
    }
    default: operand->status = kTokenErrorValue; return S_OK;
  }
}

HRESULT OperandToNumber(const Operand& operand, INYX_BookCalcContext* context, double* value, int* status) {
  *value = 0.0;
  *status = operand.status;
  if (*status != 0) return S_OK;
  const ExecToken* token = operand.token;
  switch (KindOf(token)) {
    case kTokenTypeStr: {
      HRESULT hr = TextToNumber(token, value, kTextFunctionOptions, context, status);
      if (FAILED(hr)) return hr;
      if (*status != 0 && *status != kTokenErrorNum) *status = kTokenErrorValue;
      return S_OK;
    }
    case kTokenTypeProp:
      if (operand.fromCell || !IsMissingArgument(token)) *status = kTokenErrorValue;
      return S_OK;
    case kTokenTypeEmpty:
    case kTokenTypeInt:
    case kTokenTypeDbl:
    case kTokenTypeBool:
    case kTokenTypeError:
      if (token == nullptr) return S_OK;
      TokenToNumber(token, value, status);
      return S_OK;
    default: *status = kTokenErrorValue; return S_OK;
  }
}

enum class Arithmetic { Minus, Percent, Add, Sub, Mul, Div };

HRESULT RunArithmetic(Arithmetic op, IExecTokenVector* arguments, ExecToken** result, INYX_BookCalcContext* context) {
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  const bool unary = op == Arithmetic::Minus || op == Arithmetic::Percent;
  double accumulator = 0.0;
  for (LONG i = 0; i < (unary ? 1 : 2); ++i) {
    Operand operand;
    HRESULT hr = TakeOperand(arguments, i, context, &operand);
    if (FAILED(hr)) return hr;
    double number = 0.0;
    int status = 0;
    hr = OperandToNumber(operand, context, &number, &status);
    if (FAILED(hr)) return hr;
    if (status != 0) return CreateErrorToken(static_cast<DWORD>(status), result);
    if (i == 0) {
      accumulator = number;
      continue;
    }
    switch (op) {
      case Arithmetic::Add: accumulator = dbl_add(&accumulator, &number); break;
      case Arithmetic::Sub: accumulator = dbl_sub(&accumulator, &number); break;
      case Arithmetic::Mul: accumulator = dbl_mul(&accumulator, &number); break;
      case Arithmetic::Div: {
        double zero = 0.0;
        if (dbl_eq(&number, &zero)) return CreateErrorToken(kTokenErrorDiv0, result);
        accumulator = dbl_div(&accumulator, &number);
        break;
      }
      default: break;
    }
  }
  if (op == Arithmetic::Minus) accumulator = -accumulator;
  if (op == Arithmetic::Percent) accumulator *= 0.01;
  if (!std::isfinite(accumulator)) return CreateErrorToken(kTokenErrorNum, result);
  return CreateDblToken(accumulator, result);
}

// ---- Comparisons ----

enum class CompareKind { Empty, Number, Text, Boolean };
enum class Comparison { Equal, Less, Greater, NotEqual, LessEqual, GreaterEqual };

struct Compared {
  CompareKind kind = CompareKind::Empty;
  double number = 0.0;
  std::u16string text;
  bool boolean = false;
};

// Copies a value token into a compared value; false for kinds that do not compare.
bool CopyComparable(const ExecToken* token, Compared* value) {
  switch (KindOf(token)) {
    case kTokenTypeInt: value->kind = CompareKind::Number, value->number = IntOf(token); return true;
    case kTokenTypeDbl: value->kind = CompareKind::Number, value->number = DblOf(token); return true;
    case kTokenTypeStr: value->kind = CompareKind::Text, value->text = TextOf(token); return true;
    case kTokenTypeBool: value->kind = CompareKind::Boolean, value->boolean = BoolOf(token); return true;
    default: return false;
  }
}

HRESULT FetchCompared(IExecTokenVector* arguments, LONG index, INYX_BookCalcContext* context, Compared* value,
                      int* status) {
  ExecToken* token = nullptr;
  HRESULT hr = ArgumentAt(arguments, index, &token);
  if (FAILED(hr)) return hr;
  DWORD kind = KindOf(token);
  if (IsMissingArgument(token)) return S_OK;
  if (kind == kTokenTypeError) {
    *status = static_cast<int>(ErrorOf(token));
    return S_OK;
  }
  if (kind == kTokenTypeStRef) {
    if (AreaKindOf(token) != kRefKindCell) {
      *status = SpansSheets(token) ? kTokenErrorRef : kTokenErrorValue;
      return S_OK;
    }
    if (context == nullptr) return E_INVALIDARG;
    ExecToken* cell = nullptr;
    hr = context->ReferenceValue(token, &cell, 0);
    if (FAILED(hr)) return hr;
    if (KindOf(cell) == kTokenTypeEmpty) return S_OK;
    if (KindOf(cell) == kTokenTypeError) {
      *status = static_cast<int>(ErrorOf(cell));
      return S_OK;
    }
    if (!CopyComparable(cell, value)) *status = kTokenErrorValue;
    return S_OK;
  }
  if (!CopyComparable(token, value)) *status = kTokenErrorValue;
  return S_OK;
}

int KindRank(CompareKind kind) { return kind == CompareKind::Number ? 0 : (kind == CompareKind::Text ? 1 : 2); }

bool Decide(Comparison op, int order) {
  switch (op) {
    case Comparison::Equal: return order == 0;
    case Comparison::Less: return order < 0;
    case Comparison::Greater: return order > 0;
    case Comparison::NotEqual: return order != 0;
    case Comparison::LessEqual: return order <= 0;
    case Comparison::GreaterEqual: return order >= 0;
  }
  return false;
}

bool CompareNumbers(Comparison op, double a, double b) {
  switch (op) {
    case Comparison::Equal: return dbl_eq(&a, &b) != 0;
    case Comparison::Less: return dbl_lt(&a, &b) != 0;
    case Comparison::Greater: return dbl_gt(&a, &b) != 0;
    case Comparison::NotEqual: return dbl_ne(&a, &b) != 0;
    case Comparison::LessEqual: return dbl_le(&a, &b) != 0;
    case Comparison::GreaterEqual: return dbl_ge(&a, &b) != 0;
  }
  return false;
}

HRESULT RunComparison(Comparison op, IExecTokenVector* arguments, ExecToken** result, INYX_BookCalcContext* context) {
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  Compared values[2];
  for (LONG i = 0; i < 2; ++i) {
    int status = 0;
    HRESULT hr = FetchCompared(arguments, i, context, &values[i], &status);
    if (FAILED(hr)) return hr;
    if (status != 0) return CreateErrorToken(static_cast<DWORD>(status), result);
  }
  Compared& a = values[0];
  Compared& b = values[1];
  if (a.kind == CompareKind::Empty) a.kind = b.kind;  // zero, empty text or FALSE
  if (b.kind == CompareKind::Empty) b.kind = a.kind;
  bool outcome = false;
  if (a.kind != b.kind) {
    outcome = Decide(op, KindRank(a.kind) - KindRank(b.kind));
  } else {
    switch (a.kind) {
      case CompareKind::Empty: outcome = Decide(op, 0); break;
      case CompareKind::Number: outcome = CompareNumbers(op, a.number, b.number); break;
      case CompareKind::Text: outcome = Decide(op, CollateText(a.text.c_str(), b.text.c_str())); break;
      case CompareKind::Boolean: outcome = Decide(op, static_cast<int>(a.boolean) - static_cast<int>(b.boolean)); break;
    }
  }
  return CreateBoolToken(outcome ? 1 : 0, result);
}

// ---- Reference operators ----

struct Box {
  LONG firstRow, firstColumn, lastRow, lastColumn;
};

INT g_sheetRows = 0;
INT g_sheetColumns = 0;

HRESULT SheetLimits(INYX_BookCalcContext* context) {
  if (g_sheetRows != 0) return S_OK;
  if (context == nullptr) return E_INVALIDARG;
  INT rows = 0, columns = 0;
  HRESULT hr = context->GetSheetLimits(&rows, &columns);
  if (FAILED(hr)) return hr;
  g_sheetRows = rows;
  g_sheetColumns = columns;
  return S_OK;
}

Box BoxOf(const ExecToken* reference) {
  RefBox ref = ReadRef(reference);
  Box box{ref.firstRow, ref.firstColumn, ref.lastRow, ref.lastColumn};
  if (AreaKindOf(reference) != kRefKindCell) {
    if ((ref.flags & kRefWholeColumns) != 0) box.lastRow = g_sheetRows;
    if ((ref.flags & kRefWholeRows) != 0) box.lastColumn = g_sheetColumns;
  }
  return box;
}

// The areas of an operand: a Vector's elements or the reference itself.
std::vector<const ExecToken*> AreasOf(const ExecToken* operand) {
  std::vector<const ExecToken*> areas;
  if (KindOf(operand) == kTokenTypeVector) {
    LONG count = 0;
    GetVectorTokenCount(operand, &count);
    for (LONG i = 0; i < count; ++i) {
      ExecToken* element = nullptr;
      GetVectorTokenElement(operand, i, &element);
      areas.push_back(element);
    }
  } else {
    areas.push_back(operand);
  }
  return areas;
}

Box BoundingBox(const ExecToken* operand) {
  std::vector<const ExecToken*> areas = AreasOf(operand);
  Box box = BoxOf(areas[0]);
  for (const ExecToken* area : areas) {
    Box next = BoxOf(area);
    box.firstRow = std::min(box.firstRow, next.firstRow);
    box.firstColumn = std::min(box.firstColumn, next.firstColumn);
    box.lastRow = std::max(box.lastRow, next.lastRow);
    box.lastColumn = std::max(box.lastColumn, next.lastColumn);
  }
  return box;
}

// A copy of the pattern reference with the box written in.
HRESULT BuildOnPattern(const ExecToken* pattern, const Box& box, ExecToken** result) {
  HRESULT hr = CloneExecToken(pattern, result);
  if (FAILED(hr)) return hr;
  ExecToken* token = *result;
  DWORD flags = PayloadOf(pattern);
  if ((flags & kRefKindMask) == kRefKindCell && (box.lastRow > box.firstRow || box.lastColumn > box.firstColumn)) {
    flags = (flags & ~kRefKindMask) | kRefKindArea;
    WriteField<LONG>(token, kStRefLastSheet, ReadField<LONG>(token, kStRefFirstSheet));
    WriteField<LONG>(token, kStRefLastRow, ReadField<LONG>(token, kStRefFirstRow));
    WriteField<LONG>(token, kStRefLastColumn, ReadField<LONG>(token, kStRefFirstColumn));
  }
  WriteField<LONG>(token, kStRefFirstRow, box.firstRow);
  WriteField<LONG>(token, kStRefFirstColumn, box.firstColumn);
  if (box.firstColumn == 0 && box.lastColumn == g_sheetColumns) {
    flags |= kRefWholeRows;
  } else {
    flags &= ~kRefWholeRows;
    WriteField<LONG>(token, kStRefLastColumn, box.lastColumn);
  }
  if (box.firstRow == 0 && box.lastRow == g_sheetRows) {
    flags |= kRefWholeColumns;
  } else {
    flags &= ~kRefWholeColumns;
    WriteField<LONG>(token, kStRefLastRow, box.lastRow);
  }
  token->header = (token->header & ~kTokenPayloadMask) | (flags & kTokenPayloadMask);
  return S_OK;
}

// Both operands fetched and checked: references of one book and one sheet.
HRESULT FetchReferenceOperands(IExecTokenVector* arguments, INYX_BookCalcContext* context, ExecToken* operands[2],
                               int* status) {
  *status = 0;
  for (LONG i = 0; i < 2; ++i) {
    HRESULT hr = ArgumentAt(arguments, i, &operands[i]);
    if (FAILED(hr)) return hr;
  }
  if (IsMissingArgument(operands[0]) || IsMissingArgument(operands[1])) {
    *status = kTokenErrorValue;
    return S_OK;
  }
  for (int i = 0; i < 2; ++i)
    if (KindOf(operands[i]) == kTokenTypeError) {
      *status = static_cast<int>(ErrorOf(operands[i]));
      return S_OK;
    }
  LONG book[2] = {0, 0}, sheet[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    DWORD kind = KindOf(operands[i]);
    if (kind != kTokenTypeStRef && kind != kTokenTypeVector) {
      *status = kTokenErrorValue;
      return S_OK;
    }
    std::vector<const ExecToken*> areas = AreasOf(operands[i]);
    if (areas.empty()) {
      *status = kTokenErrorValue;
      return S_OK;
    }
    for (const ExecToken* area : areas)
      if (KindOf(area) != kTokenTypeStRef || SpansSheets(area)) {
        *status = kTokenErrorValue;
        return S_OK;
      }
    book[i] = ReadField<LONG>(areas[0], kStRefBook);
    sheet[i] = ReadField<LONG>(areas[0], kStRefFirstSheet);
  }
  if (book[0] != book[1] || sheet[0] != sheet[1]) *status = kTokenErrorValue;
  return SheetLimits(context);
}

bool Overlap(const Box& a, const Box& b, Box* out) {
  if (a.lastRow < b.firstRow || b.lastRow < a.firstRow || a.lastColumn < b.firstColumn || b.lastColumn < a.firstColumn)
    return false;
  *out = {std::max(a.firstRow, b.firstRow), std::max(a.firstColumn, b.firstColumn), std::min(a.lastRow, b.lastRow),
          std::min(a.lastColumn, b.lastColumn)};
  return true;
}

HRESULT MakeVector(const std::vector<const ExecToken*>& pieces, ExecToken** result) {
  if (pieces.size() > static_cast<std::size_t>(kVectorMaxCount)) return CreateErrorToken(kTokenErrorValue, result);
  ExecToken* vector = nullptr;
  HRESULT hr = CreateVectorToken(static_cast<LONG>(pieces.size()), &vector);
  if (FAILED(hr)) return hr;
  OwnedToken holder(vector);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    ExecToken* copy = nullptr;
    hr = CloneExecToken(pieces[i], &copy);
    if (FAILED(hr)) return hr;
    SetVectorTokenElement(vector, static_cast<LONG>(i), copy);
  }
  *result = holder.release();
  return S_OK;
}

}  // namespace

NYXFUNCS_ENTRY(OperatorMinus) { (void)position; return RunArithmetic(Arithmetic::Minus, arguments, result, context); }
NYXFUNCS_ENTRY(OperatorPercent) { (void)position; return RunArithmetic(Arithmetic::Percent, arguments, result, context); }
NYXFUNCS_ENTRY(OperatorAdd) { (void)position; return RunArithmetic(Arithmetic::Add, arguments, result, context); }
NYXFUNCS_ENTRY(OperatorSub) { (void)position; return RunArithmetic(Arithmetic::Sub, arguments, result, context); }
NYXFUNCS_ENTRY(OperatorMul) { (void)position; return RunArithmetic(Arithmetic::Mul, arguments, result, context); }
NYXFUNCS_ENTRY(OperatorDiv) { (void)position; return RunArithmetic(Arithmetic::Div, arguments, result, context); }

NYXFUNCS_ENTRY(OperatorCat) {
  (void)position;
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  std::u16string text;
  for (LONG i = 0; i < 2; ++i) {
    Operand operand;
    HRESULT hr = TakeOperand(arguments, i, context, &operand);
    if (FAILED(hr)) return hr;
    int status = operand.status;
    if (status == 0 && operand.fromCell && IsMissingArgument(operand.token)) status = kTokenErrorValue;
    if (status == 0 && KindOf(operand.token) == kTokenTypeError) status = static_cast<int>(ErrorOf(operand.token));
    if (status == 0) {
      hr = ValueToTextGeneral(operand.token, &text, &status);
      if (FAILED(hr)) return hr;
    }
    if (status != 0) return CreateErrorToken(static_cast<DWORD>(status), result);
  }
  return CreateStrToken(text.c_str(), result);
}

NYXFUNCS_ENTRY(OperatorEqual) { (void)position; return RunComparison(Comparison::Equal, arguments, result, context); }
NYXFUNCS_ENTRY(OperatorLess) { (void)position; return RunComparison(Comparison::Less, arguments, result, context); }
NYXFUNCS_ENTRY(OperatorGreater) { (void)position; return RunComparison(Comparison::Greater, arguments, result, context); }
NYXFUNCS_ENTRY(OperatorNotEqual) { (void)position; return RunComparison(Comparison::NotEqual, arguments, result, context); }
NYXFUNCS_ENTRY(OperatorLessEqual) { (void)position; return RunComparison(Comparison::LessEqual, arguments, result, context); }
NYXFUNCS_ENTRY(OperatorGreaterEqual) {
  (void)position;
  return RunComparison(Comparison::GreaterEqual, arguments, result, context);
}

namespace {

HRESULT RangeOf(ExecToken* const operands[2], ExecToken** result) {
  Box a = BoundingBox(operands[0]);
  Box b = BoundingBox(operands[1]);
  Box box{std::min(a.firstRow, b.firstRow), std::min(a.firstColumn, b.firstColumn), std::max(a.lastRow, b.lastRow),
          std::max(a.lastColumn, b.lastColumn)};
  // A list as the first operand lends its first area as the pattern.
  return BuildOnPattern(AreasOf(operands[0])[0], box, result);
}

HRESULT IntersectionOf(ExecToken* const operands[2], ExecToken** result) {
  HRESULT hr = S_OK;
  std::vector<ExecToken*> pieces;
  struct Pieces {
    std::vector<ExecToken*>& list;
    ~Pieces() {
      for (ExecToken* t : list) DestroyExecToken(t);
    }
  } guard{pieces};
  for (const ExecToken* first : AreasOf(operands[0]))
    for (const ExecToken* second : AreasOf(operands[1])) {
      Box box{};
      if (!Overlap(BoxOf(first), BoxOf(second), &box)) continue;
      ExecToken* piece = nullptr;
      hr = BuildOnPattern(first, box, &piece);
      if (FAILED(hr)) return hr;
      pieces.push_back(piece);
    }
  if (pieces.empty()) return CreateErrorToken(kTokenErrorNull, result);
  if (pieces.size() == 1) {
    *result = pieces[0];
    pieces.clear();
    return S_OK;
  }
  return MakeVector(std::vector<const ExecToken*>(pieces.begin(), pieces.end()), result);
}

HRESULT UnionOf(ExecToken* const operands[2], ExecToken** result) {
  std::vector<const ExecToken*> areas = AreasOf(operands[0]);
  for (const ExecToken* area : AreasOf(operands[1])) areas.push_back(area);
  return MakeVector(areas, result);
}

using ReferenceStep = HRESULT (*)(ExecToken* const operands[2], ExecToken** result);

// Fetches and checks both operands, then runs the operator's own step.
HRESULT RunReferenceOperator(ReferenceStep step, IExecTokenVector* arguments, ExecToken** result,
                             INYX_BookCalcContext* context) {
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  ExecToken* operands[2] = {nullptr, nullptr};
  int status = 0;
  HRESULT hr = FetchReferenceOperands(arguments, context, operands, &status);
  if (FAILED(hr)) return hr;
  if (status != 0) return CreateErrorToken(static_cast<DWORD>(status), result);
  return step(operands, result);
}

}  // namespace

NYXFUNCS_ENTRY(OperatorRange) { (void)position; return RunReferenceOperator(RangeOf, arguments, result, context); }
NYXFUNCS_ENTRY(OperatorIntersect) {
  (void)position;
  return RunReferenceOperator(IntersectionOf, arguments, result, context);
}
NYXFUNCS_ENTRY(OperatorUnion) { (void)position; return RunReferenceOperator(UnionOf, arguments, result, context); }

}  // namespace nyxfuncs
