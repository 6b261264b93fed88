#include "shell/views/view_lists.h"

#include <algorithm>

#include "platform/com/bstr.h"
#include "shell/controls/name_match.h"

namespace shell {
HRESULT TROShellViewItems::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid != IID_IUnknown && iid != m_iid) return E_NOINTERFACE;
  *object = static_cast<IROShellViewItems*>(this);
  return S_OK;
}

HRESULT TROShellViewItems::GetCount(INT* count) {
  if (!count) return E_POINTER;
  std::lock_guard<std::mutex> guard(m_lock);
  *count = static_cast<INT>(m_items.size());
  return S_OK;
}

HRESULT TROShellViewItems::GetItem(INT index, IShellBaseCtrl** item) {
  if (!item) return E_POINTER;
  *item = nullptr;
  std::lock_guard<std::mutex> guard(m_lock);
  if (index < 0 || index >= static_cast<INT>(m_items.size())) return E_UNEXPECTED;
  *item = m_items[index];
  return S_OK;
}

HRESULT TROShellViewItems::GetActive(IShellBaseCtrl** item) {
  if (!item) return E_POINTER;
  *item = nullptr;
  std::lock_guard<std::mutex> guard(m_lock);
  for (IShellBaseCtrl* candidate : m_items) {
    VARIANT_BOOL active = VARIANT_FALSE;
    if (candidate && SUCCEEDED(candidate->GetActive(&active)) && active != VARIANT_FALSE) {
      m_lastActive = candidate;
      break;
    }
  }
  *item = m_lastActive;
  return S_OK;
}

INT TROShellViewItems::IndexOf(IShellBaseCtrl* item) {
  std::lock_guard<std::mutex> guard(m_lock);
  const auto it = std::find(m_items.begin(), m_items.end(), item);
  return it == m_items.end() || !item ? -1 : static_cast<INT>(it - m_items.begin());
}

INT TROShellViewItems::IndexOfName(const OLECHAR* name) {
  const std::u16string_view wanted = name ? std::u16string_view(name) : std::u16string_view();
  std::lock_guard<std::mutex> guard(m_lock);
  for (size_t i = 0; i < m_items.size(); ++i) {
    if (!m_items[i]) continue;
    BSTR text = nullptr;
    if (FAILED(m_items[i]->GetName(&text))) continue;
    const bool same = sameNameIgnoringCase(std::u16string_view(text ? text : u"", SysStringLen(text)), wanted);
    SysFreeString(text);
    if (same) return static_cast<INT>(i);
  }
  return -1;
}

void TROShellViews::add(IShellBaseCtrl* view) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_items.push_back(view);
}

void TROShellPages::place(IShellBaseCtrl* page, INT index) {
  if (index < 0) return;
  std::lock_guard<std::mutex> guard(m_lock);
  if (static_cast<size_t>(index) >= m_items.size()) m_items.resize(index + 1, nullptr);
  m_items[index] = page;
}

}  // namespace shell
