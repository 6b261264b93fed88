// ParaFilterList: the filters of a render host in three lists. Kinds 0 and 1
// reach the first two; the third is only carried along by Clone.

#include <algorithm>
#include <array>
#include <vector>

#include "writer/layout/host_parts.h"
#include "writer/layout/layout_object.h"

namespace vynlayout {
namespace {

class ParaFilterList final : public LayoutObject<IQParaFilterList, IID_IQParaFilterList> {
 public:
  ParaFilterList() = default;
  explicit ParaFilterList(const ParaFilterList& source) : m_lists(source.m_lists) {
    for (auto& list : m_lists)
      for (IUnknown* filter : list) filter->AddRef();
  }
  ~ParaFilterList() override {
    for (auto& list : m_lists)
      for (IUnknown* filter : list) filter->Release();
  }

  HRESULT STDMETHODCALLTYPE Add(int kind, IUnknown* filter) override {
    if (!reachable(kind) || !filter) return E_INVALIDARG;
    auto& list = m_lists[static_cast<size_t>(kind)];
    if (std::find(list.begin(), list.end(), filter) != list.end()) return S_FALSE;
    try {
      list.push_back(filter);
    } catch (...) {
      return E_OUTOFMEMORY;
    }
    filter->AddRef();
    return S_OK;
  }
  LONG STDMETHODCALLTYPE GetCount(int kind) override {
    return reachable(kind) ? static_cast<LONG>(m_lists[static_cast<size_t>(kind)].size()) : 0;
  }
  HRESULT STDMETHODCALLTYPE GetItem(int kind, unsigned index, IUnknown** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!reachable(kind)) return E_INVALIDARG;
    const auto& list = m_lists[static_cast<size_t>(kind)];
    if (index >= list.size()) return E_INVALIDARG;
    *out = list[index];
    (*out)->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IQParaFilterList** out) override {
    return createObject<ParaFilterList>(out, *this);
  }

 private:
  static bool reachable(int kind) { return kind == kParaFilterKindOther || kind == kParaFilterKindParagraph; }

  std::array<std::vector<IUnknown*>, 3> m_lists;
};

}  // namespace

HRESULT createEmptyParaFilterList(IQParaFilterList** out) { return createObject<ParaFilterList>(out); }

HRESULT createParaFilterList(IQParaFilterList** out) {
  IQParaFilterList* list = nullptr;
  HRESULT hr = createEmptyParaFilterList(&list);
  if (FAILED(hr)) return hr;
  IQParaFilter* filters[2] = {nullptr, nullptr};
  hr = createBorderGroupFilter(&filters[0]);
  if (SUCCEEDED(hr)) hr = createAutoSpacingFilter(&filters[1]);
  for (IQParaFilter* filter : filters) {
    if (SUCCEEDED(hr)) hr = list->Add(kParaFilterKindParagraph, filter);
  }
  for (IQParaFilter* filter : filters)
    if (filter) filter->Release();
  if (FAILED(hr)) {
    list->Release();
    return hr;
  }
  *out = list;
  return S_OK;
}

}  // namespace vynlayout
