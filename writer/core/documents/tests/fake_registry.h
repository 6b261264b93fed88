#pragma once

// A filter registry double: the formats it lists per direction, in order,
// and whether it can be reached at all.

#include <atomic>
#include <string>
#include <vector>

#include "office/filters.h"
#include "platform/com/bstr.h"

namespace doctest {

struct FakeFormat {
  std::u16string name, pattern, description;
};

class FakeFilterEntry final : public IQFilterEntry {
 public:
  explicit FakeFilterEntry(const FakeFormat& f) : m_format(f) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** o) override {
    *o = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE GetName(BSTR* v) override { return text(m_format.name, v); }
  HRESULT STDMETHODCALLTYPE GetPattern(BSTR* v) override { return text(m_format.pattern, v); }
  HRESULT STDMETHODCALLTYPE GetDescription(BSTR* v) override { return text(m_format.description, v); }
  HRESULT STDMETHODCALLTYPE Transfer(FilterMedium*, IUnknown*, IUnknown*) override { return E_NOTIMPL; }

 private:
  static HRESULT text(const std::u16string& s, BSTR* v) {
    *v = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(s.data()), static_cast<UINT>(s.size()));
    return S_OK;
  }
  std::atomic<ULONG> m_refs{1};
  FakeFormat m_format;
};

class FakeFilterEnum final : public IQFilterEnum {
 public:
  explicit FakeFilterEnum(std::vector<FakeFormat> formats) : m_formats(std::move(formats)) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** o) override {
    *o = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE Next(ULONG count, IQFilterEntry** entries, ULONG* fetched) override {
    ULONG n = 0;
    while (n < count && m_at < m_formats.size()) entries[n++] = new FakeFilterEntry(m_formats[m_at++]);
    if (fetched) *fetched = n;
    return n == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    m_at += count;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    m_at = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IQFilterEnum**) override { return E_NOTIMPL; }

 private:
  std::atomic<ULONG> m_refs{1};
  std::vector<FakeFormat> m_formats;
  size_t m_at = 0;
};

class FakeRegistry final : public IQFilterService {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** o) override {
    *o = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE FindFilter(const WCHAR*, DWORD, DWORD, IQFilterEntry**) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE FindImporter(FilterMedium*, IQFilterEntry**) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE EnumFilters(DWORD mask, DWORD flags, IQFilterEnum** filters) override {
    masks.push_back(mask);
    *filters = new FakeFilterEnum(flags == QFILTER_IMPORT ? importers : exporters);
    return S_OK;
  }
  // The source a FileConverters list is given.
  HRESULT get(IQFilterService** out) {
    ++asked;
    *out = nullptr;
    if (!available) return E_FAIL;
    AddRef();
    *out = this;
    return S_OK;
  }

  ULONG refs = 1;
  bool available = true;
  int asked = 0;
  std::vector<DWORD> masks;
  std::vector<FakeFormat> importers, exporters;
};

}  // namespace doctest
