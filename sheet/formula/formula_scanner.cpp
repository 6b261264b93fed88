#include "sheet/formula/formula_scanner.h"

#include "sheet/formula/text_helpers.h"

namespace nyxformula {
namespace {

// Starts the next word where the cursor stands: state 0, fresh counter
// slots, no match yet; the position is kept.
void restartWord(ScanCursor& cursor) {
  cursor.state = 0;
  cursor.matched = false;
  cursor.slots.fill(CounterSlot{-1, 0});
}

}  // namespace

HRESULT ScanMachineByIndex(const MachineArray& machines, int index, Machine& machine) {
  if (index != 0) return E_FAIL;
  machine = machines[kFormulaWordMachine];
  return S_OK;
}

HRESULT Scan(FormulaCompiler& compiler, CompilerServices& services, DWORD flags, std::u16string_view text,
             Machine machine, int32_t& wordKind, int32_t& subKind, INYX_TokenStack* stack) {
  LONG& status = compiler.Status();
  status = 0;
  compiler.ClearTokens();
  ScanCursor cursor;
  InitCursor(cursor, text);
  const auto length = static_cast<int32_t>(text.size());
  const MachineState* state = &StateAt(machine, 0);
  int32_t wordStart = 0;
  std::vector<bool> openings;

  // Hands the word that ends at the cursor to the handlers. A handler must
  // leave the position past the word's start, or the scan could not end.
  auto handWord = [&](bool& restart) -> HRESULT {
    WordContext word{flags, cursor, wordStart, state->wordKind, stack, status, false, &openings};
    HRESULT hr = services.HandleWord(word);
    if (FAILED(hr)) return hr;
    if (cursor.pos <= wordStart || cursor.pos > length) return E_FAIL;
    restart = word.restart;
    return hr;
  };

  bool scanned = false;
  bool decided = false;
  while (cursor.pos != length) {
    bool advance = true;
    const StepResult step = Step(compiler.Machines(), machine, state, cursor, wordKind, subKind, advance);
    if (step == StepResult::SubMachineFailed) break;
    if (step == StepResult::Moved) {
      if (advance) ++cursor.pos;
      if (cursor.pos != length) continue;
      bool restart = false;
      if (FAILED(handWord(restart))) {
        decided = true;
        break;
      }
      if (!restart) break;
      // The handler gave part of the text back: go on from there.
      restartWord(cursor);
      state = &StateAt(machine, 0);
      wordStart = cursor.pos;
      continue;
    }
    // No transition takes the character.
    if (!state->accepting || (state->id == 0 && !state->acceptEarly)) {
      decided = true;
      break;
    }
    if (state->acceptEarly) {
      scanned = decided = true;
      break;
    }
    bool restart = false;
    if (FAILED(handWord(restart))) {
      decided = true;
      break;
    }
    // The character that ended the word begins the next one.
    restartWord(cursor);
    state = &StateAt(machine, 0);
    wordStart = cursor.pos;
  }
  if (!decided) {
    scanned = (state->accepting && (state->acceptEarly || cursor.pos == length)) ||
              (state->id == 0 && cursor.pos == length);
  }

  HRESULT result = S_OK;
  for (int pass = 0; scanned && pass < CompilerServices::kPostPassCount; ++pass) {
    result = services.PostPass(pass, compiler);
    if (FAILED(result)) scanned = false;
  }
  if (!scanned) {
    if (status == 0) status = kCompileSyntax;
    return S_OK;
  }
  return result;
}

HRESULT ScanFormula(DWORD flags, std::u16string_view text, INYX_TokenStack* stack) {
  FormulaCompiler& compiler = FormulaCompiler::Instance();
  std::u16string trimmed(text);
  TrimBlanks(trimmed);
  Machine machine;
  HRESULT hr = ScanMachineByIndex(compiler.Machines(), 0, machine);
  if (FAILED(hr)) return hr;
  int32_t wordKind = 0, subKind = 0;
  return Scan(compiler, compiler.Services(), flags, trimmed, machine, wordKind, subKind,
              stack != nullptr ? stack : &compiler);
}

}  // namespace nyxformula
