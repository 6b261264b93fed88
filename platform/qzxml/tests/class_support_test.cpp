#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/base/codepage.h"
#include "platform/base/com_ptr.h"
#include "platform/com/class_registry.h"
#include "platform/qzxml/qzxml.h"
#include "platform/qzxml/tests/test_server.h"
#include "platform/registry/registry.h"
#include "platform/registry/tests/temp_home.h"

TEST(ClassSupportTest, NestedInitializationPerThread) {
  EXPECT_EQ(_XCoInitialize(nullptr), S_OK);
  EXPECT_EQ(_XCoInitialize(nullptr), S_FALSE);
  std::thread other([] {
    EXPECT_EQ(_XCoUninitialize(), CO_E_NOTINITIALIZED);
    EXPECT_EQ(_XCoInitialize(nullptr), S_OK);
    EXPECT_EQ(_XCoUninitialize(), S_OK);
  });
  other.join();
  EXPECT_EQ(_XCoUninitialize(), S_OK);
  EXPECT_EQ(_XCoUninitialize(), S_OK);
  EXPECT_EQ(_XCoUninitialize(), CO_E_NOTINITIALIZED);
  EXPECT_EQ(_XCoInitialize(nullptr), S_OK);
  EXPECT_EQ(_XCoUninitialize(), S_OK);
}

TEST(ClassSupportTest, RegisterCreateUnregister) {
  TempHome home;
  ASSERT_EQ(_XCoInitialize(nullptr), S_OK);
  std::u16string module = platform::fromUtf8(std::string(OFFICE_BIN_DIR) + "/libqzxmltestserver.so");
  IUnknown* object = reinterpret_cast<IUnknown*>(1);
  EXPECT_EQ(_XCoCreateInstance(CLSID_TestServerObject, nullptr, 1, IID_IUnknown, reinterpret_cast<void**>(&object)),
            REGDB_E_CLASSNOTREG);
  EXPECT_EQ(object, nullptr);

  ASSERT_EQ(_XRegisterServer(CLSID_TestServerObject, nullptr, nullptr, nullptr, module.c_str()), S_OK);
  std::u16string recorded;
  ASSERT_TRUE(platform::registryReadString(
      HKEY_CLASSES_ROOT, u"CLSID\\" + platform::formatGuid(CLSID_TestServerObject) + u"\\InprocServer32", u"",
      &recorded));
  EXPECT_EQ(recorded, module);

  platform::ComPtr<IUnknown> created;
  ASSERT_EQ(_XCoCreateInstance(CLSID_TestServerObject, nullptr, 1, IID_IUnknown, created.putVoid()), S_OK);
  ASSERT_TRUE(created);
  platform::ComPtr<IUnknown> typed;
  EXPECT_EQ(created->QueryInterface(IID_ITestServerObject, typed.putVoid()), S_OK);
  platform::ComPtr<IUnknown> wrongInterface;
  EXPECT_EQ(_XCoCreateInstance(CLSID_TestServerObject, nullptr, 1, IID_IClassFactory, wrongInterface.putVoid()),
            E_NOINTERFACE);
  EXPECT_FALSE(wrongInterface);

  ASSERT_EQ(_XUnregisterServer(CLSID_TestServerObject, nullptr, nullptr), S_OK);
  object = reinterpret_cast<IUnknown*>(1);
  EXPECT_EQ(_XCoCreateInstance(CLSID_TestServerObject, nullptr, 1, IID_IUnknown, reinterpret_cast<void**>(&object)),
            REGDB_E_CLASSNOTREG);
  EXPECT_EQ(object, nullptr);

  // A registration whose module is gone.
  ASSERT_EQ(_XRegisterServer(CLSID_TestServerObject, u"Test object", u"Test.Object", u"Test.Object.1",
                             u"/nonexistent/libgone.so"),
            S_OK);
  EXPECT_EQ(_XCoCreateInstance(CLSID_TestServerObject, nullptr, 1, IID_IUnknown, created.putVoid()),
            CO_E_DLLNOTFOUND);
  std::u16string progClsid;
  EXPECT_TRUE(platform::registryReadString(HKEY_CLASSES_ROOT, u"Test.Object.1\\CLSID", u"", &progClsid));
  EXPECT_EQ(progClsid, platform::formatGuid(CLSID_TestServerObject));
  EXPECT_EQ(_XUnregisterServer(CLSID_TestServerObject, u"Test.Object", u"Test.Object.1"), S_OK);
  EXPECT_FALSE(platform::registryReadString(HKEY_CLASSES_ROOT, u"Test.Object.1\\CLSID", u"", &progClsid));
  EXPECT_EQ(_XRegisterServer(CLSID_TestServerObject, nullptr, nullptr, nullptr, nullptr), E_INVALIDARG);
  EXPECT_EQ(_XCoUninitialize(), S_OK);
}

namespace {

// {8C1D2E3F-4A5B-4C6D-9E7F-0A1B2C3D4E12}
constexpr CLSID CLSID_InProcess = {0x8C1D2E3F, 0x4A5B, 0x4C6D, {0x9E, 0x7F, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x12}};

struct Plain : IUnknown {
  ULONG refs = 1;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = iid == IID_IUnknown ? this : nullptr;
    if (*out == nullptr) return E_NOINTERFACE;
    ++refs;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
} g_plain;

HRESULT createPlain(IUnknown*, REFIID iid, void** out) { return g_plain.QueryInterface(iid, out); }

}  // namespace

TEST(ClassSupportTest, ClassesRegisteredInProcessComeFirst) {
  TempHome home;
  platform::ComPtr<IClassFactory> factory;
  ASSERT_EQ(platform::createClassFactory(&createPlain, factory.put()), S_OK);
  DWORD cookie = 0;
  ASSERT_EQ(CoRegisterClassObject(CLSID_InProcess, factory.get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie),
            S_OK);
  // The registry names a module that does not exist; the in-process class answers first.
  ASSERT_EQ(_XRegisterServer(CLSID_InProcess, nullptr, nullptr, nullptr, u"/nonexistent/libgone.so"), S_OK);
  platform::ComPtr<IUnknown> object;
  ASSERT_EQ(_XCoCreateInstance(CLSID_InProcess, nullptr, 1, IID_IUnknown, object.putVoid()), S_OK);
  EXPECT_EQ(object.get(), &g_plain);
  object.reset();
  CoRevokeClassObject(cookie);
  EXPECT_EQ(_XCoCreateInstance(CLSID_InProcess, nullptr, 1, IID_IUnknown, object.putVoid()), CO_E_DLLNOTFOUND);
  EXPECT_EQ(_XCoCreateInstance(CLSID_InProcess, nullptr, 1, IID_IUnknown, nullptr), E_POINTER);
  EXPECT_EQ(g_plain.refs, 1u);
}
