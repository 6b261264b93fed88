#include "shell/app/string_list.h"

#include <algorithm>
#include <cwctype>
#include <fstream>
#include <iterator>

#include "platform/base/codepage.h"

namespace shell {
namespace {

[[noreturn]] void listError(const char* format, int value) {
  char text[96];
  snprintf(text, sizeof text, format, value);
  throw EStringListError(text);
}

char16_t foldCase(char16_t c) {
  if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
  if (c >= 0xD800 && c <= 0xDFFF) return c;
  return static_cast<char16_t>(std::towlower(static_cast<wint_t>(c)));
}

std::u16string_view bstrView(BSTR text) {
  return text ? std::u16string_view(text, SysStringLen(text)) : std::u16string_view();
}

BSTR allocBstr(std::u16string_view text) {
  return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

}  // namespace

int growDelta(int capacity) {
  if (capacity > 64) return capacity / 4;
  if (capacity > 8) return 16;
  return 4;
}

// TStringListW ---------------------------------------------------------------

void TStringListW::checkIndex(int index) const {
  if (index < 0 || index >= Count()) listError("List index out of bounds (%d)", index);
}

void TStringListW::changing() {
  if (m_updateCount == 0 && OnChanging) OnChanging(*this);
}

void TStringListW::changed() {
  if (m_updateCount == 0 && OnChange) OnChange(*this);
}

void TStringListW::BeginUpdate() {
  if (m_updateCount++ == 0 && OnChanging) OnChanging(*this);
}

void TStringListW::EndUpdate() {
  if (m_updateCount > 0 && --m_updateCount == 0 && OnChange) OnChange(*this);
}

const std::u16string& TStringListW::Get(int index) const {
  checkIndex(index);
  return m_items[index].text;
}

intptr_t TStringListW::GetObject(int index) const {
  checkIndex(index);
  return m_items[index].object;
}

void TStringListW::Put(int index, std::u16string_view text) {
  if (m_sorted) throw EStringListError("Operation not allowed on sorted list");
  checkIndex(index);
  changing();
  m_items[index].text.assign(text);
  changed();
}

void TStringListW::PutObject(int index, intptr_t value) {
  checkIndex(index);
  changing();
  m_items[index].object = value;
  changed();
}

int TStringListW::CompareStrings(std::u16string_view a, std::u16string_view b) const {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    char16_t x = a[i], y = b[i];
    if (!m_caseSensitive) {
      x = foldCase(x);
      y = foldCase(y);
    }
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool TStringListW::find(std::u16string_view text, int* index) const {
  int low = 0, high = Count() - 1;
  bool found = false;
  while (low <= high) {
    const int middle = (low + high) / 2;
    const int c = CompareStrings(m_items[middle].text, text);
    if (c < 0) {
      low = middle + 1;
    } else {
      high = middle - 1;
      if (c == 0) {
        found = true;
        if (m_duplicates != Duplicates::Accept) low = middle;
      }
    }
  }
  *index = low;
  return found;
}

void TStringListW::insertItem(int index, std::u16string_view text, intptr_t value) {
  changing();
  if (m_items.size() == m_items.capacity()) {
    const int capacity = static_cast<int>(m_items.capacity());
    m_items.reserve(capacity + growDelta(capacity));
  }
  m_items.insert(m_items.begin() + index, Item{std::u16string(text), value});
  changed();
}

int TStringListW::AddObject(std::u16string_view text, intptr_t value) {
  int index = Count();
  if (m_sorted && find(text, &index)) {
    if (m_duplicates == Duplicates::Ignore) return index;
    if (m_duplicates == Duplicates::Error) throw EStringListError("String list does not allow duplicates");
  }
  insertItem(index, text, value);
  return index;
}

void TStringListW::InsertObject(int index, std::u16string_view text, intptr_t value) {
  if (m_sorted) throw EStringListError("Operation not allowed on sorted list");
  if (index < 0 || index > Count()) listError("List index out of bounds (%d)", index);
  insertItem(index, text, value);
}

void TStringListW::Delete(int index) {
  checkIndex(index);
  changing();
  m_items.erase(m_items.begin() + index);
  changed();
}

void TStringListW::Clear() {
  if (m_items.empty()) return;
  changing();
  m_items.clear();
  changed();
}

void TStringListW::Exchange(int index1, int index2) {
  checkIndex(index1);
  checkIndex(index2);
  changing();
  std::swap(m_items[index1], m_items[index2]);
  changed();
}

void TStringListW::Move(int from, int to) {
  if (from == to) return;
  BeginUpdate();
  try {
    Item item = m_items.at(static_cast<size_t>(from));
    Delete(from);
    InsertObject(to, item.text, item.object);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

int TStringListW::IndexOf(std::u16string_view text) const {
  if (m_sorted) {
    int index;
    return find(text, &index) ? index : -1;
  }
  for (int i = 0; i < Count(); ++i) {
    if (CompareStrings(m_items[i].text, text) == 0) return i;
  }
  return -1;
}

int TStringListW::IndexOfName(std::u16string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    const std::u16string& text = m_items[i].text;
    const size_t separator = text.find(m_separator);
    if (separator != std::u16string::npos &&
        CompareStrings(std::u16string_view(text).substr(0, separator), name) == 0) {
      return i;
    }
  }
  return -1;
}

int TStringListW::IndexOfObject(intptr_t value) const {
  for (int i = 0; i < Count(); ++i) {
    if (m_items[i].object == value) return i;
  }
  return -1;
}

void TStringListW::AddStrings(const TStringListW& source) {
  BeginUpdate();
  for (const Item& item : source.m_items) AddObject(item.text, item.object);
  EndUpdate();
}

void TStringListW::Assign(const TStringListW& source) {
  if (&source == this) return;
  BeginUpdate();
  Clear();
  m_separator = source.m_separator;
  AddStrings(source);
  EndUpdate();
}

bool TStringListW::Equals(const TStringListW& other) const {
  if (Count() != other.Count()) return false;
  for (int i = 0; i < Count(); ++i) {
    if (m_items[i].text != other.m_items[i].text) return false;
  }
  return true;
}

std::u16string TStringListW::GetText() const {
  std::u16string text;
  for (const Item& item : m_items) {
    text += item.text;
    text += u"\r\n";
  }
  return text;
}

void TStringListW::SetText(std::u16string_view text) {
  BeginUpdate();
  Clear();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string_view::npos) end = text.size();
    Add(text.substr(start, end - start));
    if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ++end;
    start = end + 1;
  }
  EndUpdate();
}

void TStringListW::LoadFromStream(std::string_view bytes) {
  std::u16string text(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                    (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
  }
  SetText(text);
}

std::string TStringListW::SaveToStream() const {
  const std::u16string text = GetText();
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

bool TStringListW::LoadFromFile(const std::string& utf8Path) {
  std::ifstream in(utf8Path, std::ios::binary);
  if (!in) return false;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LoadFromStream(bytes);
  return true;
}

bool TStringListW::SaveToFile(const std::string& utf8Path) const {
  std::ofstream out(utf8Path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const std::string bytes = SaveToStream();
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::u16string TStringListW::Names(int index) const {
  const std::u16string& text = Get(index);
  const size_t separator = text.find(m_separator);
  return separator == std::u16string::npos ? std::u16string() : text.substr(0, separator);
}

std::u16string TStringListW::Values(std::u16string_view name) const {
  const int index = IndexOfName(name);
  if (index < 0) return {};
  const std::u16string& text = m_items[index].text;
  return text.substr(std::min(text.size(), name.size() + 1));
}

void TStringListW::SetValue(std::u16string_view name, std::u16string_view value) {
  const int index = IndexOfName(name);
  if (value.empty()) {
    if (index >= 0) Delete(index);
    return;
  }
  std::u16string item(name);
  item += m_separator;
  item += value;
  if (index < 0) {
    Add(item);
  } else if (m_sorted) {
    Delete(index);
    Add(item);
  } else {
    Put(index, item);
  }
}

std::u16string TStringListW::ValueFromIndex(int index) const {
  const std::u16string& text = Get(index);
  const size_t separator = text.find(m_separator);
  return separator == std::u16string::npos ? std::u16string() : text.substr(separator + 1);
}

void TStringListW::SetSorted(bool sorted) {
  if (sorted == m_sorted) return;
  if (sorted) Sort();
  m_sorted = sorted;
}

void TStringListW::SetCaseSensitive(bool caseSensitive) {
  if (caseSensitive == m_caseSensitive) return;
  m_caseSensitive = caseSensitive;
  if (m_sorted) Sort();
}

void TStringListW::Sort() {
  CustomSort([](const TStringListW& list, int a, int b) {
    return list.CompareStrings(list.m_items[a].text, list.m_items[b].text);
  });
}

void TStringListW::CustomSort(const std::function<int(const TStringListW&, int, int)>& compare) {
  if (m_items.size() < 2) return;
  changing();
  // Sort an index permutation so the comparison sees the items by index.
  std::vector<int> order(m_items.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
  std::vector<Item> sorted;
  sorted.reserve(m_items.size());
  for (int i : order) sorted.push_back(std::move(m_items[i]));
  m_items.swap(sorted);
  changed();
}

// TROStringsAdapter ------------------------------------------------------------

HRESULT TROStringsAdapter::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IROStrings || iid == IID_IROStringsMap) {
    *object = static_cast<IROStringsMap*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT TROStringsAdapter::GetCount(LONG* count) {
  if (!count) return E_POINTER;
  *count = m_list.Count();
  return S_OK;
}

HRESULT TROStringsAdapter::GetItem(LONG index, BSTR* item) {
  if (!item) return E_POINTER;
  *item = nullptr;
  try {
    *item = allocBstr(m_list.Get(index));
    return S_OK;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

LONG TROStringsAdapter::IndexOf(BSTR text, LONG start) {
  const std::u16string_view wanted = bstrView(text);
  for (LONG i = std::max<LONG>(start, 0); i < m_list.Count(); ++i) {
    if (m_list.CompareStrings(m_list.Get(i), wanted) == 0) return i;
  }
  return -1;
}

HRESULT TROStringsAdapter::GetText(BSTR* text) {
  if (!text) return E_POINTER;
  *text = allocBstr(m_list.GetText());
  return S_OK;
}

HRESULT TROStringsAdapter::GetName(LONG index, BSTR* name) {
  if (!name) return E_POINTER;
  *name = nullptr;
  try {
    *name = allocBstr(m_list.Names(index));
    return S_OK;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

HRESULT TROStringsAdapter::GetValueFromIndex(LONG index, BSTR* value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  try {
    *value = allocBstr(m_list.ValueFromIndex(index));
    return S_OK;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

HRESULT TROStringsAdapter::GetValue(BSTR name, BSTR* value) {
  if (!value) return E_POINTER;
  *value = allocBstr(m_list.Values(bstrView(name)));
  return S_OK;
}

LONG TROStringsAdapter::IndexOfName(BSTR name) {
  return m_list.IndexOfName(bstrView(name));
}

// Conversions ----------------------------------------------------------------

void AssignFromROStrings(std::vector<std::string>* list, IROStrings* source) {
  if (!list || !source) return;
  list->clear();
  LONG count = 0;
  source->GetCount(&count);
  for (LONG i = 0; i < count; ++i) {
    BSTR item = nullptr;
    source->GetItem(i, &item);
    list->push_back(platform::toUtf8(bstrView(item)));
    SysFreeString(item);
  }
}

void AssignToWideStrings(TStringListW* target, const std::vector<std::string>* source) {
  if (!target || !source) return;
  target->BeginUpdate();
  target->Clear();
  for (const std::string& item : *source) target->Add(platform::fromUtf8(item));
  target->EndUpdate();
}

bool SameAsROStrings(const std::vector<std::string>* list, IROStrings* source) {
  if (!list && !source) return true;
  if (!list || !source) return false;
  LONG count = 0;
  source->GetCount(&count);
  if (count != static_cast<LONG>(list->size())) return false;
  for (LONG i = 0; i < count; ++i) {
    BSTR item = nullptr;
    source->GetItem(i, &item);
    const bool same = platform::fromUtf8((*list)[i]) == bstrView(item);
    SysFreeString(item);
    if (!same) return false;
  }
  return true;
}

// TList2 -----------------------------------------------------------------------

void TList2::checkIndex(int index) const {
  if (index < 0 || index >= Count()) listError("List index out of bounds (%d)", index);
}

void TList2::Grow() {
  SetCapacity(m_capacity + growDelta(m_capacity));
}

int TList2::Add(TPair2 pair) {
  if (Count() == m_capacity) Grow();
  m_items.push_back(pair);
  if (pair.value != 0 || pair.key != 0) Notify(pair, 0);
  return Count() - 1;
}

void TList2::Delete(int index) {
  checkIndex(index);
  const TPair2 pair = m_items[index];
  m_items.erase(m_items.begin() + index);
  if (pair.value != 0 || pair.key != 0) Notify(pair, 2);
}

int TList2::Remove(intptr_t key) {
  const int index = IndexOf(key);
  if (index >= 0) Delete(index);
  return index;
}

int TList2::IndexOf(intptr_t key) const {
  for (int i = 0; i < Count(); ++i) {
    if (m_items[i].key == key) return i;
  }
  return -1;
}

TPair2 TList2::Get(int index) const {
  checkIndex(index);
  return m_items[index];
}

void TList2::Put(int index, TPair2 pair) {
  checkIndex(index);
  const TPair2 old = m_items[index];
  m_items[index] = pair;
  if (old.value != 0 || old.key != 0) Notify(old, 2);
  if (pair.value != 0 || pair.key != 0) Notify(pair, 0);
}

void TList2::Sort(const std::function<int(const TPair2&, const TPair2&)>& compare) {
  std::sort(m_items.begin(), m_items.end(), [&](const TPair2& a, const TPair2& b) { return compare(a, b) < 0; });
}

void TList2::SetCapacity(int capacity) {
  constexpr int kMaxListSize = 0x3FFFFFF;
  if (capacity < Count() || capacity > kMaxListSize) listError("List capacity out of bounds (%d)", capacity);
  m_items.reserve(static_cast<size_t>(capacity));
  m_capacity = capacity;
}

void TList2::SetCount(int count) {
  constexpr int kMaxListSize = 0x3FFFFFF;
  if (count < 0 || count > kMaxListSize) listError("List count out of bounds (%d)", count);
  if (count > m_capacity) SetCapacity(count);
  if (count > Count()) {
    m_items.resize(static_cast<size_t>(count));
  } else {
    while (Count() > count) Delete(Count() - 1);
  }
}

void TList2::Clear() {
  m_items.clear();
  m_items.shrink_to_fit();
  m_capacity = 0;
}

}  // namespace shell
