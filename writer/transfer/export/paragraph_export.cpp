// The paragraph family: a paragraph's, a paragraph style's or a
// formatting-only export's paragraph property set as paragraph attributes.

#include <algorithm>

#include "writer/transfer/export/property_export.h"

using namespace property_export;

namespace {

// Indents and spacing: bit 31 marks an absolute length in the low 30 bits
// (signed); without it the value is relative to the character size and is
// written × 100. For spacing, bit 30 ("automatic") wins over both.
constexpr DWORD kAbsoluteBit = 0x80000000;
constexpr DWORD kAutoBit = 0x40000000;

LONG absoluteLength(LONG value) { return static_cast<LONG>(static_cast<DWORD>(value) << 2) >> 2; }

// The tab-stop record: count at 4, positions at 6, one 6-byte record each at 134.
constexpr size_t kTabCountOffset = 4;
constexpr size_t kTabPositionsOffset = 6;
constexpr size_t kTabRecordsOffset = 134;
constexpr LONG kMaxTabs = 64;

template <DWORD kIndex, DWORD kId>
void single(const ConversionRecord& record) {
  LONG v;
  if (record.value(kIndex, &v)) record.target->addI4(kId, v);
}

void indent(const ConversionRecord& record) {
  struct Side {
    DWORD index, absoluteId, relativeId;
  };
  static constexpr Side kSides[] = {
      {8, 0x03FF0015, 0x03FF0016},   // "text:left", "text:left-relative"
      {20, 0x03FF0017, 0x03FF0018},  // "text:rigth", "text:right-relative"
      {25, 0x03FF0019, 0x03FF001A},  // "text:first-line", "text:first-line-relative"
  };
  LazyNested nested(record, record.target, 0x03FF001C);  // "text:indent"
  for (const Side& side : kSides) {
    LONG v;
    if (!record.value(side.index, &v)) continue;
    if (static_cast<DWORD>(v) & kAbsoluteBit)
      nested.get()->addI4(side.absoluteId, absoluteLength(v));
    else
      nested.get()->addI4(side.relativeId, v * 100);
  }
}

void lineSpacing(const ConversionRecord& record) {
  LONG v;
  if (!record.value(9, &v)) return;
  const DWORD u = static_cast<DWORD>(v);
  ExportAttrList* nested = nestedList(record, record.target, 0x03030045);  // "text:line-spacing"
  if (u & 2) {
    nested->addI4(0x03FF0014, (u >> 2) & 1);                   // "text:type"
    nested->addI4(0x03FF003D, static_cast<LONG>(u >> 3));     // "text:value"
  } else {
    nested->addI4(0x03FF0014, 2);
    nested->addI4(0x03FF003D, static_cast<LONG>(u / 8) * 100);
  }
}

void paraSpacing(const ConversionRecord& record) {
  struct Side {
    DWORD index, autoId, absoluteId, relativeId;
  };
  static constexpr Side kSides[] = {
      {10, 0x03FF003A, 0x03FF0030, 0x03FF0038},  // before
      {11, 0x03FF003B, 0x03FF0031, 0x03FF0039},  // after
  };
  LazyNested nested(record, record.target, 0x03030073);  // "text:para-spacing"
  LONG v;
  for (const Side& side : kSides) {
    if (!record.value(side.index, &v)) continue;
    const DWORD u = static_cast<DWORD>(v);
    if (u & kAutoBit)
      nested.get()->addI4(side.autoId, 1);
    else if (u & kAbsoluteBit)
      nested.get()->addI4(side.absoluteId, absoluteLength(v));
    else
      nested.get()->addI4(side.relativeId, v * 100);
  }
  if (record.value(39, &v)) nested.get()->addI4(0x03FF003C, v);  // "text:context"
}

void align(const ConversionRecord& record) {
  LazyNested nested(record, record.target, 0x03030071);  // "text:align"
  LONG v;
  if (record.value(12, &v)) {
    LONG mapped = v == 1 ? 0 : v == 2 ? 1 : v == 3 ? 2 : v == 5 ? 4 : 3;
    nested.get()->addI4(0x03FF002A, mapped);  // "text:horizontal-align"
  }
  if (record.value(27, &v)) {
    LONG mapped = v == 1 ? 0 : v == 2 ? 1 : v == 3 ? 3 : v == 4 ? 2 : 4;
    nested.get()->addI4(0x0303003D, mapped);  // "text:text-align"
  }
}

void tabLeader(DWORD flags, LONG leader, char16_t text[2]) {
  text[1] = 0;
  if (flags & 0x80) {
    text[0] = static_cast<char16_t>(static_cast<DWORD>(leader) & 0xFFFF);
    return;
  }
  static constexpr char16_t kLeaders[] = {0, u'.', u'-', u'_', u'_', 0x00B7};
  text[0] = leader >= 0 && leader < 6 ? kLeaders[leader] : u'.';
}

void tabs(const ConversionRecord& record) {
  ExportAttrList* nested = nestedList(record, record.target, 0x0303005A);  // "text:tabs"
  const AttrValue* slot = record.present(15);
  const auto* bytes = slot != nullptr ? reinterpret_cast<const BYTE*>(*slot) : nullptr;
  if (bytes == nullptr) return;
  // The count is a signed 16-bit number; the record holds room for 64.
  const LONG count = std::clamp<LONG>(readI16(bytes + kTabCountOffset), 0, kMaxTabs);
  for (LONG i = 0; i < count; ++i) {
    const BYTE* stop = bytes + kTabRecordsOffset + 6 * i;
    const DWORD flags = readU16(stop);
    const LONG leader = static_cast<LONG>(static_cast<DWORD>(readI32(stop + 2)) << 8) >> 8;
    const DWORD kind = flags & 0x3F;
    ExportAttrList* tab = nestedList(record, nested, 0x0303005B);                  // "text:tab"
    tab->addI4(0x03FF000E, readI16(bytes + kTabPositionsOffset + 2 * i));           // "text:position"
    tab->addI4(0x03FF0014, kind >= 1 && kind <= 4 ? static_cast<LONG>(kind) : 0);  // "text:type"
    if (flags & 0x40) {
      char16_t text[2];
      tabLeader(flags, leader, text);
      tab->addText(0x0303005C, text);  // "text:leader"
    }
  }
}

template <DWORD kIndex, DWORD kId>
void inverted(const ConversionRecord& record) {
  LONG v;
  if (record.value(kIndex, &v)) record.target->addI4(kId, v == 0 ? 1 : 0);
}

void listInfo(const ConversionRecord& record) {
  LONG id, number;
  if (!record.value(36, &id) || id == 0 || !record.numbering->listNumber(id, &number)) return;
  ExportAttrList* nested = nestedList(record, record.target, 0x0303006C);  // "text:list-info"
  nested->addI4(kGenericId, number);
  LONG v;
  if (record.value(37, &v)) nested->addI4(0x0303006E, v);  // "text:list-level"
  if (record.value(38, &v) && v != -1) {
    nested->addI4(0x03FF000F, 1);                    // "text:restart"
    if (v != -2) nested->addI4(0x03FF000D, v);       // "text:start"
  }
}

void borders(const ConversionRecord& record) {
  struct Side {
    DWORD index, id;
  };
  static constexpr Side kSides[] = {
      {51, 0x01000048},  // "office:border-top"
      {53, 0x01000049},  // "office:border-left"
      {52, 0x0100004B},  // "office:border-bottom"
      {54, 0x0100004A},  // "office:border-right"
      {55, 0x0100004F},  // "office:border-between"
  };
  ExportAttrList* nested = nestedList(record, record.target, 0x01000046);  // "office:borders"
  for (const Side& side : kSides) {
    const AttrValue* slot = record.present(side.index);
    const auto* bytes = slot != nullptr ? reinterpret_cast<const BYTE*>(*slot) : nullptr;
    if (bytes == nullptr) continue;
    ExportAttrList* border = nestedList(record, nested, side.id);
    border->addI4(0x01FF0001, readI32(bytes));                     // "office:width"
    border->addI4(0x0100004E, readU16(bytes + 12));                // "office:space"
    border->addI4(kGenericType, borderStyleMap(readI32(bytes + 4)));
    border->addI4(0x0100004C, exportColour(readI32(bytes + 8)));  // "office:color"
  }
}

void fill(const ConversionRecord& record) { convertFill(record, 50, 48, 49); }

constexpr PropertyConverter kConverters[24] = {
    &convertStyle,
    &indent,
    &lineSpacing,
    &paraSpacing,
    &align,
    &single<13, 0x03030069>,  // "text:snap-to-grid"
    &tabs,
    &single<16, 0x03030074>,  // "text:autospace_dn"
    &single<17, 0x03030068>,  // "text:autospace_de"
    &single<21, 0x03030062>,  // "text:widows"
    &single<22, 0x0303005E>,  // "text:keep-next"
    &single<23, 0x0303005D>,  // "text:keep-lines"
    &single<24, 0x0303005F>,  // "text:page-break-before"
    nullptr,
    &inverted<28, 0x03030060>,  // "text:suppress-line-number"
    &inverted<29, 0x03030061>,  // "text:suppress-auto-hyphens"
    &single<30, 0x03030065>,    // "text:break-in-word"
    &single<31, 0x03030066>,    // "text:overflow-punct"
    &single<32, 0x03030067>,    // "text:top-line-punct"
    &single<33, 0x03030064>,    // "text:kinsoku"
    &single<40, 0x0303006A>,    // "text:auto-right-indent"
    &listInfo,
    &borders,
    &fill,
};

constexpr signed char kConverterOfIndex[56] = {
    0,  -1, -1, -1, -1, -1, -1, -1,  // 0-7
    1,  2,  3,  3,  4,  5,  -1, 6,   // 8-15
    7,  8,  -1, -1, 1,  9,  10, 11,  // 16-23
    12, 1,  -1, 4,  14, 15, 16, 17,  // 24-31
    18, 19, -1, -1, 21, 21, 21, 3,   // 32-39
    20, -1, -1, -1, -1, -1, -1, -1,  // 40-47
    23, 23, 23, 22, 22, 22, 22, 22,  // 48-55
};

}  // namespace

const PropertyFamily kParagraphFamily = {kConverterOfIndex, 56, kConverters, 24};
