#include "shell/views/view_lists.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/com/bstr.h"
#include "shell/views/view_scroll_bar.h"

namespace shell {
namespace {

class FakeView final : public IShellBaseCtrl {
 public:
  explicit FakeView(const char16_t* name) : name(name) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HWND STDMETHODCALLTYPE GetHandle() override { return nullptr; }
  HRESULT STDMETHODCALLTYPE GetName(BSTR* out) override {
    *out = SysAllocString(name.c_str());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetActive(VARIANT_BOOL* out) override {
    *out = active ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetUserData(INT_PTR* data) override {
    *data = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetUserData(INT_PTR) override { return S_OK; }
  std::u16string name;
  bool active = false;
};

TEST(ViewLists, ActiveViewIsRememberedWhenNoneIsActive) {
  FakeView slide(u"SlideView"), outline(u"OutlineView");
  TROShellViews views;
  views.add(&slide);
  views.add(&outline);
  IShellBaseCtrl* active = reinterpret_cast<IShellBaseCtrl*>(1);
  views.GetActive(&active);
  EXPECT_EQ(active, nullptr);
  outline.active = true;
  views.GetActive(&active);
  EXPECT_EQ(active, &outline);
  outline.active = false;
  views.GetActive(&active);
  EXPECT_EQ(active, &outline);
  slide.active = true;
  views.GetActive(&active);
  EXPECT_EQ(active, &slide);
  EXPECT_EQ(views.IndexOfName(u"outlineview"), 1);
  EXPECT_EQ(views.IndexOfName(u"Notes"), -1);
  EXPECT_EQ(views.IndexOf(&outline), 1);
  IShellBaseCtrl* item = nullptr;
  EXPECT_EQ(views.GetItem(2, &item), E_UNEXPECTED);
}

TEST(ViewLists, PagesSitAtTheirIndex) {
  FakeView first(u"Normal"), second(u"Outline"), sixth(u"Notes");
  TROShellPages pages;
  pages.place(&first, 0);
  pages.place(&sixth, 5);
  pages.place(&second, 1);
  INT count = 0;
  pages.GetCount(&count);
  ASSERT_EQ(count, 6);
  for (INT i = 0; i < count; ++i) {
    IShellBaseCtrl* item = reinterpret_cast<IShellBaseCtrl*>(1);
    EXPECT_EQ(pages.GetItem(i, &item), S_OK);
    EXPECT_EQ(item == nullptr, i >= 2 && i <= 4) << i;
  }
  EXPECT_EQ(pages.IndexOfName(u"NOTES"), 5);
  EXPECT_EQ(pages.IndexOf(nullptr), -1);
}

class ScrollSink final : public IViewEvent {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE OnEvent(IUnknown*, DWORD id, ULONG_PTR code, ULONG_PTR old) override {
    log += std::to_string(id) + "/" + std::to_string(code) + "/" + std::to_string(old) + " ";
    if (bar) {
      INT pending = 0;
      bar->GetPosition(&pending);
      seenPending = pending;
      if (replace >= 0) bar->SetPosition(replace);
    }
    stateDuring = state ? *state : -1;
    return 0;
  }
  HRESULT STDMETHODCALLTYPE MouseEvent(IUnknown*, DWORD, INT, BYTE, INT, INT) override { return 0; }
  HRESULT STDMETHODCALLTYPE KeyEvent(IUnknown*, DWORD, WORD, BYTE) override { return 0; }
  HRESULT STDMETHODCALLTYPE PaintEvent(IUnknown*, HDC) override { return 0; }
  HRESULT STDMETHODCALLTYPE CharEvent(IUnknown*, WCHAR) override { return 0; }
  std::string log;
  IShellScrollBar* bar = nullptr;
  INT seenPending = -1;
  int replace = -1;
  int* state = nullptr;
  int stateDuring = -1;
};

TEST(ViewScrollBar, RangeAndStepRules) {
  TSCScrollBar* bar = new TSCScrollBar;
  EXPECT_EQ(bar->SetSmallChange(0), S_OK);
  INT value = 0;
  bar->GetSmallChange(&value);
  EXPECT_EQ(value, 1);
  bar->SetSmallChange(5);
  bar->GetSmallChange(&value);
  EXPECT_EQ(value, 5);
  bar->SetSmallChange(102);  // above the range size
  bar->GetSmallChange(&value);
  EXPECT_EQ(value, 1);
  bar->SetPosition(40);
  EXPECT_EQ(bar->SetMin(200), S_OK);
  INT low = 0, high = 0, position = 0;
  bar->GetMin(&low);
  bar->GetMax(&high);
  bar->GetPosition(&position);
  EXPECT_EQ(low, 200);
  EXPECT_EQ(high, 200);
  EXPECT_EQ(position, 200);
  bar->SetMax(10);
  bar->GetMin(&low);
  bar->GetMax(&high);
  EXPECT_EQ(low, 10);
  EXPECT_EQ(high, 10);
  EXPECT_EQ(bar->Release(), 0u);
}

TEST(ViewScrollBar, OneBarSitsInOneSlot) {
  int viewObject = 0;
  ViewScrollBars view(reinterpret_cast<IUnknown*>(&viewObject));
  TSCScrollBar* bar = new TSCScrollBar;
  view.setHorz(bar);
  EXPECT_EQ(view.horz(), bar);
  view.setVert(bar);
  EXPECT_EQ(view.horz(), nullptr);
  EXPECT_EQ(view.vert(), bar);
  EXPECT_EQ(bar->view(), &view);
  bar->Release();  // a bar being destroyed leaves its view
  EXPECT_EQ(view.vert(), nullptr);
}

TEST(ViewScrollBar, ScrollsAreReportedWithThePendingPosition) {
  int viewObject = 0;
  ViewScrollBars view(reinterpret_cast<IUnknown*>(&viewObject));
  ScrollSink sink;
  view.sink = &sink;
  TSCScrollBar* horizontal = new TSCScrollBar;
  TSCScrollBar* vertical = new TSCScrollBar;
  view.setHorz(horizontal);
  view.setVert(vertical);
  sink.bar = horizontal;
  sink.state = &view.state;
  horizontal->bar().Scroll(TScrollCode::scLineDown);
  EXPECT_EQ(sink.seenPending, 1);
  EXPECT_EQ(sink.stateDuring, 4);
  EXPECT_EQ(view.state, 0);
  sink.replace = 30;
  horizontal->bar().Scroll(TScrollCode::scPageDown);
  INT position = 0;
  horizontal->GetPosition(&position);
  EXPECT_EQ(position, 30);
  sink.bar = vertical;
  sink.replace = -1;
  vertical->bar().Scroll(TScrollCode::scBottom);
  EXPECT_EQ(sink.log, "777/1/0 777/3/1 778/7/0 ");
  view.setHorz(nullptr);
  view.setVert(nullptr);
  horizontal->Release();
  vertical->Release();
}

}  // namespace
}  // namespace shell
