#include "writer/ui/string_list.h"

#include <string_view>

namespace {

std::u16string_view zeroEnded(LPCWSTR text) {
  return text ? std::u16string_view(text) : std::u16string_view();
}

std::u16string_view bstrText(BSTR text) {
  return text ? std::u16string_view(text, SysStringLen(text)) : std::u16string_view();
}

HRESULT copyOut(std::u16string_view text, BSTR* out) {
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

bool inRange(LONG index, std::size_t count) { return index >= 0 && static_cast<std::size_t>(index) < count; }

template <typename Interface>
HRESULT answerInterface(Interface* self, REFIID iid, const IID& own, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == own) {
    *object = self;
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

}  // namespace

// StringList ----------------------------------------------------------------

HRESULT StringList::QueryInterface(REFIID iid, void** object) {
  return answerInterface(static_cast<IROStrings*>(this), iid, IID_IROStrings, object);
}

HRESULT StringList::GetCount(LONG* count) {
  if (!count) return E_POINTER;
  *count = static_cast<LONG>(m_items.size());
  return S_OK;
}

HRESULT StringList::GetItem(LONG index, BSTR* item) {
  if (!item) return E_POINTER;
  *item = nullptr;
  if (!inRange(index, m_items.size())) return kStringIndexOutOfRange;
  return copyOut(m_items[index], item);
}

LONG StringList::IndexOf(BSTR text, LONG start) {
  if (start < 0) return -1;
  const std::u16string_view wanted = bstrText(text);
  for (std::size_t i = start; i < m_items.size(); ++i)
    if (m_items[i] == wanted) return static_cast<LONG>(i);
  return -1;
}

HRESULT StringList::GetText(BSTR* text) {
  if (!text) return E_POINTER;
  *text = nullptr;
  std::u16string all;
  for (const auto& item : m_items) {
    all += item;
    all += u"\r\n";
  }
  return copyOut(all, text);
}

HRESULT StringList::Add(LPCWSTR text) {
  try {
    m_items.emplace_back(zeroEnded(text));
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

// StringMap -----------------------------------------------------------------

HRESULT StringMap::QueryInterface(REFIID iid, void** object) {
  if (object && iid == IID_IROStrings) {
    *object = static_cast<IROStrings*>(this);
    return S_OK;
  }
  return answerInterface(static_cast<IROStringsMap*>(this), iid, IID_IROStringsMap, object);
}

HRESULT StringMap::GetCount(LONG* count) {
  if (!count) return E_POINTER;
  *count = static_cast<LONG>(m_pairs.size());
  return S_OK;
}

std::u16string StringMap::itemText(std::size_t index) const {
  return m_pairs[index].first + u"=" + m_pairs[index].second;
}

HRESULT StringMap::GetItem(LONG index, BSTR* item) {
  if (!item) return E_POINTER;
  *item = nullptr;
  if (!inRange(index, m_pairs.size())) return kStringIndexOutOfRange;
  return copyOut(itemText(index), item);
}

LONG StringMap::IndexOf(BSTR text, LONG start) {
  if (start < 0) return -1;
  const std::u16string_view wanted = bstrText(text);
  for (std::size_t i = start; i < m_pairs.size(); ++i)
    if (itemText(i) == wanted) return static_cast<LONG>(i);
  return -1;
}

HRESULT StringMap::GetText(BSTR* text) {
  if (!text) return E_POINTER;
  *text = nullptr;
  std::u16string all;
  for (std::size_t i = 0; i < m_pairs.size(); ++i) {
    all += itemText(i);
    all += u"\r\n";
  }
  return copyOut(all, text);
}

HRESULT StringMap::GetName(LONG index, BSTR* name) {
  if (!name) return E_POINTER;
  *name = nullptr;
  if (!inRange(index, m_pairs.size())) return kStringIndexOutOfRange;
  return copyOut(m_pairs[index].first, name);
}

HRESULT StringMap::GetValueFromIndex(LONG index, BSTR* value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  if (!inRange(index, m_pairs.size())) return kStringIndexOutOfRange;
  return copyOut(m_pairs[index].second, value);
}

HRESULT StringMap::GetValue(BSTR name, BSTR* value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  const LONG index = IndexOfName(name);
  if (index < 0) return E_FAIL;
  return copyOut(m_pairs[index].second, value);
}

LONG StringMap::IndexOfName(BSTR name) {
  const std::u16string_view wanted = bstrText(name);
  for (std::size_t i = 0; i < m_pairs.size(); ++i)
    if (m_pairs[i].first == wanted) return static_cast<LONG>(i);
  return -1;
}

void StringMap::AddText(LPCWSTR name, LPCWSTR value) { m_pairs.emplace_back(zeroEnded(name), zeroEnded(value)); }

void StringMap::AddFlag(LPCWSTR name, LONG flag) { AddText(name, flag ? u"True" : u"False"); }
