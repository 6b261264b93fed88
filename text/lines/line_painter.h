#pragma once

// LinePainter: one column of a stream page. It keeps the laid-out lines of a
// stretch of the flow, its character range (relative to the page's flow
// start), its box and view rectangle, its floating objects (through a float
// manager and its list) and its place among nested columns.
//
// Invariants:
//  1. A column always has a float list after Reset: the manager's when one is
//     given, else one of its own manager (owned).
//  2. The outermost column is the column itself unless a parent was set; a
//     child is in its parent's child array while both live.
//  3. The column destroys its line records; nobody else does while it holds
//     them.
//
// Operations 0 to 32 are virtual, in this order; painting, hit tests and
// carets of lines are the painter's (they answer "not available" until it
// lands), and so is the note area (a column has none yet).

#include <vector>

#include "text/lines.h"

struct StreamPage;

namespace textengine {
class LineRecord;
class LineFormatter;
class FloatManager;
struct NoteArea;
}  // namespace textengine

namespace textengine {
// Selection ranges meet unless one ends before the other starts; a range that
// ends exactly where the other starts meets it only when it is empty.
bool RangesMeet(LONG aStart, LONG aLength, LONG bStart, LONG bLength);
}  // namespace textengine

// Columns of one group (a page's text columns) share this object.
struct ColumnGroup {
  virtual LONG Count() = 0;
  virtual void Size(LONG* width, LONG* height) = 0;
  // The world transform the group is drawn under (m11, m12, m21, m22, dx,
  // dy): S_OK when the group supplies one, a failure when it has none.
  virtual HRESULT Transform(float elements[6]) = 0;

 protected:
  ~ColumnGroup() = default;
};

// Column flag bits.
inline constexpr LONG kColumnMayMoveSoleLine = 0x0001;
inline constexpr LONG kColumnIgnoresFloats = 0x0002;
inline constexpr LONG kColumnSizedByContent = 0x0004;
inline constexpr LONG kColumnHeightByFill = 0x0008;
inline constexpr LONG kColumnStretchLastLine = 0x0020;
inline constexpr LONG kColumnFloatsBelongOutside = 0x0040;

// What GetExtent fills.
struct ColumnExtent {
  LONG start;  // absolute
  LONG length;
  LONG index;
  LONG fillHeight;
  LONG floatRoom;
  LONG roomLeft;
  LONG notesHeight;
  LONG x, y, width, height;
};

// A rectangle as the view rectangle operations take it.
struct ColumnRect {
  LONG x, y, width, height;
};

struct LinePainter {
  LinePainter(StreamPage* page, LONG index);
  virtual ~LinePainter();
  LinePainter(const LinePainter&) = delete;
  LinePainter& operator=(const LinePainter&) = delete;

  virtual void Slot0() {}
  virtual void Slot1() {}
  virtual void Slot2() {}
  virtual HRESULT Paint(void* graphics, LONG x, LONG y, void* paintContext);
  virtual LONG QueryPointKind(LONG x, LONG y, PointKindAnswer* answer);
  virtual LONG PositionFromPoint(LONG x, LONG y, LONG flags, PointAnswer* answer);
  virtual LONG CaretFromPosition(LONG position, LONG flags, CaretRecord* record);
  virtual LONG GetBox(ColumnBox* out);
  virtual LONG GetExtent(ColumnExtent* out);
  virtual LONG GetFollowingColumn(LONG n, LinePainter** out);
  virtual LONG GetPrecedingColumn(LONG n, LinePainter** out);
  virtual HRESULT CloseOwnerPage();
  virtual LONG GetContentWidth(LONG* out);
  virtual LONG MoveTo(LONG x, LONG y);
  virtual LONG SetHeight(LONG height);
  virtual LONG LayOutAgain();
  virtual LONG GetLineMetrics(LONG* out, LONG capacity);
  virtual LONG GetFloatList(IQFloatList** out);
  virtual LONG FindFreeTop(LONG left, LONG right, LONG top, LONG* outStart, LONG* outEnd);
  virtual LONG GetFloatManager(IQFloatManager** out);
  virtual LONG SetUserValue(LONG value);
  virtual LONG GetUserValue(LONG* out);
  virtual LONG SetViewRect(const ColumnRect* rect);
  virtual LONG GetViewRect(ColumnRect* out);
  virtual LONG InvertSelection(void* graphics, LONG x, LONG y, void* paintContext);
  virtual LONG SetPreviousPage(LinePainter* column);
  virtual LONG SetNextPage(LinePainter* column);
  virtual LONG GetOwnerColumn(LinePainter** out);
  virtual LONG GetLineFormatter(textengine::LineFormatter** out);
  virtual LONG Clear();
  virtual LONG HoldsPosition(LONG position);
  virtual LONG IsEmpty();
  virtual LONG SetParent(LinePainter* parent);

  // ---- Used inside the engine ----
  // Sets the column up (again) for a request; see invariant 1.
  void Reset(const ColumnBox& request, IQFloatManager* floatManager);
  // Empties the column before it is filled again.
  void Clearing();
  // Drops lines, notes and this column's floating objects before the page
  // destroys the column.
  void Detach();
  // 1 when the column counts as empty for layout (at most `minLines` lines).
  LONG ColumnIsEmptyForLayout(LONG minLines);
  // 1 when a frame or column-bound object placed here is anchored before the start.
  LONG HasFloatBeforeStart();
  // The last line, or the preceding column's; 1 with null when neither has one.
  LONG GetLastLine(textengine::LineRecord** out);
  void EmptyForRelayout(LONG* outStart, textengine::LineRecord** outLastLine);
  // Drops notes anchored at or after `position`; the bottom limit becomes the
  // height less the notes still reserved.
  virtual HRESULT TrimNoteArea(LONG position);

  LONG AbsoluteStart() const;
  LONG AbsoluteEnd() const;
  LONG PageNumber() const;  // of the float manager's geometry, 1 without one
  textengine::FloatManager* Manager() const;
  void AppendLine(textengine::LineRecord* line);
  // Removes the line from the list and destroys it.
  void RemoveLine(textengine::LineRecord* line);

  StreamPage* page;
  LONG index;
  ColumnBox box{};
  IQFloatManager* floats = nullptr;  // counted
  IQFloatList* floatList = nullptr;  // counted
  bool ownsFloatList = false;
  LONG start = 0;  // relative to the page's flow start
  LONG end = 0;
  LONG startCopy = 0;
  bool laidOut = false;
  LONG fillHeight = 0;
  LONG bottomLimit = 0;
  LONG floatRoom = 0;
  LONG maximumHeight = 0x7FFFFFFF;
  std::vector<textengine::LineRecord*> lines;
  ColumnRect view{};
  LONG userValue = 0;
  LinePainter* outermost = this;
  LONG hitMarker = -1;
  std::vector<LinePainter*> children;
  textengine::NoteArea* noteArea = nullptr;  // owned; none until a note is reserved
  // A paragraph's first line at the top of this column keeps its space before.
  bool takesSpaceBefore = false;
};
