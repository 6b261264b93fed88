#include <gtest/gtest.h>

#include "platform/com/bstr.h"
#include "writer/core/macro_link.h"
#include "writer/core/tests/core_test_support.h"
#include "writer/core/tests/doubles/qde_double.h"
#include "writer/core/vyn_application.h"

namespace {

using vyn::QVynMacroProjectLink;

class MacroFixture : public ::testing::Test {
 protected:
  void start(bool withHost) {
    vyntest::useModules({.qde = withHost});
    ASSERT_EQ(_TxCreateVynApp(u"/opt/n6/vyn", &shell, app.put()), S_OK);
    ASSERT_EQ(QVynMacroProjectLink::create(&link), S_OK);
    ASSERT_EQ(link->SetOwner(app.get()), S_OK);
    if (withHost) {
      host = LoadLibraryA(vyntest::binPath("libvyncoretest_qde.so").c_str());
      ASSERT_NE(host, nullptr);
      state = reinterpret_cast<QdeDoubleStateFunction>(GetProcAddress(host, "QdeDoubleState"))();
      project = reinterpret_cast<QdeDoubleProjectFunction>(GetProcAddress(host, "QdeDoubleProject"));
    }
  }
  void TearDown() override {
    if (link != nullptr) link->destroy();
    if (app) app->Terminate();
    app = {};
    if (host != nullptr) FreeLibrary(host);
    vyntest::useModules({});
  }
  platform::ComPtr<IQMacroProject> projectAt(LONG index) {
    platform::ComPtr<IQMacroProjectCollection> projects;
    link->GetMacroEnvironment()->GetProjects(projects.put());
    platform::ComPtr<IQMacroProject> p;
    projects->GetItem(index, p.put());
    return p;
  }
  LONG projectCount() {
    platform::ComPtr<IQMacroProjectCollection> projects;
    link->GetMacroEnvironment()->GetProjects(projects.put());
    LONG count = 0;
    projects->GetCount(&count);
    return count;
  }

  vyntest::ScopedHome home;
  vyntest::FakeShell shell;
  platform::ComPtr<IQVynApp> app;
  QVynMacroProjectLink* link = nullptr;
  HMODULE host = nullptr;
  QdeDoubleReport* state = nullptr;
  QdeDoubleProjectFunction project = nullptr;
};

}  // namespace

TEST_F(MacroFixture, AnOwnerIsRequired) {
  start(false);
  QVynMacroProjectLink* empty = nullptr;
  ASSERT_EQ(QVynMacroProjectLink::create(&empty), S_OK);
  EXPECT_EQ(empty->SetOwner(nullptr), E_INVALIDARG);
  EXPECT_EQ(empty->ShowMacroEditor(), E_FAIL);
  empty->destroy();
}

TEST_F(MacroFixture, WithoutTheHostNothingStarts) {
  start(false);
  EXPECT_EQ(link->ShowMacroEditor(), E_FAIL);
  EXPECT_EQ(link->HideMacroEditor(), S_OK);
  EXPECT_EQ(shell.loopHookCalls, 0);
  EXPECT_FALSE(link->initialised());
  // Operations on an uninitialised link succeed and do nothing.
  IUnknown* document = vyntest::newServiceObject();
  EXPECT_EQ(link->LinkDocumentProject(u"a.vyn", document), S_OK);
  document->Release();
  EXPECT_EQ(link->UnlinkDocumentProject(nullptr), S_OK);
}

TEST_F(MacroFixture, TheHostGetsTheApplicationAndTheHook) {
  start(true);
  ASSERT_EQ(link->ShowMacroEditor(), S_OK);
  EXPECT_TRUE(link->initialised());
  platform::ComPtr<IDispatch> automation;
  app->QueryAppAutomation(automation.put());
  EXPECT_EQ(state->automation, automation.get());
  EXPECT_EQ(state->flags, 0);
  EXPECT_EQ(std::u16string(state->applicationName), u"vyn");
  EXPECT_EQ(state->locale, 2052);
  EXPECT_EQ(state->settingsCalls, 4);
  EXPECT_EQ(state->editorShows, 2);
  EXPECT_NE(shell.loopHook, nullptr);
  EXPECT_EQ(link->HideMacroEditor(), S_OK);
  EXPECT_EQ(state->editorShows, 1);
  link->destroy();
  link = nullptr;
  EXPECT_EQ(shell.loopHook, nullptr);
  EXPECT_EQ(shell.loopHookCalls, 2);
  EXPECT_EQ(state->objectsAlive, 0);
}

TEST_F(MacroFixture, DocumentsGetOneProjectEach) {
  start(true);
  ASSERT_NE(link->GetMacroEnvironment(), nullptr);
  platform::ComPtr<IUnknown> first(vyntest::newServiceObject()), second(vyntest::newServiceObject()),
      third(vyntest::newServiceObject());
  first->Release();
  second->Release();
  third->Release();
  EXPECT_EQ(link->LinkDocumentProject(nullptr, first.get()), E_INVALIDARG);
  ASSERT_EQ(link->LinkDocumentProject(u"a.vyn", first.get()), S_OK);
  ASSERT_EQ(projectCount(), 1);
  WCHAR name[64] = {}, itemName[64] = {}, addedAs[64] = {};
  LONG closed = 0, items = 0;
  VARIANT tag;
  VariantInit(&tag);
  ASSERT_EQ(project(projectAt(1).get(), name, &closed, &items, itemName, &tag, addedAs), S_OK);
  EXPECT_EQ(std::u16string(addedAs), u"VBAProject");
  EXPECT_EQ(std::u16string(name), u"a.vyn");
  EXPECT_EQ(items, 1);
  EXPECT_EQ(std::u16string(itemName), u"ThisDocument");
  EXPECT_EQ(tag.vt, VT_I8);
  EXPECT_EQ(tag.llVal, static_cast<LONGLONG>(reinterpret_cast<intptr_t>(first.get())));
  VariantClear(&tag);

  // Two documents of one name get two projects told apart by their tags.
  ASSERT_EQ(link->LinkDocumentProject(u"same.vyn", second.get()), S_OK);
  ASSERT_EQ(link->LinkDocumentProject(u"same.vyn", third.get()), S_OK);
  EXPECT_EQ(projectCount(), 3);
  platform::ComPtr<IQMacroProject> found;
  ASSERT_EQ(link->FindDocumentProject(third.get(), found.put()), S_OK);
  EXPECT_EQ(found.get(), projectAt(3).get());

  // A project whose tag holds the pointer in another variant type is not
  // the document's.
  platform::ComPtr<IQMacroProjectCollection> projects;
  link->GetMacroEnvironment()->GetProjects(projects.put());
  platform::ComPtr<IQMacroProject> foreign;
  BSTR projectName = SysAllocString(u"VBAProject");
  projects->Add(projectName, foreign.put());
  SysFreeString(projectName);
  platform::ComPtr<IUnknown> fourth(vyntest::newServiceObject());
  fourth->Release();
  VARIANT other;
  VariantInit(&other);
  other.vt = VT_I4;
  other.lVal = static_cast<LONG>(reinterpret_cast<intptr_t>(fourth.get()));
  foreign->SetTag(other);
  platform::ComPtr<IQMacroProject> none;
  EXPECT_EQ(link->FindDocumentProject(fourth.get(), none.put()), E_FAIL);
  EXPECT_FALSE(none);

  ASSERT_EQ(link->UnlinkDocumentProject(second.get()), S_OK);
  const LONG expectedClosed[] = {0, 1, 0, 0};
  for (LONG i = 1; i <= 4; ++i) {
    ASSERT_EQ(project(projectAt(i).get(), name, &closed, &items, itemName, &tag, addedAs), S_OK);
    VariantClear(&tag);
    EXPECT_EQ(closed, expectedClosed[i - 1]) << i;
  }
}

TEST_F(MacroFixture, TheApplicationMakesItsLinkAtStartUp) {
  start(false);
  auto* impl = [&] {
    platform::ComPtr<IQClassNameLookup> lookup;
    app->QueryInterface(IID_IQClassNameLookup, lookup.putVoid());
    return static_cast<vyn::QVynApplication*>(lookup->LookupClass("QVynApplication"));
  }();
  ASSERT_NE(impl->macroLink(), nullptr);
  EXPECT_EQ(impl->macroLink()->ShowMacroEditor(), E_FAIL);
}
