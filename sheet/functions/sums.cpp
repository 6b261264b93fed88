// SUM, PRODUCT, SUMIF and SUMPRODUCT.

#include <cmath>
#include <vector>

#include "sheet/functions/coercion.h"
#include "sheet/functions/criteria.h"
#include "sheet/functions/element_rules.h"
#include "sheet/functions/function_entries.h"

namespace nyxfuncs {
namespace {

constexpr ElementRules kSumRules = {
    {Take::Value, Take::Number, Take::Convert, Take::Skip},
    {Take::Value, Take::Skip, Take::Skip, Take::Value},
    {Take::Skip, Take::Skip, Take::Skip, Take::Value},
};

class SumWalk final : public AggregateWalk {
 protected:
  HRESULT TakeElement(const ExecToken* value, ElementSource source, INYX_BookCalcContext* context,
                      int* status) override {
    double number = 0.0;
    HRESULT hr = ReadElement(value, source, kSumRules, context, &number, status);
    if (SUCCEEDED(hr) && *status == kWalkTaken) m_sum = dbl_add(&m_sum, &number);
    return hr;
  }
  HRESULT MakeResult(ExecToken** result) override { return NumberResult(m_sum, result); }

 private:
  double m_sum = 0.0;
};

class ProductWalk final : public AggregateWalk {
 protected:
  HRESULT TakeElement(const ExecToken* value, ElementSource source, INYX_BookCalcContext* context,
                      int* status) override {
    double number = 0.0;
    HRESULT hr = ReadElement(value, source, kSumRules, context, &number, status);
    if (SUCCEEDED(hr) && *status == kWalkTaken) {
      m_product = m_taken ? dbl_mul(&m_product, &number) : number;
      m_taken = true;
    }
    return hr;
  }
  HRESULT MakeResult(ExecToken** result) override { return NumberResult(m_taken ? m_product : 0.0, result); }

 private:
  double m_product = 0.0;
  bool m_taken = false;
};

// Whether a criteria cell of SUMIF meets the criterion; an error value ends
// SUMIF with its code (status).
HRESULT SumIfMatches(const ExecToken* test, const Criterion& criterion, INYX_BookCalcContext* context, bool* matched,
                     int* status) {
  *matched = false;
  *status = 0;
  const DWORD kind = KindOf(test);
  if (kind == kTokenTypeError) {
    *status = static_cast<int>(ErrorOf(test));
    return S_OK;
  }
  const TypedValue& value = criterion.value;
  const bool notEqual = criterion.op == CriterionOperator::NotEqual;
  switch (value.kind) {
    case ValueKind::None:
      *matched = kind == kTokenTypeEmpty || (kind == kTokenTypeStr && TextLengthOf(test) == 0);
      return S_OK;
    case ValueKind::Number:
      if (kind == kTokenTypeInt || kind == kTokenTypeDbl) {
        double number = kind == kTokenTypeInt ? IntOf(test) : DblOf(test);
        *matched = CompareNumbers(criterion.op, number, value.number);
      } else if (criterion.op == CriterionOperator::Equal && kind == kTokenTypeStr) {
        double number = 0.0;
        int converted = 0;
        HRESULT hr = TextToNumber(test, &number, kTextFunctionOptions, context, &converted);
        if (FAILED(hr)) return hr;
        *matched = converted == 0 && CompareNumbers(criterion.op, number, value.number);
      } else {
        *matched = notEqual;
      }
      return S_OK;
    case ValueKind::Boolean:
      *matched = kind == kTokenTypeBool ? CompareFlags(criterion.op, BoolOf(test), value.boolean) : notEqual;
      return S_OK;
    case ValueKind::Text:
      if (!value.text.empty()) {
        *matched = kind == kTokenTypeStr && CompareTexts(criterion.op, TextOf(test), value.text.c_str());
      } else if (criterion.op == CriterionOperator::Equal) {
        *matched = kind == kTokenTypeEmpty;
      } else if (notEqual) {
        *matched = kind != kTokenTypeEmpty;
      }
      return S_OK;
    case ValueKind::Error: *matched = notEqual; return S_OK;
  }
  return S_OK;
}

// Releases a value list when the call ends.
class ListHolder {
 public:
  ~ListHolder() {
    if (m_list != nullptr) m_list->Release();
  }
  IExecTokenVector** out() { return &m_list; }
  IExecTokenVector* get() const { return m_list; }

 private:
  IExecTokenVector* m_list = nullptr;
};

HRESULT SumIf(IExecTokenVector* arguments, ExecToken** result, INYX_BookCalcContext* context) {
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  if (context == nullptr) return E_INVALIDARG;
  const LONG count = ArgumentCount(arguments);
  ExecToken* range = nullptr;
  HRESULT hr = ArgumentAt(arguments, 0, &range);
  if (FAILED(hr)) return hr;
  if (KindOf(range) == kTokenTypeError) return CreateErrorToken(ErrorOf(range), result);
  if (KindOf(range) != kTokenTypeStRef) return CreateErrorToken(kTokenErrorValue, result);
  ListHolder criteriaValues;
  hr = context->ReferenceValues(range, criteriaValues.out(), 0);
  if (FAILED(hr)) return hr;
  if (criteriaValues.get() == nullptr) return E_FAIL;

  ExecToken* criterionToken = nullptr;
  hr = count > 1 ? ArgumentAt(arguments, 1, &criterionToken) : S_OK;
  if (FAILED(hr)) return hr;
  DWORD criterionKind = KindOf(criterionToken);
  if (criterionKind == kTokenTypeStRef) {
    if (AreaKindOf(criterionToken) != kRefKindCell) return CreateErrorToken(kTokenErrorValue, result);
    ExecToken* cell = nullptr;
    hr = context->ReferenceValue(criterionToken, &cell, 0);
    if (FAILED(hr)) return hr;
    criterionToken = cell;
  } else if (criterionToken == nullptr || criterionKind == kTokenTypeEmpty || criterionKind == kTokenTypeVector ||
             criterionKind == kTokenTypeMatrix) {
    return CreateErrorToken(kTokenErrorValue, result);
  }
  Criterion criterion;
  int status = 0;
  hr = ParseCriterion(criterionToken, context, &criterion, &status);
  if (FAILED(hr)) return hr;
  if (status != 0) return CreateErrorToken(static_cast<DWORD>(status), result);

  ListHolder reshapedValues;
  IExecTokenVector* sumValues = criteriaValues.get();
  if (count > 2) {
    ExecToken* sumRange = nullptr;
    hr = ArgumentAt(arguments, 2, &sumRange);
    if (FAILED(hr)) return hr;
    DWORD kind = KindOf(sumRange);
    if (kind == kTokenTypeError) return CreateErrorToken(ErrorOf(sumRange), result);
    if (kind != kTokenTypeStRef) return CreateErrorToken(kTokenErrorValue, result);
    LONG rows = 0, columns = 0, sumRows = 0, sumColumns = 0;
    ReferenceExtent(range, context, &rows, &columns);
    ReferenceExtent(sumRange, context, &sumRows, &sumColumns);
    if (rows == sumRows && columns == sumColumns) {
      hr = context->ReferenceValues(sumRange, reshapedValues.out(), 0);
    } else {
      // The sum range takes the criteria range's shape from its top-left
      // cell, cut at the sheet's last row and column.
      INT sheetRows = 0, sheetColumns = 0;
      hr = context->GetSheetLimits(&sheetRows, &sheetColumns);
      if (FAILED(hr)) return hr;
      RefBox box = ReadRef(sumRange);
      OwnedToken shaped;
      hr = CloneExecToken(sumRange, shaped.out());
      if (FAILED(hr)) return hr;
      ExecToken* t = shaped.get();
      t->header = (t->header & ~(kRefKindMask | kRefWholeColumns | kRefWholeRows)) | kRefKindArea;
      LONG lastRow = box.firstRow + rows - 1, lastColumn = box.firstColumn + columns - 1;
      if (lastRow > sheetRows - 1) lastRow = sheetRows - 1;
      if (lastColumn > sheetColumns - 1) lastColumn = sheetColumns - 1;
      WriteField<LONG>(t, kStRefLastRow, lastRow);
      WriteField<LONG>(t, kStRefLastColumn, lastColumn);
      hr = context->ReferenceValues(t, reshapedValues.out(), 0);
    }
    if (FAILED(hr)) return hr;
    if (reshapedValues.get() == nullptr) return E_FAIL;
    sumValues = reshapedValues.get();
  }

  LONG tests = 0, partners = 0;
  hr = criteriaValues.get()->GetCount(&tests);
  if (SUCCEEDED(hr)) hr = sumValues->GetCount(&partners);
  if (FAILED(hr)) return hr;
  double sum = 0.0;
  for (LONG i = 0; i < tests; ++i) {
    ExecToken* test = nullptr;
    hr = ArgumentAt(criteriaValues.get(), i, &test);
    if (FAILED(hr)) return hr;
    bool matched = false;
    hr = SumIfMatches(test, criterion, context, &matched, &status);
    if (FAILED(hr)) return hr;
    if (status != 0) return CreateErrorToken(static_cast<DWORD>(status), result);
    // Partners beyond the end of a sum range cut at the sheet's edge are
    // empty.
    if (!matched || i >= partners) continue;
    ExecToken* partner = nullptr;
    hr = ArgumentAt(sumValues, i, &partner);
    if (FAILED(hr)) return hr;
    double number = 0.0;
    switch (KindOf(partner)) {
      case kTokenTypeEmpty:
      case kTokenTypeStr: continue;
      case kTokenTypeInt:
      case kTokenTypeDbl:
      case kTokenTypeBool: TokenToNumber(partner, &number, &status); break;
      case kTokenTypeError: return CreateErrorToken(ErrorOf(partner), result);
      default: return CreateErrorToken(kTokenErrorValue, result);
    }
    if (status != 0) return CreateErrorToken(static_cast<DWORD>(status), result);
    sum = dbl_add(&sum, &number);
  }
  return NumberResult(sum, result);
}

// Where a SUMPRODUCT element came from.
enum class ProductSource { Direct, OneCell, Array, AreaCell };

int ReadProductElement(const ExecToken* value, ProductSource source, double* number) {
  *number = 0.0;
  const bool inArray = source == ProductSource::Array || source == ProductSource::AreaCell;
  switch (KindOf(value)) {
    case kTokenTypeEmpty:
      if (value == nullptr) return source == ProductSource::AreaCell ? 0 : kTokenErrorValue;
      return inArray ? 0 : kTokenErrorValue;
    case kTokenTypeInt: *number = IntOf(value); return 0;
    case kTokenTypeDbl: *number = DblOf(value); return std::isfinite(*number) ? 0 : kTokenErrorNum;
    case kTokenTypeBool: return source == ProductSource::AreaCell ? 0 : kTokenErrorValue;
    case kTokenTypeStr: return inArray ? 0 : kTokenErrorValue;
    case kTokenTypeError: return static_cast<int>(ErrorOf(value));
    default: return kTokenErrorValue;
  }
}

HRESULT SumProduct(IExecTokenVector* arguments, ExecToken** result, INYX_BookCalcContext* context) {
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  const LONG count = ArgumentCount(arguments);
  if (count < 0) return E_FAIL;
  LONG columns = -1, rows = -1;
  std::vector<ExecToken*> tokens(static_cast<std::size_t>(count));
  for (LONG i = 0; i < count; ++i) {
    HRESULT hr = ArgumentAt(arguments, i, &tokens[static_cast<std::size_t>(i)]);
    if (FAILED(hr)) return hr;
    const ExecToken* token = tokens[static_cast<std::size_t>(i)];
    LONG c = 1, r = 1;
    DWORD kind = KindOf(token);
    if (kind == kTokenTypeVector) return CreateErrorToken(kTokenErrorValue, result);
    if (kind == kTokenTypeStRef && AreaKindOf(token) != kRefKindCell) ReferenceExtent(token, context, &r, &c);
    if (kind == kTokenTypeMatrix) GetMatrixTokenBound(token, &c, &r);
    if (i == 0) {
      columns = c;
      rows = r;
    } else if (c != columns || r != rows) {
      return CreateErrorToken(kTokenErrorValue, result);
    }
  }
  if (count == 0) return CreateDblToken(0.0, result);
  std::vector<double> products(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0.0);
  for (LONG i = 0; i < count; ++i) {
    const ExecToken* token = tokens[static_cast<std::size_t>(i)];
    DWORD kind = KindOf(token);
    RefBox box;
    if (kind == kTokenTypeStRef) box = ReadRef(token);
    for (LONG c = 0; c < columns; ++c)
      for (LONG r = 0; r < rows; ++r) {
        ExecToken* value = nullptr;
        ProductSource source = ProductSource::Direct;
        if (kind == kTokenTypeStRef) {
          if (context == nullptr) return E_INVALIDARG;
          HRESULT hr;
          if (AreaKindOf(token) == kRefKindCell) {
            hr = context->ReferenceValue(token, &value, 0);
            source = ProductSource::OneCell;
          } else {
            hr = context->GetCellValue(box.book, box.firstSheet, box.firstRow + r, box.firstColumn + c, &value, 0);
            source = ProductSource::AreaCell;
          }
          if (FAILED(hr)) return hr;
        } else if (kind == kTokenTypeMatrix) {
          GetMatrixTokenElement(token, c, r, &value);
          source = ProductSource::Array;
        } else {
          value = const_cast<ExecToken*>(token);
        }
        double number = 0.0;
        int status = ReadProductElement(value, source, &number);
        if (status != 0) return CreateErrorToken(static_cast<DWORD>(status), result);
        double& slot = products[static_cast<std::size_t>(c) * static_cast<std::size_t>(rows) + static_cast<std::size_t>(r)];
        slot = i == 0 ? number : dbl_mul(&slot, &number);
      }
  }
  double sum = 0.0;
  for (double p : products) sum = dbl_add(&sum, &p);
  return NumberResult(sum, result);
}

}  // namespace

NYXFUNCS_ENTRY(FunctionSum) {
  (void)position;
  SumWalk walk;
  return walk.Run(arguments, result, context);
}

NYXFUNCS_ENTRY(FunctionProduct) {
  (void)position;
  ProductWalk walk;
  return walk.Run(arguments, result, context);
}

NYXFUNCS_ENTRY(FunctionSumIf) {
  (void)position;
  return SumIf(arguments, result, context);
}

NYXFUNCS_ENTRY(FunctionSumProduct) {
  (void)position;
  return SumProduct(arguments, result, context);
}

}  // namespace nyxfuncs
