// Order statistics: LARGE, SMALL, RANK and MODE.

#include <algorithm>
#include <cmath>
#include <vector>

#include "sheet/functions/coercion.h"
#include "sheet/functions/element_rules.h"
#include "sheet/functions/function_entries.h"

namespace nyxfuncs {
namespace {

constexpr LONG kIntMax = 2147483647;
constexpr LONG kIntMin = -2147483647 - 1;

// Clamped to the 32-bit range and truncated toward zero.
LONG ClampTruncate(double n) {
  if (std::isnan(n) || n <= -2147483648.0) return kIntMin;
  if (n >= 2147483647.0) return kIntMax;
  return static_cast<LONG>(n);
}

// Visits the cells of an area on every sheet it names, row by row, through
// GetCellValue; stops at the first status other than 0 and -1.
template <typename Visit>
HRESULT WalkAreaCells(const ExecToken* area, INYX_BookCalcContext* context, int* status, Visit visit) {
  RefBox box = ReadRef(area);
  LONG lastSheet = box.lastSheet < box.firstSheet ? box.firstSheet : box.lastSheet;
  LONG rows = 0, columns = 0;
  ReferenceExtent(area, context, &rows, &columns);
  for (LONG sheet = box.firstSheet; sheet <= lastSheet; ++sheet)
    for (LONG r = 0; r < rows; ++r)
      for (LONG c = 0; c < columns; ++c) {
        ExecToken* value = nullptr;
        HRESULT hr = context->GetCellValue(box.book, sheet, box.firstRow + r, box.firstColumn + c, &value, 0);
        if (FAILED(hr)) return hr;
        *status = visit(value);
        if (!WalkGoesOn(*status)) return S_OK;
      }
  return S_OK;
}

// The numbers of LARGE and SMALL.
class Collection {
 public:
  explicit Collection(INYX_BookCalcContext* context) : m_context(context) {}
  std::vector<double> numbers;

  HRESULT Walk(const ExecToken* argument, int* status) {
    switch (KindOf(argument)) {
      case kTokenTypeEmpty:
        if (argument == nullptr) {
          *status = kTokenErrorValue;
          return S_OK;
        }
        return Take(argument, ElementSource::Direct, status);
      case kTokenTypeInt:
      case kTokenTypeDbl:
      case kTokenTypeBool:
      case kTokenTypeStr:
      case kTokenTypeError: return Take(argument, ElementSource::Direct, status);
      case kTokenTypeProp:
        if (IsMissingArgument(argument)) return Take(argument, ElementSource::Direct, status);
        *status = kTokenErrorValue;
        return S_OK;
      case kTokenTypeVector: {
        LONG count = 0;
        GetVectorTokenCount(argument, &count);
        for (LONG i = 0; i < count && WalkGoesOn(*status); ++i) {
          ExecToken* element = nullptr;
          GetVectorTokenElement(argument, i, &element);
          HRESULT hr = Walk(element, status);
          if (FAILED(hr)) return hr;
        }
        return S_OK;
      }
      case kTokenTypeMatrix: {
        LONG columns = 0, rows = 0;
        GetMatrixTokenBound(argument, &columns, &rows);
        for (LONG r = 0; r < rows && WalkGoesOn(*status); ++r)
          for (LONG c = 0; c < columns && WalkGoesOn(*status); ++c) {
            ExecToken* element = nullptr;
            GetMatrixTokenElement(argument, c, r, &element);
            HRESULT hr = Take(element, ElementSource::ArrayElement, status);
            if (FAILED(hr)) return hr;
          }
        return S_OK;
      }
      case kTokenTypeStRef: {
        if (m_context == nullptr) return E_INVALIDARG;
        if (AreaKindOf(argument) == kRefKindCell) {
          ExecToken* value = nullptr;
          HRESULT hr = m_context->ReferenceValue(argument, &value, 0);
          if (FAILED(hr)) return hr;
          return Take(value, ElementSource::CellReference, status);
        }
        if (AreaKindOf(argument) != kRefKindArea) {
          *status = kTokenErrorValue;
          return S_OK;
        }
        HRESULT inner = S_OK;
        HRESULT hr = WalkAreaCells(argument, m_context, status, [&](const ExecToken* value) {
          int s = kWalkTaken;
          inner = Take(value, ElementSource::AreaCell, &s);
          return s;
        });
        return FAILED(hr) ? hr : inner;
      }
      default: *status = kTokenErrorValue; return S_OK;
    }
  }

 private:
  HRESULT Take(const ExecToken* value, ElementSource source, int* status) {
    const bool direct = source == ElementSource::Direct;
    double number = 0.0;
    *status = kWalkTaken;
    switch (KindOf(value)) {
      case kTokenTypeEmpty: *status = kWalkSkipped; return S_OK;
      case kTokenTypeInt:
      case kTokenTypeDbl:
      case kTokenTypeError: TokenToNumber(value, &number, status); break;
      case kTokenTypeBool:
        if (!direct) *status = kWalkSkipped;
        else number = BoolOf(value) ? 1.0 : 0.0;
        break;
      case kTokenTypeStr:
        if (!direct) {
          *status = kWalkSkipped;
        } else {
          HRESULT hr = TextToNumber(value, &number, kTextFunctionOptions, m_context, status);
          if (FAILED(hr)) return hr;
        }
        break;
      case kTokenTypeProp: break;  // counts as 0
      default: *status = kTokenErrorValue; break;
    }
    if (*status == kWalkTaken) numbers.push_back(number);
    return S_OK;
  }

  INYX_BookCalcContext* m_context;
};

HRESULT Select(IExecTokenVector* arguments, ExecToken** result, INYX_BookCalcContext* context, bool largest) {
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  double n = 0.0;
  int status = 0;
  HRESULT hr = ReadNumberArgument(arguments, 1, context, &n, &status);
  if (FAILED(hr)) return hr;
  if (status > 0) return CreateErrorToken(static_cast<DWORD>(status), result);
  ExecToken* array = nullptr;
  hr = ArgumentCount(arguments) > 0 ? ArgumentAt(arguments, 0, &array) : S_OK;
  if (FAILED(hr)) return hr;
  Collection collection(context);
  status = kWalkTaken;
  hr = collection.Walk(array, &status);
  if (FAILED(hr)) return hr;
  if (status > 0) return CreateErrorToken(static_cast<DWORD>(status), result);
  std::vector<double>& numbers = collection.numbers;
  const LONG count = static_cast<LONG>(numbers.size());
  LONG k = ClampTruncate(n);
  if (largest) {
    if (k == 0 || k == kIntMax || k == kIntMin) return CreateErrorToken(kTokenErrorNum, result);
    if (count >= k) k = ClampTruncate(dbl_ceil(&n));
  }
  if (k == kIntMax || k == kIntMin || k > count || k < 1) return CreateErrorToken(kTokenErrorNum, result);
  auto place = numbers.begin() + (k - 1);
  if (largest)
    std::nth_element(numbers.begin(), place, numbers.end(), [](double a, double b) { return dbl_gt(&a, &b) != 0; });
  else
    std::nth_element(numbers.begin(), place, numbers.end(), [](double a, double b) { return dbl_lt(&a, &b) != 0; });
  return NumberResult(*place, result);
}

// The number or the order of RANK; textOptions reads direct text.
HRESULT RankNumber(const ExecToken* token, INYX_BookCalcContext* context, DWORD directText, DWORD cellText,
                   double* value, int* status) {
  *value = 0.0;
  *status = 0;
  bool fromCell = false;
  if (KindOf(token) == kTokenTypeStRef) {
    if (AreaKindOf(token) != kRefKindCell) {
      *status = SpansSheets(token) ? kTokenErrorRef : kTokenErrorValue;
      return S_OK;
    }
    if (context == nullptr) return E_INVALIDARG;
    ExecToken* cell = nullptr;
    HRESULT hr = context->ReferenceValue(token, &cell, 0);
    if (FAILED(hr)) return hr;
    token = cell;
    fromCell = true;
    if (KindOf(token) == kTokenTypeEmpty) return S_OK;
  }
  switch (KindOf(token)) {
    case kTokenTypeEmpty: *status = kTokenErrorValue; return S_OK;
    case kTokenTypeProp: return S_OK;
    case kTokenTypeInt:
    case kTokenTypeDbl:
    case kTokenTypeBool:
    case kTokenTypeError: return TokenToNumber(token, value, status);
    case kTokenTypeStr: return TextToNumber(token, value, fromCell ? cellText : directText, context, status);
    default: *status = kTokenErrorValue; return S_OK;
  }
}

HRESULT Rank(IExecTokenVector* arguments, ExecToken** result, INYX_BookCalcContext* context) {
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  const LONG argumentCount = ArgumentCount(arguments);
  ExecToken* token = nullptr;
  HRESULT hr = argumentCount > 0 ? ArgumentAt(arguments, 0, &token) : S_OK;
  if (FAILED(hr)) return hr;
  double number = 0.0, order = 0.0;
  int status = 0;
  hr = RankNumber(token, context, kTextFunctionOptions, kTextRecognised, &number, &status);
  if (FAILED(hr)) return hr;
  if (status != 0) return CreateErrorToken(static_cast<DWORD>(status), result);
  bool ascending = false;
  if (argumentCount > 2) {
    hr = ArgumentAt(arguments, 2, &token);
    if (SUCCEEDED(hr) && !IsMissingArgument(token))
      hr = RankNumber(token, context, kTextLogicalWords, kTextLogicalWords, &order, &status);
    if (FAILED(hr)) return hr;
    if (status != 0) return CreateErrorToken(static_cast<DWORD>(status), result);
    const double zero = 0.0;
    ascending = dbl_ne(&order, &zero) != 0;
  }
  LONG count = 0;
  bool found = false;
  auto visit = [&](const ExecToken* value) -> int {
    double x = 0.0;
    switch (KindOf(value)) {
      case kTokenTypeEmpty:
      case kTokenTypeStr:
      case kTokenTypeBool: return kWalkSkipped;
      case kTokenTypeError: return static_cast<int>(ErrorOf(value));
      case kTokenTypeInt: x = IntOf(value); break;
      case kTokenTypeDbl:
        x = DblOf(value);
        if (!std::isfinite(x)) return kTokenErrorNum;
        break;
      default: return kTokenErrorValue;
    }
    if (dbl_lt(&x, &number) != 0) {
      if (ascending) ++count;
    } else if (dbl_gt(&x, &number) != 0) {
      if (!ascending) ++count;
    } else {
      found = true;
    }
    return kWalkTaken;
  };
  // The reference: one cell, an area, or a list of them.
  hr = argumentCount > 1 ? ArgumentAt(arguments, 1, &token) : S_OK;
  if (FAILED(hr)) return hr;
  status = kWalkTaken;
  std::vector<const ExecToken*> stack{token};
  while (!stack.empty() && WalkGoesOn(status)) {
    const ExecToken* reference = stack.back();
    stack.pop_back();
    if (KindOf(reference) == kTokenTypeVector) {
      LONG n = 0;
      GetVectorTokenCount(reference, &n);
      for (LONG i = n - 1; i >= 0; --i) {
        ExecToken* element = nullptr;
        GetVectorTokenElement(reference, i, &element);
        stack.push_back(element);
      }
      continue;
    }
    if (KindOf(reference) != kTokenTypeStRef || context == nullptr) {
      status = kTokenErrorValue;
      break;
    }
    if (AreaKindOf(reference) == kRefKindCell) {
      ExecToken* value = nullptr;
      hr = context->ReferenceValue(reference, &value, 0);
      if (FAILED(hr)) return hr;
      status = visit(value);
    } else {
      hr = WalkAreaCells(reference, context, &status, visit);
      if (FAILED(hr)) return hr;
    }
  }
  if (status > 0) return CreateErrorToken(static_cast<DWORD>(status), result);
  return found ? CreateIntToken(count + 1, result) : CreateErrorToken(kTokenErrorNA, result);
}

// MODE: the entries in the order their values first appeared.
class ModeWalk final : public AggregateWalk {
 protected:
  HRESULT Start(IExecTokenVector* arguments, INYX_BookCalcContext* context, int* status) override {
    const LONG count = ArgumentCount(arguments);
    for (LONG i = 0; i < count; ++i) {
      ExecToken* argument = nullptr;
      HRESULT hr = ArgumentAt(arguments, i, &argument);
      if (FAILED(hr)) return hr;
      switch (KindOf(argument)) {
        case kTokenTypeError: *status = static_cast<int>(ErrorOf(argument)); return S_OK;
        case kTokenTypeStr:
        case kTokenTypeBool:
        case kTokenTypeProp:
        case kTokenTypeVector: *status = kTokenErrorValue; return S_OK;
        case kTokenTypeStRef:
          if (AreaKindOf(argument) == kRefKindCell) {
            if (context == nullptr) return E_INVALIDARG;
            ExecToken* cell = nullptr;
            hr = context->ReferenceValue(argument, &cell, 0);
            if (FAILED(hr)) return hr;
            DWORD kind = KindOf(cell);
            if (kind == kTokenTypeError) {
              *status = static_cast<int>(ErrorOf(cell));
              return S_OK;
            }
            if (kind != kTokenTypeInt && kind != kTokenTypeDbl) {
              *status = kTokenErrorValue;
              return S_OK;
            }
          } else if (SpansSheets(argument)) {
            *status = kTokenErrorRef;
            return S_OK;
          }
          break;
        default: break;
      }
    }
    return S_OK;
  }
  HRESULT WalkArgument(const ExecToken* argument, INYX_BookCalcContext* context, int* status) override {
    if (KindOf(argument) == kTokenTypeStRef && AreaKindOf(argument) != kRefKindCell &&
        AreaKindOf(argument) != kRefKindArea) {
      *status = kTokenErrorValue;
      return S_OK;
    }
    HRESULT hr = AggregateWalk::WalkArgument(argument, context, status);
    if (*status == kWalkSkipped) *status = kWalkTaken;
    return hr;
  }
  HRESULT TakeElement(const ExecToken* value, ElementSource, INYX_BookCalcContext*, int* status) override {
    double x = 0.0;
    *status = kWalkTaken;
    switch (KindOf(value)) {
      case kTokenTypeEmpty:
      case kTokenTypeBool:
      case kTokenTypeStr: *status = kWalkSkipped; return S_OK;
      case kTokenTypeError:
      case kTokenTypeInt:
      case kTokenTypeDbl: TokenToNumber(value, &x, status); break;
      case kTokenTypeProp: break;
      default: *status = kTokenErrorValue; break;
    }
    if (*status == kWalkTaken) m_values.push_back(x);
    return S_OK;
  }
  // Sorting keeps this O(n log n): equal values (under the tolerant
  // comparison) lie next to each other, so each run is one group; the most
  // frequent group wins and ties go to the group whose value came first.
  HRESULT MakeResult(ExecToken** result) override {
    std::vector<size_t> order(m_values.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return m_values[a] < m_values[b]; });
    size_t bestCount = 0, bestFirst = 0;
    for (size_t start = 0; start < order.size();) {
      size_t end = start + 1, first = order[start];
      while (end < order.size() && dbl_eq(&m_values[order[start]], &m_values[order[end]]) != 0) {
        first = std::min(first, order[end]);
        ++end;
      }
      const size_t count = end - start;
      if (count > bestCount || (count == bestCount && first < bestFirst)) {
        bestCount = count;
        bestFirst = first;
      }
      start = end;
    }
    if (bestCount < 2) return CreateErrorToken(kTokenErrorNA, result);
    return NumberResult(m_values[bestFirst], result);
  }

 private:
  std::vector<double> m_values;  // in the order they were walked
};

}  // namespace

NYXFUNCS_ENTRY(FunctionLarge) {
  (void)position;
  return Select(arguments, result, context, true);
}
NYXFUNCS_ENTRY(FunctionSmall) {
  (void)position;
  return Select(arguments, result, context, false);
}
NYXFUNCS_ENTRY(FunctionRank) {
  (void)position;
  return Rank(arguments, result, context);
}
NYXFUNCS_ENTRY(FunctionMode) {
  (void)position;
  ModeWalk walk;
  return walk.Run(arguments, result, context);
}

}  // namespace nyxfuncs
