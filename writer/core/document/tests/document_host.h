#pragma once

// What the document tests share: an application double with the real
// option store and font table, an automation double whose Options object
// serves the grid options (and can be told to fail on one), and recording
// listeners for the three hubs.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/base/com_ptr.h"
#include "writer/core/document/document_init.h"

namespace doctest {

// An IDispatch that serves named properties (VT_R4 or VT_I4 values, or
// another object) and fails the ones listed.
class FakeAutomation final : public IDispatch {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** o) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                   UINT*) override;

  ULONG refs = 1;
  std::vector<std::u16string> names;  // by dispid - 1
  std::map<std::u16string, float> floats;
  std::map<std::u16string, LONG> longs;
  std::map<std::u16string, IDispatch*> objects;
  std::vector<std::u16string> failing;
  std::vector<std::u16string> asked;  // in order
};

class FakeApplication final : public IQVynApp, public IQAppEvents {
 public:
  FakeApplication();
  ~FakeApplication();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** o) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  // IQCoreObject
  HRESULT STDMETHODCALLTYPE Terminate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE QueryApplication(IUnknown** a) override {
    *a = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetShell(IUnknown** s) override {
    *s = nullptr;
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE QueryAppAutomation(IDispatch** application) override;
  HRESULT STDMETHODCALLTYPE GetAutomation(IDispatch** a) override { return QueryAppAutomation(a); }
  HRESULT STDMETHODCALLTYPE Notify8(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify9(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify10(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify11(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  // IQVynApp
  HRESULT STDMETHODCALLTYPE QueryService(REFIID iid, void** service) override;
  HRESULT STDMETHODCALLTYPE GetActiveDocument(IQVynDocument** d) override {
    *d = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE GetActiveView(IUnknown** v) override {
    *v = nullptr;
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE GetServiceSlots(IQVynServiceTable** s) override {
    *s = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetActiveViewSelection(IUnknown** s) override {
    *s = nullptr;
    return E_ACCESSDENIED;
  }
  HRESULT STDMETHODCALLTYPE QueryUilGlobal(IUnknown** g) override {
    *g = nullptr;
    return E_ACCESSDENIED;
  }
  HRESULT STDMETHODCALLTYPE ReportError(QApiErrorRecord* record) override {
    reported.push_back(record ? record->code : 0);
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE Reserved19() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved20() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved21() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved22() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved23() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved24() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved25() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved26() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved27() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PasteDataObject(IUnknown*) override { return E_NOTIMPL; }
  // IQAppEvents
  HRESULT STDMETHODCALLTYPE Initialize(IUnknown*) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE NotifyDocumentCreated(IUnknown* d) override {
    events.push_back("created");
    (void)d;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE NotifyViewAttached(LONG, IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE NotifyViewDetached(LONG, IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE NotifyDocumentClosing(IUnknown*) override {
    events.push_back("closing");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Terminate(IUnknown*) override { return E_ACCESSDENIED; }

  ULONG refs = 1;
  IQFontTable* fonts = nullptr;
  IQAttributeSet* options = nullptr;
  FakeAutomation automation;
  FakeAutomation optionsObject;
  std::vector<std::string> events;
  std::vector<LONG> reported;
};

// A document made and initialised over a fake application; released (after
// Terminate) when the fixture goes.
class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  HRESULT init();

  FakeApplication app;
  vyn::document::QVynDocument* doc = nullptr;
};

}  // namespace doctest
