#pragma once

// Pieces of a paragraph's list number: the number's character and
// paragraph bags, the follower character, and the inline object that
// carries a laid-out text number in the paragraph's first line. The laid-out
// number (a stream page of the line engine) is reached through NumberPage.

#include <memory>

#include "writer/layout.h"
#include "writer/layout_lists.h"

namespace vynlayout {

// A laid-out number: one line of the line engine.
class NumberPage {
 public:
  virtual ~NumberPage() = default;
  virtual HRESULT draw(void* graphics, int x, int y, const LONG* drawContext) = 0;
  virtual LONG width() = 0;
  virtual LONG firstLineHeight() = 0;
  // The number of laid-out lines, and the first line's baseline (the
  // height the number goes into its line with).
  virtual LONG lineCount() { return 1; }
  virtual LONG firstLineBaseline() { return firstLineHeight(); }
};

// The number's character bag: the paragraph mark's bag (a private copy
// without underline, highlight and 0xE0000026) with the level's bag laid
// over it; the level's bag alone without a mark bag; else an empty bag of
// charTable. One reference for the caller.
HRESULT buildNumberCharBag(QAttrBag* markBag, QAttrBag* levelBag, const AttrDefTable* charTable, QAttrBag** out);

// A copy of the number's bag without underline, as it goes into the line.
HRESULT numberBagWithoutUnderline(QAttrBag* numberBag, QAttrBag** out);

// The paragraph bag a text number is laid out with: the paragraph's tab
// stops and baseline alignment, no indents, single spacing.
HRESULT numberParagraphBag(QAttrBag* paraBag, QAttrBag** out);

// The character after the number: tab, space or none (0).
WCHAR followerCharacter(WORD follower);

// The inline object of a text number (kind 6) over its page (owned).
// alignment 0 left, 1 centre, 2 right; the paragraph bag is referenced.
HRESULT createTextNumberObject(std::unique_ptr<NumberPage> page, LONG alignment, QAttrBag* paraBag,
                               LONG layoutWidth, IQInlineObject** out);

}  // namespace vynlayout
