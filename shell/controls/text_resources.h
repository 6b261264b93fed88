#pragma once

// Named text resources compiled into the shell ("UnicodeData",
// "GB2312Data"), and the string lists that load from them or that look
// strings up through hash indexes.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The built-in text resource of that name; empty when there is none.
std::string_view BuiltInTextResource(std::u16string_view name);

// A fixed array of buckets, each a chain of (key, value) items, newest
// first. h = (h rotated left by 2) xor byte, over the key's bytes; the
// bucket is h modulo the bucket count. Find answers the newest item added
// under the key, or -1.
class TStringHash {
 public:
  explicit TStringHash(size_t buckets = 256);
  void Add(std::u16string_view key, int32_t value);
  int32_t ValueOf(std::u16string_view key) const;
  void Clear();

 private:
  struct Item {
    std::u16string key;
    int32_t value;
    std::unique_ptr<Item> next;
  };
  size_t bucketOf(std::u16string_view key) const;
  std::vector<std::unique_ptr<Item>> m_buckets;
};

// A string list whose IndexOf and IndexOfName go through two hash indexes
// (whole strings; the part before the first '='), rebuilt on the first
// look-up after a change. Without CaseSensitive letters compare upper-cased.
class THashedStringList {
 public:
  bool CaseSensitive = false;

  int Count() const { return static_cast<int>(m_strings.size()); }
  const std::u16string& Strings(int index) const { return m_strings[static_cast<size_t>(index)]; }
  int Add(std::u16string text);
  void Insert(int index, std::u16string text);
  void Delete(int index);
  void Clear();
  void SetString(int index, std::u16string text);
  // The first matching index, or -1.
  int IndexOf(std::u16string_view text) const;
  int IndexOfName(std::u16string_view name) const;

 private:
  void changed() { m_valueValid = m_nameValid = false; }
  std::u16string key(std::u16string_view text) const;
  std::vector<std::u16string> m_strings;
  mutable TStringHash m_valueHash, m_nameHash;
  mutable bool m_valueValid = false, m_nameValid = false;
};

// A string list read from a named text resource, one string a line.
class TResourceStringList {
 public:
  // False (the list left empty) when there is no such resource.
  bool LoadFromResourceName(std::u16string_view name);
  const std::vector<std::string>& Lines() const { return m_lines; }

 private:
  std::vector<std::string> m_lines;
};

}  // namespace shell
