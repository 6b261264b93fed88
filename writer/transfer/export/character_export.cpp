// The character family: a run's, a character style's or a formatting-only
// export's character property set as span attributes.

#include "writer/transfer/export/property_export.h"

using namespace property_export;

namespace {

template <DWORD kIndex, DWORD kId>
void single(const ConversionRecord& record) {
  LONG v;
  if (record.value(kIndex, &v)) record.target->addI4(kId, v);
}

void font(const ConversionRecord& record) {
  LazyNested nested(record, record.target, 0x0304007B);  // "text:font"
  LONG v;
  if (record.value(12, &v)) nested.get()->addI4(0x03040080, exportColour(v));  // "text:font-color"
  if (record.value(11, &v)) nested.get()->addI4(0x0304007F, v);                // "text:font-size"
  if (record.value(8, &v)) nested.get()->addI4(0x0304007C, record.numbering->fontNumber(v));  // "text:font-latin"
  if (record.value(9, &v)) nested.get()->addI4(0x0304007D, record.numbering->fontNumber(v));  // "text:font-asian"
  if (record.value(10, &v)) nested.get()->addI4(0x0304007E, record.numbering->fontNumber(v));  // "text:font-complex"
  if (record.value(44, &v)) nested.get()->addI4(0x03040083, v);                // "text:use-font"
}

LONG underlineMap(LONG value) {
  if (value == 0) return 0;
  if (value >= 3 && value <= 11) return value;
  switch (value) {
    case 12: return 20;
    case 13: return 23;
    case 14: return 39;
    case 15: return 55;
    case 16: return 25;
    case 18: return 27;
    case 19: return 43;
    default: return 1;
  }
}

void underline(const ConversionRecord& record) {
  LONG kind;
  if (!record.value(15, &kind) || kind == 0) return;
  ExportAttrList* nested = nestedList(record, record.target, 0x03040084);  // "text:underline"
  nested->addI4(0x03040085, kind == 2 ? 1 : 0);                           // "text:underline-word"
  LONG v;
  if (record.value(16, &v)) nested->addI4(0x03FF0014, underlineMap(v));  // "text:type"
  if (record.value(17, &v)) nested->addI4(0x03FF0021, exportColour(v));  // "text:color"
}

void strike(const ConversionRecord& record) {
  LONG kind;
  if (record.present(18) == nullptr || !record.value(43, &kind)) return;
  record.target->addI4(0x03040090, kind == 3 ? 2 : 1);  // "text:strike"
}

void emphasize(const ConversionRecord& record) {
  if (record.present(19) == nullptr) return;
  ExportAttrList* nested = nestedList(record, record.target, 0x0304008A);  // "text:emphasize"
  LONG v;
  if (record.value(20, &v)) nested->addI4(0x03FF0014, v != 0 ? 1 : 0);   // "text:type"
  if (record.value(21, &v)) nested->addI4(0x03FF0021, exportColour(v));  // "text:color"
}

void specialChar(const ConversionRecord& record) {
  LONG v;
  if (!record.value(24, &v)) return;
  record.target->addI4(0x03040094, v == 1 ? 3 : v == 2 ? 2 : 0);  // "text:special-char"
}

void scriptPosition(const ConversionRecord& record) {
  LONG v;
  if (!record.value(22, &v)) return;
  record.target->addI4(0x0304009B, v > 0 ? 1 : v < 0 ? 2 : 0);  // "text:script-position"
}

void scale(const ConversionRecord& record) {
  LONG v;
  if (record.value(26, &v)) record.target->addI4(0x03040097, v * 100);  // "text:scale"
}

void border(const ConversionRecord& record) {
  LazyNested nested(record, record.target, 0x01000047);  // "office:border"
  LONG v;
  if (record.value(32, &v)) nested.get()->addI4(kGenericType, borderStyleMap(v));
  if (record.value(34, &v)) nested.get()->addI4(0x0100004C, exportColour(v));  // "office:color"
  if (record.value(33, &v)) nested.get()->addI4(0x01FF0001, v);                // "office:width"
}

void fill(const ConversionRecord& record) { convertFill(record, 40, 38, 39); }

void highlight(const ConversionRecord& record) {
  LONG v;
  if (record.value(36, &v)) record.target->addI4(0x03040092, exportColour(v));  // "text:highlight"
}

void language(const ConversionRecord& record) {
  LazyNested nested(record, record.target, 0x0304009C);  // "text:lang"
  LONG v;
  if (record.value(49, &v) && v != 0) nested.get()->addI4(0x03FF0044, v);  // "text:default"
  if (record.value(50, &v) && v != 0) nested.get()->addI4(0x03FF0045, v);  // "text:fareast"
}

constexpr PropertyConverter kConverters[21] = {
    &convertStyle,
    &font,
    &underline,
    &single<13, 0x0304008C>,  // "text:bold"
    &single<14, 0x0304008D>,  // "text:italic"
    &strike,
    &single<23, 0x0304008E>,  // "text:vanish"
    &single<25, 0x03040098>,  // "text:char-snap-to-grid"
    &emphasize,
    &single<28, 0x0304009A>,  // "text:position"
    &single<30, 0x03040096>,  // "text:letter-kerning"
    &specialChar,
    &single<27, 0x03040095>,  // "text:letter-spacing"
    &single<47, 0x03FF001E>,  // "text:outline"
    &single<48, 0x03040093>,  // "text:shadow"
    &scriptPosition,
    &scale,
    &border,
    &fill,
    &highlight,
    &language,
};

// Index → converter number; -1 starts none (32 to 34 are read by the border).
constexpr signed char kConverterOfIndex[51] = {
    0,  -1, -1, -1, -1, -1, -1, -1,  // 0-7
    1,  1,  1,  1,  1,  3,  4,  2,   // 8-15
    2,  2,  5,  8,  8,  8,  15, 6,   // 16-23
    11, 7,  16, 12, 9,  -1, 10, 17,  // 24-31
    -1, -1, -1, 19, 19, -1, 18, 18,  // 32-39
    18, -1, -1, 5,  1,  -1, -1, 13,  // 40-47
    14, 20, 20,                      // 48-50
};

}  // namespace

const PropertyFamily kCharacterFamily = {kConverterOfIndex, 51, kConverters, 21};
