#pragma once

// View pages and page containers, and the rules by which a form finds its
// active view. Views (TShellControl), pages (TViewPage) and containers
// (TViewContainer) are child windows of their form; each is found from its
// window through ViewNode::of, and the rules walk the window tree.
//
// Activation rules:
//   1. A page is active when its own flag is set, it is visible, and the
//      nearest page above it is active (the form counts as active).
//   2. A view is active when its own flag is set and it lies on no page, or
//      its nearest page is active and is that page's Default.
//   3. Making a view active (unless NoFocus) clears Default of the pages
//      nested in its page when that page is NoActive, clears Default of its
//      page and every page above, clears Active of the other views on its
//      page (not inside containers), makes its page Default, and activates
//      the first page met walking up from the view.
//   4. Activating a page selects it in its container and activates the
//      nearest page above the container.
//   5. A page that receives the focus passes it to its first Active view
//      (child order, not inside nested containers).
// While a node is loading (until the form calls loadViews) rules 3 and 4
// only store flags, and NoFocus / NoActive may be set; later settings of
// those two are ignored.

#include <functional>
#include <string>
#include <vector>

#include "include/shell/view_host.h"

namespace shell {

class TViewPage;
class TViewContainer;
class TShellControl;

class ViewNode {
 public:
  enum class Kind { View, Page, Container };
  virtual ~ViewNode();
  virtual Kind nodeKind() const = 0;
  HWND nodeWindow() const { return m_nodeWindow; }
  bool loading() const { return m_loading; }
  // The form has finished loading this node.
  virtual void Loaded() { m_loading = false; }

  // The node whose window this is, or null.
  static ViewNode* of(HWND window);

 protected:
  void bindNode(HWND window);
  void unbindNode();
  bool m_loading = true;

 private:
  HWND m_nodeWindow = nullptr;
};

// The nearest page above a window (not the window itself), or null.
TViewPage* nearestViewPage(HWND window);
// Every node under `root` in child order; `into` decides whether to look
// inside a node that was met (its own children).
void forEachViewNode(HWND root, const std::function<bool(ViewNode&)>& into,
                     const std::function<void(ViewNode&)>& visit);

class TViewPage final : public ViewNode, public IShellViewPage {
 public:
  // A hidden page filling `parent`; a container parent takes it into its
  // page list.
  explicit TViewPage(HWND parent, std::u16string caption = u"");
  ~TViewPage() override;
  TViewPage(const TViewPage&) = delete;
  TViewPage& operator=(const TViewPage&) = delete;
  Kind nodeKind() const override { return Kind::Page; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(-1); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(-1); }
  HWND STDMETHODCALLTYPE GetHandle() override { return nodeWindow(); }
  HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE GetActive(VARIANT_BOOL* active) override;
  HRESULT STDMETHODCALLTYPE GetUserData(INT_PTR* data) override;
  HRESULT STDMETHODCALLTYPE SetUserData(INT_PTR data) override;
  HRESULT STDMETHODCALLTYPE Activate() override;
  INT STDMETHODCALLTYPE GetIndex() override { return Index; }

  // Rule 1.
  bool isActive() const;
  bool activeFlag() const { return m_active; }
  void setActiveFlag(bool active) { m_active = active; }
  // Rule 4.
  void makeActive();
  TViewContainer* container() const { return m_container; }

  std::u16string Caption;
  INT Index = 0;
  bool Default = false;
  bool noActive() const { return m_noActive; }
  // Only while loading.
  void setNoActive(bool value);

 private:
  static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  friend class TViewContainer;

  TViewContainer* m_container = nullptr;
  bool m_active = false;
  bool m_noActive = false;
  INT_PTR m_userData = 0;
};

class TViewContainer final : public ViewNode {
 public:
  // A 150 by 150 container on `parent`.
  explicit TViewContainer(HWND parent);
  ~TViewContainer() override;
  TViewContainer(const TViewContainer&) = delete;
  TViewContainer& operator=(const TViewContainer&) = delete;
  Kind nodeKind() const override { return Kind::Container; }
  void Loaded() override;

  const std::vector<TViewPage*>& pages() const { return m_pages; }
  int PageIndex() const { return m_pageIndex; }
  void SetPageIndex(int index);
  int indexOf(const TViewPage* page) const;
  // The current page's caption ('' for none); setting selects the first page
  // with exactly that caption, or nothing.
  std::u16string ActivePage() const;
  void SetActivePage(std::u16string_view caption);
  // Selects the page that holds `control` when it is one of ours; false
  // otherwise.
  bool showControl(HWND control);

  std::function<void()> OnPageChanged;

 private:
  friend class TViewPage;
  static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void addPage(TViewPage* page) { m_pages.push_back(page); }
  void removePage(TViewPage* page);
  void fillWithPage(TViewPage* page);

  std::vector<TViewPage*> m_pages;
  int m_pageIndex = -1;
};

class TROShellViews;
class TROShellPages;

// The form has loaded: every node under it that is still loading leaves
// that state (the containers show their current page) and the lists, when
// given, collect the views and pages in child order. A shell form does this
// without lists after its creation handler; a form that keeps lists calls
// it with them from that handler.
void loadViews(HWND form, TROShellViews* views, TROShellPages* pages);

}  // namespace shell
