#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/folders.h"
#include "office/module.h"
#include "office/module_start.h"
#include "office/module_state.h"
#include "office/shared_type_library.h"
#include "office/tests/module_paths.h"
#include "platform/base/com_ptr.h"
#include "platform/base/loader.h"
#include "platform/registry/tests/temp_home.h"
#include "platform/registry/typelib_registration.h"

namespace {

using platform::ComPtr;
using qmx_test::officeModulePathW;

// Checks that lib is the shared type library "QMX" 6.0.
void expectSharedLibrary(ITypeLib* lib) {
  ASSERT_NE(lib, nullptr);
  TLIBATTR* attr = nullptr;
  ASSERT_EQ(lib->GetLibAttr(&attr), S_OK);
  EXPECT_EQ(attr->guid, LIBID_QMX);
  EXPECT_EQ(attr->wMajorVerNum, 6);
  EXPECT_EQ(attr->wMinorVerNum, 0);
  EXPECT_EQ(attr->lcid, 0x0409u);
  lib->ReleaseTLibAttr(attr);
  BSTR name = nullptr, doc = nullptr;
  ASSERT_EQ(lib->GetDocumentation(-1, &name, &doc, nullptr, nullptr), S_OK);
  EXPECT_EQ(std::u16string(name), u"QMX");
  EXPECT_EQ(std::u16string(doc), u"Velmarin Office 6.0 Object Library");
  SysFreeString(name);
  SysFreeString(doc);
}

// Registers the module's table, with its major version changed when asked,
// as the library at path.
void registerShared(const std::u16string& path, WORD major = QMX_TYPELIB_MAJOR) {
  platform::TypeLibDesc table = qmx::sharedTypeLibrary();
  table.majorVersion = major;
  ComPtr<ITypeLib> lib;
  ASSERT_EQ(platform::createTypeLib(&table, lib.put()), S_OK);
  ASSERT_EQ(RegisterTypeLib(lib.get(), path.c_str(), path.c_str()), S_OK);
}

TEST(ModuleTypeLibraryTest, OtherLibraryIdsAreRefusedAlsoOnceCached) {
  TempHome home;
  const GUID others[] = {
      GUID_NULL,
      IID_IDispatch,
      {0x4A1D9D13, 0x2EC6, 0x495B, {0xA5, 0xB5, 0x84, 0x82, 0x28, 0xE0, 0xA1, 0xCF}},  // last byte differs
  };
  const std::u16string own = officeModulePathW();
  qmx::ModuleState state;
  state.setLibraryId(LIBID_QMX);
  auto expectRefused = [&] {
    for (const GUID& other : others) {
      ITypeLib* lib = reinterpret_cast<ITypeLib*>(0x1);
      EXPECT_EQ(state.getTypeLib(other, 6, 0, 0x0409, own.c_str(), &lib), E_NOTIMPL);
      EXPECT_EQ(lib, nullptr);
    }
  };
  expectRefused();
  ComPtr<ITypeLib> first;
  ASSERT_EQ(state.getTypeLib(LIBID_QMX, 6, 0, 0x0409, own.c_str(), first.put()), S_OK);
  expectSharedLibrary(first.get());
  expectRefused();
  // The cache answers later requests with the same library, whatever path.
  ComPtr<ITypeLib> second;
  ASSERT_EQ(state.getTypeLib(LIBID_QMX, 6, 0, 0x0409, u"", second.put()), S_OK);
  EXPECT_EQ(second.get(), first.get());
}

TEST(ModuleTypeLibraryTest, FillsTheCacheFromTheRegistryOrTheModulesOwnFile) {
  enum class Registered { Nothing, OwnModule, MissingFile, OtherMajorVersion };
  enum class OwnPath { Module, Empty, NotAModule };
  struct Case {
    Registered registered;
    OwnPath own;
    HRESULT expected;
  };
  const Case cases[] = {
      {Registered::Nothing, OwnPath::Module, S_OK},
      {Registered::Nothing, OwnPath::Empty, E_NOTIMPL},
      {Registered::Nothing, OwnPath::NotAModule, TYPE_E_CANTLOADLIBRARY},
      {Registered::OwnModule, OwnPath::Empty, S_OK},  // found through the registry alone
      {Registered::OwnModule, OwnPath::NotAModule, S_OK},
      {Registered::MissingFile, OwnPath::Module, S_OK},
      {Registered::MissingFile, OwnPath::Empty, E_NOTIMPL},
      {Registered::OtherMajorVersion, OwnPath::Module, S_OK},
      {Registered::OtherMajorVersion, OwnPath::NotAModule, TYPE_E_CANTLOADLIBRARY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "registered " << static_cast<int>(c.registered) << ", own path "
                                    << static_cast<int>(c.own));
    TempHome home;
    const std::string textFile = home.path() + "/not-a-module.so";
    std::ofstream(textFile) << "text";
    switch (c.registered) {
      case Registered::Nothing: break;
      case Registered::OwnModule: registerShared(officeModulePathW()); break;
      case Registered::MissingFile: registerShared(u"/nonexistent/libqmx10.so"); break;
      case Registered::OtherMajorVersion: registerShared(officeModulePathW(), 7); break;
    }
    std::u16string own = c.own == OwnPath::Module ? officeModulePathW()
                         : c.own == OwnPath::Empty ? u""
                                                   : platform::fromUtf8(textFile);
    qmx::ModuleState state;
    state.setLibraryId(LIBID_QMX);
    ITypeLib* lib = reinterpret_cast<ITypeLib*>(0x1);
    EXPECT_EQ(state.getTypeLib(LIBID_QMX, 6, 0, 0x0409, own.c_str(), &lib), c.expected);
    if (SUCCEEDED(c.expected)) {
      expectSharedLibrary(lib);
      lib->Release();
    } else {
      EXPECT_EQ(lib, nullptr);
      // The cache stayed empty: a request that can load the library now does.
      ComPtr<ITypeLib> later;
      EXPECT_EQ(state.getTypeLib(LIBID_QMX, 6, 0, 0x0409, officeModulePathW().c_str(), later.put()), S_OK);
      expectSharedLibrary(later.get());
    }
  }
}

TEST(ModuleTypeLibraryTest, ConcurrentRequestsShareOneLibrary) {
  TempHome home;
  const std::u16string own = officeModulePathW();
  qmx::ModuleState state;
  state.setLibraryId(LIBID_QMX);
  constexpr int kThreads = 8;
  std::vector<ITypeLib*> libs(kThreads, nullptr);
  std::vector<HRESULT> results(kThreads, E_FAIL);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] { results[i] = state.getTypeLib(LIBID_QMX, 6, 0, 0x0409, own.c_str(), &libs[i]); });
  for (std::thread& thread : threads) thread.join();
  for (int i = 0; i < kThreads; ++i) {
    EXPECT_EQ(results[i], S_OK);
    EXPECT_EQ(libs[i], libs[0]);
  }
  for (ITypeLib* lib : libs)
    if (lib != nullptr) lib->Release();
}

// The module's own state and own path, as the load step leaves them, with the
// library unregistered afterwards.
TEST(ModuleTypeLibraryTest, UnregisteredLibraryLoadsFromTheModulesOwnFile) {
  TempHome home;
  HMODULE module = LoadLibraryW(officeModulePathW().c_str());  // its load step registers the library
  ASSERT_NE(module, nullptr);
  ComPtr<ITypeLib> registered;
  ASSERT_EQ(LoadRegTypeLib(LIBID_QMX, 6, 0, 0x0409, registered.put()), S_OK);
  registered.reset();
  ASSERT_EQ(UnRegisterTypeLib(LIBID_QMX, 6, 0, 0x0409, SYS_WIN64), S_OK);
  ComPtr<ITypeLib> missing;
  ASSERT_EQ(LoadRegTypeLib(LIBID_QMX, 6, 0, 0x0409, missing.put()), TYPE_E_LIBNOTREGISTERED);

  InitPathHelpers(module, 0, nullptr);
  qmx::moduleState().setLibraryId(LIBID_QMX);
  ComPtr<ITypeLib> lib;
  EXPECT_EQ(qmx::GetModuleTypeLib(LIBID_QMX, 6, 0, 0x0409, lib.put()), S_OK);
  expectSharedLibrary(lib.get());
  ITypeLib* other = reinterpret_cast<ITypeLib*>(0x1);
  EXPECT_EQ(qmx::GetModuleTypeLib(IID_IDispatch, 6, 0, 0x0409, &other), E_NOTIMPL);
  EXPECT_EQ(other, nullptr);

  qmx::moduleState().releaseTypeLib();
  qmx::moduleState().setLibraryId(GUID_NULL);
  InitPathHelpers(nullptr, 0, nullptr);
  lib.reset();
  FreeLibrary(module);
}

// Records the order of the callbacks and how many references the cached
// library still had when each ran.
struct UnloadTrace {
  std::vector<std::string> calls;
  std::vector<ULONG> referencesSeen;
  ITypeLib* lib = nullptr;
};

struct NamedCallback {
  UnloadTrace* trace;
  const char* name;
};

void recordUnload(void* argument) {
  auto* callback = static_cast<NamedCallback*>(argument);
  callback->trace->calls.push_back(callback->name);
  callback->trace->referencesSeen.push_back(callback->trace->lib->AddRef() - 1);
  callback->trace->lib->Release();
}

TEST(ModuleTypeLibraryTest, UnloadReleasesTheCacheThenRunsCleanupsNewestFirst) {
  TempHome home;
  const std::u16string own = officeModulePathW();
  qmx::ModuleState& state = qmx::moduleState();
  state.setLibraryId(LIBID_QMX);
  UnloadTrace trace;
  ASSERT_EQ(state.getTypeLib(LIBID_QMX, 6, 0, 0x0409, own.c_str(), &trace.lib), S_OK);
  NamedCallback a{&trace, "A"}, b{&trace, "B"};
  ASSERT_EQ(qmx::RegisterModuleCleanup(&recordUnload, &a), S_OK);
  ASSERT_EQ(qmx::RegisterModuleCleanup(&recordUnload, &b), S_OK);
  EXPECT_TRUE(trace.calls.empty());

  qmx::detachModule();
  EXPECT_EQ(trace.calls, (std::vector<std::string>{"B", "A"}));
  // Only the test's own reference was left while the callbacks ran.
  EXPECT_EQ(trace.referencesSeen, (std::vector<ULONG>{1, 1}));
  EXPECT_EQ(trace.lib->Release(), 0u);

  // The list is empty afterwards: a second unload runs nothing.
  qmx::detachModule();
  EXPECT_EQ(trace.calls.size(), 2u);
  state.setLibraryId(GUID_NULL);
}

}  // namespace
