#include "line_builder.h"

#include <algorithm>
#include <cstring>

namespace textengine {
namespace {

AttrValue Get(QAttrBag* bag, DWORD id) {
  if (bag == nullptr) return 0;
  DWORD inherited = 0;
  return AttrBagGetInherited(bag, id, &inherited);
}

// A stored length counts only with bit 31 set: the low 30 bits, sign-extended.
bool Length(QAttrBag* bag, DWORD id, LONG* out, bool* automatic = nullptr) {
  auto v = static_cast<uint32_t>(Get(bag, id));
  if (!(v & 0x80000000u)) return false;
  *out = static_cast<LONG>(v << 2) >> 2;
  if (automatic) *automatic = (v & 0x40000000u) != 0;
  return true;
}

LONG CodeOfCharacter(WCHAR ch) {
  switch (ch) {
    case 9: return kRunTab;
    case 11: return kRunLineBreak;
    case 13: return kRunParagraphEnd;
    case 32: return kRunSpace;
    default: return kRunBreakChar;
  }
}

bool EndsParagraph(const ContentItem* item) {
  if (item->kind != kContentSpecial) return false;
  WCHAR ch = item->payload->character;
  return ch >= 12 && ch <= 15;
}

void Replace(QAttrBag** slot, QAttrBag* bag) {
  if (bag) bag->AddRef();
  if (*slot) (*slot)->Release();
  *slot = bag;
}

}  // namespace

void BuildParagraphFormat(QAttrBag* bag, ParagraphFormat* out) {
  LONG* v = out->values;
  std::memset(v, 0, sizeof out->values);
  Length(bag, para::kLeftIndent, &v[1]);
  Length(bag, para::kFirstLineIndent, &v[2]);
  Length(bag, para::kRightIndent, &v[3]);
  bool automatic = false;
  if (Length(bag, para::kSpaceBefore, &v[4], &automatic) && automatic) {
    v[4] = 275;
    v[18] = 1;
  }
  automatic = false;
  if (Length(bag, para::kSpaceAfter, &v[5], &automatic) && automatic) {
    v[5] = 275;
    v[19] = 1;
  }
  v[8] = static_cast<LONG>(Get(bag, para::kAlignment));
  v[11] = static_cast<LONG>(Get(bag, para::kWordWrap));
  v[12] = static_cast<LONG>(Get(bag, para::kWidowControl));
  v[13] = static_cast<LONG>(Get(bag, para::kKeepWithNext));
  v[14] = static_cast<LONG>(Get(bag, para::kKeepTogether));
  v[15] = static_cast<LONG>(Get(bag, para::kPageBreakBefore));
  v[16] = static_cast<LONG>(Get(bag, para::kFarEastLineBreakControl));
  v[17] = static_cast<LONG>(Get(bag, para::kHangingPunctuation));
  v[20] = 1;
  v[21] = static_cast<LONG>(Get(bag, para::kSpaceFarEastAlpha));
  v[22] = static_cast<LONG>(Get(bag, para::kSpaceFarEastDigit));
  v[24] = static_cast<LONG>(Get(bag, para::kBaseLineAlignment));
  v[25] = Get(bag, para::kFlag25) != 0;
  auto spacing = static_cast<uint32_t>(Get(bag, para::kLineSpacing));
  v[26] = (spacing & 2) == 0 ? 2 : static_cast<LONG>((spacing >> 2) & 1);
}

LineBuilder::LineBuilder() = default;

LineBuilder::~LineBuilder() {
  m_itemizer.Discard();
  FreeItems();
  if (m_paragraph) m_paragraph->Release();
  if (m_source) m_source->Release();
  if (m_interpreter) m_interpreter->Release();
  if (m_calculator) m_calculator->Release();
}

HRESULT LineBuilder::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IQContentSink) {
    *out = static_cast<IQContentSink*>(this);
  } else if (iid == IID_IQSegmentSink) {
    *out = static_cast<IQSegmentSink*>(this);
  } else if (iid == IID_IQLineObjectSink) {
    *out = static_cast<IQLineObjectSink*>(this);
  } else {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG LineBuilder::Release() {
  LONG count = --m_count;
  if (count == 0) delete this;
  return static_cast<ULONG>(count);
}

void LineBuilder::AttachSources(IQRenderIterator* source, IUnknown* formatter, IQRunAdjuster* calculator,
                                LONG start, IQPapxInterpreter* interpreter) {
  if (source) source->AddRef();
  if (m_source) m_source->Release();
  m_source = source;
  if (calculator) calculator->AddRef();
  if (m_calculator) m_calculator->Release();
  m_calculator = calculator;
  if (interpreter) interpreter->AddRef();
  if (m_interpreter) m_interpreter->Release();
  m_interpreter = interpreter;
  m_formatter = formatter;
  RestartAt(start);
}

void LineBuilder::FetchParagraph() {
  if (m_paragraph) m_paragraph->Release();
  m_paragraph = nullptr;
  if (m_source) m_source->GetParagraphProperties(&m_paragraph, 1);
  BuildParagraphFormat(m_paragraph, &m_format);
}

void LineBuilder::RestartAt(LONG position) {
  FetchParagraph();
  m_itemizer.SetItemTargets(this, m_calculator, &m_format);
  m_stateBits = 0;
  m_needsFormat = true;
  m_start = position;
}

void LineBuilder::FreeItems() {
  for (ContentItem* item : m_items) FreeContentItem(item);
  m_items.clear();
  m_pendingParent = nullptr;
}

void LineBuilder::Append(ContentItem* item) {
  if (m_needsFormat && m_counting &&
      (item->kind == kContentText || item->kind == kContentInlineObject || item->kind == kContentSpecial)) {
    FetchParagraph();
    m_needsFormat = false;
  }
  if (m_paragraph == nullptr) FetchParagraph();
  Replace(&item->paragraphAttributes, m_paragraph);
  if (!m_counting && m_pendingParent != nullptr && item->countedLength == 0) {
    AttachChild(m_pendingParent, item);
    return;
  }
  m_items.push_back(item);
}

// ---- Content sink ---------------------------------------------------------

HRESULT LineBuilder::AddText(const WCHAR* text, LONG count, QAttrBag* attributes) {
  if (m_needsFormat && m_counting) {
    FetchParagraph();
    m_needsFormat = false;
  }
  m_itemizer.AddText(text, count, attributes);
  return S_OK;
}

HRESULT LineBuilder::AddSpan(LONG count) {
  m_itemizer.AddSpanItem(count);
  return S_OK;
}

HRESULT LineBuilder::AddPlacedObject(QAttrBag* attributes, IUnknown* object, const LONG* placement) {
  m_itemizer.FlushItems(true);
  if (placement == nullptr || placement[0] == 7) return AddInlineObject(attributes, object, 0);
  ContentItem* item = NewContentItem(kContentPlacedObject, 1, m_counting);
  ItemPayload* p = item->payload;
  p->attributes = attributes;
  Replace(&item->characterAttributes, attributes);
  p->object = object;
  if (object) object->AddRef();
  std::memcpy(p->placement, placement, sizeof p->placement);
  p->stateBits = m_stateBits;
  Append(item);
  return S_OK;
}

HRESULT LineBuilder::AddInlineObject(QAttrBag* attributes, IUnknown* object, LONG ascent) {
  m_itemizer.FlushItems(true);
  ContentItem* item = NewContentItem(kContentInlineObject, 1, m_counting);
  ItemPayload* p = item->payload;
  p->attributes = attributes;
  Replace(&item->characterAttributes, attributes);
  p->object = object;
  if (object) object->AddRef();
  int above = ascent, below = 0;
  if (ascent <= 0 && m_calculator != nullptr)
    m_calculator->GetObjectExtents(attributes, object, &above, &below, &m_format);
  p->ascent = above;
  p->descent = below;
  p->height = above + below;
  p->stateBits = m_stateBits;
  Append(item);
  return S_OK;
}

HRESULT LineBuilder::InsertObject(QAttrBag* bag, IUnknown* object, LONG height, WCHAR follower) {
  // A list number and its follower are not characters of the document: they
  // are queued without counting, so positions after them stay the text's.
  const bool counting = m_counting;
  m_counting = false;
  HRESULT hr = S_OK;
  if (object != nullptr) hr = AddInlineObject(bag, object, height);
  if (SUCCEEDED(hr) && follower != 0) {
    m_itemizer.AddText(&follower, 1, bag);
    m_itemizer.FlushItems(true);
  }
  m_counting = counting;
  return hr;
}

HRESULT LineBuilder::AddNestedContent(LONG type, LONG count, IUnknown* content) {
  m_itemizer.FlushItems(true);
  ContentItem* nested = NewContentItem(kContentNested, count, m_counting);
  nested->payload->contentType = type;
  nested->payload->count = count;
  nested->payload->object = content;
  if (content) content->AddRef();
  nested->payload->stateBits = m_stateBits;
  ContentItem* span = NewContentItem(kContentSpan, count, m_counting);
  span->payload->count = count;
  span->payload->stateBits = m_stateBits;
  span->nested = nested;
  Append(span);
  if (type == 1 || type == 5) m_needsFormat = true;
  return S_OK;
}

HRESULT LineBuilder::GetFormatter(IUnknown** out) {
  if (out == nullptr) return E_POINTER;
  *out = m_formatter;
  if (m_formatter == nullptr) return S_FALSE;
  m_formatter->AddRef();
  return S_OK;
}

HRESULT LineBuilder::PushStateBits(LONG bits) {
  m_stateBits |= bits;
  ++m_bitCounts[bits];
  m_itemizer.SetItemFlags(bits);
  return S_OK;
}

HRESULT LineBuilder::PopStateBits(LONG bits) {
  LONG& count = m_bitCounts[bits];
  if (count > 0) --count;
  if (count == 0) {
    m_stateBits &= ~bits;
    m_itemizer.ClearItemFlags(bits);
  }
  return S_OK;
}

// ---- Segment sink ---------------------------------------------------------

HRESULT LineBuilder::AddTextSegment(WCHAR* text, LONG count, QAttrBag* attributes, LONG code, LONG* metricValues,
                                    CharMetrics* metrics, LONG stateBits) {
  ContentItem* item = NewContentItem(kContentText, count, m_counting);
  ItemPayload* p = item->payload;
  p->code = code;
  p->count = count;
  p->text = text;
  p->metrics = metrics;
  p->attributes = attributes;
  Replace(&item->characterAttributes, attributes);
  if (metricValues)
    for (int i = 0; i < 3; ++i) p->metricValues[i] = metricValues[2 - i];
  p->stateBits = stateBits;
  Append(item);
  return S_OK;
}

ContentItem* LineBuilder::MakeSpecial(WCHAR character, QAttrBag* attributes, LONG width, const LONG* metricValues,
                                      LONG stateBits) {
  ContentItem* item = NewContentItem(kContentSpecial, 1, m_counting);
  ItemPayload* p = item->payload;
  p->code = CodeOfCharacter(character);
  p->width = width;
  p->character = character;
  p->attributes = attributes;
  Replace(&item->characterAttributes, attributes);
  if (metricValues)
    for (int i = 0; i < 3; ++i) p->metricValues[i] = metricValues[2 - i];
  p->stateBits = stateBits;
  return item;
}

HRESULT LineBuilder::AddSpecialChar(WCHAR character, QAttrBag* attributes, LONG width, LONG* metricValues,
                                    LONG stateBits) {
  Append(MakeSpecial(character, attributes, width, metricValues, stateBits));
  if (character >= 12 && character <= 15) m_needsFormat = true;
  return S_OK;
}

HRESULT LineBuilder::AddOtherSpecialChar(LONG, QAttrBag* attributes, LONG* metricValues, CharMetrics* metrics,
                                         LONG stateBits) {
  Append(MakeSpecial(32, attributes, metrics ? metrics[0].advance : 0, metricValues, stateBits));
  return S_OK;
}

HRESULT LineBuilder::AddSpanSegment(LONG count, QAttrBag*, LONG stateBits) {
  ContentItem* item = NewContentItem(kContentSpan, count, m_counting);
  item->payload->count = count;
  item->payload->stateBits = stateBits;
  Append(item);
  return S_OK;
}

// ---- Formatter side -------------------------------------------------------

LONG LineBuilder::TakeNextItem(LONG* kind, ItemPayload* payload, bool* counted, QAttrBag** paragraphAttributes) {
  ContentItem* item = nullptr;
  if (m_pendingParent == nullptr || TakeNextChild(m_pendingParent, &item) != 0) {
    item = nullptr;
    while (m_readIndex >= m_items.size()) {
      if (m_lookingAhead || m_source == nullptr) return 1;
      size_t before = m_items.size();
      HRESULT end = m_source->FetchParagraph(this);
      if (end != 0) {
        // The flow ended: what the itemizer still holds is the last content.
        m_itemizer.FlushItems(true);
        if (m_items.size() == before) return 1;
      }
    }
    item = m_items[m_readIndex++];
  }
  ContentItem* reported = item;
  while (reported->kind == kContentSpan && reported->nested != nullptr) reported = reported->nested;
  *kind = reported->kind;
  *payload = *reported->payload;
  LONG skip = std::max(reported->consumed, reported->secondSkip);
  if (skip != 0) {
    if (reported->kind == kContentText) {
      payload->text += skip;
      payload->metrics += skip;
      payload->count -= skip;
    } else if (reported->kind == kContentSpan) {
      payload->count -= skip;
    }
    reported->consumed = reported->secondSkip = 0;
  }
  *counted = item->countedLength != 0;
  if (*counted) m_pendingParent = nullptr;
  if (reported->kind == kContentNested) m_pendingParent = reported;
  if (paragraphAttributes) Replace(paragraphAttributes, item->paragraphAttributes);
  return 0;
}

void LineBuilder::GiveBackChars(LONG count, LONG* flag, QAttrBag** paragraphAttributes) {
  if (flag) *flag = 0;
  long index = static_cast<long>(m_readIndex) - 1;
  LONG rest = count;
  if (index >= 0) {
    ContentItem* item = m_items[static_cast<size_t>(index)];
    item->consumed -= count;
    rest = 0;
    if (item->consumed < 0) {
      rest = -item->consumed;
      item->consumed = 0;
    }
  }
  int paragraphEnds = 0;
  while (rest > 0 && index > 0) {
    ContentItem* item = m_items[static_cast<size_t>(--index)];
    if (EndsParagraph(item)) {
      if (paragraphAttributes) Replace(paragraphAttributes, item->paragraphAttributes);
      Replace(&m_paragraph, item->paragraphAttributes);
      if (++paragraphEnds > 1 && flag) *flag = 1;
    }
    if (item->countedLength >= rest) {
      item->consumed = item->countedLength - rest;
      rest = 0;
    } else {
      item->consumed = 0;
      rest -= item->countedLength;
    }
  }
  if (rest > 0) {
    // Back before the queue's start: start over from the source.
    LONG position = m_start - rest;
    RestartAt(position);
    FreeItems();
    m_counting = true;
    m_readIndex = 0;
    m_lookingAhead = false;
    if (m_source) m_source->Seek(position);
    return;
  }
  if (index < 0) index = 0;
  if (!m_items.empty() && m_items[static_cast<size_t>(index)]->consumed == 0) {
    while (index > 0) {
      ContentItem* before = m_items[static_cast<size_t>(index) - 1];
      if (before->countedLength != 0 || before->kind != kContentNested || before->payload->contentType != 3) break;
      before->consumed = before->secondSkip = 0;
      --index;
    }
  }
  m_readIndex = static_cast<size_t>(index);
}

void LineBuilder::SeekToPosition(LONG position, bool cut) {
  if (position < m_start) return;
  LONG sum = m_start;
  size_t i = 0;
  for (; i < m_items.size(); ++i) {
    ContentItem* item = m_items[i];
    bool holds = position < sum + item->countedLength || (i == 0 && position == m_start);
    if (holds) {
      item->consumed = position - sum;
      m_readIndex = i;
      if (cut) {
        size_t from = i;
        if (item->consumed > 0) {
          SetItemLength(item, item->consumed);
          from = i + 1;
        }
        for (size_t k = from; k < m_items.size(); ++k) FreeContentItem(m_items[k]);
        m_items.resize(from);
        m_readIndex = from;
      }
      break;
    }
    sum += item->countedLength;
  }
  if (i == m_items.size()) m_readIndex = m_items.size();
  if (m_paragraph) m_paragraph->Release();
  m_paragraph = nullptr;
  m_pendingParent = nullptr;
}

QAttrBag* LineBuilder::GetItemAttributes(LONG kind, const ItemPayload* payload) {
  QAttrBag* found = nullptr;
  switch (kind) {
    case kContentText:
    case kContentInlineObject:
    case kContentSpecial:
      found = payload->attributes;
      if (found) found->AddRef();
      return found;
    case kContentSpan:
    case kContentPlacedObject:
    case kContentEndMark: {
      size_t saved = m_readIndex;
      ContentItem* savedParent = m_pendingParent;
      m_lookingAhead = true;
      LONG k = 0;
      ItemPayload next{};
      bool counted = false;
      while (TakeNextItem(&k, &next, &counted, nullptr) == 0 && counted) {
        if (k == kContentText || k == kContentInlineObject || k == kContentSpecial) {
          found = next.attributes;
          if (found) found->AddRef();
          break;
        }
      }
      m_readIndex = saved;
      m_pendingParent = savedParent;
      m_lookingAhead = false;
      return found;
    }
    default:
      return nullptr;
  }
}

}  // namespace textengine
