// A new document made from the installed normal template through the real
// modules: the filter registry finds the XML reader, which reads the
// template file into the document's import target.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/codepage.h"
#include "platform/base/loader.h"
#include "writer/core/document/filter_plugin.h"
#include "writer/core/document/filters_service.h"
#include "writer/core/document/tests/document_host.h"
#include "writer/core/documents/documents.h"
#include "writer/documents.h"
#include "writer/ranges.h"
#include "platform/com/bstr.h"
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
    vyn::document::releaseDocumentIoModule();
    liveBefore = liveDocumentCount();
    // Work on copies: a template the start-up cannot read is renamed aside,
    // and the build's own files are read by other tests at the same time.
    const fs::path built = fs::path(OFFICE_BIN_DIR) / "Norvale6" / "2052";
    installed = fs::path(home.path()) / "templates";
    fs::create_directories(installed);
    for (const char* name : {"normal.xmt", "builtin.xmt"}) {
      ASSERT_TRUE(fs::exists(built / name)) << "the build installs " << name;
      fs::copy_file(built / name, installed / name, fs::copy_options::overwrite_existing);
    }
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
    vyn::document::releaseDocumentIoModule();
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

TEST_F(InstalledTemplates, AnXmlFileOpensThroughTheReader) {
  ASSERT_EQ(docs->init(&app), S_OK);
  const fs::path file = fs::path(home.path()) / "letter.xml";
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document "
      "xmlns:office=\"http://schemas.velmarin.com/schema/2004/office\" "
      "xmlns:text=\"http://schemas.velmarin.com/schema/2004/text\"><office:body><text:p><text:span>"
      "<text:text>Dear reader,</text:text></text:span></text:p></office:body></office:document>";
  {
    std::ofstream out(file, std::ios::binary);
    out << text;
  }
  const std::u16string name = platform::fromUtf8(file.string());
  QVynDocument* d = nullptr;
  ASSERT_EQ(docs->open(reinterpret_cast<const OLECHAR*>(name.c_str()), VARIANT_FALSE, nullptr, -1, &d), S_OK);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(vyn::documents::fullNameOf(d), name);
  platform::ComPtr<_Document> face;
  ASSERT_EQ(d->queryInterface(IID__Document, face.putVoid()), S_OK);
  VARIANT start, end;
  VariantInit(&start);
  VariantInit(&end);
  start.vt = end.vt = VT_I4;
  start.lVal = 0;
  end.lVal = 12;
  platform::ComPtr<IDispatch> range;
  ASSERT_EQ(face->Range(start, end, range.put()), S_OK);
  BSTR read = nullptr;
  ASSERT_EQ(static_cast<::Range*>(range.get())->get_Text(&read), S_OK);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(read), SysStringLen(read)), u"Dear reader,")
      << "the paragraph's text arrived";
  SysFreeString(read);
  d->release();
}

}  // namespace
}  // namespace doctest
