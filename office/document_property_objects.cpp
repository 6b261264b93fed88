#include "office/document_property_objects.h"

#include <new>

#include "office/ascii_case.h"
#include "office/module.h"
#include "office/module_state.h"
#include "platform/base/com_ptr.h"
#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/error_info.h"
#include "platform/com/typeinfo.h"
#include "writer/core.h"

namespace qmx {

const BuiltinProperty kBuiltinProperties[30] = {
    {u"Title", 4, 0x0102000C},
    {u"Subject", 4, 0x0102000D},
    {u"Author", 4, 0x01020013},
    {u"Keywords", 4, 0x01020017},
    {u"Comments", 4, 0x0102000E},
    {u"Template", 4, 0x01020016},
    {u"Last author", 4, 0x01020014},
    {u"Revision number", 4, 0x01020010},
    {u"Application name", 4, 0x01020012},
    {u"Last print date", 3, 0x01020031},
    {u"Creation date", 3, 0x0102001D},
    {u"Last save time", 3, 0x0102001E},
    {u"Total editing time", 3, 0x01020011},
    {u"Number of pages", 1, 0x0102001F},
    {u"Number of words", 1, 0x01020020},
    {u"Number of characters", 1, 0x01020021},
    {u"Security", 1, 0x01020036},
    {u"Category", 4, 0x01020015},
    {u"Format", 4, 0x01020032},
    {u"Manager", 4, 0x0102001C},
    {u"Company", 4, 0x0102001B},
    {u"Number of bytes", 1, 0x01020024},
    {u"Number of lines", 1, 0x01020025},
    {u"Number of paragraphs", 1, 0x01020026},
    {u"Number of slides", 1, 0x01020028},
    {u"Number of notes", 1, 0x01020030},
    {u"Number of hidden Slides", 1, 0x01020029},
    {u"Number of multimedia clips", 1, 0x01020033},
    {u"Hyperlink base", 4, 0x01020037},
    {u"Number of characters (with spaces)", 1, 0x01020022},
};

namespace {

constexpr HRESULT kErrorMissing = static_cast<HRESULT>(0x800A03E8);
const char16_t kMissingMessage[] = u"集合要求对象不存在";
const char16_t kDescription[] = u"VYN V6 API Object";
// VT_FILETIME, a property-set type that reads as a date.
constexpr VARTYPE kFileTimeType = 64;
const char16_t kApplicationName[] = u"Application name";
const char16_t kTemplate[] = u"Template";
const char16_t kOwnApplication[] = u"VYN Office";

std::u16string textOf(BSTR text) { return text != nullptr ? std::u16string(text, SysStringLen(text)) : u""; }

// The zero value of a property type.
void zeroOf(LONG code, VARIANT* value) {
  VariantClear(value);
  value->vt = variantTypeOf(code);
  value->llVal = 0;
}

// The type information of a class's dispinterface from the shared library.
HRESULT typeInfoOf(REFIID iid, LCID lcid, ITypeInfo** info) {
  if (info == nullptr) return E_INVALIDARG;
  *info = nullptr;
  platform::ComPtr<ITypeLib> library;
  HRESULT hr = GetModuleTypeLib(LIBID_QMX, QMX_TYPELIB_MAJOR, QMX_TYPELIB_MINOR, lcid, library.put());
  if (FAILED(hr)) return hr;
  return library->GetTypeInfoOfGuid(iid, info);
}

HRESULT idsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) {
  platform::ComPtr<ITypeInfo> info;
  HRESULT hr = typeInfoOf(iid, lcid, info.put());
  return FAILED(hr) ? hr : platform::dispatchGetIDsOfNames(info.get(), names, count, ids);
}

HRESULT invokeOn(REFIID iid, void* instance, DISPID id, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* excepInfo, UINT* argErr) {
  platform::ComPtr<ITypeInfo> info;
  HRESULT hr = typeInfoOf(iid, lcid, info.put());
  return FAILED(hr) ? hr : platform::dispatchInvoke(info.get(), instance, id, flags, params, result, excepInfo, argErr);
}

HRESULT automationApplication(IQVynApplication* application, IDispatch** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  return application != nullptr ? application->GetAutomationApplication(out) : E_NOTIMPL;
}

HRESULT parentOf(IDispatch* parent, IDispatch** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = parent;
  if (parent != nullptr) parent->AddRef();
  return S_OK;
}

HRESULT description(BSTR* out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = SysAllocString(kDescription);
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Copies a value; a string that cannot be copied leaves VT_ERROR holding
// E_OUTOFMEMORY in its place.
void copyValue(VARIANT* to, const VARIANT* from) {
  VariantInit(to);
  if (FAILED(VariantCopy(to, from))) {
    to->vt = VT_ERROR;
    to->scode = E_OUTOFMEMORY;
  }
}

}  // namespace

const BuiltinProperty* findBuiltin(const std::u16string& name) {
  for (const BuiltinProperty& row : kBuiltinProperties)
    if (name == row.name) return &row;
  return nullptr;
}

LONG propertyTypeOf(VARTYPE type) {
  switch (type) {
    case VT_I4:
      return 1;
    case VT_BOOL:
      return 2;
    case VT_DATE:
    case kFileTimeType:
      return 3;
    case VT_BSTR:
      return 4;
    case VT_R8:
      return 5;
    default:
      return -1;
  }
}

VARTYPE variantTypeOf(LONG code) {
  static const VARTYPE kTypes[] = {VT_EMPTY, VT_I4, VT_BOOL, VT_DATE, VT_BSTR, VT_R8};
  return code >= 1 && code <= 5 ? kTypes[code] : VT_EMPTY;
}

// ---- The collection -----------------------------------------------------------

DocumentPropertiesObject::DocumentPropertiesObject(IDispatch* parent, IQVynApplication* application, bool builtIn)
    : m_parent(parent), m_application(application), m_builtIn(builtIn) {
  objectCreated();
  if (!builtIn) return;
  m_entries.resize(30);
  for (size_t i = 0; i < 30; ++i) {
    m_entries[i].name = kBuiltinProperties[i].name;
    zeroOf(kBuiltinProperties[i].type, m_entries[i].value.get());
  }
  VARIANT* application_name = m_entries[8].value.get();
  application_name->bstrVal = SysAllocString(kOwnApplication);
}

DocumentPropertiesObject::~DocumentPropertiesObject() { objectDestroyed(); }

HRESULT DocumentPropertiesObject::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (iid == kDocumentPropertiesObjectId) {
    *object = this;  // the module's own access; no reference added
    return S_OK;
  }
  if (iid == IID_IUnknown || iid == IID_IDispatch || iid == qmxlib::IID_DocumentProperties ||
      iid == IID_IQDocumentPropertiesInner || iid == IID_IQDocumentPropertiesInner2) {
    *object = static_cast<qmxlib::DocumentProperties*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG DocumentPropertiesObject::AddRef() { return InterlockedIncrement(&m_refs); }

ULONG DocumentPropertiesObject::Release() {
  const LONG refs = InterlockedDecrement(&m_refs);
  if (refs == 0) delete this;
  return refs;
}

HRESULT DocumentPropertiesObject::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_INVALIDARG;
  *count = 1;
  return S_OK;
}

HRESULT DocumentPropertiesObject::GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) {
  if (index != 0) return DISP_E_BADINDEX;
  return typeInfoOf(qmxlib::IID_DocumentProperties, lcid, info);
}

HRESULT DocumentPropertiesObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) {
  return idsOfNames(qmxlib::IID_DocumentProperties, names, count, lcid, ids);
}

HRESULT DocumentPropertiesObject::Invoke(DISPID id, REFIID, LCID lcid, WORD flags, DISPPARAMS* params,
                                         VARIANT* result, EXCEPINFO* excepInfo, UINT* argErr) {
  return invokeOn(qmxlib::IID_DocumentProperties, static_cast<qmxlib::DocumentProperties*>(this), id, lcid, flags,
                  params, result, excepInfo, argErr);
}

HRESULT DocumentPropertiesObject::get_Application(IDispatch** application) {
  return automationApplication(m_application, application);
}

HRESULT DocumentPropertiesObject::get_Creator(LONG* creator) {
  if (creator == nullptr) return E_INVALIDARG;
  *creator = 0;
  return S_OK;
}

HRESULT DocumentPropertiesObject::get_Parent(IDispatch** parent) { return parentOf(m_parent, parent); }

HRESULT DocumentPropertiesObject::get_Description(BSTR* text) { return description(text); }

int DocumentPropertiesObject::find(const std::u16string& name) const {
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (asciiEqualIgnoringCase(m_entries[i].name, name)) return static_cast<int>(i);
  return -1;
}

HRESULT DocumentPropertiesObject::makeProperty(size_t index, IDispatch** property) {
  if (m_entries[index].name.empty()) return E_ACCESSDENIED;
  auto* made = new (std::nothrow) DocumentPropertyObject(this, m_entries[index].name);
  if (made == nullptr) return E_OUTOFMEMORY;
  *property = made;
  return S_OK;
}

HRESULT DocumentPropertiesObject::get_NewEnum_(IUnknown** enumerator) {
  if (enumerator == nullptr) return E_INVALIDARG;
  *enumerator = nullptr;
  std::vector<VARIANT> values;
  HRESULT hr = S_OK;
  for (size_t i = 0; i < m_entries.size() && SUCCEEDED(hr); ++i) {
    IDispatch* property = nullptr;
    hr = makeProperty(i, &property);
    if (FAILED(hr)) break;
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_DISPATCH;
    value.pdispVal = property;
    values.push_back(value);
  }
  IEnumVARIANT* made = nullptr;
  if (SUCCEEDED(hr)) hr = platform::createEnumVariant(values.data(), static_cast<ULONG>(values.size()), &made);
  for (VARIANT& value : values) VariantClear(&value);
  if (FAILED(hr)) return hr;
  *enumerator = made;
  return S_OK;
}

HRESULT DocumentPropertiesObject::get_Count(LONG* count) {
  if (count == nullptr) return E_INVALIDARG;
  *count = static_cast<LONG>(m_entries.size());
  return S_OK;
}

HRESULT DocumentPropertiesObject::get_Item(VARIANT index, IDispatch** property) {
  if (property == nullptr) return E_INVALIDARG;
  *property = nullptr;
  const bool byRef = (index.vt & VT_BYREF) != 0;
  const VARTYPE base = index.vt & 0x0FFF;
  int found = -1;
  if (base == VT_I4) {
    const LONG number = byRef ? (index.plVal != nullptr ? *index.plVal : 0) : index.lVal;
    if (number >= 1 && static_cast<size_t>(number) <= m_entries.size()) found = number - 1;
  } else if (base == VT_BSTR) {
    const BSTR name = byRef ? (index.pbstrVal != nullptr ? *index.pbstrVal : nullptr) : index.bstrVal;
    found = find(textOf(name));
  } else {
    return E_INVALIDARG;
  }
  if (found < 0) return platform::raiseError(kErrorMissing, kMissingMessage, nullptr, 1000);
  return makeProperty(static_cast<size_t>(found), property);
}

HRESULT DocumentPropertiesObject::Add(BSTR name, VARIANT_BOOL, VARIANT, VARIANT value, VARIANT,
                                      IDispatch** property) {
  if (property != nullptr) *property = nullptr;
  if (m_builtIn) return S_FALSE;
  const std::u16string text = textOf(name);
  if (find(text) >= 0) return platform::raiseError(kErrorMissing, kMissingMessage, nullptr, 1000);
  Entry entry;
  entry.name = text;
  copyValue(entry.value.get(), &value);
  try {
    m_entries.push_back(std::move(entry));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  if (property == nullptr) return S_OK;
  return makeProperty(m_entries.size() - 1, property);
}

// ---- One property -------------------------------------------------------------

DocumentPropertyObject::DocumentPropertyObject(DocumentPropertiesObject* collection, std::u16string name)
    : m_collection(collection), m_name(std::move(name)), m_readOnly(m_name == kApplicationName || m_name == kTemplate) {
  // Held with a reference, so a property that outlives its document's
  // collection stays safe to call.
  m_collection->AddRef();
  objectCreated();
}

DocumentPropertyObject::~DocumentPropertyObject() {
  m_collection->Release();
  objectDestroyed();
}

HRESULT DocumentPropertyObject::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IDispatch || iid == qmxlib::IID_DocumentProperty) {
    *object = static_cast<qmxlib::DocumentProperty*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG DocumentPropertyObject::AddRef() { return InterlockedIncrement(&m_refs); }

ULONG DocumentPropertyObject::Release() {
  const LONG refs = InterlockedDecrement(&m_refs);
  if (refs == 0) delete this;
  return refs;
}

HRESULT DocumentPropertyObject::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_INVALIDARG;
  *count = 1;
  return S_OK;
}

HRESULT DocumentPropertyObject::GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) {
  if (index != 0) return DISP_E_BADINDEX;
  return typeInfoOf(qmxlib::IID_DocumentProperty, lcid, info);
}

HRESULT DocumentPropertyObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) {
  return idsOfNames(qmxlib::IID_DocumentProperty, names, count, lcid, ids);
}

HRESULT DocumentPropertyObject::Invoke(DISPID id, REFIID, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                       EXCEPINFO* excepInfo, UINT* argErr) {
  return invokeOn(qmxlib::IID_DocumentProperty, static_cast<qmxlib::DocumentProperty*>(this), id, lcid, flags,
                  params, result, excepInfo, argErr);
}

HRESULT DocumentPropertyObject::get_Application(IDispatch** application) {
  return automationApplication(m_collection->application(), application);
}

HRESULT DocumentPropertyObject::get_Creator(LONG* creator) {
  if (creator == nullptr) return E_INVALIDARG;
  *creator = 0;
  return S_OK;
}

HRESULT DocumentPropertyObject::get_Parent(IDispatch** parent) { return parentOf(m_collection->parent(), parent); }

HRESULT DocumentPropertyObject::get_Description(BSTR* text) { return description(text); }

DocumentPropertiesObject::Entry* DocumentPropertyObject::entry() {
  const int index = m_collection->find(m_name);
  return index >= 0 ? &m_collection->entries()[static_cast<size_t>(index)] : nullptr;
}

HRESULT DocumentPropertyObject::Delete() {
  if (m_collection->builtIn()) return S_FALSE;
  const int index = m_collection->find(m_name);
  if (index < 0) return E_INVALIDARG;
  auto& entries = m_collection->entries();
  entries.erase(entries.begin() + index);
  return S_OK;
}

HRESULT DocumentPropertyObject::get_Name(BSTR* name) {
  if (name == nullptr) return E_INVALIDARG;
  *name = SysAllocStringLen(m_name.data(), static_cast<UINT>(m_name.size()));
  return *name != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT DocumentPropertyObject::put_Name(BSTR name) {
  if (m_collection->builtIn()) return S_FALSE;
  DocumentPropertiesObject::Entry* own = entry();
  if (own == nullptr) return E_ACCESSDENIED;
  const std::u16string text = textOf(name);
  // Two entries of one name would leave the second unreachable by name.
  const int other = m_collection->find(text);
  if (other >= 0 && &m_collection->entries()[static_cast<size_t>(other)] != own)
    return platform::raiseError(kErrorMissing, kMissingMessage, nullptr, 1000);
  own->name = text;
  m_name = text;
  m_readOnly = m_name == kApplicationName || m_name == kTemplate;
  return S_OK;
}

HRESULT DocumentPropertyObject::get_Value(VARIANT* value) {
  if (value == nullptr) return E_INVALIDARG;
  DocumentPropertiesObject::Entry* own = entry();
  if (own == nullptr) return E_ACCESSDENIED;
  copyValue(value, own->value.get());
  return S_OK;
}

HRESULT DocumentPropertyObject::put_Value(VARIANT value) {
  if (m_readOnly) return S_FALSE;
  DocumentPropertiesObject::Entry* own = entry();
  if (own == nullptr) return E_ACCESSDENIED;
  if (own->value->vt == VT_EMPTY) {
    VARIANT probe;
    VariantInit(&probe);
    const HRESULT hr = VariantChangeType(&probe, &value, 0, VT_EMPTY);
    VariantClear(&probe);
    if (FAILED(hr)) return E_INVALIDARG;
  }
  VARIANT copy;
  copyValue(&copy, &value);
  VariantClear(own->value.get());
  *own->value.get() = copy;
  return S_OK;
}

HRESULT DocumentPropertyObject::get_Type(LONG* type) {
  if (type == nullptr) return E_INVALIDARG;
  VARIANT value;
  VariantInit(&value);
  if (FAILED(get_Value(&value))) return E_INVALIDARG;
  *type = propertyTypeOf(value.vt);
  VariantClear(&value);
  return S_OK;
}

HRESULT DocumentPropertyObject::put_Type(LONG type) {
  if (m_collection->builtIn()) return S_FALSE;
  DocumentPropertiesObject::Entry* own = entry();
  if (own == nullptr) return E_INVALIDARG;
  const VARTYPE wanted = variantTypeOf(type);
  VARIANT converted;
  VariantInit(&converted);
  if (own->value->vt == VT_EMPTY) {
    zeroOf(type, &converted);
  } else if (FAILED(VariantChangeType(&converted, own->value.get(), 0, wanted))) {
    return E_INVALIDARG;
  }
  VariantClear(own->value.get());
  *own->value.get() = converted;
  return S_OK;
}

}  // namespace qmx
