#include "formats/xml/plugin_entry.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/xml/element_handlers.h"
#include "platform/base/codepage.h"

namespace {

struct Call {
  DWORD formatId;
  std::string name;
  DWORD flags;
  DWORD mask;
  std::string pattern;
  std::string description;
  bool hasBase;
  bool operator==(const Call&) const = default;
};

// Records every registration; refuses the one numbered refuseAt (1-based).
class RecordingRegistrar final : public FilterRegistrar {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Register(DWORD formatId, const WCHAR* name, DWORD flags, DWORD mask, const WCHAR* pattern,
                                     const WCHAR* description, const WCHAR* base) override {
    calls.push_back({formatId, platform::toUtf8(name), flags, mask, platform::toUtf8(pattern),
                     platform::toUtf8(description), base != nullptr});
    return static_cast<int>(calls.size()) == refuseAt ? E_ACCESSDENIED : S_OK;
  }
  std::vector<Call> calls;
  int refuseAt = 0;
};

const std::vector<Call> kExpected = {
    {0x20100001, "Velmarin.XML.V6", 2, 6, "*.xml", "XML 文件", false},
    {0x20100001, "Velmarin.XML.Template.V6", 2, 6, "*.xmt", "XML 文件模板", false},
    {0x20100001, "Velmarin.XML.Clipboard.V6", 6, 4, "Velmarin XML V6", "Velmarin XML Clipboard Format", false},
};

TEST(XmlPlugin, RegistersThreeGuisesAndStopsAtARefusal) {
  RecordingRegistrar all;
  EXPECT_EQ(filterpluginRegister(&all), S_OK);
  EXPECT_EQ(all.calls, kExpected);

  RecordingRegistrar refusing;
  refusing.refuseAt = 2;
  EXPECT_EQ(filterpluginRegister(&refusing), E_ACCESSDENIED);
  EXPECT_EQ(refusing.calls.size(), 2u);
}

TEST(XmlPlugin, ExportCreateMakesAFilterThatOwnsTheWriter) {
  auto* untouched = reinterpret_cast<IUnknown*>(0x1234);
  IUnknown* filter = untouched;
  EXPECT_EQ(filterpluginExportCreate(0x20100002, nullptr, &filter), E_FAIL);
  EXPECT_EQ(filter, untouched);

  ASSERT_EQ(filterpluginExportCreate(kXmlFormatId, nullptr, &filter), S_OK);
  IQFilter* asFilter = nullptr;
  ASSERT_EQ(filter->QueryInterface(IID_IQFilter, reinterpret_cast<void**>(&asFilter)), S_OK);
  EXPECT_EQ(static_cast<IUnknown*>(asFilter), filter);
  asFilter->Release();
  EXPECT_GT(XmlOutLiveObjects(), 0);
  EXPECT_EQ(filter->Release(), 0u);
  EXPECT_EQ(XmlOutLiveObjects(), 0);
}

TEST(XmlPlugin, TheLibraryServesTheSameEntryPoints) {
  void* library = dlopen((std::string(OFFICE_BIN_DIR) + "/libxmlout.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  auto registerFormats = reinterpret_cast<decltype(&filterpluginRegister)>(dlsym(library, "filterpluginRegister"));
  auto create = reinterpret_cast<decltype(&_qmx_CreateXmlOut)>(dlsym(library, "_qmx_CreateXmlOut"));
  ASSERT_NE(registerFormats, nullptr);
  ASSERT_NE(create, nullptr);
  RecordingRegistrar registrar;
  EXPECT_EQ(registerFormats(&registrar), S_OK);
  EXPECT_EQ(registrar.calls, kExpected);
  IQAcceptor* writer = nullptr;
  ASSERT_EQ(create(0, &writer), S_OK);
  EXPECT_EQ(writer->Release(), 0u);
  dlclose(library);
}

}  // namespace
