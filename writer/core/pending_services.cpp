#include <new>

#include "writer/application.h"
#include "writer/core/server/ref_object.h"

// Pending bodies of the Options object and the recent-files list, which the
// text object model provides; they go when it lands.

HRESULT CreateApiOptions(IDispatch*, IQVynApp*, IDispatch** options) {
  if (options != nullptr) *options = nullptr;
  return E_NOTIMPL;
}

namespace {

class EmptyRecentFiles final : public comserver::RefObject<IQRecentFiles, IID_IUnknown> {
 public:
  HRESULT STDMETHODCALLTYPE Load(const WCHAR*, const WCHAR*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Save(const WCHAR*, const WCHAR*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetCount(LONG* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }
};

}  // namespace

HRESULT CreateRecentFiles(IDispatch*, IQVynApp*, IQRecentFiles** list) {
  if (list == nullptr) return E_POINTER;
  *list = new (std::nothrow) EmptyRecentFiles();
  return *list != nullptr ? S_OK : E_OUTOFMEMORY;
}
