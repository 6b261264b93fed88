// PapxInterpreter: turns a paragraph bag into the paragraph record of the
// line engine (the values the bag holds in twips) and answers tab-stop
// queries for that paragraph. Values in character or line units are left to
// the document grid, which writes the same record.

#include <cstring>

#include "writer/layout.h"
#include "writer/layout/char_units.h"
#include "writer/layout/layout_attributes.h"
#include "writer/layout/layout_object.h"
#include "writer/layout/paragraph_borders.h"

namespace vynlayout {
namespace {

// Fields of the paragraph record.
enum Field {
  kLeft = 1, kFirstLine = 2, kRight = 3, kSpaceBefore = 4, kSpaceAfter = 5, kTopBorderSpace = 6,
  kBottomBorderSpace = 7, kAlignment = 8, kLineAmount = 9, kLineExact = 10, kWordWrap = 11, kWidow = 12,
  kKeepNext = 13, kKeepTogether = 14, kPageBreak = 15, kEastAsianBreak = 16, kHangingPunctuation = 17,
  kBeforeAuto = 18, kAfterAuto = 19, kFlag12 = 20, kSpaceLatin = 21, kSpaceDigits = 22, kBaseline = 24,
};

constexpr LONG kTabLeft = 0x1100;
constexpr LONG kDefaultTabInterval = 500;
// A position before any text.
constexpr LONG kBeforeAnyText = static_cast<LONG>(0xC0000001);

constexpr WORD kTabAlignmentMask = 0x3F;
constexpr WORD kTabBar = 4;
constexpr WORD kTabHasLeader = 0x40;
constexpr WORD kTabLeaderIsChar = 0x80;

WCHAR leaderOfStyle(LONG style) {
  switch (style) {
    case 1: return u'.';
    case 2: return u'-';
    case 3: return u'_';
    case 4:
    case 5: return 0x00B7;
    default: return u' ';
  }
}

class PapxInterpreter final : public LayoutObject<IQPapxInterpreter, IID_IQPapxInterpreter> {
 public:
  PapxInterpreter(IQCharUnitConverter* units, IQAttributeSet* options) : m_units(units), m_options(options) {
    if (m_options) m_options->AddRef();
  }
  ~PapxInterpreter() override {
    if (m_bag) m_bag->Release();
    if (m_options) m_options->Release();
  }

  HRESULT STDMETHODCALLTYPE SetParagraph(QAttrBag* bag) override {
    if (bag) bag->AddRef();
    if (m_bag) m_bag->Release();
    m_bag = bag;
    m_tabsReady = false;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetParagraphLayout(ParagraphFormat* out) override;
  HRESULT STDMETHODCALLTYPE GetTabStop(const ParagraphFormat* layout, int position, int afterTabCharacter,
                                       TabStop* out, int* usedDefault) override;

 private:
  void computeTabs();
  bool findTab(LONG position, TabStop* out) const;
  TabStop defaultTab(LONG position) const;

  QAttrBag* m_bag = nullptr;
  CharUnits m_units;  // held for the interpreter's users; tab stops are in twips
  IQAttributeSet* m_options;
  TabList m_tabs = {};
  bool m_tabsReady = false;
};

HRESULT PapxInterpreter::GetParagraphLayout(ParagraphFormat* out) {
  if (!out) return E_POINTER;
  LONG* f = out->values;
  const struct {
    DWORD id;
    Field field;
  } indents[] = {{kPapLeftIndent, kLeft}, {kPapRightIndent, kRight}, {kPapFirstIndent, kFirstLine}};
  for (const auto& indent : indents) {
    const DWORD value = readDword(m_bag, indent.id);
    if (packedIsTwips(value)) f[indent.field] = packedValue(value);
  }
  const struct {
    DWORD id;
    Field field, automatic;
  } spacings[] = {{kPapSpaceAfter, kSpaceAfter, kAfterAuto}, {kPapSpaceBefore, kSpaceBefore, kBeforeAuto}};
  for (const auto& spacing : spacings) {
    const DWORD value = readDword(m_bag, spacing.id);
    if (packedIsTwips(value)) f[spacing.field] = packedValue(value);
    if (value & kPackedAuto) {
      f[spacing.field] = kAutoSpacing;
      f[spacing.automatic] = 1;
    }
  }

  // A missing top or bottom border next to a between border takes the
  // between border's room: half its spacing above, half its spacing and its
  // width below.
  const auto top = presentBorder(m_bag, kPapBorderTop);
  const auto bottom = presentBorder(m_bag, kPapBorderBottom);
  const auto between = presentBorder(m_bag, kPapBorderBetween);
  f[kTopBorderSpace] = top ? top->width + top->spacing : between ? between->spacing / 2 : 0;
  f[kBottomBorderSpace] = bottom ? bottom->width + bottom->spacing : between ? between->spacing / 2 + between->width : 0;

  f[kAlignment] = readLong(m_bag, kPapAlignment);
  f[kLineAmount] = 0;
  f[kLineExact] = 0;
  const struct {
    DWORD id;
    Field field;
  } flags[] = {{kPapWordWrap, kWordWrap},         {kPapWidowControl, kWidow},
               {kPapKeepWithNext, kKeepNext},     {kPapKeepTogether, kKeepTogether},
               {kPapPageBreakBefore, kPageBreak}, {kPapEastAsianBreak, kEastAsianBreak},
               {kPapHangingPunctuation, kHangingPunctuation}, {kPapFlag12, kFlag12},
               {kPapSpaceLatin, kSpaceLatin},     {kPapSpaceDigits, kSpaceDigits},
               {kPapBaseline, kBaseline}};
  for (const auto& flag : flags) f[flag.field] = readLong(m_bag, flag.id);
  return S_OK;
}

void PapxInterpreter::computeTabs() {
  m_tabs = TabList{};
  m_tabsReady = true;
  if (!m_bag) return;
  const auto list = tabListOf(m_bag);
  if (!list) return;
  m_tabs.defaultInterval = list->defaultInterval;
  m_tabs.count = list->count;
  for (int i = 0; i < m_tabs.count; ++i) {
    m_tabs.positions[i] = list->positions[i];
    m_tabs.descriptors[i].flags = list->descriptors[i].flags & 0xFF;
    m_tabs.descriptors[i].leader = list->descriptors[i].leader & 0xFFFFFF;
  }
}

// The first tab in list order that stops text after position. An alignment
// above 3 leaves the kind already in out.
bool PapxInterpreter::findTab(LONG position, TabStop* out) const {
  if (!m_bag) return false;
  for (int i = 0; i < m_tabs.count; ++i) {
    const TabDescriptor& descriptor = m_tabs.descriptors[i];
    const WORD alignment = descriptor.flags & kTabAlignmentMask;
    if (alignment == kTabBar || m_tabs.positions[i] <= position) continue;
    out->position = m_tabs.positions[i];
    if (alignment <= 3) out->alignment = kTabLeft + alignment;
    if (!(descriptor.flags & kTabHasLeader))
      out->leader = 0;
    else if (descriptor.flags & kTabLeaderIsChar)
      out->leader = descriptor.leader;
    else
      out->leader = leaderOfStyle(descriptor.leader);
    return true;
  }
  return false;
}

TabStop PapxInterpreter::defaultTab(LONG position) const {
  LONG interval = m_options ? static_cast<LONG>(m_options->GetValue(kOptionDefaultTab)) : 0;
  if (interval <= 0) interval = m_tabs.defaultInterval;
  if (interval <= 0) interval = kDefaultTabInterval;
  return {(position / interval + 1) * interval, kTabLeft, 0};
}

HRESULT PapxInterpreter::GetTabStop(const ParagraphFormat* layout, int position, int afterTabCharacter, TabStop* out,
                                    int* usedDefault) {
  if (!out) return E_POINTER;
  if (!m_tabsReady) computeTabs();
  if (usedDefault) *usedDefault = 0;
  const LONG left = layout ? layout->values[kLeft] : 0;
  const LONG firstLine = layout ? layout->values[kFirstLine] : 0;
  if (afterTabCharacter) {
    *out = {position, kTabLeft, 0};
    if (findTab(position, out)) return S_OK;
    const LONG limit = left - firstLine;
    const TabStop stop = defaultTab(position);
    *out = stop.position > limit && limit > position ? TabStop{limit, kTabLeft, 0} : stop;
    return S_OK;
  }
  *out = {kBeforeAnyText, kTabLeft, 0};
  const bool found = findTab(position, out);
  if (firstLine < 0) {
    const LONG limit = left - firstLine;
    if (limit > position && (!found || limit < out->position)) *out = {limit, kTabLeft, 0};
  }
  if (out->position <= position) {
    *out = defaultTab(position);
    if (usedDefault) *usedDefault = 1;
  }
  return S_OK;
}

}  // namespace
}  // namespace vynlayout

HRESULT _TxCreatePapxInterpreter(IQCharUnitConverter* units, IQAttributeSet* options, IQPapxInterpreter** out) {
  return vynlayout::createObject<vynlayout::PapxInterpreter>(out, units, options);
}
