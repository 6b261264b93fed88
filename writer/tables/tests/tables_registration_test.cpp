#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/base/codepage.h"
#include "platform/base/com_ptr.h"
#include "platform/base/guid.h"
#include "platform/qzxml/qzxml.h"
#include "platform/registry/registry.h"
#include "platform/registry/tests/temp_home.h"
#include "writer/application.h"
#include "writer/tables.h"

namespace {

using EntryPoint = HRESULT (*)();

TEST(TablesRegistration, RegisteredLibraryIsCreatedByClassIdAndUnregisteredAgain) {
  TempHome home;
  std::string path = OFFICE_BIN_DIR;
  path.append("/libvyntables.so");
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  auto registerServer = reinterpret_cast<EntryPoint>(dlsym(library, "DllRegisterServer"));
  auto unregisterServer = reinterpret_cast<EntryPoint>(dlsym(library, "DllUnregisterServer"));
  ASSERT_NE(registerServer, nullptr);
  ASSERT_NE(unregisterServer, nullptr);

  ASSERT_EQ(registerServer(), S_OK);
  std::u16string recorded;
  ASSERT_TRUE(platform::registryReadString(
      HKEY_CLASSES_ROOT, u"CLSID\\" + platform::formatGuid(CLSID_VynTables) + u"\\InprocServer32", u"", &recorded));
  EXPECT_EQ(recorded.front(), u'/');
  EXPECT_NE(recorded.find(u"libvyntables.so"), std::u16string::npos);

  ASSERT_EQ(_XCoInitialize(nullptr), S_OK);
  {
    platform::ComPtr<IQAppEvents> events;
    ASSERT_EQ(_XCoCreateInstance(CLSID_VynTables, nullptr, 1, IID_IQAppEvents, events.putVoid()), S_OK);
    EXPECT_EQ(events->Initialize(nullptr), E_INVALIDARG);
  }
  ASSERT_EQ(unregisterServer(), S_OK);
  IUnknown* object = reinterpret_cast<IUnknown*>(1);
  EXPECT_EQ(_XCoCreateInstance(CLSID_VynTables, nullptr, 1, IID_IQAppEvents, reinterpret_cast<void**>(&object)),
            REGDB_E_CLASSNOTREG);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(_XCoUninitialize(), S_OK);
  dlclose(library);
}

}  // namespace
