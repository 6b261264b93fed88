#pragma once

// The story writer of an import: opening, writing and closing the stories of
// an ImportContext. Every reader that writes text goes through these.
//
// Invariants:
//  1. Stack entry n (0 <= n <= storyTop) writes through contexts[n]; a story
//     is never opened at a fourth nesting level, so no entry beyond 2 is
//     used (the context holds three story contexts).
//  2. A story context owns its pending bags, table context and table buffer
//     (one reference each) and holds the document, text stream and section
//     list without references.
//  3. The write position moves by exactly the number of characters inserted.

#include "transfer/word_import.h"

namespace vynimport {

// Constructs a context: every record {8, -1, -1, null}, storyTop -1,
// inactive, every story context empty.
void initImportContext(ImportContext* context);

// The record of the innermost open story; stack entry 0's when none is open.
StoryRecord* topStory(ImportContext* context);
// The innermost open story's record, or null when no story is open.
StoryRecord* openRecord(ImportContext* context);

// Opens the story to write: kinds 0 to 7 name the story, VYN_IMPORT_STORY_AT
// the story that holds the position (-1: story 0). E_ACCESSDENIED outside a
// transfer, E_FAIL at a fourth nesting level or for a position in no story.
HRESULT openStory(ImportContext* context, LONG kind, LONG position);
// Pushes the story and opens it at the position (-1: its end); E_FAIL when
// the position lies in another story (the story stays pushed) and at a
// fourth nesting level (nothing pushed).
HRESULT pushStoryAt(ImportContext* context, LONG story, LONG position);
// Closes the innermost story: its pending paragraph properties go onto the
// text written since the run start, its context is cleared, the stack shrinks.
void closeStory(ImportContext* context);

// Empty stack: {level, 1, 1}; same level: one more; lower: E_FAIL, nothing
// changes; higher: a new entry while fewer than 100 are held.
HRESULT pushLevel(StoryContext* context, LONG level);

// The pending paragraph properties go onto the text from the run start to
// the write position; the run start moves to the write position.
void flushParagraph(StoryRecord* record);
// Hands a paragraph's new bag (owned by the call) to the story: an empty bag
// only removes paragraph attribute 6 from a pending one; any other replaces
// the pending bag and is stamped with the story context's value and level
// stacks and table context.
void handParagraphBag(StoryRecord* record, QAttrBag* bag);
// Hands a span's new bag (owned by the call): an empty bag only removes
// character attributes 7, 41 and 42 from a pending one; any other replaces it.
void handCharacterBag(StoryContext* context, QAttrBag* bag);

// Empties the stacks and anchors and releases the pending bags and the
// table context; the document, stream and section list stay.
void clearStoryContext(StoryContext* context);

}  // namespace vynimport
