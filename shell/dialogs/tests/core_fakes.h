#pragma once

// Stand-ins of a core's application and active document for the dialog
// tests: the document's name, folder and property collections.

#include <memory>
#include <string>
#include <vector>

#include "include/shell/document_source.h"
#include "platform/com/variant.h"
#include "shell/dialogs/tests/qmx_stubs.h"

namespace shell::dialogs::testing {

#define QZ_STUB_RESERVED(n) \
  HRESULT STDMETHODCALLTYPE Reserved##n() override { return E_NOTIMPL; }


// One property of a fake collection.
class FakeProperty final : public StubDocumentProperty {
 public:
  FakeProperty(std::u16string name, LONG type, const VARIANT& value) : name(std::move(name)), type(type) {
    VariantCopy(this->value.get(), &value);
  }
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) override {
    *out = SysAllocString(name.c_str());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Type(LONG* out) override {
    *out = type;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Type(LONG in) override {
    type = in;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Value(VARIANT* out) override { return VariantCopy(out, value.get()); }
  HRESULT STDMETHODCALLTYPE put_Value(VARIANT in) override { return VariantCopy(value.get(), &in); }
  HRESULT STDMETHODCALLTYPE Delete() override {
    deleted = true;
    return S_OK;
  }
  std::u16string name;
  LONG type;
  platform::Variant value;
  bool deleted = false;
};

// A property collection: Item by name or 1-based position, Add, Delete.
class FakeProperties final : public StubDocumentProperties {
 public:
  void add(const std::u16string& name, LONG type, const VARIANT& value) {
    items.push_back(std::make_unique<FakeProperty>(name, type, value));
  }
  FakeProperty* find(const std::u16string& name) {
    sweep();
    for (auto& item : items)
      if (item->name == name) return item.get();
    return nullptr;
  }
  HRESULT STDMETHODCALLTYPE get_Count(LONG* out) override {
    sweep();
    *out = static_cast<LONG>(items.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Item(VARIANT index, IDispatch** out) override {
    sweep();
    *out = nullptr;
    FakeProperty* found = nullptr;
    if (index.vt == VT_BSTR) {
      found = find(std::u16string(index.bstrVal, SysStringLen(index.bstrVal)));
    } else if (index.vt == VT_I4 && index.lVal >= 1 && index.lVal <= static_cast<LONG>(items.size())) {
      found = items[static_cast<size_t>(index.lVal - 1)].get();
    }
    if (!found) return E_INVALIDARG;
    *out = found;
    found->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Add(BSTR name, VARIANT_BOOL, VARIANT type, VARIANT value, VARIANT,
                                IDispatch** result) override {
    *result = nullptr;
    if (failAdd > 0 && --failAdd == 0) return E_FAIL;
    ++adds;
    add(std::u16string(name, SysStringLen(name)), type.lVal, value);
    return S_OK;
  }
  void sweep() {
    for (size_t i = 0; i < items.size();) {
      if (items[i]->deleted) items.erase(items.begin() + static_cast<long>(i));
      else ++i;
    }
  }
  std::vector<std::unique_ptr<FakeProperty>> items;
  int failAdd = 0;  // the n-th Add from now fails
  int adds = 0;
};

class FakeDocumentObject final : public IShellCoreDocument {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IShellCoreDocument) {
      *object = static_cast<IShellCoreDocument*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  QZ_STUB_IDISPATCH
  QZ_STUB_RESERVED(7) QZ_STUB_RESERVED(8) QZ_STUB_RESERVED(9) QZ_STUB_RESERVED(10) QZ_STUB_RESERVED(11)
  QZ_STUB_RESERVED(12) QZ_STUB_RESERVED(13) QZ_STUB_RESERVED(14) QZ_STUB_RESERVED(15) QZ_STUB_RESERVED(16)
  QZ_STUB_RESERVED(17) QZ_STUB_RESERVED(18) QZ_STUB_RESERVED(19) QZ_STUB_RESERVED(20)
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* out) override {
    *out = SysAllocString(name.c_str());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Path(BSTR* out) override {
    *out = SysAllocString(path.c_str());
    return S_OK;
  }
  QZ_STUB_RESERVED(23) QZ_STUB_RESERVED(24) QZ_STUB_RESERVED(25) QZ_STUB_RESERVED(26) QZ_STUB_RESERVED(27)
  QZ_STUB_RESERVED(28) QZ_STUB_RESERVED(29) QZ_STUB_RESERVED(30) QZ_STUB_RESERVED(31) QZ_STUB_RESERVED(32)
  QZ_STUB_RESERVED(33) QZ_STUB_RESERVED(34) QZ_STUB_RESERVED(35) QZ_STUB_RESERVED(36) QZ_STUB_RESERVED(37)
  QZ_STUB_RESERVED(38) QZ_STUB_RESERVED(39) QZ_STUB_RESERVED(40) QZ_STUB_RESERVED(41) QZ_STUB_RESERVED(42)
  QZ_STUB_RESERVED(43) QZ_STUB_RESERVED(44) QZ_STUB_RESERVED(45) QZ_STUB_RESERVED(46) QZ_STUB_RESERVED(47)
  QZ_STUB_RESERVED(48) QZ_STUB_RESERVED(49) QZ_STUB_RESERVED(50) QZ_STUB_RESERVED(51) QZ_STUB_RESERVED(52)
  QZ_STUB_RESERVED(53)
  HRESULT STDMETHODCALLTYPE get_BuiltInDocumentProperties(IDispatch** out) override {
    *out = &builtIn;
    builtIn.AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_CustomDocumentProperties(IDispatch** out) override {
    *out = &custom;
    custom.AddRef();
    return S_OK;
  }
  std::u16string name = u"Report.zyd", path;
  FakeProperties builtIn, custom;
  ULONG refs = 1;
};

class FakeApplication final : public IShellCoreApplication {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IShellCoreApplication) {
      *object = static_cast<IShellCoreApplication*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  QZ_STUB_IDISPATCH
  QZ_STUB_RESERVED(7) QZ_STUB_RESERVED(8)
  HRESULT STDMETHODCALLTYPE get_ActiveWindow(IDispatch** out) override {
    *out = window;
    if (window) window->AddRef();
    return window ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_ActivePresentation(IDispatch** out) override {
    *out = document;
    if (document) document->AddRef();
    return document ? S_OK : S_FALSE;
  }
  IDispatch* window = nullptr;
  IDispatch* document = nullptr;
  ULONG refs = 1;
};

}  // namespace shell::dialogs::testing
