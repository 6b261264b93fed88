#include "writer/model/ranges/word_stat.h"

#include <gtest/gtest.h>

#include <map>

#include "writer/model/formatting/tests/formatting_fixture.h"
#include "writer/model/formatting/undo_step.h"
#include "writer/model/ranges/selection_list.h"
#include "writer/model/ranges/tests/range_fakes.h"

namespace vyn {
namespace {

using testing::Fixed;
using testing::ScriptedDispatch;
using testing::TestApp;
using testing::TestDoc;

// The render engine's iterator over the document text: a line ends after
// a paragraph mark or after `width` characters of its paragraph.
class LineChars final : public IQCharIterator {
 public:
  LineChars(TestDoc& doc, TxSpan span, LONG width) : m_doc(doc), m_span(span), m_pos(span.gcp), m_width(width) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_refs); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG n = --m_refs;
    if (n == 0) delete this;
    return static_cast<ULONG>(n);
  }
  LONG STDMETHODCALLTYPE Seek(LONG pos) override {
    if (pos < m_span.gcp || pos > end()) return 1;
    m_pos = pos;
    return 0;
  }
  BOOL STDMETHODCALLTYPE IsAtEnd() override { return m_pos >= end(); }
  BOOL STDMETHODCALLTYPE IsAtStart() override { return m_pos <= m_span.gcp; }
  LONG STDMETHODCALLTYPE Next(LONG unit) override {
    if (IsAtEnd()) return 1;
    m_pos = std::min(unit == 1 ? lineEnd(m_pos) : paragraphEnd(m_pos), end());
    return 0;
  }
  LONG STDMETHODCALLTYPE Prev(LONG) override { return 1; }
  LONG STDMETHODCALLTYPE Read(WCHAR* buffer, LONG count, LONG* read) override {
    const std::u16string text = m_doc.text(m_pos, std::min(count, end() - m_pos));
    std::copy(text.begin(), text.end(), buffer);
    *read = static_cast<LONG>(text.size());
    return 0;
  }
  HRESULT STDMETHODCALLTYPE GetLineText(const WCHAR** text, LONG* count) override {
    m_line = m_doc.text(m_pos, std::min(lineEnd(m_pos), end()) - m_pos);
    *text = m_line.data();
    *count = static_cast<LONG>(m_line.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPosition(LONG* pos) override {
    *pos = m_pos;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IQCharIterator** out) override {
    auto* copy = new LineChars(m_doc, m_span, m_width);
    copy->m_pos = m_pos;
    *out = copy;
    return S_OK;
  }

 private:
  LONG end() const { return m_span.gcp + m_span.ccp; }
  LONG paragraphStart(LONG pos) {
    const std::u16string all = m_doc.all();
    while (pos > 0 && all[static_cast<size_t>(pos) - 1] != 13) --pos;
    return pos;
  }
  LONG paragraphEnd(LONG pos) {
    const std::u16string all = m_doc.all();
    while (pos < static_cast<LONG>(all.size()) && all[static_cast<size_t>(pos)] != 13) ++pos;
    return pos + 1;
  }
  LONG lineEnd(LONG pos) {
    const LONG start = paragraphStart(pos);
    const LONG wrapped = start + ((pos - start) / m_width + 1) * m_width;
    return std::min(wrapped, paragraphEnd(pos));
  }
  TestDoc& m_doc;
  TxSpan m_span;
  LONG m_pos;
  LONG m_width;
  LONG m_refs = 1;
  std::u16string m_line;
};

class LineEngine final : public Fixed<IQRenderEngine> {
 public:
  explicit LineEngine(TestDoc& doc) : m_doc(doc) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE SetTextSource(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE CreateCharIterator(const TxSpan* span, LONG, IQCharIterator** out) override {
    *out = new LineChars(m_doc, *span, width);
    return S_OK;
  }
  LONG width = 100;

 private:
  TestDoc& m_doc;
};

// Pages start at the positions listed.
class PagedView final : public StatisticsView {
 public:
  explicit PagedView(IQRenderEngine* engine) : m_engine(engine) {}
  HRESULT getPageStart(LONG page, LONG* pos) override {
    if (page < 0 || static_cast<size_t>(page) >= pageStarts.size()) return E_FAIL;
    *pos = pageStarts[static_cast<size_t>(page)];
    return S_OK;
  }
  HRESULT renderEngine(IQRenderEngine** engine) override {
    m_engine->AddRef();
    *engine = m_engine;
    return S_OK;
  }
  std::vector<LONG> pageStarts{0};

 private:
  IQRenderEngine* m_engine;
};

struct StatFixture : ::testing::Test {
  TestDoc doc;
  TestApp app;
  ScriptedDispatch parent;
  LineEngine engine{doc};
  PagedView view{&engine};
  testing::TestOptions options;
  std::vector<IUnknown*> made;

  StatFixture() { doc.options = &options; }
  ~StatFixture() override { releaseMade(); }
  // Before the test's own objects that they measure go away.
  void releaseMade() {
    for (IUnknown* m : made) m->Release();
    made.clear();
  }
  void setMainText(const std::u16string& text) {
    // Replaces "First\rSecond" (the last mark stays).
    testing::mustSucceed(doc.stream->ReplaceText(0, 12, text.data(), static_cast<LONG>(text.size()), nullptr));
  }
  Range* range(LONG start, LONG end) {
    Range* r = nullptr;
    EXPECT_EQ(CreateApiRange(&parent, &app, &doc, start, end, &r), S_OK);
    made.push_back(r);
    return r;
  }
  WordStat* stat(IDispatch* of, StatisticsView* over) {
    WordStat* s = nullptr;
    EXPECT_EQ(CreateApiWordStat(of, &app, &doc, over, &s), S_OK);
    made.push_back(s);
    return s;
  }
  WordStat* stat(LONG start, LONG end) { return stat(range(start, end), &view); }
};

TEST_F(StatFixture, CharactersLeaveOutMarksAndOptionallySpaces) {
  setMainText(u"ab cd\rx\ty");
  struct Case {
    LONG start, end;
    VARIANT_BOOL spaces;
    LONG count;
  } cases[] = {
      {0, 6, VARIANT_FALSE, 4}, {0, 6, VARIANT_TRUE, 5}, {0, 5, VARIANT_TRUE, 5},
      {0, 10, VARIANT_FALSE, 6}, {0, 10, VARIANT_TRUE, 8}, {2, 2, VARIANT_TRUE, 0},
  };
  for (const Case& c : cases) {
    LONG count = -1;
    ASSERT_EQ(stat(c.start, c.end)->CharacterCount(c.spaces, &count), S_OK);
    EXPECT_EQ(count, c.count) << c.start << "-" << c.end << " " << c.spaces;
  }
}

TEST_F(StatFixture, WordsAndPhrasesOfLatinAndChineseText) {
  app.segmenter.pairIdeographs = true;
  // 0 three ideographs, 3 mark, 4 "abc" ideograph "def", 11 mark,
  // 12 "ab cd" over two lines of 3.
  setMainText(u"\u4E2D\u6587\u5B57\rabc\u4E2Ddef\rab cd");
  engine.width = 3;
  struct Case {
    LONG start, end;
    LONG words, phrases, phrasesWithoutAsia;
  } cases[] = {
      {0, 4, 3, 2, 0},      // three ideographs: three words, the segmenter's two phrases
      {4, 12, 3, 1, 2},     // a Latin run, an ideograph, a Latin run
      {12, 17, 2, 0, 2},    // words across a line end
      {0, 17, 8, 3, 4},
  };
  for (const Case& c : cases) {
    WordStat* s = stat(c.start, c.end);
    LONG words = -1, phrases = -1, latin = -1;
    ASSERT_EQ(s->get_WordCount(&words), S_OK);
    ASSERT_EQ(s->Phrase(VARIANT_TRUE, &phrases), S_OK);
    ASSERT_EQ(s->Phrase(VARIANT_FALSE, &latin), S_OK);
    EXPECT_EQ(words, c.words) << c.start << "-" << c.end;
    EXPECT_EQ(phrases, c.phrases) << c.start << "-" << c.end;
    EXPECT_EQ(latin, c.phrasesWithoutAsia) << c.start << "-" << c.end;
  }
}

TEST_F(StatFixture, ParagraphsAndLines) {
  // 0 "ab\r", 3 an empty paragraph, 4 "Second\r" at 4-11.
  setMainText(u"ab\r\rSecond");
  engine.width = 4;
  struct Case {
    LONG start, end;
    LONG paragraphs, lines;
  } cases[] = {
      {0, 11, 2, 4},  // "ab\r", "\r", "Seco", "nd\r"
      {0, 7, 1, 3},   // ends inside "Second": that paragraph does not count
      {4, 11, 1, 2},
      {0, 3, 1, 1},
  };
  for (const Case& c : cases) {
    WordStat* s = stat(c.start, c.end);
    LONG paragraphs = -1, lines = -1;
    ASSERT_EQ(s->get_ParagraphCount(&paragraphs), S_OK);
    ASSERT_EQ(s->get_LineCount(&lines), S_OK);
    EXPECT_EQ(paragraphs, c.paragraphs) << c.start << "-" << c.end;
    EXPECT_EQ(lines, c.lines) << c.start << "-" << c.end;
  }
}

TEST_F(StatFixture, NotesCountWhenTheDocumentSaysSo) {
  setMainText(u"ab cd\rx y z");
  // A range over "ab cd" with one footnote ("ab cd") and one endnote ("x y z").
  ScriptedDispatch measured, footnotes, endnotes, footnote, endnote, footRange, endRange;
  measured.alsoAnswers = IID_Range;
  measured.number(u"Start", 0);
  measured.number(u"End", 5);
  measured.object(u"Footnotes", &footnotes);
  measured.object(u"Endnotes", &endnotes);
  for (auto* notes : {&footnotes, &endnotes}) notes->number(u"Count", 1);
  footnotes.object(u"Item", &footnote);
  endnotes.object(u"Item", &endnote);
  footnote.object(u"Range", &footRange);
  endnote.object(u"Range", &endRange);
  footRange.number(u"Start", 0);
  footRange.number(u"End", 5);
  endRange.number(u"Start", 6);
  endRange.number(u"End", 11);

  WordStat* one = stat(&measured, &view);
  WordStat* other = stat(&measured, &view);
  LONG words = -1;
  ASSERT_EQ(one->get_WordCount(&words), S_OK);
  EXPECT_EQ(words, 2);
  VARIANT_BOOL include = VARIANT_TRUE;
  ASSERT_EQ(other->get_IncludeNotes(&include), S_OK);
  EXPECT_EQ(include, VARIANT_FALSE);
  ASSERT_EQ(one->put_IncludeNotes(VARIANT_TRUE), S_OK);
  ASSERT_EQ(other->get_IncludeNotes(&include), S_OK);
  EXPECT_EQ(include, VARIANT_TRUE) << "the option lives in the document";
  ASSERT_EQ(other->get_WordCount(&words), S_OK);
  EXPECT_EQ(words, 2 + 5);
  // A failing note collection ends the count with its failure.
  ScriptedDispatch broken;
  broken.alsoAnswers = IID_Range;
  broken.number(u"Start", 0);
  broken.number(u"End", 5);
  EXPECT_EQ(stat(&broken, &view)->get_WordCount(&words), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(words, 2) << "what was counted so far";
  releaseMade();
}

TEST_F(StatFixture, PagesBetweenStartAndEnd) {
  view.pageStarts = {0, 5, 10};
  struct Case {
    LONG start, end, pages;
  } cases[] = {{1, 3, 1}, {2, 12, 3}, {5, 9, 1}, {4, 5, 2}, {0, 13, 3}};
  for (const Case& c : cases) {
    LONG pages = -1;
    ASSERT_EQ(stat(c.start, c.end)->get_PageCount(&pages), S_OK);
    EXPECT_EQ(pages, c.pages) << c.start << "-" << c.end;
  }
}

TEST_F(StatFixture, ParentsAndMissingView) {
  LONG count = -1;
  WordStat* blind = stat(range(0, 5), nullptr);
  EXPECT_EQ(blind->get_WordCount(&count), E_ACCESSDENIED);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(blind->get_PageCount(&count), E_ACCESSDENIED);
  // A Range hands out a WordStat of itself (without a view).
  IDispatch* fromRange = nullptr;
  ASSERT_EQ(range(0, 5)->get_WordStat(&fromRange), S_OK);
  made.push_back(fromRange);
  void* face = nullptr;
  ASSERT_EQ(fromRange->QueryInterface(IID_WordStat, &face), S_OK);
  EXPECT_EQ(static_cast<WordStat*>(face)->get_LineCount(&count), E_ACCESSDENIED);
  static_cast<IUnknown*>(face)->Release();
  // A document measures its whole main text.
  ScriptedDispatch document;
  document.alsoAnswers = IID__Document;
  Range* whole = range(0, 13);
  document.object(u"Range", whole);
  ASSERT_EQ(stat(&document, &view)->get_ParagraphCount(&count), S_OK);
  EXPECT_EQ(count, 2);
  // Anything else is refused.
  WordStat* none = nullptr;
  EXPECT_EQ(CreateApiWordStat(&parent, &app, &doc, &view, &none), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
  releaseMade();
}

// A Selection as WordStat reaches it: its set of range lists.
class FakeSelection final : public Fixed<IQVynSelection>, public SelectionRangeOwner {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    *object = nullptr;
    if (iid != IID_IQVynSelection) return E_NOINTERFACE;
    AddRef();
    *object = static_cast<IQVynSelection*>(this);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetOwner(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetShell(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryAppAutomation(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAutomation(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Notify8(ULONG_PTR, ULONG_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Notify9(ULONG_PTR, ULONG_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Notify10(ULONG_PTR, ULONG_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Notify11(ULONG_PTR, ULONG_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSelectionMode(DWORD*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LeaveDrawingSelection() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSelectedShapes(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryDrawingSelection(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE HasDrawingSelection(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSelectionSet(IQTextSelectionSet** out) override {
    set->AddRef();
    *out = set;
    return S_OK;
  }
  LONG STDMETHODCALLTYPE GetCaretPage() override { return 0; }
  HRESULT STDMETHODCALLTYPE SetCaretPageKey(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCaretLocation(QCaretLocation*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetCaretLocation(const QCaretLocation*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE BeginDrag(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EndDrag(BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Drop(LONG, BOOL, IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetSelectionMode(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSpanList(LONG, vyn::QSpanList**) override { return E_NOTIMPL; }

  const CaretLocation* caretLocation() override { return nullptr; }
  void setCaretLocation(const CaretLocation*) override {}
  void invalidateSelectionKind() override {}
  void rangeCollapsed(QVynSelectionRange*) override {}
  void rangeChanged(QVynSelectionRange*, LONG, LONG) override {}
  SelectionView* view() override { return nullptr; }
  HRESULT selectionExtent(LONG*, LONG*, BOOL*) override { return E_NOTIMPL; }
  HRESULT setRange(LONG, LONG) override { return E_NOTIMPL; }
  LONG caretPageKey() override { return 0; }

  IQTextSelectionSet* set = nullptr;
};

TEST_F(StatFixture, ASelectionCountsEveryRangeOfEveryList) {
  setMainText(u"ab cd\rx y z");
  FakeSelection selection;
  QTextSelectionSet* set = nullptr;
  ASSERT_EQ(QTextSelectionSet::create(&parent, &app, &doc, &selection, &set), S_OK);
  selection.set = set;
  // Two lists: "ab" and "cd" in one, "x y" in the other.
  ASSERT_EQ(set->GetFirst()->SetSingle(0, 2), S_OK);
  ASSERT_EQ(set->GetFirst()->AddAt(3, 5, FALSE), S_OK);
  IQTextSelectionList* second = nullptr;
  ASSERT_EQ(set->CreateList(6, &second), S_OK);
  ASSERT_EQ(second->SetSingle(6, 9), S_OK);
  ASSERT_EQ(set->Add(second), S_OK);
  second->Release();
  view.pageStarts = {0, 4, 8};
  ScriptedDispatch automation;
  automation.faces.push_back({IID_IQVynSelection, static_cast<IQVynSelection*>(&selection)});
  WordStat* s = stat(&automation, &view);
  LONG words = -1, characters = -1, pages = -1;
  ASSERT_EQ(s->get_WordCount(&words), S_OK);
  ASSERT_EQ(s->CharacterCount(VARIANT_FALSE, &characters), S_OK);
  ASSERT_EQ(s->get_PageCount(&pages), S_OK);
  EXPECT_EQ(words, 4);
  EXPECT_EQ(characters, 6);
  EXPECT_EQ(pages, 3) << "from 0 to 9 over the pages at 4 and 8";
  // A set without lists counts nothing.
  while (set->GetCount() > 0) ASSERT_EQ(set->RemoveAt(0), S_OK);
  EXPECT_EQ(s->get_WordCount(&words), E_FAIL);
  EXPECT_EQ(words, 0);
  releaseMade();
  set->Release();
}

}  // namespace
}  // namespace vyn
