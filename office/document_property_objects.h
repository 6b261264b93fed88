#pragma once

// The property collections behind DocumentProperties and their property
// views. A collection keeps (name, value) entries in insertion order; a
// property object is a view of one entry, found again by name (ignoring
// letter case) on every operation, and keeps its collection alive.

#include <string>
#include <vector>

#include "office/document_properties.h"  // the public declarations in include/
#include "platform/com/variant.h"

namespace qmx {

struct BuiltinProperty {
  const char16_t* name;
  LONG type;  // a QmxDocProperties code
  DWORD attributeId;
};
// The 30 built-in properties in their order.
extern const BuiltinProperty kBuiltinProperties[30];
// The row of a built-in name (exact case), or null.
const BuiltinProperty* findBuiltin(const std::u16string& name);

// The QmxDocProperties code of a stored value's type, -1 for others.
LONG propertyTypeOf(VARTYPE type);
// The VARIANT type of a QmxDocProperties code, VT_EMPTY outside 1 to 5.
VARTYPE variantTypeOf(LONG code);

// Answered by QueryInterface with the collection object itself, without a
// reference: how the module's loaders reach a collection it made.
inline constexpr IID kDocumentPropertiesObjectId = {
    0x6F1C2B7E, 0x41D3, 0x4C8A, {0x9E, 0x55, 0x0B, 0x7A, 0x13, 0xC2, 0x88, 0x4D}};

class DocumentPropertiesObject final : public qmxlib::DocumentProperties {
 public:
  DocumentPropertiesObject(IDispatch* parent, IQVynApplication* application, bool builtIn);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* excepInfo, UINT* argErr) override;
  HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) override;
  HRESULT STDMETHODCALLTYPE get_Creator(LONG* creator) override;
  HRESULT STDMETHODCALLTYPE get_Parent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE Reserved1() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved2() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Description(BSTR* description) override;
  HRESULT STDMETHODCALLTYPE get_NewEnum_(IUnknown** enumerator) override;
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override;
  HRESULT STDMETHODCALLTYPE get_Item(VARIANT index, IDispatch** property) override;
  HRESULT STDMETHODCALLTYPE Add(BSTR name, VARIANT_BOOL linkToContent, VARIANT type, VARIANT value,
                                VARIANT linkSource, IDispatch** property) override;

  struct Entry {
    std::u16string name;
    platform::Variant value;
  };
  // The index of the entry with the name (letter case ignored), or -1.
  int find(const std::u16string& name) const;
  std::vector<Entry>& entries() { return m_entries; }
  bool builtIn() const { return m_builtIn; }
  IDispatch* parent() const { return m_parent; }
  IQVynApplication* application() const { return m_application; }

 private:
  ~DocumentPropertiesObject();
  HRESULT makeProperty(size_t index, IDispatch** property);

  LONG m_refs = 1;
  IDispatch* m_parent;
  IQVynApplication* m_application;
  bool m_builtIn;
  std::vector<Entry> m_entries;
};

class DocumentPropertyObject final : public qmxlib::DocumentProperty {
 public:
  DocumentPropertyObject(DocumentPropertiesObject* collection, std::u16string name);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* excepInfo, UINT* argErr) override;
  HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) override;
  HRESULT STDMETHODCALLTYPE get_Creator(LONG* creator) override;
  HRESULT STDMETHODCALLTYPE get_Parent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE Reserved1() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved2() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Description(BSTR* description) override;
  HRESULT STDMETHODCALLTYPE Delete() override;
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override;
  HRESULT STDMETHODCALLTYPE get_Value(VARIANT* value) override;
  HRESULT STDMETHODCALLTYPE put_Value(VARIANT value) override;
  HRESULT STDMETHODCALLTYPE get_Type(LONG* type) override;
  HRESULT STDMETHODCALLTYPE put_Type(LONG type) override;
  HRESULT STDMETHODCALLTYPE get_LinkToContent(VARIANT_BOOL*) override { return E_INVALIDARG; }
  HRESULT STDMETHODCALLTYPE put_LinkToContent(VARIANT_BOOL) override { return E_INVALIDARG; }
  HRESULT STDMETHODCALLTYPE get_LinkSource(BSTR*) override { return E_INVALIDARG; }
  HRESULT STDMETHODCALLTYPE put_LinkSource(BSTR) override { return E_INVALIDARG; }

 private:
  ~DocumentPropertyObject();
  // The entry this view shows, or null when it is gone.
  DocumentPropertiesObject::Entry* entry();

  LONG m_refs = 1;
  DocumentPropertiesObject* m_collection;
  std::u16string m_name;
  bool m_readOnly;
};

}  // namespace qmx
