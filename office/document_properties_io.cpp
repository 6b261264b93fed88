// The exports of the document properties: making the collections, the
// built-in names by attribute id, and the load and save through the element
// stream's document-information element.

#include <new>
#include <vector>

#include "office/document_property_objects.h"
#include "platform/base/com_ptr.h"
#include "platform/com/bstr.h"
#include "writer/core.h"

namespace qmx {
namespace {

// The attribute list the saver builds on its own stack; it owns its values.
class TransientAttrList final : public IQAttrList {
 public:
  ~TransientAttrList() {
    for (Entry& entry : m_entries) VariantClear(&entry.value);
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOTIMPL; }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  ULONG STDMETHODCALLTYPE GetCount() override { return static_cast<ULONG>(m_entries.size()); }
  HRESULT STDMETHODCALLTYPE GetAt(ULONG index, LONG* id, VARIANT** value) override {
    if (index >= m_entries.size()) return QATTRLIST_E_INDEX;
    if (id != nullptr) *id = static_cast<LONG>(m_entries[index].id);
    if (value != nullptr) *value = &m_entries[index].value;
    return S_OK;
  }
  LONG STDMETHODCALLTYPE Find(DWORD id, VARIANT** value) override {
    for (size_t i = 0; i < m_entries.size(); ++i) {
      if (m_entries[i].id != id) continue;
      if (value != nullptr) *value = &m_entries[i].value;
      return static_cast<LONG>(i);
    }
    return -1;
  }
  // Takes over value.
  void add(DWORD id, const VARIANT& value) { m_entries.push_back({id, value}); }

 private:
  struct Entry {
    DWORD id;
    VARIANT value;
  };
  std::vector<Entry> m_entries;
};

// The document's collection under the service id, as the module's object.
DocumentPropertiesObject* collectionOf(IQVynDocument* document, REFIID service,
                                       platform::ComPtr<IUnknown>& holder) {
  if (document == nullptr) return nullptr;
  if (FAILED(document->QueryDocumentService(service, reinterpret_cast<void**>(holder.put()))) || !holder)
    return nullptr;
  void* object = nullptr;
  if (FAILED(holder->QueryInterface(kDocumentPropertiesObjectId, &object))) return nullptr;
  return static_cast<DocumentPropertiesObject*>(object);
}

// A loaded value: numbers, dates and strings as they are, a boolean as
// VARIANT_TRUE or 0; false for any other type.
bool convertLoaded(const VARIANT* from, VARIANT* to) {
  VariantInit(to);
  switch (from->vt) {
    case VT_I4:
    case VT_R8:
    case VT_DATE:
    case VT_BSTR:
      return SUCCEEDED(VariantCopy(to, from));
    case VT_BOOL:
      to->vt = VT_BOOL;
      to->boolVal = from->lVal != 0 ? VARIANT_TRUE : VARIANT_FALSE;
      return true;
    default:
      return false;
  }
}

// A stored value re-read by its property type for saving; VT_EMPTY for a
// type outside 1 to 5.
VARIANT savedValue(const VARIANT* stored) {
  VARIANT value;
  VariantInit(&value);
  switch (propertyTypeOf(stored->vt)) {
    case 1:
      value.vt = VT_I4;
      value.lVal = stored->lVal;
      break;
    case 2:
      value.vt = VT_BOOL;
      value.boolVal = stored->boolVal;
      break;
    case 3:
      value.vt = VT_DATE;
      value.date = stored->vt == VT_DATE ? stored->date : 0;
      break;
    case 4:
      value.vt = VT_BSTR;
      value.bstrVal = SysAllocString(stored->bstrVal != nullptr ? stored->bstrVal : u"");
      if (value.bstrVal == nullptr) {
        value.vt = VT_ERROR;
        value.scode = E_OUTOFMEMORY;
      }
      break;
    case 5:
      value.vt = VT_R8;
      value.dblVal = stored->dblVal;
      break;
    default:
      break;
  }
  return value;
}

void saveCustom(IQVynDocument* document, IQAcceptor* acceptor) {
  platform::ComPtr<IUnknown> holder;
  DocumentPropertiesObject* custom = collectionOf(document, IID_IQDocumentPropertiesInner, holder);
  if (custom == nullptr || custom->entries().empty()) return;
  if (FAILED(acceptor->BeginElement(QELEMENT_CUSTOM_PROPERTIES))) return;
  for (const DocumentPropertiesObject::Entry& entry : custom->entries()) {
    if (FAILED(acceptor->BeginElement(QELEMENT_CUSTOM_PROPERTY))) break;
    TransientAttrList list;
    VARIANT name;
    VariantInit(&name);
    name.vt = VT_BSTR;
    name.bstrVal = SysAllocStringLen(entry.name.data(), static_cast<UINT>(entry.name.size()));
    list.add(QATTR_CUSTOM_PROPERTY_NAME, name);
    list.add(QATTR_CUSTOM_PROPERTY_VALUE, savedValue(entry.value.get()));
    acceptor->SetAttributes(&list);
    acceptor->EndElement(QELEMENT_CUSTOM_PROPERTY);
  }
  acceptor->EndElement(QELEMENT_CUSTOM_PROPERTIES);
}

}  // namespace
}  // namespace qmx

using namespace qmx;

HRESULT _qmx_CreateDocumentproperties(IDispatch* parent, IQVynApplication* application, BOOL builtIn,
                                      qmxlib::DocumentProperties** properties) {
  if (properties == nullptr) return E_INVALIDARG;
  *properties = nullptr;
  try {
    *properties = new DocumentPropertiesObject(parent, application, builtIn != 0);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

const WCHAR* _qmx_GetBuildinDocumentpropertyName(DWORD attributeId) {
  for (const BuiltinProperty& row : kBuiltinProperties)
    if (row.attributeId == attributeId) return row.name;
  return nullptr;
}

HRESULT _qmx_LoadBuildinDocumentproperties(IQVynDocument* document, IQAttrList* attributes) {
  platform::ComPtr<IUnknown> holder;
  DocumentPropertiesObject* builtIn = collectionOf(document, IID_IQDocumentPropertiesInner2, holder);
  if (builtIn == nullptr) return S_FALSE;
  if (attributes == nullptr) return S_OK;
  const ULONG count = attributes->GetCount();
  for (ULONG i = 0; i < count; ++i) {
    LONG id = 0;
    VARIANT* value = nullptr;
    if (FAILED(attributes->GetAt(i, &id, &value)) || value == nullptr) continue;
    const WCHAR* name = _qmx_GetBuildinDocumentpropertyName(static_cast<DWORD>(id));
    // The program names itself; the template a file names is loaded although
    // automation may not change it, so that saving keeps it.
    if (name == nullptr || std::u16string(name) == u"Application name") continue;
    const int index = builtIn->find(name);
    VARIANT converted;
    if (index < 0 || !convertLoaded(value, &converted)) continue;
    VARIANT* stored = builtIn->entries()[static_cast<size_t>(index)].value.get();
    VariantClear(stored);
    *stored = converted;
  }
  return S_OK;
}

HRESULT _qmx_LoadCustomDocumentproperties(IQVynDocument* document, IQAttrList* attributes) {
  platform::ComPtr<IUnknown> holder;
  DocumentPropertiesObject* custom = collectionOf(document, IID_IQDocumentPropertiesInner, holder);
  if (custom == nullptr) return S_FALSE;
  VARIANT* name = nullptr;
  VARIANT* value = nullptr;
  if (attributes == nullptr || attributes->Find(QATTR_CUSTOM_PROPERTY_NAME, &name) < 0 || name == nullptr ||
      name->vt != VT_BSTR || attributes->Find(QATTR_CUSTOM_PROPERTY_VALUE, &value) < 0 || value == nullptr)
    return S_OK;
  VARIANT converted;
  if (!convertLoaded(value, &converted)) return S_OK;
  VARIANT empty;
  VariantInit(&empty);
  IDispatch* property = nullptr;
  custom->Add(name->bstrVal, VARIANT_FALSE, empty, converted, empty, &property);
  if (property != nullptr) property->Release();
  VariantClear(&converted);
  return S_OK;
}

HRESULT _qmx_SaveDocumentproperties(IQVynDocument* document, IQAcceptor* acceptor) {
  if (acceptor == nullptr) return E_INVALIDARG;
  platform::ComPtr<IUnknown> holder;
  DocumentPropertiesObject* builtIn = collectionOf(document, IID_IQDocumentPropertiesInner2, holder);
  if (builtIn == nullptr || builtIn->entries().empty()) return S_FALSE;
  HRESULT hr = acceptor->BeginElement(QELEMENT_DOCUMENT_INFO);
  if (FAILED(hr)) return hr;
  {
    TransientAttrList list;
    for (const DocumentPropertiesObject::Entry& entry : builtIn->entries()) {
      const BuiltinProperty* row = findBuiltin(entry.name);
      if (row == nullptr) continue;
      VARIANT value = savedValue(entry.value.get());
      if (value.vt == VT_EMPTY) continue;
      list.add(row->attributeId, value);
    }
    acceptor->SetAttributes(&list);
  }
  saveCustom(document, acceptor);
  return acceptor->EndElement(QELEMENT_DOCUMENT_INFO);
}
