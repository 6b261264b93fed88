#include <gtest/gtest.h>

#include <deque>

#include "writer/model/ranges/selection_range.h"
#include "writer/model/ranges/tests/range_fakes.h"

namespace vyn {
namespace {

using testing::Fixed;
using testing::ScriptedDispatch;
using testing::TestApp;
using testing::TestDoc;
using testing::longArg;
using testing::missingArg;
using Ends = std::pair<LONG, LONG>;

constexpr LONG kGoToBookmark = -1, kGoToPage = 1, kGoToComment = 6;

// Items over spans of the main text (comment scopes or bookmark ranges).
// The items of a range are those meeting it: overlapping it, or for a
// caret holding its position.
class SpanItems final : public Fixed<IQVynComments>, public Fixed<IQVynBookmarks> {
 public:
  explicit SpanItems(std::vector<Ends> spans) : m_spans(std::move(spans)) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateComments(IQVynDocument*, IDispatch* range, IDispatch** out) override {
    return make(range, u"Scope", out);
  }
  HRESULT STDMETHODCALLTYPE CreateBookmarks(IQVynDocument*, IDispatch* range, IDispatch** out) override {
    return make(range, u"Range", out);
  }

 private:
  HRESULT make(IDispatch* range, const char16_t* spanName, IDispatch** out) {
    LONG a = 0, b = 0;
    HRESULT hr = readRangeEnds(range, &a, &b);
    if (FAILED(hr)) return hr;
    std::vector<ScriptedDispatch*> items;
    for (size_t i = 0; i < m_spans.size(); ++i) {
      auto [f, g] = m_spans[i];
      const bool meets = a == b ? f <= a && a <= g : f < b && g > a;
      if (!meets) continue;
      ScriptedDispatch& span = m_objects.emplace_back();
      span.number(u"Start", f);
      span.number(u"End", g);
      ScriptedDispatch& item = m_objects.emplace_back();
      item.object(spanName, &span);
      item.number(u"Index", static_cast<LONG>(i) + 1);
      items.push_back(&item);
    }
    ScriptedDispatch& collection = m_objects.emplace_back();
    collection.number(u"Count", static_cast<LONG>(items.size()));
    collection.on(u"Item", [items](DISPPARAMS* params, VARIANT* result) {
      if (params->cArgs != 1 || params->rgvarg[0].vt != VT_I4) return E_INVALIDARG;
      const LONG index = params->rgvarg[0].lVal;
      if (index < 1 || static_cast<size_t>(index) > items.size()) return DISP_E_BADINDEX;
      items[static_cast<size_t>(index) - 1]->AddRef();
      result->vt = VT_DISPATCH;
      result->pdispVal = items[static_cast<size_t>(index) - 1];
      return S_OK;
    });
    collection.AddRef();
    *out = &collection;
    return S_OK;
  }
  std::vector<Ends> m_spans;
  std::deque<ScriptedDispatch> m_objects;
};

// The view's own face: three characters to a page.
class PageView final : public SelectionView {
 public:
  bool isActiveView() override { return true; }
  bool isLayoutMode4() override { return false; }
  bool layoutBusy() override { return false; }
  void raiseUpdateLevel(LONG) override {}
  void updatePages() override {}
  LONG locatePosition(LONG pos, LONG flags, LONG, CaretLocation* at) override {
    at->pageKey = pos / 3;
    at->position = pos;
    at->flags = flags;
    return 0;
  }
  HRESULT moveCaretLocation(CaretLocation*, LONG) override { return E_FAIL; }
  HRESULT getPageStart(LONG page, LONG* pos) override {
    if (page < 0 || page >= 4) return E_FAIL;
    *pos = page * 3;
    return S_OK;
  }
  HRESULT renderEngine(IQRenderEngine** engine) override {
    *engine = nullptr;
    return E_FAIL;
  }
};

class ViewCast final : public Fixed<IQClassCast> {
 public:
  explicit ViewCast(SelectionView* view) : m_view(view) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  void* STDMETHODCALLTYPE LookupClass(const char* name) override {
    return std::string_view(name) == "QVynView" ? m_view : nullptr;
  }

 private:
  SelectionView* m_view;
};

// "ab cd\rSecond\r" in the main story (0, 13), with the document's
// automation face: its active view (on a header first), its pane of four
// pages named "1", "2", "iii" and "3", its content and its ranges.
struct GoToFixture : ::testing::Test {
  TestDoc doc;
  TestApp app;
  ScriptedDispatch parent, automation, view, pane, pages;
  std::deque<ScriptedDispatch> pageItems;
  PageView located;
  ViewCast cast{&located};
  LONG seek = 1;
  std::vector<Range*> ranges;

  GoToFixture() {
    testing::mustSucceed(doc.stream->ReplaceText(0, 5, u"ab cd", 5, nullptr));
    view.on(u"SeekView", [this](DISPPARAMS* params, VARIANT* result) {
      if (params->cArgs == 1) {
        seek = params->rgvarg[0].lVal;
        return S_OK;
      }
      result->vt = VT_I4;
      result->lVal = seek;
      return S_OK;
    });
    view.object(u"Parent", &pane);
    view.faces.push_back({IID_IQClassCast, &cast});
    pane.object(u"Pages", &pages);
    const char16_t* names[] = {u"1", u"2", u"iii", u"3"};
    for (LONG i = 0; i < 4; ++i) {
      ScriptedDispatch& page = pageItems.emplace_back();
      page.text(u"NumberName", names[i]);
      page.number(u"Index", i);
    }
    pages.number(u"Count", 4);
    pages.on(u"Item", [this](DISPPARAMS* params, VARIANT* result) {
      const LONG index = params->rgvarg[0].lVal;
      if (index < 1 || index > 4) return DISP_E_BADINDEX;
      pageItems[static_cast<size_t>(index) - 1].AddRef();
      result->vt = VT_DISPATCH;
      result->pdispVal = &pageItems[static_cast<size_t>(index) - 1];
      return S_OK;
    });
    automation.object(u"ActiveView", &view);
    automation.on(u"Content", [this](DISPPARAMS*, VARIANT* result) {
      result->vt = VT_DISPATCH;
      result->pdispVal = make(0, 13);
      result->pdispVal->AddRef();
      return S_OK;
    });
    automation.on(u"Range", [this](DISPPARAMS* params, VARIANT* result) {
      // Arguments arrive last first.
      result->vt = VT_DISPATCH;
      result->pdispVal = make(params->rgvarg[1].lVal, params->rgvarg[0].lVal);
      result->pdispVal->AddRef();
      return S_OK;
    });
    doc.automation = &automation;
  }
  ~GoToFixture() override {
    doc.automation = nullptr;
    for (Range* r : ranges) r->Release();
  }
  Range* make(LONG start, LONG end) {
    Range* range = nullptr;
    EXPECT_EQ(CreateApiRange(&parent, &app, &doc, start, end, &range), S_OK);
    ranges.push_back(range);
    return range;
  }
  // Where GoTo lands: its collapsed position, or -1 for no range.
  LONG goTo(LONG from, LONG what, LONG which, LONG count, const char16_t* name = nullptr) {
    VARIANT nameArg = missingArg();
    if (name != nullptr) {
      nameArg.vt = VT_BSTR;
      nameArg.bstrVal = SysAllocString(name);
    }
    IDispatch* out = reinterpret_cast<IDispatch*>(1);
    HRESULT hr = make(from, from)->GoTo(longArg(what), longArg(which), longArg(count), nameArg, &out);
    if (name != nullptr) SysFreeString(nameArg.bstrVal);
    EXPECT_EQ(hr, S_OK) << from << " " << what << " " << which << " " << count;
    if (out == nullptr) return -1;
    // A bookmark answers its own range; the others a collapsed one.
    LONG s = -1, e = -2;
    EXPECT_EQ(readRangeEnds(out, &s, &e), S_OK);
    out->Release();
    if (what != kGoToBookmark) {
      EXPECT_EQ(s, e) << "collapsed";
    }
    return s;
  }
};

TEST_F(GoToFixture, PagesByNumberAndByName) {
  struct Case {
    LONG from, which, count;
    const char16_t* name;
    LONG expected;
  } cases[] = {
      {0, 1, 2, nullptr, 3},    // the second page
      {0, 1, 9, nullptr, 9},    // beyond the last: the last
      {0, 1, 3, u"3", 9},       // the page named 3 wins over the third page
      {0, 1, 0, u"2", 3},
      {0, 1, 1, u"iv", -1},     // no number: no range
      {0, 1, 1, u"99999999999", -1},
      {4, 2, 1, nullptr, 6},    // next from page 1
      {7, 3, 5, nullptr, 0},    // previous by 5: the first
      {4, -1, 1, nullptr, 9},   // last
      {4, 7, 1, nullptr, -1},   // an unknown direction: no range
  };
  for (const Case& c : cases)
    EXPECT_EQ(goTo(c.from, kGoToPage, c.which, c.count, c.name), c.expected)
        << c.from << " " << c.which << " " << c.count;
  EXPECT_EQ(seek, 0) << "a header view goes back to the main document first";
  // Without the view's own face there is no page to go to.
  view.faces.clear();
  EXPECT_EQ(goTo(0, kGoToPage, 1, 2), -1);
}

TEST_F(GoToFixture, CommentsSkipTheOneAtThePosition) {
  SpanItems comments({{1, 3}, {7, 10}});
  app.components.SetComponent(VYN_COMPONENT_COMMENTS, IID_IQVynComments, static_cast<IQVynComments*>(&comments));
  struct Case {
    LONG from, which, count, expected;
  } cases[] = {
      {2, 2, 1, 7},    // next from inside the first: the second, not the one covering it
      {0, 2, 1, 1},
      {11, 2, 1, 11},  // nothing after: a collapsed duplicate
      {12, 3, 1, 7},   // previous
      {5, 1, 1, 1},    // first
      {5, -1, 1, 7},   // last
      {15, 2, 1, 15},  // from a header: a collapsed duplicate
  };
  for (const Case& c : cases) EXPECT_EQ(goTo(c.from, kGoToComment, c.which, c.count), c.expected) << c.from;
  IDispatch* out = nullptr;
  ASSERT_EQ(make(2, 2)->GoToNext(kGoToComment, &out), S_OK);
  LONG s = -1;
  static_cast<Range*>(out)->get_Start(&s);
  EXPECT_EQ(s, 7);
  out->Release();
}

TEST_F(GoToFixture, BookmarksWithoutANameAreSearchedInTheMainText) {
  SpanItems marks({{2, 4}, {8, 9}});
  app.components.SetComponent(VYN_COMPONENT_BOOKMARKS, IID_IQVynBookmarks, static_cast<IQVynBookmarks*>(&marks));
  struct Case {
    LONG from, which, count, expected;
  } cases[] = {
      {3, 2, 1, 8},    // next from inside the first: the second
      {0, 2, 1, 2},
      {10, 2, 1, 10},  // nothing after: a collapsed duplicate
      {12, 3, 1, 8},   // previous
      {5, 1, 1, 2},    // first
      {5, -1, 1, 8},   // last
  };
  for (const Case& c : cases) EXPECT_EQ(goTo(c.from, kGoToBookmark, c.which, c.count), c.expected) << c.from;
}

}  // namespace
}  // namespace vyn

namespace vyn {
namespace {

constexpr LONG kColumn = 9, kRow = 10, kCell = 12;

// Component 4 over a table at the start of the main text: one row of two
// cells, "ab " (0, 3) and "cd\r" (3, 6). Adding a row types "new" in front
// of "Second" and makes a row of the cells (6, 9) and (9, 16).
class CellTable final : public Fixed<IQVynTableModel> {
 public:
  explicit CellTable(TestDoc& doc) : m_doc(doc) { addRow({{0, 3}, {3, 6}}); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE CreateTables(IDispatch*, IQVynDocument*, IDispatch*, IDispatch**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CreateRows(IDispatch*, IQVynDocument*, IDispatch* range, IDispatch** out) override {
    const size_t at = rowAt(range);
    ScriptedDispatch& rows = m_objects.emplace_back();
    rows.on(u"Item", [this, at](DISPPARAMS*, VARIANT* result) { return give(m_rows[at], result); });
    rows.on(u"Add", [this](DISPPARAMS* params, VARIANT*) {
      ++adds;
      if (params->cArgs != 1 || params->rgvarg[0].vt != VT_ERROR) return E_INVALIDARG;
      m_doc.type(6, u"new");
      addRow({{6, 9}, {9, 16}});
      return S_OK;
    });
    rows.AddRef();
    *out = &rows;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CreateCells(IDispatch*, IQVynDocument*, IDispatch* const* ranges, LONG count,
                                        IDispatch** out) override {
    if (count != 1) return E_INVALIDARG;
    LONG s = 0, e = 0;
    readRangeEnds(ranges[0], &s, &e);
    ScriptedDispatch* found = nullptr;
    for (auto& cell : m_cells)
      if (cell.start <= s && s < cell.end) found = cell.object;
    if (found == nullptr) return E_FAIL;
    ScriptedDispatch& cells = m_objects.emplace_back();
    cells.on(u"Item", [this, found](DISPPARAMS*, VARIANT* result) { return give(found, result); });
    cells.AddRef();
    *out = &cells;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CreateColumns(IDispatch*, IQVynDocument*, IDispatch* const*, LONG, IDispatch**) override {
    return E_NOTIMPL;
  }
  int adds = 0;

 private:
  struct Cell {
    LONG start, end;
    ScriptedDispatch* object;
  };
  static HRESULT give(ScriptedDispatch* object, VARIANT* result) {
    if (object == nullptr) return S_FALSE;
    object->AddRef();
    result->vt = VT_DISPATCH;
    result->pdispVal = object;
    return S_OK;
  }
  size_t rowAt(IDispatch* range) {
    LONG s = 0, e = 0;
    readRangeEnds(range, &s, &e);
    return s >= 6 && m_rows.size() > 1 ? 1 : 0;
  }
  // Cells and rows link to their neighbours by index, so that a row added
  // later is found by the last cell's Next.
  void addRow(std::vector<std::pair<LONG, LONG>> spans) {
    const size_t row = m_rows.size();
    const size_t firstCell = m_cells.size();
    ScriptedDispatch& rowObject = m_objects.emplace_back();
    ScriptedDispatch& rowRange = m_objects.emplace_back();
    ScriptedDispatch& rowCells = m_objects.emplace_back();
    rowRange.number(u"Start", spans.front().first);
    rowRange.number(u"End", spans.back().second);
    rowObject.object(u"Range", &rowRange);
    rowObject.object(u"Cells", &rowCells);
    rowObject.on(u"Next", [this, row](DISPPARAMS*, VARIANT* result) {
      return give(row + 1 < m_rows.size() ? m_rows[row + 1] : nullptr, result);
    });
    rowObject.on(u"Previous",
                 [this, row](DISPPARAMS*, VARIANT* result) { return give(row > 0 ? m_rows[row - 1] : nullptr, result); });
    rowCells.number(u"Count", static_cast<LONG>(spans.size()));
    rowCells.on(u"Item", [this, firstCell](DISPPARAMS* params, VARIANT* result) {
      return give(m_cells[firstCell + static_cast<size_t>(params->rgvarg[0].lVal) - 1].object, result);
    });
    m_rows.push_back(&rowObject);
    for (size_t i = 0; i < spans.size(); ++i) {
      const size_t index = m_cells.size();
      ScriptedDispatch& cell = m_objects.emplace_back();
      ScriptedDispatch& cellRange = m_objects.emplace_back();
      cellRange.number(u"Start", spans[i].first);
      cellRange.number(u"End", spans[i].second);
      cell.object(u"Range", &cellRange);
      cell.number(u"ColumnIndex", static_cast<LONG>(i) + 1);
      cell.on(u"Next", [this, index](DISPPARAMS*, VARIANT* result) {
        return give(index + 1 < m_cells.size() ? m_cells[index + 1].object : nullptr, result);
      });
      cell.on(u"Previous", [this, index](DISPPARAMS*, VARIANT* result) {
        return give(index > 0 ? m_cells[index - 1].object : nullptr, result);
      });
      m_cells.push_back({spans[i].first, spans[i].second, &cell});
    }
  }
  TestDoc& m_doc;
  std::deque<ScriptedDispatch> m_objects;
  std::vector<ScriptedDispatch*> m_rows;
  std::vector<Cell> m_cells;
};

TEST_F(GoToFixture, MovingByCellsRowsAndColumns) {
  CellTable table(doc);
  app.components.SetComponent(VYN_COMPONENT_TABLES, IID_IQVynTableModel, &table);
  testing::mustSucceed(doc.layer->CommitStep(QMX_COMMIT_FORGET));
  struct Case {
    LONG from, unit, count;
    Ends expected;
    LONG moved;
  } cases[] = {
      {1, kCell, 1, {3, 5}, 1},     // the next cell's text without its mark
      {4, kCell, -1, {0, 2}, -1},
      {4, kCell, -2, {0, 2}, -1},   // no cell before the first
      {1, kColumn, 1, {3, 3}, 1},
      {1, kColumn, 5, {3, 3}, 1},   // at most the last column
      {4, kColumn, -1, {0, 0}, -1},
      {1, kRow, 1, {5, 5}, 0},      // no row after the only one: its end
      {4, kRow, -1, {0, 0}, 0},
  };
  for (const Case& c : cases) {
    Range* r = make(c.from, c.from);
    LONG moved = 99;
    ASSERT_EQ(r->Move(c.unit, c.count, &moved), S_OK);
    LONG s = -1, e = -1;
    r->get_Start(&s);
    r->get_End(&e);
    EXPECT_EQ(Ends(s, e), c.expected) << c.from << " " << c.unit << " " << c.count;
    EXPECT_EQ(moved, c.moved) << c.from << " " << c.unit << " " << c.count;
  }
  EXPECT_EQ(table.adds, 0);
  EXPECT_EQ(doc.tool->GetUndoCount(), 0u);

  // From the last cell: a new row in one step, and its first cell.
  Range* last = make(4, 4);
  LONG moved = 0;
  ASSERT_EQ(last->Move(kCell, 1, &moved), S_OK);
  EXPECT_EQ(table.adds, 1);
  EXPECT_EQ(doc.text(6, 3), u"new");
  LONG s = -1, e = -1;
  last->get_Start(&s);
  last->get_End(&e);
  EXPECT_EQ(Ends(s, e), Ends(6, 8));
  EXPECT_EQ(moved, 1);
  ASSERT_EQ(doc.tool->GetUndoCount(), 1u);
  BSTR* names = nullptr;
  DWORD returned = 0;
  ASSERT_EQ(doc.tool->GetUndoDescriptions(&names, 1, &returned), S_OK);
  ASSERT_EQ(returned, 1u);
  EXPECT_EQ(std::u16string(names[0]), u"NextCell");
  SysFreeString(names[0]);
  CoTaskMemFree(names);
  // Rows now go on to the new row.
  Range* row = make(1, 1);
  ASSERT_EQ(row->Move(kRow, 1, &moved), S_OK);
  row->get_Start(&s);
  EXPECT_EQ(s, 6);
  EXPECT_EQ(moved, 1);
}

}  // namespace
}  // namespace vyn
