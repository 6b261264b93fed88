// libFuzzer target: any UTF-16 text is recognised as a constant and scanned as
// a formula, and compiled, without a crash, and every token the scan leaves has a span that
// lies inside the text.

#include <cstdint>
#include <cstring>
#include <string>

#include "sheet/formula.h"
#include "sheet/formula/constant_recognizer.h"
#include "sheet/formula/formula_scanner.h"

namespace {

// Takes every call; tokens are borrowed and left to the compiler.
class NullSink final : public INYX_CompileSink {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE SetDouble(LONG, double) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetString(LONG, const OLECHAR*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetError(LONG, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetBoolean(LONG, BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetFormula() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetStatus(const LONG*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE AddToken(ExecToken*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE IsValidCell(LONG, LONG, BYTE*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE CheckCallName(const OLECHAR*, const OLECHAR*, const OLECHAR*,
                                          const NYXCallDescription**) override {
    return E_FAIL;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text(size / 2, u'\0');
  std::memcpy(text.data(), data, text.size() * sizeof(char16_t));
  using namespace nyxformula;
  FormulaCompiler& compiler = FormulaCompiler::Instance();
  NullSink sink;
  Recognise({compiler.Machines(), compiler.Services(), compiler.FormHints()}, text, &sink);
  Machine machine;
  ScanMachineByIndex(compiler.Machines(), 0, machine);
  int32_t wordKind = 0, subKind = 0;
  Scan(compiler, compiler.Services(), 0, text, machine, wordKind, subKind, &compiler);
  for (const NYXTokenSpan& span : compiler.Spans())
    if (span.start < 0 || span.start + span.length > static_cast<LONG>(text.size())) __builtin_trap();
  compiler.ClearTokens();
  // The whole compilation as a formula, with the ordering step.
  const std::u16string formula = u"=" + text.substr(0, text.find(u'\0'));
  CompileFormula(formula.c_str(), 0, &sink);
  return 0;
}
