#pragma once

// The import target made by the transfer module's _TxImport for a
// document: Begin (0, 0, 0) for a file, 0x1000000 with a position for a
// paste, 0x2000000 with -1 and a two-word buffer that it fills with the
// inserted span, 0x4000000 with a position for a drop; End closes the
// import. It answers IQAcceptor.

#include "platform/base/unknown.h"

struct IQImportTarget : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Begin(DWORD flags, LONG_PTR position, void* extra) = 0;
  virtual HRESULT STDMETHODCALLTYPE End() = 0;

 protected:
  ~IQImportTarget() = default;
};
