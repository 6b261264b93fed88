// Documents opened and saved through the office module's own filter service:
// the office test plug-in is listed in a temporary "plugin.ini" under the
// word processor's section and reads and writes its small format
// ("QMXTEST" followed by the text) into and out of a real document.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "office/tests/filter_fixture.h"
#include "platform/base/codepage.h"
#include "writer/core/document/document_load.h"
#include "writer/core/document/filters_service.h"
#include "writer/core/document/tests/document_host.h"
#include "writer/core/document/vyn_document.h"
#include "writer/core/tests/core_test_support.h"

using namespace vyn::document;
namespace fs = std::filesystem;

namespace doctest {
namespace {

class PluginFileTest : public qmx_test::FilterFixture {
 protected:
  void SetUp() override {
    FilterFixture::SetUp();
    placePlugin("libqmxtestfilter.so");
    writeList("[VYNV6-TEXT]\nlibqmxtestfilter.so\n");
    // The service is made again from the list above.
    applicationFiltersService().Term();
    bindDocumentModules();
    liveBefore = liveDocumentCount();
    doc = QVynDocument::create();
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(InitDocument(doc, nullptr, &app, nullptr), S_OK);
    docIoState()->exportAnswer = S_OK;
  }
  void TearDown() override {
    if (doc != nullptr) {
      doc->terminate();
      doc->release();
    }
    EXPECT_EQ(liveDocumentCount(), liveBefore) << "a document outlived its test";
    applicationFiltersService().Term();
    FilterFixture::TearDown();
  }

  std::u16string path(const std::string& name) const { return platform::fromUtf8(file(name)); }
  std::u16string place(const std::string& name, const std::string& content) {
    writeFile(file(name), content);
    return path(name);
  }
  // The main story's text without its closing paragraph mark.
  std::u16string mainText() const {
    TxSpan span{};
    if (doc->stories == nullptr || doc->stream == nullptr || doc->stories->GetSubDocInfo(0, &span) != S_OK ||
        span.ccp <= 0)
      return {};
    IQTextReader* reader = nullptr;
    if (FAILED(doc->stream->CreateReader(&span, &reader)) || reader == nullptr) return {};
    std::u16string text(static_cast<size_t>(span.ccp), u'\0');
    LONG copied = 0;
    reader->Seek(span.gcp);
    reader->ReadText(text.data(), span.ccp, &copied);
    reader->Release();
    text.resize(static_cast<size_t>(std::max<LONG>(copied, 0)));
    if (!text.empty() && text.back() == u'\r') text.pop_back();
    return text;
  }
  // The files of the base folder whose names hold "~tmp".
  std::vector<std::string> leftovers() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(m_base))
      if (entry.path().filename().string().find("~tmp") != std::string::npos)
        found.push_back(entry.path().filename().string());
    return found;
  }

  vyntest::ScopedHome home;
  FakeApplication app;
  QVynDocument* doc = nullptr;
  LONG liveBefore = 0;
};

TEST_F(PluginFileTest, ThePluginIsRegisteredBesideTheBuiltInFormats) {
  IQFilterService* service = nullptr;
  ASSERT_EQ(applicationFiltersService().GetFilterService(&service), S_OK);
  const struct {
    const char16_t* name;
    DWORD flags;
    bool found;
  } kCases[] = {
      {u"QmxTest.Document", QFILTER_IMPORT, true},
      {u"QmxTest.Document", QFILTER_EXPORT, true},
      {u"qmxtest.document", QFILTER_IMPORT, true},  // names compare without regard to case
      {u"Velmarin.XML.v6", QFILTER_IMPORT, true},
      {u"QmxTest.NoSuchFormat", QFILTER_IMPORT, false},
  };
  for (const auto& c : kCases) {
    IQFilterEntry* entry = nullptr;
    EXPECT_EQ(SUCCEEDED(service->FindFilter(c.name, QMEDIUM_FILE, c.flags, &entry)), c.found)
        << platform::toUtf8(c.name);
    if (entry != nullptr) entry->Release();
  }
  service->Release();
  const std::vector<std::string> lines = logLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "libqmxtestfilter.so register"), lines.end());
}

TEST_F(PluginFileTest, ALoadDetectsTheFormatAndFillsTheDocument) {
  const std::u16string report = place("Report.qtd", "QMXTESThello world");
  ASSERT_EQ(LoadDocumentFile(doc, VARIANT_FALSE, nullptr, report.c_str()), S_OK);
  EXPECT_EQ(mainText(), u"hello world");
  EXPECT_EQ(doc->filters.formatName(), u"QmxTest.Document");
  EXPECT_EQ(doc->filters.title(), u"Report.qtd");
  EXPECT_FALSE(doc->modified()) << "a fresh load is not modified";
  EXPECT_FALSE(doc->filters.readOnly());
  EXPECT_TRUE(app.shell.messages.empty());
  ASSERT_FALSE(app.recentFiles.calls.empty());
  EXPECT_EQ(app.recentFiles.calls.back()[1], report);
  const std::vector<std::string> lines = logLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "libqmxtestfilter.so open " + file("Report.qtd")), lines.end());
}

TEST_F(PluginFileTest, ANamedFormatWithoutImporterFallsBackToDetection) {
  const std::u16string report = place("Named.qtd", "QMXTESTnamed");
  const struct {
    const char16_t* format;
  } kCases[] = {{u"QmxTest.Document"}, {u"QmxTest.NoSuchFormat"}, {nullptr}};
  for (const auto& c : kCases) {
    QVynDocument* fresh = QVynDocument::create();
    ASSERT_EQ(InitDocument(fresh, nullptr, &app, nullptr), S_OK);
    EXPECT_EQ(fresh->filters.ImportDocumentFile(FALSE, c.format, report.c_str()), S_OK)
        << (c.format ? platform::toUtf8(c.format) : "(detected)");
    EXPECT_EQ(fresh->filters.formatName(), u"QmxTest.Document");
    fresh->terminate();
    fresh->release();
  }
}

TEST_F(PluginFileTest, AFileNoImporterAcceptsIsRefused) {
  const std::u16string other = place("Other.qtd", "NOT A TEST FILE");
  EXPECT_EQ(doc->filters.ImportDocumentFile(FALSE, nullptr, other.c_str()), VYN_E_NO_IMPORTER);
  EXPECT_EQ(doc->filters.formatName(), u"") << "the format name keeps its old value";
  EXPECT_EQ(LoadDocumentFile(doc, VARIANT_FALSE, nullptr, other.c_str()), E_ABORT);
  ASSERT_EQ(app.shell.messages.size(), 1u);
  EXPECT_EQ(app.shell.messages[0].flags, 48u);
  EXPECT_EQ(app.shell.messages[0].text.rfind(u"VYN在试图打开文件时遇到错误。", 0), 0u);
  EXPECT_EQ(app.reported, (std::vector<LONG>{3010}));
}

TEST_F(PluginFileTest, ASaveWritesTheDocumentInThePluginFormat) {
  const std::u16string report = place("Report.qtd", "QMXTESTfirst");
  ASSERT_EQ(LoadDocumentFile(doc, VARIANT_FALSE, nullptr, report.c_str()), S_OK);
  ASSERT_EQ(doc->stream->ReplaceText(0, 0, u"new ", 4, nullptr), S_OK);
  EXPECT_TRUE(doc->modified());

  // Save as: the new file holds the edited text, the old one is untouched.
  const std::u16string copy = path("Copy.qtd");
  ASSERT_EQ(doc->filters.SaveDocumentFile(u"QmxTest.Document", copy.c_str()), S_OK);
  EXPECT_EQ(readFile(file("Copy.qtd")), "QMXTESTnew first");
  EXPECT_EQ(readFile(file("Report.qtd")), "QMXTESTfirst");
  EXPECT_FALSE(doc->modified());
  EXPECT_EQ(doc->filters.title(), u"Copy.qtd");
  EXPECT_TRUE(leftovers().empty());

  // A plain save goes to the bound file in the format it was saved in.
  ASSERT_EQ(doc->stream->ReplaceText(0, 4, u"", 0, nullptr), S_OK);
  ASSERT_EQ(doc->filters.SaveDocumentFile(nullptr, nullptr), S_OK);
  EXPECT_EQ(readFile(file("Copy.qtd")), "QMXTESTfirst");

  // And what was written reads back.
  QVynDocument* again = QVynDocument::create();
  ASSERT_EQ(InitDocument(again, nullptr, &app, nullptr), S_OK);
  ASSERT_EQ(again->filters.ImportDocumentFile(FALSE, nullptr, copy.c_str()), S_OK);
  std::swap(doc, again);
  EXPECT_EQ(mainText(), u"first");
  std::swap(doc, again);
  again->terminate();
  again->release();
}

TEST_F(PluginFileTest, AFailedSaveLeavesTheTargetAndNoTemporaryFile) {
  const std::u16string report = place("Report.qtd", "QMXTESTkept");
  ASSERT_EQ(LoadDocumentFile(doc, VARIANT_FALSE, nullptr, report.c_str()), S_OK);
  ASSERT_EQ(doc->stream->ReplaceText(0, 0, u"lost ", 5, nullptr), S_OK);
  const struct {
    const char* what;
    const char16_t* format;
    HRESULT sourceAnswer;
    HRESULT expected;
  } kCases[] = {
      {"the document source fails", u"QmxTest.Document", E_FAIL, E_FAIL},
      {"the exporter has no acceptor", u"QmxTest.NoAcceptor", S_OK, E_NOINTERFACE},
      {"no exporter under the name", u"QmxTest.NoSuchFormat", S_OK, VYN_E_NO_IMPORTER},
  };
  for (const auto& c : kCases) {
    docIoState()->exportAnswer = c.sourceAnswer;
    const HRESULT hr = doc->filters.SaveDocumentFile(c.format, nullptr);
    EXPECT_TRUE(FAILED(hr)) << c.what;
    if (c.expected != E_NOINTERFACE) {
      EXPECT_EQ(hr, c.expected) << c.what;
    }
    EXPECT_EQ(readFile(file("Report.qtd")), "QMXTESTkept") << c.what;
    EXPECT_TRUE(leftovers().empty()) << c.what;
    EXPECT_TRUE(doc->modified()) << c.what;
    EXPECT_EQ(doc->filters.formatName(), u"QmxTest.Document") << c.what;
  }
  docIoState()->exportAnswer = S_OK;
  // A failed save as to a new name creates no file and keeps the binding.
  docIoState()->exportAnswer = E_FAIL;
  EXPECT_EQ(doc->filters.SaveDocumentFile(u"QmxTest.Document", path("New.qtd").c_str()), E_FAIL);
  EXPECT_FALSE(fs::exists(file("New.qtd")));
  EXPECT_EQ(doc->filters.title(), u"Report.qtd");
  docIoState()->exportAnswer = S_OK;
}

TEST_F(PluginFileTest, ALockedFileOpensReadOnlyWithItsTextOnYes) {
  const std::u16string report = place("Locked.qtd", "QMXTESTlocked text");
  // Another open file description holds a write lock.
  const int fd = ::open(file("Locked.qtd").c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0);
  app.shell.answers = {6};  // Yes
  EXPECT_EQ(LoadDocumentFile(doc, VARIANT_FALSE, nullptr, report.c_str()), S_OK);
  ::close(fd);
  ASSERT_EQ(app.shell.messages.size(), 1u);
  EXPECT_EQ(app.shell.messages[0].flags, 52u);
  EXPECT_TRUE(doc->filters.readOnly());
  EXPECT_EQ(mainText(), u"locked text");
  EXPECT_EQ(doc->filters.caption(), u"Locked.qtd (只读)");
}

TEST_F(PluginFileTest, ATemplateBecomesAnUntitledDocumentWithItsText) {
  const std::u16string model = place("Model.qtd", "QMXTESTfrom the template");
  ASSERT_EQ(ImportTemplate(doc, model.c_str(), FALSE, 4), S_OK);
  EXPECT_EQ(mainText(), u"from the template");
  EXPECT_FALSE(doc->filters.hasFile());
  EXPECT_EQ(doc->filters.title(), u"文档4");
  EXPECT_EQ(doc->filters.formatName(), u"Velmarin.XML.v6") << "a format set by the import is replaced";
  EXPECT_FALSE(doc->modified());
}

}  // namespace
}  // namespace doctest
