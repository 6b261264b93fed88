// Speed of the compiler's machines: constant recognition of typical cell
// texts and scanning of long formulas into tokens.

#include <benchmark/benchmark.h>

#include <string>

#include "sheet/formula/constant_recognizer.h"
#include "sheet/formula.h"
#include "sheet/formula/formula_scanner.h"

namespace nyxformula {
namespace {

// A sink that only counts, so the figures measure the recogniser.
class CountingSink final : public INYX_CompileSink {
 public:
  long calls = 0;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE SetDouble(LONG, double) override { return ++calls, S_OK; }
  HRESULT STDMETHODCALLTYPE SetString(LONG, const OLECHAR*) override { return ++calls, S_OK; }
  HRESULT STDMETHODCALLTYPE SetError(LONG, DWORD) override { return ++calls, S_OK; }
  HRESULT STDMETHODCALLTYPE SetBoolean(LONG, BOOL) override { return ++calls, S_OK; }
  HRESULT STDMETHODCALLTYPE SetFormula() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetStatus(const LONG*) override { return S_OK; }
  // Tokens are borrowed: the sink only counts them.
  HRESULT STDMETHODCALLTYPE AddToken(ExecToken*) override { return ++calls, S_OK; }
  HRESULT STDMETHODCALLTYPE IsValidCell(LONG, LONG, BYTE*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE CheckCallName(const OLECHAR*, const OLECHAR*, const OLECHAR*,
                                          const NYXCallDescription** description) override {
    static const DWORD kAnyClass[] = {0xFFFFFFFF};
    static const NYXCallDescription kAny{0x1, 1, kAnyClass, 0, 30};
    *description = &kAny;
    return S_OK;
  }
};

void BM_RecogniseConstants(benchmark::State& state) {
  FormulaCompiler& compiler = FormulaCompiler::Instance();
  const RecognizerParts parts{compiler.Machines(), compiler.Services(), compiler.FormHints()};
  const std::u16string texts[] = {u"12345",       u"1,234,567.89", u"(5%)",  u"$-1.5E3", u"2004-3-15 9:30",
                                  u"15-Mar-2004", u"9:30:15 PM",   u"#N/A",  u"TRUE",    u"plain text"};
  CountingSink sink;
  for (auto _ : state)
    for (const std::u16string& text : texts) benchmark::DoNotOptimize(Recognise(parts, text, &sink));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(texts)));
}
BENCHMARK(BM_RecogniseConstants);

// A formula of n terms: SUM(A1:B2)*Sheet1!C3+"text"&1.5e+3- ... .
std::u16string longFormula(int terms) {
  std::u16string text;
  for (int i = 0; i < terms; ++i) {
    if (i > 0) text += u"+";
    text += u"SUM(A1:B2, Sheet1!C3)*2.5-\"ab\"&{1,2;3,4}";
  }
  return text;
}

void BM_ScanFormula(benchmark::State& state) {
  FormulaCompiler& compiler = FormulaCompiler::Instance();
  const std::u16string text = longFormula(static_cast<int>(state.range(0)));
  Machine machine;
  ScanMachineByIndex(compiler.Machines(), 0, machine);
  for (auto _ : state) {
    int32_t wordKind = 0, subKind = 0;
    Scan(compiler, compiler.Services(), 0, text, machine, wordKind, subKind, &compiler);
    benchmark::DoNotOptimize(compiler.Tokens().size());
    compiler.ClearTokens();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size() * sizeof(char16_t)));
}
BENCHMARK(BM_ScanFormula)->Arg(1)->Arg(25);

// The whole compilation: scan, order and hand every token to the sink.
void BM_CompileFormula(benchmark::State& state) {
  const std::u16string text = u"=" + longFormula(static_cast<int>(state.range(0)));
  CountingSink sink;
  for (auto _ : state) benchmark::DoNotOptimize(CompileFormula(text.c_str(), 0, &sink));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size() * sizeof(char16_t)));
}
BENCHMARK(BM_CompileFormula)->Arg(1)->Arg(20);

}  // namespace
}  // namespace nyxformula
