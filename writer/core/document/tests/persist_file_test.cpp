// The document's IPersistFile face: its class id and current file, and a
// load that opens the file as a new document taking this one's place.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/com_ptr.h"
#include "writer/application.h"
#include "writer/core/document/tests/document_host.h"
#include "writer/core/document/vyn_document.h"

using namespace vyn::document;

namespace doctest {
namespace {

class PersistFileTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    ASSERT_EQ(init(), S_OK);
    ASSERT_EQ(doc->identity()->QueryInterface(IID_IPersistFile, persist.putVoid()), S_OK);
  }
  void TearDown() override {
    persist.reset();
    DocumentTest::TearDown();
  }
  platform::ComPtr<IPersistFile> persist;
};

TEST_F(PersistFileTest, TheClassIsTheDocumentClassAndDirtinessIsNotKept) {
  CLSID id{};
  EXPECT_EQ(persist->GetClassID(&id), S_OK);
  EXPECT_EQ(id, CLSID_VynDocument);
  EXPECT_EQ(persist->GetClassID(nullptr), E_POINTER);
  EXPECT_EQ(persist->IsDirty(), E_NOTIMPL);
  doc->setModified(true);
  EXPECT_EQ(persist->IsDirty(), E_NOTIMPL) << "not even a modified document answers";
}

TEST_F(PersistFileTest, TheCurrentFileIsTheFullName) {
  ASSERT_EQ(doc->filters.SetUntitledName(2, FALSE), S_OK);
  LPOLESTR name = nullptr;
  ASSERT_EQ(persist->GetCurFile(&name), S_OK);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(std::u16string(name), u"文档2") << "an untitled document answers its title";
  CoTaskMemFree(name);
  EXPECT_EQ(persist->GetCurFile(nullptr), E_POINTER);
}

TEST_F(PersistFileTest, ALoadOpensTheFileAndClosesThisDocumentWithoutSaving) {
  struct Case {
    const char* what;
    bool handler;
    HRESULT openAnswer;
    HRESULT expected;
    bool closed;
  };
  const Case cases[] = {
      {"opened", true, S_OK, S_OK, true},
      {"the open fails", true, static_cast<HRESULT>(0xFFF10005u), static_cast<HRESULT>(0xFFF10005u), false},
      {"no collection to open in", false, S_OK, E_FAIL, false},
  };
  for (const Case& c : cases) {
    std::vector<std::u16string> opened;
    std::vector<VARIANT> closes;
    QVynDocument* other = QVynDocument::create();
    LONG otherRefsBefore = static_cast<LONG>(other->addRef()) - 1;
    other->release();
    if (c.handler) {
      doc->openHandler = [&](const OLECHAR* fileName, QVynDocument** result) {
        opened.emplace_back(fileName);
        *result = nullptr;
        if (FAILED(c.openAnswer)) return c.openAnswer;
        other->addRef();
        *result = other;
        return c.openAnswer;
      };
    } else {
      doc->openHandler = nullptr;
    }
    doc->closeHandler = [&](const VARIANT& saveChanges) {
      closes.push_back(saveChanges);
      return S_OK;
    };
    EXPECT_EQ(persist->Load(u"/tmp/Report.vyn", 0), c.expected) << c.what;
    EXPECT_EQ(opened.size(), c.handler ? 1u : 0u) << c.what;
    if (!opened.empty()) {
      EXPECT_EQ(opened[0], u"/tmp/Report.vyn") << c.what;
    }
    ASSERT_EQ(closes.size(), c.closed ? 1u : 0u) << c.what;
    if (c.closed) {
      EXPECT_EQ(closes[0].vt, VT_BOOL) << c.what;
      EXPECT_EQ(closes[0].boolVal, VARIANT_FALSE) << "closed without saving";
    }
    // The new document's reference was given back: only the creator's is left.
    EXPECT_EQ(static_cast<LONG>(other->addRef()) - 1, otherRefsBefore) << c.what;
    other->release();
    other->release();
  }
  EXPECT_EQ(persist->Load(nullptr, 0), E_INVALIDARG);
  doc->closeHandler = nullptr;
  doc->openHandler = nullptr;
}

}  // namespace
}  // namespace doctest
