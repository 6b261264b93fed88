#include <memory>
#include <new>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/com/ref_counted.h"

namespace {

// The values are shared between an enumerator and its clones; each keeps its
// own position.
using Values = std::vector<platform::Variant>;

class EnumVariant final : public IEnumVARIANT {
 public:
  EnumVariant(std::shared_ptr<const Values> values, size_t position)
      : m_values(std::move(values)), m_position(position) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IEnumVARIANT) {
      *ppv = static_cast<IEnumVARIANT*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  QZ_IMPLEMENT_REFCOUNT;

  HRESULT STDMETHODCALLTYPE Next(ULONG celt, VARIANT* rgVar, ULONG* pCeltFetched) override {
    if (pCeltFetched != nullptr) *pCeltFetched = 0;
    if (rgVar == nullptr || (celt > 1 && pCeltFetched == nullptr)) return E_POINTER;
    ULONG fetched = 0;
    while (fetched < celt && m_position < m_values->size()) {
      VariantInit(&rgVar[fetched]);
      HRESULT hr = VariantCopy(&rgVar[fetched], (*m_values)[m_position].get());
      if (FAILED(hr)) {
        for (ULONG i = 0; i < fetched; ++i) VariantClear(&rgVar[i]);
        m_position -= fetched;
        return hr;
      }
      ++fetched;
      ++m_position;
    }
    if (pCeltFetched != nullptr) *pCeltFetched = fetched;
    return fetched == celt ? S_OK : S_FALSE;
  }

  HRESULT STDMETHODCALLTYPE Skip(ULONG celt) override {
    size_t left = m_values->size() - m_position;
    if (celt > left) {
      m_position = m_values->size();
      return S_FALSE;
    }
    m_position += celt;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Reset() override {
    m_position = 0;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** ppEnum) override {
    if (ppEnum == nullptr) return E_POINTER;
    *ppEnum = new (std::nothrow) EnumVariant(m_values, m_position);
    return *ppEnum != nullptr ? S_OK : E_OUTOFMEMORY;
  }

 private:
  ~EnumVariant() = default;

  std::shared_ptr<const Values> m_values;
  size_t m_position;
};

}  // namespace

namespace platform {

HRESULT createEnumVariant(const VARIANT* values, ULONG count, IEnumVARIANT** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (values == nullptr && count != 0) return E_INVALIDARG;
  try {
    auto copies = std::make_shared<Values>(count);
    for (ULONG i = 0; i < count; ++i) {
      HRESULT hr = VariantCopy((*copies)[i].get(), &values[i]);
      if (FAILED(hr)) return hr;
    }
    *out = new EnumVariant(std::move(copies), 0);
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT invokeByDispid(IDispatch* target, DISPID id, WORD flags, const VARIANT* argsFirstToLast, UINT count,
                       VARIANT* result) {
  if (target == nullptr) return E_POINTER;
  std::vector<VARIANT> reversed(count);
  for (UINT i = 0; i < count; ++i) reversed[count - 1 - i] = argsFirstToLast[i];
  DISPID named = DISPID_PROPERTYPUT;
  bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  DISPPARAMS params{reversed.data(), put ? &named : nullptr, count, put && count > 0 ? 1u : 0u};
  return target->Invoke(id, GUID_NULL, 0, flags, &params, result, nullptr, nullptr);
}

}  // namespace platform
