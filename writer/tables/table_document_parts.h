#pragma once

// What the tables library attaches to every opened document besides its
// element reader: the table element writer in the export register, the span
// handler in the document's edit-handler chain and the text-change hook in
// its component notifier. Each is a counted object that its list keeps.
//
// The three hold the document without a reference (the document owns the
// lists that hold them); the span handler keeps the text stream with one.

#include "transfer/word_export.h"
#include "writer/core.h"
#include "writer/tables/counted_object.h"

namespace vyntables {

// Writes a document's tables back as table, row, cell and diagonal elements.
// TODO: the element export itself; until it lands the writer registers for
// no object kind, so the export source writes table paragraphs as ordinary
// text and nothing of their text is lost.
class QTableElementWriter final : public CountedObject<IQExportWriter> {
 public:
  static QTableElementWriter* create() { return new QTableElementWriter(); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  HRESULT STDMETHODCALLTYPE Attach(DWORD flags, IQExportContext* context) override;
  HRESULT STDMETHODCALLTYPE SetRanges(ULONG count, const QExportSpan* spans) override;
  HRESULT STDMETHODCALLTYPE Write(ULONG count, const QExportSpan* spans, IQAcceptor* acceptor) override;
  HRESULT STDMETHODCALLTYPE Detach() override;

  IQExportContext* context() const { return m_context; }

 private:
  QTableElementWriter() = default;
  ~QTableElementWriter() override;
  IQExportContext* m_context = nullptr;  // one reference between Attach and Detach
};

// Consulted by the core before it edits a span of text.
// TODO: widening spans to whole cells and rows and refusing cuts through a
// table's structure; until then every span passes unchanged.
class QTableSpanHandler final : public CountedObject<IQVynEditHandler> {
 public:
  static QTableSpanHandler* create() { return new QTableSpanHandler(); }
  // Takes the document's text stream; E_UNEXPECTED when it has none.
  HRESULT Initialize(IQVynDocument* document);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  LONG STDMETHODCALLTYPE Filter(const TxSpan* in, TxSpan* out, DWORD flags) override;
  LONG STDMETHODCALLTYPE Ask(LONG value) override;

  IQVynDocument* document() const { return m_document; }
  IQTextStream* stream() const { return m_stream; }

 private:
  QTableSpanHandler() = default;
  ~QTableSpanHandler() override;
  IQTextStream* m_stream = nullptr;  // one reference
  IQVynDocument* m_document = nullptr;
};

// Told about insertions, deletions and paragraph property changes.
// TODO: having the derived data of a whole table brought up to date after
// an edit inside it; until then each notification answers S_OK.
class QTableTextChangeHook final : public CountedObject<IQVynComponentListener> {
 public:
  static QTableTextChangeHook* create() { return new QTableTextChangeHook(); }
  void setDocument(IQVynDocument* document) { m_document = document; }
  IQVynDocument* document() const { return m_document; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  HRESULT STDMETHODCALLTYPE Notify3(ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify4(ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify5(ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify6(ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify7(ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify8(ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify9(ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify10(GCP, CCP, DWORD, QAttrBag*, QAttrBag*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify11(GCP, CCP, DWORD, QAttrBag*, QAttrBag*) override { return S_OK; }

 private:
  QTableTextChangeHook() = default;
  IQVynDocument* m_document = nullptr;
};

// Registers the writer, one span handler and one hook with the document.
// A document without an export register gets no writer; a missing handler
// chain or notifier, or a refused registration, is returned.
HRESULT AttachDocumentParts(IQVynDocument* document);

}  // namespace vyntables
