#include "line_record.h"

#include <algorithm>

#include "line_squeezer.h"

namespace textengine {

IQDocGrid* g_currentLineMetrics = nullptr;

namespace {

bool IsMark(WCHAR ch) { return ch >= 11 && ch <= 15; }
bool IsPageMark(WCHAR ch) { return ch == 12 || ch == 14 || ch == 15; }

// Metrics of a run: height, descent, ascent.
LONG RunHeight(const GlyphRun* run) { return run->runMetrics ? run->runMetrics[0] : 0; }
LONG RunDescent(const GlyphRun* run) { return run->runMetrics ? run->runMetrics[1] : 0; }
LONG RunAscent(const GlyphRun* run) { return run->runMetrics ? run->runMetrics[2] : 0; }

}  // namespace

LineRecord::LineRecord(const LineInit& init)
    : attributes(init.attributes),
      baselineRule(init.baselineRule),
      left(init.left),
      top(init.top),
      availableWidth(init.right - init.left),
      height(init.height),
      alignment(init.alignment),
      lineKind(init.lineKind),
      spaceAbove(init.spaceAbove),
      spaceBelow(init.spaceBelow) {
  std::copy(init.layoutOffsets, init.layoutOffsets + 3, layoutOffsets);
  if (attributes) attributes->AddRef();
}

LineRecord::~LineRecord() {
  Clear();
  delete squeezer;
}

void LineRecord::AppendRun(GlyphRun* run) {
  runs.push_back(run);
  countedChars += run->counted;
  positions += run->positions;
  const LONG* runAdvances = run->GetAdvances();
  const auto* text = dynamic_cast<const TextRun*>(run);
  const auto* special = dynamic_cast<const SpecialCharRun*>(run);
  for (LONG i = 0; i < run->positions; ++i) {
    advances.push_back(runAdvances ? runAdvances[i] : 0);
    offsets.push_back(text && text->offsets ? text->offsets[i] : 0);
    chars.push_back(text && text->text ? text->text[i] : special ? special->character : 0);
    runCodes.push_back(run->code);
  }
}

LONG LineRecord::ContentWidth(bool spacesCount) const {
  LONG last = -1;
  for (LONG i = positions - 1; i >= 0; --i) {
    WCHAR ch = chars[static_cast<size_t>(i)];
    if (!IsMark(ch) && (ch != 32 || spacesCount)) {
      last = i;
      break;
    }
  }
  LONG width = 0;
  for (LONG i = 0; i <= last; ++i) width += advances[static_cast<size_t>(i)];
  return width;
}

void LineRecord::ApplyAlignment() {
  bool spacesCount = (switches & kSwitchSpacesAreContent) != 0;
  switch (alignment) {
    case kAlignLeft:
      break;
    case kAlignCentre:
      alignShift = (availableWidth - ContentWidth(spacesCount)) / 2;
      break;
    case kAlignRight:
      alignShift = availableWidth - ContentWidth(spacesCount);
      break;
    case kAlignDistribute:
      Distribute();
      break;
    default:
      if (!(lineKind & kLineLastOfParagraph)) Justify();
      break;
  }
}

void LineRecord::Justify() {
  LONG f = 0;
  LONG used = 0;
  while (f < positions && chars[static_cast<size_t>(f)] == 32) used += advances[static_cast<size_t>(f++)];
  LONG l = positions - 1;
  while (l >= f && chars[static_cast<size_t>(l)] == 32) --l;
  std::vector<LONG> collected;
  auto collect = [&collected](LONG i) {
    if (collected.empty() || collected.back() != i) collected.push_back(i);
  };
  auto eastAsian = [this](LONG i) {
    auto at = static_cast<size_t>(i);
    return runCodes[at] == 1 || runCodes[at] == 3 || chars[at] == 1;
  };
  for (LONG i = f; i <= l; ++i) {
    WCHAR ch = chars[static_cast<size_t>(i)];
    used += advances[static_cast<size_t>(i)];
    if (i > f && eastAsian(i) != eastAsian(i - 1)) collect(i - 1);
    if (ch == 9 || ch == 11) {
      collected.clear();
    } else if (ch == 32) {
      collect(i);
    } else if (eastAsian(i) && i != l) {
      collect(i);
    }
  }
  if (used < availableWidth && !collected.empty()) {
    auto extra = static_cast<LONG>(static_cast<double>(availableWidth - used) / static_cast<double>(collected.size()));
    for (LONG i : collected) advances[static_cast<size_t>(i)] += extra;
  }
}

void LineRecord::Distribute() {
  LONG f = 0;
  LONG used = 0;
  while (f < positions && chars[static_cast<size_t>(f)] == 32) used += advances[static_cast<size_t>(f++)];
  LONG l = positions - 1;
  while (l >= f && (chars[static_cast<size_t>(l)] == 32 || IsMark(chars[static_cast<size_t>(l)]))) --l;
  std::vector<LONG> collected;
  for (LONG i = f; i <= l; ++i) {
    WCHAR ch = chars[static_cast<size_t>(i)];
    used += advances[static_cast<size_t>(i)];
    if (ch == 9 || ch == 11) collected.clear();
    else if (i != l) collected.push_back(i);
  }
  if (used >= availableWidth) return;
  if (collected.empty()) {
    alignShift = (availableWidth - ContentWidth((switches & kSwitchSpacesAreContent) != 0)) / 2;
    return;
  }
  auto extra = static_cast<LONG>(static_cast<double>(availableWidth - used) / static_cast<double>(collected.size()));
  for (LONG i : collected) advances[static_cast<size_t>(i)] += extra;
}

void LineRecord::PositionXs(LONG baseX, LONG* out, bool withOffsets) {
  if (positions == 0) {
    out[0] = baseX + alignShift;
    return;
  }
  if (!(switches & kSwitchPositionsFixed)) {
    switches |= kSwitchPositionsFixed;
    ApplyAlignment();
  }
  LONG x = baseX + alignShift;
  for (LONG i = 0; i < positions; ++i) {
    auto at = static_cast<size_t>(i);
    out[i] = withOffsets ? x + offsets[at] : x;
    x += advances[at];
    if (advances[at] == 0 && IsPageMark(chars[at])) x = availableWidth;
  }
  out[positions] = x;
}

LONG LineRecord::XOfCharacter(LONG c, LONG baseX, LONG* x, LONG* runTop, LONG* runHeight, LONG* index) {
  LONG firstChar = 0;
  LONG firstPosition = 0;
  const GlyphRun* found = nullptr;
  for (const GlyphRun* run : runs) {
    LONG end = firstChar + run->counted;
    if (run->code != kRunSpan && (end > c || (end == c && c == countedChars))) {
      found = run;
      break;
    }
    firstChar = end;
    firstPosition += run->positions;
  }
  if (found == nullptr) return 1;
  if (runTop) *runTop = found->extra ? *found->extra : 0;
  if (runHeight) *runHeight = RunHeight(found);
  if (found->code == kRunEndMark) return 1;
  LONG at = std::min(firstPosition + c - firstChar, positions);
  std::vector<LONG> xs(static_cast<size_t>(positions) + 1);
  PositionXs(baseX, xs.data(), false);
  if (x) *x = xs[static_cast<size_t>(at)];
  if (index) *index = at;
  return 0;
}

LONG LineRecord::HitTest(LONG x, bool byRightEdge, HitResult* result, LONG* stateBits) {
  std::vector<LONG> xs(static_cast<size_t>(positions) + 1);
  PositionXs(0, xs.data(), false);
  LONG b = 0;
  for (; b < positions; ++b) {
    auto at = static_cast<size_t>(b);
    LONG threshold = byRightEdge ? xs[at + 1] : xs[at] + advances[at] / 2;
    if (threshold > x) break;
  }
  LONG index;
  if (positions == 0 || b == 0) {
    *result = {0, x, 0x1000};
    index = 0;
  } else if (b == positions) {
    index = positions;
    result->x = xs[static_cast<size_t>(positions) - 1];
    result->edge = 0x2000;
    if (IsMark(chars[static_cast<size_t>(positions) - 1])) --index;
    if (positions == 1 || countedChars == 1) result->edge = 0x1000;
  } else {
    index = b - 1;
    result->x = xs[static_cast<size_t>(b) - 1];
    result->edge = 0;
    if ((b == 1 && (switches & kSwitchHitStart1)) ||
        (b == 2 && (switches & kSwitchHitStart1) && (switches & kSwitchHitStart2)))
      result->edge = 0x1000;
  }
  // Position index to character index.
  LONG character = 0;
  LONG firstPosition = 0;
  LONG bits = runs.empty() ? 0 : runs.back()->stateBits;
  for (size_t k = 0; k < runs.size(); ++k) {
    const GlyphRun* run = runs[k];
    if (index < firstPosition + run->positions) {
      if (run->counted) character += index - firstPosition;
      bits = run->stateBits;
      break;
    }
    character += run->counted;
    firstPosition += run->positions;
    if (index == firstPosition && run->positions > 0) {
      // Exactly at this run's end: the next run with positions gives the bits.
      for (size_t j = k + 1; j < runs.size(); ++j) {
        if (runs[j]->positions > 0) {
          bits = runs[j]->stateBits;
          break;
        }
      }
      if (k + 1 == runs.size()) bits = run->stateBits;
    }
  }
  result->character = character;
  if (stateBits) *stateBits = bits;
  return 0;
}

LONG LineRecord::UsedWidth() {
  LONG sum = 0;
  LONG result = 0;
  for (LONG i = 0; i < positions; ++i) {
    auto at = static_cast<size_t>(i);
    bool mark = IsMark(chars[at]);
    if (!mark || sum == 0) sum += advances[at];
    if (chars[at] != 32 && !(mark && result != 0)) result = sum;
  }
  return result;
}

void LineRecord::SetRunTops() {
  for (GlyphRun* run : runs) {
    LONG topOfRun = baseline;
    if (run->runMetrics != nullptr) {
      topOfRun = RunAscent(run) > 0 ? baseline - RunAscent(run) : baseline + RunDescent(run) - RunHeight(run);
    }
    run->Extra() = topOfRun;
  }
}

LONG LineRecord::LineHeight() {
  LONG textHeight = 0, textAscent = 0, textDescent = 0, objectAscent = 0, objectDescent = 0;
  bool any = false;
  for (const GlyphRun* run : runs) {
    if (run->runMetrics == nullptr) continue;
    if (IsTextKind(run->code)) {
      textHeight = std::max(textHeight, RunHeight(run));
      textAscent = std::max(textAscent, RunAscent(run));
      textDescent = std::max(textDescent, RunDescent(run));
      any = true;
    } else if (run->code == kRunObject) {
      objectAscent = std::max(objectAscent, RunAscent(run));
      objectDescent = std::max(objectDescent, RunDescent(run));
      any = true;
    }
  }
  if (!any && !runs.empty() && IsSpecialKind(runs.back()->code) && runs.back()->runMetrics) {
    textHeight = RunHeight(runs.back());
    textAscent = RunAscent(runs.back());
    textDescent = RunDescent(runs.back());
  }
  LONG descent = std::max(textDescent, objectDescent);
  LONG ascent = std::max(textAscent, objectAscent);
  largestDescent = descent;
  if (g_currentLineMetrics != nullptr) {
    int advance = 0, again = 0;
    g_currentLineMetrics->GetLineHeightEx(textHeight, textAscent, textDescent, objectAscent, objectDescent, &advance,
                                          &again);
    if (advance > height) height = advance;
  }
  auto part = [this](double f) { return static_cast<LONG>(f * height); };
  if (ascent + descent > height) {
    baseline = baselineRule == 4 ? part(0.5) : part(0.8);
  } else {
    switch (baselineRule) {
      case 0: baseline = ascent; break;
      case 1: baseline = ascent + (height - ascent - descent) / 2; break;
      case 2: baseline = height - descent; break;
      case 3: baseline = part(0.2); break;
      case 4: baseline = part(0.5); break;
      case 5: baseline = part(0.8); break;
      default: baseline = 0; break;
    }
  }
  SetRunTops();
  largestRunHeight = textHeight;
  return height;
}

void LineRecord::SetBaselineRule(LONG rule) {
  if (rule == baselineRule) return;
  baselineRule = rule;
  LineHeight();
}

void LineRecord::SetBaseline(LONG offset) {
  if (offset == baseline) return;
  baseline = offset;
  SetRunTops();
}

LONG LineRecord::DropTrailingPositions(LONG n) {
  LONG removed = 0;
  LONG rest = n;
  while (!runs.empty()) {
    GlyphRun* run = runs.back();
    if (rest > run->positions) {
      rest -= run->positions;
      removed += run->counted;
      runs.pop_back();
      delete run;
      continue;
    }
    // The run reached keeps what is left of it.
    run->positions -= rest;
    if (auto* text = dynamic_cast<TextRun*>(run)) text->Truncate(run->positions);
    if (run->counted) {
      run->counted -= rest;
      removed += rest;
    }
    break;
  }
  LONG dropped = std::min(n, positions);
  positions -= dropped;
  advances.resize(static_cast<size_t>(positions));
  offsets.resize(static_cast<size_t>(positions));
  chars.resize(static_cast<size_t>(positions));
  runCodes.resize(static_cast<size_t>(positions));
  countedChars -= removed;
  // The squeeze steps of the dropped positions go too, never the oldest state.
  if (squeezer != nullptr) squeezer->UndoSqueezes(static_cast<size_t>(n));
  return removed;
}

LONG LineRecord::LastCharacter(WCHAR* code) const {
  for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
    if (const auto* text = dynamic_cast<const TextRun*>(*it); text && text->text && text->positions > 0) {
      *code = text->text[text->positions - 1];
      return 1;
    }
    if (const auto* special = dynamic_cast<const SpecialCharRun*>(*it)) {
      *code = special->character;
      return 1;
    }
  }
  return 0;
}

void LineRecord::Clear() {
  for (GlyphRun* run : runs) delete run;
  runs.clear();
  countedChars = positions = 0;
  advances.clear();
  offsets.clear();
  chars.clear();
  runCodes.clear();
  if (attributes) attributes->Release();
  attributes = nullptr;
}

// ---- Run enumerator -------------------------------------------------------

namespace {

class RunEnum final : public IQRunEnum {
 public:
  explicit RunEnum(LineRecord* line) : m_line(line) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid == IID_IQRunEnum || iid == IID_IUnknown) {
      *out = static_cast<IQRunEnum*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_count); }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG count = --m_count;
    if (count == 0) {
      m_count = 0x7FFFFFFF;
      delete this;
    }
    return static_cast<ULONG>(count);
  }
  LONG STDMETHODCALLTYPE Next() override {
    size_t i = m_next;
    while (i < m_line->runs.size() && m_line->runs[i]->positions == 0) ++i;
    if (i >= m_line->runs.size()) {
      m_next = i;
      return 1;
    }
    m_current = static_cast<long>(i);
    m_next = i + 1;
    return 0;
  }
  LONG STDMETHODCALLTYPE Current(RunRecord* out) override {
    if (m_current < 0) return 1;
    const GlyphRun* run = m_line->runs[static_cast<size_t>(m_current)];
    out->positions = run->positions;
    out->code = run->code;
    out->attributes = run->attributes;
    out->content = nullptr;
    out->top = run->extra ? *run->extra : 0;
    out->stateBits = run->stateBits;
    if (const auto* text = dynamic_cast<const TextRun*>(run)) {
      out->content = text->text;
    } else if (const auto* special = dynamic_cast<const SpecialCharRun*>(run)) {
      out->content = &special->character;
      if (run->code == kRunTab) out->tabAlignment = special->tabAlignment;
      out->widthOrObject = special->width;
    } else if (const auto* object = dynamic_cast<const ObjectRun*>(run)) {
      out->object = object->object;
    }
    return 0;
  }
  HRESULT STDMETHODCALLTYPE Line(QAttrBag** attributes, LONG* baselineRule) override {
    if (attributes) *attributes = m_line->attributes;
    if (baselineRule) *baselineRule = m_line->baselineRule;
    return S_OK;
  }

 private:
  LineRecord* m_line;
  LONG m_count = 1;
  size_t m_next = 0;
  long m_current = -1;
};

}  // namespace

HRESULT LineRecord::EnumerateRuns(IUnknown** out) {
  if (out == nullptr) return E_POINTER;
  *out = new RunEnum(this);
  return S_OK;
}

}  // namespace textengine
