#pragma once

// The one seam between the compiler's machines, scanner and constant
// recogniser and the pieces that give words and constants their meaning: the
// word handlers, the post-passes over a scanned formula, the form-to-hint map,
// the evaluation of a recognised number, the thousands-separator check and the
// error-value and boolean readers. The machines never look behind it, so a
// fuller implementation replaces CreateCompilerServices without touching them.

#include <map>
#include <memory>
#include <string_view>

#include "sheet/formula.h"
#include "sheet/formula/state_machine.h"

namespace nyxformula {

class FormulaCompiler;

// Format hints by form of the constant machine; a form without an entry is
// not a number.
using FormHintMap = std::map<int32_t, LONG>;

// One completed word as the scanner hands it over. The word runs from
// wordStart to cursor.pos. A handler may move cursor.pos forward (it then
// consumed more of the text) and sets restart when the scanner must start the
// next word from state 0; it may set status, which then survives the failure
// its negative answer causes.
struct WordContext {
  DWORD flags;
  ScanCursor& cursor;
  int32_t wordStart;
  int32_t wordKind;
  INYX_TokenStack* stack;
  LONG& status;
  bool restart = false;
};

class CompilerServices {
 public:
  static constexpr int kPostPassCount = 4;

  virtual ~CompilerServices() = default;

  // Turns the word into tokens and pushes each with its span; negative fails the scan.
  virtual HRESULT HandleWord(WordContext& word) = 0;
  // Pass 0..kPostPassCount-1 over the compiler's token list after a successful scan.
  virtual HRESULT PostPass(int pass, FormulaCompiler& compiler) = 0;
  virtual void FillFormHints(FormHintMap& hints) = 0;
  // Evaluates a half-width text that the constant machine recognised with form.
  virtual bool EvaluateNumber(std::u16string_view text, int32_t form, double& value) = 0;
  // True when the commas of a number text stand where thousands separators may.
  virtual bool ThousandsSeparatorsValid(std::u16string_view text) = 0;
  virtual bool ReadErrorValue(std::u16string_view text, DWORD& code) = 0;
  virtual bool ReadBoolean(std::u16string_view text, bool& value) = 0;
};

// The services the compiler is built with. The machines are those of the
// compiler being built, for handlers that run further machines.
std::unique_ptr<CompilerServices> CreateCompilerServices(const MachineArray& machines);

}  // namespace nyxformula
