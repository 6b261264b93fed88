#pragma once

// A documents collection over a fake application, with its template
// paths, dialogs, registry and file transfer put in place: the fixture of
// the collection's tests.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "writer/core/document/tests/document_host.h"
#include "writer/core/documents/document_automation.h"
#include "writer/core/documents/documents.h"
#include "writer/documents.h"
#include "writer/ranges.h"
#include "writer/core/documents/tests/fake_registry.h"
#include "writer/core/documents/tests/recording_transfer.h"
#include "writer/core/tests/core_test_support.h"

namespace doctest {

using vyn::document::liveDocumentCount;
using vyn::document::QVynDocument;
using vyn::documents::QDocuments;

inline VARIANT longValue(LONG value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = value;
  return v;
}

class DocumentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bindDocumentModules();
    liveBefore = liveDocumentCount();
    dir = std::filesystem::temp_directory_path() / ("vyn_documents_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    for (const char* file : {"normal.xmt", "builtin.xmt", "a.vyn", "b.vyn", "c.vyn"})
      std::ofstream(dir / file) << "content";
    app.shell.makeWindows = true;
    docs = QDocuments::create();
    ASSERT_NE(docs, nullptr);
    docs->templatePath = [this](LONG kind, std::u16string* path) {
      *path = name(kind == 0 ? "normal.xmt" : "builtin.xmt");
      return S_OK;
    };
    docs->openDialog = [this](std::u16string* names) {
      ++dialogs;
      if (dialogNames.empty()) return false;
      *names = dialogNames;
      return true;
    };
    registry.importers = {{u"Text", u"*.txt", u"文本"}, {u"Velmarin.VYN.V6", u"*.vyn", u"VYN"}};
    docs->converters.setSource([this](IQFilterService** out) { return registry.get(out); });
    docs->saveDialog = [this](std::u16string* name, std::u16string* format) {
      proposed.push_back({*name, *format});
      if (saveAnswers.empty()) return false;
      *name = saveAnswers.front();
      saveAnswers.erase(saveAnswers.begin());
      return true;
    };
    docs->prepareDocument = [this](vyn::document::QVynDocument* d) { d->filters.setTransfer(&transfer); };
    ASSERT_EQ(docs->init(&app), S_OK);
    // Start-up loaded the normal template; the tests count their own loads.
    transfer.loaded.clear();
    transfer.formats.clear();
  }
  void TearDown() override {
    EXPECT_EQ(docs->term(), S_OK);
    EXPECT_EQ(docs->count(), 0);
    docs->release();
    EXPECT_EQ(liveDocumentCount(), liveBefore) << "a document outlived its test";
    std::filesystem::remove_all(dir);
  }
  std::u16string name(const char* file) const { return platform::fromUtf8((dir / file).string()); }
  HRESULT open(const std::u16string& names, QVynDocument** out = nullptr) {
    return docs->open(reinterpret_cast<const OLECHAR*>(names.c_str()), VARIANT_FALSE, nullptr, -1, out);
  }
  // A new document's _Document face.
  platform::ComPtr<_Document> added() {
    QVynDocument* d = nullptr;
    EXPECT_EQ(docs->add(nullptr, VARIANT_FALSE, &d), S_OK);
    platform::ComPtr<_Document> face;
    if (d != nullptr) {
      EXPECT_EQ(d->queryInterface(IID__Document, face.putVoid()), S_OK);
      d->release();
    }
    return face;
  }
  static QVynDocument* implOf(_Document* face) {
    return static_cast<vyn::documents::DocumentAutomation*>(face)->document();
  }
  std::vector<std::u16string> titles() const {
    std::vector<std::u16string> out;
    for (LONG i = 1; i <= docs->count(); ++i) {
      QVynDocument* d = nullptr;
      EXPECT_EQ(docs->item(longValue(i), &d), S_OK);
      out.push_back(d->filters.title());
      d->release();
    }
    return out;
  }

  vyntest::ScopedHome home;
  FakeApplication app;
  RecordingTransfer transfer;
  FakeRegistry registry;
  QDocuments* docs = nullptr;
  std::filesystem::path dir;
  std::u16string dialogNames;
  std::vector<std::pair<std::u16string, std::u16string>> proposed;  // name, format
  std::vector<std::u16string> saveAnswers;
  int dialogs = 0;
  LONG liveBefore = 0;
};

}  // namespace doctest
