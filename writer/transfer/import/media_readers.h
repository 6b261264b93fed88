#pragma once

// The document information ("office:meta" and its custom properties) and the
// media ("office:image" pictures, "office:oledata" embedded objects) of an
// imported document. Pictures attach to the list levels that wait for them;
// pictures and OLE storages stay in the id maps for the component readers.

#include "writer/transfer/import/element_node.h"

namespace vynimport {

class MetaHandler final : public ElementNode {
 public:
  HRESULT STDMETHODCALLTYPE Begin(DWORD id, IQAttrList* attributes) override;
};

class CustomMetaHandler final : public ElementNode {
 public:
  HRESULT STDMETHODCALLTYPE Begin(DWORD id, IQAttrList* attributes) override;
};

// The id and type carry over to a later element without them; both are
// cleared at every reset.
class ImageHandler final : public ElementNode {
 public:
  HRESULT STDMETHODCALLTYPE Begin(DWORD id, IQAttrList* attributes) override;
  HRESULT STDMETHODCALLTYPE AddValue(VARIANT* value) override;
  void reset(ReaderState* state) override;

 private:
  LONG m_id = -1;
  LONG m_type = 0;
};

// Each object's data is copied into a compound file over global memory that
// goes with the storage.
class OleDataHandler final : public ElementNode {
 public:
  HRESULT STDMETHODCALLTYPE Begin(DWORD id, IQAttrList* attributes) override;
  HRESULT STDMETHODCALLTYPE AddValue(VARIANT* value) override;
  void reset(ReaderState* state) override;

 private:
  LONG m_id = -1;
};

}  // namespace vynimport
