#pragma once

// The table level of a story's container stack during an import: every open
// table element holds one level, and every paragraph written meanwhile is
// stamped with the top entry (kind << 16 | depth).
//
// A push beyond the stack's capacity is dropped; the table remembers that,
// so that its end leaves the outer tables' levels alone.

#include "transfer/word_import.h"

namespace vyntables {

enum class LevelPush { Pushed, Dropped };

// Empty stack: a new entry (2, 1). A table on top: its depth grows. A top of
// lower kind: a new entry (2, 1) above it, or Dropped when the stack is full.
// A top of higher kind: E_FAIL and nothing changes.
HRESULT pushTableLevel(StoryContext* context, LevelPush* how);
// Undoes one Pushed level: depth 1 removes the entry, a deeper one shrinks.
// A Dropped push and an empty stack change nothing.
void popTableLevel(StoryContext* context, LevelPush how);
// The nesting word of the top entry, 0 for an empty stack.
DWORD topNestingWord(const StoryContext* context);

}  // namespace vyntables
