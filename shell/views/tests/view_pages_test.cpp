#include "shell/views/view_pages.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/user/input.h"
#include "platform/user/queue.h"
#include "shell/app/application.h"
#include "shell/views/shell_control.h"
#include "shell/views/view_lists.h"

namespace shell {
namespace {

// A form with a container of two pages ("Normal" with the slide view and
// the outline, "Notes" with the notes view), and a ruler on no page.
struct Form {
  Form() {
    registerShellWindowClass(u"PagesTestForm");
    window = CreateWindowExW(0, u"PagesTestForm", u"Document", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr,
                             nullptr, nullptr, nullptr);
    ruler = std::make_unique<TShellControl>(window, u"Horz_Ruler");
    container = std::make_unique<TViewContainer>(window);
    normal = std::make_unique<TViewPage>(container->nodeWindow(), u"Normal");
    notes = std::make_unique<TViewPage>(container->nodeWindow(), u"Notes");
    normal->Index = 0;
    notes->Index = 1;
    slide = std::make_unique<TShellControl>(normal->nodeWindow(), u"Slide_View");
    outline = std::make_unique<TShellControl>(normal->nodeWindow(), u"Outline_View");
    notesView = std::make_unique<TShellControl>(notes->nodeWindow(), u"Notes_View");
  }
  ~Form() {
    notesView.reset();
    outline.reset();
    slide.reset();
    notes.reset();
    normal.reset();
    container.reset();
    ruler.reset();
    DestroyWindow(window);
  }
  void load() {
    loadViews(window, &views, &pages);
    ShowWindow(window, SW_SHOW);
  }
  bool active(TShellControl& view) {
    VARIANT_BOOL flag = VARIANT_FALSE;
    view.GetActive(&flag);
    return flag != VARIANT_FALSE;
  }
  IShellBaseCtrl* activeView() {
    IShellBaseCtrl* item = nullptr;
    views.GetActive(&item);
    return item;
  }

  HWND window = nullptr;
  std::unique_ptr<TShellControl> ruler;
  std::unique_ptr<TViewContainer> container;
  std::unique_ptr<TViewPage> normal;
  std::unique_ptr<TViewPage> notes;
  std::unique_ptr<TShellControl> slide;
  std::unique_ptr<TShellControl> outline;
  std::unique_ptr<TShellControl> notesView;
  TROShellViews views;
  TROShellPages pages;
};

IShellBaseCtrl* base(TShellControl& view) { return static_cast<IShellControlHost*>(&view); }

TEST(ViewPages, LoadingShowsTheFirstPageAndFillsTheLists) {
  Form form;
  EXPECT_EQ(form.container->pages().size(), 2u);
  EXPECT_EQ(form.container->PageIndex(), -1);
  form.load();
  EXPECT_EQ(form.container->PageIndex(), 0);
  EXPECT_TRUE(IsWindowVisible(form.normal->nodeWindow()));
  EXPECT_FALSE(IsWindowVisible(form.notes->nodeWindow()));
  RECT page{};
  GetClientRect(form.normal->nodeWindow(), &page);
  EXPECT_EQ(page.right, 150);  // the container's size at creation
  INT count = 0;
  form.views.GetCount(&count);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(form.views.IndexOfName(u"slide_view"), 1);
  EXPECT_EQ(form.views.IndexOfName(u"Notes_View"), 3);
  form.pages.GetCount(&count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(form.pages.IndexOfName(u"NOTES"), 1);
  EXPECT_EQ(form.activeView(), nullptr);  // nothing was ever active
}

TEST(ViewPages, FocusingAViewActivatesItsPageAndLeavesTheOthers) {
  Form form;
  form.load();
  ASSERT_EQ(form.notesView->SetFocus(), 0);
  EXPECT_EQ(form.container->PageIndex(), 1);
  EXPECT_TRUE(form.notes->Default);
  EXPECT_TRUE(form.active(*form.notesView));
  EXPECT_EQ(form.activeView(), base(*form.notesView));
  EXPECT_FALSE(IsWindowVisible(form.normal->nodeWindow()));

  ASSERT_EQ(form.outline->SetFocus(), 0);
  EXPECT_EQ(form.container->PageIndex(), 0);
  EXPECT_TRUE(form.normal->Default);
  EXPECT_TRUE(form.active(*form.outline));
  EXPECT_FALSE(form.active(*form.notesView));  // its page is hidden and not active
  EXPECT_EQ(form.activeView(), base(*form.outline));

  // The slide view takes over on its page: the outline's flag goes.
  form.slide->SetActive(true);
  EXPECT_FALSE(form.outline->activeFlag());
  EXPECT_EQ(form.activeView(), base(*form.slide));

  // Switching pages from the container: no view is active now, and the list
  // answers the one it found last.
  form.container->SetActivePage(u"Notes");
  EXPECT_EQ(form.container->PageIndex(), 1);
  EXPECT_FALSE(form.active(*form.slide));
  // The old page was Default: the new one becomes Default and passes the
  // focus on to its active view.
  EXPECT_TRUE(form.notes->Default);
  EXPECT_EQ(GetFocus(), form.notesView->handle());
  EXPECT_EQ(form.activeView(), base(*form.notesView));
  form.container->SetActivePage(u"No such page");
  EXPECT_EQ(form.container->ActivePage(), u"Notes");
}

TEST(ViewPages, ARulerOnNoPageIsActiveByItsOwnFlag) {
  Form form;
  form.load();
  form.ruler->SetActive(true);
  EXPECT_TRUE(form.active(*form.ruler));
  EXPECT_EQ(form.activeView(), base(*form.ruler));
  form.ruler->SetActive(false);
  EXPECT_FALSE(form.active(*form.ruler));
  EXPECT_EQ(form.activeView(), base(*form.ruler));  // remembered
}

TEST(ViewPages, PageChangesAnnounceThemselves) {
  Form form;
  form.load();
  int changes = 0;
  form.container->OnPageChanged = [&] { ++changes; };
  form.container->SetPageIndex(1);
  form.container->SetPageIndex(1);  // no change
  form.container->SetPageIndex(5);  // no page there: the old one goes, nothing comes
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(form.container->ActivePage(), u"");
  EXPECT_FALSE(IsWindowVisible(form.notes->nodeWindow()));
  EXPECT_TRUE(form.container->showControl(form.slide->handle()));
  EXPECT_EQ(form.container->PageIndex(), 0);
  EXPECT_FALSE(form.container->showControl(form.ruler->handle()));
}

TEST(ViewPages, NoActivePagesNeverReportThemselvesActive) {
  Form form;
  form.notes->setNoActive(true);
  form.load();
  form.notes->setNoActive(false);  // after loading: ignored
  EXPECT_TRUE(form.notes->noActive());
  EXPECT_EQ(form.notes->Activate(), S_OK);
  EXPECT_TRUE(form.notes->isActive());
  VARIANT_BOOL active = VARIANT_TRUE;
  form.notes->GetActive(&active);
  EXPECT_EQ(active, VARIANT_FALSE);
  BSTR name = nullptr;
  form.notes->GetName(&name);
  EXPECT_EQ(std::u16string(name), u"Notes");  // the caption
  SysFreeString(name);
  EXPECT_EQ(form.notes->GetIndex(), 1);
}

TEST(ViewPages, PagesSitAtTheirIndexInTheList) {
  registerShellWindowClass(u"PagesTestForm");
  HWND window = CreateWindowExW(0, u"PagesTestForm", u"", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr, nullptr,
                                nullptr, nullptr);
  std::vector<std::unique_ptr<TViewPage>> pages;
  for (INT index : {5, 0, 1}) {
    pages.push_back(std::make_unique<TViewPage>(window));
    pages.back()->Index = index;
  }
  TROShellPages list;
  loadViews(window, nullptr, &list);
  INT count = 0;
  list.GetCount(&count);
  EXPECT_EQ(count, 6);
  for (INT i = 0; i < count; ++i) {
    IShellBaseCtrl* item = nullptr;
    EXPECT_EQ(list.GetItem(i, &item), S_OK);
    EXPECT_EQ(item == nullptr, i >= 2 && i <= 4) << i;
  }
  pages.clear();
  DestroyWindow(window);
}

}  // namespace
}  // namespace shell
