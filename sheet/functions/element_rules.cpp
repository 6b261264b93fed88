#include "sheet/functions/element_rules.h"

#include <cmath>

#include "sheet/functions/coercion.h"

namespace nyxfuncs {
namespace {

HRESULT Apply(Take take, const ExecToken* value, INYX_BookCalcContext* context, double* number, int* status) {
  switch (take) {
    case Take::Number: *number = BoolOf(value) ? 1.0 : 0.0; *status = 0; return S_OK;
    case Take::Skip: *status = kWalkSkipped; return S_OK;
    case Take::Value: *status = kTokenErrorValue; return S_OK;
    case Take::Zero: *number = 0.0; *status = 0; return S_OK;
    case Take::Convert: return TextToNumber(value, number, kTextFunctionOptions, context, status);
  }
  *status = kTokenErrorValue;
  return S_OK;
}

}  // namespace

HRESULT ReadElement(const ExecToken* value, ElementSource source, const ElementRules& rules,
                    INYX_BookCalcContext* context, double* number, int* status) {
  *number = 0.0;
  *status = 0;
  const SourceRules& r = source == ElementSource::Direct        ? rules.direct
                         : source == ElementSource::ArrayElement ? rules.array
                                                                 : rules.cell;
  switch (KindOf(value)) {
    case kTokenTypeEmpty: return Apply(r.empty, value, context, number, status);
    case kTokenTypeInt: *number = IntOf(value); return S_OK;
    case kTokenTypeDbl:
      *number = DblOf(value);
      if (!std::isfinite(*number)) *status = kTokenErrorNum;
      return S_OK;
    case kTokenTypeBool: return Apply(r.boolean, value, context, number, status);
    case kTokenTypeStr: return Apply(r.text, value, context, number, status);
    case kTokenTypeError: *status = static_cast<int>(ErrorOf(value)); return S_OK;
    case kTokenTypeProp:
      if (IsMissingArgument(value)) return Apply(r.missing, value, context, number, status);
      break;
    default: break;
  }
  *status = kTokenErrorValue;
  return S_OK;
}

HRESULT ReadNumberArgument(IExecTokenVector* arguments, LONG index, INYX_BookCalcContext* context, double* value,
                           int* status) {
  *value = 0.0;
  *status = 0;
  if (index >= ArgumentCount(arguments)) return S_OK;
  ExecToken* token = nullptr;
  HRESULT hr = ArgumentAt(arguments, index, &token);
  if (FAILED(hr)) return hr;
  if (KindOf(token) == kTokenTypeMatrix) {
    *status = kTokenErrorValue;
    return S_OK;
  }
  return ArgumentToNumber(token, context, value, status);
}

HRESULT NumberResult(double value, ExecToken** result) {
  if (!std::isfinite(value)) return CreateErrorToken(kTokenErrorNum, result);
  return CreateDblToken(value, result);
}

void ReferenceExtent(const ExecToken* reference, INYX_BookCalcContext* context, LONG* rows, LONG* columns) {
  RefBox box = ReadRef(reference);
  *rows = box.lastRow - box.firstRow + 1;
  *columns = box.lastColumn - box.firstColumn + 1;
  if ((box.flags & (kRefWholeColumns | kRefWholeRows)) == 0 || AreaKindOf(reference) == kRefKindCell ||
      context == nullptr)
    return;
  INT sheetRows = 0, sheetColumns = 0;
  if (FAILED(context->GetSheetLimits(&sheetRows, &sheetColumns))) return;
  if ((box.flags & kRefWholeRows) != 0) *columns = sheetColumns;
  if ((box.flags & kRefWholeColumns) != 0) *rows = sheetRows;
}

}  // namespace nyxfuncs
