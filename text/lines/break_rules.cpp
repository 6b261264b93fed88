#include "break_rules.h"

namespace textengine {
namespace {

inline constexpr WCHAR kSpace = 32;
inline constexpr WCHAR kHyphenMinus = 45;
// A band line narrower than this cannot keep a lone position.
inline constexpr LONG kNarrowestBandLine = 360;

bool IsWesternCode(LONG code) { return code == kRunAscii || code == kRunOther; }

LONG Moved(BreakRuleContext* context, LONG* moved, LONG count) {
  if (count <= 0) {
    *moved = 0;
    return 0;
  }
  context->breakIndex -= count;
  *moved = count;
  return 1;
}

// Makes the four per-position arrays of `line` from its runs.
void BuildArrays(LineRecord* line) {
  auto n = static_cast<size_t>(line->positions);
  std::vector<LONG> advances(n, 0), offsets(n, 0), codes(n, 0);
  std::vector<WCHAR> chars(n, 0);
  size_t d = 0;
  for (GlyphRun* run : line->runs) {
    auto count = static_cast<size_t>(run->positions);
    if (d + count > n) break;  // a run list that disagrees with the count stops here
    if (IsTextKind(run->code)) {
      const auto* text = dynamic_cast<const TextRun*>(run);
      for (size_t i = 0; i < count; ++i) {
        advances[d + i] = text && text->advances ? text->advances[i] : 0;
        offsets[d + i] = text && text->offsets ? text->offsets[i] : 0;
        chars[d + i] = text && text->text ? text->text[i] : 0;
        codes[d + i] = run->code;
      }
    } else if (IsSpecialKind(run->code) || run->code == kRunObject) {
      if (count > 0) {
        advances[d] = run->GetWidth();
        const auto* special = dynamic_cast<const SpecialCharRun*>(run);
        chars[d] = special ? special->character : 1;
        codes[d] = run->code;
      }
    }
    d += count;
  }
  line->advances = std::move(advances);
  line->offsets = std::move(offsets);
  line->chars = std::move(chars);
  line->runCodes = std::move(codes);
}

}  // namespace

LONG EastAsianBreakRule(BreakRuleContext* context, LONG* moved) {
  LineRecord* line = context->line;
  IQLineBreakCharSets* sets = context->sets;
  const LONG last = line->positions - 1;
  LONG b = context->breakIndex;
  if (sets->IsNoLineStartChar(0, context->next->character, 0) && b == last) {
    for (LONG j = last; j >= 0; --j) {
      if (!sets->IsNoLineStartChar(0, line->chars[static_cast<size_t>(j)], 0)) return Moved(context, moved, 1);
    }
    return Moved(context, moved, 0);
  }
  if (b > last || b < 0) return Moved(context, moved, 0);
  WCHAR c = line->chars[static_cast<size_t>(b)];
  if (sets->IsNoLineEndChar(0, c, 0)) return Moved(context, moved, 1);
  if (c != kSpace) return Moved(context, moved, 0);
  LONG j = b;
  while (j >= 0 && line->chars[static_cast<size_t>(j)] == kSpace) --j;
  if (j < 0) return Moved(context, moved, 0);
  if (!sets->IsNoLineEndChar(0, line->chars[static_cast<size_t>(j)], 0)) return Moved(context, moved, 0);
  return Moved(context, moved, b - j + 1);
}

LONG WesternWordRule(BreakRuleContext* context, LONG* moved) {
  LineRecord* line = context->line;
  const LONG b = context->breakIndex;
  if (b < 0 || b >= line->positions) return Moved(context, moved, 0);
  auto codeAt = [line](LONG i) { return line->runCodes[static_cast<size_t>(i)]; };
  const bool hasNext = b + 1 < line->positions;
  switch (context->next->code) {
    case kRunAscii:
    case kRunOther: {
      if (hasNext && (codeAt(b + 1) == kRunSpace || codeAt(b + 1) == kRunTab)) return Moved(context, moved, 0);
      LONG i = b;
      while (i >= 0 && IsWesternCode(codeAt(i)) && line->chars[static_cast<size_t>(i)] != kHyphenMinus) --i;
      LONG count = b - i;  // with i = -1 this is every position up to the break
      if (i >= 0 && codeAt(i) == kRunTab) ++count;
      return Moved(context, moved, count);
    }
    case kRunEastAsian:
    case kRunAmbiguous:
      return Moved(context, moved, codeAt(b) == kRunTab ? 1 : 0);
    case kRunSpace: {
      if (hasNext && IsWesternCode(codeAt(b + 1))) return Moved(context, moved, 0);
      LONG i = b;
      while (i >= 0 && codeAt(i) == kRunSpace) --i;
      LONG count = b - i;
      if (i > 0) ++count;
      return Moved(context, moved, count);
    }
    default:
      return Moved(context, moved, 0);
  }
}

LONG NarrowSegmentRule(BreakRuleContext* context, LONG* moved) {
  LineRecord* line = context->line;
  if ((line->lineKind & kLineBand) && line->positions == 1 && context->breakIndex == 0 &&
      (line->availableWidth < line->advances[0] || line->availableWidth < kNarrowestBandLine)) {
    return Moved(context, moved, 1);
  }
  return Moved(context, moved, 0);
}

void BuildBreakRules(const ParagraphFormat& format, std::vector<BreakRule>* rules, std::vector<BreakRule>* second) {
  rules->clear();
  if (second) second->clear();
  if (format.values[kFormatFarEastLineBreakControl] != 0) rules->push_back(&EastAsianBreakRule);
  if (format.values[kFormatWordWrap] == 0) rules->push_back(&WesternWordRule);
  rules->push_back(&NarrowSegmentRule);
}

void FlattenRunArrays(LineRecord* line) {
  if (line->positions > 0 && line->advances.empty()) BuildArrays(line);
}

void RefreshRunArrays(LineRecord* line) {
  if (line->advances.empty()) return;  // a line without arrays keeps none
  BuildArrays(line);
}

LONG ApplyBreakRules(IQLineBreakCharSets* sets, const ParagraphFormat& format, BreakPassSite* site, LineRecord* line,
                     BreakCandidate* candidate) {
  if (sets == nullptr || line == nullptr || candidate == nullptr) return 0;
  FlattenRunArrays(line);
  const LONG positions = line->positions;
  WCHAR last = positions > 0 ? line->chars[static_cast<size_t>(positions - 1)] : 0;
  if (!IsWesternCode(candidate->code) && !sets->IsNoLineStartChar(0, candidate->character, 0) &&
      !sets->IsNoLineEndChar(0, last, 0)) {
    return 0;
  }
  std::vector<BreakRule> rules;
  BuildBreakRules(format, &rules, nullptr);

  // Every move lowers the break index by at least one, so the walk ends after
  // at most `positions` moves.
  BreakRuleContext context{sets, candidate, line, positions - 1};
  LONG moved = 0;
  bool again = true;
  while (again && moved < positions) {
    again = false;
    for (BreakRule rule : rules) {
      LONG count = 0;
      if (rule(&context, &count) == 0 || count <= 0) continue;
      moved += count;
      if (moved >= positions) break;
      auto at = static_cast<size_t>(positions - moved - 1);
      candidate->code = line->runCodes[at];
      candidate->character = line->chars[at];
      candidate->advance = line->advances[at];
      candidate->offset = line->offsets[at];
      context.breakIndex = positions - moved - 1;
      again = true;
      break;
    }
  }
  if (moved == 0) return 0;

  LONG limit = positions;
  if (line->switches & kSwitchHitStart1) --limit;
  if (line->switches & kSwitchHitStart2) --limit;
  if (moved >= limit) return 0;  // the rules would empty the line
  if (moved == line->countedChars) return 0;

  if (site == nullptr) return 0;
  site->GiveBackPositions(line, moved);
  if (LinePainter* column = site->CurrentColumn()) {
    if (site->LastLineOf(column) != line) {
      if (LinePainter* preceding = site->PrecedingColumn(column); preceding && preceding->end != 0) {
        preceding->end -= moved;
      }
      column->start -= moved;
    }
  }
  return 1;
}

}  // namespace textengine
