// IF, AND, OR, NOT, TRUE and FALSE.

#include "sheet/functions/aggregate_walk.h"
#include "sheet/functions/coercion.h"
#include "sheet/functions/function_entries.h"

namespace nyxfuncs {
namespace {

// Reads a test argument: a direct value or the value of one cell.
HRESULT ReadLogical(const ExecToken* token, INYX_BookCalcContext* context, bool* value, int* status) {
  *value = false;
  *status = 0;
  DWORD kind = KindOf(token);
  if (kind == kTokenTypeStRef) {
    if (AreaKindOf(token) != kRefKindCell) {
      *status = SpansSheets(token) ? kTokenErrorRef : kTokenErrorValue;
      return S_OK;
    }
    if (context == nullptr) return E_INVALIDARG;
    ExecToken* cell = nullptr;
    HRESULT hr = context->ReferenceValue(token, &cell, 0);
    if (FAILED(hr)) return hr;
    if (IsMissingArgument(cell)) {
      *status = kTokenErrorValue;
      return S_OK;
    }
    return TokenToBoolean(cell, value, status);
  }
  if (kind == kTokenTypeVector || kind == kTokenTypeMatrix) {
    *status = kTokenErrorValue;
    return S_OK;
  }
  return TokenToBoolean(token, value, status);
}

class LogicalFold final : public AggregateWalk {
 public:
  explicit LogicalFold(bool isAnd) : m_and(isAnd) {}

 protected:
  HRESULT TakeElement(const ExecToken* value, ElementSource source, INYX_BookCalcContext*, int* status) override {
    DWORD kind = KindOf(value);
    bool fromCell = source == ElementSource::CellReference || source == ElementSource::AreaCell;
    bool flag = false;
    int converted = 0;
    if (kind == kTokenTypeEmpty) {
      *status = fromCell ? kWalkSkipped : kTokenErrorValue;
      return S_OK;
    }
    if (kind == kTokenTypeStr && source != ElementSource::Direct) {
      *status = kWalkSkipped;
      return S_OK;
    }
    if (IsMissingArgument(value) && source != ElementSource::Direct) {
      *status = kTokenErrorValue;
      return S_OK;
    }
    TokenToBoolean(value, &flag, &converted);
    if (converted != 0) {
      *status = converted;
      return S_OK;
    }
    m_value = m_taken ? (m_and ? (m_value && flag) : (m_value || flag)) : flag;
    m_taken = true;
    *status = kWalkTaken;
    return S_OK;
  }
  HRESULT MakeResult(ExecToken** result) override {
    return m_taken ? CreateBoolToken(m_value ? 1 : 0, result) : CreateErrorToken(kTokenErrorValue, result);
  }

 private:
  bool m_and;
  bool m_taken = false;
  bool m_value = false;
};

}  // namespace

NYXFUNCS_ENTRY(FunctionIf) {
  (void)position;
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  ExecToken* test = nullptr;
  HRESULT hr = ArgumentAt(arguments, 0, &test);
  if (FAILED(hr)) return hr;
  bool value = false;
  int status = 0;
  hr = ReadLogical(test, context, &value, &status);
  if (FAILED(hr)) return hr;
  if (status != 0) return CreateErrorToken(static_cast<DWORD>(status), result);
  LONG count = 0;
  hr = arguments->GetCount(&count);
  if (FAILED(hr)) return hr;
  if (count != 3 && !value) return CreateBoolToken(0, result);
  ExecToken* chosen = nullptr;
  hr = ArgumentAt(arguments, value ? 1 : 2, &chosen);
  if (FAILED(hr)) return hr;
  // An argument that is not there at all reads as an omitted one.
  if (chosen == nullptr) return CreatePropToken(kPropMissingArgument, result);
  return CloneExecToken(chosen, result);
}

NYXFUNCS_ENTRY(FunctionNot) {
  (void)position;
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  ExecToken* token = nullptr;
  HRESULT hr = ArgumentAt(arguments, 0, &token);
  if (FAILED(hr)) return hr;
  bool value = false;
  int status = 0;
  hr = ReadLogical(token, context, &value, &status);
  if (FAILED(hr)) return hr;
  if (status != 0) return CreateErrorToken(static_cast<DWORD>(status), result);
  return CreateBoolToken(value ? 0 : 1, result);
}

NYXFUNCS_ENTRY(FunctionAnd) {
  (void)position;
  LogicalFold fold(true);
  return fold.Run(arguments, result, context);
}

NYXFUNCS_ENTRY(FunctionOr) {
  (void)position;
  LogicalFold fold(false);
  return fold.Run(arguments, result, context);
}

NYXFUNCS_ENTRY(FunctionTrue) {
  (void)arguments, (void)context, (void)position;
  return CreateBoolToken(1, result);
}

NYXFUNCS_ENTRY(FunctionFalse) {
  (void)arguments, (void)context, (void)position;
  return CreateBoolToken(0, result);
}

}  // namespace nyxfuncs
