#include <atomic>
#include <new>

#include "writer/application.h"

// Pending bodies of the Options object and the recent-files list, which the
// text object model provides; they go when it lands.

HRESULT CreateApiOptions(IDispatch*, IQVynApp*, IDispatch** options) {
  if (options != nullptr) *options = nullptr;
  return E_NOTIMPL;
}

namespace {

class EmptyRecentFiles final : public IQRecentFiles {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid == IID_IUnknown) {
      *out = static_cast<IUnknown*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE Load(const WCHAR*, const WCHAR*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Save(const WCHAR*, const WCHAR*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetCount(LONG* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }

 private:
  std::atomic<ULONG> m_refs{1};
};

}  // namespace

HRESULT CreateRecentFiles(IDispatch*, IQVynApp*, IQRecentFiles** list) {
  if (list == nullptr) return E_POINTER;
  *list = new (std::nothrow) EmptyRecentFiles();
  return *list != nullptr ? S_OK : E_OUTOFMEMORY;
}
