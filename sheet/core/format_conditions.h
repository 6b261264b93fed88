#pragma once

// Conditions of conditional formats: the condition record, how one is
// evaluated for a cell and compared with another, and the list of one to
// three conditions a conditional format keeps.
//
// Invariants:
//  1. A condition owns its two FormulaContents; a null slot means no formula.
//  2. A ConditionList owns its conditions and ends them when it is destroyed.
//  3. Nothing here owns a style: a condition only names one of the book's.

#include <vector>

#include "sheet/core/formula_holder.h"

namespace nyxcore {

struct StyleRecord;

// Kinds of a condition.
inline constexpr INT kConditionCellValue = 1;
inline constexpr INT kConditionFormula = 2;

// Operators of a cell-value condition: 1 between, 2 not between, 3 equal,
// 4 not equal, 5 greater, 6 less, 7 greater or equal, 8 less or equal.
inline constexpr INT kConditionBetween = 1;
inline constexpr INT kConditionNotBetween = 2;

// The worksheet function the operator calls: 148 and 149 for the two range
// tests (three arguments), the comparison operators otherwise; 0 for an
// operator outside 1..8.
LONG ConditionFunctionId(INT op);

// Zeroed when made; the formula slots are filled by InitCondition.
struct Condition {
  INT kind = 0;
  INT op = 0;
  StyleRecord* style = nullptr;
  FormulaContent* first = nullptr;
  FormulaContent* second = nullptr;
  HolderServices services;
};

// Stores kind, operator and style and loads a formula content from each
// non-null source. Raises what loading raises; the condition is then left
// as it was.
void InitCondition(Condition* condition, const HolderServices& services, INT kind, INT op, StyleRecord* style,
                   INYX_CalcControl* firstSource, INYX_CalcControl* secondSource);
// Ends both formula contents; the slots are null afterwards.
void DestroyCondition(Condition* condition);
// A new formula object (one count for the caller) holding the slot's
// formula or constant; null for an empty slot. A null out raises
// E_INVALIDARG.
void GetFirstFormula(const Condition& condition, INYX_CalcControl** formula);
void GetSecondFormula(const Condition& condition, INYX_CalcControl** formula);

// Kind, operator, style and first formulas equal and, when a has a second
// formula, the second formulas too.
bool EqualConditions(const Condition& a, const Condition& b);
// True with the style when the condition holds for the cell with value
// (borrowed, may be null), false with null otherwise. A null out raises
// E_INVALIDARG, a condition without first formula E_FAIL, and failures of
// evaluation come through as they are.
bool EvaluateCondition(const Condition& condition, INT sheet, INT row, INT column, const ExecToken* value,
                       StyleRecord** style);

// The conditions of one conditional format.
class ConditionList {
 public:
  ConditionList() = default;
  ~ConditionList();
  ConditionList(const ConditionList&) = delete;
  ConditionList& operator=(const ConditionList&) = delete;

  // Takes the condition, made with new and initialised.
  void Append(Condition* condition);
  INT Count() const { return static_cast<INT>(m_conditions.size()); }
  const Condition& At(INT index) const { return *m_conditions[static_cast<size_t>(index)]; }
  Condition& At(INT index) { return *m_conditions[static_cast<size_t>(index)]; }

  // Ends every condition and empties the list.
  void Destroy();

 private:
  std::vector<Condition*> m_conditions;
};

// Same count and each pair equal, in order.
bool EqualLists(const ConditionList& a, const ConditionList& b);
// The style of the first condition that holds for the cell, null when none.
StyleRecord* EvaluateList(const ConditionList& list, INT sheet, INT row, INT column, const ExecToken* value);

// Words ListToArray writes: the count, then five per condition.
inline constexpr INT kConditionArrayWords = 5;
// Writes the count to out[0], then per condition its kind, operator, the
// style's name, the first and the second formula's text (new BSTRs stored in
// pointer-sized words, null where there is no style or formula), the texts
// written relative to the cell with references as offsets. out holds at
// least 1 + 5 * count words; the caller owns the strings. When a text
// cannot be made, every string already made is freed, out[0] is 0 and the
// failure is raised.
void ListToArray(const ConditionList& list, INT sheet, INT row, INT column, INT_PTR* out);
// Frees the strings of an array ListToArray wrote and zeroes the count.
void FreeConditionArray(INT_PTR* array);

}  // namespace nyxcore
