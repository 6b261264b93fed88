#pragma once

// The document settings ("text:settings"), section ("text:sect") and header
// and footer handlers of the main reader.
//
// Settings go to the document's attribute set. A section element first
// returns the section at the write position to the default page setup, then
// applies what the stream says. Each header or footer element replaces that
// section's header or footer of its kind and writes its paragraphs into it,
// through story 2 opened at the header's start.

#include "writer/transfer/import/paragraph_readers.h"

struct IQVynHeaderFooterSet;
struct IQVynStory;

namespace vynimport {

class SettingsHandler final : public ElementNode {
 public:
  HRESULT STDMETHODCALLTYPE Begin(DWORD id, IQAttrList* attributes) override;
};

class HeaderFooterHandler final : public ElementNode {
 public:
  explicit HeaderFooterHandler(LONG kind);
  ~HeaderFooterHandler();
  HRESULT STDMETHODCALLTYPE Begin(DWORD id, IQAttrList* attributes) override;
  HRESULT STDMETHODCALLTYPE End(DWORD id) override;
  void reset(ReaderState* state) override;

 private:
  void drop();

  LONG m_kind;
  ParagraphHandler m_paragraph;
  IQVynHeaderFooterSet* m_set = nullptr;  // the section's header and footer set, one reference
  IQVynStory* m_story = nullptr;          // the header or footer story, one reference
  bool m_pushed = false;          // story 2 was pushed by this element
};

class SectionHandler final : public ElementNode {
 public:
  SectionHandler();
  HRESULT STDMETHODCALLTYPE Begin(DWORD id, IQAttrList* attributes) override;
  void reset(ReaderState* state) override;

 private:
  HeaderFooterHandler m_headers[6] = {HeaderFooterHandler(0), HeaderFooterHandler(1), HeaderFooterHandler(2),
                                      HeaderFooterHandler(3), HeaderFooterHandler(4), HeaderFooterHandler(5)};
};

// The text area of a section bag (values along its parent chain, then the
// set's defaults): page size minus margins, the gutter added to the margin
// its position names.
void GetTextAreaSize(QAttrBag* bag, LONG* width, LONG* height, LONG* textFlow);
// Shares the text area among evenly spaced columns when the record asks for
// it (evenly spaced, column 0 without a width). The count is clamped to 1 to
// 45.
void SplitEvenColumns(QAttrBag** bag);

}  // namespace vynimport
