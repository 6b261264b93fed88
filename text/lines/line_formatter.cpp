#include "line_formatter.h"

#include <algorithm>

#include "break_rules.h"
#include "float_manager.h"
#include "line_break_sets.h"
#include "note_area.h"

namespace textengine {

namespace {

// Attribute of the render host's option set that gives the sixth switch.
constexpr DWORD kSpaceEndsLineOption = 0xE0020004;
// Index of the section layout mode in a character property set; 7 turns
// squeezing off.
constexpr DWORD kSectionLayoutMode = 0xE000001C;
constexpr LONG kLayoutModeNoSqueeze = 7;
// The line room while special items are added from outside.
constexpr LONG kOpenLimit = 0x3FFFFFFF;

template <typename T>
void ReplaceCounted(T** slot, T* value) {
  if (value) value->AddRef();
  if (*slot) (*slot)->Release();
  *slot = value;
}

template <typename T>
void ReleaseCounted(T** slot) {
  if (*slot) (*slot)->Release();
  *slot = nullptr;
}

IUnknown* Service(IQRenderHost* host, REFIID id) {
  IUnknown* out = nullptr;
  if (host == nullptr || FAILED(host->QueryService(id, &out))) return nullptr;
  return out;
}

bool IsBreakMark(LONG kind, const ItemPayload& p) {
  return kind == kContentSpecial && (p.character == 12 || p.character == 14 || p.character == 15);
}

// Characters an item asks the breaker to place.
LONG ItemLength(LONG kind, const ItemPayload& p) {
  switch (kind) {
    case kContentText:
    case kContentNested:
      return p.count;
    case kContentSpan:
    case kContentEndMark:
      return p.count;
    case kContentInlineObject:
    case kContentPlacedObject:
    case kContentSpecial:
      return 1;
    default:
      return 0;
  }
}

bool HasEndMarkRun(const LineRecord* line) {
  for (const GlyphRun* run : line->runs)
    if (run->code == kRunEndMark) return true;
  return false;
}

}  // namespace

LineFormatter* NewTextLineFormatter() { return new TextLineFormatter(); }

TextLineFormatter::TextLineFormatter() = default;

TextLineFormatter::~TextLineFormatter() {
  DropPendingLine();
  ReleaseLineState();
  ReleaseCounted(&m_paragraph);
  ReleaseCounted(&m_metrics);
  ReleaseCounted(&m_calculator);
  ReleaseCounted(&m_sets);
  if (m_builder) {
    m_builder->DiscardQueue();
    m_builder->Release();
  }
}

// ---- IUnknown and the content operations -----------------------------------

HRESULT TextLineFormatter::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IQLineFormatter) {
    *out = static_cast<IQLineFormatter*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

HRESULT TextLineFormatter::AddText(const WCHAR* text, LONG count, QAttrBag* attributes) {
  return m_builder ? m_builder->AddText(text, count, attributes) : E_UNEXPECTED;
}
HRESULT TextLineFormatter::AddSpan(LONG count) { return m_builder ? m_builder->AddSpan(count) : E_UNEXPECTED; }
HRESULT TextLineFormatter::AddPlacedObject(QAttrBag* attributes, IUnknown* object, const LONG* placement) {
  return m_builder ? m_builder->AddPlacedObject(attributes, object, placement) : E_UNEXPECTED;
}
HRESULT TextLineFormatter::AddInlineObject(QAttrBag* attributes, IUnknown* object, LONG ascent) {
  return m_builder ? m_builder->AddInlineObject(attributes, object, ascent) : E_UNEXPECTED;
}
HRESULT TextLineFormatter::AddNestedContent(LONG type, LONG count, IUnknown* content) {
  return m_builder ? m_builder->AddNestedContent(type, count, content) : E_UNEXPECTED;
}
HRESULT TextLineFormatter::PushStateBits(LONG bits) { return m_builder ? m_builder->PushStateBits(bits) : E_UNEXPECTED; }
HRESULT TextLineFormatter::PopStateBits(LONG bits) { return m_builder ? m_builder->PopStateBits(bits) : E_UNEXPECTED; }

HRESULT TextLineFormatter::GetLineFormatter(IQLineFormatter** out) {
  if (out == nullptr) return E_POINTER;
  *out = this;
  AddRef();
  return S_OK;
}

// ---- Column steering ---------------------------------------------------------

HRESULT TextLineFormatter::GetNextColumn(LinePainter* column, LinePainter** out, LONG position) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (m_page == nullptr) return E_UNEXPECTED;
  if (column != nullptr) {
    auto next = static_cast<size_t>(column->index) + 1;
    if (next < m_page->cursor && next < m_page->columns.size()) {
      LinePainter* found = m_page->columns[next];
      // An incremental relayout keeps the old lines for reuse.
      if (!(ChangesQueued() && m_builder && m_builder->IsCounting())) found->Clearing();
      *out = found;
      return S_OK;
    }
  }
  if (position == -1) position = AbsolutePosition();
  return m_site ? m_site->GetColumn(position, m_page, out) : E_UNEXPECTED;
}

LONG TextLineFormatter::ReserveNoteSpace(LinePainter* column, LONG anchorPosition, IUnknown* note) {
  const LONG extra = m_line != nullptr && column == m_column ? m_line->height : 0;
  return ReserveNote(column, anchorPosition, note, extra, true);
}
LONG TextLineFormatter::ReserveNoteSpace2(LinePainter* column, LONG anchorPosition, IUnknown* note) {
  const LONG extra = m_line != nullptr && column == m_column ? m_line->height : 0;
  return ReserveNote(column, anchorPosition, note, extra, false);
}

HRESULT TextLineFormatter::GetLayoutState(LayoutState* state) {
  if (state == nullptr) return E_POINTER;
  *state = LayoutState{};
  state->columnStart = m_column ? m_column->AbsoluteStart() : m_flowStart;
  state->position = AbsolutePosition();
  state->column = m_column;
  LONG spacing = m_firstLine ? m_pendingSpace[1] : 0;
  if (m_column) {
    state->nextLineTop = m_column->fillHeight + spacing;
    LONG room = m_column->bottomLimit - m_column->fillHeight - spacing;
    state->roomLeft = room < 1 ? 0 : room;
  }
  state->pendingLineHeight = m_line ? m_line->height : 0;
  if (m_line) {
    state->textOffset = m_line->layoutOffsets[kTextLeftOffset];
  } else if (m_paragraph) {
    BuildParagraphFormat(m_paragraph, &m_format);
    const LONG first = m_format.values[kFormatFirstIndent];
    state->textOffset = m_firstLine ? std::max<LONG>(first, 0) : (first < 0 ? -first : 0);
  }
  state->relayoutRunning = ChangesQueued() ? 1 : 0;
  return S_OK;
}

HRESULT TextLineFormatter::SwitchColumn(LinePainter* column) {
  if (column == nullptr || m_page == nullptr) return E_INVALIDARG;
  if (m_column) FinishColumn(false);
  if (!column->laidOut) {
    // Columns between the last laid-out one and the new one are numbered on
    // and take that column's end as their (empty) range.
    LONG lastEnd = 0;
    size_t first = 0;
    for (size_t i = 0; i < m_page->columns.size() && m_page->columns[i] != column; ++i) {
      if (m_page->columns[i]->laidOut) {
        lastEnd = m_page->columns[i]->end;
        first = i + 1;
      }
    }
    LONG index = static_cast<LONG>(first);
    auto& starts = m_page->state.columnStarts;
    for (size_t i = first; i < m_page->columns.size() && m_page->columns[i] != column; ++i) {
      LinePainter* between = m_page->columns[i];
      between->index = index++;
      between->laidOut = true;
      between->start = between->end = between->startCopy = lastEnd;
      if (starts.size() <= static_cast<size_t>(between->index))
        starts.resize(static_cast<size_t>(between->index) + 1, starts.empty() ? lastEnd : starts.back());
      starts[static_cast<size_t>(between->index)] = lastEnd;
    }
    column->index = index;
  }
  m_column = column;
  column->start = m_position;
  return S_OK;
}

LONG TextLineFormatter::SetColumnHeights(LinePainter* column, const LONG* source, LONG count) {
  if (column == nullptr || source == nullptr || m_page == nullptr) return E_INVALIDARG;
  const LONG height = source[3];
  auto at = static_cast<size_t>(column->index);
  for (LONG n = 0; n < std::max<LONG>(count, 1) && at < m_page->columns.size(); ++n, ++at) {
    LinePainter* c = m_page->columns[at];
    c->box.height = c->bottomLimit = c->maximumHeight = height;
  }
  TakeBack(m_position - column->start);
  return kLayoutTakenBack;
}

// ---- Start-up and the driving loops -------------------------------------------

HRESULT TextLineFormatter::Start(StreamPage* page) {
  if (page == nullptr) return E_INVALIDARG;
  m_page = page;
  m_host = page->context.get();
  m_iterator = page->iterator.get();
  m_interpreter = page->interpreter.get();
  m_site = page->flowSite.get();
  ReleaseCounted(&m_sets);
  m_sets = CreateLineBreakCharSets();
  m_position = m_pending = 0;
  ClearBand();
  m_firstLine = true;
  ReleaseCounted(&m_metrics);
  ReleaseCounted(&m_calculator);
  m_metrics = static_cast<IQDocGrid*>(Service(m_host, IID_IQDocGrid));
  m_calculator = static_cast<IQRunAdjuster*>(Service(m_host, IID_IQRunAdjuster));
  m_flowStart = page->flowStart;
  // The section's layout mode at the flow's start decides squeezing.
  if (m_site) {
    QAttrBag* section = nullptr;
    if (SUCCEEDED(m_site->GetCharProperties(m_flowStart, &section)) && section != nullptr) {
      if (m_calculator) m_calculator->SetSection(section);
      if (m_metrics) m_metrics->SetProperties(1, section);
      DWORD inherited = 0;
      if (static_cast<LONG>(AttrBagGetInherited(section, kSectionLayoutMode, &inherited)) == kLayoutModeNoSqueeze)
        m_switches[kBreakSwitchSqueezing] = 0;
      // The site hands the set out with a reference; it was handed on above.
      section->Release();
    }
  }
  if (auto* options = static_cast<IQAttributeSet*>(Service(m_host, IID_IQAttributeSet))) {
    m_switches[5] = static_cast<LONG>(options->GetValue(kSpaceEndsLineOption));
    options->Release();
  }
  m_breaker.StartBreaker(this, m_switches, m_sets, m_metrics, m_interpreter);
  m_format = ParagraphFormat{};
  return S_OK;
}

LONG TextLineFormatter::LayoutFlow() {
  if (m_page == nullptr || m_site == nullptr) return kLayoutStop;
  m_flowStart = m_page->flowStart;
  LinePainter* column = nullptr;
  if (m_site->GetColumn(m_flowStart, m_page, &column) != S_OK || column == nullptr) return kLayoutStop;
  m_column = column;
  m_freshText = true;
  m_firstLine = true;
  m_topLevel = 1;
  if (m_page->deferredLayout) {
    m_page->laidOut = true;
    column->laidOut = false;
    m_page->state.frontierStart = m_flowStart;
    m_page->state.frontierCount = m_page->flowLength;
    // The owner lays the flow out from this column, one step at a time.
    if (m_page->owner != nullptr) QueuePendingColumn(m_page->owner, column);
    return kLayoutContinue;
  }
  LONG result = 0;
  for (;;) {
    LONG answer = LayoutColumn(m_column, &result);
    if (answer != 0 || result != 0) {
      if (result != 0 && result != kLayoutStop) return result;
      break;
    }
  }
  FinishFlow();
  return kLayoutContinue;
}

HRESULT TextLineFormatter::LayoutColumn(LinePainter* column) {
  LONG result = 0;
  return LayoutColumn(column, &result);
}

LONG TextLineFormatter::LayoutColumn(LinePainter* column, LONG* result) {
  if (column == nullptr || m_page == nullptr) return kLayoutStop;
  m_passColumn = column;
  if (m_page->deferredLayout && m_page->state.frontierCount == 0 && m_page->state.frontierStart != 0) return 0;
  m_flowStart = m_page->flowStart;
  LONG start = m_flowStart;
  LineRecord* lastLine = nullptr;
  LinePainter* previous = nullptr;
  if (column->GetPrecedingColumn(1, &previous) == 0 && previous != nullptr) {
    ColumnExtent extent{};
    previous->GetExtent(&extent);
    start = extent.start + extent.length;
    lastLine = previous->lines.empty() ? nullptr : previous->lines.back();
  }
  ClearBand();
  m_atColumnTop = true;
  column->start = start - m_flowStart;
  LONG kept = 0;
  for (LineRecord* line : column->lines) {
    kept += line->countedChars;
    m_atColumnTop = false;
  }
  m_column = column;
  m_position = start - m_flowStart + kept;
  if (m_position >= m_page->flowLength) {
    FinishColumn(true);
    return kLayoutStop;
  }
  StartParagraphAt(column, m_flowStart + m_position, column->lines.empty() ? lastLine : column->lines.back());
  LONG answer = FillColumn(column, result);
  ReleaseCounted(&m_paragraph);
  if (m_page->deferredLayout) {
    // One column per step: the rest of the flow waits from this column's end,
    // and the owner goes on from the column the fill loop reached.
    const LONG end = column->AbsoluteEnd();
    const LONG rest = std::max<LONG>(m_flowStart + m_page->flowLength - end, 0);
    m_page->state.frontierStart = end;
    m_page->state.frontierCount = rest;
    if (rest > 0 && m_page->owner != nullptr) {
      LinePainter* next = m_column != nullptr ? m_column : column;
      next->laidOut = false;
      QueuePendingColumn(m_page->owner, next);
    }
  }
  return answer;
}

LONG TextLineFormatter::RelayColumn(LinePainter* column, LONG* result) {
  if (column == nullptr || m_page == nullptr) return kLayoutStop;
  m_passColumn = column;
  m_flowStart = m_page->flowStart;
  LineRecord* lastLine = nullptr;
  column->GetLastLine(&lastLine);
  ClearBand();
  m_atColumnTop = true;
  m_column = column;
  m_position = column->AbsoluteStart() - m_flowStart;
  if (m_position >= m_page->flowLength) {
    FinishColumn(true);
    return kLayoutStop;
  }
  StartParagraphAt(column, m_flowStart + m_position, lastLine);
  m_relaying = true;
  LONG answer = FillColumn(column, result);
  m_relaying = false;
  ReleaseCounted(&m_paragraph);
  return answer;
}

void TextLineFormatter::StartParagraphAt(LinePainter* column, LONG position, LineRecord* lastLine) {
  if (m_iterator) m_iterator->Seek(position);
  QAttrBag* paragraph = nullptr;
  if (m_iterator) m_iterator->GetParagraphProperties(&paragraph, 1);
  bool afterPageBreak = false;
  if (lastLine != nullptr && !lastLine->runs.empty()) {
    const GlyphRun* last = lastLine->runs.back();
    afterPageBreak = IsSpecialKind(last->code) && static_cast<const SpecialCharRun*>(last)->character == 12;
  }
  if (!afterPageBreak) {
    ReplaceCounted(&m_paragraph, paragraph);
    BuildParagraphFormat(m_paragraph, &m_format);
    if (m_metrics && m_paragraph) m_metrics->GetParagraphGeometry(m_paragraph, nullptr, &m_format, ColumnWidth());
    m_pendingSpace[0] = paragraph ? m_format.values[kFormatSpaceBefore] : 0;
    m_pendingSpace[1] = paragraph ? m_format.values[kFormatSpaceAfter] : 0;
  }
  if (paragraph) paragraph->Release();
  m_pending = 0;
  m_bandHeight = m_bandBaseline = 0;
  ReleaseCounted(&m_referenceAttributes);
  m_firstLine = lastLine == nullptr || (lastLine->lineKind & kLineLastOfParagraph) != 0;
  if (column->lines.empty()) m_atColumnTop = true;
  if (m_builder) {
    m_builder->DiscardQueue();
    m_builder->Release();
  }
  m_builder = new LineBuilder();
  m_builder->AttachSources(m_iterator, static_cast<IQLineFormatter*>(this), m_calculator, position, m_interpreter);
  m_builder->SetCounting(true);
  if (m_site) {
    QAttrBag* section = nullptr;
    if (SUCCEEDED(m_site->GetCharProperties(position, &section)) && section != nullptr) {
      if (m_metrics) m_metrics->SetProperties(1, section);
      section->Release();
    }
  }
}

LONG TextLineFormatter::FillColumn(LinePainter* column, LONG* result) {
  bool askedAgain = false;
  LONG answer = kLayoutStop;
  for (;;) {
    if (*result != 0) break;
    LONG kind = 0;
    ItemPayload payload{};
    bool counted = false;
    QAttrBag* paragraph = nullptr;
    LONG taken = m_builder->TakeNextItem(&kind, &payload, &counted, &paragraph);
    if (taken == 0) {
      m_builder->MarkTakenConsumed();
      m_counted = counted;
      *result = Dispatch(kind, payload, paragraph);
      if (paragraph) paragraph->Release();
      const bool laterColumn = m_column != column && m_column->index > column->index;
      if (*result == kLayoutStop) break;
      if (*result == kLayoutTakenBack) {
        *result = 0;
        if (!laterColumn) continue;
      }
      if (*result == kLayoutNextStep || laterColumn) {
        if (m_line == nullptr || m_line->positions > 0 || *result == kLayoutNextStep) {
          if (kind == kContentNested || (kind == kContentPlacedObject && !counted)) {
            if (ChangesQueued()) m_column = column;
            *result = 0;
            continue;
          }
          DropPendingLine();
          *result = 0;
          answer = 0;
          break;
        }
      }
      if (*result == kLayoutRelayoutEnd) break;
      *result = 0;
      continue;
    }
    if (taken == 1 && !askedAgain) {
      m_builder->FlushItems();
      askedAgain = true;
      continue;
    }
    if (taken == 1 && *result == 0) {
      LONG finished = FinishColumn(true);
      if (finished == kLayoutTakenBack) {
        askedAgain = false;
        continue;
      }
    }
    break;
  }
  ReleaseLineState();
  if (m_builder) {
    m_builder->DiscardQueue();
    m_builder->SetCounting(true);
    m_builder->SetLookingAhead(false);
  }
  return answer;
}

void TextLineFormatter::NotifyProgress() {
  if (m_site == nullptr) return;
  FlowNotice notice{AbsolutePosition(), 1, m_host, m_column, nullptr};
  m_site->OnProgress(&notice);
}

void TextLineFormatter::FinishFlow() {
  if (m_page == nullptr || m_site == nullptr || m_column == nullptr) return;
  if (m_column->end != m_column->start || m_column->noteArea != nullptr) NotifyProgress();
  size_t at = static_cast<size_t>(m_column->index);
  const size_t count = std::min(m_page->cursor, m_page->columns.size());
  void* group = m_column->box.group;
  while (at < count && group != nullptr && m_page->columns[at]->box.group == group) ++at;
  LONG used = at < count ? static_cast<LONG>(at) + 1 : static_cast<LONG>(count);
  if (at == static_cast<size_t>(m_column->index)) used = m_column->index + 1;
  m_site->SetColumnsUsed(used);
}

LONG TextLineFormatter::RestartAtColumn(LONG position, LinePainter* column) {
  if (m_page == nullptr || column == nullptr || m_iterator == nullptr) return kLayoutStop;
  const LONG end = m_page->flowStart + m_page->flowLength;
  int range[2] = {0, 0};
  m_iterator->GetRange(range);
  m_page->flowStart = range[0];
  m_page->flowLength = range[1];
  m_page->state.frontierStart = position;
  m_page->state.frontierCount = end - position;
  m_iterator->Seek(position);
  const LONG index = column->index;
  DiscardColumnsFrom(m_page, column);
  m_page->cursor = static_cast<size_t>(index);
  if (m_site) m_site->SetColumnsUsed(index);
  m_page->state.columnStarts.resize(static_cast<size_t>(index), 0);
  LinePainter* fresh = nullptr;
  if (m_site == nullptr || m_site->GetColumn(position, m_page, &fresh) != S_OK || fresh == nullptr) {
    delete column;
    return kLayoutStop;
  }
  m_column = fresh;
  if (fresh != column) delete column;
  if (m_page->owner != nullptr) DropOwnerPending(m_page->owner, m_page);
  m_page->state.changes.clear();
  fresh->LayOutAgain();
  if (m_site) m_site->RepaintVisiblePages();
  return 0;
}

// ---- Items ------------------------------------------------------------------

LONG TextLineFormatter::Dispatch(LONG kind, const ItemPayload& payload, QAttrBag* paragraph) {
  switch (kind) {
    case kContentPlacedObject:
      return PlacedObject(payload, paragraph);
    case kContentNested:
      return NestedContent(payload, paragraph);
    case kContentSpecial:
      if (IsBreakMark(kind, payload)) {
        LONG acted = BreakMark(payload.character, payload);
        if (acted >= 0) return acted;
      }
      return BreakPayload(kind, payload, paragraph);
    case kContentEndMark:
      if (m_line == nullptr || m_line->positions == 0) return EndMark(payload);
      return BreakPayload(kind, payload, paragraph);
    default:
      return BreakPayload(kind, payload, paragraph);
  }
}

LONG TextLineFormatter::EndMark(const ItemPayload& payload) {
  if (m_line == nullptr) {
    m_segment = LineSegment{};
    LineInit init{};
    init.top = m_column->fillHeight;
    init.alignment = kAlignLeft;
    init.attributes = m_referenceAttributes;
    m_line = new LineRecord(init);
    m_breaker.OpenLine(m_line, 0, 0);
  }
  m_breaker.BreakItem(kContentEndMark, payload, 0, m_counted);
  m_line->lineKind |= kLineFirstOfParagraph | kLineLastOfParagraph;
  if (payload.count == 1) m_line->switches |= kSwitchEndMarkOne;
  m_breakerResult = 0;
  FinishLine();
  return 0;
}

LONG TextLineFormatter::BreakPayload(LONG kind, const ItemPayload& payload, QAttrBag* paragraph) {
  m_pending = ItemLength(kind, payload);
  if (m_pending == 0) return BreakerResults();
  LONG start = 0;
  while (m_pending > 0) {
    if (m_breakerResult >= kBreakLineComplete) {
      LONG answer = BreakerResults();
      if (answer != 0) return answer;
    }
    // A line holding only spans (anchors, nested spans) has no room yet: the
    // first item that needs room opens it on a segment.
    const bool emptyLine = m_line != nullptr && m_line->positions == 0 && m_line->height == 0;
    if (m_line == nullptr || (emptyLine && kind != kContentSpan && kind != kContentEndMark)) {
      m_itemStart = start;
      LONG answer = OpenLine(kind, payload, paragraph);
      m_itemStart = 0;
      if (answer != 0) return answer;
    }
    LONG result = m_breaker.BreakItem(kind, payload, start, m_counted);
    m_breakerResult = result;
    if (m_givenBack > 0) {
      // The break rules moved the previous line's last characters on: they
      // are read again, ahead of the rest of this item.
      m_builder->GiveBackChars(m_givenBack + m_pending, nullptr, nullptr);
      m_givenBack = 0;
      m_pending = 0;
      m_rewound = false;
      return BreakerResults();
    }
    if (m_rewound) {
      m_rewound = false;
      return BreakerResults();
    }
    LONG used = m_breaker.Consumed();
    if (used <= 0 && result < kBreakLineComplete) used = m_pending;  // nothing more can be placed
    used = std::min(used, m_pending);
    start += used;
    m_pending -= used;
  }
  return BreakerResults();
}

LONG TextLineFormatter::BreakerResults() {
  const LONG result = m_breakerResult;
  if (result < kBreakLineComplete) return 0;
  if (m_breaker.Line() != nullptr) m_line = m_breaker.Line();
  if (m_line == nullptr) {
    m_breakerResult = 0;
    return 0;
  }
  const bool endsBand = result >= kBreakParagraphEnd;
  if (endsBand) m_segmentCursor = m_segments.size();
  if (result >= kBreakParagraphEnd) m_line->lineKind |= kLineLastOfParagraph;
  LONG answer = FinishLine();
  if (answer == kLayoutTakenBack) return answer;
  if (result == kBreakParagraphEnd && m_format.values[kFormatWidowCount] > 0 && answer == 0) answer = WidowControl();
  if (answer == 0 && result >= kBreakChar15) {
    static constexpr LONG kCodes[3] = {15, 12, 14};
    answer = ReportBreak(kCodes[result - kBreakChar15]);
  }
  m_breakerResult = 0;
  if (answer != 0) return answer;
  if (result >= kBreakParagraphEnd) {
    m_firstLine = true;
    m_pendingSpace[0] = m_format.values[kFormatSpaceBefore];
    m_pendingSpace[1] = m_format.values[kFormatSpaceAfter];
  }
  if (m_column->fillHeight > m_column->bottomLimit && !m_column->lines.empty()) {
    LineRecord* last = m_column->lines.back();
    const LONG extra = last->height - last->baseline - last->largestDescent;
    const LONG overflow = m_column->fillHeight - m_column->bottomLimit;
    const bool absorbed = extra > 0 && overflow <= extra;
    const bool soleLine = m_column->lines.size() <= 1 && (m_column->box.flags & kColumnMayMoveSoleLine) == 0;
    if (!absorbed && !soleLine) {
      TakeBack(last->countedChars);
      LONG moved = MoveToNextColumn();
      if (moved == kLayoutStop) return moved;
      m_column->Clearing();
      return kLayoutTakenBack;
    }
  }
  return 0;
}

// ---- Opening lines and bands ------------------------------------------------

LONG TextLineFormatter::OpenLine(LONG kind, const ItemPayload& payload, QAttrBag* paragraph) {
  if (kind == kContentSpan || kind == kContentPlacedObject || kind == kContentEndMark) {
    m_segment = LineSegment{};
  } else if (m_segmentCursor < m_segments.size()) {
    m_segment = m_segments[m_segmentCursor++];
  } else {
    LONG answer = OpenBand(kind, payload, paragraph);
    if (answer != 0) return answer;
    m_segment = m_segmentCursor < m_segments.size() ? m_segments[m_segmentCursor++] : LineSegment{};
  }
  const bool zeroSegment = kind == kContentSpan || kind == kContentPlacedObject || kind == kContentEndMark;
  LineInit init{};
  init.left = m_segment.left;
  init.right = m_segment.right;
  init.top = m_column->fillHeight;
  init.height = zeroSegment ? 0 : m_lineHeight;
  const LONG alignment = m_format.values[kFormatAlignment];
  init.alignment = alignment >= kAlignLeft && alignment <= kAlignDistribute ? alignment : kAlignLeft;
  init.lineKind = (m_atColumnTop ? kLineFirstOfColumn : 0) | (m_firstLine ? kLineFirstOfParagraph : 0) |
                  ((m_segment.flags & kSegmentShaped) ? kLineBand : 0);
  init.layoutOffsets[kTextLeftOffset] = m_segment.textOffset;
  init.spaceAbove = m_firstLine ? m_spaceAbove : 0;
  init.spaceBelow = m_spaceBelow;
  init.attributes = m_referenceAttributes;
  if (m_metrics) {
    int rule = 0;
    m_metrics->GetLineSpacingKind(static_cast<unsigned>(m_lineHeight), &rule);
    init.baselineRule = rule;
  }
  auto* line = new LineRecord(init);
  if (m_line != nullptr) {
    // The record is reused: the runs without positions it holds so far (the
    // characters of spans) stay at the line's start.
    for (GlyphRun* run : m_line->runs) line->AppendRun(run);
    m_line->runs.clear();
    m_line->countedChars = m_line->positions = 0;
    line->switches |= m_line->switches;
    DropPendingLine();
  }
  m_line = line;
  if (m_format.values[kFormatWordWrap] != 0) m_line->switches |= kSwitchSpacesAreContent;
  if (m_format.values[kFormatFarEastLineBreakControl] != 0) m_line->switches |= kSwitchSqueezeEastAsian;
  m_breaker.OpenLine(m_line, 0, std::max<LONG>(m_segment.right - m_segment.left, 0));
  return 0;
}

void TextLineFormatter::TakeParagraph(QAttrBag* paragraph) {
  if (paragraph == nullptr) return;
  ReplaceCounted(&m_paragraph, paragraph);
  BuildParagraphFormat(m_paragraph, &m_format);
  if (m_interpreter) m_interpreter->SetParagraph(m_paragraph);
  if (m_metrics) m_metrics->SetProperties(0, m_paragraph);
}

LONG TextLineFormatter::OpenBand(LONG kind, const ItemPayload& payload, QAttrBag* paragraph) {
  const bool breakMark = IsBreakMark(kind, payload);
  if (m_firstLine || m_paragraph == nullptr) {
    const bool changed = paragraph != nullptr && paragraph != m_paragraph;
    TakeParagraph(paragraph);
    if (m_format.values[kFormatPageBreakBefore] != 0 && changed && !m_column->lines.empty() && m_firstLine &&
        !breakMark) {
      LONG answer = m_line != nullptr ? FinishLine() : PlacePendingFloats();
      if (answer != 0) return answer;
      answer = ReportBreak(15);
      if (answer != 0) return answer;
    }
    if (m_referenceAttributes == nullptr && m_builder) {
      m_referenceAttributes = m_builder->GetItemAttributes(kind, &payload);
    }
    if (m_metrics && m_paragraph)
      m_metrics->GetParagraphGeometry(m_paragraph, m_referenceAttributes, &m_format, ColumnWidth());
  }
  LONG top = m_column->fillHeight;
  TopSpacing spacing{0, 0, 0};
  m_lineHeight = 0;
  if (kind == kContentText || kind == kContentInlineObject || kind == kContentSpecial) {
    LONG answer = LineTop(kind, payload, &top, &m_lineHeight, &spacing);
    if (answer != 0) return answer;
    if ((m_page->deferredLayout || m_relaying) && m_passColumn && m_column->index > m_passColumn->index) {
      // The step ends at the column it filled. The column the flow reached
      // keeps what it holds (a relay steps back into it).
      if (!m_column->lines.empty()) m_column->fillHeight = m_reachedFill;
      SettleLastLine(kind, payload);
      return kLayoutNextStep;
    }
    m_column->fillHeight = top;
  }
  m_spaceAbove = spacing.spaceAbove;
  m_spaceBelow = spacing.spaceBelow;
  // Indents.
  const bool first = m_firstLine && !breakMark;
  const LONG width = ColumnWidth();
  const LONG leftIndent = m_format.values[kFormatLeftIndent];
  const LONG firstIndent = m_format.values[kFormatFirstIndent];
  LONG left = leftIndent;
  if (first && firstIndent > 0) left += firstIndent;
  if (!first && firstIndent < 0) left -= firstIndent;
  LONG right = width - m_format.values[kFormatRightIndent];
  if (right < left) right = left + 1;
  return MakeSegments(left, right, left - leftIndent, width - right, m_column->fillHeight,
                      m_spaceAbove + m_lineHeight + m_spaceBelow);
}

LONG TextLineFormatter::LineTop(LONG kind, const ItemPayload& payload, LONG* outTop, LONG* outHeight,
                                TopSpacing* spacing) {
  const bool breakMark = IsBreakMark(kind, payload);
  const LONG minimum = payload.metricValues[0];
  LONG sum = payload.metricValues[1] + payload.metricValues[2];
  LONG height = sum;
  if (sum > 0 && !breakMark && m_metrics) {
    int single = minimum, natural = sum;
    if (kind == kContentInlineObject) {
      single = std::min(single, 14);
      natural = std::min(natural, 14);
    }
    int measured = 0, again = 0;
    if (SUCCEEDED(m_metrics->GetLineHeight(single, natural, &measured, &again)) && measured > 0)
      height = std::min<LONG>(sum, measured);
  }
  if (m_bandHeight > 0) height = std::max(height, m_bandHeight);
  LONG top = m_column->fillHeight;
  bool empty = m_column->ColumnIsEmptyForLayout(0) != 0;
  if (!empty && top + height > m_column->bottomLimit) {
    if (m_bandHeight == 0) height = std::min(height, std::max<LONG>(minimum, 0));
    if (top + height > m_column->bottomLimit) {
      if (breakMark && payload.character != 12 && m_column->fillHeight < m_column->bottomLimit) {
        *outTop = m_column->fillHeight;
        *outHeight = height;
        *spacing = TopSpacing{m_column->fillHeight + height, 0, 0};
        return 0;
      }
      LONG moved = MoveToNextColumn();
      if (moved != 0) return moved;
      m_column->fillHeight = 0;
      top = 0;
      empty = true;
    }
  }
  if (LineTopSpacing(this, top, 0, spacing) == 1) return kLayoutStop;
  // The top of the line box: the fill height, with the paragraph spacing
  // above at a paragraph's first line (the spacing rule then answers it).
  LONG boxTop = m_firstLine ? spacing->lineTop : m_column->fillHeight;
  if (!empty && boxTop + height > m_column->bottomLimit) {
    if (m_bandHeight == 0) height = std::min(height, std::max<LONG>(minimum, 0));
    if (boxTop + height > m_column->bottomLimit) {
      if (breakMark && payload.character != 12) {
        boxTop = m_column->bottomLimit;
      } else {
        LONG moved = MoveToNextColumn();
        if (moved != 0) return moved;
        m_column->fillHeight = 0;
        if (LineTopSpacing(this, 0, 0, spacing) == 1) return kLayoutStop;
        boxTop = m_firstLine ? spacing->lineTop : 0;
      }
    }
  }
  *outTop = boxTop;
  *outHeight = height;
  return 0;
}

LONG TextLineFormatter::MakeSegments(LONG left, LONG right, LONG textOffset, LONG widthBeyond, LONG top,
                                     LONG height) {
  m_segments.clear();
  m_segmentCursor = 0;
  const LONG lineWidth = right - left;
  for (int guard = 0; guard < 100000; ++guard) {
    FloatManager* manager = m_column->Manager();
    const bool floats = manager != nullptr && manager->List() != nullptr && !manager->List()->entries.empty() &&
                        (m_column->box.flags & kColumnIgnoresFloats) == 0;
    if (!floats) {
      m_segments.push_back(LineSegment{left, right, textOffset, left, m_spaceBelow, 0});
      break;
    }
    std::vector<Interval> free;
    FreeSegmentsInBand(m_column, WrapRect{left, top, lineWidth, height}, &free);
    if (free.size() == 1 && free[0].left <= left && free[0].right >= right) {
      m_segments.push_back(LineSegment{left, right, textOffset, left, m_spaceBelow, 0});
      break;
    }
    bool split = false;
    for (const Interval& interval : free) {
      const LONG l = std::max(interval.left, left), r = std::min(interval.right, right);
      const bool usable = r - l > kNarrowestSegment || lineWidth <= kNarrowestSegment;
      if (!usable || r <= l) continue;
      const bool firstReachesRight = free.front().right >= right;
      if (!firstReachesRight || split || !m_segments.empty()) {
        m_segments.push_back(
            LineSegment{l, r, m_segments.empty() ? textOffset : 0, l, m_spaceBelow, kSegmentShaped});
      } else {
        m_segments.push_back(LineSegment{l + textOffset, r, textOffset, left, m_spaceBelow, kSegmentShaped});
        split = true;
      }
    }
    if (!m_segments.empty()) break;
    if (free.empty()) {
      LONG gapTop = 0, gapBottom = 0;
      if (FindFreeVerticalGap(m_column, left, right, top, &gapTop, &gapBottom) == 0) {
        top = (gapBottom - gapTop >= height ? gapTop : gapBottom) + 1;
        m_column->fillHeight = top;
        continue;
      }
      if (top + height > m_column->bottomLimit) {
        if (m_column->ColumnIsEmptyForLayout(0)) {
          m_segments.push_back(LineSegment{left, right, textOffset, left, m_spaceBelow, 0});
          m_column->fillHeight = m_column->bottomLimit - m_spaceBelow;
          break;
        }
        return MoveToNextColumn() == kLayoutStop ? kLayoutStop : kLayoutTakenBack;
      }
    }
    top += std::max<LONG>(height, 1);
    m_column->fillHeight = top;
  }
  if (m_segments.empty()) m_segments.push_back(LineSegment{left, right, textOffset, left, m_spaceBelow, 0});
  (void)widthBeyond;
  return 0;
}

// ---- Finishing lines, bands and columns ---------------------------------------

LONG TextLineFormatter::FinishLine() {
  LineRecord* line = m_line;
  if (line == nullptr) return 0;
  const bool appended = line->countedChars > 0 || line->positions > 0;
  if (appended) m_column->AppendLine(line);
  if (line->lineKind & kLineLastOfParagraph) line->spaceBelow = m_format.values[kFormatSpaceAfter];
  FlattenRunArrays(line);
  if (m_column->box.flags & kColumnSizedByContent) line->UsedWidth();
  if (m_format.values[kFormatKeepTogether]) line->switches |= kSwitchKeepTogether;
  if (m_format.values[kFormatKeepWithNext]) line->switches |= kSwitchKeepWithNext;
  if (m_format.values[kFormatWidowCount]) line->switches |= kSwitchWidowControl;
  if (m_format.values[kFormatPageBreakBefore]) line->switches |= kSwitchPageBreakBefore;
  if (line->positions > 0) {
    IQDocGrid* saved = g_currentLineMetrics;
    g_currentLineMetrics = m_metrics;
    line->LineHeight();
    g_currentLineMetrics = saved;
  }
  m_bandHeight = std::max(m_bandHeight, line->height ? line->height : m_lineHeight);
  m_bandBaseline = std::max(m_bandBaseline, line->baseline);
  m_breakerResult = 0;
  m_position += line->countedChars;

  if (!m_hooks.empty()) {
    LONG said = 0;
    for (IUnknown* hook : m_hooks) {
      IQInlineLayoutHook* inline_hook = nullptr;
      if (said == 0 && SUCCEEDED(hook->QueryInterface(IID_IQInlineLayoutHook, reinterpret_cast<void**>(&inline_hook))) &&
          inline_hook != nullptr) {
        LayoutNotice notice{m_flowStart + m_position - line->countedChars, line->countedChars, m_host, m_column,
                            this, line};
        said = inline_hook->LineFinished(&notice);
        inline_hook->Release();
      }
    }
    ReleaseHooks();
    // Ending a column at its first line's top gains nothing (the next column
    // would hear the same answer): there the line stays.
    const bool firstOfColumn =
        m_column->lines.empty() || (m_column->lines.size() == 1 && m_column->lines.front() == line);
    if (said == 1 && !firstOfColumn) {
      const LONG top = line->top;
      if (!appended) delete line;
      m_line = nullptr;
      TakeBack(line == nullptr ? 0 : (appended ? line->countedChars : 0));
      m_bandBaseline = 0;
      m_segmentCursor = m_segments.size();
      m_column->fillHeight = top;
      m_column->bottomLimit = m_column->fillHeight;
      return kLayoutTakenBack;
    }
  }

  if (line->positions > 0) {
    const bool bandFits = m_column->fillHeight + m_bandHeight <= m_column->bottomLimit;
    if (!bandFits && !m_column->ColumnIsEmptyForLayout(1)) {
      const LONG tight = line->baseline + line->largestDescent;
      if (m_format.values[kFormatLineRule] == 1 || (m_column->box.flags & kColumnMovesWholeBands) ||
          m_column->fillHeight + tight > m_column->bottomLimit) {
        if (TakeBackBand() == kLayoutTakenBack) return kLayoutTakenBack;
      } else {
        m_bandHeight = tight;
      }
    }
  }

  if (m_segmentCursor < m_segments.size()) {
    if (line->positions > 0) m_firstLine = m_atColumnTop = false;
    if (!appended) delete line;
    m_line = nullptr;
    return 0;
  }
  // The band ends: its lines share the band's height and baseline.
  int rule = 0;
  if (m_metrics) m_metrics->GetLineSpacingKind(static_cast<unsigned>(m_bandHeight), &rule);
  for (auto it = m_column->lines.rbegin(); it != m_column->lines.rend() && (*it)->top == line->top; ++it) {
    (*it)->height = m_bandHeight;
    (*it)->baselineRule = rule;
    if ((*it)->baseline < m_bandBaseline) (*it)->SetBaseline(m_bandBaseline);
  }
  // The band's floating objects are placed now that their lines stand.
  LONG floats = 0;
  if (!m_pendingFloats.empty()) {
    floats = PlacePendingFloats();
    if (floats == kLayoutTakenBack) {
      if (!appended) delete line;
      m_line = nullptr;
      return floats;
    }
  }
  if (line->positions > 0 || line->countedChars == 0) {
    m_column->fillHeight += m_bandHeight;
    m_firstLine = m_atColumnTop = false;
  }
  m_bandHeight = m_bandBaseline = 0;
  if (!appended) delete line;
  m_line = nullptr;
  return floats;
}

LONG TextLineFormatter::TakeBackBand() {
  LONG sum = 0;
  const LONG top = m_line ? m_line->top : 0;
  for (auto it = m_column->lines.rbegin(); it != m_column->lines.rend(); ++it) {
    if ((*it)->top != top || (*it)->positions == 0) break;
    sum += (*it)->countedChars;
  }
  if (sum == 0) return 0;
  m_line = nullptr;  // appended lines belong to the column
  TakeBack(sum);
  m_bandBaseline = 0;
  m_segmentCursor = m_segments.size();
  return kLayoutTakenBack;
}

void TextLineFormatter::SettleLastLine(LONG kind, const ItemPayload& p) {
  if (kind != kContentText || p.text == nullptr || m_itemStart >= p.count) return;
  LineRecord* previous = LastLineOf(PrecedingColumn(m_column));
  if (previous == nullptr || (previous->lineKind & kLineLastOfParagraph) || previous->positions <= 0) return;
  const CharMetrics* metrics = p.metrics != nullptr ? &p.metrics[m_itemStart] : nullptr;
  BreakCandidate next{p.code, p.text[m_itemStart], metrics ? metrics->startAdvance : 0,
                      metrics ? metrics->startOffset : 0};
  // Moves the line's end back (and the columns' bounds with it) as the first
  // line of the next column would.
  ApplyBreakRules(m_sets, m_format, this, previous, &next);
  // The characters moved are read again by the next step, from the column's
  // new start.
  m_givenBack = 0;
}

LONG TextLineFormatter::FinishColumn(bool endOfText) {
  if (m_column == nullptr) return 0;
  LONG answer = 0;
  if (m_line != nullptr) {
    if (m_line->positions > 0) {
      answer = FinishLine();
    } else if (m_line->countedChars > 0 && !(HasEndMarkRun(m_line) || endOfText)) {
      LONG flag = 0;
      m_builder->GiveBackChars(m_line->countedChars + m_pending, &flag, nullptr);
      m_pending = 0;
      DropPendingLine();
      ReleaseLineState();
      return kLayoutTakenBack;
    } else {
      answer = FinishLine();
    }
  }
  if (answer == 0) answer = PlacePendingFloats();
  if (!m_column->lines.empty()) m_column->lines.back()->lineKind |= kLineLastOfColumn;
  m_column->end = m_position;
  m_column->laidOut = true;
  m_column->startCopy = m_column->start;
  if (answer == 0) PlaceLineObjects();
  if (answer == 0 && m_page != nullptr) {
    auto& starts = m_page->state.columnStarts;
    const auto at = static_cast<size_t>(m_column->index);
    if (starts.size() <= at) starts.resize(at + 1, m_column->start);
    starts[at] = m_column->start;
  }
  return answer;
}

LONG TextLineFormatter::MoveToNextColumn() {
  FinishColumn(false);
  LONG answer = 0;
  for (int guard = 0; guard < 1000; ++guard) {
    LONG count = KeepRuleCount();
    if (count <= 0) break;
    TakeBack(count);
    m_column->end = m_position;
    answer = kLayoutTakenBack;
  }
  if (ChangesQueued() && (m_column->box.flags & kColumnRelayoutStops)) return kLayoutRelayoutEnd;
  LinePainter* next = nullptr;
  auto at = static_cast<size_t>(m_column->index) + 1;
  if (at < m_page->cursor && at < m_page->columns.size()) {
    next = m_page->columns[at];
    if (!ChangesQueued()) next->Clearing();
  } else if (m_site == nullptr || m_site->GetColumn(AbsolutePosition(), m_page, &next) != S_OK || next == nullptr) {
    return kLayoutStop;
  }
  m_column = next;
  m_reachedFill = next->fillHeight;
  ClearBand();
  next->start = m_position;
  m_atColumnTop = true;
  m_pendingSpace[0] = m_pendingSpace[1] = 0;
  return answer;
}

LONG TextLineFormatter::KeepRuleCount() {
  const auto& lines = m_column->lines;
  if (lines.size() < 1) return 0;
  const LineRecord* last = lines.back();
  if ((last->switches & (kSwitchKeepTogether | kSwitchKeepWithNext)) == 0) return 0;
  LONG together = 0, withNext = 0;
  if ((last->switches & kSwitchKeepTogether) && !(last->lineKind & kLineLastOfParagraph)) {
    LONG sum = 0;
    bool foundFirst = false;
    for (size_t i = lines.size(); i-- > 0;) {
      if (lines[i]->positions == 0 && i + 1 != lines.size()) break;
      sum += lines[i]->countedChars;
      if (lines[i]->lineKind & kLineFirstOfParagraph) {
        foundFirst = i != 0;
        break;
      }
    }
    if (foundFirst) together = sum;
  }
  if ((last->switches & kSwitchKeepWithNext) && (last->lineKind & kLineLastOfParagraph)) {
    bool all = true;
    for (const LineRecord* line : lines)
      if (!(line->switches & kSwitchKeepWithNext)) all = false;
    LONG sum = 0;
    size_t firstIndex = 0;
    for (size_t i = lines.size(); i-- > 0;) {
      sum += lines[i]->countedChars;
      if (lines[i]->lineKind & kLineFirstOfParagraph) {
        firstIndex = i;
        break;
      }
    }
    if (firstIndex != 0 && !all) withNext = sum;
  }
  return std::max(together, withNext);
}

LONG TextLineFormatter::WidowControl() {
  const LONG n = m_format.values[kFormatWidowCount];
  auto& lines = m_column->lines;
  if (lines.empty() || n <= 0) return 0;
  if (lines.back()->lineKind & kLineFirstOfParagraph) return 0;
  // The paragraph's part in this column: c characters in m lines.
  LONG c = 0, m = 0;
  for (size_t i = lines.size(); i-- > 0;) {
    c += lines[i]->countedChars;
    ++m;
    if (lines[i]->lineKind & kLineFirstOfParagraph) return 0;
  }
  if (m_column->index == 0) return 0;
  LinePainter* previous = PrecedingColumn(m_column);
  if (previous == nullptr || previous->lines.empty()) return 0;
  // Its part in the previous column: the characters of each line from the last.
  std::vector<LONG> part;
  bool began = false;
  for (size_t k = previous->lines.size(); k-- > 0;) {
    const LineRecord* line = previous->lines[k];
    part.push_back(line->countedChars);
    if (line->lineKind & kLineFirstOfParagraph) {
      began = true;
      if (k == 0) return 0;  // the paragraph began that column: moving it gains nothing
      break;
    }
  }
  if (!began) return 0;
  const auto p = static_cast<LONG>(part.size());
  if (m >= n && p >= n) return 0;
  // Move enough lines to give this column n of them when the previous column
  // keeps n; otherwise the paragraph moves whole.
  LONG move = std::max<LONG>(n - m, 0);
  if (p - move < n) move = p;
  LONG count = c;
  for (LONG i = 0; i < move; ++i) count += part[static_cast<size_t>(i)];
  TakeBack(count);
  LONG moved = MoveToNextColumn();
  return moved == kLayoutStop ? moved : kLayoutTakenBack;
}

// ---- Breaks, objects, nested content ------------------------------------------

LONG TextLineFormatter::BreakMark(LONG code, const ItemPayload& payload) {
  if (m_line != nullptr && m_line->positions > 0) return -1;
  LinePainter* holder = m_column;
  if (m_column->lines.empty()) {
    if (m_column->HasFloatBeforeStart()) return -1;
    holder = PrecedingColumn(m_column);
  }
  if (holder == nullptr || holder->lines.empty()) return -1;
  LineRecord* last = holder->lines.back();
  if (!(last->lineKind & kLineLastOfParagraph)) return -1;
  if (code == 12) {
    if (last->runs.empty()) return -1;
    const GlyphRun* run = last->runs.back();
    const bool paragraphMark = IsSpecialKind(run->code) && static_cast<const SpecialCharRun*>(run)->character == 13;
    if (!paragraphMark && run->positions != 0) return -1;
  } else {
    LONG height = payload.metricValues[1] + payload.metricValues[2];
    if (m_metrics) {
      int measured = 0, again = 0;
      if (SUCCEEDED(m_metrics->GetLineHeight(payload.metricValues[0], height, &measured, &again))) height = measured;
    }
    if (m_column->fillHeight + height <= m_column->bottomLimit) return -1;
  }
  last->AppendRun(new SpecialCharRun(kRunBreakChar, 1, payload.attributes, nullptr, payload.stateBits, 0,
                                     static_cast<WCHAR>(code)));
  FlattenRunArrays(last);
  if (m_topLevel) {
    ++m_position;
    if (holder != m_column) {
      ++holder->end;
      ++m_column->start;
    }
  }
  if (m_line != nullptr) {
    LONG answer = FinishLine();
    if (answer != 0) return answer;
  }
  return ReportBreak(code);
}

LONG TextLineFormatter::ReportBreak(LONG code) {
  LONG answer = 0;
  if (m_site) {
    FlowNotice notice{AbsolutePosition(), 1, m_host, m_column, this};
    answer = static_cast<LONG>(m_site->OnBreak(code & 0xFFFF, &notice));
  }
  RefreshParagraphState(AbsolutePosition());
  return answer;
}

void TextLineFormatter::RefreshParagraphState(LONG position) {
  if (m_site == nullptr) return;
  QAttrBag* section = nullptr;
  if (SUCCEEDED(m_site->GetCharProperties(position, &section)) && section != nullptr) {
    if (m_calculator) m_calculator->SetSection(section);
    if (m_metrics) m_metrics->SetProperties(1, section);
    section->Release();
  }
}

namespace {

// The object's floating-object face (counted), or null.
IQFloatingObject* FloatingFace(IUnknown* object) {
  IQFloatingObject* floating = nullptr;
  if (object == nullptr ||
      FAILED(object->QueryInterface(IID_IQFloatingObject, reinterpret_cast<void**>(&floating))))
    return nullptr;
  return floating;
}

// The column an object's layout record names, when it belongs to `page`.
LinePainter* HomeColumn(IQFloatingObject* object, StreamPage* page) {
  FloatLayoutRecord record{};
  if (FAILED(object->GetLayoutRecord(&record)) || record.container == nullptr) return nullptr;
  auto* column = static_cast<LinePainter*>(record.container);
  return std::find(page->columns.begin(), page->columns.end(), column) != page->columns.end() ? column : nullptr;
}

// The entry the manager holds for `object` at `anchor`, or -1. The manager
// never reports objects of kind 2 as placed, so those are found by identity;
// otherwise each pass would add one anew and take the same text back again.
LONG HeldEntry(FloatManager* manager, IQFloatingObject* object, LONG kind, LONG anchor) {
  if (manager == nullptr) return -1;
  LONG index = -1;
  if (kind != 2) return manager->IsPlaced(kind, anchor, &index) ? index : -1;
  const auto& entries = manager->List()->entries;
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].object == object && entries[i].anchor == anchor) return static_cast<LONG>(i);
  return -1;
}

}  // namespace

LONG TextLineFormatter::PlacedObject(const ItemPayload& payload, QAttrBag* paragraph) {
  IQFloatingObject* floating = FloatingFace(payload.object);
  const LONG kind = floating != nullptr ? floating->GetKind() : 0;
  const LONG anchor = AbsolutePosition() + (m_line != nullptr ? m_line->countedChars : 0);
  LONG answer = 0;
  switch (kind) {
    case 3:
      // A frame with its own area is placed at once and shapes what follows.
      answer = PlaceFrame(floating, payload, anchor);
      floating->Release();
      return answer;
    case 4:
      // Bound to a column: the text goes on there.
      if (LinePainter* home = HomeColumn(floating, m_page); home != nullptr && home != m_column)
        answer = SwitchColumn(home) == S_OK ? 0 : kLayoutStop;
      break;
    case 5:
      break;
    default: {
      // The anchor takes one character of the line.
      ItemPayload anchorSpan = payload;
      anchorSpan.count = 1;
      answer = BreakPayload(kContentSpan, anchorSpan, paragraph);
      break;
    }
  }
  if (answer != 0) {
    if (floating) floating->Release();
    return answer;
  }
  FloatManager* manager = m_column != nullptr ? m_column->Manager() : nullptr;
  const bool held = floating != nullptr && HeldEntry(manager, floating, kind, anchor) >= 0;
  if (payload.placement[kPlaceFirstWord] == 3 || !held) {
    const LONG anchorIndex = m_line != nullptr && m_line->positions > 0 ? m_line->positions - 1 : 0;
    AddPendingFloat(anchor, anchorIndex, payload.placement, payload.object, payload.attributes);
  }
  if (kind == 1 && m_referenceAttributes == nullptr && payload.attributes != nullptr) {
    payload.attributes->AddRef();
    m_referenceAttributes = payload.attributes;
  }
  if (floating) floating->Release();
  return 0;
}

LONG TextLineFormatter::PlaceFrame(IQFloatingObject* frame, const ItemPayload& payload, LONG anchor) {
  FloatManager* manager = m_column->Manager();
  LONG index = -1;
  if (manager != nullptr && manager->IsPlaced(3, anchor, &index)) return 0;
  if (LinePainter* home = HomeColumn(frame, m_page); home != nullptr && home != m_column) {
    if (SwitchColumn(home) != S_OK) return kLayoutStop;
    manager = m_column->Manager();
  }
  if (manager == nullptr) return 0;
  FloatLayoutRecord record{};
  frame->GetLayoutRecord(&record);
  record.anchor = anchor;
  LONG x = 0, y = 0, width = 0, height = 0;
  frame->GetExtent(&x, &y, &width, &height);
  // The anchor stands at the end of the open line, or opens the paragraph's
  // next line when none is open.
  LineRecord* anchorLine = nullptr;
  LONG anchorIndex = 0;
  if (m_line != nullptr) {
    anchorIndex = m_line->positions;
    LONG answer = FinishLine();
    if (answer != 0) return answer;
    anchorLine = LastLineOf(m_column);
  }
  const AnchorContext context = Anchoring();
  LONG px = 0, py = 0;
  PlaceAnchoredObject(context, 3, payload.placement, width, height, anchorLine, anchorIndex, &px, &py);
  LONG placedX = px, placedY = py;
  manager->Place(frame, m_column, record, px, py, -1, &placedX, &placedY, nullptr);
  LONG bottom = placedY + height;
  if (context.addColumnOrigin) bottom -= m_column->box.originY;
  // The frame's bottom takes the place of the spacing still pending.
  m_column->fillHeight = bottom + PendingSpaceAbove();
  m_pendingSpace[0] = m_pendingSpace[1] = 0;
  return 0;
}

AnchorContext TextLineFormatter::Anchoring() const {
  FloatManager* manager = m_column != nullptr ? m_column->Manager() : nullptr;
  const bool relative = manager == nullptr || manager->Geometry().relative != 0;
  return AnchorContext{m_column, m_firstLine, m_pendingSpace[1], !relative};
}

void TextLineFormatter::AddPendingFloat(LONG anchor, LONG anchorIndex, const LONG placement[19], IUnknown* object,
                                        QAttrBag* attributes) {
  PendingFloat entry{};
  entry.anchor = anchor;
  entry.anchorIndex = anchorIndex;
  std::copy(placement, placement + 19, entry.placement);
  entry.object = object;
  if (object) object->AddRef();
  if (IQFloatingObject* floating = FloatingFace(object)) {
    floating->GetExtent(&entry.rect[0], &entry.rect[1], &entry.rect[2], &entry.rect[3]);
    floating->Release();
  }
  entry.attributes = attributes;
  if (attributes) attributes->AddRef();
  m_pendingFloats.push_back(entry);
}

void TextLineFormatter::ReleasePendingFloats() {
  for (PendingFloat& entry : m_pendingFloats) {
    if (entry.object) entry.object->Release();
    if (entry.attributes) entry.attributes->Release();
  }
  m_pendingFloats.clear();
}

LineRecord* TextLineFormatter::LineHolding(LONG position, LONG* indexInLine) {
  // The current column's lines end at the current position (invariant 1).
  LONG end = AbsolutePosition();
  const auto& lines = m_column->lines;
  for (size_t i = lines.size(); i-- > 0;) {
    const LONG start = end - lines[i]->countedChars;
    if (position >= start && (position < end || i + 1 == lines.size())) {
      if (indexInLine) *indexInLine = position - start;
      return lines[i];
    }
    end = start;
  }
  if (indexInLine) *indexInLine = 0;
  return lines.empty() ? nullptr : lines.back();
}

LONG TextLineFormatter::PlacePendingFloats() {
  if (m_pendingFloats.empty() || m_column == nullptr) return 0;
  std::vector<PendingFloat> floats;
  floats.swap(m_pendingFloats);
  FloatManager* manager = m_column->Manager();
  const bool outside = (m_column->box.flags & kColumnFloatsBelongOutside) != 0;
  LinePainter* target = outside ? m_column->outermost : m_column;
  const AnchorContext context = Anchoring();
  LONG first = -1;
  struct Placed {
    IQFloatingObject* object;  // counted
    FloatLayoutRecord record;
    LONG x, y;
  };
  std::vector<Placed> added;
  for (PendingFloat& entry : floats) {
    IQFloatingObject* object = FloatingFace(entry.object);
    if (object != nullptr && manager != nullptr) {
      const LONG kind = object->GetKind();
      LineRecord* line = LineHolding(entry.anchor, nullptr);
      LONG x = 0, y = 0;
      PlaceAnchoredObject(context, kind, entry.placement, entry.rect[2], entry.rect[3], line, entry.anchorIndex, &x,
                          &y);
      FloatLayoutRecord record{};
      object->GetLayoutRecord(&record);
      record.anchor = entry.anchor;
      const LONG index = HeldEntry(manager, object, kind, entry.anchor);
      if (index >= 0) {
        manager->Place(object, target, record, x, y, index, nullptr, nullptr, nullptr);
      } else {
        LONG displaced = -1;
        manager->Place(object, target, record, x, y, -1, nullptr, nullptr, &displaced);
        if (displaced >= 0 && (first < 0 || displaced < first)) first = displaced;
        object->AddRef();
        added.push_back(Placed{object, record, x, y});
      }
    }
    if (object) object->Release();
    if (entry.object) entry.object->Release();
    if (entry.attributes) entry.attributes->Release();
  }
  ReleaseLineState();
  LONG answer = 0;
  // Text the new floats displace is laid out again around them.
  if (first >= 0 && first < AbsolutePosition() && !outside) {
    TakeBack(AbsolutePosition() - first);
    // Taking back drops the objects anchored in the text it took; the ones
    // just placed are why it was taken and stay.
    for (const Placed& p : added)
      if (manager != nullptr && HeldEntry(manager, p.object, 2, p.record.anchor) < 0)
        manager->Place(p.object, target, p.record, p.x, p.y, -1, nullptr, nullptr, nullptr);
    answer = kLayoutTakenBack;
  }
  for (const Placed& p : added) p.object->Release();
  return answer;
}

void TextLineFormatter::PlaceLineObjects() {
  FloatManager* manager = m_column->Manager();
  if (manager == nullptr) return;
  LONG position = m_flowStart + m_column->start;
  for (LineRecord* line : m_column->lines) {
    LONG at = position;
    position += line->countedChars;
    if ((line->switches & kSwitchHoldsType2Object) == 0) continue;
    for (const GlyphRun* run : line->runs) {
      const LONG runStart = at;
      at += run->counted;
      if (run->code != kRunObject) continue;
      IQFloatingObject* object = FloatingFace(static_cast<const ObjectRun*>(run)->object);
      if (object == nullptr) continue;
      bool listed = false;
      for (const FloatEntry& e : manager->List()->entries) listed = listed || (e.object == object && e.column == m_column);
      if (object->GetKind() == 2 && !listed) {
        LONG x = 0, y = 0, width = 0, height = 0;
        object->GetExtent(&x, &y, &width, &height);
        FloatLayoutRecord record{};
        object->GetLayoutRecord(&record);
        record.anchor = runStart;
        manager->Place(object, m_column, record, x, y, -1, nullptr, nullptr, nullptr);
      }
      object->Release();
    }
  }
}

LONG TextLineFormatter::NestedContent(const ItemPayload& payload, QAttrBag* paragraph) {
  m_builder->FlushItems();
  const LONG position = AbsolutePosition() + (m_line != nullptr ? m_line->countedChars : 0);
  const LONG type = payload.contentType;
  if (payload.count != 0) {
    LONG answer = 0;
    if (type == 1 || type == 5) {
      answer = BreakPayload(kContentEndMark, payload, paragraph);
    } else {
      if (type == 2 && payload.object != nullptr) {
        payload.object->AddRef();
        m_hooks.push_back(payload.object);
      }
      answer = BreakPayload(kContentSpan, payload, paragraph);
    }
    if (answer != 0) return answer;
  }
  // Content placed in this column already is not laid out again.
  if ((type == 1 || type == 5) && m_column != nullptr) {
    if (FloatManager* manager = m_column->Manager()) {
      LONG index = 0;
      if (type == 1 && (manager->IsPlaced(3, position, &index) || manager->IsPlaced(4, position, &index))) return 0;
      if (type == 5 && manager->IsPlaced(5, position, &index)) return 0;
    }
  }
  IQNestedLayout* nested = nullptr;
  if (payload.object == nullptr ||
      FAILED(payload.object->QueryInterface(IID_IQNestedLayout, reinterpret_cast<void**>(&nested))) ||
      nested == nullptr)
    return 0;
  // The content's own text is not the flow's: it is queued uncounted, under
  // the nested item, and laid out from there.
  const LONG saved = m_topLevel;
  m_topLevel = 0;
  m_builder->SetCounting(false);
  const LayoutNotice notice{position, payload.count, m_host, m_column, this, nullptr};
  nested->LayOut(&notice);
  nested->Release();
  m_builder->FlushItems();
  m_topLevel = saved;
  m_builder->SetCounting(saved != 0);
  return 0;
}

LONG TextLineFormatter::AddSpecialItem(LONG, IUnknown* object, LONG value, LONG charCode) {
  // Nested content adds these to the line being built; they take no
  // characters of the text, and the line's room does not limit them.
  if (m_line == nullptr || m_breaker.Line() != m_line) return 0;
  const bool counted = m_counted;
  const LONG lineEnd = m_breaker.LineEnd(), limit = m_breaker.Limit();
  m_counted = false;
  m_breaker.SetLimits(kOpenLimit, kOpenLimit);
  LONG handed = 0;
  if (object != nullptr) {
    // A spacer as tall as the object, `value` of it below the baseline; the
    // breaker asks the object for its width.
    LONG x = 0, y = 0, width = 0, height = 0;
    IQFloatingObject* floating = nullptr;
    if (SUCCEEDED(object->QueryInterface(IID_IQFloatingObject, reinterpret_cast<void**>(&floating))) &&
        floating != nullptr) {
      floating->GetExtent(&x, &y, &width, &height);
      floating->Release();
    }
    ItemPayload spacer{};
    spacer.object = object;
    spacer.height = height;
    spacer.descent = value;
    spacer.ascent = height - value;
    m_breaker.BreakItem(kContentInlineObject, spacer, 0, false);
    m_line->switches |= kSwitchHitStart1;
    ++handed;
  }
  if (charCode != 0) {
    ItemPayload item{};
    item.code = charCode == 9 ? kRunTab : charCode == 32 ? kRunSpace : kRunBreakChar;
    item.character = static_cast<WCHAR>(charCode);
    item.count = 1;
    if (m_calculator != nullptr) {
      WCHAR text[1] = {static_cast<WCHAR>(charCode)};
      CharMetrics metrics{};
      TextItem run{item.code, text, 1, nullptr, &metrics, {0, 0, 0}, 0};
      m_calculator->MeasureRun(&run, &m_format);
      item.width = metrics.advance;
      for (int i = 0; i < 3; ++i) item.metricValues[i] = run.metricValues[2 - i];
    }
    m_breaker.BreakItem(kContentSpecial, item, 0, false);
    m_line->switches |= kSwitchHitStart2;
    ++handed;
  }
  m_breaker.DropConsumed(handed);
  m_breaker.SetLimits(lineEnd, limit);
  m_counted = counted;
  return 0;
}

// ---- Taking back ----------------------------------------------------------------

LONG TextLineFormatter::TakeBack(LONG count) {
  LONG rest = count;
  LONG removed = 0;
  bool bandReset = false;
  while (rest > 0 && m_column != nullptr) {
    auto& lines = m_column->lines;
    if (lines.empty()) {
      LinePainter* previous = PrecedingColumn(m_column);
      if (previous == nullptr) break;
      m_column = previous;
      continue;
    }
    LineRecord* line = lines.back();
    if (line->countedChars > rest) {
      line->DropTrailingPositions(rest);
      line->countedChars -= rest;
      removed += rest;
      rest = 0;
      break;
    }
    m_firstLine = (line->lineKind & kLineFirstOfParagraph) != 0;
    m_atColumnTop = (line->lineKind & kLineFirstOfColumn) != 0;
    if (m_column->fillHeight != line->top) bandReset = true;
    m_column->fillHeight = line->top;
    rest -= line->countedChars;
    removed += line->countedChars;
    m_column->RemoveLine(line);
  }
  if (m_builder) {
    LONG flag = 0;
    QAttrBag* paragraph = nullptr;
    m_builder->GiveBackChars(removed + m_pending, &flag, &paragraph);
    if (paragraph) {
      TakeParagraph(paragraph);
      paragraph->Release();
    }
  }
  m_position -= removed;
  m_pending = 0;
  if (m_column) {
    FloatManager* manager = m_column->Manager();
    if (manager && !(m_column->box.flags & kColumnFloatsBelongOutside)) {
      LONG displaced = 0;
      manager->RemoveKindInRange(AbsolutePosition(), m_flowStart + m_page->flowLength, 3, &displaced);
      manager->RemoveKindInRange(AbsolutePosition(), m_flowStart + m_page->flowLength, 2, &displaced);
    }
  }
  if (bandReset) m_bandHeight = m_bandBaseline = 0;
  return removed;
}

// ---- Breaker site -----------------------------------------------------------------

bool TextLineFormatter::PeekItem(size_t n, LONG* kind, ItemPayload* payload) {
  return m_builder != nullptr && m_builder->PeekItem(n, kind, payload);
}

LONG TextLineFormatter::SegmentMinimum(LineRecord*) { return kNarrowestSegment; }

void TextLineFormatter::ReclaimLine(LineRecord* line, LONG takenBits) {
  if (line == nullptr || m_column == nullptr) return;
  LONG flag = 0;
  m_builder->GiveBackChars(line->countedChars + m_pending, &flag, nullptr);
  m_position -= line->countedChars;
  m_pending = 0;
  m_rewound = true;
  if (takenBits & kLineFirstOfParagraph) m_firstLine = true;
  auto& lines = m_column->lines;
  if (std::find(lines.begin(), lines.end(), line) != lines.end()) m_column->RemoveLine(line);
}

void TextLineFormatter::GiveBackPositions(LineRecord* line, LONG moved) {
  if (line == nullptr) return;
  LONG removed = line->DropTrailingPositions(moved);
  if (line != m_line) m_position -= removed;  // a finished line
  m_givenBack += removed;
}

LineRecord* TextLineFormatter::LastLineOf(LinePainter* column) {
  return column == nullptr || column->lines.empty() ? nullptr : column->lines.back();
}

LinePainter* TextLineFormatter::PrecedingColumn(LinePainter* column) {
  LinePainter* previous = nullptr;
  if (column == nullptr || column->GetPrecedingColumn(1, &previous) != 0) return nullptr;
  return previous;
}

// ---- State helpers ----------------------------------------------------------------

void TextLineFormatter::ClearBand() {
  m_segments.clear();
  m_segmentCursor = 0;
  m_segment = LineSegment{};
  m_bandHeight = m_bandBaseline = 0;
  m_atColumnTop = false;
}

void TextLineFormatter::DropPendingLine() {
  if (m_line == nullptr) return;
  bool inColumn = false;
  if (m_column != nullptr) {
    const auto& lines = m_column->lines;
    inColumn = std::find(lines.begin(), lines.end(), m_line) != lines.end();
  }
  if (!inColumn) delete m_line;
  m_line = nullptr;
  m_breaker.OpenLine(nullptr, 0, 0);
}

void TextLineFormatter::ReleaseHooks() {
  for (IUnknown* hook : m_hooks) hook->Release();
  m_hooks.clear();
}

void TextLineFormatter::ReleaseLineState() {
  ReleasePendingFloats();
  ReleaseCounted(&m_referenceAttributes);
  ReleaseHooks();
}

}  // namespace textengine
