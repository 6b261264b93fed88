#include "writer/ui/selection_command_flags.h"

#include "platform/base/com_ptr.h"
#include "writer/ranges.h"
#include "writer/ui/automation_call.h"
#include "writer/ui/core_application.h"

using platform::ComPtr;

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

DWORD SelectionCommandFlags(const SelectionFacts& facts, DWORD mode) { return mode ? modeOne(facts) : modeZero(facts); }

namespace {

// The kind and the number of range lists of the core's selection object.
void readSelectionObject(IUnknown* application, SelectionFacts* facts) {
  ComPtr<IUnknown> selectionObject;
  coreApplication(application)->GetActiveViewSelection(selectionObject.put());
  ComPtr<IQVynSelection> selection;
  if (!selectionObject || FAILED(selectionObject.queryInterface(IID_IQVynSelection, selection)) || !selection) return;
  DWORD kind = 0;
  if (SUCCEEDED(selection->GetSelectionMode(&kind))) facts->kind = kind;
  ComPtr<IQTextSelectionSet> set;
  if (SUCCEEDED(selection->GetSelectionSet(set.put())) && set) facts->rangeCount = set->GetCount();
}

// A collection's Count; 0 when the collection is missing.
LONG countOf(IDispatch* collection) {
  LONG count = 0;
  if (collection && FAILED(GetAutomationLong(collection, u"Count", &count))) count = 0;
  return count;
}

// TextFrame.HasText of shape i (1-based) of the range.
bool shapeHasText(IDispatch* shapes, LONG i) {
  ComPtr<IDispatch> shape, frame;
  if (FAILED(GetAutomationItem(shapes, AutomationLong(i), shape.put())) || !shape) return false;
  if (FAILED(GetAutomationObject(shape.get(), u"TextFrame", frame.put())) || !frame) return false;
  LONG hasText = 0;
  return SUCCEEDED(GetAutomationLong(frame.get(), u"HasText", &hasText)) && hasText != 0;
}

}  // namespace

DWORD GetSelectionCommandFlags(IUnknown* application, DWORD mode) {
  SelectionFacts facts;
  if (application == nullptr) return SelectionCommandFlags(facts, mode);
  readSelectionObject(application, &facts);

  ComPtr<IDispatch> automation, selection, shapes, inlineShapes;
  if (SUCCEEDED(GetApplicationAutomation(application, automation.put())))
    GetAutomationObject(automation.get(), u"Selection", selection.put());
  if (selection) {
    GetAutomationObject(selection.get(), u"ShapeRange", shapes.put());
    GetAutomationObject(selection.get(), u"InlineShapes", inlineShapes.put());
    LONG story = 0;
    if (SUCCEEDED(GetAutomationLong(selection.get(), u"StoryType", &story))) facts.storyType = story;
  }
  facts.shapeCount = countOf(shapes.get());
  facts.inlineCount = countOf(inlineShapes.get());
  if (shapes) facts.shapeHasText = [&shapes](LONG i) { return shapeHasText(shapes.get(), i); };
  return SelectionCommandFlags(facts, mode);
}

DWORD IsInsertionPoint(IDispatch* selection) {
  LONG start = 0, end = 0;
  if (FAILED(GetAutomationLong(selection, u"Start", &start)) || FAILED(GetAutomationLong(selection, u"End", &end)))
    return 0;
  return start == end ? 1 : 0;
}
