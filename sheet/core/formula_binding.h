#pragma once

// The formula service's conversions between the static form of a formula
// (StRef tokens) and its bound form (RtRef tokens naming calculation
// variables), the attaching of a bound formula to its variable, and the
// service's evaluation entry points.
//
// Cell references bind to cell variables, areas to plain region variables,
// defined names to name variables; references into other books to CBR
// variables. References in offset form with a relative part keep their
// static form (they name other cells from every host); the executor reads
// them through the book's calculation context.

#include "sheet/core/formula_refs.h"
#include "sheet/core/var_mgr.h"

namespace nyxcore {

class FormulaBinder {
 public:
  // mgr, library and context are borrowed and outlive the binder.
  FormulaBinder(BookVarMgr& mgr, INYX_FunctionLibrary* library, INYX_BookCalcContext* context);
  ~FormulaBinder();
  FormulaBinder(const FormulaBinder&) = delete;
  FormulaBinder& operator=(const FormulaBinder&) = delete;

  // A new token: the bound form of a static reference, a copy of anything
  // else. otherBook (optional) is set when the reference is into another
  // book.
  ExecToken* BindToken(const ExecToken* token, bool* otherBook);
  // A new owning vector of the bound tokens.
  IExecTokenVector* BindVector(IExecTokenVector* tokens, bool* otherBook);
  // A new token: the static form of a bound reference (first sheet -1 for a
  // variable no cell holds any more), a copy of anything else.
  ExecToken* UnbindToken(const ExecToken* token);
  IExecTokenVector* UnbindVector(IExecTokenVector* tokens);

  // Links the variable to every variable its formula names, sets or clears
  // its volatile mark and marks it dirty.
  void AttachFormula(CalcVariable* variable, IExecTokenVector* tokens);
  // Drops the variable's precedent links; E_FAIL after the walk when a bound
  // reference holds no variable.
  void DetachFormula(CalcVariable* variable, IExecTokenVector* tokens);
  // True when both hold equal tokens in order (the same vector is equal
  // without reading it).
  static bool CompareFormulas(IExecTokenVector* a, IExecTokenVector* b);

  // The formula's result at the context's host; by options bits 4-5 one
  // value (0, 0x10), the result as it comes (0x20) or its truth (0x30).
  ExecToken* Evaluate(IExecTokenVector* tokens, const FormulaContext& context);
  // Calls a worksheet function over borrowed arguments; null entries pass
  // the omitted-argument placeholder.
  ExecToken* CallFunction(LONG id, LONG count, ExecToken* const* arguments, const FormulaContext& context);
  // A new Bool token: Int and Dbl true when not zero, Bool as it is,
  // anything else (and null) false.
  static ExecToken* TruthValue(const ExecToken* token);

 private:
  BookVarMgr& m_mgr;
  INYX_FunctionLibrary* m_library;
  INYX_BookCalcContext* m_context;
  ExecToken* m_placeholder = nullptr;
};

// The variable an RtRef token names.
inline CalcVariable* boundVariable(const ExecToken* token) {
  void* object = nullptr;
  std::memcpy(&object, reinterpret_cast<const BYTE*>(token) + kTokenBody, sizeof object);
  return static_cast<CalcVariable*>(object);
}

}  // namespace nyxcore
