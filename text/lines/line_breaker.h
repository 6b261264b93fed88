#pragma once

// LineBreaker: fits content items into the line a formatter has open. Text is
// placed character by character with the advance of a character inside a
// line, at a line's start or at its end; tab stops are resolved (left, centre,
// right, decimal); overflow goes to the line's squeezer; a narrow closing mark
// may hang past the end. Every call answers a BreakerResult and leaves in
// Consumed() how many characters of the item it placed.
//
// Invariants:
//  1. The pending line's positions equal the entries of its per-position
//     arrays; every width change of a placed run (pending tab, squeeze,
//     inter-script padding) is made in the run and in the line's arrays.
//  2. While a tab is pending, `m_limit` is the pen position at which text after
//     it stops; releasing or resolving the tab restores the line end.
//  3. A line that holds nothing receives at least one character of a text
//     item, so layout always advances.
//  4. While a line is squeezed, every run with positions that joins it has a
//     squeeze record, in run order, so write-backs stay in step with the runs.

#include <vector>

#include "break_rules.h"
#include "line_squeezer.h"

namespace textengine {

enum BreakerResult : LONG {
  kBreakNothing = 0,
  kBreakContinue = 1,
  kBreakLineComplete = 2,
  kBreakLineFull = 3,
  kBreakLineEnds = 4,
  kBreakParagraphEnd = 5,
  kBreakChar15 = 6,
  kBreakChar12 = 7,
  kBreakChar14 = 8,
};

// Indices of the breaking switches the breaker reads.
inline constexpr size_t kBreakSwitchInterScript = 2;
inline constexpr size_t kBreakSwitchSqueezing = 3;
inline constexpr size_t kBreakSwitchSpaceEndsLine = 5;

// A pen this far past the line end makes a tab end a non-empty line.
inline constexpr LONG kTabOverrunLimit = 31681;
// Band lines narrower than this give their content back to the next line.
inline constexpr LONG kNarrowBandWidth = 360;

// What the breaker asks of the formatter that owns it.
struct BreakerSite : BreakPassSite {
  virtual const ParagraphFormat& Format() = 0;
  // The n-th item after the one being broken (0 the next), without taking it;
  // false when the flow has nothing more.
  virtual bool PeekItem(size_t n, LONG* kind, ItemPayload* payload) = 0;
  // The width the segment of a band line was laid into asked for (its first
  // value); 0 when unknown.
  virtual LONG SegmentMinimum(LineRecord* line) = 0;
  // Takes a narrow band line out of the current column: its runs are dropped,
  // its characters and the formatter's pending count go back to the line
  // builder, the line leaves the column and is destroyed; `takenBits` (first
  // line of a paragraph, copied-band) go into the formatter's flags.
  virtual void ReclaimLine(LineRecord* line, LONG takenBits) = 0;
  // Text direction of the current column.
  virtual LONG ColumnDirection() = 0;

 protected:
  ~BreakerSite() = default;
};

class LineBreaker {
 public:
  LineBreaker() = default;
  LineBreaker(const LineBreaker&) = delete;
  LineBreaker& operator=(const LineBreaker&) = delete;

  // Stores the site, switches and services (none counted).
  void StartBreaker(BreakerSite* site, const LONG switches[6], IQLineBreakCharSets* sets, IQDocGrid* metrics,
                    IQPapxInterpreter* tabFinder);
  // A fresh line to fill: the pen starts at `pen`, the room ends at `lineEnd`.
  void OpenLine(LineRecord* line, LONG pen, LONG lineEnd);

  // kind is a ContentKind; `start` is how many characters of a text item were
  // placed before; `counting` whether the item counts characters.
  LONG BreakItem(LONG kind, const ItemPayload& payload, LONG start, bool counting);

  LONG Consumed() const { return m_consumed; }
  // Items that take no characters of the text (spacers, special items added
  // from outside) give their share of the consumed count back.
  void DropConsumed(LONG n) { m_consumed -= n; }
  // The line end and the pen's limit; SetLimits replaces both.
  void SetLimits(LONG lineEnd, LONG limit) {
    m_lineEnd = lineEnd;
    m_limit = limit;
  }
  LONG Pen() const { return m_pen; }
  LONG Limit() const { return m_limit; }
  LONG LineEnd() const { return m_lineEnd; }
  bool TabPending() const { return m_pendingTab != nullptr; }
  LineRecord* Line() const { return m_line; }

 private:
  LONG BreakText(const ItemPayload& p, LONG start);
  LONG BreakSpecialChar(const ItemPayload& p);
  LONG BreakSpace(const ItemPayload& p);
  LONG BreakInlineObject(const ItemPayload& p);
  LONG PlaceBreakChar(const ItemPayload& p);
  // Answers the run's squeeze record, or kNoRecord.
  size_t AppendSpecialRun(const ItemPayload& p, LONG width, uint16_t tabAlignment = 0);
  static constexpr size_t kNoRecord = static_cast<size_t>(-1);
  void AppendTextRun(const ItemPayload& p, LONG from, LONG to, LONG base);
  void ResolveDecimalTab(WCHAR previous, WCHAR current);
  void ResolvePendingTab(bool halveCentre);
  void ReleasePendingTab();
  void SetPendingTabWidth(LONG width);
  bool TryHangingChar(const ItemPayload& p, LONG index);
  LONG BeginSqueeze(LONG room, LONG code, LONG character, LONG width, LONG offset, LONG squeezed);
  LONG ReclaimBandLine();
  LONG ApplyLineStartRule(LONG code, WCHAR character, LONG advance, LONG offset);
  bool Squeezing() const { return (m_line->switches & kSwitchSqueezing) != 0; }
  bool IsBandLineAtLeft() const;

  LONG m_lineEnd = 0;
  LONG m_limit = 0;
  LONG m_counting = 1;
  LONG m_consumed = 0;
  LONG m_pen = 0;
  LineRecord* m_line = nullptr;  // the pending line (owned by the formatter)
  IQLineBreakCharSets* m_sets = nullptr;
  IQDocGrid* m_metrics = nullptr;
  IQPapxInterpreter* m_tabFinder = nullptr;
  LONG m_switches[6] = {1, 1, 1, 1, 1, 0};
  BreakerSite* m_site = nullptr;
  SpecialCharRun* m_pendingTab = nullptr;
  size_t m_pendingTabPosition = 0;
  size_t m_pendingTabRecord = kNoRecord;  // its squeeze record, when the line squeezes
  LONG m_pendingTabKind = 0;
  std::vector<LONG> m_squeezedAdvances;
  // Per character of the current BreakText call, indexed from its start.
  std::vector<LONG> m_advances;
  std::vector<LONG> m_offsets;
};

}  // namespace textengine
