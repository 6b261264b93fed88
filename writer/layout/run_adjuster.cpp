// RunAdjuster: the advance records and heights of the line engine's runs,
// then the East Asian adjustments of a run between its neighbours: narrowed
// spaces, compressed punctuation, room between East Asian text and Latin
// letters or digits, character borders and the character grid.
//
// Advance record words: w0 the advance, w1 to w3 further widths of the line
// engine (equal to w0 when measured), w4 and w5 offsets (0 when measured);
// w6 and w7 are never touched here.

#include "writer/layout/run_adjuster.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "text/lines.h"
#include "writer/layout/border_extent.h"
#include "writer/layout/char_units.h"
#include "writer/layout/layout_attributes.h"
#include "writer/layout/layout_object.h"
#include "writer/layout_font_classes.h"

namespace vynlayout {
namespace lfc = layout_font_classes;

namespace {

constexpr LONG kKindWestern = 0, kKindEastAsian = 1, kKindOther = 2, kKindEastAsianHeights = 3;
constexpr LONG kKindTab = 0x1100, kKindSpace = 0x1400;
constexpr int kBaselineField = 24, kSpaceLatinField = 21, kSpaceDigitsField = 22;
constexpr WCHAR kIdeographicSpace = 0x3000;

// Punctuation flags: 8 opening marks, 4 closing marks, 1 opening marks as
// neighbours, 2 closing marks as neighbours.
int punctuationFlags(WCHAR ch) {
  switch (ch) {
    case 0x2018: case 0x201C: case 0x3008: case 0x300A: case 0x300C: case 0x300E:
    case 0x3010: case 0x3014: case 0x3016: case 0xFF08: case 0xFF3B: case 0xFF5B:
      return 8 | 1;
    case 0x00B7: case 0x2019: case 0x201D: case 0x3001: case 0x3002: case 0x3009:
    case 0x300B: case 0x300D: case 0x300F: case 0x3011: case 0x3015: case 0x3017:
    case 0xFF01: case 0xFF07: case 0xFF09: case 0xFF0C: case 0xFF0E: case 0xFF1A:
    case 0xFF1B: case 0xFF3D: case 0xFF5D:
      return 4 | 2;
    case 0x2236: case 0x3003:
      return 4;
    default:
      return 0;
  }
}

bool isEastAsian(WCHAR ch, QAttrBag* bag) {
  const int fontClass = lfc::FontClassOf(ch);
  return fontClass == lfc::kFontClassEastAsian || fontClass == lfc::kFontClassAmbiguous ||
         readLong(bag, kChpEastAsianHint) != 0;
}
bool isKerned(QAttrBag* bag) {
  const DWORD threshold = readDword(bag, kChpKerning);
  return threshold != 0 && readDword(bag, kChpSize) >= threshold;
}
bool isChinese(QAttrBag* bag) { return (readDword(bag, kChpEastAsianLanguage) & 0x3FF) == 4; }
bool isAsciiLetter(WCHAR ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
bool isDigit(WCHAR ch) { return ch >= '0' && ch <= '9'; }
bool hasRecords(const LayoutRun* run) { return run && run->count > 0 && run->text && run->metrics; }

// The advance record words by number.
struct Words {
  CharMetrics& m;
  LONG w0() const { return m.advance; }
  LONG w1() const { return m.squeeze; }
  LONG w2() const { return m.startAdvance; }
  LONG w3() const { return m.endAdvance; }
  void set0(LONG v) { m.advance = static_cast<uint16_t>(v); }
  void set1(LONG v) { m.squeeze = static_cast<uint16_t>(v); }
  void set2(LONG v) { m.startAdvance = static_cast<uint16_t>(v); }
  void set3(LONG v) { m.endAdvance = static_cast<uint16_t>(v); }
  void add4(LONG v) { m.offset = static_cast<int16_t>(m.offset + v); }
  void add5(LONG v) { m.startOffset = static_cast<int16_t>(m.startOffset + v); }
  void setWidths(LONG v) {
    set0(v);
    set1(v);
    set2(v);
    set3(v);
  }
};

struct BorderKey {
  LONG type, width, colour;
  bool operator==(const BorderKey&) const = default;
};
bool hasBorder(const LayoutRun* run) { return run && readLong(run->properties, kChpBorder) != 0; }
BorderKey borderOf(const LayoutRun* run) {
  return {readLong(run->properties, kChpBorderType), readLong(run->properties, kChpBorderWidth),
          readLong(run->properties, kChpBorderColour)};
}
bool sameBorder(const LayoutRun* run, const LayoutRun* other) {
  return hasBorder(other) && borderOf(other) == borderOf(run);
}

class RunAdjuster final : public LayoutObject<IQRunAdjuster, IID_IQRunAdjuster> {
 public:
  RunAdjuster(IQCharUnitConverter* units, IQAttributeSet* options, IQCharSizeCalcer* western,
              IQCharSizeCalcer* eastAsian, IQFontTable* fonts, CJKFaceTest isCJKFont)
      : m_units(units), m_western(western), m_eastAsian(eastAsian), m_fonts(fonts), m_options(options),
        m_isCJKFont(isCJKFont) {
    for (IUnknown* held : {static_cast<IUnknown*>(m_western), static_cast<IUnknown*>(m_eastAsian),
                           static_cast<IUnknown*>(m_fonts)})
      if (held) held->AddRef();
    readOptions();
    m_unit = m_units.twips(1.0f);
  }
  ~RunAdjuster() override {
    for (IUnknown* held : {static_cast<IUnknown*>(m_western), static_cast<IUnknown*>(m_eastAsian),
                           static_cast<IUnknown*>(m_fonts)})
      if (held) held->Release();
  }

  HRESULT STDMETHODCALLTYPE SetSection(QAttrBag* sectionBag) override;
  HRESULT STDMETHODCALLTYPE MeasureRun(LayoutRun* run, const ParagraphFormat* paragraph) override;
  HRESULT STDMETHODCALLTYPE GetObjectExtents(QAttrBag* charBag, IUnknown* object, int* above, int* below,
                                             const ParagraphFormat* paragraph) override;
  HRESULT STDMETHODCALLTYPE AdjustRun(LayoutRun* previous, LayoutRun* run, LayoutRun* next,
                                      const ParagraphFormat* paragraph) override;

 private:
  void readOptions();
  bool otherFontIsCJK(QAttrBag* bag);
  void measureHeights(LayoutRun* run, const ParagraphFormat* paragraph);
  void narrowSpace(const LayoutRun* previous, LayoutRun* run, const LayoutRun* next);
  void compressPunctuation(const LayoutRun* previous, LayoutRun* run, const LayoutRun* next);
  void spaceBefore(LayoutRun* run, const LayoutRun* next, bool (*matches)(WCHAR));
  void addBorders(const LayoutRun* previous, LayoutRun* run, const LayoutRun* next);
  void snapToGrid(LayoutRun* run);

  CharUnits m_units;
  IQCharSizeCalcer* m_western;
  IQCharSizeCalcer* m_eastAsian;
  IQFontTable* m_fonts;
  IQAttributeSet* m_options;
  CJKFaceTest m_isCJKFont;
  bool m_compressPunctuation = true;
  LONG m_charPitch = 210;
  LONG m_pitchMinusUnit = 0;
  LONG m_gridType = 0;
  bool m_narrowAllSpaces = true;
  std::vector<int> m_widths;
  LONG m_unit = kDefaultCharUnit;
};

void RunAdjuster::readOptions() {
  m_compressPunctuation = true;
  if (!m_options) return;
  m_narrowAllSpaces = m_options->GetValue(kOptionNarrowAllSpaces) != 0;
  m_compressPunctuation = m_options->GetValue(kOptionCompressPunctuation) != 0;
}

bool RunAdjuster::otherFontIsCJK(QAttrBag* bag) {
  if (!m_fonts || !m_isCJKFont) return false;
  FontFaceRecord* face = nullptr;
  if (FAILED(m_fonts->GetFontFace(readLong(bag, kChpFontOther), 0, &face)) || !face) return false;
  return m_isCJKFont(face) != 0;
}

HRESULT RunAdjuster::SetSection(QAttrBag* sectionBag) {
  if (!sectionBag) {
    m_gridType = 0;
    m_charPitch = 210;
    m_pitchMinusUnit = 0;
  } else {
    m_gridType = readLong(sectionBag, kSepGridType);
    m_charPitch = 0;
    if (m_gridType == 3 || m_gridType == 7) {
      const LONG unit = m_units.twips(1.0f);
      m_charPitch = static_cast<LONG>(unit + readLong(sectionBag, kSepGridCharSpacing) * 0.0048828125L);
      m_pitchMinusUnit = m_charPitch - unit;
    }
  }
  readOptions();
  m_unit = m_units.twips(1.0f);
  return S_OK;
}

void RunAdjuster::measureHeights(LayoutRun* run, const ParagraphFormat* paragraph) {
  IQCharSizeCalcer* calcer =
      (run->kind == kKindEastAsian || run->kind == kKindEastAsianHeights) ? m_eastAsian : m_western;
  LayoutFontMetrics metrics = {};
  if (calcer) calcer->GetFontMetrics(run->properties, run->count > 0 && run->text ? run->text[0] : 0, &metrics);
  const FontMetrics& m = metrics.metrics;
  const LONG height = m.lineHeight, leading = m.externalLeading;
  LONG top = 0;
  switch (paragraph ? paragraph->values[kBaselineField] : 0) {
    case 0:
    case 4: top = height - m.descent; break;
    case 1: top = height - m.descent - m.ascent; break;
    case 2: top = (leading + height) / 2; break;
    case 3: top = static_cast<LONG>(std::trunc(height + leading - (leading + m.descent) / 2 - leading * 0.21)); break;
    default: top = 0; break;
  }
  LONG above = top, below = leading + height - top, total = height + leading;
  QAttrBag* bag = run->properties;
  if (readLong(bag, kChpBorder) != 0) {
    const LONG width = readLong(bag, kChpBorderWidth);
    above += width;
    below += width;
    total += 2 * (BorderTypeExtent(readLong(bag, kChpBorderType), width) + width);
  }
  const LONG raise = readLong(bag, kChpRaise);
  if (raise != 0 && run->kind != kKindTab && run->kind != kKindSpace) {
    above = std::max(above + raise, 0);
    below = std::max(below - raise, 0);
  }
  run->metricValues[0] = above;
  run->metricValues[1] = below;
  run->metricValues[2] = total;
}

HRESULT RunAdjuster::MeasureRun(LayoutRun* run, const ParagraphFormat* paragraph) {
  if (!run) return E_POINTER;
  try {
    if (run->kind >= 0x1000 && run->kind <= 0x1FFF && run->kind != kKindSpace) {
      if (hasRecords(run)) {
        Words first{run->metrics[0]};
        first.setWidths(run->text[0] == 11 || run->text[0] == 13 ? 120 : 0);
        run->metrics[0].offset = 0;
      }
    } else if (hasRecords(run)) {
      IQCharSizeCalcer* calcer = run->kind == kKindEastAsian ? m_eastAsian : m_western;
      m_widths.assign(static_cast<std::size_t>(run->count), 0);
      if (calcer) calcer->GetCharWidths(run->properties, run->text, run->count, m_widths.data());
      LONG spacing = readLong(run->properties, kChpSpacing);
      if (run->kind == kKindEastAsian || run->kind == kKindEastAsianHeights ||
          (run->kind == kKindOther && otherFontIsCJK(run->properties)))
        spacing *= 2;
      for (LONG i = 0; i < run->count; ++i) {
        Words record{run->metrics[i]};
        record.setWidths(std::max<LONG>(m_widths[static_cast<std::size_t>(i)] + spacing, 1));
        run->metrics[i].offset = 0;
        run->metrics[i].startOffset = 0;
      }
    }
    measureHeights(run, paragraph);
    return S_OK;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

HRESULT RunAdjuster::GetObjectExtents(QAttrBag* charBag, IUnknown* object, int* above, int* below,
                                      const ParagraphFormat* paragraph) {
  LONG height = 0;
  IQFloatingObject* floating = nullptr;
  if (object && SUCCEEDED(object->QueryInterface(IID_IQFloatingObject, reinterpret_cast<void**>(&floating))) &&
      floating) {
    LONG x = 0, y = 0, width = 0;
    floating->GetExtent(&x, &y, &width, &height);
    floating->Release();
  }
  LONG first = 0, second = 0;
  switch (paragraph ? paragraph->values[kBaselineField] : 0) {
    case 1: second = height; break;
    case 2: first = height / 2; second = height / 2; break;
    case 0:
    case 3:
    case 4: first = height; break;
    default: break;
  }
  const LONG raise = readLong(charBag, kChpRaise);
  if (above) *above = first + raise;
  if (below) *below = second - raise;
  return S_OK;
}

// A space run between East Asian text narrows to half an em.
void RunAdjuster::narrowSpace(const LayoutRun* previous, LayoutRun* run, const LayoutRun* next) {
  if (!m_narrowAllSpaces && readLong(run->properties, kChpEastAsianHint) == 0) return;
  const auto westernOrOther = [](const LayoutRun* r) { return r->kind == kKindWestern || r->kind == kKindOther; };
  if (previous && next && westernOrOther(previous) && westernOrOther(next)) return;
  if (run->text[0] == kIdeographicSpace) return;
  LONG width = static_cast<LONG>(readDword(run->properties, kChpSize) >> 1);
  const LONG scaling = readLong(run->properties, kChpScaling);
  if (scaling != 0 && scaling != 100) width = truncToLong(percentOf(scaling) * width);
  Words{run->metrics[0]}.set0(width);
}

void RunAdjuster::compressPunctuation(const LayoutRun* previous, LayoutRun* run, const LayoutRun* next) {
  QAttrBag* bag = run->properties;
  for (LONG i = 0; i < run->count; ++i) {
    const WCHAR h = run->text[i];
    const int flags = punctuationFlags(h);
    if (flags == 0 || !isEastAsian(h, bag) || !isChinese(bag)) continue;
    // The character before: in the run, else the previous run's last one.
    WCHAR before = 0;
    QAttrBag* beforeBag = nullptr;
    if (i > 0) {
      before = run->text[i - 1];
      beforeBag = bag;
    } else if (hasRecords(previous)) {
      before = previous->text[previous->count - 1];
      beforeBag = previous->properties;
    }
    // The character after: in the run, else the next run's first one.
    WCHAR after = 0;
    QAttrBag* afterBag = nullptr;
    if (i + 1 < run->count) {
      after = run->text[i + 1];
      afterBag = bag;
    } else if (hasRecords(next)) {
      after = next->text[0];
      afterBag = next->properties;
    }
    Words record{run->metrics[i]};
    if (flags & 8) record.set1(record.w0() >> 1);
    if (flags & 4) {
      record.set1(record.w0() >> 1);
      record.set3(record.w0() >> 1);
    }
    if ((flags & 8) && (punctuationFlags(before) & 1) && beforeBag && bag && isEastAsian(before, beforeBag) &&
        isKerned(bag) && (beforeBag == bag || isKerned(beforeBag))) {
      const LONG half = record.w0() >> 1;
      record.set0(half);
      record.add4(-half);
      record.add5(-half);
      record.set1(half);
      record.set3(half);
    } else if ((flags & 4) && (punctuationFlags(after) & 3) && afterBag && isEastAsian(after, afterBag) &&
               isKerned(bag)) {
      record.setWidths(record.w0() >> 1);
    }
  }
}

// Room between a full-em character ending the run and an ASCII letter (or
// digit) starting the next, or the other way round.
void RunAdjuster::spaceBefore(LayoutRun* run, const LayoutRun* next, bool (*matches)(WCHAR)) {
  const WCHAR last = run->text[run->count - 1];
  const WCHAR first = next->text[0];
  if (first == 0) return;
  if (!((lfc::IsFullEmChar(last) && matches(first)) || (lfc::IsFullEmChar(first) && matches(last)))) return;
  const DWORD size = readDword(run->properties, kChpSize);
  const LONG quarter = static_cast<LONG>(m_gridType == 3 ? (size + static_cast<DWORD>(m_pitchMinusUnit)) / 4 : size / 4);
  const LONG spacing = readLong(run->properties, kChpSpacing);
  const LONG half = static_cast<LONG>(std::ceil(spacing * 0.5));
  Words record{run->metrics[run->count - 1]};
  record.set0(record.w0() + quarter + half);
  record.set2(record.w0());
  record.set1(record.w1() + half + quarter / 2);
}

void RunAdjuster::addBorders(const LayoutRun* previous, LayoutRun* run, const LayoutRun* next) {
  const LONG d = readLong(run->properties, kChpBorderWidth);
  const LONG last = run->count - 1;
  if (!sameBorder(run, previous)) {
    Words first{run->metrics[0]};
    first.set0(first.w0() + d);
    first.set1(first.w1() + d);
    first.set2(first.w2() + d);
    first.add4(d);
    first.add5(d);
    first.set3(first.w3() + 2 * d);
  }
  if (!sameBorder(run, next)) {
    Words end{run->metrics[last]};
    end.set0(end.w0() + d);
    end.set1(end.w1() + d);
    if (last != 0) {
      end.set3(end.w3() + d);
      end.add5(d);
      end.set2(end.w2() + 2 * d);
    } else {
      end.set2(end.w2() + d);
    }
  }
  for (LONG i = 1; i < last; ++i) {
    Words record{run->metrics[i]};
    record.set2(record.w2() + d);
    record.set3(record.w3() + d);
    record.add5(d);
  }
}

void RunAdjuster::snapToGrid(LayoutRun* run) {
  QAttrBag* bag = run->properties;
  if (readLong(bag, kChpSnapToCharGrid) == 0) return;
  if (m_gridType == 7 && (run->kind == kKindEastAsian || run->kind == kKindEastAsianHeights)) {
    for (LONG i = 0; i < run->count; ++i) {
      Words record{run->metrics[i]};
      const LONG cells = ceilTo(record.w0(), m_charPitch);
      const LONG half = static_cast<LONG>(std::ceil((cells - record.w0()) * 0.5));
      record.set0(cells);
      record.set1(cells);
      record.set2(cells);
      record.add4(half);
      run->metrics[i].startOffset = static_cast<int16_t>(half);
    }
  } else if (m_gridType == 3 && m_unit > 0) {
    LONG share = m_unit;
    if (run->kind == kKindWestern) share = m_unit / 2;
    if (run->kind == kKindOther) share = otherFontIsCJK(bag) ? m_unit : m_unit / 2;
    const LONG scaling = readLong(bag, kChpScaling);
    const LONG halfEm = static_cast<LONG>(readDword(bag, kChpSize) >> 1);
    for (LONG i = 0; i < run->count; ++i) {
      Words record{run->metrics[i]};
      // A space narrowed to half an em (at its scaling) takes half a unit.
      if (run->kind == kKindSpace)
        share = static_cast<float>(record.w0()) == static_cast<float>(scaling) * 0.01f * static_cast<float>(halfEm)
                    ? m_unit / 2
                    : m_unit / 4;
      const LONG delta = static_cast<LONG>(std::trunc((static_cast<double>(m_charPitch) / m_unit - 1.0) * share));
      const LONG widened = record.w0() + delta;
      record.set1(record.w1() == record.w0() ? widened : (record.w0() ? record.w1() * widened / record.w0() : widened));
      record.set0(widened);
      record.set2(record.w2() + delta);
      record.set3(record.w3() + delta);
    }
  }
}

HRESULT RunAdjuster::AdjustRun(LayoutRun* previous, LayoutRun* run, LayoutRun* next, const ParagraphFormat* paragraph) {
  if (!run) return E_POINTER;
  if (!hasRecords(run)) return S_OK;
  if (run->kind == kKindSpace) narrowSpace(previous, run, next);
  if (m_compressPunctuation && m_gridType != 7) compressPunctuation(previous, run, next);
  if (paragraph && hasRecords(next) && next->kind != run->kind && m_gridType != 7) {
    if (paragraph->values[kSpaceLatinField]) spaceBefore(run, next, isAsciiLetter);
    if (paragraph->values[kSpaceDigitsField]) spaceBefore(run, next, isDigit);
  }
  if (hasBorder(run)) addBorders(previous, run, next);
  snapToGrid(run);
  return S_OK;
}

}  // namespace

HRESULT createRunAdjuster(IQCharUnitConverter* units, IQAttributeSet* options, IQCharSizeCalcer* western,
                          IQCharSizeCalcer* eastAsian, IQFontTable* fonts, CJKFaceTest isCJKFont,
                          IQRunAdjuster** out) {
  return createObject<RunAdjuster>(out, units, options, western, eastAsian, fonts, isCJKFont);
}

}  // namespace vynlayout
