#include "formats/xml/value_writers.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "formats/xml/value_text.h"
#include "foundation/number_format_apply.h"
#include "platform/com/bstr.h"
#include "transfer/shared_array.h"

namespace {

// Formats a double with a fixed number of decimals, the whole text (no cut).
void assignFixed(double value, int decimals, ValueText* out) {
  std::array<char, 400> text;
  auto result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
  out->assign(result.ec == std::errc() ? std::string_view(text.data(), result.ptr - text.data()) : "");
}

void assignInteger(long long value, ValueText* out) {
  std::array<char, 24> text;
  auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  out->assign(std::string_view(text.data(), result.ptr - text.data()));
}

void assignHexWord(DWORD word, char* out) {
  static const char kDigits[] = "0123456789abcdef";
  for (int i = 7; i >= 0; --i, word >>= 4) out[i] = kDigits[word & 0xF];
}

const void* pointerOf(const VARIANT* value) {
  return value->vt == VT_I8 ? reinterpret_cast<const void*>(static_cast<intptr_t>(value->llVal)) : nullptr;
}

}  // namespace

HRESULT GetEnumName(const char* const* names, size_t count, int32_t index, const char* fallback, ValueText* out) {
  if (index >= 0 && static_cast<size_t>(index) < count) {
    out->assign(names[index]);
    return S_OK;
  }
  out->assign(fallback != nullptr ? fallback : (count > 0 ? names[0] : ""));
  return S_FALSE;
}

HRESULT FindEnumName(const EnumPair* pairs, size_t count, int32_t value, const char* fallback, ValueText* out) {
  for (size_t i = 0; i < count; ++i) {
    if (pairs[i].value == value) {
      out->assign(pairs[i].name);
      return S_OK;
    }
  }
  out->assign(fallback != nullptr ? fallback : (count > 0 ? pairs[0].name : ""));
  return S_FALSE;
}

void FormatIdentifier(int32_t id, const char* prefix, ValueText* out) {
  if (id == -1) {
    out->assign("none");
    return;
  }
  std::array<char, 32> text;
  const size_t prefixLength = std::min(std::strlen(prefix), size_t{16});
  std::memcpy(text.data(), prefix, prefixLength);
  auto result = std::to_chars(text.data() + prefixLength, text.data() + text.size(), id);
  out->assign(std::string_view(text.data(), result.ptr - text.data()));
}

void HexEncode(const BYTE* bytes, size_t count, char* out) {
  static const char kDigits[] = "0123456789ABCDEF";
  for (size_t i = 0; i < count; ++i) {
    *out++ = kDigits[bytes[i] >> 4];
    *out++ = kDigits[bytes[i] & 0xF];
  }
}

HRESULT IntegerValue(WriterContext*, const VARIANT* value, ValueText* out) {
  assignInteger(value->lVal, out);
  return S_OK;
}

HRESULT NumberValue(WriterContext*, const VARIANT* value, ValueText* out) {
  assignFixed(value->dblVal, 6, out);
  return S_OK;
}

HRESULT BooleanValue(WriterContext*, const VARIANT* value, ValueText* out) {
  // A VT_BOOL carries only 16 bits; the rest of the word is not its own.
  const bool set = value->vt == VT_BOOL ? value->boolVal != 0 : value->lVal != 0;
  out->assign(set ? "true" : "false");
  return S_OK;
}

HRESULT ToggleValue(WriterContext* context, const VARIANT* value, ValueText* out) {
  // Character toggles also carry 0x80 (off) and 0x81 (on).
  VARIANT copy = *value;
  if (value->vt != VT_BOOL) {
    if (copy.lVal == 0x80) copy.lVal = 0;
    if (copy.lVal == 0x81) copy.lVal = 1;
  }
  return BooleanValue(context, &copy, out);
}

HRESULT TextValue(WriterContext*, const VARIANT* value, ValueText* out) {
  if (value->vt != VT_BSTR) return E_FAIL;
  out->assignUtf16(value->bstrVal, value->bstrVal != nullptr ? SysStringLen(value->bstrVal) : 0);
  return S_OK;
}

HRESULT DateTimeValue(WriterContext*, const VARIANT* value, ValueText* out) {
  // Only a date or a serial number is a date; other values would be read as
  // the bits of a pointer.
  if (value->vt != VT_DATE && value->vt != VT_R8) return E_FAIL;
  VARIANT date;
  VariantInit(&date);
  date.vt = VT_DATE;
  date.date = value->dblVal;
  BSTR text = nullptr;
  HRESULT hr = _XNFFormat(&date, u"yyyy-mm-dd!THH:mm:ss;@", &text, nullptr);
  if (FAILED(hr)) return hr;
  out->assignUtf16(text, SysStringLen(text));
  SysFreeString(text);
  return hr;
}

HRESULT ColourValue(WriterContext*, const VARIANT* value, ValueText* out) {
  char text[9] = {'#'};
  assignHexWord(static_cast<DWORD>(value->lVal), text + 1);
  out->assign(std::string_view(text, 9));
  return S_OK;
}

HRESULT Fixed16Value(WriterContext*, const VARIANT* value, ValueText* out) {
  assignFixed(value->lVal * (1.0 / 65536.0), 6, out);
  return S_OK;
}

HRESULT HundredthsValue(WriterContext*, const VARIANT* value, ValueText* out) {
  // Divided in double precision, so that the text reads back as the value.
  assignFixed(value->lVal / 100.0, 5, out);
  return S_OK;
}

HRESULT FontSizeValue(WriterContext*, const VARIANT* value, ValueText* out) {
  assignFixed(value->lVal * 0.05, 1, out);
  return S_OK;
}

HRESULT PointListValue(WriterContext*, const VARIANT* value, ValueText* out) {
  const BYTE* data = nullptr;
  size_t count = 0;
  if (value->vt == VT_BSTR) {
    // The string's characters hold the point pairs as raw bytes.
    data = reinterpret_cast<const BYTE*>(value->bstrVal);
    count = value->bstrVal != nullptr ? SysStringLen(value->bstrVal) / 4 : 0;
  } else if (value->vt == VT_I8) {
    const SharedArray* array = SharedArray::fromVariant(value);
    if (array != nullptr) {
      data = array->data();
      count = array->length / 8;
    }
  } else {
    return E_FAIL;
  }
  std::string& text = out->text();
  text.clear();
  if (count == 0) return S_FALSE;
  out->reserve(count * 32);
  for (size_t i = 0; i < count; ++i) {
    int32_t point[2];
    std::memcpy(point, data + i * 8, 8);
    char item[32];
    int length = std::snprintf(item, sizeof item, i == 0 ? "(%d,%d)" : ",(%d,%d)", point[0], point[1]);
    text.append(item, length);
  }
  return S_OK;
}

HRESULT SegmentListValue(WriterContext*, const VARIANT* value, ValueText* out) {
  if (value->vt != VT_I8) return E_UNEXPECTED;
  SharedArray* array = SharedArray::fromVariant(value);
  std::string& text = out->text();
  text.clear();
  if (array == nullptr) return S_FALSE;
  // The producer handed this writer one reference.
  const ULONG length = array->length;
  out->reserve(size_t{length} * 4);
  for (ULONG i = 0; i < length; ++i) {
    if (i != 0) text.push_back(',');
    std::array<char, 4> item;
    auto result = std::to_chars(item.data(), item.data() + item.size(), unsigned{array->data()[i]});
    text.append(item.data(), result.ptr);
  }
  array->release();
  return length == 0 ? S_FALSE : S_OK;
}

HRESULT GradientStopListValue(WriterContext*, const VARIANT* value, ValueText* out) {
  if (value->vt != VT_I8) return E_UNEXPECTED;
  const SharedArray* array = SharedArray::fromVariant(value);
  std::string& text = out->text();
  text.clear();
  const size_t count = array != nullptr ? array->length / 8 : 0;
  out->reserve(count * 32);
  for (size_t i = 0; i < count; ++i) {
    DWORD colour;
    int32_t position;
    std::memcpy(&colour, array->data() + i * 8, 4);
    std::memcpy(&position, array->data() + i * 8 + 4, 4);
    char item[32];
    int length = std::snprintf(item, sizeof item, "%d #%08x;", position, colour);
    text.append(item, length);
  }
  return S_OK;
}

HRESULT FontSignatureValue(WriterContext*, const VARIANT* value, ValueText* out) {
  const void* pointer = pointerOf(value);
  if (pointer == nullptr) return E_FAIL;
  DWORD words[6];
  std::memcpy(words, pointer, sizeof words);
  char text[48];
  for (int i = 0; i < 6; ++i) assignHexWord(words[i], text + i * 8);
  out->assign(std::string_view(text, sizeof text));
  return S_OK;
}

HRESULT PanoseValue(WriterContext*, const VARIANT* value, ValueText* out) {
  const auto* bytes = static_cast<const BYTE*>(pointerOf(value));
  if (bytes == nullptr) return E_FAIL;
  static const char kDigits[] = "0123456789abcdef";
  char text[20];
  for (int i = 0; i < 10; ++i) {
    text[i * 2] = kDigits[bytes[i] >> 4];
    text[i * 2 + 1] = kDigits[bytes[i] & 0xF];
  }
  out->assign(std::string_view(text, sizeof text));
  return S_OK;
}

HRESULT StyleIdValue(WriterContext*, const VARIANT* value, ValueText* out) {
  const int32_t id = value->lVal;
  if (id == 4094) {
    out->assign("user");
  } else if (id >= 0 && id <= 90) {
    out->assign(kBuiltinStyleNames[id]);
  } else {
    char text[24];
    int length = std::snprintf(text, sizeof text, "sti%d", id);
    out->assign(std::string_view(text, length));
  }
  return S_OK;
}

HRESULT LineSpacingAmountValue(WriterContext* context, const VARIANT* value, ValueText* out) {
  VARIANT* rule = nullptr;
  if (context == nullptr || context->list == nullptr || context->list->Find(kAttributeLineSpacingRule, &rule) < 0 ||
      rule == nullptr || rule->vt != VT_I4)
    return E_FAIL;
  return rule->lVal == kLineSpacingMultiple ? HundredthsValue(context, value, out) : IntegerValue(context, value, out);
}

HRESULT VariantValue(WriterContext* context, const VARIANT* value, ValueText* out) {
  switch (value->vt) {
    case VT_I4:
      return IntegerValue(context, value, out);
    case VT_R8:
      return NumberValue(context, value, out);
    case VT_DATE:
      return DateTimeValue(context, value, out);
    case VT_BSTR:
      return TextValue(context, value, out);
    case VT_BOOL:
      return BooleanValue(context, value, out);
    default:
      return E_FAIL;
  }
}

HRESULT EmptyValue(WriterContext*, const VARIANT*, ValueText* out) {
  out->clear();
  return S_OK;
}

const char* const kBuiltinStyleNames[91] = {
    "Normal", "Heading 1", "Heading 2", "Heading 3", "Heading 4", "Heading 5", "Heading 6", "Heading 7", "Heading 8",
    "Heading 9", "Index 1", "Index 2", "Index 3", "Index 4", "Index 5", "Index 6", "Index 7", "Index 8", "Index 9",
    "TOC 1", "TOC 2", "TOC 3", "TOC 4", "TOC 5", "TOC 6", "TOC 7", "TOC 8", "TOC 9", "Normal Indent",
    "Footnote Text", "Annotation Text", "Header", "Footer", "Index Heading", "Caption", "Table of Figures",
    "Envelope Address", "Envelope Return", "Footnote Reference", "Annotation Reference", "Line Number",
    "Page Number", "Endnote Reference", "Endnote Text", "Table of Authorities", "Macro Text", "TOA Heading", "List",
    "List 2", "List 3", "List 4", "List 5", "List Bullet", "List Bullet 2", "List Bullet 3", "List Bullet 4",
    "List Bullet 5", "List Number", "List Number 2", "List Number 3", "List Number 4", "List Number 5", "Title",
    "Closing", "Signature", "Default Paragraph Font", "Body Text", "Body Text Indent", "List Continue",
    "List Continue 2", "List Continue 3", "List Continue 4", "List Continue 5", "Message Header", "Subtitle",
    "Salutation", "Date", "Body Text First Indent", "Body Text First Indent 2", "Note Heading", "Body Text 2",
    "Body Text 3", "Body Text Indent 2", "Body Text Indent 3", "Block Text", "Hyperlink", "Followed Hyperlink",
    "Strong", "Emphasis", "Document Map", "Plain Text"};

const EnumPair kCustomMetaTypes[5] = {
    {VT_I4, "int"}, {VT_R8, "double"}, {VT_DATE, "datetime"}, {VT_BSTR, "string"}, {VT_BOOL, "boolean"}};
