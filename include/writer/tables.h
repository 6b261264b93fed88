#pragma once

// The word processor's tables library (libvyntables.so) as the core and the
// table tools reach it: its class id, the interfaces its component object
// carries besides IQAppEvents (writer/application.h) and IQVynTableModel
// (writer/components.h), and the application's command service that it
// registers its command category with.

#include "platform/base/unknown.h"

struct IDispatch;
struct PaintContext;  // text/lines.h
struct QGpObject;     // graphics/qgdi.h

// {C30CC31F-F904-4145-98E3-F6AE12DF83F5}
inline constexpr CLSID CLSID_VynTables = {0xC30CC31F, 0xF904, 0x4145, {0x98, 0xE3, 0xF6, 0xAE, 0x12, 0xDF, 0x83, 0xF5}};
// {FEBFF633-D19D-4F7F-8090-105D33CD9658}
inline constexpr IID IID_IQVynTablePreview = {
    0xFEBFF633, 0xD19D, 0x4F7F, {0x80, 0x90, 0x10, 0x5D, 0x33, 0xCD, 0x96, 0x58}};
// {6CBCF9D7-285A-4F6F-98D7-3A943348ED14}
inline constexpr IID IID_IQVynCommandService = {
    0x6CBCF9D7, 0x285A, 0x4F6F, {0x98, 0xD7, 0x3A, 0x94, 0x33, 0x48, 0xED, 0x14}};

// What the library's per-document and per-view objects answer besides
// IUnknown: the span handler, the text-change hook and the layout handler.
// {FEBFF633-D19D-4F7F-8090-105D33CD9769}
inline constexpr IID IID_IQVynEditSpanHandler = {
    0xFEBFF633, 0xD19D, 0x4F7F, {0x80, 0x90, 0x10, 0x5D, 0x33, 0xCD, 0x97, 0x69}};
// {92DA9608-0989-4C94-A080-325E31453A0E}
inline constexpr IID IID_IQVynTextChangeHook = {
    0x92DA9608, 0x0989, 0x4C94, {0xA0, 0x80, 0x32, 0x5E, 0x31, 0x45, 0x3A, 0x0E}};
// {7715E2DE-981A-4263-A03F-2B068F0FE3AE}
inline constexpr IID IID_IQContainerLayoutHandler = {
    0x7715E2DE, 0x981A, 0x4263, {0xA0, 0x3F, 0x2B, 0x06, 0x8F, 0x0F, 0xE3, 0xAE}};

// The command category of the table commands and its name.
inline constexpr LONG VYN_COMMAND_CATEGORY_TABLES = 81;

// Builds a sample table of 2 rows and 2 columns at the range's start, for
// previews of table formats.
struct IQVynTablePreview : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE BuildPreviewTable(IDispatch* range) = 0;  // slot 3

 protected:
  ~IQVynTablePreview() = default;
};

// The application's command service (asked of the application's service
// lookup): the categories under which commands are listed.
struct IQVynCommandService : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE RegisterCategory(LONG category, const WCHAR* name) = 0;  // slot 3

 protected:
  ~IQVynCommandService() = default;
};

// ---- Tables engine ----

struct IQRenderBlock;
struct IQContentDecoration;

// The laid-out lines of one cell (or of a row-end mark) as the text line
// engine hands them to the table layout; the table code keeps them in row
// lines and paints, hit-tests and chains them. Slots the tables code does
// not call are reserved.
struct QContentDescription {
  LONG start;
  LONG length;
  LONG mark;  // 0: the holder owns the content
};
// A line box: position, size, ascent, descent and whether it holds text.
struct QContentLineBox {
  LONG x, y, width, height;
  LONG ascent, descent;
  LONG nonEmpty;
  LONG reserved[6];
};
struct IQLaidOutContent : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Draw(QGpObject* graphics, LONG x, LONG y, PaintContext* context) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;
  virtual HRESULT STDMETHODCALLTYPE HitTest(LONG x, LONG y, LONG limit, LONG* position) = 0;  // slot 5
  // The caret or line record of a position (cleared by the caller); flag
  // 0x2000 the position before, 0x1000 the line's extent.
  virtual HRESULT STDMETHODCALLTYPE Caret(LONG position, DWORD flags, void* record) = 0;  // slot 6
  // {left, second value, width, height}: the second value is what the text
  // reaches below the box.
  virtual HRESULT STDMETHODCALLTYPE Extent(LONG* values) = 0;                     // slot 7
  virtual HRESULT STDMETHODCALLTYPE Describe(QContentDescription* record) = 0;    // slot 8
  // The objects embedded in the content's text, one by one (with a
  // reference); S_FALSE and null beyond the last.
  virtual HRESULT STDMETHODCALLTYPE EmbeddedItem(LONG index, IQRenderBlock** item) = 0;  // slot 9
  virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;
  virtual HRESULT STDMETHODCALLTYPE Finish() = 0;                                 // slot 11
  virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved14() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved15() = 0;
  // With a null buffer the count of boxes; else fills at most capacity.
  virtual LONG STDMETHODCALLTYPE LineBoxes(QContentLineBox* boxes, LONG capacity) = 0;  // slot 16
  // The content's decoration painter (with a reference), or null.
  virtual HRESULT STDMETHODCALLTYPE Decoration(IQContentDecoration** decoration) = 0;  // slot 17
  virtual HRESULT STDMETHODCALLTYPE Reserved18() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved19() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved20() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved21() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved22() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved23() = 0;
  virtual HRESULT STDMETHODCALLTYPE PaintSelection(LONG flag) = 0;  // slot 24
  virtual HRESULT STDMETHODCALLTYPE Reserved25() = 0;
  virtual HRESULT STDMETHODCALLTYPE Link(IQLaidOutContent* next) = 0;  // slot 26

 protected:
  ~IQLaidOutContent() = default;
};

// What a laid-out content paints around its text in a table cell: phase 1
// before the text, then phases 4 and 2 after it.
struct IQContentDecoration : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;
  virtual HRESULT STDMETHODCALLTYPE Paint(QGpObject* graphics, LONG x, LONG y, PaintContext* context,
                                          LONG phase) = 0;  // slot 5

 protected:
  ~IQContentDecoration() = default;
};

// {414C26AC-A5E6-4835-A091-E5AFBF368CB0}: the page layout's item interface
// as it calls table painters (the id the layout's inline objects answer
// too; writer/layout.h).
inline constexpr IID IID_IQRenderBlock = {0x414C26AC, 0xA5E6, 0x4835, {0xA0, 0x91, 0xE5, 0xAF, 0xBF, 0x36, 0x8C, 0xB0}};
// The hit kinds of table items.
inline constexpr LONG VYN_HIT_TABLE = 153;
inline constexpr LONG VYN_HIT_CELL_TEXT = 154;
inline constexpr LONG VYN_HIT_ABOVE_TABLE = 157;
inline constexpr LONG VYN_HIT_LEFT_OF_TABLE = 158;
inline constexpr LONG VYN_HIT_CELL_MARGIN = 159;
inline constexpr LONG VYN_HIT_ROW_BOUNDARY = 160;
inline constexpr LONG VYN_HIT_COLUMN_BOUNDARY = 161;
inline constexpr LONG VYN_HIT_ROW_END = 162;

// What a table item answers for a point: the hit kind and the interface
// that tells more about the hit (the item's table block information, no
// reference).
struct QRenderHit {
  LONG kind;
  IUnknown* info;
};

struct IQRenderBlock : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Draw(QGpObject* graphics, LONG x, LONG y, PaintContext* context) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE HitTest(LONG x, LONG y, QRenderHit* hit) = 0;                         // slot 4
  virtual HRESULT STDMETHODCALLTYPE HitTestText(LONG x, LONG y, LONG* position) = 0;                      // slot 5
  virtual HRESULT STDMETHODCALLTYPE CaretInfo(LONG position, DWORD flags, void* record) = 0;              // slot 6
  // {left, top, width, height}.
  virtual HRESULT STDMETHODCALLTYPE Extent(LONG* values) = 0;  // slot 7
  virtual HRESULT STDMETHODCALLTYPE TextDistances(LONG* left, LONG* top, LONG* right, LONG* bottom) = 0;  // slot 8
  virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;
  // 76 bytes: nineteen 32-bit words.
  virtual HRESULT STDMETHODCALLTYPE GetLayoutRecord(LONG* record) = 0;  // slot 10
  // The item's state word; an object embedded in text reports its kind
  // here (1 an object that moves with its text).
  virtual LONG STDMETHODCALLTYPE GetState() = 0;                        // slot 11
  virtual HRESULT STDMETHODCALLTYPE MoveTo(LONG x, LONG y) = 0;         // slot 12
  virtual HRESULT STDMETHODCALLTYPE GetWords(LONG* pair) = 0;           // slot 13
  virtual HRESULT STDMETHODCALLTYPE Reserved14(LONG* a, LONG* b) = 0;

 protected:
  ~IQRenderBlock() = default;
};

// {8F8030C1-F478-466A-908B-4CE05A1C3425}: what a table painter tells the
// table tools about its piece of the table.
inline constexpr IID IID_IQTableBlockInfo = {
    0x8F8030C1, 0xF478, 0x466A, {0x90, 0x8B, 0x4C, 0xE0, 0x5A, 0x1C, 0x34, 0x25}};
// The cell entry of the last hit: its content, the content's mark, the cell
// record, the cell box's edges, heights and the diagonal shape.
struct QTableLastHit {
  IUnknown* content;
  LONG contentMark;
  IUnknown* cell;
  LONG leftEdge, rightEdge;
  LONG contentHeight, heightFlag, finalHeight;
  IUnknown* shape;
};
// A row line as the table tools see it: its place relative to the paint
// origin, its outer rectangle, the first cell edge and the grid width + 1,
// the row, the line's index over all pieces and in its own piece, the
// largest content height of its cells and that height per text line, and
// the cell count.
struct QTableRowInfo {
  LONG x, y;
  LONG outer[4];
  LONG firstEdge, gridWidth;
  LONG row;
  LONG globalLine, localLine;
  LONG contentHeight, lineHeight;
  LONG cellCount;
};
// The ways of CollectRanges: the band of the two points through every
// piece, and only the first and last cell.
inline constexpr DWORD VYN_RANGES_COLUMN = 0x1;
inline constexpr DWORD VYN_RANGES_BOUNDARY = 0x2;
// CollectRanges: a point lies outside the table, or in another table.
inline constexpr HRESULT VYN_S_NOT_TABLE_SELECTION = 0x20001;
// The layout's item kind of text inside a table.
inline constexpr LONG VYN_HIT_TABLE_TEXT = 49;
struct IQTableBlockInfo : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE LastHit(QTableLastHit* hit) = 0;  // slot 3
  // {x, y, width, height}.
  virtual HRESULT STDMETHODCALLTYPE LastHitRect(LONG* rect) = 0;  // slot 4
  // The row lines of this piece, of all pieces of the table, and its rows.
  virtual HRESULT STDMETHODCALLTYPE Counts(LONG* here, LONG* all, LONG* rows) = 0;  // slot 5
  // With global set the index counts row lines over all pieces.
  virtual HRESULT STDMETHODCALLTYPE RowInfo(LONG index, BOOL global, QTableRowInfo* record) = 0;  // slot 6
  // The box of a cell in a row line, {x, y, width, height} with half the
  // horizontal spacing on each side, and its entry (record may be null).
  // The cell index is clamped to the last cell.
  virtual HRESULT STDMETHODCALLTYPE CellGeometry(LONG line, LONG* cell, LONG* values, QTableLastHit* record,
                                                 BOOL global) = 0;  // slot 7
  // {x, y, width, height} of the piece's text column.
  virtual HRESULT STDMETHODCALLTYPE TextColumnInfo(LONG* rect) = 0;  // slot 8
  // Points are {x, y} in the layout's coordinates; ranges receive (start,
  // length) pairs in memory from CoTaskMemAlloc that the caller frees.
  virtual HRESULT STDMETHODCALLTYPE CollectRanges(const LONG* first, const LONG* second, DWORD mode, LONG** ranges,
                                                  LONG* count) = 0;  // slot 9
  virtual HRESULT STDMETHODCALLTYPE CellTextRange(LONG row, LONG cell, LONG* start, LONG* length) = 0;  // slot 10
  // ranges: (start, length) pairs; count: in, the room; out, what was written.
  virtual HRESULT STDMETHODCALLTYPE CellRegion(LONG row, LONG cell, LONG* ranges, LONG* cells,
                                               LONG* count) = 0;  // slot 11

 protected:
  ~IQTableBlockInfo() = default;
};

// {5B0E2D71-9C4A-4F3E-8D27-61A4C3B9E052}: what the view host answers for
// the layout's item under a point (CollectRanges asks it).
inline constexpr IID IID_IQTableItemLocator = {
    0x5B0E2D71, 0x9C4A, 0x4F3E, {0x8D, 0x27, 0x61, 0xA4, 0xC3, 0xB9, 0xE0, 0x52}};
// The item's kind, the text position under the point, the item (with a
// reference, or null) and the point relative to the item.
struct QTableItemAtPoint {
  LONG kind;
  LONG position;
  IUnknown* item;
  LONG x, y;
};
struct IQTableItemLocator : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ItemAt(LONG x, LONG y, QTableItemAtPoint* out) = 0;  // slot 3

 protected:
  ~IQTableItemLocator() = default;
};

// ---- Table commands ----
// {B7C45489-5162-494B-9CF5-8BD8DABBE050}: answered by the automation Cells
// of a selection; tells whether the selected cells form one region.
inline constexpr IID IID_IQCellRegionHelper = {
    0xB7C45489, 0x5162, 0x494B, {0x9C, 0xF5, 0x8B, 0xD8, 0xDA, 0xBB, 0xE0, 0x50}};
struct IQCellRegionHelper : IUnknown {
  // region: -1 when the selected cells form one region that can be merged,
  // else 0; count and flag may be null.
  virtual HRESULT STDMETHODCALLTYPE GetRegion(LONG* region, LONG* count, LONG* flag) = 0;  // slot 3

 protected:
  ~IQCellRegionHelper() = default;
};
