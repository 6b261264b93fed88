#pragma once

// ChangeList: the edits a render engine still has to lay out, merged so that
// a burst of typing stays one record, in ascending order of position (equal
// positions in arrival order).
//
// ObjectRectSnapshot: the rectangles of a column's floating objects before a
// relayout, asked afterwards for the area covering every object that moved,
// appeared or vanished.

#include <map>
#include <vector>

#include "stream_page.h"
#include "text/lines.h"

namespace textengine {

// Change kinds.
inline constexpr LONG kChangeText = 1;      // count > 0 inserted, < 0 removed
inline constexpr LONG kChangeFormat = 2;    // count characters reformatted
inline constexpr LONG kChangeAppended = 3;  // never merged
inline constexpr LONG kChangeStory = 4;     // the whole story
inline constexpr LONG kChangeTail = 5;      // everything from the position on

class ChangeList {
 public:
  // 1 when a record was appended, 0 when the change merged into records.
  LONG AddChange(LONG kind, LONG position, LONG count);
  // 0 when empty; otherwise copies and removes the first record, 1.
  LONG TakeFirstChange(ChangeRecord* out);
  // 0 when empty; otherwise copies the first record when out is given, 1.
  LONG PeekFirstChange(ChangeRecord* out) const;
  // Removes the format records lying wholly inside the range.
  void DropFormatChanges(LONG start, LONG length);
  void Clear() { m_records.clear(); }
  bool Empty() const { return m_records.empty(); }
  size_t Size() const { return m_records.size(); }
  const std::vector<ChangeRecord>& Records() const { return m_records; }

 private:
  bool MergeTextShift(LONG position, LONG count);
  bool MergeFormat(LONG position, LONG count);
  void Sort();

  std::vector<ChangeRecord> m_records;
};

struct ObjectRect {
  LONG x, y, width, height;
  bool operator==(const ObjectRect& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

// The smallest rectangle holding both.
ObjectRect UnionRect(const ObjectRect& a, const ObjectRect& b);

class ObjectRectSnapshot {
 public:
  // Keys are the anchors' character positions; the first object of a key wins.
  void TakeObjectRects(IQFloatList* list);
  // 1 with the rectangle covering every change; 0 (out untouched) when none.
  // Asking changes the snapshot.
  LONG ChangedObjectRect(IQFloatList* list, ObjectRect* out);
  bool Empty() const { return m_rects.empty(); }

 private:
  std::map<LONG, ObjectRect> m_rects;
};

}  // namespace textengine
