#include <gtest/gtest.h>

#include <string>

#include "platform/base/com_ptr.h"
#include "platform/com/class_registry.h"
#include "platform/com/registrar.h"
#include "platform/registry/registry.h"
#include "platform/registry/tests/temp_home.h"

namespace {

platform::ComPtr<IRegistrar> makeRegistrar() {
  platform::ComPtr<IRegistrar> registrar;
  EXPECT_EQ(CoCreateInstance(CLSID_Registrar, nullptr, CLSCTX_INPROC_SERVER, IID_IRegistrar, registrar.putVoid()),
            S_OK);
  return registrar;
}

std::u16string read(const std::u16string& path, const std::u16string& name = u"") {
  std::u16string value;
  if (!platform::registryReadString(HKEY_CLASSES_ROOT, path, name, &value)) return u"<missing>";
  return value;
}

bool exists(const std::u16string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

constexpr const char16_t* kScript =
    u"HKCR\n"
    u"{\n"
    u"  Test.Thing.1 = s 'Thing Class'\n"
    u"  {\n"
    u"    CLSID = s '{00000001-0000-4b30-A977-D214852036FE}'\n"
    u"  }\n"
    u"  NoRemove CLSID\n"
    u"  {\n"
    u"    ForceRemove {00000001-0000-4b30-A977-D214852036FE} = s 'Thing Class'\n"
    u"    {\n"
    u"      ForceRemove 'Programmable'\n"
    u"      LocalServer32 = s '%APPLICATION% /Automation'\n"
    u"      {\n"
    u"        val ThreadingModel = s 'Apartment'\n"
    u"      }\n"
    u"    }\n"
    u"  }\n"
    u"}\n";

}  // namespace

TEST(RegistrarTest, RegistersAndRemovesAScript) {
  TempHome home;
  platform::ComPtr<IRegistrar> registrar = makeRegistrar();
  ASSERT_TRUE(registrar);
  // The caller doubles apostrophes in a replacement; the registry gets one.
  ASSERT_EQ(registrar->AddReplacement(u"APPLICATION", u"/opt/it''s/vyn"), S_OK);
  HKEY other = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, u"CLSID\\{Other}", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &other,
                            nullptr),
            ERROR_SUCCESS);
  RegCloseKey(other);
  ASSERT_EQ(registrar->StringRegister(kScript), S_OK);

  struct Case {
    std::u16string key;
    std::u16string name;
    std::u16string value;
  };
  const Case cases[] = {
      {u"Test.Thing.1", u"", u"Thing Class"},
      {u"Test.Thing.1\\CLSID", u"", u"{00000001-0000-4b30-A977-D214852036FE}"},
      {u"CLSID\\{00000001-0000-4b30-A977-D214852036FE}", u"", u"Thing Class"},
      {u"CLSID\\{00000001-0000-4b30-A977-D214852036FE}\\LocalServer32", u"", u"/opt/it's/vyn /Automation"},
      {u"CLSID\\{00000001-0000-4b30-A977-D214852036FE}\\LocalServer32", u"ThreadingModel", u"Apartment"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.key, c.name), c.value);
  EXPECT_TRUE(exists(u"CLSID\\{00000001-0000-4b30-A977-D214852036FE}\\Programmable"));

  ASSERT_EQ(registrar->StringUnregister(kScript), S_OK);
  EXPECT_FALSE(exists(u"Test.Thing.1"));
  EXPECT_FALSE(exists(u"CLSID\\{00000001-0000-4b30-A977-D214852036FE}"));
  // NoRemove keeps CLSID and what other servers put there.
  EXPECT_TRUE(exists(u"CLSID\\{Other}"));
}

TEST(RegistrarTest, RejectsBadScriptsAndMissingResources) {
  TempHome home;
  platform::ComPtr<IRegistrar> registrar = makeRegistrar();
  ASSERT_TRUE(registrar);
  for (const char16_t* bad : {u"HKXX { A }", u"HKCR { A = s 'unterminated }", u"HKCR { A = x 'y' }", u"HKCR {"}) {
    EXPECT_EQ(registrar->StringRegister(bad), E_INVALIDARG) << std::string(bad, bad + 3).size();
  }
  EXPECT_EQ(registrar->ResourceRegister(u"/nonexistent/libnothing.so", 101, u"REGISTRY"),
            HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
}
