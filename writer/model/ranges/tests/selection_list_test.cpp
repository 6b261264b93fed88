#include "writer/model/ranges/selection_list.h"

#include <gtest/gtest.h>

#include "writer/model/formatting/attr_read.h"
#include "writer/common/attr_sets.h"
#include "writer/model/formatting/undo_step.h"
#include "writer/model/ranges/span_list.h"
#include "writer/model/ranges/tests/range_fakes.h"

namespace vyn {
namespace {

using testing::Fixed;
using testing::IndentTransform;
using testing::ScriptedDispatch;
using testing::TestApp;
using testing::TestDoc;
using Ends = std::pair<LONG, LONG>;

// The view as the lists reach it: counts page updates, shows nothing.
class QuietView final : public SelectionView {
 public:
  bool isActiveView() override { return false; }
  bool isLayoutMode4() override { return false; }
  bool layoutBusy() override { return false; }
  void raiseUpdateLevel(LONG) override {}
  void updatePages() override { ++pageUpdates; }
  LONG locatePosition(LONG, LONG, LONG, CaretLocation*) override { return 1; }
  HRESULT moveCaretLocation(CaretLocation*, LONG) override { return E_FAIL; }
  HRESULT getPageStart(LONG, LONG*) override { return E_FAIL; }
  HRESULT renderEngine(IQRenderEngine** engine) override {
    *engine = nullptr;
    return E_FAIL;
  }
  int pageUpdates = 0;
};

class CountingOwner final : public SelectionRangeOwner {
 public:
  const CaretLocation* caretLocation() override { return nullptr; }
  void setCaretLocation(const CaretLocation*) override {}
  void invalidateSelectionKind() override { ++kindInvalidations; }
  void rangeCollapsed(QVynSelectionRange*) override {}
  void rangeChanged(QVynSelectionRange*, LONG, LONG) override {}
  SelectionView* view() override { return &shown; }
  HRESULT selectionExtent(LONG*, LONG*, BOOL*) override { return E_NOTIMPL; }
  HRESULT setRange(LONG, LONG) override { return E_NOTIMPL; }
  LONG caretPageKey() override { return 0; }
  QuietView shown;
  int kindInvalidations = 0;
};

// Component 4 over one table of three rows of one cell in the main text:
//   6 "a\r" (cell) 8 "\r" (row end) 9 "b\r" 11 "\r" 12 "c\r" 14 "\r"
// The table is (6, 15); a table reached through a range counts the rows
// that the range covers.
class OneTable final : public Fixed<IQVynTableModel> {
 public:
  OneTable() {
    collection.on(u"Count", [this](DISPPARAMS*, VARIANT* result) {
      result->vt = VT_I4;
      result->lVal = s < 15 && e > 6 ? 1 : 0;
      return S_OK;
    });
    collection.on(u"Item", [this](DISPPARAMS* params, VARIANT* result) {
      if (params->cArgs != 1 || params->rgvarg[0].vt != VT_I4 || params->rgvarg[0].lVal != 0) return E_INVALIDARG;
      table.AddRef();
      result->vt = VT_DISPATCH;
      result->pdispVal = &table;
      return S_OK;
    });
    table.object(u"Range", &tableRange);
    table.object(u"Rows", &rows);
    tableRange.number(u"Start", 6);
    tableRange.number(u"End", 15);
    rows.on(u"Count", [this](DISPPARAMS*, VARIANT* result) {
      LONG n = 0;
      for (LONG row : {6, 9, 12})
        if (s < row + 3 && e > row) ++n;
      result->vt = VT_I4;
      result->lVal = n;
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE CreateTables(IDispatch*, IQVynDocument*, IDispatch* range, IDispatch** out) override {
    HRESULT hr = readRangeEnds(range, &s, &e);
    if (FAILED(hr)) return hr;
    collection.AddRef();
    *out = &collection;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CreateRows(IDispatch*, IQVynDocument*, IDispatch*, IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateCells(IDispatch*, IQVynDocument*, IDispatch* const*, LONG, IDispatch**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CreateColumns(IDispatch*, IQVynDocument*, IDispatch* const*, LONG, IDispatch**) override {
    return E_NOTIMPL;
  }
  ScriptedDispatch collection, table, tableRange, rows;
  LONG s = 0, e = 0;
};

struct ListFixture : ::testing::Test {
  TestDoc doc;
  TestApp app;
  ScriptedDispatch parent;
  CountingOwner owner;
  std::vector<IUnknown*> made;
  LONG locksBefore = moduleLockCount();

  ~ListFixture() override {
    for (IUnknown* m : made) m->Release();
  }
  QTextSelectionList* list(std::initializer_list<std::pair<LONG, LONG>> ranges = {}) {
    QTextSelectionList* l = nullptr;
    EXPECT_EQ(QTextSelectionList::create(&parent, &app, &doc, &owner, &l), S_OK);
    made.push_back(static_cast<IQTextSelectionList*>(l));
    for (auto [s, e] : ranges) EXPECT_EQ(l->AddAt(s, e, FALSE), S_OK);
    return l;
  }
  static std::vector<std::pair<LONG, LONG>> extents(IQTextSelectionList* l) {
    std::vector<std::pair<LONG, LONG>> out;
    for (LONG i = 0; i < l->GetCount(); ++i) {
      LONG s = -1, e = -1;
      l->GetAt(i)->get_Start(&s);
      l->GetAt(i)->get_End(&e);
      out.emplace_back(s, e);
    }
    return out;
  }
  void formatChars(LONG at, LONG count, DWORD id, LONG value) {
    platform::ComPtr<QAttrBag> bag;
    AttrBagCreate(GetCharAttrDefs(), bag.put());
    AttrBagSet(bag.get(), id, static_cast<DWORD>(value));
    TxSpan span{at, count};
    testing::mustSucceed(doc.stream->ApplyCharProps(&span, 1, bag.get(), TX_PROPS_MERGE));
  }
  void formatPara(LONG at, LONG count, LONG mark, LONG container) {
    platform::ComPtr<QAttrBag> bag;
    AttrBagCreate(GetParaAttrDefs(), bag.put());
    AttrBagSet(bag.get(), VYN_PAP_TABLE_MARK, static_cast<DWORD>(mark));
    AttrBagSet(bag.get(), VYN_PAP_CONTAINER, static_cast<DWORD>(container));
    TxSpan span{at, count};
    testing::mustSucceed(doc.stream->ApplyParaProps(&span, 1, bag.get(), TX_PROPS_MERGE));
  }
};

TEST_F(ListFixture, RangesKeepTheirOrderAndExtent) {
  QTextSelectionList* l = list();
  EXPECT_EQ(l->GetStart(), 0x7FFFFFFF);
  EXPECT_EQ(l->GetEnd(), 0);
  EXPECT_EQ(l->GetFirst(), nullptr);
  EXPECT_EQ(l->GetStartIsActive(), FALSE);
  EXPECT_EQ(l->SetSingle(1, 2), E_ACCESSDENIED);
  ASSERT_EQ(l->AddAt(8, 10, FALSE), S_OK);
  // Before every range and inside none: last.
  ASSERT_EQ(l->AddAt(2, 3, FALSE), S_OK);
  // Inside the first range: in front of it.
  ASSERT_EQ(l->AddAt(10, 10, FALSE), S_OK);
  using V = std::vector<std::pair<LONG, LONG>>;
  EXPECT_EQ(extents(l), (V{{10, 10}, {8, 10}, {2, 3}}));
  EXPECT_EQ(l->GetStart(), 2);
  EXPECT_EQ(l->GetEnd(), 10);
  EXPECT_EQ(l->GetAt(-1), nullptr);
  EXPECT_EQ(l->GetAt(3), nullptr);
  ASSERT_EQ(l->SetSingle(1, 4), S_OK);
  EXPECT_EQ(extents(l), (V{{1, 4}}));
  // Another object is no selection range.
  EXPECT_EQ(l->AddRange(&parent, FALSE), E_INVALIDARG);
  EXPECT_EQ(l->Remove(&parent), E_FAIL);
  EXPECT_EQ(l->SetRange(nullptr), E_INVALIDARG);
}

TEST_F(ListFixture, TouchingRangesMeetOnlyAfterAnInsertionPoint) {
  struct Case {
    std::pair<LONG, LONG> a, b;
    BOOL meet;
  } cases[] = {
      {{0, 2}, {2, 4}, FALSE}, {{2, 2}, {2, 4}, TRUE}, {{0, 3}, {2, 4}, TRUE},
      {{3, 4}, {0, 3}, FALSE}, {{3, 4}, {1, 3}, FALSE}, {{3, 3}, {1, 3}, FALSE},
      {{1, 3}, {3, 3}, FALSE}, {{3, 3}, {3, 5}, TRUE},  {{7, 9}, {0, 2}, FALSE},
  };
  for (const Case& c : cases) {
    QTextSelectionList* a = list({c.a});
    QTextSelectionList* b = list({c.b});
    EXPECT_EQ(a->Intersects(b), c.meet) << c.a.first << "-" << c.a.second << " / " << c.b.first << "-" << c.b.second;
  }
  QTextSelectionList* self = list();
  EXPECT_EQ(self->Intersects(self), TRUE) << "a list meets itself, even empty";
}

TEST_F(ListFixture, SavedStateRebuildsActiveEnds) {
  QTextSelectionList* l = list({{0, 3}, {7, 10}});
  EXPECT_EQ(l->GetStartIsActive(), FALSE);
  ASSERT_EQ(l->SetStartIsActive(TRUE), S_OK);
  EXPECT_EQ(l->GetStartIsActive(), TRUE);
  EXPECT_EQ(extents(l)[0], Ends(0, 3)) << "the extent stays";
  EXPECT_EQ(l->GetSavedStateSize(), 20);
  SelectionState state;
  l->SaveState(state);
  const std::vector<BYTE> expected = {2, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 10, 0, 0, 0, 7, 0, 0, 0};
  EXPECT_EQ(state.bytes, expected);

  QTextSelectionList* back = list({{4, 4}});
  ASSERT_EQ(back->RestoreState(state), S_OK);
  EXPECT_EQ(state.readPos, 20u);
  ASSERT_EQ(back->GetCount(), 2);
  auto* first = static_cast<QVynSelectionRange*>(back->GetAt(0));
  auto* second = static_cast<QVynSelectionRange*>(back->GetAt(1));
  EXPECT_EQ(std::make_pair(first->text().active(), first->text().anchor()), Ends(0, 3));
  EXPECT_EQ(std::make_pair(second->text().active(), second->text().anchor()), Ends(10, 7));

  // A damaged state: a count larger than the pairs that follow.
  SelectionState damaged;
  damaged.bytes = {3, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  EXPECT_EQ(back->RestoreState(damaged), E_INVALIDARG);
  EXPECT_EQ(back->GetCount(), 0);
  SelectionState shortState;
  shortState.bytes = {1, 0};
  EXPECT_EQ(back->RestoreState(shortState), E_INVALIDARG);
}

TEST_F(ListFixture, FormattingMergesOverRanges) {
  formatChars(0, 2, chr::kBold, 1);
  formatChars(0, 5, chr::kFontAscii, 3);
  struct Case {
    std::pair<LONG, LONG> a, b;
    bool mixed;
    LONG font;
  } cases[] = {
      {{0, 2}, {0, 1}, false, 3},
      {{0, 2}, {3, 5}, true, 3},
      {{0, 2}, {6, 9}, true, VYN_UNDEFINED},  // "Second" has another font
  };
  formatChars(6, 6, chr::kFontAscii, 8);
  for (const Case& c : cases) {
    QTextSelectionList* l = list({c.a, c.b});
    platform::ComPtr<QAttrBag> bag;
    LONG pair[2] = {0, 0};
    ASSERT_EQ(l->GetCharacterSource()->GetAttrs(bag.put(), pair, QATTR_GET_MERGED, 0), S_OK);
    EXPECT_EQ(attrIsMixed(bag.get(), chr::kBold), c.mixed) << c.b.first;
    EXPECT_EQ(plainAttrValue(bag.get(), chr::kBold), c.mixed ? VYN_UNDEFINED : 1) << c.b.first;
    EXPECT_EQ(pair[1], c.font) << c.b.first;
  }
  platform::ComPtr<QAttrBag> none;
  EXPECT_EQ(list()->GetCharacterSource()->GetAttrs(none.put(), nullptr, QATTR_GET_MERGED, 0), E_FAIL);
  EXPECT_EQ(none.get(), nullptr);
  EXPECT_EQ(list()->GetCharacterSource()->CopyAttrs(nullptr, nullptr, nullptr), E_NOTIMPL);
}

TEST_F(ListFixture, FormattingThroughSeveralRangesWritesEachParagraphOnce) {
  // Two ranges in paragraph 1, one in paragraph 2.
  QTextSelectionList* l = list({{0, 1}, {2, 3}, {7, 8}});
  IndentTransform transform;
  ASSERT_EQ(l->GetParagraphSource()->TransformAttrs(para::kLeftIndent, 0, &transform, 0), S_OK);
  EXPECT_EQ(transform.calls, 2);
  // Through a set: a second list over the same paragraphs adds nothing.
  QTextSelectionSet* set = nullptr;
  ASSERT_EQ(QTextSelectionSet::create(&parent, &app, &doc, &owner, &set), S_OK);
  made.push_back(static_cast<IQTextSelectionSet*>(set));
  ASSERT_EQ(set->RemoveAt(0), S_OK);
  ASSERT_EQ(set->Add(l), S_OK);
  ASSERT_EQ(set->Add(list({{3, 4}, {9, 10}})), S_OK);
  transform.calls = 0;
  ASSERT_EQ(set->GetParagraphSource()->TransformAttrs(para::kLeftIndent, 0, &transform, 0), S_OK);
  EXPECT_EQ(transform.calls, 2);
  platform::ComPtr<QAttrBag> bag;
  ASSERT_EQ(set->GetParagraphSource()->GetAttrs(bag.put(), nullptr, QATTR_GET_MERGED, 0), S_OK);
  EXPECT_EQ(plainAttrValue(bag.get(), para::kLeftIndent), 720);
}

TEST_F(ListFixture, SelectionKindsOverOneTable) {
  OneTable tables;
  app.components.SetComponent(VYN_COMPONENT_TABLES, IID_IQVynTableModel, &tables);
  for (LONG row = 0, at = 6; row < 3; ++row, at += 3) {
    doc.type(at, std::u16string(1, static_cast<char16_t>(u'a' + row)));
    doc.mark(at + 1, 13);
    doc.mark(at + 2, 13);
    formatPara(at, 2, 1, 0x20001);
    formatPara(at + 2, 1, VYN_PAP_END_OF_ROW, 0x20001);
  }
  struct Case {
    std::vector<std::pair<LONG, LONG>> ranges;
    DWORD kind;
  } cases[] = {
      {{{2, 2}}, VYN_SELECTION_CARET},
      {{{7, 7}}, VYN_SELECTION_CARET_IN_TABLE},
      {{{8, 8}}, VYN_SELECTION_CARET_AT_ROW_END},
      {{{0, 3}}, VYN_SELECTION_TEXT},
      {{{6, 7}}, VYN_SELECTION_IN_TABLE_TEXT},
      {{{6, 8}}, VYN_SELECTION_PART_OF_TABLE},
      {{{6, 8}, {9, 11}, {12, 14}}, VYN_SELECTION_WHOLE_TABLE},
      {{{9, 11}, {12, 14}}, VYN_SELECTION_ROWS_WITH_GAPS},
      {{{6, 8}, {12, 14}}, VYN_SELECTION_PART_OF_TABLE},  // two ranges, three rows
      {{{6, 9}}, VYN_SELECTION_TO_ROW_END},
      {{{6, 15}}, VYN_SELECTION_WHOLE_TABLE},
      {{{0, 9}}, VYN_SELECTION_TEXT},  // starts outside the table
  };
  for (const Case& c : cases) {
    QTextSelectionList* l = list();
    for (auto [s, e] : c.ranges) ASSERT_EQ(l->AddAt(s, e, FALSE), S_OK);
    EXPECT_EQ(l->GetSelectionKind(), c.kind) << c.ranges.front().first << "-" << c.ranges.back().second;
  }
  EXPECT_EQ(list()->GetSelectionKind(), VYN_SELECTION_KIND_NONE);
}

TEST_F(ListFixture, TextOfTheFirstRange) {
  QTextSelectionList* l = list();
  BSTR text = nullptr;
  EXPECT_EQ(l->GetText(nullptr), E_INVALIDARG);
  EXPECT_EQ(l->GetText(&text), E_FAIL);
  EXPECT_EQ(l->PutText(nullptr), E_FAIL);
  ASSERT_EQ(l->AddAt(0, 5, FALSE), S_OK);
  ASSERT_EQ(l->AddAt(6, 8, FALSE), S_OK);
  ASSERT_EQ(l->GetText(&text), S_OK);
  EXPECT_EQ(std::u16string(text), u"First");
  SysFreeString(text);
  testing::BStr word(u"One");
  ASSERT_EQ(l->PutText(word.get()), S_OK);
  EXPECT_EQ(l->GetCount(), 1);
  EXPECT_EQ(doc.text(0, 11), u"One\rSecond\r");
  Range* whole = nullptr;
  ASSERT_EQ(l->GetUnionRange(&whole), S_OK);
  LONG s = -1, e = -1;
  whole->get_Start(&s);
  whole->get_End(&e);
  EXPECT_EQ(std::make_pair(s, e), Ends(0, 3));
  whole->Release();
}

TEST_F(ListFixture, TextNeverReplacesAnEndOfRowMark) {
  struct Case {
    LONG mark;
    std::u16string expected;
    LONG inserted;
  } cases[] = {{0, u"Firstx\rSecond\r", 5}, {VYN_PAP_END_OF_ROW, u"First\rxSecond\r", 6}};
  for (const Case& c : cases) {
    formatPara(0, 6, c.mark, c.mark != 0 ? 0x20001 : 0);
    QTextSelectionList* l = list({{5, 5}});
    testing::BStr x(u"x");
    ASSERT_EQ(l->PutText(x.get()), S_OK);
    EXPECT_EQ(doc.text(0, 14), c.expected) << c.mark;
    doc.erase(c.inserted, 1);
  }
}

TEST_F(ListFixture, SetsKeepListsOfOneStory) {
  QTextSelectionSet* set = nullptr;
  ASSERT_EQ(QTextSelectionSet::create(&parent, &app, &doc, &owner, &set), S_OK);
  made.push_back(static_cast<IQTextSelectionSet*>(set));
  ASSERT_EQ(set->GetCount(), 1);
  EXPECT_EQ(extents(set->GetFirst()), (std::vector<std::pair<LONG, LONG>>{{0, 0}}));
  IQTextSelectionList* second = nullptr;
  ASSERT_EQ(set->CreateList(7, &second), S_OK);
  ASSERT_EQ(set->Add(second), S_OK);
  second->Release();
  EXPECT_EQ(set->GetCount(), 2);
  EXPECT_EQ(set->FindList(7), second);
  EXPECT_EQ(set->FindList(0), set->GetFirst());
  EXPECT_EQ(set->FindList(12), nullptr);
  EXPECT_EQ(set->MakeFirst(set->GetFirst()), E_FAIL);
  ASSERT_EQ(set->MakeFirst(second), S_OK);
  EXPECT_EQ(set->GetFirst(), second);
  EXPECT_EQ(owner.kindInvalidations, 1);

  IQTextSelectionList* got = nullptr;
  EXPECT_EQ(set->GetAt(2, &got), E_INVALIDARG);
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(set->RemoveAt(-1), E_INVALIDARG);
  ASSERT_EQ(set->GetAt(1, &got), S_OK);
  ASSERT_EQ(set->Remove(got), S_OK);
  EXPECT_EQ(set->Remove(got), E_FAIL);
  got->Release();
  EXPECT_EQ(owner.shown.pageUpdates, 1);

  // A list in the header replaces the main text's lists.
  IQTextSelectionList* header = nullptr;
  ASSERT_EQ(set->CreateList(15, &header), S_OK);
  ASSERT_EQ(set->Add(header), S_OK);
  header->Release();
  ASSERT_EQ(set->GetCount(), 1);
  EXPECT_EQ(set->GetFirst(), header);

  void* face = nullptr;
  ASSERT_EQ(set->QueryInterface(IID_IQTextRangeGroup, &face), S_OK);
  static_cast<IUnknown*>(face)->Release();
  EXPECT_EQ(set->QueryInterface(IID_IQAttrSource, &face), E_NOINTERFACE);
  ASSERT_EQ(set->GetCharacterSource()->QueryInterface(IID_IQAttrSource, &face), S_OK);
  EXPECT_EQ(face, set->GetCharacterSource());
  static_cast<IUnknown*>(face)->Release();
}

TEST_F(ListFixture, SpanListTakesTheRangesOfEveryList) {
  QTextSelectionSet* set = nullptr;
  ASSERT_EQ(QTextSelectionSet::create(&parent, &app, &doc, &owner, &set), S_OK);
  made.push_back(static_cast<IQTextSelectionSet*>(set));
  ASSERT_EQ(set->RemoveAt(0), S_OK);
  ASSERT_EQ(set->Add(list({{8, 10}, {0, 2}})), S_OK);
  ASSERT_EQ(set->Add(list({{4, 5}})), S_OK);
  QSpanList spans;
  ASSERT_EQ(spans.Fill(3, set), S_OK);
  EXPECT_EQ(spans.GetKey(), 3);
  std::vector<Ends> got;
  for (const TxSpan& s : spans.spans()) got.emplace_back(s.gcp, s.ccp);
  EXPECT_EQ(got, (std::vector<Ends>{{0, 2}, {4, 1}, {8, 2}}));
  EXPECT_EQ(spans.Fill(0, nullptr), E_INVALIDARG);
}

TEST_F(ListFixture, ListsAndSetsCountAsLiveObjects) {
  {
    QTextSelectionSet* set = nullptr;
    ASSERT_EQ(QTextSelectionSet::create(&parent, &app, &doc, &owner, &set), S_OK);
    EXPECT_GT(moduleLockCount(), locksBefore);
    set->Release();
  }
  EXPECT_EQ(moduleLockCount(), locksBefore);
}

}  // namespace
}  // namespace vyn
