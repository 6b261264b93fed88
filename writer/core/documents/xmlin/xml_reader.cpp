#include "writer/core/documents/xmlin/xml_reader.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlreader.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>
#include <new>
#include <string>

#include "foundation/file_stream.h"
#include "platform/base/codepage.h"
#include "platform/base/sync.h"
#include "platform/com/bstr.h"
#include "platform/storage/storage.h"
#include "writer/transfer/frame/attr_list.h"

namespace {

// The largest document read into memory.
constexpr size_t kMaxBytes = size_t{1} << 30;

std::string qualifiedName(const xmlNs* ns, const xmlChar* name) {
  std::string text;
  if (ns != nullptr && ns->prefix != nullptr) text.append(reinterpret_cast<const char*>(ns->prefix)).push_back(':');
  text.append(reinterpret_cast<const char*>(name));
  return text;
}

std::string nodeName(const xmlNode* node) { return qualifiedName(node->ns, node->name); }

std::string contentOf(const xmlNode* node) {
  xmlChar* content = xmlNodeGetContent(node);
  std::string text = content != nullptr ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  return text;
}

bool isBlank(std::string_view text) {
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  return true;
}

bool stops(HRESULT hr) { return hr == E_ABORT || hr == E_ACCESSDENIED; }

// The unit a run element stands for; 0 for "text:text" (its text), -1 for an
// element that is no run.
int runUnit(const std::string& name) {
  static const struct {
    const char* name;
    int unit;
  } kRuns[] = {{"text:text", 0},          {"text:tab", 0x09},          {"text:line-break", 0x0B},
               {"text:page-break", 0x0C}, {"text:para-break", 0x0D},   {"text:column-break", 0x0E},
               {"text:sect-break", 0x0F}, {"text:space", 0xA0}};
  for (const auto& run : kRuns)
    if (name == run.name) return run.unit;
  return -1;
}

const PropertyRecord* findProperty(std::span<const PropertyRecord> table, const std::string& name) {
  for (const PropertyRecord& record : table)
    if (name == record.name) return &record;
  return nullptr;
}

const ElementEntry* findChild(const ElementEntry* entry, const std::string& name) {
  for (const ElementEntry* child : entry->children)
    if (name == child->name) return child;
  return nullptr;
}

HRESULT addValue(QPlainAttrList* list, DWORD id, ValueWriter writer, std::string_view text) {
  VARIANT value;
  if (!ReadXmlValue(writer, text, list, &value)) return S_FALSE;
  HRESULT hr = list->add(id, &value);
  VariantClear(&value);
  return hr;
}

// The XML attributes of node that the table names, into list, in table
// order (so that a value read after its siblings can consult them); a name
// the table holds twice belongs to its first record.
HRESULT readAttributes(const xmlNode* node, std::span<const AttributeRecord> table, QPlainAttrList* list) {
  if (node->properties == nullptr || table.empty()) return S_OK;
  std::vector<std::pair<std::string, const xmlAttr*>> present;
  for (const xmlAttr* attribute = node->properties; attribute != nullptr; attribute = attribute->next)
    present.emplace_back(qualifiedName(attribute->ns, attribute->name), attribute);
  for (size_t i = 0; i < table.size(); ++i) {
    const AttributeRecord& record = table[i];
    auto match = std::find_if(present.begin(), present.end(), [&](const auto& p) { return p.first == record.name; });
    if (match == present.end()) continue;
    bool earlier = false;
    for (size_t j = 0; j < i && !earlier; ++j) earlier = std::strcmp(table[j].name, record.name) == 0;
    if (earlier) continue;
    xmlChar* text = xmlNodeListGetString(node->doc, match->second->children, 1);
    std::string value = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    HRESULT hr = addValue(list, record.id, record.writer, value);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

std::string attributeText(const xmlNode* node, const char* name) {
  for (const xmlAttr* attribute = node->properties; attribute != nullptr; attribute = attribute->next) {
    if (qualifiedName(attribute->ns, attribute->name) != name) continue;
    xmlChar* text = xmlNodeListGetString(node->doc, attribute->children, 1);
    std::string value = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    xmlFree(text);
    return value;
  }
  return {};
}

HRESULT readGroup(const xmlNode* node, const PropertyGroup* group, QPlainAttrList* list);

// One property element into list; S_FALSE when the name is no property.
HRESULT readProperty(const xmlNode* node, std::span<const PropertyRecord> table, QPlainAttrList* list) {
  const PropertyRecord* record = findProperty(table, nodeName(node));
  if (record == nullptr) return S_FALSE;
  if (record->group != nullptr) {
    QPlainAttrList* nested = QPlainAttrList::create();
    if (nested == nullptr) return E_OUTOFMEMORY;
    HRESULT hr = readGroup(node, record->group, nested);
    if (SUCCEEDED(hr) && nested->GetCount() > 0) hr = list->addList(record->id, nested);
    nested->Release();
    return FAILED(hr) ? hr : S_OK;
  }
  const std::string text =
      record->valueAttribute != nullptr ? attributeText(node, record->valueAttribute) : contentOf(node);
  HRESULT hr = addValue(list, record->id, record->writer, text);
  return FAILED(hr) ? hr : S_OK;
}

HRESULT readGroup(const xmlNode* node, const PropertyGroup* group, QPlainAttrList* list) {
  HRESULT hr = readAttributes(node, group->attributes, list);
  for (const xmlNode* child = node->children; child != nullptr && SUCCEEDED(hr); child = child->next)
    if (child->type == XML_ELEMENT_NODE) hr = readProperty(child, group->properties, list);
  return FAILED(hr) ? hr : S_OK;
}

class Walker {
 public:
  explicit Walker(IQAcceptor* acceptor) : m_acceptor(acceptor) {}

  // S_OK or S_FALSE (the element was refused and skipped) go on; E_ABORT and
  // E_ACCESSDENIED stop; other failures are the reader's own.
  HRESULT element(const xmlNode* node, const ElementEntry* entry) {
    HRESULT hr = m_acceptor->BeginElement(entry->id);
    if (stops(hr)) return hr;
    if (FAILED(hr)) return S_FALSE;
    QPlainAttrList* list = QPlainAttrList::create();
    if (list == nullptr) return E_OUTOFMEMORY;
    hr = readAttributes(node, entry->attributes, list);
    std::vector<const xmlNode*> children;
    for (const xmlNode* child = node->children; child != nullptr && SUCCEEDED(hr); child = child->next) {
      if (child->type != XML_ELEMENT_NODE) {
        children.push_back(child);
        continue;
      }
      const std::string name = nodeName(child);
      if (entry->propertyWrapper != nullptr && name == entry->propertyWrapper) {
        for (const xmlNode* inner = child->children; inner != nullptr && SUCCEEDED(hr); inner = inner->next)
          if (inner->type == XML_ELEMENT_NODE) hr = readProperty(inner, entry->properties, list);
        continue;
      }
      HRESULT property = readProperty(child, entry->properties, list);
      if (FAILED(property)) hr = property;
      if (property == S_FALSE) children.push_back(child);
    }
    if (FAILED(hr)) {
      list->Release();
      return hr;
    }
    hr = m_acceptor->SetAttributes(list);
    list->Release();
    if (stops(hr)) return hr;
    hr = content(children, entry);
    if (FAILED(hr)) return hr;
    hr = m_acceptor->EndElement(entry->id);
    return stops(hr) ? hr : S_OK;
  }

 private:
  HRESULT content(const std::vector<const xmlNode*>& children, const ElementEntry* entry) {
    std::u16string run;
    bool inRun = false;
    for (const xmlNode* child : children) {
      if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
        const std::string text = reinterpret_cast<const char*>(child->content != nullptr ? child->content
                                                                                          : BAD_CAST "");
        // Layout between elements, and content the reader cannot rebuild
        // (pictures, embedded objects), carry nothing.
        if (isBlank(text) || entry->content != nullptr) continue;
        HRESULT hr = flush(run, inRun, entry);
        if (FAILED(hr)) return hr;
        hr = text16(platform::fromUtf8(text));
        if (stops(hr)) return hr;
        continue;
      }
      if (child->type != XML_ELEMENT_NODE) continue;
      const std::string name = nodeName(child);
      const int unit = runUnit(name);
      if (unit >= 0 && (entry->id == kElementSpan || entry->findChild(kElementText) != nullptr)) {
        inRun = true;
        if (unit == 0) {
          run += platform::fromUtf8(contentOf(child));
        } else if (unit == 0xA0) {
          LONG count = 1;
          const std::string spaces = attributeText(child, "text:count");
          if (!spaces.empty()) count = std::atol(spaces.c_str());
          if (count < 1) count = 1;
          if (count > 0xFFFF) count = 0xFFFF;
          run.append(static_cast<size_t>(count), static_cast<char16_t>(0xA0));
        } else {
          run.push_back(static_cast<char16_t>(unit));
        }
        continue;
      }
      HRESULT hr = flush(run, inRun, entry);
      if (FAILED(hr)) return hr;
      const ElementEntry* childEntry = findChild(entry, name);
      if (childEntry == nullptr) continue;  // not admitted here: skipped
      hr = element(child, childEntry);
      if (FAILED(hr)) return hr;
    }
    return flush(run, inRun, entry);
  }

  // The run collected so far: a span's value, else a "text:text" element.
  HRESULT flush(std::u16string& run, bool& inRun, const ElementEntry* entry) {
    if (!inRun) return S_OK;
    inRun = false;
    std::u16string text;
    text.swap(run);
    if (entry->id == kElementSpan) {
      HRESULT hr = text16(text);
      return stops(hr) ? hr : S_OK;
    }
    HRESULT hr = m_acceptor->BeginElement(kElementText);
    if (stops(hr)) return hr;
    if (FAILED(hr)) return S_OK;
    QPlainAttrList* empty = QPlainAttrList::create();
    if (empty == nullptr) return E_OUTOFMEMORY;
    hr = m_acceptor->SetAttributes(empty);
    empty->Release();
    if (stops(hr)) return hr;
    hr = text16(text);
    if (stops(hr)) return hr;
    hr = m_acceptor->EndElement(kElementText);
    return stops(hr) ? hr : S_OK;
  }

  HRESULT text16(const std::u16string& text) {
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
    if (value.bstrVal == nullptr) return E_OUTOFMEMORY;
    HRESULT hr = m_acceptor->AddValue(&value);
    VariantClear(&value);
    return hr;
  }

  IQAcceptor* m_acceptor;
};

xmlDocPtr parse(const std::string& text) {
  if (text.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
  // No network, no entity expansion, no DTD loading; errors stay quiet.
  return xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                       XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
}

}  // namespace

HRESULT ReadMediumBytes(DWORD kind, void* data, std::string* bytes) {
  if (bytes == nullptr || data == nullptr) return E_INVALIDARG;
  bytes->clear();
  IStream* stream = nullptr;
  HRESULT hr = S_OK;
  if (kind == QMEDIUM_FILE_NAME) {
    hr = _XCreateStreamOnFile(static_cast<const WCHAR*>(data), STGM_READ, &stream);
    if (FAILED(hr)) return hr;
  } else if (kind == 4) {
    hr = static_cast<IUnknown*>(data)->QueryInterface(IID_IStream, reinterpret_cast<void**>(&stream));
    if (FAILED(hr)) return hr;
  } else {
    return E_FAIL;
  }
  char block[16384];
  for (;;) {
    ULONG got = 0;
    hr = stream->Read(block, sizeof block, &got);
    if (FAILED(hr)) break;
    bytes->append(block, got);
    if (bytes->size() > kMaxBytes) {
      hr = E_OUTOFMEMORY;
      break;
    }
    if (got < sizeof block) {
      hr = S_OK;
      break;
    }
  }
  stream->Release();
  return hr;
}

bool XmlRootIs(std::string_view text, const char* name) {
  if (text.size() > static_cast<size_t>(INT32_MAX)) return false;
  xmlTextReaderPtr reader = xmlReaderForMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                               XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (reader == nullptr) return false;
  bool found = false;
  while (xmlTextReaderRead(reader) == 1) {
    if (xmlTextReaderNodeType(reader) != XML_READER_TYPE_ELEMENT) continue;
    const xmlChar* qualified = xmlTextReaderConstName(reader);
    found = qualified != nullptr && std::strcmp(reinterpret_cast<const char*>(qualified), name) == 0;
    break;
  }
  xmlFreeTextReader(reader);
  return found;
}

HRESULT QXmlInReader::create(const ElementEntry* root, IQSource** source) {
  if (source == nullptr || root == nullptr) return E_INVALIDARG;
  *source = nullptr;
  auto* reader = new (std::nothrow) QXmlInReader(root);
  if (reader == nullptr) return E_OUTOFMEMORY;
  *source = static_cast<IQSource*>(reader);
  return S_OK;
}

HRESULT QXmlInReader::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IQSource) {
    *object = static_cast<IQSource*>(this);
  } else if (iid == IID_IQFilter) {
    *object = static_cast<IQFilter*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG QXmlInReader::AddRef() { return InterlockedIncrement(&m_refs); }

ULONG QXmlInReader::Release() {
  const LONG refs = InterlockedDecrement(&m_refs);
  if (refs == 0) delete this;
  return refs;
}

HRESULT QXmlInReader::Open(const QFilterMedium* medium) {
  if (medium == nullptr) return E_INVALIDARG;
  std::string bytes;
  HRESULT hr = ReadMediumBytes(medium->kind, medium->data, &bytes);
  if (FAILED(hr)) return hr;
  m_text.swap(bytes);
  m_opened = true;
  return S_OK;
}

HRESULT QXmlInReader::Transfer(IQAcceptor* acceptor) {
  if (acceptor == nullptr) return E_INVALIDARG;
  xmlDocPtr document = parse(m_text);
  if (document == nullptr) return E_FAIL;
  const xmlNode* root = xmlDocGetRootElement(document);
  if (root == nullptr || nodeName(root) != m_root->name) {
    xmlFreeDoc(document);
    return E_FAIL;
  }
  HRESULT hr = acceptor->BeginDocument(0);
  if (!stops(hr)) {
    Walker walker(acceptor);
    hr = walker.element(root, m_root);
    if (!stops(hr)) {
      HRESULT ended = acceptor->EndDocument(FAILED(hr) ? 1 : 0);
      if (SUCCEEDED(hr)) hr = ended;
    }
  }
  xmlFreeDoc(document);
  return hr == S_FALSE ? S_OK : hr;
}

HRESULT QXmlInReader::Close() {
  m_text.clear();
  m_text.shrink_to_fit();
  m_opened = false;
  return S_OK;
}
