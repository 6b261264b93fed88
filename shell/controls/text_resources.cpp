#include "shell/controls/text_resources.h"

namespace shell {

TStringHash::TStringHash(size_t buckets) : m_buckets(buckets == 0 ? 1 : buckets) {}

size_t TStringHash::bucketOf(std::u16string_view key) const {
  uint32_t h = 0;
  for (char16_t c : key) {
    for (uint32_t b : {static_cast<uint32_t>(c & 0xFF), static_cast<uint32_t>(c >> 8)}) h = ((h << 2) | (h >> 30)) ^ b;
  }
  return h % m_buckets.size();
}

void TStringHash::Add(std::u16string_view key, int32_t value) {
  auto& head = m_buckets[bucketOf(key)];
  auto item = std::make_unique<Item>(Item{std::u16string(key), value, std::move(head)});
  head = std::move(item);
}

int32_t TStringHash::ValueOf(std::u16string_view key) const {
  for (const Item* item = m_buckets[bucketOf(key)].get(); item; item = item->next.get())
    if (item->key == key) return item->value;
  return -1;
}

void TStringHash::Clear() {
  for (auto& bucket : m_buckets) {
    // Unlink iteratively so a long chain does not recurse in destructors.
    while (bucket) bucket = std::move(bucket->next);
  }
}

int THashedStringList::Add(std::u16string text) {
  m_strings.push_back(std::move(text));
  changed();
  return Count() - 1;
}

void THashedStringList::Insert(int index, std::u16string text) {
  m_strings.insert(m_strings.begin() + index, std::move(text));
  changed();
}

void THashedStringList::Delete(int index) {
  m_strings.erase(m_strings.begin() + index);
  changed();
}

void THashedStringList::Clear() {
  m_strings.clear();
  changed();
}

void THashedStringList::SetString(int index, std::u16string text) {
  m_strings[static_cast<size_t>(index)] = std::move(text);
  changed();
}

std::u16string THashedStringList::key(std::u16string_view text) const {
  std::u16string k(text);
  if (!CaseSensitive)
    for (char16_t& c : k)
      if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 0x20);
  return k;
}

int THashedStringList::IndexOf(std::u16string_view text) const {
  if (!m_valueValid) {
    m_valueHash.Clear();
    // Added from the end so that the first of equal strings is the newest
    // item of its chain and answers the look-up.
    for (int i = Count() - 1; i >= 0; --i) m_valueHash.Add(key(m_strings[static_cast<size_t>(i)]), i);
    m_valueValid = true;
  }
  return m_valueHash.ValueOf(key(text));
}

int THashedStringList::IndexOfName(std::u16string_view name) const {
  if (!m_nameValid) {
    m_nameHash.Clear();
    for (int i = Count() - 1; i >= 0; --i) {
      const std::u16string& s = m_strings[static_cast<size_t>(i)];
      size_t eq = s.find(u'=');
      if (eq != std::u16string::npos) m_nameHash.Add(key(std::u16string_view(s).substr(0, eq)), i);
    }
    m_nameValid = true;
  }
  return m_nameHash.ValueOf(key(name));
}

bool TResourceStringList::LoadFromResourceName(std::u16string_view name) {
  m_lines.clear();
  std::string_view text = BuiltInTextResource(name);
  if (text.empty()) return false;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    m_lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return true;
}

}  // namespace shell
