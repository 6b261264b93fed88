// The exported entry points of number-format application: VARIANTs in, BSTRs
// out, over the engine's plain values.

#include <new>

#include "foundation/number_format_apply.h"
#include "foundation/number_format_engine.h"

namespace qjv {
namespace {

std::u16string_view textOf(const WCHAR* text) { return text != nullptr ? std::u16string_view(text) : std::u16string_view(); }

FormatInput readVariant(const VARIANT* value) {
  if (value == nullptr) return {};
  switch (value->vt) {
    case VT_I2: return FormatInput::fromNumber(value->iVal);
    case VT_BOOL: return FormatInput::fromNumber(value->boolVal);
    case VT_I4: return FormatInput::fromNumber(value->lVal);
    case VT_INT: return FormatInput::fromNumber(value->intVal);
    case VT_R4: return FormatInput::fromNumber(value->fltVal);
    case VT_R8: return FormatInput::fromNumber(value->dblVal);
    case VT_DATE: return FormatInput::fromNumber(value->date);
    case VT_UI1: return FormatInput::fromNumber(value->bVal);
    case VT_UI2: return FormatInput::fromNumber(value->uiVal);
    case VT_UI4: return FormatInput::fromUnsigned(value->ulVal);
    case VT_UINT: return FormatInput::fromNumber(value->uintVal);
    case VT_BSTR:
      return FormatInput::fromText(
          std::u16string_view(value->bstrVal != nullptr ? value->bstrVal : u"", SysStringLen(value->bstrVal)));
    case VT_BYREF: {
      auto* text = static_cast<const WCHAR* const*>(value->byref);
      if (text == nullptr) return {};
      return FormatInput::fromReferencedText(textOf(*text));
    }
    default:
      return {};
  }
}

// Hands the formatted text out; a failed allocation ends the call without
// text.
HRESULT storeResult(HRESULT hr, const FormattedText& formatted, BSTR* text) {
  if (text == nullptr || FAILED(hr) || formatted.isNull) return hr;
  *text = SysAllocStringLen(formatted.text.data(), static_cast<UINT>(formatted.text.size()));
  return *text != nullptr ? hr : E_OUTOFMEMORY;
}

constexpr int32_t kPlainWidth = -1;

HRESULT formatEx(const VARIANT* value, NumberFormat* format, BSTR* text, SectionInfo* info, int32_t width) {
  if (text != nullptr) *text = nullptr;
  try {
    FormattedText formatted;
    FormatInput input = readVariant(value);
    HRESULT hr = FormatNumberFitted(format, input, text != nullptr ? &formatted : nullptr, info, width);
    return storeResult(hr, formatted, text);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT formatCode(const VARIANT* value, const WCHAR* code, BSTR* text, SectionInfo* info, int32_t width) {
  if (text != nullptr) *text = nullptr;
  if (code == nullptr) return E_INVALIDARG;
  NumberFormat* format = nullptr;
  HRESULT hr = _XNFCompile(code, &format);
  if (FAILED(hr)) return hr;
  hr = formatEx(value, format, text, info, width);
  _XNFRelease(format);
  return hr;
}

}  // namespace
}  // namespace qjv

HRESULT _XNFFormatEx(const VARIANT* value, NumberFormat* format, BSTR* text, SectionInfo* info) {
  return qjv::formatEx(value, format, text, info, qjv::kPlainWidth);
}

HRESULT _XNFFormat(const VARIANT* value, const WCHAR* code, BSTR* text, SectionInfo* info) {
  return qjv::formatCode(value, code, text, info, qjv::kPlainWidth);
}

HRESULT _X_NYX_NFFormatEx(const VARIANT* value, NumberFormat* format, BSTR* text, SectionInfo* info, INT width) {
  return qjv::formatEx(value, format, text, info, width);
}

HRESULT _X_NYX_NFFormat(const VARIANT* value, const WCHAR* code, BSTR* text, SectionInfo* info, INT width) {
  return qjv::formatCode(value, code, text, info, width);
}
