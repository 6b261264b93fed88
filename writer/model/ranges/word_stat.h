#pragma once

// WordStat: counts words, characters, paragraphs, lines, phrases and pages
// of a range, a selection or a whole document, reading the text as the
// view lays it out (line by line through the render engine's iterator).
//
// Guarantees:
//  1. Nothing is cached: every count measures the text as it is now.
//  2. The include-notes option lives in the document's attribute set, so
//     every WordStat of a document shares it.
//  3. Without a view every count answers E_ACCESSDENIED and 0.
//  4. The object holds a reference on the range it measures (and on the
//     selection's set of lists), none on its parent, application, document
//     or view.

#include "writer/model/ranges/selection_range.h"

namespace vyn {

// Statistic kinds.
enum class StatKind : LONG { Paragraphs = 0, Phrases = 1, Words = 2, Characters = 3, Lines = 4 };

// A WordStat of parent, which answers _Document (the whole main text),
// Range (the range itself) or IQVynSelection (its set of lists); another
// parent fails with the QueryInterface failure. view may be null.
HRESULT CreateApiWordStat(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                          StatisticsView* view, WordStat** statistics);

}  // namespace vyn
