#include <benchmark/benchmark.h>

#include "platform/base/com_ptr.h"
#include "platform/com/tests/calc_library.h"

namespace {

class BenchCalc final : public platform::DualDispatch<ICalcEx> {
 public:
  explicit BenchCalc(ITypeInfo* info) { setTypeInfo(info); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Add(LONG a, LONG b, LONG* result) override {
    *result = a + b;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override {
    *name = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Name(BSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Fail() override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE Describe(VARIANT, VARIANT_BOOL, BSTR* text) override {
    *text = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reverse(BSTR*, LONG* length) override {
    *length = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Multiply(LONG a, LONG b, LONG* result) override {
    *result = a * b;
    return S_OK;
  }
};

void BM_InvokeByDispid(benchmark::State& state) {
  platform::ComPtr<ITypeLib> lib;
  platform::createTypeLib(&calcLibrary(), lib.put());
  platform::ComPtr<ITypeInfo> info;
  lib->GetTypeInfoOfGuid(IID_ICalcEx, info.put());
  BenchCalc calc(info.get());
  VARIANT args[2] = {platform::makeI4(2), platform::makeI4(3)};
  DISPPARAMS params{args, nullptr, 2, 0};
  for (auto _ : state) {
    VARIANT result;
    VariantInit(&result);
    calc.Invoke(1, GUID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
    benchmark::DoNotOptimize(result.lVal);
  }
}
BENCHMARK(BM_InvokeByDispid);

void BM_ChangeTypeTextToInteger(benchmark::State& state) {
  platform::Variant text;
  *text.get() = platform::makeBstr(u"123456");
  for (auto _ : state) {
    VARIANT out;
    VariantInit(&out);
    VariantChangeType(&out, text.get(), 0, VT_I4);
    benchmark::DoNotOptimize(out.lVal);
  }
}
BENCHMARK(BM_ChangeTypeTextToInteger);

}  // namespace
