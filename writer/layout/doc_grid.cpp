// DocGrid: the section's document grid and the paragraph's line-spacing
// rule, and from them line heights, character-cell margins and the
// paragraph geometry stored in character or line units.
//
// Snap below means: the grid type is non-zero and the paragraph snaps to the
// line grid. A pitch of 0 (a damaged section) never divides: ceilTo leaves
// the value as it is.

#include "writer/layout/doc_grid.h"

#include <algorithm>
#include <cmath>

#include "writer/layout/char_units.h"
#include "writer/layout/layout_attributes.h"
#include "writer/layout/layout_object.h"

namespace vynlayout {
namespace {

constexpr DWORD kSingleSpacing = 801;
constexpr LONG kDefaultBaseline = 4;
constexpr LONG kDefaultPitch = 210;
constexpr LONG kLineUnitWithoutGrid = 240;
constexpr long double kTwipsPer4096thPoint = 0.0048828125L;

// The rule of a line-spacing value: amount << 3 | bits (0 valid, 1 a length,
// 2 exactly).
struct LineRule {
  enum Kind { None, Exactly, AtLeast, Percent } kind;
  DWORD amount;
};
LineRule lineRuleOf(DWORD value) {
  if (value < 8 || !(value & 1)) return {LineRule::None, 0};
  const DWORD amount = value >> 3;
  if (!(value & 2)) return {LineRule::Percent, amount};
  return {(value & 4) ? LineRule::Exactly : LineRule::AtLeast, amount};
}

class DocGrid final : public LayoutObject<IQDocGrid, IID_IQDocGrid> {
 public:
  DocGrid(IQCharUnitConverter* units, ListLevelBags listLevels) : m_units(units), m_listLevels(std::move(listLevels)) {}

  HRESULT STDMETHODCALLTYPE SetProperties(int kind, QAttrBag* bag) override;
  HRESULT STDMETHODCALLTYPE GetCharCellMargins(int width, int* before, int* after) override;
  HRESULT STDMETHODCALLTYPE SnapToCharGrid(int width, int offset, int* snappedWidth, int* snappedOffset) override;
  HRESULT STDMETHODCALLTYPE GetLineHeight(int singleHeight, int naturalHeight, int* height, int* heightAgain) override;
  HRESULT STDMETHODCALLTYPE GetLineSpacingKind(unsigned naturalHeight, int* kind) override;
  HRESULT STDMETHODCALLTYPE GetParagraphGeometry(QAttrBag* paraBag, QAttrBag* charBag, ParagraphFormat* out,
                                                 int width) override;
  HRESULT STDMETHODCALLTYPE GetLineHeightEx(int singleHeight, int ascent, int descent, int ascent2, int descent2,
                                            int* height, int* heightAgain) override;

 private:
  bool snap() const { return m_gridType != 0 && m_snapToLineGrid != 0; }
  LONG lineHeight(LONG singleHeight, LONG naturalHeight) const;
  DWORD indentOf(QAttrBag* paraBag, DWORD id) const;

  CharUnits m_units;
  ListLevelBags m_listLevels;
  DWORD m_lineSpacing = kSingleSpacing;
  LONG m_baseline = kDefaultBaseline;
  LONG m_keptD = 0;
  LONG m_snapToLineGrid = 0;
  LONG m_charPitch = kDefaultPitch;
  float m_charPitchExact = 0;
  LONG m_linePitch = kDefaultPitch;
  LONG m_gridType = 0;
};

HRESULT DocGrid::SetProperties(int kind, QAttrBag* bag) {
  if (kind == 1) {
    if (!bag) {
      m_gridType = 0;
      m_charPitch = kDefaultPitch;
      m_linePitch = kDefaultPitch;
      return S_OK;
    }
    m_gridType = readLong(bag, kSepGridType);
    m_charPitch = 0;
    if (m_gridType == 3 || m_gridType == 7) {
      m_charPitchExact = static_cast<float>(m_units.twips(1.0f) + readLong(bag, kSepGridCharSpacing) * kTwipsPer4096thPoint);
      m_charPitch = static_cast<LONG>(m_charPitchExact);
    }
    m_linePitch = readLong(bag, kSepLinePitch);
  } else if (kind == 0) {
    if (!bag) {
      m_snapToLineGrid = 0;
      m_lineSpacing = kSingleSpacing;
      m_baseline = kDefaultBaseline;
      m_keptD = 0;
      return S_OK;
    }
    m_snapToLineGrid = readLong(bag, kPapSnapToLineGrid);
    m_lineSpacing = readDword(bag, kPapLineSpacing);
    m_baseline = readLong(bag, kPapBaseline);
    m_keptD = readLong(bag, kPapKeptD);
  }
  return S_OK;
}

HRESULT DocGrid::GetCharCellMargins(int width, int* before, int* after) {
  LONG margin = 0;
  if (m_gridType == 7) {
    const LONG extra = ceilTo(width, m_charPitch) - width;
    margin = static_cast<LONG>(std::ceil(extra * 0.5));
  }
  if (before) *before = margin;
  if (after) *after = margin;
  return S_OK;
}

HRESULT DocGrid::SnapToCharGrid(int width, int offset, int* snappedWidth, int* snappedOffset) {
  LONG w = width, o = offset;
  if (m_gridType == 7 && m_charPitch > 0) {
    if (width % m_charPitch != 0) w = ceilTo(width, m_charPitch);
    if ((w + offset) % m_charPitch != 0) o = ceilTo(w + offset, m_charPitch) - w;
  }
  if (snappedWidth) *snappedWidth = w;
  if (snappedOffset) *snappedOffset = o;
  return S_OK;
}

LONG DocGrid::lineHeight(LONG singleHeight, LONG naturalHeight) const {
  const LineRule rule = lineRuleOf(m_lineSpacing);
  switch (rule.kind) {
    case LineRule::None:
      return naturalHeight;
    case LineRule::Exactly:
      return static_cast<LONG>(rule.amount);
    case LineRule::AtLeast:
      if (static_cast<DWORD>(naturalHeight) > rule.amount) return snap() ? ceilTo(naturalHeight, m_linePitch) : naturalHeight;
      if (!snap()) return static_cast<LONG>(rule.amount);
      if (static_cast<DWORD>(m_linePitch) > rule.amount) return m_linePitch;
      return std::max(static_cast<LONG>(rule.amount), ceilTo(naturalHeight, m_linePitch));
    case LineRule::Percent:
      if (snap())
        return std::max(ceilTo(naturalHeight, m_linePitch), truncToLong(percentOf(rule.amount) * m_linePitch));
      return naturalHeight + truncToLong((percentOf(rule.amount) - 1.0L) * singleHeight);
  }
  return naturalHeight;
}

HRESULT DocGrid::GetLineHeight(int singleHeight, int naturalHeight, int* height, int* heightAgain) {
  const LONG result = lineHeight(singleHeight, naturalHeight);
  if (height) *height = result;
  if (heightAgain) *heightAgain = result;
  return S_OK;
}

HRESULT DocGrid::GetLineHeightEx(int singleHeight, int ascent, int descent, int ascent2, int descent2, int* height,
                                 int* heightAgain) {
  const LineRule rule = lineRuleOf(m_lineSpacing);
  LONG result;
  if (rule.kind != LineRule::Percent || rule.amount == 100 || (ascent2 == 0 && descent2 == 0)) {
    result = lineHeight(singleHeight, std::max(ascent, ascent2) + std::max(descent, descent2));
  } else {
    const long double p = percentOf(rule.amount);
    if (snap()) {
      result = std::max(ceilTo(std::max(ascent, ascent2) + std::max(descent, descent2), m_linePitch),
                        truncToLong(p * m_linePitch));
    } else if (p - 1.0L > 0) {
      const LONG add = truncToLong((p - 1.0L) * singleHeight);
      result = std::max(ascent, ascent2) + std::max(descent + add, descent2);
    } else {
      const LONG total = ascent + descent + truncToLong((p - 1.0L) * singleHeight);
      const LONG up = truncToLong(total * 0.8L);
      const LONG down = total - up;
      result = std::max(down, descent2 - down) + std::max(up, ascent2 - up);
    }
  }
  if (height) *height = result;
  if (heightAgain) *heightAgain = result;
  return S_OK;
}

HRESULT DocGrid::GetLineSpacingKind(unsigned naturalHeight, int* kind) {
  if (!kind) return E_POINTER;
  const LineRule rule = lineRuleOf(m_lineSpacing);
  switch (rule.kind) {
    case LineRule::None:
      *kind = 1;
      break;
    case LineRule::Exactly:
      *kind = m_baseline == 1 ? 3 : m_baseline == 2 ? 4 : 5;
      break;
    case LineRule::AtLeast:
      if (naturalHeight >= rule.amount)
        *kind = 1;
      else
        *kind = snap() && rule.amount < static_cast<DWORD>(m_linePitch) ? 1 : 2;
      break;
    case LineRule::Percent:
      *kind = snap() ? 1 : 0;
      break;
  }
  return S_OK;
}

// An indent of the paragraph, or, when neither the paragraph nor its styles
// set it, of its list level's paragraph bag when that sets it.
DWORD DocGrid::indentOf(QAttrBag* paraBag, DWORD id) const {
  if (!paraBag) return 0;
  DWORD fromDefault = 0;
  const DWORD value = static_cast<DWORD>(AttrBagGetInherited(paraBag, id, &fromDefault));
  if (!fromDefault || !m_listLevels) return value;
  const AttrValue list = readAttr(paraBag, kPapList);
  if (!list) return value;
  QAttrBag* levelBag = m_listLevels(list, readLong(paraBag, kPapListLevel));
  if (!levelBag) return value;
  DWORD levelDefault = 0;
  const DWORD levelValue = static_cast<DWORD>(AttrBagGetInherited(levelBag, id, &levelDefault));
  return levelDefault ? value : levelValue;
}

HRESULT DocGrid::GetParagraphGeometry(QAttrBag* paraBag, QAttrBag* charBag, ParagraphFormat* out, int width) {
  if (!out) return E_POINTER;
  LONG* f = out->values;
  const LONG unit = m_units.twips(1.0f);
  const LONG pitch = (m_gridType == 3 || m_gridType == 7) ? m_charPitch : unit;

  DWORD left = indentOf(paraBag, kPapLeftIndent);
  const DWORD first = indentOf(paraBag, kPapFirstIndent);
  if (packedValue(first) < 0 && packedIsTwips(left))
    left = packedIsTwips(first) ? kPackedTwips | (static_cast<DWORD>(packedValue(left) + packedValue(first)) & 0x3FFFFFFF)
                                : kPackedTwips;
  f[1] = packedIsTwips(left) ? packedValue(left) : truncToLong(percentOf(packedValue(left)) * pitch);
  f[2] = packedValue(first);
  if (!packedIsTwips(first) && charBag) {
    f[2] = truncToLong(percentOf(packedValue(first)) * readLong(charBag, kChpSize));
    if (m_gridType == 7) f[2] = ceilTo(f[2], m_charPitch);
  }
  const DWORD right = readDword(paraBag, kPapRightIndent);
  if (!packedIsTwips(right)) f[3] = truncToLong(percentOf(packedValue(right)) * pitch);

  const LONG lineUnit = m_gridType != 0 ? m_linePitch : kLineUnitWithoutGrid;
  const struct {
    DWORD id;
    int field;
  } spacings[] = {{kPapSpaceAfter, 5}, {kPapSpaceBefore, 4}};
  for (const auto& spacing : spacings) {
    const DWORD value = readDword(paraBag, spacing.id);
    if (!packedIsTwips(value) && !(value & kPackedAuto))
      f[spacing.field] = truncToLong(percentOf(packedValue(value)) * lineUnit);
  }

  if (m_gridType == 3 && m_charPitchExact > 0 && m_charPitch > 0) {
    const LONG cells = static_cast<LONG>(width / m_charPitchExact);
    const LONG extra = static_cast<LONG>(cells * (m_charPitchExact - static_cast<float>(m_charPitch)));
    f[3] += extra;
    if (readLong(paraBag, kPapAutoRightIndent) != 0) f[3] += (width - extra) % m_charPitch;
  }
  if (m_gridType == 7) f[8] = 1;
  return S_OK;
}

}  // namespace

HRESULT createDocGrid(IQCharUnitConverter* units, ListLevelBags listLevels, IQDocGrid** out) {
  return createObject<DocGrid>(out, units, std::move(listLevels));
}

}  // namespace vynlayout
