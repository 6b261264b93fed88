#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

// Layout: each descriptor is allocated with a 16-byte header in front that
// keeps the element type (FADF_HAVEVARTYPE), followed by the SAFEARRAY with
// cDims bounds. The data block is separate and owned by the descriptor.

namespace {

constexpr size_t kHeader = 16;

size_t descriptorSize(UINT dims) { return sizeof(SAFEARRAY) + (dims - 1) * sizeof(SAFEARRAYBOUND); }

VARTYPE& typeOf(SAFEARRAY* psa) { return *reinterpret_cast<VARTYPE*>(reinterpret_cast<char*>(psa) - kHeader); }

ULONG elementSize(VARTYPE vt) {
  switch (vt) {
    case VT_I1:
    case VT_UI1: return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL: return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR: return 4;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_CY:
    case VT_DATE: return 8;
    case VT_BSTR:
    case VT_UNKNOWN:
    case VT_DISPATCH: return sizeof(void*);
    case VT_DECIMAL: return sizeof(DECIMAL);
    case VT_VARIANT: return sizeof(VARIANT);
    default: return 0;
  }
}

USHORT featuresOf(VARTYPE vt) {
  switch (vt) {
    case VT_BSTR: return FADF_BSTR;
    case VT_UNKNOWN: return FADF_UNKNOWN;
    case VT_DISPATCH: return FADF_DISPATCH;
    case VT_VARIANT: return FADF_VARIANT;
    default: return 0;
  }
}

// Element count, or 0 with overflow set when the product does not fit.
size_t elementCount(const SAFEARRAY* psa, bool* overflow) {
  size_t count = 1;
  *overflow = false;
  for (USHORT i = 0; i < psa->cDims; ++i) {
    size_t n = psa->rgsabound[i].cElements;
    if (n != 0 && count > std::numeric_limits<size_t>::max() / n) {
      *overflow = true;
      return 0;
    }
    count *= n;
  }
  return count;
}

void clearElements(SAFEARRAY* psa, size_t first, size_t count) {
  if (psa->pvData == nullptr) return;
  char* data = static_cast<char*>(psa->pvData);
  for (size_t i = first; i < first + count; ++i) {
    void* element = data + i * psa->cbElements;
    if (psa->fFeatures & FADF_BSTR) {
      SysFreeString(*static_cast<BSTR*>(element));
    } else if (psa->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
      if (auto* p = *static_cast<IUnknown**>(element)) p->Release();
    } else if (psa->fFeatures & FADF_VARIANT) {
      VariantClear(static_cast<VARIANT*>(element));
    }
  }
  std::memset(data + first * psa->cbElements, 0, count * psa->cbElements);
}

HRESULT copyElement(SAFEARRAY* psa, const void* from, void* to) {
  if (psa->fFeatures & FADF_BSTR) {
    BSTR source = *static_cast<const BSTR*>(from);
    BSTR copy = nullptr;
    if (source != nullptr) {
      copy = SysAllocStringByteLen(reinterpret_cast<LPCSTR>(source), SysStringByteLen(source));
      if (copy == nullptr) return E_OUTOFMEMORY;
    }
    SysFreeString(*static_cast<BSTR*>(to));
    *static_cast<BSTR*>(to) = copy;
  } else if (psa->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
    IUnknown* source = *static_cast<IUnknown* const*>(from);
    if (source != nullptr) source->AddRef();
    if (auto* old = *static_cast<IUnknown**>(to)) old->Release();
    *static_cast<IUnknown**>(to) = source;
  } else if (psa->fFeatures & FADF_VARIANT) {
    return VariantCopy(static_cast<VARIANT*>(to), static_cast<const VARIANT*>(from));
  } else {
    std::memcpy(to, from, psa->cbElements);
  }
  return S_OK;
}

SAFEARRAY* allocateDescriptor(VARTYPE vt, UINT dims) {
  auto* block = static_cast<char*>(std::calloc(1, kHeader + descriptorSize(dims)));
  if (block == nullptr) return nullptr;
  auto* psa = reinterpret_cast<SAFEARRAY*>(block + kHeader);
  typeOf(psa) = vt;
  psa->cDims = static_cast<USHORT>(dims);
  psa->fFeatures = static_cast<USHORT>(FADF_HAVEVARTYPE | featuresOf(vt));
  psa->cbElements = elementSize(vt);
  return psa;
}

void freeDescriptor(SAFEARRAY* psa) { std::free(reinterpret_cast<char*>(psa) - kHeader); }

HRESULT allocateData(SAFEARRAY* psa) {
  bool overflow = false;
  size_t count = elementCount(psa, &overflow);
  if (overflow || (psa->cbElements != 0 && count > std::numeric_limits<size_t>::max() / psa->cbElements))
    return E_OUTOFMEMORY;
  psa->pvData = std::calloc(count == 0 ? 1 : count, psa->cbElements);
  return psa->pvData != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Offset in elements of rgIndices, or DISP_E_BADINDEX.
HRESULT offsetOf(SAFEARRAY* psa, const LONG* rgIndices, size_t* offset) {
  size_t result = 0;
  size_t stride = 1;
  for (USHORT i = 0; i < psa->cDims; ++i) {
    const SAFEARRAYBOUND& bound = psa->rgsabound[i];
    LONGLONG relative = static_cast<LONGLONG>(rgIndices[i]) - bound.lLbound;
    if (relative < 0 || relative >= static_cast<LONGLONG>(bound.cElements)) return DISP_E_BADINDEX;
    result += static_cast<size_t>(relative) * stride;
    stride *= bound.cElements;
  }
  *offset = result;
  return S_OK;
}

}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* rgsabound) {
  if (cDims == 0 || cDims > 0xFFFF || rgsabound == nullptr || elementSize(vt) == 0) return nullptr;
  SAFEARRAY* psa = allocateDescriptor(vt, cDims);
  if (psa == nullptr) return nullptr;
  std::memcpy(psa->rgsabound, rgsabound, cDims * sizeof(SAFEARRAYBOUND));
  if (FAILED(allocateData(psa))) {
    freeDescriptor(psa);
    return nullptr;
  }
  return psa;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements) {
  SAFEARRAYBOUND bound{cElements, lLbound};
  return SafeArrayCreate(vt, 1, &bound);
}

HRESULT SafeArrayDestroyData(SAFEARRAY* psa) {
  if (psa == nullptr) return E_INVALIDARG;
  if (psa->cLocks != 0) return DISP_E_ARRAYISLOCKED;
  bool overflow = false;
  size_t count = elementCount(psa, &overflow);
  clearElements(psa, 0, count);
  std::free(psa->pvData);
  psa->pvData = nullptr;
  return S_OK;
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa) {
  if (psa == nullptr) return S_OK;
  HRESULT hr = SafeArrayDestroyData(psa);
  if (FAILED(hr)) return hr;
  freeDescriptor(psa);
  return S_OK;
}

HRESULT SafeArrayRedim(SAFEARRAY* psa, SAFEARRAYBOUND* psaboundNew) {
  if (psa == nullptr || psaboundNew == nullptr) return E_INVALIDARG;
  if (psa->cLocks != 0) return DISP_E_ARRAYISLOCKED;
  // The last dimension varies slowest, so resizing it keeps the data in place.
  bool overflow = false;
  size_t oldCount = elementCount(psa, &overflow);
  SAFEARRAYBOUND& last = psa->rgsabound[psa->cDims - 1];
  size_t slice = last.cElements == 0 ? 0 : oldCount / last.cElements;
  if (last.cElements == 0) {
    slice = 1;
    for (USHORT i = 0; i + 1 < psa->cDims; ++i) slice *= psa->rgsabound[i].cElements;
  }
  size_t newCount = slice * psaboundNew->cElements;
  if (psaboundNew->cElements != 0 && newCount / psaboundNew->cElements != slice) return E_OUTOFMEMORY;
  if (newCount < oldCount) clearElements(psa, newCount, oldCount - newCount);
  void* data = std::realloc(psa->pvData, (newCount == 0 ? 1 : newCount) * psa->cbElements);
  if (data == nullptr) return E_OUTOFMEMORY;
  psa->pvData = data;
  if (newCount > oldCount)
    std::memset(static_cast<char*>(data) + oldCount * psa->cbElements, 0, (newCount - oldCount) * psa->cbElements);
  last = *psaboundNew;
  return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* psa) { return psa != nullptr ? psa->cDims : 0; }
UINT SafeArrayGetElemsize(SAFEARRAY* psa) { return psa != nullptr ? psa->cbElements : 0; }

HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt) {
  if (psa == nullptr || pvt == nullptr) return E_INVALIDARG;
  *pvt = typeOf(psa);
  return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound) {
  if (psa == nullptr || plUbound == nullptr) return E_INVALIDARG;
  if (nDim == 0 || nDim > psa->cDims) return DISP_E_BADINDEX;
  const SAFEARRAYBOUND& b = psa->rgsabound[nDim - 1];
  *plUbound = static_cast<LONG>(static_cast<LONGLONG>(b.lLbound) + b.cElements - 1);
  return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound) {
  if (psa == nullptr || plLbound == nullptr) return E_INVALIDARG;
  if (nDim == 0 || nDim > psa->cDims) return DISP_E_BADINDEX;
  *plLbound = psa->rgsabound[nDim - 1].lLbound;
  return S_OK;
}

HRESULT SafeArrayLock(SAFEARRAY* psa) {
  if (psa == nullptr) return E_INVALIDARG;
  if (psa->cLocks == 0xFFFF) return E_UNEXPECTED;
  ++psa->cLocks;
  return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* psa) {
  if (psa == nullptr) return E_INVALIDARG;
  if (psa->cLocks == 0) return E_UNEXPECTED;
  --psa->cLocks;
  return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData) {
  if (psa == nullptr || ppvData == nullptr) return E_INVALIDARG;
  HRESULT hr = SafeArrayLock(psa);
  *ppvData = SUCCEEDED(hr) ? psa->pvData : nullptr;
  return hr;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* psa) { return SafeArrayUnlock(psa); }

HRESULT SafeArrayPtrOfIndex(SAFEARRAY* psa, LONG* rgIndices, void** ppvData) {
  if (psa == nullptr || rgIndices == nullptr || ppvData == nullptr) return E_INVALIDARG;
  size_t offset = 0;
  HRESULT hr = offsetOf(psa, rgIndices, &offset);
  if (FAILED(hr)) return hr;
  *ppvData = static_cast<char*>(psa->pvData) + offset * psa->cbElements;
  return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv) {
  if (psa == nullptr || rgIndices == nullptr || pv == nullptr) return E_INVALIDARG;
  size_t offset = 0;
  HRESULT hr = offsetOf(psa, rgIndices, &offset);
  if (FAILED(hr)) return hr;
  const char* element = static_cast<const char*>(psa->pvData) + offset * psa->cbElements;
  // The caller's slot holds nothing yet: start it empty so copying frees nothing.
  if (psa->fFeatures & FADF_VARIANT)
    VariantInit(static_cast<VARIANT*>(pv));
  else if (psa->fFeatures & (FADF_BSTR | FADF_UNKNOWN | FADF_DISPATCH))
    *static_cast<void**>(pv) = nullptr;
  SafeArrayLock(psa);
  hr = copyElement(psa, element, pv);
  SafeArrayUnlock(psa);
  return hr;
}

HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv) {
  if (psa == nullptr || rgIndices == nullptr) return E_INVALIDARG;
  size_t offset = 0;
  HRESULT hr = offsetOf(psa, rgIndices, &offset);
  if (FAILED(hr)) return hr;
  char* element = static_cast<char*>(psa->pvData) + offset * psa->cbElements;
  SafeArrayLock(psa);
  if (psa->fFeatures & FADF_BSTR) {
    // The BSTR itself is passed, not its address.
    BSTR source = static_cast<BSTR>(pv);
    hr = copyElement(psa, &source, element);
  } else if (psa->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
    IUnknown* source = static_cast<IUnknown*>(pv);
    hr = copyElement(psa, &source, element);
  } else if (pv == nullptr) {
    hr = E_INVALIDARG;
  } else {
    hr = copyElement(psa, pv, element);
  }
  SafeArrayUnlock(psa);
  return hr;
}

HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut) {
  if (ppsaOut == nullptr) return E_INVALIDARG;
  *ppsaOut = nullptr;
  if (psa == nullptr) return S_OK;
  SAFEARRAY* copy = SafeArrayCreate(typeOf(psa), psa->cDims, psa->rgsabound);
  if (copy == nullptr) return E_OUTOFMEMORY;
  bool overflow = false;
  size_t count = elementCount(psa, &overflow);
  for (size_t i = 0; i < count; ++i) {
    HRESULT hr = copyElement(copy, static_cast<char*>(psa->pvData) + i * psa->cbElements,
                             static_cast<char*>(copy->pvData) + i * copy->cbElements);
    if (FAILED(hr)) {
      SafeArrayDestroy(copy);
      return hr;
    }
  }
  *ppsaOut = copy;
  return S_OK;
}
