#include "text_itemizer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace textengine {
namespace {

struct UnicodeBlock {
  uint16_t first;
  uint16_t last;
  uint8_t scriptClass;
};
struct CharRange {
  uint16_t first;
  uint16_t last;
};

#include "unicode_classes.inc"

static_assert(std::size(kBlocks) == 102);

constexpr std::array<uint8_t, 0x02B0 - 0x00A0> MakeLatinClasses() {
  std::array<uint8_t, 0x02B0 - 0x00A0> classes{};
  for (auto& c : classes) c = 2;
  for (CharRange r : kAmbiguousInLatin)
    for (unsigned ch = r.first; ch <= r.last; ++ch) classes[ch - 0x00A0] = 3;
  return classes;
}
constexpr auto kLatinClasses = MakeLatinClasses();

LONG KindOfSpecial(WCHAR ch) {
  switch (ch) {
    case 9: return kItemTab;
    case 11: return kItemLineBreak;
    case 12:
    case 14:
    case 15: return kItemBreakChar;
    case 13: return kItemParagraphEnd;
    case 32: return kItemSpace;
    default: return kItemAscii;
  }
}

LONG ReadAttribute(QAttrBag* bag, DWORD id) {
  if (bag == nullptr) return 0;
  DWORD inherited = 0;
  return static_cast<LONG>(AttrBagGetInherited(bag, id, &inherited));
}

bool IsLowerAscii(WCHAR ch) { return ch >= 'a' && ch <= 'z'; }

}  // namespace

int ScriptClassOf(WCHAR ch) {
  // First block whose last character is not below ch; a gap takes the next block's class.
  const UnicodeBlock* block = std::lower_bound(std::begin(kBlocks), std::end(kBlocks), ch,
                                               [](const UnicodeBlock& b, WCHAR c) { return b.last < c; });
  if (block == std::end(kBlocks)) return -1;
  if (block->scriptClass == 4 && ch >= 0x00A0 && ch <= 0x02AF) return kLatinClasses[ch - 0x00A0];
  return block->scriptClass;
}

TextItemizer::~TextItemizer() { Discard(); }

void TextItemizer::SetItemTargets(IQSegmentSink* output, IQRunAdjuster* sink, const ParagraphFormat* context) {
  m_output = output;
  m_sink = sink;
  m_context = context;
}

void TextItemizer::Discard() {
  for (TextItem& item : m_items) Leave(item, false);
  m_items.clear();
}

LONG TextItemizer::AddText(const WCHAR* text, LONG count, QAttrBag* properties) {
  if (text == nullptr || count <= 0) return 0;
  for (LONG done = 0; done < count;) {
    LONG n = std::min(kChunk, count - done);
    m_items.reserve(m_items.size() + static_cast<size_t>(n));
    size_t firstNew = m_items.size();
    LONG made = CutChunk(text + done, n, properties);
    m_items.insert(m_items.end(), m_scratch, m_scratch + made);
    for (size_t i = firstNew; i < m_items.size(); ++i) {
      TextItem& item = m_items[i];
      item.metrics = static_cast<CharMetrics*>(std::calloc(static_cast<size_t>(item.count), sizeof(CharMetrics)));
      if (m_sink != nullptr) m_sink->MeasureRun(&item, m_context);
    }
    LONG kind = m_items.back().kind;
    bool force = made == 1 && (kind == kItemBreakChar || kind == kItemLineBreak || kind == kItemParagraphEnd);
    FlushItems(force);
    done += n;
  }
  return 0;
}

LONG TextItemizer::AddSpanItem(LONG length) {
  TextItem item{};
  item.kind = kItemSpan;
  item.count = length;
  m_items.push_back(item);
  return 0;
}

LONG TextItemizer::CutChunk(const WCHAR* text, LONG count, QAttrBag* properties) {
  LONG made = 0;
  LONG runStart = 0;
  LONG runKind = -1;
  LONG ambiguousWide = -1;
  m_capsMode = -1;
  for (LONG i = 0; i < count; ++i) {
    WCHAR ch = text[i];
    int scriptClass = ScriptClassOf(ch);
    LONG kind;
    switch (scriptClass) {
      case 1:
        kind = ch == 0x3000 ? kItemSpace : kItemEastAsian;
        break;
      case 2:
      case 5:
        kind = kItemOther;
        break;
      case 3:
        if (ambiguousWide < 0) ambiguousWide = ReadAttribute(properties, kAttrAmbiguousWide) != 0;
        kind = ambiguousWide ? kItemAmbiguous : kItemOther;
        break;
      default:
        kind = (ch >= 9 && ch <= 32) ? KindOfSpecial(ch) : kItemAscii;
        break;
    }
    if (kind == runKind && !IsSpecialKind(kind)) continue;
    if (runKind >= 0) CloseRun(text + runStart, i - runStart, runKind, properties, made);
    runStart = i;
    runKind = kind;
  }
  if (runKind >= 0) CloseRun(text + runStart, count - runStart, runKind, properties, made);
  return made;
}

void TextItemizer::CloseRun(const WCHAR* text, LONG count, LONG kind, QAttrBag* properties, LONG& made) {
  LONG mode = 0;
  if (kind == kItemAscii || kind == kItemOther) {
    if (m_capsMode < 0) m_capsMode = ReadAttribute(properties, kAttrCapsMode);
    mode = m_capsMode;
  }
  if (mode == 1) {
    // Pieces that are all lower-case a to z or all not.
    LONG start = 0;
    for (LONG i = 1; i <= count; ++i) {
      if (i == count || IsLowerAscii(text[i]) != IsLowerAscii(text[start])) {
        MakeItem(text + start, i - start, kind, properties, false, made);
        start = i;
      }
    }
    return;
  }
  MakeItem(text, count, kind, properties, mode == 2, made);
}

void TextItemizer::MakeItem(const WCHAR* text, LONG count, LONG kind, QAttrBag* properties, bool upper,
                            LONG& made) {
  TextItem& item = m_scratch[made++];
  item = TextItem{};
  item.kind = kind;
  item.count = count;
  item.text = static_cast<WCHAR*>(std::malloc(sizeof(WCHAR) * static_cast<size_t>(count)));
  std::memcpy(item.text, text, sizeof(WCHAR) * static_cast<size_t>(count));
  if (upper)
    for (LONG i = 0; i < count; ++i)
      if (IsLowerAscii(item.text[i])) item.text[i] = static_cast<WCHAR>(item.text[i] - 'a' + 'A');
  item.properties = properties;
  if (properties) properties->AddRef();
  item.flags = m_flags;
}

LONG TextItemizer::FlushItems(bool force) {
  if (!force && m_items.size() <= 2) return 1;
  auto nonSpanFrom = [this](size_t i) -> long {
    for (; i < m_items.size(); ++i)
      if (m_items[i].kind != kItemSpan) return static_cast<long>(i);
    return -1;
  };
  long previous = -1;
  long stop = -1;
  for (size_t i = 0;;) {
    long current = nonSpanFrom(i);
    if (current < 0) break;
    long next = nonSpanFrom(static_cast<size_t>(current) + 1);
    if (next < 0 && !force) break;
    if (m_sink != nullptr)
      m_sink->AdjustRun(previous >= 0 ? &m_items[static_cast<size_t>(previous)] : nullptr,
                        &m_items[static_cast<size_t>(current)],
                        next >= 0 ? &m_items[static_cast<size_t>(next)] : nullptr, m_context);
    stop = next;
    previous = current;
    i = static_cast<size_t>(current) + 1;
  }
  size_t handOut = stop < 0 ? m_items.size() : static_cast<size_t>(stop);
  for (size_t i = 0; i < handOut; ++i) HandOut(m_items[i]);
  if (stop < 0 || force) {
    for (size_t i = handOut; i < m_items.size(); ++i) Leave(m_items[i], false);
    m_items.clear();
  } else {
    m_items.erase(m_items.begin(), m_items.begin() + static_cast<long>(handOut));
  }
  return 0;
}

void TextItemizer::HandOut(TextItem& item) {
  bool taken = false;
  if (m_output != nullptr) {
    if (IsTextKind(item.kind)) {
      m_output->AddTextSegment(item.text, item.count, item.properties, item.kind, item.metricValues, item.metrics,
                               item.flags);
      taken = true;
    } else if (item.kind == kItemSpace) {
      for (LONG i = 0; i < item.count; ++i)
        m_output->AddOtherSpecialChar(1, item.properties, item.metricValues, item.metrics + i, item.flags);
    } else if (item.kind == kItemSpan) {
      m_output->AddSpanSegment(item.count, nullptr, 0);
    } else {
      m_output->AddSpecialChar(item.text[0], item.properties, item.metrics ? item.metrics[0].advance : 0,
                               item.metricValues, item.flags);
    }
  }
  Leave(item, taken);
}

void TextItemizer::Leave(TextItem& item, bool handedToSink) {
  if (!handedToSink) {
    std::free(item.text);
    std::free(item.metrics);
  }
  item.text = nullptr;
  item.metrics = nullptr;
  if (item.properties) item.properties->Release();
  item.properties = nullptr;
}

}  // namespace textengine
