#include <gtest/gtest.h>

#include "platform/base/com_ptr.h"
#include "platform/com/class_registry.h"
#include "platform/com/ref_counted.h"

namespace {

using platform::ComPtr;

// {5A0B1C2D-0000-4000-8000-00000000C001}
constexpr CLSID CLSID_Widget = {0x5A0B1C2D, 0x0000, 0x4000, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x01}};

int g_live = 0;

class Widget final : public IUnknown {
 public:
  Widget() { ++g_live; }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown) {
      *out = this;
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  QZ_IMPLEMENT_REFCOUNT;

 private:
  ~Widget() { --g_live; }
};

HRESULT createWidget(IUnknown*, REFIID iid, void** out) {
  auto* widget = new Widget();
  HRESULT hr = widget->QueryInterface(iid, out);
  widget->Release();
  return hr;
}

}  // namespace

TEST(ClassRegistryTest, RegisterCreateRevoke) {
  ComPtr<IUnknown> none;
  EXPECT_EQ(CoCreateInstance(CLSID_Widget, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, none.putVoid()),
            REGDB_E_CLASSNOTREG);
  ComPtr<IClassFactory> factory;
  ASSERT_EQ(platform::createClassFactory(&createWidget, factory.put()), S_OK);
  DWORD cookie = 0;
  ASSERT_EQ(CoRegisterClassObject(CLSID_Widget, factory.get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie),
            S_OK);
  EXPECT_NE(cookie, 0u);
  {
    ComPtr<IUnknown> widget;
    ASSERT_EQ(CoCreateInstance(CLSID_Widget, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, widget.putVoid()), S_OK);
    EXPECT_EQ(g_live, 1);
    ComPtr<IUnknown> aggregated;
    EXPECT_EQ(CoCreateInstance(CLSID_Widget, widget.get(), CLSCTX_INPROC_SERVER, IID_IUnknown,
                               aggregated.putVoid()),
              CLASS_E_NOAGGREGATION);
    ComPtr<IClassFactory> wrong;
    EXPECT_EQ(CoCreateInstance(CLSID_Widget, nullptr, CLSCTX_INPROC_SERVER, IID_IClassFactory, wrong.putVoid()),
              E_NOINTERFACE);
    EXPECT_FALSE(wrong);
  }
  EXPECT_EQ(g_live, 0);
  factory->LockServer(TRUE);
  EXPECT_EQ(platform::classFactoryLockCount(), 1);
  factory->LockServer(FALSE);
  EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
  EXPECT_EQ(CoRevokeClassObject(cookie), E_INVALIDARG);
  EXPECT_EQ(CoCreateInstance(CLSID_Widget, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, none.putVoid()),
            REGDB_E_CLASSNOTREG);
}
