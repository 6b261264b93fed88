// The documents collection inside a started word processor: the blank
// document of a user start, the document class of the server, the option
// walk over the documents, and shut-down.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/base/codepage.h"
#include "platform/base/loader.h"
#include "platform/com/class_registry.h"
#include "writer/core/document/tests/document_host.h"
#include "writer/core/documents/tests/offered_data.h"
#include "writer/core/documents/documents.h"
#include "writer/core/documents/tests/documents_fixture.h"
#include "writer/core/documents/tests/fake_registry.h"
#include "writer/core/documents/tests/recording_transfer.h"
#include "writer/core/tests/core_test_support.h"
#include "writer/core/core_module.h"
#include "writer/core/vyn_application.h"
#include "writer/model/formatting/type_library.h"
#include "writer/model/options/template_paths.h"

using vyn::document::liveDocumentCount;
using vyn::document::QVynDocument;
using vyn::documents::QDocuments;
using vyn::documents::VYN_E_NO_CLIPBOARD_FORMAT;
namespace fs = std::filesystem;

namespace doctest {
namespace {

// Records the edit states it hears.
class StateRecorder final : public IQTextEditListener {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** o) override {
    *o = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE OnTextInserted(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnTextDeleted(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnTextEdited(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnEditState(DWORD state) override {
    states.push_back(state);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnCharPropsChanged(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnParaPropsChanged(GCP, CCP, DWORD, QAttrBag*, QAttrBag*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnPropsReplaced(GCP, CCP, DWORD) override { return S_OK; }
  std::vector<DWORD> states;
};

// Starts the word processor through its module entry points with every
// collection's template paths, registry and file transfer put in place. The
// module is pointed at libvyncore.so meanwhile, whose type library the
// automation faces read.
class StartedCore : public ::testing::Test {
 protected:
  void SetUp() override {
    // The object model keeps the library it finds first: let that be this
    // binary's own table, which knows the test classes too.
    platform::ComPtr<ITypeLib> own;
    ASSERT_EQ(vyn::loadVynTypeLib(LIBID_Vyn, 0, own.put()), S_OK);
    previousModule = vyn::coreModule().instance();
    library = LoadLibraryA("vyncore");
    ASSERT_NE(library, nullptr);
    vyn::coreModule().entry(library, comserver::kProcessAttach);
    vyn::coreModule().releaseTypeLib();
    vyntest::useModules({});
    for (const char* module : {"vynio", "xmlin", "xmlout"}) platform::overrideModule(module, docIoDoublePath());
    liveBefore = liveDocumentCount();
    dir = fs::temp_directory_path() / ("vyn_startup_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    for (const char* file : {"normal.xmt", "builtin.xmt", "a.vyn", "b.vyn"}) std::ofstream(dir / file) << "content";
    registry.importers = {{u"Velmarin.VYN.V6", u"*.vyn", u"VYN"}};
    QDocuments::creationHook() = [this](QDocuments* docs) {
      docs->templatePath = [this](LONG kind, std::u16string* path) {
        *path = name(kind == 0 ? "normal.xmt" : "builtin.xmt");
        return S_OK;
      };
      docs->converters.setSource([this](IQFilterService** out) { return registry.get(out); });
      docs->prepareDocument = [this](QVynDocument* d) { d->filters.setTransfer(&transfer); };
    };
  }
  void TearDown() override {
    if (started) {
      EXPECT_EQ(QZDllTerminate(), S_OK);
    }
    QDocuments::creationHook() = nullptr;
    EXPECT_EQ(liveDocumentCount(), liveBefore) << "a document outlived the application";
    fs::remove_all(dir);
    // Every start registered the library; later tests must not find it.
    QZDllUpdateRegistry(0, FALSE);
    vyn::coreModule().releaseTypeLib();
    vyn::coreModule().entry(previousModule, comserver::kProcessAttach);
    if (library != nullptr) FreeLibrary(library);
  }
  HRESULT start(LONG mode) {
    HRESULT hr = QZDllInitialize(u"/opt/n6/vyn", mode, &shell);
    started = SUCCEEDED(hr);
    return hr;
  }
  QDocuments* documents() {
    platform::ComPtr<IQVynApp> app;
    EXPECT_EQ(QZDllGetApplication(app.put()), S_OK);
    platform::ComPtr<IQClassNameLookup> lookup;
    app->QueryInterface(IID_IQClassNameLookup, lookup.putVoid());
    auto* impl = static_cast<vyn::QVynApplication*>(lookup->LookupClass("QVynApplication"));
    return impl->documents();
  }
  std::u16string name(const char* file) const { return platform::fromUtf8((dir / file).string()); }

  vyntest::ScopedHome home;
  vyntest::FakeShell shell;
  RecordingTransfer transfer;
  FakeRegistry registry;
  fs::path dir;
  bool started = false;
  LONG liveBefore = 0;
  HMODULE previousModule = nullptr;
  HMODULE library = nullptr;
};

TEST_F(StartedCore, OnlyAUserStartOpensTheBlankDocument) {
  struct Case {
    LONG mode;
    LONG documents;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 0}, Case{2, 0}}) {
    SCOPED_TRACE(c.mode);
    ASSERT_EQ(start(c.mode), S_OK);
    QDocuments* docs = documents();
    ASSERT_NE(docs, nullptr);
    EXPECT_EQ(docs->count(), c.documents);
    if (c.documents == 1) {
      ASSERT_NE(docs->blankDocument(), nullptr);
      EXPECT_EQ(docs->blankDocument()->filters.title(), u"文档1");
      EXPECT_FALSE(docs->blankDocument()->filters.hasFile());
    } else {
      EXPECT_EQ(docs->blankDocument(), nullptr);
    }
    EXPECT_EQ(QZDllTerminate(), S_OK);
    started = false;
    EXPECT_EQ(liveDocumentCount(), liveBefore);
  }
}

TEST_F(StartedCore, TheApplicationHandsOutItsDocumentsAndTemplates) {
  ASSERT_EQ(start(0), S_OK);
  platform::ComPtr<IQVynApp> app;
  ASSERT_EQ(QZDllGetApplication(app.put()), S_OK);
  platform::ComPtr<IDispatch> automation;
  ASSERT_EQ(app->QueryAppAutomation(automation.put()), S_OK);
  auto* face = static_cast<vyn::IVynApplicationAutomation*>(automation.get());
  platform::ComPtr<IDispatch> all;
  ASSERT_EQ(face->get_Documents(all.put()), S_OK);
  LONG count = 0;
  EXPECT_EQ(static_cast<::Documents*>(all.get())->get_Count(&count), S_OK);
  EXPECT_EQ(count, 1) << "the blank document";
  platform::ComPtr<IDispatch> templates, normal;
  ASSERT_EQ(face->get_Templates(templates.put()), S_OK);
  EXPECT_EQ(static_cast<::Templates*>(templates.get())->get_Count(&count), S_OK);
  EXPECT_EQ(count, 1);
  ASSERT_EQ(face->get_NormalTemplate(normal.put()), S_OK);
  LONG type = -1;
  EXPECT_EQ(static_cast<::Template*>(normal.get())->get_Type(&type), S_OK);
  EXPECT_EQ(type, 0);
  // The blank document records the normal template.
  platform::ComPtr<IDispatch> first;
  ASSERT_EQ(static_cast<::Documents*>(all.get())->Item(longValue(1), first.put()), S_OK);
  VARIANT attached;
  VariantInit(&attached);
  ASSERT_EQ(static_cast<_Document*>(first.get())->get_AttachedTemplate(&attached), S_OK);
  EXPECT_EQ(attached.pdispVal, normal.get());
  VariantClear(&attached);
  EXPECT_EQ(face->get_NormalTemplate(nullptr), E_POINTER);
}

TEST_F(StartedCore, TheBlankDocumentGivesWayToAnOpenedFileUnlessTyped) {
  for (bool typed : {false, true}) {
    SCOPED_TRACE(typed ? "typed" : "untouched");
    ASSERT_EQ(start(0), S_OK);
    QDocuments* docs = documents();
    ASSERT_NE(docs->blankDocument(), nullptr);
    if (typed) docs->blankDocument()->setModified(true);
    std::u16string file = name("a.vyn");
    EXPECT_EQ(docs->open(reinterpret_cast<const OLECHAR*>(file.c_str()), VARIANT_FALSE, nullptr, -1, nullptr), S_OK);
    EXPECT_EQ(docs->count(), typed ? 2 : 1);
    EXPECT_EQ(docs->blankDocument() != nullptr, typed);
    // Shut-down closes what is left without asking.
    EXPECT_EQ(QZDllTerminate(), S_OK);
    started = false;
    EXPECT_TRUE(shell.messages.empty());
  }
}

TEST_F(StartedCore, ADamagedNormalTemplateIsReplacedByTheInstallationsCopy) {
  fs::path installation = dir / "installation";
  fs::create_directories(installation);
  std::ofstream(installation / "normal.xmt") << "installed";
  std::ofstream(dir / "normal.xmt", std::ios::trunc) << "damaged";
  vyn::overrideTemplateFolderForTesting(platform::fromUtf8(installation.string()));
  ASSERT_EQ(start(0), S_OK);
  vyn::overrideTemplateFolderForTesting(std::nullopt);
  QDocuments* docs = documents();
  ASSERT_NE(docs->templates(), nullptr);
  ASSERT_EQ(docs->templates()->count(), 1) << "the collection still holds the normal template";
  BSTR full = nullptr;
  ASSERT_EQ(docs->templates()->item(1)->automation()->get_FullName(&full), S_OK);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(full)), name("normal.xmt"));
  SysFreeString(full);
  auto content = [](const fs::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(content(dir / "normal.xmt"), "installed");
  EXPECT_EQ(content(dir / "normal.xmt.bak"), "damaged") << "the damaged file is kept";
  EXPECT_EQ(content(installation / "normal.xmt"), "installed");
  EXPECT_EQ(docs->count(), 1) << "the blank document was made from the restored template";
}

TEST_F(StartedCore, TheDocumentClassMakesANewDocument) {
  ASSERT_EQ(start(1), S_OK);
  platform::ComPtr<IClassFactory> factory;
  ASSERT_EQ(CoGetClassObject(CLSID_VynDocument, CLSCTX_LOCAL_SERVER, nullptr, IID_IClassFactory, factory.putVoid()),
            S_OK);
  platform::ComPtr<IUnknown> first, second;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, first.putVoid()), S_OK);
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, second.putVoid()), S_OK);
  EXPECT_NE(first.get(), second.get());
  QDocuments* docs = documents();
  ASSERT_EQ(docs->count(), 2);
  EXPECT_EQ(vyn::document::documentOf(first.get())->filters.title(), u"文档1");
  EXPECT_EQ(vyn::document::documentOf(second.get())->filters.title(), u"文档2");
  platform::ComPtr<IUnknown> none;
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, none.putVoid()), E_NOINTERFACE);
  EXPECT_EQ(docs->count(), 3) << "the document stays even when the client's interface is missing";
  first = {};
  second = {};
  factory = {};
}

TEST_F(StartedCore, AnOptionChangeReachesEveryDocumentsListener) {
  ASSERT_EQ(start(1), S_OK);
  QDocuments* docs = documents();
  for (int i = 0; i < 2; ++i) ASSERT_EQ(docs->add(nullptr, VARIANT_FALSE, nullptr), S_OK);
  platform::ComPtr<IQVynApp> app;
  ASSERT_EQ(QZDllGetApplication(app.put()), S_OK);
  platform::ComPtr<IQClassNameLookup> lookup;
  app->QueryInterface(IID_IQClassNameLookup, lookup.putVoid());
  auto* impl = static_cast<vyn::QVynApplication*>(lookup->LookupClass("QVynApplication"));
  StateRecorder recorders[2];
  for (LONG i = 1; i <= 2; ++i) {
    VARIANT index;
    VariantInit(&index);
    index.vt = VT_I4;
    index.lVal = i;
    QVynDocument* d = nullptr;
    ASSERT_EQ(docs->item(index, &d), S_OK);
    d->eventHub.AddListener(0x8, nullptr, &recorders[i - 1]);
    d->release();
  }
  // "DisplayGridLines" is an option of scope 2.
  ASSERT_NE(impl->options(), nullptr);
  EXPECT_EQ(impl->options()->SetValue(0xE0010012, 1), S_OK);
  for (StateRecorder& r : recorders) EXPECT_EQ(r.states, std::vector<DWORD>{2});
  EXPECT_EQ(impl->OnOptionChanged(2), S_OK);
  for (StateRecorder& r : recorders) EXPECT_EQ(r.states, (std::vector<DWORD>{2, 2}));
  for (LONG i = 1; i <= 2; ++i) {
    VARIANT index;
    VariantInit(&index);
    index.vt = VT_I4;
    index.lVal = i;
    QVynDocument* d = nullptr;
    ASSERT_EQ(docs->item(index, &d), S_OK);
    EXPECT_FALSE(d->modified()) << "scope 2 is not an edit";
    d->eventHub.RemoveListener(&recorders[i - 1]);
    d->release();
  }
}

// The shell's clipboard: hands out the data object it holds.
class HeldClipboard final : public IQClipboardService {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** o) override {
    *o = nullptr;
    if (iid != IID_IUnknown && iid != IID_IQClipboardService) return E_NOINTERFACE;
    *o = static_cast<IQClipboardService*>(this);
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetClipboard(IUnknown** data) override {
    *data = held.get();
    if (*data == nullptr) return E_FAIL;
    (*data)->AddRef();
    ++gets;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetClipboard(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FlushClipboard() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE IsCurrentClipboard(IUnknown*) override { return S_FALSE; }
  platform::ComPtr<IUnknown> held;
  int gets = 0;
};

// The data object as the application takes it.
platform::ComPtr<IUnknown> offering(const std::vector<UINT>& formats) {
  platform::ComPtr<IUnknown> unknown;
  offeredData(formats)->QueryInterface(IID_IUnknown, unknown.putVoid());
  return unknown;
}

TEST_F(StartedCore, PastingADataObjectNeedsAFormatTheCollectionReadsAndAView) {
  HeldClipboard clipboard;
  shell.extraInterface = &clipboard;
  shell.extraIid = IID_IQClipboardService;
  ASSERT_EQ(start(0), S_OK);
  platform::ComPtr<IQVynApp> app;
  ASSERT_EQ(QZDllGetApplication(app.put()), S_OK);
  QDocuments* docs = documents();
  ASSERT_EQ(docs->count(), 1);
  QVynDocument* blank = docs->blankDocument();
  ASSERT_NE(blank, nullptr);
  const LONG length = blank->stream->GetLength();

  struct Case {
    const char* what;
    std::vector<UINT> offered;
    HRESULT expected;
  };
  const Case cases[] = {
      {"only unknown formats", {0xC0FE, 2}, VYN_E_NO_CLIPBOARD_FORMAT},
      {"nothing offered", {}, VYN_E_NO_CLIPBOARD_FORMAT},
      // A readable format goes on to the active view's selection, and
      // there is no view.
      {"Unicode text", {0xC0FE, 13}, E_ACCESSDENIED},
  };
  for (const Case& c : cases) {
    platform::ComPtr<IUnknown> data = offering(c.offered);
    EXPECT_EQ(app->PasteDataObject(data.get()), c.expected) << c.what;
    clipboard.held = data;
    const int gets = clipboard.gets;
    EXPECT_EQ(app->PasteDataObject(nullptr), c.expected) << c.what << " from the clipboard";
    EXPECT_EQ(clipboard.gets, gets + 1);
    EXPECT_EQ(blank->stream->GetLength(), length) << "the document is not touched";
    EXPECT_FALSE(blank->modified());
  }
  clipboard.held.reset();
  EXPECT_EQ(app->PasteDataObject(nullptr), E_FAIL) << "an empty clipboard";
  StateRecorder notData;
  EXPECT_EQ(app->PasteDataObject(&notData), E_NOINTERFACE);
  platform::ComPtr<IQVynDocument> active;
  EXPECT_EQ(app->GetActiveDocument(active.put()), S_FALSE) << "no shell window is active";
  EXPECT_EQ(active.get(), nullptr);
  shell.extraInterface = nullptr;
}

TEST_F(StartedCore, AFailedStartGivesItsTemplateBackWithoutCrashing) {
  // The user-interface library is missing: the start fails after the
  // collection loaded the normal template, and the half-made application
  // shuts the template's document down while it goes.
  vyntest::ModuleSetup modules;
  modules.ui = false;
  vyntest::useModules(modules);
  for (const char* module : {"vynio", "xmlin", "xmlout"}) platform::overrideModule(module, docIoDoublePath());
  const LONG loadsBefore = static_cast<LONG>(transfer.loaded.size());
  EXPECT_EQ(QZDllInitialize(u"/opt/n6/vyn", 1, &shell), CO_E_DLLNOTFOUND);
  EXPECT_GT(static_cast<LONG>(transfer.loaded.size()), loadsBefore) << "the normal template was loaded";
  EXPECT_EQ(liveDocumentCount(), liveBefore) << "the template's document went with the application";
  EXPECT_EQ(QZDllTerminate(), S_OK);
  vyntest::useModules({});
}

TEST_F(StartedCore, WithoutAClipboardServiceTheClipboardCannotBePasted) {
  ASSERT_EQ(start(1), S_OK);
  platform::ComPtr<IQVynApp> app;
  ASSERT_EQ(QZDllGetApplication(app.put()), S_OK);
  EXPECT_EQ(app->PasteDataObject(nullptr), E_FAIL);
}

}  // namespace
}  // namespace doctest
