#include <sys/stat.h>

#include <atomic>
#include <new>
#include <string>
#include <vector>

#include "platform/qzxml/qzxml.h"
#include "platform/qzxml/xml_text.h"
#include "platform/registry/atomic_file.h"

// A document owns its libxml2 tree; each element object holds a reference to
// its document, so the tree outlives every element handed out.

namespace {

// {8C1D2E3F-4A5B-4C6D-9E7F-0A1B2C3D4E7F}: asks a document of this module for itself.
constexpr IID kIidDocumentImpl = {0x8C1D2E3F, 0x4A5B, 0x4C6D, {0x9E, 0x7F, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x7F}};

BSTR bstrOf(const std::u16string& s) { return SysAllocStringLen(s.data(), static_cast<UINT>(s.size())); }

class Document;

class Element final : public IXDOMElement {
 public:
  Element(Document* document, xmlNodePtr node);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IXDOMElement) {
      *ppv = static_cast<IXDOMElement*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override {
    if (name == nullptr) return E_POINTER;
    *name = bstrOf(qzxml::fromXml(m_node->name));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetText(BSTR* text) override {
    if (text == nullptr) return E_POINTER;
    xmlChar* content = xmlNodeGetContent(m_node);
    *text = bstrOf(qzxml::fromXml(content));
    xmlFree(content);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetAttribute(LPCOLESTR name, BSTR* value) override {
    if (value == nullptr) return E_POINTER;
    *value = nullptr;
    if (name == nullptr) return E_INVALIDARG;
    xmlChar* text = xmlGetProp(m_node, qzxml::xmlText(qzxml::toXml(name)));
    if (text == nullptr) return S_FALSE;
    *value = bstrOf(qzxml::fromXml(text));
    xmlFree(text);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetAttributeCount(LONG* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    for (xmlAttrPtr a = m_node->properties; a != nullptr; a = a->next) ++*count;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetAttributeAt(LONG index, BSTR* name, BSTR* value) override {
    if (name != nullptr) *name = nullptr;
    if (value != nullptr) *value = nullptr;
    xmlAttrPtr a = m_node->properties;
    for (LONG i = 0; a != nullptr && i < index; ++i) a = a->next;
    if (index < 0 || a == nullptr) return E_INVALIDARG;
    if (name != nullptr) *name = bstrOf(qzxml::fromXml(a->name));
    if (value != nullptr) {
      xmlChar* text = xmlNodeListGetString(m_node->doc, a->children, 1);
      *value = bstrOf(qzxml::fromXml(text));
      xmlFree(text);
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetChildCount(LONG* count) override {
    if (count == nullptr) return E_POINTER;
    *count = static_cast<LONG>(children().size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetChild(LONG index, IXDOMElement** child) override;
  HRESULT STDMETHODCALLTYPE AppendChild(LPCOLESTR name, IXDOMElement** child) override;
  HRESULT STDMETHODCALLTYPE SetAttribute(LPCOLESTR name, LPCOLESTR value) override {
    if (name == nullptr || name[0] == 0) return E_INVALIDARG;
    xmlSetProp(m_node, qzxml::xmlText(qzxml::toXml(name)), qzxml::xmlText(qzxml::toXml(value)));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetText(LPCOLESTR text) override;

 private:
  ~Element() = default;

  // Element children, collected once and kept until the element changes.
  const std::vector<xmlNodePtr>& children() {
    if (!m_childrenKnown) {
      m_children.clear();
      for (xmlNodePtr n = m_node->children; n != nullptr; n = n->next)
        if (n->type == XML_ELEMENT_NODE) m_children.push_back(n);
      m_childrenKnown = true;
    }
    return m_children;
  }

  std::atomic<ULONG> m_refs{1};
  Document* m_document;
  xmlNodePtr m_node;
  std::vector<xmlNodePtr> m_children;
  bool m_childrenKnown = false;
};

class Document final : public IXDOMDocument {
 public:
  explicit Document(xmlDocPtr doc) : m_doc(doc) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == kIidDocumentImpl) {
      *ppv = this;  // no reference: the caller holds one already
      return S_OK;
    }
    if (riid == IID_IUnknown || riid == IID_IXDOMDocument) {
      *ppv = static_cast<IXDOMDocument*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG remaining = --m_refs;
    if (remaining == 0) delete this;
    return remaining;
  }

  HRESULT STDMETHODCALLTYPE GetDocumentElement(IXDOMElement** element) override {
    if (element == nullptr) return E_POINTER;
    *element = nullptr;
    xmlNodePtr root = xmlDocGetRootElement(m_doc);
    if (root == nullptr) return S_FALSE;
    *element = new (std::nothrow) Element(this, root);
    return *element != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE CreateDocumentElement(LPCOLESTR name, IXDOMElement** element) override {
    if (element != nullptr) *element = nullptr;
    if (name == nullptr || name[0] == 0) return E_INVALIDARG;
    xmlNodePtr root = xmlNewDocNode(m_doc, nullptr, qzxml::xmlText(qzxml::toXml(name)), nullptr);
    if (root == nullptr) return E_INVALIDARG;
    xmlNodePtr old = xmlDocSetRootElement(m_doc, root);
    if (old != nullptr) keepDetached(old);
    if (element == nullptr) return S_OK;
    *element = new (std::nothrow) Element(this, root);
    return *element != nullptr ? S_OK : E_OUTOFMEMORY;
  }

  xmlDocPtr doc() const { return m_doc; }
  // Keeps an unlinked subtree until the document goes: elements handed out
  // may still point into it.
  void keepDetached(xmlNodePtr node) { m_detached.push_back(node); }

 private:
  ~Document() {
    for (xmlNodePtr n : m_detached) xmlFreeNode(n);
    xmlFreeDoc(m_doc);
  }

  std::atomic<ULONG> m_refs{1};
  xmlDocPtr m_doc;
  std::vector<xmlNodePtr> m_detached;
};

Element::Element(Document* document, xmlNodePtr node) : m_document(document), m_node(node) { m_document->AddRef(); }

ULONG Element::Release() {
  ULONG remaining = --m_refs;
  if (remaining == 0) {
    Document* document = m_document;
    delete this;
    document->Release();
  }
  return remaining;
}

HRESULT Element::GetChild(LONG index, IXDOMElement** child) {
  if (child == nullptr) return E_POINTER;
  *child = nullptr;
  const auto& list = children();
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return E_INVALIDARG;
  *child = new (std::nothrow) Element(m_document, list[index]);
  return *child != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT Element::SetText(LPCOLESTR text) {
  // The old content is unlinked, not freed: elements of it may be held.
  for (xmlNodePtr child = m_node->children; child != nullptr;) {
    xmlNodePtr next = child->next;
    xmlUnlinkNode(child);
    m_document->keepDetached(child);
    child = next;
  }
  std::string utf8 = qzxml::toXml(text);
  if (!utf8.empty()) xmlAddChild(m_node, xmlNewDocTextLen(m_node->doc, qzxml::xmlText(utf8), static_cast<int>(utf8.size())));
  m_childrenKnown = false;
  return S_OK;
}

HRESULT Element::AppendChild(LPCOLESTR name, IXDOMElement** child) {
  if (child != nullptr) *child = nullptr;
  if (name == nullptr || name[0] == 0) return E_INVALIDARG;
  xmlNodePtr node = xmlNewChild(m_node, nullptr, qzxml::xmlText(qzxml::toXml(name)), nullptr);
  if (node == nullptr) return E_INVALIDARG;
  m_childrenKnown = false;
  if (child == nullptr) return S_OK;
  *child = new (std::nothrow) Element(m_document, node);
  return *child != nullptr ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

HRESULT _XDOMParseURL(LPCOLESTR url, IXDOMDocument** ppDocument) {
  if (ppDocument == nullptr) return E_POINTER;
  *ppDocument = nullptr;
  if (url == nullptr || url[0] == 0) return E_INVALIDARG;
  std::string path = qzxml::localPath(url);
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
  xmlDocPtr doc = qzxml::readDocument(path);
  if (doc == nullptr) return HRESULT_FROM_WIN32(13);  // ERROR_INVALID_DATA
  *ppDocument = new (std::nothrow) Document(doc);
  if (*ppDocument == nullptr) {
    xmlFreeDoc(doc);
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT _XDOMCreateDocument(IXDOMDocument** ppDocument) {
  if (ppDocument == nullptr) return E_POINTER;
  qzxml::initializeParser();
  xmlDocPtr doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  *ppDocument = doc != nullptr ? new (std::nothrow) Document(doc) : nullptr;
  if (*ppDocument == nullptr) {
    if (doc != nullptr) xmlFreeDoc(doc);
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT _XDOMSaveDocumentLocalFile(IXDOMDocument* pDocument, LPCOLESTR path) {
  if (pDocument == nullptr || path == nullptr || path[0] == 0) return E_INVALIDARG;
  void* self = nullptr;
  if (FAILED(pDocument->QueryInterface(kIidDocumentImpl, &self)) || self == nullptr) return E_INVALIDARG;
  std::string bytes = qzxml::serialize(static_cast<Document*>(self)->doc());
  if (!platform::writeFileAtomically(qzxml::localPath(path), bytes)) return E_ACCESSDENIED;
  return S_OK;
}
