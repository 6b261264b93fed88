#pragma once

// The paragraph ("text:p") and span ("text:span") handlers of the main
// reader. A paragraph's attributes become the story's pending paragraph
// properties, a span's its pending character properties; the span's values
// are its text (the text content writer). The paragraph properties reach the
// text written since the run start when the next paragraph begins or the
// story closes.

#include "writer/transfer/import/element_node.h"

namespace vynimport {

class SpanHandler final : public ElementNode {
 public:
  SpanHandler();
  HRESULT STDMETHODCALLTYPE Begin(DWORD id, IQAttrList* attributes) override;
  HRESULT STDMETHODCALLTYPE AddValue(VARIANT* value) override;
};

// Owns its span handler; fields are answered by register slot 8. Values
// given to the paragraph itself, outside a span, are dropped.
class ParagraphHandler final : public ElementNode {
 public:
  ParagraphHandler();
  ~ParagraphHandler();
  HRESULT STDMETHODCALLTYPE Begin(DWORD id, IQAttrList* attributes) override;
  void reset(ReaderState* state) override;

  SpanHandler& span() { return m_span; }

 private:
  SpanHandler m_span;
  // The empty character bag handed to the story at every paragraph, so that
  // character attributes 7, 41 and 42 never continue into a new paragraph.
  QAttrBag* m_emptyChars = nullptr;
};

}  // namespace vynimport
