#include "writer/ui/selection_command_flags.h"

namespace {

DWORD modeOne(const SelectionFacts& facts) {
  const DWORD group = facts.kind >> 16;
  const DWORD kind = facts.kind & 0xFFFF;
  DWORD flags;
  if (group == kSelectionGroupObjects) {
    flags = facts.shapeCount == 1 || facts.inlineCount == 1 ? kSelOneRangeOrObject | kSelTextOrSingleObject
                                                            : kSelOneRangeOrObject;
  } else {
    flags = kSelText | kSelTextOrSingleObject;
    if (facts.rangeCount == 1) flags |= kSelOneRangeOrObject;
  }
  if (kind != 4357) flags |= kSelNotRowEnd;
  if (kind < 256 || kind > 259) flags |= kSelNotTableStructure;
  if (kind != 4356) flags |= kSelNotCaretInCell;
  if (kind != 262) flags |= kSelNotTextInCell;

  const LONG story = facts.storyType;
  if (story < 6 || story > 11) flags |= kSelNotHeaderFooter;
  if (story != 2 && story != 3) flags |= kSelNotNotes;
  if (story != 4) flags |= kSelNotComments;
  if (story != 5) flags |= kSelNotTextFrame;
  return flags & 0xFFFF;
}

DWORD modeZero(const SelectionFacts& facts) {
  if ((facts.kind >> 16) != kSelectionGroupObjects || facts.inlineCount != 0) return kSelectionTextNotObjects;
  if (!facts.shapeHasText) return 0;
  if (facts.shapeCount == 1) return facts.shapeHasText(1) ? kSelectionOneObjectWithText : 0;
  for (LONG i = 1; i <= facts.shapeCount; ++i)
    if (facts.shapeHasText(i)) return kSelectionSomeObjectWithText;
  return 0;
}

}  // namespace

DWORD SelectionCommandFlags(const SelectionFacts& facts, DWORD mode) {
  return mode ? modeOne(facts) : modeZero(facts);
}
