#include <atomic>
#include <new>
#include <string>

#include "foundation/module_binding.h"
#include "foundation/paths.h"
#include "office/filters.h"

namespace {

// A filter library loaded on demand. Invariants:
//  1. "filterpluginInitialize" runs once right after each load, and
//     "filterpluginTerminate" once right before the unload.
//  2. The library stays loaded from the first successful GetProc until the
//     final release.
class LibraryModule final : public IQModule {
 public:
  explicit LibraryModule(std::u16string path) : m_path(std::move(path)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IQModule) {
      *ppv = static_cast<IQModule*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE GetProc(const char* name, void** entry) override {
    if (name == nullptr || entry == nullptr) return E_INVALIDARG;
    if (m_library == nullptr) {
      m_library = _Xloadlibrary(m_path.c_str(), 0);
      if (m_library == nullptr) return E_FAIL;  // the next call tries again
      if (auto init = reinterpret_cast<FilterPluginInitialize>(_XgetprocaddrA(m_library, "filterpluginInitialize",
                                                                              nullptr)))
        init(0);
    }
    FARPROC address = _XgetprocaddrA(m_library, name, nullptr);
    *entry = reinterpret_cast<void*>(address);
    return address != nullptr ? S_OK : E_FAIL;
  }

 private:
  ~LibraryModule() {
    if (m_library == nullptr) return;
    if (auto term = reinterpret_cast<FilterPluginTerminate>(_XgetprocaddrA(m_library, "filterpluginTerminate",
                                                                          nullptr)))
      term();
    _Xfreelibrary(m_library);
  }

  std::atomic<ULONG> m_refs{1};
  HMODULE m_library = nullptr;
  std::u16string m_path;
};

}  // namespace

HRESULT _qmx_CreateModule(const WCHAR* path, IQModule** module) {
  if (path == nullptr || module == nullptr) return E_INVALIDARG;
  if (!_XIsPathExist(path)) return E_FAIL;
  auto* created = new (std::nothrow) LibraryModule(path);
  if (created == nullptr) return E_OUTOFMEMORY;
  *module = created;
  return S_OK;
}
