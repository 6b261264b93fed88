#include <gtest/gtest.h>

#include <vector>

#include "writer/model/pages/automation_calls.h"
#include "writer/model/pages/page_breaks.h"
#include "writer/model/pages/tests/pages_fixture.h"

namespace vyn::testing {
namespace {

// "ab\fcd\f" | "efg" | "hi\x0Ej": pages start at 0, 6 and 9; the main text
// is 13 characters.
constexpr char16_t kText[] = u"ab\x0C" u"cd\x0C" u"efg" u"hi\x0E" u"j";
constexpr LONG kTextLength = 13;

class MainStory final : public Counted<IQVynSubDocuments> {
 public:
  HRESULT STDMETHODCALLTYPE GetSubDocInfo(LONG index, TxSpan* span) override {
    if (index != 0) return S_FALSE;
    *span = TxSpan{0, kTextLength};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE FindSubDoc(GCP, LONG* index) override {
    *index = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EnsureSubDoc(LONG, TxSpan*) override { return E_NOTIMPL; }
};

class Pages final : public Counted<IQVynPageLayout> {
 public:
  HRESULT STDMETHODCALLTYPE GetPageStart(LONG page, LONG* position) override {
    if (page < 0 || page >= static_cast<LONG>(starts.size())) return E_INVALIDARG;
    *position = starts[page];
    return S_OK;
  }
  LONG STDMETHODCALLTYPE GetPageCount() override { return static_cast<LONG>(starts.size()); }
  HRESULT STDMETHODCALLTYPE GetDocument(IQVynDocument** out) override {
    document->AddRef();
    *out = document;
    return S_OK;
  }
  std::vector<LONG> starts{0, 6, 9};
  IQVynDocument* document = nullptr;
};

class BreaksTest : public ::testing::Test {
 protected:
  BreaksTest() {
    EXPECT_EQ(_TxCreateTextStream(document.base.layer.get(), &sink, stream.put()), S_OK);
    if (stream.get() == nullptr) return;
    stream->ReplaceText(0, 0, reinterpret_cast<const WCHAR*>(kText), kTextLength, nullptr);
    document.textStream = stream.get();
    document.stories = &story;
    pages.document = &document;
  }
  platform::ComPtr<Breaks> breaksOf(LONG page) {
    IDispatch* made = nullptr;
    EXPECT_EQ(CreateApiBreaks(&application, &pageObject, &application, &pages, page, &made), S_OK);
    platform::ComPtr<Breaks> breaks;
    made->QueryInterface(IID_Breaks, breaks.putVoid());
    made->Release();
    return breaks;
  }
  LONG countOf(LONG page) {
    LONG count = -1;
    EXPECT_EQ(breaksOf(page)->get_Count(&count), S_OK);
    return count;
  }

  ComponentApplication application;
  PageDocument document;
  QuietSink sink;
  platform::ComPtr<IQTextStream> stream;
  MainStory story;
  Pages pages;
  StubDispatch pageObject;
};

TEST_F(BreaksTest, CountsBreakCharactersOfEachPage) {
  struct Case {
    LONG page, count;
  } cases[] = {{1, 2}, {2, 0}, {3, 1}};
  for (const Case& c : cases) EXPECT_EQ(countOf(c.page), c.count) << c.page;
}

TEST_F(BreaksTest, ItemsSitJustAfterTheirBreaks) {
  auto breaks = breaksOf(1);
  struct Case {
    LONG index, position;
  } cases[] = {{1, 3}, {2, 6}};
  for (const Case& c : cases) {
    platform::ComPtr<Break> item;
    ASSERT_EQ(breaks->Item(c.index, item.put()), S_OK);
    EXPECT_EQ(application.components.factory.spans.back(), (std::pair<LONG, LONG>(c.position, c.position)));
    LONG index = 0;
    EXPECT_EQ(item->get_PageIndex(&index), S_OK);
    EXPECT_EQ(index, 0);
  }
  platform::ComPtr<Break> none;
  EXPECT_EQ(breaks->Item(3, none.put()), E_ACCESSDENIED);
  EXPECT_EQ(breaksOf(2)->Item(1, none.put()), E_ACCESSDENIED);
  EXPECT_EQ(breaks->Item(0, none.put()), E_ACCESSDENIED);
  EXPECT_EQ(none.get(), nullptr);
}

// The range a break hands out is a new duplicate on every call.
TEST(BreakRange, NewObjectEveryCall) {
  struct Duplicating final : Counted<IDispatch> {
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID* ids) override {
      ids[0] = 1;
      return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                     UINT*) override {
      copies.push_back(std::make_unique<StubDispatch>());
      result->vt = VT_DISPATCH;
      result->pdispVal = copies.back().get();
      return S_OK;
    }
    std::vector<std::unique_ptr<StubDispatch>> copies;
  } range;
  StubDispatch parent;
  TestApplication application;
  platform::ComPtr<Break> item;
  ASSERT_EQ(CreateApiBreak(&parent, &application, &range, 4, item.put()), S_OK);
  IDispatch* first = nullptr;
  IDispatch* second = nullptr;
  EXPECT_EQ(item->get_Range(&first), S_OK);
  EXPECT_EQ(item->get_Range(&second), S_OK);
  EXPECT_NE(first, second);
  LONG index = 0;
  item->get_PageIndex(&index);
  EXPECT_EQ(index, 4);
}

}  // namespace
}  // namespace vyn::testing
