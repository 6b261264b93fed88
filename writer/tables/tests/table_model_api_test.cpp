#include <gtest/gtest.h>

#include "platform/base/com_ptr.h"
#include "text/store.h"
#include "writer/tables/table_attrs.h"
#include "writer/tables/tables_component.h"
#include "writer/tables/tables_entry.h"
#include "writer/tables/tests/document_fakes.h"

namespace vyntables {
namespace {

platform::ComPtr<IQVynTableModel> newModel() {
  platform::ComPtr<IClassFactory> factory;
  EXPECT_EQ(DllGetClassObject(CLSID_VynTables, IID_IClassFactory, factory.putVoid()), S_OK);
  platform::ComPtr<IQVynTableModel> model;
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IQVynTableModel, model.putVoid()), S_OK);
  return model;
}

// "ab" plain | "cd" in a table cell | "ef" plain | "gh" in a nested cell;
// paragraph marks at 2, 5, 8 and 11.
class RangeQuery : public ::testing::Test {
 protected:
  void SetUp() override {
    IQTextStream* stream = document.stream.get();
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(stream->ReplaceText(0, 0, u"abcdefgh", 8, nullptr), S_OK);
    const LONG nesting[] = {0, 0x20001, 0, 0x20002};
    for (int i = 0; i < 4; ++i) {
      QAttrBag* bag = nullptr;
      ASSERT_EQ(AttrBagCreate(_TxParaPropTable(), &bag), S_OK);
      if (nesting[i]) ASSERT_EQ(AttrBagSet(bag, para::kNesting, static_cast<AttrValue>(nesting[i])), S_OK);
      ASSERT_EQ(stream->InsertParagraphEnd(2 + 3 * i, 13, nullptr, bag, FALSE), S_OK);
      AttrBagRelease(bag);
    }
  }

  fakes::Document document;
};

TEST_F(RangeQuery, AParagraphWithANestingWordMakesTheSpanATable) {
  struct Case {
    LONG start, end;
    BOOL expected;
  };
  const Case cases[] = {
      {0, 2, 0},    // plain paragraph only
      {0, 3, 0},    // up to its mark
      {0, 4, 1},    // reaches into the cell
      {3, 4, 1},    // inside the cell
      {4, 4, 1},    // an empty span in the cell
      {6, 8, 0},    // the plain paragraph after the table
      {6, 10, 1},   // into the nested cell
      {10, 12, 1},  // the nested cell to the end
      {1, 12, 1},   // everything
  };
  platform::ComPtr<IQVynTableModel> model = newModel();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
    const LONG span[2] = {c.start, c.end};
    BOOL inTable = 7;
    EXPECT_EQ(model->RangeHasTable(&document, span, 0, &inTable), S_OK);
    EXPECT_EQ(inTable, c.expected);
  }
}

TEST_F(RangeQuery, BadArgumentsAndAMissingStreamAreReported) {
  platform::ComPtr<IQVynTableModel> model = newModel();
  const LONG span[2] = {0, 4};
  BOOL inTable = 7;
  EXPECT_EQ(model->RangeHasTable(&document, span, 0, nullptr), E_POINTER);
  EXPECT_EQ(model->RangeHasTable(nullptr, span, 0, &inTable), E_INVALIDARG);
  EXPECT_EQ(inTable, 0);
  EXPECT_EQ(model->RangeHasTable(&document, nullptr, 0, &inTable), E_INVALIDARG);
  const LONG beyond[2] = {5, 400};
  EXPECT_EQ(model->RangeHasTable(&document, beyond, 0, &inTable), E_INVALIDARG);
  const LONG reversed[2] = {4, 1};
  EXPECT_EQ(model->RangeHasTable(&document, reversed, 0, &inTable), E_INVALIDARG);
  fakes::Document bare;
  bare.stream = nullptr;
  EXPECT_EQ(model->RangeHasTable(&bare, span, 0, &inTable), E_NOINTERFACE);
  EXPECT_EQ(inTable, 0);
}

TEST(TablesModelApi, CollectionsAndThePreviewAreNotYetMadeAndLeaveTheOutNull) {
  platform::ComPtr<IQVynTableModel> model = newModel();
  using Make = HRESULT (*)(IQVynTableModel*, IDispatch**);
  const Make makers[] = {
      [](IQVynTableModel* m, IDispatch** out) { return m->CreateTables(nullptr, nullptr, nullptr, out); },
      [](IQVynTableModel* m, IDispatch** out) { return m->CreateRows(nullptr, nullptr, nullptr, out); },
      [](IQVynTableModel* m, IDispatch** out) { return m->CreateCells(nullptr, nullptr, nullptr, 0, out); },
      [](IQVynTableModel* m, IDispatch** out) { return m->CreateColumns(nullptr, nullptr, nullptr, 0, out); },
  };
  for (Make make : makers) {
    IDispatch* out = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(make(model.get(), &out), E_NOTIMPL);
    EXPECT_EQ(out, nullptr);
  }
  platform::ComPtr<IQVynTablePreview> preview;
  ASSERT_EQ(model->QueryInterface(IID_IQVynTablePreview, preview.putVoid()), S_OK);
  EXPECT_EQ(preview->BuildPreviewTable(nullptr), E_NOTIMPL);
}

}  // namespace
}  // namespace vyntables
