#include <gtest/gtest.h>

#include "platform/base/com_ptr.h"
#include "platform/com/class_registry.h"
#include "platform/com/running_objects.h"

namespace {

constexpr CLSID kClassA = {0x1A2B3C4D, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x01}};
constexpr CLSID kClassB = {0x1A2B3C4D, 0x0002, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x02}};

class Counted final : public IUnknown {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (riid != IID_IUnknown && riid != IID_IClassFactory) return *ppv = nullptr, E_NOINTERFACE;
    *ppv = this;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  ULONG refs = 1;
};

}  // namespace

TEST(RunningObjectsTest, WeakAndStrongEntries) {
  struct Case {
    DWORD flags;
    ULONG refsWhileRegistered;
  };
  for (Case c : {Case{ACTIVEOBJECT_WEAK, 1}, Case{ACTIVEOBJECT_STRONG, 2}}) {
    Counted object;
    DWORD cookie = 0;
    ASSERT_EQ(RegisterActiveObject(&object, kClassA, c.flags, &cookie), S_OK);
    EXPECT_NE(cookie, 0u);
    EXPECT_EQ(object.refs, c.refsWhileRegistered);
    IUnknown* found = nullptr;
    ASSERT_EQ(GetActiveObject(kClassA, nullptr, &found), S_OK);
    EXPECT_EQ(found, &object);
    found->Release();
    EXPECT_EQ(GetActiveObject(kClassB, nullptr, &found), MK_E_UNAVAILABLE);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(RevokeActiveObject(cookie, nullptr), S_OK);
    EXPECT_EQ(object.refs, 1u);
    EXPECT_EQ(RevokeActiveObject(cookie, nullptr), E_INVALIDARG);
    EXPECT_EQ(GetActiveObject(kClassA, nullptr, &found), MK_E_UNAVAILABLE);
  }
}

TEST(RunningObjectsTest, BadArgumentsAndDisconnects) {
  DWORD cookie = 7;
  EXPECT_EQ(RegisterActiveObject(nullptr, kClassA, ACTIVEOBJECT_WEAK, &cookie), E_INVALIDARG);
  EXPECT_EQ(cookie, 0u);
  Counted object;
  EXPECT_EQ(platform::disconnectCount(&object), 0);
  EXPECT_EQ(CoDisconnectObject(&object, 0), S_OK);
  EXPECT_EQ(CoDisconnectObject(&object, 0), S_OK);
  EXPECT_EQ(platform::disconnectCount(&object), 2);
  EXPECT_EQ(CoDisconnectObject(nullptr, 0), E_INVALIDARG);
}

TEST(RunningObjectsTest, SingleUseClassObjectServesOneClient) {
  struct Case {
    DWORD flags;
    bool secondLookupFinds;
  };
  for (Case c : {Case{REGCLS_SINGLEUSE, false}, Case{REGCLS_MULTIPLEUSE, true}}) {
    Counted factory;
    DWORD cookie = 0;
    ASSERT_EQ(CoRegisterClassObject(kClassB, &factory, CLSCTX_LOCAL_SERVER, c.flags, &cookie), S_OK);
    IUnknown* got = nullptr;
    ASSERT_EQ(CoGetClassObject(kClassB, CLSCTX_ALL, nullptr, IID_IUnknown, reinterpret_cast<void**>(&got)), S_OK);
    got->Release();
    HRESULT second = CoGetClassObject(kClassB, CLSCTX_ALL, nullptr, IID_IUnknown, reinterpret_cast<void**>(&got));
    EXPECT_EQ(SUCCEEDED(second), c.secondLookupFinds);
    if (SUCCEEDED(second)) got->Release();
    EXPECT_EQ(CoRevokeClassObject(cookie), c.secondLookupFinds ? S_OK : E_INVALIDARG);
    EXPECT_EQ(factory.refs, 1u);
  }
}
