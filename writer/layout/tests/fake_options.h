#pragma once

// Application options for the layout tests: a map of ids to values, 0 for
// ids never set.

#include <map>

#include "writer/layout.h"

namespace vynlayout::test {

class FakeOptions final : public IQAttributeSet {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }
  AttrValue STDMETHODCALLTYPE GetValue(DWORD id) override {
    auto it = values.find(id);
    return it == values.end() ? 0 : it->second;
  }
  HRESULT STDMETHODCALLTYPE SetValue(DWORD id, AttrValue value) override {
    values[id] = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IQAttributeSet**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveTo(IUnknown*, const WCHAR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LoadFrom(IUnknown*, const WCHAR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetListener(IQOptionListener*, IQOptionListener**) override { return E_NOTIMPL; }

  LONG references = 1;
  std::map<DWORD, AttrValue> values;
};

}  // namespace vynlayout::test
