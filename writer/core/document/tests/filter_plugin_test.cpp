// The built-in filter plug-in: its registrations, its module object, the
// format check and the creation of readers and writers over the modules it
// binds by name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/loader.h"
#include "writer/core/document/filter_plugin.h"
#include "writer/core/document/tests/document_host.h"

using namespace vyn::document;

namespace doctest {
namespace {

struct Row {
  DWORD id;
  std::u16string name;
  DWORD flags, categories;
  std::u16string pattern, description;
  bool hasPattern, hasBase;
};

class RecordingRegistrar final : public FilterRegistrar {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** o) override {
    *o = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Register(DWORD id, const WCHAR* name, DWORD flags, DWORD mask, const WCHAR* pattern,
                                     const WCHAR* description, const WCHAR* base) override {
    rows.push_back({id, name, flags, mask, pattern ? pattern : u"", description ? description : u"",
                    pattern != nullptr, base != nullptr});
    size_t row = rows.size();
    return row == failAt ? E_OUTOFMEMORY : S_OK;
  }
  std::vector<Row> rows;
  size_t failAt = 0;  // 1-based row that fails
};

struct Expected {
  DWORD id;
  const char16_t* name;
  DWORD flags, categories;
  const char16_t* pattern;
  const char16_t* description;
};

const Expected kTable[] = {
    {0x2010FFFE, u"Velmarin.VYN.V6", 3, 0, nullptr, nullptr},
    {0x2010FFFE, u"Velmarin.VYN.Template.V6", 3, 0, nullptr, nullptr},
    {0x2010FFFE, u"MSWord8", 3, 0, nullptr, nullptr},
    {0x2010FFFE, u"MSWord.Template.V8", 3, 0, nullptr, nullptr},
    {0x2010FFFE, u"Velmarin.XML.v6", 3, 0, nullptr, nullptr},
    {0x2010FFFE, u"Velmarin.XML.Template.v6", 3, 0, nullptr, nullptr},
    {0x2010FFFE, u"RTF16", 3, 0, nullptr, nullptr},
    {0x20100001, u"Velmarin.XML.v6", 3, 6, u"*.xml", u"XML 文件"},
    {0x20100001, u"Velmarin.XML.Template.v6", 3, 6, u"*.xmt", u"XML 文件模板"},
    {0x20100001, u"Velmarin.XML.Clipboard.v6", 7, 4, u"Velmarin XML V6", u"Velmarin XML Clipboard Format"},
    {0x20100002, u"Text.Clipboard", 5, 5, u"CF_UNICODETEXT", u"Velmarin Text Clipboard Format"},
    {0x20100002, u"Text.Clipboard", 6, 4, u"CF_UNICODETEXT", u"Velmarin Text Clipboard Format"},
    {0x20100003, u"AnsiText.Clipboard", 6, 4, u"CF_TEXT", u"Velmarin Ansi Text Clipboard Format"},
    {0x20100003, u"AnsiText.Clipboard", 5, 5, u"CF_TEXT", u"Velmarin Ansi Text Clipboard Format"},
};

class PluginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    releasePluginModules();
    bindDocumentModules();
    state = docIoState();
    ASSERT_NE(state, nullptr);
  }
  void TearDown() override {
    releasePluginModules();
    bindDocumentModules();
  }
  DocIoState* state = nullptr;
};

TEST(PluginRegistrations, TheFourteenRowsArriveInTableOrder) {
  RecordingRegistrar registrar;
  EXPECT_EQ(filterpluginRegister(&registrar), S_OK);
  ASSERT_EQ(registrar.rows.size(), std::size(kTable));
  for (size_t i = 0; i < std::size(kTable); ++i) {
    const Row& row = registrar.rows[i];
    const Expected& want = kTable[i];
    EXPECT_EQ(row.id, want.id) << "row " << i + 1;
    EXPECT_EQ(row.name, want.name) << "row " << i + 1;
    EXPECT_EQ(row.flags, want.flags) << "row " << i + 1;
    EXPECT_EQ(row.categories, want.categories) << "row " << i + 1;
    EXPECT_EQ(row.hasPattern, want.pattern != nullptr) << "row " << i + 1;
    EXPECT_EQ(row.pattern, want.pattern ? want.pattern : u"") << "row " << i + 1;
    EXPECT_EQ(row.description, want.description ? want.description : u"") << "row " << i + 1;
    EXPECT_FALSE(row.hasBase) << "row " << i + 1;
  }
}

TEST(PluginRegistrations, OnlyFailuresFromTheEighthRowOnStopTheSequence) {
  const struct {
    size_t failAt;
    HRESULT result;
    size_t rows;
  } kCases[] = {{3, S_OK, 14}, {7, S_OK, 14}, {8, E_OUTOFMEMORY, 8}, {12, E_OUTOFMEMORY, 12}, {14, E_OUTOFMEMORY, 14}};
  for (const auto& c : kCases) {
    RecordingRegistrar registrar;
    registrar.failAt = c.failAt;
    EXPECT_EQ(filterpluginRegister(&registrar), c.result) << "failing row " << c.failAt;
    EXPECT_EQ(registrar.rows.size(), c.rows) << "failing row " << c.failAt;
  }
}

TEST(PluginModule, GetProcIsCaseSensitiveAndAnswersTheTable) {
  IQModule* module = nullptr;
  ASSERT_EQ(CreateBuiltinFilterModule(&module), S_OK);
  ULONG count = 0;
  const PluginEntry* entries = builtinPluginEntries(&count);
  ASSERT_EQ(count, 4u);
  const char* kNames[] = {"filterpluginRegister", "filterpluginFormatCorrect", "filterpluginImportCreate",
                          "filterpluginExportCreate"};
  for (ULONG i = 0; i < count; ++i) {
    EXPECT_STREQ(entries[i].name, kNames[i]);
    void* entry = nullptr;
    EXPECT_EQ(module->GetProc(kNames[i], &entry), S_OK);
    EXPECT_EQ(entry, entries[i].entry);
  }
  for (const char* wrong : {"FilterPluginRegister", "filterpluginregister", "filterpluginRegister ", "",
                            "filterpluginTransfer"}) {
    void* entry = reinterpret_cast<void*>(1);
    EXPECT_EQ(module->GetProc(wrong, &entry), E_FAIL) << wrong;
    EXPECT_EQ(entry, nullptr) << wrong;
  }
  void* face = nullptr;
  EXPECT_EQ(module->QueryInterface(IID_IQModule, &face), S_OK);
  EXPECT_EQ(face, module);
  EXPECT_EQ(module->Release(), 1u);
  EXPECT_EQ(module->Release(), 0u);
}

TEST_F(PluginTest, TheFormatCheckOfTextFormatsLoadsNoModule) {
  FilterMedium medium{QMEDIUM_FILE, const_cast<char16_t*>(u"/tmp/a.xml"), 0x10, nullptr};
  LONG checks = state->formatChecks;
  for (DWORD id : {kFormatUnicodeText, kFormatAnsiText, kFormatDeclaredOnly}) {
    EXPECT_EQ(filterpluginFormatCorrect(&medium, id), E_FAIL) << std::hex << id;
    EXPECT_FALSE(pluginModuleLoaded("xmlin"));
  }
  EXPECT_EQ(state->formatChecks, checks);
  EXPECT_EQ(filterpluginFormatCorrect(&medium, kFormatXmlDocument), S_OK);
  EXPECT_TRUE(pluginModuleLoaded("xmlin"));
  FilterMedium text{QMEDIUM_FILE, const_cast<char16_t*>(u"/tmp/a.txt"), 0x10, nullptr};
  EXPECT_EQ(filterpluginFormatCorrect(&text, kFormatXmlDocument), E_FAIL);
  EXPECT_EQ(state->formatChecks, checks + 2);
}

TEST_F(PluginTest, ReadersAndWritersFollowTheFormatId) {
  const struct {
    bool import;
    DWORD id;
    HRESULT result;
    LONG DocIoState::*counter;
    DWORD flag;
  } kCases[] = {
      {true, kFormatXmlDocument, S_OK, &DocIoState::xmlReaders, 0},
      {true, kFormatUnicodeText, S_OK, &DocIoState::textReaders, 1},
      {true, kFormatAnsiText, S_OK, &DocIoState::textReaders, 0},
      {true, kFormatDeclaredOnly, E_FAIL, nullptr, 0},
      {true, 0x20100004, E_FAIL, nullptr, 0},
      {false, kFormatXmlDocument, S_OK, &DocIoState::xmlWriters, 0},
      {false, kFormatUnicodeText, S_OK, &DocIoState::textWriters, 1},
      {false, kFormatAnsiText, S_OK, &DocIoState::textWriters, 0},
      {false, kFormatDeclaredOnly, E_FAIL, nullptr, 0},
  };
  for (const auto& c : kCases) {
    LONG before = c.counter ? state->*c.counter : 0;
    IUnknown* filter = reinterpret_cast<IUnknown*>(1);
    HRESULT hr = c.import ? filterpluginImportCreate(c.id, nullptr, &filter)
                          : filterpluginExportCreate(c.id, nullptr, &filter);
    EXPECT_EQ(hr, c.result) << std::hex << c.id << " import " << c.import;
    if (c.counter == nullptr) {
      EXPECT_EQ(filter, nullptr);
      continue;
    }
    EXPECT_EQ(state->*c.counter, before + 1);
    ASSERT_NE(filter, nullptr);
    void* face = nullptr;
    EXPECT_EQ(filter->QueryInterface(IID_IQFilter, &face), S_OK) << "the out-pointer is the IQFilter face";
    EXPECT_EQ(face, filter);
    static_cast<IUnknown*>(face)->Release();
    filter->Release();
    if (c.id != kFormatXmlDocument) {
      EXPECT_EQ(state->lastTextFlag, c.flag);
    }
  }
}

TEST_F(PluginTest, AnXmlImportAfterAFailedLoadLoadsTheReaderAgain) {
  platform::overrideModule("xmlin", "");
  IUnknown* filter = nullptr;
  EXPECT_EQ(filterpluginImportCreate(kFormatXmlDocument, nullptr, &filter), E_FAIL);
  EXPECT_EQ(filter, nullptr);
  EXPECT_FALSE(pluginModuleLoaded("xmlin"));
  bindDocumentModules();
  LONG before = state->xmlReaders;
  ASSERT_EQ(filterpluginImportCreate(kFormatXmlDocument, nullptr, &filter), S_OK);
  EXPECT_EQ(state->xmlReaders, before + 1);
  EXPECT_TRUE(pluginModuleLoaded("xmlin"));
  filter->Release();
}

TEST_F(PluginTest, AModuleWithoutTheEntryIsFreedAndTriedAgain) {
  // A module that exists but lacks the writer's entry.
  std::string other = OFFICE_BIN_DIR;
  other += "/libvyncoretest_layout.so";
  platform::overrideModule("xmlout", other);
  IUnknown* filter = nullptr;
  EXPECT_EQ(filterpluginExportCreate(kFormatXmlDocument, nullptr, &filter), E_FAIL);
  EXPECT_FALSE(pluginModuleLoaded("xmlout"));
  bindDocumentModules();
  ASSERT_EQ(filterpluginExportCreate(kFormatXmlDocument, nullptr, &filter), S_OK);
  EXPECT_TRUE(pluginModuleLoaded("xmlout"));
  filter->Release();
}

}  // namespace
}  // namespace doctest
