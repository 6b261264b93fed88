#include "sheet/functions/aggregate_walk.h"

namespace nyxfuncs {

HRESULT AggregateWalk::Start(IExecTokenVector*, INYX_BookCalcContext*, int*) { return S_OK; }

HRESULT AggregateWalk::Run(IExecTokenVector* arguments, ExecToken** result, INYX_BookCalcContext* context) {
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  int status = kWalkTaken;
  HRESULT hr = Start(arguments, context, &status);
  if (FAILED(hr)) return hr;
  if (WalkGoesOn(status)) {
    LONG count = 0;
    hr = arguments->GetCount(&count);
    if (FAILED(hr)) return hr;
    for (LONG i = 0; i < count && WalkGoesOn(status); ++i) {
      ExecToken* argument = nullptr;
      hr = ArgumentAt(arguments, i, &argument);
      if (FAILED(hr)) return hr;
      hr = WalkArgument(argument, context, &status);
      if (FAILED(hr)) return hr;
    }
  }
  if (WalkGoesOn(status) || status == kWalkDone) return MakeResult(result);
  return CreateErrorToken(static_cast<DWORD>(status), result);
}

HRESULT AggregateWalk::WalkArgument(const ExecToken* argument, INYX_BookCalcContext* context, int* status) {
  switch (KindOf(argument)) {
    case kTokenTypeEmpty:
    case kTokenTypeInt:
    case kTokenTypeDbl:
    case kTokenTypeBool:
    case kTokenTypeStr:
    case kTokenTypeError: return TakeElement(argument, ElementSource::Direct, context, status);
    case kTokenTypeProp:
      if (IsMissingArgument(argument)) return TakeElement(argument, ElementSource::Direct, context, status);
      return S_OK;
    case kTokenTypeVector: {
      LONG count = 0;
      GetVectorTokenCount(argument, &count);
      for (LONG i = 0; i < count && WalkGoesOn(*status); ++i) {
        ExecToken* element = nullptr;
        GetVectorTokenElement(argument, i, &element);
        HRESULT hr = WalkArgument(element, context, status);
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
          HRESULT hr = TakeElement(element, ElementSource::ArrayElement, context, status);
          if (FAILED(hr)) return hr;
        }
      return S_OK;
    }
    case kTokenTypeStRef: {
      if (context == nullptr) return E_INVALIDARG;
      DWORD kind = AreaKindOf(argument);
      if (kind == kRefKindCell) {
        ExecToken* value = nullptr;
        HRESULT hr = context->ReferenceValue(argument, &value, 0);
        if (FAILED(hr)) return hr;
        return TakeElement(value, ElementSource::CellReference, context, status);
      }
      if (kind != kRefKindArea) {
        *status = kTokenErrorRef;
        return S_OK;
      }
      IExecTokenVector* values = nullptr;
      HRESULT hr = context->ReferenceValues(argument, &values, 1);
      if (FAILED(hr)) return hr;
      if (values == nullptr) {
        *status = kTokenErrorRef;
        return S_OK;
      }
      LONG count = 0;
      hr = values->GetCount(&count);
      for (LONG i = 0; SUCCEEDED(hr) && i < count && WalkGoesOn(*status); ++i) {
        ExecToken* value = nullptr;
        hr = ArgumentAt(values, i, &value);
        if (SUCCEEDED(hr)) hr = TakeElement(value, ElementSource::AreaCell, context, status);
      }
      values->Release();
      return hr;
    }
    default: return S_OK;
  }
}

}  // namespace nyxfuncs
