#include "sheet/core/book_interfaces.h"

#include "platform/com/bstr.h"

namespace nyxcore {

namespace {
constexpr WCHAR kNormalStyleName[] = u"Normal";
}  // namespace

// --- Styles -------------------------------------------------------------------

HRESULT BookStylesInterface::SetStyle(const WCHAR* name, DWORD attributeMask, DWORD fontMask,
                                      const CellFormat* description) {
  return guarded([&] { return tables().styles.SetStyle(name, attributeMask, fontMask, description); });
}

HRESULT BookStylesInterface::DeleteStyle(const WCHAR* name) {
  return guarded([&] { return tables().styles.DeleteStyle(name); });
}

HRESULT BookStylesInterface::GetStyle(const WCHAR* name, DWORD* masks, StyleRecord** record) {
  return guarded([&] {
    StyleRecord* style = tables().styles.find(name);
    if (style == nullptr) return E_INVALIDARG;
    if (masks != nullptr) {
      masks[0] = style->format.attributeMask;
      masks[1] = style->format.fontMask;
    }
    if (record != nullptr) *record = style;
    return S_OK;
  });
}

HRESULT BookStylesInterface::GetCount(INT* count) {
  if (count == nullptr) return E_INVALIDARG;
  return guarded([&] {
    *count = tables().styles.GetCount();
    return S_OK;
  });
}

HRESULT BookStylesInterface::Next(OLECHAR** name, DWORD* masks, StyleRecord** record) {
  if (name != nullptr) *name = nullptr;
  return guarded([&] {
    std::u16string text;
    HRESULT hr = tables().styles.Next(name != nullptr ? &text : nullptr, masks, record);
    if (name != nullptr && (hr == S_OK || hr == S_FALSE)) {
      *name = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
      if (*name == nullptr) return E_OUTOFMEMORY;
    }
    return hr;
  });
}

HRESULT BookStylesInterface::Skip(INT count) {
  return guarded([&] { return tables().styles.Skip(count); });
}

HRESULT BookStylesInterface::Reset() {
  return guarded([&] { return tables().styles.Reset(); });
}

HRESULT BookStylesInterface::GetDefaultFormat(CellFormat** format) {
  if (format == nullptr) return E_INVALIDARG;
  *format = nullptr;
  return guarded([&] {
    *format = &tables().formats.defaultFormat();
    return S_OK;
  });
}

HRESULT BookStylesInterface::GetNormalName(const WCHAR** name) {
  if (name == nullptr) return E_INVALIDARG;
  *name = kNormalStyleName;
  return S_OK;
}

// --- Number formats -------------------------------------------------------------

NumberFormatRecord* BookNumberFormatsInterface::Register(const WCHAR* text) {
  NumberFormatRecord* record = nullptr;
  guarded([&] {
    record = tables().numberFormats.Register(text);
    return S_OK;
  });
  return record;
}

HRESULT BookNumberFormatsInterface::Delete(const WCHAR* text) {
  return guarded([&] { return tables().numberFormats.Delete(text); });
}

HRESULT BookNumberFormatsInterface::GetCount(INT* count) {
  if (count == nullptr) return E_INVALIDARG;
  return guarded([&] {
    *count = tables().numberFormats.GetCount();
    return S_OK;
  });
}

HRESULT BookNumberFormatsInterface::Next(NumberFormatRecord** record) {
  if (record == nullptr) return E_INVALIDARG;
  *record = nullptr;
  return guarded([&] { return tables().numberFormats.Next(record); });
}

HRESULT BookNumberFormatsInterface::Skip(INT count) {
  return guarded([&] { return tables().numberFormats.Skip(count); });
}

HRESULT BookNumberFormatsInterface::Reset() {
  return guarded([&] { return tables().numberFormats.Reset(); });
}

HRESULT BookNumberFormatsInterface::GetDefault(NumberFormatRecord** record, NumberFormat** compiled) {
  return guarded([&] {
    NumberFormatRecord* standard = tables().numberFormats.defaultRecord();
    if (record != nullptr) *record = standard;
    if (compiled != nullptr) *compiled = standard != nullptr ? standard->compiled : nullptr;
    return S_OK;
  });
}

// --- Palette ----------------------------------------------------------------------

HRESULT BookPaletteInterface::GetCount(INT* count) {
  if (count == nullptr) return E_INVALIDARG;
  return guarded([&] {
    *count = tables().palette.GetCount();
    return S_OK;
  });
}

HRESULT BookPaletteInterface::GetColor(BYTE index, DWORD* color) {
  if (color == nullptr) return E_INVALIDARG;
  return guarded([&] { return tables().palette.GetColor(index, color); });
}

HRESULT BookPaletteInterface::SetColor(BYTE index, DWORD color) {
  return guarded([&] {
    tables().palette.SetColor(index, color);
    return S_OK;
  });
}

HRESULT BookPaletteInterface::GetColors(const DWORD** colors, INT* count) {
  if (colors == nullptr || count == nullptr) return E_INVALIDARG;
  return guarded([&] {
    *colors = tables().palette.colors();
    *count = tables().palette.GetCount();
    return S_OK;
  });
}

HRESULT BookPaletteInterface::SetColors(const DWORD* colors, INT count) {
  return guarded([&] { return tables().palette.SetColors(colors, count); });
}

}  // namespace nyxcore
