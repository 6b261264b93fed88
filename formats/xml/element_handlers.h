#pragma once

// The element handlers of the XML writer: one per open element, writing that
// element's markup from its vocabulary entry. Handlers share the writer's
// buffer, value text and context by plain pointers; the writer outlives them.
//
// Kinds: the generic handler; the root handler, whose start tag carries the
// namespace declarations instead of attributes; the custom-meta handler,
// which adds the value's type in front of the value; and the text-run
// handler of "text:text", which splits its text at tabs, breaks and no-break
// spaces into runs and empty elements.

#include <string_view>
#include <vector>

#include "formats/xml/vocabulary.h"

class OutputBuffer;
class ValueText;

struct WriterParts {
  OutputBuffer* out;
  ValueText* text;
  WriterContext* context;
  // Attribute names already in the start tag being written.
  std::vector<const char*>* written;
};

class XmlElementHandler : public IQElementHandler {
 public:
  // A handler of the kind the entry's id calls for, with one reference;
  // null when memory is exhausted.
  static XmlElementHandler* create(const ElementEntry* entry, const WriterParts& parts);
  // The root's handler, whose start tag carries the namespace declarations.
  static XmlElementHandler* createRoot(const ElementEntry* entry, const WriterParts& parts,
                                       std::string_view namespaces);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE Begin(DWORD id, IQAttrList* attributes) override;
  HRESULT STDMETHODCALLTYPE AddValue(VARIANT* value) override;
  HRESULT STDMETHODCALLTYPE End(DWORD id) override;
  HRESULT STDMETHODCALLTYPE GetChild(DWORD id, IQElementHandler** child) override;

 protected:
  XmlElementHandler(const ElementEntry* entry, const WriterParts& parts);
  virtual ~XmlElementHandler();

  const ElementEntry* m_entry;
  WriterParts m_parts;

 private:
  LONG m_refs = 1;
};

// The number of writers and handlers alive in this module.
LONG XmlOutLiveObjects();
void XmlOutObjectCreated();
void XmlOutObjectDestroyed();
