#pragma once

// The shell's wide-string collections: TStringListW (wide strings, each with
// a pointer-sized companion value, name=value access, sorting, change
// events, UTF-16 text files), TROStringsAdapter (IROStrings and
// IROStringsMap over an owned TStringListW, how the shell hands lists to a
// core), and TList2/TThreadList2 (growable lists of (value, key) pairs).
//
// Invariants:
//   1. A sorted list is in CompareStrings order at every moment; Insert and
//      Put on it raise instead of breaking the order.
//   2. OnChanging/OnChange fire around each change only while the update
//      count is 0; BeginUpdate from 0 fires OnChanging once and EndUpdate
//      back to 0 fires OnChange once.

#include <cstdint>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "include/shell/ro_strings.h"
#include "platform/com/ref_counted.h"

namespace shell {

// The list errors: "List index out of bounds (%d)" and the like.
class EStringListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class Duplicates { Ignore = 0, Accept = 1, Error = 2 };

class TStringListW {
 public:
  TStringListW() = default;
  TStringListW(const TStringListW&) = delete;
  TStringListW& operator=(const TStringListW&) = delete;

  int Count() const { return static_cast<int>(m_items.size()); }
  const std::u16string& Get(int index) const;
  intptr_t GetObject(int index) const;
  void Put(int index, std::u16string_view text);
  void PutObject(int index, intptr_t value);
  int Add(std::u16string_view text) { return AddObject(text, 0); }
  int AddObject(std::u16string_view text, intptr_t value);
  void Insert(int index, std::u16string_view text) { InsertObject(index, text, 0); }
  void InsertObject(int index, std::u16string_view text, intptr_t value);
  void Delete(int index);
  void Clear();
  void Exchange(int index1, int index2);
  void Move(int from, int to);
  int IndexOf(std::u16string_view text) const;
  int IndexOfName(std::u16string_view name) const;
  int IndexOfObject(intptr_t value) const;
  void AddStrings(const TStringListW& source);
  // Copies the items and the separator settings.
  void Assign(const TStringListW& source);
  bool Equals(const TStringListW& other) const;

  // Every item followed by CR LF.
  std::u16string GetText() const;
  // Splits at CR, LF or CR LF; a final line break adds no empty item.
  void SetText(std::u16string_view text);

  // UTF-16 code units without a byte-order mark; file names are UTF-8.
  // False when the file cannot be read or written.
  bool LoadFromFile(const std::string& utf8Path);
  bool SaveToFile(const std::string& utf8Path) const;
  void LoadFromStream(std::string_view bytes);
  std::string SaveToStream() const;

  std::u16string Names(int index) const;
  std::u16string Values(std::u16string_view name) const;
  void SetValue(std::u16string_view name, std::u16string_view value);
  // The text after the name and its separator; empty for an item that has
  // no separator.
  std::u16string ValueFromIndex(int index) const;
  char16_t NameValueSeparator() const { return m_separator; }
  void SetNameValueSeparator(char16_t separator) { m_separator = separator; }

  void BeginUpdate();
  void EndUpdate();

  bool Sorted() const { return m_sorted; }
  void SetSorted(bool sorted);
  Duplicates GetDuplicates() const { return m_duplicates; }
  void SetDuplicates(Duplicates duplicates) { m_duplicates = duplicates; }
  bool CaseSensitive() const { return m_caseSensitive; }
  void SetCaseSensitive(bool caseSensitive);
  int CompareStrings(std::u16string_view a, std::u16string_view b) const;
  void Sort();
  void CustomSort(const std::function<int(const TStringListW&, int, int)>& compare);

  std::function<void(TStringListW&)> OnChange;
  std::function<void(TStringListW&)> OnChanging;

 private:
  struct Item {
    std::u16string text;
    intptr_t object;
  };
  void checkIndex(int index) const;
  void changing();
  void changed();
  // The first position whose item is not less than the text; true when an
  // equal item sits there.
  bool find(std::u16string_view text, int* index) const;
  void insertItem(int index, std::u16string_view text, intptr_t value);

  std::vector<Item> m_items;
  int m_updateCount = 0;
  bool m_sorted = false;
  bool m_caseSensitive = false;
  Duplicates m_duplicates = Duplicates::Ignore;
  char16_t m_separator = u'=';
};

// IROStrings and IROStringsMap over a list the adapter owns; it frees the
// list with its last reference. Created with a reference count of 1.
class TROStringsAdapter final : public IROStringsMap {
 public:
  TROStringsAdapter() = default;
  TStringListW& list() { return m_list; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  QZ_IMPLEMENT_REFCOUNT;
  HRESULT STDMETHODCALLTYPE GetCount(LONG* count) override;
  HRESULT STDMETHODCALLTYPE GetItem(LONG index, BSTR* item) override;
  LONG STDMETHODCALLTYPE IndexOf(BSTR text, LONG start) override;
  HRESULT STDMETHODCALLTYPE GetText(BSTR* text) override;
  HRESULT STDMETHODCALLTYPE GetName(LONG index, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE GetValueFromIndex(LONG index, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE GetValue(BSTR name, BSTR* value) override;
  LONG STDMETHODCALLTYPE IndexOfName(BSTR name) override;

 private:
  ~TROStringsAdapter() = default;
  TStringListW m_list;
};

// A list of UTF-8 strings (the component library's lists) to and from the
// wide lists: null arguments do nothing; SameAsROStrings is true for two
// nulls, false for one null or different counts, else whether every item
// equals the source's item at its index exactly.
void AssignFromROStrings(std::vector<std::string>* list, IROStrings* source);
void AssignToWideStrings(TStringListW* target, const std::vector<std::string>* source);
bool SameAsROStrings(const std::vector<std::string>* list, IROStrings* source);

// A (value, key) pair; both are pointer-sized.
struct TPair2 {
  intptr_t value = 0;
  intptr_t key = 0;
};

class TList2 {
 public:
  virtual ~TList2() = default;
  int Add(TPair2 pair);
  void Delete(int index);
  // The removed index, or -1 when no pair has the key.
  int Remove(intptr_t key);
  int IndexOf(intptr_t key) const;
  TPair2 Get(int index) const;
  void Put(int index, TPair2 pair);
  void Sort(const std::function<int(const TPair2&, const TPair2&)>& compare);
  int Count() const { return static_cast<int>(m_items.size()); }
  void SetCount(int count);
  int Capacity() const { return m_capacity; }
  void SetCapacity(int capacity);
  virtual void Clear();

 protected:
  virtual void Grow();
  // Action 0 added, 2 deleted; not called for an all-zero pair.
  virtual void Notify(const TPair2& /*pair*/, int /*action*/) {}

 private:
  void checkIndex(int index) const;
  std::vector<TPair2> m_items;
  int m_capacity = 0;
};

class TThreadList2 {
 public:
  TList2& LockList() {
    m_lock.lock();
    return m_list;
  }
  void UnlockList() { m_lock.unlock(); }
  int Remove(intptr_t key) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_list.Remove(key);
  }

 private:
  TList2 m_list;
  std::recursive_mutex m_lock;
};

// The capacity rule of both list kinds: grow by a quarter above 64, by 16
// above 8, else by 4.
int growDelta(int capacity);

}  // namespace shell
