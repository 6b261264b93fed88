// The Documents face of the documents collection and its class lookup.

#include <strings.h>

#include "platform/com/bstr.h"
#include "platform/com/invoker.h"
#include "writer/core/documents/documents.h"
#include "writer/model/formatting/type_library.h"
#include "writer/ranges.h"

namespace vyn::documents {

namespace {

TypeInfoHolder& documentsTypeInfo() {
  static TypeInfoHolder holder{&IID_Documents};
  return holder;
}

// The document's _Document face with a reference, or null.
HRESULT documentFace(QVynDocument* d, IDispatch** out) {
  *out = nullptr;
  if (d == nullptr) return E_FAIL;
  return d->queryInterface(IID__Document, reinterpret_cast<void**>(out));
}

}  // namespace

HRESULT QDocuments::queryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (iid == IID_Documents || iid == IID_IUnknown || iid == IID_IDispatch)
    *out = static_cast<::Documents*>(&m_automation);
  else if (iid == IID_IQClassNameLookup)
    *out = static_cast<IQClassNameLookup*>(&m_lookup);
  if (*out == nullptr) return E_NOINTERFACE;
  addRef();
  return S_OK;
}

QDocuments* QDocuments::of(IUnknown* face) {
  if (face == nullptr) return nullptr;
  IQClassNameLookup* lookup = nullptr;
  if (FAILED(face->QueryInterface(IID_IQClassNameLookup, reinterpret_cast<void**>(&lookup))) || lookup == nullptr)
    return nullptr;
  void* found = lookup->LookupClass(kClassName);
  lookup->Release();
  return static_cast<QDocuments*>(found);
}

void* QDocuments::Lookup::LookupClass(const char* className) {
  return className != nullptr && strcasecmp(className, kClassName) == 0 ? m_owner : nullptr;
}

// ---- IDispatch and the shared members ---------------------------------------------

QDocuments::Automation::Automation(QDocuments* owner) : AutomationBase(documentsTypeInfo()), m_owner(owner) {}

HRESULT QDocuments::Automation::get_Application(IDispatch** application) {
  if (application == nullptr) return E_INVALIDARG;
  *application = nullptr;
  if (m_owner->m_application == nullptr) return E_FAIL;
  return m_owner->m_application->QueryAppAutomation(application);
}

HRESULT QDocuments::Automation::get_Parent(IDispatch** parent) { return get_Application(parent); }

// ---- Documents --------------------------------------------------------------------

HRESULT QDocuments::Automation::get_Count(LONG* count) {
  if (count == nullptr) return E_INVALIDARG;
  *count = m_owner->count();
  return S_OK;
}

HRESULT QDocuments::Automation::Item(VARIANT index, IDispatch** document) {
  if (document == nullptr) return E_INVALIDARG;
  *document = nullptr;
  QVynDocument* d = nullptr;
  HRESULT hr = m_owner->item(index, &d);
  if (FAILED(hr)) return hr;
  hr = documentFace(d, document);
  d->release();
  return hr;
}

HRESULT QDocuments::Automation::Close(VARIANT saveChanges, VARIANT, VARIANT) { return m_owner->close(saveChanges); }

HRESULT QDocuments::Automation::Save(VARIANT, VARIANT) { return m_owner->save(); }

HRESULT QDocuments::Automation::Add(BSTR templateName, VARIANT_BOOL newTemplate, VARIANT, VARIANT,
                                    IDispatch** document) {
  if (document != nullptr) *document = nullptr;
  QVynDocument* d = nullptr;
  HRESULT hr = m_owner->add(templateName, newTemplate, &d);
  if (FAILED(hr)) return hr;
  if (document != nullptr) hr = documentFace(d, document);
  d->release();
  return hr;
}

HRESULT QDocuments::Automation::Open(BSTR fileName, VARIANT, VARIANT_BOOL readOnly, VARIANT, BSTR passwordDocument,
                                     VARIANT, VARIANT, VARIANT, VARIANT, LONG format, VARIANT, VARIANT, VARIANT,
                                     VARIANT, VARIANT, IDispatch** document) {
  if (document != nullptr) *document = nullptr;
  QVynDocument* d = nullptr;
  // An empty password is no password.
  const OLECHAR* password = passwordDocument != nullptr && passwordDocument[0] != 0 ? passwordDocument : nullptr;
  HRESULT hr = m_owner->open(fileName, readOnly, password, format, document != nullptr ? &d : nullptr);
  if (hr != S_OK || d == nullptr) return hr;
  HRESULT faced = documentFace(d, document);
  d->release();
  return faced;
}

namespace {

platform::TypeDesc documentsType() {
  using platform::method;
  using platform::optional;
  using platform::param;
  using platform::propertyGet;
  using D = ::Documents;
  platform::TypeDesc type = automationType(IID_Documents, u"Documents");
  type.members = {
      propertyGet<&D::get_Count>(u"Count", 2),
      method<&D::Item>(u"Item", DISPID_VALUE, {param(u"Index", VT_VARIANT)}),
      method<&D::Close>(u"Close", 3,
                        {optional(u"SaveChanges", VT_VARIANT), optional(u"OriginalFormat", VT_VARIANT),
                         optional(u"RouteDocument", VT_VARIANT)}),
      method<&D::Save>(u"Save", 4, {optional(u"NoPrompt", VT_VARIANT), optional(u"OriginalFormat", VT_VARIANT)}),
      method<&D::Add>(u"Add", 5,
                      {optional(u"Template", u"", VT_BSTR), optional(u"NewTemplate", 0, VT_BOOL),
                       optional(u"DocumentType", VT_VARIANT), optional(u"Visible", VT_VARIANT)}),
      method<&D::Open>(u"Open", 6,
                       {param(u"FileName", VT_BSTR), optional(u"ConfirmConversions", VT_VARIANT),
                        optional(u"ReadOnly", 0, VT_BOOL), optional(u"AddToRecentFiles", VT_VARIANT),
                        optional(u"PasswordDocument", u"", VT_BSTR), optional(u"PasswordTemplate", VT_VARIANT),
                        optional(u"Revert", VT_VARIANT), optional(u"WritePasswordDocument", VT_VARIANT),
                        optional(u"WritePasswordTemplate", VT_VARIANT), optional(u"Format", -1, VT_I4),
                        optional(u"Encoding", VT_VARIANT), optional(u"Visible", VT_VARIANT),
                        optional(u"OpenAndRepair", VT_VARIANT), optional(u"DocumentDirection", VT_VARIANT),
                        optional(u"NoEncodingDialog", VT_VARIANT)}),
  };
  return type;
}

const TypeRegistration g_registerDocuments(&documentsType);

}  // namespace

}  // namespace vyn::documents
