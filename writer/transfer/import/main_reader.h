#pragma once

// QMainReader: the element reader that this library puts into slot 0 of every
// import register. It answers the document's structure and formatted text
// (document, body, sections with headers and footers, paragraphs, spans,
// settings, the style sheet, document information, media) and hands every
// element of a component (notes, annotations, bookmarks, symbols, text
// frames, tables, drawing objects, fields) to that component's reader in the
// register.
//
// Its handlers are a tree fixed at construction and live as long as the
// reader. Its lookup object resolves the stream's ids for the component
// readers while the reader lives; the reader invalidates it at Reset and at
// destruction, after which it answers E_FAIL.

#include <memory>

#include "writer/transfer/import/reader_state.h"

namespace vynimport {

class ImportLookup;

class QMainReader final : public IQImportReader {
 public:
  // A new reader with one reference; null when memory runs out.
  static QMainReader* create();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE Attach(ImportContext* context) override;
  HRESULT STDMETHODCALLTYPE Reset() override;
  HRESULT STDMETHODCALLTYPE BeginDocument(LONG flags) override;
  IQElementHandler* STDMETHODCALLTYPE GetElementHandler(DWORD id) override;
  HRESULT STDMETHODCALLTYPE QueryService(REFIID iid, void** object) override;
  HRESULT STDMETHODCALLTYPE EndDocument() override;

  ReaderState& state() { return m_state; }

 private:
  struct Tree;
  QMainReader();
  ~QMainReader();
  void dropLookup();

  LONG m_refs = 1;
  ReaderState m_state;
  std::unique_ptr<Tree> m_tree;
  ImportLookup* m_lookup = nullptr;
};

}  // namespace vynimport
