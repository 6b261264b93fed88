#include "shell/views/view_pages.h"

#include <algorithm>

#include "platform/user/input.h"
#include "platform/user/messages.h"
#include "shell/views/interface_helpers.h"
#include "shell/views/shell_control.h"
#include "shell/views/view_lists.h"

namespace shell {
namespace {

constexpr const char16_t* kNodeProperty = u"ShellViewNode";
constexpr const char16_t* kPageClass = u"TViewPage";
constexpr const char16_t* kContainerClass = u"TViewContainer";

bool styleVisible(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0; }

void registerClass(const char16_t* name, WNDPROC procedure) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.lpszClassName = name;
  RegisterClassW(&windowClass);
}

void fillParent(HWND window) {
  RECT client{};
  GetClientRect(GetParent(window), &client);
  SetWindowPos(window, nullptr, 0, 0, client.right - client.left, client.bottom - client.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// Clears Default of the pages nested in `page` (not looking into them).
void clearNestedDefaults(TViewPage& page) {
  forEachViewNode(
      page.nodeWindow(), [](ViewNode& node) { return node.nodeKind() != ViewNode::Kind::Page; },
      [](ViewNode& node) {
        if (node.nodeKind() == ViewNode::Kind::Page) static_cast<TViewPage&>(node).Default = false;
      });
}

}  // namespace

// ---- nodes ----

ViewNode::~ViewNode() { unbindNode(); }

void ViewNode::bindNode(HWND window) {
  m_nodeWindow = window;
  SetPropW(window, kNodeProperty, reinterpret_cast<HANDLE>(this));
}

void ViewNode::unbindNode() {
  if (m_nodeWindow && IsWindow(m_nodeWindow)) RemovePropW(m_nodeWindow, kNodeProperty);
  m_nodeWindow = nullptr;
}

ViewNode* ViewNode::of(HWND window) {
  return window ? reinterpret_cast<ViewNode*>(GetPropW(window, kNodeProperty)) : nullptr;
}

TViewPage* nearestViewPage(HWND window) {
  for (HWND above = window ? GetParent(window) : nullptr; above; above = GetParent(above)) {
    ViewNode* node = ViewNode::of(above);
    if (node && node->nodeKind() == ViewNode::Kind::Page) return static_cast<TViewPage*>(node);
  }
  return nullptr;
}

void forEachViewNode(HWND root, const std::function<bool(ViewNode&)>& into,
                     const std::function<void(ViewNode&)>& visit) {
  for (HWND child = GetWindow(root, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    ViewNode* node = ViewNode::of(child);
    if (node) visit(*node);
    if (!node || into(*node)) forEachViewNode(child, into, visit);
  }
}

// ---- TViewPage ----

TViewPage::TViewPage(HWND parent, std::u16string caption) : Caption(std::move(caption)) {
  registerClass(kPageClass, windowProcedure);
  const HWND window = CreateWindowExW(0, kPageClass, u"", WS_CHILD | WS_CLIPCHILDREN, 0, 0, 150, 150, parent,
                                      nullptr, nullptr, nullptr);
  bindNode(window);
  if (parent) fillParent(window);
  ViewNode* owner = ViewNode::of(parent);
  if (owner && owner->nodeKind() == Kind::Container) {
    m_container = static_cast<TViewContainer*>(owner);
    m_container->addPage(this);
  }
}

TViewPage::~TViewPage() {
  if (m_container) m_container->removePage(this);
  const HWND window = nodeWindow();
  unbindNode();
  if (window && IsWindow(window)) DestroyWindow(window);
}

HRESULT TViewPage::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid != IID_IUnknown && iid != IID_IShellViewPage && iid != IID_IShellBaseCtrl) return E_NOINTERFACE;
  *object = static_cast<IShellViewPage*>(this);
  return S_OK;
}

HRESULT TViewPage::GetName(BSTR* name) {
  if (!name) return E_POINTER;
  *name = SysAllocStringLen(Caption.data(), static_cast<UINT>(Caption.size()));
  return *name ? S_OK : E_UNEXPECTED;
}

HRESULT TViewPage::GetActive(VARIANT_BOOL* active) {
  return readBool(!m_noActive && isActive(), active);
}

HRESULT TViewPage::GetUserData(INT_PTR* data) { return readValue(m_userData, data); }

HRESULT TViewPage::SetUserData(INT_PTR data) {
  m_userData = data;
  return S_OK;
}

HRESULT TViewPage::Activate() {
  try {
    makeActive();
    return S_OK;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

bool TViewPage::isActive() const {
  if (!m_active || !styleVisible(nodeWindow())) return false;
  TViewPage* above = nearestViewPage(nodeWindow());
  return !above || above->isActive();
}

void TViewPage::makeActive() {
  if (m_active) return;
  m_active = true;
  if (m_loading) return;
  if (m_container) {
    m_container->SetPageIndex(m_container->indexOf(this));
    if (TViewPage* above = nearestViewPage(m_container->nodeWindow())) above->makeActive();
  } else if (TViewPage* above = nearestViewPage(nodeWindow())) {
    above->makeActive();
  }
}

void TViewPage::setNoActive(bool value) {
  if (m_loading) m_noActive = value;
}

LRESULT CALLBACK TViewPage::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ViewNode* node = ViewNode::of(window);
  if (!node || node->nodeKind() != Kind::Page) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_SETFOCUS: {
      // Rule 5: the focus goes on to the page's first active view.
      if (!IsWindowVisible(GetAncestor(window, GA_ROOT))) return 0;
      TShellControl* first = nullptr;
      forEachViewNode(
          window, [](ViewNode& n) { return n.nodeKind() != Kind::Container; },
          [&](ViewNode& n) {
            if (!first && n.nodeKind() == Kind::View && static_cast<TShellControl&>(n).activeFlag()) {
              first = static_cast<TShellControl*>(&n);
            }
          });
      if (first) SetFocus(first->handle());
      return 0;
    }
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

// ---- TViewContainer ----

TViewContainer::TViewContainer(HWND parent) {
  registerClass(kContainerClass, windowProcedure);
  const HWND window = CreateWindowExW(0, kContainerClass, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 150,
                                      150, parent, nullptr, nullptr, nullptr);
  bindNode(window);
}

TViewContainer::~TViewContainer() {
  for (TViewPage* page : m_pages) page->m_container = nullptr;
  const HWND window = nodeWindow();
  unbindNode();
  if (window && IsWindow(window)) DestroyWindow(window);
}

void TViewContainer::removePage(TViewPage* page) {
  const int index = indexOf(page);
  if (index < 0) return;
  m_pages.erase(m_pages.begin() + index);
  if (m_pageIndex == index) {
    m_pageIndex = -1;
  } else if (m_pageIndex > index) {
    --m_pageIndex;
  }
}

int TViewContainer::indexOf(const TViewPage* page) const {
  const auto it = std::find(m_pages.begin(), m_pages.end(), page);
  return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

void TViewContainer::fillWithPage(TViewPage* page) {
  fillParent(page->nodeWindow());
  ShowWindow(page->nodeWindow(), SW_SHOW);
}

void TViewContainer::SetPageIndex(int index) {
  if (m_loading) {
    m_pageIndex = index;
    return;
  }
  if (index == m_pageIndex) return;
  const bool valid = index >= 0 && index < static_cast<int>(m_pages.size());
  bool takeDefault = false;
  if (m_pageIndex >= 0 && m_pageIndex < static_cast<int>(m_pages.size())) {
    TViewPage* old = m_pages[m_pageIndex];
    takeDefault = old->Default || old->noActive();
    old->setActiveFlag(false);
    ShowWindow(old->nodeWindow(), SW_HIDE);
    clearNestedDefaults(*old);
  }
  m_pageIndex = index;
  if (valid) {
    TViewPage* page = m_pages[index];
    fillWithPage(page);
    page->makeActive();
    if (takeDefault) {
      page->Default = true;
      SetFocus(page->nodeWindow());
    }
  }
  if (OnPageChanged) OnPageChanged();
}

void TViewContainer::Loaded() {
  ViewNode::Loaded();
  if (m_pageIndex == -1) m_pageIndex = 0;
  for (TViewPage* page : m_pages) ShowWindow(page->nodeWindow(), SW_HIDE);
  if (m_pageIndex >= 0 && m_pageIndex < static_cast<int>(m_pages.size())) fillWithPage(m_pages[m_pageIndex]);
}

std::u16string TViewContainer::ActivePage() const {
  if (m_pageIndex < 0 || m_pageIndex >= static_cast<int>(m_pages.size())) return {};
  return m_pages[m_pageIndex]->Caption;
}

void TViewContainer::SetActivePage(std::u16string_view caption) {
  for (size_t i = 0; i < m_pages.size(); ++i) {
    if (m_pages[i]->Caption == caption) {
      SetPageIndex(static_cast<int>(i));
      return;
    }
  }
}

bool TViewContainer::showControl(HWND control) {
  TViewPage* page = ViewNode::of(control) && ViewNode::of(control)->nodeKind() == Kind::Page
                        ? static_cast<TViewPage*>(ViewNode::of(control))
                        : nearestViewPage(control);
  const int index = page ? indexOf(page) : -1;
  if (index < 0) return false;
  SetPageIndex(index);
  return true;
}

LRESULT CALLBACK TViewContainer::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ViewNode* node = ViewNode::of(window);
  if (node && node->nodeKind() == Kind::Container && message == WM_SIZE) {
    auto* container = static_cast<TViewContainer*>(node);
    const int index = container->m_pageIndex;
    if (index >= 0 && index < static_cast<int>(container->m_pages.size())) {
      fillParent(container->m_pages[index]->nodeWindow());
    }
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// ---- loading ----

void loadViews(HWND form, TROShellViews* views, TROShellPages* pages) {
  std::vector<ViewNode*> nodes;
  forEachViewNode(
      form, [](ViewNode&) { return true; }, [&](ViewNode& node) { nodes.push_back(&node); });
  for (ViewNode* node : nodes) {
    if (node->loading()) node->Loaded();
  }
  for (ViewNode* node : nodes) {
    if (node->nodeKind() == ViewNode::Kind::View && views) {
      views->add(static_cast<IShellControlHost*>(static_cast<TShellControl*>(node)));
    } else if (node->nodeKind() == ViewNode::Kind::Page && pages) {
      auto* page = static_cast<TViewPage*>(node);
      pages->place(static_cast<IShellViewPage*>(page), page->Index);
    }
  }
}

}  // namespace shell
