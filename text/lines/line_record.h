#pragma once

// LineRecord: one laid-out line of a column: its glyph runs, one entry per
// position (advance, offset, character, run code), its box, alignment and
// vertical metrics. IQRunEnum walks its runs for the painter.

#include <vector>

#include "content_items.h"

namespace textengine {

class LineSqueezer;

// Line-kind word bits.
inline constexpr LONG kLineLastOfColumn = 0x0002;
inline constexpr LONG kLineFirstOfParagraph = 0x0004;
inline constexpr LONG kLineLastOfParagraph = 0x0008;
// A line laid into a band beside floating objects.
inline constexpr LONG kLineBand = 0x0010;
// Paragraph-switch bits used by the record.
inline constexpr uint16_t kSwitchPositionsFixed = 0x0040;
inline constexpr uint16_t kSwitchHitStart1 = 0x0080;
inline constexpr uint16_t kSwitchHitStart2 = 0x0100;
inline constexpr uint16_t kSwitchSpacesAreContent = 0x0800;
// The line is being squeezed; its squeezer is attached.
inline constexpr uint16_t kSwitchSqueezing = 0x0002;
inline constexpr uint16_t kSwitchHoldsType2Object = 0x0004;
inline constexpr uint16_t kSwitchEndedByEndMark = 0x0008;
// A squeezed line may take East Asian text after a squeeze of East Asian text.
inline constexpr uint16_t kSwitchSqueezeEastAsian = 0x2000;
// The layout offsets: the text left offset and the first-line offset.
inline constexpr size_t kTextLeftOffset = 0;
inline constexpr size_t kFirstLineOffset = 1;

enum LineAlignment : LONG { kAlignLeft = 1, kAlignCentre = 2, kAlignRight = 3, kAlignJustify = 4, kAlignDistribute = 5 };

struct LineInit {
  LONG left, top, right, height;
  LONG alignment;
  LONG lineKind;
  LONG layoutOffsets[3];
  LONG spaceAbove, spaceBelow;
  LONG baselineRule;
  QAttrBag* attributes;
};

struct HitResult {
  LONG character;
  LONG x;
  LONG edge;  // 0x1000 before the start, 0x2000 after the end
};

// The line-height service the formatter installs while it opens lines.
extern IQDocGrid* g_currentLineMetrics;

class LineRecord {
 public:
  explicit LineRecord(const LineInit& init);
  virtual ~LineRecord();
  LineRecord(const LineRecord&) = delete;
  LineRecord& operator=(const LineRecord&) = delete;

  // Appends a run (the record owns it) and its positions.
  void AppendRun(GlyphRun* run);

  // positions + 1 x values from baseX; applies the alignment once.
  void PositionXs(LONG baseX, LONG* out, bool withOffsets);
  // 0 with x, or 1 for an end mark.
  LONG XOfCharacter(LONG c, LONG baseX, LONG* x, LONG* runTop, LONG* runHeight, LONG* index);
  LONG HitTest(LONG x, bool byRightEdge, HitResult* result, LONG* stateBits);
  LONG UsedWidth();
  LONG LineHeight();
  void SetBaselineRule(LONG rule);
  void SetBaseline(LONG offset);
  LONG DropTrailingPositions(LONG n);
  LONG LastCharacter(WCHAR* code) const;
  void Clear();
  // A new run enumerator (count 1) at the first run.
  HRESULT EnumerateRuns(IUnknown** out);

  std::vector<GlyphRun*> runs;
  LONG countedChars = 0;
  LONG positions = 0;
  QAttrBag* attributes;
  LONG baselineRule;
  std::vector<LONG> advances;
  std::vector<LONG> offsets;
  std::vector<WCHAR> chars;
  std::vector<LONG> runCodes;
  LONG alignShift = 0;
  uint8_t contentMark = 0;
  LONG left, top, availableWidth, height;
  LONG alignment;
  LONG lineKind;
  LONG baseline = 0;
  LONG layoutOffsets[3];
  LONG spaceAbove, spaceBelow;
  LONG usedWidth = 0;
  LONG largestRunHeight = 0;
  LONG largestDescent = 0;
  uint16_t switches = 0;
  // The squeeze state of the line, owned; null when the line was never squeezed.
  LineSqueezer* squeezer = nullptr;

 private:
  void ApplyAlignment();
  LONG ContentWidth(bool spacesCount) const;
  void Justify();
  void Distribute();
  void SetRunTops();
};

}  // namespace textengine
