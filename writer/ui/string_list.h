#pragma once

// The two read-only lists the command handlers hand to the shell: StringList
// (IROStrings) and StringMap (IROStringsMap). Both are owned by a handler or
// a command, not by their callers: AddRef answers 2 and Release 1, and
// neither ever frees. The owner fills them before handing them out.
//
// Names and texts compare code unit by code unit, with equal length; a null
// BSTR reads as the empty string.

#include <string>
#include <utility>
#include <vector>

#include "shell/ro_strings.h"

// An index outside a list.
inline constexpr HRESULT kStringIndexOutOfRange = static_cast<HRESULT>(0xFFF10001);

class StringList final : public IROStrings {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetCount(LONG* count) override;
  HRESULT STDMETHODCALLTYPE GetItem(LONG index, BSTR* item) override;
  LONG STDMETHODCALLTYPE IndexOf(BSTR text, LONG start) override;
  HRESULT STDMETHODCALLTYPE GetText(BSTR* text) override;

  void Init() { m_items.clear(); }
  // Appends a copy of a zero-terminated string (null adds an empty one).
  HRESULT Add(LPCWSTR text);
  void Clear() { std::vector<std::u16string>().swap(m_items); }

 private:
  std::vector<std::u16string> m_items;
};

class StringMap final : public IROStringsMap {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetCount(LONG* count) override;
  // The item as "name=value".
  HRESULT STDMETHODCALLTYPE GetItem(LONG index, BSTR* item) override;
  LONG STDMETHODCALLTYPE IndexOf(BSTR text, LONG start) override;
  HRESULT STDMETHODCALLTYPE GetText(BSTR* text) override;
  HRESULT STDMETHODCALLTYPE GetName(LONG index, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE GetValueFromIndex(LONG index, BSTR* value) override;
  // The value of the first pair with exactly this name; E_FAIL when none.
  HRESULT STDMETHODCALLTYPE GetValue(BSTR name, BSTR* value) override;
  LONG STDMETHODCALLTYPE IndexOfName(BSTR name) override;

  // The handlers' names for the two lookups.
  HRESULT Lookup(BSTR name, BSTR* value) { return GetValue(name, value); }

  // Appends a pair; a null value is stored as the empty string.
  void AddText(LPCWSTR name, LPCWSTR value);
  // Appends (name, "True") for a non-zero flag and (name, "False") for zero.
  void AddFlag(LPCWSTR name, LONG flag);

 private:
  std::u16string itemText(std::size_t index) const;
  std::vector<std::pair<std::u16string, std::u16string>> m_pairs;
};
