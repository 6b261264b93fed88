// Folding change records into one replaced span.

#include "writer/core/undo/change_fold.h"

#include <algorithm>

namespace vyn::undo {

namespace {

ChangeType reversed(ChangeType type) {
  if (type == ChangeType::Inserted) return ChangeType::Removed;
  if (type == ChangeType::Removed) return ChangeType::Inserted;
  return type;
}

ReplacedSpan first(ChangeType type, const ChangeRecord& r) {
  switch (type) {
    case ChangeType::Inserted:
      return {r.start, r.start + r.length, r.length, 0};
    case ChangeType::Removed:
      return {r.start, r.start, -r.length, 0};
    case ChangeType::Changed:
      return {r.start, r.start + r.length, 0, r.flags & 4};
    case ChangeType::DocumentWide:
      break;
  }
  return {r.start, r.start + r.length, 0, 0};
}

// Adds one later record to the span folded so far. The span is first carried
// through the record's own shift, then widened to cover the record.
void add(ReplacedSpan& span, ChangeType type, const ChangeRecord& r) {
  GCP c = r.start;
  CCP d = r.length;
  if (type == ChangeType::Inserted) span.delta += d;
  if (type == ChangeType::Removed) span.delta -= d;
  if (span.flag)
    span.flag = 1;
  else
    span.flag = type == ChangeType::Changed ? (r.flags & 4) : 0;

  if (type == ChangeType::Inserted) {
    if (c < span.end && span.start <= c) {
      span.end += d;
    } else if (c <= span.start) {
      span.start += d;
      span.end += d;
    }
  } else if (type == ChangeType::Removed) {
    GCP removedEnd = c + d;
    if (span.end >= removedEnd)
      span.end -= d;
    else if (span.end > c)
      span.end = c;
    if (span.start >= removedEnd)
      span.start -= d;
    else if (span.start > c)
      span.start = c;
    // What is gone takes no room in the text after the change.
    d = 0;
  }
  span.start = std::min(c, span.start);
  span.end = std::max(span.end, c + d);
}

}  // namespace

ReplacedSpan foldChanges(const std::vector<ChangeRecord>& records, FoldDirection direction) {
  if (records.empty()) return {0, 0, 0, 0};
  bool forward = direction == FoldDirection::Forward;
  auto typeOf = [&](const ChangeRecord& r) { return forward ? r.type : reversed(r.type); };
  std::size_t n = records.size();
  const ChangeRecord& head = forward ? records.front() : records.back();
  ReplacedSpan span = first(typeOf(head), head);
  for (std::size_t i = 1; i < n; ++i) {
    const ChangeRecord& r = forward ? records[i] : records[n - 1 - i];
    add(span, typeOf(r), r);
  }
  return span;
}

void appendChange(std::vector<ChangeRecord>& records, const ChangeRecord& record) {
  if (!records.empty()) {
    ChangeRecord& last = records.back();
    if (last.type == ChangeType::Inserted && record.type == ChangeType::Inserted && last.start <= record.start &&
        record.start <= last.start + last.length) {
      last.length += record.length;
      return;
    }
    if (last.type == ChangeType::Removed && record.type == ChangeType::Removed && last.start == record.start) {
      last.length += record.length;
      return;
    }
  }
  records.push_back(record);
}

}  // namespace vyn::undo
