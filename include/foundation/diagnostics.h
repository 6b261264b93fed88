#pragma once

// The optional diagnostics library "probelog" and the strategy object through
// which engines send their trace messages. Without the library (the normal
// case) the module answers with a built-in default strategy that drops every
// message.

#include <cstdarg>

#include "platform/base/unknown.h"

// Slot order is fixed: after IUnknown come Trace and twelve operations whose
// meaning belongs to the diagnostics library; the default answers 0 to all of
// them except the last two, which answer 5.
struct IQDiagStrategy : IUnknown {
  // Writes one formatted trace line; callers pass level 0.
  virtual LONG STDMETHODCALLTYPE Trace(LONG level, const WCHAR* format, va_list args) = 0;
  virtual LONG STDMETHODCALLTYPE Reserved4(LONG_PTR a, LONG_PTR b, LONG_PTR c) = 0;
  virtual LONG STDMETHODCALLTYPE Reserved5(LONG_PTR a, LONG_PTR b, LONG_PTR c) = 0;
  virtual LONG STDMETHODCALLTYPE Reserved6(LONG_PTR a, LONG_PTR b, LONG_PTR c) = 0;
  virtual LONG STDMETHODCALLTYPE Reserved7(LONG_PTR a, LONG_PTR b, LONG_PTR c, LONG_PTR d, LONG_PTR e, LONG_PTR f,
                                           LONG_PTR g) = 0;
  virtual LONG STDMETHODCALLTYPE Reserved8(LONG_PTR a, LONG_PTR b, LONG_PTR c) = 0;
  virtual LONG STDMETHODCALLTYPE Reserved9(LONG_PTR a) = 0;
  virtual LONG STDMETHODCALLTYPE Reserved10() = 0;
  virtual LONG STDMETHODCALLTYPE Reserved11(LONG_PTR a, LONG_PTR b, LONG_PTR c, LONG_PTR d, LONG_PTR e) = 0;
  virtual LONG STDMETHODCALLTYPE Reserved12(LONG_PTR a, LONG_PTR b, LONG_PTR c, LONG_PTR d, LONG_PTR e) = 0;

 protected:
  ~IQDiagStrategy() = default;
};

// The strategy entry of a diagnostics library: given the calling module's
// path, answers that module's strategy object.
using QDiagStrategyEntry = IQDiagStrategy* (*)(const WCHAR* modulePath);

// Nested: only the outermost pair loads and frees "probelog". Answers
// CO_E_DLLNOTFOUND when the library is absent (the count stays raised),
// E_FAIL when it lacks its entries, or the library's own start failure.
QZ_EXPORT HRESULT _XdbgInitialize();
QZ_EXPORT void _XdbgTerminate();
// The strategy object for the calling module (its path with '/' separators).
// No reference is added for the caller.
QZ_EXPORT IQDiagStrategy* _Xstrategy(const WCHAR* modulePath);
// S_OK, or E_NOTIMPL when no diagnostics library offers the entry.
QZ_EXPORT HRESULT _XSetDisabledDumpTargets(DWORD targets);
// True while the diagnostics library shows its assertion dialog.
QZ_EXPORT BOOL _XdbgIsInAssertDlg();
