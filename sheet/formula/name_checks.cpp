#include "sheet/formula/name_checks.h"

#include "sheet/formula/formula_compiler.h"
#include "sheet/formula/text_helpers.h"

namespace nyxformula {
namespace {

HRESULT runWhole(const MachineArray& machines, int32_t machine, std::u16string_view text) {
  ScanCursor cursor;
  InitCursor(cursor, text);
  int32_t wordKind = 0, subKind = 0;
  return Run(machines, machine, cursor, wordKind, subKind);
}

bool isQuotingCharacter(char16_t c) {
  static constexpr std::u16string_view kOperators =
      u"+-*/&^<>=%(){}!,\uFF0B\uFF0D\uFF0A\uFF0F\uFF1C\uFF1E\uFF1D\uFF05\uFF08\uFF09\uFF5B\uFF5D\uFF01\uFF0C";
  return kOperators.find(c) != std::u16string_view::npos || Apostrophe(c) || c == u'\\' || c == 0xFF3C ||
         Blank(c) || c == u'#' || c == 0xFF03;
}

}  // namespace

bool NameCheck(const MachineArray& machines, CompilerServices& services, std::u16string_view text) {
  if (FAILED(runWhole(machines, kNameMachine, text))) return false;
  bool value = false;
  if (services.ReadBoolean(text, value)) return false;
  if (services.ReadReference(text, ReferenceStyle::R1C1, nullptr)) return false;
  if (services.ReadReference(text, ReferenceStyle::A1, nullptr)) return false;
  return true;
}

bool NameCheck(std::u16string_view text) {
  FormulaCompiler& compiler = FormulaCompiler::Instance();
  return NameCheck(compiler.Machines(), compiler.Services(), text);
}

HRESULT SheetNameCheck(const MachineArray& machines, std::u16string_view text) {
  if (text.empty()) return E_FAIL;
  const HRESULT hr = runWhole(machines, kSheetNameMachine, text);
  if (FAILED(hr)) return hr;
  if (Apostrophe(text.front()) || Apostrophe(text.back())) return E_FAIL;
  return S_OK;
}

HRESULT SheetNameCheck(std::u16string_view text) {
  return SheetNameCheck(FormulaCompiler::Instance().Machines(), text);
}

bool UnquotedSheetName(std::u16string_view text) {
  for (char16_t c : text)
    if (isQuotingCharacter(c)) return false;
  return SheetNameCheck(text) == S_OK;
}

HRESULT QuotedNameRead(const MachineArray& machines, std::u16string& text, int32_t machine) {
  if (text.empty()) return S_OK;
  const HRESULT hr = runWhole(machines, machine, text);
  if (FAILED(hr)) return hr;
  UndoubleApostrophes(text);
  return S_OK;
}

}  // namespace nyxformula
