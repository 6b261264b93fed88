#include "line_breaker.h"

#include <algorithm>
#include <utility>

#include "platform/base/com_ptr.h"

namespace textengine {
namespace {

bool IsDigitOrComma(WCHAR ch) { return (ch >= u'0' && ch <= u'9') || ch == u','; }
bool IsWesternCode(LONG code) { return code == kRunAscii || code == kRunOther; }

inline constexpr LONG kTabLeft = 0x1100;
inline constexpr LONG kTabCentre = 0x1101;
inline constexpr LONG kTabDecimal = 0x1103;

// The advances of character i of a text item: inside the line, or at the
// line's start for the first character of an empty line.
struct CharWidths {
  LONG advance, endAdvance, offset, squeezed;
};

CharWidths WidthsOf(const CharMetrics* metrics, LONG i, bool lineStart) {
  if (metrics == nullptr) return {0, 0, 0, 0};
  const CharMetrics& m = metrics[i];
  if (lineStart) return {m.startAdvance, m.startAdvance, m.startOffset, m.squeeze};
  return {m.advance, m.endAdvance, m.offset, m.squeeze};
}

}  // namespace

void LineBreaker::StartBreaker(BreakerSite* site, const LONG switches[6], IQLineBreakCharSets* sets,
                               IQDocGrid* metrics, IQPapxInterpreter* tabFinder) {
  m_site = site;
  std::copy(switches, switches + 6, m_switches);
  m_sets = sets;
  m_metrics = metrics;
  m_tabFinder = tabFinder;
}

void LineBreaker::OpenLine(LineRecord* line, LONG pen, LONG lineEnd) {
  m_line = line;
  m_pen = pen;
  m_lineEnd = m_limit = lineEnd;
  m_consumed = 0;
  m_pendingTab = nullptr;
  m_pendingTabKind = 0;
  m_pendingTabRecord = kNoRecord;
  m_squeezedAdvances.clear();
}

LONG LineBreaker::BreakItem(LONG kind, const ItemPayload& payload, LONG start, bool counting) {
  m_counting = counting ? 1 : 0;
  m_consumed = 0;
  if (m_line == nullptr) return kBreakNothing;
  switch (kind) {
    case kContentText:
      return BreakText(payload, start);
    case kContentSpan:
      if (m_counting) m_line->AppendRun(new SpanRun(payload.count, payload.attributes, payload.stateBits));
      m_consumed += payload.count;
      return kBreakContinue;
    case kContentInlineObject:
      return BreakInlineObject(payload);
    case kContentSpecial:
      return BreakSpecialChar(payload);
    case kContentEndMark:
      if (m_counting) m_line->AppendRun(new EndMarkRun(payload.count));
      m_line->switches |= kSwitchEndedByEndMark;
      m_consumed += payload.count;
      return kBreakLineEnds;
    default:  // placed objects and nested content are the formatter's
      return kBreakNothing;
  }
}

// ---- Runs and tabs ----------------------------------------------------------

void LineBreaker::AppendTextRun(const ItemPayload& p, LONG from, LONG to, LONG base) {
  const LONG n = to - from;
  if (n <= 0) return;
  auto at = static_cast<size_t>(from - base);
  m_line->AppendRun(new TextRun(p.code, m_counting ? n : 0, n, p.attributes, p.metricValues, p.stateBits,
                                m_offsets.data() + at, p.text + from, m_advances.data() + at));
}

size_t LineBreaker::AppendSpecialRun(const ItemPayload& p, LONG width, uint16_t tabAlignment) {
  m_line->AppendRun(new SpecialCharRun(p.code, m_counting, p.attributes, p.metricValues, p.stateBits, width,
                                       p.character, tabAlignment));
  // Spaces get their record from the squeeze they cause (invariant 4).
  if (p.code != kRunSpace && Squeezing() && m_line->squeezer != nullptr)
    return m_line->squeezer->NoteRun(p.code, p.character, width);
  return kNoRecord;
}

void LineBreaker::SetPendingTabWidth(LONG width) {
  m_pendingTab->width = width;
  if (m_pendingTabPosition < m_line->advances.size()) m_line->advances[m_pendingTabPosition] = width;
  if (m_line->squeezer != nullptr) m_line->squeezer->SetRecordWidth(m_pendingTabRecord, width);
}

// Text ran into the stop of a right, centre or decimal tab: the tab takes no
// room and the text goes on to the line end (invariant 2).
void LineBreaker::ReleasePendingTab() {
  SetPendingTabWidth(0);
  m_limit = m_lineEnd;
  m_pendingTab = nullptr;
}

void LineBreaker::ResolvePendingTab(bool halveCentre) {
  LONG width = std::max<LONG>(0, m_limit - m_pen);
  if (halveCentre && m_pendingTabKind == kTabCentre) width /= 2;
  SetPendingTabWidth(width);
  m_pen += width;
  m_pendingTab = nullptr;
}

void LineBreaker::ResolveDecimalTab(WCHAR previous, WCHAR current) {
  if (m_pendingTab == nullptr || m_pendingTabKind != kTabDecimal) return;
  bool resolve = current == u'.' || (!IsDigitOrComma(current) && IsDigitOrComma(previous));
  if (!resolve) return;
  ResolvePendingTab(false);
  m_limit = m_lineEnd;
}

bool LineBreaker::IsBandLineAtLeft() const {
  return (m_line->lineKind & kLineBand) != 0 && m_line->layoutOffsets[kTextLeftOffset] == 0;
}

// ---- Text ---------------------------------------------------------------------

LONG LineBreaker::BreakText(const ItemPayload& p, LONG s) {
  if (m_switches[kBreakSwitchInterScript]) {
    LONG space = AddInterScriptSpace(p.code, m_metrics, m_line);
    if (space > 0) m_pen += space;
  }
  const LONG n = p.count;
  if (s >= n || p.text == nullptr) return kBreakContinue;
  const bool lineStart = m_line->positions == 0;
  const CharWidths first = WidthsOf(p.metrics, s, lineStart);
  if (lineStart && ReclaimBandLine() == 1) return kBreakContinue;
  m_advances.assign(static_cast<size_t>(n - s), 0);
  m_offsets.assign(static_cast<size_t>(n - s), 0);
  if (m_line->positions == 0 && ApplyLineStartRule(p.code, p.text[s], first.advance, first.offset) != 0)
    return kBreakContinue;

  auto widths = [&](LONG i) { return i == s ? first : WidthsOf(p.metrics, i, false); };
  auto record = [&](LONG i, LONG advance, LONG offset, LONG squeezed) {
    m_advances[static_cast<size_t>(i - s)] = advance;
    m_offsets[static_cast<size_t>(i - s)] = offset;
    m_squeezedAdvances.push_back(squeezed);
  };

  WCHAR previous = 0;
  m_line->LastCharacter(&previous);
  LONG i = s;
  LONG runFrom = s;       // first character not yet in a run
  bool accepted = false;  // the squeezer took characters of this call
  bool overflowed = false;
  while (i < n) {
    const CharWidths w = widths(i);
    const WCHAR c = p.text[i];
    ResolveDecimalTab(previous, c);
    if (m_pen + w.advance > m_limit) {
      while (m_pendingTab != nullptr) ReleasePendingTab();
    }
    const bool afterTab = i == s && !m_line->runs.empty() && m_line->runs.back()->code == kRunTab;
    if (m_pen + w.advance <= m_limit || afterTab) {
      record(i, w.advance, w.offset, w.squeezed);
      if (Squeezing() && m_line->squeezer != nullptr) m_line->squeezer->NoteRun(p.code, c, w.advance);
      m_pen += w.advance;
      previous = c;
      ++i;
      continue;
    }
    bool placedAtEnd = false;
    if (m_pen + w.endAdvance <= m_limit && !Squeezing()) {
      record(i, w.endAdvance, w.offset, w.squeezed);
      m_pen += w.endAdvance;
      ++i;
      placedAtEnd = true;
    }
    if (!Squeezing() && i > runFrom) {
      AppendTextRun(p, runFrom, i, s);
      m_consumed += i - runFrom;
      runFrom = i;
    }
    if (placedAtEnd) return kBreakContinue;
    if (BeginSqueeze(m_limit - m_pen, p.code, c, w.endAdvance, w.offset, w.squeezed) != 0) {
      accepted = true;
      record(i, w.endAdvance, w.offset, w.squeezed);
      m_pen = m_limit;
      previous = c;
      ++i;
      continue;
    }
    overflowed = true;
    break;
  }

  // Characters taken by the squeezer (and any placed after them) form one run;
  // then the squeezed widths go into every run of the line.
  if (accepted || (Squeezing() && i > runFrom)) {
    AppendTextRun(p, runFrom, i, s);
    m_consumed += i - runFrom;
    runFrom = i;
    if (m_line->squeezer != nullptr) m_line->squeezer->ApplySqueeze();
  }
  if (!overflowed) {
    AppendTextRun(p, runFrom, i, s);
    m_consumed += i - runFrom;
    return kBreakContinue;
  }

  if (TryHangingChar(p, i)) {
    const CharWidths w = widths(i);
    record(i, w.endAdvance, w.offset, w.squeezed);
    if (Squeezing() && m_line->squeezer != nullptr) m_line->squeezer->NoteRun(p.code, p.text[i], w.endAdvance);
    m_pen += w.endAdvance;
    AppendTextRun(p, i, i + 1, s);
    m_consumed += 1;
    return kBreakLineComplete;
  }
  if (m_line->positions > 0 || m_consumed > 0) return kBreakLineComplete;

  // Nothing fits on an empty line: the first character goes on it anyway,
  // recorded with the room that was left (invariant 3).
  record(s, m_limit - m_pen, first.offset, first.squeezed);
  m_pen += first.advance;
  AppendTextRun(p, s, s + 1, s);
  m_consumed += 1;
  return kBreakContinue;
}

bool LineBreaker::TryHangingChar(const ItemPayload& p, LONG index) {
  if (m_site == nullptr || m_sets == nullptr) return false;
  if (m_site->Format().values[kFormatHangingPunctuation] == 0) return false;
  if (m_pen > m_limit) return false;
  const WCHAR c = p.text[index];
  if (!m_sets->IsNarrowClosingPunctuation(0, c, 0)) return false;
  // The rest of the item follows the mark directly.
  if (index + 1 < p.count) {
    if (IsWesternCode(p.code)) return false;
    return !m_sets->IsNarrowClosingPunctuation(0, p.text[index + 1], 0);
  }
  bool afterSpace = false;
  LONG kind = 0;
  ItemPayload next{};
  for (size_t k = 0; m_site->PeekItem(k, &kind, &next); ++k) {
    if (kind == kContentText) {
      if (next.count <= 0 || next.text == nullptr) continue;
      if (!afterSpace && IsWesternCode(next.code)) return false;
      return !m_sets->IsNarrowClosingPunctuation(0, next.text[0], 0);
    }
    if (kind == kContentSpecial) {
      if (next.code == kRunTab || next.code == kRunLineBreak) return true;
      if (next.code == kRunBreakChar && next.character == 12) return true;
      if (next.code == kRunSpace) {
        afterSpace = true;
        continue;
      }
      return false;
    }
    return kind == kContentInlineObject;
  }
  return false;
}

LONG LineBreaker::BeginSqueeze(LONG room, LONG code, LONG character, LONG width, LONG offset, LONG squeezed) {
  if (!m_switches[kBreakSwitchSqueezing] || m_sets == nullptr) return 0;
  if (Squeezing() && m_line->squeezer != nullptr)
    return m_line->squeezer->SqueezeMore(code, character, width, squeezed, offset);
  auto* squeezer = new LineSqueezer(m_sets);
  LONG ok = squeezer->StartSqueeze(m_line, m_squeezedAdvances, room, code, character, width, squeezed, offset);
  m_squeezedAdvances.clear();
  if (ok == 0) {
    delete squeezer;
    return 0;
  }
  delete m_line->squeezer;
  m_line->squeezer = squeezer;
  m_line->switches |= kSwitchSqueezing;
  return 1;
}

LONG LineBreaker::ReclaimBandLine() {
  if (m_site == nullptr) return 0;
  LinePainter* column = m_site->CurrentColumn();
  LineRecord* old = column ? m_site->LastLineOf(column) : nullptr;
  if (old == nullptr || (old->lineKind & kLineBand) == 0) return 0;
  LONG content = old->positions - ((old->switches & kSwitchHitStart1) ? 1 : 0) -
                 ((old->switches & kSwitchHitStart2) ? 1 : 0);
  if (content > 1) return 0;
  if (old->availableWidth >= kNarrowBandWidth && old->availableWidth >= m_site->SegmentMinimum(old)) return 0;
  const LONG bits = old->lineKind & (kLineFirstOfParagraph | 0x0001);
  const LONG firstOffset = old->layoutOffsets[kFirstLineOffset];
  m_site->ReclaimLine(old, bits);
  m_line->lineKind |= bits;
  if (bits & kLineFirstOfParagraph) {
    m_pen += firstOffset;
    m_line->layoutOffsets[kTextLeftOffset] += firstOffset;
    m_line->availableWidth -= firstOffset;
  }
  return 1;
}

LONG LineBreaker::ApplyLineStartRule(LONG code, WCHAR character, LONG advance, LONG offset) {
  if (m_site == nullptr) return 0;
  LinePainter* column = m_site->CurrentColumn();
  if (column == nullptr) return 0;
  LineRecord* previous = m_site->LastLineOf(column);
  if (previous == nullptr) {
    LinePainter* before = m_site->PrecedingColumn(column);
    if (before != nullptr) previous = m_site->LastLineOf(before);
  }
  if (previous == nullptr || (previous->lineKind & kLineLastOfParagraph) || previous->positions <= 0) return 0;
  BreakCandidate candidate{code, character, advance, offset};
  return ApplyBreakRules(m_sets, m_site->Format(), m_site, previous, &candidate) != 0 ? 1 : 0;
}

// ---- Special characters and objects -------------------------------------------

LONG LineBreaker::BreakSpecialChar(const ItemPayload& p) {
  if (p.code == kRunSpace) return BreakSpace(p);
  if (m_switches[kBreakSwitchInterScript]) {
    LONG space = AddInterScriptSpace(p.code, m_metrics, m_line);
    if (space > 0) m_pen += space;
  }
  if (m_pendingTab != nullptr) ResolvePendingTab(true);

  switch (p.code) {
    case kRunTab: {
      const LONG textLeft =
          (m_line->lineKind & (kLineBand | 0x0020)) == (kLineBand | 0x0020) ? m_line->layoutOffsets[kTextLeftOffset] : 0;
      const bool firstTab = m_line->positions == 1 && (m_line->switches & kSwitchHitStart1) && !m_counting;
      TabStop stop{m_pen, kTabLeft, 0};
      bool found = false;
      if (m_tabFinder != nullptr && m_site != nullptr) {
        TabStop asked{};
        int usedDefault = 0;
        if (m_tabFinder->GetTabStop(&m_site->Format(), m_pen - textLeft, firstTab ? 1 : 0, &asked, &usedDefault) ==
            S_OK) {
          stop = asked;
          stop.position += textLeft;
          found = true;
        }
      }
      const bool overrun = m_pen - m_lineEnd >= kTabOverrunLimit;
      const bool beyond = m_pen <= m_lineEnd && found && stop.position > m_lineEnd;
      if ((overrun || beyond) && m_line->positions > 0) return kBreakLineEnds;
      const auto leader = static_cast<uint16_t>(stop.leader);
      if (stop.alignment == kTabLeft) {
        m_limit = m_lineEnd;
        LONG width = stop.position - m_pen;
        m_pen = stop.position;
        if (!firstTab && m_metrics != nullptr) {
          int pen = m_pen, adjusted = width;
          if (SUCCEEDED(m_metrics->SnapToCharGrid(pen, width, &pen, &adjusted))) {
            m_pen = pen;
            width = adjusted;
          }
        }
        AppendSpecialRun(p, width, leader);
      } else {
        m_pendingTabKind = stop.alignment;
        m_limit = stop.alignment == kTabCentre ? 2 * stop.position - m_pen : stop.position;
        m_pendingTabRecord = AppendSpecialRun(p, 0, leader);
        m_pendingTab = static_cast<SpecialCharRun*>(m_line->runs.back());
        m_pendingTabPosition = static_cast<size_t>(m_line->positions - 1);
      }
      m_consumed += 1;
      return m_pen >= m_lineEnd && found ? kBreakLineFull : kBreakContinue;
    }
    case kRunLineBreak:
      AppendSpecialRun(p, p.width);
      m_consumed += 1;
      return kBreakLineEnds;
    case kRunParagraphEnd:
      m_line->lineKind |= kLineLastOfParagraph;
      AppendSpecialRun(p, p.width);
      m_consumed += 1;
      return kBreakParagraphEnd;
    case kRunBreakChar:
      return PlaceBreakChar(p);
    default:
      AppendSpecialRun(p, p.width);
      m_consumed += 1;
      return kBreakContinue;
  }
}

LONG LineBreaker::PlaceBreakChar(const ItemPayload& p) {
  AppendSpecialRun(p, p.width);
  m_consumed += 1;
  m_line->lineKind |= kLineLastOfParagraph;
  if (p.character == 12) return kBreakChar12;
  if (p.character == 14) return kBreakChar14;
  return kBreakChar15;
}

LONG LineBreaker::BreakSpace(const ItemPayload& p) {
  const LONG width = p.width;
  // The test counts the space once more than the pen moved.
  while (m_pen + 2 * width > m_limit) {
    if (m_pendingTab != nullptr) {
      ReleasePendingTab();
      continue;
    }
    // The line ends before the space; the pen stays where the line ends.
    if ((m_line->positions > 0 || IsBandLineAtLeft()) && m_switches[kBreakSwitchSpaceEndsLine]) return kBreakLineEnds;
    break;
  }
  m_pen += width;
  if (Squeezing() && m_line->squeezer != nullptr) m_line->squeezer->AddFixedRun(kRunSpace, 32, width);
  AppendSpecialRun(p, width);
  m_consumed += 1;
  return kBreakContinue;
}

LONG LineBreaker::BreakInlineObject(const ItemPayload& p) {
  platform::ComPtr<IQFloatingObject> object;
  if (p.object != nullptr) {
    void* found = nullptr;
    if (SUCCEEDED(p.object->QueryInterface(IID_IQFloatingObject, &found)))
      object = platform::ComPtr<IQFloatingObject>::adopt(static_cast<IQFloatingObject*>(found));
  }
  LONG size[4] = {0, 0, 0, 0};
  LONG type = 0;
  if (object) {
    object->GetSize(size);
    type = object->GetKind();
  }
  LONG width = size[2], height = size[3];
  if (m_site != nullptr && IsVerticalDirection(m_site->ColumnDirection()) && (type == 2 || type == 7))
    std::swap(width, height);
  bool squeezed = false;
  if (m_pen + width > m_limit) {
    while (m_pendingTab != nullptr && m_pen + width > m_limit) ReleasePendingTab();
    if (m_pen + width > m_limit && (m_line->positions > 0 || IsBandLineAtLeft())) {
      if (Squeezing()) return kBreakLineEnds;
      if (BeginSqueeze(m_limit - m_pen, kRunObject, 1, width, 0, width) == 0) return kBreakLineEnds;
      m_line->squeezer->ApplySqueeze();
      squeezed = true;
    }
  }
  const LONG metrics[3] = {p.height, p.descent, p.ascent};
  // A squeeze that took the object made its record; one that fitted gets one here.
  if (!squeezed && Squeezing() && m_line->squeezer != nullptr) m_line->squeezer->NoteRun(kRunObject, 1, width);
  m_line->AppendRun(new ObjectRun(m_counting, p.attributes, metrics, p.stateBits, p.object, width));
  if (type == 2) m_line->switches |= kSwitchHoldsType2Object;
  if (squeezed) {
    m_pen = m_limit;
  } else {
    m_pen += width;
  }
  m_consumed += 1;
  return m_pen > m_limit && m_line->positions > 1 ? kBreakLineFull : kBreakContinue;
}

}  // namespace textengine
