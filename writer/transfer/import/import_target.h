#pragma once

// QImportTarget: the acceptor through which every element stream reaches a
// word-processing document. It knows no elements itself: it binds the
// readers of the document's import register, hands them its ImportContext,
// opens the story to write and installs the main reader's document handler
// under the acceptor frame's root. Formatting-only transfers run through a
// small handler tree of its own that returns the fragment's last paragraph
// and character properties.
//
// State: idle (importActive 0, storyTop -1) -> BeginImport -> active ->
// EndImport -> idle. EndImport returns to idle whatever the stream left open.

#include "writer/transfer/frame/acceptor_frame.h"
#include "writer/transfer/import/element_node.h"
#include "writer/transfer/import/style_sheet_handlers.h"

namespace vynimport {

// Where a formatting-only transfer puts its bags: [0] characters, [1]
// paragraphs. A slot is released only when this transfer stored it.
struct FormatResult {
  QAttrBag** record = nullptr;
  bool stored[2] = {false, false};
  void put(int slot, QAttrBag* bag);
};

class FormatBagHandler final : public ElementNode {
 public:
  enum class Kind { Paragraph, Span };
  FormatBagHandler(Kind kind, FormatResult* result) : m_kind(kind), m_result(result) {}
  HRESULT STDMETHODCALLTYPE Begin(DWORD id, IQAttrList* attributes) override;

 private:
  Kind m_kind;
  FormatResult* m_result;
};

class FormatDocumentHandler final : public ElementNode {
 public:
  HRESULT STDMETHODCALLTYPE End(DWORD id) override;
};

class QImportTarget final : public QAcceptorFrame, public IQImportTarget {
 public:
  // A target bound to the document's register readers, one reference; null
  // without memory.
  static QImportTarget* create(IQVynDocument* document);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE BeginDocument(LONG reserved) override;
  HRESULT STDMETHODCALLTYPE EndDocument(LONG failed) override;
  HRESULT STDMETHODCALLTYPE BeginImport(LONG flags, LONG position, QAttrBag** result) override;
  HRESULT STDMETHODCALLTYPE EndImport() override;

  ImportContext* context() { return &m_context; }
  ReaderState& formatState() { return m_formatState; }

 private:
  explicit QImportTarget(IQVynDocument* document);
  ~QImportTarget();
  void attachReaders();
  void resetFormatTree();

  LONG m_refs = 1;
  ImportContext m_context;
  ReaderState m_formatState;
  FormatResult m_result;
  FormatDocumentHandler m_formatDocument;
  PlainNode m_formatBody;
  FormatBagHandler m_formatParagraph{FormatBagHandler::Kind::Paragraph, &m_result};
  FormatBagHandler m_formatSpan{FormatBagHandler::Kind::Span, &m_result};
  StyleSheetHandlers m_formatStyles;
  LONG m_flags = 0;
};

}  // namespace vynimport
