#pragma once

// Break rules at a line end: which of a full line's last positions must move
// on to the next line so that no line starts with a closing mark, ends with an
// opening mark, or cuts a Western word. The rules only lower a break index;
// ApplyBreakRules runs them and hands the moved positions back.

#include <vector>

#include "line_painter.h"
#include "line_record.h"

namespace textengine {

// The position that would begin the next line.
struct BreakCandidate {
  LONG code;  // run code of the position
  WCHAR character;
  LONG advance;
  LONG offset;
};

struct BreakRuleContext {
  IQLineBreakCharSets* sets;
  BreakCandidate* next;
  LineRecord* line;
  LONG breakIndex;  // last position that stays on the line, -1 when none
};

// 1 when the rule moved the break back (moved > 0, breakIndex lowered by it),
// else 0 with moved 0 and nothing changed.
using BreakRule = LONG (*)(BreakRuleContext* context, LONG* moved);

LONG EastAsianBreakRule(BreakRuleContext* context, LONG* moved);
LONG WesternWordRule(BreakRuleContext* context, LONG* moved);
LONG NarrowSegmentRule(BreakRuleContext* context, LONG* moved);

// Indices into ParagraphFormat::values that choose the rules.
inline constexpr size_t kFormatWordWrap = 11;
inline constexpr size_t kFormatFarEastLineBreakControl = 16;
inline constexpr size_t kFormatHangingPunctuation = 17;

// Empties both lists and fills the first from the paragraph's switches. The
// second list is kept for callers that pass one; nothing fills it.
void BuildBreakRules(const ParagraphFormat& format, std::vector<BreakRule>* rules, std::vector<BreakRule>* second);

// The line's per-position arrays (advances, offsets, characters, run codes)
// made from its runs when the line has none; a line that has them is left
// alone.
void FlattenRunArrays(LineRecord* line);
// The per-position arrays made afresh from the runs of a line that has them.
void RefreshRunArrays(LineRecord* line);

// What the break pass asks of the formatter that owns the line.
struct BreakPassSite {
  // Takes the line's last `moved` positions back so that they begin the next line.
  virtual void GiveBackPositions(LineRecord* line, LONG moved) = 0;
  virtual LinePainter* CurrentColumn() = 0;
  // The column's last line record, or null when it has none.
  virtual LineRecord* LastLineOf(LinePainter* column) = 0;
  virtual LinePainter* PrecedingColumn(LinePainter* column) = 0;

 protected:
  ~BreakPassSite() = default;
};

// 1 when positions of `line` were moved on to the next line, else 0. The
// candidate is rewritten while the pass walks back.
LONG ApplyBreakRules(IQLineBreakCharSets* sets, const ParagraphFormat& format, BreakPassSite* site, LineRecord* line,
                     BreakCandidate* candidate);

}  // namespace textengine
