#pragma once

// The compile operations of a book's formula service: formula text typed into
// a cell, reference lists, formula parts, constants and word analysis, each
// through one sink bound to the books around the formula.

#include "sheet/core/compile_sinks.h"

namespace nyxcore {

// What CompileText gives: a formula (flag 1 and an owned vector) or a
// constant (an owned token). Clear releases both.
struct CompileResult {
  INT formula = 0;
  IExecTokenVector* tokens = nullptr;
  ExecToken* constant = nullptr;

  CompileResult() = default;
  CompileResult(const CompileResult&) = delete;
  CompileResult& operator=(const CompileResult&) = delete;
  ~CompileResult() { Clear(); }
  void Clear();
};

class FormulaCompiler {
 public:
  // directory: the books around the formulas (borrowed); defaults: the
  // book's default options (bit 0 for R1C1 reference style).
  FormulaCompiler(ReferenceDirectory* directory, DWORD defaults) : m_directory(directory), m_defaults(defaults) {}

  void SetDefaults(DWORD defaults) { m_defaults = defaults; }
  FormulaContext Normalise(const FormulaContext& context) const { return NormaliseContext(context, m_defaults); }

  // Returns the compile status; pair (optional) gets the status and the
  // format hint of a constant (-1 for a formula). Raises E_INVALIDARG for a
  // null text or result, E_FAIL when the compiler gave no result.
  LONG CompileText(const WCHAR* text, const FormulaContext& context, CompileResult* result, LONG* pair) const;
  // A new owning vector of the resolved references of a list.
  IExecTokenVector* CompileRangeList(const WCHAR* text, const FormulaContext& context) const;
  // A new owning vector of a formula's tokens in text order, references
  // resolved.
  IExecTokenVector* CompilePart(const WCHAR* text, const FormulaContext& context) const;
  // The constant typed as text (a new token); hint (optional) its format hint.
  ExecToken* RecogniseConstant(const WCHAR* text, LONG* hint) const;
  // The words of a formula with their resolved tokens, one count for the
  // caller.
  INYX_TokenStackView* AnalyseWords(const WCHAR* text, const FormulaContext& context) const;

 private:
  IExecTokenVector* compileList(const WCHAR* text, const FormulaContext& context, bool referencesOnly) const;

  ReferenceDirectory* m_directory;
  DWORD m_defaults;
};

}  // namespace nyxcore
