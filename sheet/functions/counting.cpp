// AVERAGE, AVERAGEA, COUNT, COUNTA, COUNTBLANK, COUNTIF, AREAS, PI, and the
// extremes MAX, MAXA, MIN and MINA.

#include "sheet/functions/coercion.h"
#include "sheet/functions/criteria.h"
#include "sheet/functions/element_rules.h"
#include "sheet/functions/function_entries.h"

namespace nyxfuncs {
namespace {

// AVERAGE, MAX and MIN read elements alike; the A variants count booleans
// and texts in cells.
constexpr ElementRules kAverageRules = {
    {Take::Value, Take::Number, Take::Convert, Take::Zero},
    {Take::Value, Take::Skip, Take::Skip, Take::Value},
    {Take::Skip, Take::Skip, Take::Skip, Take::Value},
};
constexpr ElementRules kAverageARules = {
    {Take::Value, Take::Number, Take::Convert, Take::Zero},
    {Take::Value, Take::Skip, Take::Zero, Take::Value},
    {Take::Skip, Take::Number, Take::Zero, Take::Value},
};
constexpr ElementRules kExtremeARules = {
    {Take::Value, Take::Number, Take::Convert, Take::Zero},
    {Take::Value, Take::Skip, Take::Skip, Take::Value},
    {Take::Skip, Take::Number, Take::Zero, Take::Value},
};

class AverageWalk final : public AggregateWalk {
 public:
  explicit AverageWalk(const ElementRules& rules) : m_rules(rules) {}

 protected:
  HRESULT TakeElement(const ExecToken* value, ElementSource source, INYX_BookCalcContext* context,
                      int* status) override {
    double number = 0.0;
    HRESULT hr = ReadElement(value, source, m_rules, context, &number, status);
    if (SUCCEEDED(hr) && *status == kWalkTaken) {
      m_sum = dbl_add(&m_sum, &number);
      m_count += 1.0;
    }
    return hr;
  }
  HRESULT MakeResult(ExecToken** result) override {
    if (m_count == 0) return CreateErrorToken(kTokenErrorDiv0, result);
    return NumberResult(dbl_div(&m_sum, &m_count), result);
  }

 private:
  const ElementRules& m_rules;
  double m_sum = 0.0;
  double m_count = 0.0;
};

class ExtremeWalk final : public AggregateWalk {
 public:
  ExtremeWalk(const ElementRules& rules, bool largest) : m_rules(rules), m_largest(largest) {}

 protected:
  HRESULT TakeElement(const ExecToken* value, ElementSource source, INYX_BookCalcContext* context,
                      int* status) override {
    double number = 0.0;
    HRESULT hr = ReadElement(value, source, m_rules, context, &number, status);
    if (FAILED(hr) || *status != kWalkTaken) return hr;
    bool keep = m_taken && (m_largest ? dbl_gt(&m_extreme, &number) : dbl_lt(&m_extreme, &number)) != 0;
    if (!keep) m_extreme = number;
    m_taken = true;
    return S_OK;
  }
  HRESULT MakeResult(ExecToken** result) override { return NumberResult(m_taken ? m_extreme : 0.0, result); }

 private:
  const ElementRules& m_rules;
  bool m_largest;
  bool m_taken = false;
  double m_extreme = 0.0;
};

// COUNT and COUNTA: an area across sheets is one element of its own.
class CountWalk final : public AggregateWalk {
 public:
  explicit CountWalk(bool all) : m_all(all) {}

 protected:
  HRESULT WalkArgument(const ExecToken* argument, INYX_BookCalcContext* context, int* status) override {
    if (KindOf(argument) == kTokenTypeStRef && SpansSheets(argument))
      return TakeElement(argument, ElementSource::AreaCell, context, status);
    return AggregateWalk::WalkArgument(argument, context, status);
  }
  HRESULT TakeElement(const ExecToken* value, ElementSource source, INYX_BookCalcContext* context,
                      int* status) override {
    const bool direct = source == ElementSource::Direct;
    const bool cell = source == ElementSource::CellReference || source == ElementSource::AreaCell;
    bool counted = false;
    *status = kWalkTaken;
    switch (KindOf(value)) {
      case kTokenTypeEmpty:
        if (!cell) *status = kTokenErrorValue;
        break;
      case kTokenTypeInt:
      case kTokenTypeDbl: counted = true; break;
      case kTokenTypeBool: counted = m_all || direct; break;
      case kTokenTypeStr:
        if (m_all) {
          counted = true;
        } else if (direct) {
          double number = 0.0;
          int converted = 0;
          HRESULT hr = TextToNumber(value, &number, kTextFunctionOptions, context, &converted);
          if (FAILED(hr)) return hr;
          counted = converted == 0;
        }
        break;
      case kTokenTypeError: counted = m_all; break;
      case kTokenTypeStRef: counted = m_all && cell; break;
      case kTokenTypeProp:
        if (IsMissingArgument(value) && direct) counted = true;
        else if (!cell || IsMissingArgument(value)) *status = kTokenErrorValue;
        break;
      default:
        if (!cell) *status = kTokenErrorValue;
        break;
    }
    if (*status == kWalkTaken && !counted) *status = kWalkSkipped;
    if (counted) m_count += 1.0;
    return S_OK;
  }
  HRESULT MakeResult(ExecToken** result) override { return NumberResult(m_count, result); }

 private:
  bool m_all;
  double m_count = 0.0;
};

// 0 counted, -1 not counted, or #VALUE!.
int BlankTest(const ExecToken* value) {
  switch (KindOf(value)) {
    case kTokenTypeEmpty: return 0;
    case kTokenTypeStr: return TextLengthOf(value) == 0 ? 0 : kWalkSkipped;
    case kTokenTypeInt:
    case kTokenTypeDbl:
    case kTokenTypeBool:
    case kTokenTypeError: return kWalkSkipped;
    default: return kTokenErrorValue;
  }
}

class ValueList {
 public:
  ~ValueList() {
    if (m_list != nullptr) m_list->Release();
  }
  IExecTokenVector** out() { return &m_list; }
  IExecTokenVector* get() const { return m_list; }

 private:
  IExecTokenVector* m_list = nullptr;
};

HRESULT CountBlank(IExecTokenVector* arguments, ExecToken** result, INYX_BookCalcContext* context) {
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  ExecToken* argument = nullptr;
  HRESULT hr = ArgumentCount(arguments) > 0 ? ArgumentAt(arguments, 0, &argument) : S_OK;
  if (FAILED(hr)) return hr;
  const DWORD kind = KindOf(argument);
  if (kind == kTokenTypeError) return CreateErrorToken(ErrorOf(argument), result);
  if (kind != kTokenTypeStRef) return CreateErrorToken(kTokenErrorValue, result);
  if (context == nullptr) return E_INVALIDARG;
  double count = 0.0;
  if (AreaKindOf(argument) == kRefKindCell) {
    ExecToken* value = nullptr;
    hr = context->ReferenceValue(argument, &value, 0);
    if (FAILED(hr)) return hr;
    int status = BlankTest(value);
    if (status > 0) return CreateErrorToken(static_cast<DWORD>(status), result);
    return CreateDblToken(status == 0 ? 1.0 : 0.0, result);
  }
  if (SpansSheets(argument)) return CreateErrorToken(kTokenErrorValue, result);
  if (AreaKindOf(argument) != kRefKindArea) return CreateDblToken(0.0, result);
  ValueList values;
  hr = context->ReferenceValues(argument, values.out(), 0);
  if (FAILED(hr)) return hr;
  if (values.get() == nullptr) return CreateErrorToken(kTokenErrorRef, result);
  const LONG n = ArgumentCount(values.get());
  for (LONG i = 0; i < n; ++i) {
    ExecToken* value = nullptr;
    hr = ArgumentAt(values.get(), i, &value);
    if (FAILED(hr)) return hr;
    int status = BlankTest(value);
    if (status > 0) return CreateErrorToken(static_cast<DWORD>(status), result);
    if (status == 0) count += 1.0;
  }
  return NumberResult(count, result);
}

HRESULT CountIf(IExecTokenVector* arguments, ExecToken** result, INYX_BookCalcContext* context) {
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  const LONG argumentCount = ArgumentCount(arguments);
  ExecToken* criterionToken = nullptr;
  HRESULT hr = argumentCount > 1 ? ArgumentAt(arguments, 1, &criterionToken) : S_OK;
  if (FAILED(hr)) return hr;
  switch (KindOf(criterionToken)) {
    case kTokenTypeInt:
    case kTokenTypeDbl:
    case kTokenTypeBool:
    case kTokenTypeStr:
    case kTokenTypeError:
    case kTokenTypeProp: break;
    case kTokenTypeEmpty:
      if (criterionToken == nullptr) return CreateErrorToken(kTokenErrorValue, result);
      break;
    case kTokenTypeStRef:
      if (AreaKindOf(criterionToken) == kRefKindCell) {
        if (context == nullptr) return E_INVALIDARG;
        ExecToken* cell = nullptr;
        hr = context->ReferenceValue(criterionToken, &cell, 0);
        if (FAILED(hr)) return hr;
        criterionToken = cell;
        break;
      }
      if (SpansSheets(criterionToken)) return CreateIntToken(0, result);
      return CreateErrorToken(kTokenErrorValue, result);
    case kTokenTypeVector: return CreateIntToken(0, result);
    default: return CreateErrorToken(kTokenErrorValue, result);
  }
  Criterion criterion;
  int status = 0;
  hr = ParseCriterion(criterionToken, context, &criterion, &status);
  if (FAILED(hr)) return hr;
  if (status != 0) return CreateErrorToken(static_cast<DWORD>(status), result);

  ExecToken* range = nullptr;
  hr = ArgumentAt(arguments, 0, &range);
  if (FAILED(hr)) return hr;
  if (KindOf(range) == kTokenTypeError) return CreateErrorToken(ErrorOf(range), result);
  if (KindOf(range) != kTokenTypeStRef || SpansSheets(range)) return CreateErrorToken(kTokenErrorValue, result);
  if (context == nullptr) return E_INVALIDARG;
  LONG count = 0;
  bool matched = false;
  if (AreaKindOf(range) == kRefKindCell) {
    ExecToken* value = nullptr;
    hr = context->ReferenceValue(range, &value, 0);
    if (SUCCEEDED(hr)) hr = MatchCriterion(value, criterion, context, &matched, &status);
    if (FAILED(hr)) return hr;
    if (status > 0) return CreateErrorToken(static_cast<DWORD>(status), result);
    return CreateIntToken(matched ? 1 : 0, result);
  }
  if (AreaKindOf(range) != kRefKindArea) return CreateErrorToken(kTokenErrorValue, result);
  ValueList values;
  hr = context->ReferenceValues(range, values.out(), 0);
  if (FAILED(hr)) return hr;
  if (values.get() == nullptr) return CreateErrorToken(kTokenErrorRef, result);
  const LONG n = ArgumentCount(values.get());
  for (LONG i = 0; i < n; ++i) {
    ExecToken* value = nullptr;
    hr = ArgumentAt(values.get(), i, &value);
    if (SUCCEEDED(hr)) hr = MatchCriterion(value, criterion, context, &matched, &status);
    if (FAILED(hr)) return hr;
    if (status > 0) return CreateErrorToken(static_cast<DWORD>(status), result);
    if (matched) ++count;
  }
  return CreateIntToken(count, result);
}

}  // namespace

NYXFUNCS_ENTRY(FunctionAverage) {
  (void)position;
  AverageWalk walk(kAverageRules);
  return walk.Run(arguments, result, context);
}

NYXFUNCS_ENTRY(FunctionAverageA) {
  (void)position;
  AverageWalk walk(kAverageARules);
  return walk.Run(arguments, result, context);
}

NYXFUNCS_ENTRY(FunctionMax) {
  (void)position;
  ExtremeWalk walk(kAverageRules, true);
  return walk.Run(arguments, result, context);
}

NYXFUNCS_ENTRY(FunctionMaxA) {
  (void)position;
  ExtremeWalk walk(kExtremeARules, true);
  return walk.Run(arguments, result, context);
}

NYXFUNCS_ENTRY(FunctionMin) {
  (void)position;
  ExtremeWalk walk(kAverageRules, false);
  return walk.Run(arguments, result, context);
}

NYXFUNCS_ENTRY(FunctionMinA) {
  (void)position;
  ExtremeWalk walk(kExtremeARules, false);
  return walk.Run(arguments, result, context);
}

NYXFUNCS_ENTRY(FunctionCount) {
  (void)position;
  CountWalk walk(false);
  return walk.Run(arguments, result, context);
}

NYXFUNCS_ENTRY(FunctionCountA) {
  (void)position;
  CountWalk walk(true);
  return walk.Run(arguments, result, context);
}

NYXFUNCS_ENTRY(FunctionCountBlank) {
  (void)position;
  return CountBlank(arguments, result, context);
}

NYXFUNCS_ENTRY(FunctionCountIf) {
  (void)position;
  return CountIf(arguments, result, context);
}

NYXFUNCS_ENTRY(FunctionAreas) {
  (void)context, (void)position;
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  ExecToken* argument = nullptr;
  HRESULT hr = ArgumentCount(arguments) > 0 ? ArgumentAt(arguments, 0, &argument) : S_OK;
  if (FAILED(hr)) return hr;
  switch (KindOf(argument)) {
    case kTokenTypeError: return CreateErrorToken(ErrorOf(argument), result);
    case kTokenTypeStRef:
      if (SpansSheets(argument)) return CreateErrorToken(kTokenErrorValue, result);
      return CreateDblToken(1.0, result);
    case kTokenTypeVector: {
      LONG count = 0;
      GetVectorTokenCount(argument, &count);
      return CreateDblToken(count, result);
    }
    default: return CreateErrorToken(kTokenErrorValue, result);
  }
}

NYXFUNCS_ENTRY(FunctionPi) {
  (void)arguments, (void)context, (void)position;
  if (result == nullptr) return E_INVALIDARG;
  // Fifteen significant digits, not the double nearest to pi.
  return CreateDblToken(3.14159265358979, result);
}

}  // namespace nyxfuncs
