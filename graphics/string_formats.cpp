// String formats: the layer's default format and the format handles made
// from it.

#include "graphics/text_support.h"

namespace {

GpStringFormat* g_defaultFormat = nullptr;

}  // namespace

namespace qgdi {

GpStringFormat* defaultStringFormat() {
  if (g_defaultFormat) return g_defaultFormat;
  GpStringFormat* typographic = nullptr;
  if (GdipStringFormatGetGenericTypographic(&typographic) != Ok) return nullptr;
  GpStringFormat* clone = nullptr;
  if (GdipCloneStringFormat(typographic, &clone) != Ok) return nullptr;
  INT flags = 0;
  GdipGetStringFormatFlags(clone, &flags);
  GdipSetStringFormatFlags(clone, flags | StringFormatFlagsMeasureTrailingSpaces);
  g_defaultFormat = clone;
  return g_defaultFormat;
}

void freeDefaultStringFormat() {
  if (g_defaultFormat) GdipDeleteStringFormat(g_defaultFormat);
  g_defaultFormat = nullptr;
}

}  // namespace qgdi

GpStatus QGpCreateStringFormat(INT flags, LANGID, QGpStringFormat** out) {
  if (!out) return InvalidParameter;
  GpStringFormat* base = qgdi::defaultStringFormat();
  if (!base) return GenericError;
  return qgdi::createStrict<GpStringFormat>(QGpKind::StringFormat, out, [&](GpStringFormat** f) {
    const GpStatus st = GdipCloneStringFormat(base, f);
    if (st != Ok) return st;
    INT own = 0;
    GdipGetStringFormatFlags(*f, &own);
    GdipSetStringFormatFlags(*f, own | flags);
    return Ok;
  });
}

GpStatus QGpStringFormatGetGenericDefault(QGpStringFormat**) { return NotImplemented; }
GpStatus QGpStringFormatGetGenericTypographic(QGpStringFormat**) { return NotImplemented; }

GpStatus QGpCloneStringFormat(QGpStringFormat* format, QGpStringFormat** out) {
  if (!format || !out) return InvalidParameter;
  return qgdi::createStrict<GpStringFormat>(QGpKind::StringFormat, out, [&](GpStringFormat** f) {
    return GdipCloneStringFormat(qgdi::nativeOf<GpStringFormat>(format), f);
  });
}

GpStatus QGpDeleteStringFormat(QGpStringFormat* format) {
  QGpRelease(format);
  return Ok;
}

GpStatus QGpSetStringFormatTabStops(QGpStringFormat* format, REAL firstTabOffset, INT count, const REAL* tabStops) {
  if (!tabStops) return InvalidParameter;
  return qgdi::forward(GdipSetStringFormatTabStops, format, firstTabOffset, count, tabStops);
}

GpStatus QGpGetStringFormatTabStops(QGpStringFormat* format, INT count, REAL* firstTabOffset, REAL* tabStops) {
  if (!firstTabOffset || !tabStops) return InvalidParameter;
  return qgdi::forward(GdipGetStringFormatTabStops, format, count, firstTabOffset, tabStops);
}

GpStatus QGpSetStringFormatMeasurableCharacterRanges(QGpStringFormat* format, INT rangeCount, const CharacterRange* ranges) {
  if (!ranges) return InvalidParameter;
  return qgdi::forward(GdipSetStringFormatMeasurableCharacterRanges, format, rangeCount, ranges);
}

GpStatus QGpGetStringFormatMeasurableCharacterRangeCount(QGpStringFormat* format, INT* count) {
  if (!count) return InvalidParameter;
  return qgdi::forward(GdipGetStringFormatMeasurableCharacterRangeCount, format, count);
}

GpStatus QGpGetStringFormatDigitSubstitution(QGpStringFormat* format, LANGID* language, GpStringDigitSubstitute* substitute) {
  return qgdi::forwardChecked(GdipGetStringFormatDigitSubstitution, format, language, substitute);
}
