#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/com_ptr.h"
#include "platform/base/loader.h"
#include "transfer/word_import.h"
#include "writer/tables/table_document_parts.h"
#include "writer/tables/table_layout_handler.h"
#include "writer/tables/tables_component.h"
#include "writer/tables/tests/document_fakes.h"
#include "writer/tables/tables_entry.h"
#include "writer/tables/tables_module.h"

namespace vyntables {
namespace {

constexpr IID kUnknownId = {0x12345678, 0x1111, 0x2222, {1, 2, 3, 4, 5, 6, 7, 8}};

platform::ComPtr<IClassFactory> factory() {
  platform::ComPtr<IClassFactory> result;
  EXPECT_EQ(DllGetClassObject(CLSID_VynTables, IID_IClassFactory, result.putVoid()), S_OK);
  return result;
}

TEST(TablesEntry, AnotherClassIdIsNotAvailableAndLeavesTheOutAlone) {
  void* out = reinterpret_cast<void*>(0x1234);
  EXPECT_EQ(DllGetClassObject(kUnknownId, IID_IClassFactory, &out), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(out, reinterpret_cast<void*>(0x1234));
  EXPECT_EQ(DllGetClassObject(CLSID_VynTables, kUnknownId, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
}

TEST(TablesEntry, ClassObjectIsOneFactoryForUnknownAndClassFactory) {
  platform::ComPtr<IUnknown> unknown;
  platform::ComPtr<IClassFactory> classFactory;
  ASSERT_EQ(DllGetClassObject(CLSID_VynTables, IID_IUnknown, unknown.putVoid()), S_OK);
  ASSERT_EQ(DllGetClassObject(CLSID_VynTables, IID_IClassFactory, classFactory.putVoid()), S_OK);
  EXPECT_EQ(static_cast<void*>(unknown.get()), static_cast<void*>(classFactory.get()));
}

TEST(TablesFactory, CreateInstanceHandsOutEachInterfaceWhoseUnknownIsAppEvents) {
  platform::ComPtr<IClassFactory> f = factory();
  platform::ComPtr<IQVynTableModel> model;
  ASSERT_EQ(f->CreateInstance(nullptr, IID_IQVynTableModel, model.putVoid()), S_OK);
  platform::ComPtr<IUnknown> unknown;
  ASSERT_EQ(model->QueryInterface(IID_IUnknown, unknown.putVoid()), S_OK);
  platform::ComPtr<IQAppEvents> events;
  ASSERT_EQ(model->QueryInterface(IID_IQAppEvents, events.putVoid()), S_OK);
  EXPECT_EQ(static_cast<void*>(unknown.get()), static_cast<void*>(events.get()));
  platform::ComPtr<IQVynTablePreview> preview;
  ASSERT_EQ(events->QueryInterface(IID_IQVynTablePreview, preview.putVoid()), S_OK);
  EXPECT_EQ(preview->BuildPreviewTable(nullptr), E_NOTIMPL);
  void* other = reinterpret_cast<void*>(1);
  EXPECT_EQ(events->QueryInterface(kUnknownId, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
}

TEST(TablesFactory, LiveObjectsHoldTheModuleAndAnUnknownInterfaceLeavesNoObject) {
  platform::ComPtr<IClassFactory> f = factory();
  LONG before = moduleLockCount();
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(f->CreateInstance(nullptr, kUnknownId, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(moduleLockCount(), before);
  {
    platform::ComPtr<IQAppEvents> events;
    ASSERT_EQ(f->CreateInstance(nullptr, IID_IQAppEvents, events.putVoid()), S_OK);
    EXPECT_EQ(moduleLockCount(), before + 1);
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
  }
  EXPECT_EQ(moduleLockCount(), before);
  EXPECT_EQ(f->CreateInstance(nullptr, IID_IQAppEvents, nullptr), E_POINTER);
}

// An outer object that counts the calls that reach it.
class Outer final : public IUnknown {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    ++queries;
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++addRefs + 100; }
  ULONG STDMETHODCALLTYPE Release() override { return ++releases + 100; }
  int queries = 0, addRefs = 0, releases = 0;
};

TEST(TablesFactory, AggregationGivesTheInnerUnknownAndDelegatesToTheOuterObject) {
  platform::ComPtr<IClassFactory> f = factory();
  Outer outer;
  void* out = reinterpret_cast<void*>(0x55);
  EXPECT_EQ(f->CreateInstance(&outer, IID_IQAppEvents, &out), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(out, reinterpret_cast<void*>(0x55));

  IUnknown* inner = nullptr;
  ASSERT_EQ(f->CreateInstance(&outer, IID_IUnknown, reinterpret_cast<void**>(&inner)), S_OK);
  IQVynTableModel* model = nullptr;
  ASSERT_EQ(inner->QueryInterface(IID_IQVynTableModel, reinterpret_cast<void**>(&model)), S_OK);
  EXPECT_EQ(outer.addRefs, 1);  // the reference went through the outer object
  EXPECT_EQ(model->AddRef(), 102u);
  void* viaOuter = nullptr;
  EXPECT_EQ(model->QueryInterface(IID_IQAppEvents, &viaOuter), E_NOINTERFACE);
  EXPECT_EQ(outer.queries, 1);
  model->Release();
  model->Release();
  EXPECT_EQ(outer.releases, 2);
  // The inner unknown is not the object's delegating face.
  IUnknown* innerAgain = nullptr;
  ASSERT_EQ(inner->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&innerAgain)), S_OK);
  EXPECT_NE(static_cast<void*>(innerAgain), static_cast<void*>(inner));
  innerAgain->Release();
  LONG before = moduleLockCount();
  EXPECT_EQ(inner->Release(), 0u);
  EXPECT_EQ(moduleLockCount(), before - 1);
}

TEST(TablesFactory, LockServerKeepsTheLibraryUntilUnlocked) {
  platform::ComPtr<IClassFactory> f = factory();
  ASSERT_EQ(DllCanUnloadNow(), S_OK);
  EXPECT_EQ(f->LockServer(TRUE), S_OK);
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
  EXPECT_EQ(f->LockServer(FALSE), S_OK);
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

std::vector<int>& exitOrder() {
  static std::vector<int> order;
  return order;
}

TEST(TablesModule, ExitCallbacksRunLastAddedFirstAndOnce) {
  exitOrder().clear();
  addExitCallback([](ULONG_PTR argument) { exitOrder().push_back(static_cast<int>(argument)); }, 'A');
  addExitCallback([](ULONG_PTR argument) { exitOrder().push_back(static_cast<int>(argument)); }, 'B');
  runModuleExit();
  runModuleExit();
  EXPECT_EQ(exitOrder(), (std::vector<int>{'B', 'A'}));
}

TEST(TablesModule, ModulePathIsAbsoluteWithForwardSlashes) {
  std::u16string path = modulePath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path[0], u'/');
  EXPECT_EQ(path.find(u'\\'), std::u16string::npos);
}

// ---- Attach with a fake application --------------------------------------

class FakeCommands final : public IQVynCommandService {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE RegisterCategory(LONG category, const WCHAR* name) override {
    categories.emplace_back(category, name);
    return S_OK;
  }
  std::vector<std::pair<LONG, std::u16string>> categories;
};

class FakeSlots final : public IQVynComponentList {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE SetComponent(LONG index, REFIID iid, IUnknown* component) override {
    if (index == VYN_COMPONENT_TABLES && iid == IID_IQVynTableModel) tables = component;
    return result;
  }
  HRESULT STDMETHODCALLTYPE GetComponent(LONG, REFIID, void**) override { return E_NOTIMPL; }
  IUnknown* tables = nullptr;
  HRESULT result = S_OK;
};

#define FAKE_SLOT(name) \
  HRESULT STDMETHODCALLTYPE name() override { return E_NOTIMPL; }

class FakeApp final : public IQVynApp {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IQApplication || iid == IID_IUnknown) {
      *out = static_cast<IQVynApp*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Terminate() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryApplication(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetShell(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryAppAutomation(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAutomation(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Notify8(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify9(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify10(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify11(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE QueryService(REFIID iid, void** service) override {
    if (iid == IID_IQVynCommandService && hasCommands) {
      *service = static_cast<IQVynCommandService*>(&commands);
      return S_OK;
    }
    *service = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE GetActiveDocument(IQVynDocument**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetActiveView(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetServiceSlots(IQVynServiceTable** out) override {
    *out = &slots;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetActiveViewSelection(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryUilGlobal(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ReportError(QApiErrorRecord*) override { return E_NOTIMPL; }
  FAKE_SLOT(Reserved19)
  FAKE_SLOT(Reserved20)
  FAKE_SLOT(Reserved21)
  FAKE_SLOT(Reserved22)
  FAKE_SLOT(Reserved23)
  FAKE_SLOT(Reserved24)
  FAKE_SLOT(Reserved25)
  FAKE_SLOT(Reserved26)
  FAKE_SLOT(Reserved27)
  HRESULT STDMETHODCALLTYPE PasteDataObject(IUnknown*) override { return E_NOTIMPL; }

  FakeCommands commands;
  FakeSlots slots;
  bool hasCommands = true;
};

platform::ComPtr<IQAppEvents> newComponent() {
  platform::ComPtr<IQAppEvents> events;
  EXPECT_EQ(factory()->CreateInstance(nullptr, IID_IQAppEvents, events.putVoid()), S_OK);
  return events;
}

TEST(TablesAttach, NullApplicationIsInvalid) {
  platform::ComPtr<IQAppEvents> events = newComponent();
  EXPECT_EQ(events->Initialize(nullptr), E_INVALIDARG);
}

TEST(TablesAttach, RegistersTheCategoryAndTheTableModel) {
  FakeApp app;
  platform::ComPtr<IQAppEvents> events = newComponent();
  ASSERT_EQ(events->Initialize(&app), S_OK);
  ASSERT_EQ(app.commands.categories.size(), 1u);
  EXPECT_EQ(app.commands.categories[0].first, 81);
  EXPECT_EQ(app.commands.categories[0].second, u"&Vyntables");
  platform::ComPtr<IQVynTableModel> model;
  ASSERT_EQ(events->QueryInterface(IID_IQVynTableModel, model.putVoid()), S_OK);
  EXPECT_EQ(app.slots.tables, static_cast<IUnknown*>(model.get()));
  auto* object = static_cast<QVynTables*>(events.get());
  EXPECT_EQ(object->application(), static_cast<IUnknown*>(&app));
  ASSERT_NE(object->documents(), nullptr);
  EXPECT_EQ(events->Terminate(&app), S_OK);
  EXPECT_EQ(object->documents(), nullptr);
}

TEST(TablesAttach, WithoutACommandServiceOnlyTheTableModelIsRegistered) {
  FakeApp app;
  app.hasCommands = false;
  platform::ComPtr<IQAppEvents> events = newComponent();
  EXPECT_EQ(events->Initialize(&app), S_OK);
  EXPECT_TRUE(app.commands.categories.empty());
  EXPECT_NE(app.slots.tables, nullptr);
}

TEST(TablesAttach, AFailingServiceListIsPassedOn) {
  FakeApp app;
  app.slots.result = E_ACCESSDENIED;
  platform::ComPtr<IQAppEvents> events = newComponent();
  EXPECT_EQ(events->Initialize(&app), E_ACCESSDENIED);
  EXPECT_EQ(app.commands.categories.size(), 1u);
}

TEST(TablesAttach, DocumentOpenedRegistersReaderWriterSpanHandlerAndHook) {
  LONG before = moduleLockCount();
  {
    fakes::Document document;
    platform::ComPtr<IQAppEvents> events = newComponent();
    ASSERT_EQ(events->NotifyDocumentCreated(&document), S_OK);
    IQImportReader* reader = document.importSlots.readers[VYN_IMPORT_TABLES];
    ASSERT_NE(reader, nullptr);
    EXPECT_NE(reader->GetElementHandler(0x12), nullptr);
    EXPECT_EQ(reader->GetElementHandler(0x2000009), nullptr);

    ASSERT_EQ(document.exportList.writers.items.size(), 1u);
    ASSERT_EQ(document.chain.handlers.items.size(), 1u);
    ASSERT_EQ(document.notifier.listeners.items.size(), 1u);
    auto* handler = static_cast<QTableSpanHandler*>(document.chain.handlers.items[0]);
    EXPECT_EQ(handler->document(), static_cast<IQVynDocument*>(&document));
    EXPECT_EQ(handler->stream(), document.stream.get());
    auto* hook = static_cast<QTableTextChangeHook*>(document.notifier.listeners.items[0]);
    EXPECT_EQ(hook->document(), static_cast<IQVynDocument*>(&document));

    struct Face {
      IUnknown* object;
      IID iid;
    };
    const Face faces[] = {{document.exportList.writers.items[0], IID_IQExportWriter},
                          {handler, IID_IQVynEditSpanHandler},
                          {hook, IID_IQVynTextChangeHook}};
    for (const Face& face : faces) {
      platform::ComPtr<IUnknown> same;
      ASSERT_EQ(face.object->QueryInterface(face.iid, same.putVoid()), S_OK);
      EXPECT_EQ(same.get(), face.object);
      void* other = reinterpret_cast<void*>(1);
      EXPECT_EQ(face.object->QueryInterface(kUnknownId, &other), E_NOINTERFACE);
      EXPECT_EQ(other, nullptr);
    }
    // Until the span rules land every span passes unchanged.
    TxSpan in{3, 4}, out{0, 0};
    EXPECT_EQ(handler->Filter(&in, &out, 0), 0);
    EXPECT_EQ(out.gcp, 3);
    EXPECT_EQ(out.ccp, 4);
    EXPECT_GT(moduleLockCount(), before);
  }
  EXPECT_EQ(moduleLockCount(), before) << "the lists released everything the document was given";
}

TEST(TablesAttach, DocumentOpenedFindsTheChainOnTheDocumentAndPassesOnWhatIsMissing) {
  struct Case {
    const char* name;
    void (*setUp)(fakes::Document&);
    HRESULT expected;
    std::size_t writers, handlers, hooks;
  };
  const Case cases[] = {
      {"chain as a face of the document", [](fakes::Document& d) { d.chainAsFace = true; }, S_OK, 1, 1, 1},
      {"no export register: no writer", [](fakes::Document& d) { d.hasExport = false; }, S_OK, 0, 1, 1},
      {"no import register", [](fakes::Document& d) { d.hasImport = false; }, E_UNEXPECTED, 0, 0, 0},
      {"no handler chain", [](fakes::Document& d) { d.hasChain = false; }, E_NOINTERFACE, 1, 0, 0},
      {"refused handler", [](fakes::Document& d) { d.chain.refuse = true; }, E_ACCESSDENIED, 1, 0, 0},
      {"no notifier", [](fakes::Document& d) { d.hasNotifier = false; }, E_NOINTERFACE, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fakes::Document document;
    c.setUp(document);
    platform::ComPtr<IQAppEvents> events = newComponent();
    EXPECT_EQ(events->NotifyDocumentCreated(&document), c.expected);
    EXPECT_EQ(document.exportList.writers.items.size(), c.writers);
    EXPECT_EQ(document.chain.handlers.items.size(), c.handlers);
    EXPECT_EQ(document.notifier.listeners.items.size(), c.hooks);
  }
  Outer notADocument;
  EXPECT_EQ(newComponent()->NotifyDocumentCreated(&notADocument), E_UNEXPECTED);
  EXPECT_EQ(newComponent()->NotifyDocumentCreated(nullptr), E_INVALIDARG);
}

TEST(TablesAttach, DocumentsAreKeptUntilClosedAndViewDetachDoesNothing) {
  FakeApp app;
  fakes::Document document;
  platform::ComPtr<IQAppEvents> events = newComponent();
  ASSERT_EQ(events->Initialize(&app), S_OK);
  auto* object = static_cast<QVynTables*>(events.get());
  EXPECT_EQ(events->NotifyDocumentCreated(&document), S_OK);
  EXPECT_EQ(object->documents()->count(&document), 1u);
  EXPECT_EQ(events->NotifyViewDetached(0, nullptr), S_OK);
  EXPECT_EQ(events->NotifyDocumentClosing(&document), S_OK);
  EXPECT_EQ(object->documents()->count(&document), 0u);
  EXPECT_EQ(events->Terminate(&app), S_OK);
}

TEST(TablesAttach, ViewCreatedPlacesAConfiguredLayoutHandlerInSlotTwo) {
  platform::overrideModule("vyntableui", "");
  fakes::Document document;
  fakes::View first, second;
  first.document = second.document = &document;
  platform::ComPtr<IQAppEvents> events = newComponent();
  auto* object = static_cast<QVynTables*>(events.get());
  EXPECT_EQ(events->NotifyViewAttached(1, &first), CO_E_DLLNOTFOUND);
  ASSERT_NE(first.slots.slots[2], nullptr);
  auto* handler = static_cast<QTableLayoutHandler*>(first.slots.slots[2]);
  EXPECT_EQ(handler->engine(), static_cast<IQRenderEngine*>(&first.engine));
  EXPECT_EQ(handler->sections(), static_cast<IQVynSections*>(&document.sections));
  EXPECT_EQ(handler->stories(), static_cast<IQVynSubDocuments*>(&document.stories));
  EXPECT_EQ(handler->view(), static_cast<IUnknown*>(static_cast<IQView*>(&first)));
  EXPECT_EQ(handler->levelWord(), 0x20000u);
  ASSERT_NE(object->sharedTableData(), nullptr);
  EXPECT_EQ(handler->shared(), object->sharedTableData());
  platform::ComPtr<IUnknown> face;
  EXPECT_EQ(handler->QueryInterface(IID_IQContainerLayoutHandler, face.putVoid()), S_OK);
  // Until the table layout lands, table paragraphs are laid out as text.
  EXPECT_EQ(handler->Handle(0x20001, nullptr, nullptr), S_FALSE);

  // A second view gets its own handler over the same shared data.
  EXPECT_EQ(events->NotifyViewAttached(1, &second), CO_E_DLLNOTFOUND);
  ASSERT_NE(second.slots.slots[2], nullptr);
  EXPECT_NE(second.slots.slots[2], first.slots.slots[2]);
  EXPECT_EQ(static_cast<QTableLayoutHandler*>(second.slots.slots[2])->shared(), object->sharedTableData());

  // A module without the tools' entry point: the tables library itself.
  platform::overrideModule("vyntableui", std::string(OFFICE_BIN_DIR) + "/libvyntables.so");
  fakes::View third;
  third.document = &document;
  EXPECT_EQ(events->NotifyViewAttached(1, &third), E_FAIL);
  EXPECT_NE(third.slots.slots[2], nullptr);
  platform::clearModuleOverrides();
}

TEST(TablesAttach, ViewWithoutARenderEngineOrDocumentGetsNoHandler) {
  fakes::Document document;
  fakes::View noEngine, noDocument;
  noEngine.document = &document;
  noEngine.hasEngine = false;
  platform::ComPtr<IQAppEvents> events = newComponent();
  EXPECT_EQ(events->NotifyViewAttached(1, &noEngine), E_FAIL);
  EXPECT_EQ(noEngine.slots.slots[2], nullptr);
  EXPECT_EQ(events->NotifyViewAttached(1, &noDocument), E_FAIL);
  EXPECT_EQ(noDocument.slots.slots[2], nullptr);
  EXPECT_EQ(events->NotifyViewAttached(1, nullptr), E_FAIL);
  EXPECT_EQ(static_cast<QVynTables*>(events.get())->sharedTableData(), nullptr);
}

}  // namespace
}  // namespace vyntables
