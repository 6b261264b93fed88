#include <gtest/gtest.h>

#include "writer/core/app_options.h"
#include "writer/model/find/tests/find_fixture.h"

namespace vyn::testing {
namespace {

using Span = std::pair<LONG, LONG>;
using Spans = std::vector<Span>;

struct BrowserObject : FindObject {
  platform::ComPtr<IQOptionStore> options;
  Browser* browser = nullptr;

  BrowserObject() {
    EXPECT_EQ(createOptionStore(nullptr, options.put()), S_OK);
    findApp.options = options.get();
    EXPECT_EQ(CreateApiBrowser(nullptr, &findApp, &doc, &browser), S_OK);
  }
  ~BrowserObject() override {
    if (browser != nullptr) browser->Release();
  }
};

// A Selection with two pages (starting at 0 and 20) that records what the
// Browser asks of it.
struct PagedSelection {
  ScriptedDispatch object;
  ScriptedDispatch range;
  LONG start = 3, end = 25;
  std::vector<std::u16string> calls;

  PagedSelection() {
    object.on(u"Collapse", [this](DISPPARAMS* p, VARIANT*) {
      calls.push_back(u"Collapse" + std::u16string(1, u'0' + p->rgvarg[0].lVal));
      end = start;
      return S_OK;
    });
    object.on(u"GoTo", [this](DISPPARAMS* p, VARIANT* result) {
      // Arguments arrive last first.
      const LONG what = p->rgvarg[3].lVal, which = p->rgvarg[2].lVal, count = p->rgvarg[1].lVal;
      calls.push_back(u"GoTo" + std::u16string{char16_t(u'0' + what), char16_t(u'0' + which), char16_t(u'0' + count)});
      start = end = start < 20 ? 20 : 0;
      range.AddRef();
      result->vt = VT_DISPATCH;
      result->pdispVal = &range;
      return S_OK;
    });
  }
};

TEST_F(BrowserObject, NextPageCollapsesAndGoesToTheNextPageStart) {
  PagedSelection paged;
  automationSelection = &paged.object;
  ASSERT_EQ(browser->put_Target(vynBrowsePage), S_OK);
  ASSERT_EQ(browser->Next(), S_OK);
  EXPECT_EQ(paged.calls, (std::vector<std::u16string>{u"Collapse1", u"GoTo121", u"Collapse1"}));
  EXPECT_EQ(paged.start, 20);
  EXPECT_EQ(paged.end, 20);
  EXPECT_EQ(paged.range.refs, 1);
}

TEST_F(BrowserObject, TargetsMapToTheirGoToItems) {
  struct Case {
    LONG target;
    char16_t item;
  };
  const Case cases[] = {{vynBrowseSection, u'0'}, {vynBrowseComment, u'6'}, {vynBrowseBookmark, u'/'}};
  for (const Case& c : cases) {
    PagedSelection paged;
    automationSelection = &paged.object;
    ASSERT_EQ(browser->put_Target(c.target), S_OK);
    ASSERT_EQ(browser->Previous(), S_OK);
    ASSERT_EQ(paged.calls.size(), 3u);
    EXPECT_EQ(paged.calls[1], (u"GoTo" + std::u16string{c.item, u'3', u'1'}));
  }
  automationSelection = nullptr;
  ASSERT_EQ(browser->put_Target(vynBrowsePage), S_OK);
}

TEST_F(BrowserObject, FindTargetRepeatsTheSearch) {
  // The view's Selection, whose Find is the application's one.
  ScriptedDispatch viewSelection;
  viewSelection.object(u"Find", find);
  viewSelection.on(u"Collapse", [this](DISPPARAMS* p, VARIANT*) { return sel()->Collapse(p->rgvarg[0]); });
  automationSelection = &viewSelection;
  setMainText(u"cat dog cat dog");
  setText(u"dog");
  ASSERT_EQ(browser->put_Target(vynBrowseFind), S_OK);
  select(4, 7);
  ASSERT_EQ(browser->Next(), S_OK);
  EXPECT_EQ(lists(), (Spans{{12, 15}}));
  EXPECT_EQ(viewSelection.calls, std::vector<std::u16string>{u"Find"});
  ASSERT_EQ(browser->Previous(), S_OK);
  EXPECT_EQ(lists(), (Spans{{4, 7}}));
  EXPECT_EQ(viewSelection.calls, (std::vector<std::u16string>{u"Find", u"Collapse", u"Find"}));
  VARIANT_BOOL forward = 0;
  find->get_Forward(&forward);
  EXPECT_EQ(forward, VARIANT_FALSE);
  automationSelection = nullptr;
  ASSERT_EQ(browser->put_Target(vynBrowsePage), S_OK);
}

TEST_F(BrowserObject, TargetIsSharedAndOutlivesTheProgram) {
  Browser* other = nullptr;
  ASSERT_EQ(CreateApiBrowser(nullptr, &findApp, &doc, &other), S_OK);
  ASSERT_EQ(browser->put_Target(vynBrowseComment), S_OK);
  LONG target = 0;
  EXPECT_EQ(other->get_Target(&target), S_OK);
  EXPECT_EQ(target, vynBrowseComment);
  other->Release();
  ASSERT_EQ(saveOptionStore(options.get()), S_OK);

  // A new start reads the saved option.
  platform::ComPtr<IQOptionStore> restarted;
  ASSERT_EQ(createOptionStore(nullptr, restarted.put()), S_OK);
  findApp.options = restarted.get();
  Browser* later = nullptr;
  ASSERT_EQ(CreateApiBrowser(nullptr, &findApp, &doc, &later), S_OK);
  EXPECT_EQ(later->get_Target(&target), S_OK);
  EXPECT_EQ(target, vynBrowseComment);
  ASSERT_EQ(later->put_Target(vynBrowsePage), S_OK);
  ASSERT_EQ(saveOptionStore(restarted.get()), S_OK);
  later->Release();
  findApp.options = options.get();
}

TEST_F(BrowserObject, TargetsOutsideTheTableAreRefused) {
  struct Case {
    LONG target;
    HRESULT result;
  };
  const Case cases[] = {{vynBrowseGoTo, E_NOTIMPL}, {0, E_INVALIDARG}, {7, E_INVALIDARG}};
  for (const Case& c : cases) {
    PagedSelection paged;
    automationSelection = &paged.object;
    ASSERT_EQ(browser->put_Target(c.target), S_OK);
    EXPECT_EQ(browser->Next(), c.result);
    EXPECT_EQ(browser->Previous(), c.result);
    EXPECT_TRUE(paged.calls.empty());
  }
  automationSelection = nullptr;
  ASSERT_EQ(browser->put_Target(vynBrowsePage), S_OK);
  EXPECT_EQ(CreateApiBrowser(nullptr, &findApp, &doc, nullptr), E_INVALIDARG);
}

}  // namespace
}  // namespace vyn::testing
