// List number text: placeholders of a level's text replaced by the counters
// of the levels they stand for, each formatted through the foundation's
// number formatter with a "[dbnum…]" picture from the style table.

#include <map>
#include <string>

#include "foundation/number_format_apply.h"
#include "writer/layout_lists.h"

namespace {

constexpr LONG kBulletStyle = 23;
constexpr WORD kNoNumberText = 0x0400;
constexpr WORD kDashedFlags = 0xC000;

// Codes 0 to 60; every code from 9 to 59 not listed otherwise is 0x4001.
constexpr WORD kStyleFlags[61] = {
    0x0000, 0x0004, 0x0005, 0x0006, 0x0007, 0x0008, 0x000A, 0x0009, 0x000B, 0x4001,  // 0-9
    0x4001, 0x4001, 0x4001, 0x4001, 0x0003, 0x0000, 0x4001, 0x4001, 0x0010, 0x0003,  // 10-19
    0x4001, 0x4001, 0x1000, 0x0400, 0x4001, 0x4001, 0x000E, 0x000F, 0x0010, 0x0011,  // 20-29
    0x000C, 0x000D, 0x4001, 0x0001, 0x0002, 0x0002, 0x0002, 0x4001, 0x0002, 0x4001,  // 30-39
    0x4001, 0x4001, 0x4001, 0x4001, 0x4001, 0x4001, 0x0000, 0x4001, 0x0000, 0x4001,  // 40-49
    0x4001, 0x4001, 0x4001, 0x4001, 0x4001, 0x4001, 0x4001, 0xC000, 0x4001, 0x4001,  // 50-59
    0xEFFF,                                                                          // 60
};

// Appends counter formatted in the style's picture; the formatter's error.
HRESULT appendCounter(std::u16string& result, unsigned counter, WORD flags) {
  BSTR picture = nullptr;
  HRESULT hr = BuildDbNumFormat(flags, &picture);
  if (FAILED(hr)) return hr;
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_UI4;
  value.ulVal = counter;
  BSTR text = nullptr;
  hr = _XNFFormat(&value, picture, &text, nullptr);
  SysFreeString(picture);
  if (FAILED(hr)) {
    SysFreeString(text);
    return hr;
  }
  if (text) result.append(reinterpret_cast<const char16_t*>(text), SysStringLen(text));
  SysFreeString(text);
  return S_OK;
}

}  // namespace

WORD GetNumberStyleFlags(int styleCode) {
  if (styleCode < 0 || styleCode > 60) return 0;
  return kStyleFlags[styleCode];
}

HRESULT BuildDbNumFormat(WORD flags, BSTR* picture) {
  if (!picture) return E_POINTER;
  const bool dashed = flags == kDashedFlags;
  std::string text = "[dbnum" + std::to_string(flags & 0x3FF) + "]";
  if (dashed) text += "- ";
  text += '#';
  text.append((flags >> 11) & 7, '0');
  if (dashed) text += " -";
  const std::u16string wide(text.begin(), text.end());
  *picture = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(wide.data()), static_cast<UINT>(wide.size()));
  return *picture ? S_OK : E_OUTOFMEMORY;
}

HRESULT BuildListNumberText(const ListLevelRecord* levels, int levelCount, const unsigned* counters, unsigned level,
                            BSTR* out) {
  if (!levels || !counters || !out) return E_FAIL;
  *out = nullptr;
  if (levelCount <= 0 || level >= static_cast<unsigned>(levelCount) || level >= kListLevelCount)
    return E_INVALIDARG;
  const ListLevelRecord& record = levels[level];
  const size_t length = record.text ? SysStringLen(record.text) : 0;
  const auto* text = reinterpret_cast<const char16_t*>(record.text);

  // Placeholder positions come from files: one beyond the text's end + 1
  // would read outside it and is skipped.
  std::map<size_t, unsigned> placeholders;
  for (unsigned i = 0; i <= level; ++i) {
    const size_t position = record.placeholders[i];
    if (position != 0 && position <= length + 1) placeholders[position] = i;
  }

  std::u16string result;
  size_t consumed = 0;
  for (const auto& [position, i] : placeholders) {
    if (position < consumed + 1) continue;
    result.append(text + consumed, position - consumed - 1);
    const LONG style = ListLevelStyle(levels[i]);
    if (style == kBulletStyle) {
      // An empty bullet text contributes nothing.
      if (levels[i].text && SysStringLen(levels[i].text) > 0) result += static_cast<char16_t>(levels[i].text[0]);
    } else {
      const WORD flags = GetNumberStyleFlags(static_cast<int>(style));
      if (!(flags & kNoNumberText)) {
        HRESULT hr = appendCounter(result, counters[i], flags);
        if (FAILED(hr)) return hr;
      }
    }
    consumed = position;
  }
  if (consumed < length) result.append(text + consumed, length - consumed);
  *out = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(result.data()), static_cast<UINT>(result.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}
