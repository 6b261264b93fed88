// A new document made from the installed normal template through the real
// modules: the filter registry finds the XML reader, which reads the
// template file into the document's import target.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/base/codepage.h"
#include "platform/base/loader.h"
#include "writer/core/document/filter_plugin.h"
#include "writer/core/document/tests/document_host.h"
#include "writer/core/documents/documents.h"
#include "writer/core/tests/core_test_support.h"

using vyn::document::liveDocumentCount;
using vyn::document::QVynDocument;
using vyn::documents::QDocuments;
namespace fs = std::filesystem;

namespace doctest {
namespace {

class InstalledTemplates : public ::testing::Test {
 protected:
  void SetUp() override {
    // The real reader, writer and transfer library, not the doubles.
    platform::clearModuleOverrides();
    vyn::document::releasePluginModules();
    liveBefore = liveDocumentCount();
    installed = fs::path(OFFICE_BIN_DIR) / "Norvale6" / "2052";
    app.shell.makeWindows = true;
    docs = QDocuments::create();
    ASSERT_NE(docs, nullptr);
    docs->templatePath = [this](LONG kind, std::u16string* path) {
      *path = platform::fromUtf8((installed / (kind == 0 ? "normal.xmt" : "builtin.xmt")).string());
      return S_OK;
    };
  }
  void TearDown() override {
    if (docs != nullptr) {
      EXPECT_EQ(docs->term(), S_OK);
      docs->release();
    }
    EXPECT_EQ(liveDocumentCount(), liveBefore);
    // Later tests bind the doubles again.
    vyn::document::releasePluginModules();
    bindDocumentModules();
  }

  vyntest::ScopedHome home;
  FakeApplication app;
  QDocuments* docs = nullptr;
  fs::path installed;
  LONG liveBefore = 0;
};

TEST_F(InstalledTemplates, ANewDocumentComesFromTheInstalledNormalTemplate) {
  ASSERT_TRUE(fs::exists(installed / "normal.xmt"));
  ASSERT_EQ(docs->init(&app), S_OK);
  ASSERT_NE(docs->templates(), nullptr);
  EXPECT_EQ(docs->templates()->count(), 1) << "the normal template was read";
  QVynDocument* d = nullptr;
  ASSERT_EQ(docs->add(nullptr, VARIANT_FALSE, &d), S_OK);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->filters.title(), u"文档1");
  EXPECT_FALSE(d->modified());
  EXPECT_TRUE(vyn::document::pluginModuleLoaded("xmlin")) << "read by the XML reader";
  EXPECT_GE(d->stream->GetLength(), 1) << "the template's one paragraph";
  d->release();
}

}  // namespace
}  // namespace doctest
