#pragma once

// The text line engine (libtextengine.so): its exports and the interfaces
// through which flow sites, columns, the line builder and the layout library
// meet. The declaration order of each interface fixes its vtable slots.

#include <cstdint>

#include "text/render_host.h"

struct StreamPage;   // the laid-out form of one text flow (engine-internal)
struct LinePainter;  // a column of a stream page (engine-internal)
struct IQFloatManager;
struct IQFloatList;
struct IQColumnFactory;

inline constexpr IID IID_IQFlowSite = {0x6C492B43, 0x73EA, 0x4FAB, {0xB7, 0x5F, 0x0D, 0x2B, 0x67, 0x56, 0x2D, 0x43}};
inline constexpr IID IID_IQColumnFactory = {0x8CFACDFC, 0x6AD7, 0x4C4E, {0xA0, 0x25, 0xE7, 0x3B, 0x7B, 0x18, 0x3D, 0x50}};
inline constexpr IID IID_IQContentSink = {0xC86D09EC, 0x3363, 0x47DD, {0x95, 0x6F, 0x3D, 0x5F, 0x29, 0xD9, 0x9E, 0xC2}};
inline constexpr IID IID_IQSegmentSink = {0x6E4B8A4B, 0x9FC0, 0x4C2C, {0x85, 0x7E, 0xFB, 0x78, 0x2F, 0xEE, 0x20, 0x0B}};
inline constexpr IID IID_IQLineBreakCharSets = {0xEFC9400D, 0x5743, 0x48BE, {0xBC, 0x78, 0x19, 0x79, 0x95, 0x02, 0x73, 0x82}};
inline constexpr IID IID_IQRunEnum = {0x839E2D81, 0xB6D5, 0x46C5, {0x83, 0x82, 0x97, 0x9D, 0xC1, 0x25, 0x0A, 0xA9}};
inline constexpr IID IID_IQFloatManager = {0xECD0F2D1, 0x37F3, 0x4CCE, {0x8C, 0x3E, 0x0B, 0xE4, 0xDA, 0xBC, 0x4C, 0x38}};
// The engine's own id for floating objects; the objects answer it.
inline constexpr IID IID_IQFloatingObject = {0xBFB049C4, 0xC9F5, 0x4393, {0x9C, 0x1B, 0x19, 0x92, 0x5D, 0xFC, 0xC8, 0x3D}};
inline constexpr IID IID_IQFloatList = {0x4E504D4A, 0x4432, 0x4FAE, {0x9B, 0x16, 0x49, 0xF6, 0x40, 0x7C, 0x7F, 0xAE}};

// Extents of zero or less given to a flow site mean this.
inline constexpr LONG UNBOUNDED_EXTENT = 0x3FFFFFFF;
inline constexpr LONG kFixedBoxColumnFlags = 0x20108C;

// Text directions of a column: odd values are vertical text; 0x08 is ignored.
inline bool IsVerticalDirection(LONG direction) { return (direction & 1) != 0; }

// The column request a flow site hands to the column factory.
struct ColumnBox {
  LONG originX;
  LONG originY;
  LONG width;   // extent along the line
  LONG height;  // extent across the lines
  LONG direction;
  LONG reserved;
  void* group;           // column group, null for none
  LinePainter* parent;   // a column given one is nested in it
  LONG flags;
};

// Kind codes of text items and glyph runs: the family is the high nibble of
// the low 16 bits.
enum RunCode : LONG {
  kRunAscii = 0,
  kRunEastAsian = 1,
  kRunOther = 2,
  kRunAmbiguous = 3,
  kRunBreakChar = 0x1000,
  kRunTab = 0x1100,
  kRunLineBreak = 0x1200,
  kRunParagraphEnd = 0x1300,
  kRunSpace = 0x1400,
  kRunSpan = 0x3000,
  kRunObject = 0x5000,
  kRunEndMark = 0x6000,
};
inline bool IsTextKind(LONG kind) { return (kind & 0xF000) == 0; }
inline bool IsSpecialKind(LONG kind) { return (kind & 0xF000) == 0x1000; }

// The flow site from which a line formatter takes the columns of its page.
struct IQFlowSite : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetColumnFactory(IQColumnFactory* factory) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetColumn(LONG position, StreamPage* page, LinePainter** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnBreak(LONG breakCharacter, void* notice) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnProgress(void* record) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCharProperties(LONG position, QAttrBag** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetColumnsUsed(LONG count) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnColumnChanged(LinePainter* column, LONG mode) = 0;
  virtual HRESULT STDMETHODCALLTYPE RepaintVisiblePages() = 0;
  // The outermost column of a column being laid out again.
  virtual HRESULT STDMETHODCALLTYPE SetColumnSource(LinePainter* column) = 0;
  // The box an existing column has now when it starts at `position` (an
  // absolute position); S_OK with the box in out, S_FALSE when there is none.
  // `reserved` is not read.
  virtual HRESULT STDMETHODCALLTYPE GetExistingColumnBox(LONG position, LinePainter* column, LONG reserved,
                                                         ColumnBox* out) = 0;

 protected:
  ~IQFlowSite() = default;
};

// Hands out the columns of a page, reusing those the page already owns.
struct IQColumnFactory : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE NextColumn(const ColumnBox* box, StreamPage* page, IQFloatManager* floats,
                                               LinePainter** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved(void* argument, void** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateFloatManager(const LONG geometry[11], IQFloatManager** out) = 0;

 protected:
  ~IQColumnFactory() = default;
};

// What a render iterator renders into.
struct IQContentSink : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AddText(const WCHAR* text, LONG count, QAttrBag* attributes) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddSpan(LONG count) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddPlacedObject(QAttrBag* attributes, IUnknown* object, const LONG* placement) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddInlineObject(QAttrBag* attributes, IUnknown* object, LONG ascent) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddNestedContent(LONG type, LONG count, IUnknown* content) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFormatter(IUnknown** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE PushStateBits(LONG bits) = 0;
  virtual HRESULT STDMETHODCALLTYPE PopStateBits(LONG bits) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved(LONG a, LONG b, LONG c, LONG d, LONG e) = 0;

 protected:
  ~IQContentSink() = default;
};

// ---- List numbers in a line ----
inline constexpr IID IID_IQLineObjectSink = {0x67593E6D, 0x7F37, 0x4F38, {0x9C, 0xBF, 0xEB, 0x9F, 0x87, 0x15, 0x43, 0x9F}};

// The object insertion of a line being built, asked of the content sink: a
// paragraph's list number goes in before its first character, as an inline
// object of the given height followed by the follower character (tab, space,
// or none for 0) in the given bag. Neither takes a character position of the
// document. A null object inserts the follower only.
struct IQLineObjectSink : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE InsertObject(QAttrBag* bag, IUnknown* object, LONG height, WCHAR follower) = 0;

 protected:
  ~IQLineObjectSink() = default;
};

// What the text itemizer hands its items to.
struct IQSegmentSink : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AddTextSegment(WCHAR* text, LONG count, QAttrBag* attributes, LONG code,
                                                   LONG* metricValues, CharMetrics* metrics, LONG stateBits) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddSpecialChar(WCHAR character, QAttrBag* attributes, LONG width,
                                                   LONG* metricValues, LONG stateBits) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddOtherSpecialChar(LONG flag, QAttrBag* attributes, LONG* metricValues,
                                                        CharMetrics* metrics, LONG stateBits) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddSpanSegment(LONG count, QAttrBag* attributes, LONG stateBits) = 0;

 protected:
  ~IQSegmentSink() = default;
};

// Punctuation classes of East Asian line breaking. The code unit 0 is a
// member of every set (the breaker asks with 0 when there is no character).
struct IQLineBreakCharSets : IUnknown {
  virtual LONG STDMETHODCALLTYPE IsNoLineEndChar(LONG context, LONG ch, LONG extra) = 0;
  virtual LONG STDMETHODCALLTYPE IsNoLineStartChar(LONG context, LONG ch, LONG extra) = 0;
  virtual LONG STDMETHODCALLTYPE IsWideOpeningBracket(LONG context, LONG ch, LONG extra) = 0;
  virtual LONG STDMETHODCALLTYPE IsWidePunctuation(LONG context, LONG ch, LONG extra) = 0;
  virtual LONG STDMETHODCALLTYPE IsNarrowClosingPunctuation(LONG context, LONG ch, LONG extra) = 0;

 protected:
  ~IQLineBreakCharSets() = default;
};

// What IQRunEnum's Current fills.
struct RunRecord {
  LONG positions;
  LONG code;
  QAttrBag* attributes;
  const void* content;  // text, the special character, or null
  LONG top;
  uint16_t tabAlignment;
  LONG stateBits;
  LONG widthOrObject;   // special: width
  IUnknown* object;     // object runs
};

// Walks the runs of a laid-out line.
struct IQRunEnum : IUnknown {
  // 0 after moving past the next run that has positions, 1 at the end.
  virtual LONG STDMETHODCALLTYPE Next() = 0;
  // 1 before the first Next.
  virtual LONG STDMETHODCALLTYPE Current(RunRecord* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE Line(QAttrBag** attributes, LONG* baselineRule) = 0;

 protected:
  ~IQRunEnum() = default;
};

// ---- Floating objects -------------------------------------------------------

// The layout record a floating object fills: 19 values; the container is
// pointer-sized.
struct FloatLayoutRecord {
  LONG wrapType;             // 0 square, 1 tight, 2 through, 3/7 no wrap, 4 top and bottom
  LONG horizontalAlignment;  // 1 left, 2 centre, 3 right, 4 inside, 5 outside, 6 absolute
  LONG horizontalReference;  // 0 text area, 1 page, 2 paragraph, 3 anchor character
  LONG horizontalOffset;
  LONG verticalReference;    // 0 text area, 1 page, 2 paragraph, 3 anchor line
  LONG verticalOffset;
  LONG stacking;             // sort key; negative: the object does not shape text
  LONG layerFlag;            // 1 painted before the text, 0 after it
  LONG reserved8;
  LONG verticalAlignment;
  LONG distanceLeft, distanceTop, distanceRight, distanceBottom;
  LONG sideMode;             // 0 both sides, 1 left only, 2 right only, 3 the larger side
  LONG overlapAllowed;
  LONG positionLocked;
  void* container;           // the column the record belongs to, or null
  LONG anchor;               // character position of the anchor
};

struct WrapPoint {
  LONG x, y;
};

// Where a caret stands (filled by columns and by floating objects).
struct CaretRecord {
  LONG lineStart;
  LONG lineCount;
  LONG caretX;
  LONG lineTop;
  LONG bandLeft, bandTop;
  LONG lineHeight;
  LONG spaceAbove, spaceBelow;
  void* runProperties[2];
  LONG lineObject;
  LONG distanceFromLeft, distanceToRight;
  LONG direction;
  LinePainter* column;
  LONG band;
  LONG index;
  LONG columnX, columnY, columnWidth, columnHeight;
};

// A point-kind answer: kind, flag and a value.
struct PointKindAnswer {
  uint16_t kind;
  uint16_t flag;
  LONG value;
};

// A position-from-point answer.
struct PointAnswer {
  LONG position;
  LONG x;
  LONG placement;  // 0 inside a line, 0x1000 before its start, 0x2000 after its end
};

// An object floating over text or placed in a line, as the page layout
// delivers it.
struct IQFloatingObject : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Draw(void* graphics, LONG x, LONG y, void* paintContext) = 0;
  virtual LONG STDMETHODCALLTYPE QueryPointKind(LONG x, LONG y, PointKindAnswer* answer) = 0;  // 0 when hit
  virtual LONG STDMETHODCALLTYPE PositionFromPoint(LONG x, LONG y, PointAnswer* answer) = 0;   // 0 when hit
  virtual LONG STDMETHODCALLTYPE CaretFromPosition(LONG position, LONG flags, CaretRecord* record) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetExtent(LONG* x, LONG* y, LONG* width, LONG* height) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMargins(LONG* left, LONG* top, LONG* right, LONG* bottom) = 0;
  // The object's drawing state: an object in state 1 or 2 is not drawn by
  // the core drawer with its line's runs.
  virtual LONG STDMETHODCALLTYPE GetState() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetLayoutRecord(FloatLayoutRecord* out) = 0;
  virtual LONG STDMETHODCALLTYPE GetKind() = 0;  // 1 to 5 (3 a frame, 4 bound to a column)
  virtual HRESULT STDMETHODCALLTYPE SetPosition(LinePainter* column, LONG x, LONG y) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPosition(LONG* x, LONG* y) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetOriginOffset(LONG* x, LONG* y) = 0;
  // The wrap polygon: the number of points; with null only the count.
  virtual LONG STDMETHODCALLTYPE GetWrapPolygon(WrapPoint* points, LONG capacity) = 0;
  // Inline objects: four values whose third and fourth are width and height.
  virtual HRESULT STDMETHODCALLTYPE GetSize(LONG out[4]) = 0;

 protected:
  ~IQFloatingObject() = default;
};

// What a float list's entry answers.
struct FloatEntryInfo {
  IQFloatingObject* object;  // not counted
  LONG x, y;
  LONG anchor;
  LinePainter* column;
};

// The placed floating objects of a manager: painting, hit tests, carets.
struct IQFloatList : IUnknown {
  virtual LONG STDMETHODCALLTYPE GetEntryCount() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetEntry(LONG index, FloatEntryInfo* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE Paint(void* graphics, LONG x, LONG y, LONG layer, void* paintContext) = 0;
  // mode 1 every object, 2 only those painted after the text; 0 when hit, 1 when not.
  virtual LONG STDMETHODCALLTYPE QueryPoint(LONG x, LONG y, LONG mode, PointKindAnswer* answer) = 0;
  virtual LONG STDMETHODCALLTYPE PositionFromPoint(LONG mode, LONG x, LONG y, LONG flags, PointAnswer* answer) = 0;
  virtual LONG STDMETHODCALLTYPE CaretFromPosition(LONG position, LONG flags, CaretRecord* record) = 0;
  virtual LONG STDMETHODCALLTYPE GetObjectCount() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetObject(LONG index, IQFloatingObject** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddObject(IQFloatingObject* object) = 0;
  virtual LONG STDMETHODCALLTYPE RemoveObject(IQFloatingObject* object) = 0;  // 1 when absent

 protected:
  ~IQFloatList() = default;
};

// Places the floating objects of one or more columns inside a page-like
// geometry of 11 values (no pointers).
struct IQFloatManager : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AttachColumn(LinePainter* column) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddObjectsOf(IQFloatList* list) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFloatList(IQFloatList** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE DropStrays() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetGeometry(const LONG geometry[11]) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetGeometry(LONG geometry[11]) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetRegistry(IQFloatManager* outer) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetListener(IQFloatManager* listener) = 0;

 protected:
  ~IQFloatManager() = default;
};

// ---- Line formatter ----------------------------------------------------------

inline constexpr IID IID_IQLineFormatter = {0x7DE5B578, 0xC48E, 0x4F27, {0x91, 0xED, 0x36, 0xED, 0x57, 0xE6, 0x3D, 0xC3}};
inline constexpr IID IID_IQInlineLayoutHook = {0x75B37DB7, 0x6E5D, 0x45D9, {0xAD, 0x82, 0x66, 0xEC, 0xAF, 0x41, 0x32, 0xE9}};

// What GetLayoutState fills. The column is pointer-sized.
struct LayoutState {
  LONG columnStart;       // absolute
  LONG position;          // absolute
  LinePainter* column;
  LONG nextLineTop;
  LONG roomLeft;          // never below 0
  LONG pendingLineHeight;
  LONG textOffset;
  LONG relayoutRunning;   // 1 while the page's change queue holds records
};

struct IQLineFormatter;

// What a formatter tells the objects that lay themselves out through it and
// the hooks of finished lines: where they stand and whom to ask.
struct LayoutNotice {
  LONG position;  // absolute
  LONG length;    // characters covered (nested content), or 1
  IQRenderHost* host;
  LinePainter* column;
  IQLineFormatter* formatter;
  void* line;     // the finished line (inline hooks), else null
};

// The line formatter as content and nested layouts reach it. The first five
// content operations and the two state-bit operations are passed on to the
// formatter's current line builder.
struct IQLineFormatter : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AddText(const WCHAR* text, LONG count, QAttrBag* attributes) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddSpan(LONG count) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddPlacedObject(QAttrBag* attributes, IUnknown* object, const LONG* placement) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddInlineObject(QAttrBag* attributes, IUnknown* object, LONG ascent) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddNestedContent(LONG type, LONG count, IUnknown* content) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetLineFormatter(IQLineFormatter** out) = 0;
  virtual HRESULT STDMETHODCALLTYPE PushStateBits(LONG bits) = 0;
  virtual HRESULT STDMETHODCALLTYPE PopStateBits(LONG bits) = 0;
  virtual LONG STDMETHODCALLTYPE AddSpecialItem(LONG position, IUnknown* object, LONG value, LONG charCode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNextColumn(LinePainter* column, LinePainter** out, LONG position) = 0;
  virtual LONG STDMETHODCALLTYPE ReserveNoteSpace(LinePainter* column, LONG anchorPosition, IUnknown* note) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetLayoutState(LayoutState* state) = 0;
  virtual HRESULT STDMETHODCALLTYPE SwitchColumn(LinePainter* column) = 0;
  virtual LONG STDMETHODCALLTYPE SetColumnHeights(LinePainter* column, const LONG* source, LONG count) = 0;
  virtual LONG STDMETHODCALLTYPE ReserveNoteSpace2(LinePainter* column, LONG anchorPosition, IUnknown* note) = 0;

 protected:
  ~IQLineFormatter() = default;
};

// Answered by inline objects that must hear when the line holding them is
// finished: 1 takes the line back and ends the column at its top, 0 accepts.
struct IQInlineLayoutHook : IUnknown {
  virtual LONG STDMETHODCALLTYPE LineFinished(const LayoutNotice* notice) = 0;

 protected:
  ~IQInlineLayoutHook() = default;
};

// The engine's own id of nested content that lays itself out.
inline constexpr IID IID_IQNestedLayout = {0x3C1E52A2, 0x6B7D, 0x4F0E, {0x9A, 0x41, 0x5D, 0x2C, 0x8E, 0x13, 0x70, 0xB4}};

// Nested content (a field's result, a note's reference, a frame's text) that
// lays itself out through the formatter named in the notice: what it adds
// there (text, special items) joins the line being built without taking
// characters of the flow.
struct IQNestedLayout : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE LayOut(const LayoutNotice* notice) = 0;

 protected:
  ~IQNestedLayout() = default;
};

// ---- Notes at a column's bottom ---------------------------------------------------

// The engine's own ids of a note and of its inner layout.
inline constexpr IID IID_IQColumnNote = {0x3C1E52A0, 0x6B7D, 0x4F0E, {0x9A, 0x41, 0x5D, 0x2C, 0x8E, 0x13, 0x70, 0xB4}};
inline constexpr IID IID_IQNoteLayout = {0x3C1E52A1, 0x6B7D, 0x4F0E, {0x9A, 0x41, 0x5D, 0x2C, 0x8E, 0x13, 0x70, 0xB4}};

// The layout a note made of its own text.
struct IQNoteLayout : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetExtent(LONG out[5]) = 0;     // x, y, width, height, flags
  virtual HRESULT STDMETHODCALLTYPE GetGeometry(LONG out[11]) = 0;  // [3] its height, [4] its offset
  // 1 in *out when the layout takes the rest of the column.
  virtual HRESULT STDMETHODCALLTYPE TakesRest(LONG argument, LONG* out) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPosition(LONG x, LONG y) = 0;
  // Drops the notes of its own anchored at or after `position`: S_OK, or
  // S_FALSE when it holds no notes of its own.
  virtual HRESULT STDMETHODCALLTYPE TrimOwnNotes(LONG position) = 0;

 protected:
  ~IQNoteLayout() = default;
};

// A note (footnote and the like) shown at the bottom of the column of its reference.
struct IQColumnNote : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Paint(void* graphics, LONG x, LONG y, void* paintContext) = 0;
  virtual LONG STDMETHODCALLTYPE Test(LONG a, LONG b, LONG c) = 0;  // 0 stops the forwarding
  virtual HRESULT STDMETHODCALLTYPE Notice(LONG a, LONG b, LONG flags, void* record) = 0;
  virtual LONG STDMETHODCALLTYPE HitTest(LONG x, LONG y, void* hitRecord) = 0;  // 0 when hit
  virtual LONG STDMETHODCALLTYPE GetHeight() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetInnerLayout(IQNoteLayout** out) = 0;

 protected:
  ~IQColumnNote() = default;
};

// What the painting of a column hands down to lines, notes and objects: 13
// words owned by the caller; the callback and the selection are pointer-sized.
struct SelectionRecord;
struct PaintContext {
  LONG x, y;
  LONG viewWidth, viewHeight;
  LONG words[4];         // dimming flag, print-preview flag, 0, page index
  IUnknown* decoration;  // may be null
  LONG separator;        // 1 while a note list's separator is painted
  IQAttributeSet* viewAttributes;  // read by the core drawer, may be null
  LONG reserved;
  SelectionRecord* selection;  // may be null
};
inline constexpr size_t kPaintDimming = 0;
inline constexpr size_t kPaintPreview = 1;

// A selection: ranges of (absolute start, length) and the absolute first
// and last positions covered by all of them.
struct SelectionRange {
  LONG start;
  LONG length;
};
struct SelectionRecord {
  SelectionRange* ranges;
  LONG count;
  LONG capacity;
  LONG first;
  LONG last;
};

// What a column hands its core drawer when it begins.
struct ColumnPaintRecord {
  LinePainter* column;
  IUnknown* drawSupport;  // the render host's IQSectionGrid, may be null
  PaintContext* context;
};

// What a column hands its core drawer for each line (column coordinates,
// before the text direction is applied).
struct LineDrawRecord {
  IQRunEnum* runs;  // the line's drawing data: its runs, counted
  LONG positions;
  LONG spaceAbove;
  LONG spaceBelow;
  LONG x, y, width, height;
  const LONG* xs;   // positions + 1 x boundaries
  LONG lineKind;
  LONG leftOffset;  // the line's first layout offset
  LONG columnWidth;
  PaintContext* context;
};

// The record handed to a paint's decoration callback.
struct DecorationRecord {
  void* graphics;
  LONG start;  // the column's absolute start
  LONG length;
  PaintContext context;
};

// A paint's decoration callback (the paint context's ninth word answers it).
inline constexpr IID IID_IQPaintDecoration = {0x3C1E52A3, 0x6B7D, 0x4F0E, {0x9A, 0x41, 0x5D, 0x2C, 0x8E, 0x13, 0x70, 0xB4}};
struct IQPaintDecoration : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Decorate(const DecorationRecord* record) = 0;

 protected:
  ~IQPaintDecoration() = default;
};

// The record OnProgress and OnBreak receive.
struct FlowNotice {
  LONG position;  // absolute
  LONG one;       // always 1
  IQRenderHost* host;
  LinePainter* column;
  IQLineFormatter* formatter;  // OnBreak only
};

QZ_EXPORT HRESULT _TxInitTextEngine(LONG reserved);
QZ_EXPORT HRESULT _TxTermTextEngine();
QZ_EXPORT HRESULT _TxCreateStreamPage(IQRenderHost* context, LinePainter** outColumn, LONG reserved);
QZ_EXPORT HRESULT _TxRenderSingleLine(IQReadIterator* source, LONG direction, IQRenderHost* context, LONG reserved,
                                      LinePainter** outColumn);
QZ_EXPORT HRESULT _TxRenderMultiLine(IQReadIterator* source, LONG direction, IQRenderHost* context, LONG widthLimit,
                                     LONG heightLimit, LONG reserved, LinePainter** outColumn);

// ---- Render engine, relayout and line cursors ----------------------------------

struct IQVynDocEventHub;    // writer/core.h
struct IQVynSubDocuments;   // writer/core.h

inline constexpr IID IID_IQRenderEngine = {0x4A08E5F9, 0x35B2, 0x4838, {0xB7, 0x30, 0x9F, 0x37, 0x22, 0x1E, 0x82, 0x24}};
inline constexpr IID IID_IQLineCursor = {0xCDEEE9B1, 0x2296, 0x4F59, {0xAE, 0x6C, 0x49, 0x10, 0xD1, 0x83, 0x5C, 0x07}};
inline constexpr IID IID_IQLineCursorPosition = {0xCBACA1D8, 0xE2A2, 0x4966, {0x8E, 0xE2, 0xF8, 0x97, 0x21, 0xB6, 0x23, 0x44}};

// Walks laid-out text position by position (unit 0), line by line (1) or by
// groups of lines with one attribute set (2).
struct IQLineCursor : IUnknown {
  virtual LONG STDMETHODCALLTYPE Seek(LONG position) = 0;  // 0 found, 1 not
  virtual LONG STDMETHODCALLTYPE IsAtEnd() = 0;
  virtual LONG STDMETHODCALLTYPE IsAtStart() = 0;
  virtual LONG STDMETHODCALLTYPE Next(LONG unit) = 0;  // 0 moved, 1 at the end
  virtual LONG STDMETHODCALLTYPE Prev(LONG unit) = 0;  // 0 moved, 1 at the start
  virtual LONG STDMETHODCALLTYPE GetText(WCHAR* buffer, LONG capacity, LONG* count) = 0;
  virtual LONG STDMETHODCALLTYPE GetTextPointer(const WCHAR** text, LONG* count) = 0;
  virtual LONG STDMETHODCALLTYPE GetPosition(LONG* position) = 0;
  virtual LONG STDMETHODCALLTYPE Clone(IQLineCursor** out) = 0;

 protected:
  ~IQLineCursor() = default;
};

struct IQLineCursorPosition : IUnknown {
  // The start of the current line's paragraph; the cursor does not move.
  virtual LONG STDMETHODCALLTYPE GetParagraphStart(LONG* position) = 0;

 protected:
  ~IQLineCursorPosition() = default;
};

// Keeps the laid-out text of one view up to date with its document.
struct IQRenderEngine : IUnknown {
  // Opens a stream page for the context; S_OK, S_FALSE when it cannot be
  // opened, E_INVALIDARG for a null context.
  virtual HRESULT STDMETHODCALLTYPE AttachSource(IQRenderHost* context, LinePainter** outFirst) = 0;
  // A format change of one character, or (flags bit 0x02) of everything from
  // the position on.
  virtual HRESULT STDMETHODCALLTYPE Invalidate(LONG position, LONG flags) = 0;
  // Brings the layout up to date for [position, position + count); S_FALSE
  // while a relayout already runs.
  virtual HRESULT STDMETHODCALLTYPE UpdateLayout(LONG position, LONG count) = 0;
  virtual HRESULT STDMETHODCALLTYPE UpdateAll() = 0;
  // range: start and count the cursor may visit.
  virtual HRESULT STDMETHODCALLTYPE GetLineCursor(const LONG range[2], LONG position, IQLineCursor** out) = 0;
  // The rectangle (x, y, width, height) a column's last relayout changed;
  // S_FALSE (out untouched) when none is recorded.
  virtual HRESULT STDMETHODCALLTYPE TakeDirtyRect(LinePainter* column, LONG rect[4]) = 0;

 protected:
  ~IQRenderEngine() = default;
};

// hub: the document's change hub (not referenced); subDocuments: its stories.
QZ_EXPORT HRESULT _TxCreateRenderEngine(IQVynDocEventHub* hub, IQVynSubDocuments* subDocuments, IQRenderEngine** out);
