#pragma once

// IUnknown, the root of every interface that crosses a module boundary. The
// declaration order fixes the vtable slots: QueryInterface 0, AddRef 1,
// Release 2. No virtual destructor, so derived interfaces keep the slot
// numbering their callers count on.

#include "platform/base/guid.h"

struct IUnknown {
  virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) = 0;
  virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
  virtual ULONG STDMETHODCALLTYPE Release() = 0;

 protected:
  ~IUnknown() = default;
};
using LPUNKNOWN = IUnknown*;

inline constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

struct IClassFactory : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) = 0;
  virtual HRESULT STDMETHODCALLTYPE LockServer(BOOL fLock) = 0;

 protected:
  ~IClassFactory() = default;
};

// Task memory: what an interface method allocates for its caller to free.
QZ_EXPORT LPVOID CoTaskMemAlloc(SIZE_T cb);
QZ_EXPORT LPVOID CoTaskMemRealloc(LPVOID pv, SIZE_T cb);
QZ_EXPORT void CoTaskMemFree(LPVOID pv);
