#include <cstring>

#include "sheet/core/core_classes.h"

namespace nyxcore {
namespace {

// Holds the internal enumerator, answers the interface's own slots and deletes
// the enumerator in its destructor; the counted class below adds the count.
class EnumeratorAdapterBase : public INYX_AreaEnumerator {
 public:
  explicit EnumeratorAdapterBase(InternalEnumerator* inner) : m_inner(inner) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    return queryOne(this, IID_INYX_AreaEnumerator, iid, out);
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    return guarded([&] {
      m_inner->Reset();
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE Next() override {
    return guarded([&] {
      m_inner->Next();
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE Current(CellArea* area) override {
    if (area == nullptr) return E_INVALIDARG;
    return guarded([&] {
      const CellArea* current = m_inner->Current();
      if (current == nullptr) return E_UNEXPECTED;
      std::memcpy(area, current, sizeof(CellArea));
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE IsValid(INT* valid) override {
    if (valid == nullptr) return E_INVALIDARG;
    return guarded([&] {
      *valid = m_inner->IsValid() != 0 ? 1 : 0;
      return S_OK;
    });
  }

 protected:
  ~EnumeratorAdapterBase() { m_inner->Delete(); }

 private:
  InternalEnumerator* m_inner;
};

class EnumeratorAdapter final : public EnumeratorAdapterBase {
 public:
  using EnumeratorAdapterBase::EnumeratorAdapterBase;
  NYXCORE_COUNTED_UNKNOWN(EnumeratorAdapter)
};

}  // namespace

void WrapEnumerator(INYX_AreaEnumerator** out, InternalEnumerator* inner) {
  if (out == nullptr) raise(E_INVALIDARG);
  *out = createCounted<EnumeratorAdapter>(inner);
}

}  // namespace nyxcore
