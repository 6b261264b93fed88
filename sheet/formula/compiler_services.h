#pragma once

// The one seam between the compiler's machines, scanner and constant
// recogniser and the pieces that give words and constants their meaning: the
// word handlers, the post-passes over a scanned formula, the form-to-hint map,
// the evaluation of a recognised constant, the thousands-separator check, the
// error-value and boolean readers, the adjacency check and relation matrix of
// the ordering step, the reference, sheet-qualifier and array readers, the
// array-constant check and the two renderers. The machines never look behind it, so a
// fuller implementation replaces CreateCompilerServices without touching them.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/formula.h"
#include "sheet/formula/state_machine.h"
#include "sheet/formula/token_kinds.h"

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
  // Per-scan memory of the open parentheses, innermost last: true for the
  // parenthesis of a call. Null when the caller keeps none.
  std::vector<bool>* openings = nullptr;
};

// Relation of (operator on top of the stack, incoming token), indexed by
// RelationIndex: -1 fail, 0 match, 1 shift, 2 reduce.
using RelationMatrix = std::array<std::array<int8_t, kRelationSize>, kRelationSize>;
inline constexpr int8_t kRelationFail = -1;
inline constexpr int8_t kRelationMatch = 0;
inline constexpr int8_t kRelationShift = 1;
inline constexpr int8_t kRelationReduce = 2;

enum class ReferenceStyle { A1, R1C1 };

// A sheet qualifier cut into its parts: "[book]first:last".
struct SheetQualifier {
  std::u16string book, firstSheet, lastSheet;
  bool hasBook = false;
  bool hasSheet = false;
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
  // The value of a constant the constant machine recognised with form; the
  // record's text is the half-width fold of the recognised text. May raise
  // form (a date without a year).
  virtual bool EvaluateConstant(const ScanCursor& record, int32_t& form, double& value) = 0;
  // True when the commas of a number text stand where thousands separators may.
  virtual bool ThousandsSeparatorsValid(std::u16string_view text) = 0;
  virtual bool ReadErrorValue(std::u16string_view text, DWORD& code) = 0;
  virtual bool ReadBoolean(std::u16string_view text, bool& value) = 0;

  virtual void FillRelationMatrix(RelationMatrix& matrix) = 0;
  // Fails for neighbours that may not follow each other, setting status 3
  // when an operand is followed by "(" and 4 for the other refused pairs.
  virtual HRESULT CheckAdjacent(const ExecToken* previous, const ExecToken* current, LONG& status) = 0;
  // True when the whole text is a reference of the style; with a token
  // pointer the reference is built as an external reference token.
  virtual bool ReadReference(std::u16string_view text, ReferenceStyle style, ExecToken** token) = 0;
  // True when the text is a sheet qualifier: a sheet or a span of sheets,
  // optionally behind a book in brackets.
  virtual bool ReadSheetQualifier(std::u16string_view text, SheetQualifier& qualifier) = 0;
  // One item of an array constant as a token, or false.
  virtual bool ReadArrayItem(std::u16string_view text, ExecToken** token) = 0;
  virtual bool IsValidArrayConstant(const ExecToken* token) = 0;
  // Turns a formula's tokens (postfix order) back into text without the "=".
  virtual HRESULT RenderFormula(IExecTokenVector* tokens, DWORD flags, INYX_FormulaTextSource* source,
                                std::u16string& text) = 0;
  // The text of one reference token.
  virtual HRESULT RenderReference(const ExecToken* token, DWORD flags, std::u16string& text) = 0;
};

// The services the compiler is built with. The machines are those of the
// compiler being built, for handlers that run further machines.
std::unique_ptr<CompilerServices> CreateCompilerServices(const MachineArray& machines);

}  // namespace nyxformula
