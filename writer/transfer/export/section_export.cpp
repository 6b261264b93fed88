// The section family: a section's property set as "text:sect" attributes.

#include <algorithm>

#include "writer/transfer/export/property_export.h"

using namespace property_export;

namespace {

// The columns record: count byte at 0, equal-width byte at 1, 44 spaces at 2,
// 44 widths at 90, separator flag at 180.
constexpr size_t kColumnSpacesOffset = 2;
constexpr size_t kColumnWidthsOffset = 90;
constexpr size_t kColumnSeparatorOffset = 180;
constexpr LONG kMaxColumns = 44;

void margins(const ConversionRecord& record) {
  LazyNested nested(record, record.target, 0x01000040);  // "office:page-margin"
  struct Side {
    DWORD index, id;
  };
  static constexpr Side kSides[] = {{15, 0x01000041}, {13, 0x01000043}, {16, 0x01000042}, {14, 0x01000044}};
  LONG v;
  for (const Side& side : kSides)
    if (record.value(side.index, &v)) nested.get()->addI4(side.id, v);
}

void page(const ConversionRecord& record) {
  LazyNested nested(record, record.target, 0x0100003D);  // "office:page"
  LONG v;
  if (record.value(11, &v)) nested.get()->addI4(0x0100003E, v);  // "office:width"
  if (record.value(12, &v)) nested.get()->addI4(0x0100003F, v);  // "office:height"
}

void startKind(const ConversionRecord& record) {
  LONG v;
  if (!record.value(8, &v)) return;
  record.target->addI4(kGenericType, v == 0 || v == 1 || v == 3 || v == 4 ? v : 2);
}

void flowDirection(const ConversionRecord& record) {
  LONG v;
  if (!record.value(9, &v)) return;
  LONG mapped = v == 3 ? 2 : v == 5 ? 3 : v == 8 ? 4 : v == 13 ? 1 : 0;
  record.target->addI4(0x03020017, mapped);  // "text:text-flow-direction"
}

void gutter(const ConversionRecord& record) {
  ExportAttrList* nested = nestedList(record, record.target, 0x03020010);  // "text:gutter"
  LONG v;
  if (record.value(17, &v)) nested->addI4(0x03FF0010, v);            // "text:distance"
  if (record.value(18, &v)) nested->addI4(0x03FF000E, v != 0 ? 0 : 1);  // "text:position"
}

void headerFooter(const ConversionRecord& record) {
  LONG v;
  if (record.value(19, &v)) nestedList(record, record.target, 0x0302002F)->addI4(0x03FF0010, v);  // "text:header-pos"
  if (record.value(20, &v)) nestedList(record, record.target, 0x03020030)->addI4(0x03FF0010, v);  // "text:footer-pos"
}

void layoutGrid(const ConversionRecord& record) {
  ExportAttrList* nested = nestedList(record, record.target, 0x03020018);  // "text:layout-grid"
  LONG v;
  if (record.value(28, &v)) nested->addI4(0x0302001B, v == 0 ? 0 : v == 3 ? 1 : v == 7 ? 3 : 2);  // "text:mode"
  if (record.value(29, &v)) nested->addI4(0x03FF0011, v);  // "text:width"
  if (record.value(30, &v)) nested->addI4(0x03FF0012, v);  // "text:height"
}

void columns(const ConversionRecord& record) {
  ExportAttrList* nested = nestedList(record, record.target, 0x0302001C);  // "text:columns"
  const AttrValue* slot = record.present(21);
  const auto* bytes = slot != nullptr ? reinterpret_cast<const BYTE*>(*slot) : nullptr;
  if (bytes == nullptr) return;
  // The count byte goes up to 255; the record holds room for 44 columns.
  const LONG count = std::min<LONG>(bytes[0], kMaxColumns);
  if (readI32(bytes + kColumnSeparatorOffset) != 0) nested->addI4(0x0302001E, 1);  // "text:sep"
  nested->addI4(0x03020021, count);                                                 // "text:count"
  constexpr DWORD kColumn = 0x03020022, kWidth = 0x03020030, kSpace = 0x03FF0013;
  if (bytes[1] != 0) {
    nested->addI4(0x0302001D, 1);  // "text:equal-width"
    nestedList(record, nested, kColumn)->addI4(kSpace, readI16(bytes + kColumnSpacesOffset));
    return;
  }
  nested->addI4(0x0302001D, 0);
  for (LONG i = 0; i < count; ++i) {
    ExportAttrList* column = nestedList(record, nested, kColumn);
    column->addI4(kWidth, readI16(bytes + kColumnWidthsOffset + 2 * i));
    if (i + 1 < count) column->addI4(kSpace, readI16(bytes + kColumnSpacesOffset + 2 * i));
  }
}

void footnotes(const ConversionRecord& record) {
  ExportAttrList* nested = nestedList(record, record.target, 0x0302000B);  // "text:footnote-setting"
  LONG v;
  if (record.value(31, &v)) nested->addI4(0x03FF000E, v == 1 ? 2 : 1);  // "text:position"
  if (record.value(33, &v)) nested->addI4(0x03FF000D, v);               // "text:start"
  if (record.value(34, &v)) nested->addI4(0x03FF000F, v);               // "text:restart"
  if (record.value(32, &v)) nested->addI4(kGenericFormat, v);
}

void endnotes(const ConversionRecord& record) {
  ExportAttrList* nested = nestedList(record, record.target, 0x0302000C);  // "text:endnote-setting"
  LONG v;
  if (record.value(35, &v)) nested->addI4(0x03FF000E, v != 0 ? 3 : 0);
  if (record.value(37, &v)) nested->addI4(0x03FF000D, v);
  if (record.value(38, &v)) nested->addI4(0x03FF000F, v);
  if (record.value(36, &v)) nested->addI4(kGenericFormat, v);
}

// The separator between chapter and page number, matched ignoring case.
LONG chapterSeparator(const char16_t* text) {
  if (text == nullptr) return 0;
  static constexpr const char16_t* kSeparators[] = {u"_", u"\u3002", u"\uFF1A", u"\u2014", u"\u2014\u2014"};
  auto fold = [](char16_t c) -> char16_t { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  for (LONG code = 0; code < 5; ++code) {
    const char16_t* a = text;
    const char16_t* b = kSeparators[code];
    while (*a != 0 && *b != 0 && fold(*a) == fold(*b)) ++a, ++b;
    if (*a == 0 && *b == 0) return code;
  }
  return 0;
}

void pageNumbers(const ConversionRecord& record) {
  ExportAttrList* nested = nestedList(record, record.target, 0x03020024);  // "text:page-num"
  LONG v;
  if (record.value(39, &v)) nested->addI4(0x03020026, v);         // "text:format"
  if (record.value(42, &v)) nested->addI4(0x03FF000D, v);         // "text:start"
  if (record.value(43, &v)) nested->addI4(0x03FF000F, v == 0 ? 1 : 0);  // "text:restart"
  if (const AttrValue* slot = record.present(47))
    nested->addI4(0x03020028, chapterSeparator(reinterpret_cast<const char16_t*>(*slot)));  // "text:chapter-sep"
}

template <DWORD kIndex, DWORD kId>
void single(const ConversionRecord& record) {
  LONG v;
  if (record.value(kIndex, &v)) record.target->addI4(kId, v);
}

void orientation(const ConversionRecord& record) {
  LONG v;
  if (record.value(50, &v)) record.target->addI4(0x01000045, v == 1 ? 2 : 1);  // "office:print-orientation"
}

constexpr PropertyConverter kConverters[14] = {
    &margins,   &page,     &startKind,   &flowDirection,
    &gutter,    &headerFooter, &layoutGrid, &columns,
    &footnotes, &endnotes, &pageNumbers,
    &single<49, 0x03020016>,  // "text:different-odd-even"
    &single<48, 0x03020015>,  // "text:different-first"
    &orientation,
};

constexpr signed char kConverterOfIndex[51] = {
    -1, -1, -1, -1, -1, -1, -1, -1,  // 0-7
    2,  3,  -1, 1,  1,  0,  0,  0,   // 8-15
    0,  4,  4,  5,  5,  7,  -1, -1,  // 16-23
    -1, -1, -1, -1, 6,  6,  6,  8,   // 24-31
    8,  8,  8,  9,  9,  9,  9,  10,  // 32-39
    10, 10, 10, 10, 10, 10, 10, 10,  // 40-47
    12, 11, 13,                      // 48-50
};

}  // namespace

const PropertyFamily kSectionFamily = {kConverterOfIndex, 51, kConverters, 14};
