#include "sheet/formula/name_checks.h"

#include "sheet/formula/formula_compiler.h"
#include "sheet/formula/operand_text.h"
#include "sheet/formula/text_helpers.h"

namespace nyxformula {
namespace {

HRESULT runWhole(const MachineArray& machines, int32_t machine, std::u16string_view text) {
  ScanCursor cursor;
  InitCursor(cursor, text);
  int32_t wordKind = 0, subKind = 0;
  return Run(machines, machine, cursor, wordKind, subKind);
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
  return !NeedsQuotes(text) && SheetNameCheck(text) == S_OK;
}

HRESULT QuotedNameRead(const MachineArray& machines, std::u16string& text, int32_t machine) {
  if (text.empty()) return S_OK;
  const HRESULT hr = runWhole(machines, machine, text);
  if (FAILED(hr)) return hr;
  UndoubleApostrophes(text);
  return S_OK;
}

}  // namespace nyxformula
