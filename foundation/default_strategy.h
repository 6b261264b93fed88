#pragma once

#include "foundation/diagnostics.h"

namespace qjv {

// Drops every message. Its counts are constant (2 and 1): it lives for the
// life of the module and nobody's Release ends it. Other strategies may
// start from it and override what they do differently.
class DefaultStrategy : public IQDiagStrategy {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOTIMPL; }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  LONG STDMETHODCALLTYPE Trace(LONG, const WCHAR*, va_list) override { return 0; }
  LONG STDMETHODCALLTYPE Reserved4(LONG_PTR, LONG_PTR, LONG_PTR) override { return 0; }
  LONG STDMETHODCALLTYPE Reserved5(LONG_PTR, LONG_PTR, LONG_PTR) override { return 0; }
  LONG STDMETHODCALLTYPE Reserved6(LONG_PTR, LONG_PTR, LONG_PTR) override { return 0; }
  LONG STDMETHODCALLTYPE Reserved7(LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR) override {
    return 0;
  }
  LONG STDMETHODCALLTYPE Reserved8(LONG_PTR, LONG_PTR, LONG_PTR) override { return 0; }
  LONG STDMETHODCALLTYPE Reserved9(LONG_PTR) override { return 0; }
  LONG STDMETHODCALLTYPE Reserved10() override { return 0; }
  LONG STDMETHODCALLTYPE Reserved11(LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR) override { return 5; }
  LONG STDMETHODCALLTYPE Reserved12(LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR) override { return 5; }
};

// The built-in strategy entry: answers the module's one static default
// strategy object (made on first call, never freed) whatever path it gets.
IQDiagStrategy* defaultStrategy(const WCHAR* modulePath);

}  // namespace qjv
