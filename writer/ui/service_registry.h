#pragma once

// ServiceRegistry: a reference-counted map from interface id to object that a
// handler hands to a dialog as its one data object. QueryInterface of any id
// but IUnknown and IQServiceRegistry is answered by the object registered
// under that id. The registry holds one reference per entry and gives it back
// when the entry is revoked or the registry is destroyed; the first
// registration of an id wins. User-interface thread only (no interlocking).

#include <unordered_map>

#include "platform/base/unknown.h"

// {7A093044-063E-4FF3-9B81-BD93EA90F3E3}
inline constexpr IID IID_IQServiceRegistry = {
    0x7A093044, 0x063E, 0x4FF3, {0x9B, 0x81, 0xBD, 0x93, 0xEA, 0x90, 0xF3, 0xE3}};

struct IQServiceRegistry : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE RegisterService(REFIID iid, IUnknown* object) = 0;
  virtual HRESULT STDMETHODCALLTYPE RevokeService(REFIID iid) = 0;
  virtual HRESULT STDMETHODCALLTYPE QueryService(REFIID iid, void** object) = 0;
  // The number of entries, those with a null object included.
  virtual LONG STDMETHODCALLTYPE GetCount() = 0;

 protected:
  ~IQServiceRegistry() = default;
};

class ServiceRegistry final : public IQServiceRegistry {
 public:
  // Created with one reference.
  static ServiceRegistry* Create();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE RegisterService(REFIID iid, IUnknown* object) override;
  HRESULT STDMETHODCALLTYPE RevokeService(REFIID iid) override;
  HRESULT STDMETHODCALLTYPE QueryService(REFIID iid, void** object) override;
  LONG STDMETHODCALLTYPE GetCount() override { return static_cast<LONG>(m_services.size()); }

 private:
  struct IidHash {
    std::size_t operator()(const IID& iid) const {
      return static_cast<ULONG>((iid.Data4[7] + iid.Data3) | iid.Data2 | iid.Data1);
    }
  };

  ServiceRegistry();
  ~ServiceRegistry();

  std::unordered_map<IID, IUnknown*, IidHash> m_services;
  ULONG m_refs = 1;
};
