// Every short text over an alphabet of the characters the machines care about
// is recognised and scanned without a crash, a hang or a leak (run under
// AddressSanitizer), and leaves a consistent answer.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/com/bstr.h"
#include "sheet/formula/constant_recognizer.h"
#include "sheet/formula/formula_scanner.h"
#include "sheet/formula/tests/recording_sink.h"

namespace nyxformula {
namespace {

constexpr char16_t kAlphabet[] = u"1.e+- :$%()'MA/\u5E74\u6708\u65E5\u65F6\u5206\u4E0A\u5348,#\"{}[]!=;R^*&<>";
constexpr size_t kLetters = std::size(kAlphabet) - 1;

void exercise(const std::u16string& text) {
  FormulaCompiler& compiler = FormulaCompiler::Instance();
  testing::RecordingSink sink;
  int32_t form = 0;
  const HRESULT hr = Recognise({compiler.Machines(), compiler.Services(), compiler.FormHints()}, text, &sink, &form);
  // Either exactly one sink call, or none and a failure.
  ASSERT_EQ(sink.calls.size(), hr == S_OK ? 1u : 0u) << std::string(text.begin(), text.end());

  Machine machine;
  ScanMachineByIndex(compiler.Machines(), 0, machine);
  int32_t wordKind = 0, subKind = 0;
  ASSERT_EQ(Scan(compiler, compiler.Services(), 0, text, machine, wordKind, subKind, &compiler), S_OK);
  ASSERT_EQ(compiler.Tokens().size(), compiler.Spans().size());
  for (const NYXTokenSpan& span : compiler.Spans()) {
    ASSERT_GE(span.start, 0);
    ASSERT_LE(span.start + span.length, static_cast<LONG>(text.size()));
  }
  compiler.ClearTokens();

  // The whole compilation, ordering and rendering included, as a formula.
  const std::u16string formula = u"=" + text;
  testing::RecordingSink compiled;
  static const DWORD kAnyClass[] = {0xFFFFFFFF};
  compiled.functions[u"MA"] = {0x1 | 0x8, 1, kAnyClass, 0, 30};
  ASSERT_EQ(CompileFormula(formula.c_str(), 0, &compiled), S_OK);
  ASSERT_EQ(compiled.statusCalls, 1) << std::string(text.begin(), text.end());

  // As a range list, and back to text when it reads as one.
  IExecTokenVector* list = nullptr;
  ASSERT_EQ(CreateExecTokenVector(kTokenListOwning, &list), S_OK);
  if (CompileRange(text.c_str(), 0x10, list) == S_OK) {
    BSTR out = nullptr;
    DeCompileRange(list, 0x10, &out);
    SysFreeString(out);
  }
  list->Release();
}

TEST(Robustness, EveryTextOfUpToThreeCharacters) {
  std::u16string text;
  exercise(text);
  for (size_t a = 0; a < kLetters; ++a) {
    for (size_t b = 0; b <= kLetters; ++b) {
      for (size_t c = 0; c <= kLetters; ++c) {
        text.assign(1, kAlphabet[a]);
        if (b < kLetters) text.push_back(kAlphabet[b]);
        if (b < kLetters && c < kLetters) text.push_back(kAlphabet[c]);
        exercise(text);
      }
    }
  }
}

TEST(Robustness, RandomLongerTexts) {
  std::mt19937 random(75);
  std::uniform_int_distribution<size_t> letter(0, kLetters - 1);
  std::uniform_int_distribution<size_t> length(4, 16);
  for (int i = 0; i < 20000; ++i) {
    std::u16string text;
    for (size_t n = length(random); n > 0; --n) text.push_back(kAlphabet[letter(random)]);
    exercise(text);
  }
}

}  // namespace
}  // namespace nyxformula
