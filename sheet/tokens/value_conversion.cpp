// Conversions between tokens, text and numbers.

#include <cmath>
#include <cstdio>
#include <limits>
#include <new>
#include <string>

#include "foundation/number_text.h"
#include "nyxalgo.h"
#include "sheet/tokens/text_number_parser.h"
#include "sheet/tokens/token_layout.h"

namespace nyxalgo {
namespace {

constexpr const char16_t* kErrorTexts[] = {u"#NULL!", u"#DIV/0!", u"#VALUE!", u"#REF!",
                                           u"#NAME?", u"#NUM!",   u"#N/A"};

std::u16string widen(const char* text) {
  std::u16string wide;
  for (const char* p = text; *p != 0; ++p) wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(*p)));
  return wide;
}

std::u16string integerText(long value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%ld", value);
  return widen(buffer);
}

std::u16string bstrText(BSTR text) { return text == nullptr ? std::u16string() : std::u16string(text, SysStringLen(text)); }

// The display text of a token, or NYX_E_NO_TEXT_FORM.
HRESULT displayText(const ExecToken* token, std::u16string& text) {
  if (token == nullptr) return S_OK;
  switch (majorType(token)) {
    case kTokenTypeEmpty:
      return S_OK;
    case kTokenTypeInt:
      text = integerText(readField<LONG>(token, kTokenBody));
      return S_OK;
    case kTokenTypeDbl: {
      OLECHAR buffer[64];
      // A non-finite value keeps the formatter's text for it.
      _ftog(readField<double>(token, kTokenBody), 16, buffer, 64, 0, 1, 0, nullptr);
      text = buffer;
      return S_OK;
    }
    case kTokenTypeBool:
      text = (token->header & 1) != 0 ? u"TRUE" : u"FALSE";
      return S_OK;
    case kTokenTypeStr:
      text = bstrText(readField<BSTR>(token, kTokenBody));
      return S_OK;
    case kTokenTypeError: {
      DWORD code = token->header & 0xFFFF;
      if (code < kTokenErrorNull || code > kTokenErrorNA) return NYX_E_NO_TEXT_FORM;
      text = kErrorTexts[code - 1];
      return S_OK;
    }
    default:
      return NYX_E_NO_TEXT_FORM;
  }
}

HRESULT newBstr(const std::u16string& text, BSTR* out) {
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Stores a copy of text as the Str token's string (embedded zeros kept).
HRESULT storeText(ExecToken* strToken, const std::u16string& text) {
  BSTR copy = nullptr;
  HRESULT hr = newBstr(text, &copy);
  if (FAILED(hr)) return hr;
  SysFreeString(readField<BSTR>(strToken, kTokenBody));
  writeField(strToken, kTokenBody, copy);
  return S_OK;
}

// The text of VDS_DblToText: fixed notation for magnitudes between 1e-19 and
// 1 when it stays short, else general notation with 21 digits.
HRESULT doubleText(double value, std::u16string& text) {
  OLECHAR buffer[24];
  double exponent = std::log10(std::fabs(value));
  const double zero = 0.0, smallest = -19.0;
  if (value != 0 && dbl_lt(&exponent, &zero) && dbl_gt(&exponent, &smallest)) {
    int length = 0;
    HRESULT hr = _ftot(value, 20, buffer, 24, 0, 1, 5, &length);
    if (FAILED(hr)) return hr;
    if (value < 0) --length;
    if (length < 22) {
      text = buffer;
      return hr;
    }
  }
  HRESULT hr = _ftog(value, 21, buffer, 24, 0, 1, 5, nullptr);
  if (FAILED(hr)) return hr;
  text = buffer;
  return hr;
}

bool isStr(const ExecToken* token) { return token != nullptr && isType(token, kTokenTypeStr); }

// A copy of the text with its exact length; a null text gives a new empty
// text. Null only when memory is exhausted.
BSTR copyOfText(BSTR text) { return SysAllocStringLen(text, SysStringLen(text)); }

HRESULT newStrToken(BSTR text, ExecToken** token) {
  BSTR copy = copyOfText(text);
  if (copy == nullptr) return E_OUTOFMEMORY;
  HRESULT hr = CreateStrToken(nullptr, token);
  if (FAILED(hr)) {
    SysFreeString(copy);
    return hr;
  }
  writeField(*token, kTokenBody, copy);
  return S_OK;
}

// Currency counts ten-thousandths. Dividing gives the double nearest to the
// amount (12345 is 1.2345); multiplying by 0.0001, which no double holds
// exactly, would be one unit in the last place off for many amounts.
constexpr double kCurrencyScale = 10000.0;

}  // namespace
}  // namespace nyxalgo

using namespace nyxalgo;

HRESULT TokenToText(const ExecToken* token, BSTR* text) {
  if (text == nullptr) return E_INVALIDARG;
  try {
    std::u16string result;
    HRESULT hr = displayText(token, result);
    if (FAILED(hr)) return hr;
    return SUCCEEDED(newBstr(result, text)) ? S_OK : E_UNEXPECTED;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

HRESULT V_ToText(const ExecToken* token, ExecToken** strToken) {
  if (strToken == nullptr) return E_INVALIDARG;
  BSTR text = nullptr;
  HRESULT hr = TokenToText(token, &text);
  if (FAILED(hr)) return hr;
  hr = CreateStrToken(nullptr, strToken);
  if (FAILED(hr)) {
    SysFreeString(text);
    return hr;
  }
  writeField(*strToken, kTokenBody, text);
  return S_OK;
}

HRESULT TokenToVariant(const ExecToken* token, VARIANT* value) {
  if (value == nullptr) return E_INVALIDARG;
  if (token == nullptr) {
    value->vt = VT_EMPTY;
    return S_FALSE;
  }
  switch (majorType(token)) {
    case kTokenTypeEmpty:
      value->vt = VT_NULL;
      return S_OK;
    case kTokenTypeInt:
      value->vt = VT_I4;
      value->lVal = readField<LONG>(token, kTokenBody);
      return S_OK;
    case kTokenTypeDbl: {
      double number = readField<double>(token, kTokenBody);
      if (std::isfinite(number)) {
        value->vt = VT_R8;
        value->dblVal = number;
      } else {
        value->vt = VT_ERROR;
        value->scode = static_cast<SCODE>(kTokenErrorNum);
      }
      return S_OK;
    }
    case kTokenTypeBool:
      value->vt = VT_BOOL;
      value->boolVal = (token->header & 1) != 0 ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    case kTokenTypeStr: {
      BSTR copy = copyOfText(readField<BSTR>(token, kTokenBody));
      if (copy == nullptr) return E_OUTOFMEMORY;
      value->vt = VT_BSTR;
      value->bstrVal = copy;
      return S_OK;
    }
    case kTokenTypeError:
      value->vt = VT_ERROR;
      value->scode = static_cast<SCODE>(token->header & 0xFFFF);
      return S_OK;
    default:
      return E_NOTIMPL;
  }
}

HRESULT VariantToToken(const VARIANT* value, ExecToken** token) {
  if (token == nullptr) return E_INVALIDARG;
  *token = nullptr;
  if (value == nullptr) return E_INVALIDARG;
  switch (value->vt) {
    case VT_I2:
      return CreateDblToken(value->iVal, token);
    case VT_I4:
      return CreateDblToken(value->lVal, token);
    case VT_INT:
      return CreateDblToken(value->intVal, token);
    case VT_UI4:
      return CreateDblToken(value->ulVal, token);
    case VT_UINT:
      return CreateDblToken(value->uintVal, token);
    case VT_R8:
      return CreateDblToken(value->dblVal, token);
    case VT_DATE:
      return CreateDblToken(value->date, token);
    case VT_CY:
      return CreateDblToken(static_cast<double>(value->cyVal.int64) / kCurrencyScale, token);
    case VT_DECIMAL: {
      VARIANT real;
      VariantInit(&real);
      HRESULT hr = VariantChangeType(&real, value, VARIANT_NOVALUEPROP, VT_R8);
      if (FAILED(hr)) return hr;
      return CreateDblToken(real.dblVal, token);
    }
    case VT_BSTR:
      return newStrToken(value->bstrVal, token);
    case VT_ERROR:
      return CreateErrorToken(static_cast<DWORD>(value->scode), token);
    case VT_BOOL:
      return CreateBoolToken(value->boolVal == VARIANT_TRUE ? 1 : 0, token);
    default: {
      HRESULT hr = CreateErrorToken(kTokenErrorValue, token);
      return FAILED(hr) ? hr : S_FALSE;
    }
  }
}

HRESULT CaseNYXDouble(const ExecToken* token, double* value) {
  if (value == nullptr) return E_INVALIDARG;
  *value = 0.0;
  // Strings are not read here: only numbers and truth values have a value.
  if (token != nullptr && !isType(token, kTokenTypeStr)) VDS_ToDouble(token, value);
  return S_OK;
}

HRESULT VDS_ToDouble(const ExecToken* token, double* value) {
  if (value == nullptr) return E_INVALIDARG;
  *value = 0.0;
  if (token == nullptr) return S_FALSE;
  switch (majorType(token)) {
    case kTokenTypeDbl:
      *value = readField<double>(token, kTokenBody);
      return S_OK;
    case kTokenTypeInt:
      *value = readField<LONG>(token, kTokenBody);
      return S_OK;
    case kTokenTypeBool:
      *value = (token->header & 1) != 0 ? 1.0 : 0.0;
      return S_OK;
    case kTokenTypeStr: {
      BSTR text = readField<BSTR>(token, kTokenBody);
      *value = parseDouble(text).value;
      return S_FALSE;
    }
    default:
      return S_FALSE;
  }
}

HRESULT VDS_ToInt(const ExecToken* token, LONG* value) {
  if (value == nullptr) return E_INVALIDARG;
  *value = 0;
  if (token == nullptr) return S_FALSE;
  switch (majorType(token)) {
    case kTokenTypeInt:
      *value = readField<LONG>(token, kTokenBody);
      return S_OK;
    case kTokenTypeDbl: {
      // Truncated through a checked 64-bit conversion; the low 32 bits are
      // kept. NaN and magnitudes from 2^63 give 0.
      double number = std::trunc(readField<double>(token, kTokenBody));
      if (std::isnan(number) || std::fabs(number) >= 9223372036854775808.0) return S_OK;
      auto wide = static_cast<std::uint64_t>(static_cast<std::int64_t>(number));
      *value = static_cast<LONG>(static_cast<std::uint32_t>(wide));
      return S_OK;
    }
    case kTokenTypeStr:
      *value = saturate32(parseInteger(readField<BSTR>(token, kTokenBody)).value);
      return S_FALSE;
    default:
      return S_FALSE;
  }
}

HRESULT VDS_TextToInt(const OLECHAR* text, LONG* value) {
  if (value == nullptr) return E_INVALIDARG;
  ParsedInteger parsed = parseInteger(text);
  *value = saturate32(parsed.value);
  if (parsed.consumed == 0) return E_FAIL;
  // The two saturated values are refused even when written out exactly.
  if (parsed.value >= std::numeric_limits<std::int32_t>::max() || parsed.value <= std::numeric_limits<std::int32_t>::min())
    return E_FAIL;
  return S_OK;
}

HRESULT VDS_TextToDbl(const OLECHAR* text, double* value) {
  if (value == nullptr) return E_INVALIDARG;
  ParsedDouble parsed = parseDouble(text);
  *value = parsed.value;
  if (parsed.consumed == 0 || std::isinf(parsed.value)) return E_FAIL;
  return S_OK;
}

HRESULT VD_TextToInt(const ExecToken* strToken, ExecToken* intToken) {
  if (!isStr(strToken) || intToken == nullptr || !isType(intToken, kTokenTypeInt)) return E_INVALIDARG;
  LONG value = 0;
  HRESULT hr = VDS_TextToInt(readField<BSTR>(strToken, kTokenBody), &value);
  writeField(intToken, kTokenBody, value);
  return hr;
}

HRESULT VD_TextToDbl(const ExecToken* strToken, ExecToken* dblToken) {
  if (!isStr(strToken) || dblToken == nullptr || !isType(dblToken, kTokenTypeDbl)) return E_INVALIDARG;
  double value = 0;
  HRESULT hr = VDS_TextToDbl(readField<BSTR>(strToken, kTokenBody), &value);
  writeField(dblToken, kTokenBody, value);
  return hr;
}

HRESULT VDS_IntToText(const LONG* value, BSTR* text) {
  if (value == nullptr || text == nullptr) return E_INVALIDARG;
  return newBstr(integerText(*value), text);
}

HRESULT VD_IntToText(const ExecToken* intToken, ExecToken* strToken) {
  if (intToken == nullptr || !isType(intToken, kTokenTypeInt) || !isStr(strToken)) return E_INVALIDARG;
  try {
    return storeText(strToken, integerText(readField<LONG>(intToken, kTokenBody)));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT VDS_DblToText(const double* value, BSTR* text) {
  if (value == nullptr || text == nullptr) return E_INVALIDARG;
  try {
    std::u16string result;
    HRESULT hr = doubleText(*value, result);
    if (FAILED(hr)) {
      *text = nullptr;
      return hr;
    }
    HRESULT made = newBstr(result, text);
    return FAILED(made) ? made : hr;
  } catch (const std::bad_alloc&) {
    *text = nullptr;
    return E_OUTOFMEMORY;
  }
}

HRESULT VD_DblToText(const ExecToken* dblToken, ExecToken* strToken) {
  if (dblToken == nullptr || !isType(dblToken, kTokenTypeDbl) || !isStr(strToken)) return E_INVALIDARG;
  try {
    std::u16string result;
    HRESULT hr = doubleText(readField<double>(dblToken, kTokenBody), result);
    if (FAILED(hr)) return hr;
    HRESULT stored = storeText(strToken, result);
    return FAILED(stored) ? stored : hr;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}
