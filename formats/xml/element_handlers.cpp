#include "formats/xml/element_handlers.h"

#include <cstring>
#include <new>

#include "formats/xml/output_buffer.h"
#include "formats/xml/value_text.h"
#include "formats/xml/value_writers.h"
#include "platform/base/sync.h"
#include "writer/transfer/frame/attr_list.h"

namespace {

LONG g_liveObjects = 0;

// ---- Markup of start tags, attributes and property elements ----------------

void openTag(OutputBuffer* out, const char* name) {
  out->closeStartTag();
  out->PutChar('<');
  out->Write(name);
  out->startTagOpen = true;
}

void closeTag(OutputBuffer* out, const char* name) {
  if (out->startTagOpen) {
    out->Write("/>");
    out->startTagOpen = false;
    return;
  }
  out->Write("</");
  out->Write(name);
  out->PutChar('>');
}

void writeAttribute(OutputBuffer* out, const char* name, std::string_view value) {
  out->PutChar(' ');
  out->Write(name);
  out->Write("=\"");
  out->WriteEscaped(value);
  out->PutChar('"');
}

IQAttrList* nestedList(const VARIANT* value) {
  if (value->vt == VT_QATTRLIST) return QAttrListOfValue(value);
  IQAttrList* list = nullptr;
  if (value->vt == VT_UNKNOWN && value->punkVal != nullptr &&
      SUCCEEDED(value->punkVal->QueryInterface(IID_IQAttrList, reinterpret_cast<void**>(&list)))) {
    list->Release();  // the value keeps the object alive
    return list;
  }
  return nullptr;
}

// Calls visit(value) for every entry of the list with the id, in list order,
// until it answers false.
template <typename Visit>
void forEachEntry(IQAttrList* list, DWORD id, Visit visit) {
  const ULONG count = list->GetCount();
  for (ULONG i = 0; i < count; ++i) {
    LONG entryId = 0;
    VARIANT* value = nullptr;
    if (FAILED(list->GetAt(i, &entryId, &value)) || value == nullptr) continue;
    if (static_cast<DWORD>(entryId) == id && !visit(value)) return;
  }
}

class TagWriter {
 public:
  explicit TagWriter(const WriterParts& parts) : m_parts(parts) {}

  // The attributes of the start tag being written, from list. An attribute
  // name is written once per tag: the first record and entry win.
  void attributes(std::span<const AttributeRecord> table, IQAttrList* list) {
    m_parts.context->list = list;
    std::vector<const char*>& written = *m_parts.written;
    written.clear();
    for (const AttributeRecord& record : table) {
      forEachEntry(list, record.id, [&](const VARIANT* value) {
        if (alreadyWritten(record.name)) return false;
        ValueWriter writer = record.writer != nullptr ? record.writer : VariantValue;
        if (FAILED(writer(m_parts.context, value, m_parts.text))) return true;
        writeAttribute(m_parts.out, record.name, m_parts.text->view());
        written.push_back(record.name);
        return true;
      });
    }
  }

  void properties(std::span<const PropertyRecord> table, IQAttrList* list) {
    for (const PropertyRecord& record : table) {
      if (record.group != nullptr)
        structured(record, list);
      else
        simple(record, list);
    }
  }

 private:
  bool alreadyWritten(const char* name) const {
    for (const char* done : *m_parts.written)
      if (done == name || std::strcmp(done, name) == 0) return true;
    return false;
  }

  void structured(const PropertyRecord& record, IQAttrList* list) {
    forEachEntry(list, record.id, [&](const VARIANT* value) {
      IQAttrList* nested = nestedList(value);
      if (nested == nullptr || nested->GetCount() == 0) return true;
      openTag(m_parts.out, record.name);
      attributes(record.group->attributes, nested);
      properties(record.group->properties, nested);
      closeTag(m_parts.out, record.name);
      return true;
    });
    m_parts.context->list = list;
  }

  void simple(const PropertyRecord& record, IQAttrList* list) {
    m_parts.context->list = list;
    forEachEntry(list, record.id, [&](const VARIANT* value) {
      ValueWriter writer = record.writer != nullptr ? record.writer : VariantValue;
      if (FAILED(writer(m_parts.context, value, m_parts.text))) return false;
      OutputBuffer* out = m_parts.out;
      openTag(out, record.name);
      if (record.valueAttribute != nullptr) {
        writeAttribute(out, record.valueAttribute, m_parts.text->view());
        out->Write("/>");
        out->startTagOpen = false;
      } else {
        out->closeStartTag();
        out->WriteEscaped(m_parts.text->view());
        closeTag(out, record.name);
      }
      return true;
    });
  }

  const WriterParts& m_parts;
};

// Converts the value's text with the content transcoder; false when the
// value holds no text.
bool contentText(const WriterParts& parts, const VARIANT* value, std::string& utf8) {
  if (value == nullptr || value->vt != VT_BSTR) return false;
  utf8.clear();
  if (value->bstrVal != nullptr)
    AppendUtf8(parts.context->contentTranscoder, value->bstrVal, SysStringLen(value->bstrVal), utf8);
  return true;
}

// ---- Handler kinds ----------------------------------------------------------

class XmlRootHandler final : public XmlElementHandler {
 public:
  XmlRootHandler(const ElementEntry* entry, const WriterParts& parts, std::string_view namespaces)
      : XmlElementHandler(entry, parts), m_namespaces(namespaces) {}

  // The root's attributes and properties are not written.
  HRESULT STDMETHODCALLTYPE Begin(DWORD, IQAttrList*) override {
    openTag(m_parts.out, m_entry->name);
    m_parts.out->Write(m_namespaces);
    return S_OK;
  }

 private:
  std::string m_namespaces;
};

class XmlCustomMetaHandler final : public XmlElementHandler {
 public:
  using XmlElementHandler::XmlElementHandler;

  // Puts the value's VARIANT type in front of the value, so that the
  // document says how to read the value back.
  HRESULT STDMETHODCALLTYPE Begin(DWORD id, IQAttrList* attributes) override {
    QPlainAttrList* copy = QPlainAttrList::create();
    if (copy == nullptr) return XmlElementHandler::Begin(id, attributes);
    const ULONG count = attributes->GetCount();
    for (ULONG i = 0; i < count; ++i) {
      LONG entryId = 0;
      VARIANT* value = nullptr;
      if (FAILED(attributes->GetAt(i, &entryId, &value)) || value == nullptr) continue;
      if (static_cast<DWORD>(entryId) == kAttributeCustomMetaValue) copy->addLong(kAttributeCustomMetaType, value->vt);
      copy->add(static_cast<DWORD>(entryId), value);
    }
    HRESULT hr = XmlElementHandler::Begin(id, copy);
    copy->Release();
    return hr;
  }
};

class XmlTextRunHandler final : public XmlElementHandler {
 public:
  using XmlElementHandler::XmlElementHandler;

  HRESULT STDMETHODCALLTYPE Begin(DWORD, IQAttrList*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE End(DWORD) override { return S_OK; }

  // Runs of plain text become "text:text" elements; tabs, breaks and runs of
  // no-break spaces become empty elements between them.
  HRESULT STDMETHODCALLTYPE AddValue(VARIANT* value) override {
    if (value == nullptr || value->vt != VT_BSTR || value->bstrVal == nullptr) return S_OK;
    const WCHAR* text = value->bstrVal;
    const size_t length = SysStringLen(value->bstrVal);
    OutputBuffer* out = m_parts.out;
    size_t runStart = 0;
    for (size_t i = 0; i <= length; ++i) {
      const char* special = i < length ? specialName(text[i]) : nullptr;
      if (i < length && special == nullptr) continue;
      if (i > runStart) writeRun(text + runStart, i - runStart);
      if (i == length) break;
      out->closeStartTag();
      if (text[i] == 0x00A0) {
        size_t spaces = 1;
        while (i + spaces < length && text[i + spaces] == 0x00A0) ++spaces;
        char count[24];
        int digits = std::snprintf(count, sizeof count, "%zu", spaces);
        out->Write("<text:space text:count=\"");
        out->WriteBytes(count, digits);
        out->Write("\"/>");
        i += spaces - 1;
      } else {
        out->PutChar('<');
        out->Write(special);
        out->Write("/>");
      }
      runStart = i + 1;
    }
    return S_OK;
  }

 private:
  static const char* specialName(WCHAR unit) {
    switch (unit) {
      case 0x0009:
        return "text:tab";
      case 0x000B:
        return "text:line-break";
      case 0x000C:
        return "text:page-break";
      case 0x000D:
        return "text:para-break";
      case 0x000E:
        return "text:column-break";
      case 0x000F:
        return "text:sect-break";
      case 0x00A0:
        return "text:space";
      default:
        return nullptr;
    }
  }

  void writeRun(const WCHAR* text, size_t n) {
    // The writer's value buffer is free while content is written.
    std::string& utf8 = m_parts.text->text();
    utf8.clear();
    AppendUtf8(m_parts.context->contentTranscoder, text, n, utf8);
    OutputBuffer* out = m_parts.out;
    out->closeStartTag();
    out->Write("<text:text>");
    out->WriteEscaped(utf8);
    out->Write("</text:text>");
  }
};

}  // namespace

LONG XmlOutLiveObjects() { return __atomic_load_n(&g_liveObjects, __ATOMIC_SEQ_CST); }
void XmlOutObjectCreated() { InterlockedIncrement(&g_liveObjects); }
void XmlOutObjectDestroyed() { InterlockedDecrement(&g_liveObjects); }

XmlElementHandler::XmlElementHandler(const ElementEntry* entry, const WriterParts& parts)
    : m_entry(entry), m_parts(parts) {
  XmlOutObjectCreated();
}

XmlElementHandler::~XmlElementHandler() { XmlOutObjectDestroyed(); }

XmlElementHandler* XmlElementHandler::create(const ElementEntry* entry, const WriterParts& parts) {
  switch (entry->id) {
    case kElementCustomMeta:
      return new (std::nothrow) XmlCustomMetaHandler(entry, parts);
    case kElementText:
      return new (std::nothrow) XmlTextRunHandler(entry, parts);
    default:
      return new (std::nothrow) XmlElementHandler(entry, parts);
  }
}

XmlElementHandler* XmlElementHandler::createRoot(const ElementEntry* entry, const WriterParts& parts,
                                                 std::string_view namespaces) {
  return new (std::nothrow) XmlRootHandler(entry, parts, namespaces);
}

HRESULT XmlElementHandler::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IQElementHandler) {
    *object = static_cast<IQElementHandler*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG XmlElementHandler::AddRef() { return InterlockedIncrement(&m_refs); }

ULONG XmlElementHandler::Release() {
  const LONG refs = InterlockedDecrement(&m_refs);
  if (refs == 0) delete this;
  return refs;
}

HRESULT XmlElementHandler::Begin(DWORD, IQAttrList* attributes) {
  OutputBuffer* out = m_parts.out;
  openTag(out, m_entry->name);
  TagWriter tag(m_parts);
  tag.attributes(m_entry->attributes, attributes);
  if (m_entry->propertyWrapper != nullptr) openTag(out, m_entry->propertyWrapper);
  tag.properties(m_entry->properties, attributes);
  if (m_entry->propertyWrapper != nullptr) closeTag(out, m_entry->propertyWrapper);
  m_parts.context->list = attributes;
  return S_OK;
}

HRESULT XmlElementHandler::AddValue(VARIANT* value) {
  if (m_entry->content != nullptr) {
    m_entry->content(m_parts.context, m_parts.out, value);
    return S_OK;
  }
  std::string& utf8 = m_parts.text->text();
  if (!contentText(m_parts, value, utf8)) return S_OK;
  m_parts.out->closeStartTag();
  m_parts.out->WriteEscaped(utf8);
  return S_OK;
}

HRESULT XmlElementHandler::End(DWORD) {
  closeTag(m_parts.out, m_entry->name);
  return S_OK;
}

HRESULT XmlElementHandler::GetChild(DWORD id, IQElementHandler** child) {
  if (child == nullptr) return E_INVALIDARG;
  *child = nullptr;
  const ElementEntry* entry = m_entry->findChild(id);
  if (entry == nullptr) return E_FAIL;
  XmlElementHandler* handler = create(entry, m_parts);
  if (handler == nullptr) return E_OUTOFMEMORY;
  *child = handler;
  return S_OK;
}
