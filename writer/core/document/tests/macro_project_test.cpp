// A document's macro project: linked under the document's name at the end
// of a load when the application has a macro link, dropped at shutdown.

#include <gtest/gtest.h>

#include "platform/base/com_ptr.h"
#include "writer/core/document/document_init.h"
#include "writer/core/document/tests/document_host.h"
#include "writer/core/macro_link.h"
#include "writer/core/tests/core_test_support.h"
#include "writer/core/tests/doubles/qde_double.h"
#include "writer/core/vyn_application.h"

using namespace vyn::document;

namespace doctest {
namespace {

class MacroProjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vyntest::useModules({.qde = true});
    ASSERT_EQ(_TxCreateVynApp(u"/opt/n6/vyn", &shell, app.put()), S_OK);
    bindDocumentModules();
    platform::ComPtr<IQClassNameLookup> lookup;
    ASSERT_EQ(app->QueryInterface(IID_IQClassNameLookup, lookup.putVoid()), S_OK);
    auto* object = static_cast<vyn::QVynApplication*>(lookup->LookupClass(vyn::QVynApplication::kClassName));
    ASSERT_NE(object, nullptr);
    link = object->macroLink();
    ASSERT_NE(link, nullptr);
    ASSERT_NE(link->GetMacroEnvironment(), nullptr) << "the host starts";
    host = LoadLibraryA(vyntest::binPath("libvyncoretest_qde.so").c_str());
    ASSERT_NE(host, nullptr);
    describe = reinterpret_cast<QdeDoubleProjectFunction>(GetProcAddress(host, "QdeDoubleProject"));
    ASSERT_NE(describe, nullptr);
    doc = QVynDocument::create();
    // Without the registered type library the test application's automation
    // cannot serve the grid options, the last steps of the initialisation;
    // every part the link and the load's end need is made before them.
    InitDocument(doc, nullptr, app.get(), nullptr);
    ASSERT_EQ(doc->application, app.get());
    ASSERT_NE(doc->tool, nullptr);
    ASSERT_NE(doc->styleSheet, nullptr);
  }
  void TearDown() override {
    if (doc != nullptr) {
      doc->terminate();
      doc->release();
    }
    if (app) app->Terminate();
    app = {};
    if (host != nullptr) FreeLibrary(host);
    vyntest::useModules({});
  }
  // The document's open project's name, or "(none)".
  std::u16string linkedName() {
    platform::ComPtr<IQMacroProject> project;
    if (link->FindDocumentProject(doc->identity(), project.put()) != S_OK || !project) return u"(none)";
    WCHAR name[64] = {}, itemName[64] = {}, addedAs[64] = {};
    LONG closed = 0, items = 0;
    VARIANT tag;
    VariantInit(&tag);
    if (describe(project.get(), name, &closed, &items, itemName, &tag, addedAs) != S_OK) return u"(none)";
    return closed ? u"(closed)" : std::u16string(name);
  }

  vyntest::ScopedHome home;
  vyntest::FakeShell shell;
  platform::ComPtr<IQVynApp> app;
  vyn::QVynMacroProjectLink* link = nullptr;
  QVynDocument* doc = nullptr;
  HMODULE host = nullptr;
  QdeDoubleProjectFunction describe = nullptr;
};

TEST_F(MacroProjectTest, TheProjectLivesFromTheLoadsEndToShutdown) {
  ASSERT_EQ(doc->filters.SetUntitledName(1, FALSE), S_OK);
  EXPECT_EQ(linkedName(), u"(none)");
  ASSERT_EQ(LinkDocumentMacroProject(doc), S_OK);
  EXPECT_EQ(linkedName(), u"文档1") << "the project carries the document's name";
  doc->terminate();
  EXPECT_EQ(linkedName(), u"(closed)") << "shutting down drops the project";
}

TEST_F(MacroProjectTest, ALoadsEndLinksTheProject) {
  ASSERT_EQ(doc->filters.SetUntitledName(7, FALSE), S_OK);
  FinishDocumentLoad(doc);
  EXPECT_EQ(linkedName(), u"文档7");
}

TEST(MacroProjectWithoutLink, AnApplicationWithoutAMacroLinkIsSkipped) {
  vyntest::ScopedHome home;
  bindDocumentModules();
  FakeApplication app;
  QVynDocument* doc = QVynDocument::create();
  ASSERT_EQ(InitDocument(doc, nullptr, &app, nullptr), S_OK);
  EXPECT_EQ(LinkDocumentMacroProject(doc), S_FALSE);
  EXPECT_EQ(UnlinkDocumentMacroProject(doc), S_FALSE);
  doc->terminate();
  doc->release();
}

}  // namespace
}  // namespace doctest
