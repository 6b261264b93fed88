#pragma once

// TextLineFormatter: lays the text of one flow into the columns of its stream
// page. It pulls items out of a line builder, hands them to the line breaker,
// opens line bands beside the column's floating objects, finishes lines and
// bands, moves on to the next column when one is full (keep-together,
// keep-with-next and widow rules), reports breaks and progress to the flow
// site and takes laid-out text back when a later decision invalidates it.
//
// Layout step answers are plain 32-bit values: 0 continue, 1 stop, 2 taken
// back (lay out again), 3 a deferred step reached the next column, 4 a column
// that ends an incremental relayout was reached.
//
// Invariants:
//  1. m_position is the relative position just after the last finished line;
//     the characters of the pending line are not in it.
//  2. A line record is owned by the column once appended; the pending line
//     (m_line) is owned by the formatter until then.
//  3. The band's segments are a growable array, so any number of floats beside
//     one band fits (the rest of a band is never silently dropped).

#include <vector>

#include "line_breaker.h"
#include "line_builder.h"
#include "line_painter.h"
#include "line_record.h"
#include "float_placement.h"
#include "stream_page.h"

namespace textengine {

enum LayoutAnswer : LONG {
  kLayoutContinue = 0,
  kLayoutStop = 1,
  kLayoutTakenBack = 2,
  kLayoutNextStep = 3,
  kLayoutRelayoutEnd = 4,
};

// Segment flag: the segment was shaped by floating objects.
inline constexpr LONG kSegmentShaped = 0x10;
// Line-kind bit: the first line of its column.
inline constexpr LONG kLineFirstOfColumn = 0x0001;
// Paragraph-switch bits written when a line is finished.
inline constexpr uint16_t kSwitchKeepTogether = 0x0010;
inline constexpr uint16_t kSwitchKeepWithNext = 0x0020;
inline constexpr uint16_t kSwitchEndMarkOne = 0x0200;
inline constexpr uint16_t kSwitchWidowControl = 0x0400;
inline constexpr uint16_t kSwitchPageBreakBefore = 0x4000;
// ParagraphFormat indices the formatter reads.
inline constexpr size_t kFormatLeftIndent = 1;
inline constexpr size_t kFormatFirstIndent = 2;
inline constexpr size_t kFormatRightIndent = 3;
inline constexpr size_t kFormatAlignment = 8;
inline constexpr size_t kFormatWidowCount = 12;
inline constexpr size_t kFormatKeepWithNext = 13;
inline constexpr size_t kFormatKeepTogether = 14;
inline constexpr size_t kFormatPageBreakBefore = 15;
inline constexpr size_t kFormatLineRule = 26;
// Free intervals narrower than this are not used unless the line is as narrow.
inline constexpr LONG kNarrowestSegment = 360;
// Column flags read here.
inline constexpr LONG kColumnRelayoutStops = 0x0010;
inline constexpr LONG kColumnMovesWholeBands = 0x0200;

struct LineSegment {
  LONG left, right;
  LONG textOffset;
  LONG lineLeft;
  LONG spaceBelow;
  LONG flags;
};

// A floating object met in the band being filled; it is placed when the band
// (or the column) is finished.
struct PendingFloat {
  LONG anchor;       // absolute position of its anchor character
  LONG anchorIndex;  // the anchor's position in its line
  LONG placement[19];
  IUnknown* object;       // counted
  LONG rect[4];           // as the object reports it
  QAttrBag* attributes;   // counted
};

class TextLineFormatter final : public LineFormatter,
                                public IQLineFormatter,
                                public BreakerSite,
                                public TopSpacingSite {
 public:
  TextLineFormatter();
  ~TextLineFormatter() override;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return LineFormatter::AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return LineFormatter::Release(); }

  // IQLineFormatter
  HRESULT STDMETHODCALLTYPE AddText(const WCHAR* text, LONG count, QAttrBag* attributes) override;
  HRESULT STDMETHODCALLTYPE AddSpan(LONG count) override;
  HRESULT STDMETHODCALLTYPE AddPlacedObject(QAttrBag* attributes, IUnknown* object, const LONG* placement) override;
  HRESULT STDMETHODCALLTYPE AddInlineObject(QAttrBag* attributes, IUnknown* object, LONG ascent) override;
  HRESULT STDMETHODCALLTYPE AddNestedContent(LONG type, LONG count, IUnknown* content) override;
  HRESULT STDMETHODCALLTYPE GetLineFormatter(IQLineFormatter** out) override;
  HRESULT STDMETHODCALLTYPE PushStateBits(LONG bits) override;
  HRESULT STDMETHODCALLTYPE PopStateBits(LONG bits) override;
  LONG STDMETHODCALLTYPE AddSpecialItem(LONG position, IUnknown* object, LONG value, LONG charCode) override;
  HRESULT STDMETHODCALLTYPE GetNextColumn(LinePainter* column, LinePainter** out, LONG position) override;
  LONG STDMETHODCALLTYPE ReserveNoteSpace(LinePainter* column, LONG anchorPosition, IUnknown* note) override;
  HRESULT STDMETHODCALLTYPE GetLayoutState(LayoutState* state) override;
  HRESULT STDMETHODCALLTYPE SwitchColumn(LinePainter* column) override;
  LONG STDMETHODCALLTYPE SetColumnHeights(LinePainter* column, const LONG* source, LONG count) override;
  LONG STDMETHODCALLTYPE ReserveNoteSpace2(LinePainter* column, LONG anchorPosition, IUnknown* note) override;

  // LineFormatter (what the stream page and the columns call)
  HRESULT Bind(StreamPage* page) override { return Start(page); }
  HRESULT LayOutFlow() override { return LayoutFlow(); }
  HRESULT LayoutColumn(LinePainter* column) override;
  void FinishFlow() override;
  LinePainter* CurrentColumn() const override { return m_column; }
  LONG CurrentPosition() const override { return m_position; }
  LONG PendingLineChars() const override { return m_line ? m_line->countedChars : 0; }

  // Direct operations.
  HRESULT Start(StreamPage* page);
  LONG LayoutFlow();
  LONG LayoutColumn(LinePainter* column, LONG* result);
  void StartParagraphAt(LinePainter* column, LONG position, LineRecord* lastLine);
  LONG FillColumn(LinePainter* column, LONG* result);
  void NotifyProgress();
  LONG RestartAtColumn(LONG position, LinePainter* column);
  // Fills an emptied column again from its start (a render engine's relayout
  // of a changed column); answers as FillColumn.
  LONG RelayColumn(LinePainter* column, LONG* result);

  // Engine-internal rules, public for tests.
  LONG MoveToNextColumn() override;
  LONG FinishColumn(bool endOfText);
  LONG TakeBack(LONG count);
  // Characters the keep rules name at the end of the current column.
  LONG KeepRuleCount();
  size_t PendingFloatCount() const { return m_pendingFloats.size(); }
  const std::vector<LineSegment>& Segments() const { return m_segments; }
  LineRecord* PendingLine() const { return m_line; }
  bool AtColumnTop() const { return m_atColumnTop; }
  LONG Switch(size_t i) const { return m_switches[i]; }

  // BreakerSite / TopSpacingSite
  const ParagraphFormat& Format() override { return m_format; }
  bool PeekItem(size_t n, LONG* kind, ItemPayload* payload) override;
  LONG SegmentMinimum(LineRecord* line) override;
  void ReclaimLine(LineRecord* line, LONG takenBits) override;
  LONG ColumnDirection() override { return m_column ? m_column->box.direction : 0; }
  void GiveBackPositions(LineRecord* line, LONG moved) override;
  LinePainter* CurrentColumn() override { return m_column; }
  LineRecord* LastLineOf(LinePainter* column) override;
  LinePainter* PrecedingColumn(LinePainter* column) override;
  bool AtParagraphStart() override { return m_firstLine; }
  LONG PendingSpaceAbove() override { return m_pendingSpace[1]; }
  LONG PendingSpaceBelow() override { return 0; }

 private:
  LONG Dispatch(LONG kind, const ItemPayload& payload, QAttrBag* paragraph);
  LONG BreakPayload(LONG kind, const ItemPayload& payload, QAttrBag* paragraph);
  LONG BreakerResults();
  LONG OpenLine(LONG kind, const ItemPayload& payload, QAttrBag* paragraph);
  LONG OpenBand(LONG kind, const ItemPayload& payload, QAttrBag* paragraph);
  LONG LineTop(LONG kind, const ItemPayload& payload, LONG* top, LONG* height, TopSpacing* spacing);
  LONG MakeSegments(LONG left, LONG right, LONG textOffset, LONG widthBeyond, LONG top, LONG height);
  LONG FinishLine();
  LONG EndMark(const ItemPayload& payload);
  LONG BreakMark(LONG code, const ItemPayload& payload);
  LONG ReportBreak(LONG code);
  LONG PlacedObject(const ItemPayload& payload, QAttrBag* paragraph);
  LONG PlaceFrame(IQFloatingObject* frame, const ItemPayload& payload, LONG anchor);
  void AddPendingFloat(LONG anchor, LONG anchorIndex, const LONG placement[19], IUnknown* object,
                       QAttrBag* attributes);
  LONG PlacePendingFloats();
  void ReleasePendingFloats();
  // Inline objects of kind 2 of the column's lines join its float manager.
  void PlaceLineObjects();
  // The column's line holding an absolute position, and its index in the line.
  LineRecord* LineHolding(LONG position, LONG* indexInLine);
  AnchorContext Anchoring() const;
  LONG NestedContent(const ItemPayload& payload, QAttrBag* paragraph);
  LONG WidowControl();
  LONG TakeBackBand();
  // A step ends where the flow reached the next column, before that column's
  // first line is broken: the break rules the first character of `payload`
  // (from m_itemStart on) applies to the line before run now, so the finished
  // column ends where a continuous layout would end it.
  void SettleLastLine(LONG kind, const ItemPayload& payload);
  void TakeParagraph(QAttrBag* paragraph);
  void RefreshParagraphState(LONG position);
  void ClearBand();
  void DropPendingLine();
  void ReleaseLineState();
  void ReleaseHooks();
  LONG AbsolutePosition() const { return m_flowStart + m_position; }
  bool ChangesQueued() const { return m_page && !m_page->state.changes.empty(); }
  LONG ColumnWidth() const { return m_column ? m_column->box.width : 0; }

  StreamPage* m_page = nullptr;
  IQRenderHost* m_host = nullptr;            // not counted (the page holds it)
  IQRenderIterator* m_iterator = nullptr;    // not counted
  IQPapxInterpreter* m_interpreter = nullptr;  // not counted
  IQFlowSite* m_site = nullptr;              // not counted
  IQDocGrid* m_metrics = nullptr;            // counted
  IQRunAdjuster* m_calculator = nullptr;     // counted
  IQLineBreakCharSets* m_sets = nullptr;     // counted
  LineBuilder* m_builder = nullptr;          // counted
  LineBreaker m_breaker;
  LONG m_switches[6] = {1, 1, 1, 1, 1, 0};

  LONG m_flowStart = 0;
  LONG m_position = 0;
  LONG m_pending = 0;
  LinePainter* m_column = nullptr;
  LinePainter* m_passColumn = nullptr;

  std::vector<LineSegment> m_segments;
  size_t m_segmentCursor = 0;  // the next segment to take
  LineSegment m_segment{};     // the segment of the open line
  LONG m_bandHeight = 0;
  LONG m_bandBaseline = 0;
  LONG m_lineHeight = 0;
  LONG m_spaceAbove = 0;
  LONG m_spaceBelow = 0;
  bool m_atColumnTop = false;

  QAttrBag* m_paragraph = nullptr;  // counted
  ParagraphFormat m_format{};
  bool m_firstLine = true;
  LONG m_pendingSpace[2] = {0, 0};
  QAttrBag* m_referenceAttributes = nullptr;  // counted

  LineRecord* m_line = nullptr;
  std::vector<IUnknown*> m_hooks;  // counted
  std::vector<PendingFloat> m_pendingFloats;
  LONG m_topLevel = 1;
  LONG m_breakerResult = 0;
  bool m_counted = true;
  bool m_freshText = false;
  LONG m_givenBack = 0;   // characters the break rules took off finished lines
  bool m_rewound = false;  // the line builder was given characters back mid-item
  bool m_relaying = false;  // RelayColumn is filling a column
  LONG m_itemStart = 0;     // characters of the item being opened that earlier lines took
  LONG m_reachedFill = 0;   // fill height of the column MoveToNextColumn reached, before the move
};

LineFormatter* NewTextLineFormatter();

}  // namespace textengine
