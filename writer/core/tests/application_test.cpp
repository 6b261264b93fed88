#include <gtest/gtest.h>

#include <filesystem>

#include "office/segmentation.h"
#include "office/folders.h"
#include "platform/base/codepage.h"
#include "platform/com/class_registry.h"
#include "platform/com/connection_point.h"
#include "platform/com/running_objects.h"
#include "writer/components.h"
#include "writer/core/app_options.h"
#include "writer/core/tests/core_test_support.h"
#include "writer/core/vyn_application.h"

namespace {

using vyntest::ComponentBehaviour;
using vyntest::ComponentDoubles;
using vyntest::FakeShell;
using vyntest::ScopedHome;

const IID kSlotIds[10] = {IID_IQVynBookmarks, IID_IQVynComments,       IID_IQVynNotes,  IID_IQVynShapesService,
                          IID_IQVynTableModel, IID_IQVynFields,        IID_IQVynDropCapService,
                          IID_IQVynFrames,     IID_IQVynRuler,         IID_IQVynApiFactory};

// An application made by _TxCreateVynApp over a shell double, terminated
// and released at the end.
class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override { vyntest::useModules({}); }
  void TearDown() override {
    if (app) {
      app->Terminate();
      app = {};
    }
  }
  HRESULT start(const WCHAR* path = u"/opt/n6/vyn") { return _TxCreateVynApp(path, &shell, app.put()); }
  vyn::QVynApplication* impl() {
    platform::ComPtr<IQClassNameLookup> lookup;
    app->QueryInterface(IID_IQClassNameLookup, lookup.putVoid());
    return static_cast<vyn::QVynApplication*>(lookup->LookupClass("QVynApplication"));
  }
  platform::ComPtr<IQVynServiceTable> slots() {
    platform::ComPtr<IQVynServiceTable> table;
    EXPECT_EQ(app->GetServiceSlots(table.put()), S_OK);
    return table;
  }

  ScopedHome home;
  FakeShell shell;
  platform::ComPtr<IQVynApp> app;
};

class Sink final : public IUnknown {
 public:
  explicit Sink(bool answersEvents) : m_answers(answersEvents) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || (m_answers && iid == IID_ApplicationEvents)) {
      *out = this;
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  ULONG refs = 1;

 private:
  bool m_answers;
};

}  // namespace

TEST_F(AppFixture, WithoutComponentsEverySlotIsEmptyButTheFactory) {
  for (bool mainForm : {false, true}) {
    SCOPED_TRACE(mainForm ? "main form" : "no main form");
    shell.withMainForm = mainForm;
    ASSERT_EQ(start(), S_OK);
    EXPECT_EQ(impl()->componentCount(), 0);
    auto table = slots();
    for (LONG i = 0; i < 9; ++i) {
      platform::ComPtr<IUnknown> service;
      EXPECT_EQ(table->GetComponent(i, kSlotIds[i], service.putVoid()), E_NOINTERFACE) << i;
      EXPECT_FALSE(service);
    }
    platform::ComPtr<IQVynApiFactory> factory;
    EXPECT_EQ(table->GetComponent(9, IID_IQVynApiFactory, factory.putVoid()), S_OK);
    EXPECT_TRUE(factory);
    platform::ComPtr<IUnknown> wrong;
    EXPECT_EQ(table->GetComponent(9, IID_IQVynRuler, wrong.putVoid()), E_ACCESSDENIED);
    EXPECT_EQ(app->Terminate(), S_OK);
    app = {};
  }
}

TEST_F(AppFixture, SetServiceRules) {
  ASSERT_EQ(start(), S_OK);
  auto table = slots();
  platform::ComPtr<IUnknown> first(vyntest::newServiceObject());
  first->Release();  // the ComPtr took its own reference
  platform::ComPtr<IUnknown> second(vyntest::newServiceObject());
  second->Release();
  struct Case {
    LONG index;
    IID iid;
    IUnknown* object;
    HRESULT expected;
  };
  const Case cases[] = {
      {10, IID_IQVynBookmarks, first.get(), E_INVALIDARG},
      {-1, IID_IQVynBookmarks, first.get(), E_INVALIDARG},
      {0, IID_IQVynBookmarks, nullptr, E_INVALIDARG},
      {0, IID_IQVynComments, first.get(), E_ACCESSDENIED},
      {0, IID_IQVynBookmarks, first.get(), S_OK},
      {0, IID_IQVynBookmarks, second.get(), VYN_E_SLOTTAKEN},
      {9, IID_IQVynApiFactory, second.get(), VYN_E_SLOTTAKEN},
  };
  for (const Case& c : cases) EXPECT_EQ(table->SetComponent(c.index, c.iid, c.object), c.expected) << c.index;
  platform::ComPtr<IUnknown> kept;
  ASSERT_EQ(table->GetComponent(0, IID_IQVynBookmarks, kept.putVoid()), S_OK);
  EXPECT_EQ(kept.get(), first.get());
  EXPECT_EQ(table->GetComponent(10, IID_IQVynBookmarks, kept.putVoid()), E_INVALIDARG);
}

TEST_F(AppFixture, ComponentsAreLoadedInTableOrderAndNotified) {
  ComponentBehaviour plain;
  ComponentBehaviour refusing;
  refusing.initializeResult = S_FALSE;
  ComponentBehaviour fields;
  fields.slot = 5;
  fields.slotIid = IID_IQVynFields;
  ComponentBehaviour last;
  last.notifyResult = static_cast<HRESULT>(0x00041234);
  std::vector<std::pair<LONG, ComponentBehaviour>> classes;
  for (LONG i = 0; i < 9; ++i) classes.emplace_back(i, i == 2 ? refusing : i == 4 ? fields : i == 8 ? last : plain);
  ComponentDoubles doubles(classes);
  ASSERT_EQ(start(), S_OK);
  EXPECT_EQ(doubles.log().created, (std::vector<LONG>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(doubles.log().alive, 8);
  EXPECT_EQ(impl()->componentCount(), 8);
  platform::ComPtr<IUnknown> service;
  EXPECT_EQ(slots()->GetComponent(5, IID_IQVynFields, service.putVoid()), S_OK);

  platform::ComPtr<IQAppEvents> events;
  ASSERT_EQ(app->QueryInterface(IID_IQAppEvents, events.putVoid()), S_OK);
  EXPECT_EQ(events->NotifyDocumentCreated(nullptr), static_cast<HRESULT>(0x00041234));
  EXPECT_EQ(doubles.log().notified, (std::vector<LONG>{0, 1, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(events->Initialize(app.get()), E_ACCESSDENIED);
  EXPECT_EQ(events->Terminate(app.get()), E_ACCESSDENIED);

  events = {};
  service = {};
  EXPECT_EQ(app->Terminate(), S_OK);
  EXPECT_EQ(doubles.log().terminated, (std::vector<LONG>{0, 1, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(doubles.log().alive, 0);
}

TEST_F(AppFixture, ServiceLookupAndClassLookup) {
  ASSERT_EQ(start(), S_OK);
  platform::ComPtr<IQFontTable> fonts;
  ASSERT_EQ(app->QueryService(IID_IQFontTable, fonts.putVoid()), S_OK);
  LONG count = 0;
  ASSERT_EQ(fonts->GetFontCount(&count), S_OK);
  ASSERT_EQ(count, 2);
  const std::u16string names[] = {u"Times New Roman", u"宋体"};
  for (LONG i = 0; i < 2; ++i) {
    FontDescription font{};
    ASSERT_EQ(fonts->GetFontInfo(i, &font), S_OK);
    EXPECT_EQ(std::u16string(font.name), names[i]);
  }
  platform::ComPtr<IQOptionStore> options;
  EXPECT_EQ(app->QueryService(IID_IQAttributeSet, options.putVoid()), S_OK);
  EXPECT_EQ(options.get(), impl()->options());
  platform::ComPtr<IUnknown> first, second;
  ASSERT_EQ(app->QueryService(IID_IQSegmentation, first.putVoid()), S_OK);
  ASSERT_EQ(app->QueryService(IID_IQSegmentation, second.putVoid()), S_OK);
  EXPECT_EQ(first.get(), second.get());
  void* out = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(app->QueryService(IID_ITypeLib, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);

  platform::ComPtr<IQClassNameLookup> lookup;
  ASSERT_EQ(app->QueryInterface(IID_IQClassNameLookup, lookup.putVoid()), S_OK);
  struct Case {
    const char* name;
    bool found;
  };
  for (Case c : {Case{"qvynapplication", true}, Case{"QVYNAPPLICATION", true}, Case{"QDocuments", false},
                 Case{"QVynApplicationX", false}, Case{"", false}})
    EXPECT_EQ(lookup->LookupClass(c.name) == impl(), c.found) << c.name;
}

TEST_F(AppFixture, ApplicationDirectory) {
  struct Case {
    const WCHAR* path;
    std::u16string directory;
  };
  for (const Case& c : {Case{u"/opt/n6/vyn", u"/opt/n6"}, Case{u"vyn", u"vyn"}, Case{nullptr, u""},
                        Case{u"C:\\n6\\vyn.exe", u"C:\\n6"}}) {
    ASSERT_EQ(start(c.path), S_OK);
    EXPECT_EQ(impl()->applicationDirectory(), c.directory);
    app->Terminate();
    app = {};
  }
}

TEST_F(AppFixture, TermRunsEveryStepAfterAFailure) {
  ComponentDoubles doubles(std::vector<std::pair<LONG, ComponentBehaviour>>{{0, ComponentBehaviour{}}});
  ASSERT_EQ(start(), S_OK);
  // The configuration file cannot be written: a folder stands in its place.
  WCHAR config[260] = {};
  _qmx_GetUserCfgInfo(1, 0, 1, config, 260);
  std::filesystem::remove(platform::toUtf8(config));
  std::filesystem::create_directories(platform::toUtf8(config));
  auto uiCalls = reinterpret_cast<LONG* (*)()>(
      GetProcAddress(LoadLibraryA(vyntest::binPath("libvyncoretest_ui.so").c_str()), "VynUiDoubleCalls"));
  ASSERT_NE(uiCalls, nullptr);
  LONG terminatesBefore = uiCalls()[2];
  HRESULT hr = app->Terminate();
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ(doubles.log().terminated, (std::vector<LONG>{0}));
  EXPECT_EQ(uiCalls()[2], terminatesBefore + 1);
  EXPECT_EQ(shell.quitCalls, 1);
  // Terminated once: a second Term does nothing.
  EXPECT_EQ(app->Terminate(), S_OK);
  EXPECT_EQ(shell.quitCalls, 1);
  app = {};
}

TEST_F(AppFixture, ConnectionPointCookiesAreCounted) {
  ASSERT_EQ(start(), S_OK);
  platform::ComPtr<IConnectionPointContainer> container;
  ASSERT_EQ(app->QueryInterface(IID_IConnectionPointContainer, container.putVoid()), S_OK);
  platform::ComPtr<IConnectionPoint> point;
  ASSERT_EQ(container->FindConnectionPoint(IID_ApplicationEvents, point.put()), S_OK);
  IID iid{};
  EXPECT_EQ(point->GetConnectionInterface(&iid), S_OK);
  EXPECT_EQ(iid, IID_ApplicationEvents);
  Sink lacking(false), a(true), b(true);
  DWORD cookie = 0, cookieA = 0, cookieB = 0;
  EXPECT_EQ(point->Advise(&lacking, &cookie), VYN_CONNECT_E_CANNOTCONNECT);
  ASSERT_EQ(point->Advise(&a, &cookieA), S_OK);
  ASSERT_EQ(point->Advise(&b, &cookieB), S_OK);
  EXPECT_NE(cookieA, 0u);
  EXPECT_NE(cookieB, 0u);
  EXPECT_NE(cookieA, cookieB);
  EXPECT_EQ(point->Unadvise(cookieA + cookieB + 100), CONNECT_E_NOCONNECTION);
  EXPECT_EQ(point->Unadvise(cookieA), S_OK);
  EXPECT_EQ(point->Unadvise(cookieB), S_OK);
  EXPECT_EQ(a.refs, 1u);
  EXPECT_EQ(b.refs, 1u);
}

TEST(ServerLifetimeTest, LastClientLeavingAfterAUserStartOnlyCutsConnections) {
  ScopedHome home;
  vyntest::useModules({});
  FakeShell shell;
  ASSERT_EQ(QZDllInitialize(u"/opt/n6/vyn", 0, &shell), S_OK);
  platform::ComPtr<IQVynApp> app;
  ASSERT_EQ(QZDllGetApplication(app.put()), S_OK);
  platform::ComPtr<IUnknown> identity;
  app->QueryInterface(IID_IUnknown, identity.putVoid());
  platform::ComPtr<IExternalConnection> connection;
  ASSERT_EQ(app->QueryInterface(IID_IExternalConnection, connection.putVoid()), S_OK);
  EXPECT_EQ(connection->AddConnection(EXTCONN_STRONG, 0), 1u);
  EXPECT_EQ(connection->AddConnection(EXTCONN_STRONG, 0), 2u);
  EXPECT_EQ(connection->ReleaseConnection(EXTCONN_STRONG, 0, TRUE), 1u);
  EXPECT_EQ(platform::disconnectCount(identity.get()), 0);
  EXPECT_EQ(connection->ReleaseConnection(EXTCONN_STRONG, 0, TRUE), 0u);
  EXPECT_EQ(platform::disconnectCount(identity.get()), 1);
  EXPECT_EQ(shell.quitCalls, 0);
  platform::ComPtr<IUnknown> running;
  EXPECT_EQ(GetActiveObject(CLSID_VynApplication, nullptr, running.put()), S_OK);
  running = {};
  connection = {};
  identity = {};
  app = {};
  EXPECT_EQ(QZDllTerminate(), S_OK);
}

TEST(ServerLifetimeTest, LastClientLeavingAfterAnAutomationStartQuits) {
  ScopedHome home;
  vyntest::useModules({});
  FakeShell shell;
  shell.withMainForm = true;
  ASSERT_EQ(QZDllInitialize(u"/opt/n6/vyn", 1, &shell), S_OK);
  platform::ComPtr<IClassFactory> documents;
  ASSERT_EQ(CoGetClassObject(CLSID_VynDocument, CLSCTX_LOCAL_SERVER, nullptr, IID_IClassFactory,
                             documents.putVoid()),
            S_OK);
  platform::ComPtr<IQVynApp> app;
  ASSERT_EQ(QZDllGetApplication(app.put()), S_OK);
  platform::ComPtr<IExternalConnection> connection;
  ASSERT_EQ(app->QueryInterface(IID_IExternalConnection, connection.putVoid()), S_OK);
  connection->AddConnection(EXTCONN_STRONG, 0);
  EXPECT_EQ(connection->ReleaseConnection(EXTCONN_STRONG, 0, TRUE), 0u);
  EXPECT_EQ(shell.quitCalls, 1);
  EXPECT_FALSE(shell.mainFormVisible);
  platform::ComPtr<IUnknown> made;
  EXPECT_EQ(documents->CreateInstance(nullptr, IID_IUnknown, made.putVoid()), E_FAIL);
  platform::ComPtr<IUnknown> running;
  EXPECT_EQ(GetActiveObject(CLSID_VynApplication, nullptr, running.put()), MK_E_UNAVAILABLE);
  connection = {};
  app = {};
  documents = {};
  EXPECT_EQ(QZDllTerminate(), S_OK);
  EXPECT_EQ(shell.quitCalls, 1);
}

TEST_F(AppFixture, EveryFaceSharesOneIdentity) {
  ASSERT_EQ(start(), S_OK);
  platform::ComPtr<IUnknown> identity;
  ASSERT_EQ(app->QueryInterface(IID_IUnknown, identity.putVoid()), S_OK);
  const IID faces[] = {IID_IDispatch,       IID__Application,     IID_IConnectionPointContainer,
                       IID_IQAppEvents,     IID_IQApplication,    IID_IQVynApplication,
                       IID_IExternalConnection, IID_IQClassNameLookup, IID_IQEmergencySave};
  for (const IID& iid : faces) {
    platform::ComPtr<IUnknown> face;
    ASSERT_EQ(app->QueryInterface(iid, face.putVoid()), S_OK);
    platform::ComPtr<IUnknown> back;
    ASSERT_EQ(face->QueryInterface(IID_IUnknown, back.putVoid()), S_OK);
    EXPECT_EQ(back.get(), identity.get());
  }
  void* out = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(app->QueryInterface(IID_ITypeInfo, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  platform::ComPtr<IQEmergencySave> save;
  ASSERT_EQ(app->QueryInterface(IID_IQEmergencySave, save.putVoid()), S_OK);
  EXPECT_EQ(save->SaveAll(), S_OK);
}

TEST_F(AppFixture, StartUpShowsTheStartTaskPaneAndKeepsTheShell) {
  ASSERT_EQ(start(), S_OK);
  EXPECT_EQ(shell.notifyHookCalls, 1);
  EXPECT_EQ(shell.paneShows, 1);
  platform::ComPtr<IUnknown> got;
  ASSERT_EQ(app->GetShell(got.put()), S_OK);
  EXPECT_EQ(got.get(), static_cast<IShellApplication*>(&shell));
  platform::ComPtr<IUnknown> global;
  EXPECT_EQ(app->QueryUilGlobal(global.put()), S_OK);
  EXPECT_TRUE(global);
}

namespace {

// The host interface a shell may offer.
class Host final : public IQAppHost {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IQAppHost) {
      *out = this;
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE QueryService(REFIID, void** out) override {
    ++requests;
    *out = nullptr;
    return static_cast<HRESULT>(0x80041234);
  }
  ULONG refs = 1;
  LONG requests = 0;
};

}  // namespace

TEST(HostInterfaceTest, AShellWithAHostIsDroppedAndTheHostServes) {
  ScopedHome home;
  vyntest::useModules({});
  Host host;
  FakeShell shell;
  shell.extraInterface = &host;
  shell.extraIid = IID_IQAppHost;
  platform::ComPtr<IQVynApp> app;
  ASSERT_EQ(_TxCreateVynApp(u"/opt/n6/vyn", &shell, app.put()), S_OK);
  platform::ComPtr<IUnknown> got;
  EXPECT_EQ(app->GetShell(got.put()), E_FAIL);
  platform::ComPtr<IUnknown> service;
  EXPECT_EQ(app->QueryService(IID_ITypeLib, service.putVoid()), static_cast<HRESULT>(0x80041234));
  EXPECT_EQ(host.requests, 1);
  ASSERT_EQ(app->QueryService(IID_IQAppHost, service.putVoid()), S_OK);
  EXPECT_EQ(service.get(), static_cast<IUnknown*>(&host));
  service = {};
  // The shell Init was given still hears of the application.
  EXPECT_EQ(shell.coreApplications.size(), 1u);
  app->Terminate();
  app = {};
  EXPECT_EQ(host.refs, 1u);
}

TEST(ClassObjectTest, AnswersOnlyItsTwoInterfaces) {
  ScopedHome home;
  vyntest::useModules({});
  FakeShell shell;
  ASSERT_EQ(QZDllInitialize(u"/opt/n6/vyn", 0, &shell), S_OK);
  platform::ComPtr<IClassFactory> factory;
  ASSERT_EQ(CoGetClassObject(CLSID_VynDocument, CLSCTX_LOCAL_SERVER, nullptr, IID_IClassFactory, factory.putVoid()),
            S_OK);
  void* out = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(factory->QueryInterface(IID_IDispatch, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(factory->LockServer(TRUE), S_OK);
  factory = {};
  EXPECT_EQ(QZDllTerminate(), S_OK);
}
