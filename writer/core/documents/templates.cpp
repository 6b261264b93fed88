#include "writer/core/documents/templates.h"

#include <strings.h>

#include <new>

#include "platform/com/bstr.h"
#include "platform/com/invoker.h"
#include "writer/core/document/document_filters.h"
#include "writer/core/document/document_init.h"
#include "writer/core/documents/file_converters.h"
#include "writer/model/formatting/api_object.h"
#include "writer/model/formatting/type_library.h"

namespace vyn::documents {

using document::QVynDocument;

namespace {

TypeInfoHolder& templateTypeInfo() {
  static TypeInfoHolder holder{&IID_Template};
  return holder;
}

TypeInfoHolder& templatesTypeInfo() {
  static TypeInfoHolder holder{&IID_Templates};
  return holder;
}

HRESULT textOut(const std::u16string& text, BSTR* out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT applicationAutomation(IQVynApp* application, IDispatch** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  return application != nullptr ? application->QueryAppAutomation(out) : E_FAIL;
}

}  // namespace

// ---- QApiTemplate --------------------------------------------------------------------

QApiTemplate* QApiTemplate::create() {
  auto* made = new (std::nothrow) QApiTemplate();
  if (made == nullptr) return nullptr;
  if (made->m_model == nullptr) {
    made->release();
    return nullptr;
  }
  return made;
}

QApiTemplate::QApiTemplate() : m_model(QVynDocument::create()) {}

QApiTemplate::~QApiTemplate() {
  terminate();
  if (m_model != nullptr) m_model->release();
}

ULONG QApiTemplate::release() {
  ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

HRESULT QApiTemplate::queryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (iid == IID_IDispatch || iid == IID_IUnknown || iid == IID_Template)
    *out = static_cast<::Template*>(&m_automation);
  else if (iid == IID_IQDocument)
    *out = static_cast<IQVynDocument*>(&m_main);
  else if (iid == IID_IQClassNameLookup)
    *out = static_cast<IQClassNameLookup*>(&m_lookup);
  if (*out == nullptr) return E_NOINTERFACE;
  addRef();
  return S_OK;
}

HRESULT QApiTemplate::createModel(IQVynApp* application) {
  if (application == nullptr) return E_INVALIDARG;
  m_application = application;
  return document::InitDocument(m_model, nullptr, application, nullptr);
}

HRESULT QApiTemplate::load(const OLECHAR* converter, const std::u16string& path, const std::u16string& builtinPath) {
  if (m_model == nullptr) return E_FAIL;
  HRESULT hr = m_model->filters.ImportDocumentFile(TRUE, nullptr, reinterpret_cast<const OLECHAR*>(builtinPath.c_str()));
  if (FAILED(hr)) return hr;
  if (FAILED(m_model->filters.ImportDocumentFile(TRUE, converter, reinterpret_cast<const OLECHAR*>(path.c_str()))))
    return document::VYN_E_TEMPLATE_FAILED;
  // What was read is the template as it stands on disk.
  m_model->setModified(false);
  return S_OK;
}

HRESULT QApiTemplate::terminate() {
  if (m_model == nullptr) return S_OK;
  return m_model->terminate();
}

void* QApiTemplate::Lookup::LookupClass(const char* className) {
  return className != nullptr && strcasecmp(className, kClassName) == 0 ? m_owner : nullptr;
}

HRESULT QApiTemplate::Main::GetAutomationDocument(IDispatch** automation) {
  if (automation == nullptr) return E_POINTER;
  *automation = m_owner->automation();
  m_owner->addRef();
  return S_OK;
}

HRESULT QApiTemplate::Main::QueryDocumentService(REFIID iid, void** service) {
  if (service == nullptr) return E_POINTER;
  *service = nullptr;
  if (m_owner->m_model == nullptr) return E_NOINTERFACE;
  return m_owner->m_model->queryDocumentService(iid, service);
}

HRESULT QApiTemplate::Main::GetTransactionTool(IQTransactionTool** tool) {
  if (tool != nullptr) *tool = nullptr;
  return E_NOTIMPL;
}

// ---- Template --------------------------------------------------------------------------

QApiTemplate::Automation::Automation(QApiTemplate* owner) : AutomationBase(templateTypeInfo()), m_owner(owner) {}

HRESULT QApiTemplate::Automation::get_Application(IDispatch** application) {
  return applicationAutomation(m_owner->m_application, application);
}

HRESULT QApiTemplate::Automation::get_Parent(IDispatch** parent) { return get_Application(parent); }

HRESULT QApiTemplate::Automation::get_Name(BSTR* name) { return textOut(m_owner->m_model->filters.title(), name); }

HRESULT QApiTemplate::Automation::get_FullName(BSTR* name) {
  const auto& filters = m_owner->m_model->filters;
  return textOut(filters.hasFile() ? filters.fullPath() : filters.title(), name);
}

HRESULT QApiTemplate::Automation::get_Path(BSTR* path) {
  const auto& filters = m_owner->m_model->filters;
  std::u16string folder;
  if (filters.hasFile()) {
    const std::u16string full = filters.fullPath();
    size_t cut = full.find_last_of(u"/\\");
    if (cut != std::u16string::npos) folder = full.substr(0, cut == 0 ? 1 : cut);
  }
  return textOut(folder, path);
}

HRESULT QApiTemplate::Automation::get_Saved(VARIANT_BOOL* saved) {
  if (saved == nullptr) return E_INVALIDARG;
  *saved = m_owner->m_model->modified() ? VARIANT_FALSE : VARIANT_TRUE;
  return S_OK;
}

HRESULT QApiTemplate::Automation::put_Saved(VARIANT_BOOL saved) {
  m_owner->m_model->setModified(saved == 0);
  return S_OK;
}

HRESULT QApiTemplate::Automation::get_Type(LONG* type) {
  if (type == nullptr) return E_POINTER;
  *type = m_owner->m_type;
  return S_OK;
}

HRESULT QApiTemplate::Automation::OpenAsDocument(IDispatch** document) {
  if (document != nullptr) *document = nullptr;
  return E_NOTIMPL;
}

HRESULT QApiTemplate::Automation::Save() {
  HRESULT hr = m_owner->m_model->filters.SaveDocumentFile(nullptr, nullptr);
  switch (static_cast<ULONG>(hr)) {
    case 0xFFF10002u:
    case 0xFFF10003u:
    case 0xFFF10004u:
    case 0xFFF10005u:
    case 0xFFF10008u:
      return E_ABORT;
    default:
      return hr;
  }
}

// ---- QApiTemplates ----------------------------------------------------------------------

QApiTemplates::QApiTemplates(IQVynApp* application)
    : AutomationBase(templatesTypeInfo()), m_application(application) {}

QApiTemplates* QApiTemplates::create(IQVynApp* application) {
  return new (std::nothrow) QApiTemplates(application);
}

ULONG QApiTemplates::Release() {
  ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

HRESULT QApiTemplates::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (iid == IID_IDispatch || iid == IID_IUnknown || iid == IID_Templates)
    *out = static_cast<::Templates*>(this);
  else if (iid == IID_IQClassNameLookup)
    *out = static_cast<IQClassNameLookup*>(&m_lookup);
  if (*out == nullptr) return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

void* QApiTemplates::Lookup::LookupClass(const char* className) {
  return className != nullptr && strcasecmp(className, kClassName) == 0 ? m_owner : nullptr;
}

QApiTemplate* QApiTemplates::item(LONG index) const {
  if (index < 1 || index > count()) return nullptr;
  return m_items[static_cast<size_t>(index - 1)];
}

void QApiTemplates::term() {
  std::vector<QApiTemplate*> items;
  items.swap(m_items);
  for (QApiTemplate* t : items) {
    t->terminate();
    t->release();
  }
}

HRESULT QApiTemplates::get_Application(IDispatch** application) {
  return applicationAutomation(m_application, application);
}

HRESULT QApiTemplates::get_Parent(IDispatch** parent) { return get_Application(parent); }

HRESULT QApiTemplates::get_Count(LONG* count) {
  if (count == nullptr) return E_INVALIDARG;
  *count = this->count();
  return S_OK;
}

HRESULT QApiTemplates::get__NewEnum(IUnknown** enumerator) {
  if (enumerator == nullptr) return E_INVALIDARG;
  *enumerator = nullptr;
  std::vector<IDispatch*> items;
  for (QApiTemplate* t : m_items) items.push_back(t->automation());
  IEnumVARIANT* made = nullptr;
  HRESULT hr = NewEnumOverItems(items.data(), static_cast<ULONG>(items.size()), &made);
  *enumerator = made;
  return hr;
}

HRESULT QApiTemplates::Item(VARIANT index, IDispatch** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  LONG at = 0;
  if (FAILED(ItemPosition(index, &at))) return E_FAIL;
  QApiTemplate* found = item(at);
  if (found == nullptr) return VYN_E_BADINDEX;
  *out = found->automation();
  found->addRef();
  return S_OK;
}

namespace {

platform::TypeDesc templateType() {
  using platform::method;
  using platform::param;
  using platform::propertyGet;
  using platform::propertyPut;
  using T = ::Template;
  platform::TypeDesc type = automationType(IID_Template, u"Template");
  type.members = {
      propertyGet<&T::get_Name>(u"Name", 0),
      propertyGet<&T::get_Path>(u"Path", 1),
      propertyGet<&T::get_Saved>(u"Saved", 2, {}, VT_BOOL),
      propertyPut<&T::put_Saved>(u"Saved", 2, {param(u"prop", VT_BOOL)}),
      propertyGet<&T::get_Type>(u"Type", 3),
      propertyGet<&T::get_FullName>(u"FullName", 4),
      method<&T::OpenAsDocument>(u"OpenAsDocument", 5),
      method<&T::Save>(u"Save", 6),
  };
  return type;
}

platform::TypeDesc templatesType() { return collectionType<::Templates>(IID_Templates, u"Templates"); }

const TypeRegistration g_registerTemplate(&templateType);
const TypeRegistration g_registerTemplates(&templatesType);

}  // namespace

}  // namespace vyn::documents
