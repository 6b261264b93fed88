#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "text/lines/line_formatter.h"
#include "text/lines/line_record.h"

using namespace textengine;

namespace {

// A flow site handing out columns of a fixed box, recording what it hears.
class FlowSite final : public textkit::KitObject<IQFlowSite> {
 public:
  FlowSite() : KitObject(IID_IQFlowSite) {}
  HRESULT STDMETHODCALLTYPE SetColumnFactory(IQColumnFactory* factory) override {
    factory->AddRef();
    if (m_factory) m_factory->Release();
    m_factory = factory;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetColumn(LONG position, StreamPage* page, LinePainter** out) override {
    asked.push_back(position);
    *out = nullptr;
    if (columnsLeft == 0 || m_factory == nullptr) return S_FALSE;
    if (columnsLeft > 0) --columnsLeft;
    return m_factory->NextColumn(&box, page, nullptr, out);
  }
  HRESULT STDMETHODCALLTYPE OnBreak(LONG code, void* notice) override {
    breaks.push_back(code);
    breakPositions.push_back(static_cast<FlowNotice*>(notice)->position);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnProgress(void* record) override {
    progress.push_back(static_cast<FlowNotice*>(record)->position);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCharProperties(LONG, QAttrBag** out) override {
    *out = section;
    if (section) section->AddRef();
    return section ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE SetColumnsUsed(LONG count) override {
    used.push_back(count);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnColumnChanged(LinePainter*, LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RepaintVisiblePages() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetColumnSource(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetExistingColumnBox(LONG, LONG, LONG, LONG) override { return S_FALSE; }

  ColumnBox box{0, 0, 2000, 100000, 0, 0, nullptr, nullptr, 0};
  int columnsLeft = -1;  // -1: any number
  QAttrBag* section = nullptr;  // not owned
  std::vector<LONG> asked, breaks, breakPositions, progress, used;

 private:
  ~FlowSite() override {
    if (m_factory) m_factory->Release();
  }
  IQColumnFactory* m_factory = nullptr;
};

class LineFormatterTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (page) DestroyStreamPage(page);
    if (host) host->Release();
    for (QAttrBag* bag : bags) bag->Release();
    EXPECT_EQ(g_liveObjects, 0);
  }
  // A host over `text` with the kit's services; the page is opened but not
  // laid out (the caller lays it out).
  void Make(const std::u16string& text, QAttrBag* paragraph = nullptr) {
    host = new textkit::RenderHost();
    iterator = new textkit::RenderIterator(text, 0);
    if (paragraph) iterator->SetParagraphBag(paragraph);
    host->RegisterService(IID_IQRenderIterator, iterator);
    iterator->Release();
    auto* papx = new textkit::PapxInterpreter();
    host->RegisterService(IID_IQPapxInterpreter, papx);
    papx->Release();
    auto* measurer = new textkit::FixedAdvanceMeasurer();
    host->RegisterService(IID_IQRunAdjuster, measurer);
    measurer->Release();
    auto* grid = new textkit::PlainDocGrid();
    host->RegisterService(IID_IQDocGrid, grid);
    grid->Release();
    site = new FlowSite();
    host->RegisterService(IID_IQFlowSite, site);
    site->Release();
  }
  // Opens the page: binds the formatter and lays the flow out once.
  HRESULT Open() {
    page = NewStreamPage();
    return OpenStreamPage(page, nullptr, host, nullptr, &first);
  }
  TextLineFormatter* Formatter() const { return static_cast<TextLineFormatter*>(page->formatter); }
  std::vector<size_t> LinesPerColumn() const {
    std::vector<size_t> out;
    for (size_t i = 0; i < page->cursor; ++i) out.push_back(page->columns[i]->lines.size());
    return out;
  }
  // The height of one line of the kit's text.
  LONG LineHeight() {
    return 288;
  }
  QAttrBag* Bag(std::initializer_list<std::pair<DWORD, AttrValue>> values) {
    bags.push_back(textkit::MakeBag(values));
    return bags.back();
  }

  textkit::RenderHost* host = nullptr;
  textkit::RenderIterator* iterator = nullptr;
  FlowSite* site = nullptr;
  StreamPage* page = nullptr;
  LinePainter* first = nullptr;
  std::vector<QAttrBag*> bags;
};

// Seven lines of "abcd " (five characters of 200 in a 1000 wide column).
std::u16string SevenLines() { return u"abcd abcd abcd abcd abcd abcd abcd\r"; }

TEST_F(LineFormatterTest, FlowOfSevenLinesFillsThreeThreeOne) {
  Make(SevenLines());
  site->box.width = 1000;
  site->box.height = 3 * LineHeight();
  ASSERT_EQ(Open(), S_OK);
  EXPECT_EQ(LinesPerColumn(), (std::vector<size_t>{3, 3, 1}));
  ASSERT_FALSE(site->used.empty());
  EXPECT_EQ(site->used.back(), 3);
  ASSERT_FALSE(site->progress.empty());
  EXPECT_EQ(site->progress.back(), 35);
  // The columns cover the flow in order.
  EXPECT_EQ(page->columns[0]->start, 0);
  EXPECT_EQ(page->columns[0]->end, 15);
  EXPECT_EQ(page->columns[1]->start, 15);
  EXPECT_EQ(page->columns[2]->end, 35);
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(page->columns[i]->laidOut);
}

TEST_F(LineFormatterTest, EmptyFlowFinishesTheColumnAndStillReportsColumns) {
  Make(u"");
  ASSERT_EQ(Open(), S_OK);
  ASSERT_EQ(page->cursor, 1u);
  EXPECT_TRUE(page->columns[0]->laidOut);
  EXPECT_TRUE(page->columns[0]->lines.empty());
  EXPECT_EQ(site->used, (std::vector<LONG>{1}));
  // Laying the column out again answers 1 at once.
  LONG result = 0;
  page->columns[0]->laidOut = false;
  EXPECT_EQ(Formatter()->LayoutColumn(page->columns[0], &result), 1);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(page->columns[0]->laidOut);
}

TEST_F(LineFormatterTest, NoColumnForTheStartAnswersOne) {
  Make(u"abc\r");
  site->columnsLeft = 0;
  EXPECT_EQ(Open(), 1);  // the page's one layout answers the flow's answer
  EXPECT_EQ(page->cursor, 0u);
  EXPECT_EQ(Formatter()->LayoutFlow(), 1);
  EXPECT_TRUE(site->used.empty());
}

TEST_F(LineFormatterTest, DeferredLayoutQueuesTheFirstColumnOnly) {
  Make(u"abcd abcd\r");
  page = NewStreamPage();
  page->deferredLayout = true;
  // Opening without an owner clears the flag, so bind by hand.
  page->context = platform::ComPtr<IQRenderHost>(host);
  page->iterator = platform::ComPtr<IQRenderIterator>(iterator);
  IUnknown* service = nullptr;
  host->QueryService(IID_IQPapxInterpreter, &service);
  page->interpreter = platform::ComPtr<IQPapxInterpreter>::adopt(static_cast<IQPapxInterpreter*>(service));
  host->QueryService(IID_IQFlowSite, &service);
  page->flowSite = platform::ComPtr<IQFlowSite>::adopt(static_cast<IQFlowSite*>(service));
  page->flowSite->SetColumnFactory(StaticColumnFactory());
  page->flowLength = 10;
  page->formatter = NewTextLineFormatter();
  ASSERT_EQ(page->formatter->Bind(page), S_OK);
  EXPECT_EQ(Formatter()->LayoutFlow(), 0);
  EXPECT_TRUE(page->laidOut);
  ASSERT_EQ(page->cursor, 1u);
  EXPECT_FALSE(page->columns[0]->laidOut);
  EXPECT_TRUE(page->columns[0]->lines.empty());
  EXPECT_EQ(page->state.frontierStart, 0);
  EXPECT_EQ(page->state.frontierCount, 10);
  EXPECT_TRUE(site->used.empty());
}

}  // namespace
