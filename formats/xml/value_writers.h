#pragma once

// The value writers: each turns one attribute's VARIANT into the text that
// stands between the quotes of an XML attribute or inside a simple property
// element, leaving it in the writer's ValueText. Pointers (shared arrays,
// font signature, PANOSE bytes) travel as VT_I8, interfaces as VT_UNKNOWN or
// VT_I8.

#include <cstddef>
#include <span>

#include "formats/xml/vocabulary.h"

struct EnumPair {
  int32_t value;
  const char* name;
};

// names[index] with S_OK, else the fallback (the first name when null) with
// S_FALSE.
HRESULT GetEnumName(const char* const* names, size_t count, int32_t index, const char* fallback, ValueText* out);
// The name of the first pair with the value with S_OK, else the fallback
// (the first pair's name when null) with S_FALSE.
HRESULT FindEnumName(const EnumPair* pairs, size_t count, int32_t value, const char* fallback, ValueText* out);
// "none" for -1, else the prefix and the decimal id ("U12", "SP-3").
void FormatIdentifier(int32_t id, const char* prefix, ValueText* out);
// Two upper-case hex digits per byte, high nibble first, appended to out
// (which needs room for 2 * count characters).
void HexEncode(const BYTE* bytes, size_t count, char* out);

HRESULT IntegerValue(WriterContext*, const VARIANT* value, ValueText* out);
HRESULT NumberValue(WriterContext*, const VARIANT* value, ValueText* out);
HRESULT BooleanValue(WriterContext*, const VARIANT* value, ValueText* out);
HRESULT ToggleValue(WriterContext*, const VARIANT* value, ValueText* out);
HRESULT TextValue(WriterContext*, const VARIANT* value, ValueText* out);
HRESULT DateTimeValue(WriterContext*, const VARIANT* value, ValueText* out);
HRESULT ColourValue(WriterContext*, const VARIANT* value, ValueText* out);
HRESULT Fixed16Value(WriterContext*, const VARIANT* value, ValueText* out);
HRESULT HundredthsValue(WriterContext*, const VARIANT* value, ValueText* out);
HRESULT FontSizeValue(WriterContext*, const VARIANT* value, ValueText* out);
HRESULT PointListValue(WriterContext*, const VARIANT* value, ValueText* out);
HRESULT SegmentListValue(WriterContext*, const VARIANT* value, ValueText* out);
HRESULT GradientStopListValue(WriterContext*, const VARIANT* value, ValueText* out);
HRESULT FontSignatureValue(WriterContext*, const VARIANT* value, ValueText* out);
HRESULT PanoseValue(WriterContext*, const VARIANT* value, ValueText* out);
HRESULT StyleIdValue(WriterContext*, const VARIANT* value, ValueText* out);
HRESULT LineSpacingAmountValue(WriterContext* context, const VARIANT* value, ValueText* out);
HRESULT VariantValue(WriterContext*, const VARIANT* value, ValueText* out);
HRESULT EmptyValue(WriterContext*, const VARIANT* value, ValueText* out);

// Identifier prefixes: users, change infos, fonts, paragraph, character and
// table styles, lists, hyperlinks and their infos, annotation ranges and
// annotations, ranges, shapes, rules, media and OLE data.
inline constexpr char kPrefixU[] = "U";
inline constexpr char kPrefixCI[] = "CI";
inline constexpr char kPrefixF[] = "F";
inline constexpr char kPrefixP[] = "P";
inline constexpr char kPrefixS[] = "S";
inline constexpr char kPrefixT[] = "T";
inline constexpr char kPrefixL[] = "L";
inline constexpr char kPrefixH[] = "H";
inline constexpr char kPrefixHI[] = "HI";
inline constexpr char kPrefixA[] = "A";
inline constexpr char kPrefixAI[] = "AI";
inline constexpr char kPrefixRG[] = "RG";
inline constexpr char kPrefixSP[] = "SP";
inline constexpr char kPrefixRU[] = "RU";
inline constexpr char kPrefixMI[] = "MI";
inline constexpr char kPrefixMO[] = "MO";

// IdentifierValue<kPrefixU> and so on: the identifier of an object of the
// kind the prefix names.
template <const char* Prefix>
HRESULT IdentifierValue(WriterContext*, const VARIANT* value, ValueText* out) {
  FormatIdentifier(value->lVal, Prefix, out);
  return S_OK;
}

// Writers over an enumeration: by index into a name array, or by search of
// value and name pairs.
template <const char* const* Names, size_t Count>
HRESULT IndexedEnumValue(WriterContext*, const VARIANT* value, ValueText* out) {
  return GetEnumName(Names, Count, value->lVal, nullptr, out);
}
template <const EnumPair* Pairs, size_t Count>
HRESULT SearchedEnumValue(WriterContext*, const VARIANT* value, ValueText* out) {
  return FindEnumName(Pairs, Count, value->lVal, nullptr, out);
}

// An enumeration with the name it writes for a value outside it (null: the
// table's first name): a name array indexed by the value, or a search table
// of value and name pairs.
struct NameArray {
  std::span<const char* const> names;
  const char* fallback;
};
struct SearchTable {
  std::span<const EnumPair> pairs;
  const char* fallback;
};
template <const NameArray& Table>
HRESULT NameArrayValue(WriterContext*, const VARIANT* value, ValueText* out) {
  return GetEnumName(Table.names.data(), Table.names.size(), value->lVal, Table.fallback, out);
}
template <const SearchTable& Table>
HRESULT SearchTableValue(WriterContext*, const VARIANT* value, ValueText* out) {
  return FindEnumName(Table.pairs.data(), Table.pairs.size(), value->lVal, Table.fallback, out);
}

// The content of "office:image" (an IQGlobalMemBlob) and of "office:oledata"
// (an IQOleStorageData saved into a new compound file), as upper-case hex.
HRESULT ImageContent(WriterContext*, OutputBuffer* out, const VARIANT* value);
HRESULT OleDataContent(WriterContext*, OutputBuffer* out, const VARIANT* value);

// The built-in paragraph and character style names of style ids 0 to 90.
extern const char* const kBuiltinStyleNames[91];
// The names of the custom property types by VARIANT type code.
extern const EnumPair kCustomMetaTypes[5];

inline constexpr DWORD kAttributeLineSpacingRule = 0x03FF0014;
inline constexpr int32_t kLineSpacingMultiple = 2;
