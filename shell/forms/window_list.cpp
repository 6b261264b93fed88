#include "shell/forms/window_list.h"

#include <algorithm>

#include "platform/com/bstr.h"
#include "shell/controls/name_match.h"

namespace shell {
HRESULT TROShellWindows::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid == IID_IUnknown || iid == IID__ShellWindowMgr) {
    *object = static_cast<_ShellWindowMgr*>(this);
  } else if (iid == IID_IROShellWindows) {
    *object = static_cast<IROShellWindows*>(this);
  } else {
    return E_NOINTERFACE;
  }
  return S_OK;
}

INT TROShellWindows::indexOfLocked(IShellWindow* window) const {
  const auto it = std::find(m_windows.begin(), m_windows.end(), window);
  return it == m_windows.end() ? -1 : static_cast<INT>(it - m_windows.begin());
}

HRESULT TROShellWindows::AddWindow(IShellWindow* window) {
  if (!window) return E_INVALIDARG;
  std::lock_guard<std::mutex> guard(m_lock);
  m_windows.push_back(window);
  if (!m_active) m_active = window;
  return S_OK;
}

HRESULT TROShellWindows::RemoveWindow(IShellWindow* window) {
  std::lock_guard<std::mutex> guard(m_lock);
  const INT index = indexOfLocked(window);
  if (index >= 0) m_windows.erase(m_windows.begin() + index);
  if (m_active == window) m_active = nullptr;
  return S_OK;
}

HRESULT TROShellWindows::SetActiveWindow(IShellWindow* window) {
  std::lock_guard<std::mutex> guard(m_lock);
  const INT index = indexOfLocked(window);
  if (index < 0) return E_INVALIDARG;
  m_windows.erase(m_windows.begin() + index);
  m_windows.push_back(window);
  m_active = window;
  return S_OK;
}

HRESULT TROShellWindows::IsActiveWindow(IShellWindow* window, VARIANT_BOOL* active) {
  if (!active) return E_POINTER;
  std::lock_guard<std::mutex> guard(m_lock);
  *active = window && window == m_active ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT TROShellWindows::GetCount(INT* count) {
  if (!count) return E_POINTER;
  std::lock_guard<std::mutex> guard(m_lock);
  *count = static_cast<INT>(m_windows.size());
  return S_OK;
}

HRESULT TROShellWindows::GetItem(INT index, IShellWindow** window) {
  if (!window) return E_POINTER;
  *window = nullptr;
  std::lock_guard<std::mutex> guard(m_lock);
  if (index < 0 || index >= static_cast<INT>(m_windows.size())) return E_UNEXPECTED;
  *window = m_windows[index];
  (*window)->AddRef();
  return S_OK;
}

HRESULT TROShellWindows::GetActiveWindow(IShellWindow** window) {
  if (!window) return E_POINTER;
  std::lock_guard<std::mutex> guard(m_lock);
  *window = m_active;
  if (m_active) m_active->AddRef();
  return S_OK;
}

INT TROShellWindows::IndexOf(IShellWindow* window) {
  std::lock_guard<std::mutex> guard(m_lock);
  return indexOfLocked(window);
}

INT TROShellWindows::IndexOfName(const OLECHAR* name) {
  const std::u16string_view wanted = name ? std::u16string_view(name) : std::u16string_view();
  for (IShellWindow* window : snapshot()) {
    BSTR text = nullptr;
    if (FAILED(window->GetName(&text))) continue;
    const bool same = sameNameIgnoringCase(std::u16string_view(text ? text : u"", SysStringLen(text)), wanted);
    SysFreeString(text);
    if (same) return IndexOf(window);
  }
  return -1;
}

std::vector<IShellWindow*> TROShellWindows::snapshot() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_windows;
}

}  // namespace shell
