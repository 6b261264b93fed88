#include "change_list.h"

#include <algorithm>

namespace textengine {

LONG ChangeList::AddChange(LONG kind, LONG position, LONG count) {
  bool merged = false;
  switch (kind) {
    case kChangeText:
      merged = MergeTextShift(position, count);
      break;
    case kChangeFormat:
      merged = MergeFormat(position, count);
      break;
    case kChangeStory:
      m_records.clear();
      break;
    case kChangeTail: {
      auto from = std::find_if(m_records.begin(), m_records.end(),
                               [&](const ChangeRecord& r) { return r.position >= position; });
      m_records.erase(from, m_records.end());
      break;
    }
    default:
      break;
  }
  if (merged) {
    Sort();  // a merge may have moved a record back
    return 0;
  }
  m_records.push_back({kind, position, count});
  Sort();
  return 1;
}

void ChangeList::Sort() {
  if (m_records.size() < 2) return;
  std::stable_sort(m_records.begin(), m_records.end(),
                   [](const ChangeRecord& a, const ChangeRecord& b) { return a.position < b.position; });
}

bool ChangeList::MergeTextShift(LONG p, LONG n) {
  bool merged = false;
  // A removal takes the characters [p, removedEnd).
  const LONG removedEnd = n < 0 ? p - n : p;
  for (ChangeRecord& r : m_records) {
    if (r.kind == kChangeStory) return true;
    if (r.position == p) {
      if (r.kind == kChangeText) {
        r.count += n;
        merged = true;
      } else if (r.kind == kChangeFormat) {
        // The format record keeps covering the text it covered, now grown or
        // shrunk by the edit; the edit itself is still recorded.
        r.count = std::max<LONG>(0, r.count + n);
      }
    } else if (r.position > p) {
      if (n < 0 && r.position < removedEnd) {
        // Started inside the removed text: it loses the removed part.
        r.count = std::max<LONG>(0, r.count - (removedEnd - r.position));
        r.position = p;
      } else {
        r.position += n;
      }
    } else {
      const LONG end = r.position + r.count;
      if (r.kind == kChangeFormat && end >= p) {
        LONG newEnd = n >= 0 ? end + n : (end <= removedEnd ? p : end + n);
        r.count = newEnd - r.position;
      } else if (r.kind == kChangeText && end == p) {
        r.count += n;
        merged = true;
      }
    }
  }
  return merged;
}

bool ChangeList::MergeFormat(LONG p, LONG n) {
  bool merged = false;
  const LONG e = p + n;
  for (ChangeRecord& r : m_records) {
    if (r.kind == kChangeStory) return true;
    const LONG end = r.position + r.count;
    if (r.position == p) {
      if (r.kind == kChangeFormat) {
        r.count = std::max(r.count, n);
        merged = true;
      } else if (r.count == n) {
        merged = true;
      }
    } else if (r.kind == kChangeFormat && r.position < p && end >= p) {
      r.count = std::max(end, e) - r.position;
      merged = true;
    } else if (r.kind == kChangeFormat && r.position > p && e >= r.position) {
      r.count = std::max(end, e) - p;
      r.position = p;
      merged = true;
    }
  }
  return merged;
}

LONG ChangeList::TakeFirstChange(ChangeRecord* out) {
  if (m_records.empty()) return 0;
  if (out) *out = m_records.front();
  m_records.erase(m_records.begin());
  return 1;
}

LONG ChangeList::PeekFirstChange(ChangeRecord* out) const {
  if (m_records.empty()) return 0;
  if (out) *out = m_records.front();
  return 1;
}

void ChangeList::DropFormatChanges(LONG start, LONG length) {
  const LONG end = start + length;
  m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                                 [&](const ChangeRecord& r) {
                                   return r.kind == kChangeFormat && r.position >= start &&
                                          r.position + r.count <= end;
                                 }),
                  m_records.end());
}

// ---- Object rectangles ------------------------------------------------------

ObjectRect UnionRect(const ObjectRect& a, const ObjectRect& b) {
  LONG left = std::min(a.x, b.x);
  LONG top = std::min(a.y, b.y);
  LONG right = std::max(a.x + a.width, b.x + b.width);
  LONG bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

namespace {

bool ReadEntry(IQFloatList* list, LONG i, LONG* key, ObjectRect* rect) {
  FloatEntryInfo entry{};
  if (FAILED(list->GetEntry(i, &entry)) || entry.object == nullptr) return false;
  FloatLayoutRecord record{};
  if (FAILED(entry.object->GetLayoutRecord(&record))) return false;
  ObjectRect r{};
  if (FAILED(entry.object->GetExtent(&r.x, &r.y, &r.width, &r.height))) return false;
  *key = record.anchor;
  *rect = r;
  return true;
}

}  // namespace

void ObjectRectSnapshot::TakeObjectRects(IQFloatList* list) {
  if (list == nullptr) return;
  LONG count = list->GetEntryCount();
  for (LONG i = 0; i < count; ++i) {
    LONG key;
    ObjectRect rect;
    if (ReadEntry(list, i, &key, &rect)) m_rects.emplace(key, rect);
  }
}

LONG ObjectRectSnapshot::ChangedObjectRect(IQFloatList* list, ObjectRect* out) {
  LONG count = list ? list->GetEntryCount() : 0;
  for (LONG i = 0; i < count; ++i) {
    LONG key;
    ObjectRect rect;
    if (!ReadEntry(list, i, &key, &rect)) continue;
    auto it = m_rects.find(key);
    if (it == m_rects.end()) {
      m_rects.emplace(key, rect);
    } else if (it->second == rect) {
      m_rects.erase(it);
    } else {
      it->second = UnionRect(it->second, rect);
    }
  }
  if (m_rects.empty()) return 0;
  LONG left = 0x7FFFFFFF, top = 0x7FFFFFFF, right = -0x7FFFFFFF, bottom = -0x7FFFFFFF;
  for (const auto& [key, r] : m_rects) {
    left = std::min(left, r.x);
    top = std::min(top, r.y);
    right = std::max(right, r.x + r.width);
    bottom = std::max(bottom, r.y + r.height);
  }
  if (out) *out = {left, top, right - left, bottom - top};
  return 1;
}

}  // namespace textengine
