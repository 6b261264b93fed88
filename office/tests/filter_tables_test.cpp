#include <dirent.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "office/filter_tables.h"
#include "office/module_state.h"
#include "platform/base/codepage.h"

namespace qmx_test {
namespace {

namespace fs = std::filesystem;

struct TestTableFormat {
  DWORD formatId;
  const WCHAR* name;
  const WCHAR* pattern;
  const WCHAR* description;
  const WCHAR* baseName;
};

struct TestTableScript {
  int count;
  TestTableFormat formats[8];
  HRESULT answers[8];
  int registerCalls;
  HRESULT importResult;
  HRESULT formatCorrectResult;
  WCHAR lastTemporary[512];
  int createCalls;
  DWORD openMode;
  WCHAR openedFile[512];
  LONG filterRefs;
};

std::u16string w(const std::string& text) { return platform::fromUtf8(text); }

// What the host's entries saw.
struct HostCalls {
  int builtinImports = 0;
  int builtinExports = 0;
  DWORD formatId = 0;
  std::u16string fileName;
  void* document = nullptr;
  bool fileExisted = false;
  HRESULT answer = 0;
  bool readConvertTarget = false;
  FilterConvertTarget convertTarget{};
};
HostCalls g_host;

HRESULT hostRegister(IQFilterTableRegistrar* registrar) {
  registrar->Register(0x30000001, u"Host.Text", u"*.txt", u"Text", nullptr);
  registrar->Register(0x30000002, u"Host.Rich", u"*.rtf", u"Rich Text", nullptr);
  return S_OK;
}
HRESULT hostRegister2(IQFilterTableRegistrar2* registrar) {
  static const int value = 1;
  registrar->Register(0x30000001, u"Host.Stream", 0, &value, 0);
  return S_OK;
}
HRESULT hostFormatCorrect(const WCHAR* source, DWORD formatId, void*) {
  // Recognises files ending in ".rtf" as the second format.
  std::u16string name = source != nullptr ? source : u"";
  const bool rich = name.size() > 4 && name.substr(name.size() - 4) == u".rtf";
  return (formatId == 0x30000002) == rich ? 0 : 1;
}
HRESULT hostBuiltin(DWORD formatId, const WCHAR* fileName, void* document, int* counter) {
  ++*counter;
  g_host.formatId = formatId;
  g_host.fileName = fileName != nullptr ? fileName : u"";
  g_host.document = document;
  if (g_host.readConvertTarget) g_host.convertTarget = *static_cast<const FilterConvertTarget*>(document);
  g_host.fileExisted = fileName != nullptr && fs::exists(platform::toUtf8(fileName));
  return g_host.answer;
}
HRESULT hostBuiltinImport(DWORD formatId, const WCHAR* fileName, void* document) {
  return hostBuiltin(formatId, fileName, document, &g_host.builtinImports);
}
HRESULT hostBuiltinExport(DWORD formatId, const WCHAR* fileName, void* document) {
  return hostBuiltin(formatId, fileName, document, &g_host.builtinExports);
}
HRESULT hostBuiltinImport2(DWORD formatId, IStream*, void* document) {
  return hostBuiltin(formatId, u"<stream>", document, &g_host.builtinImports);
}
HRESULT hostFormatCorrect2(IStream*, DWORD, void*) { return 0; }
IUnknown* g_xmlFilter = nullptr;
HRESULT hostBuiltinImportXml(IUnknown* filter, void* document) {
  g_xmlFilter = filter;
  g_host.document = document;
  return 5;
}

// A host module answering a fixed table of entries.
class TestHost final : public IQModule {
 public:
  explicit TestHost(bool withEntries = true) {
    if (!withEntries) return;
    m_entries = {{"filterImportRegister", reinterpret_cast<void*>(hostRegister)},
                 {"filterExportRegister", reinterpret_cast<void*>(hostRegister)},
                 {"filterImportRegister2", reinterpret_cast<void*>(hostRegister2)},
                 {"filterExportRegister2", reinterpret_cast<void*>(hostRegister2)},
                 {"filterFormatCorrect", reinterpret_cast<void*>(hostFormatCorrect)},
                 {"filterFormatCorrect2", reinterpret_cast<void*>(hostFormatCorrect2)},
                 {"builtinImport", reinterpret_cast<void*>(hostBuiltinImport)},
                 {"builtinImport2", reinterpret_cast<void*>(hostBuiltinImport2)},
                 {"builtinExport", reinterpret_cast<void*>(hostBuiltinExport)},
                 {"builtinImportQMXXML", reinterpret_cast<void*>(hostBuiltinImportXml)}};
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetProc(const char* name, void** entry) override {
    auto found = m_entries.find(name);
    *entry = found != m_entries.end() ? found->second : nullptr;
    return *entry != nullptr ? S_OK : E_FAIL;
  }
  ULONG refs = 0;

 private:
  std::map<std::string, void*> m_entries;
};

// Copies of the test library, each loaded here first so that the test can
// script it; the copies and the temporary folder go at the end.
class FilterTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_live = qmx::liveObjectCount();
    g_host = {};
    char pattern[] = "/tmp/qmxtablesXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_folder = pattern;
    fs::create_directory(m_folder + "/tmp");
    const char* old = getenv("TMPDIR");
    m_oldTmp = old != nullptr ? old : "";
    m_hadTmp = old != nullptr;
    setenv("TMPDIR", (m_folder + "/tmp").c_str(), 1);
  }
  void TearDown() override {
    for (void* handle : m_handles) dlclose(handle);
    if (m_hadTmp)
      setenv("TMPDIR", m_oldTmp.c_str(), 1);
    else
      unsetenv("TMPDIR");
    fs::remove_all(m_folder);
    EXPECT_EQ(qmx::liveObjectCount(), m_live);
  }

  // A new copy of the library and its script.
  std::u16string library(const std::string& name, TestTableScript** script) {
    const std::string path = m_folder + "/" + name + ".so";
    fs::copy_file(QMX_TEST_TABLE_LIBRARY, path);
    void* handle = dlopen(path.c_str(), RTLD_NOW);
    EXPECT_NE(handle, nullptr) << dlerror();
    m_handles.push_back(handle);
    *script = static_cast<TestTableScript*>(dlsym(handle, "testTableScript"));
    **script = {};
    return w(path);
  }
  bool temporaryFolderEmpty() const { return fs::is_empty(m_folder + "/tmp"); }

  std::string m_folder;
  std::string m_oldTmp;
  bool m_hadTmp = false;
  std::vector<void*> m_handles;
  LONG m_live = 0;
};

std::u16string filterString(IQImportFilters* table) {
  BSTR text = nullptr;
  if (table->GetFilterString(&text) != S_OK) return u"<none>";
  std::u16string value(text, SysStringLen(text));
  SysFreeString(text);
  return value;
}

TEST_F(FilterTablesTest, RegistrationsAppendFilterStringItems) {
  IQImportFilters* table = nullptr;
  ASSERT_EQ(_qmx_CreateImportFilters(&table), S_OK);
  BSTR text = reinterpret_cast<BSTR>(static_cast<uintptr_t>(1));
  EXPECT_EQ(table->GetFilterString(&text), 1);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(table->Count(), 0u);
  TestHost host;
  EXPECT_EQ(table->SetHost(&host), S_OK);
  EXPECT_EQ(table->GetHost(), &host);
  EXPECT_EQ(table->Count(), 2u);
  using namespace std::string_literals;
  EXPECT_EQ(filterString(table), u"Text (*.txt)\0*.txt\0Rich Text (*.rtf)\0*.rtf\0"s);
  DWORD index = 0;
  EXPECT_EQ(table->Find(u"Host.Rich", &index), S_OK);
  EXPECT_EQ(index, 2u);
  EXPECT_EQ(table->Find(u"host.rich", &index), 1);  // names compare exactly
  FilterTableRecord record{};
  struct Case {
    DWORD index;
    HRESULT expected;
  };
  for (const Case& c : {Case{0, E_FAIL}, Case{1, S_OK}, Case{2, S_OK}, Case{3, E_FAIL}})
    EXPECT_EQ(table->GetAt(c.index, &record), c.expected) << c.index;
  EXPECT_EQ(record.module, &host);
  EXPECT_EQ(record.formatId, 0x30000002u);
  EXPECT_EQ(std::u16string(record.name), u"Host.Rich");
  EXPECT_EQ(table->SetHost(&host), E_NOTIMPL);
  EXPECT_EQ(table->SetHost(nullptr), E_INVALIDARG);
  EXPECT_EQ(host.refs, 3u);  // the host slot and both records
  table->Release();
  EXPECT_EQ(host.refs, 0u);
}

TEST_F(FilterTablesTest, RegisterChecksPatternDescriptionAndBase) {
  TestTableScript* script = nullptr;
  const std::u16string path = library("a", &script);
  script->count = 8;
  const TestTableFormat formats[8] = {
      {0x30000010, u"NoStar", u"txt", u"Plain", nullptr},          // E_INVALIDARG
      {0x30000011, u"NoDescription", u"*.a", nullptr, nullptr},   // E_INVALIDARG
      {0x30000012, u"NoPattern", nullptr, u"x", nullptr},          // E_INVALIDARG
      {0x30000013, u"Base", u"*.b", u"Base", nullptr},             // S_OK
      {0x00000014, u"Conv", u"*.c", u"Conversion", u"Base"},       // S_OK
      {0x00000015, u"ConvOfConv", u"*.d", u"Twice", u"Conv"},      // E_INVALIDARG
      {0x00000016, u"NoBase", u"*.e", u"Lost", u"Missing"},        // E_INVALIDARG
      {0x00000017, u"NullBase", u"*.f", u"Lost", nullptr}};       // E_INVALIDARG
  const HRESULT expected[8] = {E_INVALIDARG, E_INVALIDARG, E_INVALIDARG, S_OK,
                               S_OK,         E_INVALIDARG, E_INVALIDARG, E_INVALIDARG};
  std::copy(std::begin(formats), std::end(formats), script->formats);
  IQImportFilters* table = nullptr;
  ASSERT_EQ(_qmx_CreateImportFilters(&table), S_OK);
  EXPECT_EQ(table->AddModule(path.c_str()), S_OK);  // the entry's own E_FAIL is ignored
  EXPECT_EQ(script->registerCalls, 1);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(script->answers[i], expected[i]) << i;
  EXPECT_EQ(table->Count(), 2u);
  FilterTableRecord record{};
  ASSERT_EQ(table->GetAt(2, &record), S_OK);
  EXPECT_EQ(record.baseIndex, 1u);
  using namespace std::string_literals;
  EXPECT_EQ(filterString(table), u"Base (*.b)\0*.b\0Conversion (*.c)\0*.c\0"s);
  // A host can no longer be set.
  TestHost host;
  EXPECT_EQ(table->SetHost(&host), E_NOTIMPL);
  EXPECT_EQ(table->AddModule(u"/nonexistent/libnothing.so"), E_FAIL);
  table->Release();
}

TEST_F(FilterTablesTest, LibrariesTakeHostNamesButNotEachOthers) {
  TestTableScript *first = nullptr, *second = nullptr;
  const std::u16string a = library("a", &first);
  const std::u16string b = library("b", &second);
  first->count = 2;
  first->formats[0] = {0x30000099, u"Host.Text", u"*.txt", u"Better text", nullptr};
  first->formats[1] = {0x30000050, u"Shared", u"*.s", u"Shared", nullptr};
  second->count = 1;
  second->formats[0] = {0x30000060, u"Shared", u"*.s", u"Other", nullptr};

  IQImportFilters* table = nullptr;
  ASSERT_EQ(_qmx_CreateImportFilters(&table), S_OK);
  TestHost host;
  ASSERT_EQ(table->SetHost(&host), S_OK);
  EXPECT_EQ(table->AddModule(a.c_str()), S_OK);
  EXPECT_EQ(table->AddModule(b.c_str()), S_OK);
  EXPECT_EQ(first->answers[0], S_OK);
  EXPECT_EQ(second->answers[0], S_OK);
  EXPECT_EQ(table->Count(), 3u);
  FilterTableRecord text{}, shared{};
  ASSERT_EQ(table->GetAt(1, &text), S_OK);
  EXPECT_EQ(text.formatId, 0x30000099u);
  EXPECT_NE(text.module, &host);
  ASSERT_EQ(table->GetAt(3, &shared), S_OK);
  EXPECT_EQ(shared.formatId, 0x30000050u);
  EXPECT_EQ(shared.module, text.module);
  // Taking over the host's name adds no text.
  using namespace std::string_literals;
  EXPECT_EQ(filterString(table), u"Text (*.txt)\0*.txt\0Rich Text (*.rtf)\0*.rtf\0Shared (*.s)\0*.s\0"s);
  EXPECT_EQ(host.refs, 2u);  // the host slot and the rich-text record
  table->Release();
  EXPECT_EQ(host.refs, 0u);
}

TEST_F(FilterTablesTest, ConversionImportsThroughATemporaryFile) {
  TestTableScript* script = nullptr;
  const std::u16string path = library("conv", &script);
  script->count = 1;
  script->formats[0] = {0x00000007, u"Old.Text", u"*.old", u"Old text", u"Host.Text"};
  script->formatCorrectResult = 0;
  IQImportFilters* table = nullptr;
  ASSERT_EQ(_qmx_CreateImportFilters(&table), S_OK);
  TestHost host;
  ASSERT_EQ(table->SetHost(&host), S_OK);
  ASSERT_EQ(table->AddModule(path.c_str()), S_OK);
  ASSERT_EQ(script->answers[0], S_OK);

  // "filterImport" refuses: its answer ends the import, nothing is left behind.
  script->importResult = 1;
  EXPECT_EQ(_qmx_ImportFileEx(table, u"/x/doc.old", nullptr, 3, nullptr), 1);
  EXPECT_EQ(g_host.builtinImports, 0);
  EXPECT_NE(std::u16string(script->lastTemporary), u"");
  EXPECT_TRUE(temporaryFolderEmpty());

  // It converts: the host imports the temporary file as its base format.
  script->importResult = 0;
  g_host.answer = 0x77;
  WCHAR name[QFILTER_NAME_BUFFER] = {};
  int document = 0;
  EXPECT_EQ(_qmx_ImportFileEx(table, u"/x/doc.old", &document, 3, name), 0x77);
  EXPECT_EQ(std::u16string(name), u"Old.Text");
  EXPECT_EQ(g_host.builtinImports, 1);
  EXPECT_EQ(g_host.formatId, 0x30000001u);
  EXPECT_EQ(g_host.fileName, std::u16string(script->lastTemporary));
  EXPECT_TRUE(g_host.fileExisted);
  EXPECT_EQ(g_host.document, &document);
  EXPECT_NE(g_host.fileName.find(u"/qmx"), std::u16string::npos);
  EXPECT_TRUE(temporaryFolderEmpty());
  table->Release();
}

TEST_F(FilterTablesTest, PluginFormatsImportThroughTheirFilterObject) {
  TestTableScript* script = nullptr;
  const std::u16string path = library("plugin", &script);
  script->count = 1;
  script->formats[0] = {0x20100005, u"Plugin.Doc", u"*.pd", u"Plug-in document", nullptr};
  IQImportFilters* table = nullptr;
  ASSERT_EQ(_qmx_CreateImportFilters(&table), S_OK);
  ASSERT_EQ(table->AddModule(path.c_str()), S_OK);
  // Without a host a transfer cannot run.
  EXPECT_EQ(_qmx_ImportFileEx(table, u"/d/a.pd", nullptr, 1, nullptr), E_FAIL);
  EXPECT_EQ(script->createCalls, 0);
  table->Release();

  ASSERT_EQ(_qmx_CreateImportFilters(&table), S_OK);
  TestHost host;
  ASSERT_EQ(table->SetHost(&host), S_OK);
  ASSERT_EQ(table->AddModule(path.c_str()), S_OK);
  int document = 0;
  g_xmlFilter = nullptr;
  EXPECT_EQ(_qmx_ImportFileEx(table, u"/d/a.pd", &document, 3, nullptr), 5);
  EXPECT_EQ(script->createCalls, 1);
  EXPECT_EQ(std::u16string(script->openedFile), u"/d/a.pd");
  EXPECT_EQ(script->openMode, 0x10000u);
  EXPECT_NE(g_xmlFilter, nullptr);
  EXPECT_EQ(g_host.document, &document);
  EXPECT_EQ(script->filterRefs, 0);  // released after the transfer
  table->Release();
}

TEST_F(FilterTablesTest, DetectionPicksTheFirstRecognisingFormat) {
  IQImportFilters* table = nullptr;
  ASSERT_EQ(_qmx_CreateImportFilters(&table), S_OK);
  // Without a host nothing is detected and nothing transferred.
  EXPECT_EQ(_qmx_ImportFile(table, u"a.txt", nullptr, nullptr), 1);
  TestHost host;
  ASSERT_EQ(table->SetHost(&host), S_OK);
  struct Case {
    const WCHAR* file;
    DWORD formatId;
  };
  for (const Case& c : {Case{u"/d/a.txt", 0x30000001}, Case{u"/d/b.rtf", 0x30000002}}) {
    FilterTableRecord record{};
    EXPECT_EQ(table->Detect(c.file, &record, nullptr), S_OK);
    EXPECT_EQ(record.formatId, c.formatId);
    EXPECT_EQ(_qmx_ImportFile(table, c.file, nullptr, nullptr), 0);
    EXPECT_EQ(g_host.formatId, c.formatId);
    EXPECT_EQ(g_host.fileName, c.file);
  }
  // The conversion target holds the three values in order.
  g_host.readConvertTarget = true;
  EXPECT_EQ(_qmx_ConvertFile(table, 11, u"/d/c.txt", 22, 33), 0);
  EXPECT_EQ(g_host.builtinImports, 3);
  EXPECT_EQ(g_host.convertTarget.first, 11u);
  EXPECT_EQ(g_host.convertTarget.second, 22u);
  EXPECT_EQ(g_host.convertTarget.third, 33u);
  table->Release();
  EXPECT_EQ(_qmx_ImportFile(nullptr, u"x", nullptr, nullptr), E_INVALIDARG);
}

TEST_F(FilterTablesTest, ExportAndStreamTables) {
  IQExportFilters* exports = nullptr;
  ASSERT_EQ(_qmx_CreateExportFilters(&exports), S_OK);
  EXPECT_EQ(_qmx_ExportFile(exports, 1, u"/d/out.txt", nullptr), E_FAIL);  // no record
  TestHost host;
  ASSERT_EQ(exports->SetHost(&host), S_OK);
  EXPECT_EQ(_qmx_ExportFile(exports, 2, u"/d/out.rtf", nullptr), 0);
  EXPECT_EQ(g_host.builtinExports, 1);
  EXPECT_EQ(g_host.formatId, 0x30000002u);
  exports->Release();

  IQImportFilters2* streams = nullptr;
  ASSERT_EQ(_qmx_CreateImportFilters2(&streams), S_OK);
  ASSERT_EQ(streams->SetHost(&host), S_OK);
  FilterTableRecord record{};
  EXPECT_EQ(streams->Find(u"Host.Stream", &record), S_OK);
  EXPECT_EQ(record.formatId, 0x30000001u);
  EXPECT_EQ(streams->Find(u"Other", &record), 1);
  EXPECT_EQ(_qmx_ImportFile2(streams, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(g_host.builtinImports, 1);
  streams->Release();

  // A built-in export whose host lacks the entry fails with the lookup's error.
  IQExportFilters2* streamExports = nullptr;
  ASSERT_EQ(_qmx_CreateExportFilters2(&streamExports), S_OK);
  ASSERT_EQ(streamExports->SetHost(&host), S_OK);
  EXPECT_EQ(_qmx_ExportFile2(streamExports, u"Host.Stream", nullptr, nullptr), E_FAIL);
  EXPECT_EQ(_qmx_ExportFile2(streamExports, u"Missing", nullptr, nullptr), 1);
  streamExports->Release();
  EXPECT_EQ(host.refs, 0u);

  // A host without a registration entry: the lookup's failure; the table
  // still keeps the host until it goes.
  TestHost bare(false);
  IQImportFilters* table = nullptr;
  ASSERT_EQ(_qmx_CreateImportFilters(&table), S_OK);
  EXPECT_EQ(table->SetHost(&bare), E_FAIL);
  table->Release();
  EXPECT_EQ(bare.refs, 0u);
}

}  // namespace
}  // namespace qmx_test
