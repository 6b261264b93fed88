#include "platform/com/class_registry.h"
#include "platform/com/ref_counted.h"
#include "platform/qzxml/tests/test_server.h"

// A server module: one class, handed out through DllGetClassObject.

namespace {

class TestObject final : public IUnknown {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_ITestServerObject) {
      *out = this;
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  QZ_IMPLEMENT_REFCOUNT;

 private:
  ~TestObject() = default;
};

HRESULT createTestObject(IUnknown*, REFIID iid, void** out) {
  auto* object = new TestObject();
  HRESULT hr = object->QueryInterface(iid, out);
  object->Release();
  return hr;
}

}  // namespace

QZ_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (clsid != CLSID_TestServerObject) return CLASS_E_CLASSNOTAVAILABLE;
  IClassFactory* factory = nullptr;
  HRESULT hr = platform::createClassFactory(&createTestObject, &factory);
  if (FAILED(hr)) return hr;
  hr = factory->QueryInterface(iid, out);
  factory->Release();
  return hr;
}
