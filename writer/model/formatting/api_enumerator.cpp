// ApiEnumerator: the IEnumVARIANT behind the collections' _NewEnum.

#include <memory>
#include <new>
#include <vector>

#include "writer/model/formatting/api_object.h"

namespace vyn {
namespace {

// The items, cleared when the last enumerator sharing them goes.
struct ItemArray {
  std::vector<VARIANT> values;
  ~ItemArray() {
    for (VARIANT& v : values) VariantClear(&v);
  }
};

class ApiEnumerator final : public IEnumVARIANT {
 public:
  ApiEnumerator(std::shared_ptr<ItemArray> items, size_t position) : m_items(std::move(items)), m_position(position) {
    moduleLock();
  }
  ~ApiEnumerator() { moduleUnlock(); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IEnumVARIANT) {
      *object = static_cast<IEnumVARIANT*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG count = InterlockedDecrement(&m_refs);
    if (count == 0) delete this;
    return static_cast<ULONG>(count);
  }

  HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* values, ULONG* fetched) override {
    if (values == nullptr || (count != 1 && fetched == nullptr)) return E_POINTER;
    const std::vector<VARIANT>& items = m_items->values;
    ULONG copied = 0;
    while (copied < count && m_position + copied < items.size()) {
      VariantInit(&values[copied]);
      HRESULT hr = VariantCopy(&values[copied], &items[m_position + copied]);
      if (FAILED(hr)) {
        for (ULONG i = 0; i < copied; ++i) VariantClear(&values[i]);
        if (fetched != nullptr) *fetched = 0;
        return hr;
      }
      ++copied;
    }
    m_position += copied;
    if (fetched != nullptr) *fetched = copied;
    return copied < count ? S_FALSE : S_OK;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    size_t size = m_items->values.size();
    if (count > size - m_position) {
      m_position = size;
      return S_FALSE;
    }
    m_position += count;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    m_position = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** clone) override {
    if (clone == nullptr) return E_POINTER;
    *clone = new (std::nothrow) ApiEnumerator(m_items, m_position);
    return *clone != nullptr ? S_OK : E_OUTOFMEMORY;
  }

 private:
  LONG m_refs = 1;
  std::shared_ptr<ItemArray> m_items;
  size_t m_position;
};

}  // namespace

HRESULT NewEnumOverItems(IDispatch* const* items, ULONG count, IEnumVARIANT** enumerator) {
  if (enumerator == nullptr) return E_POINTER;
  *enumerator = nullptr;
  if (items == nullptr && count != 0) return E_INVALIDARG;
  try {
    auto array = std::make_shared<ItemArray>();
    array->values.reserve(count);
    for (ULONG i = 0; i < count; ++i) {
      VARIANT v;
      VariantInit(&v);
      v.vt = VT_DISPATCH;
      v.pdispVal = items[i];
      if (items[i] != nullptr) items[i]->AddRef();
      array->values.push_back(v);
    }
    *enumerator = new ApiEnumerator(std::move(array), 0);
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace vyn
