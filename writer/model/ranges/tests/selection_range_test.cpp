#include "writer/model/ranges/selection_range.h"

#include <gtest/gtest.h>

#include <optional>

#include "writer/common/attr_sets.h"
#include "writer/model/ranges/tests/range_fakes.h"

namespace vyn {
namespace {

using testing::Fixed;
using testing::ScriptedDispatch;
using testing::TestApp;
using testing::TestDoc;

struct Ends {
  LONG start, end;
};

// Lines are the paragraphs of a story; a header position shows on page 3,
// and the fake's moves inside the headers story jump to page 99 so that a
// test sees whether the range keeps its page.
class FakeView final : public SelectionView {
 public:
  explicit FakeView(TestDoc& doc) : m_doc(doc) {}

  bool isActiveView() override { return active; }
  bool isLayoutMode4() override { return mode4; }
  bool layoutBusy() override { return busy; }
  void raiseUpdateLevel(LONG level) override { levels.push_back(level); }
  void updatePages() override { ++pageUpdates; }

  LONG locatePosition(LONG pos, LONG flags, LONG, CaretLocation* at) override {
    ++locates;
    at->position = pos;
    at->flags = flags;
    at->pageKey = pos >= 14 ? 3 : 0;
    TxSpan line = lineAt(pos);
    at->lineStart = line.gcp;
    at->lineLength = line.ccp;
    return 0;
  }
  HRESULT moveCaretLocation(CaretLocation* at, LONG motion) override {
    motions.push_back(motion);
    std::u16string all = m_doc.all();
    LONG pos = at->position;
    TxSpan line = lineAt(pos);
    TxSpan story = storyOf(pos);
    switch (motion) {
      case kNextCharacter: ++pos; break;
      case kPreviousCharacter: --pos; break;
      case kWordEnd:
        while (pos < line.gcp + line.ccp - 1 && all[static_cast<size_t>(pos)] != u' ') ++pos;
        break;
      case kWordStart:
        while (pos > line.gcp && all[static_cast<size_t>(pos) - 1] != u' ') --pos;
        break;
      case kLineEnd: pos = line.gcp + line.ccp - 1; break;
      case kLineStart: pos = line.gcp; break;
      case kNextLine:
      case kNextParagraph:
        if (line.gcp + line.ccp >= story.gcp + story.ccp) return E_FAIL;
        pos = line.gcp + line.ccp + std::min(pos - line.gcp, lineAt(line.gcp + line.ccp).ccp - 1);
        break;
      case kPreviousLine:
      case kPreviousParagraph:
        if (line.gcp <= story.gcp) return E_FAIL;
        pos = lineAt(line.gcp - 1).gcp;
        break;
      default: return E_INVALIDARG;
    }
    at->position = pos;
    if (pos >= 14) at->pageKey = 99;
    return S_OK;
  }
  HRESULT getPageStart(LONG page, LONG* pos) override {
    if (page != 0 && page != 3) return E_FAIL;
    *pos = 0;
    return S_OK;
  }
  HRESULT renderEngine(IQRenderEngine** engine) override;

  bool active = true;
  bool mode4 = false;
  bool busy = false;
  std::vector<LONG> levels;
  std::vector<LONG> motions;
  int pageUpdates = 0;
  int locates = 0;

 private:
  TxSpan storyOf(LONG pos) { return pos >= 14 ? m_doc.story(2) : m_doc.story(0); }
  TxSpan lineAt(LONG pos) {
    std::u16string all = m_doc.all();
    LONG start = pos;
    while (start > 0 && all[static_cast<size_t>(start) - 1] != 13 && all[static_cast<size_t>(start) - 1] != 0xFE)
      --start;
    LONG end = pos;
    while (end < static_cast<LONG>(all.size()) && all[static_cast<size_t>(end)] != 13 &&
           all[static_cast<size_t>(end)] != 0xFE)
      ++end;
    return {start, end + 1 - start};
  }
  TestDoc& m_doc;
};

class FakeChars final : public IQCharIterator {
 public:
  explicit FakeChars(TestDoc& doc, TxSpan span) : m_doc(doc), m_span(span), m_pos(span.gcp) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG n = --m_refs;
    if (n == 0) delete this;
    return static_cast<ULONG>(n);
  }
  LONG STDMETHODCALLTYPE Seek(LONG pos) override {
    if (pos < m_span.gcp || pos > m_span.gcp + m_span.ccp) return 1;
    m_pos = pos;
    return 0;
  }
  BOOL STDMETHODCALLTYPE IsAtEnd() override { return m_pos >= m_span.gcp + m_span.ccp; }
  BOOL STDMETHODCALLTYPE IsAtStart() override { return m_pos <= m_span.gcp; }
  LONG STDMETHODCALLTYPE Next(LONG) override { return IsAtEnd() ? 1 : (++m_pos, 0); }
  LONG STDMETHODCALLTYPE Prev(LONG) override { return IsAtStart() ? 1 : (--m_pos, 0); }
  LONG STDMETHODCALLTYPE Read(WCHAR* buffer, LONG count, LONG* read) override {
    std::u16string text = m_doc.text(m_pos, count);
    std::copy(text.begin(), text.end(), buffer);
    *read = static_cast<LONG>(text.size());
    return 0;
  }
  HRESULT STDMETHODCALLTYPE GetLineText(const WCHAR** text, LONG* count) override {
    *text = nullptr;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPosition(LONG* pos) override {
    *pos = m_pos;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IQCharIterator**) override { return E_NOTIMPL; }

 private:
  TestDoc& m_doc;
  TxSpan m_span;
  LONG m_pos;
  LONG m_refs = 1;
};

class FakeEngine final : public Fixed<IQRenderEngine> {
 public:
  explicit FakeEngine(TestDoc& doc) : m_doc(doc) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE SetTextSource(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE CreateCharIterator(const TxSpan* span, LONG, IQCharIterator** out) override {
    *out = new FakeChars(m_doc, *span);
    return S_OK;
  }

 private:
  TestDoc& m_doc;
};

class FakeOwner final : public SelectionRangeOwner {
 public:
  explicit FakeOwner(SelectionView* view) : m_view(view) {}
  const CaretLocation* caretLocation() override { return caret ? &*caret : nullptr; }
  void setCaretLocation(const CaretLocation* at) override {
    ++caretSets;
    if (at) {
      caret = *at;
    } else {
      caret.reset();
    }
  }
  void invalidateSelectionKind() override { ++kindInvalidations; }
  void rangeCollapsed(QVynSelectionRange*) override { ++collapses; }
  void rangeChanged(QVynSelectionRange*, LONG start, LONG length) override { changes.push_back({start, length}); }
  SelectionView* view() override { return m_view; }
  HRESULT selectionExtent(LONG* start, LONG* end, BOOL* startIsActive) override {
    *start = selStart;
    *end = selEnd;
    *startIsActive = startActive;
    return S_OK;
  }
  HRESULT setRange(LONG start, LONG end) override {
    selStart = start;
    selEnd = end;
    return S_OK;
  }
  LONG caretPageKey() override { return pageKey; }

  std::optional<CaretLocation> caret;
  int caretSets = 0;
  int kindInvalidations = 0;
  int collapses = 0;
  std::vector<std::pair<LONG, LONG>> changes;
  LONG selStart = 0, selEnd = 0;
  BOOL startActive = FALSE;
  LONG pageKey = 0;

 private:
  SelectionView* m_view;
};

struct SelectionFixture : ::testing::Test {
  TestDoc doc;
  TestApp app;
  ScriptedDispatch parent;
  FakeView view{doc};
  FakeEngine engine{doc};
  FakeOwner owner{&view};

  SelectionFixture() { s_engine = &engine; }
  ~SelectionFixture() override { s_engine = nullptr; }

  QVynSelectionRange* make(LONG start, LONG end) {
    Range* range = nullptr;
    EXPECT_EQ(CreateSelectionRange(&parent, &app, &doc, start, end, &owner, &range), S_OK);
    return static_cast<QVynSelectionRange*>(range);
  }
  static std::pair<LONG, LONG> ends(QVynSelectionRange* r) { return {r->text().start(), r->text().end()}; }

  static FakeEngine* s_engine;
};
FakeEngine* SelectionFixture::s_engine = nullptr;

HRESULT FakeView::renderEngine(IQRenderEngine** engine) {
  *engine = SelectionFixture::s_engine;
  if (*engine) (*engine)->AddRef();
  return *engine ? S_OK : E_FAIL;
}

TEST_F(SelectionFixture, CastsAsTheSelectionsRange) {
  QVynSelectionRange* r = make(0, 3);
  for (const char16_t* name : {u"QVynSelectionRange", u"qvynrange", u"QTextSelection"})
    EXPECT_EQ(CastObject(static_cast<Range*>(r), name), static_cast<Range*>(r));
  EXPECT_EQ(CastObject(static_cast<Range*>(r), u"QApiRange"), nullptr);
  r->Release();
}

TEST_F(SelectionFixture, CharacterAndWordMovesInAHeaderKeepThePage) {
  doc.type(15, u" x");  // "H x ead\r"
  struct Case {
    LONG unit;
    LONG count;
    LONG expected;
  } cases[] = {{1, 2, 17}, {2, 1, 15}, {1, -1, 14}};
  for (const Case& c : cases) {
    QVynSelectionRange* r = make(15, 15);
    owner.caret.reset();
    LONG count = c.count;
    EXPECT_EQ(r->MoveByUnits(15, c.unit, &count, 0), c.expected) << c.unit << " " << c.count;
    ASSERT_TRUE(owner.caret.has_value());
    EXPECT_EQ(owner.caret->pageKey, 3) << "the page of the located position";
    EXPECT_TRUE(r->layoutMoveFlag());
    r->Release();
  }
}

TEST_F(SelectionFixture, LineMoveOnTheLastLineFallsBackToItsEnd) {
  QVynSelectionRange* r = make(8, 8);
  LONG one = 1;
  EXPECT_EQ(r->MoveByUnits(8, 5, &one, 0), 12);
  ASSERT_TRUE(owner.caret.has_value());
  EXPECT_EQ(owner.caret->position, 12);
  EXPECT_EQ(view.motions, (std::vector<LONG>{kNextLine, kLineEnd}));

  // Already at the line's end: neither the position nor the caret changes.
  owner.caret->layoutWord = 77;
  const int sets = owner.caretSets;
  EXPECT_EQ(r->MoveByUnits(12, 5, &one, 0), 12);
  EXPECT_EQ(owner.caretSets, sets);
  EXPECT_EQ(owner.caret->layoutWord, 77);
  // A line move that can go on does.
  owner.caret.reset();
  EXPECT_EQ(r->MoveByUnits(2, 5, &one, 0), 8);
  r->Release();
}

TEST_F(SelectionFixture, EndWithExtendTakesTheLastMark) {
  QVynSelectionRange* r = make(6, 8);
  owner.selStart = 6;
  owner.selEnd = 8;
  owner.startActive = FALSE;
  LONG moved = 0;
  EXPECT_EQ(r->MoveToLineOrStoryEdge(FALSE, 5, 1, &moved), S_OK);
  EXPECT_EQ(owner.selStart, 6);
  EXPECT_EQ(owner.selEnd, 13) << "the paragraph's mark joins the selection";
  EXPECT_EQ(moved, 4);
  EXPECT_EQ(r->MoveToLineOrStoryEdge(TRUE, 5, 0, &moved), S_OK);
  EXPECT_EQ(owner.selStart, 6);
  EXPECT_EQ(owner.selEnd, 6);
  EXPECT_EQ(r->MoveToLineOrStoryEdge(TRUE, 4, 0, &moved), E_FAIL);
  r->Release();
}

TEST_F(SelectionFixture, ChangeReportsFollowTheView) {
  struct Case {
    const char* what;
    bool active, mode4, busy;
    Ends newExtent;
    std::vector<LONG> levels;
    int pageUpdates;
    bool flagKept;
  } cases[] = {
      {"busy layout", true, false, true, {2, 5}, {2}, 0, true},
      {"idle, a span", true, false, false, {2, 5}, {2}, 1, false},
      {"idle, caret to caret", true, false, false, {3, 3}, {1}, 0, false},
      {"another view", false, false, false, {2, 5}, {}, 0, false},
      {"layout mode 4", true, true, false, {2, 5}, {}, 1, false},
  };
  for (const Case& c : cases) {
    view.active = c.active;
    view.mode4 = c.mode4;
    view.busy = c.busy;
    view.levels.clear();
    view.pageUpdates = 0;
    owner.changes.clear();
    QVynSelectionRange* r = make(1, 1);
    LONG one = 1;
    ASSERT_EQ(r->MoveByUnits(1, 1, &one, 0), 2);  // sets the layout-move flag
    ASSERT_TRUE(r->layoutMoveFlag());
    ASSERT_EQ(r->SetEnds(c.newExtent.start, c.newExtent.end), S_OK);
    EXPECT_EQ(view.levels, c.levels) << c.what;
    EXPECT_EQ(view.pageUpdates, c.pageUpdates) << c.what;
    EXPECT_EQ(r->layoutMoveFlag(), c.flagKept) << c.what;
    ASSERT_EQ(owner.changes.size(), 1u) << c.what;
    EXPECT_EQ(owner.changes[0], (std::pair<LONG, LONG>{c.newExtent.start, c.newExtent.end - c.newExtent.start}));
    EXPECT_EQ(r->reportedStart(), c.newExtent.start);
    r->Release();
  }
}

TEST_F(SelectionFixture, EmptiedRangeTellsItsOwner) {
  for (DWORD flags : {0u, 0x8000u}) {
    TestDoc d;
    FakeView v{d};
    FakeOwner o{&v};
    Range* range = nullptr;
    ASSERT_EQ(CreateSelectionRange(&parent, &app, &d, 7, 9, &o, &range), S_OK);
    o.caret = CaretLocation{};
    d.extraFlags = flags;
    d.erase(6, 5);
    EXPECT_EQ(o.collapses, flags ? 0 : 1) << flags;
    EXPECT_FALSE(o.caret.has_value()) << "the edit dropped the caret location";
    EXPECT_GT(o.kindInvalidations, 0);
    range->Release();
  }
}

TEST_F(SelectionFixture, EditsAfterTheActiveEndKeepTheCaret) {
  QVynSelectionRange* r = make(1, 2);
  owner.caret = CaretLocation{};
  doc.type(9, u"x");
  EXPECT_TRUE(owner.caret.has_value());
  doc.type(0, u"x");
  EXPECT_FALSE(owner.caret.has_value());
  r->Release();
}

TEST_F(SelectionFixture, SaveEndsWritesActiveThenAnchor) {
  QVynSelectionRange* r = make(9, 6);
  std::vector<BYTE> buffer;
  r->SaveEnds(buffer);
  EXPECT_EQ(buffer, (std::vector<BYTE>{6, 0, 0, 0, 9, 0, 0, 0}));
  r->Release();
}

TEST_F(SelectionFixture, SectionStartRangeOfAHeader) {
  QVynSelectionRange* header = make(15, 15);
  IDispatch* start = header->GetSectionStartRange();
  ASSERT_NE(start, nullptr);
  auto* range = static_cast<QVynSelectionRange*>(static_cast<Range*>(CastObject(start, u"QVynSelectionRange")));
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(ends(range), (std::pair<LONG, LONG>{0, 0}));
  EXPECT_EQ(header->GetSectionStartRange(), start) << "made once";
  QVynSelectionRange* main = make(2, 2);
  EXPECT_EQ(main->GetSectionStartRange(), nullptr);
  main->Release();
  header->Release();
}

// ---- Case ----

TEST_F(SelectionFixture, CaseConvertsCharacters) {
  struct Case {
    LONG code;
    std::u16string before;
    std::u16string after;
  } cases[] = {
      {0, u"AbC\xFF21", u"abc\xFF41"},
      {1, u"aBc\xFF41", u"ABC\xFF21"},
      {5, u"aBc", u"AbC"},
      {7, u"a1", u"\xFF41\xFF11"},
      {6, u"\xFF41\xFF11", u"a1"},
  };
  for (const Case& c : cases) {
    TestDoc d;
    FakeView v{d};
    FakeEngine e{d};
    s_engine = &e;
    FakeOwner o{&v};
    d.type(0, c.before);
    const LONG n = static_cast<LONG>(c.before.size());
    Range* range = nullptr;
    ASSERT_EQ(CreateSelectionRange(&parent, &app, &d, 0, n, &o, &range), S_OK);
    EXPECT_EQ(range->put_Case(c.code), S_OK) << c.code;
    EXPECT_EQ(d.text(0, n), c.after) << c.code;
    auto* r = static_cast<QVynSelectionRange*>(range);
    EXPECT_EQ(ends(r), (std::pair<LONG, LONG>{0, n})) << "the range is set back";
    range->Release();
  }
  s_engine = &engine;
}

TEST_F(SelectionFixture, CaseRefusesTitleAndKanaCodes) {
  for (LONG code : {2, 4, 8, 9}) {
    QVynSelectionRange* letters = make(0, 5);
    EXPECT_EQ(letters->put_Case(code), E_ACCESSDENIED) << code;
    EXPECT_EQ(doc.text(0, 5), u"First");
    letters->Release();
  }
  doc.type(0, u"  ");
  for (LONG code : {0, 1, 2, 4, 5, 6, 7, 8, 9}) {
    QVynSelectionRange* blanks = make(0, 2);
    EXPECT_EQ(blanks->put_Case(code), S_OK) << code;
    blanks->Release();
    QVynSelectionRange* mark = make(7, 8);  // the paragraph mark
    EXPECT_EQ(mark->put_Case(code), S_OK) << code;
    mark->Release();
    QVynSelectionRange* caret = make(3, 3);
    EXPECT_EQ(caret->put_Case(code), S_OK) << code;
    caret->Release();
  }
  EXPECT_EQ(doc.text(0, 15), u"  First\rSecond\r");
}

TEST_F(SelectionFixture, CaseKeepsFormattingAndSpecialCharacters) {
  // 'i' bold, then a special character 'x' after "First".
  {
    Range* bold = nullptr;
    ASSERT_EQ(CreateApiRange(&parent, &app, &doc, 1, 2, &bold), S_OK);
    QAttrBag* b = nullptr;
    AttrBagCreate(GetCharAttrDefs(), &b);
    AttrBagSet(b, TX_CHP_BOLD, 1);
    ASSERT_EQ(static_cast<QApiRange*>(bold)->text().ApplyCharAttributes(b, 0), S_OK);
    b->Release();
    static_cast<QApiRange*>(bold)->text().SetEnd(5, FALSE);
    ASSERT_EQ(static_cast<QApiRange*>(bold)->text().ReplaceWithChar(u'x', nullptr), S_OK);
    bold->Release();
  }
  ASSERT_EQ(doc.text(0, 6), u"Firstx");
  doc.events.clear();
  QVynSelectionRange* r = make(0, 6);
  EXPECT_EQ(r->put_Case(1), S_OK);
  EXPECT_EQ(doc.text(0, 6), u"FIRSTx") << "the special character stays";
  long inserts = std::count_if(doc.events.begin(), doc.events.end(), [](auto& e) { return e.kind == 'i'; });
  EXPECT_EQ(inserts, 4) << "only characters whose code changes are rewritten";
  struct Bold {
    LONG pos;
    AttrValue bold;
  } bolds[] = {{0, 0}, {1, 1}, {2, 0}, {4, 0}};
  for (const Bold& b : bolds) {
    QAttrBag* bag = nullptr;
    ASSERT_EQ(r->text().charBagAt(b.pos, &bag), S_OK);
    EXPECT_EQ(AttrBagGetInherited(bag, TX_CHP_BOLD, nullptr), b.bold) << b.pos;
    bag->Release();
  }
  r->Release();
}

}  // namespace
}  // namespace vyn
