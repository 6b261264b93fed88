#pragma once

// The keyed option store of the application, a view or a document. Every
// option is a 32-bit or pointer-sized value under a numeric id; strings go in
// and come out as const WCHAR* in the value, interfaces as IUnknown*.

#include "platform/base/guid.h"
#include "platform/base/hresult.h"
#include "platform/base/types.h"
#include "platform/base/unknown.h"

inline constexpr IID IID_IQAttributeSet = {0x7B1D3459, 0x647C, 0x4E31, {0xB9, 0x68, 0x96, 0x59, 0x75, 0x67, 0x41, 0x58}};

// Hears option changes of an option store; the store calls OnOptionChanged
// with the changed entry's scope.
struct IQOptionListener : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;
  virtual HRESULT STDMETHODCALLTYPE OnOptionChanged(LONG scope) = 0;  // slot 6

 protected:
  ~IQOptionListener() = default;
};

struct IQAttributeSet : IUnknown {
  virtual ULONG_PTR STDMETHODCALLTYPE GetValue(DWORD id) = 0;  // slot 3
  // E_INVALIDARG for an id the table lacks or a kind without storage.
  virtual HRESULT STDMETHODCALLTYPE SetValue(DWORD id, ULONG_PTR value) = 0;  // slot 4
  // A copy sharing the values until either changes, without listener.
  virtual HRESULT STDMETHODCALLTYPE Clone(IQAttributeSet** out) = 0;  // slot 5
  // file is a RegistrationFile (platform/qzxml/qzxml.h); key a subkey of its
  // root, opened or created.
  virtual HRESULT STDMETHODCALLTYPE SaveTo(IUnknown* file, const WCHAR* key) = 0;    // slot 6
  virtual HRESULT STDMETHODCALLTYPE LoadFrom(IUnknown* file, const WCHAR* key) = 0;  // slot 7
  // The listener is held without a reference: it must outlive the store or
  // be replaced first. old (optional) receives the previous one.
  virtual HRESULT STDMETHODCALLTYPE SetListener(IQOptionListener* listener, IQOptionListener** old) = 0;  // slot 8

 protected:
  ~IQAttributeSet() = default;
};

// The word processor's name for the store.
using IQOptionStore = IQAttributeSet;
