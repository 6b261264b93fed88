#pragma once

// The summary of the active selection from which most document commands take
// their Enabled state. Mode 1 answers the bit set below; mode 0 answers what
// the selected drawing objects hold as text (96, 32, 64 or 0).

#include <functional>

#include "platform/base/unknown.h"
#include "platform/com/dispatch.h"

// Bits of mode 1.
enum SelectionCommandFlag : DWORD {
  kSelOneRangeOrObject = 0x0001,    // drawing objects, or exactly one text range
  kSelNotRowEnd = 0x0002,           // kind is not 4357
  kSelNotTableStructure = 0x0004,   // kind is not 256 to 259
  kSelText = 0x0008,                // a text selection
  kSelTextOrSingleObject = 0x0010,  // text, or exactly one shape or inline object
  kSelNotHeaderFooter = 0x0080,     // story is not 6 to 11
  kSelNotNotes = 0x0100,            // story is not 2 or 3
  kSelNotComments = 0x0200,         // story is not 4
  kSelNotTextFrame = 0x0400,        // story is not 5
  kSelNotCaretInCell = 0x0800,      // kind is not 4356
  kSelNotTextInCell = 0x1000,       // kind is not 262
};

// Values of mode 0.
inline constexpr DWORD kSelectionTextNotObjects = 96;
inline constexpr DWORD kSelectionOneObjectWithText = 32;
inline constexpr DWORD kSelectionSomeObjectWithText = 64;

// What the core reports of the selection: the kind (group in the high 16
// bits, 1 for drawing objects), the number of text ranges, of selected shapes
// and of inline objects (0 when the selection has none), the story type, and
// a probe for the text of shape i (1-based), asked only in mode 0.
struct SelectionFacts {
  DWORD kind = 0;
  LONG rangeCount = 0;
  LONG shapeCount = 0;
  LONG inlineCount = 0;
  LONG storyType = 0;
  std::function<bool(LONG)> shapeHasText;
};

inline constexpr DWORD kSelectionGroupObjects = 1;

DWORD SelectionCommandFlags(const SelectionFacts& facts, DWORD mode);

// The same summary read from the application's active selection: its kind
// and range-list count through IQVynSelection, the shape and inline-object
// counts (0 when the selection has none) and the story type through the
// automation Selection, and in mode 0 TextFrame.HasText of each shape.
// Anything the core cannot give reads as 0.
DWORD GetSelectionCommandFlags(IUnknown* application, DWORD mode);

// 1 when the automation Selection is a caret (Start equals End), else 0.
DWORD IsInsertionPoint(IDispatch* selection);
