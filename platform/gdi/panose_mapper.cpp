// The PANOSE font mapper and its registration in the in-process class
// registry when the library loads.

#include "platform/gdi/panose_mapper.h"

#include <algorithm>
#include <new>
#include <vector>

#include "platform/base/com_ptr.h"
#include "platform/com/class_registry.h"
#include "platform/com/ref_counted.h"

namespace {

class PanoseMapper final : public IPanoseMapper {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IPanoseMapper) {
      *ppv = static_cast<IPanoseMapper*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  QZ_IMPLEMENT_REFCOUNT;

  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved7() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved11() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved12() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved13() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE BeginMatching() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EndMatching() override { return S_OK; }

  USHORT STDMETHODCALLTYPE PickFonts(USHORT* best, USHORT* values, const BYTE* wanted, ULONG wantedCount,
                                     const BYTE* candidates, ULONG count, ULONG recordSize,
                                     LONG familyKind) override {
    if (best == nullptr || wanted == nullptr || candidates == nullptr || recordSize < 10 || wantedCount == 0)
      return 0;
    struct Ranked {
      ULONG distance;
      ULONG index;
    };
    std::vector<Ranked> ranked;
    for (ULONG i = 0; i < count; ++i) {
      const BYTE* c = candidates + size_t{i} * recordSize;
      if (familyKind != 0 && c[0] != familyKind) continue;
      ULONG distance = 0;
      for (int b = 1; b < 10; ++b) {
        if (wanted[b] <= 1 || c[b] <= 1) continue;  // "any" and "no fit" match everything
        distance += ULONG(kPanoseWeights[b]) * ULONG(wanted[b] > c[b] ? wanted[b] - c[b] : c[b] - wanted[b]);
      }
      ranked.push_back({distance, i});
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Ranked& a, const Ranked& b) { return a.distance < b.distance; });
    const size_t n = std::min<size_t>({ranked.size(), wantedCount, 0xFFFF});
    for (size_t i = 0; i < n; ++i) {
      best[i] = static_cast<USHORT>(std::min<ULONG>(ranked[i].index, 0xFFFF));
      if (values != nullptr) values[i] = static_cast<USHORT>(std::min<ULONG>(ranked[i].distance, 0xFFFF));
    }
    return static_cast<USHORT>(n);
  }

 private:
  ~PanoseMapper() = default;
};

HRESULT createMapper(IUnknown*, REFIID riid, void** out) {
  auto* mapper = new PanoseMapper();
  const HRESULT hr = mapper->QueryInterface(riid, out);
  mapper->Release();
  return hr;
}

// The class object stays registered for the life of the process.
[[maybe_unused]] const bool g_registered = [] {
  platform::ComPtr<IClassFactory> factory;
  if (FAILED(platform::createClassFactory(createMapper, factory.put()))) return false;
  DWORD cookie = 0;
  return SUCCEEDED(CoRegisterClassObject(CLSID_PanoseMapper, factory.get(), CLSCTX_INPROC_SERVER,
                                         REGCLS_MULTIPLEUSE, &cookie));
}();

}  // namespace
