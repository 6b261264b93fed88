// StyleEnum: an enumerator over a snapshot of a sheet's style list. It holds
// the sheet and every style of the snapshot, so it stays valid when the
// sheet changes or its other holders let go.

#include <cstring>

#include "office/module_memory.h"
#include "office/module_state.h"
#include "office/style_objects.h"
#include "platform/base/sync.h"

namespace qmx {

namespace {

class StyleEnum final : public IQStyleEnum {
 public:
  // Takes over styles (each already holding a reference) and the sheet reference.
  StyleEnum(IQStyleSheet* sheet, IQStyle** styles, DWORD count) : m_sheet(sheet), m_styles(styles), m_count(count) {
    objectCreated();
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IQStyleEnum || iid == IID_IUnknown) {
      *object = static_cast<IQStyleEnum*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_refCount)); }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG count = InterlockedDecrement(&m_refCount);
    if (count == 0) destroyObject(this);
    return static_cast<ULONG>(count);
  }

  HRESULT STDMETHODCALLTYPE Next(DWORD count, IQStyle** styles, DWORD* fetched) override {
    if (fetched) *fetched = 0;
    if (count == 0) return E_INVALIDARG;
    if (!styles) return E_POINTER;
    if (m_position >= m_count) return S_FALSE;
    DWORD taken = 0;
    for (; taken < count && m_position < m_count; ++taken, ++m_position) {
      styles[taken] = m_styles[m_position];
      styles[taken]->AddRef();
    }
    if (fetched) *fetched = taken;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Skip(DWORD count) override {
    if (m_position >= m_count) return S_FALSE;
    m_position += count < m_count - m_position ? count : m_count - m_position;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Reset() override {
    m_position = 0;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Clone(IQStyleEnum** copy) override {
    if (!copy) return E_POINTER;
    *copy = nullptr;
    return createStyleEnum(m_sheet, m_styles, m_count, copy);
  }

  ~StyleEnum() {
    for (DWORD i = 0; i < m_count; ++i) m_styles[i]->Release();
    freeMemory(m_styles);
    if (m_sheet) m_sheet->Release();
    objectDestroyed();
  }

 private:
  LONG m_refCount = 1;
  IQStyleSheet* m_sheet;
  IQStyle** m_styles;
  DWORD m_count;
  DWORD m_position = 0;
};

}  // namespace

HRESULT createStyleEnum(IQStyleSheet* sheet, IQStyle* const* styles, DWORD count, IQStyleEnum** styleEnum) {
  *styleEnum = nullptr;
  IQStyle** snapshot = nullptr;
  if (count) {
    snapshot = static_cast<IQStyle**>(allocateMemory(std::size_t{count} * sizeof(IQStyle*)));
    if (!snapshot) return E_OUTOFMEMORY;
    std::memcpy(snapshot, styles, std::size_t{count} * sizeof(IQStyle*));
  }
  StyleEnum* created = makeObject<StyleEnum>(sheet, snapshot, count);
  if (!created) {
    freeMemory(snapshot);
    return E_OUTOFMEMORY;
  }
  for (DWORD i = 0; i < count; ++i) snapshot[i]->AddRef();
  if (sheet) sheet->AddRef();
  *styleEnum = created;
  return S_OK;
}

}  // namespace qmx
