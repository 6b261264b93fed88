#pragma once

// Doubles of what the application hands a book's calculation: its
// calculation settings and the identity of a transaction.

#include "sheet/core/calc_ctrl.h"

namespace nyxcore {

// The application's calculation settings.
struct SettingsDouble final : INYX_CalcSettings, CalcSettingsSource {
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs); }
  HRESULT STDMETHODCALLTYPE GetIteration(BOOL* on) override {
    *on = iteration;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCalcFlags(DWORD* value) override {
    *value = flags;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetMaxIterations(DWORD* value) override {
    *value = maxIterations;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetMaxChange(double* value) override {
    *value = maxChange;
    return S_OK;
  }
  HRESULT GetCalcSettings(INYX_CalcSettings** settings) override {
    if (!present) {
      *settings = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    *settings = this;
    return S_OK;
  }
  bool present = true;
  BOOL iteration = TRUE;
  DWORD flags = 0;
  DWORD maxIterations = 100;
  double maxChange = 0.01;
  LONG refs = 1;
};

// An identity object for a transaction; the application does not count it.
struct Identity final : IUnknown {
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    if (out != nullptr) *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
};

}  // namespace nyxcore
