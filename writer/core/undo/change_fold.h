#pragma once

// Change records and their folding into one replaced span.
//
// A run of changes (insertions, removals, changes in place, document-wide
// changes) is summed up as (start, end, delta, flag): the span of the text
// after the run that differs from the text before it, the change of length,
// and whether the layout must lay out from start on.

#include <vector>

#include "writer/core.h"

namespace vyn::undo {

enum class ChangeType : DWORD { Inserted = 0, Removed = 1, Changed = 2, DocumentWide = 3 };

struct ChangeRecord {
  ChangeType type;
  GCP start;
  CCP length;
  DWORD flags;
};

struct ReplacedSpan {
  GCP start;
  GCP end;
  LONG delta;
  DWORD flag;

  bool operator==(const ReplacedSpan&) const = default;
};

enum class FoldDirection { Forward, Backward };

// Forward folds the records in change order, as redo replays them. Backward
// folds them from the last to the first with insertions and removals
// exchanged, as undo replays them. No records give (0, 0, 0, 0).
ReplacedSpan foldChanges(const std::vector<ChangeRecord>& records, FoldDirection direction);

// Appends one record, joining it with the last one when both are insertions
// and it starts inside or at the end of the last, or both are removals at
// the same position.
void appendChange(std::vector<ChangeRecord>& records, const ChangeRecord& record);

}  // namespace vyn::undo
