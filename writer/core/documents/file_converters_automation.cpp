// The FileConverters and FileConverter automation faces over the converter
// list.

#include <atomic>
#include <new>
#include <vector>

#include "platform/base/com_ptr.h"
#include "platform/com/bstr.h"
#include "platform/com/invoker.h"
#include "writer/core/documents/file_converters.h"
#include "writer/model/formatting/api_object.h"
#include "writer/model/formatting/type_library.h"

namespace vyn::documents {

namespace {

TypeInfoHolder& convertersTypeInfo() {
  static TypeInfoHolder holder{&IID_FileConverters};
  return holder;
}

TypeInfoHolder& converterTypeInfo() {
  static TypeInfoHolder holder{&IID_FileConverter};
  return holder;
}

HRESULT textOut(const std::u16string& text, BSTR* out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// One converter as automation sees it: an immutable copy of its record.
class ConverterObject final : public AutomationBase<::FileConverter> {
 public:
  explicit ConverterObject(const vyn::documents::FileConverter& record)
      : AutomationBase(converterTypeInfo()), m_record(record) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IDispatch && iid != IID_FileConverter) return E_NOINTERFACE;
    *out = static_cast<::FileConverter*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  // A converter is made without a parent or application.
  HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) override {
    if (application == nullptr) return E_INVALIDARG;
    *application = nullptr;
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE get_Parent(IDispatch** parent) override {
    if (parent == nullptr) return E_INVALIDARG;
    *parent = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_FormatName(BSTR* name) override { return textOut(m_record.formatName, name); }
  HRESULT STDMETHODCALLTYPE get_ClassName(BSTR* name) override { return textOut(m_record.className, name); }
  HRESULT STDMETHODCALLTYPE get_SaveFormat(LONG* format) override {
    if (format == nullptr) return E_INVALIDARG;
    return m_record.SaveFormat(format);
  }
  HRESULT STDMETHODCALLTYPE get_OpenFormat(LONG* format) override {
    if (format == nullptr) return E_INVALIDARG;
    return m_record.OpenFormat(format);
  }
  HRESULT STDMETHODCALLTYPE get_CanSave(VARIANT_BOOL* can) override {
    if (can == nullptr) return E_INVALIDARG;
    *can = m_record.CanSave() ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_CanOpen(VARIANT_BOOL* can) override {
    if (can == nullptr) return E_INVALIDARG;
    *can = m_record.CanOpen() ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Extensions(BSTR* extensions) override {
    return textOut(m_record.extensions, extensions);
  }
  HRESULT STDMETHODCALLTYPE Reserved() override { return S_OK; }

 private:
  std::atomic<ULONG> m_refs{1};
  const vyn::documents::FileConverter m_record;
};

}  // namespace

HRESULT CreateFileConverterObject(const FileConverter& record, IDispatch** object) {
  if (object == nullptr) return E_INVALIDARG;
  *object = new (std::nothrow) ConverterObject(record);
  return *object != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT FileConverters::queryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (iid != IID_IUnknown && iid != IID_IDispatch && iid != IID_FileConverters) return E_NOINTERFACE;
  *out = static_cast<::FileConverters*>(&m_automation);
  m_automation.AddRef();
  return S_OK;
}

FileConverters::Automation::Automation(vyn::documents::FileConverters* owner)
    : AutomationBase(convertersTypeInfo()), m_owner(owner) {}

// Without an owner the face is not counted: it lives as long as the list.
ULONG FileConverters::Automation::AddRef() { return m_owner->m_owner != nullptr ? m_owner->m_owner->AddRef() : 2; }

ULONG FileConverters::Automation::Release() { return m_owner->m_owner != nullptr ? m_owner->m_owner->Release() : 1; }

HRESULT FileConverters::Automation::get_Application(IDispatch** application) {
  if (application == nullptr) return E_INVALIDARG;
  *application = nullptr;
  if (m_owner->m_owner == nullptr) return E_FAIL;
  platform::ComPtr<IDispatch> collection;
  if (FAILED(m_owner->m_owner->QueryInterface(IID_IDispatch, collection.putVoid())) || !collection) return E_FAIL;
  return static_cast<IQmxDispObj*>(collection.get())->get_Application(application);
}

HRESULT FileConverters::Automation::get_Parent(IDispatch** parent) { return get_Application(parent); }

HRESULT FileConverters::Automation::get__NewEnum(IUnknown** enumerator) {
  if (enumerator == nullptr) return E_INVALIDARG;
  *enumerator = nullptr;
  if (!m_owner->EnsureConverters()) return E_FAIL;
  std::vector<IDispatch*> items;
  HRESULT hr = S_OK;
  for (const vyn::documents::FileConverter& record : m_owner->m_converters) {
    IDispatch* item = nullptr;
    hr = CreateFileConverterObject(record, &item);
    if (FAILED(hr)) break;
    items.push_back(item);
  }
  IEnumVARIANT* made = nullptr;
  if (SUCCEEDED(hr)) hr = NewEnumOverItems(items.data(), static_cast<ULONG>(items.size()), &made);
  // The enumerator took its own references.
  for (IDispatch* item : items) item->Release();
  *enumerator = made;
  return hr;
}

HRESULT FileConverters::Automation::Item(VARIANT index, IDispatch** converter) {
  if (converter == nullptr) return E_INVALIDARG;
  *converter = nullptr;
  const vyn::documents::FileConverter* record = nullptr;
  HRESULT hr = m_owner->Item(index, &record);
  if (FAILED(hr)) return hr;
  return CreateFileConverterObject(*record, converter);
}

namespace {

platform::TypeDesc convertersType() { return collectionType<::FileConverters>(IID_FileConverters, u"FileConverters"); }

platform::TypeDesc converterType() {
  using platform::propertyGet;
  using T = ::FileConverter;
  platform::TypeDesc type = automationType(IID_FileConverter, u"FileConverter");
  type.members = {
      propertyGet<&T::get_FormatName>(u"FormatName", 1),
      propertyGet<&T::get_ClassName>(u"ClassName", 2),
      propertyGet<&T::get_SaveFormat>(u"SaveFormat", 3),
      propertyGet<&T::get_OpenFormat>(u"OpenFormat", 4),
      propertyGet<&T::get_CanSave>(u"CanSave", 5, {}, VT_BOOL),
      propertyGet<&T::get_CanOpen>(u"CanOpen", 6, {}, VT_BOOL),
      propertyGet<&T::get_Extensions>(u"Extensions", 7),
  };
  return type;
}

const TypeRegistration g_registerFileConverters(&convertersType);
const TypeRegistration g_registerFileConverter(&converterType);

}  // namespace

}  // namespace vyn::documents
