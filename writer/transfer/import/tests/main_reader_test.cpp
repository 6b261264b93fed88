#include <gtest/gtest.h>

#include <memory>

#include "writer/transfer/export/live_objects.h"
#include "writer/transfer/import/main_reader.h"
#include "writer/transfer/import/story_writer.h"
#include "writer/transfer/import/tests/import_host.h"

namespace importtest {
namespace {

using vynimport::QMainReader;

constexpr DWORD kDocument = 0x01000000, kBody = 0x0101000B, kParagraph = 0x02000009, kSpan = 0x0200000E,
                kTable = 0x00000012;

// A reader attached to a context of its own, as the target attaches it.
struct ReaderFixture : ::testing::Test {
  void SetUp() override {
    before = VynioLiveObjects();
    reader = QMainReader::create();
    vynimport::initImportContext(context.get());
    context->readers[0] = reader;
    reader->Attach(context.get());
    reader->BeginDocument(0);
    context->importActive = 1;
  }
  void TearDown() override {
    if (reader) reader->Release();
    EXPECT_EQ(VynioLiveObjects(), before);
  }
  IQElementHandler* child(IQElementHandler* parent, DWORD id, HRESULT expected = S_OK) {
    IQElementHandler* found = nullptr;
    EXPECT_EQ(parent->GetChild(id, &found), expected) << std::hex << id;
    if (found) found->Release();
    return found;
  }
  IQElementHandler* body() { return child(reader->GetElementHandler(kDocument), kBody); }

  LONG before = 0;
  QMainReader* reader = nullptr;
  std::unique_ptr<ImportContext> context = std::make_unique<ImportContext>();
};

TEST_F(ReaderFixture, OnlyTheDocumentAParagraphAndASpanStandAtTheTop) {
  struct Case {
    DWORD id;
    bool answered;
  };
  const Case cases[] = {{kDocument, true}, {kParagraph, true}, {kSpan, true}, {kBody, false},
                        {0x0200000B, false}, {kTable, false}, {0x0101000A, false}, {0, false}, {0x8FFFFFFF, false}};
  for (const Case& c : cases) EXPECT_EQ(reader->GetElementHandler(c.id) != nullptr, c.answered) << std::hex << c.id;
  EXPECT_NE(reader->GetElementHandler(kParagraph), reader->GetElementHandler(kDocument));
}

TEST_F(ReaderFixture, TheTreeAnswersItsChildrenAndRefusesTheRest) {
  IQElementHandler* document = reader->GetElementHandler(kDocument);
  struct Case {
    DWORD parent;  // 0 document, 1 body, 2 paragraph
    DWORD id;
    HRESULT expected;
  };
  const Case cases[] = {{0, kBody, S_OK},          {0, 0x01010009, S_OK},        {0, 0x01010003, S_OK},
                        {0, 0x01010008, S_OK},     {0, kParagraph, E_UNEXPECTED}, {1, kParagraph, S_OK},
                        {1, 0x0200000B, S_OK},     {1, 0x0200000D, S_OK},        {1, kSpan, E_UNEXPECTED},
                        {2, kSpan, S_OK},          {2, kParagraph, E_UNEXPECTED}, {2, 0x03030002, E_UNEXPECTED}};
  IQElementHandler* paragraph = child(body(), kParagraph);
  IQElementHandler* parents[] = {document, body(), paragraph};
  for (const Case& c : cases) child(parents[c.parent], c.id, c.expected);
  EXPECT_EQ(document->GetChild(kBody, nullptr), E_INVALIDARG);
}

TEST_F(ReaderFixture, ComponentElementsGoToTheRegisteredReaderWhichIsAskedOncePerTransfer) {
  child(body(), kTable, E_UNEXPECTED);
  RecordingReader tables;
  tables.answers = {kTable};
  context->readers[VYN_IMPORT_TABLES] = &tables;
  reader->BeginDocument(0);
  EXPECT_EQ(child(body(), kTable), &tables.handler);
  EXPECT_EQ(child(body(), kTable), &tables.handler);
  EXPECT_EQ(tables.calls, (std::vector<std::string>{"GetElementHandler 12"}));
  reader->BeginDocument(0);
  child(body(), kTable);
  EXPECT_EQ(tables.calls.size(), 2u);
  // A null answer is asked again; nothing is asked outside a transfer.
  RecordingReader frames;
  context->readers[VYN_IMPORT_FRAMES] = &frames;
  child(body(), 0x0200000F, E_UNEXPECTED);
  child(body(), 0x0200000F, E_UNEXPECTED);
  EXPECT_EQ(frames.calls.size(), 2u);
  context->importActive = 0;
  reader->BeginDocument(0);
  child(body(), kTable, E_UNEXPECTED);
  EXPECT_EQ(tables.calls.size(), 2u);
}

TEST_F(ReaderFixture, SpansAndParagraphsDelegateTheirComponentChildren) {
  struct Case {
    DWORD id;
    LONG slot;
    bool inSpan;
  };
  const Case cases[] = {{0x03040003, 1, true}, {0x0304000D, 1, true}, {0x03040005, 3, true}, {0x03040008, 8, true},
                        {0x0304000A, 2, true}, {0x0304000B, 4, true}, {0x09010002, 7, true},
                        {0x03030003, 8, false}};
  for (const Case& c : cases) {
    RecordingReader component;
    component.answers = {c.id};
    context->readers[c.slot] = &component;
    reader->BeginDocument(0);
    IQElementHandler* paragraph = reader->GetElementHandler(kParagraph);
    IQElementHandler* parent = c.inSpan ? child(paragraph, kSpan) : paragraph;
    EXPECT_EQ(child(parent, c.id), &component.handler) << std::hex << c.id;
    context->readers[c.slot] = nullptr;
  }
}

TEST_F(ReaderFixture, QueryServiceHandsOutOneLookupUntilReset) {
  void* first = nullptr;
  void* second = nullptr;
  EXPECT_EQ(reader->QueryService(IID_IQImportLookup, nullptr), E_INVALIDARG);
  EXPECT_EQ(reader->QueryService(IID_IQImportReader, &first), E_NOINTERFACE);
  EXPECT_EQ(first, nullptr);
  ASSERT_EQ(reader->QueryService(IID_IQImportLookup, &first), S_OK);
  ASSERT_EQ(reader->QueryService(IID_IQImportLookup, &second), S_OK);
  EXPECT_EQ(first, second);
  static_cast<IQImportLookup*>(second)->Release();
  reader->Reset();
  ASSERT_EQ(reader->QueryService(IID_IQImportLookup, &second), S_OK);
  EXPECT_NE(first, second);
  static_cast<IQImportLookup*>(first)->Release();
  static_cast<IQImportLookup*>(second)->Release();
}

TEST_F(ReaderFixture, LookupAnswersFromTheMapsAndFailsOnceItsReaderIsReset) {
  IQImportLookup* lookup = nullptr;
  ASSERT_EQ(reader->QueryService(IID_IQImportLookup, reinterpret_cast<void**>(&lookup)), S_OK);
  LONG type = 0;
  IUnknown* data = nullptr;
  EXPECT_EQ(lookup->GetPicture(5, &type, &data), E_FAIL);
  EXPECT_EQ(data, nullptr);
  IStorage* storage = nullptr;
  EXPECT_EQ(lookup->GetOleData(5, &storage), E_FAIL);
  reader->state().maps.fonts[7] = 3;
  LONG index = -1;
  EXPECT_EQ(lookup->GetFont(7, &index), S_OK);
  EXPECT_EQ(index, 3);
  EXPECT_EQ(lookup->GetFont(8, &index), E_FAIL);
  reader->Reset();
  reader->state().maps.fonts[7] = 3;
  EXPECT_EQ(lookup->GetFont(7, &index), E_FAIL);
  EXPECT_EQ(lookup->GetPicture(5, &type, &data), E_FAIL);
  lookup->Release();
}

TEST_F(ReaderFixture, LookupOutlivingItsReaderAnswersFail) {
  IQImportLookup* lookup = nullptr;
  ASSERT_EQ(reader->QueryService(IID_IQImportLookup, reinterpret_cast<void**>(&lookup)), S_OK);
  reader->Release();
  reader = nullptr;
  LONG index = 0;
  EXPECT_EQ(lookup->GetFont(0, &index), E_FAIL);
  lookup->Release();
}

TEST(MainReader, ComponentReadersOfTheRegisterGetTheirElementsThroughTheTarget) {
  RecordingReader tables;  // outlives the register that holds it
  tables.answers = {kTable};
  ImportHost host;
  host.importRegister()->SetHandler(VYN_IMPORT_TABLES, &tables);
  IQImportTarget* target = host.target();
  ASSERT_EQ(target->BeginImport(0, -1, nullptr), S_OK);
  Script s(host.acceptor());
  s.begin(kDocument);
  s.begin(kBody);
  ASSERT_EQ(s.begin(kTable, Attrs{num(2, 1)}), S_OK);
  s.text(u"cell");
  s.end(kTable);
  ASSERT_EQ(s.begin(kTable), S_OK);
  s.end(kTable);
  s.end(kBody);
  s.end(kDocument);
  target->EndImport();
  EXPECT_EQ(tables.handler.lines, (std::vector<std::string>{"B 12 1", "V", "E 12", "B 12 0", "E 12"}));
  EXPECT_EQ(tables.calls, (std::vector<std::string>{"Attach", "BeginDocument 0", "GetElementHandler 12",
                                                     "EndDocument"}));
  EXPECT_NE(tables.context, nullptr);
}

}  // namespace
}  // namespace importtest
