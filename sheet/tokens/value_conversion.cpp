// Conversions between tokens, text and numbers.

#include <cmath>
#include <cstdio>
#include <limits>
#include <new>
#include <string>

#include "nyxalgo.h"
#include "sheet/tokens/number_text.h"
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
      formatGeneral(readField<double>(token, kTokenBody), 16, buffer, 64, 0, 1, 0, nullptr);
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
    HRESULT hr = formatFixed(value, 20, buffer, 24, 0, 1, 5, &length);
    if (FAILED(hr)) return hr;
    if (value < 0) --length;
    if (length < 22) {
      text = buffer;
      return hr;
    }
  }
  HRESULT hr = formatGeneral(value, 21, buffer, 24, 0, 1, 5, nullptr);
  if (FAILED(hr)) return hr;
  text = buffer;
  return hr;
}

bool isStr(const ExecToken* token) { return token != nullptr && isType(token, kTokenTypeStr); }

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
