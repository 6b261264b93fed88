// The IS functions, ERROR.TYPE, TYPE, N, NA, FORMULA, unary plus and the
// between and outside tests.

#include <cmath>

#include "sheet/functions/coercion.h"
#include "sheet/functions/function_entries.h"
#include "sheet/functions/function_library.h"

namespace nyxfuncs {
namespace {

// What the tests see of an argument.
enum class Form { Unknown, Number, Boolean, Text, Error, Blank, Area };

struct Seen {
  Form form = Form::Unknown;
  DWORD error = 0;   // for Form::Error
  bool reference = false;
};

Form FormOfValue(const ExecToken* value, bool cell, DWORD* error) {
  switch (KindOf(value)) {
    case kTokenTypeEmpty: return cell ? Form::Blank : Form::Unknown;
    case kTokenTypeInt:
    case kTokenTypeDbl: return Form::Number;
    case kTokenTypeBool: return Form::Boolean;
    case kTokenTypeStr: return Form::Text;
    case kTokenTypeError: *error = ErrorOf(value); return Form::Error;
    case kTokenTypeProp: return (!cell && IsMissingArgument(value)) ? Form::Blank : Form::Unknown;
    default: return Form::Unknown;
  }
}

HRESULT Inspect(IExecTokenVector* arguments, INYX_BookCalcContext* context, Seen* seen) {
  ExecToken* token = nullptr;
  if (ArgumentCount(arguments) > 0) {
    HRESULT hr = ArgumentAt(arguments, 0, &token);
    if (FAILED(hr)) return hr;
  }
  switch (KindOf(token)) {
    case kTokenTypeStRef:
      seen->reference = true;
      if (SpansSheets(token)) {
        seen->form = Form::Error;
        seen->error = kTokenErrorRef;
      } else if (AreaKindOf(token) != kRefKindCell) {
        seen->form = Form::Area;
      } else {
        if (context == nullptr) return E_INVALIDARG;
        ExecToken* cell = nullptr;
        HRESULT hr = context->ReferenceValue(token, &cell, 0);
        if (FAILED(hr)) return hr;
        seen->form = FormOfValue(cell, true, &seen->error);
      }
      return S_OK;
    case kTokenTypeVector:
      seen->reference = true;
      seen->form = Form::Error;
      seen->error = kTokenErrorValue;
      return S_OK;
    default: seen->form = FormOfValue(token, false, &seen->error); return S_OK;
  }
}

enum class Test { Blank, Err, Error, Logical, NA, NonText, Number, Text, Ref };

HRESULT RunTest(Test test, IExecTokenVector* arguments, ExecToken** result, INYX_BookCalcContext* context) {
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  Seen seen;
  HRESULT hr = Inspect(arguments, context, &seen);
  if (FAILED(hr)) return hr;
  if (test == Test::Ref) return CreateBoolToken(seen.reference ? 1 : 0, result);
  if (seen.form == Form::Area) return CreateErrorToken(kTokenErrorValue, result);
  bool value = false;
  switch (test) {
    case Test::Blank: value = seen.form == Form::Blank; break;
    case Test::Err: value = seen.form == Form::Error && seen.error != kTokenErrorNA; break;
    case Test::Error:
      if (seen.form == Form::Unknown) return CreateErrorToken(kTokenErrorValue, result);
      value = seen.form == Form::Error;
      break;
    case Test::Logical: value = seen.form == Form::Boolean; break;
    case Test::NA: value = seen.form == Form::Error && seen.error == kTokenErrorNA; break;
    case Test::NonText: value = seen.form != Form::Text; break;
    case Test::Number: value = seen.form == Form::Number; break;
    case Test::Text: value = seen.form == Form::Text; break;
    case Test::Ref: break;
  }
  return CreateBoolToken(value ? 1 : 0, result);
}

HRESULT Parity(IExecTokenVector* arguments, ExecToken** result, INYX_BookCalcContext* context, bool even) {
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  ExecToken* token = nullptr;
  if (ArgumentCount(arguments) > 0) {
    HRESULT hr = ArgumentAt(arguments, 0, &token);
    if (FAILED(hr)) return hr;
  }
  double v = 0.0;
  int status = 0;
  if (KindOf(token) == kTokenTypeMatrix) status = kTokenErrorValue;
  else {
    HRESULT hr = ArgumentToNumber(token, context, &v, &status);
    if (FAILED(hr)) return hr;
  }
  if (status != 0) return CreateErrorToken(static_cast<DWORD>(status), result);
  LONG n = TruncateToInt(v);
  bool isEven = (n % 2) == 0;
  return CreateBoolToken(isEven == even ? 1 : 0, result);
}

// The TYPE code of a cell's value.
double TypeOfValue(const ExecToken* value) {
  switch (KindOf(value)) {
    case kTokenTypeStr: return 2;
    case kTokenTypeBool: return 4;
    case kTokenTypeError: return 16;
    default: return 1;
  }
}

// Orders two values: booleans above texts above numbers.
int CompareValues(const ExecToken* x, const ExecToken* y) {
  DWORD kx = KindOf(x), ky = KindOf(y);
  if (kx == kTokenTypeBool && ky == kTokenTypeBool) return (BoolOf(x) ? 1 : 0) - (BoolOf(y) ? 1 : 0);
  if (kx == kTokenTypeBool) return 1;
  if (ky == kTokenTypeBool) return -1;
  if (kx == kTokenTypeStr && ky == kTokenTypeStr) return CollateText(TextOf(x), TextOf(y));
  if (kx == kTokenTypeStr) return 1;
  if (ky == kTokenTypeStr) return -1;
  auto number = [](const ExecToken* t, DWORD kind) {
    return kind == kTokenTypeInt ? static_cast<double>(IntOf(t)) : kind == kTokenTypeDbl ? DblOf(t) : 0.0;
  };
  double a = number(x, kx), b = number(y, ky);
  if (dbl_eq(&a, &b)) return 0;
  return dbl_gt(&a, &b) ? 1 : -1;
}

HRESULT RangeTest(IExecTokenVector* arguments, ExecToken** result, bool between) {
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  if (ArgumentCount(arguments) != 3) return CreateErrorToken(kTokenErrorNA, result);
  ExecToken* values[3] = {};
  for (LONG i = 0; i < 3; ++i) {
    HRESULT hr = ArgumentAt(arguments, i, &values[i]);
    if (FAILED(hr)) return hr;
    if (KindOf(values[i]) == kTokenTypeError) return CloneExecToken(values[i], result);
  }
  const ExecToken* low = values[1];
  const ExecToken* high = values[2];
  if (CompareValues(low, high) > 0) std::swap(low, high);
  bool inside = CompareValues(values[0], low) >= 0 && CompareValues(values[0], high) <= 0;
  return CreateBoolToken(inside == between ? 1 : 0, result);
}

}  // namespace

NYXFUNCS_ENTRY(FunctionIsBlank) { (void)position; return RunTest(Test::Blank, arguments, result, context); }
NYXFUNCS_ENTRY(FunctionIsErr) { (void)position; return RunTest(Test::Err, arguments, result, context); }
NYXFUNCS_ENTRY(FunctionIsError) { (void)position; return RunTest(Test::Error, arguments, result, context); }
NYXFUNCS_ENTRY(FunctionIsLogical) { (void)position; return RunTest(Test::Logical, arguments, result, context); }
NYXFUNCS_ENTRY(FunctionIsNA) { (void)position; return RunTest(Test::NA, arguments, result, context); }
NYXFUNCS_ENTRY(FunctionIsNonText) { (void)position; return RunTest(Test::NonText, arguments, result, context); }
NYXFUNCS_ENTRY(FunctionIsNumber) { (void)position; return RunTest(Test::Number, arguments, result, context); }
NYXFUNCS_ENTRY(FunctionIsText) { (void)position; return RunTest(Test::Text, arguments, result, context); }
NYXFUNCS_ENTRY(FunctionIsRef) { (void)position; return RunTest(Test::Ref, arguments, result, context); }
NYXFUNCS_ENTRY(FunctionIsEven) { (void)position; return Parity(arguments, result, context, true); }
NYXFUNCS_ENTRY(FunctionIsOdd) { (void)position; return Parity(arguments, result, context, false); }

NYXFUNCS_ENTRY(FunctionErrorType) {
  (void)position;
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  Seen seen;
  HRESULT hr = Inspect(arguments, context, &seen);
  if (FAILED(hr)) return hr;
  if (seen.form == Form::Area) return CreateErrorToken(kTokenErrorValue, result);
  if (seen.form != Form::Error) return CreateErrorToken(kTokenErrorNA, result);
  return CreateDblToken(seen.error, result);
}

NYXFUNCS_ENTRY(FunctionType) {
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  ExecToken* token = nullptr;
  if (ArgumentCount(arguments) > 0) {
    HRESULT hr = ArgumentAt(arguments, 0, &token);
    if (FAILED(hr)) return hr;
  }
  double code = 1;
  switch (KindOf(token)) {
    case kTokenTypeStr: code = 2; break;
    case kTokenTypeBool: code = 4; break;
    case kTokenTypeError:
    case kTokenTypeVector: code = 16; break;
    case kTokenTypeMatrix: code = 64; break;
    case kTokenTypeStRef: {
      if (context == nullptr) return E_INVALIDARG;
      ExecToken* value = nullptr;
      if (AreaKindOf(token) == kRefKindCell) {
        HRESULT hr = context->ReferenceValue(token, &value, 0);
        if (FAILED(hr)) return hr;
        code = TypeOfValue(value);
        break;
      }
      if (position != nullptr && (position->reserved & 1) != 0) {
        code = 64;
        break;
      }
      OwnedToken cell;
      HRESULT hr = IntersectAreaWithPosition(token, position, context, cell.out());
      if (FAILED(hr)) return hr;
      if (KindOf(cell.get()) != kTokenTypeStRef) {
        code = 16;
        break;
      }
      hr = context->ReferenceValue(cell.get(), &value, 0);
      if (FAILED(hr)) return hr;
      code = TypeOfValue(value);
      break;
    }
    default: break;  // numbers, no value and the omitted argument
  }
  return CreateDblToken(code, result);
}

NYXFUNCS_ENTRY(FunctionN) {
  (void)position;
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  ExecToken* token = nullptr;
  if (ArgumentCount(arguments) > 0) {
    HRESULT hr = ArgumentAt(arguments, 0, &token);
    if (FAILED(hr)) return hr;
  }
  const ExecToken* value = token;
  bool cell = KindOf(token) == kTokenTypeEmpty;
  IExecTokenVector* area = nullptr;
  if (KindOf(token) == kTokenTypeStRef) {
    if (context == nullptr) return E_INVALIDARG;
    if (SpansSheets(token)) return CreateErrorToken(kTokenErrorValue, result);
    cell = true;
    ExecToken* read = nullptr;
    if (AreaKindOf(token) == kRefKindCell) {
      HRESULT hr = context->ReferenceValue(token, &read, 0);
      if (FAILED(hr)) return hr;
    } else {
      HRESULT hr = context->ReferenceValues(token, &area, 0);
      if (FAILED(hr)) return hr;
      if (ArgumentCount(area) > 0) ArgumentAt(area, 0, &read);
    }
    value = read;
  }
  double number = 0.0;
  int status = 0;
  HRESULT hr = S_OK;
  switch (KindOf(value)) {
    case kTokenTypeEmpty: break;
    case kTokenTypeInt:
    case kTokenTypeDbl:
    case kTokenTypeBool:
    case kTokenTypeError: hr = TokenToNumber(value, &number, &status); break;
    case kTokenTypeStr:
      hr = TextToNumber(value, &number, kTextRecognised, context, &status);
      if (status != 0) number = 0.0, status = 0;
      break;
    case kTokenTypeProp:
      if (cell || !IsMissingArgument(value)) status = kTokenErrorValue;
      break;
    default: status = kTokenErrorValue; break;
  }
  if (area != nullptr) area->Release();
  if (FAILED(hr)) return hr;
  if (status != 0) return CreateErrorToken(static_cast<DWORD>(status), result);
  if (!std::isfinite(number)) return CreateErrorToken(kTokenErrorNum, result);
  return CreateDblToken(number, result);
}

NYXFUNCS_ENTRY(FunctionFormula) {
  (void)position;
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  ExecToken* token = nullptr;
  if (ArgumentCount(arguments) > 0) {
    HRESULT hr = ArgumentAt(arguments, 0, &token);
    if (FAILED(hr)) return hr;
  }
  if (KindOf(token) == kTokenTypeError) return CloneExecToken(token, result);
  if (KindOf(token) != kTokenTypeStRef || AreaKindOf(token) != kRefKindCell)
    return CreateErrorToken(kTokenErrorNA, result);
  if (context == nullptr) return E_INVALIDARG;
  OwnedToken text;
  HRESULT hr = context->CellText(token, text.out());
  if (FAILED(hr)) return hr;
  return CreateStrToken(KindOf(text.get()) == kTokenTypeStr ? TextOf(text.get()) : u"", result);
}

NYXFUNCS_ENTRY(FunctionNA) {
  (void)arguments, (void)context, (void)position;
  return CreateErrorToken(kTokenErrorNA, result);
}

NYXFUNCS_ENTRY(OperatorPlus) {
  (void)context, (void)position;
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  ExecToken* token = nullptr;
  HRESULT hr = ArgumentAt(arguments, 0, &token);
  if (FAILED(hr)) return hr;
  if (token == nullptr) return CreatePropToken(kPropMissingArgument, result);
  return CloneExecToken(token, result);
}

NYXFUNCS_ENTRY(FunctionBetween) {
  (void)context, (void)position;
  return RangeTest(arguments, result, true);
}

NYXFUNCS_ENTRY(FunctionOutside) {
  (void)context, (void)position;
  return RangeTest(arguments, result, false);
}

}  // namespace nyxfuncs
