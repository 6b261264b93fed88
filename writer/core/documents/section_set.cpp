#include "writer/core/documents/section_set.h"

#include <atomic>
#include <new>

#include "office/attr_bag.h"
#include "writer/model/ranges/api_range.h"

namespace vyn::documents {
namespace {

class SectionSet final : public IQAttrSource {
 public:
  explicit SectionSet(IQVynSections* sections) : m_sections(sections) { m_sections->AddRef(); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IQAttrSource) return E_NOINTERFACE;
    *object = static_cast<IQAttrSource*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE GetAttrs(QAttrBag** bag, LONG*, LONG, LONG) override {
    if (bag == nullptr) return E_INVALIDARG;
    if (*bag != nullptr) {
      (*bag)->Release();
      *bag = nullptr;
    }
    const LONG count = m_sections->GetCount();
    if (count <= 0) return E_FAIL;
    QAttrBag* merged = nullptr;
    HRESULT hr = m_sections->GetSectionBag(0, &merged);
    if (FAILED(hr)) return hr;
    if (merged == nullptr) return E_FAIL;
    for (LONG i = 1; i < count && SUCCEEDED(hr); ++i) {
      QAttrBag* section = nullptr;
      hr = m_sections->GetSectionBag(i, &section);
      if (FAILED(hr)) break;
      if (section == nullptr) {
        hr = E_FAIL;
        break;
      }
      if (static_cast<LONG>(AttrBagGetInherited(section, kSectionSetKind, nullptr)) != 2)
        hr = mergeRangeBags(&merged, section);
      section->Release();
    }
    if (SUCCEEDED(hr)) hr = AttrBagMakeUnique(&merged);
    if (FAILED(hr)) {
      merged->Release();
      return hr;
    }
    *bag = merged;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE ApplyAttrs(QAttrBag* bag, LONG mode) override {
    if (bag == nullptr) return E_INVALIDARG;
    const LONG count = m_sections->GetCount();
    HRESULT hr = E_FAIL;
    for (LONG i = 0; i < count; ++i) hr = m_sections->SetSectionBag(i, bag, mode);
    return hr;
  }

  HRESULT STDMETHODCALLTYPE CopyAttrs(const LONG*, const DWORD*, IQAttrSource*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TransformAttrs(DWORD, LONG, IUnknown*, LONG) override { return E_NOTIMPL; }

 private:
  ~SectionSet() { m_sections->Release(); }

  std::atomic<ULONG> m_refs{1};
  IQVynSections* m_sections;
};

}  // namespace

HRESULT CreateSectionSet(IQVynSections* sections, IQAttrSource** set) {
  if (set == nullptr) return E_POINTER;
  *set = nullptr;
  if (sections == nullptr) return E_ACCESSDENIED;
  auto* made = new (std::nothrow) SectionSet(sections);
  if (made == nullptr) return E_OUTOFMEMORY;
  *set = made;
  return S_OK;
}

}  // namespace vyn::documents
