#pragma once

// What the list format, list and list paragraph objects share: a snapshot
// of the paragraphs of a span with their list membership, writing a
// paragraph's changed bag back through a text selection, and the number
// text a listed paragraph shows.

#include <vector>

#include "writer/list_levels.h"

namespace vyn {

struct WalkedParagraph {
  TxSpan span{0, 0};
  QAttrBag* bag = nullptr;             // the paragraph's own bag, one reference
  IQVynListTemplate* list = nullptr;   // attribute 36 resolved (not counted)
  LONG level = -1;                     // attribute 37 resolved
  GCP mark() const { return span.gcp + span.ccp - 1; }
};

// The paragraphs that a span touches, in text order; owns the bags.
class ParagraphSnapshot {
 public:
  ParagraphSnapshot() = default;
  ParagraphSnapshot(const ParagraphSnapshot&) = delete;
  ParagraphSnapshot& operator=(const ParagraphSnapshot&) = delete;
  ~ParagraphSnapshot();

  // E_ACCESSDENIED without a document or text stream.
  HRESULT take(IQVynDocument* document, TxSpan span);
  // The paragraphs that hold the given positions, in that order.
  HRESULT takeAt(IQVynDocument* document, const std::vector<GCP>& positions);

  std::vector<WalkedParagraph>& items() { return m_items; }

 private:
  HRESULT add(IQTextReader* reader);
  std::vector<WalkedParagraph> m_items;
};

// The document's text stream with a reference, or null.
IQTextStream* documentStream(IQVynDocument* document);
// The span of a Range object, (start, end - start).
HRESULT rangeSpan(IDispatch* range, TxSpan* span);
// Replaces the paragraph's properties by bag through a text selection at its
// start, which records the change for undo and the list membership.
HRESULT writeParagraphBag(IQVynDocument* document, const TxSpan& paragraph, QAttrBag* bag);
// The number text a listed paragraph shows, its mark at mark. S_FALSE and
// null when the list has no entry there.
HRESULT paragraphNumberText(IQVynListTemplate* list, GCP mark, BSTR* text);
// The marks of the paragraphs a document list records (of one level when
// level >= 0), in text order.
HRESULT listParagraphMarks(IQVynListTemplate* list, LONG level, std::vector<GCP>* marks);

}  // namespace vyn
