// SUBTOTAL: eleven aggregates over references, leaving out the cells that
// call SUBTOTAL themselves and, on request or by the sheet's mode, hidden rows.

#include <cmath>
#include <memory>

#include "sheet/functions/coercion.h"
#include "sheet/functions/element_rules.h"
#include "sheet/functions/function_entries.h"
#include "sheet/functions/statistics.h"

namespace nyxfuncs {
namespace {

enum Aggregate {
  kAverage = 1, kCountNumbers, kCountValues, kMaximum, kMinimum, kProduct, kSampleDeviation,
  kPopulationDeviation, kSum, kSampleVariance, kPopulationVariance
};

class Aggregator {
 public:
  explicit Aggregator(int type) : m_type(type) {}
  void Accumulate(double v) {
    switch (m_type) {
      case kMaximum:
        if (m_empty || dbl_gt(&v, &m_value) != 0) m_value = v;
        break;
      case kMinimum:
        if (m_empty || dbl_lt(&v, &m_value) != 0) m_value = v;
        break;
      case kProduct:
        if (m_empty) m_value = 1.0;
        m_value = v == 0 ? 0.0 : dbl_mul(&m_value, &v);
        break;
      case kAverage:
      case kSum: m_value = dbl_add(&m_value, &v); break;
      default: m_moments.Add(v); break;
    }
    m_count += 1.0;
    m_empty = false;
  }
  void Count() { m_count += 1.0; }
  // False when the aggregate is undefined.
  bool Result(double* value) const {
    switch (m_type) {
      case kAverage:
        if (m_count == 0) return false;
        *value = m_value / m_count;
        return true;
      case kCountNumbers:
      case kCountValues: *value = m_count; return true;
      case kMaximum:
      case kMinimum:
      case kProduct:
      case kSum: *value = m_empty ? 0.0 : m_value; return true;
      default: {
        bool sample = m_type == kSampleDeviation || m_type == kSampleVariance;
        if (!m_moments.Variance(sample, value)) return false;
        if (m_type == kSampleDeviation || m_type == kPopulationDeviation) *value = std::sqrt(*value);
        return true;
      }
    }
  }
  int type() const { return m_type; }

 private:
  int m_type;
  bool m_empty = true;
  double m_value = 0.0;
  double m_count = 0.0;
  RunningMoments m_moments;
};

class Subtotal {
 public:
  Subtotal(INYX_BookCalcContext* context, int type, bool ignoreHidden, bool sheetFlag)
      : m_context(context), m_aggregator(type), m_ignoreHidden(ignoreHidden), m_sheetFlag(sheetFlag) {}

  // One argument after the function number; status 0 or an error code.
  HRESULT Walk(const ExecToken* argument, int* status) {
    switch (KindOf(argument)) {
      case kTokenTypeStRef: return WalkReference(argument, status);
      case kTokenTypeError: *status = static_cast<int>(ErrorOf(argument)); return S_OK;
      case kTokenTypeVector: {
        LONG count = 0;
        GetVectorTokenCount(argument, &count);
        for (LONG i = 0; i < count && *status == 0; ++i) {
          ExecToken* element = nullptr;
          GetVectorTokenElement(argument, i, &element);
          HRESULT hr = KindOf(element) == kTokenTypeStRef ? WalkReference(element, status) : S_OK;
          if (KindOf(element) != kTokenTypeStRef) *status = kTokenErrorValue;
          if (FAILED(hr)) return hr;
        }
        return S_OK;
      }
      default: *status = kTokenErrorValue; return S_OK;
    }
  }
  HRESULT MakeResult(ExecToken** result) const {
    double value = 0.0;
    if (!m_aggregator.Result(&value)) return CreateErrorToken(kTokenErrorDiv0, result);
    return NumberResult(value, result);
  }

 private:
  HRESULT RowCounts(INT sheet, INT row, bool* counts) {
    BYTE shown = 0;
    HRESULT hr = m_context->RowShown(sheet, row, &shown);
    *counts = shown != 0 || (!m_sheetFlag && !m_ignoreHidden);
    return hr;
  }

  HRESULT WalkReference(const ExecToken* reference, int* status) {
    RefBox box = ReadRef(reference);
    BYTE subtotal = 0;
    bool counts = false;
    if (AreaKindOf(reference) == kRefKindCell) {
      HRESULT hr = m_context->IsSubtotalCell(box.firstSheet, box.firstRow, box.firstColumn, &subtotal);
      if (FAILED(hr) || subtotal != 0) return hr;
      hr = RowCounts(box.firstSheet, box.firstRow, &counts);
      if (FAILED(hr) || !counts) return hr;
      ExecToken* value = nullptr;
      hr = m_context->ReferenceValue(reference, &value, 0);
      if (FAILED(hr)) return hr;
      *status = Take(value);
      return S_OK;
    }
    if (AreaKindOf(reference) != kRefKindArea || SpansSheets(reference)) {
      *status = kTokenErrorValue;
      return S_OK;
    }
    LONG rows = 0, columns = 0;
    ReferenceExtent(reference, m_context, &rows, &columns);
    for (LONG r = 0; r < rows && *status == 0; ++r) {
      const INT row = box.firstRow + r;
      HRESULT hr = RowCounts(box.firstSheet, row, &counts);
      if (FAILED(hr)) return hr;
      if (!counts) continue;
      for (LONG c = 0; c < columns && *status == 0; ++c) {
        const INT column = box.firstColumn + c;
        hr = m_context->IsSubtotalCell(box.firstSheet, row, column, &subtotal);
        if (FAILED(hr)) return hr;
        if (subtotal != 0) continue;
        ExecToken* value = nullptr;
        hr = m_context->GetCellValue(box.book, box.firstSheet, row, column, &value, 0);
        if (FAILED(hr)) return hr;
        *status = Take(value);
      }
    }
    return S_OK;
  }

  int Take(const ExecToken* value) {
    const bool countValues = m_aggregator.type() == kCountValues;
    switch (KindOf(value)) {
      case kTokenTypeEmpty: return 0;
      case kTokenTypeInt: m_aggregator.Accumulate(IntOf(value)); return 0;
      case kTokenTypeDbl: {
        double number = DblOf(value);
        if (!std::isfinite(number)) return kTokenErrorNum;
        m_aggregator.Accumulate(number);
        return 0;
      }
      case kTokenTypeBool:
      case kTokenTypeStr:
        if (countValues) m_aggregator.Count();
        return 0;
      case kTokenTypeError:
        if (countValues) m_aggregator.Count();
        if (countValues || m_aggregator.type() == kCountNumbers) return 0;
        return static_cast<int>(ErrorOf(value));
      default: return kTokenErrorValue;
    }
  }

  INYX_BookCalcContext* m_context;
  Aggregator m_aggregator;
  bool m_ignoreHidden;
  bool m_sheetFlag;
};

}  // namespace

NYXFUNCS_ENTRY(FunctionSubtotal) {
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  if (context == nullptr || position == nullptr) return E_INVALIDARG;
  double number = 0.0;
  int status = 0;
  HRESULT hr = ReadNumberArgument(arguments, 0, context, &number, &status);
  if (FAILED(hr)) return hr;
  if (status > 0) return CreateErrorToken(static_cast<DWORD>(status), result);
  LONG type = TolerantFloor(number);
  bool ignoreHidden = false;
  if (type >= 101 && type <= 111) {
    type -= 100;
    ignoreHidden = true;
  }
  if (type < 1 || type > 11) return CreateErrorToken(kTokenErrorValue, result);
  BYTE flag = 0;
  hr = context->SheetFlag(position->sheet, &flag);
  if (FAILED(hr)) return hr;
  Subtotal subtotal(context, static_cast<int>(type), ignoreHidden, flag != 0);
  const LONG count = ArgumentCount(arguments);
  for (LONG i = 1; i < count && status == 0; ++i) {
    ExecToken* argument = nullptr;
    hr = ArgumentAt(arguments, i, &argument);
    if (SUCCEEDED(hr)) hr = subtotal.Walk(argument, &status);
    if (FAILED(hr)) return hr;
  }
  if (status > 0) return CreateErrorToken(static_cast<DWORD>(status), result);
  return subtotal.MakeResult(result);
}

}  // namespace nyxfuncs
