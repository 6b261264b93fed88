#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/codepage.h"
#include "platform/com/bstr.h"
#include "platform/registry/registry.h"
#include "platform/registry/typelib_registration.h"
#include "writer/core/core_module.h"
#include "writer/core/tests/core_test_support.h"
#include "writer/formatting.h"

namespace {

// Points the module at libvyncore.so, whose scripts and type library the
// registrar and LoadTypeLib read, for the length of a test.
class AsSharedLibrary {
 public:
  AsSharedLibrary() : m_previous(vyn::coreModule().instance()) {
    m_library = LoadLibraryA("vyncore");
    EXPECT_NE(m_library, nullptr);
    vyn::coreModule().entry(m_library, comserver::kProcessAttach);
    vyn::coreModule().releaseTypeLib();
  }
  ~AsSharedLibrary() {
    vyn::coreModule().releaseTypeLib();
    vyn::coreModule().entry(m_previous, comserver::kProcessAttach);
    if (m_library != nullptr) FreeLibrary(m_library);
  }

 private:
  HMODULE m_previous;
  HMODULE m_library = nullptr;
};

std::u16string read(const std::u16string& key, const std::u16string& name = u"") {
  std::u16string value;
  if (!platform::registryReadString(HKEY_CLASSES_ROOT, key, name, &value)) return u"<missing>";
  return value;
}

bool hasSubkeyNamedExactly(const std::u16string& parent, const std::u16string& name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, parent.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  bool found = false;
  for (DWORD i = 0;; ++i) {
    WCHAR buffer[260] = {};
    DWORD length = 260;
    if (RegEnumKeyExW(key, i, buffer, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    if (std::u16string(buffer, length) == name) found = true;
  }
  RegCloseKey(key);
  return found;
}

bool typeLibRegistered() {
  platform::ComPtr<ITypeLib> library;
  return SUCCEEDED(LoadRegTypeLib(LIBID_Vyn, 2, 0, 0, library.put()));
}

struct KeyCase {
  std::u16string key;
  std::u16string name;
  std::u16string value;
};

std::vector<KeyCase> expectedKeys() {
  const std::u16string app = u"CLSID\\{000209FF-0000-4b30-A977-D214852036FE}";
  const std::u16string doc = u"CLSID\\{00020906-0000-4b30-A977-D214852036FE}";
  const std::u16string server = vyn::executablePath() + u" /Automation";
  return {
      {u"VYN.Application.6", u"", u"Application Class"},
      {u"VYN.Application.6\\CLSID", u"", u"{000209FF-0000-4b30-A977-D214852036FE}"},
      {u"VYN.Application\\CurVer", u"", u"VYN.Application.6"},
      {app, u"", u"Application Class"},
      {app + u"\\ProgID", u"", u"VYN.Application.6"},
      {app + u"\\VersionIndependentProgID", u"", u"VYN.Application"},
      {app + u"\\LocalServer32", u"", server},
      {app + u"\\TypeLib", u"", u"{00020905-0000-4b30-A977-D214852036FE}"},
      {u".vyn", u"", u"VYN.Document.6"},
      {u"VYN.Document.6", u"", u"Velmarin VYN Office VYN 文档"},
      {u"VYN.Document\\CurVer", u"", u"VYN.Document.6"},
      {doc, u"", u"Document Class"},
      {doc + u"\\LocalServer32", u"", server},
      {doc + u"\\LocalServer32", u"ThreadingModel", u"Apartment"},
  };
}

}  // namespace

TEST(RegistrationTest, RegisterRemoveAndRegisterAgain) {
  vyntest::ScopedHome home;
  AsSharedLibrary module;
  ASSERT_FALSE(vyn::executablePath().empty());
  ASSERT_EQ(QZDllUpdateRegistry(0, TRUE), S_OK);
  for (const KeyCase& c : expectedKeys()) EXPECT_EQ(read(c.key, c.name), c.value) << platform::toUtf8(c.key);
  EXPECT_TRUE(hasSubkeyNamedExactly(u"CLSID", u"{000209FF-0000-4b30-A977-D214852036FE}"));
  EXPECT_TRUE(hasSubkeyNamedExactly(u"CLSID\\{00020906-0000-4b30-A977-D214852036FE}", u"Programmable"));
  EXPECT_TRUE(typeLibRegistered());

  ASSERT_EQ(QZDllUpdateRegistry(0, FALSE), S_OK);
  for (const KeyCase& c : expectedKeys()) EXPECT_EQ(read(c.key, c.name), u"<missing>") << platform::toUtf8(c.key);
  EXPECT_FALSE(typeLibRegistered());

  ASSERT_EQ(QZDllUpdateRegistry(0, TRUE), S_OK);
  for (const KeyCase& c : expectedKeys()) EXPECT_EQ(read(c.key, c.name), c.value) << platform::toUtf8(c.key);
  EXPECT_TRUE(typeLibRegistered());
}

TEST(RegistrationTest, AnApostropheInTheExecutablePathArrivesSingle) {
  vyntest::ScopedHome home;
  AsSharedLibrary module;
  struct Case {
    std::u16string exe;
    std::u16string expected;
  };
  const Case cases[] = {
      {u"/opt/it's/vyn", u"/opt/it's/vyn /Automation"},
      {u"/opt/a''b/vyn", u"/opt/a''b/vyn /Automation"},
      {u"/opt/plain/vyn", u"/opt/plain/vyn /Automation"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(vyn::coreModule().registryScriptStep(101, TRUE, c.exe), S_OK);
    EXPECT_EQ(read(u"CLSID\\{000209FF-0000-4b30-A977-D214852036FE}\\LocalServer32"), c.expected);
  }
}

TEST(RegistrationTest, WithoutWriteAccessEverythingStillAnswersSuccess) {
  vyntest::ScopedHome home;
  AsSharedLibrary module;
  // A folder where the registry file belongs: no write reaches it, whoever
  // runs the test.
  std::filesystem::create_directories(platform::registryFilePath());
  EXPECT_EQ(QZDllUpdateRegistry(0, TRUE), S_OK);
  EXPECT_EQ(read(u".vyn"), u"<missing>");
  EXPECT_EQ(QZDllUpdateRegistry(0, FALSE), S_OK);
}

TEST(RegistrationTest, ModulePathAndScriptHelpers) {
  struct Case {
    std::u16string in;
    std::u16string slashes;
    std::u16string doubled;
  };
  const Case cases[] = {
      {u"C:\\a\\b.so", u"C:/a/b.so", u"C:\\a\\b.so"},
      {u"/x/it's", u"/x/it's", u"/x/it''s"},
      {u"", u"", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(comserver::forwardSlashes(c.in), c.slashes);
    EXPECT_EQ(comserver::doubleApostrophes(c.in), c.doubled);
  }
  AsSharedLibrary module;
  std::u16string path = vyn::coreModule().modulePath();
  EXPECT_EQ(path.find(u'\\'), std::u16string::npos);
  EXPECT_NE(path.find(u"libvyncore.so"), std::u16string::npos);
}

TEST(TypeLibraryTest, LoaderAnswersOnlyItsOwnLibrary) {
  vyntest::ScopedHome home;
  AsSharedLibrary module;
  platform::ComPtr<ITypeLib> library;
  ASSERT_EQ(vyn::coreModule().loadTypeLib(LIBID_Vyn, 2, 0, 0, library.put()), S_OK);
  BSTR name = nullptr;
  BSTR help = nullptr;
  ASSERT_EQ(library->GetDocumentation(-1, &name, &help, nullptr, nullptr), S_OK);
  EXPECT_EQ(std::u16string(name), u"VYN");
  EXPECT_EQ(std::u16string(help != nullptr ? help : u""), u"Velmarin VYN 2.0 Object Library");
  SysFreeString(name);
  SysFreeString(help);
  TLIBATTR* attr = nullptr;
  ASSERT_EQ(library->GetLibAttr(&attr), S_OK);
  EXPECT_EQ(attr->guid, LIBID_Vyn);
  EXPECT_EQ(attr->lcid, 1033);
  EXPECT_EQ(attr->wMajorVerNum, 2);
  EXPECT_EQ(attr->wMinorVerNum, 0);
  library->ReleaseTLibAttr(attr);
  platform::ComPtr<ITypeInfo> app;
  EXPECT_EQ(library->GetTypeInfoOfGuid(CLSID_VynApplication, app.put()), S_OK);
  platform::ComPtr<ITypeInfo> events;
  EXPECT_EQ(library->GetTypeInfoOfGuid(IID_ApplicationEvents, events.put()), S_OK);

  ITypeLib* other = reinterpret_cast<ITypeLib*>(0x1);
  EXPECT_EQ(vyn::coreModule().loadTypeLib(IID_IQApplication, 2, 0, 0, &other), E_NOTIMPL);
  EXPECT_EQ(other, nullptr);
}

TEST(TypeLibraryTest, ExitCallbacksRunMostRecentFirst) {
  comserver::ServerModule module(LIBID_Vyn, 2, 0);
  static std::vector<ULONG_PTR> order;
  order.clear();
  auto record = [](ULONG_PTR data) { order.push_back(data); };
  for (ULONG_PTR i = 1; i <= 3; ++i) ASSERT_EQ(module.addExitCallback(record, i), S_OK);
  module.entry(nullptr, comserver::kProcessDetach);
  EXPECT_EQ(order, (std::vector<ULONG_PTR>{3, 2, 1}));
  module.entry(nullptr, comserver::kProcessDetach);
  EXPECT_EQ(order.size(), 3u);
}

TEST(TypeLibraryTest, TheApplicationDispatchesOverTheLibrary) {
  vyntest::ScopedHome home;
  vyntest::useModules({});
  AsSharedLibrary module;
  vyntest::FakeShell shell;
  platform::ComPtr<IQVynApp> app;
  ASSERT_EQ(_TxCreateVynApp(u"/opt/n6/vyn", &shell, app.put()), S_OK);
  platform::ComPtr<IDispatch> automation;
  ASSERT_EQ(app->QueryInterface(IID__Application, automation.putVoid()), S_OK);
  EXPECT_EQ(automation->GetTypeInfo(0, 0, nullptr), E_POINTER);
  platform::ComPtr<ITypeInfo> info;
  ASSERT_EQ(automation->GetTypeInfo(0, 0, info.put()), S_OK);
  TYPEATTR* attr = nullptr;
  ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
  EXPECT_EQ(attr->guid, IID__Application);
  info->ReleaseTypeAttr(attr);

  struct Case {
    const OLECHAR* member;
    std::u16string expected;
  };
  for (const Case& c : {Case{u"Name", u"VYN"}, Case{u"Description", u"VYN V6 API Application Object"}}) {
    DISPID id = 0;
    LPOLESTR name = const_cast<LPOLESTR>(c.member);
    ASSERT_EQ(automation->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK);
    DISPPARAMS none{};
    VARIANT result;
    VariantInit(&result);
    ASSERT_EQ(automation->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), S_OK);
    ASSERT_EQ(result.vt, VT_BSTR);
    EXPECT_EQ(std::u16string(result.bstrVal), c.expected);
    VariantClear(&result);
  }
  info = {};
  automation = {};
  app->Terminate();
}
