#pragma once

// A compile sink that records every call, for the recogniser and scanner tests.

#include <string>
#include <vector>

#include "sheet/formula.h"

namespace nyxformula::testing {

struct SinkCall {
  std::string method;
  LONG hint = 0;
  double number = 0;
  std::u16string text;
  DWORD code = 0;
};

class RecordingSink final : public INYX_CompileSink {
 public:
  std::vector<SinkCall> calls;
  LONG lastStatus = -1;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE SetDouble(LONG hint, double value) override {
    calls.push_back({"SetDouble", hint, value, {}, 0});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetString(LONG hint, const OLECHAR* text) override {
    calls.push_back({"SetString", hint, 0, text, 0});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetError(LONG hint, DWORD code) override {
    calls.push_back({"SetError", hint, 0, {}, code});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetBoolean(LONG hint, BOOL value) override {
    calls.push_back({"SetBoolean", hint, 0, {}, static_cast<DWORD>(value)});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetFormula() override {
    calls.push_back({"SetFormula", 0, 0, {}, 0});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetStatus(const LONG* status) override {
    lastStatus = *status;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddToken(ExecToken* token) override {
    DestroyExecToken(token);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE IsValidCell(LONG, LONG, BYTE* valid) override {
    *valid = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CheckCallName(const OLECHAR*, const OLECHAR*, const OLECHAR*,
                                          const NYXCallDescription**) override {
    return E_FAIL;
  }
};

}  // namespace nyxformula::testing
