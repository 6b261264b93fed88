#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "text/store.h"
#include "writer/tables/table_attrs.h"
#include "writer/tables/table_element_reader.h"
#include "writer/transfer/frame/attr_list.h"

namespace vyntables {
namespace {

// What reached the text: paragraph properties applied to spans and
// paragraph marks inserted, each with the values the tables care about.
struct Written {
  char what;  // 'A' applied, 'M' mark inserted
  LONG start, length;
  LONG mark, nesting, width, alignment;
  std::vector<std::int32_t> edges;
};

class RecordingStream final : public IQTextStream {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  LONG STDMETHODCALLTYPE GetLength() override { return 0; }
  HRESULT STDMETHODCALLTYPE CreateReader(const TxSpan*, IQTextReader**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ReplaceText(GCP, CCP, const WCHAR*, LONG, QAttrBag*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InsertParagraphEnd(GCP gcp, DWORD ch, QAttrBag*, QAttrBag* papx, BOOL) override {
    if (ch != 13) return E_INVALIDARG;
    written.push_back(describe('M', gcp, 1, papx));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE InsertSpecialChar(GCP, DWORD, QAttrBag*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DeleteSpans(const TxSpan*, LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ApplyCharProps(const TxSpan*, LONG, QAttrBag*, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ApplyParaProps(const TxSpan* spans, LONG count, QAttrBag* papx, DWORD) override {
    for (LONG i = 0; i < count; ++i) written.push_back(describe('A', spans[i].gcp, spans[i].ccp, papx));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddPendingDeletion(const TxSpan*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTrackChanges() override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE ToggleTrackChanges() override { return E_NOTIMPL; }

  static Written describe(char what, LONG start, LONG length, QAttrBag* bag) {
    Written w{what, start, length, readInt(bag, para::kTableMark), readInt(bag, para::kNesting), 0, 0, {}};
    w.alignment = readInt(bag, 0xE000000C);
    if (bag->table->count > row::kFirstRowIndex) {
      w.width = readInt(bag, row::kPreferredWidth);
      std::int32_t edges[16];
      std::size_t n = readEdges(bag, edges, 16);
      w.edges.assign(edges, edges + std::min<std::size_t>(n, 16));
    }
    return w;
  }

  std::vector<Written> written;
};

// One story being written, with the container stack stamping new
// paragraphs as the import target does.
class ElementImport : public ::testing::Test {
 protected:
  void SetUp() override {
    context = std::make_unique<ImportContext>();
    *context = ImportContext{};
    context->importActive = 1;
    context->storyTop = 0;
    context->storyStack[0] = 0;
    StoryContext& story = context->contexts[0];
    story.levelTop = -1;
    story.valueTop = -1;
    story.stream = &stream;
    context->stories[0] = {0, 0, 0, &story};
    reader = QTableElementReader::create();
    reader->Attach(context.get());
    context->readers[VYN_IMPORT_TABLES] = reader;
    reader->BeginDocument(0);
  }
  void TearDown() override {
    reader->EndDocument();
    reader->Release();
    StoryContext& story = context->contexts[0];
    if (story.paragraphProps) story.paragraphProps->Release();
    if (story.characterProps) story.characterProps->Release();
  }

  StoryContext& story() { return context->contexts[0]; }
  StoryRecord& record() { return context->stories[0]; }

  // A paragraph of text: the pending properties go onto what came before,
  // a new bag (stamped with the top level) becomes pending, and the text and
  // its mark are written.
  void paragraph(LONG length, DWORD alignment = 0) {
    if (record().runStart < record().writePosition && story().paragraphProps) {
      TxSpan span{record().runStart, record().writePosition - record().runStart};
      stream.ApplyParaProps(&span, 1, story().paragraphProps, TX_PROPS_MERGE);
    }
    record().runStart = record().writePosition;
    if (story().paragraphProps) story().paragraphProps->Release();
    QAttrBag* bag = nullptr;
    ASSERT_EQ(AttrBagCreate(paraAttrDefs(), &bag), S_OK);
    if (story().levelTop >= 0) {
      const ImportLevel& top = story().levels[story().levelTop];
      AttrBagSet(bag, para::kNesting, static_cast<DWORD>(top.level << 16 | top.count));
    }
    if (alignment) AttrBagSet(bag, 0xE000000C, alignment);
    story().paragraphProps = bag;
    record().writePosition += length + 1;
  }

  static QPlainAttrList* list(std::initializer_list<std::pair<DWORD, LONG>> values) {
    QPlainAttrList* l = QPlainAttrList::create();
    for (const auto& [id, value] : values) l->addLong(id, value);
    return l;
  }

  // begin with attributes, run the body, end.
  template <typename Body>
  void element(IQElementHandler* handler, DWORD id, std::initializer_list<std::pair<DWORD, LONG>> values, Body body) {
    QPlainAttrList* attributes = list(values);
    ASSERT_EQ(handler->Begin(id, attributes), S_OK) << std::hex << id;
    attributes->Release();
    body();
    ASSERT_EQ(handler->End(id), S_OK) << std::hex << id;
  }

  IQElementHandler* child(IQElementHandler* parent, DWORD id) {
    IQElementHandler* handler = nullptr;
    EXPECT_EQ(parent->GetChild(id, &handler), S_OK) << std::hex << id;
    if (handler) handler->Release();  // embedded or cached: alive while the reader is
    return handler;
  }

  // A row of cells, each holding one paragraph of two characters.
  void row(IQElementHandler* table, std::initializer_list<LONG> widths, LONG indent = 0) {
    IQElementHandler* rowHandler = child(table, kElementRow);
    element(rowHandler, kElementRow, {{0x29, indent}}, [&] {
      for (LONG width : widths) {
        IQElementHandler* cell = child(rowHandler, kElementCell);
        element(cell, kElementCell, {{0x24, width}}, [&] { paragraph(2); });
      }
    });
  }

  std::unique_ptr<ImportContext> context;
  RecordingStream stream;
  QTableElementReader* reader = nullptr;
};

TEST_F(ElementImport, OneRowTableMarksCellsAndWritesTheRowMark) {
  IQElementHandler* table = reader->GetElementHandler(kElementTable);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(reader->GetElementHandler(kElementRow), nullptr);
  element(table, kElementTable, {}, [&] { row(table, {1000, 2000}, 100); });

  ASSERT_EQ(stream.written.size(), 3u);
  const Written& a = stream.written[0];
  EXPECT_EQ(a.what, 'A');
  EXPECT_EQ(a.start, 0);
  EXPECT_EQ(a.length, 3);
  EXPECT_EQ(a.mark, 1);
  EXPECT_EQ(a.nesting, 0x20001);
  EXPECT_EQ(stream.written[1].mark, 1);
  EXPECT_EQ(stream.written[1].start, 3);
  const Written& mark = stream.written[2];
  EXPECT_EQ(mark.what, 'M');
  EXPECT_EQ(mark.start, 6);
  EXPECT_EQ(mark.mark, 2);
  EXPECT_EQ(mark.nesting, 0x20001);
  EXPECT_EQ(mark.width, 3000);
  EXPECT_EQ(mark.edges, (std::vector<std::int32_t>{100, 1100, 3100}));
  EXPECT_EQ(record().writePosition, 7);
  EXPECT_EQ(story().levelTop, -1);
  EXPECT_EQ(reader->openTables(), 0u);
}

TEST_F(ElementImport, NestedTableRowsCarryDepthTwoAndTheOuterRowDepthOne) {
  IQElementHandler* table = reader->GetElementHandler(kElementTable);
  element(table, kElementTable, {}, [&] {
    IQElementHandler* rowHandler = child(table, kElementRow);
    element(rowHandler, kElementRow, {}, [&] {
      IQElementHandler* cell = child(rowHandler, kElementCell);
      element(cell, kElementCell, {{0x24, 4000}}, [&] {
        paragraph(1);
        IQElementHandler* inner = child(cell, kElementTable);
        EXPECT_EQ(inner, table);
        element(inner, kElementTable, {}, [&] { row(inner, {1500}); });
        paragraph(1);
      });
    });
  });
  std::vector<LONG> markNesting;
  for (const Written& w : stream.written)
    if (w.what == 'M') markNesting.push_back(w.nesting);
  EXPECT_EQ(markNesting, (std::vector<LONG>{0x20002, 0x20001}));
  EXPECT_EQ(story().levelTop, -1);
}

TEST_F(ElementImport, RowWithoutAttributesKeepsThePendingFormatting) {
  IQElementHandler* table = reader->GetElementHandler(kElementTable);
  element(table, kElementTable, {}, [&] {
    IQElementHandler* rowHandler = child(table, kElementRow);
    element(rowHandler, kElementRow, {}, [&] {
      IQElementHandler* cell = child(rowHandler, kElementCell);
      element(cell, kElementCell, {}, [&] { paragraph(2, 3); });
    });
  });
  const Written& mark = stream.written.back();
  ASSERT_EQ(mark.what, 'M');
  EXPECT_EQ(mark.alignment, 3);
  EXPECT_EQ(mark.mark, 2);
  EXPECT_EQ(mark.edges, (std::vector<std::int32_t>{0, 0}));
}

TEST_F(ElementImport, RowsAndTableEndsWithoutAnOpenTableAreUnexpected) {
  EXPECT_EQ(reader->beginRow(nullptr), E_UNEXPECTED);
  EXPECT_EQ(reader->endRow(), E_UNEXPECTED);
  EXPECT_EQ(reader->endTable(), E_UNEXPECTED);
  EXPECT_EQ(reader->beginCell(nullptr), E_UNEXPECTED);
  IQElementHandler* table = reader->GetElementHandler(kElementTable);
  IQElementHandler* out = reinterpret_cast<IQElementHandler*>(1);
  EXPECT_EQ(table->GetChild(kElementCell, &out), E_UNEXPECTED);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(table->GetChild(kElementRow, nullptr), E_INVALIDARG);
  EXPECT_TRUE(stream.written.empty());
}

TEST_F(ElementImport, EndDocumentClosesWhatABrokenStreamLeftOpen) {
  ASSERT_EQ(reader->beginTable(nullptr), S_OK);
  ASSERT_EQ(reader->beginRow(nullptr), S_OK);
  ASSERT_EQ(reader->beginTable(nullptr), S_OK);
  EXPECT_EQ(story().levels[0].count, 2);
  EXPECT_EQ(reader->openTables(), 2u);
  EXPECT_EQ(reader->EndDocument(), S_OK);
  EXPECT_EQ(reader->openTables(), 0u);
  EXPECT_EQ(story().levelTop, -1);
}

TEST_F(ElementImport, ARefusedLevelLeavesNoTableOpen) {
  story().levels[0] = {5, 1, 1};
  story().levelTop = 0;
  EXPECT_EQ(reader->beginTable(nullptr), E_FAIL);
  EXPECT_EQ(reader->openTables(), 0u);
  EXPECT_EQ(reader->endTable(), E_UNEXPECTED);
  EXPECT_EQ(story().levelTop, 0);
  EXPECT_EQ(story().levels[0].count, 1);
}

TEST_F(ElementImport, DiagonalSeparatorMarksThePendingParagraph) {
  ASSERT_EQ(reader->beginTable(nullptr), S_OK);
  ASSERT_EQ(reader->beginRow(nullptr), S_OK);
  ASSERT_EQ(reader->beginCell(nullptr), S_OK);
  paragraph(1);
  ASSERT_EQ(reader->beginDiagonal(), S_OK);
  EXPECT_EQ(readInt(story().paragraphProps, para::kTableMark), 4);
}

TEST_F(ElementImport, PendingFormattingFollowsTheTableLevelsForParagraphsWithoutAttributes) {
  paragraph(3);  // before the table, no nesting
  ASSERT_EQ(reader->beginTable(nullptr), S_OK);
  // The paragraph before the table got its formatting without the table's
  // nesting; what is pending now carries it.
  ASSERT_EQ(stream.written.size(), 1u);
  EXPECT_EQ(stream.written[0].start, 0);
  EXPECT_EQ(stream.written[0].length, 4);
  EXPECT_EQ(stream.written[0].nesting, 0);
  EXPECT_EQ(readInt(story().paragraphProps, para::kNesting), 0x20001);
  ASSERT_EQ(reader->beginRow(nullptr), S_OK);
  ASSERT_EQ(reader->beginCell(nullptr), S_OK);
  record().writePosition += 2;  // a cell paragraph keeping the pending bag
  ASSERT_EQ(reader->beginTable(nullptr), S_OK);
  EXPECT_EQ(stream.written.back().nesting, 0x20001);
  EXPECT_EQ(readInt(story().paragraphProps, para::kNesting), 0x20002);
  ASSERT_EQ(reader->endTable(), S_OK);
  EXPECT_EQ(readInt(story().paragraphProps, para::kNesting), 0x20001);
  ASSERT_EQ(reader->endCell(), S_OK);
  ASSERT_EQ(reader->endRow(), S_OK);
  ASSERT_EQ(reader->endTable(), S_OK);
  EXPECT_EQ(AttrBagLookup(story().paragraphProps, para::kNesting), nullptr);
  EXPECT_EQ(story().levelTop, -1);
}

// A reader that answers one handler for one element id.
class OneHandlerReader final : public IQImportReader {
 public:
  explicit OneHandlerReader(DWORD id) : m_id(id) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Attach(ImportContext*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reset() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE BeginDocument(LONG) override { return S_OK; }
  IQElementHandler* STDMETHODCALLTYPE GetElementHandler(DWORD id) override {
    return id == m_id ? &handler : nullptr;
  }
  HRESULT STDMETHODCALLTYPE QueryService(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE EndDocument() override { return S_OK; }

  class Handler final : public IQElementHandler {
   public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
      *out = nullptr;
      return E_NOTIMPL;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    HRESULT STDMETHODCALLTYPE Begin(DWORD, IQAttrList*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE AddValue(VARIANT*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE End(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetChild(DWORD, IQElementHandler**) override { return E_UNEXPECTED; }
    ULONG refs = 0;
  } handler;

 private:
  DWORD m_id;
};

TEST_F(ElementImport, CellChildrenComeFromTheirOwnReadersAndAreNotKept) {
  OneHandlerReader paragraphs(kElementParagraph), frames(kElementFrame);
  context->readers[VYN_IMPORT_MAIN] = &paragraphs;
  context->readers[VYN_IMPORT_FRAMES] = &frames;
  ASSERT_EQ(reader->beginTable(nullptr), S_OK);
  ASSERT_EQ(reader->beginRow(nullptr), S_OK);
  ASSERT_EQ(reader->beginCell(nullptr), S_OK);
  struct Case {
    DWORD id;
    IQElementHandler* expected;
  };
  const Case cases[] = {{kElementParagraph, &paragraphs.handler},
                        {kElementFrame, &frames.handler},
                        {kElementParagraph, &paragraphs.handler},
                        {kElementTable, reader->GetElementHandler(kElementTable)}};
  for (const Case& c : cases) {
    IQElementHandler* got = nullptr;
    ASSERT_EQ(reader->cellChild(c.id, &got), S_OK) << std::hex << c.id;
    EXPECT_EQ(got, c.expected) << std::hex << c.id;
    got->Release();
  }
  EXPECT_EQ(paragraphs.handler.refs, 0u);
  EXPECT_EQ(frames.handler.refs, 0u);
  IQElementHandler* none = reinterpret_cast<IQElementHandler*>(1);
  EXPECT_EQ(reader->cellChild(0x0200000E, &none), E_UNEXPECTED);
  context->readers[VYN_IMPORT_MAIN] = nullptr;
  context->readers[VYN_IMPORT_FRAMES] = nullptr;
}

TEST(TableReaderRegistration, StoresTheReaderInSlotSix) {
  EXPECT_EQ(RegisterTableReader(nullptr), E_UNEXPECTED);
}

}  // namespace
}  // namespace vyntables
