// The filters service (finding importers and exporters), the document's
// transfer binding (registers, import target, export source) and the host
// options that filters ask while they run.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/com/variant.h"
#include "writer/core/document/filters_service.h"
#include "writer/core/document/tests/document_host.h"
#include "writer/core/tests/core_test_support.h"

using namespace vyn::document;

namespace doctest {
namespace {

// One registration: its transfer records what it was handed.
class FakeEntry final : public IQFilterEntry {
 public:
  FakeEntry(std::u16string name, HRESULT answer) : name(std::move(name)), answer(answer) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** o) override {
    *o = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetName(BSTR* out) override {
    *out = SysAllocString(name.c_str());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPattern(BSTR* out) override {
    *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetDescription(BSTR* out) override {
    *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Transfer(FilterMedium* medium, IUnknown* opts, IUnknown* document) override {
    ++transfers;
    options = opts;
    target = document;
    kind = medium ? medium->kind : 0;
    return answer;
  }
  std::u16string name;
  HRESULT answer;
  ULONG refs = 1;
  int transfers = 0;
  IUnknown* options = nullptr;
  IUnknown* target = nullptr;
  DWORD kind = 0;
};

// Named importers and exporters for file media, and one detected importer.
class FakeService final : public IQFilterService {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** o) override {
    *o = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE FindFilter(const WCHAR* name, DWORD kind, DWORD flags, IQFilterEntry** entry) override {
    asked.push_back(std::u16string(name) + (flags == QFILTER_IMPORT ? u"/in" : u"/out"));
    *entry = nullptr;
    FakeEntry* found = flags == QFILTER_IMPORT ? importer : exporter;
    if (found == nullptr || kind != QMEDIUM_FILE || found->name != name) return E_FAIL;
    found->AddRef();
    *entry = found;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE FindImporter(FilterMedium*, IQFilterEntry** entry) override {
    ++detections;
    *entry = detected;
    if (detected == nullptr) return E_FAIL;
    detected->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EnumFilters(DWORD, DWORD, IQFilterEnum** e) override {
    *e = nullptr;
    return E_NOTIMPL;
  }
  ULONG refs = 1;
  FakeEntry* importer = nullptr;
  FakeEntry* exporter = nullptr;
  FakeEntry* detected = nullptr;
  int detections = 0;
  std::vector<std::u16string> asked;
};

FilterMedium fileMedium() { return FilterMedium{QMEDIUM_FILE, const_cast<char16_t*>(u"/tmp/x"), 0x10, nullptr}; }

TEST(FiltersService, ANamedImporterRunsAndOtherwiseDetectionDecides) {
  FakeEntry named(u"Test.Format", S_OK), detected(u"Detected.Format", 0x2A);
  FakeService fake;
  fake.importer = &named;
  QVynFiltersService service;
  service.adoptService(&fake);
  IUnknown* options = reinterpret_cast<IUnknown*>(&fake);
  IUnknown* acceptor = reinterpret_cast<IUnknown*>(&named);

  FilterMedium medium = fileMedium();
  OLECHAR name[256] = {};
  EXPECT_EQ(service.Load(u"Test.Format", &medium, options, acceptor, name), S_OK);
  EXPECT_EQ(std::u16string(name), u"Test.Format");
  EXPECT_EQ(named.transfers, 1);
  EXPECT_EQ(named.options, options);
  EXPECT_EQ(named.target, acceptor);
  EXPECT_EQ(fake.detections, 0);

  // An unknown name falls back to detection; nothing detected is 0xFFF10002.
  EXPECT_EQ(service.Load(u"Unknown", &medium, options, acceptor, name), static_cast<HRESULT>(0xFFF10002u));
  EXPECT_EQ(fake.detections, 1);
  fake.detected = &detected;
  EXPECT_EQ(service.Load(nullptr, &medium, options, acceptor, name), 0x2A);
  EXPECT_EQ(std::u16string(name), u"Detected.Format");
  EXPECT_EQ(detected.transfers, 1);
  service.Term();
  EXPECT_EQ(fake.refs, 1u);
  EXPECT_EQ(named.refs, 1u) << "every entry found was released";
  EXPECT_EQ(detected.refs, 1u);
}

TEST(FiltersService, ALongFormatNameIsCutTo255Units) {
  std::u16string longName(300, u'n');
  FakeEntry named(longName, S_OK);
  FakeService fake;
  fake.importer = &named;
  QVynFiltersService service;
  service.adoptService(&fake);
  FilterMedium medium = fileMedium();
  OLECHAR name[256];
  std::fill(std::begin(name), std::end(name), u'x');
  EXPECT_EQ(service.Load(longName.c_str(), &medium, nullptr, nullptr, name), S_OK);
  EXPECT_EQ(std::u16string(name), longName.substr(0, 255));
  service.Term();
}

TEST(FiltersService, SavingNeedsAnExporterUnderTheName) {
  FakeEntry exporter(u"Test.Format", S_OK);
  FakeService fake;
  fake.exporter = &exporter;
  QVynFiltersService service;
  service.adoptService(&fake);
  FilterMedium medium = fileMedium();
  EXPECT_EQ(service.Save(u"Other", &medium, nullptr, nullptr), static_cast<HRESULT>(0xFFF10002u));
  EXPECT_EQ(service.Save(nullptr, &medium, nullptr, nullptr), static_cast<HRESULT>(0xFFF10002u));
  EXPECT_EQ(service.Save(u"Test.Format", &medium, nullptr, nullptr), S_OK);
  EXPECT_EQ(exporter.transfers, 1);
  EXPECT_EQ(fake.detections, 0) << "saving never detects";
  service.Term();
}

TEST(FiltersService, TheOfficeServiceIsMadeOnceWithTheBuiltInFormats) {
  vyntest::ScopedHome home;
  QVynFiltersService service;
  IQFilterService* first = nullptr;
  IQFilterService* second = nullptr;
  ASSERT_EQ(service.GetFilterService(&first), S_OK);
  ASSERT_EQ(service.GetFilterService(&second), S_OK);
  EXPECT_EQ(first, second);
  EXPECT_EQ(service.GetFilterService(nullptr), S_OK);
  const struct {
    const char16_t* name;
    DWORD kind, flags;
    bool found;
  } kCases[] = {
      {u"Velmarin.XML.v6", QMEDIUM_FILE, QFILTER_IMPORT, true},
      {u"Velmarin.XML.Template.v6", QMEDIUM_FILE, QFILTER_EXPORT, true},
      {u"Velmarin.XML.v6", QMEDIUM_STREAM, QFILTER_EXPORT, true},
      {u"Velmarin.XML.Clipboard.v6", QMEDIUM_FILE, QFILTER_IMPORT, false},
      {u"No.Such.Format", QMEDIUM_FILE, QFILTER_IMPORT, false},
  };
  for (const auto& c : kCases) {
    IQFilterEntry* entry = nullptr;
    EXPECT_EQ(SUCCEEDED(first->FindFilter(c.name, c.kind, c.flags, &entry)), c.found)
        << platform::toUtf8(c.name) << " kind " << c.kind;
    if (entry) entry->Release();
  }
  first->Release();
  second->Release();
  service.Term();
}

// A crypt document double: a stored password and a protection state.
class FakeCrypt final : public IQCryptDocument {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** o) override {
    *o = nullptr;
    if (iid != IID_IUnknown && iid != IID_IQCryptDocument) return E_NOINTERFACE;
    *o = static_cast<IQCryptDocument*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  DWORD STDMETHODCALLTYPE GetProviderCount() override { return 0; }
  HRESULT STDMETHODCALLTYPE GetProvider(DWORD, IQCryptProvider** p) override {
    *p = nullptr;
    return E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE SelectProvider(const WCHAR*) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE GetSelectedProvider(IQCryptProvider** p) override;
  BOOL STDMETHODCALLTYPE IsProtected() override { return isProtected; }
  const WCHAR* STDMETHODCALLTYPE GetPassword() override { return password.empty() ? nullptr : password.c_str(); }
  BOOL STDMETHODCALLTYPE SetPassword(const WCHAR*) override { return FALSE; }
  IQCryptProvider* STDMETHODCALLTYPE AdoptSettings(EncryptionSettings* settings, BOOL) override {
    adopted = settings;
    return nullptr;
  }
  IQCryptProvider* STDMETHODCALLTYPE FindProvider(const WCHAR*) override { return nullptr; }

  ULONG refs = 1;
  BOOL isProtected = FALSE;
  std::u16string password;
  EncryptionSettings* adopted = nullptr;
  IQCryptProvider* provider = nullptr;
};

// A provider whose settings handle lies beyond 32 bits.
class FakeProvider final : public IQCryptProvider {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** o) override {
    *o = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetName(BSTR* n) override {
    *n = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCipherName(BSTR* n) override {
    *n = nullptr;
    return S_OK;
  }
  DWORD STDMETHODCALLTYPE GetMinKeyLength() override { return 0; }
  DWORD STDMETHODCALLTYPE GetMaxKeyLength() override { return 0; }
  DWORD STDMETHODCALLTYPE GetKeyLength() override { return 0; }
  BOOL STDMETHODCALLTYPE SetKeyLength(DWORD) override { return FALSE; }
  BOOL STDMETHODCALLTYPE IsPropertiesEncrypted() override { return FALSE; }
  BOOL STDMETHODCALLTYPE SetPropertiesEncrypted(BOOL) override { return FALSE; }
  EncryptionSettingsHandle STDMETHODCALLTYPE GetSettings() override { return handle; }
  const WCHAR* STDMETHODCALLTYPE GetNameText() override { return nullptr; }
  const WCHAR* STDMETHODCALLTYPE GetCipherNameText() override { return nullptr; }
  void STDMETHODCALLTYPE Reserved12() override {}
  DWORD STDMETHODCALLTYPE GetDefaultKeyLength() override { return 0; }
  ULONG refs = 1;
  EncryptionSettingsHandle handle = static_cast<EncryptionSettingsHandle>(0x123456789ABCull);
};

HRESULT FakeCrypt::GetSelectedProvider(IQCryptProvider** p) {
  *p = provider;
  if (provider == nullptr) return E_ACCESSDENIED;
  provider->AddRef();
  return S_OK;
}

class HostOptionsTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    ASSERT_EQ(init(), S_OK);
    // The document's encryption support becomes the double.
    if (doc->crypt) doc->crypt->Release();
    crypt.AddRef();
    doc->crypt = &crypt;
    crypt.provider = &provider;
  }
  vyntest::ScopedHome home;
  FakeCrypt crypt;
  FakeProvider provider;
};

TEST_F(HostOptionsTest, ThePasswordComesFromTheDialogWithTheFullName) {
  FilterHostOptions* options = doc->filterIo.importOptions();
  ASSERT_NE(options, nullptr);
  VARIANT value;
  VariantInit(&value);
  app.shell.dialogAnswer = 1;
  vyn::SetDialogProperty(app.shell.dialogResult, u"Password", u"s3cret");
  EXPECT_EQ(options->GetOption(0, 0, &value), S_OK);
  ASSERT_EQ(value.vt, VT_BSTR);
  EXPECT_EQ(std::u16string(value.bstrVal), u"s3cret");
  VariantClear(&value);
  ASSERT_EQ(app.shell.dialogs, (std::vector<INT>{12294}));
  std::u16string fullName = doc->filters.hasFile() ? doc->filters.fullPath() : doc->filters.title();
  EXPECT_EQ(app.shell.dialogPaths, (std::vector<std::u16string>{fullName}));

  // Cancelled: E_FAIL.
  app.shell.dialogAnswer = 2;
  EXPECT_EQ(options->GetOption(0, 0, &value), E_FAIL);
  EXPECT_EQ(app.shell.dialogs.size(), 2u);
  // A stored password answers without a dialog.
  crypt.password = u"kept";
  EXPECT_EQ(options->GetOption(0, 0, &value), S_OK);
  EXPECT_EQ(std::u16string(value.bstrVal), u"kept");
  VariantClear(&value);
  EXPECT_EQ(app.shell.dialogs.size(), 2u);
  // No VARIANT to fill, or another option: E_FAIL.
  EXPECT_EQ(options->GetOption(0, 0, nullptr), E_FAIL);
  EXPECT_EQ(options->GetOption(1, 0, &value), E_FAIL);
}

TEST_F(HostOptionsTest, EncryptionSettingsTravelAsEightByteIntegers) {
  FilterHostOptions* exportOptions = doc->filterIo.exportOptions();
  FilterHostOptions* importOptions = doc->filterIo.importOptions();
  VARIANT value;
  VariantInit(&value);
  EXPECT_EQ(exportOptions->GetOption(2, 0, &value), E_FAIL) << "not protected";
  crypt.isProtected = TRUE;
  EXPECT_EQ(exportOptions->GetOption(0, 0, &value), E_FAIL);
  ASSERT_EQ(exportOptions->GetOption(2, 0, &value), S_OK);
  EXPECT_EQ(value.vt, VT_I8);
  EXPECT_EQ(static_cast<ULONG_PTR>(value.llVal), provider.handle) << "the whole pointer-sized handle";

  EXPECT_EQ(importOptions->GetOption(3, 0, &value), S_OK);
  EXPECT_EQ(reinterpret_cast<ULONG_PTR>(crypt.adopted), provider.handle);
  VARIANT zero;
  VariantInit(&zero);
  zero.vt = VT_I8;
  zero.llVal = 0;
  EXPECT_EQ(importOptions->GetOption(3, 0, &zero), E_FAIL);
  void* face = nullptr;
  EXPECT_EQ(importOptions->QueryInterface(IID_FilterHostOptions, &face), S_OK);
  static_cast<IUnknown*>(face)->Release();
}

TEST_F(DocumentTest, TheRegistersComeFromTheTransferModuleOnce) {
  vyntest::ScopedHome home;
  ASSERT_EQ(init(), S_OK);
  DocIoState* state = docIoState();
  ASSERT_NE(state, nullptr);
  for (const IID* iid : {&IID_IQImportRegister, &IID_IQExportRegister}) {
    LONG before = iid == &IID_IQImportRegister ? state->importRegisters : state->exportRegisters;
    IUnknown* first = nullptr;
    IUnknown* second = nullptr;
    ASSERT_EQ(doc->queryDocumentService(*iid, reinterpret_cast<void**>(&first)), S_OK);
    ASSERT_EQ(doc->queryDocumentService(*iid, reinterpret_cast<void**>(&second)), S_OK);
    EXPECT_EQ(first, second);
    LONG after = iid == &IID_IQImportRegister ? state->importRegisters : state->exportRegisters;
    EXPECT_EQ(after, before + 1) << "made once, on the first request";
    first->Release();
    second->Release();
  }
}

// A file opened and saved through the document's own transfer binding:
// the import target and the export source of the transfer module, the
// application's filters service and the document's options objects.
class TransferBindingTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    ASSERT_EQ(init(), S_OK);
    applicationFiltersService().adoptService(&fake);
    dir = std::filesystem::temp_directory_path() /
          ("vyn_binding_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "Report.tst") << "content";
    path = platform::fromUtf8((dir / "Report.tst").string());
  }
  void TearDown() override {
    DocumentTest::TearDown();
    applicationFiltersService().Term();
    std::filesystem::remove_all(dir);
  }
  vyntest::ScopedHome home;
  FakeService fake;
  std::filesystem::path dir;
  std::u16string path;
};

TEST_F(TransferBindingTest, ALoadRunsTheImporterIntoTheImportTarget) {
  FakeEntry importer(u"Test.Format", S_OK);
  fake.detected = &importer;
  DocIoState* state = docIoState();
  LONG begins = state->importBegins, ends = state->importEnds;
  ASSERT_EQ(doc->filters.ImportDocumentFile(FALSE, nullptr, path.c_str()), S_OK);
  EXPECT_EQ(importer.transfers, 1);
  EXPECT_EQ(importer.kind, QMEDIUM_FILE);
  EXPECT_EQ(importer.options, static_cast<IUnknown*>(doc->filterIo.importOptions()));
  ASSERT_NE(importer.target, nullptr);
  EXPECT_EQ(state->importBegins, begins + 1);
  EXPECT_EQ(state->importEnds, ends + 1);
  EXPECT_EQ(state->lastBeginFlags, 0u) << "a file import begins with (0, 0, 0)";
  EXPECT_EQ(doc->filters.formatName(), u"Test.Format");

  // Nothing accepts the file: 0xFFF10002, the format name stays.
  fake.detected = nullptr;
  EXPECT_EQ(doc->filters.ImportDocumentFile(FALSE, nullptr, path.c_str()), static_cast<HRESULT>(0xFFF10002u));
  EXPECT_EQ(doc->filters.formatName(), u"Test.Format");
  EXPECT_EQ(state->importEnds, ends + 2) << "the target is ended after a failed transfer too";
}

TEST_F(TransferBindingTest, ASaveRunsTheExporterFromTheExportSource) {
  FakeEntry exporter(u"Test.Format", S_OK);
  fake.exporter = &exporter;
  DocIoState* state = docIoState();
  LONG prepares = state->exportPrepares, resets = state->exportResets;
  std::u16string target = platform::fromUtf8((dir / "Saved.tst").string());
  ASSERT_EQ(doc->filters.SaveDocumentFile(u"Test.Format", target.c_str()), S_OK);
  EXPECT_EQ(exporter.transfers, 1);
  EXPECT_EQ(exporter.options, static_cast<IUnknown*>(doc->filterIo.exportOptions()));
  EXPECT_EQ(state->exportPrepares, prepares + 1);
  EXPECT_EQ(state->exportResets, resets + 1);
  EXPECT_TRUE(std::filesystem::exists(dir / "Saved.tst"));
  EXPECT_EQ(doc->filters.formatName(), u"Test.Format");
  // No exporter under the name: 0xFFF10002 and no file.
  std::u16string other = platform::fromUtf8((dir / "Other.tst").string());
  EXPECT_EQ(doc->filters.SaveDocumentFile(u"No.Format", other.c_str()), static_cast<HRESULT>(0xFFF10002u));
  EXPECT_FALSE(std::filesystem::exists(dir / "Other.tst"));
}

}  // namespace
}  // namespace doctest
